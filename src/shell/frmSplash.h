#pragma once
// The window shown while the program starts: the product name on a painted background.
#include <QWidget>

class QLabel;

class TFrSplsh : public QWidget {
    Q_OBJECT
public:
    explicit TFrSplsh(QWidget *parent = nullptr);

    QLabel *Judul;    // "Kelvora"
    QLabel *Kredit;   // credit line, lower right

protected:
    void paintEvent(QPaintEvent *event) override;
};

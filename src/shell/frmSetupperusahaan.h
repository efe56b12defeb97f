#pragma once
// The firm's identity in the one row of dbkoneksi: name, address, city, telephone and signatory.
// "Ok" stores the five texts; the running program keeps the identity it read at start-up.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TfrSetUpPerusahaan : public QDialog {
    Q_OBJECT
public:
    explicit TfrSetUpPerusahaan(QWidget *parent = nullptr);

    QLineEdit *koneksi1;
    QLineEdit *koneksi2;
    QLineEdit *koneksi3;
    QLineEdit *koneksi4;
    QLineEdit *koneksi5;
    QPushButton *OkBtn;

private:
    QList<QLineEdit *> edits() const;
    void OkClick();
};

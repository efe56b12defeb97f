#pragma once
// Asks the item list for the order of its printed list. "&Preview" puts the chosen column's
// field name into UrutField and closes with OK; Esc closes without.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class TFrPrintDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFrPrintDialog(QWidget *parent = nullptr);

    // Field names by combo index; the last two have no combo item.
    static const QStringList FieldNames;

    QLabel *Label1;
    QComboBox *ComboBox1;
    QPushButton *BtPreview;
    QString UrutField;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BtPreviewClick();
};

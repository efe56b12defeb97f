#pragma once
// The firm's identity in the one row of dbkoneksi: name, address, city, telephone, signatory and
// the bank account its invoices ask to be paid into (bank, account number, account holder).
// "Ok" stores the eight texts; the running program keeps the identity it read at start-up.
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
    QLineEdit *koneksi6;   // "Nama Bank"
    QLineEdit *koneksi7;   // "Nomor Rekening"
    QLineEdit *koneksi8;   // "Atas Nama"
    QPushButton *OkBtn;

private:
    QList<QLineEdit *> edits() const;
    void OkClick();
};

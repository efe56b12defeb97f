#pragma once
// "Setting Faktur Pajak": the firm's tax identity, the signatory and the two parts of the
// tax-invoice number series, stored through sp_parameterPPN.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TFrSubCetakPPN : public QDialog {
    Q_OBJECT
public:
    explicit TFrSubCetakPPN(QWidget *parent = nullptr);

    QLineEdit *namaprsh;
    QLineEdit *alamat;
    QLineEdit *npwp;
    QLineEdit *namapenandatangan;
    QLineEdit *kotapenandatangan;
    QLineEdit *nourutpajakdepan;
    QLineEdit *nourutpajakbelakang;   // digits only, typed or pasted
    QPushButton *BtSimpan;
    QPushButton *BtBatal;

    // Fills the edits from the settings row; false (after telling the user) when it cannot be read.
    bool Load();
    void Simpan();

private:
    QList<QLineEdit *> edits() const;
};

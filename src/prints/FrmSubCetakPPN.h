#pragma once
// "Setting Faktur Pajak": the firm's tax identity, the signatory and the two parts of the
// tax-invoice number series, stored through sp_parameterPPN; the firm's 16-digit NPWP and TKU for
// the tax office's import file, and the tax office's unit codes of the firm's units
// (sp_SatuanPajak).
#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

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
    QLineEdit *npwp16;
    QLineEdit *tku;
    QTableWidget *SatuanPajak;        // unit, tax office's unit code
    QPushButton *BtTambahSatuan;
    QPushButton *BtHapusSatuan;
    QPushButton *BtSimpan;
    QPushButton *BtBatal;

    // Fills the edits from the settings row; false (after telling the user) when it cannot be read.
    bool Load();
    void Simpan();

private:
    QList<QLineEdit *> edits() const;
    // What is wrong with the typed values, told to the clerk; false when something is.
    bool checked();
    bool saveUnitCodes();

    QStringList m_loadedUnits;
};

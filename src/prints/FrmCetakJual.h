#pragma once
// "Cetak Surat Jalan & Nota": prints the delivery note or the invoice (with or without VAT, as
// the sale carries it) of one stored sale.
#include <QDialog>

class DateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFrCetakJual : public QDialog {
    Q_OBJECT
public:
    explicit TFrCetakJual(const QString &noBukti, QWidget *parent = nullptr);

    // Shows the dialog modally for the sale `noBukti` (its full number).
    static void open(const QString &noBukti, QWidget *parent);

    QRadioButton *SuratJalan;    // RadioGroup1 "Pilihan"
    QRadioButton *Nota;
    DateEdit *DateEdit1;         // "Tanggal Surat Jalan"
    QLineEdit *KeteranganJT;
    QPushButton *Button1;        // "&Cetak"

    void Cetak();
    QString noBukti() const { return m_noBukti; }

private:
    QString m_noBukti;
};

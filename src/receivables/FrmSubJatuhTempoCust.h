#pragma once
// "Pembayaran": one payment of a customer, recorded by sp_JatuhTempo on the due-date window's
// date and spread by the server over the customer's open sales. Accepted once recorded.
#include "platform/db/StoredProc.h"

#include <QDate>
#include <QDialog>

class NumEdit;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TFrSubJatuhTempoCust : public QDialog {
    Q_OBJECT
public:
    // The payment of `kodeCust`, dated `tanggal`.
    TFrSubJatuhTempoCust(const QString &kodeCust, const QDate &tanggal, QWidget *parent = nullptr);

    QLineEdit *Customer;            // the name, disabled
    QPlainTextEdit *Alamat;         // disabled
    NumEdit *Tagihan;               // "Total Sisa Piutang", read-only
    NumEdit *pembayaran;            // "Dibayar"
    QRadioButton *RadioButton3;     // Tunai
    QRadioButton *RadioButton4;     // Transfer Bank
    QRadioButton *RadioButton5;     // Lainnya
    QLineEdit *Pembayaranlain;      // what "Lainnya" is; enabled only with it
    QLineEdit *Keterangan;
    QPushButton *BitBtn1;           // Simpan
    QPushButton *BitBtn2;           // Batal
    StoredProc Sp_JatuhTempo;

    // The caption of the chosen way, and the text that goes with it ("" but for "Lainnya").
    QString caraBayar() const;
    QString ketCaraBayar() const;

    void Simpan();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void wayChosen();
    QRadioButton *chosenWay() const;
    bool previewKey(QKeyEvent *event);

    QString m_kodeCust;
    QDate m_tanggal;
};

#pragma once
// "Pembayaran": one payment of a customer, dated within the working month, recorded by
// sp_JatuhTempo and spread by the server over the customer's open sales. A payment above what the
// customer owes asks first. Accepted once recorded.
#include "platform/db/StoredProc.h"

#include <QDate>
#include <QDialog>

class DateEdit;
class NumEdit;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TFrSubJatuhTempoCust : public QDialog {
    Q_OBJECT
public:
    // The payment of `kodeCust`, proposed for `tanggal`.
    TFrSubJatuhTempoCust(const QString &kodeCust, const QDate &tanggal, QWidget *parent = nullptr);

    DateEdit *TanggalBayar;         // the payment's day, within the working month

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
};

#pragma once
// "Laporan Saldo Piutang Customer": the period and a customer range; Preview prints each
// customer's receivable movements (sp_reportjatuhtempo) with a running balance.
#include "platform/db/StoredProc.h"
#include "platform/report/RowSet.h"

#include <QDialog>

class DateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TFrReportJatuhTempoCust : public QDialog {
    Q_OBJECT
public:
    explicit TFrReportJatuhTempoCust(QWidget *parent = nullptr);
    ~TFrReportJatuhTempoCust() override;

    DateEdit *Awal;
    DateEdit *Akhir;
    QTabWidget *PageControl1;       // the single page "Customer"
    QLineEdit *KodeSuppAwal;
    QLineEdit *KodeSuppAkhir;
    QPushButton *BtPreview;
    StoredProc sp_reportjatuhtempo;
    report::RowSet Movements;       // the procedure's rows with their running balance

    void BtPreviewClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool previewKey(QKeyEvent *event);
    // Enter in a customer field: a stored code is taken as stored, else the customer lookup opens
    // with the typed text; the focus moves on to `next` once the field holds a customer.
    void customerEntered(QLineEdit *field, QWidget *next);
};

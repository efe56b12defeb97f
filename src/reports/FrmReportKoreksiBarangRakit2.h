#pragma once
// The report of the stock corrections of assembly-II items.
#include "reports/FrmTransactionReport.h"

class TFrReportKoreksiBarangRakit2 : public TFrTransactionReport {
    Q_OBJECT
public:
    explicit TFrReportKoreksiBarangRakit2(QWidget *parent = nullptr);
};

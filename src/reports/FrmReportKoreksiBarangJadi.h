#pragma once
// The report of the stock corrections of finished items.
#include "reports/FrmTransactionReport.h"

class TFrReportKoreksiBarangJadi : public TFrTransactionReport {
    Q_OBJECT
public:
    explicit TFrReportKoreksiBarangJadi(QWidget *parent = nullptr);
};

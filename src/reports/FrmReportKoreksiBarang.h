#pragma once
// The report of the stock corrections of basic items.
#include "reports/FrmTransactionReport.h"

class TFrReportKoreksiBarang : public TFrTransactionReport {
    Q_OBJECT
public:
    explicit TFrReportKoreksiBarang(QWidget *parent = nullptr);
};

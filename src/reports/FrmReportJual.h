/*
 * Declares the sales variant of the transaction report, which adds only a constructor.
 */
#pragma once
// The sales report.
#include "reports/FrmTransactionReport.h"

class TFrReportJual : public TFrTransactionReport {
    Q_OBJECT
public:
    explicit TFrReportJual(QWidget *parent = nullptr);
};

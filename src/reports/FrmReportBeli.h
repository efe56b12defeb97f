/*
 * Declares the purchases variant of the transaction report, which adds only a constructor.
 */
#pragma once
// The purchase report.
#include "reports/FrmTransactionReport.h"

class TFrReportBeli : public TFrTransactionReport {
    Q_OBJECT
public:
    explicit TFrReportBeli(QWidget *parent = nullptr);
};

/*
 * Declares the purchase-return subclass of the shared transaction report window.
 */
#pragma once
// The purchase return report.
#include "reports/FrmTransactionReport.h"

class TFrReportReturBeli : public TFrTransactionReport {
    Q_OBJECT
public:
    explicit TFrReportReturBeli(QWidget *parent = nullptr);
};

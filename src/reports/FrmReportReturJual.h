#pragma once
// The sales return report.
#include "reports/FrmTransactionReport.h"

class TFrReportReturJual : public TFrTransactionReport {
    Q_OBJECT
public:
    explicit TFrReportReturJual(QWidget *parent = nullptr);
};

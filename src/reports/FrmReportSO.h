#pragma once
// The sales order report.
#include "reports/FrmTransactionReport.h"

class TFrReportSO : public TFrTransactionReport {
    Q_OBJECT
public:
    explicit TFrReportSO(QWidget *parent = nullptr);
};

#pragma once
// The report of the production of finished items.
#include "reports/FrmTransactionReport.h"

class TFrReportPrdBarangJadi : public TFrTransactionReport {
    Q_OBJECT
public:
    explicit TFrReportPrdBarangJadi(QWidget *parent = nullptr);
};

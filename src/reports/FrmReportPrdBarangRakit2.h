#pragma once
// The report of the production of assembly-II items.
#include "reports/FrmTransactionReport.h"

class TFrReportPrdBarangRakit2 : public TFrTransactionReport {
    Q_OBJECT
public:
    explicit TFrReportPrdBarangRakit2(QWidget *parent = nullptr);
};

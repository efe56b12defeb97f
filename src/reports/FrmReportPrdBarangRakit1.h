#pragma once
// The report of the production of assembly-I items.
#include "reports/FrmTransactionReport.h"

class TFrReportPrdBarangRakit1 : public TFrTransactionReport {
    Q_OBJECT
public:
    explicit TFrReportPrdBarangRakit1(QWidget *parent = nullptr);
};

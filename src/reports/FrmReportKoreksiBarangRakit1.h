#pragma once
// The report of the stock corrections of assembly-I items.
#include "reports/FrmTransactionReport.h"

class TFrReportKoreksiBarangRakit1 : public TFrTransactionReport {
    Q_OBJECT
public:
    explicit TFrReportKoreksiBarangRakit1(QWidget *parent = nullptr);
};

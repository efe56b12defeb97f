/*
 * Binds the shared transaction report window to the assembly-II production descriptor.
 */
#include "reports/FrmReportPrdBarangRakit2.h"

TFrReportPrdBarangRakit2::TFrReportPrdBarangRakit2(QWidget *parent) : TFrTransactionReport(transactionReportKind(TransactionReport::ProductionRakit2), parent) {}

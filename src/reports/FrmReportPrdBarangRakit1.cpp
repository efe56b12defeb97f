/*
 * Binds the shared transaction report window to the assembly-I production descriptor.
 */
#include "reports/FrmReportPrdBarangRakit1.h"

TFrReportPrdBarangRakit1::TFrReportPrdBarangRakit1(QWidget *parent) : TFrTransactionReport(transactionReportKind(TransactionReport::ProductionRakit1), parent) {}

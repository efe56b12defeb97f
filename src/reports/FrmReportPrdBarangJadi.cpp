/*
 * Binds the shared transaction report window to the finished-item production descriptor.
 */
#include "reports/FrmReportPrdBarangJadi.h"

TFrReportPrdBarangJadi::TFrReportPrdBarangJadi(QWidget *parent) : TFrTransactionReport(transactionReportKind(TransactionReport::ProductionJadi), parent) {}

/*
 * Binds the shared transaction report window to the finished-item correction descriptor.
 */
#include "reports/FrmReportKoreksiBarangJadi.h"

TFrReportKoreksiBarangJadi::TFrReportKoreksiBarangJadi(QWidget *parent) : TFrTransactionReport(transactionReportKind(TransactionReport::CorrectionJadi), parent) {}

/*
 * Binds the shared transaction report window to the assembly-II correction descriptor.
 */
#include "reports/FrmReportKoreksiBarangRakit2.h"

TFrReportKoreksiBarangRakit2::TFrReportKoreksiBarangRakit2(QWidget *parent) : TFrTransactionReport(transactionReportKind(TransactionReport::CorrectionRakit2), parent) {}

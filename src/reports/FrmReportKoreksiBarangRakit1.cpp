/*
 * Binds the shared transaction report window to the assembly-I correction descriptor.
 */
#include "reports/FrmReportKoreksiBarangRakit1.h"

TFrReportKoreksiBarangRakit1::TFrReportKoreksiBarangRakit1(QWidget *parent) : TFrTransactionReport(transactionReportKind(TransactionReport::CorrectionRakit1), parent) {}

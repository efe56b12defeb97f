/*
 * Basic-item correction report: the shared transaction report built with CorrectionBasic.
 */
#include "reports/FrmReportKoreksiBarang.h"

TFrReportKoreksiBarang::TFrReportKoreksiBarang(QWidget *parent) : TFrTransactionReport(transactionReportKind(TransactionReport::CorrectionBasic), parent) {}

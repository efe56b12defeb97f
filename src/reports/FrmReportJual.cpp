/*
 * Sales report: the shared transaction report window built with the sales kind.
 */
#include "reports/FrmReportJual.h"

TFrReportJual::TFrReportJual(QWidget *parent) : TFrTransactionReport(transactionReportKind(TransactionReport::Sales), parent) {}

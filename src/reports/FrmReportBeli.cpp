/*
 * Purchase report: the shared transaction report window built with the purchases kind.
 */
#include "reports/FrmReportBeli.h"

TFrReportBeli::TFrReportBeli(QWidget *parent) : TFrTransactionReport(transactionReportKind(TransactionReport::Purchases), parent) {}

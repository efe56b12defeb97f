/*
 * Binds the shared transaction report window to the sales return descriptor.
 */
#include "reports/FrmReportReturJual.h"

TFrReportReturJual::TFrReportReturJual(QWidget *parent) : TFrTransactionReport(transactionReportKind(TransactionReport::SalesReturns), parent) {}

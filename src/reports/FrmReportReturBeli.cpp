/*
 * Binds the shared transaction report window to the purchase return descriptor.
 */
#include "reports/FrmReportReturBeli.h"

TFrReportReturBeli::TFrReportReturBeli(QWidget *parent) : TFrTransactionReport(transactionReportKind(TransactionReport::PurchaseReturns), parent) {}

/*
 * Binds the shared transaction report window to the sales order descriptor.
 */
#include "reports/FrmReportSO.h"

TFrReportSO::TFrReportSO(QWidget *parent) : TFrTransactionReport(transactionReportKind(TransactionReport::SalesOrders), parent) {}

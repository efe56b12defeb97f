#pragma once
// The sales-order sheet, printed from the order window onto the firm's pre-printed form: the
// order's date, customer and number at fixed places, its lines (code, description, quantity) and
// the controller.
#include "platform/report/Report.h"

#include <QStringList>

// The order with its lines, :0 the order's full number.
const QStringList &salesOrderSheetSql();
// The layout over the rows of salesOrderSheetSql() (`rows` must outlive the report).
report::Report salesOrderSheet(const DataSet &rows);

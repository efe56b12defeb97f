#pragma once
// The receivables report without its window: the movements of sp_reportjatuhtempo with each
// customer's running balance, and the printed layout over them.
#include "platform/report/Report.h"
#include "platform/report/RowSet.h"

#include <QDate>

class DataSet;

namespace Receivables {

// The column that carries the balance after each movement.
inline const QString RunningBalanceField = QStringLiteral("saldo");

// The rows of `movements` (sp_reportjatuhtempo's columns, sorted by customer code) in their order,
// each with RunningBalanceField: the customer's `sisa` summed up to and including the row,
// starting again from 0 at each customer code (without regard to case). Computed once, before any
// layout, so that every layout of the rows (preview, printer, PDF) prints the same balances.
report::RowSet withRunningBalance(const DataSet &movements);

// "LAPORAN SALDO PIUTANG CUSTOMER" on A4 over `rows` (withRunningBalance's), one group per
// customer code with its closing sums, headed by `firm` and "Periode = awal - akhir".
report::Report receivablesReport(const DataSet &rows, const QString &firm, const QDate &awal, const QDate &akhir);

}

#pragma once
// The rows a printed report reads, worked out before it is laid out: what a band hook would
// otherwise count while the pages are made (the first line of a document, the calendar day of a
// date that carries its time), so that every layout of the same rows gives the same pages.
#include "platform/db/DataSet.h"
#include "platform/report/Report.h"
#include "platform/report/RowSet.h"

#include <functional>

namespace reports {

// Computed columns of transactionRows().
inline const QString DayField = QStringLiteral("day");                  // QDate of Tanggal
inline const QString FirstOfDocumentField = QStringLiteral("firstOfDocument");

// A quantity as stored: no grouping, as many decimals as it has ("1500", "2,5").
QString storedQuantity(const Decimal &value);
// The text column that shows `field` as a stored quantity.
QString shownQuantityField(const QString &field);

// A copy of `source`'s visible rows, in their order, with the columns `extra` appends to each
// row (`row` is the source's visible row).
using ExtraColumns = std::function<QVariantList(const DataSet &source, int row)>;
report::RowSet withColumns(const DataSet &source, const QStringList &extraNames, const ExtraColumns &extra);

// Whether visible row `row` begins a run: its values of `keys` differ from the row before it.
bool beginsRun(const DataSet &data, int row, const QList<int> &keyColumns);

// The lines of a transaction report as the procedure returned them, plus: the calendar day of
// Tanggal (DayField), whether the line is its document's first (FirstOfDocumentField), and the
// quantity columns present (QNT, qntin, qntout) as stored-quantity texts (shownQuantityField).
report::RowSet transactionRows(const DataSet &procedureResult);

// A detail hook that shows the elements named `element` on the first line of each run (the row's
// `firstField` is true) and on the first line of every page, and hides them on the other lines.
// Its only memory is the page of the line before, and the first row always begins a run, so a
// second layout of the same report gives the same pages.
report::BandHook oncePerRun(const QString &firstField, const QString &element);

}

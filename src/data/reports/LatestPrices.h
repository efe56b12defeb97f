#pragma once
// The latest price list: the price lines of one partner for the opened row of the partner grid,
// and the printed list with a page per partner, its lines numbered 1, 2, 3 within the partner and
// an item's code and name on the first of its lines only (and again at the top of a page).
#include "data/reports/ReportBands.h"
#include "platform/report/Report.h"
#include "platform/report/RowSet.h"

class DataSet;

namespace reports {

inline const QString FirstOfItemField = QStringLiteral("firstOfItem");

// The lines of `lines` (sp_DaftarHargaTerakhir's price lines) whose partner code is `partner`,
// the whole code compared without regard to case.
report::RowSet partnerLines(const DataSet &lines, const QString &partner);

// The price lines with FirstOfItemField: whether a line begins its item's run within its partner.
report::RowSet priceListRows(const DataSet &lines);

// "Supplier :" or "Customer :" heads each partner's page.
report::Report priceListLayout(const QString &partnerLabel, const ReportTexts &texts, const DataSet &rows);

}

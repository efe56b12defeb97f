#pragma once
// What the change history window lists: the entries a filter names, latest first, and one entry's
// values before and after side by side.
#include "platform/core/GridColumn.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace ChangeHistoryList {

// Empty parts filter nothing; the date range runs from the start of `from` to the end of `to`.
struct Filter {
    QDate from;
    QDate to;
    QString user;
    QString noBukti;
    QString kodeBrg;
    QString partner;   // customer or supplier code
};

struct Statement {
    QStringList sql;
    QVariantList params;
};
// The SELECT of the entries, latest first, with the columns of columns().
Statement statement(const Filter &filter);

// The grid's columns.
QList<GridColumn> columns();

// One column of an entry: its name as the table spells it, its value before and after (empty
// where the entry has none: an insert's before, a delete's after).
struct Difference {
    QString column;
    QString before;
    QString after;
};
// The columns of the entry's before and after texts, in the table's column order (names the
// table does not know last, alphabetically).
std::vector<Difference> sideBySide(const QString &table, const QString &before, const QString &after);

} // namespace ChangeHistoryList

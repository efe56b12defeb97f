#pragma once
// A DataSet over rows the program builds itself, for a report of computed figures.
#include "platform/db/DataSet.h"

namespace report {

class RowSet : public DataSet {
public:
    RowSet() = default;
    RowSet(const QStringList &fieldNames, std::vector<QVariantList> rows) { setRows(fieldNames, std::move(rows)); }
    void assign(const QStringList &fieldNames, std::vector<QVariantList> rows) { setRows(fieldNames, std::move(rows)); }
};

} // namespace report

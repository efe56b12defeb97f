#pragma once
// A static cursor over rows already read: navigation, field access by name without regard to
// case, Locate by a leading part, a client-side filter (a column containing or beginning with a
// value, or an ADO Filter text "column LIKE '%text%'") and Sort ("column ASC|DESC[, ...]")
// applied to the rows in memory. Query and StoredProc are DataSets.
#include "platform/db/Decimal.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <QList>
#include <QRegularExpression>
#include <vector>

class Field {
public:
    Field() = default;
    Field(const QString &name, const QVariant &value) : m_name(name), m_value(value) {}
    QString name() const { return m_name; }
    QVariant value() const { return m_value; }
    bool isNull() const { return !m_value.isValid() || m_value.isNull(); }
    QString asString() const;       // null reads as empty text; numbers without trailing ".0"
    int asInteger() const;          // null or non-number reads as 0
    long long asLongLong() const;
    Decimal asDecimal() const;
    double asFloat() const;
    bool asBoolean() const;         // 0/1, "t"/"f", "true"/"false"
    QDateTime asDateTime() const;   // PostgreSQL timestamp or SQLite "YYYY-MM-DD HH:MM:SS" text
    QDate asDate() const { return asDateTime().date(); }

private:
    QString m_name;
    QVariant m_value;
};

class DataSet {
public:
    virtual ~DataSet() = default;

    bool isActive() const { return m_active; }
    // Rows visible under the filter.
    int recordCount() const { return int(m_visible.size()); }
    bool isEmpty() const { return m_visible.empty(); }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void last();
    void next();
    void prior();
    // 0-based position among the visible rows; -1 when empty.
    int recNo() const { return m_pos; }
    void moveTo(int visibleRow);

    QStringList fieldNames() const { return m_fieldNames; }
    int fieldCount() const { return int(m_fieldNames.size()); }
    int fieldIndex(const QString &name) const;   // -1 when unknown
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    // The current row's field; throws DbError for an unknown name.
    Field fieldByName(const QString &name) const;
    Field field(int index) const;
    // Every row read, unfiltered, in the order of the database.
    const std::vector<QVariantList> &allRows() const { return m_rows; }
    // The sum of a column over the rows shown (the filter applied), each value as a Decimal;
    // throws DbError for an unknown column.
    Decimal sum(const QString &name) const;
    // Value of any visible row, for grids.
    QVariant value(int visibleRow, int column) const;
    // Takes in the rows of `from`, which has the same columns: a row whose `keyColumn` equals a
    // row's here replaces that row, any other is appended; filter and sort apply again. Throws
    // DbError when the columns differ or the key is unknown.
    void mergeRows(const DataSet &from, const QString &keyColumn);

    // Moves to the first visible row whose `fieldName` begins with `prefix` (case-insensitive).
    bool locate(const QString &fieldName, const QString &prefix);
    // Same, but the whole value must equal `value` (case-insensitive for text).
    bool locateExact(const QString &fieldName, const QVariant &value);

    // Shows only the rows whose `column` contains `value` (or begins with it), compared without
    // regard to case as the database compares text; an empty value shows every row. Replaces any
    // filter. Throws DbError for an unknown column.
    enum class Match { Contains, StartsWith };
    void filterBy(const QString &column, const QString &value, Match match = Match::Contains);
    void clearFilter() { filterBy(QString(), QString()); }
    // The same as an ADO Filter text: "" clears; otherwise "column LIKE 'pattern'" with % and _
    // wildcards, '' for a quote, several such terms joined by AND. Throws DbError on an expression
    // it cannot read.
    void setFilter(const QString &expression);
    bool isFiltered() const { return !m_filterTerms.isEmpty(); }
    // "" keeps the order of the database; otherwise "col [ASC|DESC], col2 ...".
    void setSort(const QString &expression);
    QString sort() const { return m_sort; }

protected:
    // Replaces the rows; the filter and sort stay and are applied again.
    void setRows(const QStringList &fieldNames, std::vector<QVariantList> rows);
    void clearRows();

private:
    // A column's text matched by `value` (contains or begins with), or by `pattern` when valid.
    struct FilterTerm {
        int column;
        QString value{};
        Match match = Match::Contains;
        QRegularExpression pattern{};
        bool matches(const QString &text) const;
    };
    int filterColumn(const QString &name, const char *place) const;
    void applyFilter(QList<FilterTerm> terms);
    void rebuildVisible();
    const QVariantList *currentRow() const;

    bool m_active = false;
    QStringList m_fieldNames;
    std::vector<QVariantList> m_rows;
    std::vector<int> m_visible;   // indexes into m_rows, in sort order, under the filter
    int m_pos = -1;
    bool m_eof = true;
    bool m_bof = true;
    QList<FilterTerm> m_filterTerms;
    QString m_sort;
    QList<QPair<int, bool>> m_sortKeys;  // column, descending
};

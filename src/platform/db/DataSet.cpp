/*
 * Holds a fetched result as rows of QVariant values under their field names, with a cursor that
 * moves over a list of visible row numbers rather than over the rows themselves. setRows,
 * mergeRows, clearRows and every filter or sort change end in rebuildVisible, which refilters,
 * resorts and puts the cursor back on the first visible row. Filters and locate() test the text a
 * Field shows for a value, while sorting and locateExact compare values through compareValues.
 * Field wraps one value and converts it on read, giving empty text, zero, false or an invalid
 * date-time for null.
 */
#include "platform/db/DataSet.h"

#include "platform/db/DateText.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>
#include <algorithm>

// ---- Field ----------------------------------------------------------------------------------

namespace {
bool isDecimal(const QVariant &v) { return v.metaType() == QMetaType::fromType<Decimal>(); }

// Tries the ISO reader first, then each fixed format in turn; text matching none gives an invalid
// QDateTime.
QDateTime parseDateTime(const QString &text)
{
    if (const QDateTime quick = isoDateTimeText(text); quick.isValid()) { return quick; }
    static const QStringList formats = {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
                                        QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"),
                                        QStringLiteral("yyyy-MM-dd")};
    for (const QString &f : formats) {
        const QDateTime dt = QDateTime::fromString(text, f);
        if (dt.isValid()) { return dt; }
    }
    return {};
}
} // namespace

// A date-time at exactly midnight is shown as the date alone, so a column of plain dates loses no
// information and gains no "00:00:00".
QString Field::asString() const
{
    if (isNull()) { return {}; }
    if (isDecimal(m_value)) { return m_value.value<Decimal>().toString(); }
    if (m_value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime dt = m_value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return m_value.toString();
}

// Text that QVariant cannot read as an integer, such as "12.7", is read again as a Decimal and
// converted from there.
long long Field::asLongLong() const
{
    if (isNull()) { return 0; }
    if (isDecimal(m_value)) { return m_value.value<Decimal>().toLongLong(); }
    bool ok = false;
    const long long v = m_value.toLongLong(&ok);
    if (ok) { return v; }
    return Decimal::fromString(m_value.toString()).toLongLong();
}

int Field::asInteger() const { return int(asLongLong()); }

Decimal Field::asDecimal() const { return Decimal::fromVariant(m_value); }

double Field::asFloat() const { return asDecimal().toDouble(); }

// The text is trimmed and lowered first, so " N " is false and "TRUE" is true; any other text
// falls back to its number, so "1" is true and "0" is false.
bool Field::asBoolean() const
{
    if (isNull()) { return false; }
    const QString t = m_value.toString().trimmed().toLower();
    if (t == u"t" || t == u"true" || t == u"y") { return true; }
    if (t == u"f" || t == u"false" || t == u"n" || t.isEmpty()) { return false; }
    return asLongLong() != 0;
}

// A QDate becomes the start of that day; text goes through parseDateTime and yields an invalid
// value when unreadable.
QDateTime Field::asDateTime() const
{
    if (isNull()) { return {}; }
    if (m_value.metaType().id() == QMetaType::QDateTime) { return m_value.toDateTime(); }
    if (m_value.metaType().id() == QMetaType::QDate) { return m_value.toDate().startOfDay(); }
    return parseDateTime(m_value.toString());
}

// ---- DataSet --------------------------------------------------------------------------------

namespace {

// Gives the same text a Field shows, so filters and locate match a date-time against its
// dd/MM/yyyy form, not its ISO form.
QString textOf(const QVariant &v)
{
    return Field(QString(), v).asString();
}

// Null and invalid values are equal to each other and sort before everything else. Two numeric
// types compare as Decimals, so Int 2 equals Double 2.0. Any other pair compares as
// case-insensitive text, so Int 5 equals the string "5" and Int 10 sorts before "9".
int compareValues(const QVariant &a, const QVariant &b)
{
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn) { return an == bn ? 0 : (an ? -1 : 1); }
    const auto numeric = [](const QVariant &v) {
        const int id = v.metaType().id();
        return isDecimal(v) || id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::Double
               || id == QMetaType::UInt || id == QMetaType::ULongLong || id == QMetaType::Short;
    };
    if (numeric(a) && numeric(b)) {
        const Decimal x = Decimal::fromVariant(a);
        const Decimal y = Decimal::fromVariant(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.metaType().id() == QMetaType::QDateTime && b.metaType().id() == QMetaType::QDateTime) {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

// Turns a SQL LIKE pattern into an anchored regex: % becomes any run, _ one character, everything
// else is escaped. "AB%" becomes \AAB.*\z and matches "abc" but not "xabc".
QRegularExpression likePattern(const QString &pattern)
{
    QString rx = QStringLiteral("\\A");
    for (const QChar c : pattern) {
        if (c == u'%') { rx += QStringLiteral(".*"); }
        else if (c == u'_') { rx += u'.'; }
        else { rx += QRegularExpression::escape(QString(c)); }
    }
    rx += QStringLiteral("\\z");
    return QRegularExpression(rx, QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

// Case-insensitive linear search; with duplicate names the first wins, and an unknown name gives
// -1.
int DataSet::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        if (m_fieldNames[i].compare(name, Qt::CaseInsensitive) == 0) { return i; }
    }
    return -1;
}

// m_pos indexes m_visible, which then gives the index into m_rows; null whenever the cursor is off
// the visible list, as on an empty or fully filtered set.
const QVariantList *DataSet::currentRow() const
{
    if (m_pos < 0 || m_pos >= int(m_visible.size())) { return nullptr; }
    return &m_rows[size_t(m_visible[size_t(m_pos)])];
}

Field DataSet::fieldByName(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0) { throw DbError(QStringLiteral("Field '%1' tidak ditemukan").arg(name), QStringLiteral("fieldByName")); }
    return field(i);
}

// With no current row the Field carries a null value, so reading a field at eof gives null rather
// than throwing.
Field DataSet::field(int index) const
{
    const QVariantList *row = currentRow();
    const QString name = m_fieldNames.value(index);
    return Field(name, row ? row->value(index) : QVariant());
}

// Counts rows in visible order; an out-of-range row or column gives an invalid QVariant.
QVariant DataSet::value(int visibleRow, int column) const
{
    if (visibleRow < 0 || visibleRow >= int(m_visible.size())) { return {}; }
    return m_rows[size_t(m_visible[size_t(visibleRow)])].value(column);
}

// Only rows passing the current filter are summed.
Decimal DataSet::sum(const QString &name) const
{
    const int column = fieldIndex(name);
    if (column < 0) { throw DbError(QStringLiteral("Field '%1' tidak ditemukan").arg(name), QStringLiteral("DataSet::sum")); }
    Decimal total;
    for (int row : m_visible) { total += Field({}, m_rows[size_t(row)].value(column)).asDecimal(); }
    return total;
}

// Clamps into range, so with 3 visible rows moveTo(7) lands on row 2; an empty list sets both bof
// and eof.
void DataSet::moveTo(int visibleRow)
{
    const int count = recordCount();
    if (count == 0) { m_pos = -1; m_bof = m_eof = true; return; }
    m_pos = std::clamp(visibleRow, 0, count - 1);
    m_bof = m_eof = false;
}

void DataSet::first() { moveTo(0); }
void DataSet::last() { moveTo(recordCount() - 1); }

// At the last row only eof is set and the cursor stays put, so a loop that reads and then calls
// next() until eof visits the last row once.
void DataSet::next()
{
    if (m_pos + 1 >= recordCount()) { m_eof = true; return; }
    ++m_pos;
    m_bof = false;
}

// Mirrors next(): at row 0 only bof is set and the cursor stays.
void DataSet::prior()
{
    if (m_pos <= 0) { m_bof = true; return; }
    --m_pos;
    m_eof = false;
}

// Finds the first visible row whose shown text starts with the prefix, ignoring case; an empty
// prefix matches the first row. An unknown field gives false, not a throw.
bool DataSet::locate(const QString &fieldName, const QString &prefix)
{
    const int column = fieldIndex(fieldName);
    if (column < 0) { return false; }
    for (int r = 0; r < recordCount(); ++r) {
        if (textOf(value(r, column)).startsWith(prefix, Qt::CaseInsensitive)) { moveTo(r); return true; }
    }
    return false;
}

// Uses compareValues, so wanting the string "5" finds a row holding Int 5.
bool DataSet::locateExact(const QString &fieldName, const QVariant &wanted)
{
    const int column = fieldIndex(fieldName);
    if (column < 0) { return false; }
    for (int r = 0; r < recordCount(); ++r) {
        if (compareValues(value(r, column), wanted) == 0) { moveTo(r); return true; }
    }
    return false;
}

// A term built by setFilter carries a regex, which then decides; terms from filterBy carry only a
// plain value.
bool DataSet::FilterTerm::matches(const QString &text) const
{
    if (!pattern.pattern().isEmpty()) { return pattern.match(text).hasMatch(); }
    return match == Match::StartsWith ? text.startsWith(value, Qt::CaseInsensitive)
                                      : text.contains(value, Qt::CaseInsensitive);
}

int DataSet::filterColumn(const QString &name, const char *place) const
{
    const int column = fieldIndex(name);
    if (column < 0) { throw DbError(QStringLiteral("Field '%1' tidak ditemukan").arg(name), QLatin1String(place)); }
    return column;
}

void DataSet::applyFilter(QList<FilterTerm> terms)
{
    m_filterTerms = std::move(terms);
    rebuildVisible();
}

// An empty value clears every filter; otherwise any earlier terms are replaced by this single one.
void DataSet::filterBy(const QString &column, const QString &value, Match match)
{
    if (value.isEmpty()) {
        applyFilter({});
        return;
    }
    applyFilter({{.column = filterColumn(column, "filterBy"), .value = value, .match = match}});
}

// Reads terms from the start of the text, each ending in AND or at the end; all terms must hold
// for a row. "NAMA LIKE 'A%' AND KODE = 'X''1'" gives two terms, the second matching exactly the
// text X'1, ignoring case. Text that fails to parse throws before any term is applied, so the
// previous filter stays; an empty expression clears the filter.
void DataSet::setFilter(const QString &expression)
{
    QList<FilterTerm> terms;
    const QString text = expression.trimmed();
    // column LIKE 'pattern' [AND column LIKE 'pattern' ...]; '' inside a pattern is one quote
    static const QRegularExpression term(
        QStringLiteral("\\A\\s*([A-Za-z_][A-Za-z0-9_]*)\\s+(LIKE|=)\\s+'((?:[^']|'')*)'\\s*(?:AND\\s+|\\z)"),
        QRegularExpression::CaseInsensitiveOption);
    int offset = 0;
    while (offset < text.size()) {
        const auto m = term.match(text.mid(offset));
        if (!m.hasMatch()) { throw DbError(QStringLiteral("Filter tidak dapat dibaca: %1").arg(text), QStringLiteral("setFilter")); }
        const int column = filterColumn(m.captured(1), "setFilter");
        const QString literal = m.captured(3).replace(QStringLiteral("''"), QStringLiteral("'"));
        const bool exact = m.captured(2) == u"=";
        terms.append({.column = column,
                      .pattern = exact ? QRegularExpression(QStringLiteral("\\A") + QRegularExpression::escape(literal)
                                                                + QStringLiteral("\\z"),
                                                            QRegularExpression::CaseInsensitiveOption)
                                       : likePattern(literal)});
        // The match includes the trailing AND, so the next search starts at the next column name.
        offset += int(m.capturedLength(0));
    }
    applyFilter(std::move(terms));
}

// Each comma-separated part is "column [DESC]"; any other second word sorts ascending. An unknown
// column throws before the current sort is touched.
void DataSet::setSort(const QString &expression)
{
    QList<QPair<int, bool>> keys;
    for (const QString &part : expression.split(u',', Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(u' ');
        const int column = fieldIndex(words.value(0));
        if (column < 0) { throw DbError(QStringLiteral("Field '%1' tidak ditemukan").arg(words.value(0)), QStringLiteral("setSort")); }
        keys.append({column, words.value(1).compare(QStringLiteral("DESC"), Qt::CaseInsensitive) == 0});
    }
    m_sort = expression.trimmed();
    m_sortKeys = keys;
    rebuildVisible();
}

// Kept filter and sort terms refer to columns by index, so they now apply to whatever column sits
// at that index in the new field list.
void DataSet::setRows(const QStringList &fieldNames, std::vector<QVariantList> rows)
{
    m_fieldNames = fieldNames;
    m_rows = std::move(rows);
    m_active = true;
    // a filter or sort naming a column the new rows lack is dropped rather than failing the open
    m_filterTerms.erase(std::remove_if(m_filterTerms.begin(), m_filterTerms.end(),
                                       [&](const FilterTerm &t) { return t.column >= m_fieldNames.size(); }),
                        m_filterTerms.end());
    m_sortKeys.erase(std::remove_if(m_sortKeys.begin(), m_sortKeys.end(),
                                    [&](const QPair<int, bool> &k) { return k.first >= m_fieldNames.size(); }),
                     m_sortKeys.end());
    rebuildVisible();
}

// The field lists must match in order. Each incoming row replaces the first existing row with an
// equal key value, or is appended; every incoming row scans all rows, so cost grows with both
// sizes.
void DataSet::mergeRows(const DataSet &from, const QString &keyColumn)
{
    if (from.m_fieldNames != m_fieldNames) {
        throw DbError(QStringLiteral("Kolom data yang digabung tidak sama"), QStringLiteral("DataSet::mergeRows"));
    }
    const int key = filterColumn(keyColumn, "DataSet::mergeRows");
    for (const QVariantList &row : from.m_rows) {
        const auto same = std::find_if(m_rows.begin(), m_rows.end(), [&](const QVariantList &r) { return r.at(key) == row.at(key); });
        if (same == m_rows.end()) {
            m_rows.push_back(row);
        } else {
            *same = row;
        }
    }
    rebuildVisible();
}

// Field names, filter and sort stay, so the next setRows reuses them.
void DataSet::clearRows()
{
    m_rows.clear();
    m_active = false;
    rebuildVisible();
}

// Without filter terms every row is visible in load order; with terms a row must pass all of them.
// The stable sort keeps load order among rows with equal keys, and first() always resets the
// cursor.
void DataSet::rebuildVisible()
{
    m_visible.clear();
    if (m_filterTerms.isEmpty()) {
        m_visible.resize(m_rows.size());
        for (size_t i = 0; i < m_rows.size(); ++i) { m_visible[i] = int(i); }
    } else {
        for (size_t i = 0; i < m_rows.size(); ++i) {
            bool ok = true;
            for (int k = 0; ok && k < m_filterTerms.size(); ++k) {
                ok = m_filterTerms[k].matches(textOf(m_rows[i].value(m_filterTerms[k].column)));
            }
            if (ok) { m_visible.push_back(int(i)); }
        }
    }
    if (!m_sortKeys.isEmpty()) {
        std::stable_sort(m_visible.begin(), m_visible.end(), [this](int a, int b) {
            for (const auto &[column, descending] : m_sortKeys) {
                const int c = compareValues(m_rows[size_t(a)].value(column), m_rows[size_t(b)].value(column));
                // Descending only flips the comparison, so null values come last there.
                if (c != 0) { return descending ? c > 0 : c < 0; }
            }
            return false;
        });
    }
    first();
}

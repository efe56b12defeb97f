/*
 * Builds the SELECT behind the change history grid, its grid columns, and a side-by-side view of
 * one entry's before and after JSON texts. statement() collects conditions and bound values in a
 * ReportFilter. sideBySide() merges both objects' keys, orders them by the table's column order
 * from SchemaTables and spells them as the schema does.
 */
#include "data/ChangeHistoryList.h"

#include "data/SchemaTables.h"
#include "data/procedures/ReportFilter.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace ChangeHistoryList {
namespace {

// Invalid or non-object JSON gives an empty object, so that side contributes no names and empty
// values.
QJsonObject objectOf(const QString &text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

QString shown(const QJsonValue &v)
{
    // Numbers are shown without decimals, so 12.0 becomes "12"; booleans, nulls and missing keys
    // become empty text.
    if (v.isDouble()) { return QString::number(v.toDouble(), 'f', 0); }
    return v.toString();
}

// Where a column stands in its table: by the schema's order, unknown names after every known one.
int rankOf(const SchemaTables::Table *table, const QString &column)
{
    // Case-insensitive, since stored names may differ in case from the schema's; no table ranks
    // everything last.
    if (table) {
        for (size_t i = 0; i < table->columns.size(); ++i) {
            if (table->columns[i].name.compare(column, Qt::CaseInsensitive) == 0) { return int(i); }
        }
    }
    return std::numeric_limits<int>::max();
}

QString spelled(const SchemaTables::Table *table, const QString &column)
{
    const int rank = rankOf(table, column);
    // Names the schema lacks keep their own spelling.
    return rank == std::numeric_limits<int>::max() ? column : table->columns[size_t(rank)].name;
}

} // namespace

Statement statement(const Filter &f)
{
    ReportFilter where;
    where.days(QStringLiteral("Tanggal"), f.from.isValid() ? f.from.startOfDay() : QDateTime(),
               f.to.isValid() ? f.to.startOfDay() : QDateTime());
    const std::pair<QString, QString> equal[] = {
        {QStringLiteral("Pemakai"), f.user}, {QStringLiteral("NoBukti"), f.noBukti},
        {QStringLiteral("KodeBrg"), f.kodeBrg}, {QStringLiteral("KodePartner"), f.partner}};
    for (const auto &[column, value] : equal) {
        // Only values non-empty after trimming add a condition, and the trimmed value is bound
        // rather than spliced into the SQL.
        if (!value.trimmed().isEmpty()) { where.require(column + u'=' + where.bind(value.trimmed())); }
    }
    return {{QStringLiteral("Select id, Tanggal, Pemakai, Komputer, Aksi, Tabel, NoBukti, Urut, KodeBrg, KodePartner, Kunci, "
                            "Sebelum, Sesudah"),
             QStringLiteral("From dbRiwayat"), QStringLiteral("Where ") + where.conditions(),
             QStringLiteral("Order by Tanggal desc, id desc")},
            where.params()};
}

QList<GridColumn> columns()
{
    return {{QStringLiteral("Tanggal"), 19, QStringLiteral("Tanggal"), QStringLiteral("dd/mm/yyyy hh:nn")},
            {QStringLiteral("Pemakai"), 10, QStringLiteral("User")},
            {QStringLiteral("Komputer"), 12, QStringLiteral("Komputer")},
            {QStringLiteral("Aksi"), 12, QStringLiteral("Aksi")},
            {QStringLiteral("Tabel"), 18, QStringLiteral("Tabel")},
            {QStringLiteral("NoBukti"), 18, QStringLiteral("No Bukti")},
            {QStringLiteral("Urut"), 5, QStringLiteral("Urut")},
            {QStringLiteral("KodeBrg"), 12, QStringLiteral("Barang")},
            {QStringLiteral("KodePartner"), 22, QStringLiteral("Customer/Supplier")},
            {QStringLiteral("Kunci"), 14, QStringLiteral("Keterangan")}};
}

std::vector<Difference> sideBySide(const QString &tableName, const QString &beforeText, const QString &afterText)
{
    const SchemaTables::Table *table = SchemaTables::find(tableName);
    const QJsonObject before = objectOf(beforeText);
    const QJsonObject after = objectOf(afterText);
    // The union of both sides' keys, each name once, so inserted or removed columns still appear.
    QStringList names = before.keys();
    for (const QString &name : after.keys()) {
        if (!names.contains(name)) { names << name; }
    }
    // Schema rank first, then alphabetical among unknown names: with columns NoBukti and Tanggal
    // and an unknown "x", the order is NoBukti, Tanggal, x.
    std::stable_sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
        const int ra = rankOf(table, a), rb = rankOf(table, b);
        return ra != rb ? ra < rb : a < b;
    });
    std::vector<Difference> out;
    for (const QString &name : names) { out.push_back({spelled(table, name), shown(before.value(name)), shown(after.value(name))}); }
    return out;
}

} // namespace ChangeHistoryList

#include "data/procedures/ProcSql.h"

#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"

namespace ProcSql {

Rows::Rows(StatementResult r) : m_fields(std::move(r.fieldNames)), m_rows(std::move(r.rows)) {}

int Rows::column(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0) { return i; }
    }
    throw DbError(QStringLiteral("Kolom %1 tidak ada").arg(name), QStringLiteral("procedure"));
}

QString Rows::text(int row, const QString &name) const { return textOf(value(row, name)); }

Decimal Rows::decimal(int row, const QString &name) const { return Decimal::fromVariant(value(row, name)); }

int Rows::integer(int row, const QString &name) const { return Field(name, value(row, name)).asInteger(); }

QDateTime Rows::dateTime(int row, const QString &name) const { return Field(name, value(row, name)).asDateTime(); }

namespace {
QHash<QString, QVariant> keyed(const QVariantList &params)
{
    QHash<QString, QVariant> out;
    out.reserve(params.size());
    for (int i = 0; i < params.size(); ++i) { out.insert(QString::number(i), params[i]); }
    return out;
}
}

Rows select(Connection &c, const QString &sql, const QVariantList &params)
{
    return Rows(runStatement(c, sql, keyed(params), true, sql.left(120)));
}

std::pair<Rows, Rows> selectBoth(Connection &c, const QString &first, const QVariantList &firstParams, const QString &second,
                                 const QVariantList &secondParams)
{
    std::vector<StatementResult> r = runStatements(
        c, {{first, keyed(firstParams), true, first.left(120)}, {second, keyed(secondParams), true, second.left(120)}});
    return {Rows(std::move(r[0])), Rows(std::move(r[1]))};
}

Rows selectForUpdate(Connection &c, const QString &sql, const QVariantList &params)
{
    return select(c, c.engine() == Engine::Postgres ? sql + QStringLiteral(" FOR UPDATE") : sql, params);
}

int exec(Connection &c, const QString &sql, const QVariantList &params)
{
    return runStatement(c, sql, keyed(params), false, sql.left(120)).rowsAffected;
}

void upsert(Connection &c, const QString &table, const QStringList &columns, int keyColumns,
            const std::vector<QVariantList> &rows, const QStringList &keep)
{
    Batch batch;
    batch.upsert(table, columns, keyColumns, rows, keep);
    batch.run(c);
}

void Batch::exec(const QString &sql, const QVariantList &params)
{
    m_requests.push_back({sql, keyed(params), false, sql.left(120)});
}

void Batch::upsert(const QString &table, const QStringList &columns, int keyColumns, const std::vector<QVariantList> &rows,
                   const QStringList &keep)
{
    QStringList sets;
    for (int i = keyColumns; i < columns.size(); ++i) {
        if (!keep.contains(columns[i], Qt::CaseInsensitive)) { sets << QStringLiteral("%1=excluded.%1").arg(columns[i]); }
    }
    const QString onConflict =
        keyColumns == 0 ? QString()
                        : QStringLiteral(" ON CONFLICT (%1) DO ").arg(columns.mid(0, keyColumns).join(u','))
                              + (sets.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + sets.join(u','));
    const size_t batch = std::max<size_t>(1, 4000 / size_t(columns.size()));
    for (size_t start = 0; start < rows.size(); start += batch) {
        QStringList tuples;
        QVariantList params;
        for (size_t r = start; r < std::min(rows.size(), start + batch); ++r) {
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i) { marks << QStringLiteral(":%1").arg(params.size() + i); }
            tuples << QStringLiteral("(") + marks.join(u',') + QStringLiteral(")");
            params += rows[r];
        }
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(table, columns.join(u','), tuples.join(u',')) + onConflict,
             params);
    }
}

void Batch::run(Connection &c)
{
    if (m_requests.empty()) { return; }
    c.sendWithNext(std::exchange(m_requests, {}));
}

QString textOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) { return QString(""); }
    return Field(QString(), v).asString();
}

QDateTime monthStart(int bulan, int tahun) { return QDate(tahun, bulan, 1).startOfDay(); }

QDateTime nextMonthStart(int bulan, int tahun) { return QDate(tahun, bulan, 1).addMonths(1).startOfDay(); }

}

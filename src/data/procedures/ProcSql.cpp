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

int exec(Connection &c, const QString &sql, const QVariantList &params)
{
    return runStatement(c, sql, keyed(params), false, sql.left(120)).rowsAffected;
}

QDateTime toDateTime(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) { return {}; }
    if (v.metaType().id() == QMetaType::QDateTime) { return v.toDateTime(); }
    if (v.metaType().id() == QMetaType::QDate) { return v.toDate().startOfDay(); }
    const QString text = v.toString().trimmed();
    const QDateTime iso = Field(QString(), text).asDateTime();
    if (iso.isValid()) { return iso; }
    for (const char *f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy", "d/M/yyyy", "dd-MM-yyyy", "dd/MM/yy"}) {
        const QDateTime dt = QDateTime::fromString(text, QString::fromLatin1(f));
        if (dt.isValid()) { return dt; }
        const QDate d = QDate::fromString(text, QString::fromLatin1(f));
        if (d.isValid()) { return d.startOfDay(); }
    }
    return {};
}

QString textOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) { return QString(""); }
    return Field(QString(), v).asString();
}

QDateTime monthStart(int bulan, int tahun) { return QDate(tahun, bulan, 1).startOfDay(); }

QDateTime nextMonthStart(int bulan, int tahun) { return QDate(tahun, bulan, 1).addMonths(1).startOfDay(); }

QString forUpdate(const Connection &c)
{
    return c.engine() == Engine::Postgres ? QStringLiteral(" FOR UPDATE") : QString();
}

}

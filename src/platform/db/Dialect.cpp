#include "platform/db/Dialect.h"

#include <QDateTime>

QString Dialect::textType(int width) const
{
    if (m_engine == Engine::Postgres) { return QStringLiteral("citext"); }
    return QStringLiteral("varchar(%1) COLLATE NOCASE").arg(width);
}

// SQLite keeps amounts as real numbers: with numeric affinity a whole amount would be stored as an
// integer, and a division of two such columns would truncate.
QString Dialect::decimalType() const
{
    return m_engine == Engine::Postgres ? QStringLiteral("numeric(18,2)") : QStringLiteral("real");
}

QString Dialect::dateTimeType() const
{
    return m_engine == Engine::Postgres ? QStringLiteral("timestamp") : QStringLiteral("text");
}

QString Dialect::integerType() const { return QStringLiteral("integer"); }
QString Dialect::smallIntType() const { return QStringLiteral("smallint"); }
QString Dialect::bitType() const { return QStringLiteral("smallint"); }

QString Dialect::sqliteDateTimeText(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QStringList Dialect::sessionFunctions() const
{
    if (m_engine != Engine::Postgres) { return {}; }
    return {QStringLiteral("create or replace function sesi_ini() returns text language sql stable "
                           "as 'select current_setting(''application_name'')'"),
            // Every role sees every session's application_name (unlike its start or its query). The
            // function under pg_stat_activity, without the view's joins, is planned in a fraction
            // of the time.
            QStringLiteral("create or replace function sesi_hidup(text) returns integer language sql stable "
                           "as 'select case when exists (select 1 from pg_stat_get_activity(null) a "
                           "where a.application_name = $1) then 1 else 0 end'")};
}

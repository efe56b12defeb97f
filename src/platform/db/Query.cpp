#include "platform/db/Query.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <libpq-fe.h>
#include <memory>

namespace {

// Rewrites ":0", ":kode" placeholders to "?" (Qt) or "$1", "$2" … (libpq) and lists the parameter
// keys in order of appearance. Quoted text, quoted identifiers, comments and "::" casts stay.
enum class Placeholder { Question, Dollar };
QString positionalSql(const QString &sql, QStringList &keys, Placeholder style)
{
    QString out;
    out.reserve(sql.size());
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const int start = i;
            for (++i; i < n; ++i) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) { ++i; continue; }
                    break;
                }
            }
            out += QStringView(sql).mid(start, i - start + 1);
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const int end = int(sql.indexOf(u'\n', i));
            const int stop = end < 0 ? n : end;
            out += QStringView(sql).mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        if (c == u':' && i + 1 < n && sql[i + 1] == u':') { out += QStringLiteral("::"); ++i; continue; }
        if (c == u':' && i + 1 < n && (sql[i + 1].isLetterOrNumber() || sql[i + 1] == u'_')) {
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_')) { ++j; }
            keys.append(sql.mid(i + 1, j - i - 1).toLower());
            out += style == Placeholder::Dollar ? u'$' + QString::number(keys.size()) : QStringLiteral("?");
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

// A value as the engine should receive it: dates as stored text on SQLite, amounts as exact
// decimal text, booleans as 0/1 (bit columns are small integers on both engines).
QVariant bindable(const QVariant &v, Engine engine)
{
    if (!v.isValid() || v.isNull()) { return v; }
    if (v.metaType() == QMetaType::fromType<Decimal>()) { return v.value<Decimal>().toString(); }
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::QDate:
        if (engine == Engine::Sqlite) { return Dialect::sqliteDateTimeText(v.toDate().startOfDay()); }
        return v.toDate().startOfDay();
    case QMetaType::QDateTime:
        if (engine == Engine::Sqlite) { return Dialect::sqliteDateTimeText(v.toDateTime()); }
        return v;
    default:
        return v;
    }
}

bool looksLikeStoredDate(const QString &text)
{
    static const QRegularExpression rx(QStringLiteral("\\A\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\z"));
    return text.size() == 19 && rx.match(text).hasMatch();
}

// Values as every caller expects them whatever the engine: amounts as Decimal, dates as QDateTime.
QVariant readable(const QVariant &v, QMetaType fieldType, Engine engine)
{
    if (!v.isValid() || v.isNull()) { return v; }
    const int valueType = v.metaType().id();
    if (fieldType.id() == QMetaType::Double || valueType == QMetaType::Double) {
        return QVariant::fromValue(Decimal::fromVariant(v));
    }
    if (engine == Engine::Sqlite && valueType == QMetaType::QString) {
        const QString text = v.toString();
        if (looksLikeStoredDate(text)) {
            return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
    }
    return v;
}


// ---- PostgreSQL through libpq: the values travel apart from the SQL text (PQexecParams), in one
// round trip, without server-side prepared statements to clean up after a failed transaction.

PGconn *postgresHandle(Connection &connection)
{
    const QVariant v = connection.database().driver()->handle();
    // Qt's driver hands out its PGconn (registered under libpq's struct name, "pg_conn*").
    if (v.isValid() && (qstrcmp(v.typeName(), "pg_conn*") == 0 || qstrcmp(v.typeName(), "PGconn*") == 0)) {
        return *static_cast<PGconn *const *>(v.constData());
    }
    return nullptr;
}

QByteArray postgresText(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    case QMetaType::Double: case QMetaType::Float:
        return QByteArray::number(v.toDouble(), 'g', 17);
    default:
        return v.toString().toUtf8();
    }
}

QVariant postgresValue(const char *text, Oid type)
{
    enum : Oid { BoolOid = 16, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23, OidOid = 26, Float4Oid = 700,
                 Float8Oid = 701, DateOid = 1082, TimestampOid = 1114, TimestampTzOid = 1184, NumericOid = 1700 };
    switch (type) {
    case BoolOid: return QVariant(text[0] == 't');
    case Int2Oid: case Int4Oid: return QVariant(QByteArray(text).toInt());
    case Int8Oid: case OidOid: return QVariant(QByteArray(text).toLongLong());
    case Float4Oid: case Float8Oid: case NumericOid:
        return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(text)));
    case DateOid: return QVariant(QDate::fromString(QString::fromLatin1(text), Qt::ISODate).startOfDay());
    case TimestampOid: case TimestampTzOid: {
        const QString t = QString::fromLatin1(text).left(23);  // no zone: the firm's local time
        return QVariant(QDateTime::fromString(t, t.size() > 19 ? QStringLiteral("yyyy-MM-dd HH:mm:ss.z")
                                                               : QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    default: return QVariant(QString::fromUtf8(text));
    }
}

StatementResult runPostgres(PGconn *pg, const QString &sql, const QVariantList &values, bool wantRows,
                            const QString &place)
{
    const QByteArray text = sql.toUtf8();
    std::vector<QByteArray> buffers;
    std::vector<const char *> pointers;
    buffers.reserve(size_t(values.size()));
    for (const QVariant &v : values) {
        if (!v.isValid() || v.isNull()) {
            pointers.push_back(nullptr);
        } else {
            buffers.push_back(postgresText(v));
            pointers.push_back(buffers.back().constData());
        }
    }
    const std::unique_ptr<PGresult, void (*)(PGresult *)> res(
        PQexecParams(pg, text.constData(), int(pointers.size()), nullptr, pointers.data(), nullptr, nullptr, 0), PQclear);
    const ExecStatusType status = PQresultStatus(res.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const char *message = res ? PQresultErrorMessage(res.get()) : PQerrorMessage(pg);
        throw DbError(QString::fromUtf8(message).trimmed(), place);
    }
    StatementResult result;
    result.rowsAffected = QByteArray(PQcmdTuples(res.get())).toInt();
    if (wantRows && status == PGRES_TUPLES_OK) {
        const int columns = PQnfields(res.get());
        const int rows = PQntuples(res.get());
        std::vector<Oid> types;
        for (int c = 0; c < columns; ++c) {
            result.fieldNames.append(QString::fromUtf8(PQfname(res.get(), c)));
            types.push_back(PQftype(res.get(), c));
        }
        result.rows.reserve(size_t(rows));
        for (int r = 0; r < rows; ++r) {
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c) {
                row.append(PQgetisnull(res.get(), r, c) ? QVariant() : postgresValue(PQgetvalue(res.get(), r, c), types[size_t(c)]));
            }
            result.rows.push_back(std::move(row));
        }
    }
    return result;
}

} // namespace

StatementResult runStatement(Connection &connection, const QString &sql, const QHash<QString, QVariant> &params,
                             bool wantRows, const QString &place)
{
    if (!connection.isOpen()) { throw DbError(QStringLiteral("Koneksi database tidak terbuka"), place); }
    QStringList keys;
    const bool postgres = connection.engine() == Engine::Postgres;
    const QString text = positionalSql(sql, keys, postgres ? Placeholder::Dollar : Placeholder::Question);
    if (postgres) {
        PGconn *pg = postgresHandle(connection);
        if (!pg) { throw DbError(QStringLiteral("no PostgreSQL handle"), place); }
        QVariantList values;
        for (const QString &key : keys) { values.append(bindable(params.value(key), Engine::Postgres)); }
        return runPostgres(pg, text, values, wantRows, place);
    }
    QSqlQuery q(connection.database());
    q.setForwardOnly(true);
    bool ok = false;
    if (keys.isEmpty()) {
        ok = q.exec(text);
    } else {
        ok = q.prepare(text);
        if (ok) {
            for (const QString &key : keys) { q.addBindValue(bindable(params.value(key), connection.engine())); }
            ok = q.exec();
        }
    }
    if (!ok) { throw DbError(q.lastError().text(), place); }

    StatementResult result;
    result.rowsAffected = q.numRowsAffected();
    if (wantRows && q.isSelect()) {
        const QSqlRecord record = q.record();
        const int columns = record.count();
        QList<QMetaType> types;
        for (int i = 0; i < columns; ++i) {
            result.fieldNames.append(record.fieldName(i));
            types.append(record.field(i).metaType());
        }
        while (q.next()) {
            QVariantList row;
            row.reserve(columns);
            for (int i = 0; i < columns; ++i) { row.append(readable(q.value(i), types[i], connection.engine())); }
            result.rows.push_back(std::move(row));
        }
        if (q.lastError().isValid()) { throw DbError(q.lastError().text(), place); }
    }
    return result;
}

Query::Query(Connection &connection) : m_connection(&connection) {}

void Query::close() { clearRows(); }

void Query::clear()
{
    m_lines.clear();
    m_params.clear();
}

Query &Query::add(const QString &line)
{
    m_lines.append(line);
    return *this;
}

void Query::setSql(const QString &sql)
{
    m_lines = QStringList{sql};
}

void Query::setParam(int position, const QVariant &value) { m_params.insert(QString::number(position), value); }

void Query::setParam(const QString &name, const QVariant &value)
{
    m_params.insert(name.startsWith(u':') ? name.mid(1).toLower() : name.toLower(), value);
}

QVariant Query::param(int position) const { return m_params.value(QString::number(position)); }

void Query::open()
{
    StatementResult r = runStatement(*m_connection, sql(), m_params, true, m_lines.value(0).left(120));
    setRows(r.fieldNames, std::move(r.rows));
}

int Query::exec()
{
    const StatementResult r = runStatement(*m_connection, sql(), m_params, false, m_lines.value(0).left(120));
    return r.rowsAffected;
}

// Two drivers of our own under the connection Qt SQL opens: SQLite through sqlite3's interface and
// PostgreSQL through libpq, each keeping its statements prepared per connection (StatementCache);
// on PostgreSQL several statements travel in one round trip (libpq's pipeline mode). Qt SQL itself
// only opens the connection and runs Connection::execute's plain statements.
#include "platform/db/Query.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/StatementCache.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <memory>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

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

// A stored date "YYYY-MM-DD HH:MM:SS" read by hand: Qt's format parser costs more than the
// statement that fetched it. Anything else (or an impossible date) stays text.
std::optional<QDateTime> storedDate(const char *t, int size)
{
    if (size != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':') { return std::nullopt; }
    int parts[6];
    const int starts[6] = {0, 5, 8, 11, 14, 17};
    const int lengths[6] = {4, 2, 2, 2, 2, 2};
    for (int p = 0; p < 6; ++p) {
        int v = 0;
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            if (t[i] < '0' || t[i] > '9') { return std::nullopt; }
            v = v * 10 + (t[i] - '0');
        }
        parts[p] = v;
    }
    const QDate date(parts[0], parts[1], parts[2]);
    const QTime time(parts[3], parts[4], parts[5]);
    if (!date.isValid() || !time.isValid()) { return std::nullopt; }
    return QDateTime(date, time);
}



// ---- PostgreSQL through libpq: each statement is prepared on the server on its first run on the
// connection (PQprepare) and run by name afterwards with its values as text apart from the SQL;
// several statements, and a transaction's pending BEGIN, go in one round trip (pipeline mode).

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
    case Int2Oid: case Int4Oid: return QVariant(int(std::strtol(text, nullptr, 10)));
    case Int8Oid: case OidOid: return QVariant(qlonglong(std::strtoll(text, nullptr, 10)));
    case Float4Oid: case Float8Oid: case NumericOid:
        return QVariant::fromValue(Decimal::parse(QLatin1StringView(text)).value_or(Decimal()));
    case DateOid: return QVariant(QDate::fromString(QString::fromLatin1(text), Qt::ISODate).startOfDay());
    case TimestampOid: case TimestampTzOid: {
        // No zone: the firm's local time. Fractions of a second are kept to the millisecond.
        const int size = int(qstrlen(text));
        if (auto date = storedDate(text, std::min(size, 19))) {
            int ms = 0;
            for (int i = 20, scale = 100; size > 19 && text[19] == '.' && i < size && scale > 0; ++i, scale /= 10) {
                if (text[i] < '0' || text[i] > '9') { break; }
                ms += (text[i] - '0') * scale;
            }
            return QVariant(date->addMSecs(ms));
        }
        return QVariant(QString::fromLatin1(text));
    }
    default: return QVariant(QString::fromUtf8(text));
    }
}

using PgResult = std::unique_ptr<PGresult, void (*)(PGresult *)>;

PgResult pgResult(PGresult *r) { return PgResult(r, PQclear); }

bool failed(const PgResult &r)
{
    const ExecStatusType status = PQresultStatus(r.get());
    return status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK;
}

// A failed statement's error with the server's text and SQLSTATE; a session that died on the way
// is reported as a lost connection.
[[noreturn]] void throwPostgres(PGconn *pg, const PgResult &r, const QString &place)
{
    const char *message = r && *PQresultErrorMessage(r.get()) ? PQresultErrorMessage(r.get()) : PQerrorMessage(pg);
    const QString text = QString::fromUtf8(message).trimmed();
    if (PQstatus(pg) != CONNECTION_OK) { throw DbError::connectionLost(text, place); }
    const char *state = r ? PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr;
    throw DbError(text, place, {.sqlState = QString::fromLatin1(state)});
}

struct PgStatement {
    QByteArray name;   // prepared on the server; empty: sent as text
    QByteArray text;
    std::vector<QByteArray> buffers;
    std::vector<const char *> values;
};

// A statement without parameters sent as text (BEGIN, COMMIT).
PgStatement textStatement(const char *sql)
{
    PgStatement st;
    st.text = sql;
    return st;
}

// Parameter `i` of statement `st` as `request` gives it: by position when it has the value, else
// by name.
QVariant paramOf(const StatementRequest &request, const CachedStatement &st, int i)
{
    const int position = st.positions[size_t(i)];
    if (position >= 0 && position < request.values.size()) { return request.values[position]; }
    return request.params.value(st.keys[i]);
}

// A prepared statement's parameters as the text libpq sends. Amounts go straight to their text.
PgStatement boundStatement(const StatementRequest &request, const CachedStatement &cached)
{
    PgStatement st;
    st.buffers.reserve(size_t(cached.keys.size()));
    for (int i = 0; i < cached.keys.size(); ++i) {
        const QVariant v = paramOf(request, cached, i);
        if (!v.isValid() || v.isNull()) {
            st.values.push_back(nullptr);
            continue;
        }
        st.buffers.push_back(v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toString().toLatin1()
                                                                            : postgresText(bindable(v, Engine::Postgres)));
        st.values.push_back(st.buffers.back().constData());
    }
    return st;
}

// Several statements in one round trip (libpq's pipeline mode, one sync at the end): the server
// runs them one after the other, each with its own snapshot. After a failure the rest do not run;
// outside a transaction they share the implicit one up to the sync, so the failure also undoes
// the ones before it.
std::vector<PgResult> pipeline(PGconn *pg, const std::vector<PgStatement> &statements, const QString &place)
{
    if (!PQenterPipelineMode(pg)) { throwPostgres(pg, pgResult(nullptr), place); }
    bool sent = true;
    for (const PgStatement &st : statements) {
        sent = sent && (st.name.isEmpty() ? PQsendQueryParams(pg, st.text.constData(), int(st.values.size()), nullptr, st.values.data(), nullptr, nullptr, 0)
                                          : PQsendQueryPrepared(pg, st.name.constData(), int(st.values.size()), st.values.data(), nullptr, nullptr, 0));
    }
    sent = sent && PQpipelineSync(pg);
    std::vector<PgResult> results;
    if (sent) {
        for (size_t i = 0; i < statements.size(); ++i) {
            results.push_back(pgResult(PQgetResult(pg)));
            while (PGresult *rest = PQgetResult(pg)) { PQclear(rest); }   // up to the end of this statement's results
        }
        PQclear(PQgetResult(pg));   // the sync
    }
    PQexitPipelineMode(pg);
    if (!sent) { throwPostgres(pg, pgResult(nullptr), place); }
    return results;
}

StatementResult resultOf(const PgResult &res, bool wantRows)
{
    StatementResult result;
    result.rowsAffected = QByteArray(PQcmdTuples(res.get())).toInt();
    if (wantRows && PQresultStatus(res.get()) == PGRES_TUPLES_OK) {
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

// The server's prepared statement for `sql`, prepared on its first run on this connection (one
// round trip once; each later run skips parsing and planning from scratch).
const CachedStatement &preparedStatement(Connection &connection, PGconn *pg, const QString &sql, const QString &place)
{
    StatementCache &cache = connection.statementCache();
    CachedStatement &st = cache.entry(sql, true);
    if (st.postgresName.isEmpty()) {
        const QByteArray name = cache.nextName();
        const PgResult r = pgResult(PQprepare(pg, name.constData(), st.text.toUtf8().constData(), 0, nullptr));
        if (failed(r)) {
            cache.forget(sql);
            throwPostgres(pg, r, place);
        }
        st.postgresName = name;
    }
    return st;
}

// The statements on PostgreSQL, a BEGIN still to be sent before them; one round trip unless
// there is a single statement to send.
std::vector<StatementResult> runPostgres(Connection &connection, const std::vector<StatementRequest> &requests, bool thenCommit)
{
    const QString place = requests.empty() ? QString() : requests.front().place;
    connection.reconnectIfDropped(place);
    PGconn *pg = connection.postgresHandle();
    if (!pg) { throw DbError(QStringLiteral("no PostgreSQL handle"), place); }
    // A batch runs few distinct statements, however many times each.
    QSet<QString> unknown;
    for (const StatementRequest &request : requests) {
        if (!connection.statementCache().contains(request.sql)) { unknown.insert(request.sql); }
    }
    if (!connection.statementCache().hasRoomFor(unknown.size())) {
        PQclear(PQexec(pg, "DEALLOCATE ALL"));   // the server's names go with the entries
        connection.statementCache().clear();
    }
    // The cache has room for them all now, so its entries stay where they are.
    std::vector<const CachedStatement *> prepared;
    prepared.reserve(requests.size());
    for (const StatementRequest &request : requests) { prepared.push_back(&preparedStatement(connection, pg, request.sql, request.place)); }
    std::vector<PgStatement> statements;
    if (connection.takePendingBegin()) { statements.push_back(textStatement("BEGIN")); }
    const size_t first = statements.size();
    for (size_t i = 0; i < requests.size(); ++i) {
        statements.push_back(boundStatement(requests[i], *prepared[i]));
        statements.back().name = prepared[i]->postgresName;
    }
    if (thenCommit) { statements.push_back(textStatement("COMMIT")); }
    const size_t end = first + requests.size();
    std::vector<PgResult> results;
    if (statements.size() == 1 && !statements.front().name.isEmpty()) {
        const PgStatement &st = statements.front();
        results.push_back(pgResult(PQexecPrepared(pg, st.name.constData(), int(st.values.size()), st.values.data(), nullptr, nullptr, 0)));
    } else {
        results = pipeline(pg, statements, place);
    }
    for (size_t i = 0; i < results.size(); ++i) {
        if (results[i] && !failed(results[i])) { continue; }
        if (i < first) { throwPostgres(pg, results[i], place); }   // the BEGIN
        if (i >= end) { throwPostgres(pg, results[i], QStringLiteral("COMMIT")); }
        // A statement whose table changed shape since it was prepared is prepared afresh next time.
        const StatementRequest &request = requests[i - first];
        const QByteArray state(results[i] ? PQresultErrorField(results[i].get(), PG_DIAG_SQLSTATE) : nullptr);
        if (state == "0A000" || state == "26000") { connection.statementCache().forget(request.sql); }
        throwPostgres(pg, results[i], request.place);
    }
    std::vector<StatementResult> out;
    for (size_t i = first; i < end; ++i) { out.push_back(resultOf(results[i], requests[i - first].wantRows)); }
    return out;
}

} // namespace

// ---- SQLite through sqlite3's own interface: each statement is prepared once per connection and
// kept (StatementCache); values are bound natively and read straight into the types callers expect.

namespace {

// An amount binds as a real number, also when it is whole, so that SQL arithmetic on it (a
// quantity divided by a unit content) is never integer arithmetic. Amount columns have real
// affinity on SQLite for the same reason.
void bindSqliteDecimal(sqlite3_stmt *stmt, int index, Decimal d)
{
    sqlite3_bind_double(stmt, index, d.toDouble());
}

void bindSqlite(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Decimal>()) {
        bindSqliteDecimal(stmt, index, value.value<Decimal>());
        return;
    }
    const QVariant v = bindable(value, Engine::Sqlite);
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        sqlite3_bind_int64(stmt, index, v.toLongLong());
        return;
    case QMetaType::Double: case QMetaType::Float:
        sqlite3_bind_double(stmt, index, v.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob64(stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QString text = v.toString();
        sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
        return;
    }
    }
}

// Money columns (numeric, real) come back as Decimal whether SQLite stored them as integer or
// real; an expression's real value likewise; other integers as integers, text as text (dates as
// QDateTime).
bool declaredAsNumber(const char *declared)
{
    if (!declared) { return false; }
    const QByteArray d = QByteArray(declared).toLower();
    return d.startsWith("numeric") || d.startsWith("decimal") || d.startsWith("real") || d.startsWith("double")
           || d.startsWith("float");
}

QVariant sqliteValue(sqlite3_stmt *stmt, int column, bool money)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        if (money) { return QVariant::fromValue(Decimal(qint64(sqlite3_column_int64(stmt, column)))); }
        return QVariant(qlonglong(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant::fromValue(Decimal::fromVariant(QVariant(sqlite3_column_double(stmt, column))));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, column)), sqlite3_column_bytes(stmt, column)));
    default: {
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        const int size = sqlite3_column_bytes(stmt, column);
        if (const auto date = storedDate(text, size)) { return *date; }
        return QString::fromUtf8(text, size);
    }
    }
}

StatementResult runSqlite(Connection &connection, const StatementRequest &request)
{
    const QString &sql = request.sql;
    const QString &place = request.place;
    sqlite3 *db = connection.sqliteHandle();
    if (!db) { throw DbError(QStringLiteral("no SQLite handle"), place); }
    StatementCache &cache = connection.statementCache();
    CachedStatement &st = cache.entry(sql, false);
    const auto fail = [&](const QString &error, int code) {
        cache.forget(sql);   // finalizes the statement; it is prepared afresh next time
        throw DbError(error, place, {.sqlite = code & 0xff});
    };
    if (!st.sqlite) {
        const QByteArray text = st.text.toUtf8();
        const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st.sqlite, nullptr);
        if (rc != SQLITE_OK) { fail(QString::fromUtf8(sqlite3_errmsg(db)), rc); }
        if (!st.sqlite) { fail(QStringLiteral("Perintah SQL kosong"), SQLITE_OK); }   // only blanks or a comment
    }
    sqlite3_stmt *stmt = st.sqlite;
    for (int i = 0; i < st.keys.size(); ++i) { bindSqlite(stmt, i + 1, paramOf(request, st, i)); }

    StatementResult result;
    const int columns = sqlite3_column_count(stmt);
    if (int(st.money.size()) != columns) {
        st.fieldNames.clear();
        st.money.clear();
        for (int i = 0; i < columns; ++i) {
            st.fieldNames.append(QString::fromUtf8(sqlite3_column_name(stmt, i)));
            st.money.push_back(declaredAsNumber(sqlite3_column_decltype(stmt, i)));
        }
    }
    const std::vector<bool> &money = st.money;
    if (request.wantRows) { result.fieldNames = st.fieldNames; }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!request.wantRows) { continue; }
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) { row.append(sqliteValue(stmt, i, money[size_t(i)])); }
        result.rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) { fail(QString::fromUtf8(sqlite3_errmsg(db)), rc); }
    result.rowsAffected = columns > 0 ? 0 : sqlite3_changes(db);
    sqlite3_reset(stmt);   // a kept statement must not hold its read lock
    sqlite3_clear_bindings(stmt);
    return result;
}

} // namespace

StatementResult runStatement(Connection &connection, const QString &sql, const QHash<QString, QVariant> &params,
                             bool wantRows, const QString &place)
{
    return std::move(runStatements(connection, {{sql, params, wantRows, place}}).front());
}

namespace {

std::vector<StatementResult> runNow(Connection &connection, const std::vector<StatementRequest> &requests, bool thenCommit)
{
    if (!connection.isOpen()) {
        throw DbError(QStringLiteral("Koneksi database tidak terbuka"), requests.empty() ? QString() : requests.front().place);
    }
    if (requests.empty() && !thenCommit) { return {}; }
    if (connection.engine() == Engine::Postgres) { return runPostgres(connection, requests, thenCommit); }
    connection.sendPendingBegin();
    std::vector<StatementResult> out;
    for (const StatementRequest &request : requests) { out.push_back(runSqlite(connection, request)); }
    return out;
}

// The connection's held writes, then `requests`; the results of `requests` only.
std::vector<StatementResult> runWithHeld(Connection &connection, const std::vector<StatementRequest> &requests, bool thenCommit)
{
    std::vector<StatementRequest> all = connection.takeHeldWrites();
    if (all.empty()) { return runNow(connection, requests, thenCommit); }
    const auto carried = std::ptrdiff_t(all.size());
    all.insert(all.end(), requests.begin(), requests.end());
    std::vector<StatementResult> out = runNow(connection, all, thenCommit);
    out.erase(out.begin(), out.begin() + carried);
    return out;
}

} // namespace

std::vector<StatementResult> runStatements(Connection &connection, const std::vector<StatementRequest> &requests)
{
    return runWithHeld(connection, requests, false);
}

void runStatementsAndCommit(Connection &connection, const std::vector<StatementRequest> &requests)
{
    if (connection.engine() != Engine::Postgres) {
        throw DbError(QStringLiteral("COMMIT bersama perintah hanya untuk PostgreSQL"), QStringLiteral("COMMIT"));
    }
    runWithHeld(connection, requests, true);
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

Query &Query::prepare(const QStringList &lines, const QVariantList &params)
{
    close();
    clear();
    m_lines = lines;
    for (int i = 0; i < params.size(); ++i) { setParam(i, params[i]); }
    return *this;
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

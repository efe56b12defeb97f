#include "platform/db/Connection.h"

#include "platform/db/Dialect.h"
#include "platform/db/Logging.h"
#include "platform/db/Query.h"
#include "platform/db/SessionMark.h"
#include "platform/db/StatementCache.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QUuid>
#include <libpq-fe.h>
#include <poll.h>
#include <sqlite3.h>
#include <unistd.h>

static_assert(DbError::SqliteBusy == SQLITE_BUSY && DbError::SqliteLocked == SQLITE_LOCKED);

namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("kelvora-%1").arg(counter.fetchAndAddRelaxed(1));
}

// month(x) and year(x) of a stored date text "YYYY-MM-DD ...", as on the server engines.
void datePart(sqlite3_context *ctx, int argc, sqlite3_value **argv, int start, int length)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const QByteArray value = text ? QByteArray(text) : QByteArray();
    bool ok = false;
    const int part = value.mid(start, length).toInt(&ok);
    if (ok) { sqlite3_result_int(ctx, part); } else { sqlite3_result_null(ctx); }
}

void sqliteMonth(sqlite3_context *ctx, int argc, sqlite3_value **argv) { datePart(ctx, argc, argv, 5, 2); }
void sqliteYear(sqlite3_context *ctx, int argc, sqlite3_value **argv) { datePart(ctx, argc, argv, 0, 4); }
void sqliteDay(sqlite3_context *ctx, int argc, sqlite3_value **argv) { datePart(ctx, argc, argv, 8, 2); }

QString sqliteText(sqlite3_value *value)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return text ? QString::fromUtf8(text) : QString();
}

// `digits` (all decimal digits) plus `amount` >= 0, as digits: a base of up to 20 digits does
// not fit a 64-bit number. Leading zeros keep the width.
QString addToDigits(QString digits, qint64 amount)
{
    for (qsizetype i = digits.size() - 1; i >= 0 && amount > 0; --i) {
        const qint64 sum = digits[i].digitValue() + amount % 10;
        digits[i] = QChar(u'0' + char16_t(sum % 10));
        amount = amount / 10 + sum / 10;
    }
    return amount > 0 ? QString::number(amount) + digits : digits;
}

// setnoppn(depan, belakang, noppn): the printed tax-invoice number, the same rule as the function
// the schema creates on PostgreSQL: the front part, ".", then the base digits advanced by
// noppn - 1, zero-padded to their width; base digits that are empty or not all digits count from 1.
void sqliteSetNoPpn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc != 3 || sqlite3_value_type(argv[2]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const qint64 serial = sqlite3_value_int64(argv[2]);
    QString number;
    if (serial > 0) {
        QString base = sqliteText(argv[1]).trimmed();
        static const QRegularExpression allDigits(QStringLiteral("^[0-9]+$"));
        if (!allDigits.match(base).hasMatch()) { base = QStringLiteral("1"); }
        number = sqliteText(argv[0]).trimmed() + u'.' + addToDigits(base, serial - 1);
    }
    const QByteArray utf8 = number.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// sesi_ini(): the id of this connection's session, which from now on others see as open.
void sqliteSessionId(sqlite3_context *ctx, int, sqlite3_value **)
{
    auto *mark = static_cast<SessionMark *>(sqlite3_user_data(ctx));
    try {
        mark->hold();
    } catch (const DbError &e) {
        sqlite3_result_error(ctx, e.text().toUtf8().constData(), -1);
        return;
    }
    const QByteArray id = mark->id().toUtf8();
    sqlite3_result_text(ctx, id.constData(), int(id.size()), SQLITE_TRANSIENT);
}

// sesi_hidup(id): 1 while the session of `id` is open, else 0 (also for null).
void sqliteSessionOpen(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const auto *mark = static_cast<const SessionMark *>(sqlite3_user_data(ctx));
    const bool open = argc == 1 && sqlite3_value_type(argv[0]) != SQLITE_NULL && mark->isOpen(sqliteText(argv[0]));
    sqlite3_result_int(ctx, open ? 1 : 0);
}

sqlite3 *handleOf(QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0) {
        return *static_cast<sqlite3 *const *>(v.constData());
    }
    return nullptr;
}

PGconn *postgresHandleOf(QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    // Qt's driver hands out its PGconn (registered under libpq's struct name, "pg_conn*").
    if (v.isValid() && (qstrcmp(v.typeName(), "pg_conn*") == 0 || qstrcmp(v.typeName(), "PGconn*") == 0)) {
        return *static_cast<PGconn *const *>(v.constData());
    }
    return nullptr;
}

// Whether the server has closed the session while it was idle (a restart, an administrator).
// libpq finds out only when it reads, so whatever the socket holds is read without waiting: the
// server's farewell message first, then the end of the stream.
bool droppedWhileIdle(PGconn *pg)
{
    for (int reads = 0; reads < 4 && PQstatus(pg) == CONNECTION_OK; ++reads) {
        pollfd socket{.fd = PQsocket(pg), .events = POLLIN, .revents = 0};
        if (poll(&socket, 1, 0) <= 0 || !PQconsumeInput(pg)) { break; }
    }
    return PQstatus(pg) != CONNECTION_OK;
}

QString lostText(PGconn *pg)
{
    const QString text = pg ? QString::fromUtf8(PQerrorMessage(pg)).trimmed() : QString();
    return text.isEmpty() ? QStringLiteral("no connection to the server") : text;
}

// The engine's code of a statement that failed through Qt's driver: the SQLSTATE on PostgreSQL,
// SQLite's result code on SQLite.
DbError::Code codeOf(const QSqlError &error, Engine engine)
{
    if (engine == Engine::Postgres) { return {.sqlState = error.nativeErrorCode()}; }
    return {.sqlite = error.nativeErrorCode().toInt() & 0xff};
}

// libpq's settings of every session: the session's id as its application_name (see Connection.h)
// and keepalives that find a workstation or server gone from the network in about a minute, not
// in the two hours of the system's default. An option of the URL replaces the setting of its name
// (a slow link may want a longer connect_timeout); a URL cannot name the application.
std::vector<DatabaseUrl::Option> sessionDefaults(const QString &sessionId)
{
    return {
        {.name = QStringLiteral("connect_timeout"), .value = QStringLiteral("10")},
        {.name = QStringLiteral("keepalives"), .value = QStringLiteral("1")},
        {.name = QStringLiteral("keepalives_idle"), .value = QStringLiteral("30")},
        {.name = QStringLiteral("keepalives_interval"), .value = QStringLiteral("10")},
        {.name = QStringLiteral("keepalives_count"), .value = QStringLiteral("3")},
        {.name = QStringLiteral("application_name"), .value = sessionId},
    };
}

// Qt's driver hands its connect options to libpq with every ";" turned into a space: each value
// is quoted as libpq reads it, and a value holding ";" cannot be passed on.
QString postgresConnectOptions(const DatabaseUrl &url, const QString &sessionId)
{
    std::vector<DatabaseUrl::Option> options = sessionDefaults(sessionId);
    for (const DatabaseUrl::Option &given : url.options) {
        const auto same = std::find_if(options.begin(), options.end(), [&](const auto &o) { return o.name == given.name; });
        if (same != options.end()) { same->value = given.value; } else { options.push_back(given); }
    }
    QStringList parts;
    for (const DatabaseUrl::Option &option : options) {
        if (option.value.contains(u';')) {
            throw DbError(QStringLiteral("Opsi %1 tidak boleh berisi \";\"").arg(option.name),
                          QStringLiteral("Database tidak dapat dibuka: %1").arg(url.toString()));
        }
        QString value = option.value;
        value.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
        parts << option.name + QStringLiteral("='") + value + u'\'';
    }
    return parts.join(u';');
}

// A new SQLite file is readable by its owner only; SQLite gives its WAL and shared-memory files
// the mode of the database file. An existing file keeps the mode it has.
void createOwnerOnlyFile(const DatabaseUrl &url)
{
    const QByteArray path = QFile::encodeName(url.path);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    if (errno == EEXIST) { return; }
    throw DbError(QString::fromLocal8Bit(std::strerror(errno)), QStringLiteral("Database tidak dapat dibuka: %1").arg(url.toString()));
}

} // namespace

Connection::Connection() : m_name(nextConnectionName()), m_statements(std::make_unique<StatementCache>()) {}

Connection::~Connection()
{
    close();
}

const Dialect &Connection::dialect() const
{
    static const Dialect sqlite(Engine::Sqlite);
    static const Dialect postgres(Engine::Postgres);
    return engine() == Engine::Postgres ? postgres : sqlite;
}

void Connection::open(const DatabaseUrl &url)
{
    close();
    m_url = url;
    m_sessionId = QStringLiteral("kelvora-") + QUuid::createUuid().toString(QUuid::Id128);
    m_sessionName.clear();
    if (url.engine == Engine::Sqlite) {
        createOwnerOnlyFile(url);
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(url.path);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(SqliteBusyTimeoutMs));
    } else {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        m_db.setHostName(url.host);
        m_db.setPort(url.port);
        m_db.setUserName(url.user);
        m_db.setDatabaseName(url.database);
        setPostgresOptions();
    }
    m_db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!m_db.open()) {
        const QString text = m_db.lastError().text();
        close();
        throw DbError(text, QStringLiteral("Database tidak dapat dibuka: %1").arg(url.toString()));
    }
    if (url.engine == Engine::Sqlite) {
        configureSqlite();
    } else {
        m_postgres = postgresHandleOf(m_db);
        m_lockTimeoutMs = PostgresLockTimeoutMs;
        configurePostgres();
    }
}

// Sent as it stands, outside any transaction still to begin: a setting made inside one would be
// undone by its rollback.
void Connection::configurePostgres()
{
    QSqlQuery q(m_db);
    // The server's keepalives on this session find a workstation gone from the network (a pulled
    // cable, a power cut) in about a minute, and end its session with its locks.
    const QString sql = QStringLiteral("SET lock_timeout = %1; SET idle_in_transaction_session_timeout = %2; "
                                       "SET tcp_keepalives_idle = 30; SET tcp_keepalives_interval = 10; SET tcp_keepalives_count = 3")
                            .arg(m_lockTimeoutMs)
                            .arg(PostgresIdleInTransactionMs);
    if (!q.exec(sql)) { throw DbError(q.lastError().text(), QStringLiteral("PostgreSQL session settings"), codeOf(q.lastError(), engine())); }
}

// Keepalives find a workstation or server gone from the network in about a minute, not in the two
// hours of the system's default. The session id has no spaces or quotes of its own; a name from
// nameSession is quoted for libpq.
// The URL's own options with the program's defaults (keepalives, timeouts) and the session's
// name; kept for a reopened session.
void Connection::setPostgresOptions()
{
    m_db.setConnectOptions(postgresConnectOptions(m_url, m_sessionName.isEmpty() ? m_sessionId : m_sessionName));
}

void Connection::nameSession(const QString &label)
{
    if (engine() != Engine::Postgres) { return; }
    // application_name holds at most 63 bytes: the id (40 characters), a space and as much of the
    // label; the session functions read the id before the space.
    m_sessionName = (m_sessionId + u' ' + label).left(63);
    setPostgresOptions();
    Query q(*this);
    q.add(QStringLiteral("select set_config('application_name', :0, false)"));
    q.setParam(0, m_sessionName);
    q.open();
}

void Connection::setLockTimeout(int ms)
{
    if (engine() == Engine::Sqlite) {
        if (m_sqlite) { sqlite3_busy_timeout(m_sqlite, ms); }
        return;
    }
    m_lockTimeoutMs = ms;
    configurePostgres();
}

void Connection::configureSqlite()
{
    execute(QStringLiteral("PRAGMA journal_mode=WAL"));
    execute(QStringLiteral("PRAGMA synchronous=FULL"));
    sqlite3 *handle = handleOf(m_db);
    if (!handle) { throw DbError(QStringLiteral("no SQLite handle"), m_url.toString()); }
    m_sqlite = handle;
    m_sessionMark = std::make_unique<SessionMark>(QFileInfo(m_url.path).absoluteFilePath() + QStringLiteral(".sesi"),
                                                  m_sessionId);
    sqlite3_create_function(handle, "sesi_ini", 0, SQLITE_UTF8, m_sessionMark.get(), sqliteSessionId, nullptr, nullptr);
    sqlite3_create_function(handle, "sesi_hidup", 1, SQLITE_UTF8, m_sessionMark.get(), sqliteSessionOpen, nullptr, nullptr);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(handle, "month", 1, flags, nullptr, sqliteMonth, nullptr, nullptr);
    sqlite3_create_function(handle, "year", 1, flags, nullptr, sqliteYear, nullptr, nullptr);
    sqlite3_create_function(handle, "day", 1, flags, nullptr, sqliteDay, nullptr, nullptr);
    sqlite3_create_function(handle, "setnoppn", 3, flags, nullptr, sqliteSetNoPpn, nullptr, nullptr);
}

void Connection::close()
{
    m_statements->clear();   // prepared statements go before their database
    m_sqlite = nullptr;
    m_postgres = nullptr;
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    m_sessionMark.reset();   // after the database: its functions hold the mark
    m_transactionDepth = 0;
    m_rollbackOnly = false;
    m_beginPending = false;
    m_held.clear();
}

bool Connection::isOpen() const
{
    return m_db.isValid();
}

bool Connection::sessionLost() const
{
    return engine() == Engine::Postgres && isOpen() && PQstatus(m_postgres) != CONNECTION_OK;
}

void Connection::reconnectIfDropped(const QString &place)
{
    const bool transactionOnServer = m_transactionDepth > 0 && !m_beginPending;
    if (engine() != Engine::Postgres || transactionOnServer || !isOpen() || !droppedWhileIdle(m_postgres)) { return; }
    reconnect(place);
}

// The server's prepared statements went with the old session, so the cache forgets them.
void Connection::reconnect(const QString &place)
{
    qCWarning(lcDb).noquote() << "PostgreSQL session lost, connecting again:" << lostText(m_postgres);
    m_statements->clear();
    m_postgres = nullptr;
    m_db.close();
    if (!m_db.open()) {
        const QSqlError error = m_db.lastError();
        const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
        qCWarning(lcDb).noquote() << "PostgreSQL server out of reach:" << text;
        throw DbError::connectionLost(text, place);
    }
    m_postgres = postgresHandleOf(m_db);
    configurePostgres();
}

void Connection::execute(const QString &sql, const QString &place)
{
    if (!isOpen()) { throw DbError(QStringLiteral("Koneksi database tidak terbuka"), place.isEmpty() ? sql : place); }
    reconnectIfDropped(place.isEmpty() ? sql.left(200) : place);
    if (!m_held.empty()) { runStatements(*this, {}); }   // held writes go first, as with any statement
    send(sql, place);
    // A changed table must not be read through statements prepared for its old shape.
    static const QRegularExpression ddl(QStringLiteral("^\\s*(create|alter|drop)\\b"), QRegularExpression::CaseInsensitiveOption);
    if (ddl.match(sql).hasMatch()) {
        m_statements->clear();
        if (engine() == Engine::Postgres) { QSqlQuery(m_db).exec(QStringLiteral("DEALLOCATE ALL")); }
    }
}

// One statement through Qt's driver, on the session as it is (COMMIT must never reach a new one).
void Connection::send(const QString &sql, const QString &place)
{
    const QString where = place.isEmpty() ? sql.left(200) : place;
    if (sessionLost()) { throw DbError::connectionLost(lostText(m_postgres), where); }
    sendPendingBegin();
    QSqlQuery q(m_db);
    if (q.exec(sql)) { return; }
    if (sessionLost()) { throw DbError::connectionLost(lostText(m_postgres), where); }
    throw DbError(q.lastError().text(), where, codeOf(q.lastError(), engine()));
}

// Transaction control, many times per second during a recalculation: SQLite straight through its
// own handle, PostgreSQL through Qt's driver.
void Connection::control(const char *sql)
{
    if (!m_sqlite) {
        send(QString::fromLatin1(sql), QString());
        return;
    }
    if (sqlite3_exec(m_sqlite, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw DbError(QString::fromUtf8(sqlite3_errmsg(m_sqlite)), QString::fromLatin1(sql),
                      {.sqlite = sqlite3_errcode(m_sqlite) & 0xff});
    }
}

void Connection::beginTransaction()
{
    if (m_transactionDepth == 0) {
        m_beginPending = true;
        m_rollbackOnly = false;
    }
    ++m_transactionDepth;
}

void Connection::sendPendingBegin()
{
    if (!takePendingBegin()) { return; }
    // IMMEDIATE takes SQLite's write lock at once, so two workstations cannot deadlock while both
    // upgrade a read lock.
    control(engine() == Engine::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
}

void Connection::sendWithNext(std::vector<StatementRequest> requests)
{
    if (requests.empty()) { return; }
    if (engine() != Engine::Postgres || !inTransaction()) {
        runStatements(*this, requests);
        return;
    }
    m_held.insert(m_held.end(), std::make_move_iterator(requests.begin()), std::make_move_iterator(requests.end()));
}

std::vector<StatementRequest> Connection::takeHeldWrites() { return std::exchange(m_held, {}); }

void Connection::commit()
{
    if (m_transactionDepth == 0) { return; }
    if (m_transactionDepth > 1) {
        --m_transactionDepth;
        return;
    }
    if (!m_held.empty() && !m_rollbackOnly) {
        commitWithHeldWrites();
        return;
    }
    m_transactionDepth = 0;
    if (m_rollbackOnly) {
        m_held.clear();
        if (!takePendingBegin()) { control("ROLLBACK"); }
        m_rollbackOnly = false;
        throw DbError(QStringLiteral("Transaksi dibatalkan"), QStringLiteral("commit"));
    }
    if (!takePendingBegin()) { control("COMMIT"); }
}

// The held writes and the COMMIT in one round trip, sent while the transaction still counts as
// open: a session lost after the transaction's BEGIN is never replaced on the way. After a failure
// among them the server skips the rest and the transaction stays open, aborted: it is rolled back
// before the error goes on.
void Connection::commitWithHeldWrites()
{
    const auto ended = qScopeGuard([this] {
        m_transactionDepth = 0;
        m_held.clear();
        m_beginPending = false;
    });
    try {
        runStatementsAndCommit(*this, takeHeldWrites());
    } catch (const DbError &) {
        if (!takePendingBegin() && isOpen() && !sessionLost()) {
            try {
                control("ROLLBACK");
            } catch (const DbError &e) {
                qCWarning(lcDb).noquote() << "ROLLBACK after a failed commit failed too:" << e.text();
            }
        }
        throw;
    }
}

DbTransaction::~DbTransaction()
{
    if (m_done) { return; }
    try {
        m_c.rollback();
    } catch (const std::exception &e) {
        qCWarning(lcDb).noquote() << "ROLLBACK of an unfinished transaction failed:" << QString::fromUtf8(e.what());
    } catch (...) {
        qCWarning(lcDb) << "ROLLBACK of an unfinished transaction failed";
    }
}

void Connection::rollback()
{
    if (m_transactionDepth == 0) { return; }
    if (--m_transactionDepth > 0) {
        m_rollbackOnly = true;  // an inner failure spoils the whole outer transaction
        return;
    }
    m_rollbackOnly = false;
    m_held.clear();
    // A lost session took its transaction with it: there is nothing left to roll back.
    if (!takePendingBegin() && isOpen() && !sessionLost()) { control("ROLLBACK"); }
}

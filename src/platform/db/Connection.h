#pragma once
// One open database: SQLite (WAL, synchronous=FULL, month/year/setnoppn registered) or
// PostgreSQL. Qt SQL opens it and runs the plain statements; Query talks to the engine's own
// handle. Not copyable; each Connection has its own Qt connection name.
//
// A PostgreSQL session the server dropped (a restart) is opened afresh by the next statement that
// starts no work on the server: one outside a transaction, or the first of a transaction. A
// transaction already begun on the lost session fails to its end; it never goes on in a new one.
//
// Every open() starts a session with an id of its own, which the database's other sessions can ask
// about: the SQL functions sesi_ini() (this session's id) and sesi_hidup(id) (1 while the session
// of `id` is open, else 0) work on both engines. PostgreSQL carries the id as the session's
// application_name, so a reconnect keeps it; on SQLite a SessionMark stands for the session.
#include "platform/db/DatabaseUrl.h"
#include "platform/db/DbError.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "platform/db/Dialect.h"

class SessionMark;
class StatementCache;
struct StatementRequest;
struct sqlite3;
struct pg_conn;

class Connection {
public:
    // How long a SQLite statement waits for another connection's write lock before it fails busy.
    static constexpr int SqliteBusyTimeoutMs = 30000;
    // PostgreSQL: how long a statement waits for a row another session has locked before it fails
    // (SQLSTATE 55P03), and how long a session may sit idle inside a transaction before the server
    // ends it, so that a workstation stopped while it held a lock never freezes the others.
    static constexpr int PostgresLockTimeoutMs = 15000;
    static constexpr int PostgresIdleInTransactionMs = 120000;

    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens the database of `url`; throws DbError with a message naming the URL (never a password).
    void open(const DatabaseUrl &url);
    void close();
    // Opened and not closed since (also while a dropped PostgreSQL session waits to be reopened).
    bool isOpen() const;

    Engine engine() const { return m_url.engine; }
    const DatabaseUrl &url() const { return m_url; }
    const Dialect &dialect() const;
    QSqlDatabase &database() { return m_db; }
    // Statements run on this connection, kept for the next run of the same SQL.
    StatementCache &statementCache() { return *m_statements; }
    // SQLite's own handle while a SQLite database is open, else null.
    sqlite3 *sqliteHandle() const { return m_sqlite; }
    // libpq's handle of the PostgreSQL session, else null.
    pg_conn *postgresHandle() const { return m_postgres; }

    // Before a statement: reopens a PostgreSQL session the server has dropped, once, when no work
    // of a transaction is on it (see above); throws DbError::connectionLost when that fails.
    void reconnectIfDropped(const QString &place);
    // Whether the PostgreSQL session is known to be gone (never on SQLite).
    bool sessionLost() const;

    // How long this connection waits for a lock held by another one (SQLite: its busy timeout).
    void setLockTimeout(int ms);

    // Runs one statement without parameters; throws DbError on failure.
    void execute(const QString &sql, const QString &place = QString());

    // Transactions nest: only the outermost begin/commit/rollback reach the database. The BEGIN
    // waits for the transaction's first statement (on PostgreSQL it travels with it), so a
    // transaction that never runs a statement costs nothing.
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_transactionDepth > 0; }
    // True once when a BEGIN is still to be sent: the caller sends it before its statement.
    bool takePendingBegin() { return std::exchange(m_beginPending, false); }
    // Sends a BEGIN that is still to be sent, on its own.
    void sendPendingBegin();

    // Writes whose results nobody reads: inside a transaction on PostgreSQL they are held and sent
    // with the transaction's next statement or with its COMMIT (a round trip fewer); a failure
    // among them throws there, with the failed statement's own place. Elsewhere they run at once.
    void sendWithNext(std::vector<StatementRequest> requests);
    // The held writes, for the statements that now carry them.
    std::vector<StatementRequest> takeHeldWrites();

private:
    void configureSqlite();
    void configurePostgres();
    void control(const char *sql);
    void send(const QString &sql, const QString &place);
    void reconnect(const QString &place);
    void commitWithHeldWrites();
    QString m_name;
    QSqlDatabase m_db;
    DatabaseUrl m_url;
    std::unique_ptr<StatementCache> m_statements;
    QString m_sessionId;                          // "kelvora-" and 32 hex digits
    std::unique_ptr<SessionMark> m_sessionMark;   // SQLite
    sqlite3 *m_sqlite = nullptr;
    pg_conn *m_postgres = nullptr;
    int m_transactionDepth = 0;
    int m_lockTimeoutMs = PostgresLockTimeoutMs;   // PostgreSQL, kept for a reopened session
    bool m_rollbackOnly = false;
    bool m_beginPending = false;
    std::vector<StatementRequest> m_held;
};

// RAII transaction: commit() makes it stick; leaving the scope without commit() rolls back.
class DbTransaction {
public:
    explicit DbTransaction(Connection &c) : m_c(c) { m_c.beginTransaction(); }
    // Rolls back what was not committed; a failure of that rollback is logged (kelvora.db), not
    // thrown: the destructor runs while an error of the work itself is on its way up.
    ~DbTransaction();
    void commit() { m_c.commit(); m_done = true; }
    DbTransaction(const DbTransaction &) = delete;
    DbTransaction &operator=(const DbTransaction &) = delete;

private:
    Connection &m_c;
    bool m_done = false;
};

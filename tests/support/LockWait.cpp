/*
 * Detects when a connection is blocked on a lock. On SQLite, a busy handler releases a semaphore
 * on its first call. On PostgreSQL, an observer connection polls pg_locks for ungranted locks of
 * the waiting backend's process id. The destructor resets the busy timeout, which also replaces
 * the custom handler.
 */
#include "support/LockWait.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDeadlineTimer>
#include <QThread>
#include <libpq-fe.h>
#include <sqlite3.h>

LockWait::LockWait(Connection &waiting) : m_waiting(waiting)
{
    if (sqlite3 *handle = waiting.sqliteHandle()) {
        sqlite3_busy_handler(handle, &LockWait::busy, this);
    } else if (PGconn *pg = waiting.postgresHandle()) {
        m_backend = PQbackendPID(pg);
    }
}

LockWait::~LockWait()
{
    if (sqlite3 *handle = m_waiting.sqliteHandle()) { sqlite3_busy_timeout(handle, Connection::SqliteBusyTimeoutMs); }
}

// SQLite's busy handler: says the connection waits, then waits as the busy timeout would.
int LockWait::busy(void *self, int count)
{
    auto *wait = static_cast<LockWait *>(self);
    if (count == 0) { wait->m_blocked.release(); }
    sqlite3_sleep(2);
    // Each call sleeps about 2 ms, so retries stop once count times 2 reaches the busy timeout; a
    // timeout of T ms allows about T/2 calls.
    return count * 2 < Connection::SqliteBusyTimeoutMs ? 1 : 0;
}

bool LockWait::untilBlocked(Connection &observer, int timeoutMs)
{
    if (!m_backend) { return m_blocked.tryAcquire(1, timeoutMs); }
    const QDeadlineTimer deadline(timeoutMs);
    Query waiting(observer);
    waiting.add(QStringLiteral("select count(*) from pg_locks where pid = :0 and not granted"));
    waiting.setParam(0, m_backend);
    do {
        // Reopening reruns the query, so each pass sees the current lock state.
        waiting.close();
        waiting.open();
        if (waiting.field(0).asInteger() > 0) { return true; }
        QThread::msleep(2);
    } while (!deadline.hasExpired());
    return false;
}

#pragma once
// Tells when a statement of one connection waits for a lock that another connection holds, so
// that a race test lets the other side go on only once this side is really blocked (never after
// a pause that a slow machine outlasts). PostgreSQL is asked which backends wait; on SQLite the
// connection's busy handler reports the wait.
//
//   LockWait lockWait(DM->MyStock);   // before the statement that is to wait
//   // on the other workstation's thread, holding the row: lockWait.untilBlocked(its connection)
#include <QSemaphore>

class Connection;

class LockWait {
public:
    explicit LockWait(Connection &waiting);
    ~LockWait();   // the connection's own busy timeout again
    LockWait(const LockWait &) = delete;
    LockWait &operator=(const LockWait &) = delete;

    // From another thread, with a connection of its own: true once the waiting connection waits
    // for a lock, false when it has not after `timeoutMs`.
    bool untilBlocked(Connection &observer, int timeoutMs = 30000);

private:
    static int busy(void *self, int count);
    Connection &m_waiting;
    int m_backend = 0;     // PostgreSQL: the waiting connection's server process
    QSemaphore m_blocked;  // SQLite: released by the busy handler
};

/*
 * Checks a supervisor's name and password against the users table, and writes approvals to
 * dbPersetujuan and the change history. Each refusal from check() goes through refused(). That
 * bumps a process-wide failure counter and spends the delay from waitAfter() through the
 * replaceable Wait that currentWait() holds. An approval resets the counter, and setWait() swaps
 * how the delay is spent.
 */
#include "data/Approvals.h"

#include "data/procedures/ChangeHistory.h"
#include "data/MyProcedure.h"
#include "data/Passwords.h"
#include "data/Users.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDateTime>

#include <utility>

namespace Approvals {
namespace {

// Delays in milliseconds: the first refusal waits FirstWaitMs, and the doubling stops at
// LongestWaitMs.
constexpr int FirstWaitMs = 1000;
constexpr int LongestWaitMs = 30000;

// Refused tries in a row since the last approval, shared by every check() in the process.
int g_failures = 0;

Wait &currentWait()
{
    static Wait wait = [](int ms) { Tunda(ms); };
    return wait;
}

// A name that is no supervisor is checked against this hash, so that it costs as much time as a
// supervisor's wrong password and the answer's delay does not tell which names exist.
const QString &standInHash()
{
    static const QString hash = Passwords::hash(QStringLiteral("kelvora: no such supervisor"));
    return hash;
}

Answer refused()
{
    // Pre-increment, so the first refusal waits waitAfter(1) = 1000 ms; the wait is spent before
    // the default Answer (Refused, no supervisor) returns.
    currentWait()(waitAfter(++g_failures));
    return {};
}

} // namespace

Answer check(Connection &c, const QString &requester, const QString &name, const QString &password)
{
    // Checked before any lookup and without counting a failure, so naming oneself never waits; an
    // empty requester skips this test.
    if (!requester.isEmpty() && name.trimmed().compare(requester, Qt::CaseInsensitive) == 0) {
        return {Verdict::OwnRequest, QString()};
    }
    const Query q = Users::row(c, name.trimmed());
    const bool supervisor = !q.isEmpty() && q.fieldByName(QStringLiteral("Tingkat")).asInteger() == 1;
    const QString stored = supervisor ? q.fieldByName(QStringLiteral("UID")).asString() : standInHash();
    if (!Passwords::verify(stored, password) || !supervisor) { return refused(); }
    g_failures = 0;
    // The UserID as stored is returned, not the name as typed.
    return {Verdict::Approved, q.fieldByName(QStringLiteral("UserID")).asString()};
}

void record(Connection &c, const Approval &approval)
{
    Query q(c);
    q.add(QStringLiteral("insert into dbPersetujuan (Tanggal, Penyetuju, Pemakai, Perihal, Tipe, NoBukti, Komputer)"));
    q.add(QStringLiteral("values (:0, :1, :2, :3, :4, :5, :6)"));
    q.setParam(0, QDateTime::currentDateTime());
    q.setParam(1, approval.supervisor);
    q.setParam(2, approval.requester);
    q.setParam(3, approval.subject);
    q.setParam(4, approval.tipe);
    q.setParam(5, approval.noBukti);
    q.setParam(6, Users::workstation().left(60));
    q.exec();
    ChangeHistory::record(c, {.action = ChangeHistory::Action::Approval, .table = QStringLiteral("dbPersetujuan"),
                              .key = {.noBukti = approval.noBukti},
                              .after = {{"Penyetuju", "Pemakai", "Perihal", "Tipe"},
                                        {approval.supervisor, approval.requester, approval.subject, approval.tipe}},
                              .user = approval.requester});
}

int waitAfter(int failures)
{
    if (failures <= 0) { return 0; }
    int ms = FirstWaitMs;
    // 1 → 1000, 3 → 4000, 6 → 32000 clipped to 30000; the loop stops at the cap, so huge counts
    // cannot overflow.
    for (int i = 1; i < failures && ms < LongestWaitMs; ++i) { ms *= 2; }
    return qMin(ms, LongestWaitMs);
}

Wait setWait(Wait wait)
{
    // Returns the previous wait so a caller can put it back.
    return std::exchange(currentWait(), std::move(wait));
}

int failures()
{
    return g_failures;
}

} // namespace Approvals

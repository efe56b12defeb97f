#pragma once
// A supervisor's approval of what a user may not do alone (opening a closed document again). The
// supervisor gives their own name and password, and is never the user who asks. The caller records
// the approval with what it approves, in the transaction that does it (record()). Each refused try
// waits before it is answered, longer than the one before, until an approval is given, so that
// passwords cannot be tried in quick turns; an unknown name costs the same as a wrong password.
#include <QString>

#include <functional>

class Connection;

namespace Approvals {

enum class Verdict {
    Approved,
    Refused,      // an unknown name, a user who is no supervisor, or a wrong password
    OwnRequest    // the supervisor named is the user who asks
};

struct Answer {
    Verdict verdict = Verdict::Refused;
    QString supervisor;   // the approving supervisor as stored; empty unless approved
};

// Checks the name and password typed for `requester`'s request.
Answer check(Connection &c, const QString &requester, const QString &name, const QString &password);

// Who approved what for whom.
struct Approval {
    QString supervisor;
    QString requester;
    QString subject;    // what was approved, in the user's words
    QString tipe;       // the document's type ("PBL"); empty when no document
    QString noBukti;    // the document's number; empty when no document
};
// Adds the approval to dbPersetujuan with the time and this workstation.
void record(Connection &c, const Approval &approval);

// The wait before the answer to the `failures`-th refused try in a row: it doubles from one
// second on, up to half a minute.
int waitAfter(int failures);
// How a wait is spent; the program's lets the windows repaint meanwhile. Returns the one it replaces.
using Wait = std::function<void(int ms)>;
Wait setWait(Wait wait);
// Refused tries since the last approval.
int failures();

} // namespace Approvals

/*
 * Writes logins and failed logins to the change history under dbFlpass, and gives the delay after
 * failed tries, which setWaiting(false) turns off.
 */
#include "data/Logins.h"

#include "data/procedures/ChangeHistory.h"

#include <algorithm>

namespace Logins {
namespace {
bool g_waiting = true;
}

int waitMsAfter(int failures)
{
    if (!g_waiting || failures <= 0) { return 0; }
    // Doubles from 1000 ms and stops at 8000: 1 → 1000, 2 → 2000, 4 or more → 8000.
    return 1000 << std::min(failures - 1, 3);
}

void record(Connection &c, const QString &user, bool accepted)
{
    ChangeHistory::record(c, {.action = accepted ? ChangeHistory::Action::Login : ChangeHistory::Action::FailedLogin,
                              .table = QStringLiteral("dbFlpass"), .key = {.other = user}, .user = user});
}

void setWaiting(bool on)
{
    g_waiting = on;
}

}

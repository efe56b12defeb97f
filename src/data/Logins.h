#pragma once
// Failed logins slow down the next try: the login dialog holds its "&Ok" for a while that grows
// with each failure in a row, so that passwords cannot be tried quickly one after another.
#include <QString>

class Connection;

namespace Logins {
// Milliseconds to hold "&Ok" after `failures` failed logins in a row: none before the first
// failure, then 1, 2, 4 and at most 8 seconds.
int waitMsAfter(int failures);
// Records a login try of `user` in the change history: accepted or failed.
void record(Connection &c, const QString &user, bool accepted);
// Test programs turn the wait off (a test that looks at it turns it on again).
void setWaiting(bool on);
}

#pragma once
// Who may do what. A user may run the commands of their own shown menu rows (dbFlmenu), however
// the command is reached. Users are changed under these rules: SA is changed by nobody from the
// program; a supervisor (Tingkat 1) only by SA, rights, password and removal alike; and nobody but
// SA gives a command they do not hold themselves, nor a new password to a user who holds one, so
// that no user widens their own rights.
#include <QList>
#include <QString>

class Connection;

namespace Rights {

// The administrator: holds the catalogue of every menu entry.
extern const QString Administrator;

// Commands only SA and supervisors may run, whatever menu rows a user holds: the change history.
extern const QList<int> SupervisorCommands;

// True when `user` has a shown menu row of command `command` (and, for SupervisorCommands, is SA
// or a supervisor).
bool mayRun(Connection &c, const QString &user, int command);

// Why `actor` may not change or remove the existing user `target`; empty when they may.
QString refusalToChange(Connection &c, const QString &actor, const QString &target);

// Why `actor` may not give `target` the commands `commands` (0 for menus and separators is no
// command); empty when they may. Commands `target` holds already may stay.
QString refusalToGrant(Connection &c, const QString &actor, const QString &target, const QList<int> &commands);

// Why `actor` may not give the existing user `target` a new password; empty when they may. Who
// could set the password of a user holding commands they lack could log in as that user and use
// them: only SA and the user themselves may then.
QString refusalToSetPassword(Connection &c, const QString &actor, const QString &target);

} // namespace Rights

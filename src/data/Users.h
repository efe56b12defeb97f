#pragma once
// The users of dbFlpass as the program and kelvora-admin maintain them. Passwords are stored only
// as hashes (Passwords::hash). User names compare without regard to case.
#include <QString>

class Connection;

namespace Users {
// True when `user` exists and has no password yet (a new database's SA before its first start).
bool needsPassword(Connection &c, const QString &user);
// Stores the hash of `plain` as the password of `user`; throws DbError when the user is unknown.
void setPassword(Connection &c, const QString &user, const QString &plain);
// Tingkat 1 (supervisor) or 0; throws DbError when the user is unknown.
void setSupervisor(Connection &c, const QString &user, bool supervisor);
}

#pragma once
// The users of dbFlpass as the program and kelvora-admin maintain them. Passwords are stored only
// as hashes (Passwords::hash). User names compare without regard to case.
#include <QString>

#include <functional>
#include <vector>

class Connection;

namespace Users {
// True when `user` exists and has no password yet (a new database's SA before its first start).
bool needsPassword(Connection &c, const QString &user);
// Stores the hash of `plain` as the password of `user`; throws DbError when the user is unknown
// or the password too short (Passwords::refusal).
void setPassword(Connection &c, const QString &user, const QString &plain);
// The first password of a user who has none (a new database's SA): stored only while the user
// still has none, in one statement. False when another workstation set it first.
bool setFirstPassword(Connection &c, const QString &user, const QString &plain);
// Tingkat 1 (supervisor) or 0; throws DbError when the user is unknown.
void setSupervisor(Connection &c, const QString &user, bool supervisor);

bool exists(Connection &c, const QString &user);

// One entry of the user editor's menu tree. An entry is known by its caption and L1 together.
struct MenuEntry {
    QString caption;
    QString order;   // L1
    bool ticked = false;
};

// Saves `user` (stored upper case) with its menu rights, all in one transaction: the user row
// (an existing user's empty password keeps the stored hash; otherwise the hash of `password`,
// refused with DbError when too short),
// the user's old menu rows deleted, and one row per ticked entry whose level, command number and
// visibility come from the first dbFlmenu row of any user with that caption and L1 (entries no
// longer found are left out). A new user without a working period starts in the period of
// `creator`, the user who saves it (none when the creator has none either). `progress` hears the
// number of entries done after each one.
void saveWithMenu(Connection &c, const QString &user, const QString &password, const QString &mode,
                  const QString &creator, const std::vector<MenuEntry> &entries,
                  const std::function<void(int done)> &progress = {});

// Removes the user and all its menu rows, in one transaction.
void remove(Connection &c, const QString &user);
}

#pragma once
// Who may do what on a PostgreSQL database. An owner role, which need not log in, owns the database
// and its schema; kelvora-admin init and upgrade act as that role. The workstations log in with
// roles of a workstation role that may read and write the rows of the program's tables and nothing
// more: no new table, no change or removal of one, no TRUNCATE, no write of the schema's version.
// SQLite has no roles; these functions are for PostgreSQL only.
#include <QString>
#include <QStringList>

class Connection;

namespace ServerRoles {

// The role that gets the workstations' rights on a new database when the administrator names none.
QString defaultWorkstationRole();

// From now on the session acts as the owner of its database (SET ROLE), so that whatever it creates
// belongs to the owner. Throws DbError, naming the owner, when the session's role may not.
void actAsOwner(Connection &c);

// Throws DbError, with what to do, unless `role` may become a workstation role: a plain name that
// exists, is no superuser and has not the owner's rights.
void checkWorkstationRole(Connection &c, const QString &role);

// The roles that hold the workstations' rights on the database now, by name.
QStringList workstationRoles(Connection &c);

// Gives `role` the workstations' rights on every table and sequence there is now (the version
// table: read only), takes back any other right it had on them, lets it connect, and takes the
// rights to connect and to create from everyone else (PUBLIC). Run as the owner. Throws DbError
// when the role fails checkWorkstationRole() or could still create tables afterwards.
void grantWorkstationRights(Connection &c, const QString &role);

} // namespace ServerRoles

#pragma once
// Every table of the program as C++ data with a version. createOrUpgrade() creates the schema and
// the seed rows on an empty database and runs the numbered upgrade steps on an older one.
//
// On PostgreSQL the schema belongs to an owner role and only kelvora-admin changes it (init,
// upgrade); the program's own ensure() there only checks the version. A SQLite file belongs to the
// one who runs the program, and ensure() creates and upgrades it.
#include <QStringList>

class Connection;
class Dialect;

namespace SchemaTables { struct Table; }

namespace Schema {
int currentVersion();
// Version stored in the database, 0 for an empty database.
int storedVersion(Connection &c);
// At the program's start. SQLite: createOrUpgrade(). PostgreSQL: throws DbError, with the
// kelvora-admin command that helps, for a database without the schema or of an older version.
// Throws DbError when the database is newer than this program or a statement fails.
void ensure(Connection &c);
// Creates or upgrades the schema; throws DbError when the database is newer than this program or a
// statement fails.
void createOrUpgrade(Connection &c);

// CREATE TABLE and CREATE INDEX statements of one table for the engine of `dialect`; upgrade
// steps that add a table use them too.
QStringList createStatements(const SchemaTables::Table &table, const Dialect &dialect);
}

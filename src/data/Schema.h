#pragma once
// Every table of the program as C++ data with a version. ensure() creates the schema and the seed
// rows on an empty database and runs the numbered upgrade steps on an older one.
#include <QStringList>

class Connection;
class Dialect;

namespace SchemaTables { struct Table; }

namespace Schema {
int currentVersion();
// Version stored in the database, 0 for an empty database.
int storedVersion(Connection &c);
// Throws DbError when the database is newer than this program or a statement fails.
void ensure(Connection &c);

// CREATE TABLE and CREATE INDEX statements of one table for the engine of `dialect`; upgrade
// steps that add a table use them too.
QStringList createStatements(const SchemaTables::Table &table, const Dialect &dialect);
}

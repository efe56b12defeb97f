#pragma once
// A fresh database per test, on each engine the test program runs with.
//
//   void initTestCase_data() { TestDb::addEngines(); }   // rows "sqlite" and "postgresql"
//   void init() { TestDb::fresh(); }                      // new DM on a new database, globals reset
//
// fresh() records a skip or failure itself when the engine is not reachable; Qt then skips the
// test function, so nothing after it in init() should need the database.
//
// PostgreSQL comes from KELVORA_TEST_PG (a URL of a server where the tests may create databases,
// set by `make test`). Without it the PostgreSQL rows skip, except under CI=true, where they fail.
// The server has the roles scripts/pg-server.sh makes: KELVORA_TEST_PG's role creates the
// databases and makes their schema as their owner kelvora_owner (kelvora-admin init), and the
// program (DM, currentUrl()) logs in as the workstation role kelvora_kasir, as at a firm.
#include "platform/db/DatabaseUrl.h"
#include <QString>
#include <functional>

class Connection;

namespace TestDb {
void addEngines();
// The engine of the current global data row ("sqlite" or "postgresql").
QString engine();
// Creates DM connected to a brand-new database with schema and seed rows; resets the globals,
// registers the server procedures (and whatever setRegistration() added) and installs a fresh
// MessageRecorder. SA's password is "sa-secret". In test programs a refused supervisor approval
// answers without its wait (Approvals::setWait).
bool fresh();
// What fresh() registers besides the server procedures: the window support registers the window
// families behind the menu's numbers here, for the window tests.
void setRegistration(std::function<void()> registration);
// URL of the database fresh() made last, to open a second connection to it (another workstation).
DatabaseUrl currentUrl();
// The same database for its administrator, who may act as its owner (SQLite: the same file).
DatabaseUrl ownerUrl();
// A connection to the current database acting as its owner, for a test that changes the schema
// (a trigger, a renamed table); on SQLite DM's own connection.
Connection &ownerConnection();
// `url` (of ownerUrl() or emptyDatabase()) for the workstation role.
DatabaseUrl asWorkstation(const DatabaseUrl &url);
// A new, empty database (no schema) on the current engine, for its administrator; on PostgreSQL
// it belongs to the owner role.
DatabaseUrl emptyDatabase();
// Deletes DM and forgets the database.
void release();
}

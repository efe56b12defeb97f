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
// URL of the database fresh() made last, to open a second connection to it.
DatabaseUrl currentUrl();
// A new, empty database (no schema) on the current engine.
DatabaseUrl emptyDatabase();
// Deletes DM and forgets the database.
void release();
}

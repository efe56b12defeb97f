/*
 * Gives each test a database on the engine of the current global data row. On SQLite that is a
 * copy of a template file built once; on PostgreSQL it is one database per test program, truncated
 * and reseeded for every test. A single lazily built State holds the template path, the
 * administrator connection, the databases to drop and the current URL. Building it also switches
 * password hashing, login waits and approval waits to their test settings. fresh() tears down the
 * previous database, gets a new URL, resets the globals and builds DM on it; release() or the next
 * fresh() undoes that, and a Qt post routine drops what remains at exit.
 */
#include "support/TestDb.h"

#include "data/Admin.h"
#include "data/Approvals.h"
#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/Logins.h"
#include "data/Passwords.h"
#include "data/Schema.h"
#include "data/SchemaTables.h"
#include "data/Seed.h"
#include "data/ServerRoles.h"
#include "data/procedures/Procedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/MessageRecorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

constexpr auto SaPassword = "sa-secret";
// The roles of scripts/pg-server.sh.
const QString OwnerRole = QStringLiteral("kelvora_owner");
const QString WorkstationLogin = QStringLiteral("kelvora_kasir");

// Reached only through state(), which creates it once and never deletes it, so its cleanup happens
// only in dropAll().
struct State {
    std::unique_ptr<QTemporaryDir> dir;
    // Empty until the first schema request on SQLite, then copied for every later SQLite database
    // of the run.
    QString sqliteTemplate;
    std::unique_ptr<Connection> pgAdmin;
    std::unique_ptr<Connection> owner;   // ownerConnection() on the current PostgreSQL database
    QString pgDatabase;        // one per test program; each test empties it and seeds it again
    // Hashed on first use and reused by every later setSaPassword call.
    QString saHash;
    QStringList pgDatabases;   // made by this process, dropped at the end
    DatabaseUrl current;
    std::unique_ptr<MessageRecorder> recorder;
    // Numbers both the SQLite files and the PostgreSQL databases made without schema, so names
    // never repeat within a run.
    int counter = 0;

    // Runs from QCoreApplication's destructor, while Qt SQL still works.
    void dropAll()
    {
        // DM and the owner connection close first so that none of this process's sessions still
        // uses a database being dropped; WITH (FORCE) ends any other sessions.
        delete DM;
        DM = nullptr;
        owner.reset();
        if (pgAdmin && pgAdmin->isOpen()) {
            for (const QString &db : pgDatabases) {
                // A failed drop is swallowed so the remaining databases are still tried.
                try { pgAdmin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db)); } catch (...) {}
            }
        }
        pgDatabases.clear();
        pgAdmin.reset();
        recorder.reset();
    }
};

// A function-local static, so a static initializer in another file can set it regardless of
// initialization order.
std::function<void()> &registration()
{
    static std::function<void()> r;
    return r;
}

State &state()
{
    static State *s = [] {
        // Registered on the first call only, and runs while QCoreApplication is being destroyed.
        qAddPostRoutine([] { state().dropAll(); });
        Passwords::useMinimalCostForTests();
        Logins::setWaiting(false);
        // Refused approvals answer at once; a test of the waits installs its own.
        Approvals::setWait([](int) {});
        return new State;
    }();
    return *s;
}

QString tempPath(const QString &name)
{
    State &s = state();
    if (!s.dir) { s.dir = std::make_unique<QTemporaryDir>(); }
    return s.dir->filePath(name);
}

void setSaPassword(Connection &c)
{
    State &s = state();
    if (s.saHash.isEmpty()) { s.saHash = Passwords::hash(QString::fromLatin1(SaPassword)); }
    Query q(c);
    q.add(QStringLiteral("update dbFlpass set UID=:0 where UserID=:1"));
    q.setParam(0, s.saHash);
    q.setParam(1, QStringLiteral("SA"));
    q.exec();
}

// Schema, seed rows and SA's password on the database of `url`, made as the administrator does.
void prepareTemplate(const DatabaseUrl &url)
{
    Connection c;
    c.open(url);
    Admin::init(c);
    setSaPassword(c);
}

// Creating a PostgreSQL database costs most of a second, so each test program keeps one and
// every test starts it again from empty tables and the seed rows.
void reseedPostgres(const DatabaseUrl &url)
{
    Connection c;
    c.open(url);
    QStringList names;
    for (const auto &table : SchemaTables::tables()) { names << table.name; }
    // Dropping triggers, truncating, resetting the version, seeding and the password run in one
    // transaction committed only at the end.
    DbTransaction t(c);
    // Triggers a test made to have the database refuse something go with the test.
    Query triggers(c);
    triggers.add(QStringLiteral("select distinct trigger_name, event_object_table from information_schema.triggers "
                                "where trigger_schema = current_schema()"));
    triggers.open();
    for (triggers.first(); !triggers.eof(); triggers.next()) {
        c.execute(QStringLiteral("DROP TRIGGER %1 ON %2").arg(triggers.field(0).asString(), triggers.field(1).asString()));
    }
    // One TRUNCATE naming every schema table lets foreign keys between them pass; RESTART IDENTITY
    // gives seed and test rows the same generated ids in every test.
    c.execute(QStringLiteral("TRUNCATE ") + names.join(QStringLiteral(", ")) + QStringLiteral(" RESTART IDENTITY"));
    // A test may have set the schema's version back, to have it refused or upgraded.
    Query version(c);
    version.add(QStringLiteral("update kelvora_schema set version = :0"));
    version.setParam(0, Schema::currentVersion());
    version.exec();
    Seed::insertSeedRows(c);
    setSaPassword(c);
    t.commit();
}

std::optional<DatabaseUrl> pgServer(QString *why)
{
    const QString text = qEnvironmentVariable("KELVORA_TEST_PG");
    if (text.isEmpty()) {
        *why = QStringLiteral("KELVORA_TEST_PG is not set (run the tests through `make test`)");
        return std::nullopt;
    }
    return DatabaseUrl::parse(text, why);
}

// Unique per run: a process id alone comes back, and a killed run leaves its databases behind.
QString pgName(const QString &suffix)
{
    // Built once per process from the pid and a random number below 100000, so a name looks like
    // kt_4321_57012_main.
    static const QString run = QStringLiteral("%1_%2").arg(QCoreApplication::applicationPid())
                                   .arg(QRandomGenerator::global()->generate() % 100000);
    return QStringLiteral("kt_%1_%2").arg(run, suffix);
}

DatabaseUrl newPostgresDatabase(const DatabaseUrl &server, bool withSchema)
{
    State &s = state();
    if (!s.pgAdmin) {
        s.pgAdmin = std::make_unique<Connection>();
        s.pgAdmin->open(server);
    }
    if (withSchema) {
        // The first schema request creates the shared database owned by the owner role and builds
        // it with Admin::init; every later one only reseeds it.
        if (s.pgDatabase.isEmpty()) {
            const QString name = pgName(QStringLiteral("main"));
            s.pgAdmin->execute(QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(name, OwnerRole));
            s.pgDatabases.append(name);
            s.pgDatabase = name;
            prepareTemplate(server.withDatabase(name));
        } else {
            reseedPostgres(server.withDatabase(s.pgDatabase));
        }
        return server.withDatabase(s.pgDatabase);
    }
    // Without schema, each call makes a new numbered database.
    const QString name = pgName(QString::number(++s.counter));
    s.pgAdmin->execute(QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(name, OwnerRole));
    s.pgDatabases.append(name);
    return server.withDatabase(name);
}

DatabaseUrl newSqliteDatabase(bool withSchema)
{
    State &s = state();
    if (withSchema && s.sqliteTemplate.isEmpty()) {
        s.sqliteTemplate = tempPath(QStringLiteral("template.sqlite"));
        DatabaseUrl url;
        url.path = s.sqliteTemplate;
        prepareTemplate(url);  // closing the connection folds the WAL into the file
    }
    DatabaseUrl url;
    url.engine = Engine::Sqlite;
    url.path = tempPath(QStringLiteral("db%1.sqlite").arg(++s.counter));
    // Each test works on its own copy, so its changes never reach the template.
    if (withSchema) { QFile::copy(s.sqliteTemplate, url.path); }
    return url;
}

void dropPrevious()
{
    State &s = state();
    delete DM;
    DM = nullptr;
    s.owner.reset();
    // SQLite may leave its write-ahead log and shared-memory files beside the database, so they
    // are removed with it.
    if (s.current.engine == Engine::Sqlite && !s.current.path.isEmpty()) {
        QFile::remove(s.current.path);
        QFile::remove(s.current.path + QStringLiteral("-wal"));
        QFile::remove(s.current.path + QStringLiteral("-shm"));
    } else if (s.current.engine == Engine::Postgres && s.pgAdmin && !s.current.database.isEmpty()
               && s.current.database != s.pgDatabase) {
        s.pgAdmin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(s.current.database));
        s.pgDatabases.removeAll(s.current.database);
    }
    s.current = DatabaseUrl();
}

// The database URL for the current engine, or nullopt after recording a skip or a failure.
std::optional<DatabaseUrl> newDatabase(bool withSchema)
{
    const QString eng = TestDb::engine();
    if (eng == u"postgresql") {
        QString why;
        const auto server = pgServer(&why);
        if (!server) {
            // Under CI a missing server fails the test instead of letting it pass as skipped.
            if (qEnvironmentVariable("CI") == u"true") {
                QTest::qFail(qPrintable(QStringLiteral("PostgreSQL not reachable: ") + why), __FILE__, __LINE__);
            } else {
                QTest::qSkip(qPrintable(QStringLiteral("PostgreSQL rows skipped: ") + why), __FILE__, __LINE__);
            }
            return std::nullopt;
        }
        return newPostgresDatabase(*server, withSchema);
    }
    return newSqliteDatabase(withSchema);
}

} // namespace

void TestDb::addEngines()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

QString TestDb::engine()
{
    // Reads the row made by addEngines, so it works only while a global data row is running.
    QFETCH_GLOBAL(QString, engine);
    return engine;
}

bool TestDb::fresh()
{
    State &s = state();
    try {
        dropPrevious();
        const auto url = newDatabase(true);
        if (!url) { return false; }
        // DM logs in as the workstation role, not as the server role that created the database.
        s.current = TestDb::asWorkstation(*url);
        ResetGlobals();
        // The old recorder is destroyed before its replacement is made, so two never exist at
        // once.
        s.recorder.reset();
        s.recorder = std::make_unique<MessageRecorder>();
        registerServerProcedures();
        // Runs after the server procedures, e.g. the window families that the window tests
        // register.
        if (registration()) { registration()(); }
        DM = new TDM;
        DM->Connect(s.current);
        DM->LoadKoneksi();
        return true;
    } catch (const std::exception &e) {
        QTest::qFail(e.what(), __FILE__, __LINE__);
        return false;
    }
}

void TestDb::setRegistration(std::function<void()> r) { registration() = std::move(r); }

DatabaseUrl TestDb::currentUrl() { return state().current; }

DatabaseUrl TestDb::ownerUrl()
{
    const DatabaseUrl current = state().current;
    if (current.engine != Engine::Postgres) { return current; }
    QString why;
    const auto server = pgServer(&why);
    if (!server) { throw DbError(why, QStringLiteral("TestDb::ownerUrl")); }
    // The same database as current, with the user taken from KELVORA_TEST_PG.
    return current.withUser(server->user);
}

Connection &TestDb::ownerConnection()
{
    State &s = state();
    // SQLite has no roles, so DM's own connection can already change the schema.
    if (s.current.engine != Engine::Postgres) { return DM->MyStock; }
    if (!s.owner) {
        auto owner = std::make_unique<Connection>();
        owner->open(ownerUrl());
        // Made once per current database; dropPrevious() resets it.
        ServerRoles::actAsOwner(*owner);
        s.owner = std::move(owner);
    }
    return *s.owner;
}

DatabaseUrl TestDb::asWorkstation(const DatabaseUrl &url)
{
    return url.engine == Engine::Postgres ? url.withUser(WorkstationLogin) : url;
}

DatabaseUrl TestDb::emptyDatabase()
{
    const auto url = newDatabase(false);
    // newDatabase() has already recorded the skip or failure; throwing stops the caller from going
    // on without a database.
    if (!url) { throw DbError(QStringLiteral("no database server"), QStringLiteral("TestDb::emptyDatabase")); }
    return *url;
}

void TestDb::release()
{
    // Leaves the shared PostgreSQL database in place for the next fresh().
    dropPrevious();
}

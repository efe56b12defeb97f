// kelvora-admin: creating and upgrading a database as its owner with the workstations' rights,
// passwords, supervisors, releasing reservations, the choice of database and the refusals of bad
// input; once through the built tool with the password on stdin.
#include "data/MyModul.h"
#include "data/Admin.h"
#include "data/Passwords.h"
#include "data/Schema.h"
#include "data/ServerRoles.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/OtherProgram.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QTextStream>

namespace {

// The test's workstation connection; the helpers below that take no connection read through it.
Connection &db() { return DM->MyStock; }

// Binds each entry of params to the placeholder of its index, :0, :1 and so on, so the list order
// must match the SQL; it takes any connection so setup can also write as the database owner.
void exec(Connection &c, const QString &sql, const QVariantList &params = {})
{
    Query q(c);
    q.add(sql);
    for (int i = 0; i < params.size(); ++i) { q.setParam(i, params[i]); }
    q.exec();
}

// Returns the UID column of the user's dbFlpass row, the stored password hash that the tests hand
// to Passwords::verify; the name is compared as stored, so callers pass the upper-case "SA".
QString passwordHashOf(Connection &c, const QString &user)
{
    Query q(c);
    q.add(QStringLiteral("select UID from dbFlpass where UserID = :0"));
    q.setParam(0, user);
    q.open();
    return q.fieldByName(QStringLiteral("UID")).asString();
}

// The tests read Tingkat 1 as a supervisor and 0 as no supervisor; the fresh database's SA starts
// at 1, which badInputIsRefused checks stays so.
int tingkatOf(const QString &user)
{
    Query q(db());
    q.add(QStringLiteral("select Tingkat from dbFlpass where UserID = :0"));
    q.setParam(0, user);
    q.open();
    return q.fieldByName(QStringLiteral("Tingkat")).asInteger();
}

// Sorting by NoBukti makes the list comparable with the expected lists: with the four rows of
// releaseReservations the full list is SA, BUDI, budi, ANI, since the numbers start 0000001 to
// 0000004.
QStringList reservationHolders()
{
    Query q(db());
    q.add(QStringLiteral("select pemakai from dbNOMORPK order by NoBukti"));
    q.open();
    QStringList holders;
    for (q.first(); !q.eof(); q.next()) { holders << q.fieldByName(QStringLiteral("pemakai")).asString(); }
    return holders;
}

// passwordRequests counts calls of the password callback, so a test can prove that a command asked
// exactly once or never asked.
struct RunResult {
    int exitCode;
    QString out;
    QString err;
    int passwordRequests;
};

// Runs a kelvora-admin command line in this process; `password` answers every password request.
RunResult runAdmin(const QStringList &arguments, const QString &password = QStringLiteral("unused"))
{
    RunResult result{0, {}, {}, 0};
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    // Admin::run writes its messages through the two streams into result.out and result.err, and
    // asks for passwords through the lambda instead of a terminal.
    result.exitCode = Admin::run(
        arguments,
        [&](const QString &) {
            // Each request is counted even when the command fails afterwards, which is how the
            // refusal tests see that no password was asked.
            ++result.passwordRequests;
            return password;
        },
        out, err);
    return result;
}

// Appends the database option after everything else, e.g. {"init"} becomes {"init", "--database",
// url}, so the options of the data rows stay between command and URL.
QStringList on(const QStringList &arguments, const DatabaseUrl &url)
{
    return arguments + QStringList{QStringLiteral("--database"), url.toString()};
}

// Sets an environment variable for one scope.
class EnvironmentValue {
public:
    // Records whether the variable was set and its old bytes before changing it; a null value
    // unsets the variable, which the databaseChoice rows use for "no KELVORA_DATABASE".
    EnvironmentValue(const char *name, const QString &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value.isNull()) { qunsetenv(name); } else { qputenv(name, value.toUtf8()); }
    }
    // Restores the exact earlier state: the old bytes if the variable was set, even to an empty
    // value, otherwise no variable at all.
    ~EnvironmentValue()
    {
        if (m_had) { qputenv(m_name, m_old); } else { qunsetenv(m_name); }
    }

private:
    // Kept as a pointer, so the name passed in must outlive the object; the only caller passes a
    // string literal.
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

// The global data from initTestCase_data runs every test once per engine row, and init gives each
// test function a fresh database.
class TestAdmin : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init() { TestDb::fresh(); }
    void cleanupTestCase() { TestDb::release(); }

    void releaseReservations_data();
    void releaseReservations();
    void supervisorChangesOnlyTheNamedUser_data();
    void supervisorChangesOnlyTheNamedUser();
    void passwdStoresAVerifiableHash();
    void passwdRefusesAnEmptyPassword();
    void passwdOnAnUnknownUserFailsBeforeAskingThePassword();
    void initCreatesTheSchemaAndSetsThePassword();
    void initLeavesAnExistingPasswordAlone();
    void initAndUpgradeNeedTheOwnersRights_data();
    void initAndUpgradeNeedTheOwnersRights();
    void upgradeBringsTheDatabaseUpToDate();
    void aWorkstationRoleThatDoesNotFitIsRefused_data();
    void aWorkstationRoleThatDoesNotFitIsRefused();
    void badInputIsRefused_data();
    void badInputIsRefused();
    void databaseChoice_data();
    void databaseChoice();
    void toolReadsThePasswordFromStandardInput();
};

// Each row gives the options, how many reservations the tool must report released, and the holders
// left in NoBukti order.
void TestAdmin::releaseReservations_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("released");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("only those whose program no longer runs go")
        << QStringList() << 2 << QStringList{"SA", "BUDI"};
    // --user matches the holder's name in any case, yet still releases only reservations whose
    // session is gone: budi's goes, the running BUDI's stays.
    QTest::newRow("a user's own that are gone, in any case of the name")
        << QStringList{"--user", "Budi"} << 1 << QStringList{"SA", "BUDI", "ANI"};
    QTest::newRow("every workstation closed: all of them")
        << QStringList{"--all-closed"} << 4 << QStringList();
    // With --all-closed the session check no longer applies, so both of budi's and BUDI's go and
    // SA and ANI stay.
    QTest::newRow("every workstation closed: all of one user's")
        << QStringList{"--all-closed", "--user", "budi"} << 2 << QStringList{"SA", "ANI"};
}

// Held by: this test's own session (SA), another program that runs (BUDI), a session that is gone
// (budi), and an older program that named no session (ANI).
void TestAdmin::releaseReservations()
{
    QFETCH(QStringList, options);
    QFETCH(int, released);
    QFETCH(QStringList, left);
    // sesi_ini() stamps this test's own session, so SA's reservation belongs to a program that
    // still runs.
    exec(db(), "insert into dbNOMORPK (tipe, NoBukti, pemakai, stasiun, sesi) values ('PNJ', '0000001/01/QZ/2024', 'SA', 'K1', sesi_ini())");
    OtherProgram other("BUDI");
    // OtherProgram holds a live session as BUDI; the reservation made through it must succeed
    // before the tool runs.
    QCOMPARE(other.reserve("PBL", "0000002/01/2024"), QString("reserved"));
    // This session value belongs to no running program, so budi's reservation counts as left
    // behind.
    exec(db(), "insert into dbNOMORPK (tipe, NoBukti, pemakai, stasiun, sesi) values ('SO', '0000003/01/SO/2024', 'budi', 'K3', :0)",
         {"kelvora-00000000000000000000000000000000"});
    // No stasiun and no sesi: the row an older program would leave; the default run releases it
    // with budi's.
    exec(db(), "insert into dbNOMORPK (tipe, NoBukti, pemakai) values ('RPJ', '0000004/01/2024', 'ANI')");

    const RunResult r = runAdmin(on(QStringList{"release-reservations"} + options, TestDb::currentUrl()));
    QCOMPARE(r.exitCode, 0);
    // Only the start of the output is checked: the count followed by the fixed message.
    QVERIFY2(r.out.startsWith(QStringLiteral("%1 reservasi nomor dihapus").arg(released)), qPrintable(r.out));
    QCOMPARE(reservationHolders(), left);
}

// SA starts as a supervisor, KASIR as none. "kasir" on raises KASIR and leaves SA at 1; KASIR off
// needs KASIR raised first (done in the test) and leaves SA at 1; SA off lowers only SA.
void TestAdmin::supervisorChangesOnlyTheNamedUser_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("supervisor");
    QTest::addColumn<int>("saTingkat");
    QTest::addColumn<int>("kasirTingkat");
    QTest::newRow("SA off") << QStringLiteral("SA") << false << 0 << 0;
    QTest::newRow("a clerk on, typed in lower case") << QStringLiteral("kasir") << true << 1 << 1;
    QTest::newRow("a clerk off") << QStringLiteral("KASIR") << false << 1 << 0;
}

void TestAdmin::supervisorChangesOnlyTheNamedUser()
{
    QFETCH(QString, user);
    QFETCH(bool, supervisor);
    QFETCH(int, saTingkat);
    QFETCH(int, kasirTingkat);
    // KASIR gets an empty hash; only its Tingkat matters here.
    exec(db(), QStringLiteral("insert into dbFlpass (UserID, UID, Mode, Tingkat) values ('KASIR', '', '', 0)"));
    // The case-sensitive comparison picks only the upper-case "off" row, so that "off" has a level
    // 1 to lower; the lower-case row starts at 0.
    if (user == u"KASIR") { exec(db(), QStringLiteral("update dbFlpass set Tingkat = 1 where UserID = 'KASIR'")); }

    const RunResult r = runAdmin(on({QStringLiteral("supervisor"), user, supervisor ? "on" : "off"},
                                    TestDb::currentUrl()));

    QCOMPARE(r.exitCode, 0);
    QCOMPARE(tingkatOf(QStringLiteral("SA")), saTingkat);
    QCOMPARE(tingkatOf(QStringLiteral("KASIR")), kasirTingkat);
}

// The user is typed in lower case and still finds SA; the password contains a space. The command
// must ask once, the new hash must verify the new password and no longer the fresh database's
// "sa-secret", and neither stream may show the password.
void TestAdmin::passwdStoresAVerifiableHash()
{
    const RunResult r = runAdmin(on({QStringLiteral("passwd"), QStringLiteral("sa")}, TestDb::currentUrl()),
                                 QStringLiteral("kunci baru"));

    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.passwordRequests, 1);
    const QString hash = passwordHashOf(db(), QStringLiteral("SA"));
    QVERIFY(Passwords::verify(hash, QStringLiteral("kunci baru")));
    QVERIFY(!Passwords::verify(hash, QStringLiteral("sa-secret")));
    QVERIFY(!(r.out + r.err).contains(QStringLiteral("kunci baru")));
}

// A null answer must fail with exit code 1 and leave the old hash; Admin::setPassword called
// directly refuses the empty password with Admin::Error as well.
void TestAdmin::passwdRefusesAnEmptyPassword()
{
    const RunResult r = runAdmin(on({QStringLiteral("passwd"), QStringLiteral("SA")}, TestDb::currentUrl()),
                                 QString());

    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("kosong")), qPrintable(r.err));
    QVERIFY(Passwords::verify(passwordHashOf(db(), QStringLiteral("SA")), QStringLiteral("sa-secret")));
    QVERIFY_THROWS_EXCEPTION(Admin::Error, Admin::setPassword(db(), QStringLiteral("SA"), QString()));
}

// An unknown user fails with exit code 1 before any password is asked; the direct call to
// setPassword fails with DbError instead, unlike the empty password's Admin::Error.
void TestAdmin::passwdOnAnUnknownUserFailsBeforeAskingThePassword()
{
    const RunResult r = runAdmin(on({QStringLiteral("passwd"), QStringLiteral("HANTU")}, TestDb::currentUrl()));

    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.passwordRequests, 0);
    QVERIFY2(r.err.contains(QStringLiteral("HANTU")), qPrintable(r.err));
    QVERIFY_THROWS_EXCEPTION(DbError, Admin::setPassword(db(), QStringLiteral("HANTU"), QStringLiteral("x")));
}

// init on a database without the schema asks the first password once; afterwards a workstation
// connection must start the program's schema check at the current version, and SA must have the
// chosen password.
void TestAdmin::initCreatesTheSchemaAndSetsThePassword()
{
    const DatabaseUrl url = TestDb::emptyDatabase();

    const RunResult r = runAdmin(on({QStringLiteral("init")}, url), QStringLiteral("pertama"));

    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.passwordRequests, 1);
    Connection c;
    c.open(TestDb::asWorkstation(url));
    Schema::ensure(c);   // the program starts on it
    QCOMPARE(Schema::storedVersion(c), Schema::currentVersion());
    QVERIFY(Passwords::verify(passwordHashOf(c, QStringLiteral("SA")), QStringLiteral("pertama")));
    // On PostgreSQL the output names the default workstation role, and the query counts the
    // ordinary tables of the current schema (field 0) and those owned by the database owner datdba
    // (field 1); equal and above zero means every table belongs to the owner.
    if (c.engine() == Engine::Postgres) {
        QVERIFY2(r.out.contains(ServerRoles::defaultWorkstationRole()), qPrintable(r.out));
        // The tables belong to the database's owner, not to the administrator who ran init.
        Query owners(c);
        owners.add(QStringLiteral("select count(*), sum(case when t.relowner = d.datdba then 1 else 0 end) "
                                  "from pg_class t join pg_namespace n on n.oid = t.relnamespace, pg_database d "
                                  "where d.datname = current_database() and n.nspname = current_schema() and t.relkind = 'r'"));
        owners.open();
        QVERIFY(owners.field(0).asInteger() > 0);
        QCOMPARE(owners.field(1).asInteger(), owners.field(0).asInteger());
    }
}

// init on a database that already has the schema asks for no password, so SA keeps its old one.
void TestAdmin::initLeavesAnExistingPasswordAlone()
{
    const RunResult r = runAdmin(on({QStringLiteral("init")}, TestDb::ownerUrl()), QStringLiteral("lain"));

    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.passwordRequests, 0);
    QVERIFY(Passwords::verify(passwordHashOf(db(), QStringLiteral("SA")), QStringLiteral("sa-secret")));
}

void TestAdmin::initAndUpgradeNeedTheOwnersRights_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("init") << QStringLiteral("init");
    QTest::newRow("upgrade") << QStringLiteral("upgrade");
}

// A workstation's role cannot make or change the tables, also not through the tool.
void TestAdmin::initAndUpgradeNeedTheOwnersRights()
{
    QFETCH(QString, command);
    if (db().engine() == Engine::Sqlite) { QSKIP("SQLite has no roles"); }
    exec(TestDb::ownerConnection(), QStringLiteral("update kelvora_schema set version = :0"), {Schema::currentVersion() - 1});

    const RunResult r = runAdmin(on({command}, TestDb::currentUrl()));

    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("hak pemilik database, role kelvora_owner")), qPrintable(r.err));
    QCOMPARE(Schema::storedVersion(db()), Schema::currentVersion() - 1);
}

// An upgrade step that adds a table: after kelvora-admin upgrade the program starts on the
// database again, and its workstations may write the new table.
void TestAdmin::upgradeBringsTheDatabaseUpToDate()
{
    // The stored version is set one below current and dbbaru is made again by the owner, so
    // upgrade has exactly one step to run.
    Connection &owner = TestDb::ownerConnection();
    const int older = Schema::currentVersion() - 1;
    exec(owner, QStringLiteral("update kelvora_schema set version = :0"), {older});
    owner.execute(QStringLiteral("drop table if exists dbbaru"));
    owner.execute(QStringLiteral("create table dbbaru (kode %1)").arg(owner.dialect().textType(20)));

    const RunResult r = runAdmin(on({QStringLiteral("upgrade")}, TestDb::ownerUrl()));

    QCOMPARE(r.exitCode, 0);
    // The output names both versions, e.g. from 41 to 42 when current is 42.
    QVERIFY2(r.out.contains(QStringLiteral("dari skema versi %1 ke %2").arg(older).arg(Schema::currentVersion())), qPrintable(r.out));
    Schema::ensure(db());
    QCOMPARE(Schema::storedVersion(db()), Schema::currentVersion());
    // The insert goes through the workstation connection, so it only works if the workstation role
    // may write dbbaru after the upgrade.
    exec(db(), QStringLiteral("insert into dbbaru (kode) values ('X')"));
    // A second upgrade must also succeed and only report that the current version is already in
    // place.
    const RunResult again = runAdmin(on({QStringLiteral("upgrade")}, TestDb::ownerUrl()));
    QCOMPARE(again.exitCode, 0);
    QVERIFY2(again.out.contains(QStringLiteral("sudah skema versi %1").arg(Schema::currentVersion())), qPrintable(again.out));
}

// Each row gives a role name for --workstation-role and a fragment the error message must contain.
void TestAdmin::aWorkstationRoleThatDoesNotFitIsRefused_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("saying");
    QTest::newRow("a role that does not exist") << "hantu" << "CREATE ROLE hantu NOLOGIN";
    QTest::newRow("the owner itself") << "kelvora_owner" << "memiliki hak pemilik database";
    QTest::newRow("a member of the owner") << "kelvora_admin" << "memiliki hak pemilik database";
    QTest::newRow("a superuser") << "postgres" << "superuser";
    QTest::newRow("a name that needs quotes") << "Kasir-1" << "tidak dapat dipakai";
}

// Each role is refused with exit code 1, and the workstation roles stay as they were: only the
// default role.
void TestAdmin::aWorkstationRoleThatDoesNotFitIsRefused()
{
    QFETCH(QString, role);
    QFETCH(QString, saying);
    if (db().engine() == Engine::Sqlite) { QSKIP("SQLite has no roles (the option is refused: badInputIsRefused)"); }
    const QStringList before = ServerRoles::workstationRoles(db());

    const RunResult r = runAdmin(on({QStringLiteral("upgrade"), QStringLiteral("--workstation-role"), role}, TestDb::ownerUrl()));

    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(saying), qPrintable(r.err));
    QCOMPARE(ServerRoles::workstationRoles(db()), before);
    QCOMPARE(before, QStringList{ServerRoles::defaultWorkstationRole()});
}

// "@db" stands for the test's database, "@empty" for a database without the schema.
void TestAdmin::badInputIsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("saying");
    const QString db = QStringLiteral("@db");
    QTest::newRow("no command") << QStringList{"--database", db} << 2 << "Perintah tidak diberikan";
    QTest::newRow("an unknown command") << QStringList{"hapus", "--database", db} << 2 << "hapus";
    QTest::newRow("passwd without a user") << QStringList{"passwd", "--database", db} << 2 << "passwd USER";
    QTest::newRow("supervisor without on or off") << QStringList{"supervisor", "SA", "--database", db} << 2
                                                  << "on|off";
    QTest::newRow("supervisor with neither on nor off") << QStringList{"supervisor", "SA", "ya", "--database", db}
                                                        << 2 << "\"ya\"";
    QTest::newRow("a surplus argument") << QStringList{"init", "SA", "--database", db} << 2 << "SA";
    QTest::newRow("--user outside release-reservations") << QStringList{"passwd", "SA", "--user", "SA"} << 2
                                                         << "--user";
    QTest::newRow("--all-closed outside release-reservations") << QStringList{"init", "--all-closed"} << 2
                                                               << "--all-closed";
    QTest::newRow("--database without its URL") << QStringList{"init", "--database"} << 2 << "--database";
    QTest::newRow("an unknown option") << QStringList{"init", "--paksa"} << 2 << "--paksa";
    QTest::newRow("--workstation-role outside init and upgrade")
        << QStringList{"passwd", "SA", "--workstation-role", "kelvora_user", "--database", db} << 2 << "--workstation-role";
    QTest::newRow("a workstation role for SQLite, which has no roles")
        << QStringList{"init", "--workstation-role", "kelvora_user", "--database", "sqlite:/tidak-ada/baru.sqlite"} << 1
        << "hanya untuk database PostgreSQL";
    QTest::newRow("a URL of no known kind") << QStringList{"init", "--database", "mysql://h/db"} << 1 << "mysql://h/db";
    QTest::newRow("a SQLite file that does not exist")
        << QStringList{"release-reservations", "--database", "sqlite:/nonexistent/kelvora.sqlite"} << 1
        << "/nonexistent/kelvora.sqlite";
    QTest::newRow("a server that does not answer")
        << QStringList{"release-reservations", "--database", "postgresql://kelvora@127.0.0.1:1/kelvora"} << 1
        << "127.0.0.1:1/kelvora";
    QTest::newRow("a database without the tables") << QStringList{"supervisor", "SA", "on", "--database", "@empty"}
                                                    << 1 << "init";
    QTest::newRow("supervisor of an unknown user") << QStringList{"supervisor", "HANTU", "on", "--database", db}
                                                   << 1 << "HANTU";
}

// "@db" and "@empty" are replaced as substrings; an empty database is only made for the row that
// asks for one.
void TestAdmin::badInputIsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, saying);
    arguments.replaceInStrings(QStringLiteral("@db"), TestDb::currentUrl().toString());
    if (arguments.contains(QStringLiteral("@empty"))) {
        arguments.replaceInStrings(QStringLiteral("@empty"), TestDb::emptyDatabase().toString());
    }
    // Every refusal must leave the database as it was: no password asked, nothing on standard
    // output, SA still a supervisor and the reservations unchanged.
    const QStringList before = reservationHolders();

    const RunResult r = runAdmin(arguments);

    QCOMPARE(r.exitCode, exitCode);
    QCOMPARE(r.passwordRequests, 0);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains(saying), qPrintable(r.err));
    QCOMPARE(tingkatOf(QStringLiteral("SA")), 1);
    QCOMPARE(reservationHolders(), before);
}

// A null QString means the option or the variable is absent: the option wins over the variable,
// the variable wins over the embedded default.
void TestAdmin::databaseChoice_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("chosen");
    const QString fromOption = QStringLiteral("sqlite:/tmp/dari-opsi.sqlite");
    const QString fromEnvironment = QStringLiteral("postgresql://kasir@server:5433/toko");
    QTest::newRow("--database wins over KELVORA_DATABASE") << fromOption << fromEnvironment << fromOption;
    QTest::newRow("KELVORA_DATABASE without --database") << QString() << fromEnvironment << fromEnvironment;
    QTest::newRow("neither: the embedded database") << QString() << QString()
                                                    << DatabaseUrl::embeddedDefault().toString();
}

// The variable holds only for this row; chooseDatabase just picks the URL, without connecting.
void TestAdmin::databaseChoice()
{
    QFETCH(QString, option);
    QFETCH(QString, environment);
    QFETCH(QString, chosen);
    const EnvironmentValue variable("KELVORA_DATABASE", environment);

    QCOMPARE(Admin::chooseDatabase(option).toString(), chosen);
}

// Runs the built tool from the directory above the test program as a separate process; the
// password, with a space, goes through standard input, the closed write channel ends the input,
// and the wait allows up to 120000 ms, two minutes.
void TestAdmin::toolReadsThePasswordFromStandardInput()
{
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/../kelvora-admin");
    QVERIFY2(QFileInfo(tool).isExecutable(), qPrintable(tool + QStringLiteral(" is not built")));
    QProcess process;
    process.start(tool, on({QStringLiteral("passwd"), QStringLiteral("SA")}, TestDb::currentUrl()));
    QVERIFY(process.waitForStarted());
    process.write("rahasia 123\n");
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(120000));

    const QString output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, qPrintable(output));
    // Standard output and standard error are read together, so the password must show on neither.
    QVERIFY(!output.contains(QStringLiteral("rahasia")));
    QVERIFY(Passwords::verify(passwordHashOf(db(), QStringLiteral("SA")), QStringLiteral("rahasia 123")));
}

QTEST_GUILESS_MAIN(TestAdmin)
#include "tst_admin.moc"

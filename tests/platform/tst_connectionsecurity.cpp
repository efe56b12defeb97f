// What a connection does for the safety of the data on its way: on PostgreSQL the URL's TLS and
// keepalive options reach libpq (over the test server's TLS, checked against its certificate); a
// new SQLite file, with its WAL and shared-memory files, is readable by its owner only.
#include "data/MyModul.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/TestDb.h"
#include "support/TestSql.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <libpq-fe.h>
#include <sys/stat.h>

using Options = std::vector<DatabaseUrl::Option>;
// Registers the option list with the meta-type system so it can be a test data column.
Q_DECLARE_METATYPE(Options)

namespace {

// The options libpq holds for the session, by name.
QHash<QString, QString> libpqOptions(Connection &c)
{
    QHash<QString, QString> out;
    // PQconninfo lists the session's options up to an entry with no keyword. Options without a
    // value are skipped, and the list must be freed with PQconninfoFree.
    PQconninfoOption *options = PQconninfo(c.postgresHandle());
    for (PQconninfoOption *o = options; o && o->keyword; ++o) {
        if (o->val) { out.insert(QString::fromUtf8(o->keyword), QString::fromUtf8(o->val)); }
    }
    PQconninfoFree(options);
    return out;
}

bool sessionUsesTls(Connection &c)
{
    // Both sides must agree: the server's pg_stat_ssl row for this backend, and libpq's own report
    // for the handle.
    const bool server = TestSql::open(c, QStringLiteral("select ssl from pg_stat_ssl where pid = pg_backend_pid()")).field(0).asBoolean();
    return server && PQsslInUse(c.postgresHandle()) == 1;
}

int modeOf(const QString &path)
{
    struct stat info {};
    // -1 when stat fails, so a missing file also fails the 0600 comparison. The mask keeps only
    // the permission bits.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) { return -1; }
    return int(info.st_mode & 0777);
}

} // namespace

class TestConnectionSecurity : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init() { TestDb::fresh(); }
    void cleanupTestCase() { TestDb::release(); }

    void optionsOfTheUrlReachLibpq();
    void tlsAsTheUrlAsks_data();
    void tlsAsTheUrlAsks();
    void newSqliteFilesAreTheOwnersOnly();
};

// The URL's own value replaces the program's setting of that name; the others stay.
void TestConnectionSecurity::optionsOfTheUrlReachLibpq()
{
    if (DM->MyStock.engine() == Engine::Sqlite) { QSKIP("libpq's options are PostgreSQL's"); }
    DatabaseUrl url = TestDb::currentUrl();
    // Three options are named in the URL. The checks below show they win, and that keepalives and
    // keepalives_interval, which the URL does not name, keep the program's values.
    url.options = {{"keepalives_idle", "45"}, {"connect_timeout", "7"}, {"sslmode", "prefer"}};
    Connection c;
    c.open(url);
    const QHash<QString, QString> options = libpqOptions(c);
    QCOMPARE(options.value("keepalives_idle"), QStringLiteral("45"));
    QCOMPARE(options.value("connect_timeout"), QStringLiteral("7"));
    QCOMPARE(options.value("sslmode"), QStringLiteral("prefer"));
    QCOMPARE(options.value("keepalives_interval"), QStringLiteral("10"));
    QCOMPARE(options.value("keepalives"), QStringLiteral("1"));
    // application_name must equal what sesi_ini() returns on the same session.
    QCOMPARE(options.value("application_name"), TestSql::open(c, QStringLiteral("select sesi_ini()")).field(0).asString());
}

void TestConnectionSecurity::tlsAsTheUrlAsks_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<Options>("options");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("tls");
    // A marker replaced by the real certificate path in tlsAsTheUrlAsks before the connection
    // opens.
    const QString root = QStringLiteral("@root");   // the server's certificate
    QTest::newRow("without TLS when told so") << "127.0.0.1" << Options{{"sslmode", "disable"}} << true << false;
    QTest::newRow("with TLS when it is required") << "127.0.0.1" << Options{{"sslmode", "require"}} << true << true;
    QTest::newRow("the certificate checked for the server's name")
        << "127.0.0.1" << Options{{"sslmode", "verify-full"}, {"sslrootcert", root}} << true << true;
    QTest::newRow("a certificate of another name is refused")
        << "localhost" << Options{{"sslmode", "verify-full"}, {"sslrootcert", root}} << false << false;
    QTest::newRow("the same checked for its root only")
        << "localhost" << Options{{"sslmode", "verify-ca"}, {"sslrootcert", root}} << true << true;
    QTest::newRow("no root to check against")
        << "127.0.0.1" << Options{{"sslmode", "verify-full"}, {"sslrootcert", "/tidak-ada/root.crt"}} << false << false;
}

void TestConnectionSecurity::tlsAsTheUrlAsks()
{
    QFETCH(QString, host);
    QFETCH(Options, options);
    QFETCH(bool, opens);
    QFETCH(bool, tls);
    if (DM->MyStock.engine() == Engine::Sqlite) { QSKIP("SQLite is a file, not a server"); }
    const QString root = qEnvironmentVariable("KELVORA_TEST_PG_ROOTCERT");
    if (root.isEmpty() || !QFileInfo::exists(root)) {
        const char *why = "KELVORA_TEST_PG_ROOTCERT names no certificate (run through scripts/with-test-postgres.sh)";
        // Without a certificate, the test fails when CI is "true" and is skipped otherwise.
        if (qEnvironmentVariable("CI") == u"true") { QFAIL(why); }
        QSKIP(why);
    }
    DatabaseUrl url = TestDb::currentUrl();
    url.host = host;
    url.options = options;
    for (DatabaseUrl::Option &option : url.options) {
        if (option.value == u"@root") { option.value = root; }
    }
    Connection c;
    try {
        c.open(url);
    } catch (const DbError &e) {
        // A failed open must be one the row expects, and its message must begin with the fixed
        // text followed by the URL.
        QVERIFY2(!opens, qPrintable(e.text()));
        QVERIFY2(e.text().startsWith(QStringLiteral("Database tidak dapat dibuka: ") + url.toString()), qPrintable(e.text()));
        return;
    }
    QVERIFY2(opens, "a connection the options forbid was made");
    QCOMPARE(sessionUsesTls(c), tls);
}

// Even under a umask that lets others read new files.
void TestConnectionSecurity::newSqliteFilesAreTheOwnersOnly()
{
    if (DM->MyStock.engine() != Engine::Sqlite) { QSKIP("a server's files are the server's"); }
    QTemporaryDir dir;
    DatabaseUrl url;
    url.path = dir.filePath(QStringLiteral("baru.sqlite"));
    // 022 lets group and others read new files, so the 0600 modes below must come from the
    // connection itself.
    const mode_t previous = ::umask(022);
    Connection c;
    try {
        c.open(url);
        c.execute(QStringLiteral("create table dbcoba (kode integer)"));
        // A write while the connection stays open, so the -wal and -shm files exist to be checked.
        TestSql::exec(c, QStringLiteral("insert into dbcoba (kode) values (1)"));
    } catch (const DbError &e) {
        ::umask(previous);
        QFAIL(e.what());
    }
    ::umask(previous);
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QCOMPARE(modeOf(url.path + suffix), 0600);
    }
}

QTEST_GUILESS_MAIN(TestConnectionSecurity)
#include "tst_connectionsecurity.moc"

// A PostgreSQL server restarted under the program: the next statement outside a transaction opens
// a new session, a transaction caught by the restart fails to its end, and a server that stays
// away gives a clear message until it is back. The restarted server is one of the test's own, so
// that the tests running beside it keep theirs; SQLite has no server to lose.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/TestDb.h"
#include "support/TestSql.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

// What a test runs first on the connection after the server restarted.
enum class Call { KeptQuery, TwoStatementsTogether, PlainStatement };
Q_DECLARE_METATYPE(Call)

namespace {

// A server of this test's own, made by scripts/pg-server.sh (KELVORA_TEST_PG_SERVER) in a directory
// under KELVORA_TEST_PG_SPARE, whose leftovers scripts/with-test-postgres.sh stops.
class OwnServer {
public:
    // Starts the server; on failure answers why.
    QString start()
    {
        const QString spare = qEnvironmentVariable("KELVORA_TEST_PG_SPARE");
        m_script = qEnvironmentVariable("KELVORA_TEST_PG_SERVER");
        if (spare.isEmpty() || m_script.isEmpty()) {
            return QStringLiteral("KELVORA_TEST_PG_SERVER and KELVORA_TEST_PG_SPARE are not set "
                                  "(run the tests through scripts/with-test-postgres.sh)");
        }
        m_dir = std::make_unique<QTemporaryDir>(spare + QStringLiteral("/reconnect-XXXXXX"));
        if (!m_dir->isValid()) { return QStringLiteral("no directory under ") + spare; }
        QString output;
        if (!run(QStringLiteral("start"), &output)) { return QStringLiteral("the server did not start: ") + output; }
        m_url = output.trimmed();
        return QString();
    }
    ~OwnServer()
    {
        if (m_dir) { run(QStringLiteral("stop")); }
    }
    QString url() const { return m_url; }
    bool run(const QString &action, QString *output = nullptr)
    {
        QProcess p;
        p.start(m_script, {action, m_dir->path()});
        const bool ok = p.waitForFinished(180000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (output) { *output = QString::fromLocal8Bit(ok ? p.readAllStandardOutput() : p.readAllStandardError()); }
        return ok;
    }

private:
    QString m_script;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_url;
};

// Runs one kind of call and checks what it read.
void runCall(Call call)
{
    switch (call) {
    case Call::KeptQuery:
        QCOMPARE(TestSql::count(QStringLiteral("select UserID from dbFlpass where UserID = :0"), {QStringLiteral("SA")}), 1);
        return;
    case Call::TwoStatementsTogether: {
        const QHash<QString, QVariant> none;
        const auto results = runStatements(TestSql::db(), {{QStringLiteral("select 1 as a"), none, true, QStringLiteral("first")},
                                                           {QStringLiteral("select 2 as b"), none, true, QStringLiteral("second")}});
        QCOMPARE(results.size(), size_t(2));
        QCOMPARE(results[1].rows.front().front().toInt(), 2);
        return;
    }
    case Call::PlainStatement:
        TestSql::db().execute(QStringLiteral("update dbGroup set NamaGrp = NamaGrp where 1 = 0"));
        return;
    }
}

qint64 sessionId()
{
    return TestSql::open(QStringLiteral("select pg_backend_pid() as pid")).fieldByName("pid").asInteger();
}

const QString LostPrefix = QStringLiteral("Koneksi ke database terputus: ");

void verifyConnectionLost(const DbError &e)
{
    QVERIFY2(e.isConnectionLost(), qPrintable(e.text()));
    QVERIFY(e.databaseText().startsWith(LostPrefix));
    QVERIFY(e.databaseText().size() > LostPrefix.size() + 3);   // the server's or libpq's own text follows
}

} // namespace

class TestReconnect : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init();
    void cleanupTestCase();

    void restartIsNoticedByTheNextCall_data();
    void restartIsNoticedByTheNextCall();
    void restartInsideATransactionFailsIt_data();
    void restartInsideATransactionFailsIt();
    void serverThatStaysAwayGivesAClearMessage();

private:
    bool ownServerReady();
    void restartServer() { QVERIFY(m_server->run(QStringLiteral("restart"))); }
    std::unique_ptr<OwnServer> m_server;
};

// The PostgreSQL rows move to a server of their own once; without any server they skip (or fail
// under CI=true) in TestDb::fresh() as everywhere else.
bool TestReconnect::ownServerReady()
{
    if (m_server || qEnvironmentVariableIsEmpty("KELVORA_TEST_PG")) { return true; }
    auto server = std::make_unique<OwnServer>();
    const QString why = server->start();
    if (!why.isEmpty()) {
        if (qEnvironmentVariable("CI") == u"true") {
            QTest::qFail(qPrintable(QStringLiteral("cannot restart a server: ") + why), __FILE__, __LINE__);
        } else {
            QTest::qSkip(qPrintable(QStringLiteral("cannot restart a server: ") + why), __FILE__, __LINE__);
        }
        return false;
    }
    qputenv("KELVORA_TEST_PG", server->url().toUtf8());
    m_server = std::move(server);
    return true;
}

void TestReconnect::init()
{
    if (TestDb::engine() == u"sqlite") { QSKIP("SQLite has no server connection to lose"); }
    if (!ownServerReady()) { return; }
    TestDb::fresh();
}

void TestReconnect::cleanupTestCase()
{
    TestDb::release();
}

void TestReconnect::restartIsNoticedByTheNextCall_data()
{
    QTest::addColumn<Call>("call");
    QTest::newRow("a query kept prepared from before") << Call::KeptQuery;
    QTest::newRow("two statements in one round trip") << Call::TwoStatementsTogether;
    QTest::newRow("a plain statement") << Call::PlainStatement;
}

// The first call after the restart runs on a new session, its statements prepared there afresh.
void TestReconnect::restartIsNoticedByTheNextCall()
{
    QFETCH(Call, call);
    runCall(call);
    const qint64 before = sessionId();
    restartServer();
    try {
        runCall(call);
    } catch (const DbError &e) {
        QFAIL(qPrintable(QStringLiteral("the first call after the restart failed: ") + e.text()));
    }
    QVERIFY(sessionId() != before);
}

void TestReconnect::restartInsideATransactionFailsIt_data()
{
    QTest::addColumn<bool>("statementBeforeRestart");
    QTest::addColumn<QString>("afterRestart");   // "" nothing, "statement" or "held" (a write held for the commit)
    QTest::addColumn<bool>("fails");
    QTest::newRow("a statement after the restart fails, and so does the commit") << true << "statement" << true;
    QTest::newRow("the commit after the restart fails") << true << "" << true;
    QTest::newRow("a write held for the commit fails with it") << true << "held" << true;
    QTest::newRow("a transaction that sent nothing yet runs on the new session") << false << "statement" << false;
    QTest::newRow("so does one whose only write was held for the commit") << false << "held" << false;
}

// A transaction whose work reached the lost session fails to its end and leaves nothing; one that
// had sent nothing yet starts on the new session.
void TestReconnect::restartInsideATransactionFailsIt()
{
    QFETCH(bool, statementBeforeRestart);
    QFETCH(QString, afterRestart);
    QFETCH(bool, fails);
    const QString insertSql = QStringLiteral("insert into dbGroup (KodeGrp, NamaGrp) values (:0, :1)");
    const auto insert = [&](const char *kode) { TestSql::exec(insertSql, {QString::fromLatin1(kode), QStringLiteral("Golongan uji")}); };
    const qint64 before = sessionId();
    {
        DbTransaction t(TestSql::db());
        if (statementBeforeRestart) { insert("G1"); }
        restartServer();
        try {
            if (afterRestart == QLatin1String("statement")) { insert("G2"); }
            if (afterRestart == QLatin1String("held")) {
                TestSql::db().sendWithNext({{.sql = insertSql, .params = {{QStringLiteral("0"), QStringLiteral("G2")}, {QStringLiteral("1"), QStringLiteral("Golongan uji")}},
                                             .wantRows = false, .place = QStringLiteral("held insert")}});
            }
            if (fails && afterRestart == QLatin1String("statement")) { QFAIL("a statement ran on after the session was lost"); }
        } catch (const DbError &e) {
            if (!fails) { throw; }
            verifyConnectionLost(e);
        }
        try {
            t.commit();
            if (fails) { QFAIL("a transaction of a lost session was committed"); }
        } catch (const DbError &e) {
            if (!fails) { throw; }
            verifyConnectionLost(e);
        }
    }
    QVERIFY(!TestSql::db().inTransaction());
    const int stayed = TestSql::count(QStringLiteral("select KodeGrp from dbGroup where KodeGrp in ('G1', 'G2')"));
    QCOMPARE(stayed, fails ? 0 : 1);
    QVERIFY(sessionId() != before);
}

// Each call tries once to reach the server again; while it is away the call fails with a message
// the user can read, and once it is back the program carries on.
void TestReconnect::serverThatStaysAwayGivesAClearMessage()
{
    QVERIFY(m_server->run(QStringLiteral("stop")));
    auto startAgain = qScopeGuard([this] { m_server->run(QStringLiteral("restart")); });
    for (const bool inTransaction : {false, false, true}) {
        try {
            std::optional<DbTransaction> t;
            if (inTransaction) { t.emplace(TestSql::db()); }
            runCall(Call::KeptQuery);
            QFAIL("a statement ran without a server");
        } catch (const DbError &e) {
            verifyConnectionLost(e);
        }
    }
    startAgain.dismiss();
    QVERIFY(m_server->run(QStringLiteral("restart")));
    runCall(Call::KeptQuery);
}

QTEST_GUILESS_MAIN(TestReconnect)
#include "tst_reconnect.moc"

// Which database the program opens, and what it says when it cannot.
#include "app/ui/Startup.h"
#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/Users.h"
#include "support/DialogScript.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TstStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase() { TestDb::release(); }

    void chosenDatabase_data();
    void chosenDatabase();
    void anEmptyDatabaseAtTheFirstStart();
    void theEmbeddedDefaultIsCreatedWithItsFolder();
    void aDatabaseThatCannotBeOpened_data();
    void aDatabaseThatCannotBeOpened();

private:
    std::unique_ptr<QTemporaryDir> m_home;
};

namespace {

QSettings settings()
{
    return QSettings(QStringLiteral("Kelvora"), QStringLiteral("Kelvora"));
}

} // namespace

void TstStartup::initTestCase()
{
    // Settings and the embedded database go to folders of this test, never the user's own.
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", m_home->filePath(QStringLiteral("config")).toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
}

void TstStartup::init()
{
    TestDb::fresh();
    qunsetenv("KELVORA_DATABASE");
    qputenv("XDG_DATA_HOME", m_home->filePath(QStringLiteral("data-%1").arg(QTest::currentDataTag())).toLocal8Bit());
    settings().remove(QStringLiteral("database"));
}

void TstStartup::cleanup()
{
    qunsetenv("KELVORA_DATABASE");
    settings().remove(QStringLiteral("database"));
    QVERIFY(noWindowLeft());
}

void TstStartup::chosenDatabase_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("the argument comes first")
        << "sqlite:/a.sqlite" << "sqlite:/b.sqlite" << "sqlite:/c.sqlite" << "sqlite:/a.sqlite";
    QTest::newRow("then the environment") << "" << "sqlite:/b.sqlite" << "sqlite:/c.sqlite" << "sqlite:/b.sqlite";
    QTest::newRow("then the settings file") << "" << "" << "sqlite:/c.sqlite" << "sqlite:/c.sqlite";
    QTest::newRow("nothing given: the embedded default") << "" << "" << "" << "";
}

void TstStartup::chosenDatabase()
{
    QFETCH(QString, argument);
    QFETCH(QString, environment);
    QFETCH(QString, setting);
    QFETCH(QString, chosen);
    if (!environment.isEmpty()) { qputenv("KELVORA_DATABASE", environment.toLocal8Bit()); }
    if (!setting.isEmpty()) { settings().setValue(QStringLiteral("database"), setting); }
    QCOMPARE(DatabaseUrl::chosenText(argument), chosen);
}

// A SQLite file is the program's own: it makes the tables. A server database is made by its
// administrator: the program, started on one without the tables, says how and goes no further.
void TstStartup::anEmptyDatabaseAtTheFirstStart()
{
    const DatabaseUrl empty = TestDb::asWorkstation(TestDb::emptyDatabase());
    MyKoneksi[1] = QStringLiteral("dari sebelumnya");
    if (empty.engine == Engine::Postgres) {
        QVERIFY(!Startup::connectDatabase(empty.toString()));
        const QStringList texts = recorder().texts();
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.first().endsWith(QStringLiteral("kelvora-admin init --database \"%1\"").arg(empty.withUser(QString()).toString())),
                 qPrintable(texts.first()));
        QCOMPARE(MyKoneksi[1], QStringLiteral("dari sebelumnya"));
        return;
    }
    QVERIFY(Startup::connectDatabase(empty.toString()));
    QCOMPARE(DM->MyStock.url().toString(), empty.toString());
    QVERIFY(Users::needsPassword(DM->MyStock, QStringLiteral("SA")));
    QCOMPARE(MyKoneksi[1], QStringLiteral("Kelvora"));   // the seed row's firm name
    QVERIFY(recorder().texts().isEmpty());
}

void TstStartup::theEmbeddedDefaultIsCreatedWithItsFolder()
{
    QVERIFY(Startup::connectDatabase(QString()));
    const QString expected = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/kelvora/kelvora.sqlite");
    QCOMPARE(DM->MyStock.url().path, expected);
    QVERIFY(QFileInfo::exists(expected));
    DM->MyStock.close();
}

void TstStartup::aDatabaseThatCannotBeOpened_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("named");

    QTest::newRow("a file in a folder that does not exist")
        << "sqlite:/tidak-ada/folder/kelvora.sqlite" << "sqlite:/tidak-ada/folder/kelvora.sqlite";
    QTest::newRow("a server that does not answer")
        << "postgresql://kasir@127.0.0.1:1/kelvora" << "postgresql://kasir@127.0.0.1:1/kelvora";
    QTest::newRow("a password in the URL is not repeated")
        << "postgresql://kasir:rahasia@127.0.0.1:1/kelvora" << "postgresql://kasir@127.0.0.1:1/kelvora";
    QTest::newRow("an unknown kind of database") << "mysql://kasir@host/kelvora" << "mysql://kasir@host/kelvora";
    QTest::newRow("a password among the options is not repeated")
        << "postgresql://kasir@127.0.0.1:1/kelvora?sslmode=require&password=rahasia" << "postgresql://kasir@127.0.0.1:1/kelvora";
}

void TstStartup::aDatabaseThatCannotBeOpened()
{
    QFETCH(QString, url);
    QFETCH(QString, named);
    QVERIFY(!Startup::connectDatabase(url));
    const QStringList texts = recorder().texts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith(QStringLiteral("Database tidak dapat dibuka: ") + named + u'\n'),
             qPrintable(texts.first()));
    QVERIFY(!texts.first().contains(QStringLiteral("rahasia")));
    QCOMPARE(recorder().messages().first().icon, Messages::Icon::Error);
}

QTEST_MAIN(TstStartup)
#include "tst_startup.moc"

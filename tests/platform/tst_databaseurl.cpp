// Database URLs: libpq's TLS, keepalive and timeout options are taken and given back, everything
// else after "?" is refused, never dropped, and no message repeats a password, wherever it was typed.
#include "platform/db/DatabaseUrl.h"

#include <QTest>

using Options = std::vector<DatabaseUrl::Option>;
Q_DECLARE_METATYPE(Options)

class TestDatabaseUrl : public QObject {
    Q_OBJECT
private slots:
    void optionsAreTaken_data();
    void optionsAreTaken();
    void refusedUrls_data();
    void refusedUrls();
    void noMessageShowsThePassword_data();
    void noMessageShowsThePassword();
};

void TestDatabaseUrl::optionsAreTaken_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<Options>("options");
    QTest::newRow("none") << "postgresql://kasir@server:5432/kelvora" << Options{};
    QTest::newRow("the server's certificate checked against a root")
        << "postgresql://kasir@server/kelvora?sslmode=verify-full&sslrootcert=/etc/kelvora/root.crt"
        << Options{{"sslmode", "verify-full"}, {"sslrootcert", "/etc/kelvora/root.crt"}};
    QTest::newRow("a client certificate in a folder with a space")
        << "postgresql://kasir@server/kelvora?sslcert=/home/kasir/kunci%20kasir/kasir.crt&sslkey=/home/kasir/kunci%20kasir/kasir.key"
        << Options{{"sslcert", "/home/kasir/kunci kasir/kasir.crt"}, {"sslkey", "/home/kasir/kunci kasir/kasir.key"}};
    QTest::newRow("keepalives and timeouts of a slow link")
        << "postgres://kasir@server/kelvora?connect_timeout=30&keepalives_idle=60&keepalives_count=5&tcp_user_timeout=90000"
        << Options{{"connect_timeout", "30"}, {"keepalives_idle", "60"}, {"keepalives_count", "5"}, {"tcp_user_timeout", "90000"}};
    QTest::newRow("TLS 1.3 only, channel binding required")
        << "postgresql://kasir@server/kelvora?ssl_min_protocol_version=TLSv1.3&channel_binding=require"
        << Options{{"ssl_min_protocol_version", "TLSv1.3"}, {"channel_binding", "require"}};
}

// The options come out as given and in their order; written back they read the same.
void TestDatabaseUrl::optionsAreTaken()
{
    QFETCH(QString, url);
    QFETCH(Options, options);
    QString error;
    const auto parsed = DatabaseUrl::parse(url, &error);
    QVERIFY2(parsed, qPrintable(error));
    QVERIFY(parsed->options == options);
    const auto again = DatabaseUrl::parse(parsed->toString());
    QVERIFY2(again && *again == *parsed, qPrintable(parsed->toString()));
    QVERIFY(parsed->withDatabase(QStringLiteral("lain")).options == options);
}

void TestDatabaseUrl::refusedUrls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("saying");
    const QString server = QStringLiteral("postgresql://kasir@server/kelvora?");
    QTest::newRow("an option libpq has that the program does not pass on")
        << server + "sslmode=require&target_session_attrs=any" << "Opsi URL database tidak dikenal: target_session_attrs";
    QTest::newRow("the session's name, which the program sets itself")
        << server + "application_name=kasir1" << "tidak dikenal: application_name";
    QTest::newRow("a misspelt option") << server + "ssl_mode=require" << "tidak dikenal: ssl_mode";
    QTest::newRow("a password as an option") << server + "password=x" << "Password tidak boleh ditulis di URL";
    QTest::newRow("the client key's password") << server + "sslpassword=x" << "Password tidak boleh ditulis di URL";
    QTest::newRow("an option given twice") << server + "sslmode=require&sslmode=disable" << "sslmode disebut dua kali";
    QTest::newRow("an sslmode libpq does not know") << server + "sslmode=verify" << "pilihan: disable, allow";
    QTest::newRow("a keepalive that is no number") << server + "keepalives_idle=lama" << "harus bilangan bulat";
    QTest::newRow("a negative timeout") << server + "connect_timeout=-1" << "harus bilangan bulat";
    QTest::newRow("an option without its value") << server + "sslrootcert=" << "sslrootcert tanpa nilai";
    QTest::newRow("a file name the driver would cut") << server + "sslrootcert=/etc/a%3Bb.crt" << "tidak boleh berisi \";\"";
}

void TestDatabaseUrl::refusedUrls()
{
    QFETCH(QString, url);
    QFETCH(QString, saying);
    QString error;
    QVERIFY(!DatabaseUrl::parse(url, &error));
    QVERIFY2(error.contains(saying), qPrintable(error));
}

void TestDatabaseUrl::noMessageShowsThePassword_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("in the user part") << "postgresql://kasir:Rahas1a@server/kelvora";
    QTest::newRow("with an @ in it") << "postgresql://kasir:Rahas1a@x@server/kelvora";
    QTest::newRow("with a / in it") << "postgresql://kasir:Rahas1a/x@server/kelvora";
    QTest::newRow("with a ? in it") << "postgresql://kasir:Rahas1a?x@server/kelvora";
    QTest::newRow("of a URL without a server") << "postgresql://kasir:Rahas1a@/kelvora";
    QTest::newRow("of a URL without a database") << "postgresql://kasir:Rahas1a@server";
    QTest::newRow("of an unknown kind of database") << "mysql://kasir:Rahas1a@server/kelvora";
    QTest::newRow("as an option") << "postgresql://kasir@server/kelvora?sslmode=require&password=Rahas1a";
    QTest::newRow("as the client key's option") << "postgresql://kasir@server/kelvora?sslpassword=Rahas1a";
    QTest::newRow("as the value of an unknown option") << "postgresql://kasir@server/kelvora?pw=Rahas1a";
}

// The password "Rahas1a" shows neither in the refusal nor in the URL as a message may show it.
void TestDatabaseUrl::noMessageShowsThePassword()
{
    QFETCH(QString, url);
    QString error;
    QVERIFY(!DatabaseUrl::parse(url, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY2(!error.contains(QStringLiteral("Rahas")), qPrintable(error));
    const QString shown = DatabaseUrl::shown(url);
    QVERIFY2(!shown.contains(QStringLiteral("Rahas")) && shown.contains(QStringLiteral("kasir")), qPrintable(shown));
}

QTEST_GUILESS_MAIN(TestDatabaseUrl)
#include "tst_databaseurl.moc"

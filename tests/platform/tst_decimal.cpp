#include "platform/db/DatabaseUrl.h"
#include "platform/db/Decimal.h"

#include <QTest>

class TestDecimal : public QObject {
    Q_OBJECT
private slots:
    void parseAndPrint_data();
    void parseAndPrint();
    void arithmeticRoundsTiesToEven_data();
    void arithmeticRoundsTiesToEven();
    void rejectsText_data();
    void rejectsText();
    void fromDoubleReadsStoredBinaryExactly();
    void largestDatabaseAmountSurvives();
    void ordersAndKeepsSignAtAnySize();
    void databaseUrls_data();
    void databaseUrls();
};

void TestDecimal::parseAndPrint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("printed");
    QTest::newRow("whole number prints without point") << "12" << -1 << "12";
    QTest::newRow("trailing zeros dropped") << "12.5000" << -1 << "12.5";
    QTest::newRow("two places padded") << "12.5" << 2 << "12.50";
    QTest::newRow("negative fraction") << "-0.0001" << -1 << "-0.0001";
    QTest::newRow("fifth digit rounds half to even down") << "0.00005" << -1 << "0";
    QTest::newRow("fifth digit rounds half to even up") << "0.00015" << -1 << "0.0002";
    QTest::newRow("two places half even down") << "2.125" << 2 << "2.12";
    QTest::newRow("two places half even up") << "2.135" << 2 << "2.14";
    QTest::newRow("rounding to zero loses the sign") << "-0.001" << 2 << "0.00";
    QTest::newRow("leading plus and spaces") << " +7.25 " << -1 << "7.25";
    QTest::newRow("exponent form") << "1.5e2" << -1 << "150";
}

void TestDecimal::parseAndPrint()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, printed);
    const auto d = Decimal::parse(text);
    QVERIFY(d.has_value());
    QCOMPARE(d->toString(decimals), printed);
    const QByteArray latin1 = text.toLatin1();   // as the server's numbers arrive
    QCOMPARE(Decimal::parse(QLatin1StringView(latin1)), d);
}

void TestDecimal::arithmeticRoundsTiesToEven_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<char>("op");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("result");
    QTest::newRow("sum has no binary error") << "0.1" << '+' << "0.2" << "0.3";
    QTest::newRow("difference") << "10" << '-' << "0.0001" << "9.9999";
    QTest::newRow("product exact") << "3" << '*' << "12500.25" << "37500.75";
    QTest::newRow("product rounds tie to even") << "0.0001" << '*' << "0.5" << "0";
    QTest::newRow("product rounds tie to even up") << "0.0003" << '*' << "0.5" << "0.0002";
    QTest::newRow("quotient rounds") << "10" << '/' << "3" << "3.3333";
    QTest::newRow("negative quotient") << "-2" << '/' << "3" << "-0.6667";
    QTest::newRow("division by zero gives zero") << "5" << '/' << "0" << "0";
    QTest::newRow("big product keeps precision") << "999999999999.99" << '*' << "1000" << "999999999999990";
    // 'q': quotient rounded once to two places; 2.99 / 200 = 0.01495 must not round to 0.0150 first.
    QTest::newRow("quotient to cents rounds once") << "2.99" << 'q' << "200" << "0.01";
    QTest::newRow("quotient to cents, tie to even") << "0.25" << 'q' << "10" << "0.02";
    QTest::newRow("quotient to cents of a negative value") << "-31" << 'q' << "3" << "-10.33";
    QTest::newRow("quotient to cents by zero gives zero") << "5" << 'q' << "0" << "0";
}

void TestDecimal::arithmeticRoundsTiesToEven()
{
    QFETCH(QString, a);
    QFETCH(char, op);
    QFETCH(QString, b);
    QFETCH(QString, result);
    const Decimal x = Decimal::fromString(a);
    const Decimal y = Decimal::fromString(b);
    const Decimal r = op == '+' ? x + y : op == '-' ? x - y : op == '*' ? x * y : op == 'q' ? Decimal::quotient(x, y, 2) : x / y;
    QCOMPARE(r, Decimal::fromString(result));
}

void TestDecimal::rejectsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "abc";
    QTest::newRow("grouped thousands") << "1,000";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("sign only") << "-";
}

void TestDecimal::rejectsText()
{
    QFETCH(QString, text);
    QVERIFY(!Decimal::parse(text).has_value());
    QVERIFY(!Decimal::parse(QLatin1StringView(text.toLatin1())).has_value());
    QCOMPARE(Decimal::fromString(text), Decimal());
}

void TestDecimal::fromDoubleReadsStoredBinaryExactly()
{
    QCOMPARE(Decimal::fromDouble(0.1 + 0.2), Decimal::fromString("0.3"));
    QCOMPARE(Decimal::fromDouble(1234567.895), Decimal::fromString("1234567.895"));
    QCOMPARE(Decimal::fromVariant(QVariant(QStringLiteral("12.34"))), Decimal::fromString("12.34"));
    QCOMPARE(Decimal::fromVariant(QVariant()), Decimal());
}

void TestDecimal::largestDatabaseAmountSurvives()
{
    const Decimal big = Decimal::fromString("9999999999999999.99");
    QCOMPARE(big.toString(2), QStringLiteral("9999999999999999.99"));
    QCOMPARE((big + big).toString(2), QStringLiteral("19999999999999999.98"));
    QCOMPARE(Decimal::fromString("2.5").toLongLong(), 2LL);
    QCOMPARE(Decimal::fromString("3.5").toLongLong(), 4LL);
}

// Amounts from a cent to beyond 64 bits of units, both signs, in order; also inside a QVariant.
void TestDecimal::ordersAndKeepsSignAtAnySize()
{
    const QStringList ascending{"-9999999999999999.99", "-1844674407370955.1616", "-0.0001", "0", "0.0001",
                                "1844674407370955.1616", "9999999999999999.99"};
    for (int i = 0; i < ascending.size(); ++i) {
        const Decimal d = Decimal::fromString(ascending[i]);
        QCOMPARE(QVariant::fromValue(d).value<Decimal>(), d);
        QCOMPARE(d.isNegative(), ascending[i].startsWith(u'-'));
        QCOMPARE(d.abs(), Decimal::fromString(QString(ascending[i]).remove(u'-')));
        QCOMPARE(-(-d), d);
        for (int j = 0; j < ascending.size(); ++j) {
            const Decimal e = Decimal::fromString(ascending[j]);
            QCOMPARE(d < e, i < j);
            QCOMPARE(d == e, i == j);
        }
    }
    QCOMPARE(Decimal::fromDouble(-1234567.895), Decimal::fromString("-1234567.895"));
    QCOMPARE(Decimal::fromDouble(99999999999.99), Decimal::fromString("99999999999.99"));
}

void TestDecimal::databaseUrls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("normalised");
    QTest::newRow("sqlite absolute") << "sqlite:/tmp/k.sqlite" << true << "sqlite:/tmp/k.sqlite";
    QTest::newRow("postgres with port") << "postgresql://kasir@db.lan:5433/stok" << true << "postgresql://kasir@db.lan:5433/stok";
    QTest::newRow("postgres default port") << "postgres://kasir@db.lan/stok" << true << "postgresql://kasir@db.lan:5432/stok";
    QTest::newRow("password in url refused") << "postgresql://kasir:rahasia@db.lan/stok" << false << "";
    QTest::newRow("postgres without database") << "postgresql://kasir@db.lan:5432/" << false << "";
    QTest::newRow("unknown scheme") << "mysql://x@y/z" << false << "";
    QTest::newRow("sqlite without file") << "sqlite:" << false << "";
}

void TestDecimal::databaseUrls()
{
    QFETCH(QString, url);
    QFETCH(bool, valid);
    QFETCH(QString, normalised);
    QString error;
    const auto parsed = DatabaseUrl::parse(url, &error);
    QCOMPARE(parsed.has_value(), valid);
    if (valid) {
        QCOMPARE(parsed->toString(), normalised);
    } else {
        QVERIFY(!error.isEmpty());
        QVERIFY2(!error.contains(QStringLiteral("rahasia")), qPrintable(error));
    }
}

QTEST_GUILESS_MAIN(TestDecimal)
#include "tst_decimal.moc"

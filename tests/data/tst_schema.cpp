// The stock database as the program meets it: any spelling of a table name, text compared
// without case, exact amounts, the seed rows and menu catalogue of a new database, and ensure()
// on a database that already exists or is newer than the program.
#include "data/MyModul.h"
#include "data/Schema.h"
#include "data/Seed.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/TestDb.h"

#include <QTest>
#include <algorithm>
#include <memory>

namespace {

Query run(Connection &c, const QString &sql, const QVariantList &params = {})
{
    Query q(c);
    q.add(sql);
    for (int i = 0; i < params.size(); ++i)
        q.setParam(i, params[i]);
    q.open();
    return q;
}

int count(Connection &c, const QString &sql, const QVariantList &params = {})
{
    return run(c, sql, params).field(0).asInteger();
}

void exec(Connection &c, const QString &sql, const QVariantList &params)
{
    Query q(c);
    q.add(sql);
    for (int i = 0; i < params.size(); ++i)
        q.setParam(i, params[i]);
    q.exec();
}

// A database made by ensure() alone, as the program meets it at its very first start.
std::unique_ptr<Connection> ensuredDatabase()
{
    auto c = std::make_unique<Connection>();
    c->open(TestDb::emptyDatabase());
    if (Schema::storedVersion(*c) != 0)
        throw DbError(QStringLiteral("an empty database has a version"), QStringLiteral("test"));
    Schema::ensure(*c);
    return c;
}

Connection &db() { return DM->MyStock; }

} // namespace

class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init() { TestDb::fresh(); }
    void cleanupTestCase() { TestDb::release(); }

    void tableNamesInAnyCase_data();
    void tableNamesInAnyCase();
    void textComparesWithoutCase_data();
    void textComparesWithoutCase();
    void codesDifferingOnlyInCaseAreOneKey();
    void amountsKeepEighteenDigits_data();
    void amountsKeepEighteenDigits();
    void monthAndYearOfAStoredDate();
    void figuresOfANewRowAreZero();
    void newDatabaseHasItsSeedRows();
    void supervisorMenuHoldsEveryCommandOnce();
    void supervisorMenuIsATree();
    void ensureLeavesAnExistingDatabaseAlone();
    void newerDatabaseIsRefused();
};

void TestSchema::tableNamesInAnyCase_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("upper case") << "select NOMOR from DBNOMOR where TIPE = :0";
    QTest::newRow("lower case") << "select nomor from dbnomor where tipe = :0";
    QTest::newRow("mixed case") << "select Nomor from dbNomor where Tipe = :0";
}

void TestSchema::tableNamesInAnyCase()
{
    QFETCH(QString, sql);
    exec(db(), "insert into dbNOMOR (tipe, ppn, nomor, bulan, tahun) values (:0, '*', :1, 3, 2024)",
         {"PNJ", "0000007"});
    const Query q = run(db(), sql, {"PNJ"});
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.fieldByName("nomor").asString(), QStringLiteral("0000007"));
}

void TestSchema::textComparesWithoutCase_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("found");
    QTest::newRow("a code typed in lower case") << "KodeCust = :0" << "abc" << 1;
    QTest::newRow("a code typed in mixed case") << "kodecust = :0" << "aBc" << 1;
    QTest::newRow("another code") << "KodeCust = :0" << "abd" << 0;
    QTest::newRow("LIKE inside the code") << "KodeCust like :0" << "%bc%" << 1;
    QTest::newRow("LIKE at the start of the name") << "NamaCust like :0" << "toko ab%" << 1;
}

void TestSchema::textComparesWithoutCase()
{
    QFETCH(QString, condition);
    QFETCH(QString, typed);
    QFETCH(int, found);
    exec(db(), "insert into dbCustomer (KodeCust, NamaCust) values (:0, :1)", {"ABC", "TOKO ABADI"});
    QCOMPARE(count(db(), "select count(*) from dbCustomer where " + condition, {typed}), found);
}

void TestSchema::codesDifferingOnlyInCaseAreOneKey()
{
    const QString insert = "insert into dbBarang (KodeBrg, NamaBrg) values (:0, :1)";
    exec(db(), insert, {"BRG-01", "Baut"});
    QVERIFY_THROWS_EXCEPTION(DbError, exec(db(), insert, {"brg-01", "Mur"}));
}

void TestSchema::amountsKeepEighteenDigits_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("exactOnSqlite");
    QTest::newRow("largest") << "9999999999999999.99" << false;
    QTest::newRow("largest negative") << "-9999999999999999.99" << false;
    QTest::newRow("999 milliard to the cent") << "999999999999.99" << true;
    QTest::newRow("one cent") << "0.01" << true;
    QTest::newRow("ordinary price") << "1234567.89" << true;
}

void TestSchema::amountsKeepEighteenDigits()
{
    QFETCH(QString, amount);
    QFETCH(bool, exactOnSqlite);
    const Decimal value = Decimal::fromString(amount);
    exec(db(), "insert into dbValas (KodeVls, Kurs) values (:0, :1)", {"USD", QVariant::fromValue(value)});
    const Decimal read = run(db(), "select Kurs from dbValas where KodeVls = :0", {"usd"}).field(0).asDecimal();
    // SQLite keeps numbers in binary: about 16 significant digits survive.
    if (db().engine() == Engine::Sqlite && !exactOnSqlite)
        QVERIFY2((read - value).abs() <= Decimal(2), qPrintable(read.toString()));
    else
        QCOMPARE(read, value);
}

void TestSchema::monthAndYearOfAStoredDate()
{
    exec(db(), "insert into dbJual (NoBukti, Tanggal) values (:0, :1)",
         {"0000001/03/QZ/2024", QDateTime(QDate(2024, 3, 15), QTime(10, 30))});
    const QString sql = "select count(*) from dbJual where month(Tanggal) = :0 and year(Tanggal) = :1";
    QCOMPARE(count(db(), sql, {3, 2024}), 1);
    QCOMPARE(count(db(), sql, {4, 2024}), 0);
    QCOMPARE(count(db(), sql, {3, 2023}), 0);
}

void TestSchema::figuresOfANewRowAreZero()
{
    exec(db(), "insert into dbStockBarangJadi (KodeBrgJadi, KodeGdg, Bulan, Tahun) values (:0, 'A', 1, 2024)",
         {"J-01"});
    exec(db(), "insert into dbJualDet (NoBukti, Urut, KodeBrgJadi) values ('0000001/01/QZ/2024', 1, :0)",
         {"J-01"});
    const Query stock = run(db(), "select QntAwl, HrgAwl, QntPro, HrgRata from dbStockBarangJadi");
    for (const char *column : {"QntAwl", "HrgAwl", "QntPro", "HrgRata"}) {
        QVERIFY2(!stock.fieldByName(column).isNull(), column);
        QCOMPARE(stock.fieldByName(column).asDecimal(), Decimal(0));
    }
    const Query line = run(db(), "select Qnt, Harga, DiscRp from dbJualDet");
    for (const char *column : {"Qnt", "Harga", "DiscRp"})
        QVERIFY2(!line.fieldByName(column).isNull(), column);
}

void TestSchema::newDatabaseHasItsSeedRows()
{
    const auto c = ensuredDatabase();
    QCOMPARE(Schema::storedVersion(*c), Schema::currentVersion());

    const Query user = run(*c, "select * from dbFlpass");
    QCOMPARE(user.recordCount(), 1);
    QCOMPARE(user.fieldByName("UserID").asString(), QStringLiteral("SA"));
    QCOMPARE(user.fieldByName("Tingkat").asInteger(), 1);
    QVERIFY(!user.fieldByName("UID").isNull());
    QCOMPARE(user.fieldByName("UID").asString(), QString());   // no password yet
    QCOMPARE(user.fieldByName("Mode").asString(), QString());

    const Query firm = run(*c, "select * from dbkoneksi");
    QCOMPARE(firm.recordCount(), 1);
    QCOMPARE(firm.fieldByName("koneksi1").asString(), QStringLiteral("Kelvora"));
    QCOMPARE(count(*c, "select count(*) from dbparameterPPN"), 1);

    const Query warehouse = run(*c, "select KodeGdg from dbGudang");
    QCOMPARE(warehouse.recordCount(), 1);
    QCOMPARE(warehouse.fieldByName("KodeGdg").asString(), QStringLiteral("A"));
    const Query currency = run(*c, "select KodeVls, Kurs from dbValas");
    QCOMPARE(currency.recordCount(), 1);
    QCOMPARE(currency.fieldByName("KodeVls").asString(), QStringLiteral("IDR"));
    QCOMPARE(currency.fieldByName("Kurs").asDecimal(), Decimal(1));
}

void TestSchema::supervisorMenuHoldsEveryCommandOnce()
{
    const QList<int> commands{1,  2,  3,  4,  5,  6,  11, 12, 13, 14, 15, 16, 17, 18, 19, 21,
                              22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38,
                              39, 41, 42, 43, 51, 52, 53, 54, 56, 57, 58, 59, 391};
    QList<int> seen;
    for (Query q = run(db(), "select ACCESS, HASACCESS from dbFlmenu where USERID = :0", {"sa"}); !q.eof(); q.next()) {
        QVERIFY(q.fieldByName("HASACCESS").asBoolean());
        if (const int access = q.fieldByName("ACCESS").asInteger())
            seen << access;
    }
    std::sort(seen.begin(), seen.end());
    auto text = [](const QList<int> &numbers) {
        QStringList parts;
        for (int n : numbers)
            parts << QString::number(n);
        return parts.join(u' ');
    };
    QCOMPARE(text(seen), text(commands));
}

void TestSchema::supervisorMenuIsATree()
{
    Query q = run(db(), "select * from dbFlmenu where USERID = :0 order by USERID, L1", {"SA"});
    std::vector<Seed::MenuRow> rows;
    for (; !q.eof(); q.next())
        rows.push_back({q.fieldByName("L0").asInteger(), q.fieldByName("L1").asString(),
                        q.fieldByName("CAPTION").asString(), q.fieldByName("ACCESS").asInteger(),
                        q.fieldByName("HASACCESS").asBoolean()});
    // Read in L1 order the rows come back exactly as the catalogue lists them.
    QVERIFY(rows == Seed::menuCatalogue());

    bool window = false, separator = false, thirdLevel = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Seed::MenuRow &row = rows[i];
        QVERIFY2(row.order.size() <= 10, qPrintable(row.order));
        if (row.level == 0) {
            QCOMPARE(row.access, 0);
            window = window || row.caption == u"Window";
            continue;
        }
        // The row one level up that the menu build attaches this one to.
        size_t p = i;
        while (p > 0 && rows[p - 1].level >= row.level)
            --p;
        QVERIFY2(p > 0, qPrintable(row.caption));
        const Seed::MenuRow &parent = rows[p - 1];
        QCOMPARE(parent.level, row.level - 1);
        QVERIFY2(row.order.startsWith(parent.order), qPrintable(row.order));
        separator = separator || row.caption == u"-";
        thirdLevel = thirdLevel || row.level == 2;
    }
    QVERIFY(window);
    QVERIFY(separator);
    QVERIFY(thirdLevel);
}

void TestSchema::ensureLeavesAnExistingDatabaseAlone()
{
    const auto first = ensuredDatabase();
    exec(*first, "update dbkoneksi set koneksi1 = :0", {"PT Maju"});
    const QStringList tables{"dbFlpass", "dbFlmenu", "dbkoneksi", "dbparameterPPN", "dbGudang",
                             "dbValas", "kelvora_schema"};
    auto rowCounts = [&](Connection &c) {
        QList<int> counts;
        for (const QString &table : tables)
            counts << count(c, "select count(*) from " + table);
        return counts;
    };
    const QList<int> before = rowCounts(*first);

    Connection restarted;   // as a second start of the program
    restarted.open(first->url());
    Schema::ensure(restarted);

    QCOMPARE(rowCounts(restarted), before);
    QCOMPARE(run(restarted, "select koneksi1 from dbkoneksi").field(0).asString(), QStringLiteral("PT Maju"));
    QCOMPARE(Schema::storedVersion(restarted), Schema::currentVersion());
}

void TestSchema::newerDatabaseIsRefused()
{
    const auto c = ensuredDatabase();
    const int newer = Schema::currentVersion() + 1;
    exec(*c, "update kelvora_schema set version = :0", {newer});
    try {
        Schema::ensure(*c);
        QFAIL("ensure() accepted a newer database");
    } catch (const DbError &e) {
        QCOMPARE(e.databaseText(), QStringLiteral("Database version %1 is newer than this program (%2)")
                                       .arg(newer)
                                       .arg(Schema::currentVersion()));
    }
    QCOMPARE(Schema::storedVersion(*c), newer);
}

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"

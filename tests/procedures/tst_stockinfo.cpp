// Sp_info: one row per item of the kind with the columns the stock inquiry reads.
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include "data/procedures/StockInfo.h"

#include <QtTest>

using namespace StockTest;

namespace {

// Builds the stock-inquiry procedure for one year, month and kind, and opens it so its rows can be
// read as soon as it returns. The caller owns the returned object; both tests wrap it in a
// unique_ptr.
StoredProc *info(int tahun, int bulan, int nosat)
{
    auto *sp = new StoredProc(db(), stockInfoSignature());
    sp->setParam(StockInfoParam::Tahun, tahun);
    sp->setParam(StockInfoParam::Bulan, bulan);
    sp->setParam(StockInfoParam::Nosat, nosat);
    sp->open();
    return sp;
}

}

class TestStockInfo : public QObject {
    Q_OBJECT

private slots:
    // The global data rows added here make every test below run once per row that
    // TestDb::addEngines adds.
    void initTestCase_data() { TestDb::addEngines(); }
    void init();

    void columnsOfEachKind_data();
    void columnsOfEachKind();
    void figuresOfAMonth_data();
    void figuresOfAMonth();
};

void TestStockInfo::init()
{
    // Seeding happens only when TestDb::fresh() returns true; otherwise the rows already there are
    // used as they are.
    if (!TestDb::fresh()) { return; }
    exec("INSERT INTO dbGudang (KodeGdg) VALUES ('B')");
    addPartners();
    addBasic("B1");
    addBasic("B2");   // never moves
    exec("UPDATE dbBarang SET KodeGrp='G1' WHERE KodeBrg='B1'");
    addMade("Rakit1", "R1");
    addMade("Rakit2", "S1");
    addMade("Jadi", "J1");
    // Two January openings for B1, one of them in warehouse B, add up to 15 units worth 1500, an
    // average of 100. That is the January row figuresOfAMonth expects.
    setOpening("Sp_SetQnt", "B1", 1, 2024, "10", "1000");
    setOpening("Sp_SetQnt", "B1", 1, 2024, "5", "500", "B");
    Line purchase;
    purchase.proc = "sp_Blr";
    purchase.code = "B1";
    purchase.qnt = 5;
    purchase.harga = 120;
    purchase.tanggal = QDate(2024, 3, 2);
    send(purchase);   // March: 15 + 5 in, average (1500 + 600) / 20 = 105
    Line sale;
    sale.noBukti = "S1";
    sale.code = "B1";
    sale.qnt = 4;
    // Selling 4 in March gives Keluar 4, Akhir 15 + 5 - 4 = 16 and AkhirBeli 16 x 105 = 1680.
    sale.tanggal = QDate(2024, 3, 9);
    send(sale);
}

void TestStockInfo::columnsOfEachKind_data()
{
    QTest::addColumn<int>("nosat");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("firstCode");
    // Each kind has its own code and name columns. firstCode is the first row's code, so the rows
    // must come out in item-code order, with B1 before B2.
    QTest::newRow("basic items") << 1 << QStringList{"Kodebrg", "namabrg", "kodegrp", "Awal", "Masuk", "Keluar", "Akhir", "satuan", "HrgBeli_1", "AkhirBeli", "kodegdg"} << "B1";
    QTest::newRow("assembly I") << 2 << QStringList{"KodebrgRakit1", "namabrgRakit1", "Awal", "Masuk", "Keluar", "Akhir", "satuan", "HrgBeli_1", "AkhirBeli"} << "R1";
    QTest::newRow("assembly II") << 3 << QStringList{"KodebrgRakit2", "namabrgRakit2", "Awal", "Masuk", "Keluar", "Akhir", "satuan", "HrgBeli_1", "AkhirBeli"} << "S1";
    QTest::newRow("finished items") << 4 << QStringList{"Kodebrgjadi", "namabrgjadi", "Awal", "Masuk", "Keluar", "Akhir", "satuan", "HrgBeli_1", "AkhirBeli"} << "J1";
}

void TestStockInfo::columnsOfEachKind()
{
    QFETCH(int, nosat);
    QFETCH(QStringList, columns);
    QFETCH(QString, firstCode);
    std::unique_ptr<StoredProc> sp(info(2024, 3, nosat));
    for (const QString &c : columns) { QVERIFY2(sp->hasField(c), qPrintable(c)); }
    // Besides every listed column being present, the count must match, so an extra column fails
    // the test.
    QCOMPARE(sp->fieldCount(), int(columns.size()));
    QCOMPARE(sp->field(0).asString(), firstCode);
    QVERIFY(!sp->fieldByName("satuan").asString().isEmpty());
}

void TestStockInfo::figuresOfAMonth_data()
{
    QTest::addColumn<int>("bulan");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("expected");   // Awal, Masuk, Keluar, Akhir, HrgBeli_1, AkhirBeli, kodegdg
    // kodegdg is empty even though part of the opening lies in warehouse B: the row is per item,
    // not per warehouse.
    QTest::newRow("January: the opening of both warehouses") << 1 << "B1" << QStringList{"15", "0", "0", "15", "100", "1500", ""};
    QTest::newRow("February without a row: carried") << 2 << "B1" << QStringList{"15", "0", "0", "15", "100", "1500", ""};
    QTest::newRow("March: purchase in, sale out") << 3 << "B1" << QStringList{"15", "5", "4", "16", "105", "1680", ""};
    QTest::newRow("a later month shows March's closing") << 7 << "B1" << QStringList{"16", "0", "0", "16", "105", "1680", ""};
    QTest::newRow("an item without stock shows zeros") << 3 << "B2" << QStringList{"0", "0", "0", "0", "0", "0", ""};
    QTest::newRow("December still shows March's closing") << 12 << "B1" << QStringList{"16", "0", "0", "16", "105", "1680", ""};
}

void TestStockInfo::figuresOfAMonth()
{
    QFETCH(int, bulan);
    QFETCH(QString, code);
    QFETCH(QStringList, expected);
    std::unique_ptr<StoredProc> sp(info(2024, bulan, 1));
    // B2 never moves yet still has a row, so a March inquiry lists exactly the two basic items.
    QCOMPARE(sp->recordCount(), 2);
    QVERIFY(sp->locateExact("Kodebrg", code));
    const QStringList columns{"Awal", "Masuk", "Keluar", "Akhir", "HrgBeli_1", "AkhirBeli"};
    for (int i = 0; i < columns.size(); ++i) {
        QCOMPARE(sp->fieldByName(columns[i]).asDecimal(), Decimal::fromString(expected[i]));
    }
    QCOMPARE(sp->fieldByName("kodegdg").asString(), expected[6]);
    // December 2023 comes before any data. B1 is still listed, with Akhir equal to a
    // default-constructed Decimal.
    std::unique_ptr<StoredProc> before(info(2023, 12, 1));
    QVERIFY(before->locateExact("Kodebrg", "B1"));
    QCOMPARE(before->fieldByName("Akhir").asDecimal(), Decimal());
}

QTEST_GUILESS_MAIN(TestStockInfo)
#include "tst_stockinfo.moc"

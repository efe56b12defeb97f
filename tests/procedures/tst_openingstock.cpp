// Opening stock: the January rows prepared per warehouse, the opening of one row stored, and
// what the following months make of it.
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include "data/procedures/OpeningStock.h"

#include <QtTest>

using namespace StockTest;

namespace {

// Calls the opening-preparation procedure of the given item kind for one item. The month defaults
// to January.
void prepare(ItemKind kind, const QString &code, int tahun, int bulan = 1)
{
    StoredProc sp(db(), openingPrepareSignature(kind));
    sp.setParam(OpeningPrepareParam::KodeBrg, code);
    sp.setParam(OpeningPrepareParam::Bulan, bulan);
    sp.setParam(OpeningPrepareParam::Tahun, tahun);
    sp.execProc();
}

}

class TestOpeningStock : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init();

    void preparationMakesOneJanuaryRowPerWarehouse();
    void storedOpening_data();
    void storedOpening();
    void openingOfOneWarehouseLeavesTheOthers();
    void openingCarriesIntoLaterMonthsAndKeepsItsFigureNextYear();
    void januaryOpeningStaysAsEnteredWhenDecemberChanges_data();
    void januaryOpeningStaysAsEnteredWhenDecemberChanges();
};

void TestOpeningStock::init()
{
    // Seeding runs only when fresh() returns true. The extra warehouse 'B' gives preparation a
    // second warehouse to make rows for, alongside 'A'.
    if (!TestDb::fresh()) { return; }
    exec("INSERT INTO dbGudang (KodeGdg) VALUES ('B')");
    addPartners();
    addBasic("B1");
    addMade("Jadi", "J1");
}

void TestOpeningStock::preparationMakesOneJanuaryRowPerWarehouse()
{
    // The first call uses lowercase "b1" and the second repeats it as "B1"; neither the case of
    // the code nor the repeat may add rows.
    prepare(ItemKind::Basic, "b1", 2024);
    prepare(ItemKind::Basic, "B1", 2024);   // twice: still one row per warehouse
    Query rows = open("SELECT KodeGdg,Bulan,Tahun,QntAwl FROM dbStock WHERE KodeBrg='B1' ORDER BY KodeGdg");
    QCOMPARE(rows.recordCount(), 2);
    // Ordered by warehouse, the first row is A's: month 1 and an empty opening quantity.
    QCOMPARE(rows.fieldByName("KodeGdg").asString(), QString("A"));
    QCOMPARE(rows.fieldByName("Bulan").asInteger(), 1);
    QCOMPARE(rows.fieldByName("QntAwl").asDecimal(), Decimal());
    // Made items are prepared into their own table, again with one January row per warehouse.
    prepare(ItemKind::Jadi, "J1", 2025);
    QCOMPARE(count("SELECT * FROM dbStockBarangJadi WHERE Tahun=2025 AND Bulan=1"), 2);
}

void TestOpeningStock::storedOpening_data()
{
    // The window sends quantity and value (its hidden unit price times the quantity).
    QTest::addColumn<QString>("qnt");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("average");
    // The expected average is value divided by quantity: 60000 / 12 = 5000 and 150 / 3 = 50. With
    // an empty value, 7 units average 0.
    QTest::newRow("12 at 5 000 each") << "12" << "60000" << "5000";
    QTest::newRow("quantity entered over an empty value") << "7" << "0" << "0";
    QTest::newRow("3 at 50 each") << "3" << "150" << "50";
}

void TestOpeningStock::storedOpening()
{
    QFETCH(QString, qnt);
    QFETCH(QString, value);
    QFETCH(QString, average);
    prepare(ItemKind::Basic, "B1", 2024);
    // An earlier opening of 10 at 50000 is stored first, so the checks show the second call
    // replaces it rather than adding to it; the first row expects 12, not 22.
    setOpening("Sp_SetQnt", "B1", 1, 2024, "10", "50000");
    setOpening("Sp_SetQnt", "B1", 1, 2024, qnt.toLatin1(), value.toLatin1());
    QCOMPARE(basicFigure("B1", "QntAwl"), Decimal::fromString(qnt));
    QCOMPARE(basicFigure("B1", "HrgAwl"), Decimal::fromString(value));
    QCOMPARE(basicFigure("B1", "HrgRata"), Decimal::fromString(average));
}

void TestOpeningStock::openingOfOneWarehouseLeavesTheOthers()
{
    prepare(ItemKind::Basic, "B1", 2024);
    setOpening("Sp_SetQnt", "B1", 1, 2024, "4", "400", "B");
    setOpening("Sp_SetQnt", "B1", 1, 2024, "6", "900", "A");
    QCOMPARE(basicFigure("B1", "QntAwl", 1, 2024, "B"), Decimal(4));
    QCOMPARE(basicFigure("B1", "HrgAwl", 1, 2024, "B"), Decimal(400));
    QCOMPARE(basicFigure("B1", "QntAwl", 1, 2024, "A"), Decimal(6));
    // One average per item and month over both warehouses: 1300 / 10.
    QCOMPARE(basicFigure("B1", "HrgRata", 1, 2024, "B"), Decimal(130));
    // A finished item's opening is stored through its own procedure into dbStockBarangJadi.
    setOpening("Sp_SetQntBarangJadi", "J1", 1, 2024, "2", "20");
    QCOMPARE(figure("dbStockBarangJadi", "KodeBrgJadi", "J1", "QntAwl"), Decimal(2));
}

void TestOpeningStock::openingCarriesIntoLaterMonthsAndKeepsItsFigureNextYear()
{
    Line sale;
    sale.code = "B1";
    sale.qnt = 1;
    sale.tanggal = QDate(2024, 3, 1);
    // A March sale of 1 is sent before any opening exists. The January opening of 10 at 1000 must
    // still reach March, where the sale is valued at the January average of 1000 / 10 = 100.
    send(sale);
    setOpening("Sp_SetQnt", "B1", 1, 2024, "10", "1000");
    QCOMPARE(basicFigure("B1", "QntAwl", 3), Decimal(10));
    QCOMPARE(basicFigure("B1", "HrgPnj", 3), Decimal(100));

    // The next January carries December's 9 in; the count entered there is what stays.
    prepare(ItemKind::Basic, "B1", 2025);
    // December closes at 10 minus the March sale, which is 9.
    QCOMPARE(basicFigure("B1", "QntAwl", 1, 2025), Decimal(9));
    // The 12 at 1080 entered for January 2025 replaces the 9 that was carried in.
    setOpening("Sp_SetQnt", "B1", 1, 2025, "12", "1080");
    QCOMPARE(basicFigure("B1", "QntAwl", 1, 2025), Decimal(12));
    QCOMPARE(basicFigure("B1", "HrgAwl", 1, 2025), Decimal(1080));
}

void TestOpeningStock::januaryOpeningStaysAsEnteredWhenDecemberChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("a sale of December entered later") << "sale";
    QTest::newRow("a purchase of December entered later") << "purchase";
    QTest::newRow("a recalculation of the year before") << "recalculation";
}

// The opening a user counted and entered for January is what January opens with, whatever the
// year before later turns out to close with.
void TestOpeningStock::januaryOpeningStaysAsEnteredWhenDecemberChanges()
{
    QFETCH(QString, change);
    prepare(ItemKind::Basic, "B1", 2024);
    setOpening("Sp_SetQnt", "B1", 1, 2024, "10", "1000");
    prepare(ItemKind::Basic, "B1", 2025);
    // The entered January 2025 opening is 12 at 1320, an average of 1320 / 12 = 110, which is what
    // the final checks expect.
    setOpening("Sp_SetQnt", "B1", 1, 2025, "12", "1320");
    Line l;
    // A December 2024 line of 3 at 150, entered after both openings.
    l.noBukti = "0000001/12/2024";
    l.code = "B1";
    l.qnt = 3;
    l.harga = 150;
    l.tanggal = QDate(2024, 12, 20);
    if (change == u"purchase") { l.proc = "sp_Blr"; }
    if (change != u"recalculation") { send(l); }
    if (change == u"recalculation") {
        // Even with the 2025 opening columns zeroed, recalculating December 2024 and then January
        // 2025 is expected to give back the entered 12 and 1320.
        exec("UPDATE dbStock SET QntAwl=0, HrgAwl=0 WHERE Tahun=2025");
        FirmGenerator::recalculate(db(), 12, 12, 2024);
        FirmGenerator::recalculate(db(), 1, 1, 2025);
    }
    QCOMPARE(basicFigure("B1", "QntAwl", 1, 2025), Decimal(12));
    QCOMPARE(basicFigure("B1", "HrgAwl", 1, 2025), Decimal(1320));
    QCOMPARE(basicFigure("B1", "HrgRata", 1, 2025), Decimal(110));
    // The December movement column shows the 3 did land in December: sales count in QntPnj and
    // purchases in QntPbl.
    if (change != u"recalculation") { QCOMPARE(basicFigure("B1", change == u"sale" ? "QntPnj" : "QntPbl", 12, 2024), Decimal(3)); }
}

QTEST_GUILESS_MAIN(TestOpeningStock)
#include "tst_openingstock.moc"

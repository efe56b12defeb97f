// Opening stock: the January rows prepared per warehouse, the opening of one row stored, and
// what the following months make of it.
#include "procedures/StockTestSupport.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace StockTest;

namespace {

void prepare(const QString &proc, const QString &code, int tahun, int bulan = 1)
{
    StoredProc sp(db(), proc + ";1", params({"@kodebrg", "@bulan", "@tahun"}));
    sp.setParam(1, code);
    sp.setParam(2, bulan);
    sp.setParam(3, tahun);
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
};

void TestOpeningStock::init()
{
    if (!TestDb::fresh()) { return; }
    exec("INSERT INTO dbGudang (KodeGdg) VALUES ('B')");
    addBasic("B1");
    addMade("Jadi", "J1");
}

void TestOpeningStock::preparationMakesOneJanuaryRowPerWarehouse()
{
    prepare("sp_cekstockawal", "b1", 2024);
    prepare("sp_cekstockawal", "B1", 2024);   // twice: still one row per warehouse
    Query rows = open("SELECT KodeGdg,Bulan,Tahun,QntAwl FROM dbStock WHERE KodeBrg='B1' ORDER BY KodeGdg");
    QCOMPARE(rows.recordCount(), 2);
    QCOMPARE(rows.fieldByName("KodeGdg").asString(), QString("A"));
    QCOMPARE(rows.fieldByName("Bulan").asInteger(), 1);
    QCOMPARE(rows.fieldByName("QntAwl").asDecimal(), Decimal());
    prepare("sp_cekstockawalBarangJadi", "J1", 2025);
    QCOMPARE(count("SELECT * FROM dbStockBarangJadi WHERE Tahun=2025 AND Bulan=1"), 2);
}

void TestOpeningStock::storedOpening_data()
{
    // The window sends quantity and value (its hidden unit price times the quantity).
    QTest::addColumn<QString>("qnt");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("average");
    QTest::newRow("12 at 5 000 each") << "12" << "60000" << "5000";
    QTest::newRow("quantity entered over an empty value") << "7" << "0" << "0";
    QTest::newRow("3 at 50 each") << "3" << "150" << "50";
}

void TestOpeningStock::storedOpening()
{
    QFETCH(QString, qnt);
    QFETCH(QString, value);
    QFETCH(QString, average);
    prepare("sp_cekstockawal", "B1", 2024);
    setOpening("Sp_SetQnt", "B1", 1, 2024, "10", "50000");
    setOpening("Sp_SetQnt", "B1", 1, 2024, qnt.toLatin1(), value.toLatin1());
    QCOMPARE(basicFigure("B1", "QntAwl"), Decimal::fromString(qnt));
    QCOMPARE(basicFigure("B1", "HrgAwl"), Decimal::fromString(value));
    QCOMPARE(basicFigure("B1", "HrgRata"), Decimal::fromString(average));
}

void TestOpeningStock::openingOfOneWarehouseLeavesTheOthers()
{
    prepare("sp_cekstockawal", "B1", 2024);
    setOpening("Sp_SetQnt", "B1", 1, 2024, "4", "400", "B");
    setOpening("Sp_SetQnt", "B1", 1, 2024, "6", "900", "A");
    QCOMPARE(basicFigure("B1", "QntAwl", 1, 2024, "B"), Decimal(4));
    QCOMPARE(basicFigure("B1", "HrgAwl", 1, 2024, "B"), Decimal(400));
    QCOMPARE(basicFigure("B1", "QntAwl", 1, 2024, "A"), Decimal(6));
    // One average per item and month over both warehouses: 1300 / 10.
    QCOMPARE(basicFigure("B1", "HrgRata", 1, 2024, "B"), Decimal(130));
    setOpening("Sp_SetQntBarangJadi", "J1", 1, 2024, "2", "20");
    QCOMPARE(figure("dbStockBarangJadi", "KodeBrgJadi", "J1", "QntAwl"), Decimal(2));
}

void TestOpeningStock::openingCarriesIntoLaterMonthsAndKeepsItsFigureNextYear()
{
    Line sale;
    sale.code = "B1";
    sale.qnt = 1;
    sale.tanggal = QDate(2024, 3, 1);
    send(sale);
    setOpening("Sp_SetQnt", "B1", 1, 2024, "10", "1000");
    QCOMPARE(basicFigure("B1", "QntAwl", 3), Decimal(10));
    QCOMPARE(basicFigure("B1", "HrgPnj", 3), Decimal(100));

    // The next January carries December's 9 in; the count entered there is what stays.
    prepare("sp_cekstockawal", "B1", 2025);
    QCOMPARE(basicFigure("B1", "QntAwl", 1, 2025), Decimal(9));
    setOpening("Sp_SetQnt", "B1", 1, 2025, "12", "1080");
    QCOMPARE(basicFigure("B1", "QntAwl", 1, 2025), Decimal(12));
    QCOMPARE(basicFigure("B1", "HrgAwl", 1, 2025), Decimal(1080));
}

QTEST_GUILESS_MAIN(TestOpeningStock)
#include "tst_openingstock.moc"

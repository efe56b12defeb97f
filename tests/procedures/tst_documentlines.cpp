// Document line procedures on a real database: each document type's effect on its stock row for
// "I", "U" and "D", purchase valuation, production, corrections, carrying into later months,
// atomic failures and two workstations saving lines of one item at once.
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include "data/procedures/LineProcedures.h"
#include "platform/db/DbError.h"

#include <QThread>
#include <QtTest>
#include <atomic>

using namespace StockTest;

// Each test runs once per database engine. init rebuilds the seed data only when fresh() returns
// true.
class TestDocumentLines : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init();

    void tradingLineMovesItsStockRow_data();
    void tradingLineMovesItsStockRow();
    void purchaseComesInAtNetValue_data();
    void purchaseComesInAtNetValue();
    void salesOrderMovesNothing();
    void productionConsumesComponents();
    void assemblyProductionRaisesTheAverage();
    void correctionMovesInAndOut();
    void firstLineCreatesHeaderAndPicksWarehouseAndMonth();
    void laterLineFindsItsItemsKind_data();
    void laterLineFindsItsItemsKind();
    void changeInEarlierMonthCarriesIntoLaterMonths();
    void failedCallLeavesNothing();
    void concurrentLinesOfOneItem();
    void storedTotalsFollowTheLines_data();
    void storedTotalsFollowTheLines();
    void vatFollowsTheDocumentsDate_data();
    void vatFollowsTheDocumentsDate();
    void returnIsTaxedAsWhatItReturns();
    void editedHeaderTakesTheRuleOfItsNewDate();
};

void TestDocumentLines::init()
{
    if (!TestDb::fresh()) { return; }
    // The worked numbers below follow from the data entered here. B1 opens January at 10 worth
    // 1000 (average 100), R1 at 20 worth 1000 (average 50), and J1 averages 200.
    enterLadder();
}

void TestDocumentLines::tradingLineMovesItsStockRow_data()
{
    QTest::addColumn<QString>("proc");
    QTest::addColumn<QString>("kodet");
    QTest::addColumn<QString>("jenis");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("codeColumn");
    QTest::addColumn<QString>("move");
    QTest::addColumn<QString>("insertedValue");   // 3 at 150
    QTest::addColumn<QString>("updatedValue");    // 5 at 200

    // Sales and returns move at the item's average: B1 at 100 gives 300 and 500, R1 at 50 gives
    // 150 and 250, J1 at 200 gives 600 and 1000. Purchases move at their own line value: 3 × 150 =
    // 450 and 5 × 200 = 1000.
    QTest::newRow("a sale takes a basic item out at its average") << "sp_Jlr" << "BL" << "Barang Dasar" << "B1" << "dbStock" << "KodeBrg" << "Pnj" << "300" << "500";
    QTest::newRow("a sales return brings it back at its average") << "sp_Jlr" << "BR" << "Barang Dasar" << "B1" << "dbStock" << "KodeBrg" << "Rpj" << "300" << "500";
    QTest::newRow("a purchase brings it in at its line value") << "sp_Blr" << "BL" << "Barang Dasar" << "B1" << "dbStock" << "KodeBrg" << "Pbl" << "450" << "1000";
    QTest::newRow("a purchase return takes it out at its average") << "sp_Blr" << "BR" << "Barang Dasar" << "B1" << "dbStock" << "KodeBrg" << "Rpb" << "300" << "500";
    QTest::newRow("a sale of an assembly item moves assembly stock") << "sp_Jlr" << "BL" << "Barang Rakit" << "R1" << "dbStockBarangRakit1" << "KodeBrgRakit1" << "Pnj" << "150" << "250";
    QTest::newRow("a sale of a finished item moves finished stock") << "sp_Jlr" << "BL" << "Barang Jadi" << "J1" << "dbStockBarangJadi" << "KodeBrgJadi" << "Pnj" << "600" << "1000";
    QTest::newRow("a purchase of a finished item") << "sp_Blr" << "BL" << "Barang Jadi" << "J1" << "dbStockBarangJadi" << "KodeBrgJadi" << "Pbl" << "450" << "1000";
}

void TestDocumentLines::tradingLineMovesItsStockRow()
{
    QFETCH(QString, proc);
    QFETCH(QString, kodet);
    QFETCH(QString, jenis);
    QFETCH(QString, code);
    QFETCH(QString, table);
    QFETCH(QString, codeColumn);
    QFETCH(QString, move);
    QFETCH(QString, insertedValue);
    QFETCH(QString, updatedValue);
    // The stored lines' table follows the procedure and direction. sp_Blr sends BL lines to
    // dbBeliDet and BR lines to dbRBeliDet; sp_Jlr uses dbJualDet and dbRJualDet the same way.
    const QString lines = proc == u"sp_Blr" ? (kodet == u"BL" ? "dbBeliDet" : "dbRBeliDet")
                                            : (kodet == u"BL" ? "dbJualDet" : "dbRJualDet");
    // Openings are kept so the delete can be shown to leave them untouched.
    const Decimal openingQ = figure(table, codeColumn, code, "QntAwl");
    const Decimal openingV = figure(table, codeColumn, code, "HrgAwl");

    Line l;
    l.proc = proc;
    l.kodet = kodet;
    l.jenis = jenis;
    l.code = code;
    l.qnt = 3;
    l.harga = 150;
    send(l);
    // "Qnt" or "Hrg" plus the move names the column, e.g. QntPnj and HrgPnj for a sale.
    QCOMPARE(figure(table, codeColumn, code, "Qnt" + move), Decimal(3));
    QCOMPARE(figure(table, codeColumn, code, "Hrg" + move), Decimal::fromString(insertedValue));
    QCOMPARE(count(QStringLiteral("SELECT * FROM %1 WHERE NoBukti=:0").arg(lines), {l.noBukti}), 1);

    // "U" rewrites the same line. The figures become 5, not 3 + 5, so the old movement is taken
    // back before the new one goes in.
    l.choice = "U";
    l.qnt = 5;
    l.harga = 200;
    send(l);
    QCOMPARE(figure(table, codeColumn, code, "Qnt" + move), Decimal(5));
    QCOMPARE(figure(table, codeColumn, code, "Hrg" + move), Decimal::fromString(updatedValue));
    Query stored = open(QStringLiteral("SELECT Qnt,Harga FROM %1 WHERE NoBukti=:0 AND Urut=1").arg(lines), {l.noBukti});
    QCOMPARE(stored.fieldByName("Qnt").asDecimal(), Decimal(5));
    QCOMPARE(stored.fieldByName("Harga").asDecimal(), Decimal(200));

    // "D" empties the movement and deletes the stored line, leaving the opening as it was.
    l.choice = "D";
    send(l);
    QCOMPARE(figure(table, codeColumn, code, "Qnt" + move), Decimal());
    QCOMPARE(figure(table, codeColumn, code, "Hrg" + move), Decimal());
    QCOMPARE(figure(table, codeColumn, code, "QntAwl"), openingQ);
    QCOMPARE(figure(table, codeColumn, code, "HrgAwl"), openingV);
    QCOMPARE(count(QStringLiteral("SELECT * FROM %1 WHERE NoBukti=:0").arg(lines), {l.noBukti}), 0);
}

void TestDocumentLines::purchaseComesInAtNetValue_data()
{
    QTest::addColumn<QString>("disc");
    QTest::addColumn<QString>("ppn");
    QTest::addColumn<QString>("value");
    // 4 at 250 less 25 a unit: line total 900.
    QTest::newRow("no document discount, no VAT") << "0" << "" << "900";
    QTest::newRow("document discount 10 %") << "10" << "" << "810";
    QTest::newRow("VAT added on top stays out") << "10" << "+" << "810";
    // 810 / 1.11 = 729.729…, stored rounded to 729.73.
    QTest::newRow("VAT included is taken out (/1.11 in 2024)") << "10" << "I" << "729.73";
}

void TestDocumentLines::purchaseComesInAtNetValue()
{
    QFETCH(QString, disc);
    QFETCH(QString, ppn);
    QFETCH(QString, value);
    Line l;
    l.proc = "sp_Blr";
    l.code = "B1";
    l.qnt = 4;
    l.harga = 250;
    l.discRp = 25;
    l.disc = QVariant::fromValue(Decimal::fromString(disc));
    l.ppn = ppn;
    send(l);
    QCOMPARE(basicFigure("B1", "HrgPbl"), Decimal::fromString(value));
    // A second line reads the discount and VAT mode from the stored header.
    l.urut = 2;
    l.disc = 0;
    l.ppn.clear();
    send(l);
    // The second line carries no discount and no VAT mode of its own, yet comes in at the same
    // value, so the stock value doubles.
    QCOMPARE(basicFigure("B1", "HrgPbl"), Decimal::fromString(value) * Decimal(2));
}

void TestDocumentLines::salesOrderMovesNothing()
{
    Line l;
    l.proc = "sp_SO";
    l.code = "B1";
    l.qnt = 7;
    l.extra = "K1";
    send(l);
    QCOMPARE(count("SELECT * FROM dbSODet WHERE NoBukti=:0 AND KodeBrgJadi='B1'", {l.noBukti}), 1);
    // The extra value reaches the order header as its controller code.
    QCOMPARE(count("SELECT * FROM dbSO WHERE NoBukti=:0 AND KodeController='K1'", {l.noBukti}), 1);
    // The order adds no stock row: the table still holds its single existing row, and B1's sold
    // quantity stays empty.
    QCOMPARE(count("SELECT * FROM dbStock"), 1);
    QCOMPARE(basicFigure("B1", "QntPnj"), Decimal());
}

void TestDocumentLines::productionConsumesComponents()
{
    Line l;
    l.proc = "sp_PrdBarangJadi";
    l.code = "J1";
    l.qnt = 3;
    send(l);
    // One J1 takes one B1 (average 100) and two R1 (average 50).
    QCOMPARE(basicFigure("B1", "QntUko"), Decimal(3));
    QCOMPARE(basicFigure("B1", "HrgUko"), Decimal(300));
    QCOMPARE(figure("dbStockBarangRakit1", "KodeBrgRakit1", "R1", "QntUko"), Decimal(6));
    QCOMPARE(figure("dbStockBarangRakit1", "KodeBrgRakit1", "R1", "HrgUko"), Decimal(300));
    // J1 comes in at the components' total, 300 + 300 = 600, and the line stores 600 / 3 = 200 as
    // its HPP.
    QCOMPARE(figure("dbStockBarangJadi", "KodeBrgJadi", "J1", "QntPro"), Decimal(3));
    QCOMPARE(figure("dbStockBarangJadi", "KodeBrgJadi", "J1", "HrgPro"), Decimal(600));
    QCOMPARE(open("SELECT HPP FROM dbprdbarangjadiDet WHERE NoBukti=:0", {l.noBukti}).fieldByName("HPP").asDecimal(), Decimal(200));

    // Editing to 1 J1 rescales every movement: 1 B1, 2 R1, and J1 at 200.
    l.choice = "U";
    l.qnt = 1;
    send(l);
    QCOMPARE(basicFigure("B1", "QntUko"), Decimal(1));
    QCOMPARE(figure("dbStockBarangRakit1", "KodeBrgRakit1", "R1", "QntUko"), Decimal(2));
    QCOMPARE(figure("dbStockBarangJadi", "KodeBrgJadi", "J1", "HrgPro"), Decimal(200));

    // Deleting clears the movements of all three stock rows and the stored line.
    l.choice = "D";
    send(l);
    QCOMPARE(basicFigure("B1", "QntUko"), Decimal());
    QCOMPARE(figure("dbStockBarangRakit1", "KodeBrgRakit1", "R1", "HrgUko"), Decimal());
    QCOMPARE(figure("dbStockBarangJadi", "KodeBrgJadi", "J1", "QntPro"), Decimal());
    QCOMPARE(figure("dbStockBarangJadi", "KodeBrgJadi", "J1", "HrgPro"), Decimal());
    QCOMPARE(count("SELECT * FROM dbprdbarangjadiDet"), 0);
}

void TestDocumentLines::assemblyProductionRaisesTheAverage()
{
    Line l;
    l.proc = "sp_PrdBarangRakit1";
    l.code = "R1";
    l.qnt = 2;
    send(l);
    // Two R1 take four B1 at 100: 400 in; R1's average becomes (1000 + 400) / 22.
    QCOMPARE(basicFigure("B1", "HrgUko"), Decimal(400));
    // (1000 + 400) / 22 = 63.636…, stored rounded to two places on both the stock row and the
    // item.
    QCOMPARE(figure("dbStockBarangRakit1", "KodeBrgRakit1", "R1", "HrgRata"), d("63.64"));
    QCOMPARE(open("SELECT HrgAvg FROM dbBarangRakit1 WHERE KodeBrgRakit1='R1'").fieldByName("HrgAvg").asDecimal(), d("63.64"));
}

void TestDocumentLines::correctionMovesInAndOut()
{
    // One correction line brings in 5 and takes out 2 of B1, both valued at the average 100.
    sendCorrection("sp_Koreksi", "I", "0000001/01/2024", 1, "B1", "5", "2");
    QCOMPARE(basicFigure("B1", "QntAdi"), Decimal(5));
    QCOMPARE(basicFigure("B1", "HrgAdi"), Decimal(500));
    QCOMPARE(basicFigure("B1", "QntAdo"), Decimal(2));
    QCOMPARE(basicFigure("B1", "HrgAdo"), Decimal(200));
    // The edit replaces both quantities, so an in quantity of 0 leaves QntAdi empty.
    sendCorrection("sp_Koreksi", "U", "0000001/01/2024", 1, "B1", "0", "4");
    QCOMPARE(basicFigure("B1", "QntAdi"), Decimal());
    QCOMPARE(basicFigure("B1", "QntAdo"), Decimal(4));
    sendCorrection("sp_Koreksi", "I", "0000001/01/2024", 2, "B1", "0", "0");   // both 0 is stored
    QCOMPARE(count("SELECT * FROM dbKoreksidet"), 2);
    sendCorrection("sp_Koreksi", "D", "0000001/01/2024", 1, "B1", "0", "0");
    QCOMPARE(basicFigure("B1", "QntAdo"), Decimal());
    QCOMPARE(count("SELECT * FROM dbKoreksidet"), 1);

    sendCorrection("sp_KoreksiBarangJadi", "I", "0000001/01/2024", 1, "J1", "1", "0");
    // J1 comes in at its average of 200.
    QCOMPARE(figure("dbStockBarangJadi", "KodeBrgJadi", "J1", "HrgAdi"), Decimal(200));
}

void TestDocumentLines::firstLineCreatesHeaderAndPicksWarehouseAndMonth()
{
    exec("INSERT INTO dbCustomer (KodeCust,NamaCust) VALUES ('C9','Toko Sembilan')");
    Line l;
    l.code = "B1";
    l.qnt = 2;
    l.tanggal = QDate(2024, 3, 5);
    l.gdg = "G2";
    l.partner = "C9";
    // The first line creates the header from the call's customer, date and warehouse, and moves
    // stock in the March row of G2.
    send(l);
    Query header = open("SELECT * FROM dbJual WHERE NoBukti=:0", {l.noBukti});
    QCOMPARE(header.recordCount(), 1);
    QCOMPARE(header.fieldByName("KodeCust").asString(), QString("C9"));
    QCOMPARE(header.fieldByName("Tanggal").asDate(), QDate(2024, 3, 5));
    QCOMPARE(basicFigure("B1", "QntPnj", 3, 2024, "G2"), Decimal(2));
    QCOMPARE(basicFigure("B1", "QntPnj", 3, 2024, "A"), Decimal());

    // Later lines follow the stored header, whatever header values the call still carries.
    l.urut = 2;
    l.tanggal = QDate(2024, 7, 1);
    l.gdg.clear();
    send(l);
    // The second line still lands in March and G2: 2 + 2 = 4, and no July row appears.
    QCOMPARE(basicFigure("B1", "QntPnj", 3, 2024, "G2"), Decimal(4));
    QCOMPARE(count("SELECT * FROM dbStock WHERE Bulan=7"), 0);
}

void TestDocumentLines::laterLineFindsItsItemsKind_data()
{
    QTest::addColumn<QString>("jenis");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("table");        // empty: the line is refused
    QTest::addColumn<QString>("codeColumn");
    QTest::addColumn<QString>("storedJenis");
    QTest::addColumn<QString>("sold");         // with the first line's 1 of B1

    QTest::newRow("the kind the line names holds the item") << "Barang Jadi" << "J1" << "dbStockBarangJadi" << "KodeBrgJadi" << "Barang Jadi" << "2";
    // The first line sells 1 of B1, so when the second line's item resolves to B1, QntPnj reads 1
    // + 2 = 3.
    QTest::newRow("a named kind without the item gives way to a basic item") << "Barang Jadi" << "B1" << "dbStock" << "KodeBrg" << "Barang Dasar" << "3";
    QTest::newRow("or to an assembly") << "Barang Jadi" << "R1" << "dbStockBarangRakit1" << "KodeBrgRakit1" << "Barang Rakit" << "2";
    QTest::newRow("a code no kind holds is refused") << "Barang Dasar" << "X9" << "" << "" << "" << "";
}

// The kind a line names is asked with the stored header; when it does not hold the item, the
// kinds are tried in their order.
void TestDocumentLines::laterLineFindsItsItemsKind()
{
    QFETCH(QString, jenis);
    QFETCH(QString, code);
    QFETCH(QString, table);
    QFETCH(QString, codeColumn);
    QFETCH(QString, storedJenis);
    QFETCH(QString, sold);
    Line l;
    l.code = "B1";
    l.qnt = 1;
    send(l);
    l.urut = 2;
    l.jenis = jenis;
    l.code = code;
    l.qnt = 2;
    if (table.isEmpty()) {
        try {
            send(l);
            QFAIL("the line was saved");
        } catch (const DbError &e) {
            // The refused case expects the database's own message text, and no second line is
            // stored.
            QCOMPARE(e.databaseText(), QStringLiteral("Kode barang X9 tidak ada"));
        }
        QCOMPARE(count("SELECT * FROM dbJualDet WHERE Urut=2"), 0);
        return;
    }
    send(l);
    QCOMPARE(figure(table, codeColumn, code, "QntPnj"), Decimal::fromString(sold));
    // The stored kind is the one the item was found under, not the one the line named.
    QCOMPARE(open("SELECT JenisBrg FROM dbJualDet WHERE Urut=2").fieldByName("JenisBrg").asString(), storedJenis);
}

void TestDocumentLines::changeInEarlierMonthCarriesIntoLaterMonths()
{
    Line sale;
    sale.noBukti = "0000001/02/QZ/2024";
    sale.code = "B1";
    sale.qnt = 2;
    sale.tanggal = QDate(2024, 2, 3);
    send(sale);
    // February opens with January's 10, and the sale goes out at the average 100: 2 × 100 = 200.
    QCOMPARE(basicFigure("B1", "QntAwl", 2), Decimal(10));
    QCOMPARE(basicFigure("B1", "HrgPnj", 2), Decimal(200));

    Line purchase;
    purchase.proc = "sp_Blr";
    purchase.code = "B1";
    purchase.qnt = 5;
    purchase.harga = 160;
    send(purchase);
    // January: (1000 + 800) / 15 = 120; February opens with January's closing.
    QCOMPARE(basicFigure("B1", "HrgRata", 1), Decimal(120));
    QCOMPARE(basicFigure("B1", "QntAwl", 2), Decimal(15));
    QCOMPARE(basicFigure("B1", "HrgAwl", 2), Decimal(1800));
    // The February sale is revalued at the new average: 2 × 120 = 240.
    QCOMPARE(basicFigure("B1", "HrgPnj", 2), Decimal(240));
    Query item = open("SELECT HrgAvg,BulanAvg,TahunAvg FROM dbBarang WHERE KodeBrg='B1'");
    QCOMPARE(item.fieldByName("HrgAvg").asDecimal(), Decimal(120));
    QCOMPARE(item.fieldByName("BulanAvg").asInteger(), 2);
    QCOMPARE(item.fieldByName("TahunAvg").asInteger(), 2024);
}

void TestDocumentLines::failedCallLeavesNothing()
{
    Line unknown;
    unknown.code = "NOPE";
    // The unknown code fails the whole call, and no header is left behind either.
    QVERIFY_THROWS_EXCEPTION(DbError, send(unknown));
    QCOMPARE(count("SELECT * FROM dbJual"), 0);

    Line sale;
    sale.code = "B1";
    sale.qnt = 2;
    send(sale);
    QVERIFY_THROWS_EXCEPTION(DbError, send(sale));   // line 1 again
    QCOMPARE(basicFigure("B1", "QntPnj"), Decimal(2));

    // A bill naming a component that is gone fails after the first component moved.
    exec("INSERT INTO dbBarangJadidet (KodeBrgJadi,KodeBrg,TipeKodeBrg,Qnt,isSave) VALUES ('J1','ZZ','Barang Dasar',1,'Y')");
    Line production;
    production.proc = "sp_PrdBarangJadi";
    production.code = "J1";
    production.qnt = 1;
    // The failed call is undone as a whole: B1's consumption, J1's production and the production
    // header are all absent.
    QVERIFY_THROWS_EXCEPTION(DbError, send(production));
    QCOMPARE(basicFigure("B1", "QntUko"), Decimal());
    QCOMPARE(figure("dbStockBarangJadi", "KodeBrgJadi", "J1", "QntPro"), Decimal());
    QCOMPARE(count("SELECT * FROM dbprdbarangjadi"), 0);
}

void TestDocumentLines::concurrentLinesOfOneItem()
{
    constexpr int Lines = 15;
    // Each thread opens its own Connection from this URL and passes it to send.
    const DatabaseUrl url = TestDb::currentUrl();
    // Failures are counted atomically from both threads; any exception ends that thread's loop.
    std::atomic<int> failures{0};
    auto worker = [&](bool purchases) {
        Connection c;
        try {
            c.open(url);
            for (int i = 1; i <= Lines; ++i) {
                Line l;
                l.proc = purchases ? "sp_Blr" : "sp_Jlr";
                l.noBukti = QStringLiteral("%1%2").arg(purchases ? "P" : "S").arg(i);
                l.code = "B1";
                l.qnt = 1;
                l.harga = 100;
                send(l, c);
            }
        } catch (const std::exception &) {
            ++failures;
        }
    };
    // One thread sells B1 and the other buys it, in the same month and warehouse, so both update
    // the same stock row at once.
    std::unique_ptr<QThread> a(QThread::create(worker, false));
    std::unique_ptr<QThread> b(QThread::create(worker, true));
    a->start();
    b->start();
    // Each thread gets up to 120000 ms, two minutes, to finish.
    QVERIFY(a->wait(120000));
    QVERIFY(b->wait(120000));
    QCOMPARE(failures.load(), 0);
    // Every line from both threads is counted exactly once: 15 sold and 15 bought.
    QCOMPARE(basicFigure("B1", "QntPnj"), Decimal(Lines));
    QCOMPARE(basicFigure("B1", "QntPbl"), Decimal(Lines));
    // All 15 purchases at 100 arrive at B1's average of 100, so in any interleaving the sales cost
    // 15 × 100 = 1500.
    QCOMPARE(basicFigure("B1", "HrgPbl"), Decimal(Lines * 100));
    QCOMPARE(basicFigure("B1", "HrgPnj"), Decimal(Lines * 100));   // the average stays 100
}

void TestDocumentLines::storedTotalsFollowTheLines_data()
{
    QTest::addColumn<QString>("proc");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("ppn");
    // Brutto, DPP, PPnRp after two lines, after the second line's edit, after the first line's delete.
    QTest::addColumn<QStringList>("inserted");
    QTest::addColumn<QStringList>("edited");
    QTest::addColumn<QStringList>("deleted");
    QTest::newRow("a sale with VAT added") << "sp_Jlr" << "dbJual" << "+" << QStringList{"3696.30", "3330", "366.30"}
                                           << QStringList{"4695.30", "4230", "465.30"} << QStringList{"1998", "1800", "198"};
    // With VAT included, Brutto is the discounted total and DPP is that total divided by 1.11:
    // 3330 / 1.11 = 3000, 4230 / 1.11 = 3810.81, 1800 / 1.11 = 1621.62.
    QTest::newRow("a sale with VAT included") << "sp_Jlr" << "dbJual" << "I" << QStringList{"3330", "3000", "330"}
                                              << QStringList{"4230", "3810.81", "419.19"}
                                              << QStringList{"1800", "1621.62", "178.38"};
    QTest::newRow("a sale without VAT") << "sp_Jlr" << "dbJual" << "" << QStringList{"3330", "3330", "0"}
                                        << QStringList{"4230", "4230", "0"} << QStringList{"1800", "1800", "0"};
    QTest::newRow("a purchase with VAT added") << "sp_Blr" << "dbBeli" << "+" << QStringList{"3696.30", "3330", "366.30"}
                                               << QStringList{"4695.30", "4230", "465.30"} << QStringList{"1998", "1800", "198"};
    QTest::newRow("a sales order with VAT added") << "sp_SO" << "dbSO" << "+" << QStringList{"3696.30", "3330", "366.30"}
                                                  << QStringList{"4695.30", "4230", "465.30"} << QStringList{"1998", "1800", "198"};
}

// The header's totals are those of its invoice after every change of a line, written by the line's
// own call: line 1 is 3 at 1000 less 100 a unit, line 2 is 2 at 500 (then 4), the document
// discount 10 %.
void TestDocumentLines::storedTotalsFollowTheLines()
{
    QFETCH(QString, proc);
    QFETCH(QString, header);
    QFETCH(QString, ppn);
    QFETCH(QStringList, inserted);
    QFETCH(QStringList, edited);
    QFETCH(QStringList, deleted);
    const auto totals = [&] {
        const Query q = open(QStringLiteral("SELECT Brutto, DPP, PPnRp FROM %1 WHERE NoBukti='0000001/01/2024'").arg(header));
        QStringList out;
        for (int i = 0; i < 3; ++i) { out << q.field(i).asDecimal().toString(); }
        return out;
    };
    // Expected figures also go through Decimal, so "3330" and a stored 3330.00 print alike.
    const auto plain = [](const QStringList &figures) {
        QStringList out;
        for (const QString &f : figures) { out << Decimal::fromString(f).toString(); }
        return out;
    };
    Line l;
    l.proc = proc;
    l.code = "B1";
    l.extra = "K1";
    l.ppn = ppn;
    l.disc = 10;
    l.qnt = 3;
    l.harga = 1000;
    l.discRp = 100;
    send(l);
    l.urut = 2;
    l.qnt = 2;
    l.harga = 500;
    l.discRp = 0;
    send(l);
    QCOMPARE(totals(), plain(inserted));
    l.choice = "U";
    l.qnt = 4;
    send(l);
    QCOMPARE(totals(), plain(edited));
    l.choice = "D";
    l.urut = 1;
    send(l);
    QCOMPARE(totals(), plain(deleted));
}

void TestDocumentLines::vatFollowsTheDocumentsDate_data()
{
    QTest::addColumn<QString>("proc");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("ppn");
    QTest::addColumn<bool>("luxury");
    QTest::addColumn<int>("harga");
    // What the header stores: the rate it kept, DPP, DPPLain, PPnRp, Brutto.
    QTest::addColumn<QStringList>("stored");
    const QDate march2022(2022, 3, 31), in2023(2023, 6, 1), in2025(2025, 2, 3);
    // Rates by date: 10 % in March 2022 and 11 % in 2023. From 2025, ordinary goods keep VAT at
    // 110000 by taxing 11/12 of the DPP at 12 % (1000000 × 11 / 12 = 916666.67), while luxury
    // goods pay 12 % of the full DPP.
    QTest::newRow("a sale in March 2022: 10 %") << "sp_Jlr" << "dbJual" << march2022 << "+" << false << 1000000
                                                << QStringList{"10", "1000000", "1000000", "100000", "1100000"};
    QTest::newRow("a purchase in 2023: 11 %, no longer 10") << "sp_Blr" << "dbBeli" << in2023 << "+" << false << 1000000
                                                            << QStringList{"11", "1000000", "1000000", "110000", "1110000"};
    QTest::newRow("a sale of ordinary goods in 2025: 12 % of 11/12") << "sp_Jlr" << "dbJual" << in2025 << "+" << false << 1000000
                                                                     << QStringList{"12", "1000000", "916666.67", "110000", "1110000"};
    QTest::newRow("a sale of luxury goods in 2025: 12 % of the price") << "sp_Jlr" << "dbJual" << in2025 << "+" << true << 1000000
                                                                       << QStringList{"12", "1000000", "1000000", "120000", "1120000"};
    // VAT-included prices are divided by the effective rate: 1120000 / 1.12 for luxury goods, and
    // 1110000 / 1.11 for ordinary goods in 2025 and for 2023.
    QTest::newRow("a sales order of luxury goods, VAT included") << "sp_SO" << "dbSO" << in2025 << "I" << true << 1120000
                                                                 << QStringList{"12", "1000000", "1000000", "120000", "1120000"};
    QTest::newRow("a purchase in 2023, VAT included") << "sp_Blr" << "dbBeli" << in2023 << "I" << false << 1110000
                                                      << QStringList{"11", "1000000", "1000000", "110000", "1110000"};
    QTest::newRow("a purchase of luxury goods in 2025, VAT included") << "sp_Blr" << "dbBeli" << in2025 << "I" << true << 1120000
                                                                      << QStringList{"12", "1000000", "1000000", "120000", "1120000"};
    QTest::newRow("a purchase of ordinary goods in 2025, VAT included") << "sp_Blr" << "dbBeli" << in2025 << "I" << false << 1110000
                                                                        << QStringList{"12", "1000000", "916666.67", "110000", "1110000"};
    // This row uses the rule the test inserts: 13 % on a DPP ratio of 1/1, so 1000000 gives
    // 130000.
    QTest::newRow("a new rule is one new row") << "sp_Jlr" << "dbJual" << QDate(2027, 1, 4) << "+" << false << 1000000
                                               << QStringList{"13", "1000000", "1000000", "130000", "1130000"};
}

// A line of one item at `harga`; the header keeps the rule of its date, a purchase's stock takes
// the price without VAT, and an item marked as luxury goods later does not change the document.
void TestDocumentLines::vatFollowsTheDocumentsDate()
{
    QFETCH(QString, proc);
    QFETCH(QString, header);
    QFETCH(QDate, date);
    QFETCH(QString, ppn);
    QFETCH(bool, luxury);
    QFETCH(int, harga);
    QFETCH(QStringList, stored);
    // A rule starting 1 January 2027 at rate 13, with DppPembilang and DppPenyebut both 1, so
    // DPPLain equals DPP under it.
    exec("insert into dbAturanPPN (Mulai, Tarif, DppPembilang, DppPenyebut) values (:0, 13, 1, 1)", {QDateTime(QDate(2027, 1, 1), QTime())});
    exec("update dbBarang set Mewah=:0 where KodeBrg='B1'", {luxury ? 1 : 0});
    Line l;
    l.proc = proc;
    l.code = "B1";
    l.partner = proc == u"sp_Blr" ? "P1" : "C1";
    l.extra = proc == u"sp_SO" ? "K1" : "";
    // The number carries the month in two digits and the year, e.g. 0000001/02/2025 for the 2025
    // rows.
    l.noBukti = QStringLiteral("0000001/%1/%2").arg(date.month(), 2, 10, QLatin1Char('0')).arg(date.year());
    l.tanggal = date;
    l.ppn = ppn;
    l.harga = harga;
    send(l);
    // The luxury flag is flipped after the first line. If the header took the item's current flag,
    // the recomputation below would show it.
    exec("update dbBarang set Mewah=:0 where KodeBrg='B1'", {luxury ? 0 : 1});
    l.urut = 2;
    l.choice = "I";
    l.harga = 0;
    send(l);   // a second line of nothing sends the totals through the procedure again
    const Query q = open(QStringLiteral("SELECT TarifPPN, DPP, DPPLain, PPnRp, Brutto FROM %1 WHERE NoBukti=:0").arg(header), {l.noBukti});
    QStringList figures;
    for (int i = 0; i < 5; ++i) { figures << q.field(i).asDecimal().toString(); }
    QStringList expected;
    for (const QString &f : stored) { expected << Decimal::fromString(f).toString(); }
    QCOMPARE(figures, expected);
    // A purchase's stock value is the DPP, the price without VAT.
    if (proc == u"sp_Blr") { QCOMPARE(basicFigure("B1", "HrgPbl", date.month(), date.year()), Decimal::fromString(stored[1])); }
}

// A sales return linked to its sale is taxed as the sale was, though the return falls under a
// later rule: a luxury sale of December 2024 at 11 % comes back in 2025 at 11 %.
void TestDocumentLines::returnIsTaxedAsWhatItReturns()
{
    // B1 is luxury goods from the start, so a 2025 sale of it pays 12 % of the full price.
    exec("update dbBarang set Mewah=1 where KodeBrg='B1'");
    Line sale;
    sale.code = "B1";
    sale.noBukti = "0000001/12/2024";
    sale.tanggal = QDate(2024, 12, 20);
    sale.ppn = "+";
    sale.qnt = 2;
    sale.harga = 1000000;
    send(sale);
    Line linked = sale;
    linked.kodet = "BR";
    linked.noBukti = "0000001/01/2025";
    linked.tanggal = QDate(2025, 1, 6);
    linked.qnt = 1;
    linked.link = sale.noBukti;
    send(linked);
    Line unlinked = linked;
    unlinked.noBukti = "0000002/01/2025";
    unlinked.link = "-";
    send(unlinked);
    const auto vat = [](const QString &noBukti) {
        return open("SELECT PPnRp FROM dbRJual WHERE NoBukti=:0", {noBukti}).field(0).asDecimal();
    };
    // Linked to December's sale, the return of 1000000 keeps 11 %; the unlinked return takes
    // 2025's 12 %.
    QCOMPARE(vat(linked.noBukti), Decimal(110000));
    QCOMPARE(vat(unlinked.noBukti), Decimal(120000));
}

// A header confirmed again with a date under another rule takes that rule; until then the
// document keeps the rule it was made with, also when the rules table changes.
void TestDocumentLines::editedHeaderTakesTheRuleOfItsNewDate()
{
    // A VAT-included purchase of 1 at 1110000, dated 30 December 2024 under the 11 % rule.
    Line l = purchaseLine("B1", 1, 1110000, "0000001/12/2024", QDate(2024, 12, 30));
    l.ppn = "I";
    send(l);
    // Sets the rate of the rule starting between 2022 and 2025 to 15. The stored purchase keeps 11
    // even after another line recomputes its totals.
    exec("update dbAturanPPN set Tarif=15 where Mulai < :0 and Mulai > :1", {QDateTime(QDate(2025, 1, 1), QTime()), QDateTime(QDate(2022, 1, 1), QTime())});
    const auto stored = [&] { return open("SELECT TarifPPN, PPnRp FROM dbBeli WHERE NoBukti=:0", {l.noBukti}); };
    l.urut = 2;
    l.harga = 0;
    send(l);
    QCOMPARE(stored().field(0).asDecimal(), Decimal(11));
    QCOMPARE(stored().field(1).asDecimal(), Decimal(110000));
    // Changing the date alone changes nothing until the header procedure is applied again with
    // type PBL.
    exec("update dbBeli set Tanggal=:0 where NoBukti=:1", {QDateTime(QDate(2025, 1, 2), QTime(9, 0)), l.noBukti});
    StoredProc apply(db(), applyHeaderSignature());
    apply.setParam(ApplyHeaderParam::Tipe, QStringLiteral("PBL"));
    apply.setParam(ApplyHeaderParam::NoBukti, l.noBukti);
    apply.execProc();
    QCOMPARE(stored().field(0).asDecimal(), Decimal(12));
    QCOMPARE(stored().field(1).asDecimal(), Decimal(110000));   // 1.110.000 / 1,11 = 1.000.000; 12 % of 11/12 of it
    // The stock value now sits in the January 2025 row, at the DPP of 1000000.
    QCOMPARE(basicFigure("B1", "HrgPbl", 1, 2025), Decimal(1000000));
}

QTEST_GUILESS_MAIN(TestDocumentLines)
#include "tst_documentlines.moc"

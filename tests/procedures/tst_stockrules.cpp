// The stock and cost rules the line procedures keep: an edit or delete takes back exactly what the
// line applied, whatever changed since; production follows its components' averages; the moving
// average leaves an empty or negative stock out; an average is rounded once; bills of materials
// follow the kind ladder. After every case a recalculation must find nothing to change.
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include "data/procedures/LineProcedures.h"
#include "platform/db/DbError.h"

#include <QtTest>

using namespace StockTest;

namespace {

// Every figure of every stock row and every production record, as text for a readable failure.
QStringList stockAndRecords()
{
    // Stock rows come first, then production usages and production lines. Each query is ordered,
    // so two snapshots differ only when a figure differs.
    QStringList out = stockRows();
    Query uses = open("SELECT TipeDok,NoBukti,Urut,JenisBrg,KodeBrg,KodeGdg,Bulan,Tahun,Qnt,Nilai FROM dbPrdBahan ORDER BY 1,2,3,4,5");
    for (uses.first(); !uses.eof(); uses.next()) {
        QStringList row{"dbPrdBahan"};
        for (int i = 0; i < uses.fieldCount(); ++i) { row << uses.field(i).asString(); }
        out << row.join(' ');
    }
    Query lines = open("SELECT NoBukti,Urut,StokGdg,StokBulan,StokTahun,StokNilai,HPP FROM dbprdbarangjadiDet ORDER BY 1,2");
    for (lines.first(); !lines.eof(); lines.next()) {
        QStringList row{"dbprdbarangjadiDet"};
        for (int i = 0; i < lines.fieldCount(); ++i) { row << lines.field(i).asString(); }
        out << row.join(' ');
    }
    return out;
}

// A purchase of B1 that uses the same document number as production() unless another number is
// given.
Line purchase(int qnt, int harga, const QString &noBukti = "0000001/01/2024") { return purchaseLine("B1", qnt, harga, noBukti); }

Line production(int qnt)
{
    Line l;
    l.proc = "sp_PrdBarangJadi";
    l.noBukti = "0000001/01/2024";
    l.code = "J1";
    l.qnt = qnt;
    return l;
}

// Reads one figure of J1's finished-item stock row for the given month, January by default.
Decimal jadi(const QString &column, int bulan = 1) { return figure("dbStockBarangJadi", "KodeBrgJadi", "J1", column, bulan); }
Decimal rakit1(const QString &column, int bulan = 1) { return figure("dbStockBarangRakit1", "KodeBrgRakit1", "R1", column, bulan); }

}

class TestStockRules : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init();
    void cleanup();

    void reversalTakesBackWhatTheLineApplied_data();
    void reversalTakesBackWhatTheLineApplied();
    void productionFollowsItsComponentsAverages();
    void movingAverage_data();
    void movingAverage();
    void productionNeedsASavedBillOfTheLadder_data();
    void productionNeedsASavedBillOfTheLadder();
};

void TestStockRules::init()
{
    // Seeding is skipped when TestDb::fresh() returns false.
    if (!TestDb::fresh()) { return; }
    enterLadder();
    addBasic("B2", "10", "20");
    setOpening("Sp_SetQnt", "B2", 1, 2024, "10", "100");   // average 10
}

// Whatever a case did, the stock kept by the line procedures is what a recalculation builds from
// the documents, value for value.
void TestStockRules::cleanup()
{
    // The check is skipped after a failed case, so the first failure is not hidden by a second
    // one. It is also skipped when DM is not set.
    if (QTest::currentTestFailed() || !DM) { return; }
    const QStringList kept = stockAndRecords();
    // Recalculates January to March 2024. The snapshot taken before must come back unchanged, so
    // the line procedures and the recalculation agree value for value.
    FirmGenerator::recalculate(db(), 1, 3, 2024, true);
    QCOMPARE(stockAndRecords(), kept);
}

void TestStockRules::reversalTakesBackWhatTheLineApplied_data()
{
    QTest::addColumn<QString>("story");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("bulan");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a purchase line edited after its header's VAT became included")
        << "ppn" << "dbStock" << "HrgPbl" << 1 << "450.45";   // 2 x 250 / 1.11 (2024)
    QTest::newRow("a purchase line deleted after its header's discount changed")
        << "disc" << "dbStock" << "HrgPbl" << 1 << "0";
    QTest::newRow("a purchase line deleted after its header moved to February")
        << "moved" << "dbStock" << "QntPbl" << 1 << "0";
    QTest::newRow("a production line deleted after its item's bill changed")
        << "bill" << "dbStockBarangRakit1" << "QntUko" << 1 << "0";
    QTest::newRow("a production line deleted after a component's average changed")
        << "average" << "dbStockBarangJadi" << "HrgPro" << 1 << "0";
    QTest::newRow("a production line edited after a component's average changed")
        << "averageEdit" << "dbStockBarangJadi" << "HrgPro" << 1 << "220";   // 1 x 120 + 2 x 50
    QTest::newRow("a correction line deleted after its header moved to February")
        << "correction" << "dbStock" << "QntAdi" << 1 << "0";
    QTest::newRow("a purchase header's VAT and discount changed, then its lines follow it")
        << "follow" << "dbStock" << "HrgPbl" << 1 << "810.81";   // 4 x 250, 10 % off, / 1.11
    QTest::newRow("a purchase header moved to February, then its lines follow it")
        << "followMonth" << "dbStock" << "QntPbl" << 2 << "4";
}

void TestStockRules::reversalTakesBackWhatTheLineApplied()
{
    QFETCH(QString, story);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(int, bulan);
    QFETCH(QString, expected);
    const QDateTime february(QDate(2024, 2, 10), QTime(9, 0));
    // Here the header itself is changed and the apply-header procedure makes its lines follow.
    // With "follow" the 4 stay in January; with "followMonth" January drops to zero and the 4 show
    // in February.
    if (story == u"follow" || story == u"followMonth") {
        send(purchase(4, 250));
        if (story == u"follow") { exec("UPDATE dbBeli SET PPn='I', Disc=10"); }
        if (story == u"followMonth") { exec("UPDATE dbBeli SET Tanggal=:0", {february}); }
        StoredProc apply(db(), applyHeaderSignature());
        apply.setParam(ApplyHeaderParam::Tipe, "PBL");
        apply.setParam(ApplyHeaderParam::NoBukti, "0000001/01/2024");
        apply.execProc();
        QCOMPARE(basicFigure("B1", "QntPbl", 1), story == u"follow" ? Decimal(4) : Decimal());
    } else if (story == u"ppn" || story == u"disc" || story == u"moved") {
        Line l = purchase(4, 250);
        send(l);
        if (story == u"ppn") { exec("UPDATE dbBeli SET PPn='I'"); }
        if (story == u"disc") { exec("UPDATE dbBeli SET Disc=10"); }
        if (story == u"moved") { exec("UPDATE dbBeli SET Tanggal=:0", {february}); }
        // Only the VAT story edits the line, down to 2 units; the others delete it. A delete must
        // end at zero whatever the header became.
        l.choice = story == u"ppn" ? "U" : "D";
        l.qnt = 2;
        send(l);
    } else if (story == u"bill") {
        Line l = production(3);
        send(l);
        // The bill changes after production: R1 per J1 goes to 5 and B2 is added. Deleting must
        // still take back only the original components, so B2 stays at zero and no usage rows
        // remain.
        exec("UPDATE dbBarangJadidet SET Qnt=5 WHERE KodeBrg='R1'");
        exec("INSERT INTO dbBarangJadidet (KodeBrgJadi,KodeBrg,TipeKodeBrg,Qnt,isSave) VALUES ('J1','B2','Barang Dasar',1,'Y')");
        l.choice = "D";
        send(l);
        QCOMPARE(basicFigure("B1", "QntUko"), Decimal());
        QCOMPARE(basicFigure("B2", "QntUko"), Decimal());
        QCOMPARE(jadi("QntPro"), Decimal());
        QCOMPARE(count("SELECT * FROM dbPrdBahan"), 0);
    } else if (story == u"average" || story == u"averageEdit") {
        Line l = production(3);
        send(l);
        send(purchase(5, 160, "0000002/01/2024"));   // B1's January average: (1000 + 800) / 15 = 120
        // The edit to 1 unit is valued at the new B1 average: 1 x 120 + 2 x 50 = 220.
        l.choice = story == u"average" ? "D" : "U";
        l.qnt = 1;
        send(l);
        QCOMPARE(jadi("QntPro"), story == u"average" ? Decimal() : Decimal(1));
    } else if (story == u"correction") {
        // A correction of 5 is made in January, its header is moved to February, and then it is
        // deleted. QntAdi must be zero in February here and in January below.
        sendCorrection("sp_Koreksi", "I", "0000001/01/2024", 1, "B1", "5", "0");
        exec("UPDATE dbKoreksi SET Tanggal=:0", {february});
        sendCorrection("sp_Koreksi", "D", "0000001/01/2024", 1, "B1", "0", "0");
        QCOMPARE(basicFigure("B1", "QntAdi", 2), Decimal());
    }
    // The key column and the item code follow from the table named in the data row.
    const QString codeColumn = table == u"dbStock" ? "KodeBrg" : table == u"dbStockBarangJadi" ? "KodeBrgJadi" : "KodeBrgRakit1";
    const QString code = table == u"dbStock" ? "B1" : table == u"dbStockBarangJadi" ? "J1" : "R1";
    QCOMPARE(figure(table, codeColumn, code, column, bulan), Decimal::fromString(expected));
}

void TestStockRules::productionFollowsItsComponentsAverages()
{
    send(production(3));
    // One J1 takes one B1 (100) and two R1 (50): 3 x 200.
    QCOMPARE(jadi("HrgPro"), Decimal(600));
    send(purchase(5, 160));
    // B1's January average becomes 120: the production is worth 3 x (120 + 100) now.
    QCOMPARE(jadi("HrgPro"), Decimal(660));
    // The stored cost per unit follows the new average: 120 + 100 = 220.
    QCOMPARE(open("SELECT HPP, StokNilai FROM dbprdbarangjadiDet").fieldByName("HPP").asDecimal(), Decimal(220));
    // B1's usage is revalued to 3 x 120 = 360.
    QCOMPARE(open("SELECT Nilai FROM dbPrdBahan WHERE KodeBrg='B1'").fieldByName("Nilai").asDecimal(), Decimal(360));
    // And an assembly produced from B1 carries the change one level further: R1 made in January
    // raises R1's average, which J1's production of the month follows.
    Line r;
    r.proc = "sp_PrdBarangRakit1";
    r.noBukti = "0000001/01/2024";
    r.code = "R1";
    r.qnt = 10;
    send(r);
    // R1: (1000 + 10 x 2 x 120) / 30 = 113.33; J1: 3 x (120 + 2 x 113.33).
    QCOMPARE(rakit1("HrgRata"), d("113.33"));
    // 2 x 113.33 = 226.66 comes from the already rounded R1 average, so J1 is 3 x 346.66 =
    // 1039.98.
    QCOMPARE(jadi("HrgPro"), d("1039.98"));
}

void TestStockRules::movingAverage_data()
{
    QTest::addColumn<QString>("story");
    QTest::addColumn<int>("bulan");
    QTest::addColumn<QString>("average");
    // Selling 5 from nothing and then buying 10 at 100 gives 100: the empty and negative stock is
    // left out of the average.
    QTest::newRow("sold from empty stock in January, bought in February") << "empty" << 2 << "100";
    // An opening of 2 worth 100 minus a sale of 5 leaves -3. Ten bought at 80 average 80, not
    // mixed with the negative stock.
    QTest::newRow("sold below zero from a valued stock, then bought") << "negative" << 2 << "80";
    QTest::newRow("bought into empty stock: a box of 3 for 100, an average that does not divide")
        << "empty, a box of 3 for 100" << 2 << "33.33";
    QTest::newRow("bought into negative stock: a box of 3 for 200, rounded up in the second place")
        << "negative, a box of 3 for 200" << 2 << "66.67";
    // The opening of 3 worth 31 averages 10.33. February has only a sale, so it keeps January's
    // average.
    QTest::newRow("a month without purchases keeps the month before's average") << "carry" << 2 << "10.33";
    QTest::newRow("the average is rounded once") << "rounding" << 1 << "0.01";   // 2.99 / 200 = 0.01495
}

void TestStockRules::movingAverage()
{
    QFETCH(QString, story);
    QFETCH(int, bulan);
    QFETCH(QString, average);
    // Each case uses a new item, B9, whose figures start empty.
    addBasic("B9");
    Line sale;
    sale.code = "B9";
    if (story.startsWith(u"empty") || story.startsWith(u"negative")) {
        if (story.startsWith(u"negative")) { setOpening("Sp_SetQnt", "B9", 1, 2024, "2", "100"); }
        sale.qnt = 5;
        send(sale);
        // The February purchase has its own document number and date. It costs 100 in the empty
        // story and 80 in the negative one.
        Line buy = purchaseLine("B9", 10, story == u"empty" ? 100 : 80, "0000001/02/2024", QDate(2024, 2, 3));
        if (story.contains(u"a box of 3")) {   // one box of three base units at the box's price
            buy.qnt = 1;
            buy.isi = 3;
            buy.harga = story.endsWith(u"for 100") ? 100 : 200;
        }
        send(buy);
    } else if (story == u"carry") {
        setOpening("Sp_SetQnt", "B9", 1, 2024, "3", "31");   // 10.33 a piece
        sale.qnt = 1;
        send(sale);
        // The second sale needs its own document number and a February date to land in February.
        sale.noBukti = "0000001/02/QZ/2024";
        sale.tanggal = QDate(2024, 2, 3);
        send(sale);
    } else if (story == u"rounding") {
        setOpening("Sp_SetQnt", "B9", 1, 2024, "200", "2.99");
    }
    QCOMPARE(basicFigure("B9", "HrgRata", bulan), d(average.toLatin1()));
    // Sales move at the month's average, and February opens with what January closed with.
    Query jan = open("SELECT * FROM dbStock WHERE KodeBrg='B9' AND Bulan=1");
    const auto f = [](const Query &q, const char *column) { return q.fieldByName(column).asDecimal(); };
    // January's sales value must be its quantity times the month's average, rounded to two places.
    QCOMPARE(f(jan, "HrgPnj"), (f(jan, "QntPnj") * f(jan, "HrgRata")).round(2));
    if (bulan == 2) {
        // February's opening quantity and value must equal January's opening plus purchases minus
        // sales.
        QCOMPARE(basicFigure("B9", "QntAwl", 2), f(jan, "QntAwl") + f(jan, "QntPbl") - f(jan, "QntPnj"));
        QCOMPARE(basicFigure("B9", "HrgAwl", 2), f(jan, "HrgAwl") + f(jan, "HrgPbl") - f(jan, "HrgPnj"));
    }
}

void TestStockRules::productionNeedsASavedBillOfTheLadder_data()
{
    QTest::addColumn<QString>("bill");
    QTest::newRow("a finished item made of a second-level assembly") << "rakit2";
    QTest::newRow("a finished item whose bill is not saved yet") << "unsaved";
    QTest::newRow("a finished item without any bill") << "none";
}

void TestStockRules::productionNeedsASavedBillOfTheLadder()
{
    QFETCH(QString, bill);
    // S1 is a second-level assembly made of one B1. J2 starts without a bill.
    addMade("Rakit2", "S1", {{"Barang Dasar", "B1", "1"}});
    addMade("Jadi", "J2");
    // The "none" case inserts no bill line at all.
    if (bill == u"rakit2") {
        exec("INSERT INTO dbBarangJadidet (KodeBrgJadi,KodeBrg,TipeKodeBrg,Qnt,isSave) VALUES ('J2','S1','Barang Rakit II',1,'Y')");
    } else if (bill == u"unsaved") {
        exec("INSERT INTO dbBarangJadidet (KodeBrgJadi,KodeBrg,TipeKodeBrg,Qnt,isSave) VALUES ('J2','B1','Barang Dasar',1,'N')");
    }
    Line l = production(2);
    l.code = "J2";
    // Each bill must be refused with a DbError. Nothing may remain: no production line, no J2
    // stock row, and no usage of B1.
    QVERIFY_THROWS_EXCEPTION(DbError, send(l));
    QCOMPARE(count("SELECT * FROM dbprdbarangjadiDet"), 0);
    QCOMPARE(count("SELECT * FROM dbStockBarangJadi WHERE KodeBrgJadi='J2'"), 0);
    QCOMPARE(basicFigure("B1", "QntUko"), Decimal());
}

QTEST_GUILESS_MAIN(TestStockRules)
#include "tst_stockrules.moc"

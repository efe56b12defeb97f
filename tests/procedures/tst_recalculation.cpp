// The stock invariants on a small generated firm with edits, deletes and changed bills of
// materials: closing = opening + ins - outs, next opening = previous closing, the incrementally
// kept stock equals a rebuild from the documents value for value, a second recalculation changes
// nothing, and the entered January opening stock survives.
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include "data/procedures/StockInfo.h"

#include <QtTest>

using namespace StockTest;

namespace {

// What the lines recorded of their stock effect: the priced lines' values and the production
// lines' components, keyed by line.
QMap<QString, QString> records()
{
    // Line tables are keyed "table/NoBukti/Urut", and each value holds the warehouse, month, year,
    // stock value and HPP as text joined by spaces.
    QMap<QString, QString> out;
    for (const char *t : {"dbBeliDet", "dbprdbarangjadiDet", "dbprdBarangRakit1Det", "dbprdBarangRakit2Det"}) {
        Query q = open(QStringLiteral("SELECT NoBukti,Urut,StokGdg,StokBulan,StokTahun,StokNilai,HPP FROM %1").arg(t));
        for (q.first(); !q.eof(); q.next()) {
            out.insert(QStringLiteral("%1/%2/%3").arg(t, q.field(0).asString()).arg(q.field(1).asInteger()),
                       QStringList{q.field(2).asString(), q.field(3).asString(), q.field(4).asString(), q.field(5).asString(),
                                   q.field(6).asString()}.join(' '));
        }
    }
    Query uses = open("SELECT TipeDok,NoBukti,Urut,JenisBrg,KodeBrg,KodeGdg,Bulan,Tahun,Qnt,Nilai FROM dbPrdBahan");
    for (uses.first(); !uses.eof(); uses.next()) {
        QStringList key, value;
        // The first five columns of a material use (document type, number, line, kind, code) form
        // its key; the remaining columns are the compared value.
        for (int i = 0; i < 5; ++i) { key << uses.field(i).asString(); }
        for (int i = 5; i < uses.fieldCount(); ++i) { value << uses.field(i).asString(); }
        out.insert(key.join('/'), value.join(' '));
    }
    return out;
}

// Everything the recalculation derives, gone: openings that were not entered, movements,
// averages, production values. Entered openings and the documents stay.
void forgetDerivedFigures()
{
    // For each stock table, every column whose name starts with Qnt or Hrg, in any case, is set to
    // 0. The column names come from the field list of a one-row query.
    for (const QString &table : StockTables) {
        QStringList zero;
        for (const QString &f : open(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(table)).fieldNames()) {
            if ((f.startsWith("Qnt", Qt::CaseInsensitive) || f.startsWith("Hrg", Qt::CaseInsensitive))) { zero << f + "=0"; }
        }
        exec(QStringLiteral("UPDATE %1 SET %2").arg(table, zero.join(',')));
    }
    exec("UPDATE dbPrdBahan SET Nilai=0");
    // The line tables' recorded stock value and HPP are wiped as well.
    for (const char *t : {"dbBeliDet", "dbprdbarangjadiDet", "dbprdBarangRakit1Det", "dbprdBarangRakit2Det"}) {
        exec(QStringLiteral("UPDATE %1 SET StokNilai=0, HPP=0").arg(t));
    }
}

// Line costs of every line table, keyed by table, number and line.
QMap<QString, Decimal> lineCosts()
{
    // The HPP of every line in these tables, keyed "table/NoBukti/Urut".
    QMap<QString, Decimal> out;
    for (const char *t : {"dbJualDet", "dbRJualDet", "dbRBeliDet", "dbprdbarangjadiDet", "dbprdBarangRakit1Det", "dbKoreksidet"}) {
        Query q = open(QStringLiteral("SELECT NoBukti,Urut,HPP FROM %1").arg(t));
        for (q.first(); !q.eof(); q.next()) {
            out.insert(QStringLiteral("%1/%2/%3").arg(t, q.fieldByName("NoBukti").asString()).arg(q.fieldByName("Urut").asInteger()),
                       q.fieldByName("HPP").asDecimal());
        }
    }
    return out;
}

}

class TestRecalculation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init();

    void closingFollowsOpeningInsAndOutsMonthToMonth();
    void keptStockEqualsRebuildFromDocuments();
    void recalculationTwiceChangesNothing();
    void januaryOpeningStockSurvives();
    void spoiledRowsAreRebuilt();

private:
    FirmGenerator::Size m_size = FirmGenerator::small();
    // The entered opening quantity and value, keyed "table/code", as the January check reads them.
    QHash<QString, std::pair<Decimal, Decimal>> m_opening;
};

void TestRecalculation::init()
{
    if (!TestDb::fresh()) { return; }
    // The fixed seed makes every run generate the same firm. Masters come first, then the
    // openings, documents, bill changes, and finally edits and deletes of the entered documents.
    std::mt19937 rng(20240101);
    FirmGenerator::createMasters(db(), m_size, rng);
    m_opening = FirmGenerator::enterOpeningStock(db(), m_size, rng);
    FirmGenerator::Entered entered = FirmGenerator::enterDocuments(db(), m_size, rng);
    FirmGenerator::changeBills(db(), m_size, rng);
    FirmGenerator::editAndDelete(db(), entered, rng);
}

void TestRecalculation::closingFollowsOpeningInsAndOutsMonthToMonth()
{
    // Passes one month more than the generated months, together with the year and the item count.
    checkMonthToMonth(m_size.months + 1, 2024, m_size.items);
}

void TestRecalculation::keptStockEqualsRebuildFromDocuments()
{
    QList<QMap<QString, QMap<QString, Decimal>>> kept;
    // Each stock table is snapshotted by its own code column before anything is wiped.
    for (int i = 0; i < StockTables.size(); ++i) { kept << snapshot(StockTables[i], CodeColumns[i]); }
    const QMap<QString, QString> keptRecords = records();
    // Guards against an empty comparison: production must have recorded some material uses.
    QVERIFY(count("SELECT * FROM dbPrdBahan") > 0);
    forgetDerivedFigures();
    FirmGenerator::recalculate(db(), 1, m_size.months, m_size.year, true);
    // After the wipe, the rebuild must reproduce every stock table and every recorded line value
    // exactly as they were kept.
    for (int i = 0; i < StockTables.size(); ++i) { QCOMPARE(snapshot(StockTables[i], CodeColumns[i]), kept[i]); }
    QCOMPARE(records(), keptRecords);
}

void TestRecalculation::recalculationTwiceChangesNothing()
{
    FirmGenerator::recalculate(db(), 1, m_size.months, m_size.year, true);
    QList<QMap<QString, QMap<QString, Decimal>>> first;
    for (int i = 0; i < StockTables.size(); ++i) { first << snapshot(StockTables[i], CodeColumns[i]); }
    const QMap<QString, Decimal> costs = lineCosts();
    // A non-empty cost map makes the second comparison meaningful.
    QVERIFY(!costs.isEmpty());
    FirmGenerator::recalculate(db(), 1, m_size.months, m_size.year, true);
    for (int i = 0; i < StockTables.size(); ++i) { QCOMPARE(snapshot(StockTables[i], CodeColumns[i]), first[i]); }
    QCOMPARE(lineCosts(), costs);
}

void TestRecalculation::januaryOpeningStockSurvives()
{
    FirmGenerator::recalculate(db(), 1, m_size.months, m_size.year);
    for (int i = 0; i < StockTables.size(); ++i) {
        // The January rows of warehouse A for the generated year are read, and one row per item is
        // expected.
        Query q = open(QStringLiteral("SELECT %1,QntAwl,HrgAwl FROM %2 WHERE Bulan=1 AND Tahun=:0 AND KodeGdg='A'").arg(CodeColumns[i], StockTables[i]),
                       {m_size.year});
        QCOMPARE(q.recordCount(), m_size.items);
        for (q.first(); !q.eof(); q.next()) {
            // The key is built the same way m_opening's keys are, "table/code".
            const auto entered = m_opening.value(StockTables[i] + "/" + q.field(0).asString());
            QCOMPARE(q.fieldByName("QntAwl").asDecimal(), entered.first);
            QCOMPARE(q.fieldByName("HrgAwl").asDecimal(), entered.second);
        }
    }
}

void TestRecalculation::spoiledRowsAreRebuilt()
{
    FirmGenerator::recalculate(db(), 1, m_size.months, m_size.year);
    const auto good = snapshot("dbStock", "KodeBrg");
    // February rows are spoiled three ways: the sales quantity is raised by 7, the purchase value
    // is cleared and the opening quantity is zeroed. Recalculating from month 2 must restore the
    // snapshot taken after the full recalculation.
    exec("UPDATE dbStock SET QntPnj=QntPnj+7, HrgPbl=0, QntAwl=0 WHERE Bulan=2");
    FirmGenerator::recalculate(db(), 2, m_size.months, m_size.year);
    QCOMPARE(snapshot("dbStock", "KodeBrg"), good);
}

QTEST_GUILESS_MAIN(TestRecalculation)
#include "tst_recalculation.moc"

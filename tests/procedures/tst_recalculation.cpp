// The stock invariants on a small generated firm: closing = opening + ins - outs, next opening =
// previous closing, the incrementally kept stock equals a rebuild from the documents, a second
// recalculation changes nothing, and the entered January opening stock survives.
#include "../../bench/FirmGenerator.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace StockTest;

namespace {

const QStringList StockTables{"dbStock", "dbStockBarangRakit1", "dbStockBarangRakit2", "dbStockBarangJadi"};
const QStringList CodeColumns{"KodeBrg", "KodeBrgRakit1", "KodeBrgRakit2", "KodeBrgJadi"};

// Every row of a stock table as "code/gdg/month": column -> value.
QMap<QString, QMap<QString, Decimal>> snapshot(const QString &table, const QString &codeColumn)
{
    Query q = open(QStringLiteral("SELECT * FROM %1 ORDER BY %2,KodeGdg,Tahun,Bulan").arg(table, codeColumn));
    QMap<QString, QMap<QString, Decimal>> out;
    for (q.first(); !q.eof(); q.next()) {
        const QString key = QStringLiteral("%1/%2/%3-%4").arg(q.fieldByName(codeColumn).asString().toUpper(),
                                                              q.fieldByName("KodeGdg").asString().toUpper())
                                .arg(q.fieldByName("Tahun").asInteger()).arg(q.fieldByName("Bulan").asInteger(), 2, 10, QLatin1Char('0'));
        QMap<QString, Decimal> row;
        for (const QString &f : q.fieldNames()) {
            if (f.startsWith("Qnt", Qt::CaseInsensitive) || f.startsWith("Hrg", Qt::CaseInsensitive)
                || f.startsWith("XQnt", Qt::CaseInsensitive) || f.startsWith("XHrg", Qt::CaseInsensitive)) {
                row.insert(f.toLower(), q.fieldByName(f).asDecimal());
            }
        }
        out.insert(key, row);
    }
    return out;
}

QMap<QString, QMap<QString, Decimal>> quantitiesOnly(QMap<QString, QMap<QString, Decimal>> rows)
{
    for (auto &row : rows) {
        for (auto it = row.begin(); it != row.end();) {
            it = it.key().contains("qnt") ? std::next(it) : row.erase(it);
        }
    }
    return rows;
}

// Line costs of every line table, keyed by table, number and line.
QMap<QString, Decimal> lineCosts()
{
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

struct InfoRow { Decimal awal, masuk, keluar, akhir; };

QHash<QString, InfoRow> stockInfo(int bulan, int nosat)
{
    StoredProc sp(db(), "Sp_info;1", params({"@Tahun", "@Bulan", "@nosat"}));
    sp.setParam(1, 2024);
    sp.setParam(2, bulan);
    sp.setParam(3, nosat);
    sp.open();
    QHash<QString, InfoRow> out;
    for (sp.first(); !sp.eof(); sp.next()) {
        out.insert(sp.field(0).asString(), {sp.fieldByName("Awal").asDecimal(), sp.fieldByName("Masuk").asDecimal(),
                                            sp.fieldByName("Keluar").asDecimal(), sp.fieldByName("Akhir").asDecimal()});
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
    QHash<QString, std::pair<Decimal, Decimal>> m_opening;
};

void TestRecalculation::init()
{
    if (!TestDb::fresh()) { return; }
    std::mt19937 rng(20240101);
    FirmGenerator::createMasters(db(), m_size, rng);
    m_opening = FirmGenerator::enterOpeningStock(db(), m_size, rng);
    FirmGenerator::Entered entered = FirmGenerator::enterDocuments(db(), m_size, rng);
    FirmGenerator::editAndDelete(db(), entered, rng);
}

void TestRecalculation::closingFollowsOpeningInsAndOutsMonthToMonth()
{
    for (int nosat : {1, 2, 3, 4}) {
        QHash<QString, InfoRow> previous;
        for (int bulan = 1; bulan <= m_size.months + 1; ++bulan) {
            const QHash<QString, InfoRow> info = stockInfo(bulan, nosat);
            QCOMPARE(info.size(), m_size.items);
            for (auto it = info.cbegin(); it != info.cend(); ++it) {
                const InfoRow &r = it.value();
                QCOMPARE(r.akhir, r.awal + r.masuk - r.keluar);
                if (bulan > 1) { QCOMPARE(r.awal, previous.value(it.key()).akhir); }
            }
            previous = info;
        }
    }
}

void TestRecalculation::keptStockEqualsRebuildFromDocuments()
{
    QList<QMap<QString, QMap<QString, Decimal>>> kept;
    for (int i = 0; i < StockTables.size(); ++i) { kept << snapshot(StockTables[i], CodeColumns[i]); }
    FirmGenerator::recalculate(db(), 1, m_size.months, m_size.year, true);
    // Quantities of every kind and values of basic items follow from the documents alone; a made
    // item's production value was taken from its components' averages when the line was saved.
    QCOMPARE(snapshot(StockTables[0], CodeColumns[0]), kept[0]);
    for (int i = 1; i < StockTables.size(); ++i) {
        QCOMPARE(quantitiesOnly(snapshot(StockTables[i], CodeColumns[i])), quantitiesOnly(kept[i]));
    }
}

void TestRecalculation::recalculationTwiceChangesNothing()
{
    FirmGenerator::recalculate(db(), 1, m_size.months, m_size.year);
    QList<QMap<QString, QMap<QString, Decimal>>> first;
    for (int i = 0; i < StockTables.size(); ++i) { first << snapshot(StockTables[i], CodeColumns[i]); }
    const QMap<QString, Decimal> costs = lineCosts();
    QVERIFY(!costs.isEmpty());
    FirmGenerator::recalculate(db(), 1, m_size.months, m_size.year);
    for (int i = 0; i < StockTables.size(); ++i) { QCOMPARE(snapshot(StockTables[i], CodeColumns[i]), first[i]); }
    QCOMPARE(lineCosts(), costs);
}

void TestRecalculation::januaryOpeningStockSurvives()
{
    FirmGenerator::recalculate(db(), 1, m_size.months, m_size.year);
    for (int i = 0; i < StockTables.size(); ++i) {
        Query q = open(QStringLiteral("SELECT %1,QntAwl,HrgAwl FROM %2 WHERE Bulan=1 AND Tahun=:0 AND KodeGdg='A'").arg(CodeColumns[i], StockTables[i]),
                       {m_size.year});
        QCOMPARE(q.recordCount(), m_size.items);
        for (q.first(); !q.eof(); q.next()) {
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
    exec("UPDATE dbStock SET QntPnj=QntPnj+7, HrgPbl=0, QntAwl=0 WHERE Bulan=2");
    FirmGenerator::recalculate(db(), 2, m_size.months, m_size.year);
    QCOMPARE(snapshot("dbStock", "KodeBrg"), good);
}

QTEST_GUILESS_MAIN(TestRecalculation)
#include "tst_recalculation.moc"

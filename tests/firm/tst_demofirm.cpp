// The demo firm as `kelvora-admin demo` makes it: consistent (a recalculation of all its months
// changes no figure, closing = opening + ins - outs, each month opens with the last one's closing),
// complete (every kind of master, document and payment), reproducible from its seed, and never
// mixed into a database that already has data.
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include "data/firm/DemoCommand.h"
#include "data/procedures/StockInfo.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace StockTest;

namespace {

// Takes one snapshot per entry of StockTables, each keyed by the matching CodeColumns entry, so
// index i of the result always belongs to StockTables[i] and two results can be compared table by
// table.
QList<QMap<QString, QMap<QString, Decimal>>> allStock()
{
    QList<QMap<QString, QMap<QString, Decimal>>> out;
    for (int i = 0; i < StockTables.size(); ++i) { out << snapshot(StockTables[i], CodeColumns[i]); }
    return out;
}

// What a production line consumed, and the cost each production and sale line carries.
QStringList recordsAndCosts()
{
    QStringList out;
    // Both queries are fully ordered so the flattened rows come out in the same sequence on every
    // engine and every run; only then can the lists taken before and after a recalculation be
    // compared line for line.
    for (const char *sql : {"SELECT TipeDok,NoBukti,Urut,JenisBrg,KodeBrg,Qnt,Nilai FROM dbPrdBahan ORDER BY 1,2,3,4,5",
                            "SELECT NoBukti,Urut,StokNilai,HPP FROM dbprdbarangjadiDet ORDER BY 1,2"}) {
        Query q = open(QString::fromLatin1(sql));
        for (q.first(); !q.eof(); q.next()) {
            QStringList row;
            for (int i = 0; i < q.fieldCount(); ++i) { row << q.field(i).asString(); }
            out << row.join(u' ');
        }
    }
    return out;
}

// Runs the demo command in-process, with its standard and error streams written into strings. The
// optional output gets both, error text after normal text. The tests below expect 0 for a demo
// made, 1 for a database that already holds data and 2 for a seed that is not a number.
int runDemo(const QStringList &arguments, QString *output = nullptr)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int rc = DemoCommand::run(arguments, o, e);
    if (output) { *output = out + err; }
    return rc;
}

// Names, prices and lines of a demo database, for comparing two of them.
QStringList contents(const DatabaseUrl &url)
{
    // Opens a connection of its own on the given URL, so this can read databases other than the
    // test's current one, such as the temporary SQLite files of sameSeedSameFirm.
    Connection c;
    c.open(url);
    QStringList out;
    for (const char *sql : {"SELECT KodeBrg,NamaBrg,HrgBeli_1 FROM dbBarang ORDER BY 1", "SELECT KodeCust,NamaCust,Kota FROM dbCustomer ORDER BY 1",
                            "SELECT NoBukti,Urut,Qnt,Harga FROM dbJualDet ORDER BY 1,2",
                            "SELECT kodecust,pembayaranK FROM dbjatuhtempodet ORDER BY 1,2"}) {
        Query q(c);
        q.add(QString::fromLatin1(sql));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            QStringList row;
            for (int i = 0; i < q.fieldCount(); ++i) { row << q.field(i).asString(); }
            out << row.join(u'|');
        }
    }
    return out;
}

} // namespace

class TstDemoFirm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init();

    void recalculationChangesNoFigure();
    void stockFiguresAddUpMonthToMonth();
    void everyPartOfTheFirmIsThere();
    void aDatabaseWithDataIsRefused();
    void sameSeedSameFirm();

private:
    int m_year = 0;
    QString m_output;
};

void TstDemoFirm::init()
{
    // Every test starts from a fresh database filled by one demo run. The year is derived from
    // today's date the same way the demo derives it, and the command's text is kept so
    // everyPartOfTheFirmIsThere can look for its closing message.
    if (!TestDb::fresh()) { return; }
    m_year = FirmGenerator::demoYear(QDate::currentDate());
    QCOMPARE(runDemo({"demo", "--database", TestDb::ownerUrl().toString()}, &m_output), 0);
}

void TstDemoFirm::recalculationChangesNoFigure()
{
    const auto kept = allStock();
    const QStringList keptRecords = recordsAndCosts();
    QVERIFY(!keptRecords.isEmpty());
    // Recalculates month 1 through the last month the demo covers in its year. Every stock table
    // and every consumption and cost row must come back unchanged.
    FirmGenerator::recalculate(db(), 1, FirmGenerator::demo(m_year).months, m_year, true);
    const auto recalculated = allStock();
    for (int i = 0; i < StockTables.size(); ++i) { QCOMPARE(recalculated[i], kept[i]); }
    QCOMPARE(recordsAndCosts(), keptRecords);
}

void TstDemoFirm::stockFiguresAddUpMonthToMonth()
{
    const FirmGenerator::Size size = FirmGenerator::demo(m_year);
    // Checks that closing equals opening plus ins minus outs, and that each month opens with the
    // previous month's closing, for every demo item.
    checkMonthToMonth(size.months, m_year, size.items);
}

void TstDemoFirm::everyPartOfTheFirmIsThere()
{
    const FirmGenerator::Size size = FirmGenerator::demo(m_year);
    QCOMPARE(count("SELECT * FROM dbCustomer"), size.customers);
    QCOMPARE(count("SELECT * FROM dbSupplier"), size.suppliers);
    QCOMPARE(count("SELECT * FROM dbController"), size.controllers);
    QVERIFY(count("SELECT * FROM dbGroup") > 1);
    QVERIFY(count("SELECT * FROM dbSubGroup") > 1);
    for (const char *made : {"dbBarangRakit1det", "dbBarangRakit2det", "dbBarangJadidet"}) {
        // Each made-item kind needs at least as many component lines as the generator made items.
        QVERIFY2(count(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(made))) >= size.items, made);
    }
    for (const char *documents : {"dbJual", "dbBeli", "dbRJual", "dbRBeli", "dbSO", "dbPrdBarangJadi", "dbjatuhtempodet"}) {
        QVERIFY2(count(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(documents))) > 0, documents);
    }
    QVERIFY(count("SELECT * FROM dbJual WHERE Tipe='K'") > 0);
    QVERIFY(count("SELECT * FROM dbJual WHERE pembayarank > 0") > 0);
    // No basic item keeps a generic "Barang ..." name. The first code carries a real demo name.
    QCOMPARE(count("SELECT * FROM dbBarang WHERE NamaBrg LIKE 'Barang %'"), 0);
    QCOMPARE(open("SELECT NamaBrg FROM dbBarang WHERE KodeBrg='B00001'").field(0).asString(), QStringLiteral("Papan Jati 2 m"));
    // Field 1 is Tahun: the administrator's working period lies in the demo year.
    QCOMPARE(open("SELECT Bulan, Tahun FROM dbPeriode WHERE pemakai='SA'").field(1).asString(), QString::number(m_year));
    QVERIFY2(m_output.contains(QStringLiteral("Data contoh dibuat")), qPrintable(m_output));
}

void TstDemoFirm::aDatabaseWithDataIsRefused()
{
    const QStringList before = contents(TestDb::currentUrl());
    // The database must hold data, or the comparison after the refused run would prove nothing.
    QVERIFY(!before.isEmpty());
    QString output;
    QCOMPARE(runDemo({"demo", "--database", TestDb::ownerUrl().toString()}, &output), 1);
    QVERIFY2(output.contains(QStringLiteral("sudah berisi data")), qPrintable(output));
    // A refused run leaves every name, price, line and payment exactly as it was.
    QCOMPARE(contents(TestDb::currentUrl()), before);
    QCOMPARE(runDemo({"demo", "--seed", "abc"}), 2);
}

void TstDemoFirm::sameSeedSameFirm()
{
    QTemporaryDir dir;
    const auto demoIn = [&](const QString &name, const QString &seed) {
        // Each seed writes to its own SQLite file in the temporary directory. A failed run yields
        // a marker list that can equal neither a real result nor another failure's absence.
        const QString url = QStringLiteral("sqlite:") + dir.filePath(name);
        const int rc = runDemo({"demo", "--database", url, "--seed", seed});
        return rc == 0 ? contents(*DatabaseUrl::parse(url)) : QStringList{QStringLiteral("failed")};
    };
    const QStringList first = demoIn("a.sqlite", "7");
    // The same seed must rebuild identical contents, and a different seed must change them. More
    // than a hundred rows guards against two empty or trivially equal databases.
    QVERIFY(first.size() > 100);
    QCOMPARE(demoIn("b.sqlite", "7"), first);
    QVERIFY(demoIn("c.sqlite", "8") != first);
}

QTEST_GUILESS_MAIN(TstDemoFirm)
#include "tst_demofirm.moc"

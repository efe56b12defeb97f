// sp_jualpackinglist: lines only on a stored sale, numbered after its highest line, also when two
// workstations add at once; edits keep the item; a line that is gone cannot be changed.
#include "SalesFixture.h"
#include "support/TestDb.h"

#include <QThread>
#include <QtTest>
#include <atomic>

using namespace SalesFixture;

namespace {

const QString Sale = QStringLiteral("0000001/03/QZ/2024");

// True only when the call throws DbError; a call that returns gives false, and any other exception
// leaves the test.
bool fails(const std::function<void()> &call)
{
    try {
        call();
    } catch (const DbError &) {
        return true;
    }
    return false;
}

} // namespace

class TstPackingListProc : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init()
    {
        if (TestDb::fresh()) { storeMixedSale(Sale); }
    }
    void cleanupTestCase() { TestDb::release(); }

    void addEditDelete();
    void refusedCalls_data();
    void refusedCalls();
    void twoWorkstationsAddToOneSale();
};

void TstPackingListProc::addEditDelete()
{
    sendPacking("I", Sale, 0, "J1", "2", "12");
    sendPacking("I", Sale, 0, "B1", "1", "10", "Plastik", "Barang Dasar");
    sendPacking("D", Sale, 1, "J1", "0", "0");
    sendPacking("I", Sale, 0, "R1", "3", "1.5", "Peti", "Barang Rakit");
    // The edit changes the packing of line 2 and keeps its item; the total follows packs x content.
    sendPacking("U", Sale, 2, "XX", "4", "10", "Karung");
    QCOMPARE(packingLines(Sale), QStringList({"2 B1 Karung 4.00 10.00 40.00", "3 R1 Peti 3.00 1.50 4.50"}));
    QCOMPARE(open("select jenisbrg from dbjualpackinglist where nobukti=:0 and urut=3", {Sale}).field(0).asString(),
             QString("Barang Rakit"));
}

void TstPackingListProc::refusedCalls_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("noBukti");
    QTest::addColumn<int>("urut");
    QTest::newRow("a line for a sale not stored yet") << "I" << "0000009/03/QZ/2024" << 0;
    QTest::newRow("an edit of a line that is gone") << "U" << Sale << 7;
    QTest::newRow("a delete of a line that is gone") << "D" << Sale << 7;
    QTest::newRow("an unknown choice") << "X" << Sale << 1;
}

void TstPackingListProc::refusedCalls()
{
    QFETCH(QString, choice);
    QFETCH(QString, noBukti);
    QFETCH(int, urut);
    // One line is stored first, so the check below shows the refused call changed nothing.
    sendPacking("I", Sale, 0, "J1", "2", "12");
    QVERIFY(fails([&] { sendPacking(choice, noBukti, urut, "J1", "5", "5"); }));
    QCOMPARE(packingLines(Sale), QStringList({"1 J1 Karton 2.00 12.00 24.00"}));
    // The next sale that takes the unsaved number starts without lines.
    storeSale("0000009/03/QZ/2024", "", "0", {});
    QCOMPARE(count("select * from dbjualpackinglist where nobukti='0000009/03/QZ/2024'"), 0);
}

void TstPackingListProc::twoWorkstationsAddToOneSale()
{
    constexpr int Each = 12;
    // Each worker opens its own Connection to the current engine, so the two streams of adds run
    // as separate sessions.
    const DatabaseUrl url = TestDb::currentUrl();
    // Counted, not rethrown, so the test thread can check after both threads end that no add
    // failed.
    std::atomic<int> failures{0};
    auto worker = [&](const QString &code) {
        Connection c;
        try {
            c.open(url);
            for (int i = 0; i < Each; ++i) { sendPacking("I", Sale, 0, code, "1", "1", "Karton", "Barang Jadi", c); }
        } catch (const std::exception &) {
            ++failures;
        }
    };
    std::unique_ptr<QThread> a(QThread::create(worker, QStringLiteral("J1")));
    std::unique_ptr<QThread> b(QThread::create(worker, QStringLiteral("B1")));
    a->start();
    b->start();
    // Waits at most 120000 ms; a thread still running then fails the test.
    QVERIFY(a->wait(120000));
    QVERIFY(b->wait(120000));
    QCOMPARE(failures.load(), 0);
    // With no failures there were 24 adds; 24 distinct numbers whose highest is 24 means each add
    // took its own number from 1 to 24, with no clash and no gap.
    QCOMPARE(count("select distinct urut from dbjualpackinglist where nobukti=:0", {Sale}), 2 * Each);
    QCOMPARE(open("select max(urut) from dbjualpackinglist where nobukti=:0", {Sale}).field(0).asInteger(), 2 * Each);
}

QTEST_MAIN(TstPackingListProc)
#include "tst_packinglistproc.moc"

// The recalculation run over a range of months, without its window: the order of its calls across
// a year end, the empty kind that still gets its preparation, a reversed range refused, a failure
// and a stop in the middle, and stock figures really rebuilt.
#include "stock/RecalcCalls.h"
#include "stock/RecalcFixture.h"
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include "data/stock/RecalculationRun.h"

#include <QtTest>

using namespace StockTest;
using namespace RecalcFixture;

namespace {

// The fixture's items by kind (@tipebrg), in code order.
const QList<std::pair<int, QStringList>> ItemsByKind{{0, {"B1", "B2"}}, {1, {"R1"}}, {2, {"R2"}}, {3, {"J1"}}};
// Indexed by @tipebrg. Each progress label is one of these prefixes followed by month-year, e.g.
// "... periode : 5-2024".
const QStringList ProgressTexts{"Proses hitung ulang barang dasar periode : ", "Proses hitung ulang barang rakit periode : ",
                                "Proses hitung ulang barang rakit II periode : ", "Proses hitung ulang barang jadi periode : "};

// "12/2024" gives bulan 12 and tahun 2024. There is no range check here, so "13/2024" reaches the
// run as month 13.
RecalcMonth monthOf(const QString &text)   // "12/2024"
{
    return {text.section(u'/', 0, 0).toInt(), text.section(u'/', 1, 1).toInt()};
}

RecalcRange rangeOf(const QString &from, const QString &to) { return {.from = monthOf(from), .to = monthOf(to)}; }

// Indexed by @tipebrg like ItemsByKind. `emptied` deletes every row of one of these tables.
const QStringList ItemTables{"dbBarang", "dbBarangRakit1", "dbBarangRakit2", "dbBarangJadi"};   // by @tipebrg

// The calls the fixture's items make in `months`, and the progress each kind shows; the kind
// `emptied` has no items.
void expected(const QStringList &months, bool withRakit2, int emptied, QStringList *calls, QStringList *progress)
{
    // For each month and each kind in @tipebrg order this lists one preparation, then the item
    // calls in code order. Example for "5/2024", kind 0: "prep 5/2024 0", "item 5/2024 0 B1",
    // "item 5/2024 0 B2". Progress gets one report more than the item count: "... 5-2024 0/2",
    // "1/2", "2/2".
    for (const QString &month : months) {
        const RecalcMonth m = monthOf(month);
        // `codes` is a copy, so clearing it for the emptied kind leaves ItemsByKind intact for the
        // next month.
        for (auto [tipe, codes] : ItemsByKind) {
            // Without assembly II, kind 2 gets neither a preparation nor progress.
            if (tipe == 2 && !withRakit2) { continue; }
            // An emptied kind still gets its preparation and a single "0/0" report.
            if (tipe == emptied) { codes.clear(); }
            const QString label = ProgressTexts[tipe] + QStringLiteral("%1-%2").arg(m.bulan).arg(m.tahun);
            *calls << QStringLiteral("prep %1 %2").arg(month).arg(tipe);
            for (int i = 0; i <= codes.size(); ++i) { *progress << QStringLiteral("%1 %2/%3").arg(label).arg(i).arg(codes.size()); }
            for (const QString &code : codes) { *calls << QStringLiteral("item %1 %2 %3").arg(month).arg(tipe).arg(code); }
        }
    }
}

} // namespace

class TestRecalculationRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init();
    void cleanupTestCase() { TestDb::release(); }

    void callsFollowMonthsKindsAndItems_data();
    void callsFollowMonthsKindsAndItems();
    void reversedRangeProcessesNothing_data();
    void reversedRangeProcessesNothing();
    void failureEndsTheRunAndKeepsTheMonthsDone_data();
    void failureEndsTheRunAndKeepsTheMonthsDone();
    void stopsAfterTheCurrentItem();
    void spoiledFiguresAreRebuilt();
    void onlyItemsWithWorkAreCalled_data();
    void onlyItemsWithWorkAreCalled();
    void lockedMonthsAreLeftAsTheyAre();
};

void TestRecalculationRun::init()
{
    // The small firm is entered only when TestDb::fresh returns true.
    if (!TestDb::fresh()) { return; }
    RecalcFixture::enterSmallFirm();
}

void TestRecalculationRun::callsFollowMonthsKindsAndItems_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("withRakit2");
    // -1 empties no kind; 1 empties dbBarangRakit1.
    QTest::addColumn<int>("emptied");
    QTest::addColumn<QStringList>("months");
    QTest::newRow("February to March of one year: February, then March")
        << "2/2024" << "3/2024" << true << -1 << QStringList{"2/2024", "3/2024"};
    QTest::newRow("December to January: December, then January of the next year")
        << "12/2024" << "1/2025" << true << -1 << QStringList{"12/2024", "1/2025"};
    QTest::newRow("November to February: across the year end")
        << "11/2024" << "2/2025" << true << -1 << QStringList{"11/2024", "12/2024", "1/2025", "2/2025"};
    QTest::newRow("one month: one preparation per kind, one call per item")
        << "5/2024" << "5/2024" << true << -1 << QStringList{"5/2024"};
    QTest::newRow("an empty item table still gets its preparation")
        << "5/2024" << "6/2024" << true << 1 << QStringList{"5/2024", "6/2024"};
    QTest::newRow("without assembly II: its kind is left out")
        << "11/2024" << "2/2025" << false << -1 << QStringList{"11/2024", "12/2024", "1/2025", "2/2025"};
}

void TestRecalculationRun::callsFollowMonthsKindsAndItems()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, withRakit2);
    QFETCH(int, emptied);
    QFETCH(QStringList, months);
    if (emptied >= 0) { exec(QStringLiteral("DELETE FROM %1").arg(ItemTables[emptied])); }
    // Items::All clears each kind's stored averages at its preparation, so every item is called.
    // That makes the calls match expected() in months with no documents too.
    RecalcCalls log({}, RecalcCalls::Items::All);
    RecalculationRun run(rangeOf(from, to), {.withRakit2 = withRakit2});
    QStringList progress;
    run.onProgress([&](const RecalcProgress &p) { progress << QStringLiteral("%1 %2/%3").arg(p.label()).arg(p.done).arg(p.count); });

    const RecalcResult result = run.run(db());

    QCOMPARE(int(result.outcome), int(RecalcResult::Outcome::Finished));
    QCOMPARE(result.message(), QString());
    // One month is counted for each month the run finished.
    QCOMPARE(result.monthsDone, int(months.size()));
    QStringList calls, shown;
    expected(months, withRakit2, emptied, &calls, &shown);
    QCOMPARE(log.calls(), calls);
    QCOMPARE(progress, shown);
}

void TestRecalculationRun::reversedRangeProcessesNothing_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    // The message names the last month first, then the first, as month-year. For example, 3/2024
    // to 2/2024 gives "2-2024 ... 3-2024".
    const QString reversed = QStringLiteral("Periode akhir %1 sebelum periode awal %2: tidak ada yang diproses !");
    QTest::newRow("the last month before the first in one year") << "3/2024" << "2/2024" << reversed.arg("2-2024", "3-2024");
    QTest::newRow("the last year before the first") << "1/2025" << "12/2024" << reversed.arg("12-2024", "1-2025");
    // 13/2024 to 12/2025 runs forward, so it is refused for the month alone, with a different
    // message.
    QTest::newRow("a month 13") << "13/2024" << "12/2025" << "Penulisan Bulan Tidak Sesuai !";
}

void TestRecalculationRun::reversedRangeProcessesNothing()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    RecalcCalls log;
    RecalculationRun run(rangeOf(from, to));
    int progress = 0;
    run.onProgress([&](const RecalcProgress &) { ++progress; });

    const RecalcResult result = run.run(db());

    QCOMPARE(int(result.outcome), int(RecalcResult::Outcome::Refused));
    QCOMPARE(result.message(), message);
    // A refused range makes no procedure call and no progress report.
    QCOMPARE(log.calls(), QStringList());
    QCOMPARE(progress, 0);
    QCOMPARE(result.monthsDone, 0);
}

void TestRecalculationRun::failureEndsTheRunAndKeepsTheMonthsDone_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("message");
    QTest::newRow("an item call fails")
        << "item 3/2024 0 B2"
        << "Proses hitung ulang gagal pada barang dasar periode 3-2024, kode barang B2 :\nStok terkunci\n"
           "Periode sebelum 3-2024 sudah selesai dihitung ulang.";
    QTest::newRow("a preparation fails")
        << "prep 3/2024 1"
        << "Proses hitung ulang gagal pada barang rakit periode 3-2024 :\nStok terkunci\n"
           "Periode sebelum 3-2024 sudah selesai dihitung ulang.";
}

void TestRecalculationRun::failureEndsTheRunAndKeepsTheMonthsDone()
{
    QFETCH(QString, failing);
    QFETCH(QString, message);
    // Recalculates January to April first so `good` holds correct figures to compare against.
    FirmGenerator::recalculate(db(), 1, 4, 2024, true);
    const QStringList good = stockRows();
    spoilFebruaryAndMarch();
    RecalcCalls log(
        [&](const QString &call) {
            // The hook runs before the program's procedure, so the failing call changes nothing
            // before it throws.
            if (call == failing) { throw DbError(QStringLiteral("Stok terkunci"), QStringLiteral("test")); }
        },
        RecalcCalls::Items::All);
    RecalculationRun run(rangeOf("2/2024", "4/2024"));

    const RecalcResult result = run.run(db());

    QCOMPARE(int(result.outcome), int(RecalcResult::Outcome::Failed));
    QCOMPARE(result.message(), message);
    // February finished before the March failure, so exactly one month is counted.
    QCOMPARE(result.monthsDone, 1);
    QCOMPARE(log.calls().last(), failing);
    // The run ends at the failing call, and April is never reached.
    QVERIFY(log.calls().filter("4/2024").isEmpty());
    // February was finished before the failure and stays so.
    QCOMPARE(matching(stockRows(), " bulan=2 "), matching(good, " bulan=2 "));
    // March's spoiled figures are not all rebuilt, so the rows as a whole still differ.
    QVERIFY(stockRows() != good);
    // The firm generator's run says the same failure by throwing it.
    try {
        // The same failing hook is still installed, so this run fails at the same call.
        FirmGenerator::recalculate(db(), 2, 4, 2024, true);
        QFAIL("the failure did not reach the caller");
    } catch (const DbError &e) {
        QCOMPARE(e.databaseText(), QStringLiteral("Stok terkunci"));
    }
}

void TestRecalculationRun::stopsAfterTheCurrentItem()
{
    FirmGenerator::recalculate(db(), 1, 3, 2024, true);
    const QStringList good = stockRows();
    // Spoiling February's opening for every basic item gives both B1 and B2 work, so the default
    // Items::WithWork still calls them.
    exec("UPDATE dbStock SET QntAwl=0 WHERE Bulan=2");
    RecalculationRun run(rangeOf("2/2024", "3/2024"));
    // Built after `run` so the hook can refer to it. Being destroyed first, it also restores the
    // procedures before `run` goes.
    RecalcCalls log([&](const QString &call) {
        // Asking to stop does not stop this call: B1's own recalculation still runs, and the run
        // ends before B2.
        if (call == "item 2/2024 0 B1") { run.requestStop(); }
    });

    const RecalcResult result = run.run(db());

    QCOMPARE(int(result.outcome), int(RecalcResult::Outcome::Stopped));
    QCOMPARE(log.calls(), (QStringList{"prep 2/2024 0", "item 2/2024 0 B1"}));
    QCOMPARE(result.message(), QStringLiteral("Proses hitung ulang dihentikan pada barang dasar periode 2-2024 !\n"
                                              "Periode 2-2024 belum selesai dihitung ulang."));
    QCOMPARE(result.monthsDone, 0);
    // The item in progress was finished: B1's February opening is back, B2's is not yet.
    const QStringList now = stockRows();
    const QString b1 = " kodebrg=B1 .* bulan=2 ", b2 = " kodebrg=B2 .* bulan=2 ";
    // Makes sure the B2 pattern matches something, so the inequality below is not met by two empty
    // lists.
    QVERIFY(!matching(good, b2).isEmpty());
    QCOMPARE(matching(now, b1), matching(good, b1));
    QVERIFY(matching(now, b2) != matching(good, b2));
}

void TestRecalculationRun::spoiledFiguresAreRebuilt()
{
    // The program's own procedures run here, with no RecalcCalls installed.
    RecalculationRun first(rangeOf("1/2024", "3/2024"));
    QCOMPARE(int(first.run(db()).outcome), int(RecalcResult::Outcome::Finished));
    const QStringList good = stockRows();
    spoilFebruaryAndMarch();
    QVERIFY(stockRows() != good);

    RecalculationRun again(rangeOf("2/2024", "3/2024"));
    QCOMPARE(int(again.run(db()).outcome), int(RecalcResult::Outcome::Finished));

    // A second run over the spoiled months gives back exactly the rows the first run left.
    QCOMPARE(stockRows(), good);
}

// After a run every figure agrees with the documents: a second run calls only the items a change
// since has given something to recalculate, and still counts every item in its progress.
void TestRecalculationRun::onlyItemsWithWorkAreCalled_data()
{
    QTest::addColumn<QString>("change");
    // `change` is SQL to run, empty for none, or "correction", which posts a correction instead.
    QTest::addColumn<QStringList>("items");   // the item calls of the second run over February and March
    QTest::newRow("nothing changed: no item is called") << "" << QStringList{};
    QTest::newRow("one row's opening spoiled: that item, once (its call restates every month)")
        << "UPDATE dbStock SET QntAwl=QntAwl+1 WHERE KodeBrg='B2' AND Bulan=3" << QStringList{"item 2/2024 0 B2"};
    QTest::newRow("an item's stored average spoiled: that item")
        << "UPDATE dbBarangRakit1 SET HrgAvg=HrgAvg+1" << QStringList{"item 2/2024 1 R1"};
    QTest::newRow("a production in March the documents do not make: the item in February (March's average no longer agrees), "
                  "and in March after its preparation put the movement right")
        << "UPDATE dbStockBarangJadi SET QntPro=QntPro+1, HrgPro=HrgPro+5 WHERE Bulan=3"
        << QStringList{"item 2/2024 3 J1", "item 3/2024 3 J1"};
    QTest::newRow("a correction out in March takes B1's average: B1 in March")
        << "correction" << QStringList{"item 3/2024 0 B1"};
}

void TestRecalculationRun::onlyItemsWithWorkAreCalled()
{
    QFETCH(QString, change);
    QFETCH(QStringList, items);
    RecalculationRun first(rangeOf("1/2024", "3/2024"));
    QCOMPARE(int(first.run(db()).outcome), int(RecalcResult::Outcome::Finished));
    if (change == "correction") {
        sendCorrection("sp_Koreksi", "I", "0000009/03/2024", 1, "B1", "0", "2", QDate(2024, 3, 20), "A");
        // Sets HPP to 0 in every dbKoreksidet row, after the correction has been posted.
        exec("UPDATE dbKoreksidet SET HPP=0");
    } else if (!change.isEmpty()) {
        exec(change);
    }
    {
        // Scoped so the recording procedures are removed before the Items::All run below installs
        // its own.
        RecalcCalls log;
        RecalculationRun again(rangeOf("2/2024", "3/2024"));
        int reports = 0;
        again.onProgress([&](const RecalcProgress &) { ++reports; });
        QCOMPARE(int(again.run(db()).outcome), int(RecalcResult::Outcome::Finished));
        QCOMPARE(log.calls().filter("item"), items);
        // 2 months × (4 kind starts + 5 items) = 18 reports. Every item is counted whether or not
        // it is called.
        QCOMPARE(reports, 2 * (4 + 5));   // each month: each kind's start and each of its 5 items
    }
    // What the calls left agrees with a run that called every item.
    const QStringList now = stockRows();
    // Items::All calls every item. Equal rows afterwards show that the items the WithWork run
    // skipped needed no change.
    RecalcCalls every({}, RecalcCalls::Items::All);
    RecalculationRun all(rangeOf("2/2024", "3/2024"));
    QCOMPARE(int(all.run(db()).outcome), int(RecalcResult::Outcome::Finished));
    QCOMPARE(stockRows(), now);
}


// A locked month, and every month before it (their stock carries into it), is left as it is and
// named at the end; the months after it are recalculated.
void TestRecalculationRun::lockedMonthsAreLeftAsTheyAre()
{
    FirmGenerator::recalculate(db(), 1, 3, 2024, true);
    const QStringList good = stockRows();
    // January and February get wrong purchase quantities that recalculation would correct, so if
    // those figures stay as they are, the months were left alone.
    exec("UPDATE dbStock SET QntPbl=QntPbl+7 WHERE Bulan IN (1,2)");
    // Gives March something to recalculate.
    exec("UPDATE dbStock SET HrgPbl=0 WHERE Bulan=3");
    // Locking February also leaves January, which comes before it, as it is.
    exec("INSERT INTO dbLockPeriode (Bulan, Tahun) VALUES ('02', '2024')");
    const QStringList spoiled = stockRows();
    RecalcCalls log;

    const RecalcResult result = RecalculationRun(rangeOf("1/2024", "3/2024")).run(db());

    QCOMPARE(int(result.outcome), int(RecalcResult::Outcome::Finished));
    QCOMPARE(result.message(), QStringLiteral("Periode 1-2024 s/d 2-2024 tidak dihitung ulang: periode sudah dikunci."));
    // Only March is counted.
    QCOMPARE(result.monthsDone, 1);
    // The leading space keeps " 2/2024 " from matching inside "12/2024"; only calls for January or
    // February would match.
    QVERIFY(log.calls().filter(QRegularExpression(" [12]/2024 ")).isEmpty());
    for (const QString &month : {" bulan=1 ", " bulan=2 "}) { QCOMPARE(matching(stockRows(), month), matching(spoiled, month)); }
    QVERIFY(matching(stockRows(), " bulan=3 ") != matching(spoiled, " bulan=3 "));
}

// No widgets are used, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(TestRecalculationRun)
#include "tst_recalculationrun.moc"

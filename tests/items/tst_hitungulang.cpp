// The recalculation window, typed and clicked as a user would: opened from the menu, the range's
// focus rules, "&Proses" that finishes, fails or refuses, the progress it shows while the run goes
// on across a year end, and Escape while the run goes on.
#include "data/MyGlobal.h"
#include "items/FrmHitungUlang.h"
#include "shell/FrmUtama.h"
#include "stock/RecalcCalls.h"
#include "stock/RecalcFixture.h"
#include "data/MyGlobal.h"
#include "support/DialogScript.h"
#include "support/Keys.h"
#include "support/MenuDialog.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QSpinBox>
#include <QtTest>

using namespace RecalcFixture;

namespace {

// Text of the message that ends a run which went through its whole range; the tests expect it to
// be the only message after a finished run.
const QString Selesai = QStringLiteral("Proses Selesai...");
// The question asked when Escape or the close button comes while a run goes on; the tests answer
// it through recorder() before the key is sent.
const QString StopQuestion = QStringLiteral("Hentikan proses hitung ulang setelah barang yang sedang dihitung ?");
constexpr int RunWait = 120000;   // ms a run may take on a busy machine before the test gives up
// The menu command number that playMenuDialog is given to open the recalculation window.
constexpr int RecalculationCommand = 42;

// Types the range into the four fields from the first one, with Enter after each.
void typeRange(TFrHitungUlang &d, const QString &range)   // "2/2024-3/2024"
{
    // Focus starts on Bulan so that each part goes to the field the window moves to next;
    // splitting "2/2024-3/2024" on '/' or '-' gives "2", "2024", "3", "2024" for Bulan, Tahun,
    // bulan2 and tahun2.
    d.Bulan->setFocus();
    for (const QString &part : range.split(QRegularExpression("[/-]"))) { typeInto(d, part); }
}

// True only when the four range fields and BitBtn1 can all be used and both Label3 and Gauge1 are
// hidden, the look the window must have whenever no run goes on.
bool idleLook(const TFrHitungUlang &d)
{
    for (const QWidget *w : std::initializer_list<const QWidget *>{d.Bulan, d.Tahun, d.bulan2, d.tahun2, d.BitBtn1}) {
        if (!w->isEnabled()) { return false; }
    }
    return d.Label3->isHidden() && d.Gauge1->isHidden();
}

// Runs the recalculation from the menu with `play` at its dialog; false when it did not open.
bool playRecalculation(const std::function<void(TFrHitungUlang &)> &play)
{
    // Each call builds its own ProgramWindow; playMenuDialog's result must be 1 for the dialog to
    // count as played.
    ProgramWindow program;
    return playMenuDialog<TFrHitungUlang>(program, RecalculationCommand, play) == 1;
}

// Lets a run blocked in its procedures go on when the test leaves, whatever happened.
struct Release {
    // Held by reference: the semaphore belongs to the test, and Release only outlives the lambda
    // that creates it.
    QSemaphore &s;
    // A thousand permits are more than any run here waits for, so every later tryAcquire in the
    // procedures returns at once, even when a failed QVERIFY leaves the lambda early.
    ~Release() { s.release(1000); }
};

} // namespace

class TstHitungUlang : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init()
    {
        // When TestDb::fresh() reports false, the period and the firm are not set up for this
        // test.
        if (!TestDb::fresh()) { return; }
        // The window opens on this period: opensFromTheMenuOnTheWorkingMonth expects 3 and 2024 in
        // all four fields.
        workInPeriod(3, 2024);
        enterSmallFirm();
    }
    // Every test must leave no window open, including the dialog and the program window.
    void cleanup() { QVERIFY(noWindowLeft()); }
    void cleanupTestCase() { TestDb::release(); }

    void opensFromTheMenuOnTheWorkingMonth();
    void leavingTahun2KeepsTheRangeInOrder_data();
    void leavingTahun2KeepsTheRangeInOrder();
    void prosesRunsTheRange_data();
    void prosesRunsTheRange();
    void progressFollowsTheRunAcrossTheYear();
    void escapeWhileRunning_data();
    void escapeWhileRunning();
};

void TstHitungUlang::opensFromTheMenuOnTheWorkingMonth()
{
    QStringList seen;
    QVERIFY(playRecalculation([&](TFrHitungUlang &d) {
        seen << d.windowTitle();
        for (const QSpinBox *field : {d.Bulan, d.Tahun, d.bulan2, d.tahun2}) { seen << field->text(); }
        seen << (idleLook(d) ? "idle" : "busy");
        // Four Enters walk the focus Bulan, Tahun, bulan2, tahun2; the name read after the loop is
        // BitBtn1, where the fifth key, Escape, then closes the idle window.
        for (int i = 0; i < 4; ++i) {
            seen << d.focusWidget()->objectName();
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        }
        seen << d.focusWidget()->objectName();
        QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
        seen << (d.isVisible() ? "open" : "closed");
    }));
    QCOMPARE(seen, (QStringList{"Proses Hitung Ulang Stock & Harga Rata-Rata", "3", "2024", "3", "2024", "idle", "Bulan",
                                "Tahun", "bulan2", "tahun2", "BitBtn1", "closed"}));
    // Opening, walking the fields and leaving shows no message at all.
    QVERIFY(recorder().texts().isEmpty());
}

void TstHitungUlang::leavingTahun2KeepsTheRangeInOrder_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("focus");
    // The range is checked on leaving tahun2: an end year before the start year sends focus back
    // to tahun2, whatever the months.
    QTest::newRow("the last year before the first: back to tahun2") << "5/2024-5/2023" << "tahun2";
    QTest::newRow("the last year before the first, whatever the months") << "1/2024-12/2023" << "tahun2";
    // With equal years only the months decide; 5/2024 to 4/2024 goes back to bulan2.
    QTest::newRow("one year, the last month before the first: back to bulan2") << "5/2024-4/2024" << "bulan2";
    QTest::newRow("one month: on to Proses") << "5/2024-5/2024" << "BitBtn1";
    // 12/2024 to 1/2025 is in order because the year is compared first, so focus moves on to
    // Proses.
    QTest::newRow("December to January of the next year: on to Proses") << "12/2024-1/2025" << "BitBtn1";
}

void TstHitungUlang::leavingTahun2KeepsTheRangeInOrder()
{
    QFETCH(QString, range);
    QFETCH(QString, focus);
    QVERIFY(playRecalculation([&](TFrHitungUlang &d) {
        typeRange(d, range);
        // The fields must hold what was typed: "5/2024-5/2023" joined with '/' and the range with
        // '-' replaced both give "5/2024/5/2023".
        QCOMPARE(QStringList({d.Bulan->text(), d.Tahun->text(), d.bulan2->text(), d.tahun2->text()}).join(u'/'),
                 QString(range).replace(u'-', u'/'));
        QCOMPARE(d.focusWidget()->objectName(), focus);
        QVERIFY(recorder().texts().isEmpty());
        // Leaving tahun2 only moves the focus; it never starts a run.
        QVERIFY(!d.isRunning());
    }));
}

void TstHitungUlang::prosesRunsTheRange_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("calls");
    QTest::addColumn<QString>("rebuiltRows");   // the stock rows back at their kept figures
    QTest::addColumn<bool>("spoiledLeft");      // some rows still wrong
    // The full run makes 18 procedure calls; "." is the pattern given to matching, and with
    // spoiledLeft false every row must be back at its good figures.
    QTest::newRow("February to March: every figure as the documents kept it, then Proses Selesai...")
        << "2/2024-3/2024" << "" << Selesai << 18 << "." << false;
    // The call "item 3/2024 0 B2" throws "Stok terkunci", which stops the run after 12 calls; the
    // rows matching " bulan=2 " must still equal the good ones while other rows stay wrong.
    QTest::newRow("a failing item: what failed and where, no Proses Selesai..., February stays rebuilt")
        << "2/2024-3/2024" << "item 3/2024 0 B2"
        << "Proses hitung ulang gagal pada barang dasar periode 3-2024, kode barang B2 :\nStok terkunci\n"
           "Periode sebelum 3-2024 sudah selesai dihitung ulang."
        << 12 << " bulan=2 " << true;
    // Start 3/2024 after end 2/2024: the refusal message, no call, and the pattern "(?!)" that
    // matching is given for this row.
    QTest::newRow("a reversed range: nothing processed, and said so")
        << "3/2024-2/2024" << "" << "Periode akhir 2-2024 sebelum periode awal 3-2024: tidak ada yang diproses !" << 0
        << "(?!)" << true;
}

void TstHitungUlang::prosesRunsTheRange()
{
    QFETCH(QString, range);
    QFETCH(QString, failing);
    QFETCH(QString, message);
    QFETCH(int, calls);
    QFETCH(QString, rebuiltRows);
    QFETCH(bool, spoiledLeft);
    // Read before spoiling: these are the figures the line procedures keep, and a correct
    // recalculation must bring the rows back to them.
    const QStringList good = stockRows();   // as the line procedures kept it
    spoilFebruaryAndMarch();
    const QStringList spoiled = stockRows();
    // Records every procedure call the run makes, with all items; the callback throws a DbError
    // only on the call named in failing.
    RecalcCalls log(
        [&](const QString &call) {
            if (call == failing) { throw DbError(QStringLiteral("Stok terkunci"), QStringLiteral("test")); }
        },
        RecalcCalls::Items::All);
    QVERIFY(playRecalculation([&](TFrHitungUlang &d) {
        typeRange(d, range);
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        // Proses returns while the run goes on, so the test polls isRunning for up to RunWait.
        QTRY_VERIFY_WITH_TIMEOUT(!d.isRunning(), RunWait);
        QVERIFY(idleLook(d));
        QVERIFY(d.isVisible());
    }));
    // Exactly one message: the finish, the failure or the refusal, never two.
    QCOMPARE(recorder().texts(), QStringList{message});
    QCOMPARE(log.calls().size(), calls);
    // Guards the pattern: it must select some rows of good, unless spoiled rows are expected to
    // remain.
    QVERIFY(!matching(good, rebuiltRows).isEmpty() || spoiledLeft);
    QCOMPARE(matching(stockRows(), rebuiltRows), matching(good, rebuiltRows));
    // All rows equal good exactly when nothing is expected to stay spoiled.
    QCOMPARE(stockRows() != good, spoiledLeft);
    // A run that made no call must leave the spoiled figures untouched.
    if (calls == 0) { QCOMPARE(stockRows(), spoiled); }
}

// The run waits at each kind's preparation until the test has seen the window show it.
void TstHitungUlang::progressFollowsTheRunAcrossTheYear()
{
    // entered gets a permit each time the run reaches a preparation; proceed is what the run waits
    // on before going past it.
    QSemaphore entered, proceed;
    RecalcCalls log([&](const QString &call) {
        // Item calls pass straight through; only preparation calls stop the run.
        if (!call.startsWith("prep")) { return; }
        entered.release();
        // The wait is bounded by RunWait so that a test that stops early cannot leave the run
        // blocked forever.
        proceed.tryAcquire(1, RunWait);
    });
    QVERIFY(playRecalculation([&](TFrHitungUlang &d) {
        const Release letGo{proceed};
        typeRange(d, "11/2024-2/2025");
        // 11/2024 to 2/2025 is in order across the year end, so leaving tahun2 lands on BitBtn1.
        QCOMPARE(d.focusWidget(), d.BitBtn1);
        QTest::keyClick(d.BitBtn1, Qt::Key_Return);
        // The run is still going when keyClick returns; it blocks in its first preparation.
        QVERIFY(d.isRunning());

        QStringList seen, expected;
        // Four months times four kinds give 16 expected lines; for "barang rakit II 1",
        // section(0,-2) is "barang rakit II" and section(-1) is "1", giving "Proses hitung ulang
        // barang rakit II periode : 11-2024 [1]".
        for (const char *month : {"11-2024", "12-2024", "1-2025", "2-2025"}) {
            for (const char *kind : {"barang dasar 2", "barang rakit 1", "barang rakit II 1", "barang jadi 1"}) {
                const QString k = QString::fromLatin1(kind);
                // The number in brackets is compared with Gauge1's maximum, the count of items of
                // that kind.
                expected << QStringLiteral("Proses hitung ulang %1 periode : %2 [%3]").arg(k.section(u' ', 0, -2), month, k.section(u' ', -1));
            }
        }
        QString last = d.Label3->text();   // "[....]" until the run's first report
        // One turn per preparation: wait until the run is inside it, wait for Label3 to show a new
        // text, record the text with the gauge's maximum, then let the run go on.
        while (seen.size() < expected.size()) {
            QTRY_VERIFY_WITH_TIMEOUT(entered.available() > 0, RunWait);
            entered.acquire();
            QTRY_VERIFY_WITH_TIMEOUT(d.Label3->text() != last, RunWait);
            last = d.Label3->text();
            seen << QStringLiteral("%1 [%2]").arg(last).arg(d.Gauge1->maximum());
            // While the run goes on, the label and gauge are visible and Proses is disabled.
            QVERIFY(d.Label3->isVisible() && d.Gauge1->isVisible() && !d.BitBtn1->isEnabled());
            proceed.release();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!d.isRunning(), RunWait);

        QCOMPARE(seen, expected);
        QCOMPARE(recorder().texts(), QStringList{Selesai});
        // One preparation for each kind in each of the four months, 16 in all.
        QCOMPARE(log.calls().filter("prep").size(), 16);
        QVERIFY(idleLook(d));
    }));
}

void TstHitungUlang::escapeWhileRunning_data()
{
    QTest::addColumn<bool>("byCloseButton");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("message");
    // The full order of calls for 2/2024: each kind's preparation, numbered 0 to 3, followed by
    // its items.
    const QStringList all{"prep 2/2024 0", "item 2/2024 0 B1", "item 2/2024 0 B2", "prep 2/2024 1", "item 2/2024 1 R1",
                          "prep 2/2024 2", "item 2/2024 2 R2", "prep 2/2024 3", "item 2/2024 3 J1"};
    const QString stopped = QStringLiteral("Proses hitung ulang dihentikan pada barang dasar periode 2-2024 !\n"
                                           "Periode 2-2024 belum selesai dihitung ulang.");
    // Stopping after the item in progress leaves only the basic preparation and B1; B2 and the
    // other kinds never run.
    QTest::newRow("Escape, Yes: the run stops after the item in progress")
        << false << true << all.mid(0, 2) << stopped;
    QTest::newRow("Escape, No: the run goes on to the end") << false << false << all << Selesai;
    QTest::newRow("the close button, Yes: the same as Escape") << true << true << all.mid(0, 2) << stopped;
}

void TstHitungUlang::escapeWhileRunning()
{
    QFETCH(bool, byCloseButton);
    QFETCH(bool, stop);
    QFETCH(QStringList, calls);
    QFETCH(QString, message);
    // release here is a semaphore; its permit lets the blocked call for B1 finish.
    QSemaphore entered, release;
    RecalcCalls log(
        [&](const QString &call) {
            // Only B1 blocks, so the run stays inside the first basic item while the test presses
            // Escape.
            if (call != "item 2/2024 0 B1") { return; }
            entered.release();
            release.tryAcquire(1, RunWait);
        },
        RecalcCalls::Items::All);
    QVERIFY(playRecalculation([&](TFrHitungUlang &d) {
        const Release letGo{release};
        typeRange(d, "2/2024-2/2024");
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);   // on "&Proses"
        // Poll until the run has entered B1 before checking what the window shows.
        QTRY_VERIFY_WITH_TIMEOUT(entered.available() == 1, RunWait);
        // The window follows the run while it waits in B1.
        QTRY_COMPARE(d.Label3->text(), QStringLiteral("Proses hitung ulang barang dasar periode : 2-2024"));
        // The gauge's maximum is 2 for the two basic items B1 and B2, and its value stays 0 while
        // B1 is not finished.
        QCOMPARE(d.Gauge1->maximum(), 2);
        QCOMPARE(d.Gauge1->value(), 0);
        QVERIFY(d.Label3->isVisible() && d.Gauge1->isVisible());
        QVERIFY(!d.Bulan->isEnabled() && !d.tahun2->isEnabled() && !d.BitBtn1->isEnabled());

        // The answer is set before the key, because the question is asked while the key is
        // handled.
        recorder().answer(stop ? Messages::Yes : Messages::No);
        if (byCloseButton) {
            // close() returns false: the window refuses to close during a run and asks the stop
            // question instead.
            QVERIFY(!d.close());
        } else {
            QTest::keyClick(&d, Qt::Key_Escape);
        }
        // The question comes at once, but the run keeps going and the window stays open until B1
        // returns.
        QCOMPARE(recorder().texts(), QStringList{StopQuestion});
        QVERIFY(d.isVisible());
        QVERIFY(d.isRunning());

        // Lets B1 finish; only then does the run act on the answer, stopping or going on to the
        // end.
        release.release();
        QTRY_VERIFY_WITH_TIMEOUT(!d.isRunning(), RunWait);
        QCOMPARE(log.calls(), calls);
        // The stop question first, then the run's own final message, either the stop report or the
        // finish.
        QCOMPARE(recorder().texts(), (QStringList{StopQuestion, message}));
        QVERIFY(idleLook(d));
        QVERIFY(d.isVisible());
        QTest::keyClick(d.focusWidget(), Qt::Key_Escape);   // idle again: Escape closes
        QVERIFY(!d.isVisible());
    }));
}

QTEST_MAIN(TstHitungUlang)
#include "tst_hitungulang.moc"

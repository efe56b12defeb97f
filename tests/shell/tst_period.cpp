// The working period dialog and the locked months, typed and clicked as a user would.
#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/MyProcedure.h"
#include "shell/FrmLockPeriod.h"
#include "shell/frmSetupperiode.h"
#include "shell/FrmUtama.h"
#include "shell/WindowRegistry.h"
#include "support/DialogScript.h"
#include "support/Keys.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"
#include "support/TestSql.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QtTest>

namespace {

// A number the test registers its own window under; savingThePeriod stores a dbFlmenu row for it
// so SA's rights include it.
constexpr int TestChild = 99;   // the test's own window, among SA's rights for the test
// Messages expected from the period and lock dialogs; BadYear gives the accepted year range of
// 1900 to 9999.
const QString BadMonth = QStringLiteral("Penulisan Bulan Tidak Sesuai !");
const QString BadYear = QStringLiteral("Penulisan Tahun minimal 1900 dan maksimal 9999 !");

using TestSql::exec;

// Every row of `sql` as "a/b" texts.
QStringList rows(const QString &sql, const QVariantList &params = {})
{
    // Walks the result from first to eof, joining each row's fields with "/", so Bulan "03" and
    // Tahun "2015" give "03/2015"; no rows give an empty list.
    Query q = TestSql::open(sql, params);
    QStringList out;
    for (q.first(); !q.eof(); q.next()) {
        QStringList fields;
        for (int f = 0; f < q.fieldCount(); ++f) { fields << q.field(f).asString(); }
        out << fields.join(u'/');
    }
    return out;
}

// The locked months of year as stored, in ascending order, for example {"01","03"} for 2015.
QStringList lockedMonths(const QString &year)
{
    return rows(QStringLiteral("select Bulan from dbLockPeriode where Tahun=:0 order by Bulan"), {year});
}

// Months 1 to 12 that the dialog shows ticked, read back through isLocked.
QList<int> ticked(const TFrLockPeriod &d)
{
    QList<int> months;
    for (int m = 1; m <= 12; ++m) {
        if (d.isLocked(m)) { months << m; }
    }
    return months;
}

// Ticks or unticks month `month` with the space bar, as a user would.
void toggle(TFrLockPeriod &d, int month)
{
    // The list needs the focus for the space bar to reach it; month m is row m - 1, so December is
    // row 11.
    d.CheckListBox1->setFocus();
    d.CheckListBox1->setCurrentRow(month - 1);
    QTest::keyClick(d.CheckListBox1, Qt::Key_Space);
}

// A child window that records its title when closed, so the order in which windows close can be
// checked.
class NamedChild : public QWidget {
public:
    NamedChild(const QString &name, QStringList *closed) : m_closed(closed) { setWindowTitle(name); }
    void closeEvent(QCloseEvent *e) override
    {
        *m_closed << windowTitle();
        QWidget::closeEvent(e);
    }

private:
    // Not owned; the list belongs to the test and must outlive the child.
    QStringList *m_closed;
};

} // namespace

class TstPeriod : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init()
    {
        // A failed fresh database leaves the rest of the setup out.
        if (!TestDb::fresh()) { return; }
        MyUser = QStringLiteral("SA");   // as the login leaves it
    }
    void cleanup()
    {
        // The registration is removed because its factory captures locals of the test just ended.
        WindowRegistry::remove(TestChild);
        QVERIFY(noWindowLeft());
    }
    void cleanupTestCase() { TestDb::release(); }

    void savingThePeriod_data();
    void savingThePeriod();
    void periodChecksOnLeavingAField_data();
    void periodChecksOnLeavingAField();
    void okFromAnInvalidMonthSavesNothing();
    void periodShowsTheStoredOneAndEscapeKeepsIt();

    void lockDialogShowsTheLocksOfEachYear();
    void savingTheLocks_data();
    void savingTheLocks();
    void lockYearOutOfRangeIsRefused();
};

void TstPeriod::savingThePeriod_data()
{
    QTest::addColumn<bool>("hasRow");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("bulan");

    // hasRow says whether SA already had a period row; bulan is the month as stored, padded to two
    // digits, so "3" is stored as "03".
    QTest::newRow("month 3 of 2015 replaces the user's period") << true << "3" << "2015" << "03";
    QTest::newRow("a user without a period row gets one") << false << "3" << "2015" << "03";
    QTest::newRow("December keeps its two digits") << true << "12" << "2015" << "12";
}

void TstPeriod::savingThePeriod()
{
    QFETCH(bool, hasRow);
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QString, bulan);
    if (hasRow) { exec(QStringLiteral("insert into dbPeriode (pemakai, Bulan, Tahun) values ('SA','11','2014')")); }
    // Another user's period, which saving SA's period must leave alone.
    exec(QStringLiteral("insert into dbPeriode (pemakai, Bulan, Tahun) values ('BUDI','07','2020')"));
    QStringList closed;
    int made = 0;
    WindowRegistry::add(TestChild, WindowRegistry::Kind::Child, [&](QWidget *) {
        return new NamedChild(QStringLiteral("Dokumen %1").arg(++made), &closed);
    });
    // Gives SA the right to TestChild so the three handler calls below open three windows.
    exec(QStringLiteral("insert into dbFlmenu (USERID, L0, L1, CAPTION, ACCESS, HASACCESS) values ('SA', 1, '0199', 'Dokumen', :0, 1)"),
         {TestChild});
    TFrUtama main;
    main.MyAppHandler(TestChild);
    main.MyAppHandler(TestChild);
    main.MyAppHandler(TestChild);

    QString shownMonth;
    // The script reads the month shown, types month then year, and presses Return on the focused
    // Ok button.
    DialogScript script([&](QDialog &d) {
        auto &periode = dynamic_cast<TfrSetUpPeriode &>(d);
        shownMonth = periode.Bulan->text();
        typeInto(d, month);
        typeInto(d, year);
        // The check is wrapped in a lambda so a failure returns only from it; Return is still
        // pressed and the dialog closes.
        [&] { QCOMPARE(d.focusWidget(), periode.OkBtn); }();
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    });
    // Command 2 opens the period dialog through the handler, as the menu would.
    main.MyAppHandler(2);

    // A stored month "11" is shown as it is; without a row the field starts empty.
    QCOMPARE(shownMonth, hasRow ? QStringLiteral("11") : QString());
    QVERIFY(recorder().texts().isEmpty());
    QCOMPARE(rows(QStringLiteral("select Bulan, Tahun from dbPeriode where pemakai='SA'")),
             QStringList{bulan + u'/' + year});
    QCOMPARE(rows(QStringLiteral("select Bulan, Tahun from dbPeriode where pemakai='BUDI'")),
             QStringList{"07/2020"});
    QCOMPARE(main.panelText(2), QStringLiteral("Periode %1/%2").arg(bulan, year));
    QCOMPARE(MyBulan, bulan);
    QCOMPARE(MyTahun, year);
    // The period date is the first day of the saved month, for example 2015-03-01 for month 3 of
    // 2015.
    QCOMPARE(MyTglPeriode, QDate(year.toInt(), month.toInt(), 1));
    // Saving the period closes every open child, the newest first.
    QCOMPARE(closed, (QStringList{"Dokumen 3", "Dokumen 2", "Dokumen 1"}));
    QTRY_VERIFY(main.MdiArea->subWindowList().isEmpty());
}

void TstPeriod::periodChecksOnLeavingAField_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    // focus names the field that must keep the focus after the message; an empty message expects
    // none and the focus on OkBtn.
    QTest::newRow("month 13") << "13" << "" << BadMonth << "Bulan";
    QTest::newRow("month 0") << "0" << "" << BadMonth << "Bulan";
    QTest::newRow("no month") << "" << "" << BadMonth << "Bulan";
    QTest::newRow("year 1899") << "1" << "1899" << BadYear << "Tahun";
    QTest::newRow("no year") << "12" << "" << BadYear << "Tahun";
    QTest::newRow("month 1 of 1900 is fine") << "1" << "1900" << "" << "";
    QTest::newRow("month 12 of 9999 is fine") << "12" << "9999" << "" << "";
}

void TstPeriod::periodChecksOnLeavingAField()
{
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TfrSetUpPeriode d;
    showActive(d);
    QCOMPARE(d.focusWidget(), d.Bulan);
    typeInto(d, month);
    // A year is typed only when the month is expected to pass; a bad month keeps the focus on
    // Bulan, so no year is typed.
    if (message.isEmpty() || focus == "Tahun") { typeInto(d, year); }

    QCOMPARE(recorder().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QWidget *expected = focus == "Bulan" ? d.Bulan : focus == "Tahun" ? static_cast<QWidget *>(d.Tahun) : d.OkBtn;
    QCOMPARE(d.focusWidget(), expected);
    QVERIFY(d.isVisible());
    // Leaving a field never saves: dbPeriode stays empty in every case.
    QVERIFY(rows(QStringLiteral("select Bulan from dbPeriode")).isEmpty());
}

void TstPeriod::okFromAnInvalidMonthSavesNothing()
{
    TfrSetUpPeriode d;
    showActive(d);
    QTest::keyClicks(d.Bulan, QStringLiteral("13"));
    QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    QVERIFY(!recorder().texts().isEmpty());
    // Filtering for BadMonth must keep every message, so all messages shown are BadMonth, however
    // many there are.
    QCOMPARE(recorder().texts().filter(BadMonth), recorder().texts());
    QVERIFY(d.isVisible());
    QCOMPARE(d.focusWidget(), d.Bulan);
    QVERIFY(rows(QStringLiteral("select Bulan from dbPeriode")).isEmpty());
}

void TstPeriod::periodShowsTheStoredOneAndEscapeKeepsIt()
{
    exec(QStringLiteral("insert into dbPeriode (pemakai, Bulan, Tahun) values ('SA','03','2015')"));
    TfrSetUpPeriode d;
    showActive(d);
    // The stored "03" is shown as "3", while the globals keep the stored two-digit form.
    QCOMPARE(d.Bulan->text(), QStringLiteral("3"));
    QCOMPARE(d.Tahun->text(), QStringLiteral("2015"));
    QCOMPARE(MyBulan, QStringLiteral("03"));
    QCOMPARE(MyTahun, QStringLiteral("2015"));
    typeInto(d, QStringLiteral("9"));
    // Escape rejects the dialog after a month was typed, and the stored row stays "03/2015".
    QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(rows(QStringLiteral("select Bulan, Tahun from dbPeriode")), QStringList{"03/2015"});
    QVERIFY(recorder().texts().isEmpty());
}

void TstPeriod::lockDialogShowsTheLocksOfEachYear()
{
    // The lock dialog opens on the current year, so locks are stored for that year to see them
    // ticked at once.
    const QString thisYear = QString::number(QDate::currentDate().year());
    for (const char *bulan : {"01", "03"}) {
        exec(QStringLiteral("insert into dbLockPeriode (Bulan, Tahun) values (:0,:1)"), {bulan, thisYear});
    }
    exec(QStringLiteral("insert into dbLockPeriode (Bulan, Tahun) values ('12','2015')"));

    TFrLockPeriod d;
    showActive(d);
    QCOMPARE(d.windowTitle(), QStringLiteral("Lock Periode"));
    // Row 10 is the eleventh month, November.
    QCOMPARE(d.CheckListBox1->item(10)->text(), QStringLiteral("Nopember"));
    QCOMPARE(d.focusWidget(), d.Tahun);
    QCOMPARE(d.Tahun->text(), thisYear);
    QCOMPARE(ticked(d), (QList<int>{1, 3}));

    // Typing a year re-reads its locks: 2015 shows only December, and 2016, without locks, shows
    // none.
    typeInto(d, QStringLiteral("2015"));
    QCOMPARE(ticked(d), QList<int>{12});
    d.Tahun->setFocus();
    typeInto(d, QStringLiteral("2016"));
    QCOMPARE(ticked(d), QList<int>{});

    d.Tahun->setFocus();
    QTest::keyClick(d.Tahun, Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    // Escape closes the dialog without changing the stored locks.
    QCOMPARE(lockedMonths(QStringLiteral("2015")), QStringList{"12"});
}

void TstPeriod::savingTheLocks_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QList<int>>("toggled");
    QTest::addColumn<QStringList>("locked");

    // Locks start as 01 and 03 in 2015 and 05 in 2016; toggled flips months, and locked is what
    // the typed year must hold after LockBtn.
    QTest::newRow("unticking a month unlocks it") << "2015" << QList<int>{1} << QStringList{"03"};
    // Months 12 and 10 are ticked on top of 01 and 03, giving four locks sorted by month.
    QTest::newRow("ticking more months locks them")
        << "2015" << QList<int>{12, 10} << QStringList{"01", "03", "10", "12"};
    QTest::newRow("no month ticked removes every lock of the year")
        << "2015" << QList<int>{1, 3} << QStringList{};
    QTest::newRow("a year without locks gets its first") << "2017" << QList<int>{4} << QStringList{"04"};
}

void TstPeriod::savingTheLocks()
{
    QFETCH(QString, year);
    QFETCH(QList<int>, toggled);
    QFETCH(QStringList, locked);
    for (const char *bulan : {"01", "03"}) {
        exec(QStringLiteral("insert into dbLockPeriode (Bulan, Tahun) values (:0,'2015')"), {bulan});
    }
    exec(QStringLiteral("insert into dbLockPeriode (Bulan, Tahun) values ('05','2016')"));

    TFrUtama main;
    DialogScript script([&](QDialog &dialog) {
        auto &d = dynamic_cast<TFrLockPeriod &>(dialog);
        typeInto(d, year);
        for (int month : toggled) { toggle(d, month); }
        QTest::mouseClick(d.LockBtn, Qt::LeftButton);
    });
    // Command 5 opens the lock dialog through the handler, and the script answers it.
    main.MyAppHandler(5);

    QVERIFY(recorder().texts().isEmpty());
    QCOMPARE(lockedMonths(year), locked);
    QCOMPARE(lockedMonths(QStringLiteral("2016")), QStringList{"05"});
    // Saving another year must leave 2015's locks alone.
    if (year != "2015") { QCOMPARE(lockedMonths(QStringLiteral("2015")), (QStringList{"01", "03"})); }
    // What the document windows then refuse.
    for (int m = 1; m <= 12; ++m) {
        // Month m zero-padded to two digits, for example 3 gives "03", to match the stored Bulan.
        const QString bulan = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        // The date text "/03/2015" must be reported locked exactly when "03" is among the year's
        // locks.
        QCOMPARE(CekLockPeriode(u'/' + bulan + u'/' + year), locked.contains(bulan));
    }
}

void TstPeriod::lockYearOutOfRangeIsRefused()
{
    exec(QStringLiteral("insert into dbLockPeriode (Bulan, Tahun) values ('01','2015')"));
    TFrLockPeriod d;
    showActive(d);
    // "189" lies below 1900, so LockBtn must refuse with BadYear, keep the focus on Tahun and
    // store nothing.
    typeInto(d, QStringLiteral("189"));
    toggle(d, 2);
    QTest::mouseClick(d.LockBtn, Qt::LeftButton);
    QCOMPARE(recorder().texts(), QStringList{BadYear});
    QVERIFY(d.isVisible());
    QCOMPARE(d.focusWidget(), d.Tahun);
    QCOMPARE(rows(QStringLiteral("select Bulan, Tahun from dbLockPeriode")), QStringList{"01/2015"});
}

QTEST_MAIN(TstPeriod)
#include "tst_period.moc"

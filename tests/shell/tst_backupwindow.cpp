// "Backup Data" as SA reaches it from the menu, and the reminder when SA leaves the program after
// the set days without a backup.
#include "data/Backup.h"
#include "data/Passwords.h"
#include "data/Schema.h"
#include "data/Seed.h"
#include "shell/FrmBackup.h"
#include "shell/FrmUtama.h"
#include "support/MenuDialog.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"
#include "support/TestSql.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSql;

namespace {

void setLastBackup(const QDateTime &when, int days)
{
    // This has no where clause, so it sets the date and reminder days on every row of dbBackup;
    // `:0` and `:1` are bound in list order.
    exec(QStringLiteral("update dbBackup set TglBackup = :0, HariIngat = :1"), {when, days});
}

// A clerk who may set the period and nothing more.
void addClerk()
{
    // The stored password is hashed so that BUDI can log in with "budi-pw"; only catalogue rows
    // ordered "01" and "0102" are copied for BUDI.
    exec(QStringLiteral("insert into dbFlpass (UserID, UID, Mode, Tingkat) values ('BUDI',:0,'',0)"),
         {Passwords::hash(QStringLiteral("budi-pw"))});
    std::vector<Seed::MenuRow> rows;
    for (const Seed::MenuRow &row : Seed::menuCatalogue()) {
        if (row.order == u"01" || row.order == u"0102") { rows.push_back(row); }
    }
    Seed::insertMenuRows(DM->MyStock, QStringLiteral("BUDI"), rows);
}

} // namespace

class TestBackupWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    // The window keeps the folder of the last backup in the settings: the test's, not the user's.
    void initTestCase() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings"))); }
    void init() { TestDb::fresh(); }
    // Every test must end with all windows closed, so one that leaves a dialog open fails here.
    void cleanup() { QVERIFY(noWindowLeft()); }
    void cleanupTestCase() { TestDb::release(); }

    void backupFromTheMenu();
    void aBackupThatFailsSaysWhy();
    void reminderDaysAreKept();
    void leavingRemindsSaAfterTheSetDays_data();
    void leavingRemindsSaAfterTheSetDays();

private:
    // This holds the backup files and the redirected settings for the whole run; `QTemporaryDir`
    // removes it when the test object is destroyed.
    QTemporaryDir m_dir;
};

// The backup runs on the program's own connection (on a server, pg_dump as the workstation's
// role); the bar ends full, the copy restores, and the reminder counts from now.
void TestBackupWindow::backupFromTheMenu()
{
    // Thirty days against a 7-day reminder means the reminder is due before the backup and no
    // longer due after it.
    setLastBackup(QDateTime::currentDateTime().addDays(-30), 7);
    ProgramWindow program;
    // The file is named after the engine, so the runs on each engine write separate backups.
    const QString file = m_dir.filePath(TestDb::engine() + QStringLiteral(".backup"));
    QCOMPARE(playMenuDialog<TFrBackup>(program, BackupCommand, [&](TFrBackup &w) {
                 QVERIFY(w.NamaFile->text().endsWith(Backup::proposedFileName(TestDb::currentUrl(), QDate::currentDate())));
                 w.NamaFile->setText(file);
                 w.BackupBtn->click();
                 QCOMPARE(w.Kemajuan->value(), 100);
             }),
             1);
    QCOMPARE(recorder().texts(), QStringList{QStringLiteral("Backup selesai: ") + file});
    QVERIFY(!Backup::reminderDue(db(), QDateTime::currentDateTime()));
    // Restoring into an empty database and reading its schema version shows that the file is a
    // usable copy.
    const DatabaseUrl target = TestDb::emptyDatabase();
    Backup::restore(file, target, false);
    Connection c;
    c.open(target);
    QCOMPARE(Schema::storedVersion(c), Schema::currentVersion());
}

void TestBackupWindow::aBackupThatFailsSaysWhy()
{
    const QDateTime old = QDateTime::currentDateTime().addDays(-30);
    setLastBackup(old, 7);
    ProgramWindow program;
    QCOMPARE(playMenuDialog<TFrBackup>(program, BackupCommand, [&](TFrBackup &w) {
                 // The folder does not exist, so the file cannot be created.
                 w.NamaFile->setText(m_dir.filePath(QStringLiteral("no-such-folder/x.backup")));
                 w.BackupBtn->click();
             }),
             1);
    QCOMPARE(recorder().messages().size(), 1);
    QVERIFY2(recorder().last().contains(QStringLiteral("tidak dapat dibuat")), qPrintable(recorder().last()));
    // A failed backup leaves the last backup date as it was, so the reminder is still due.
    QVERIFY(Backup::reminderDue(db(), QDateTime::currentDateTime()));
}

void TestBackupWindow::reminderDaysAreKept()
{
    ProgramWindow program;
    QCOMPARE(playMenuDialog<TFrBackup>(program, BackupCommand, [&](TFrBackup &w) {
                 // A fresh database shows 7 days; the value is stored when the dialog closes, as
                 // the check below confirms.
                 QCOMPARE(w.HariIngat->value(), 7);
                 w.HariIngat->setValue(14);
             }),
             1);
    QCOMPARE(Backup::reminder(db()).days, 14);
}

void TestBackupWindow::leavingRemindsSaAfterTheSetDays_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("daysAgo");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("reminded");
    QTest::addColumn<bool>("windowOpened");
    // 8 days is more than the 7 set, and 6 is not; a clerk is never reminded.
    QTest::newRow("SA eight days after, answers Yes: the backup window opens") << "SA" << 8 << int(Messages::Yes) << true << true;
    QTest::newRow("SA eight days after, answers No: leaves") << "SA" << 8 << int(Messages::No) << true << false;
    QTest::newRow("SA six days after: no reminder") << "SA" << 6 << int(Messages::Yes) << false << false;
    QTest::newRow("a clerk eight days after: no reminder") << "BUDI" << 8 << int(Messages::Yes) << false << false;
}

void TestBackupWindow::leavingRemindsSaAfterTheSetDays()
{
    QFETCH(QString, user);
    QFETCH(int, daysAgo);
    QFETCH(int, answer);
    QFETCH(bool, reminded);
    QFETCH(bool, windowOpened);
    // The clerk is added in every row so that BUDI can log in when a row needs it.
    addClerk();
    const QDateTime last = QDateTime::currentDateTime().addDays(-daysAgo);
    setLastBackup(last, 7);
    ProgramWindow program(user, user == u"SA" ? QStringLiteral("sa-secret") : QStringLiteral("budi-pw"));
    // Messages from logging in are discarded. The second queued answer is taken only when the
    // reminder is asked.
    recorder().clear();
    recorder().answer(Messages::Yes);   // "Anda mau keluar Program ?"
    recorder().answer(Messages::Button(answer));
    int opened = 0;
    // Every dialog that opens is rejected so that closing goes on; only backup windows are
    // counted.
    DialogScript script([&](QDialog &d) {
        opened += qobject_cast<TFrBackup *>(&d) ? 1 : 0;
        d.reject();
    });
    // The program closes even after a backup window opens and is rejected.
    QVERIFY(program.main().close());
    QStringList expected{QStringLiteral("Anda mau keluar Program ?")};
    if (reminded) {
        // The reminder shows the last backup's date as dd/MM/yyyy and the 7 days set.
        expected << QStringLiteral("Backup data terakhir %1, lebih dari 7 hari yang lalu.\nBackup sekarang ?")
                        .arg(last.toString(QStringLiteral("dd/MM/yyyy")));
    }
    QCOMPARE(recorder().texts(), expected);
    QCOMPARE(opened, windowOpened ? 1 : 0);
}

QTEST_MAIN(TestBackupWindow)
#include "tst_backupwindow.moc"

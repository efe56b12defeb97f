// Backups and their restore: a copy taken while another workstation saves lines holds one moment
// of the database; restore refuses a database that holds tables unless told to replace it; the
// admin tool's backup, restore and the backup before an upgrade; the reminder's days.
#include "data/Admin.h"
#include "data/Backup.h"
#include "data/Schema.h"
#include "data/SchemaTables.h"
#include "data/Seed.h"
#include "data/firm/FirmGenerator.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"
#include "support/TestSql.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <atomic>
#include <mutex>
#include <thread>

using namespace TestSql;

namespace {

// Every table as "name rows checksum", the checksum over its rows in a fixed order.
QStringList tableDigests(Connection &c)
{
    // The stored-version table comes first, ahead of every table SchemaTables lists, so a copy
    // that loses or changes the schema version also changes the digests.
    QStringList names{QStringLiteral("kelvora_schema")};
    for (const SchemaTables::Table &table : SchemaTables::tables()) { names << table.name; }
    QStringList digests;
    for (const QString &name : names) {
        Query q = open(c, QStringLiteral("select * from ") + name);
        QStringList rows;
        // The select has no order by, so each row is read in whatever order the engine returns it.
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            // A null cell becomes the marker <null>, so a null and an empty string give different
            // rows.
            for (int i = 0; i < q.fieldCount(); ++i) { cells << (q.field(i).isNull() ? QStringLiteral("<null>") : q.field(i).asString()); }
            rows << cells.join(QChar(0x1f));
        }
        // Sorting the rows makes the checksum independent of the engine's row order. Two tables
        // holding the same rows in a different physical order give the same digest.
        rows.sort();
        // A digest reads "name count hash". The row count sits beside the SHA-1 of the sorted
        // rows, so a mismatch shows at a glance whether rows were added or lost. Cells are joined
        // by one separator and rows by another, so a cell boundary cannot pass for a row boundary.
        digests << QStringLiteral("%1 %2 %3").arg(name).arg(rows.size())
                       .arg(QString::fromLatin1(QCryptographicHash::hash(rows.join(QChar(0x1e)).toUtf8(), QCryptographicHash::Sha1).toHex()));
    }
    // There is one string per table, in the fixed order above, so two lists compare equal only
    // when every table matches.
    return digests;
}

// Reads through its own new connection, so it sees only what other sessions have committed; the
// connection closes on return.
QStringList digestsOf(const DatabaseUrl &url)
{
    Connection c;
    c.open(url);
    return tableDigests(c);
}

// Another workstation saving purchase lines one after another, each in its own transaction,
// noting the database's tables after each (it is the only one writing).
class LineWriter {
public:
    // The thread starts inside the member initializer. m_thread is declared last, so the mutex,
    // the states, the error and the stop flag already exist when run() begins.
    explicit LineWriter(const DatabaseUrl &url) : m_thread([this, url] { run(url); }) {}
    // Joining here means a QVERIFY that returns early never destroys a joinable std::thread, which
    // would end the program.
    ~LineWriter() { stop(); }

    // Can be called twice, since the second join is skipped once the thread is no longer joinable.
    void stop()
    {
        // The flag is read only between lines, so a line that is being saved, and its digests,
        // finish before the thread ends.
        m_stop = true;
        if (m_thread.joinable()) { m_thread.join(); }
    }
    // Waits until `more` further lines are saved; false when the writer stopped or took too long.
    bool waitForLines(int more)
    {
        // The target counts from the states recorded so far. waitForLines(1) therefore waits for
        // one save after this call, not one since the writer began.
        const size_t target = states().size() + size_t(more);
        // qWaitFor keeps processing events while it polls, for up to 20000 ms. An error ends the
        // wait early and makes the result false even if the count was reached.
        return QTest::qWaitFor([&] { return states().size() >= target || !error().isEmpty(); }, 20000) && error().isEmpty();
    }
    // Returns a copy taken under the lock, so the caller can walk it while the writer keeps
    // appending.
    std::vector<QStringList> states() const
    {
        std::lock_guard lock(m_mutex);
        return m_states;
    }
    QString error() const
    {
        std::lock_guard lock(m_mutex);
        return m_error;
    }

private:
    void run(const DatabaseUrl &url)
    {
        try {
            Connection c;
            c.open(url);
            // urut runs 1, 2, 3 and so on, so each saved line has a new sequence number and each
            // recorded state differs from the one before it.
            for (int urut = 1; !m_stop; ++urut) {
                FirmGenerator::Line line;
                line.proc = QStringLiteral("sp_Blr");
                line.code = QStringLiteral("B1");
                line.urut = urut;
                // qnt cycles through 2, 3, 4, 5, 1: urut 1 gives 1 + 1 = 2, and urut 5 gives 1 + 0
                // = 1.
                line.qnt = 1 + urut % 5;
                line.harga = 100 + urut;
                FirmGenerator::send(c, line);
                // The digests are taken on the writer's own connection right after send. Since
                // nothing else writes, each entry is the database exactly as it stood after that
                // line.
                const QStringList digests = tableDigests(c);
                // The lock is taken only after the digests are read, so states() and error() never
                // wait on a database round trip.
                std::lock_guard lock(m_mutex);
                m_states.push_back(digests);
            }
        } catch (const std::exception &e) {
            std::lock_guard lock(m_mutex);
            m_error = QString::fromUtf8(e.what());
        }
    }

    // Mutable so that the const readers states() and error() can lock it.
    mutable std::mutex m_mutex;
    std::vector<QStringList> m_states;
    QString m_error;
    // Atomic because stop() writes it on the test thread while run() reads it on the writer's
    // thread.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The admin tool's exit code and everything it wrote to its output and error streams.
struct AdminRun {
    int exitCode = 0;
    QString out;
    QString err;
};

AdminRun runAdmin(const QStringList &arguments)
{
    AdminRun result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    // The streams write straight into result.out and result.err. The prompt callback answers any
    // question with a fixed text.
    result.exitCode = Admin::run(arguments, [](const QString &) { return QStringLiteral("unused"); }, out, err);
    return result;
}

// Builds the option from the URL's own text form, so the admin tool opens the same database the
// test uses.
QString databaseOption(const DatabaseUrl &url) { return QStringLiteral("--database=") + url.toString(); }

void setLastBackup(const QDateTime &when, int days)
{
    // There is no where clause, so every row of dbBackup gets this last-backup time and this
    // reminder interval.
    exec(QStringLiteral("update dbBackup set TglBackup = :0, HariIngat = :1"), {when, days});
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT

private slots:
    // Each test slot runs once per engine row added here.
    void initTestCase_data() { TestDb::addEngines(); }
    void init()
    {
        // Every test starts from a fresh database. The temporary directory is shared by all tests
        // of the object, so files are told apart only by their names.
        TestDb::fresh();
        QVERIFY(m_dir.isValid());
    }
    void cleanupTestCase() { TestDb::release(); }

    void copyWhileLinesAreSavedHoldsOneMoment();
    void restoreRefusesADatabaseWithTablesUnlessReplacing();
    void restoreRefusesAFileThatIsNoBackup_data();
    void restoreRefusesAFileThatIsNoBackup();
    void upgradeKeepsTheOlderDatabase();
    void upgradeBringsTheReminderAndTheMenuEntry();
    void reminderAfterTheSetDays_data();
    void reminderAfterTheSetDays();
    void proposedNameCarriesTheDate_data();
    void proposedNameCarriesTheDate();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// The backup waits at each step until the writer has saved another line, so lines are saved
// while it runs; the restored copy must equal the tables after one of the saves, all of them at
// the same moment, and an earlier one than the last.
void TestBackup::copyWhileLinesAreSavedHoldsOneMoment()
{
    // Item B1 and supplier C1 must exist before the writer starts, because each line it sends is
    // for B1.
    exec("INSERT INTO dbBarang (KodeBrg,NamaBrg,Sat_1,Isi1,HrgBeli_1,HrgJual_1,Aktif) VALUES ('B1','Baut','PCS',1,100,150,0)");
    exec("INSERT INTO dbSupplier (KodeSupp,NamaSupp) VALUES ('C1','PT Besi')");
    const QString file = path(QStringLiteral("during.backup"));
    LineWriter writer(TestDb::currentUrl());
    // Two lines are saved before the backup starts, so the copy cannot be the state before any
    // line.
    QVERIFY2(writer.waitForLines(2), qPrintable(writer.error()));
    int waitsInside = 0;
    // The backup reports progress through this callback, and the test stalls it there. Only values
    // strictly between 0 and 100 count, so every wait falls while the copy is under way rather
    // than before it starts or after it ends.
    Backup::backup(TestDb::currentUrl(), file, [&](int percent) {
        if (percent > 0 && percent < 100) {
            ++waitsInside;
            QVERIFY(writer.waitForLines(1));
        }
    });
    // One more line after the backup guarantees that a recorded state exists later than any the
    // copy could hold.
    QVERIFY(writer.waitForLines(1));
    writer.stop();
    QVERIFY2(writer.error().isEmpty(), qPrintable(writer.error()));
    // At least one wait must have happened inside the backup, or the test would not prove that
    // lines were saved during it.
    QVERIFY(waitsInside > 0);

    const DatabaseUrl target = TestDb::emptyDatabase();
    Backup::restore(file, target, false);
    const QStringList restored = digestsOf(target);
    const std::vector<QStringList> states = writer.states();
    // The restored digests must equal one recorded state as a whole. A copy mixing tables from two
    // different moments would match none of them.
    const auto moment = std::find(states.begin(), states.end(), restored);
    QVERIFY2(moment != states.end(), qPrintable(restored.join(u'\n')));
    // There must be a state after the matching one. This rules out a copy that only caught the
    // writer's final line.
    QVERIFY(moment + 1 < states.end());
}

void TestBackup::restoreRefusesADatabaseWithTablesUnlessReplacing()
{
    setLastBackup(QDateTime::currentDateTime().addDays(-30), 7);
    // The source digests are taken before the backup, to be compared after each restore.
    const QStringList source = tableDigests(db());
    const QString file = path(QStringLiteral("firm.backup"));
    AdminRun backup = runAdmin({QStringLiteral("backup"), QStringLiteral("--to"), file, databaseOption(TestDb::ownerUrl())});
    QVERIFY2(backup.exitCode == 0, qPrintable(backup.err));
    QVERIFY(backup.out.contains(QStringLiteral("Backup: 100%")));
    // The file must be unreadable by group and by others: masking those two permission bits must
    // leave nothing.
    QCOMPARE(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    QVERIFY(!Backup::reminderDue(db(), QDateTime::currentDateTime()));

    const DatabaseUrl target = TestDb::emptyDatabase();
    const QStringList restore{QStringLiteral("restore"), QStringLiteral("--from"), file, databaseOption(target)};
    AdminRun first = runAdmin(restore);
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    // The workstations work on the restored database with their own rights.
    const DatabaseUrl workstation = TestDb::asWorkstation(target);
    QCOMPARE(digestsOf(workstation), source);

    {
        Connection c;
        c.open(workstation);
        // One extra warehouse row makes the target a database with data, which the next plain
        // restore must refuse.
        exec(c, "insert into dbGudang (KodeGdg) values ('Z')");
    }
    AdminRun again = runAdmin(restore);
    // Exit code 1 together with the "sudah berisi" text marks the refusal.
    QCOMPARE(again.exitCode, 1);
    QVERIFY2(again.err.contains(QStringLiteral("sudah berisi")), qPrintable(again.err));
    QVERIFY(digestsOf(workstation) != source);   // the warehouse added above is still there

    // The same arguments plus --replace overwrite the target. The digests then equal the source
    // again, so the extra warehouse is gone.
    AdminRun replaced = runAdmin(restore + QStringList{QStringLiteral("--replace")});
    QVERIFY2(replaced.exitCode == 0, qPrintable(replaced.err));
    QCOMPARE(digestsOf(workstation), source);
}

void TestBackup::restoreRefusesAFileThatIsNoBackup_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("a text file") << QByteArray("NoBukti;Qnt\n0000001/01/2024;5\n");
    QTest::newRow("an empty file") << QByteArray();
    // This is a marker, not content: the test replaces it with the start of a file of the engine
    // not under test.
    QTest::newRow("a backup of the other engine") << QByteArray("other engine");
}

void TestBackup::restoreRefusesAFileThatIsNoBackup()
{
    QFETCH(QByteArray, content);
    // A SQLite run gets the server engine's header bytes, and a server run gets the SQLite file
    // header. Either way the bytes belong to the other engine.
    if (content == "other engine") {
        content = TestDb::currentUrl().engine == Engine::Sqlite ? QByteArray("PGDMP\x01\x0e\x00\x04\x08\x01\x01\x01")
                                                               : QByteArray("SQLite format 3\0", 16);
    }
    const QString file = path(QStringLiteral("not-a-backup"));
    QFile f(file);
    // Truncate is needed because every row reuses the same file name in the shared directory;
    // without it the empty row would still hold the previous row's bytes.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    f.close();
    const DatabaseUrl target = TestDb::emptyDatabase();
    // refusal runs the restore and returns its message, which must name the file as no backup.
    QVERIFY(refusal([&] { Backup::restore(file, target, false); }).contains(QStringLiteral("bukan file backup")));
    // A refused restore must write nothing. On PostgreSQL a stored version of 0 shows no schema
    // was made; for SQLite the target file must be absent or empty.
    if (target.engine == Engine::Postgres) {
        Connection c;
        c.open(target);
        QCOMPARE(Schema::storedVersion(c), 0);
    } else {
        QVERIFY(!QFileInfo(target.path).exists() || QFileInfo(target.path).size() == 0);
    }
}

// Before the first upgrade step a SQLite file is copied beside itself and kelvora-admin upgrade
// backs a server database up; either copy restores the database as it was before.
void TestBackup::upgradeKeepsTheOlderDatabase()
{
    Connection &owner = TestDb::ownerConnection();
    // Setting the stored version back to 10 gives the upgrade steps to run.
    exec(owner, "update kelvora_schema set version = 10");
    QStringList upgrade{QStringLiteral("upgrade"), databaseOption(TestDb::ownerUrl())};
    QString copy = path(QStringLiteral("before.dump"));
    // Only the server engine gets --to, which names where the pre-upgrade backup goes. The SQLite
    // path makes its own copy beside the database file.
    if (TestDb::currentUrl().engine == Engine::Postgres) { upgrade << QStringLiteral("--to") << copy; }
    const AdminRun run = runAdmin(upgrade);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(Schema::storedVersion(owner), Schema::currentVersion());
    if (TestDb::currentUrl().engine == Engine::Sqlite) {
        const QFileInfo database(TestDb::currentUrl().path);
        // The copy is named after the database file plus ".before-v10-", some text, and ".sqlite".
        // Exactly one must exist, since the upgrade ran once.
        const QStringList copies = database.dir().entryList({database.fileName() + QStringLiteral(".before-v10-*.sqlite")});
        QCOMPARE(copies.size(), 1);
        copy = database.dir().filePath(copies.first());
    } else {
        QVERIFY(run.out.contains(QStringLiteral("Backup: 100%")));
    }
    const DatabaseUrl target = TestDb::emptyDatabase();
    // Restoring the copy into an empty database must give version 10. That proves the copy was
    // taken before the first step ran.
    Backup::restore(copy, target, false);
    Connection c;
    c.open(target);
    QCOMPARE(Schema::storedVersion(c), 10);
}

// A database of version 10 has no reminder and its users' Sistem menus end with Login Ulang and
// Keluar right after Setup Perusahaan: the upgrade adds the row and SA's entry, and every user's
// entries below it move down one place, a clerk's too.
void TestBackup::upgradeBringsTheReminderAndTheMenuEntry()
{
    Connection &owner = TestDb::ownerConnection();
    std::vector<Seed::MenuRow> clerk;
    // The clerk gets only three catalogue rows: the Sistem header 01 and the entries 0107 and
    // 0109.
    for (const Seed::MenuRow &row : Seed::menuCatalogue()) {
        if (row.order == u"01" || row.order == u"0107" || row.order == u"0109") { clerk.push_back(row); }
    }
    Seed::insertMenuRows(owner, QStringLiteral("BUDI"), clerk);
    // Together with the dropped dbBackup and version 10 below, these steps undo what the upgrade
    // should bring back: rows with ACCESS 9 are removed, and entries 0106 to 0109 each move up one
    // place.
    exec(owner, "delete from dbFlmenu where ACCESS = 9");
    // Ascending order matters. 0106 has moved to 0105 before 0107 takes 0106; in descending order,
    // 0109's rows would become 0108 and then be moved again with them.
    for (const char *from : {"0106", "0107", "0108", "0109"}) {
        // For example, "0107" becomes 107, then 106, then "106", which is padded to four
        // characters as "0106".
        exec(owner, "update dbFlmenu set L1 = :0 where L1 = :1", {QString::number(QString::fromLatin1(from).toInt() - 1).rightJustified(4, u'0'), QString::fromLatin1(from)});
    }
    exec(owner, "drop table dbBackup");
    exec(owner, "update kelvora_schema set version = 10");

    QStringList upgrade{QStringLiteral("upgrade"), databaseOption(TestDb::ownerUrl())};
    // --no-backup skips the server engine's pre-upgrade backup, so the output may not mention
    // Backup at all.
    if (TestDb::currentUrl().engine == Engine::Postgres) { upgrade << QStringLiteral("--no-backup"); }
    const AdminRun run = runAdmin(upgrade);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(!run.out.contains(QStringLiteral("Backup")));
    QCOMPARE(Schema::storedVersion(owner), Schema::currentVersion());

    QStringList sa;
    QStringList expected;
    // SA's Sistem entries after the upgrade, in code order, must equal the catalogue's entries
    // under 01.
    for (Query q = open(owner, "select L1, CAPTION from dbFlmenu where USERID = 'SA' and L1 like '01%' order by L1"); !q.eof(); q.next()) {
        sa << q.field(0).asString() + u' ' + q.field(1).asString();
    }
    for (const Seed::MenuRow &row : Seed::menuCatalogue()) {
        if (row.order.startsWith(u"01")) { expected << row.order + u' ' + row.caption; }
    }
    QCOMPARE(sa, expected);
    QStringList budi;
    for (Query q = open(owner, "select L1, CAPTION from dbFlmenu where USERID = 'BUDI' order by L1"); !q.eof(); q.next()) {
        budi << q.field(0).asString() + u' ' + q.field(1).asString();
    }
    // The clerk's two entries must be back at 0107 and 0109, and nothing may have been added to
    // his menu.
    QCOMPARE(budi, (QStringList{"01 Sistem", "0107 Login Ulang", "0109 Keluar"}));
    // The reminder row made by the upgrade has 7 days, no backup yet (invalid last), and a valid
    // start time from which the days count.
    const Backup::Reminder reminder = Backup::reminder(db());
    QCOMPARE(reminder.days, 7);
    QVERIFY(!reminder.last.isValid());
    QVERIFY(reminder.since.isValid());
}

void TestBackup::reminderAfterTheSetDays_data()
{
    QTest::addColumn<bool>("backedUp");   // else the days count from when the database was made
    QTest::addColumn<int>("daysAgo");
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("due");
    // Together with "exactly the days set", these rows show that the reminder is due once the days
    // passed reach the days set; 0 days turns it off.
    QTest::newRow("eight days after a backup, seven set: reminded") << true << 8 << 7 << true;
    QTest::newRow("exactly the days set: reminded") << true << 7 << 7 << true;
    QTest::newRow("six days after, seven set: not yet") << true << 6 << 7 << false;
    QTest::newRow("two days after, one set: reminded") << true << 2 << 1 << true;
    QTest::newRow("a year after, reminder off: never") << true << 365 << 0 << false;
    QTest::newRow("never backed up, made eight days ago: reminded") << false << 8 << 7 << true;
    QTest::newRow("never backed up, made two days ago: not yet") << false << 2 << 7 << false;
}

void TestBackup::reminderAfterTheSetDays()
{
    QFETCH(bool, backedUp);
    QFETCH(int, daysAgo);
    QFETCH(int, days);
    QFETCH(bool, due);
    // A fixed now keeps every row independent of the clock. reminderDue is given this time instead
    // of reading the clock.
    const QDateTime now(QDate(2026, 3, 10), QTime(17, 30));
    const QDateTime then = now.addDays(-daysAgo);
    // A backup counts from its own day, whenever the database was made.
    exec("update dbBackup set TglBackup = :0, TglMulai = :1, HariIngat = :2",
         {backedUp ? QVariant(then) : QVariant(), backedUp ? now : then, days});
    QCOMPARE(Backup::reminderDue(db(), now), due);
}

void TestBackup::proposedNameCarriesTheDate_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::newRow("a SQLite file") << "sqlite:/data/toko.sqlite" << "kelvora-toko-2026-03-01.sqlite";
    QTest::newRow("a server database") << "postgresql://kasir1@server:5432/mebel" << "kelvora-mebel-2026-03-01.dump";
}

void TestBackup::proposedNameCarriesTheDate()
{
    QFETCH(QString, url);
    QFETCH(QString, name);
    // The name is "kelvora-", then the database's name (the file's base name or the server
    // database), then the ISO date, then .sqlite or .dump depending on the engine.
    QCOMPARE(Backup::proposedFileName(*DatabaseUrl::parse(url), QDate(2026, 3, 1)), name);
}

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"

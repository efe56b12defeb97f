// The change history: what a line insert, edit and delete leave behind, with their values before and
// after; that the workstations can only add to it; and that the administrator prunes it.
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include "data/Admin.h"
#include "data/ChangeHistoryList.h"
#include "data/Users.h"
#include "data/procedures/ChangeHistory.h"
#include "platform/db/DbError.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace StockTest;

namespace {

// Text that is not a JSON object, including an empty or null column, gives an empty object. This
// is why the isEmpty checks below hold for inserts and deletes.
QJsonObject json(const QString &text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

// One dbRiwayat row as read back, with its values before and after parsed into JSON objects.
struct Entry {
    QString aksi, noBukti, kodeBrg, partner;
    int urut = 0;
    QJsonObject before, after;
};

std::vector<Entry> entriesOf(const QString &table)
{
    // ORDER BY id returns entries in the order they were written, which the tests rely on when
    // they index them.
    Query q = open("SELECT Aksi,NoBukti,Urut,KodeBrg,KodePartner,Sebelum,Sesudah FROM dbRiwayat WHERE Tabel=:0 ORDER BY id", {table});
    std::vector<Entry> out;
    for (q.first(); !q.eof(); q.next()) {
        // Brace initialisation follows the struct's field order (aksi, noBukti, kodeBrg, partner,
        // urut, before, after), not the order of the select's columns.
        out.push_back({q.fieldByName("Aksi").asString(), q.fieldByName("NoBukti").asString(), q.fieldByName("KodeBrg").asString(),
                       q.fieldByName("KodePartner").asString(), q.fieldByName("Urut").asInteger(),
                       json(q.fieldByName("Sebelum").asString()), json(q.fieldByName("Sesudah").asString())});
    }
    return out;
}

} // namespace

class TestChangeHistory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init();

    void lineInsertEditDeleteLeaveThreeEntries_data();
    void lineInsertEditDeleteLeaveThreeEntries();
    void updateKeepsOnlyChangedColumns_data();
    void updateKeepsOnlyChangedColumns();
    void workstationCannotChangeHistory_data();
    void workstationCannotChangeHistory();
    void pruneDeletesOnlyOlderEntries();
    void listFollowsTheFilter_data();
    void listFollowsTheFilter();
    void passwordChangeKeepsNoHash();
};

void TestChangeHistory::init()
{
    // When TestDb::fresh reports false, the setup is skipped. Otherwise each test works in January
    // 2024.
    if (!TestDb::fresh()) { return; }
    enterLadder();
    workInPeriod(1, 2024);
}

void TestChangeHistory::lineInsertEditDeleteLeaveThreeEntries_data()
{
    QTest::addColumn<QString>("proc");
    QTest::addColumn<QString>("kodet");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("partner");

    QTest::newRow("a purchase line") << "sp_Blr" << "BL" << "dbBeliDet" << "P1";
    QTest::newRow("a sales line") << "sp_Jlr" << "BL" << "dbJualDet" << "C1";
    QTest::newRow("a sales order line, which moves no stock") << "sp_SO" << "BL" << "dbSODet" << "C1";
}

void TestChangeHistory::lineInsertEditDeleteLeaveThreeEntries()
{
    QFETCH(QString, proc);
    QFETCH(QString, kodet);
    QFETCH(QString, lines);
    QFETCH(QString, partner);
    Line l;
    l.proc = proc;
    l.kodet = kodet;
    l.code = "B1";
    l.partner = partner;
    // Only the sales order row sends K1 in extra; the other two leave it empty.
    l.extra = proc == u"sp_SO" ? "K1" : QString();
    l.qnt = 3;
    l.harga = 150;
    // The same Line is sent three times: as an insert, then with choice U and qnt 5, then with
    // choice D. All three entries therefore share its noBukti, urut 1 and item.
    send(l);
    l.choice = "U";
    l.qnt = 5;   // the price stays: only the quantity (and what follows from it) changes
    send(l);
    l.choice = "D";
    send(l);

    const std::vector<Entry> e = entriesOf(lines);
    QCOMPARE(e.size(), size_t(3));
    QCOMPARE(e[0].aksi, QStringLiteral("Tambah"));
    QCOMPARE(e[1].aksi, QStringLiteral("Ubah"));
    QCOMPARE(e[2].aksi, QStringLiteral("Hapus"));
    for (const Entry &x : e) {
        QCOMPARE(x.noBukti, l.noBukti);
        QCOMPARE(x.urut, 1);
        QCOMPARE(x.kodeBrg, QStringLiteral("B1"));
        QCOMPARE(x.partner, partner);
    }
    QVERIFY(e[0].before.isEmpty());
    // Amounts appear in the JSON as text with two decimals, so a qnt of 3 is stored as "3.00".
    QCOMPARE(e[0].after.value("qnt").toString(), QStringLiteral("3.00"));
    QCOMPARE(e[0].after.value("harga").toString(), QStringLiteral("150.00"));
    QCOMPARE(e[1].before.value("qnt").toString(), QStringLiteral("3.00"));
    QCOMPARE(e[1].after.value("qnt").toString(), QStringLiteral("5.00"));
    QVERIFY2(!e[1].after.contains("harga"), "an unchanged price is no change");
    // The unit is unchanged too, so only the columns that differ appear after an update.
    QVERIFY(!e[1].after.contains("satuan"));
    QCOMPARE(e[2].before.value("qnt").toString(), QStringLiteral("5.00"));
    QCOMPARE(e[2].before.value("harga").toString(), QStringLiteral("150.00"));
    // A delete keeps only the values before, and an insert only the values after.
    QVERIFY(e[2].after.isEmpty());

    // The first line brought its header, recorded once.
    const QString header = lines.left(lines.size() - 3);
    // The header table is the lines table without its last three characters, so "dbBeliDet" gives
    // "dbBeli" and "dbSODet" gives "dbSO".
    QCOMPARE(entriesOf(header).size(), size_t(1));
    QCOMPARE(entriesOf(header).front().partner, partner);
}

void TestChangeHistory::updateKeepsOnlyChangedColumns_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<bool>("changed");

    // The stored value is a double as read back, and the written one is a Decimal. Equal amounts
    // count as no change, whatever their types.
    QTest::newRow("an amount read back as a number equals the same amount sent") << QVariant(150.0) << QVariant::fromValue(Decimal(150)) << false;
    QTest::newRow("a different amount is a change") << QVariant(150.0) << QVariant::fromValue(Decimal::fromString("150.01")) << true;
    // Null before and Decimal 0 after counts as a change, so a missing amount is not treated as
    // zero.
    QTest::newRow("an amount set where there was none is a change") << QVariant() << QVariant::fromValue(Decimal(0)) << true;
}

void TestChangeHistory::updateKeepsOnlyChangedColumns()
{
    QFETCH(QVariant, stored);
    QFETCH(QVariant, written);
    QFETCH(bool, changed);
    // textsOf is called without any database. The column names given as "Harga" and "Satuan" come
    // out as lower-case JSON keys.
    const ChangeHistory::Texts t = ChangeHistory::textsOf({.action = ChangeHistory::Action::Update, .table = "dbBeliDet",
                                                           .before = {{"Harga", "Satuan"}, {stored, "PCS"}},
                                                           .after = {{"Harga", "Satuan"}, {written, "PCS"}}});
    QCOMPARE(t.changed, changed);
    QCOMPARE(json(t.after).contains("harga"), changed);
    QVERIFY(!json(t.after).contains("satuan"));
}

void TestChangeHistory::workstationCannotChangeHistory_data()
{
    QTest::addColumn<QString>("statement");
    QTest::newRow("an update") << "UPDATE dbRiwayat SET Pemakai='X'";
    QTest::newRow("a delete") << "DELETE FROM dbRiwayat";
}

void TestChangeHistory::workstationCannotChangeHistory()
{
    // Roles exist only on PostgreSQL, so the rows are skipped elsewhere.
    if (TestDb::engine() != u"postgresql") { QSKIP("SQLite has no roles"); }
    QFETCH(QString, statement);
    Line l;
    l.code = "B1";
    send(l);
    // SA's entries are counted first; the refused statement must leave the count exactly as it
    // was.
    const int stored = count("SELECT id FROM dbRiwayat WHERE Pemakai='SA'");
    QVERIFY(stored > 0);
    QVERIFY(!refusal([&] { exec(statement); }).isEmpty());
    QCOMPARE(count("SELECT id FROM dbRiwayat WHERE Pemakai='SA'"), stored);
    // Adding stays allowed.
    exec("INSERT INTO dbRiwayat (Tanggal,Pemakai,Aksi,Tabel) VALUES (:0,'SA','Login','dbFlpass')", {QDateTime::currentDateTime()});
    // The workstation's own insert adds one row, so the count grows from stored to stored + 1.
    QCOMPARE(count("SELECT id FROM dbRiwayat WHERE Pemakai='SA'"), stored + 1);
}

void TestChangeHistory::pruneDeletesOnlyOlderEntries()
{
    Connection &owner = TestDb::ownerConnection();
    // The two rows lie one second apart, on either side of midnight at the start of 1 February.
    for (const QDateTime &when : {QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)), QDateTime(QDate(2024, 2, 1), QTime(0, 0))}) {
        exec(owner, "INSERT INTO dbRiwayat (Tanggal,Pemakai,Aksi,Tabel) VALUES (:0,'SA','Login','uji')", {when});
    }
    // Only entries strictly before the cutoff date go: the 23:59:59 row on 31 January is deleted
    // and counted (1), while the row at 00:00 on 1 February stays.
    QCOMPARE(Admin::pruneHistory(owner, QDate(2024, 2, 1)), 1);
    Query left = open("SELECT Tanggal FROM dbRiwayat WHERE Tabel='uji'");
    QCOMPARE(left.recordCount(), 1);
    QCOMPARE(left.fieldByName("Tanggal").asDateTime().date(), QDate(2024, 2, 1));
}

void TestChangeHistory::listFollowsTheFilter_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("noBukti");
    QTest::addColumn<QString>("kodeBrg");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QStringList>("listed");   // Kunci of the entries, latest first

    // The rows inserted in the test are: a at the start of 1 January, b at 23:59:59 on 31 January,
    // and c at 00:00 on 1 February.
    const QDate jan1(2024, 1, 1), jan31(2024, 1, 31), feb29(2024, 2, 29);
    // An end date of 31 January must take in b at its last second but not c at the next midnight.
    // The upper bound therefore covers the whole end day and stops there.
    QTest::newRow("a month's range holds its last day to its end") << jan1 << jan31 << "" << "" << "" << "" << QStringList{"b", "a"};
    QTest::newRow("a range of one day holds that whole day") << jan31 << jan31 << "" << "" << "" << "" << QStringList{"b"};
    // A filter of "budi" must match the stored BUDI.
    QTest::newRow("the user, typed in any case") << jan1 << feb29 << "budi" << "" << "" << "" << QStringList{"c"};
    QTest::newRow("the document") << jan1 << feb29 << "" << "N1" << "" << "" << QStringList{"b", "a"};
    // Both a and c carry B2, and c is later, so it comes first.
    QTest::newRow("the item") << jan1 << feb29 << "" << "" << "B2" << "" << QStringList{"c", "a"};
    QTest::newRow("the customer within a range") << jan1 << jan31 << "" << "" << "" << "C1" << QStringList{"b", "a"};
}

void TestChangeHistory::listFollowsTheFilter()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, user);
    QFETCH(QString, noBukti);
    QFETCH(QString, kodeBrg);
    QFETCH(QString, partner);
    QFETCH(QStringList, listed);
    const QString insert = "INSERT INTO dbRiwayat (Tanggal,Pemakai,Aksi,Tabel,NoBukti,KodeBrg,KodePartner,Kunci) VALUES (:0,:1,'Ubah','uji',:2,:3,:4,:5)";
    exec(insert, {QDateTime(QDate(2024, 1, 1), QTime(0, 0)), "SA", "N1", "B2", "C1", "a"});
    exec(insert, {QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)), "SA", "N1", "B1", "C1", "b"});
    exec(insert, {QDateTime(QDate(2024, 2, 1), QTime(0, 0)), "BUDI", "N2", "B2", "C2", "c"});

    // The statement comes back as SQL plus its parameters, and the test runs it itself on db().
    const ChangeHistoryList::Statement s = ChangeHistoryList::statement(
        {.from = from, .to = to, .user = user, .noBukti = noBukti, .kodeBrg = kodeBrg, .partner = partner});
    Query q(db());
    q.prepare(s.sql, s.params);
    q.open();
    QStringList got;
    for (q.first(); !q.eof(); q.next()) { got << q.fieldByName("Kunci").asString(); }
    QCOMPARE(got, listed);
}

void TestChangeHistory::passwordChangeKeepsNoHash()
{
    // Setting a password must leave exactly one Ubah entry on dbFlpass.
    Users::setPassword(db(), "SA", "rahasia-baru-1");
    Query q = open("SELECT Aksi, Sebelum, Sesudah FROM dbRiwayat WHERE Tabel='dbFlpass'");
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.fieldByName("Aksi").asString(), QStringLiteral("Ubah"));
    // The after-values name the uid column. Neither side may contain the text "$argon", so the
    // stored password text is kept out of the history.
    QVERIFY(json(q.fieldByName("Sesudah").asString()).contains("uid"));
    QVERIFY(!q.fieldByName("Sebelum").asString().contains("$argon"));
    QVERIFY(!q.fieldByName("Sesudah").asString().contains("$argon"));
}

QTEST_GUILESS_MAIN(TestChangeHistory)
#include "tst_changehistory.moc"

// The document form's logic without its window: numbering and reservations, the header, lines
// through the member's procedure, the next line number and the totals.
#include "data/MyGlobal.h"
#include "data/documents/DocumentSession.h"
#include "data/procedures/Reservations.h"
#include "support/MessageRecorder.h"
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include "platform/db/DbError.h"

#include <QtTest>

using namespace StockTest;

namespace {

// Reads the counter of a document type for January 2024 from its row with ppn '*', the same row
// that numbering inserts. It returns an empty string when there is no such row, which is what an
// empty counter column means.
QString counterOf(const QString &tipe)
{
    Query q = open("select nomor from dbnomor where tipe=:0 and ppn='*' and bulan=1 and tahun=2024", {tipe});
    return q.isEmpty() ? QString() : q.field(0).asString();
}

// Every message shown so far, in order; tests compare it with an empty list to prove nothing was
// shown.
QStringList messages() { return MessageRecorder::instance()->texts(); }

// A purchase header dated inside the January 2024 working period that init sets, for supplier P1
// from init. Later checks read its invoice number, note and time back from dbBeli.
DocumentHeader purchaseHeader()
{
    DocumentHeader h;
    h.tanggal = QDateTime(QDate(2024, 1, 15), QTime(9, 30));
    h.partner = "P1";
    h.noFaktur = "F-77";
    h.keterangan = "barang masuk";
    h.kodeGdg = "A";
    return h;
}

// A line of the basic item B1 that init adds; the defaults give 2 × 500 = 1000.
DocumentLineInput purchaseLine(int qnt = 2, int harga = 500)
{
    DocumentLineInput l;
    l.kind = ItemKind::Basic;
    l.code = "B1";
    l.qnt = Decimal(qnt);
    l.harga = Decimal(harga);
    l.satuan = "PCS";
    return l;
}

// Makes the database refuse every insert (or update) of a table.
void refuseWrites(const QString &table, const QString &write = QStringLiteral("INSERT"))
{
    // The trigger is created on the owner connection and is always named refuse_lines, so one call
    // fits each fresh database.
    Connection &owner = TestDb::ownerConnection();
    if (owner.engine() == Engine::Sqlite) {
        owner.execute(QStringLiteral("CREATE TRIGGER refuse_lines BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(table, write));
    } else {
        // On the other engine, a plpgsql function raises the error and a row trigger calls it
        // before each write.
        owner.execute(QStringLiteral("CREATE OR REPLACE FUNCTION refuse_write() RETURNS trigger LANGUAGE plpgsql "
                                     "AS 'BEGIN RAISE EXCEPTION ''refused''; END'"));
        owner.execute(QStringLiteral("CREATE TRIGGER refuse_lines BEFORE %2 ON %1 FOR EACH ROW EXECUTE FUNCTION refuse_write()")
                          .arg(table, write));
    }
}

}

// Tests DocumentSession against a real database: numbering, reservations, line saving, header
// confirmation and totals, each checked through the rows it leaves stored.
class TestDocumentSession : public QObject {
    Q_OBJECT

private slots:
    // Qt's global data: every test function runs once for each engine row that TestDb::addEngines
    // adds.
    void initTestCase_data() { TestDb::addEngines(); }
    void init();

    void numbering_data();
    void numbering();
    void aNumberIsHeldOnce();
    void proposalPassesTakenNumbers_data();
    void proposalPassesTakenNumbers();
    void linesGoOnlyIntoTheDocumentTheWindowHolds_data();
    void linesGoOnlyIntoTheDocumentTheWindowHolds();
    void closedDocumentOpensOnlyAfterApproval();
    void nextLineNumberFollowsTheHighest_data();
    void nextLineNumberFollowsTheHighest();
    void totals_data();
    void totals();
    void linesAndTheirChecks_data();
    void linesAndTheirChecks();
    void savedLinesShowAsStored_data();
    void savedLinesShowAsStored();
    void headerConfirmation();
    void salesOrderNeedsItsController();
    void readingWritesNothing();
    void headerConfirmationIsWholeOrNothing();
};

// Runs before each test function, and writes the seed rows only when TestDb::fresh() returns true.
// The working period of January 2024 is why full numbers end in /01/2024 and why counters are
// looked up with bulan 1, tahun 2024.
void TestDocumentSession::init()
{
    if (!TestDb::fresh()) { return; }
    workInPeriod(1, 2024);
    exec("insert into dbSupplier (KodeSupp, NamaSupp, Alamat) values ('P1', 'PT Pemasok', 'Jl. Raya 1')");
    exec("insert into dbCustomer (KodeCust, NamaCust) values ('C1', 'Toko Satu')");
    exec("insert into dbController (KodeController, NamaController) values ('K1', 'Budi')");
    addBasic("B1", "450", "700");
}

// Each row walks one document from proposal to finish or abandon. For example, with counter
// 0000003 and 0000012 typed, finishing moves the counter to 0000013, and the next proposal is the
// same number.
void TestDocumentSession::numbering_data()
{
    QTest::addColumn<QString>("counter");    // before; empty: no counter row yet
    QTest::addColumn<QString>("typed");      // empty: the proposed number
    QTest::addColumn<bool>("withLine");
    QTest::addColumn<bool>("finish");        // else abandon
    QTest::addColumn<QString>("after");      // the counter afterwards
    QTest::addColumn<QString>("proposed");   // the number proposed afterwards
    QTest::newRow("a new month starts at 1; a finished document with lines moves the counter")
        << "" << "" << true << true << "0000002" << "0000002";
    QTest::newRow("Escape on a document without lines keeps number and counter")
        << "" << "" << false << false << "0000001" << "0000001";
    QTest::newRow("finishing a document without lines keeps number and counter")
        << "0000004" << "" << false << true << "0000004" << "0000004";
    QTest::newRow("abandoning a document with lines keeps the counter; the next proposal passes the stored number")
        << "0000004" << "" << true << false << "0000004" << "0000005";
    QTest::newRow("a running number below the counter leaves it") << "0000009" << "0000005" << true << true << "0000009" << "0000009";
    QTest::newRow("a running number above the counter moves it past") << "0000003" << "0000012" << true << true << "0000013" << "0000013";
    QTest::newRow("a running number that is not a number is stored and leaves the counter")
        << "0000003" << "ABC" << true << true << "0000003" << "0000003";
}

void TestDocumentSession::numbering()
{
    QFETCH(QString, counter);
    QFETCH(QString, typed);
    QFETCH(bool, withLine);
    QFETCH(bool, finish);
    QFETCH(QString, after);
    QFETCH(QString, proposed);
    // The counter row goes in with ppn '*' so that counterOf reads it back.
    if (!counter.isEmpty()) { exec("insert into dbnomor (tipe,ppn,nomor,bulan,tahun) values ('PBL','*',:0,1,2024)", {counter}); }
    DocumentSession s(purchaseKind());
    QVERIFY(s.propose());
    // With no counter row the proposal starts at 0000001; otherwise it is the counter itself.
    QCOMPARE(s.proposed(), counter.isEmpty() ? QString("0000001") : counter);
    const QString running = typed.isEmpty() ? s.proposed() : typed;
    QCOMPARE(s.take(running), DocumentSession::Taken::New);
    QCOMPARE(s.fullNumber(), running + "/01/2024");
    // Taking a number reserves it: one dbNOMORPK row under type PBL with the full number.
    QCOMPARE(count("select * from dbNOMORPK where tipe='PBL' and NoBukti=:0", {s.fullNumber()}), 1);
    if (withLine) { QCOMPARE(s.saveLine(purchaseLine(), purchaseHeader()), DocumentSession::LineResult::Stored); }
    const QString number = s.fullNumber();
    // Both paths give the reservation back, which the count of dbNOMORPK below checks.
    finish ? s.finish() : s.abandon();
    QCOMPARE(counterOf("PBL"), after);
    QCOMPARE(s.proposed(), proposed);
    QCOMPARE(count("select * from dbNOMORPK"), 0);
    // An abandoned document keeps the line it stored, and the counter stays where it was.
    QCOMPARE(count("select * from dbBeliDet where NoBukti=:0", {number}), withLine ? 1 : 0);
    QCOMPARE(messages(), QStringList());
}

// A window holds one number at a time: taking up another gives the first back, taking up its own
// again is no conflict, and a second window cannot take it while it is held.
void TestDocumentSession::aNumberIsHeldOnce()
{
    // Held through unique_ptr so it can be destroyed in the middle of the test, to show that its
    // reservation goes with it.
    auto first = std::make_unique<DocumentSession>(purchaseKind());
    QCOMPARE(first->take("0000001"), DocumentSession::Taken::New);
    QCOMPARE(first->take("0000001"), DocumentSession::Taken::New);
    QCOMPARE(messages(), QStringList());
    // Taking 0000002 gives 0000001 back, so one reservation row remains.
    QCOMPARE(first->take("0000002"), DocumentSession::Taken::New);
    QCOMPARE(count("select NoBukti from dbNOMORPK"), 1);
    QCOMPARE(open("select NoBukti from dbNOMORPK").field(0).asString(), QString("0000002/01/2024"));

    DocumentSession second(purchaseKind());
    // The second session is refused even on the same workstation, and the message names the
    // holder's user and computer.
    QCOMPARE(second.take("0000002"), DocumentSession::Taken::Refused);
    QCOMPARE(messages(), QStringList{"Nomor Masih dipakai !\nDipakai oleh SA di komputer " + Reservations::workstationName()});
    QVERIFY(!second.holdsNumber());
    // An empty number is refused too, and so, once January 2024 is locked, is a number in that
    // period; each refusal has its own message.
    QCOMPARE(second.take(""), DocumentSession::Taken::Refused);
    exec("insert into dbLockPeriode (Bulan, Tahun) values ('01', '2024')");
    QCOMPARE(second.take("0000003"), DocumentSession::Taken::Refused);
    // mid(1) skips the conflict message already checked above.
    QCOMPARE(messages().mid(1), (QStringList{"No Bukti Tidak Boleh Kosong !", "No Bukti tidak sesuai dengan Periode atau Periode diLOCK"}));

    // A window that goes (closed, or the program ends) gives its number back.
    first.reset();
    QCOMPARE(count("select * from dbNOMORPK"), 0);
}

void TestDocumentSession::proposalPassesTakenNumbers_data()
{
    // Each row is SQL run before the proposal. The %2 in held fills the session column: sesi_ini()
    // as written is evaluated by the database, while a quoted literal is a session that no
    // connection has.
    QTest::addColumn<QStringList>("rows");   // written before the proposal
    QTest::addColumn<QString>("proposed");
    const QString stored = "insert into dbBeli (NoBukti) values ('%1/01/2024')";
    const QString held = "insert into dbNOMORPK (tipe, NoBukti, pemakai, sesi) values ('PBL', '%1/01/2024', 'BUDI', %2)";
    QTest::newRow("nothing taken: the counter") << QStringList() << "0000003";
    QTest::newRow("a stored document") << QStringList{stored.arg("0000003")} << "0000004";
    QTest::newRow("a number an open session holds") << QStringList{held.arg("0000003", "sesi_ini()")} << "0000004";
    // 0000003 stored, 0000004 held and 0000005 stored are passed one by one, so the proposal is
    // 0000006.
    QTest::newRow("stored and held one after the other")
        << QStringList{stored.arg("0000003"), held.arg("0000004", "sesi_ini()"), stored.arg("0000005")} << "0000006";
    QTest::newRow("a reservation whose session is gone holds nothing")
        << QStringList{held.arg("0000003", "'kelvora-00000000000000000000000000000000'")} << "0000003";
    // Only numbers of the same month and the same type block a proposal.
    QTest::newRow("the same running number of another month")
        << QStringList{"insert into dbBeli (NoBukti) values ('0000003/02/2024')"} << "0000003";
    QTest::newRow("the same number held under another type")
        << QStringList{"insert into dbNOMORPK (tipe, NoBukti, pemakai, sesi) values ('RBL', '0000003/01/2024', 'BUDI', sesi_ini())"}
        << "0000003";
}

// A proposed number is free: no stored document carries it and no open session holds it.
void TestDocumentSession::proposalPassesTakenNumbers()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, proposed);
    // The counter stands at 0000003, so the proposal starts there; as the last check shows,
    // passing taken numbers does not move the counter.
    exec("insert into dbnomor (tipe,ppn,nomor,bulan,tahun) values ('PBL','*','0000003',1,2024)");
    for (const QString &row : rows) { exec(row); }
    DocumentSession s(purchaseKind());
    QVERIFY(s.propose());
    QCOMPARE(s.proposed(), proposed);
    QCOMPARE(counterOf("PBL"), QString("0000003"));
}

void TestDocumentSession::linesGoOnlyIntoTheDocumentTheWindowHolds_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("refusal");   // the reason under "Proses Gagal !"; empty: the line is stored
    const QString here = Reservations::workstationName();
    QTest::newRow("another workstation took the number after this window's reservation went")
        << "taken" << "Nomor 0000001/01/2024 sedang dipakai oleh BUDI di komputer " + here;
    QTest::newRow("another workstation wrote the document after this window's reservation went")
        << "written" << "Dokumen 0000001/01/2024 sudah diisi oleh SA di komputer " + here + "; masukkan lagi nomornya untuk melihat isinya";
    QTest::newRow("this window wrote the document before its reservation went") << "own" << "";
    QTest::newRow("this window holds a document another workstation wrote") << "reopened" << "";
}

// The window saves a line only into the document it holds. Another workstation works on its own
// connection; the administrator's release of every reservation takes this window's too.
void TestDocumentSession::linesGoOnlyIntoTheDocumentTheWindowHolds()
{
    QFETCH(QString, situation);
    QFETCH(QString, refusal);
    const QString number = "0000001/01/2024";
    // A second connection to the same database acts as the other workstation; its writes happen
    // outside this session's connection.
    Connection other;
    other.open(TestDb::currentUrl());
    FirmGenerator::Line theirs;
    theirs.proc = "sp_Blr";
    theirs.noBukti = number;
    theirs.code = "B1";
    theirs.partner = "P1";
    theirs.tanggal = QDate(2024, 1, 10);
    // Deleting every dbNOMORPK row is the administrator's release of all reservations.
    const auto everyReservationReleased = [] { exec("delete from dbNOMORPK"); };

    DocumentSession s(purchaseKind());
    // In reopened, the other workstation stores the document first, so take finds it stored.
    if (situation == u"reopened") { FirmGenerator::send(other, theirs); }
    QCOMPARE(s.take("0000001"), situation == u"reopened" ? DocumentSession::Taken::Stored : DocumentSession::Taken::New);
    if (situation == u"own") { QCOMPARE(s.saveLine(purchaseLine(), purchaseHeader()), DocumentSession::LineResult::Stored); }
    // In the first three situations this window loses its reservation while it still has the
    // number open.
    if (situation == u"taken" || situation == u"written" || situation == u"own") { everyReservationReleased(); }
    // In taken, the other workstation reserves the number as BUDI and keeps it. In written, it
    // reserves the number, stores its own line and releases it, so nothing is held but the
    // document exists.
    if (situation == u"taken") { QVERIFY(!Reservations::reserve(other, "PBL", number, "BUDI")); }
    if (situation == u"written") {
        QVERIFY(!Reservations::reserve(other, "PBL", number, "BUDI"));
        FirmGenerator::send(other, theirs);
        Reservations::release(other, "PBL", number);
    }
    // Counted now, because written and reopened have already added the other workstation's line.
    const int linesBefore = count("select * from dbBeliDet");

    const DocumentSession::LineResult saved = s.saveLine(purchaseLine(3), purchaseHeader());

    // Stored adds exactly one line; a refusal adds none and shows exactly one message.
    QCOMPARE(saved, refusal.isEmpty() ? DocumentSession::LineResult::Stored : DocumentSession::LineResult::Failed);
    QCOMPARE(messages(), refusal.isEmpty() ? QStringList() : QStringList{"Proses Gagal !\n" + refusal});
    QCOMPARE(count("select * from dbBeliDet"), linesBefore + (refusal.isEmpty() ? 1 : 0));
    // When the number was taken elsewhere, not even a header is written.
    if (situation == u"taken") { QCOMPARE(count("select * from dbBeli"), 0); }
    if (situation == u"written" || situation == u"reopened") {
        // The other workstation's header stays as it wrote it.
        QCOMPARE(open("select Tanggal from dbBeli").field(0).asDateTime().date(), theirs.tanggal);
    }
}

// A closed document (Tutup=1) cannot be held. Reopening it needs an approver, and recording the
// approval and reopening succeed or fail together.
void TestDocumentSession::closedDocumentOpensOnlyAfterApproval()
{
    DocumentSession s(purchaseKind());
    s.take("0000001");
    s.saveLine(purchaseLine(), purchaseHeader());
    s.finish();
    exec("update dbBeli set Tutup=1");
    QCOMPARE(s.take("0000001"), DocumentSession::Taken::Closed);
    // Closed leaves the session without a number.
    QVERIFY(!s.holdsNumber());
    // An empty approver opens nothing and records no approval.
    s.reopenClosed(QString());   // refused
    QCOMPARE(open("select Tutup from dbBeli").field(0).asInteger(), 1);
    QCOMPARE(count("select * from dbPersetujuan"), 0);

    // An approval that cannot be recorded opens nothing.
    QCOMPARE(s.take("0000001"), DocumentSession::Taken::Closed);
    // Renaming the approvals table through the owner connection makes recording the approval fail
    // with DbError.
    exec(TestDb::ownerConnection(), "alter table dbPersetujuan rename to dbPersetujuan_weg");
    QVERIFY_THROWS_EXCEPTION(DbError, s.reopenClosed("SPV"));
    exec(TestDb::ownerConnection(), "alter table dbPersetujuan_weg rename to dbPersetujuan");
    QCOMPARE(open("select Tutup from dbBeli").field(0).asInteger(), 1);

    QCOMPARE(s.take("0000001"), DocumentSession::Taken::Closed);
    // One second back, so that a stored time kept only to whole seconds still counts as not
    // earlier.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    s.reopenClosed("SPV");
    QCOMPARE(open("select Tutup from dbBeli").field(0).asInteger(), 0);
    // After reopening, the session holds no number; it has to take it again, which now gives
    // Stored.
    QCOMPARE(count("select * from dbNOMORPK"), 0);
    const Query approval = open("select Penyetuju, Pemakai, Perihal, Tipe, NoBukti, Komputer, Tanggal from dbPersetujuan");
    QCOMPARE(approval.recordCount(), 1);
    // Approver, user, subject, type and full number are joined with '/' and compared as one
    // string.
    QCOMPARE(approval.field(0).asString() + '/' + approval.field(1).asString() + '/' + approval.field(2).asString() + '/'
                 + approval.field(3).asString() + '/' + approval.field(4).asString(),
             QString("SPV/SA/Buka dokumen tertutup/PBL/0000001/01/2024"));
    QVERIFY(!approval.field(5).asString().isEmpty());
    QVERIFY(approval.field(6).asDateTime() >= before);
    QCOMPARE(s.take("0000001"), DocumentSession::Taken::Stored);
    // Taking a stored document loads its header, with the supplier's name read from dbSupplier.
    QCOMPARE(s.header().partner, QString("P1"));
    QCOMPARE(s.header().partnerName, QString("PT Pemasok"));
    QCOMPARE(s.header().noFaktur, QString("F-77"));
    QCOMPARE(s.header().tanggal, QDateTime(QDate(2024, 1, 15), QTime(9, 30)));
}

void TestDocumentSession::nextLineNumberFollowsTheHighest_data()
{
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("next");
    QTest::newRow("line 2 of 3 deleted: the next is 4") << 2 << 4;
    QTest::newRow("line 3 of 3 deleted: the next is 3") << 3 << 3;
}

void TestDocumentSession::nextLineNumberFollowsTheHighest()
{
    QFETCH(int, deleted);
    QFETCH(int, next);
    DocumentSession s(purchaseKind());
    s.take("0000001");
    QCOMPARE(s.nextUrut(), 1);
    for (int i = 0; i < 3; ++i) { s.saveLine(purchaseLine(i + 1), purchaseHeader()); }
    QCOMPARE(s.nextUrut(), 4);
    QCOMPARE(s.deleteLine(deleted, purchaseHeader()), DocumentSession::DeleteResult::Deleted);
    QCOMPARE(s.nextUrut(), next);
    s.saveLine(purchaseLine(), purchaseHeader());
    // The next saved line takes exactly that number.
    QCOMPARE(count("select * from dbBeliDet where Urut=:0", {next}), 1);
}

// In 2025 the other base is 11/12 of the DPP: 1000000 × 11/12 = 916666.6667, and 12 % of it is
// 110000. Luxury goods keep the full price as base, so 12 % of 1000000 = 120000; mixed lines add
// both. With VAT included, the DPP is the subtotal divided by 1 plus the rate: 1110000 / 1.11 =
// 1000000, or 1110000 / 1.1 = 1009090.9091 at 10 %. A 10 % discount gives a DPP of 900000 before
// VAT. Results are kept to four decimals.
void TestDocumentSession::totals_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("ppn");
    QTest::addColumn<QString>("disc");
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<QString>("luxury");   // the part of the subtotal that is luxury goods
    QTest::addColumn<QString>("dpp");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("grand");
    const QDate march2022(2022, 3, 31), in2023(2023, 6, 1), in2025(2025, 1, 1);
    QTest::newRow("10 % until March 2022") << march2022 << "+" << "0" << "1000000" << "0" << "1000000" << "1000000" << "100000"
                                           << "1100000";
    QTest::newRow("11 % from April 2022") << QDate(2022, 4, 1) << "+" << "0" << "1000000" << "0" << "1000000" << "1000000"
                                          << "110000" << "1110000";
    QTest::newRow("2025: 12 % of the other base 11/12") << in2025 << "+" << "0" << "1000000" << "0" << "1000000" << "916666.6667"
                                                        << "110000" << "1110000";
    QTest::newRow("2025: luxury goods 12 % of the full price") << in2025 << "+" << "0" << "1000000" << "1000000" << "1000000"
                                                               << "1000000" << "120000" << "1120000";
    QTest::newRow("2025: ordinary and luxury lines together") << in2025 << "+" << "0" << "2000000" << "1000000" << "2000000"
                                                              << "1916666.6667" << "230000" << "2230000";
    QTest::newRow("VAT included in 2023") << in2023 << "I" << "0" << "1110000" << "0" << "1000000" << "1000000" << "110000"
                                          << "1110000";
    QTest::newRow("VAT included in 2025") << in2025 << "I" << "0" << "1110000" << "0" << "1000000" << "916666.6667" << "110000"
                                          << "1110000";
    QTest::newRow("VAT included, luxury, 2025") << in2025 << "I" << "0" << "1120000" << "1120000" << "1000000" << "1000000"
                                                << "120000" << "1120000";
    QTest::newRow("VAT included at 10 %") << march2022 << "I" << "0" << "1110000" << "0" << "1009090.9091" << "1009090.9091"
                                          << "100909.0909" << "1110000";
    // Without VAT the other base is still worked out, 1000 × 11/12 = 916.6667, but no VAT is
    // added.
    QTest::newRow("no VAT") << in2025 << "" << "0" << "1000" << "0" << "1000" << "916.6667" << "0" << "1000";
    QTest::newRow("a document discount comes off first") << in2025 << "+" << "10" << "1000000" << "0" << "900000" << "825000"
                                                          << "99000" << "999000";
    // 12.5 % of 800 is 100, leaving 700 as both DPP and total.
    QTest::newRow("a document discount without VAT") << in2023 << "" << "12.5" << "800" << "0" << "700" << "700" << "0" << "700";
}

// The VAT figures of the tax office's rules by date, as the window shows them and the procedures store them.
void TestDocumentSession::totals()
{
    QFETCH(QDate, date);
    QFETCH(QString, ppn);
    QFETCH(QString, disc);
    QFETCH(QString, subtotal);
    QFETCH(QString, luxury);
    QFETCH(QString, dpp);
    QFETCH(QString, other);
    QFETCH(QString, vat);
    QFETCH(QString, grand);
    // The rule in force on the row's date, picked from the statutory list.
    const VatRule rule = vatRuleOn(statutoryVatRules(), date);
    // The discount is a percentage and ppn is a mode: "+" adds VAT, "I" takes it out of the
    // subtotal, and empty means none.
    const DocumentTotals t = documentTotals({.subtotal = Decimal::fromString(subtotal), .luxury = Decimal::fromString(luxury)},
                                            Decimal::fromString(disc), ppn, rule);
    QCOMPARE(t.dpp, Decimal::fromString(dpp));
    QCOMPARE(t.otherBase, Decimal::fromString(other));
    QCOMPARE(t.vat, Decimal::fromString(vat));
    QCOMPARE(t.grandTotal, Decimal::fromString(grand));
}

void TestDocumentSession::linesAndTheirChecks_data()
{
    // result holds the LineResult as an int and is compared as an int below.
    QTest::addColumn<QString>("case_");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("a line is stored and shown") << "ok" << int(DocumentSession::LineResult::Stored) << "";
    QTest::newRow("a date outside the working period")
        << "date" << int(DocumentSession::LineResult::WrongDate) << "Tanggal Periode Tidak Sesuai !";
    QTest::newRow("a locked month") << "lock" << int(DocumentSession::LineResult::Locked) << "Periode Sudah Di Kunci !";
    QTest::newRow("an item not of the chosen kind")
        << "kind" << int(DocumentSession::LineResult::NoItem) << "Kode barang tidak boleh kosong/Pastikan pilihan Jenis Barang Tepat !";
    // The message hides the database's own error text, which goes to the program log.
    QTest::newRow("the database refuses the line, its text kept for the log")
        << "refused" << int(DocumentSession::LineResult::Failed)
        << "Proses Gagal !\nDatabase menolak perubahan ini (rincian di log program)";
    // Line number 9 does not exist: the procedure's refusal text, with the full number and Urut,
    // reaches the user unchanged.
    QTest::newRow("the procedure's own refusal is told as it stands")
        << "unknown line" << int(DocumentSession::LineResult::Failed) << "Proses Gagal !\nBaris 0000001/01/2024/9 tidak ada";
}

void TestDocumentSession::linesAndTheirChecks()
{
    QFETCH(QString, case_);
    QFETCH(int, result);
    QFETCH(QString, message);
    DocumentSession s(purchaseKind());
    s.take("0000001");
    DocumentHeader h = purchaseHeader();
    DocumentLineInput line = purchaseLine(3, 250);
    // February lies outside the January working period.
    if (case_ == u"date") { h.tanggal = QDateTime(QDate(2024, 2, 1), QTime()); }
    if (case_ == u"lock") { exec("insert into dbLockPeriode (Bulan, Tahun) values ('01', '2024')"); }
    // B1 is a basic item, so looking it up as Jadi finds nothing.
    if (case_ == u"kind") { line.kind = ItemKind::Jadi; }
    // A trigger on dbBeliDet makes the database refuse the insert.
    if (case_ == u"refused") { refuseWrites("dbBeliDet"); }
    if (case_ == u"unknown line") { line.urut = 9; }
    QCOMPARE(int(s.saveLine(line, h)), result);
    QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // Only the ok case may leave anything behind: lines, a next number past 1, a total of 3 × 250
    // = 750, and the header row, which the first line creates.
    const bool stored = case_ == u"ok";
    QCOMPARE(s.hasLines(), stored);
    QCOMPARE(s.nextUrut(), stored ? 2 : 1);
    QCOMPARE(s.totals().grandTotal, stored ? Decimal(750) : Decimal());
    QCOMPARE(count("select * from dbBeli"), stored ? 1 : 0);
    if (stored) {
        QCOMPARE(s.lines().fieldByName("NamaBrg").asString(), QString("Barang B1"));
        QCOMPARE(s.lines().fieldByName("Total").asDecimal(), Decimal(750));
        const Query header = open("select KodeSupp, NoFaktur, Tanggal from dbBeli");
        QCOMPARE(header.field(0).asString(), QString("P1"));
        QCOMPARE(header.field(1).asString(), QString("F-77"));
        QCOMPARE(header.field(2).asDateTime(), h.tanggal);
    }
}

void TestDocumentSession::savedLinesShowAsStored_data()
{
    QTest::addColumn<int>("member");
    QTest::newRow("purchase") << 0;
    QTest::newRow("production of finished items") << 1;
    QTest::newRow("correction of basic items") << 2;
}

// Each saved line is read alone into the lines shown: after new lines and an edit they must be
// what reading the whole document gives, and the totals and next number must follow them.
void TestDocumentSession::savedLinesShowAsStored()
{
    QFETCH(int, member);
    // J1 is made from three of B1; the production member needs it as a finished item.
    addMade("Jadi", "J1", {{"Barang Dasar", "B1", "3"}});
    // Members 0, 1 and 2 pick the purchase, production of finished items and correction of basic
    // items kinds, as the data rows name them.
    const DocumentKind &kind = member == 0 ? purchaseKind() : member == 1 ? productionKind(ItemKind::Jadi) : correctionKind(ItemKind::Basic);
    DocumentSession s(kind);
    s.take("0000001");
    const DocumentHeader h = purchaseHeader();
    DocumentLineInput line = purchaseLine();
    if (member == 1) {
        line.kind = ItemKind::Jadi;
        line.code = "J1";
    }
    // Three new lines, Urut 1 to 3, each with qntOut one less than qnt.
    for (int qnt : {2, 3, 4}) {
        line.qnt = Decimal(qnt);
        line.qntOut = Decimal(qnt - 1);
        QCOMPARE(s.saveLine(line, h), DocumentSession::LineResult::Stored);
    }
    line.urut = 2;
    line.qnt = Decimal(9);
    line.harga = Decimal(300);
    QCOMPARE(s.saveLine(line, h), DocumentSession::LineResult::Stored);

    // The kind's own query for a whole document, run with the full number; the shown lines must
    // equal it field by field and row by row.
    const Query stored = open(kind.linesSql.join(u'\n'), {s.fullNumber()});
    QCOMPARE(s.lines().fieldNames(), stored.fieldNames());
    QCOMPARE(s.lines().allRows(), stored.allRows());
    QCOMPARE(s.lines().recordCount(), 3);
    QCOMPARE(s.nextUrut(), 4);
    QCOMPARE(s.lines().fieldByName("Urut").asInteger(), 3);
    // The purchase total is 2 × 500 + 9 × 300 + 4 × 500 = 5700; for the correction, qnt is counted
    // in QntIn, 2 + 9 + 4 = 15.
    if (member == 0) { QCOMPARE(s.totals().grandTotal, Decimal(2 * 500 + 9 * 300 + 4 * 500)); }
    if (member == 2) { QCOMPARE(s.sum("QntIn"), Decimal(2 + 9 + 4)); }
}

void TestDocumentSession::headerConfirmation()
{
    DocumentSession s(purchaseKind());
    s.take("0000001");
    DocumentHeader h = purchaseHeader();
    s.saveLine(purchaseLine(4, 250), h);
    // Switches to VAT included and a new invoice number, confirmed against the line of 4 × 250 =
    // 1000 already stored.
    h.ppn = "I";
    h.noFaktur = "F-78";
    QVERIFY(s.confirmHeader(h));
    QCOMPARE(open("select PPn, NoFaktur from dbBeli").field(1).asString(), QString("F-78"));
    QCOMPARE(s.totals().dpp, Decimal::fromString("900.9009"));   // 1.000 / 1,11 (2024)
    // The stock of the stored line follows the header's VAT mode at once.
    QCOMPARE(basicFigure("B1", "HrgPbl"), Decimal::fromString("900.90"));
    // A date outside the working period never reaches the header (its lines would move months).
    h.tanggal = QDateTime(QDate(2024, 3, 1), QTime());
    h.keterangan = "lain";
    QVERIFY(!s.confirmHeader(h));
    QCOMPARE(messages(), QStringList{"Periode Tidak Sesuai !"});
    QCOMPARE(open("select Keterangan from dbBeli").field(0).asString(), QString("barang masuk"));
}

// Opening and showing a stored document leaves every stored figure as it is.
void TestDocumentSession::readingWritesNothing()
{
    {
        DocumentSession s(purchaseKind());
        s.take("0000001");
        s.saveLine(purchaseLine(4, 250), purchaseHeader());
        s.finish();
    }
    // The stored totals are overwritten with figures the lines do not give.
    exec("update dbBeli set Brutto=1, DPP=2, PPnRp=3");
    DocumentSession s(purchaseKind());
    QCOMPARE(s.take("0000001"), DocumentSession::Taken::Stored);
    // refresh works the total out from the lines, 1000, for display, while the stored 1, 2 and 3
    // stay as they are.
    s.refresh(s.header());
    QCOMPARE(s.totals().grandTotal, Decimal(1000));
    const Query stored = open("select Brutto, DPP, PPnRp from dbBeli");
    QCOMPARE(stored.field(0).asDecimal(), Decimal(1));
    QCOMPARE(stored.field(1).asDecimal(), Decimal(2));
    QCOMPARE(stored.field(2).asDecimal(), Decimal(3));
}

// When the lines cannot follow a new header, neither the header nor the totals nor the stock change.
void TestDocumentSession::headerConfirmationIsWholeOrNothing()
{
    DocumentSession s(purchaseKind());
    s.take("0000001");
    DocumentHeader h = purchaseHeader();
    s.saveLine(purchaseLine(4, 250), h);
    // Every update of dbBeliDet now fails, and with VAT included the stored line would have to be
    // updated.
    refuseWrites("dbBeliDet", "UPDATE");
    h.ppn = "I";   // the stored line's value changes with it
    h.keterangan = "diubah";
    QVERIFY_THROWS_EXCEPTION(DbError, s.confirmHeader(h));
    const Query header = open("select PPn, Keterangan, Brutto from dbBeli");
    // PPn is still empty as first saved and the note is unchanged; Brutto and B1's purchase price
    // are still 1000 rather than the 900.90 that headerConfirmation reaches.
    QCOMPARE(header.field(0).asString(), QString());
    QCOMPARE(header.field(1).asString(), QString("barang masuk"));
    QCOMPARE(header.field(2).asDecimal(), Decimal(1000));
    QCOMPARE(basicFigure("B1", "HrgPbl"), Decimal(1000));
}

// A sales order is numbered as running/month/SO/year and needs a controller in its header before
// it counts as complete.
void TestDocumentSession::salesOrderNeedsItsController()
{
    DocumentSession s(salesOrderKind());
    QVERIFY(s.propose());
    QCOMPARE(s.take(s.proposed()), DocumentSession::Taken::New);
    QCOMPARE(s.fullNumber(), QString("0000001/01/SO/2024"));
    DocumentHeader h;
    h.tanggal = QDateTime(QDate(2024, 1, 20), QTime(8, 0));
    h.partner = "C1";
    QVERIFY(!s.headerComplete(h));
    h.kodeController = "K1";
    QVERIFY(s.headerComplete(h));
    // The lower-case code "b1" still finds B1.
    const auto item = s.findItem(ItemKind::Basic, "b1");
    QVERIFY(item.has_value());
    QCOMPARE(item->code, QString("B1"));
    QCOMPARE(item->price, Decimal(700));   // the selling price, whatever the average
    DocumentLineInput line;
    line.kind = ItemKind::Basic;
    line.code = item->code;
    line.qnt = Decimal(5);
    line.harga = item->price;
    QCOMPARE(s.saveLine(line, h), DocumentSession::LineResult::Stored);
    QCOMPARE(open("select KodeController from dbSO").field(0).asString(), QString("K1"));
    // Sales order lines show the item name in NamaBrgJadi, even for a basic item.
    QCOMPARE(s.lines().fieldByName("NamaBrgJadi").asString(), QString("Barang B1"));
    h.partner = "C2";
    // C2 must exist before confirming the header that names it.
    exec("insert into dbCustomer (KodeCust, NamaCust) values ('C2', 'Toko Dua')");
    QVERIFY(s.confirmHeader(h));
    QCOMPARE(open("select KodeCust from dbSO").field(0).asString(), QString("C2"));
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestDocumentSession)
#include "tst_documentsession.moc"

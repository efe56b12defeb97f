// The rules the writing procedures keep themselves, whoever calls them: nothing written into a
// locked month (or a month before one), nothing into a closed document, no line with a wrong sign
// or size, and a lock set by another workstation while a write waits is still kept.
#include "receivables/ReceivablesFixture.h"
#include "support/LockWait.h"
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include "data/procedures/Guards.h"
#include "data/procedures/ItemProcedures.h"
#include "data/procedures/MasterProcedures.h"
#include "data/procedures/LineProcedures.h"
#include "data/procedures/OpeningStock.h"
#include "data/procedures/Recalculation.h"
#include "platform/db/DbError.h"

#include <QSemaphore>
#include <QThread>
#include <QtTest>
#include <functional>

using namespace StockTest;
using ReceivablesFixture::pay;

namespace {

// Every row a write could change: stock rows, documents and their lines, payments.
QStringList everything()
{
    // Starts from stockRows() and adds one entry per row of each table listed below. Two snapshots
    // are equal only when no row in any of these tables was added, removed or changed in the
    // columns they read.
    QStringList out = stockRows();
    for (const char *table : {"dbJual", "dbJualDet", "dbBeli", "dbBeliDet", "dbRBeliDet", "dbSO", "dbSODet", "dbprdbarangjadi",
                              "dbprdbarangjadidet", "dbKoreksi", "dbKoreksidet", "dbjatuhtempodet", "dbjatuhtempoalokasi"}) {
        // Each table's rows are sorted by their first column, so that two snapshots of unchanged
        // data list rows in the same order.
        Query q = open(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(table)));
        for (q.first(); !q.eof(); q.next()) {
            // Each entry is the table name followed by every column as text, joined with '|'. Rows
            // with the same values in different tables therefore stay distinct.
            QStringList row{QLatin1String(table)};
            for (int i = 0; i < q.fieldCount(); ++i) { row << q.field(i).asString(); }
            out << row.join(u'|');
        }
    }
    return out;
}

// Writes the lock row with the month as two zero-padded digits and the year as a plain number,
// e.g. 1 and 2024 give "01" and "2024". The connection parameter lets a race write the lock inside
// the other workstation's transaction instead of through db().
void lockMonth(int bulan, int tahun, Connection &c = db())
{
    TestSql::exec(c, "INSERT INTO dbLockPeriode (Bulan, Tahun) VALUES (:0, :1)",
                  {QStringLiteral("%1").arg(bulan, 2, 10, QLatin1Char('0')), QString::number(tahun)});
}

Line saleLine(const QString &noBukti, int urut = 1, const QString &choice = "I")
{
    Line l;
    l.noBukti = noBukti;
    l.urut = urut;
    l.choice = choice;
    l.code = "B1";
    l.qnt = 2;
    l.harga = 150;
    return l;
}

// init sets S1's discount directly without applying it, so applying the header of S1 is a write
// that changes rows once nothing refuses it.
void applyHeader(const QString &tipe, const QString &noBukti)
{
    StoredProc sp(db(), applyHeaderSignature());
    sp.setParam(ApplyHeaderParam::Tipe, tipe);
    sp.setParam(ApplyHeaderParam::NoBukti, noBukti);
    sp.execProc();
}

// Undoes the payment with the highest id in dbjatuhtempodet, for customer C1 as of 1 March 2024.
void undoLatestPayment(const QString &cust)
{
    using namespace UndoJatuhTempoParam;
    StoredProc sp(db(), undoJatuhTempoSignature());
    sp.setParam(KodeCust, cust);
    sp.setParam(Tanggal, QDate(2024, 3, 1).startOfDay());
    sp.setParam(Id, open("SELECT max(id) AS id FROM dbjatuhtempodet").fieldByName("id").asInteger());
    sp.execProc();
}

// Prepares the January opening rows of B5 for the given year. init adds B5 with no stock rows, so
// this step has rows to create.
void prepareOpening(int tahun)
{
    StoredProc sp(db(), openingPrepareSignature(ItemKind::Basic));
    sp.setParam(OpeningPrepareParam::KodeBrg, "B5");
    sp.setParam(OpeningPrepareParam::Bulan, 1);
    sp.setParam(OpeningPrepareParam::Tahun, tahun);
    sp.execProc();
}

void recalculate(const ProcSignature &signature)
{
    StoredProc sp(db(), signature);
    sp.setParam(RecalcParam::Bulan, 1);
    sp.setParam(RecalcParam::Tahun, 2024);
    sp.setParam(RecalcParam::TipeBrg, 0);
    // The comparison is by address, not content. Only a signature object that is the very one
    // recalcItemSignature() returns also gets item B1; the month-preparation call gets no item
    // code.
    if (&signature == &recalcItemSignature()) { sp.setParam(RecalcParam::KodeBrg, "B1"); }
    sp.execProc();
}

// Builds one unit of finished item J1 as line urut of the production noBukti. The choice is left
// at Line's default.
Line productionLine(const QString &noBukti, int urut)
{
    Line l;
    l.proc = "sp_PrdBarangJadi";
    l.noBukti = noBukti;
    l.urut = urut;
    l.code = "J1";
    l.qnt = 1;
    return l;
}

// The writes of the January documents the fixture stores, by name.
const QHash<QString, std::function<void()>> &writes()
{
    // Built once and shared by every test row. The _data functions pick writes by these names.
    // After init, each entry changes at least one row once nothing refuses it, and the
    // locked-month test relies on that.
    static const QHash<QString, std::function<void()>> w{
        {"first line of a new sale", [] { send(saleLine("S9")); }},
        {"another line of a stored sale", [] { send(saleLine("S1", 2)); }},
        {"edit of a stored sale line", [] { send(saleLine("S1", 1, "U")); }},
        {"delete of a stored sale line", [] { send(saleLine("S1", 1, "D")); }},
        {"first line of a new purchase", [] { send(purchaseLine("B1", 1, 90, "P9")); }},
        {"line of a stored sales order",
         [] {
             // A second line on SO1, whose first line init stores.
             Line l = finishedSaleLine("SO1", 1);
             l.proc = "sp_SO";
             l.urut = 2;
             send(l);
         }},
        {"line of a stored production", [] { send(productionLine("PR1", 2)); }},
        {"first line of a new correction", [] { sendCorrection("sp_Koreksi", "I", "K9", 1, "B1", "1", "0"); }},
        {"edit of a stored correction line", [] { sendCorrection("sp_Koreksi", "U", "K1", 1, "B1", "3", "0"); }},
        {"delete of a stored correction line", [] { sendCorrection("sp_Koreksi", "D", "K1", 1, "B1", "0", "0"); }},
        {"header applied to a stored sale", [] { applyHeader("PNJ", "S1"); }},
        {"opening stock", [] { setOpening("Sp_SetQnt", "B1", 1, 2024, "12", "1300"); }},
        {"opening rows prepared", [] { prepareOpening(2024); }},
        {"payment", [] { pay("C1", QDate(2024, 1, 25), "10"); }},
        {"undo of a payment", [] { undoLatestPayment("C1"); }},
        {"recalculation's preparation of the month", [] { recalculate(recalcPrepareSignature()); }},
        {"recalculation of an item", [] { recalculate(recalcItemSignature()); }},
    };
    return w;
}

// Another workstation does `first` inside its transaction and commits only once this one, doing
// `second`, waits for it.
struct Race {
    QString firstError;      // what went wrong on the other workstation, empty when nothing
    QString secondRefusal;   // the refusal of `second`, empty when it went through
};

// Returns both outcomes instead of failing inside the thread. The caller's QCOMPAREs then report
// the other workstation's error and this one's refusal separately.
Race runRace(const std::function<void(Connection &)> &first, const std::function<void()> &second)
{
    // The URL is read here so that the other thread can open its own connections to the same
    // database.
    const DatabaseUrl url = TestDb::currentUrl();
    LockWait lockWait(db());
    QSemaphore started;
    Race race;
    // The lambda captures locals by reference. This holds only because wait() runs below before
    // they go out of scope.
    QThread *otherWorkstation = QThread::create([&] {
        try {
            Connection other;
            other.open(url);
            DbTransaction transaction(other);
            first(other);
            // The semaphore is released only after `first` succeeds, while its transaction still
            // holds whatever it locked. `second` therefore starts against those locks.
            started.release();
            // A third connection watches for the wait. `other` is busy inside the transaction, and
            // db() is blocked in `second`.
            Connection observer;
            observer.open(url);
            // If `second` never blocked, the two never raced. Recording this as an error makes the
            // test fail instead of passing by accident.
            if (!lockWait.untilBlocked(observer)) { race.firstError = QStringLiteral("this workstation never waited"); }
            // The commit releases the locks, so `second` resumes and sees the committed result of
            // `first`.
            transaction.commit();
        } catch (const DbError &e) {
            race.firstError = e.databaseText();
            // Released on failure too. Without it, acquire() on the main thread would wait
            // forever.
            started.release();
        }
    });
    otherWorkstation->start();
    // Blocks until `first` has run, or has failed, on the other thread.
    started.acquire();
    race.secondRefusal = refusal(second);
    // The thread returned by QThread::create is owned by the caller, so it is joined and then
    // deleted here.
    otherWorkstation->wait();
    delete otherWorkstation;
    return race;
}

} // namespace

class TestGuards : public QObject {
    Q_OBJECT

private slots:
    // Every test runs once per engine row that addEngines adds.
    void initTestCase_data() { TestDb::addEngines(); }
    void init();
    void cleanupTestCase() { TestDb::release(); }

    void lockedMonthRefusesEveryWrite_data();
    void lockedMonthRefusesEveryWrite();
    void closedDocumentTakesNoWrite_data();
    void closedDocumentTakesNoWrite();
    void lockSetWhileAWriteWaitsIsKept();
    void deleteRacingADocumentLeavesNoOrphan_data();
    void deleteRacingADocumentLeavesNoOrphan();
    void lockWaitBeyondTheLimitIsRefused();
    void badFiguresAreRefused_data();
    void badFiguresAreRefused();
    void databaseKeepsTheSigns_data();
    void databaseKeepsTheSigns();
};

// January 2024: a sale S1 (credit, partly paid, its discount changed and not yet applied), a
// sales order SO1, a production PR1 and a correction K1 are stored; item B5 has no stock rows;
// B1's purchases of the month are wrong, as a recalculation would put right.
void TestGuards::init()
{
    // The January fixture below is stored only when TestDb::fresh() returns true.
    if (!TestDb::fresh()) { return; }
    enterLadder();
    addBasic("B5");
    send(saleLine("S1"));
    // Sets S1 to credit with 30 days and a document discount of 10 straight in the table. This
    // gives C1 a debt to pay and leaves the changed discount unapplied.
    exec("UPDATE dbJual SET Tipe='K', Hari=30, Disc=10 WHERE NoBukti='S1'");
    Line order = finishedSaleLine("SO1", 1);
    order.proc = "sp_SO";
    send(order);
    send(productionLine("PR1", 1));
    sendCorrection("sp_Koreksi", "I", "K1", 1, "B1", "2", "0");
    // Pays 50, which leaves S1 partly paid as the comment above states.
    pay("C1", QDate(2024, 1, 20), "50");
    // Adds 7 to B1's January purchase quantity behind the procedures' back, so a recalculation has
    // a wrong figure to correct.
    exec("UPDATE dbStock SET QntPbl=QntPbl+7 WHERE KodeBrg='B1' AND Bulan=1");
}

void TestGuards::lockedMonthRefusesEveryWrite_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<int>("lockedMonth");
    QTest::addColumn<QString>("reason");
    const QString january = QStringLiteral("Bulan 01/2024 sudah dikunci.");
    const QString february = QStringLiteral("Bulan 02/2024 sudah dikunci; perubahan di 01/2024 akan mengubah stoknya.");
    // QHash has no fixed key order, so the names are sorted to keep the test rows in a stable
    // order.
    QStringList names = writes().keys();
    names.sort();
    for (const QString &name : names) {
        QTest::addRow("%s, January locked", qPrintable(name)) << name << 1 << january;
        // The same January write is also tried against a February lock. A lock on a later month
        // refuses it with the second text.
        QTest::addRow("%s, February locked", qPrintable(name)) << name << 2 << february;
    }
}

void TestGuards::lockedMonthRefusesEveryWrite()
{
    QFETCH(QString, write);
    QFETCH(int, lockedMonth);
    QFETCH(QString, reason);
    lockMonth(lockedMonth, 2024);
    const QStringList before = everything();

    // The refusal is a fixed first line, a newline, and then the month-specific reason chosen in
    // the data function.
    QCOMPARE(refusal(writes().value(write)), QStringLiteral("Periode Sudah Di Kunci !\n") + reason);

    // An unchanged snapshot shows the refused write left no partial rows behind.
    QCOMPARE(everything(), before);
    // The same write goes through once the month is open again: the lock was the only reason.
    exec("DELETE FROM dbLockPeriode");
    QCOMPARE(refusal(writes().value(write)), QString());
    // The write now changes rows. This proves the previous refusal was not some other rule kept
    // silently.
    QVERIFY(everything() != before);
}

void TestGuards::closedDocumentTakesNoWrite_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("noBukti");
    QTest::addColumn<QString>("write");
    // These four writes all touch S1, so closing dbJual's S1 header must stop each one.
    for (const char *write : {"another line of a stored sale", "edit of a stored sale line", "delete of a stored sale line",
                              "header applied to a stored sale"}) {
        QTest::newRow(write) << "dbJual" << "S1" << write;
    }
    QTest::newRow("line of a stored sales order") << "dbSO" << "SO1" << "line of a stored sales order";
    QTest::newRow("line of a stored production") << "dbprdbarangjadi" << "PR1" << "line of a stored production";
    QTest::newRow("edit of a stored correction line") << "dbKoreksi" << "K1" << "edit of a stored correction line";
    QTest::newRow("delete of a stored correction line") << "dbKoreksi" << "K1" << "delete of a stored correction line";
}

void TestGuards::closedDocumentTakesNoWrite()
{
    QFETCH(QString, header);
    QFETCH(QString, noBukti);
    QFETCH(QString, write);
    // The header table name is inserted as text, while the document number is bound as a
    // parameter.
    exec(QStringLiteral("UPDATE %1 SET Tutup=1 WHERE NoBukti=:0").arg(header), {noBukti});
    const QStringList before = everything();

    QCOMPARE(refusal(writes().value(write)),
             QStringLiteral("Dokumen %1 sudah ditutup; minta supervisor membukanya lebih dulu.").arg(noBukti));

    QCOMPARE(everything(), before);
    // Reopened by a supervisor (Tutup 0), the document takes the write.
    exec(QStringLiteral("UPDATE %1 SET Tutup=0 WHERE NoBukti=:0").arg(header), {noBukti});
    // The snapshot is retaken after reopening, because the Tutup update itself changed a row of
    // `before`.
    const QStringList reopened = everything();
    QCOMPARE(refusal(writes().value(write)), QString());
    QVERIFY(everything() != reopened);
}

// The window looked at the month before another workstation locked it; the lock is set while the
// line's transaction waits for the period locks. The line is refused once the lock is committed.
void TestGuards::lockSetWhileAWriteWaitsIsKept()
{
    const QStringList before = everything();
    const Race race = runRace(
        [](Connection &other) {
            // The other workstation takes the period locks exclusively first. The sale line's
            // transaction then waits on them, and the January lock row is inserted inside that
            // still-open transaction.
            Guards::holdPeriodLocksExclusively(other);
            lockMonth(1, 2024, other);
        },
        [] { send(saleLine("S1", 2)); });
    QCOMPARE(race.firstError, QString());
    QCOMPARE(race.secondRefusal, QStringLiteral("Periode Sudah Di Kunci !\nBulan 01/2024 sudah dikunci."));
    QCOMPARE(everything(), before);
}

// A customer or an item deleted while a document naming it is written: whichever comes first, the
// other waits for it and is refused, and no document names what is gone.
void TestGuards::deleteRacingADocumentLeavesNoOrphan_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a sale for the customer, then its delete") << "sale for C2" << "delete C2" << "Kode C2 masih dipakai di dbJual";
    QTest::newRow("the customer's delete, then a sale for it") << "delete C2" << "sale for C2" << "Customer C2 tidak ada";
    QTest::newRow("a purchase from the supplier, then its delete") << "purchase from P2" << "delete P2" << "Kode P2 masih dipakai di dbBeli";
    QTest::newRow("a sales order of the item, then its delete")
        << "order of B6" << "delete B6" << "Barang B6 berkaitan dengan transaksi";
    QTest::newRow("the item's delete, then a sales order of it") << "delete B6" << "order of B6" << "Kode barang B6 tidak ada";
}

void TestGuards::deleteRacingADocumentLeavesNoOrphan()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, refusal);
    // C2, P2 and B6 are created fresh for each row and are named by no document yet. Each row's
    // first step can therefore succeed.
    exec("INSERT INTO dbCustomer (KodeCust,NamaCust) VALUES ('C2','Toko Dua')");
    exec("INSERT INTO dbSupplier (KodeSupp,NamaSupp) VALUES ('P2','Pemasok Dua')");
    addBasic("B6");
    const auto step = [](const QString &what, Connection &c) {
        if (what == u"sale for C2") {
            Line l = saleLine("S7");
            l.partner = "C2";
            send(l, c);
        } else if (what == u"purchase from P2") {
            Line l = purchaseLine("B1", 1, 90, "P7");
            l.partner = "P2";
            send(l, c);
        } else if (what == u"order of B6") {
            Line l = saleLine("SO7");
            l.proc = "sp_SO";
            l.code = "B6";
            send(l, c);
        } else {
            // Takes the second word as the code, e.g. "delete C2" gives "C2". A leading B picks
            // the item procedure, a leading C the customer procedure, and anything else the
            // supplier procedure.
            const QString code = what.section(u' ', 1);
            const bool item = code.startsWith(u'B');
            StoredProc sp(c, item ? barangSignature() : code.startsWith(u'C') ? spCustomer() : spSupplier());
            // Parameter 1 gets the choice "D" for delete and parameter 2 the code.
            sp.setParam(1, "D");
            sp.setParam(2, code);
            sp.execProc();
        }
    };
    // `first` runs on the other workstation's connection, and `second` runs on db() and must wait
    // for it.
    const Race race = runRace([&](Connection &other) { step(first, other); }, [&] { step(second, db()); });

    QCOMPARE(race.firstError, QString());
    // Whichever step waits gets the refusal text of this row. This is either "still in use" for a
    // delete or "does not exist" for a document.
    QCOMPARE(race.secondRefusal, refusal);
    // Every document names a customer, supplier and item that exist.
    QCOMPARE(count("SELECT * FROM dbJual h WHERE NOT EXISTS (SELECT 1 FROM dbCustomer c WHERE c.KodeCust=h.KodeCust)"), 0);
    QCOMPARE(count("SELECT * FROM dbBeli h WHERE NOT EXISTS (SELECT 1 FROM dbSupplier s WHERE s.KodeSupp=h.KodeSupp)"), 0);
    // A sales order line may name either a basic item or a finished item. It counts as orphaned
    // only when neither table has its code.
    QCOMPARE(count("SELECT * FROM dbSODet d WHERE NOT EXISTS (SELECT 1 FROM dbBarang b WHERE b.KodeBrg=d.KodeBrgJadi) "
                   "AND NOT EXISTS (SELECT 1 FROM dbBarangJadi j WHERE j.KodeBrgJadi=d.KodeBrgJadi)"),
             0);
}

// A workstation that holds an item's row longer than the lock wait limit: the next line of that
// item is refused with words the clerk can act on, and nothing of it is stored.
void TestGuards::lockWaitBeyondTheLimitIsRefused()
{
    Connection other;
    other.open(TestDb::currentUrl());
    DbTransaction holding(other);
    // The other connection stores a line of S7 and keeps its transaction open, so the rows it
    // wrote stay held.
    send(saleLine("S7"), other);
    const QStringList before = everything();
    // Lowers this connection's lock wait limit to 300 so the blocked write gives up quickly.
    db().setLockTimeout(300);
    QString reason;
    try {
        send(saleLine("S8"));
    } catch (const DbError &e) {
        reason = e.userReason();
    }
    // Restores the engine's default limit before the checks. A failing QCOMPARE returns from the
    // function, which would otherwise leave the short limit for the tests after it.
    db().setLockTimeout(db().engine() == Engine::Postgres ? Connection::PostgresLockTimeoutMs : Connection::SqliteBusyTimeoutMs);
    QCOMPARE(reason, QStringLiteral("Data sedang dipakai di komputer lain, coba lagi"));
    QCOMPARE(everything(), before);
}

void TestGuards::badFiguresAreRefused_data()
{
    QTest::addColumn<QString>("proc");
    QTest::addColumn<QString>("kodet");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("qnt");
    QTest::addColumn<QString>("isi");
    QTest::addColumn<QString>("harga");
    QTest::addColumn<QString>("discRp");
    QTest::addColumn<QString>("disc");
    QTest::addColumn<QString>("reason");
    // These are the exact refusal texts, one per rule. Several rows share the quantity rule
    // because it holds for every procedure and for edits as well as inserts.
    const QString qnt = "Quantity harus lebih dari 0", isi = "Isi satuan harus lebih dari 0",
                  harga = "Harga tidak boleh negatif", discRp = "Diskon per satuan harus antara 0 dan harganya",
                  disc = "Diskon dokumen harus antara 0 dan 100 %";
    QTest::newRow("a sale of -2") << "sp_Jlr" << "BL" << "I" << "-2" << "1" << "150" << "0" << "0" << qnt;
    QTest::newRow("a sale of 0") << "sp_Jlr" << "BL" << "I" << "0" << "1" << "150" << "0" << "0" << qnt;
    QTest::newRow("a sale line edited to -2") << "sp_Jlr" << "BL" << "U" << "-2" << "1" << "150" << "0" << "0" << qnt;
    QTest::newRow("a purchase return of -3") << "sp_Blr" << "BR" << "I" << "-3" << "1" << "90" << "0" << "0" << qnt;
    QTest::newRow("a sales order of -5") << "sp_SO" << "BL" << "I" << "-5" << "1" << "100" << "0" << "0" << qnt;
    QTest::newRow("a production of -1") << "sp_PrdBarangJadi" << "BL" << "I" << "-1" << "1" << "0" << "0" << "0" << qnt;
    QTest::newRow("unit content 0") << "sp_Blr" << "BL" << "I" << "1" << "0" << "90" << "0" << "0" << isi;
    QTest::newRow("a negative price") << "sp_Blr" << "BL" << "I" << "1" << "1" << "-90" << "0" << "0" << harga;
    QTest::newRow("a discount above the price") << "sp_Jlr" << "BL" << "I" << "1" << "1" << "150" << "151" << "0" << discRp;
    QTest::newRow("a negative discount") << "sp_Jlr" << "BL" << "I" << "1" << "1" << "150" << "-1" << "0" << discRp;
    QTest::newRow("a document discount of 101 %") << "sp_Jlr" << "BL" << "I" << "1" << "1" << "150" << "0" << "101" << disc;
    QTest::newRow("a document discount of -1 %") << "sp_Blr" << "BL" << "I" << "1" << "1" << "90" << "0" << "-1" << disc;
}

void TestGuards::badFiguresAreRefused()
{
    QFETCH(QString, proc);
    QFETCH(QString, kodet);
    QFETCH(QString, choice);
    QFETCH(QString, qnt);
    QFETCH(QString, isi);
    QFETCH(QString, harga);
    QFETCH(QString, discRp);
    QFETCH(QString, disc);
    QFETCH(QString, reason);
    Line l = proc == u"sp_PrdBarangJadi" ? productionLine("PR9", 1) : saleLine(choice == u"U" ? "S1" : "N1");
    l.proc = proc;
    l.kodet = kodet;
    l.choice = choice;
    // A sales order line here names the finished item J1 instead of the sale's default B1.
    if (proc == u"sp_SO") { l.code = "J1", l.jenis = "Barang Jadi"; }
    // Parses each figure as a Decimal inside a QVariant, so values such as "-2" or "151" reach the
    // procedure exactly.
    const auto amount = [](const QString &text) { return QVariant::fromValue(Decimal::fromString(text)); };
    l.qnt = amount(qnt);
    l.isi = amount(isi);
    l.harga = amount(harga);
    l.discRp = amount(discRp);
    l.disc = amount(disc);
    const QStringList before = everything();

    QCOMPARE(refusal([&] { send(l); }), reason);

    // The refused line leaves every row as it was.
    QCOMPARE(everything(), before);
}

// A row written past the procedures (another program, a hand-made statement) is refused by the
// database itself.
void TestGuards::databaseKeepsTheSigns_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("refused");
    // %3 fills Qnt, Isi, Harga, DiscP and DiscRp in that order. For example, "2,1,150,10,15"
    // stores quantity 2, content 1, price 150, discount 10 and per-unit discount 15.
    const QString line = "INSERT INTO %1 (NoBukti,Urut,%2,Qnt,Isi,Harga,DiscP,DiscRp) VALUES ('X1',1,'B1',%3)";
    // A control row: a line within every rule must be taken. This shows that the refusals in the
    // other rows come from the broken figure.
    QTest::newRow("a sound sale line is taken") << line.arg("dbJualDet", "KodeBrgJadi", "2,1,150,10,15") << false;
    QTest::newRow("a sale line of -2") << line.arg("dbJualDet", "KodeBrgJadi", "-2,1,150,0,0") << true;
    QTest::newRow("a purchase line of unit content 0") << line.arg("dbBeliDet", "KodeBrg", "1,0,90,0,0") << true;
    QTest::newRow("a purchase return line at a negative price") << line.arg("dbRBeliDet", "KodeBrg", "1,1,-90,0,0") << true;
    QTest::newRow("a sales order line with a discount of 101 %") << line.arg("dbSODet", "KodeBrgJadi", "1,1,90,101,0") << true;
    QTest::newRow("a production line with a discount above its price")
        << line.arg("dbprdbarangjadiDet", "KodeBrgJadi", "1,1,90,0,91") << true;
    QTest::newRow("a correction taking out -1")
        << "INSERT INTO dbKoreksidet (NoBukti,Urut,KodeBrg,Isi,Harga,QntIn,QntOut) VALUES ('X1',1,'B1',1,0,0,-1)" << true;
    QTest::newRow("a sale with a document discount of 150 %") << "INSERT INTO dbJual (NoBukti,Disc) VALUES ('X1',150)" << true;
}

void TestGuards::databaseKeepsTheSigns()
{
    QFETCH(QString, statement);
    QFETCH(bool, refused);
    // A row counts as refused when refusal() returns any text at all. Its wording is not compared
    // here.
    QCOMPARE(!refusal([&] { exec(statement); }).isEmpty(), refused);
}

// Builds a main function that runs TestGuards without a GUI application.
QTEST_GUILESS_MAIN(TestGuards)
#include "tst_guards.moc"

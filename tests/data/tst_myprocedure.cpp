// The shared routines on a real database: counters, reservations, period and lock checks,
// passwords, look-ups and the small text routines.
#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/MyProcedure.h"
#include "data/Passwords.h"
#include "data/procedures/Reservations.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/LockWait.h"
#include "support/MessageRecorder.h"
#include "support/OtherProgram.h"
#include "support/TestDb.h"
#include "support/TestSql.h"

#include <QSemaphore>
#include <QThread>
#include <QtTest>

namespace {

using TestSql::exec;

// The counter's text, or a null string when the row does not exist.
QString counterOf(const QString &tipe, int bulan, int tahun)
{
    // ppn is always "*", as in setCounter, so counters stored with any other ppn are never seen.
    Query q(DM->MyStock);
    q.add(QStringLiteral("select nomor from dbnomor where tipe=:0 and ppn=:1 and bulan=:2 and tahun=:3"));
    q.setParam(0, tipe);
    q.setParam(1, QStringLiteral("*"));
    q.setParam(2, bulan);
    q.setParam(3, tahun);
    q.open();
    // No row gives a null string, which differs from an empty nomor. The tests compare against
    // QString() to mean that no row exists.
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("nomor")).asString();
}

void setCounter(const QString &tipe, int bulan, int tahun, const QString &nomor)
{
    // The number is stored as text, with its leading zeros.
    exec(QStringLiteral("insert into dbnomor (tipe,ppn,nomor,bulan,tahun) values (:0,:1,:2,:3,:4)"),
         {tipe, QStringLiteral("*"), nomor, bulan, tahun});
}

QString reservationHolder(const QString &tipe, const QString &noBukti)
{
    Query q(DM->MyStock);
    q.add(QStringLiteral("select pemakai from dbNOMORPK where tipe=:0 and NoBukti=:1"));
    q.setParam(0, tipe);
    q.setParam(1, noBukti);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("pemakai")).asString();
}

// The second line of "Nomor Masih dipakai !" for a number `user` holds on this machine.
QString heldOnThisMachine(const QString &user)
{
    // The machine name comes from the same routine DaftarNomor uses, so the expected text matches
    // on any machine.
    return QStringLiteral("Nomor Masih dipakai !\nDipakai oleh %1 di komputer %2").arg(user, Reservations::workstationName());
}

void addUser(const QString &userId, const QString &storedUid, int tingkat)
{
    // Every user gets Mode OFC. Tingkat is 1 for the supervisor rows in cekPassSupervisor and 0
    // for the others.
    exec(QStringLiteral("insert into dbFlpass (UserID, UID, Mode, Tingkat) values (:0, :1, :2, :3)"),
         {userId, storedUid, QStringLiteral("OFC"), tingkat});
}

// Makes the database refuse every `operation` ("INSERT" or "DELETE") on dbNOMORPK.
void refuseOnReservations(const QString &operation)
{
    Connection &owner = TestDb::ownerConnection();
    // SQLite raises the error in the trigger body itself. PostgreSQL needs a trigger function, so
    // CREATE OR REPLACE lets a second call reuse it. Each trigger's name carries its operation, so
    // DELETE and INSERT triggers can exist together.
    if (owner.engine() == Engine::Sqlite) {
        owner.execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON dbNOMORPK "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                          .arg(operation));
    } else {
        owner.execute(QStringLiteral(
            "CREATE OR REPLACE FUNCTION refuse_write() RETURNS trigger LANGUAGE plpgsql "
            "AS 'BEGIN RAISE EXCEPTION ''refused''; END'"));
        owner.execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON dbNOMORPK "
                                     "FOR EACH ROW EXECUTE FUNCTION refuse_write()")
                          .arg(operation));
    }
}

// A second workstation on the same database that writes a row (a reservation, a counter) in its
// own transaction and commits it once this workstation's statement waits for that row, so that
// this workstation's look finds nothing and its insert then meets the committed row. Its session
// stays open until finish().
class OtherWorkstation : public QThread {
public:
    // m_lockWait is built on the test's thread, before run() starts.
    OtherWorkstation(const DatabaseUrl &url, const QString &insert, const QVariantList &values)
        : m_url(url), m_insert(insert), m_values(values), m_lockWait(DM->MyStock) {}
    // A reservation of `noBukti` by user LAIN at KASIR-2, in the name of its own session.
    OtherWorkstation(const DatabaseUrl &url, const QString &tipe, const QString &noBukti)
        : OtherWorkstation(url, QStringLiteral("Insert into dbNOMORPK (tipe,NoBukti,pemakai,stasiun,sesi) "
                                               "Values (:0, :1, 'LAIN', 'KASIR-2', sesi_ini())"),
                           {tipe, noBukti}) {}

    QSemaphore reserved;   // released once the row is written, not yet committed
    QSemaphore goOn;       // released by the test just before it reserves the same number
    // The test reads this only after reserved is acquired or after finish() has waited for the
    // thread, and both order it after run()'s write.
    QString error;

    // Closes its connection and waits for the thread.
    void finish()
    {
        // Releasing m_leave lets run() return, which closes its connection; wait() then joins the
        // thread.
        m_leave.release();
        wait();
    }

protected:
    void run() override
    {
        try {
            Connection c;
            c.open(m_url);
            // The row stays uncommitted inside this transaction, so other sessions cannot see it,
            // and an insert of the same key blocks on it.
            c.beginTransaction();
            TestSql::exec(c, m_insert, m_values);
            reserved.release();
            goOn.acquire();
            // The commit comes only after this workstation is seen waiting for the row, so its
            // look has already found nothing and its insert meets the committed row. If it never
            // waits, the error is noted but the commit still happens.
            if (!m_lockWait.untilBlocked(c)) { error = QStringLiteral("this workstation never waited for the row"); }
            c.commit();
            // The session stays open until finish(). A reservation made in the name of sesi_ini()
            // therefore still belongs to a live session while the test checks it.
            m_leave.acquire();
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
            // Released in the catch too, so a test blocked on reserved never hangs when the other
            // session fails.
            reserved.release();
        }
    }

private:
    DatabaseUrl m_url;
    QString m_insert;
    QVariantList m_values;
    LockWait m_lockWait;
    QSemaphore m_leave;
};

} // namespace

class TestMyProcedure : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init() { TestDb::fresh(); }
    void cleanupTestCase() { TestDb::release(); }

    void workingDay_data();
    void workingDay();
    void ambilNomorStartsTheMonthAtOne();
    void ambilNomorProposesTheStoredCounter();
    void updateNomor_data();
    void updateNomor();
    void updateNomorNeverMovesBackForALaterFinisher();
    void daftarNomorReservesOnce();
    void daftarNomorLosesARaceToAnotherWorkstation();
    void reservationOfAKilledProgramIsFree();
    void ambilNomorInATransactionMeetsACounterMadeMeanwhile();
    void refusedReservationWritesShowTheirMessage();
    void nomorSuratJalan();
    void deliveryNotesTakenAtOnceDiffer();
    void nomorSuratJalanOnlyMovesForward_data();
    void nomorSuratJalanOnlyMovesForward();
    void cekPeriode_data();
    void cekPeriode();
    void cekLockPeriode_data();
    void cekLockPeriode();
    void cekPeriodeUser();
    void cekPassword_data();
    void cekPassword();
    void cekPassSupervisor_data();
    void cekPassSupervisor();
    void cariKode_data();
    void cariKode();
    void cariKodeRefusesNamesThatAreNotPlain_data();
    void cariKodeRefusesNamesThatAreNotPlain();
    void cekDataBindsParametersInOrder();
    void isiNol_data();
    void isiNol();
    void ambilBulanTahun_data();
    void ambilBulanTahun();
    void tundaLetsPendingEventsRun();
};

// ---- counters and reservations -----------------------------------------------------------------

void TestMyProcedure::ambilNomorStartsTheMonthAtOne()
{
    // April holds 0000009 and May has no row, so a new month must start at 0000001, not carry on
    // from April.
    setCounter(QStringLiteral("PNJ"), 4, 2015, QStringLiteral("0000009"));
    QString nomor = QStringLiteral("x"), ppn, tipe;
    QVERIFY(AmbilNomor(5, 2015, QStringLiteral("PNJ"), nomor, ppn, tipe, QStringLiteral("*")));
    QCOMPARE(nomor, QStringLiteral("0000001"));
    QCOMPARE(tipe, QStringLiteral("PNJ"));
    QCOMPARE(ppn, QStringLiteral("*"));
    QCOMPARE(counterOf(QStringLiteral("PNJ"), 5, 2015), QStringLiteral("0000001"));
    QCOMPARE(counterOf(QStringLiteral("PNJ"), 4, 2015), QStringLiteral("0000009"));

    // Asking again proposes the same number without a second row.
    QVERIFY(AmbilNomor(5, 2015, QStringLiteral("PNJ"), nomor, ppn, tipe, QStringLiteral("*")));
    QCOMPARE(nomor, QStringLiteral("0000001"));
    // The second ask adds no row, so there are two PNJ rows: April and May.
    QCOMPARE(TestSql::count(QStringLiteral("select * from dbnomor where tipe=:0"), {QStringLiteral("PNJ")}), 2);
}

void TestMyProcedure::ambilNomorProposesTheStoredCounter()
{
    setCounter(QStringLiteral("PBL"), 5, 2015, QStringLiteral("0000012"));
    setCounter(QStringLiteral("PNJ"), 5, 2015, QStringLiteral("0000003"));
    QString nomor, ppn, tipe;
    // Asking with "pbl" in lower case finds the PBL row, and PNJ's counter of the same month is
    // not taken.
    QVERIFY(AmbilNomor(5, 2015, QStringLiteral("pbl"), nomor, ppn, tipe, QStringLiteral("*")));
    QCOMPARE(nomor, QStringLiteral("0000012"));
    QCOMPARE(tipe, QStringLiteral("PBL")); // as stored, whatever case was asked for
}

void TestMyProcedure::updateNomor_data()
{
    QTest::addColumn<QString>("counter"); // null: no counter row
    QTest::addColumn<QString>("used");
    QTest::addColumn<int>("lebar");
    QTest::addColumn<QString>("after");

    QTest::newRow("a number below the counter leaves it")
        << "0000009" << "0000005" << 7 << "0000009";
    QTest::newRow("the proposed number advances it by one")
        << "0000009" << "0000009" << 7 << "0000010";
    // Used 12 is above counter 9, so the counter becomes 12 + 1 = 13, padded to 7 characters.
    QTest::newRow("a number above the counter moves it past that number")
        << "0000009" << "0000012" << 7 << "0000013";
    QTest::newRow("the width is the caller's") << "0000009" << "0000012" << 5 << "00013";
    // 9999999 + 1 = 10000000, which has eight digits and is kept whole rather than cut to seven.
    QTest::newRow("a number wider than the width is never cut")
        << "0000009" << "9999999" << 7 << "10000000";
    QTest::newRow("a number typed without zeros") << "0000009" << "12" << 7 << "0000013";
    // "12A" is not a whole number, so the counter keeps 0000009.
    QTest::newRow("not a whole number changes nothing") << "0000009" << "12A" << 7 << "0000009";
    QTest::newRow("an empty number changes nothing") << "0000009" << "" << 7 << "0000009";
    // No row exists for May, and UpdateNomor makes none, so counterOf returns a null string.
    QTest::newRow("without a counter row nothing is made") << QString() << "0000012" << 7 << QString();
}

void TestMyProcedure::updateNomor()
{
    QFETCH(QString, counter);
    QFETCH(QString, used);
    QFETCH(int, lebar);
    QFETCH(QString, after);
    if (!counter.isNull()) {
        setCounter(QStringLiteral("PBL"), 5, 2015, counter);
    }
    // Another month of the same type and another type of the same month must stay at 0000002. Only
    // the exact row may change.
    setCounter(QStringLiteral("PBL"), 6, 2015, QStringLiteral("0000002"));
    setCounter(QStringLiteral("PNJ"), 5, 2015, QStringLiteral("0000002"));

    // Month and year are passed as text, "05" and "2015".
    UpdateNomor(QStringLiteral("05"), QStringLiteral("2015"), QStringLiteral("PBL"), lebar, used,
                QStringLiteral("*"));

    QCOMPARE(counterOf(QStringLiteral("PBL"), 5, 2015), after);
    QCOMPARE(counterOf(QStringLiteral("PBL"), 6, 2015), QStringLiteral("0000002"));
    QCOMPARE(counterOf(QStringLiteral("PNJ"), 5, 2015), QStringLiteral("0000002"));
}

void TestMyProcedure::updateNomorNeverMovesBackForALaterFinisher()
{
    setCounter(QStringLiteral("PNJ"), 5, 2015, QStringLiteral("0000010"));
    UpdateNomor(QStringLiteral("05"), QStringLiteral("2015"), QStringLiteral("PNJ"), 7,
                QStringLiteral("0000015"), QStringLiteral("*"));
    // Used 15 is above counter 10, so the counter becomes 16.
    QCOMPARE(counterOf(QStringLiteral("PNJ"), 5, 2015), QStringLiteral("0000016"));
    UpdateNomor(QStringLiteral("05"), QStringLiteral("2015"), QStringLiteral("PNJ"), 7,
                QStringLiteral("0000012"), QStringLiteral("*"));
    // A later caller finishing with the smaller number 12 leaves 16, so the counter never moves
    // back.
    QCOMPARE(counterOf(QStringLiteral("PNJ"), 5, 2015), QStringLiteral("0000016"));
}

void TestMyProcedure::daftarNomorReservesOnce()
{
    const QString nomor = QStringLiteral("0000001/05/QZ/2015");
    MyUser = QStringLiteral("SA");
    // DaftarNomor returns false when it makes the reservation and true when the number is already
    // taken.
    QVERIFY(!DaftarNomor(QStringLiteral("PNJ"), nomor));
    // A successful reservation shows no message.
    QCOMPARE(recorder().texts(), QStringList());
    QCOMPARE(reservationHolder(QStringLiteral("PNJ"), nomor), QStringLiteral("SA"));

    // The same user asking again, or anyone else, finds it taken.
    QVERIFY(DaftarNomor(QStringLiteral("PNJ"), nomor));
    MyUser = QStringLiteral("BUDI");
    QVERIFY(DaftarNomor(QStringLiteral("PNJ"), nomor));
    // Each refused call records one message naming the holder, SA, whoever asked.
    QCOMPARE(recorder().texts(), QStringList({heldOnThisMachine(QStringLiteral("SA")), heldOnThisMachine(QStringLiteral("SA"))}));
    QCOMPARE(reservationHolder(QStringLiteral("PNJ"), nomor), QStringLiteral("SA"));

    // The same number under another type is a different reservation.
    QVERIFY(!DaftarNomor(QStringLiteral("SO"), nomor));

    // Once released, the number can be reserved again.
    HapusDaftarNomor(QStringLiteral("PNJ"), nomor);
    // Releasing the PNJ reservation leaves the SO one alone.
    QCOMPARE(reservationHolder(QStringLiteral("PNJ"), nomor), QString());
    QCOMPARE(reservationHolder(QStringLiteral("SO"), nomor), QStringLiteral("BUDI"));
    QVERIFY(!DaftarNomor(QStringLiteral("PNJ"), nomor));
    QCOMPARE(reservationHolder(QStringLiteral("PNJ"), nomor), QStringLiteral("BUDI"));
    // The last reservation succeeded without a message, so only the two earlier messages are
    // recorded.
    QCOMPARE(recorder().texts().size(), 2);
}

void TestMyProcedure::daftarNomorLosesARaceToAnotherWorkstation()
{
    const QString nomor = QStringLiteral("0000007/05/QZ/2015");
    MyUser = QStringLiteral("SA");
    OtherWorkstation other(TestDb::currentUrl(), QStringLiteral("PNJ"), nomor);
    other.start();
    other.reserved.acquire();
    if (!other.error.isEmpty()) {
        other.finish();
        QFAIL(qPrintable(other.error));
    }
    // Released just before DaftarNomor: the other session then waits until this one blocks on the
    // row before it commits.
    other.goOn.release();

    // DaftarNomor blocks on the uncommitted row and, once it is committed, reports the number as
    // taken rather than failing with an error.
    const bool taken = DaftarNomor(QStringLiteral("PNJ"), nomor);
    other.finish();
    QVERIFY2(other.error.isEmpty(), qPrintable(other.error));

    QVERIFY(taken);
    // The message names LAIN at KASIR-2, from the other session's row, not this machine.
    QCOMPARE(recorder().texts(), QStringList({QStringLiteral("Nomor Masih dipakai !\nDipakai oleh LAIN di komputer KASIR-2")}));
    QCOMPARE(reservationHolder(QStringLiteral("PNJ"), nomor), QStringLiteral("LAIN"));
}

// A program that crashes, or whose workstation loses power, takes its session with it: the number
// it held is free for the next workstation, without anyone clearing it.
void TestMyProcedure::reservationOfAKilledProgramIsFree()
{
    const QString nomor = QStringLiteral("0000003/05/QZ/2015");
    MyUser = QStringLiteral("SA");
    OtherProgram other(QStringLiteral("BUDI"));
    // While the other program runs, its reservation stands, and SA is refused with a message
    // naming BUDI.
    QCOMPARE(other.reserve(QStringLiteral("PNJ"), nomor), QStringLiteral("reserved"));
    QVERIFY(DaftarNomor(QStringLiteral("PNJ"), nomor));
    QCOMPARE(recorder().texts(), QStringList{heldOnThisMachine(QStringLiteral("BUDI"))});

    other.kill();
    // The server notices the closed connection in its own time.
    QTRY_COMPARE_WITH_TIMEOUT(TestSql::count(QStringLiteral("select * from dbNOMORPK where sesi_hidup(sesi)=1")), 0, 30000);
    // Once no live session holds the number, SA reserves it over the leftover row, and no further
    // message is shown.
    QVERIFY(!DaftarNomor(QStringLiteral("PNJ"), nomor));
    QCOMPARE(reservationHolder(QStringLiteral("PNJ"), nomor), QStringLiteral("SA"));
    QCOMPARE(recorder().texts().size(), 1);
}

// The month's counter is made by another workstation between this one's look and its insert,
// while this one is inside a transaction: the insert must leave that row alone without an error
// (on PostgreSQL a failed statement would spoil the whole transaction).
void TestMyProcedure::ambilNomorInATransactionMeetsACounterMadeMeanwhile()
{
    // The other session writes May 2015's PBL counter with 0000009 and keeps it uncommitted.
    OtherWorkstation other(TestDb::currentUrl(),
                           QStringLiteral("insert into dbnomor (tipe,ppn,nomor,bulan,tahun) values ('PBL','*','0000009',5,2015)"), QVariantList{});
    other.start();
    other.reserved.acquire();
    if (!other.error.isEmpty()) {
        other.finish();
        QFAIL(qPrintable(other.error));
    }
    other.goOn.release();
    QString nomor, ppnOut, tipeOut;
    {
        DbTransaction t(DM->MyStock);
        // AmbilNomor's look finds no row, and its insert meets the committed one. It must then
        // propose 0000009 from that row instead of 0000001, without an error.
        QVERIFY(AmbilNomor(5, 2015, QStringLiteral("PBL"), nomor, ppnOut, tipeOut, QStringLiteral("*")));
        // A further statement in the same transaction must still succeed.
        exec(QStringLiteral("insert into dbNOMORPK (tipe,NoBukti,pemakai) values ('PBL', :0, 'SA')"), {nomor});
        t.commit();
    }
    other.finish();
    QVERIFY2(other.error.isEmpty(), qPrintable(other.error));
    QCOMPARE(nomor, QStringLiteral("0000009"));
    QCOMPARE(reservationHolder(QStringLiteral("PBL"), nomor), QStringLiteral("SA"));
}

void TestMyProcedure::refusedReservationWritesShowTheirMessage()
{
    const QString nomor = QStringLiteral("0000001/05/2015");
    MyUser = QStringLiteral("SA");
    QVERIFY(!DaftarNomor(QStringLiteral("PBL"), nomor));

    // With deletes refused, HapusDaftarNomor shows its failure message, and SA still holds the
    // number.
    refuseOnReservations(QStringLiteral("DELETE"));
    HapusDaftarNomor(QStringLiteral("PBL"), nomor);
    const QString refused = QStringLiteral("\nDatabase menolak perubahan ini (rincian di log program)");
    QCOMPARE(recorder().texts(), QStringList({QStringLiteral("Hapus Daftar Nomor Gagal !") + refused}));
    QCOMPARE(reservationHolder(QStringLiteral("PBL"), nomor), QStringLiteral("SA"));

    recorder().clear();
    // With inserts refused, DaftarNomor returns false and shows the matching failure message.
    refuseOnReservations(QStringLiteral("INSERT"));
    QVERIFY(!DaftarNomor(QStringLiteral("PBL"), QStringLiteral("0000002/05/2015")));
    QCOMPARE(recorder().texts(), QStringList({QStringLiteral("Proses Daftar Nomor Gagal !") + refused}));
}

void TestMyProcedure::nomorSuratJalan()
{
    // The working period is May 2015. The June counter shows that other months are left alone.
    MyBulan = QStringLiteral("05");
    MyTahun = QStringLiteral("2015");
    setCounter(QStringLiteral("NSJ"), 6, 2015, QStringLiteral("0042"));

    QString nomor;
    AmbilNomorSJ(nomor);
    // The number is the four-digit sequence, then the month, then "-" and the two-digit year:
    // 0001, 05 and -15 give "000105-15". May's counter row is made at 0001.
    QCOMPARE(nomor, QStringLiteral("000105-15"));
    QCOMPARE(counterOf(QStringLiteral("NSJ"), 5, 2015), QStringLiteral("0001"));
    // A number is held until it is given back; one held by another program or carried by a stored
    // sale is passed over.
    AmbilNomorSJ(nomor);
    QCOMPARE(nomor, QStringLiteral("000205-15"));
    OtherProgram other(QStringLiteral("BUDI"));
    // 0001 and 0002 are held, so the other program gets 0003.
    QCOMPARE(other.takeDeliveryNote(), QStringLiteral("000305-15"));
    // A stored sale carrying 000405-15 makes 0004 unavailable.
    exec(QStringLiteral("insert into dbJual (NoBukti, NoSjln) values ('0000001/05/QZ/2015', '000405-15')"));
    // Giving back 0001 makes it the first free number again.
    HapusDaftarNomor(TipeSuratJalan, QStringLiteral("000105-15"));
    AmbilNomorSJ(nomor);
    QCOMPARE(nomor, QStringLiteral("000105-15"));
    AmbilNomorSJ(nomor);
    // 0002 and 0003 are held and 0004 is in a sale, so the next is 0005. Taking numbers does not
    // change May's counter, which stays 0001.
    QCOMPARE(nomor, QStringLiteral("000505-15"));
    QCOMPARE(counterOf(QStringLiteral("NSJ"), 5, 2015), QStringLiteral("0001"));

    // UpdateNomorSJ with 0007 moves May's counter to 0008, so the next number starts there.
    UpdateNomorSJ(QStringLiteral("0007"));
    AmbilNomorSJ(nomor);
    QCOMPARE(nomor, QStringLiteral("000805-15"));
    QCOMPARE(counterOf(QStringLiteral("NSJ"), 6, 2015), QStringLiteral("0042"));
    // June's row keeps 0042, so there are exactly two NSJ rows.
    QCOMPARE(TestSql::count(QStringLiteral("select * from dbnomor where tipe=:0"), {QStringLiteral("NSJ")}), 2);
}

// Two workstations taking delivery-note numbers at the same moment never get the same one.
void TestMyProcedure::deliveryNotesTakenAtOnceDiffer()
{
    // 0001 sits in a stored sale, so both workstations must start after it.
    exec(QStringLiteral("insert into dbJual (NoBukti, NoSjln) values ('0000001/05/QZ/2015', '000105-15')"));
    const DatabaseUrl url = TestDb::currentUrl();
    constexpr int Each = 5;
    QSemaphore ready, done, leave;
    QStringList taken[2];
    QString errors[2];
    const auto workstation = [&](int who) {
        Connection c;
        try {
            c.open(url);
            // A two-thread barrier. Each releases one permit and then takes two, so the first to
            // arrive waits for the other. Whoever passes gives both back so the other can pass
            // too: the count goes 1, 2, 0, 2, 0, 2.
            ready.release();
            ready.acquire(2);   // both are connected: off they go
            ready.release(2);
            for (int i = 0; i < Each; ++i) {
                taken[who] << Reservations::reserveFirstFree(c, TipeSuratJalan, QStringLiteral("0001"), QStringLiteral("05-15"),
                                                             {QStringLiteral("dbJual"), QStringLiteral("NoSjln")},
                                                             QStringLiteral("KASIR%1").arg(who));
            }
        } catch (const std::exception &e) {
            errors[who] = QString::fromUtf8(e.what());
            // On an error the two permits are released, so the other thread is not left waiting at
            // the barrier forever.
            ready.release(2);
        }
        done.release();
        leave.acquire();   // the numbers stay held until both have taken theirs
    };
    std::unique_ptr<QThread> threads[]{std::unique_ptr<QThread>(QThread::create(workstation, 0)),
                                       std::unique_ptr<QThread>(QThread::create(workstation, 1))};
    for (auto &t : threads) { t->start(); }
    // Both workstations have taken all their numbers before either is allowed to close its
    // connection.
    done.acquire(2);
    leave.release(2);
    for (auto &t : threads) { t->wait(); }
    QVERIFY2(errors[0].isEmpty() && errors[1].isEmpty(), qPrintable(errors[0] + errors[1]));

    QStringList all = taken[0] + taken[1];
    std::sort(all.begin(), all.end());
    QStringList expected;
    // The expected numbers are 0002 to 0011, ten in all, each followed by "05-15". Any number
    // handed out twice would break the sorted comparison.
    for (int n = 2; n < 2 + 2 * Each; ++n) { expected << QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')) + QStringLiteral("05-15"); }
    QCOMPARE(all, expected);
}

void TestMyProcedure::nomorSuratJalanOnlyMovesForward_data()
{
    QTest::addColumn<QString>("used");
    QTest::addColumn<QString>("counter");
    // The counter starts at 0005: used 0007 moves it to 0008, and 0002 leaves it at 0005.
    QTest::newRow("finishing a later sale advances it") << "0007" << "0008";
    QTest::newRow("finishing an older sale of the month leaves it") << "0002" << "0005";
    QTest::newRow("a number that is not a number leaves it") << "AB12" << "0005";
    QTest::newRow("an empty number leaves it") << "" << "0005";
}

// Delivery-note numbers are never handed out twice: the counter only moves forward.
void TestMyProcedure::nomorSuratJalanOnlyMovesForward()
{
    QFETCH(QString, used);
    QFETCH(QString, counter);
    MyBulan = QStringLiteral("05");
    MyTahun = QStringLiteral("2015");
    setCounter(QStringLiteral("NSJ"), 5, 2015, QStringLiteral("0005"));
    UpdateNomorSJ(used);
    QCOMPARE(counterOf(QStringLiteral("NSJ"), 5, 2015), counter);
}

// ---- period, lock and login checks ----------------------------------------------------------

void TestMyProcedure::cekPeriode_data()
{
    QTest::addColumn<QString>("pemakai");
    QTest::addColumn<QDate>("tanggal");
    QTest::addColumn<bool>("sesuai");

    QTest::newRow("a day in the user's month") << "SA" << QDate(2015, 5, 20) << true;
    QTest::newRow("the last day of the month") << "SA" << QDate(2015, 5, 31) << true;
    QTest::newRow("the user name in lower case") << "sa" << QDate(2015, 5, 1) << true;
    QTest::newRow("the next month") << "SA" << QDate(2015, 6, 1) << false;
    QTest::newRow("the same month a year later") << "SA" << QDate(2016, 5, 1) << false;
    QTest::newRow("another user's month") << "BUDI" << QDate(2015, 5, 20) << false;
}

void TestMyProcedure::cekPeriode()
{
    QFETCH(QString, pemakai);
    QFETCH(QDate, tanggal);
    QFETCH(bool, sesuai);
    // Only two period rows remain: SA in 05/2015 and BUDI in 06/2015.
    exec(QStringLiteral("delete from dbPeriode"));
    exec(QStringLiteral("insert into dbPeriode (pemakai, Bulan, Tahun) values (:0, :1, :2)"),
         {QStringLiteral("SA"), QStringLiteral("05"), QStringLiteral("2015")});
    exec(QStringLiteral("insert into dbPeriode (pemakai, Bulan, Tahun) values (:0, :1, :2)"),
         {QStringLiteral("BUDI"), QStringLiteral("06"), QStringLiteral("2015")});
    // True only when the date's month and year equal the user's row; the user name is matched in
    // any case.
    QCOMPARE(CekPeriode(pemakai, tanggal), sesuai);
}

void TestMyProcedure::cekLockPeriode_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("locked");

    // The month and year come from the suffix either way, whether or not a middle part such as QZ
    // or SO sits between them.
    QTest::newRow("a plain suffix of a locked month") << "/05/2015" << true;
    QTest::newRow("a sales suffix of a locked month") << "/05/QZ/2015" << true;
    QTest::newRow("a sales-order suffix of a locked month") << "/05/SO/2015" << true;
    QTest::newRow("an open month") << "/06/2015" << false;
    QTest::newRow("a sales suffix of an open month") << "/06/QZ/2015" << false;
    QTest::newRow("the locked month of another year") << "/05/QZ/2016" << false;
}

void TestMyProcedure::cekLockPeriode()
{
    QFETCH(QString, suffix);
    QFETCH(bool, locked);
    // The locked periods are 05/2015 and 06/2016, so 06/2015 and 05/2016 are open.
    exec(QStringLiteral("insert into dbLockPeriode (Bulan, Tahun) values (:0, :1)"),
         {QStringLiteral("05"), QStringLiteral("2015")});
    exec(QStringLiteral("insert into dbLockPeriode (Bulan, Tahun) values (:0, :1)"),
         {QStringLiteral("06"), QStringLiteral("2016")});
    QCOMPARE(CekLockPeriode(suffix), locked);
}

void TestMyProcedure::cekPeriodeUser()
{
    exec(QStringLiteral("delete from dbPeriode"));
    exec(QStringLiteral("insert into dbPeriode (pemakai, Bulan, Tahun) values (:0, :1, :2)"),
         {QStringLiteral("SA"), QStringLiteral("05"), QStringLiteral("2015")});
    MyBulan = QStringLiteral("01");
    MyTahun = QStringLiteral("2020");

    // BUDI has no period row, so the call returns false and leaves MyBulan and MyTahun untouched.
    QVERIFY(!CekPeriodeUser(QStringLiteral("BUDI")));
    QCOMPARE(MyBulan, QStringLiteral("01"));
    QCOMPARE(MyTahun, QStringLiteral("2020"));

    // SA's row is found, and its month and year are copied into MyBulan and MyTahun.
    QVERIFY(CekPeriodeUser(QStringLiteral("SA")));
    QCOMPARE(MyBulan, QStringLiteral("05"));
    QCOMPARE(MyTahun, QStringLiteral("2015"));
}

void TestMyProcedure::cekPassword_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("SA with its password") << "SA" << "sa-secret" << true;
    QTest::newRow("SA typed in lower case") << "sa" << "sa-secret" << true;
    QTest::newRow("the password in another case") << "SA" << "SA-SECRET" << false;
    QTest::newRow("an empty password") << "SA" << "" << false;
    QTest::newRow("another user's password") << "SA" << "budi-pw" << false;
    QTest::newRow("the other user with his own") << "budi" << "budi-pw" << true;
    QTest::newRow("an unknown user") << "NOBODY" << "sa-secret" << false;
    // KOSONG's stored UID is null and LAMA's is plain text. Neither is accepted, even with the
    // matching text typed.
    QTest::newRow("an empty stored password matches nothing") << "KOSONG" << "" << false;
    QTest::newRow("a password kept in the clear is not accepted") << "LAMA" << "lama-pw" << false;
}

void TestMyProcedure::cekPassword()
{
    QFETCH(QString, userId);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    addUser(QStringLiteral("BUDI"), Passwords::hash(QStringLiteral("budi-pw")), 0);
    addUser(QStringLiteral("KOSONG"), QString(), 0);
    addUser(QStringLiteral("LAMA"), QStringLiteral("lama-pw"), 0);
    QCOMPARE(CekPassword(userId, password), accepted);
}

void TestMyProcedure::cekPassSupervisor_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("approved");

    QTest::newRow("SA's password") << "sa-secret" << true;
    QTest::newRow("the second supervisor's password") << "spv-pw" << true;
    // BUDI's correct password does not approve, because his Tingkat is 0, while SPV's Tingkat 1
    // does.
    QTest::newRow("a clerk's password") << "budi-pw" << false;
    // KOSONG has Tingkat 1 but no stored password, and an empty entry still approves nothing.
    QTest::newRow("an empty password") << "" << false;
    QTest::newRow("a wrong password") << "spv-p" << false;
}

void TestMyProcedure::cekPassSupervisor()
{
    QFETCH(QString, password);
    QFETCH(bool, approved);
    addUser(QStringLiteral("SPV"), Passwords::hash(QStringLiteral("spv-pw")), 1);
    addUser(QStringLiteral("BUDI"), Passwords::hash(QStringLiteral("budi-pw")), 0);
    addUser(QStringLiteral("KOSONG"), QString(), 1);
    QCOMPARE(CekPassSupervisor(password), approved);
}

// ---- look-ups -----------------------------------------------------------------------------

void TestMyProcedure::cariKode_data()
{
    QTest::addColumn<QString>("tabel");
    QTest::addColumn<QString>("kolom");
    QTest::addColumn<QString>("nilai");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("hasil1");
    QTest::addColumn<QString>("hasil2");

    QTest::newRow("a code") << "dbCustomer" << "KodeCust" << "C3" << true << "C3" << "Gamma";
    QTest::newRow("a code typed in lower case") << "dbCustomer" << "KodeCust" << "c3" << true << "C3"
                                               << "Gamma";
    // Two customers are in Bandung, and the first, C1 Alpha, is returned.
    QTest::newRow("several rows give the first") << "dbCustomer" << "Kota" << "Bandung" << true
                                                 << "C1" << "Alpha";
    QTest::newRow("names in another case") << "DBCUSTOMER" << "kodecust" << "C2" << true << "C2"
                                           << "Beta";
    QTest::newRow("an unknown code") << "dbCustomer" << "KodeCust" << "C9" << false << "" << "";
    // The value is only compared as text, so the quote finds no customer and no row is changed.
    QTest::newRow("a quote in the value is only text")
        << "dbCustomer" << "KodeCust" << "C1' or '1'='1" << false << "" << "";
}

void TestMyProcedure::cariKode()
{
    QFETCH(QString, tabel);
    QFETCH(QString, kolom);
    QFETCH(QString, nilai);
    QFETCH(bool, found);
    QFETCH(QString, hasil1);
    QFETCH(QString, hasil2);
    const QString insert = QStringLiteral("insert into dbCustomer (KodeCust, NamaCust, Kota) values (:0, :1, :2)");
    exec(insert, {QStringLiteral("C1"), QStringLiteral("Alpha"), QStringLiteral("Bandung")});
    exec(insert, {QStringLiteral("C2"), QStringLiteral("Beta"), QStringLiteral("Bandung")});
    exec(insert, {QStringLiteral("C3"), QStringLiteral("Gamma"), QStringLiteral("Jakarta")});
    // Preset so the test shows that CariKode overwrites both, with empty strings when nothing is
    // found.
    HasilCari1 = HasilCari2 = QStringLiteral("from before");

    QCOMPARE(CariKode(tabel, kolom, nilai), found);
    QCOMPARE(HasilCari1, hasil1);
    QCOMPARE(HasilCari2, hasil2);
    if (found) {
        // Callers read further columns of the found row from QuCari.
        QCOMPARE(DM->QuCari.fieldByName(QStringLiteral("KodeCust")).asString(), hasil1);
        QVERIFY(DM->QuCari.hasField(QStringLiteral("Kota")));
    }
}

void TestMyProcedure::cariKodeRefusesNamesThatAreNotPlain_data()
{
    QTest::addColumn<QString>("tabel");
    QTest::addColumn<QString>("kolom");

    QTest::newRow("a statement after the table") << "dbCustomer; delete from dbCustomer" << "KodeCust";
    QTest::newRow("a condition in the column") << "dbCustomer" << "KodeCust=KodeCust or KodeCust";
    QTest::newRow("a second table") << "dbCustomer, dbFlpass" << "KodeCust";
    QTest::newRow("a quoted table") << "\"dbCustomer\"" << "KodeCust";
    QTest::newRow("a name with a space") << "dbCustomer c" << "KodeCust";
    QTest::newRow("a name starting with a digit") << "1dbCustomer" << "KodeCust";
    QTest::newRow("an empty table") << "" << "KodeCust";
    QTest::newRow("an empty column") << "dbCustomer" << "";
}

void TestMyProcedure::cariKodeRefusesNamesThatAreNotPlain()
{
    QFETCH(QString, tabel);
    QFETCH(QString, kolom);
    exec(QStringLiteral("insert into dbCustomer (KodeCust, NamaCust) values (:0, :1)"),
         {QStringLiteral("C1"), QStringLiteral("Alpha")});
    // A first successful search leaves a row and its results behind, so the later checks prove the
    // refused names clear them.
    QVERIFY(CariKode(QStringLiteral("dbCustomer"), QStringLiteral("KodeCust"), QStringLiteral("C1")));

    QVERIFY(!CariKode(tabel, kolom, QStringLiteral("C1")));
    QCOMPARE(HasilCari1, QString());
    QCOMPARE(HasilCari2, QString());
    QVERIFY(!DM->QuCari.isActive()); // no stale row is left to read
    // The table still holds its one row, so nothing carried in the names was run.
    QCOMPARE(TestSql::count(QStringLiteral("select * from dbCustomer")), 1);
}

void TestMyProcedure::cekDataBindsParametersInOrder()
{
    const QString insert = QStringLiteral("insert into dbCustomer (KodeCust, NamaCust, Kota) values (:0, :1, :2)");
    exec(insert, {QStringLiteral("C1"), QStringLiteral("Alpha"), QStringLiteral("Bandung")});
    exec(insert, {QStringLiteral("C2"), QStringLiteral("Beta"), QStringLiteral("Jakarta")});
    const QString sql = QStringLiteral("select * from dbCustomer where Kota=:0 and NamaCust=:1");
    Query query(DM->MyStock);
    query.add(QStringLiteral("select * from dbGudang")); // replaced, not extended

    // Parameters bind by position: :0 is Jakarta and :1 is Beta, which finds C2. Swapping them, or
    // pairing Bandung with Beta, finds nothing.
    QVERIFY(CekData(sql, {QStringLiteral("Jakarta"), QStringLiteral("Beta")}, query));
    QCOMPARE(query.fieldByName(QStringLiteral("KodeCust")).asString(), QStringLiteral("C2"));
    QVERIFY(!CekData(sql, {QStringLiteral("Beta"), QStringLiteral("Jakarta")}, query));
    QVERIFY(!CekData(sql, {QStringLiteral("Bandung"), QStringLiteral("Beta")}, query));
}

// ---- text, date and pause -------------------------------------------------------------------

void TestMyProcedure::isiNol_data()
{
    QTest::addColumn<QString>("teks");
    QTest::addColumn<int>("lebar");
    QTest::addColumn<QString>("hasil");

    QTest::newRow("short text is padded") << "12" << 4 << "0012";
    QTest::newRow("text of the width stays") << "1234" << 4 << "1234";
    QTest::newRow("longer text is never cut") << "12345" << 4 << "12345";
    QTest::newRow("a running number") << "13" << 7 << "0000013";
    QTest::newRow("empty text becomes zeros") << "" << 3 << "000";
}

void TestMyProcedure::isiNol()
{
    QFETCH(QString, teks);
    QFETCH(int, lebar);
    QFETCH(QString, hasil);
    QString out = QStringLiteral("before");
    // out starts as "before", so each row proves the result replaces it.
    IsiNol(teks, lebar, out);
    QCOMPARE(out, hasil);
}

void TestMyProcedure::ambilBulanTahun_data()
{
    QTest::addColumn<QString>("bagian");
    QTest::addColumn<QDate>("tanggal");
    QTest::addColumn<QString>("hasil");

    QTest::newRow("month of 3 March has a leading zero") << "BULAN" << QDate(2015, 3, 3) << "03";
    QTest::newRow("month of December") << "BULAN" << QDate(2015, 12, 31) << "12";
    QTest::newRow("year") << "TAHUN" << QDate(2015, 3, 3) << "2015";
    // Only BULAN and TAHUN are handled. HARI leaves out as it was.
    QTest::newRow("any other part leaves the text") << "HARI" << QDate(2015, 3, 3) << "before";
}

void TestMyProcedure::ambilBulanTahun()
{
    QFETCH(QString, bagian);
    QFETCH(QDate, tanggal);
    QFETCH(QString, hasil);
    QString out = QStringLiteral("before");
    AmbilBulanTahun(bagian, out, tanggal);
    QCOMPARE(out, hasil);
}

void TestMyProcedure::tundaLetsPendingEventsRun()
{
    bool ran = false;
    // Queued, so the lambda runs only when this thread processes events; Tunda(20) must do so
    // before it returns.
    QMetaObject::invokeMethod(this, [&ran] { ran = true; }, Qt::QueuedConnection);
    Tunda(20);
    QVERIFY(ran);
}

void TestMyProcedure::workingDay_data()
{
    QTest::addColumn<QString>("period");   // "MM/YYYY", empty for none
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("day");
    QTest::newRow("today inside the working month") << "01/2024" << QDate(2024, 1, 17) << QDate(2024, 1, 17);
    // A today after the working month gives that month's last day, 31 January 2024.
    QTest::newRow("today after it: its last day") << "01/2024" << QDate(2026, 12, 14) << QDate(2024, 1, 31);
    QTest::newRow("today before it: its last day, in a leap February") << "02/2024" << QDate(2023, 5, 2) << QDate(2024, 2, 29);
    QTest::newRow("no working period: today") << "" << QDate(2026, 12, 14) << QDate(2026, 12, 14);
}

// The day new entries start on.
void TestMyProcedure::workingDay()
{
    QFETCH(QString, period);
    QFETCH(QDate, today);
    QFETCH(QDate, day);
    // "01/2024" gives "01" and "2024". An empty period gives empty strings and an invalid
    // MyTglPeriode.
    MyBulan = period.section('/', 0, 0);
    MyTahun = period.section('/', 1, 1);
    MyTglPeriode = period.isEmpty() ? QDate() : QDate(MyTahun.toInt(), MyBulan.toInt(), 1);
    // The leading :: calls the free function workingDay, not this test slot of the same name.
    QCOMPARE(::workingDay(today), day);
}

QTEST_GUILESS_MAIN(TestMyProcedure)
#include "tst_myprocedure.moc"

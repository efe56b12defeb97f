#include "data/MyProcedure.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/Passwords.h"
#include "data/procedures/Reservations.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

QString HasilCari1;
QString HasilCari2;
const QString TipeSuratJalan = QStringLiteral("NSJ");

namespace {

// Closes the query and starts a new statement on it.
Query &restart(Query &q)
{
    q.close();
    q.clear();
    return q;
}

void selectCounter(int bulan, int tahun, const QString &tipe, const QString &ppn)
{
    Query &q = restart(DM->QuNomor);
    q.add(QStringLiteral("Select *"));
    q.add(QStringLiteral("From dbNOMOR"));
    q.add(QStringLiteral("Where tipe =:0 and PPN =:1 and Bulan=:2 and tahun=:3"));
    q.add(QStringLiteral("Order by Tipe"));
    q.setParam(0, tipe);
    q.setParam(1, ppn);
    q.setParam(2, bulan);
    q.setParam(3, tahun);
    q.open();
}

void selectSuratJalanCounter()
{
    Query &q = restart(DM->QuCari);
    q.add(QStringLiteral("select nomor from dbnomor where tipe=:0 and bulan=:1 and tahun=:2"));
    q.setParam(0, TipeSuratJalan);
    q.setParam(1, MyBulan.toInt());
    q.setParam(2, MyTahun.toInt());
    q.open();
}

// The two year digits of a delivery-note number: "2015" gives "15".
QString shortYear()
{
    return MyTahun.mid(2, 2);
}

// True when the typed password verifies against the stored hash of any row read.
bool anyPasswordMatches(Query &users, const QString &password)
{
    for (users.first(); !users.eof(); users.next()) {
        if (Passwords::verify(users.fieldByName(QStringLiteral("UID")).asString(), password)) {
            return true;
        }
    }
    return false;
}

bool isPlainIdentifier(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Counters and reservations

bool AmbilNomor(int bulan, int tahun, const QString &tipe, QString &nomor, QString &ppnOut,
                QString &tipeOut, const QString &ppn)
{
    selectCounter(bulan, tahun, tipe, ppn);
    if (DM->QuNomor.isEmpty()) {
        Query &insert = restart(DM->QuCari);
        insert.add(QStringLiteral("insert into dbNomor(Bulan,Tahun,tipe,ppn,nomor)"));
        insert.add(QStringLiteral("values(:0,:1,:2,:3,:4)"));
        // Another workstation may create the same month's counter at the same moment: the
        // statement then leaves its row alone, and the select below reads it.
        insert.add(QStringLiteral("on conflict (tipe, ppn, bulan, tahun) do nothing"));
        insert.setParam(0, bulan);
        insert.setParam(1, tahun);
        insert.setParam(2, tipe);
        insert.setParam(3, ppn);
        insert.setParam(4, QStringLiteral("0000001"));
        insert.exec();
        selectCounter(bulan, tahun, tipe, ppn);
    }
    if (DM->QuNomor.isEmpty()) {
        nomor.clear();
        ppnOut.clear();
        tipeOut.clear();
        return false;
    }
    nomor = DM->QuNomor.fieldByName(QStringLiteral("Nomor")).asString();
    tipeOut = DM->QuNomor.fieldByName(QStringLiteral("Tipe")).asString();
    ppnOut = DM->QuNomor.fieldByName(QStringLiteral("PPn")).asString();
    return true;
}

void UpdateNomor(const QString &bulan, const QString &tahun, const QString &tipe, int lebar,
                 const QString &nomorDipakai, const QString &ppn)
{
    bool isNumber = false;
    const long long dipakai = nomorDipakai.toLongLong(&isNumber);
    if (!isNumber) {
        return;
    }
    QString berikut;
    IsiNol(QString::number(dipakai + 1), lebar, berikut);

    // The counter only moves forward: a document saved with a number below the counter leaves it
    // alone. The comparison sits in the update itself, so two users finishing at the same moment
    // can never move the counter backwards, whatever order their statements reach the database.
    Query &q = restart(DM->DaftarNO);
    q.add(QStringLiteral("Update dbNOMOR"));
    q.add(QStringLiteral("Set Nomor =:0"));
    q.add(QStringLiteral("Where (Tipe =:1) and (PPn =:2) and Bulan=:3 and tahun=:4"));
    q.add(QStringLiteral("and cast(Nomor as integer) <= :5"));
    q.setParam(0, berikut);
    q.setParam(1, tipe);
    q.setParam(2, ppn);
    q.setParam(3, bulan.toInt());
    q.setParam(4, tahun.toInt());
    q.setParam(5, dipakai);
    q.exec();
}

bool DaftarNomor(const QString &tipe, const QString &noBukti)
{
    std::optional<Reservations::Holder> holder;
    try {
        // One statement reserves the number or finds it held; a reservation whose session is gone
        // (a workstation that crashed or lost its connection) is taken over.
        holder = Reservations::reserve(DM->MyStock, tipe, noBukti, MyUser);
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("DaftarNomor"), .message = QStringLiteral("Proses Daftar Nomor Gagal !"),
                                .icon = Messages::Icon::Information});
        return false;
    }
    if (!holder) { return false; }
    Messages::info(QStringLiteral("Nomor Masih dipakai !\nDipakai ") + Reservations::heldBy(*holder));
    return true;
}

void HapusDaftarNomor(const QString &tipe, const QString &noBukti)
{
    // Only this session's reservation goes: one that another workstation took over meanwhile is
    // theirs.
    try {
        Reservations::release(DM->MyStock, tipe, noBukti);
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("HapusDaftarNomor"), .message = QStringLiteral("Hapus Daftar Nomor Gagal !"),
                                .icon = Messages::Icon::Information});
    }
}

void AmbilNomorSJ(QString &nomor)
{
    selectSuratJalanCounter();
    QString counter = QStringLiteral("0001");
    if (!DM->QuCari.isEmpty()) {
        counter = DM->QuCari.fieldByName(QStringLiteral("nomor")).asString().trimmed();
    } else {
        Query &insert = restart(DM->QuNomor);
        insert.add(QStringLiteral("insert into dbnomor (tipe,ppn,nomor,bulan,tahun)"));
        insert.add(QStringLiteral("values(:0,:1,:2,:3,:4)"));
        // Another workstation may create this month's delivery-note counter at the same moment:
        // its row stays, and counts from the same start.
        insert.add(QStringLiteral("on conflict (tipe, ppn, bulan, tahun) do nothing"));
        insert.setParam(0, TipeSuratJalan);
        insert.setParam(1, QStringLiteral("*"));
        insert.setParam(2, counter);
        insert.setParam(3, MyBulan.toInt());
        insert.setParam(4, MyTahun.toInt());
        insert.exec();
    }
    // The counter moves only when a sale is finished: the number is reserved like a document's,
    // so sales entered at the same time never share one, and one a stored sale carries is passed.
    nomor = Reservations::reserveFirstFree(DM->MyStock, TipeSuratJalan, counter, MyBulan + QStringLiteral("-") + shortYear(),
                                           {QStringLiteral("dbJual"), QStringLiteral("NoSjln")}, MyUser);
}

void UpdateNomorSJ(const QString &nomorDipakai)
{
    // As UpdateNomor: the counter only moves forward, in one guarded statement, so finishing an
    // older sale of the month never hands out its delivery-note numbers again; a number that is
    // not a whole number leaves the counter alone.
    bool isNumber = false;
    const long long dipakai = nomorDipakai.trimmed().toLongLong(&isNumber);
    if (!isNumber) {
        return;
    }
    QString berikut;
    IsiNol(QString::number(dipakai + 1), 4, berikut);
    Query &q = restart(DM->QuNomor);
    q.add(QStringLiteral("update dbnomor set nomor=:0 where tipe=:1 and bulan=:2 and tahun=:3"));
    q.add(QStringLiteral("and cast(nomor as integer) <= :4"));
    q.setParam(0, berikut);
    q.setParam(1, TipeSuratJalan);
    q.setParam(2, MyBulan.toInt());
    q.setParam(3, MyTahun.toInt());
    q.setParam(4, dipakai);
    q.exec();
}

// ---------------------------------------------------------------------------------------------
// Period and login checks

StatementRequest periodeRequest(const QString &pemakai, const QDate &tanggal)
{
    QString bulan;
    QString tahun;
    AmbilBulanTahun(QStringLiteral("BULAN"), bulan, tanggal);
    AmbilBulanTahun(QStringLiteral("TAHUN"), tahun, tanggal);
    return {QStringLiteral("Select * from dbPeriode Where pemakai=:0 and Bulan=:1 and tahun=:2"),
            {{QStringLiteral("0"), pemakai}, {QStringLiteral("1"), bulan}, {QStringLiteral("2"), tahun}}, true,
            QStringLiteral("CekPeriode")};
}

StatementRequest lockPeriodeRequest(const QString &suffix)
{
    // "/05/2015" and "/05/QZ/2015" alike: the month follows the first "/", the year ends it.
    return {QStringLiteral("Select * from dbLockPeriode Where Bulan=:0 and Tahun=:1"),
            {{QStringLiteral("0"), suffix.mid(1, 2)}, {QStringLiteral("1"), suffix.right(4)}}, true, QStringLiteral("CekLockPeriode")};
}

bool CekPeriode(const QString &pemakai, const QDate &tanggal)
{
    return !runStatements(DM->MyStock, {periodeRequest(pemakai, tanggal)}).front().rows.empty();
}

bool CekLockPeriode(const QString &suffix)
{
    return !runStatements(DM->MyStock, {lockPeriodeRequest(suffix)}).front().rows.empty();
}

bool CekPassword(const QString &userId, const QString &password)
{
    // Passwords are kept only as hashes: the row is found by user name and the typed password is
    // checked against its hash. An empty stored password matches nothing.
    Query &q = restart(DM->QuCari);
    q.add(QStringLiteral("Select * from dbFlpass"));
    q.add(QStringLiteral("Where UserID=:0"));
    q.setParam(0, userId);
    q.open();
    if (q.isEmpty()) {
        Passwords::verifyAgainstNobody(password);
        return false;
    }
    return anyPasswordMatches(q, password);
}

bool CekPassSupervisor(const QString &password)
{
    // Any supervisor's password approves; each supervisor's hash is tried in turn.
    Query &q = restart(DM->QuCari);
    q.add(QStringLiteral("Select * from dbflpass where Tingkat=1"));
    q.open();
    return anyPasswordMatches(q, password);
}

bool CekPeriodeUser(const QString &pemakai)
{
    Query &q = restart(DM->QuCari);
    q.add(QStringLiteral("Select * from dbPeriode"));
    q.add(QStringLiteral("Where pemakai=:0"));
    q.setParam(0, pemakai);
    q.open();
    if (q.isEmpty()) {
        return false;
    }
    MyBulan = q.fieldByName(QStringLiteral("Bulan")).asString();
    MyTahun = q.fieldByName(QStringLiteral("Tahun")).asString();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Look-ups and queries

bool CariKode(const QString &tabel, const QString &kolom, const QString &nilai)
{
    HasilCari1.clear();
    HasilCari2.clear();
    // Table and column become part of the SQL text, so only plain names are accepted; the
    // callers pass their own constants, never typed text.
    if (!isPlainIdentifier(tabel) || !isPlainIdentifier(kolom)) {
        DM->QuCari.close();
        return false;
    }
    Query &q = restart(DM->QuCari);
    q.add(QStringLiteral("Select * from ") + tabel);
    q.add(QStringLiteral("Where ") + kolom + QStringLiteral(" =:0"));
    q.setParam(0, nilai);
    q.open();
    if (q.isEmpty()) {
        return false;
    }
    q.first();
    HasilCari1 = q.field(0).asString();
    if (q.fieldCount() > 1) {
        HasilCari2 = q.field(1).asString();
    }
    return true;
}

bool CekData(const QString &sql, const QVariantList &parameters, Query &query)
{
    query.prepare({sql}, parameters).open();
    return !query.isEmpty();
}

// ---------------------------------------------------------------------------------------------
// Text and date routines (Terbilang lives in Terbilang.cpp)

void AmbilBulanTahun(const QString &bagian, QString &hasil, const QDate &tanggal)
{
    if (bagian == QLatin1String("BULAN")) {
        hasil = QStringLiteral("%1").arg(tanggal.month(), 2, 10, QLatin1Char('0'));
    } else if (bagian == QLatin1String("TAHUN")) {
        hasil = QString::number(tanggal.year());
    }
}

void IsiNol(const QString &teks, int lebar, QString &hasil)
{
    hasil = teks.size() >= lebar ? teks : QString(lebar - teks.size(), QLatin1Char('0')) + teks;
}

void Tunda(int ms)
{
    QElapsedTimer timer;
    timer.start();
    qint64 left = ms;
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(qMax<qint64>(left, 0)));
        left = ms - timer.elapsed();
        // Wait a moment between rounds instead of spinning the processor.
        if (left > 0) {
            QThread::msleep(static_cast<unsigned long>(qMin<qint64>(left, 5)));
        }
        left = ms - timer.elapsed();
    } while (left > 0);
}

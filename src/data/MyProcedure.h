#pragma once
// The shared routines: document counters and number reservations, period, lock and login
// checks, one-row look-ups, amounts in words and the pause. They work on DM's scratch queries and
// the globals, and answer true/false; messages go through Messages.
#include <QDate>
#include <QString>
#include <QVariantList>

#include "platform/db/Query.h"
class Decimal;

extern QString HasilCari1;
extern QString HasilCari2;

// Counters and reservations
bool AmbilNomor(int bulan, int tahun, const QString &tipe, QString &nomor, QString &ppnOut,
                QString &tipeOut, const QString &ppn);
void UpdateNomor(const QString &bulan, const QString &tahun, const QString &tipe, int lebar,
                 const QString &nomorDipakai, const QString &ppn);
// A reservation holds while the session that made it is open (Reservations). "Nomor Masih dipakai !"
// names the holder in a second line; HapusDaftarNomor gives back only this session's reservation.
bool DaftarNomor(const QString &tipe, const QString &noBukti);
void HapusDaftarNomor(const QString &tipe, const QString &noBukti);
// The type under which delivery-note numbers are counted and reserved.
extern const QString TipeSuratJalan;
// The first delivery-note number of the working period from its counter on that no stored sale
// carries and no open session holds, reserved for this session (HapusDaftarNomor(TipeSuratJalan,
// nomor) gives it back).
void AmbilNomorSJ(QString &nomor);
void UpdateNomorSJ(const QString &nomorDipakai);

// Period and login checks
bool CekPeriode(const QString &pemakai, const QDate &tanggal);
bool CekLockPeriode(const QString &suffix);
// Their statements, for a caller that sends both in one round trip.
StatementRequest periodeRequest(const QString &pemakai, const QDate &tanggal);
StatementRequest lockPeriodeRequest(const QString &suffix);
bool CekPassword(const QString &userId, const QString &password);
bool CekPassSupervisor(const QString &password);
bool CekPeriodeUser(const QString &pemakai);

// Look-ups and queries
bool CariKode(const QString &tabel, const QString &kolom, const QString &nilai);
bool CekData(const QString &sql, const QVariantList &parameters, Query &query);

// Text and date routines
void AmbilBulanTahun(const QString &bagian, QString &hasil, const QDate &tanggal);
void IsiNol(const QString &teks, int lebar, QString &hasil);
void Terbilang(QString &hasil, const Decimal &jumlah);
void Tunda(int ms);

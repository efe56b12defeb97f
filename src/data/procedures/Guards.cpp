/*
 * Enforces, inside the writer's own transaction, the checks every writing procedure keeps: no
 * write into or before a locked month, none into a closed document, master codes that exist and
 * stay until commit, and line figures in range. Month checks and lock changes meet on one
 * PostgreSQL advisory key, taken shared by refuseLockedMonths and exclusively by
 * holdPeriodLocksExclusively. Both locks last only to transaction end, so they hold only when
 * called after the transaction starts. Every refusal goes through refuse as a DbError carrying the
 * clerk's text and the place.
 */
#include "data/procedures/Guards.h"

#include "data/procedures/Documents.h"
#include "data/procedures/ProcSql.h"
#include "data/procedures/StockLedger.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <algorithm>
#include <limits>

namespace Guards {
namespace {

// The advisory lock key of the period locks (the schema's own lock is 4711001).
constexpr int PeriodLocksKey = 4711002;

// Every refusal leaves through here, so callers never see a return after a failed check.
void refuse(const QString &text, const QString &place) { throw DbError(text, place); }

struct MasterTable {
    const char *column;
    const char *table;
    const char *label;
};
// Only these three columns are checked; holdMaster matches a document's column name against them
// case-insensitively.
constexpr MasterTable Masters[] = {
    {"KodeCust", "dbCustomer", "Customer"}, {"KodeSupp", "dbSupplier", "Supplier"}, {"KodeController", "dbController", "Controller"}};

// A column that matches no entry, an empty code or the code "-" passes without a query.
void holdMaster(Connection &c, const QString &column, const QString &code, const QString &place)
{
    const QString key = code.trimmed();
    if (column.isEmpty() || key.isEmpty() || key == u"-") { return; }
    for (const MasterTable &m : Masters) {
        if (column.compare(QLatin1String(m.column), Qt::CaseInsensitive) != 0) { continue; }
        const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2=:0").arg(QLatin1String(m.table), QLatin1String(m.column));
        // Only PostgreSQL takes the key-share row lock; on other engines the plain select only
        // proves the row exists.
        const bool exists =
            !ProcSql::select(c, c.engine() == Engine::Postgres ? sql + QStringLiteral(" FOR KEY SHARE") : sql, {key}).isEmpty();
        if (!exists) { refuse(QStringLiteral("%1 %2 tidak ada").arg(QLatin1String(m.label), key), place); }
        return;
    }
}

// The period's month is padded to two digits, so month 3 of 2024 reads "03/2024".
QString monthText(int period) { return QStringLiteral("%1/%2").arg(bulanOf(period), 2, 10, QLatin1Char('0')).arg(tahunOf(period)); }

} // namespace

QString lockedText() { return QStringLiteral("Periode Sudah Di Kunci !"); }

// The first locked month from `earliest` on (-1 for none) and the latest locked month (-1 for none).
const QString LockedMonthsSql = QStringLiteral(
    "SELECT COALESCE(MIN(CASE WHEN p >= :0 THEN p END), -1) AS firstLocked, COALESCE(MAX(p), -1) AS lastLocked "
    "FROM (SELECT CAST(Tahun AS integer)*12 + CAST(Bulan AS integer) - 1 AS p FROM dbLockPeriode) locks");

int refuseLockedMonths(Connection &c, const std::vector<int> &periods, const QString &place)
{
    // An empty list runs no query and takes no lock, and answers the lowest int as "nothing
    // locked".
    if (periods.empty()) { return std::numeric_limits<int>::min(); }
    const int earliest = *std::min_element(periods.begin(), periods.end());
    // The shared advisory lock is taken before the locks are read, so a lock change in progress is
    // waited for. selectBoth's second result holds the rows of the month query.
    const ProcSql::Rows rows =
        c.engine() == Engine::Postgres
            ? ProcSql::selectBoth(c, QStringLiteral("SELECT pg_advisory_xact_lock_shared(%1)").arg(PeriodLocksKey), {}, LockedMonthsSql,
                                  {earliest})
                  .second
            : ProcSql::select(c, LockedMonthsSql, {earliest});
    const int first = rows.integer(0, QStringLiteral("firstLocked"));
    // firstLocked equal to the earliest month means the written month itself is locked. For
    // example, periods {100, 102} with month 100 locked give this shorter message.
    if (first >= 0 && first == earliest) { refuse(lockedText() + QStringLiteral("\nBulan %1 sudah dikunci.").arg(monthText(first)), place); }
    // A later locked month also refuses. With periods {100, 102} and month 101 locked, firstLocked
    // is 101, and the message names 101 and 100.
    if (first >= 0) {
        refuse(lockedText() + QStringLiteral("\nBulan %1 sudah dikunci; perubahan di %2 akan mengubah stoknya.")
                                  .arg(monthText(first), monthText(earliest)),
               place);
    }
    const int last = rows.integer(0, QStringLiteral("lastLocked"));
    // With only month 90 locked, periods {100} pass and 91 is answered.
    return last >= 0 ? last + 1 : std::numeric_limits<int>::min();
}

std::optional<int> latestLockedPeriod(Connection &c)
{
    // Passing 0 lets the query return lastLocked over all locks, and firstLocked is ignored. No
    // advisory lock is taken here.
    const int last = ProcSql::select(c, LockedMonthsSql, {0}).integer(0, QStringLiteral("lastLocked"));
    return last >= 0 ? std::optional<int>(last) : std::nullopt;
}

void holdPeriodLocksExclusively(Connection &c)
{
    if (c.engine() == Engine::Postgres) { c.execute(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(PeriodLocksKey), QStringLiteral("dbLockPeriode")); }
}

void holdMasters(Connection &c, const DocumentType &doc, const QString &partner, const QString &controller, const QString &place)
{
    holdMaster(c, doc.partner, partner, place);
    holdMaster(c, doc.controller, controller, place);
}

// Any nonzero value refuses, not only 1.
void refuseClosed(int tutup, const QString &noBukti, const QString &place)
{
    if (tutup != 0) {
        refuse(QStringLiteral("Dokumen %1 sudah ditutup; minta supervisor membukanya lebih dulu.").arg(noBukti.trimmed()), place);
    }
}

// The checks run in order, so the first broken rule is the only one reported.
void refuseBadLine(const LineFigures &f, const QString &place)
{
    const Decimal zero, hundred(100);
    if (f.qnt <= zero) { refuse(QStringLiteral("Quantity harus lebih dari 0"), place); }
    if (f.isi <= zero) { refuse(QStringLiteral("Isi satuan harus lebih dari 0"), place); }
    if (f.harga < zero) { refuse(QStringLiteral("Harga tidak boleh negatif"), place); }
    // A per-unit discount equal to the price is allowed, which leaves the line at zero value.
    if (f.discRp < zero || f.discRp > f.harga) { refuse(QStringLiteral("Diskon per satuan harus antara 0 dan harganya"), place); }
    if (f.discP < zero || f.discP > hundred) { refuse(QStringLiteral("Diskon baris harus antara 0 dan 100 %"), place); }
    if (f.docDisc < zero || f.docDisc > hundred) { refuse(QStringLiteral("Diskon dokumen harus antara 0 dan 100 %"), place); }
}

void refuseBadCorrection(Decimal qntIn, Decimal qntOut, Decimal isi, Decimal harga, const QString &place)
{
    const Decimal zero;
    // Zero in both directions passes; only a negative quantity refuses.
    if (qntIn < zero || qntOut < zero) { refuse(QStringLiteral("Quantity masuk dan keluar tidak boleh negatif"), place); }
    if (isi <= zero) { refuse(QStringLiteral("Isi satuan harus lebih dari 0"), place); }
    if (harga < zero) { refuse(QStringLiteral("Harga tidak boleh negatif"), place); }
}

}

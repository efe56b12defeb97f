/*
 * Keeps document-number reservations in dbNOMORPK and the last writer of each document in
 * dbNOMORPENULIS, both keyed by type and number and stamped with the session from sesi_ini().
 * reserve inserts a row, or takes over one whose session sesi_hidup reports gone. firstFree and
 * reserveFirstFree step through zero-padded running numbers with firstAccepted until one is
 * neither stored nor held. checkLineWriter reads both tables in one query before a line is
 * written, then records the session as writer. release removes only the calling session's row, and
 * releaseGone removes rows of gone sessions, or all of them.
 */
#include "data/procedures/Reservations.h"

#include "data/procedures/Documents.h"
#include "data/procedures/ProcSql.h"
#include "platform/db/DbError.h"

#include <QSysInfo>
#include <functional>

namespace Reservations {

namespace {

// Column list shared by the dbNOMORPK insert, whose bound values follow this order, and the
// dbNOMORPENULIS upsert in checkLineWriter.
const QString Columns = QStringLiteral("tipe,NoBukti,pemakai,stasiun,sesi");

// Reads the holder from row 0 under the caller's column names, because reserve and checkLineWriter
// alias the user and workstation columns differently.
Holder holderOf(const ProcSql::Rows &rows, const QString &user, const QString &workstation)
{
    return {rows.text(0, user), rows.text(0, workstation)};
}

// The running numbers from `running` on, as text of its width (never cut), until `take` accepts
// one; a running number that is not a whole number is answered as it is.
QString firstAccepted(const QString &running, const std::function<bool(const QString &)> &take)
{
    const QString start = running.trimmed();
    bool isNumber = false;
    qlonglong n = start.toLongLong(&isNumber);
    // Text such as "A12", or a negative number, is returned untouched and untrimmed, and take is
    // never called.
    if (!isNumber || n < 0) { return running; }
    // Stops only when take accepts a candidate.
    for (;; ++n) {
        // The width comes from the trimmed text. "0099" gives "0099", "0100" and so on, and after
        // "9999" it gives "10000", longer rather than cut.
        const QString candidate = QStringLiteral("%1").arg(n, int(start.size()), 10, QLatin1Char('0'));
        if (take(candidate)) { return candidate; }
    }
}

bool isStored(Connection &c, const StoredIn &stored, const QString &full)
{
    // True when at least one row of the storing table already carries the full number. The table
    // and column names are spliced into the SQL, while the number is bound.
    return ProcSql::select(c, QStringLiteral("SELECT 1 FROM %1 WHERE %2=:0").arg(stored.table, stored.column), {full}).size() > 0;
}

} // namespace

QString heldBy(const Holder &holder)
{
    const QString who = QStringLiteral("oleh ") + holder.user;
    return holder.workstation.isEmpty() ? who : who + QStringLiteral(" di komputer ") + holder.workstation;
}

QString workstationName()
{
    // Falls back to "?" so the stasiun column never gets an empty host name.
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? QStringLiteral("?") : name;
}

std::optional<Holder> reserve(Connection &c, const QString &tipe, const QString &noBukti, const QString &user)
{
    // A number released between the refused insert and the look at its holder is tried again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The upsert overwrites an existing row only when sesi_hidup reports its session gone. A
        // row of a live session stays, and no row counts as written.
        const int written = ProcSql::exec(
            c,
            QStringLiteral("INSERT INTO dbNOMORPK (%1) VALUES (:0,:1,:2,:3,sesi_ini()) "
                           "ON CONFLICT (tipe,NoBukti) DO UPDATE SET pemakai=excluded.pemakai, stasiun=excluded.stasiun, "
                           "sesi=excluded.sesi WHERE sesi_hidup(dbNOMORPK.sesi)=0")
                .arg(Columns),
            {tipe, noBukti, user, workstationName()});
        // One written row means the insert or the takeover happened, so the number is now this
        // session's.
        if (written == 1) { return std::nullopt; }
        const ProcSql::Rows holder =
            ProcSql::select(c, QStringLiteral("SELECT pemakai, stasiun FROM dbNOMORPK WHERE tipe=:0 AND NoBukti=:1"), {tipe, noBukti});
        // A refused write whose row has vanished since falls through to another attempt.
        if (!holder.isEmpty()) { return holderOf(holder, QStringLiteral("pemakai"), QStringLiteral("stasiun")); }
    }
    // After three attempts that each found no holder row, an empty Holder is answered, so the
    // number still counts as not reserved here.
    return Holder{};
}

void release(Connection &c, const QString &tipe, const QString &noBukti)
{
    // The sesi condition leaves another session's reservation of the same number in place.
    ProcSql::exec(c, QStringLiteral("DELETE FROM dbNOMORPK WHERE tipe=:0 AND NoBukti=:1 AND sesi=sesi_ini()"), {tipe, noBukti});
}

QString firstFree(Connection &c, const QString &tipe, const QString &running, const QString &suffix, const StoredIn &stored)
{
    // Counts stored documents with the full number plus live reservations of it. :0 is bound once
    // and used in both subqueries.
    const QString taken = QStringLiteral("SELECT (SELECT count(*) FROM %1 WHERE %2=:0)"
                                         " + (SELECT count(*) FROM dbNOMORPK WHERE tipe=:1 AND NoBukti=:0 AND sesi_hidup(sesi)=1) AS n")
                              .arg(stored.table, stored.column);
    // Answers the running number without the suffix, and reserves nothing, so another session may
    // still take it before the caller reserves it.
    return firstAccepted(running, [&](const QString &candidate) {
        return ProcSql::select(c, taken, {candidate + suffix, tipe}).integer(0, QStringLiteral("n")) == 0;
    });
}

QString reserveFirstFree(Connection &c, const QString &tipe, const QString &running, const QString &suffix,
                         const StoredIn &stored, const QString &user)
{
    // The suffix is appended to whatever firstAccepted returns, so a running number that is not a
    // whole number comes back with its suffix, neither checked nor reserved.
    return firstAccepted(running, [&](const QString &candidate) {
        const QString full = candidate + suffix;
        // The stored check runs first, so reserve never writes a row for a number already in the
        // table. Any holder that reserve answers makes the candidate pass over.
        return !isStored(c, stored, full) && !reserve(c, tipe, full, user);
    }) + suffix;
}

int releaseGone(Connection &c, const QString &user, bool everyWorkstationClosed)
{
    QStringList conditions;
    // Without the flag only rows of gone sessions go. With the flag and no user, every row of
    // dbNOMORPK is deleted.
    if (!everyWorkstationClosed) { conditions << QStringLiteral("sesi_hidup(sesi)=0"); }
    if (!user.isEmpty()) { conditions << QStringLiteral("pemakai=:0"); }
    const QString where = conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // Binds the user only when its placeholder is in the WHERE clause.
    return ProcSql::exec(c, QStringLiteral("DELETE FROM dbNOMORPK") + where, user.isEmpty() ? QVariantList{} : QVariantList{user});
}

void checkLineWriter(Connection &c, const DocumentType &doc, const QString &noBukti, const QString &user)
{
    // The one-row derived table k makes the query answer exactly one row even when neither table
    // has the number, so row 0 can always be read. The live column counts this session's own row
    // as live regardless of sesi_hidup.
    const ProcSql::Rows r = ProcSql::select(
        c, QStringLiteral("SELECT r.tipe AS reserved, r.sesi AS holder, r.pemakai AS holderUser, r.stasiun AS holderStation,"
                          " CASE WHEN r.sesi=sesi_ini() THEN 1 ELSE sesi_hidup(r.sesi) END AS live, w.sesi AS writer, w.pemakai AS writerUser, w.stasiun AS writerStation,"
                          " sesi_ini() AS me"
                          " FROM (SELECT 1 AS one) k"
                          " LEFT JOIN dbNOMORPK r ON r.tipe=:0 AND r.NoBukti=:1"
                          " LEFT JOIN dbNOMORPENULIS w ON w.tipe=:0 AND w.NoBukti=:1"),
        {doc.tipe, noBukti});
    const QString me = r.text(0, QStringLiteral("me"));
    // r.tipe is null only when the LEFT JOIN found no reservation row.
    const bool reserved = !r.value(0, QStringLiteral("reserved")).isNull();
    const bool heldHere = reserved && r.text(0, QStringLiteral("holder")) == me;
    // A reservation of a gone session blocks nothing. Only another live session's row refuses the
    // write.
    if (reserved && !heldHere && r.integer(0, QStringLiteral("live")) == 1) {
        throw DbError(QStringLiteral("Nomor %1 sedang dipakai %2")
                          .arg(noBukti, heldBy(holderOf(r, QStringLiteral("holderUser"), QStringLiteral("holderStation")))),
                      doc.lines);
    }
    const QString writer = r.text(0, QStringLiteral("writer"));
    // A number this session holds may be written whoever wrote it last. Without the reservation,
    // only the recorded writer or a document with no writer row passes.
    if (!heldHere && !writer.isEmpty() && writer != me) {
        throw DbError(QStringLiteral("Dokumen %1 sudah diisi %2; masukkan lagi nomornya untuk melihat isinya")
                          .arg(noBukti, heldBy(holderOf(r, QStringLiteral("writerUser"), QStringLiteral("writerStation")))),
                      doc.lines);
    }
    if (writer == me) { return; }
    ProcSql::Batch note;   // travels with the procedure's next statement
    // Records this session (me) as the document's last writer, replacing the previous one. The
    // values follow Columns, with the session in sesi.
    note.upsert(QStringLiteral("dbNOMORPENULIS"), Columns.split(u','), 2, {{doc.tipe, noBukti, user, workstationName(), me}});
    note.run(c);
}

} // namespace Reservations

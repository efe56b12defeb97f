#pragma once
// Number reservations (dbNOMORPK) belong to the database session that wrote them: a reservation
// counts only while that session is open (see Connection: sesi_ini, sesi_hidup), so a number that
// a crashed or cut-off workstation held is free again without anyone clearing it by hand. A
// reservation that names no session holds nothing.
//
// A line procedure writes only into the document its session holds: never into a number another
// open session holds, nor, once its own reservation is gone, into a document that another session
// has written to since (dbNOMORPENULIS keeps the session that wrote a document's lines last).
#include <QString>
#include <optional>

class Connection;
struct DocumentType;

namespace Reservations {

// Who holds a number, or wrote a document.
struct Holder {
    QString user;
    QString workstation;   // empty when not known
};
// "oleh BUDI di komputer KASIR-2" ("oleh BUDI" without a workstation).
QString heldBy(const Holder &holder);

// This machine's name, written with its reservations.
QString workstationName();

// Reserves the number for this connection's session, taking over a reservation whose session is
// gone; nullopt when it is reserved now, else who holds it (this session too, when it holds it
// already). Throws DbError when the database refuses the write.
std::optional<Holder> reserve(Connection &c, const QString &tipe, const QString &noBukti, const QString &user);
// Gives back this session's reservation of the number; another session's stays.
void release(Connection &c, const QString &tipe, const QString &noBukti);

// Where the full numbers of a type are stored: column `column` of `table`.
struct StoredIn {
    QString table;
    QString column;
};
// The first running number from `running` on, of the same width, whose full number (running +
// `suffix`) is not stored and not held by an open session under `tipe`. A running number that is
// not a whole number comes back as it is.
QString firstFree(Connection &c, const QString &tipe, const QString &running, const QString &suffix, const StoredIn &stored);
// As firstFree, and the full number reserved for this session at once: a number another session
// reserves meanwhile is passed over, so two sessions asking at the same moment get two numbers.
QString reserveFirstFree(Connection &c, const QString &tipe, const QString &running, const QString &suffix,
                         const StoredIn &stored, const QString &user);

// Deletes the reservations whose session is gone, or every one when the caller knows that every
// workstation is closed; only `user`'s when given. Returns how many went.
int releaseGone(Connection &c, const QString &user, bool everyWorkstationClosed);

// Inside a line procedure, before it writes the document `noBukti` for `user`: throws DbError
// when another open session holds the number, or when this session does not hold it and another
// session wrote the document's lines last. Notes this session as the last writer.
void checkLineWriter(Connection &c, const DocumentType &doc, const QString &noBukti, const QString &user);

} // namespace Reservations

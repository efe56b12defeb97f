#pragma once
// The rules every writing procedure keeps inside its own transaction, whatever its caller checked
// before: nothing is written into a locked month or into a closed document, and no line carries a
// wrong sign or size. Each refusal is a DbError with the text the clerk reads.
#include "platform/db/Decimal.h"

#include <QString>
#include <optional>
#include <vector>

class Connection;
struct DocumentType;

namespace Guards {

// "Periode Sudah Di Kunci !": what the windows say, first line of every refusal of a locked month.
QString lockedText();

// Refuses a write into the month `period` (periodOf(bulan, tahun)) or earlier ones of `periods`
// when that month or a later one is locked: stock carries from month to month, so a change in an
// earlier month would change the locked one. The period locks cannot change until this
// transaction ends (PostgreSQL: a shared lock that changing the locks takes exclusively; SQLite
// lets one writer in at a time), so a lock set by another workstation meanwhile is seen.
// Answers the first month after the latest locked one (the lowest int when none is locked): a
// restatement leaves the months before it as they are.
int refuseLockedMonths(Connection &c, const std::vector<int> &periods, const QString &place);
// The latest locked month, if any, as a period.
std::optional<int> latestLockedPeriod(Connection &c);

// The side that changes the period locks: it waits for every writer inside a month check and
// keeps new ones out until its transaction ends.
void holdPeriodLocksExclusively(Connection &c);

// A closed document (Tutup not 0) takes no write until a supervisor opens it again.
void refuseClosed(int tutup, const QString &noBukti, const QString &place);

// The customer or supplier a document names (and a sales order's controller) must exist, and it
// cannot be deleted until this transaction ends (PostgreSQL: a key-share lock that the master's
// delete, which locks its row first, waits for; SQLite lets one writer in at a time). An empty
// code names nothing.
void holdMasters(Connection &c, const DocumentType &doc, const QString &partner, const QString &controller, const QString &place);

// What a trading or production line sends.
struct LineFigures {
    Decimal qnt, isi, harga, discP, discRp;
    Decimal docDisc;   // the header's discount percent
};
// Quantity above 0, unit content above 0, price not below 0, a line discount per unit no larger
// than the price, discount percents from 0 to 100.
void refuseBadLine(const LineFigures &f, const QString &place);
// A correction: quantities in and out not below 0, unit content above 0, price not below 0.
void refuseBadCorrection(Decimal qntIn, Decimal qntOut, Decimal isi, Decimal harga, const QString &place);

}

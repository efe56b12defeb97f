#pragma once
// Backups of a whole database and their restore. SQLite: the engine's online backup, page by
// page inside one read snapshot, so the copy shows one moment while other programs go on writing.
// PostgreSQL: the installed pg_dump (custom format, its own consistent snapshot) and pg_restore,
// connected as the URL says; a password comes from libpq's ~/.pgpass or PGPASSFILE, never from a
// command line. A backup file is readable by its owner only and appears under its name only when
// complete. Failures throw DbError with a message for the user (the tool's own text included).
//
// The database also keeps when it was last backed up and after how many days leaving the program
// reminds SA (dbBackup, one row).
#include "platform/db/DatabaseUrl.h"

#include <QDateTime>
#include <QString>
#include <functional>

class Connection;

namespace Backup {

// Called while a backup or restore runs, with how much is done in percent (0..100).
using Progress = std::function<void(int percent)>;

void backup(const DatabaseUrl &url, const QString &file, const Progress &progress = {});

// Puts the backup `file` in place of the database of `url`. A database that holds any table is
// refused unless `replace`. SQLite: a missing file is created. PostgreSQL: run by a role that may
// act as the database's owner, in one transaction (a failure leaves the database as it was);
// objects belong to the owner and carry no rights: the caller gives the workstations theirs
// (kelvora-admin restore does, see Admin::installSchema).
void restore(const QString &file, const DatabaseUrl &url, bool replace, const Progress &progress = {});

// The file name offered for a backup taken at `when`: "kelvora-<database>-<yyyy-MM-dd>" with
// ".sqlite" or ".dump".
QString proposedFileName(const DatabaseUrl &url, const QDate &when);

// The copy of a SQLite database kept beside it before its schema is upgraded from `version`:
// "<file>.before-v<version>-<yyyyMMdd-HHmmss>.sqlite". Returns its path; none (empty) for a
// database without a file.
QString copyBeforeUpgrade(Connection &c, int version);

struct Reminder {
    QDateTime last;    // the last backup; null before the first
    QDateTime since;   // the last backup, else when the database was made or got the reminder
    int days = 7;      // leaving the program reminds SA once `since` is this many days old; 0: never
};

Reminder reminder(Connection &c);
void setReminderDays(Connection &c, int days);
void recordBackup(Connection &c, const QDateTime &when);
// True when leaving the program at `now` should remind SA of a backup.
bool reminderDue(Connection &c, const QDateTime &now);

} // namespace Backup

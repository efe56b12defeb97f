#pragma once
// The commands of kelvora-admin: create or upgrade a database, set a password, mark a supervisor,
// release the number reservations of sessions that are gone. The tool only adds the console around
// run().
#include "platform/db/DatabaseUrl.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class Connection;
class QTextStream;

namespace Admin {

// A refusal with a message for the administrator (bad arguments, unknown user, empty password…).
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

struct Command {
    QString name;          // "init", "upgrade", "passwd", "supervisor", "release-reservations", "backup",
                           // "restore" or "help"
    QString user;          // passwd, supervisor; release-reservations with --user (empty: every user)
    bool supervisor = false;
    bool allClosed = false;   // release-reservations --all-closed: every workstation is closed
    QString database;      // the --database value, empty when not given
    QString workstationRole;   // init, upgrade, restore: the --workstation-role value, empty when not given
    QString file;          // backup --to, restore --from; upgrade --to (the backup before it)
    bool replace = false;  // restore --replace: the database's tables give way to the backup's
    bool noBackup = false; // upgrade --no-backup: a server database is upgraded without a backup first
    QDate before;          // prune-history: entries before this day go
};

// Throws Error for an unknown command, a missing or surplus argument.
Command parseArguments(const QStringList &arguments);
QString usage();

// The --database value, else KELVORA_DATABASE, else the embedded default. Throws Error on a bad URL.
DatabaseUrl chooseDatabase(const QString &option);

// Opens `url`. Only `init` may start from nothing; every other command wants a database that
// already has the schema, so a mistyped URL is not silently turned into a new database.
void openDatabase(Connection &c, const DatabaseUrl &url, bool forInit);

// Creates the schema and seed rows where missing, as installSchema() does. True when SA has no
// password yet.
bool init(Connection &c, const QString &workstationRole = QString());
// init and upgrade: creates or upgrades the schema, on PostgreSQL acting as the database's owner,
// and gives the workstation roles their rights on every table (ServerRoles): `workstationRole`
// when named and the roles that hold them already, else ServerRoles::defaultWorkstationRole().
// Returns the workstation roles (none on SQLite). Throws Error for a workstation role on SQLite,
// DbError when the session may not act as the owner or a role does not fit.
QStringList installSchema(Connection &c, const QString &workstationRole);
// Refuses an empty password; throws DbError for an unknown user (run() asks only for a known one).
void setPassword(Connection &c, const QString &user, const QString &plain);
// Tingkat 1 (supervisor) or 0; throws Error for an unknown user.
void setSupervisor(Connection &c, const QString &user, bool on);
// Deletes the reservations in dbNOMORPK whose session is gone, or all of them when every
// workstation is closed; of `user` only when given. Returns how many.
int releaseReservations(Connection &c, const QString &user = QString(), bool allClosed = false);

// The file of the backup `upgrade` takes of a server database at version `version` before its
// first step, in the current folder, when --to names none.
QString upgradeBackupFile(const DatabaseUrl &url, int version, const QDateTime &when);
// Deletes the change history's entries from before `before` (acting as the owner on PostgreSQL);
// returns how many.
int pruneHistory(Connection &c, const QDate &before);

// Asked for a new password of `user`; throws Error when it cannot give one (e.g. typed twice differently).
using PasswordReader = std::function<QString(const QString &user)>;

// Runs the command line `arguments` (without the program name): messages to `out`, errors to `err`.
// Returns the exit code: 0 on success, 1 on any failure, 2 on bad arguments.
int run(const QStringList &arguments, const PasswordReader &readPassword, QTextStream &out,
        QTextStream &err);

} // namespace Admin

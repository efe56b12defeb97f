/*
 * Implements the kelvora-admin command line. parseArguments strips every known option out of the
 * argument list, checks that each option belongs to the named command, and fills a Command. run()
 * then picks the database and refuses combinations that only a PostgreSQL database supports.
 * Restore then opens its own connection after the tables are replaced; every other command gets a
 * Connection from openDatabase and is dispatched by name in execute(). installSchema is shared by
 * init, upgrade and restore, so each leaves the schema at the program's version and, on
 * PostgreSQL, the workstation roles granted.
 */
#include "data/Admin.h"

#include "data/Backup.h"
#include "data/procedures/ChangeHistory.h"
#include "data/Schema.h"
#include "data/ServerRoles.h"
#include "data/Users.h"
#include "data/procedures/Reservations.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <optional>

namespace Admin {

namespace {

// Command names and option spellings are compared exactly against the raw arguments;
// kAdministrator is the user whose password init asks for.
const QString kInit = QStringLiteral("init");
const QString kUpgrade = QStringLiteral("upgrade");
const QString kWorkstationRole = QStringLiteral("--workstation-role");
const QString kPasswd = QStringLiteral("passwd");
const QString kSupervisor = QStringLiteral("supervisor");
const QString kRelease = QStringLiteral("release-reservations");
const QString kBackup = QStringLiteral("backup");
const QString kRestore = QStringLiteral("restore");
const QString kTo = QStringLiteral("--to");
const QString kFrom = QStringLiteral("--from");
const QString kReplace = QStringLiteral("--replace");
const QString kNoBackup = QStringLiteral("--no-backup");
const QString kPrune = QStringLiteral("prune-history");
const QString kHelp = QStringLiteral("help");
const QString kAdministrator = QStringLiteral("SA");

// Gives one command's usage line for error messages; any other name falls back to "kelvora-admin
// NAME", so a message can still be built.
QString syntaxOf(const QString &command)
{
    if (command == kPasswd) { return QStringLiteral("kelvora-admin passwd USER"); }
    if (command == kSupervisor) { return QStringLiteral("kelvora-admin supervisor USER on|off"); }
    if (command == kRelease) { return QStringLiteral("kelvora-admin release-reservations [--user USER] [--all-closed]"); }
    if (command == kInit) { return QStringLiteral("kelvora-admin init [--workstation-role ROLE]"); }
    if (command == kUpgrade) { return QStringLiteral("kelvora-admin upgrade [--workstation-role ROLE] [--no-backup | --to FILE]"); }
    if (command == kBackup) { return QStringLiteral("kelvora-admin backup --to FILE"); }
    if (command == kRestore) { return QStringLiteral("kelvora-admin restore --from FILE [--replace] [--workstation-role ROLE]"); }
    if (command == kPrune) { return QStringLiteral("kelvora-admin prune-history --before YYYY-MM-DD"); }
    return QStringLiteral("kelvora-admin ") + command;
}

// Takes "--name VALUE" or "--name=VALUE" out of `args`.
std::optional<QString> takeOption(QStringList &args, const QString &name)
{
    // Only the first occurrence is taken. For ["--user","ani","--user","budi"] it returns "ani"
    // and leaves ["--user","budi"], whose "--user" then fails parseArguments' leading-dash check
    // as an unknown option.
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString value;
        if (args.at(i) == name) {
            // A flag given as the last argument has no value after it, so it is refused rather
            // than read past the end of the list.
            if (i + 1 >= args.size()) { throw Error(QStringLiteral("%1 memerlukan nilai.").arg(name)); }
            value = args.at(i + 1);
            // Removing both entries keeps the value from later being taken as the command or a
            // positional argument.
            args.remove(i, 2);
        } else if (args.at(i).startsWith(name + u'=')) {
            value = args.at(i).mid(name.size() + 1);
            args.removeAt(i);
        } else {
            continue;
        }
        // Both spellings end here, so "--to=" and an empty following argument are refused alike.
        if (value.isEmpty()) { throw Error(QStringLiteral("%1 memerlukan nilai.").arg(name)); }
        return value;
    }
    return std::nullopt;
}

// The count is exact. passwd with ["ani","budi"] and count 1 fails with "Argumen berlebih: budi"
// followed by the usage line.
void expectArgumentCount(const QStringList &args, qsizetype count, const QString &command)
{
    if (args.size() < count) {
        throw Error(QStringLiteral("Argumen kurang. Pemakaian: %1").arg(syntaxOf(command)));
    }
    if (args.size() > count) {
        throw Error(QStringLiteral("Argumen berlebih: %1. Pemakaian: %2")
                        .arg(args.mid(count).join(u' '), syntaxOf(command)));
    }
}

bool parseOnOff(const QString &text)
{
    // The comparison ignores case, so "ON" and "Off" are accepted; any other word is refused with
    // the supervisor syntax.
    if (text.compare(QStringLiteral("on"), Qt::CaseInsensitive) == 0) { return true; }
    if (text.compare(QStringLiteral("off"), Qt::CaseInsensitive) == 0) { return false; }
    throw Error(QStringLiteral("Harus on atau off, bukan \"%1\". Pemakaian: %2").arg(text, syntaxOf(kSupervisor)));
}

bool userExists(Connection &c, const QString &user)
{
    // Looks the user up in dbFlpass with a bound parameter; any matching row counts as existing.
    Query q(c);
    q.add(QStringLiteral("select UserID from dbFlpass where UserID = :0"));
    q.setParam(0, user);
    q.open();
    return q.recordCount() > 0;
}

void requireUser(Connection &c, const QString &user)
{
    if (!userExists(c, user)) { throw Error(QStringLiteral("User \"%1\" tidak terdaftar").arg(user)); }
}

// SQLite has no roles: a role named for it would be dropped without effect.
void refuseRoleWithoutServer(Engine engine, const QString &workstationRole)
{
    // The test is "not PostgreSQL" rather than "is SQLite", so any engine without server roles
    // refuses a named role.
    if (engine != Engine::Postgres && !workstationRole.isEmpty()) {
        throw Error(QStringLiteral("%1 hanya untuk database PostgreSQL.").arg(kWorkstationRole));
    }
}

void tellWorkstationRoles(const QStringList &roles, QTextStream &out)
{
    // installSchema returns no roles on SQLite, so nothing is printed there.
    if (roles.isEmpty()) { return; }
    out << QStringLiteral("Hak workstation (baca dan tulis baris, tanpa mengubah tabel): %1.").arg(roles.join(QStringLiteral(", ")))
        << Qt::endl;
}

// Progress as lines of whole tens, so that a log of the run stays short.
Backup::Progress printedProgress(const QString &what, QTextStream &out)
{
    // shown starts at -1, so the first call prints even at 0%; after that only a new tens digit
    // prints. Calls with 0, 3, 9, 10, 17, 25 print 0%, 10% and 20%. The lambda holds `out` by
    // reference, so the stream must outlive the returned Progress.
    return [&out, what, shown = -1](int percent) mutable {
        if (percent / 10 == shown) { return; }
        shown = percent / 10;
        out << QStringLiteral("%1: %2%").arg(what).arg(shown * 10) << Qt::endl;
    };
}

void runBackup(const DatabaseUrl &url, const QString &file, QTextStream &out)
{
    // The success line follows the backup call, so it is printed only when Backup::backup returns
    // normally.
    Backup::backup(url, file, printedProgress(QStringLiteral("Backup"), out));
    out << QStringLiteral("Backup %1 tersimpan di %2").arg(url.toString(), file) << Qt::endl;
}

// A server database is backed up before its first upgrade step; a SQLite file copies itself
// beside it (Schema::createOrUpgrade).
void backupBeforeUpgrade(Connection &c, const Command &command, int version, QTextStream &out)
{
    // No backup on SQLite, with --no-backup, or when the stored version is already current, since
    // then installSchema changes nothing.
    if (c.engine() != Engine::Postgres || command.noBackup || version >= Schema::currentVersion()) { return; }
    // Without --to the file is named from the version read before the upgrade.
    runBackup(c.url(), command.file.isEmpty() ? upgradeBackupFile(c.url(), version, QDateTime::currentDateTime()) : command.file,
              out);
}

void runUpgrade(Connection &c, const Command &command, QTextStream &out)
{
    // The version is read before and after installSchema to report whether anything changed; the
    // backup is taken in between, so it holds the old schema.
    const int before = Schema::storedVersion(c);
    backupBeforeUpgrade(c, command, before, out);
    const QStringList roles = installSchema(c, command.workstationRole);
    const int after = Schema::storedVersion(c);
    const QString database = c.url().toString();
    out << (before == after ? QStringLiteral("Database %1 sudah skema versi %2.").arg(database).arg(after)
                            : QStringLiteral("Database %1 diperbarui dari skema versi %2 ke %3.").arg(database).arg(before).arg(after))
        << Qt::endl;
    tellWorkstationRoles(roles, out);
}

// Reached only with a command parseArguments accepted, other than help and restore; a name
// matching no branch does nothing.
void execute(Connection &c, const Command &command, const PasswordReader &readPassword, QTextStream &out)
{
    if (command.name == kUpgrade) {
        runUpgrade(c, command, out);
    } else if (command.name == kInit) {
        const QStringList roles = installSchema(c, command.workstationRole);
        // The SA check follows installSchema, so it reads the schema that call just created or
        // upgraded.
        const bool needsPassword = Users::needsPassword(c, kAdministrator);
        out << QStringLiteral("Database %1 siap (skema versi %2).").arg(c.url().toString()).arg(Schema::storedVersion(c))
            << Qt::endl;
        tellWorkstationRoles(roles, out);
        // init never replaces an existing SA password; readPassword is not even called then.
        if (!needsPassword) {
            out << QStringLiteral("SA sudah punya password; untuk menggantinya: kelvora-admin passwd SA") << Qt::endl;
            return;
        }
        // readPassword may throw Error; an empty answer is refused by setPassword before anything
        // is stored.
        setPassword(c, kAdministrator, readPassword(kAdministrator));
        out << QStringLiteral("Password SA disimpan.") << Qt::endl;
    } else if (command.name == kPasswd) {
        // The user is checked before the password is read, so the administrator is not asked to
        // type a password for an unknown user.
        requireUser(c, command.user);
        setPassword(c, command.user, readPassword(command.user));
        out << QStringLiteral("Password %1 disimpan.").arg(command.user) << Qt::endl;
    } else if (command.name == kSupervisor) {
        setSupervisor(c, command.user, command.supervisor);
        out << (command.supervisor ? QStringLiteral("%1 sekarang supervisor (Tingkat 1).")
                                   : QStringLiteral("%1 sekarang bukan supervisor (Tingkat 0)."))
                   .arg(command.user)
            << Qt::endl;
    } else if (command.name == kBackup) {
        runBackup(c.url(), command.file, out);
        // The backup is recorded only after runBackup returns, so a failed backup leaves no
        // record; the record is written after the copy was taken.
        Backup::recordBackup(c, QDateTime::currentDateTime());
    } else if (command.name == kPrune) {
        const int pruned = pruneHistory(c, command.before);
        out << QStringLiteral("%1 catatan riwayat sebelum %2 dihapus.").arg(pruned).arg(command.before.toString(Qt::ISODate))
            << Qt::endl;
    } else if (command.name == kRelease) {
        const int released = releaseReservations(c, command.user, command.allClosed);
        out << QStringLiteral("%1 reservasi nomor dihapus").arg(released)
            << (command.user.isEmpty() ? QString() : QStringLiteral(" (milik %1)").arg(command.user)) << u'.'
            << Qt::endl;
        // Without --all-closed, reservations of sessions still running are kept, which this line
        // tells the administrator.
        if (!command.allClosed) {
            out << QStringLiteral("Reservasi program yang masih berjalan tetap ada.") << Qt::endl;
        }
    }
}

// The backup's tables take the place of the database's; then the schema is brought to this
// program's version and, on a server, the workstations get their rights, as after upgrade.
void runRestore(const DatabaseUrl &url, const Command &command, QTextStream &out)
{
    // The restore replaces the tables before any connection is opened here, so the target need not
    // pass openDatabase's schema check.
    Backup::restore(command.file, url, command.replace, printedProgress(QStringLiteral("Restore"), out));
    Connection c;
    c.open(url);
    // This is the backup's schema version; comparing it after installSchema shows whether the
    // restored data was upgraded.
    const int restored = Schema::storedVersion(c);
    const QStringList roles = installSchema(c, command.workstationRole);
    out << QStringLiteral("Database %1 dipulihkan dari %2 (skema versi %3").arg(url.toString(), command.file).arg(restored)
        << (restored == Schema::storedVersion(c) ? QString() : QStringLiteral(", diperbarui ke %1").arg(Schema::storedVersion(c)))
        << QStringLiteral(").") << Qt::endl;
    tellWorkstationRoles(roles, out);
}

// Options that belong to some commands only.
void refuseForeignOptions(const Command &command, bool replace, bool noBackup)
{
    // Only backup, restore and upgrade take a file; fileOption has already matched --to or --from
    // to the command.
    const bool fileTaking = command.name == kBackup || command.name == kRestore || command.name == kUpgrade;
    if (!command.file.isEmpty() && !fileTaking) {
        throw Error(QStringLiteral("--to dan --from hanya berlaku untuk backup, restore dan upgrade."));
    }
    if (replace && command.name != kRestore) { throw Error(QStringLiteral("%1 hanya berlaku untuk restore.").arg(kReplace)); }
    if (noBackup && command.name != kUpgrade) { throw Error(QStringLiteral("%1 hanya berlaku untuk upgrade.").arg(kNoBackup)); }
    // For upgrade, --no-backup and --to ask for opposite things, so together they are refused.
    if (noBackup && !command.file.isEmpty()) {
        throw Error(QStringLiteral("%1 dan --to tidak dapat dipakai bersama.").arg(kNoBackup));
    }
}

// backup names its file with --to, restore with --from; upgrade takes --to only.
QString fileOption(const QString &command, const std::optional<QString> &to, const std::optional<QString> &from)
{
    // These two checks leave at most one of `to` and `from` set, so value_or below picks whichever
    // was given.
    if (from && command != kRestore) { throw Error(QStringLiteral("%1 hanya berlaku untuk restore.").arg(kFrom)); }
    if (to && command == kRestore) { throw Error(QStringLiteral("restore membaca file dari %1, bukan %2.").arg(kFrom, kTo)); }
    const QString file = from.value_or(to.value_or(QString()));
    // upgrade may stay without a file; backupBeforeUpgrade then names one with upgradeBackupFile.
    if (file.isEmpty() && (command == kBackup || command == kRestore)) {
        throw Error(QStringLiteral("%1 memerlukan file. Pemakaian: %2").arg(command, syntaxOf(command)));
    }
    return file;
}

} // namespace

QString upgradeBackupFile(const DatabaseUrl &url, int version, const QDateTime &when)
{
    // For database "kelvora" at version 7 the name is "kelvora-before-v7-" followed by the
    // yyyyMMdd-HHmmss timestamp and ".dump", relative to the current folder.
    return QStringLiteral("%1-before-v%2-%3.dump").arg(url.database).arg(version).arg(when.toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

Command parseArguments(const QStringList &arguments)
{
    QStringList args = arguments;
    // Help is checked before any option parsing, so "--help" or "-h" anywhere wins even over
    // otherwise bad arguments; "help" only counts as the first word.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))
        || (!args.isEmpty() && args.first() == kHelp)) {
        return Command{kHelp, {}, false, {}};
    }
    Command command;
    // Every option is taken out before the command word is read, so options may come before or
    // after it. Bare flags go through removeAll, so repeating a flag is accepted, unlike value
    // options.
    command.database = takeOption(args, QStringLiteral("--database")).value_or(QString());
    const std::optional<QString> user = takeOption(args, QStringLiteral("--user"));
    command.workstationRole = takeOption(args, kWorkstationRole).value_or(QString());
    const bool allClosed = args.removeAll(QStringLiteral("--all-closed")) > 0;
    const std::optional<QString> to = takeOption(args, kTo);
    const std::optional<QString> from = takeOption(args, kFrom);
    const bool replace = args.removeAll(kReplace) > 0;
    const bool noBackup = args.removeAll(kNoBackup) > 0;
    const std::optional<QString> before = takeOption(args, QStringLiteral("--before"));
    // Anything still starting with '-' is unknown, including a second copy of a value option.
    for (const QString &arg : std::as_const(args)) {
        if (arg.startsWith(u'-')) { throw Error(QStringLiteral("Opsi tidak dikenal: %1").arg(arg)); }
    }
    if (args.isEmpty()) { throw Error(QStringLiteral("Perintah tidak diberikan.")); }
    // The first remaining word is the command; the rest are its positional arguments.
    command.name = args.takeFirst();
    // Option checks come before the command is recognised, so "foo --user x" reports --user rather
    // than the unknown command.
    for (const auto &[given, option] : {std::pair{user.has_value(), "--user"}, std::pair{allClosed, "--all-closed"}}) {
        if (given && command.name != kRelease) {
            throw Error(QStringLiteral("%1 hanya berlaku untuk release-reservations.").arg(QLatin1String(option)));
        }
    }
    if (before && command.name != kPrune) { throw Error(QStringLiteral("--before hanya berlaku untuk prune-history.")); }
    if (!command.workstationRole.isEmpty() && command.name != kInit && command.name != kUpgrade && command.name != kRestore) {
        throw Error(QStringLiteral("%1 hanya berlaku untuk init, upgrade dan restore.").arg(kWorkstationRole));
    }
    // fileOption must run first, since refuseForeignOptions reads command.file.
    command.file = fileOption(command.name, to, from);
    refuseForeignOptions(command, replace, noBackup);
    command.replace = replace;
    command.noBackup = noBackup;
    // These commands take no positional arguments; every option they accept was already removed
    // above.
    if (command.name == kInit || command.name == kUpgrade || command.name == kBackup || command.name == kRestore) {
        expectArgumentCount(args, 0, command.name);
    } else if (command.name == kPasswd) {
        expectArgumentCount(args, 1, kPasswd);
        command.user = args.at(0);
    } else if (command.name == kSupervisor) {
        expectArgumentCount(args, 2, kSupervisor);
        command.user = args.at(0);
        command.supervisor = parseOnOff(args.at(1));
    } else if (command.name == kPrune) {
        expectArgumentCount(args, 0, kPrune);
        // A missing --before gives an empty string and so an invalid date, which is refused with
        // the same message as a malformed one.
        command.before = QDate::fromString(before.value_or(QString()), Qt::ISODate);
        if (!command.before.isValid()) {
            throw Error(QStringLiteral("--before memerlukan tanggal YYYY-MM-DD. Pemakaian: %1").arg(syntaxOf(kPrune)));
        }
    } else if (command.name == kRelease) {
        expectArgumentCount(args, 0, kRelease);
        command.user = user.value_or(QString());
        command.allClosed = allClosed;
    } else {
        throw Error(QStringLiteral("Perintah tidak dikenal: %1").arg(command.name));
    }
    return command;
}

QString usage()
{
    // %1 is the embedded default database's path and %2 the default workstation role, both filled
    // in below.
    return QStringLiteral(
               "Pemakaian: kelvora-admin PERINTAH [--database URL]\n"
               "\n"
               "Perintah:\n"
               "  init [--workstation-role ROLE]   membuat skema dan baris awal, lalu meminta password SA\n"
               "  upgrade [--workstation-role ROLE]\n"
               "                                   memperbarui skema ke versi program ini\n"
               "  passwd USER                      mengganti password USER\n"
               "  supervisor USER on|off           USER menjadi supervisor (Tingkat 1) atau bukan (Tingkat 0)\n"
               "  release-reservations [--user U] [--all-closed]\n"
               "                                   menghapus reservasi nomor di dbNOMORPK yang programnya sudah\n"
               "                                   tidak berjalan (hanya milik U bila diberikan); dengan\n"
               "                                   --all-closed semua reservasi: hanya bila semua komputer\n"
               "                                   sudah menutup program\n"
               "  backup --to FILE                 menyalin seluruh database ke FILE (SQLite: file database;\n"
               "                                   PostgreSQL: pg_dump format custom), juga saat program dipakai\n"
               "  restore --from FILE [--replace] [--workstation-role ROLE]\n"
               "                                   memulihkan database dari FILE; database yang sudah berisi\n"
               "                                   tabel ditolak, kecuali dengan --replace (isinya diganti)\n"
               "\n"
               "PostgreSQL: upgrade lebih dulu membuat backup di folder ini (atau ke --to FILE), kecuali\n"
               "dengan --no-backup; database SQLite disalin di sebelah filenya sebelum diperbarui.\n"
               "  prune-history --before YYYY-MM-DD\n"
               "                                   menghapus catatan Riwayat Perubahan sebelum tanggal itu\n"
               "                                   (PostgreSQL: dengan role pemilik database)\n"
               "\n"
               "Database: --database URL (sqlite:/path/file.sqlite atau postgresql://user@host:port/db);\n"
               "tanpa itu KELVORA_DATABASE; tanpa itu database bawaan %1.\n"
               "Opsi TLS dan keepalive libpq ditulis setelah \"?\", mis.\n"
               "postgresql://admin@server/kelvora?sslmode=verify-full&sslrootcert=/etc/kelvora/root.crt\n"
               "Password PostgreSQL disimpan di ~/.pgpass, tidak pernah di URL.\n"
               "\n"
               "PostgreSQL: init dan upgrade dijalankan dengan role pemilik database (atau anggotanya) dan\n"
               "memberi role workstation hak baca dan tulis baris di semua tabel: ROLE bila disebut, role yang\n"
               "sudah memegang hak itu, atau bila belum ada %2.\n"
               "\n"
               "Password baru dibaca dari terminal (diketik dua kali, tidak tampil) atau, bila standard input\n"
               "bukan terminal, satu baris dari standard input. Tidak pernah dari argumen.\n")
        .arg(DatabaseUrl::embeddedDefault().path, ServerRoles::defaultWorkstationRole());
}

DatabaseUrl chooseDatabase(const QString &option)
{
    // An empty or whitespace-only choice falls back to the embedded default; a bad URL raises
    // Error with the parser's own message.
    const QString text = DatabaseUrl::chosenText(option);
    if (text.trimmed().isEmpty()) { return DatabaseUrl::embeddedDefault(); }
    QString error;
    const std::optional<DatabaseUrl> url = DatabaseUrl::parse(text, &error);
    if (!url) { throw Error(error); }
    return *url;
}

void openDatabase(Connection &c, const DatabaseUrl &url, bool forInit)
{
    // On SQLite only init may create the file's folder; every other command requires the file to
    // exist already.
    if (url.engine == Engine::Sqlite) {
        if (forInit) {
            QDir().mkpath(QFileInfo(url.path).absolutePath());
        } else if (!QFileInfo::exists(url.path)) {
            throw Error(QStringLiteral("Database tidak ditemukan: %1 (buat dengan kelvora-admin init)").arg(url.toString()));
        }
    }
    c.open(url);
    // A stored version of 0 means no Kelvora schema, on either engine; init alone is allowed to
    // start from it.
    if (!forInit && Schema::storedVersion(c) == 0) {
        throw Error(QStringLiteral("Database %1 belum berisi tabel Kelvora (buat dengan kelvora-admin init)")
                        .arg(url.toString()));
    }
}

bool init(Connection &c, const QString &workstationRole)
{
    // The returned role list is dropped; only whether SA still needs a password is reported.
    installSchema(c, workstationRole);
    return Users::needsPassword(c, kAdministrator);
}

QStringList installSchema(Connection &c, const QString &workstationRole)
{
    // Refused before any connection work, so a SQLite database is left untouched.
    refuseRoleWithoutServer(c.engine(), workstationRole);
    if (c.engine() != Engine::Postgres) {
        Schema::createOrUpgrade(c);
        return {};
    }
    // Acting as the owner comes first, and a named role is checked before the schema changes, so
    // an unfit role fails before anything is altered.
    ServerRoles::actAsOwner(c);
    if (!workstationRole.isEmpty()) { ServerRoles::checkWorkstationRole(c, workstationRole); }
    Schema::createOrUpgrade(c);
    // Existing roles get their rights again and a named one is added. Existing ["ws"] with "kasir"
    // named grants both; with none existing and none named, only the default role is granted.
    QStringList roles = ServerRoles::workstationRoles(c);
    if (!workstationRole.isEmpty() && !roles.contains(workstationRole)) { roles << workstationRole; }
    if (roles.isEmpty()) { roles << ServerRoles::defaultWorkstationRole(); }
    for (const QString &role : std::as_const(roles)) { ServerRoles::grantWorkstationRights(c, role); }
    return roles;
}

void setPassword(Connection &c, const QString &user, const QString &plain)
{
    // The empty check comes before Users::setPassword, so the stored password stays as it was.
    if (plain.isEmpty()) { throw Error(QStringLiteral("Password tidak boleh kosong; password tidak diubah.")); }
    Users::setPassword(c, user, plain);
}

void setSupervisor(Connection &c, const QString &user, bool on)
{
    requireUser(c, user);
    Users::setSupervisor(c, user, on);
}

int pruneHistory(Connection &c, const QDate &before)
{
    // Workstations may not delete history rows: only the owner prunes.
    if (c.engine() == Engine::Postgres) { ServerRoles::actAsOwner(c); }
    // The commit follows prune's return, so the count is returned only after the deletion is
    // committed.
    DbTransaction t(c);
    const int pruned = ChangeHistory::prune(c, before);
    t.commit();
    return pruned;
}

int releaseReservations(Connection &c, const QString &user, bool allClosed)
{
    // Passes straight to Reservations::releaseGone; an empty user means every user's reservations.
    return Reservations::releaseGone(c, user, allClosed);
}

int run(const QStringList &arguments, const PasswordReader &readPassword, QTextStream &out, QTextStream &err)
{
    Command command;
    try {
        // Parse errors end with exit code 2 before any database is chosen or opened.
        command = parseArguments(arguments);
    } catch (const Error &e) {
        err << "kelvora-admin: " << e.message() << "\nLihat: kelvora-admin --help" << Qt::endl;
        return 2;
    }
    if (command.name == kHelp) {
        out << usage() << Qt::flush;
        return 0;
    }
    try {
        const DatabaseUrl url = chooseDatabase(command.database);
        // This check comes before openDatabase, which for init would create the SQLite file's
        // folder and open the file.
        refuseRoleWithoutServer(url.engine, command.workstationRole);   // before a new SQLite file is made
        // A SQLite file is copied beside itself before an upgrade, always.
        if (command.name == kUpgrade && (command.noBackup || !command.file.isEmpty()) && url.engine != Engine::Postgres) {
            throw Error(QStringLiteral("%1 untuk upgrade hanya untuk database PostgreSQL.").arg(command.noBackup ? kNoBackup : kTo));
        }
        // restore skips openDatabase, because its target may have no schema yet.
        if (command.name == kRestore) {
            runRestore(url, command, out);
            return 0;
        }
        Connection c;
        // Only init may open a database that has no schema yet.
        openDatabase(c, url, command.name == kInit);
        execute(c, command, readPassword, out);
        return 0;
    } catch (const Error &e) {
        // Error and DbError are both reported as message text and end with exit code 1; other
        // exception types are not caught here.
        err << "kelvora-admin: " << e.message() << Qt::endl;
    } catch (const DbError &e) {
        err << "kelvora-admin: " << e.text() << Qt::endl;
    }
    return 1;
}

} // namespace Admin

/*
 * Backs up and restores a whole database, taking the SQLite path or the PostgreSQL path by the
 * URL's engine, and keeps the backup reminder row in dbBackup. SQLite copies use the engine's
 * online backup API inside a read transaction. PostgreSQL runs pg_dump and pg_restore as child
 * processes and reads progress from their verbose error output. New backup files are made
 * owner-only under a ".part" name and renamed onto the target only when complete; any failure
 * removes the part. Errors throw DbError placed under "Backup", and restore() re-places them under
 * "Restore".
 */
#include "data/Backup.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace Backup {
namespace {

// The place every fail() here gives; restore() swaps it for RestorePlace.
const QString Place = QStringLiteral("Backup");
const QString RestorePlace = QStringLiteral("Restore");
// The first 15 bytes of a SQLite file's 16-byte header; restoreSqlite adds the closing NUL before
// comparing.
const QByteArray SqliteMagic("SQLite format 3", 15);
const QByteArray DumpMagic("PGDMP");
// How long pg_dump or pg_restore may stay silent before the work counts as stuck.
constexpr int ToolQuietLimitMs = 10 * 60 * 1000;

[[noreturn]] void fail(const QString &text) { throw DbError(text, Place); }

void report(const Progress &progress, int percent)
{
    // A progress callback may be empty, and counts from tool output are clamped so a surplus of
    // lines cannot report past 100.
    if (progress) { progress(std::clamp(percent, 0, 100)); }
}

// ---- files ---------------------------------------------------------------------------------

// A backup holds every row of the firm, password hashes included: only its owner may read it.
void createOwnerOnly(const QString &path)
{
    // O_EXCL makes creation fail on an existing file, so mode 0600 comes from this creation and
    // not from an older file. O_CLOEXEC keeps the descriptor out of child tools. The file is
    // closed at once; later writers open it by name and keep the mode.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        fail(QStringLiteral("File tidak dapat dibuat: %1 (%2)").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    ::close(fd);
}

// A new, empty file for the copy in the making, beside where it will go.
QString ownerOnlyPartFile(const QString &file)
{
    const QString part = file + QStringLiteral(".part");
    // A part left by an interrupted run would make the O_EXCL creation fail, so it goes first.
    QFile::remove(part);
    createOwnerOnly(part);
    return part;
}

// The finished copy takes the file's name; an older file of that name gives way only now.
void putInPlace(const QString &part, const QString &file)
{
    // The old file is removed only after the new copy is complete; either failure also removes the
    // part so no half file stays.
    if (QFile::exists(file) && !QFile::remove(file)) {
        QFile::remove(part);
        fail(QStringLiteral("File %1 sudah ada dan tidak dapat diganti").arg(file));
    }
    if (!QFile::rename(part, file)) {
        QFile::remove(part);
        fail(QStringLiteral("File backup tidak dapat disimpan sebagai %1").arg(file));
    }
}

QByteArray headOf(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("File backup tidak dapat dibaca: %1 (%2)").arg(file, f.errorString()));
    }
    // At most 16 bytes; a shorter file gives a shorter array and fails every header comparison.
    return f.read(16);
}

// ---- SQLite --------------------------------------------------------------------------------

struct SqliteHandle {
    sqlite3 *db = nullptr;
    // Closes on every path, including a failed open, which can still leave a handle; closing a
    // null handle does nothing.
    ~SqliteHandle() { sqlite3_close_v2(db); }
};

QString sqliteText(sqlite3 *db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

void openSqlite(SqliteHandle &h, const QString &path, int flags, const QString &what)
{
    // Without SQLITE_OPEN_CREATE in `flags`, a missing file fails here; the handle may still carry
    // the engine's message.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h.db, flags, nullptr) != SQLITE_OK) {
        fail(QStringLiteral("%1 tidak dapat dibuka: %2 (%3)").arg(what, path, h.db ? sqliteText(h.db) : QString()));
    }
    // Waits on locks as long as the program's own connections do.
    sqlite3_busy_timeout(h.db, Connection::SqliteBusyTimeoutMs);
}

void runSqlite(sqlite3 *db, const char *sql, const QString &what)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) { fail(what + QStringLiteral(": ") + sqliteText(db)); }
}

int sqliteTableCount(sqlite3 *db)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, "select count(*) from sqlite_master where type = 'table'", -1, &statement, nullptr) != SQLITE_OK) {
        fail(QStringLiteral("Database tidak dapat dibaca: ") + sqliteText(db));
    }
    const int rc = sqlite3_step(statement);
    // -1 marks a step that produced no row, turned into the throw below.
    const int count = rc == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    if (count < 0) { fail(QStringLiteral("Database tidak dapat dibaca: ") + sqliteText(db)); }
    return count;
}

bool sqliteHasVersion(sqlite3 *db)
{
    sqlite3_stmt *statement = nullptr;
    // True only when the table exists (prepare fails otherwise) and holds at least one row.
    const bool ok = sqlite3_prepare_v2(db, "select version from kelvora_schema", -1, &statement, nullptr) == SQLITE_OK
                    && sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return ok;
}

// Copies every page of `from` into `to`, a few at a time so that progress can be shown. The caller
// holds a read transaction on `from`: the pages all come from that one snapshot, whatever other
// connections commit meanwhile.
void copyPages(sqlite3 *from, sqlite3 *to, const Progress &progress)
{
    sqlite3_backup *copy = sqlite3_backup_init(to, "main", from, "main");
    // On failure the engine leaves its message on the destination handle.
    if (!copy) { fail(QStringLiteral("Penyalinan tidak dapat dimulai: ") + sqliteText(to)); }
    int rc = SQLITE_OK;
    // Starts at 64 pages, then about one percent of the database per step, never fewer than 64: a
    // 20000-page database goes 200 pages a step, roughly a hundred progress calls.
    int pagesPerStep = 64;
    // Busy and locked are retried after a 20 ms sleep; the loop ends on DONE or any other error
    // code.
    while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        rc = sqlite3_backup_step(copy, pagesPerStep);
        const int total = sqlite3_backup_pagecount(copy);
        pagesPerStep = std::max(64, total / 100);
        // For example, 20000 pages with 5000 remaining reports 75.
        if (total > 0) { report(progress, 100 * (total - sqlite3_backup_remaining(copy)) / total); }
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) { sqlite3_sleep(20); }
    }
    // Finish is called on every path, before rc is judged, to release the backup object.
    sqlite3_backup_finish(copy);
    // Only DONE counts as a complete copy.
    if (rc != SQLITE_DONE) { fail(QStringLiteral("Penyalinan gagal: ") + QString::fromUtf8(sqlite3_errstr(rc)) + QStringLiteral(" / ") + sqliteText(to)); }
}

// A read transaction on `db`, kept while the pages are copied.
class Snapshot {
public:
    explicit Snapshot(sqlite3 *db) : m_db(db)
    {
        // A plain begin takes no snapshot by itself; the read on the next line starts it, so every
        // page copied later comes from that moment.
        runSqlite(db, "begin", QStringLiteral("Backup tidak dapat dimulai"));
        sqliteTableCount(db);   // the first read fixes the snapshot
    }
    // Rolling back a read-only transaction loses nothing; it also ends it when the copy throws.
    ~Snapshot() { sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr); }
    Snapshot(const Snapshot &) = delete;
    Snapshot &operator=(const Snapshot &) = delete;

private:
    sqlite3 *m_db;
};

// `file` takes the copy only once complete. `from` must be outside a transaction, or Snapshot's
// begin throws.
void copySqliteInto(sqlite3 *from, const QString &file, const Progress &progress)
{
    const QString part = ownerOnlyPartFile(file);
    try {
        // The target handle and snapshot live only in this block, so both are closed before the
        // part is renamed.
        SqliteHandle target;
        openSqlite(target, part, SQLITE_OPEN_READWRITE, QStringLiteral("File backup"));
        Snapshot snapshot(from);
        copyPages(from, target.db, progress);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    putInPlace(part, file);
}

void backupSqlite(const DatabaseUrl &url, const QString &file, const Progress &progress)
{
    // The existence check gives its own message; the open below would not create a missing file
    // anyway.
    if (!QFileInfo::exists(url.path)) { fail(QStringLiteral("Database tidak ditemukan: %1").arg(url.path)); }
    SqliteHandle source;
    openSqlite(source, url.path, SQLITE_OPEN_READWRITE, QStringLiteral("Database"));
    copySqliteInto(source.db, file, progress);
}

void restoreSqlite(const QString &file, const DatabaseUrl &url, bool replace, const Progress &progress)
{
    // The head must be the full 16-byte SQLite header, trailing NUL included.
    if (headOf(file) != SqliteMagic + '\0') {
        fail(QStringLiteral("%1 bukan file backup database SQLite").arg(file));
    }
    SqliteHandle source;
    openSqlite(source, file, SQLITE_OPEN_READONLY, QStringLiteral("File backup"));
    // A SQLite file without a row in the schema-version table is refused as someone else's
    // database.
    if (!sqliteHasVersion(source.db)) { fail(QStringLiteral("%1 bukan file backup database Kelvora").arg(file)); }
    QDir().mkpath(QFileInfo(url.path).absolutePath());
    // A missing target is created owner-only first, then opened without the create flag.
    if (!QFileInfo::exists(url.path)) { createOwnerOnly(url.path); }
    SqliteHandle target;
    openSqlite(target, url.path, SQLITE_OPEN_READWRITE, QStringLiteral("Database"));
    // Without `replace` only an empty target is accepted; with it the copied pages overwrite the
    // target's whole content, written straight into it with no part file.
    if (!replace && sqliteTableCount(target.db) > 0) {
        fail(QStringLiteral("Database %1 sudah berisi data; restore hanya ke database kosong, atau dengan --replace "
                            "untuk menggantinya").arg(url.toString()));
    }
    Snapshot snapshot(source.db);
    copyPages(source.db, target.db, progress);
}

// ---- PostgreSQL ----------------------------------------------------------------------------

// libpq's connection string for the tools: the URL's server, role, database and options. No
// password: libpq finds it in ~/.pgpass or PGPASSFILE as it does for the program.
QString connectionString(const DatabaseUrl &url)
{
    // libpq's quoting: backslashes and single quotes are escaped and the value wrapped in single
    // quotes, so O'Neil becomes 'O\'Neil'.
    const auto quoted = [](QString value) {
        value.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
        return u'\'' + value + u'\'';
    };
    QStringList parts{QStringLiteral("host=") + quoted(url.host), QStringLiteral("port=") + QString::number(url.port),
                      QStringLiteral("dbname=") + quoted(url.database), QStringLiteral("application_name='kelvora backup'")};
    if (!url.user.isEmpty()) { parts << QStringLiteral("user=") + quoted(url.user); }
    bool timeoutGiven = false;
    for (const DatabaseUrl::Option &option : url.options) {
        parts << option.name + u'=' + quoted(option.value);
        timeoutGiven = timeoutGiven || option.name == u"connect_timeout";
    }
    // Ten seconds unless the URL's options already set a connect timeout.
    if (!timeoutGiven) { parts << QStringLiteral("connect_timeout=10"); }
    return parts.join(u' ');
}

// The lines a tool wrote about a failure, for the message; its progress lines are left out.
QString failureLines(const QStringList &lines)
{
    QStringList failures;
    for (const QString &line : lines) {
        if (line.contains(QStringLiteral("error:")) || line.contains(QStringLiteral("fatal:"))
            || line.contains(QStringLiteral("FATAL")) || line.contains(QStringLiteral("ERROR"))
            || line.contains(QStringLiteral("detail:")) || line.contains(QStringLiteral("DETAIL"))) {
            failures << line.trimmed();
        }
    }
    // Without any marked line the last five lines are used: of 12 lines, mid(7) gives the lines at
    // 7 to 11.
    return (failures.isEmpty() ? lines.mid(std::max<qsizetype>(0, lines.size() - 5)) : failures).join(u'\n');
}

// Runs `program` with `arguments` (never through a shell); `onLine` sees each line it writes to
// its error output as it comes. Throws with the tool's own text when it fails.
void runTool(const QString &program, const QStringList &arguments, const std::function<void(const QString &)> &onLine,
             const QString &failure)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // Only the error channel is read; pg_dump writes its output to --file.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
    if (!process.waitForStarted()) {
        // Fails when the program cannot be started, for example when it is not installed.
        fail(QStringLiteral("%1 tidak dapat dijalankan (%2); pasang paket postgresql-client").arg(program, process.errorString()));
    }
    QStringList lines;
    QByteArray pending;
    // Appends what arrived and hands on each complete line; a partial line waits in `pending` for
    // the rest.
    const auto take = [&] {
        pending += process.readAllStandardError();
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QString line = QString::fromLocal8Bit(pending.left(end));
            pending.remove(0, end + 1);
            lines << line;
            if (onLine) { onLine(line); }
        }
    };
    while (process.state() != QProcess::NotRunning) {
        // waitForReadyRead also returns false when the process exits, so only a still-running tool
        // silent for ten minutes is killed.
        if (!process.waitForReadyRead(ToolQuietLimitMs) && process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
            fail(QStringLiteral("%1: %2 tidak menjawab lagi dan dihentikan").arg(failure, program));
        }
        take();
    }
    // Reads what arrived between the last wait and the exit; an unterminated last line is kept as
    // is.
    take();
    if (!pending.isEmpty()) { lines << QString::fromLocal8Bit(pending); }
    // A crash or a nonzero exit fails with the filtered lines.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        fail(QStringLiteral("%1:\n%2").arg(failure, failureLines(lines)));
    }
}

int scalar(Connection &c, const QString &sql)
{
    Query q(c);
    q.add(sql);
    q.open();
    // The first column of the first row as an integer.
    return q.field(0).asInteger();
}

int postgresTableCount(Connection &c)
{
    // Counts tables in the current schema only.
    return scalar(c, QStringLiteral("select count(*) from pg_tables where schemaname = current_schema()"));
}

QString databaseOwner(Connection &c)
{
    Query q(c);
    q.add(QStringLiteral("select pg_get_userbyid(datdba) from pg_database where datname = current_database()"));
    q.open();
    return q.field(0).asString();
}

void backupPostgres(const DatabaseUrl &url, const QString &file, const Progress &progress)
{
    int tables = 0;
    {
        // A short-lived connection, closed before pg_dump starts.
        Connection c;
        c.open(url);
        // At least 1, so the percentage below never divides by zero.
        tables = std::max(1, postgresTableCount(c));
    }
    const QString part = ownerOnlyPartFile(file);
    int dumped = 0;
    try {
        runTool(QStringLiteral("pg_dump"),
                {QStringLiteral("--format=custom"), QStringLiteral("--verbose"), QStringLiteral("--file=") + part,
                 QStringLiteral("--dbname=") + connectionString(url)},
                [&](const QString &line) {
                    // Each verbose "dumping contents of table" line is one table: with 40 tables
                    // the 10th line reports 25.
                    if (line.contains(QStringLiteral("dumping contents of table"))) { report(progress, 100 * ++dumped / tables); }
                },
                QStringLiteral("Backup gagal"));
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    putInPlace(part, file);
    report(progress, 100);
}

// The entries of the dump's table of contents, to measure the restore's progress by. Throws
// for a dump of another database than the program's.
int dumpEntries(const QString &file)
{
    QProcess list;
    list.start(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file});
    // The time limit here covers the whole listing, not a silence.
    if (!list.waitForFinished(ToolQuietLimitMs) || list.exitCode() != 0) {
        fail(QStringLiteral("File backup tidak dapat dibaca oleh pg_restore: %1\n%2")
                 .arg(file, QString::fromLocal8Bit(list.readAllStandardError()).trimmed()));
    }
    int entries = 0;
    bool versioned = false;
    for (const QByteArray &line : list.readAllStandardOutput().split('\n')) {
        // Table-of-contents entries are the non-empty lines not starting with ';'.
        if (!line.isEmpty() && !line.startsWith(';')) { ++entries; }
        // A dump counts as the program's only when it carries data for the schema-version table.
        versioned = versioned || (line.contains(" TABLE DATA ") && line.contains(" kelvora_schema"));
    }
    if (!versioned) { fail(QStringLiteral("%1 bukan file backup database Kelvora").arg(file)); }
    return entries;
}

void restorePostgres(const QString &file, const DatabaseUrl &url, bool replace, const Progress &progress)
{
    // The header is checked before any connection is made.
    if (!headOf(file).startsWith(DumpMagic)) {
        fail(QStringLiteral("%1 bukan file backup PostgreSQL (pg_dump format custom)").arg(file));
    }
    QString owner;
    {
        Connection c;
        c.open(url);
        // Refused before the dump is read, so a non-empty database is never touched without
        // `replace`.
        if (!replace && postgresTableCount(c) > 0) {
            fail(QStringLiteral("Database %1 sudah berisi tabel; restore hanya ke database kosong, atau dengan --replace "
                                "untuk menggantinya").arg(url.toString()));
        }
        // With --no-owner, pg_restore acts as this role, so restored objects belong to the
        // database's owner.
        owner = databaseOwner(c);
    }
    const int entries = dumpEntries(file);
    QStringList arguments{QStringLiteral("--verbose"), QStringLiteral("--single-transaction"), QStringLiteral("--no-owner"),
                          QStringLiteral("--no-privileges"), QStringLiteral("--role=") + owner,
                          QStringLiteral("--dbname=") + connectionString(url)};
    // Replacing drops what the backup brings before making it anew, inside the same transaction.
    if (replace) { arguments << QStringLiteral("--clean") << QStringLiteral("--if-exists"); }
    arguments << file;
    int done = 0;
    // Compiled once; each matching verbose line counts as one step of the restore.
    static const QRegularExpression step(QStringLiteral("^pg_restore: (creating|processing data|executing|dropping)"));
    runTool(QStringLiteral("pg_restore"), arguments,
            [&](const QString &line) {
                // With `replace` each entry is counted as two steps, a drop and a create: 50
                // entries, 25th line reports 25.
                if (step.match(line).hasMatch()) { report(progress, 100 * ++done / (replace ? 2 * entries : entries)); }
            },
            QStringLiteral("Restore gagal, database tidak diubah"));
    report(progress, 100);
}

// ---- the reminder ----------------------------------------------------------------------------

void updateBackupRow(Connection &c, const QString &assignment, const QVariant &value)
{
    Query q(c);
    // No where clause, so every row of dbBackup gets the assignment; callers pass a fixed text
    // that uses :0.
    q.add(QStringLiteral("update dbBackup set ") + assignment);
    q.setParam(0, value);
    q.exec();
}

} // namespace

void backup(const DatabaseUrl &url, const QString &file, const Progress &progress)
{
    // Listeners start from 0 before any connection or tool runs.
    report(progress, 0);
    if (url.engine == Engine::Postgres) {
        backupPostgres(url, file, progress);
    } else {
        backupSqlite(url, file, progress);
    }
}

void restore(const QString &file, const DatabaseUrl &url, bool replace, const Progress &progress)
{
    try {
        if (!QFileInfo::exists(file)) { fail(QStringLiteral("File backup tidak ditemukan: %1").arg(file)); }
        if (url.engine == Engine::Postgres) {
            restorePostgres(file, url, replace, progress);
        } else {
            restoreSqlite(file, url, replace, progress);
        }
    } catch (const DbError &e) {
        // Errors from elsewhere, such as the connection, pass unchanged; this file's own keep
        // their text under RestorePlace.
        if (e.place() != Place) { throw; }
        throw DbError(e.databaseText(), RestorePlace);   // the helpers shared with the backup name it
    }
}

QString proposedFileName(const DatabaseUrl &url, const QDate &when)
{
    // completeBaseName drops only the last suffix: "toko.db" gives "toko".
    const QString name = url.engine == Engine::Postgres ? url.database : QFileInfo(url.path).completeBaseName();
    return QStringLiteral("kelvora-%1-%2.%3")
        .arg(name, when.toString(QStringLiteral("yyyy-MM-dd")),
             url.engine == Engine::Postgres ? QStringLiteral("dump") : QStringLiteral("sqlite"));
}

QString copyBeforeUpgrade(Connection &c, int version)
{
    const QString path = c.url().path;
    // Only a SQLite database with a real file is copied; in-memory or file-less databases give an
    // empty string.
    if (c.engine() != Engine::Sqlite || path.isEmpty() || path == u":memory:") { return QString(); }
    const QString file = QStringLiteral("%1.before-v%2-%3.sqlite")
                             .arg(path)
                             .arg(version)
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    // Copies through the open connection's own handle with no progress callback; the name carries
    // the version and the time to the second.
    copySqliteInto(c.sqliteHandle(), file, {});
    return file;
}

Reminder reminder(Connection &c)
{
    Query q(c);
    q.add(QStringLiteral("select TglBackup, TglMulai, HariIngat from dbBackup"));
    q.open();
    Reminder r;
    // No row leaves the defaults: null dates and 7 days.
    if (q.isEmpty()) { return r; }
    r.last = q.field(0).isNull() ? QDateTime() : q.field(0).asDateTime();
    // Before the first backup TglBackup is null, so the reminder counts from TglMulai.
    r.since = r.last.isValid() ? r.last : q.field(1).asDateTime();
    r.days = q.field(2).asInteger();
    return r;
}

void setReminderDays(Connection &c, int days) { updateBackupRow(c, QStringLiteral("HariIngat = :0"), days); }

void recordBackup(Connection &c, const QDateTime &when) { updateBackupRow(c, QStringLiteral("TglBackup = :0"), when); }

bool reminderDue(Connection &c, const QDateTime &now)
{
    const Reminder r = reminder(c);
    // Zero or fewer days never reminds, and an invalid `since` reminds at once. With `since` on a
    // Monday at 9:00 and 7 days, the reminder is due from the next Monday at 9:00.
    return r.days > 0 && (!r.since.isValid() || r.since.addDays(r.days) <= now);
}

} // namespace Backup

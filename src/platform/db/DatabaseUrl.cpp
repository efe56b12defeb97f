/*
 * Turns database URL text into a DatabaseUrl and back, checking every libpq option against a fixed
 * table and refusing any password. parse picks the engine by the scheme; the PostgreSQL path hands
 * the strictly parsed QUrl to parseOptions, which looks up each query item with acceptedOption and
 * checks its value with valueProblem. Each error message shows the URL through shown, which strips
 * the user's password and everything after "?". chosenText and embeddedDefault decide which text
 * is used before any parsing.
 */
#include "platform/db/DatabaseUrl.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace {

// error may be null, for callers that only want the nullopt.
void setError(QString *error, const QString &text)
{
    if (error) { *error = text; }
}

// What a libpq option of the URL may hold.
enum class ValueKind { Choice, Count, File };

// choices is filled only for ValueKind::Choice; File and Count entries leave it empty.
struct AcceptedOption {
    QString name;
    ValueKind kind;
    QStringList choices{};   // Choice
};

// The options a workstation needs to reach its server safely over a network: TLS, with the
// server's certificate checked, and the timeouts that find a peer gone. Everything else libpq
// knows (host addresses, services, passwords, the session's own settings) stays out of the URL.
const std::vector<AcceptedOption> &acceptedOptions()
{
    // These two lists are read only by the first call, which initializes the function-local
    // static; later calls build them and drop them.
    const QStringList onOff{QStringLiteral("0"), QStringLiteral("1")};
    const QStringList tlsVersions{QStringLiteral("TLSv1"), QStringLiteral("TLSv1.1"), QStringLiteral("TLSv1.2"),
                                  QStringLiteral("TLSv1.3")};
    static const std::vector<AcceptedOption> options{
        {.name = QStringLiteral("sslmode"), .kind = ValueKind::Choice,
         .choices = {QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"), QStringLiteral("require"),
                     QStringLiteral("verify-ca"), QStringLiteral("verify-full")}},
        {.name = QStringLiteral("sslrootcert"), .kind = ValueKind::File},
        {.name = QStringLiteral("sslcert"), .kind = ValueKind::File},
        {.name = QStringLiteral("sslkey"), .kind = ValueKind::File},
        {.name = QStringLiteral("sslcrl"), .kind = ValueKind::File},
        {.name = QStringLiteral("sslcrldir"), .kind = ValueKind::File},
        {.name = QStringLiteral("sslsni"), .kind = ValueKind::Choice, .choices = onOff},
        {.name = QStringLiteral("ssl_min_protocol_version"), .kind = ValueKind::Choice, .choices = tlsVersions},
        {.name = QStringLiteral("ssl_max_protocol_version"), .kind = ValueKind::Choice, .choices = tlsVersions},
        {.name = QStringLiteral("channel_binding"), .kind = ValueKind::Choice,
         .choices = {QStringLiteral("disable"), QStringLiteral("prefer"), QStringLiteral("require")}},
        {.name = QStringLiteral("connect_timeout"), .kind = ValueKind::Count},
        {.name = QStringLiteral("keepalives"), .kind = ValueKind::Choice, .choices = onOff},
        {.name = QStringLiteral("keepalives_idle"), .kind = ValueKind::Count},
        {.name = QStringLiteral("keepalives_interval"), .kind = ValueKind::Count},
        {.name = QStringLiteral("keepalives_count"), .kind = ValueKind::Count},
        {.name = QStringLiteral("tcp_user_timeout"), .kind = ValueKind::Count},
    };
    // The table lives for the whole program, so acceptedOption can hand out pointers into it.
    return options;
}

const AcceptedOption *acceptedOption(const QString &name)
{
    // Names compare exactly and with case, so "SSLMode" is unknown.
    for (const AcceptedOption &option : acceptedOptions()) {
        if (option.name == name) { return &option; }
    }
    return nullptr;
}

} // namespace

QString DatabaseUrl::shown(const QString &url)
{
    QString out = url;
    const qsizetype start = out.indexOf(QStringLiteral("://"));
    // The last "@" ends the user part even when a typed password itself holds "@".
    const qsizetype at = out.lastIndexOf(u'@');
    if (start >= 0 && at > start) {
        const qsizetype colon = out.indexOf(u':', start + 3);
        if (colon >= 0 && colon < at) { out = out.left(colon) + out.mid(at); }
    }
    // The password is cut before looking for "?", so a "?" inside it cannot leave part of it
    // behind.
    const qsizetype query = out.indexOf(u'?');
    return query < 0 ? out : out.left(query);
}

namespace {

QString passwordRefusal(const QString &url)
{
    // Used both for a password in the user part and for a password option, with the same message.
    return QStringLiteral("Password tidak boleh ditulis di URL database; simpan di ~/.pgpass: %1").arg(DatabaseUrl::shown(url));
}

// Why `value` does not fit option `option`, or empty text when it fits.
QString valueProblem(const AcceptedOption &option, const QString &value)
{
    // An empty value is refused for every kind, so "sslmode=" never reaches libpq.
    if (value.isEmpty()) { return QStringLiteral("Opsi URL database %1 tanpa nilai").arg(option.name); }
    switch (option.kind) {
    case ValueKind::Choice:
        // Choices match exactly and with case, so "Require" is refused.
        if (option.choices.contains(value)) { return QString(); }
        return QStringLiteral("Nilai \"%1\" tidak sah untuk opsi URL database %2 (pilihan: %3)")
            .arg(value, option.name, option.choices.join(QStringLiteral(", ")));
    case ValueKind::Count: {
        bool ok = false;
        const int n = value.toInt(&ok);
        // toInt fails on text that is not a whole number or does not fit an int, and negatives are
        // refused: "10" passes, "1.5" and "-1" do not.
        if (ok && n >= 0) { return QString(); }
        return QStringLiteral("Nilai \"%1\" untuk opsi URL database %2 harus bilangan bulat 0 atau lebih").arg(value, option.name);
    }
    case ValueKind::File:
        // The database driver reads ";" as the end of an option.
        if (!value.contains(u';')) { return QString(); }
        return QStringLiteral("Nama file untuk opsi URL database %1 tidak boleh berisi \";\"").arg(option.name);
    }
    return QString();
}

// The options after "?"; on failure nullopt and *error set.
std::optional<std::vector<DatabaseUrl::Option>> parseOptions(const QUrl &parsed, const QString &url, QString *error)
{
    std::vector<DatabaseUrl::Option> out;
    const QUrlQuery query(parsed);
    // Items are fully decoded, so "ssl%6Dode" is compared as "sslmode" and values reach
    // valueProblem without percent escapes.
    for (const auto &[name, value] : query.queryItems(QUrl::FullyDecoded)) {
        // The password names are tested before the table lookup, so they get the password message
        // rather than the unknown-option one.
        if (name == u"password" || name == u"sslpassword") {
            setError(error, passwordRefusal(url));
            return std::nullopt;
        }
        const AcceptedOption *option = acceptedOption(name);
        if (!option) {
            setError(error, QStringLiteral("Opsi URL database tidak dikenal: %1 (yang dikenal: %2)")
                                .arg(name, DatabaseUrl::optionNames().join(QStringLiteral(", "))));
            return std::nullopt;
        }
        // Each name is compared with the options accepted so far, so a second "sslmode" fails even
        // when both values agree.
        for (const DatabaseUrl::Option &earlier : out) {
            if (earlier.name == name) {
                setError(error, QStringLiteral("Opsi URL database %1 disebut dua kali").arg(name));
                return std::nullopt;
            }
        }
        if (const QString problem = valueProblem(*option, value); !problem.isEmpty()) {
            setError(error, problem);
            return std::nullopt;
        }
        // Options keep the order of the URL, which toString writes back.
        out.push_back({.name = name, .value = value});
    }
    return out;
}

std::optional<DatabaseUrl> parsePostgres(const QString &url, QString *error)
{
    // StrictMode makes malformed text invalid rather than corrected, and a URL without a host is
    // refused as well.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty()) {
        setError(error, QStringLiteral("URL database PostgreSQL tidak sah: %1").arg(DatabaseUrl::shown(url)));
        return std::nullopt;
    }
    // A password in the user part ("user:secret@host") is refused outright, not dropped.
    if (!parsed.password().isEmpty()) {
        setError(error, passwordRefusal(url));
        return std::nullopt;
    }
    DatabaseUrl out;
    out.engine = Engine::Postgres;
    out.user = parsed.userName();
    out.host = parsed.host();
    out.port = parsed.port(5432);
    // The path "/kelvora" gives "kelvora"; a bare "/" or no path leaves it empty, which is refused
    // below.
    out.database = parsed.path().mid(1);
    if (out.database.isEmpty()) {
        setError(error, QStringLiteral("URL database PostgreSQL tanpa nama database: %1").arg(DatabaseUrl::shown(url)));
        return std::nullopt;
    }
    auto options = parseOptions(parsed, url, error);
    if (!options) { return std::nullopt; }
    out.options = std::move(*options);
    return out;
}

} // namespace

std::optional<DatabaseUrl> DatabaseUrl::parse(const QString &text, QString *error)
{
    // Surrounding blanks are dropped and the schemes match without case, so " SQLite:/x" is
    // accepted.
    const QString url = text.trimmed();
    if (url.startsWith(QStringLiteral("sqlite:"), Qt::CaseInsensitive)) {
        QString path = url.mid(7);
        if (path.startsWith(QStringLiteral("//"))) { path = path.mid(2); }
        if (path.isEmpty()) {
            setError(error, QStringLiteral("URL database SQLite tanpa nama file: %1").arg(url));
            return std::nullopt;
        }
        DatabaseUrl out;
        out.engine = Engine::Sqlite;
        // A relative path is resolved against the current directory at parse time and tidied, so
        // "sqlite:./a/../b.db" becomes an absolute path ending in "/b.db".
        out.path = QDir::cleanPath(QDir::current().absoluteFilePath(path));
        return out;
    }
    if (url.startsWith(QStringLiteral("postgresql://"), Qt::CaseInsensitive)
        || url.startsWith(QStringLiteral("postgres://"), Qt::CaseInsensitive)) {
        return parsePostgres(url, error);
    }
    // Anything else, a bare file path included, is refused here.
    setError(error, QStringLiteral("URL database tidak dikenal (sqlite:/file atau postgresql://user@host:port/db): %1").arg(DatabaseUrl::shown(url)));
    return std::nullopt;
}

QString DatabaseUrl::toString() const
{
    if (engine == Engine::Sqlite) { return QStringLiteral("sqlite:") + path; }
    QString out = QStringLiteral("postgresql://");
    // Without a user no "@" is written.
    if (!user.isEmpty()) { out += user + u'@'; }
    out += host + u':' + QString::number(port) + u'/' + database;
    for (const Option &option : options) {
        // The first option opens with "?", the rest with "&"; values are percent-encoded except
        // "/" and ":", so certificate paths stay readable.
        out += (&option == &options.front() ? u'?' : u'&') + option.name + u'='
               + QString::fromLatin1(QUrl::toPercentEncoding(option.value, "/:"));
    }
    return out;
}

DatabaseUrl DatabaseUrl::withDatabase(const QString &name) const
{
    DatabaseUrl out = *this;
    // The SQLite name is stored as given, without the resolving that parse applies.
    if (engine == Engine::Sqlite) { out.path = name; } else { out.database = name; }
    return out;
}

DatabaseUrl DatabaseUrl::withUser(const QString &name) const
{
    DatabaseUrl out = *this;
    out.user = name;
    return out;
}

DatabaseUrl DatabaseUrl::embeddedDefault()
{
    DatabaseUrl out;
    out.engine = Engine::Sqlite;
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) { base = QDir::homePath() + QStringLiteral("/.local/share"); }
    out.path = base + QStringLiteral("/kelvora/kelvora.sqlite");
    return out;
}

QString DatabaseUrl::chosenText(const QString &argument)
{
    // The first non-empty source wins; an empty result is left to the caller.
    if (!argument.isEmpty()) { return argument; }
    const QString fromEnvironment = qEnvironmentVariable("KELVORA_DATABASE");
    if (!fromEnvironment.isEmpty()) { return fromEnvironment; }
    return QSettings(QStringLiteral("Kelvora"), QStringLiteral("Kelvora")).value(QStringLiteral("database")).toString();
}

QStringList DatabaseUrl::optionNames()
{
    QStringList names;
    // Names come in table order, the order the unknown-option message lists them.
    for (const AcceptedOption &option : acceptedOptions()) { names << option.name; }
    return names;
}

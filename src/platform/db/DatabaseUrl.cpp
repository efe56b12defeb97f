#include "platform/db/DatabaseUrl.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace {
void setError(QString *error, const QString &text)
{
    if (error) { *error = text; }
}
} // namespace

std::optional<DatabaseUrl> DatabaseUrl::parse(const QString &text, QString *error)
{
    const QString url = text.trimmed();
    DatabaseUrl out;
    if (url.startsWith(QStringLiteral("sqlite:"), Qt::CaseInsensitive)) {
        QString path = url.mid(7);
        if (path.startsWith(QStringLiteral("//"))) { path = path.mid(2); }
        if (path.isEmpty()) {
            setError(error, QStringLiteral("URL database SQLite tanpa nama file: %1").arg(url));
            return std::nullopt;
        }
        out.engine = Engine::Sqlite;
        out.path = QDir::cleanPath(QDir::current().absoluteFilePath(path));
        return out;
    }
    if (url.startsWith(QStringLiteral("postgresql://"), Qt::CaseInsensitive)
        || url.startsWith(QStringLiteral("postgres://"), Qt::CaseInsensitive)) {
        const QUrl parsed(url, QUrl::StrictMode);
        if (!parsed.isValid() || parsed.host().isEmpty()) {
            setError(error, QStringLiteral("URL database PostgreSQL tidak sah: %1").arg(parsed.toString(QUrl::RemovePassword)));
            return std::nullopt;
        }
        if (!parsed.password().isEmpty()) {
            setError(error, QStringLiteral("Password tidak boleh ditulis di URL database; simpan di ~/.pgpass: %1")
                                .arg(parsed.toString(QUrl::RemovePassword)));
            return std::nullopt;
        }
        out.engine = Engine::Postgres;
        out.user = parsed.userName();
        out.host = parsed.host();
        out.port = parsed.port(5432);
        out.database = parsed.path().mid(1);
        if (out.database.isEmpty()) {
            setError(error, QStringLiteral("URL database PostgreSQL tanpa nama database: %1").arg(out.toString()));
            return std::nullopt;
        }
        return out;
    }
    setError(error, QStringLiteral("URL database tidak dikenal (sqlite:/file atau postgresql://user@host:port/db): %1").arg(url));
    return std::nullopt;
}

QString DatabaseUrl::toString() const
{
    if (engine == Engine::Sqlite) { return QStringLiteral("sqlite:") + path; }
    QString out = QStringLiteral("postgresql://");
    if (!user.isEmpty()) { out += user + u'@'; }
    return out + host + u':' + QString::number(port) + u'/' + database;
}

DatabaseUrl DatabaseUrl::withDatabase(const QString &name) const
{
    DatabaseUrl out = *this;
    if (engine == Engine::Sqlite) { out.path = name; } else { out.database = name; }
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
    if (!argument.isEmpty()) { return argument; }
    const QString fromEnvironment = qEnvironmentVariable("KELVORA_DATABASE");
    if (!fromEnvironment.isEmpty()) { return fromEnvironment; }
    return QSettings(QStringLiteral("Kelvora"), QStringLiteral("Kelvora")).value(QStringLiteral("database")).toString();
}

#pragma once
// A database named by URL: "sqlite:/path/file.sqlite" or "postgresql://user@host:port/dbname",
// the latter with libpq's TLS, keepalive and timeout options after "?"
// ("postgresql://kasir@server/kelvora?sslmode=verify-full&sslrootcert=/etc/kelvora/root.crt").
// A password is never part of a URL of ours: libpq reads ~/.pgpass or PGPASSFILE itself. An option
// libpq has but the program does not pass on is refused, never dropped.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

enum class Engine { Sqlite, Postgres };

struct DatabaseUrl {
    // One libpq connection option of the URL, by libpq's own name.
    struct Option {
        QString name;
        QString value;
        bool operator==(const Option &) const = default;
    };

    Engine engine = Engine::Sqlite;
    QString path;      // SQLite file
    QString user;      // PostgreSQL
    QString host;
    int port = 5432;
    QString database;
    std::vector<Option> options;   // PostgreSQL, in the order of the URL

    // Parses a URL; on failure returns nullopt and sets *error to a message for the user, which
    // never repeats a password.
    static std::optional<DatabaseUrl> parse(const QString &url, QString *error = nullptr);
    // The URL as text, without any password, with its options.
    QString toString() const;
    // The same server with another database name (PostgreSQL), or another file (SQLite).
    DatabaseUrl withDatabase(const QString &name) const;
    // The same database for another PostgreSQL role.
    DatabaseUrl withUser(const QString &name) const;
    // $XDG_DATA_HOME/kelvora/kelvora.sqlite
    static DatabaseUrl embeddedDefault();
    // The URL text the program and its admin tool use: `argument` (--database), else
    // KELVORA_DATABASE, else the settings file (QSettings "Kelvora", key "database"); empty text
    // means the embedded default.
    static QString chosenText(const QString &argument);
    // A URL as typed, fit for a message: without the password of its user part, even one typed
    // with "@", "/" or "?" in it, and without its options (one might be a misplaced password).
    static QString shown(const QString &url);
    // The names of the libpq options a URL may carry.
    static QStringList optionNames();

    bool operator==(const DatabaseUrl &) const = default;
};

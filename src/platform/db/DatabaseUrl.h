#pragma once
// A database named by URL: "sqlite:/path/file.sqlite" or "postgresql://user@host:port/dbname".
// A password is never part of a URL of ours: libpq reads ~/.pgpass or PGPASSFILE itself.
#include <QString>
#include <optional>

enum class Engine { Sqlite, Postgres };

struct DatabaseUrl {
    Engine engine = Engine::Sqlite;
    QString path;      // SQLite file
    QString user;      // PostgreSQL
    QString host;
    int port = 5432;
    QString database;

    // Parses a URL; on failure returns nullopt and sets *error to a message for the user.
    static std::optional<DatabaseUrl> parse(const QString &url, QString *error = nullptr);
    // The URL as text, without any password.
    QString toString() const;
    // The same server with another database name (PostgreSQL), or another file (SQLite).
    DatabaseUrl withDatabase(const QString &name) const;
    // $XDG_DATA_HOME/kelvora/kelvora.sqlite
    static DatabaseUrl embeddedDefault();
    // The URL text the program and its admin tool use: `argument` (--database), else
    // KELVORA_DATABASE, else the settings file (QSettings "Kelvora", key "database"); empty text
    // means the embedded default.
    static QString chosenText(const QString &argument);
};

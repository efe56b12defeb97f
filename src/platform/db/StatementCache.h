#pragma once
// Statements a connection has already run, by their SQL text: the text rewritten to the engine's
// placeholders with its parameter keys, and on SQLite the prepared statement itself, so that a
// statement run again (every line save, every recalculated item) is neither parsed by us nor
// compiled by SQLite a second time.
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct sqlite3_stmt;

struct CachedStatement {
    CachedStatement() = default;
    ~CachedStatement();
    CachedStatement(const CachedStatement &) = delete;
    CachedStatement &operator=(const CachedStatement &) = delete;

    QString text;                        // ":0"/":name" rewritten to "?" or "$n"
    QStringList keys;                    // the parameter keys in order of appearance
    std::vector<int> positions;          // each key as a number (":0" is 0), -1 for a name
    sqlite3_stmt *sqlite = nullptr;      // SQLite: prepared on first use, finalized with the entry
    QStringList fieldNames;              // SQLite: the result's columns, read once with the statement
    std::vector<bool> money;             //   and whether each is declared as an amount
    QByteArray postgresName;             // PostgreSQL: the server's name for it once prepared
};

class StatementCache {
public:
    // The entry of `sql`, made when missing; `dollar` chooses "$n" (libpq) over "?" placeholders.
    CachedStatement &entry(const QString &sql, bool dollar);
    // Drops the entry of `sql` (a statement that failed is prepared again next time).
    void forget(const QString &sql) { m_entries.remove(sql); }
    bool contains(const QString &sql) const { return m_entries.contains(sql); }
    void clear() { m_entries.clear(); }
    // Whether `count` more entries fit without emptying the cache (PostgreSQL's prepared
    // statements must then be dropped with it).
    bool hasRoomFor(qsizetype count) const { return m_entries.size() + count <= MaxEntries; }
    // A fresh name for a statement prepared on the server.
    QByteArray nextName() { return "kelvora_" + QByteArray::number(++m_named); }

private:
    // Generated SQL (multi-row inserts of different sizes) must not grow the cache without end.
    static constexpr int MaxEntries = 512;
    QHash<QString, std::shared_ptr<CachedStatement>> m_entries;
    quint64 m_named = 0;
};

// Rewrites ":0", ":kode" placeholders to "?" or "$1", "$2" … and lists the parameter keys in
// order of appearance. Quoted text, quoted identifiers, comments and "::" casts stay.
QString positionalSql(const QString &sql, QStringList &keys, bool dollar);

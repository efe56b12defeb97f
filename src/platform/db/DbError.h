#pragma once
// The one error type of the database layer: the database's own text plus where it happened, and
// the engine's code for it, which tells a conflict worth running again from any other failure.
#include <QString>
#include <QStringList>
#include <stdexcept>

class DbError : public std::runtime_error {
public:
    // The engine's code of a failure, when it gave one.
    struct Code {
        QString sqlState{}; // PostgreSQL's SQLSTATE ("23505"); empty on SQLite
        int sqlite = 0;     // SQLite's primary result code (SQLITE_BUSY); 0 on PostgreSQL
    };
    // SQLite's SQLITE_BUSY and SQLITE_LOCKED (checked against sqlite3.h where it is included).
    static constexpr int SqliteBusy = 5;
    static constexpr int SqliteLocked = 6;

    DbError(const QString &databaseText, const QString &place, Code code)
        : std::runtime_error((place + QStringLiteral(": ") + databaseText).toStdString()),
          m_databaseText(databaseText), m_place(place), m_code(std::move(code)) {}
    DbError(const QString &databaseText, const QString &place) : DbError(databaseText, place, Code()) {}

    // The session with the server is gone (a restart, a network failure): "Koneksi ke database
    // terputus: " and the server's or libpq's own text, SQLSTATE 08006 (connection failure).
    static DbError connectionLost(const QString &serverText, const QString &place)
    {
        QStringList lines;   // libpq indents its hint lines with a tab
        for (const QString &line : serverText.split(u'\n')) {
            if (!line.trimmed().isEmpty()) { lines.append(line.trimmed()); }
        }
        return DbError(QStringLiteral("Koneksi ke database terputus: ") + lines.join(u'\n'), place,
                       {.sqlState = QStringLiteral("08006")});
    }

    QString databaseText() const { return m_databaseText; }
    QString place() const { return m_place; }
    QString text() const { return QString::fromStdString(what()); }
    QString sqlState() const { return m_code.sqlState; }
    int sqliteCode() const { return m_code.sqlite; }

    // A conflict with another workstation that a new run of the whole transaction may get past:
    // a deadlock (40P01) or a serialization failure (40001) on PostgreSQL, a database busy or
    // locked by another writer on SQLite.
    bool retryable() const
    {
        return m_code.sqlState == u"40P01" || m_code.sqlState == u"40001" || m_code.sqlite == SqliteBusy
               || m_code.sqlite == SqliteLocked;
    }
    // The connection to the server was lost; the statement's work (and its transaction's) is gone.
    bool isConnectionLost() const { return m_code.sqlState.startsWith(u"08"); }
    // The engine refused a statement (it gave its code); otherwise the text is the program's own
    // refusal, written for the user.
    bool fromEngine() const { return !m_code.sqlState.isEmpty() || m_code.sqlite != 0; }

    // What failed: a change of data, or a read of it (a list, a report).
    enum class Work { Change, Read };

    // What the user can act on, in Indonesian: the program's own refusal as it stands; a conflict
    // with another workstation, a lost connection or another engine failure in words of ours (the
    // engine's own text is for the log, not for the clerk).
    QString userReason(Work work = Work::Change) const
    {
        if (isConnectionLost()) { return QStringLiteral("Koneksi ke database terputus, coba lagi setelah koneksi pulih"); }
        if (retryable() || m_code.sqlState == u"55P03" || m_code.sqlState == u"57014") {
            return QStringLiteral("Data sedang dipakai di komputer lain, coba lagi");
        }
        if (!fromEngine()) { return m_databaseText; }
        return work == Work::Read ? QStringLiteral("Data tidak dapat dibaca dari database (rincian di log program)")
                                  : QStringLiteral("Database menolak perubahan ini (rincian di log program)");
    }

private:
    QString m_databaseText;
    QString m_place;
    Code m_code;
};

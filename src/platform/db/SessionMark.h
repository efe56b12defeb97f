#pragma once
// Tells the open sessions of a SQLite database apart, as PostgreSQL does by itself. Each open
// connection has an id; once the connection hands it out (for a row that names its session) it
// holds a lock on a file of that name in a folder beside the database. The system lets go of the
// lock when the process ends, however it ends, so a session whose file is not locked is gone.
#include <QString>

class SessionMark {
public:
    // `folder`: where the files of the database's sessions lie; `id`: this session's.
    SessionMark(const QString &folder, const QString &id);
    ~SessionMark();   // lets go of the lock and removes the file
    SessionMark(const SessionMark &) = delete;
    SessionMark &operator=(const SessionMark &) = delete;

    const QString &id() const { return m_id; }
    // Takes the lock unless held already; throws DbError when the file cannot be made or locked.
    void hold();
    // Whether the session of `id` is open: this one always, another while its file is locked. A
    // file found unlocked is removed.
    bool isOpen(const QString &id) const;

private:
    QString pathOf(const QString &id) const;
    QString m_folder;
    QString m_id;
    int m_fd = -1;
};

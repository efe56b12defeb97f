#include "platform/db/SessionMark.h"

#include "platform/db/DbError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Ids are made by Connection; anything else (a path, a stray text in a row) names no session.
bool isSessionId(const QString &id)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9-]{1,64}$"));
    return plain.match(id).hasMatch();
}

QString systemText() { return QString::fromLocal8Bit(std::strerror(errno)); }

} // namespace

SessionMark::SessionMark(const QString &folder, const QString &id) : m_folder(folder), m_id(id) {}

SessionMark::~SessionMark()
{
    if (m_fd < 0) { return; }
    // The name goes first: whoever opens the file after this finds it unlocked or not at all.
    ::unlink(QFile::encodeName(pathOf(m_id)).constData());
    ::close(m_fd);
}

QString SessionMark::pathOf(const QString &id) const { return m_folder + u'/' + id; }

void SessionMark::hold()
{
    if (m_fd >= 0) { return; }
    const QString place = QStringLiteral("SessionMark");
    if (!QDir().mkpath(m_folder)) { throw DbError(QStringLiteral("Folder %1 tidak dapat dibuat").arg(m_folder), place); }
    // The file gets its name only once it is locked, so that no one ever finds it unlocked while
    // this session lives.
    const QByteArray path = QFile::encodeName(pathOf(m_id));
    const QByteArray fresh = path + ".baru";
    const int fd = ::open(fresh.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) { throw DbError(systemText(), place + u' ' + QString::fromLocal8Bit(fresh)); }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::rename(fresh.constData(), path.constData()) != 0) {
        const QString text = systemText();
        ::close(fd);
        ::unlink(fresh.constData());
        throw DbError(text, place + u' ' + QString::fromLocal8Bit(path));
    }
    m_fd = fd;
}

bool SessionMark::isOpen(const QString &id) const
{
    if (id == m_id) { return true; }
    if (!isSessionId(id)) { return false; }
    const QByteArray path = QFile::encodeName(pathOf(id));
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // No file: the session ended. A file that cannot be read tells nothing: it counts as open.
        return errno != ENOENT;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::unlink(path.constData());
        ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

/*
 * Sends every message through one handler that can be swapped, kept in a function-local static.
 * info, warning, error and ask each build a Message and pass it to show. When no handler is set,
 * show writes the text to stderr and returns the default button.
 */
#include "platform/core/Messages.h"

#include "platform/db/Logging.h"

#include <QTextStream>

namespace Messages {
namespace {
Handler &current()
{
    static Handler h;
    return h;
}
} // namespace

Handler setHandler(Handler h)
{
    // The old handler is moved out before the new one goes in, so the caller can hand it back to
    // setHandler later to put it back.
    Handler old = std::move(current());
    current() = std::move(h);
    return old;
}

Button show(const Message &m)
{
    if (current()) { return current()(m); }
    QTextStream(stderr) << (m.title.isEmpty() ? QString() : m.title + QStringLiteral(": ")) << m.text << Qt::endl;
    return m.defaultButton;
}

void info(const QString &text, const QString &title)
{
    show({text, title, Icon::Information, Ok, Ok});
}

void warning(const QString &text, const QString &title)
{
    show({text, title, Icon::Warning, Ok, Ok});
}

void error(const QString &text, const QString &title)
{
    show({text, title, Icon::Error, Ok, Ok});
}

bool ask(const QString &text, const QString &title, bool defaultYes, Icon icon)
{
    // The result is true only on Yes, so with no handler defaultYes alone decides the answer.
    return show({text, title, icon, Yes | No, defaultYes ? Yes : No}) == Yes;
}

void dbFailure(const DbError &e, const DbFailure &how)
{
    // The log gets the place and the engine's codes, while the user sees only userReason, under
    // the window's message if it has one.
    QString where = how.place + QStringLiteral(" | ") + e.place();
    if (!e.sqlState().isEmpty()) { where += QStringLiteral(" [%1]").arg(e.sqlState()); }
    if (e.sqliteCode() != 0) { where += QStringLiteral(" [sqlite %1]").arg(e.sqliteCode()); }
    qCWarning(lcDb).noquote() << where + QStringLiteral(": ") + e.databaseText();
    const QString reason = e.userReason(how.work);
    show({how.message.isEmpty() ? reason : how.message + u'\n' + reason, how.title, how.icon, Ok, Ok});
}

} // namespace Messages

/*
 * Answers permission questions from dbFlmenu rows. mayRun checks a single command. The three
 * refusal functions compare the command sets of actor and target and return the message the
 * windows show, or an empty string when allowed. SA, matched case-insensitively, passes every
 * refusal except being changed itself. Supervisor status is asked of Users, and captionsOf names
 * refused commands from SA's menu catalogue.
 */
#include "data/Rights.h"

#include "data/Users.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QSet>

namespace Rights {

const QString Administrator = QStringLiteral("SA");
// Command 44 alone needs SA or a supervisor besides a menu row.
const QList<int> SupervisorCommands{44};

namespace {

bool isAdministrator(const QString &user)
{
    return user.compare(Administrator, Qt::CaseInsensitive) == 0;
}

QSet<int> commandsOf(Connection &c, const QString &user)
{
    Query q(c);
    // HASACCESS<>0 keeps only shown rows; ACCESS<>0 drops menus and separators, which carry no
    // command.
    q.prepare({QStringLiteral("select ACCESS from dbFlmenu"), QStringLiteral("where UserID=:0 and HASACCESS<>0 and ACCESS<>0")}, {user})
        .open();
    QSet<int> commands;
    for (q.first(); !q.eof(); q.next()) { commands.insert(q.field(0).asInteger()); }
    return commands;
}

// The captions of `commands` in the order of SA's catalogue, for the message that names them.
QString captionsOf(Connection &c, const QSet<int> &commands)
{
    Query q(c);
    q.prepare({QStringLiteral("select CAPTION, ACCESS from dbFlmenu"), QStringLiteral("where UserID=:0 order by L1")}, {Administrator})
        .open();
    QStringList captions;
    QSet<int> named;
    for (q.first(); !q.eof(); q.next()) {
        const int command = q.field(1).asInteger();
        // A command listed in several catalogue rows is named once, at its first row in L1 order.
        if (commands.contains(command) && !named.contains(command)) {
            captions << q.field(0).asString().trimmed();
            named.insert(command);
        }
    }
    // Commands missing from SA's catalogue are shown as numbers. For example, {12, 999} with only
    // 12 catalogued gives "its caption, 999", and these come in QSet order.
    for (int command : commands) {
        if (!named.contains(command)) { captions << QString::number(command); }
    }
    return captions.join(QStringLiteral(", "));
}

} // namespace

bool mayRun(Connection &c, const QString &user, int command)
{
    // The supervisor test comes first, so a refused user never reaches the dbFlmenu query.
    if (SupervisorCommands.contains(command) && !isAdministrator(user) && !Users::isSupervisor(c, user)) { return false; }
    Query q(c);
    q.prepare({QStringLiteral("select 1 from dbFlmenu"), QStringLiteral("where UserID=:0 and ACCESS=:1 and HASACCESS<>0")}, {user, command})
        .open();
    return !q.isEmpty();
}

QString refusalToChange(Connection &c, const QString &actor, const QString &target)
{
    if (isAdministrator(target)) { return QStringLiteral("User SA tidak dapat diubah !"); }
    // A supervisor actor is refused here too: only SA changes a supervisor.
    if (!isAdministrator(actor) && Users::isSupervisor(c, target)) {
        return QStringLiteral("Hanya SA yang dapat mengubah user supervisor !");
    }
    return QString();
}

QString refusalToGrant(Connection &c, const QString &actor, const QString &target, const QList<int> &commands)
{
    if (isAdministrator(actor)) { return QString(); }
    const QSet<int> held = commandsOf(c, target);
    const QSet<int> own = commandsOf(c, actor);
    QSet<int> beyond;
    for (int command : commands) {
        // Command 0 is skipped, and one the target already holds may stay even if the actor lacks
        // it. Example: actor {5}, target {7}, commands {0,5,7,9} gives beyond {9}.
        if (command != 0 && !held.contains(command) && !own.contains(command)) { beyond.insert(command); }
    }
    if (beyond.isEmpty()) { return QString(); }
    const QString what = actor.compare(target, Qt::CaseInsensitive) == 0
                             ? QStringLiteral("Anda tidak dapat menambah hak menu Anda sendiri : ")
                             : QStringLiteral("Anda hanya dapat memberi hak menu yang Anda miliki sendiri : ");
    return what + captionsOf(c, beyond);
}

QString refusalToSetPassword(Connection &c, const QString &actor, const QString &target)
{
    // Users may always reset their own password.
    if (isAdministrator(actor) || actor.compare(target, Qt::CaseInsensitive) == 0) { return QString(); }
    // Set difference: target {3,4} and actor {3} leave {4}, so the request is refused and command
    // 4 is named.
    const QSet<int> beyond = commandsOf(c, target) - commandsOf(c, actor);
    if (beyond.isEmpty()) { return QString(); }
    return QStringLiteral("Anda tidak dapat mengganti password user yang mempunyai hak menu yang tidak Anda miliki : ")
           + captionsOf(c, beyond);
}

} // namespace Rights

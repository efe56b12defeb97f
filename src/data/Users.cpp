#include "data/Users.h"

#include "data/Passwords.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace {

void updateUser(Connection &c, const QString &assignment, const QVariant &value,
                const QString &user, const QString &place)
{
    Query q(c);
    q.add(QStringLiteral("Update dbFlpass Set ") + assignment);
    q.add(QStringLiteral("Where UserID=:1"));
    q.setParam(0, value);
    q.setParam(1, user);
    if (q.exec() == 0) {
        throw DbError(QStringLiteral("User \"%1\" tidak terdaftar").arg(user), place);
    }
}

} // namespace

namespace Users {

bool needsPassword(Connection &c, const QString &user)
{
    Query q(c);
    q.add(QStringLiteral("Select UID from dbFlpass"));
    q.add(QStringLiteral("Where UserID=:0"));
    q.setParam(0, user);
    q.open();
    return !q.isEmpty() && q.fieldByName(QStringLiteral("UID")).asString().isEmpty();
}

void setPassword(Connection &c, const QString &user, const QString &plain)
{
    updateUser(c, QStringLiteral("UID=:0"), Passwords::hash(plain), user,
               QStringLiteral("Users::setPassword"));
}

void setSupervisor(Connection &c, const QString &user, bool supervisor)
{
    updateUser(c, QStringLiteral("Tingkat=:0"), supervisor ? 1 : 0, user,
               QStringLiteral("Users::setSupervisor"));
}

} // namespace Users

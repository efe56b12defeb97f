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

namespace {
void refuseWeak(const QString &plain, const QString &place)
{
    if (const QString why = Passwords::refusal(plain); !why.isEmpty()) { throw DbError(why, place); }
}
} // namespace

void setPassword(Connection &c, const QString &user, const QString &plain)
{
    refuseWeak(plain, QStringLiteral("Users::setPassword"));
    updateUser(c, QStringLiteral("UID=:0"), Passwords::hash(plain), user,
               QStringLiteral("Users::setPassword"));
}

bool setFirstPassword(Connection &c, const QString &user, const QString &plain)
{
    refuseWeak(plain, QStringLiteral("Users::setFirstPassword"));
    Query q(c);
    q.add(QStringLiteral("Update dbFlpass Set UID=:0"));
    q.add(QStringLiteral("Where UserID=:1 and (UID is null or UID='')"));
    q.setParam(0, Passwords::hash(plain));
    q.setParam(1, user);
    return q.exec() == 1;
}

void setSupervisor(Connection &c, const QString &user, bool supervisor)
{
    updateUser(c, QStringLiteral("Tingkat=:0"), supervisor ? 1 : 0, user,
               QStringLiteral("Users::setSupervisor"));
}

bool exists(Connection &c, const QString &user)
{
    Query q(c);
    q.add(QStringLiteral("Select * from dbFLPass"));
    q.add(QStringLiteral("Where UserID=:0"));
    q.setParam(0, user);
    q.open();
    return !q.isEmpty();
}

namespace {

// Without a working period every document number of the user would carry an empty month and
// year; the new user works where the one who created them works until they choose otherwise.
void givePeriodOf(Connection &c, const QString &creator, const QString &user)
{
    Query q(c);
    q.add(QStringLiteral("insert into dbPeriode(bulan,tahun,pemakai)"));
    q.add(QStringLiteral("select Bulan,Tahun,:0 from dbPeriode where pemakai=:1"));
    q.add(QStringLiteral("and not exists (select 1 from dbPeriode where pemakai=:2)"));
    q.setParam(0, user);
    q.setParam(1, creator);
    q.setParam(2, user);
    q.exec();
}

void writeUserRow(Connection &c, const QString &user, const QString &password, const QString &mode,
                  const QString &creator)
{
    Query q(c);
    if (!exists(c, user)) {
        q.add(QStringLiteral("Insert into dbFlpass(UserID,UID,MOde)"));
        q.add(QStringLiteral("values(:0,:1,:2)"));
        q.setParam(0, user);
        q.setParam(1, Passwords::hash(password));
        q.setParam(2, mode);
        q.exec();
        givePeriodOf(c, creator, user);
        return;
    }
    if (password.isEmpty()) {
        q.add(QStringLiteral("Update dbFlpass Set Mode=:0"));
        q.add(QStringLiteral("Where UserId=:1"));
        q.setParam(0, mode);
        q.setParam(1, user);
    } else {
        q.add(QStringLiteral("Update dbFlpass Set UID=:0, Mode=:1"));
        q.add(QStringLiteral("Where UserId=:2"));
        q.setParam(0, Passwords::hash(password));
        q.setParam(1, mode);
        q.setParam(2, user);
    }
    q.exec();
}

void deleteMenuRows(Connection &c, const QString &user)
{
    Query q(c);
    q.add(QStringLiteral("Delete FROM dbflMenu"));
    q.add(QStringLiteral("Where UserID=:0"));
    q.setParam(0, user);
    q.exec();
}

} // namespace

void saveWithMenu(Connection &c, const QString &user, const QString &password, const QString &mode,
                  const QString &creator, const std::vector<MenuEntry> &entries, const std::function<void(int)> &progress)
{
    const QString name = user.toUpper();
    if (!password.isEmpty() || !exists(c, name)) { refuseWeak(password, QStringLiteral("Users::saveWithMenu")); }
    DbTransaction transaction(c);
    writeUserRow(c, name, password, mode, creator);
    deleteMenuRows(c, name);

    Query catalogue(c);
    catalogue.add(QStringLiteral("Select * from dbFlMenu"));
    catalogue.add(QStringLiteral("Where Caption=:0 and L1=:1"));
    Query insert(c);
    insert.add(QStringLiteral("Insert into dbFlMenu(UserID,L0,L1,Caption,Access,HasAccess)"));
    insert.add(QStringLiteral("values(:0,:1,:2,:3,:4,:5)"));
    int done = 0;
    for (const MenuEntry &entry : entries) {
        if (entry.ticked) {
            catalogue.setParam(0, entry.caption);
            catalogue.setParam(1, entry.order);
            catalogue.open();
            if (!catalogue.isEmpty()) {
                insert.setParam(0, name);
                insert.setParam(1, catalogue.fieldByName(QStringLiteral("L0")).asInteger());
                insert.setParam(2, catalogue.fieldByName(QStringLiteral("L1")).asString());
                insert.setParam(3, catalogue.fieldByName(QStringLiteral("Caption")).asString());
                insert.setParam(4, catalogue.fieldByName(QStringLiteral("Access")).asInteger());
                insert.setParam(5, catalogue.fieldByName(QStringLiteral("HasAccess")).asBoolean() ? 1 : 0);
                insert.exec();
            }
        }
        if (progress) { progress(++done); }
    }
    transaction.commit();
}

void remove(Connection &c, const QString &user)
{
    DbTransaction transaction(c);
    Query q(c);
    q.add(QStringLiteral("Delete FROM dbflpass"));
    q.add(QStringLiteral("Where UserID=:0"));
    q.setParam(0, user);
    q.exec();
    deleteMenuRows(c, user);
    transaction.commit();
}

} // namespace Users

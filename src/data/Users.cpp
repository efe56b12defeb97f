/*
 * Keeps the dbFlpass user rows and each user's dbFlmenu command rows. Reads go through row(),
 * which exists, needsPassword and isSupervisor all build on. Single-column writes go through
 * updateUser, which writes inside a transaction under a ChangeHistory::Watch. saveWithMenu and
 * remove first ask Rights about the acting user, then snapshot the user's command list with
 * commandList before and after their writes, and hand both lists to recordRights. A password
 * reaches the table only as Passwords::hash, and only after Passwords::refusal has been consulted.
 */
#include "data/Users.h"

#include "data/procedures/ChangeHistory.h"
#include "data/Passwords.h"
#include "data/Rights.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QSysInfo>

#include <optional>

namespace {

// The user's row as the history sees it change (the password only as changed).
ChangeHistory::Watch watchUser(Connection &c, const QString &user)
{
    // The watch is keyed on the user name through `.other`. Every caller here calls finish() after
    // its write and before commit, so the recorded change joins the same transaction.
    return ChangeHistory::Watch(c, QStringLiteral("dbFlpass"), QStringLiteral("UserID=:0"), {user}, {.other = user});
}

// The commands a user holds, in order, as the history lists them.
QString commandList(Connection &c, const QString &user)
{
    // Only rows with both HASACCESS and ACCESS nonzero count. `distinct` and `order by` make the
    // text independent of row order and duplicates: rows with ACCESS 7, 3, 7 give "3,7". Two calls
    // over the same rights therefore give equal strings for recordRights to compare.
    Query q(c);
    q.prepare({QStringLiteral("select distinct ACCESS from dbFlmenu"),
               QStringLiteral("where UserID=:0 and HASACCESS<>0 and ACCESS<>0 order by ACCESS")},
              {user})
        .open();
    QStringList commands;
    for (q.first(); !q.eof(); q.next()) { commands << q.field(0).asString(); }
    return commands.join(u',');
}

void recordRights(Connection &c, const QString &user, const QString &before, const QString &after)
{
    // Equal lists, both empty included, leave no history entry. remove passes an empty `after`, so
    // a user who held commands gets one entry on removal.
    if (before == after) { return; }
    ChangeHistory::record(c, {.action = ChangeHistory::Action::RightsChange, .table = QStringLiteral("dbFlmenu"),
                              .key = {.other = user}, .before = {{"Menu"}, {before}}, .after = {{"Menu"}, {after}}});
}

// `assignment` must bind its value as :0, because the where clause takes :1 for the user.
void updateUser(Connection &c, const QString &assignment, const QVariant &value,
                const QString &user, const QString &place)
{
    DbTransaction transaction(c);
    ChangeHistory::Watch watch = watchUser(c, user);
    Query q(c);
    q.add(QStringLiteral("Update dbFlpass Set ") + assignment);
    q.add(QStringLiteral("Where UserID=:1"));
    q.setParam(0, value);
    q.setParam(1, user);
    // exec returns the number of rows changed, so zero means no row has this UserID. The throw
    // comes before watch.finish() and commit().
    if (q.exec() == 0) {
        throw DbError(QStringLiteral("User \"%1\" tidak terdaftar").arg(user), place);
    }
    watch.finish();
    transaction.commit();
}

} // namespace

namespace Users {

// Returns the opened query, which is empty when no row matches. `Select *` lets callers read any
// column by name.
Query row(Connection &c, const QString &user)
{
    Query q(c);
    q.add(QStringLiteral("Select * from dbFLPass"));
    q.add(QStringLiteral("Where UserID=:0"));
    q.setParam(0, user);
    q.open();
    return q;
}

bool needsPassword(Connection &c, const QString &user)
{
    const Query q = row(c, user);
    // A user with no row yields false; only a present row with an empty UID yields true.
    return !q.isEmpty() && q.fieldByName(QStringLiteral("UID")).asString().isEmpty();
}

namespace {
void refuseWeak(const QString &plain, const QString &place)
{
    // An empty text from Passwords::refusal lets the password pass; any other text becomes the
    // DbError message.
    if (const QString why = Passwords::refusal(plain); !why.isEmpty()) { throw DbError(why, place); }
}
} // namespace

void setPassword(Connection &c, const QString &user, const QString &plain)
{
    refuseWeak(plain, QStringLiteral("Users::setPassword"));
    // The hash is computed before updateUser runs, and updateUser throws when no row matches
    // `user`.
    updateUser(c, QStringLiteral("UID=:0"), Passwords::hash(plain), user,
               QStringLiteral("Users::setPassword"));
}

bool setFirstPassword(Connection &c, const QString &user, const QString &plain)
{
    refuseWeak(plain, QStringLiteral("Users::setFirstPassword"));
    Query q(c);
    q.add(QStringLiteral("Update dbFlpass Set UID=:0"));
    // The empty-UID condition sits in the statement itself, so the check and the write are one
    // step. If another session stored a UID first, nothing matches and exec returns 0, giving
    // false; an unknown user also gives false.
    q.add(QStringLiteral("Where UserID=:1 and (UID is null or UID='')"));
    q.setParam(0, Passwords::hash(plain));
    q.setParam(1, user);
    return q.exec() == 1;
}

void setSupervisor(Connection &c, const QString &user, bool supervisor)
{
    // Stored as 1 or 0; isSupervisor counts only the value 1.
    updateUser(c, QStringLiteral("Tingkat=:0"), supervisor ? 1 : 0, user,
               QStringLiteral("Users::setSupervisor"));
}

bool exists(Connection &c, const QString &user)
{
    return !row(c, user).isEmpty();
}

bool isSupervisor(Connection &c, const QString &user)
{
    const Query q = row(c, user);
    return !q.isEmpty() && q.fieldByName(QStringLiteral("Tingkat")).asInteger() == 1;
}

QString workstation()
{
    return QSysInfo::machineHostName();
}

void nameSession(Connection &c, const QString &user)
{
    // The session is named "user@host", for example "ADMIN@PC01" for user ADMIN on host PC01.
    c.nameSession(QStringLiteral("%1@%2").arg(user, workstation()));
}

namespace {

// Without a working period every document number of the user would carry an empty month and
// year; the new user works where the one who created them works until they choose otherwise.
void givePeriodOf(Connection &c, const QString &creator, const QString &user)
{
    // The insert-select copies each of the creator's (Bulan, Tahun) rows under the new user's
    // name. `not exists` turns it into a no-op when the user already has a period, and a creator
    // without rows copies nothing. :0 and :2 both carry the user because each placeholder is bound
    // on its own.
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
    // exists runs on the same connection, so it sees rows written earlier in the caller's
    // transaction.
    if (!exists(c, user)) {
        // A new user is stored with the hash of `password` as given; saveWithMenu has already
        // passed that password through refuseWeak.
        q.add(QStringLiteral("Insert into dbFlpass(UserID,UID,MOde)"));
        q.add(QStringLiteral("values(:0,:1,:2)"));
        q.setParam(0, user);
        q.setParam(1, Passwords::hash(password));
        q.setParam(2, mode);
        q.exec();
        // Only a newly inserted user receives a period; an existing user keeps theirs.
        givePeriodOf(c, creator, user);
        return;
    }
    // For an existing user an empty password leaves UID, and so the stored hash, untouched; only
    // the mode changes.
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

// The catalogue row of a ticked entry: the first dbFlmenu row of any user with its caption and L1.
struct MenuRight {
    // `level` is taken from the catalogue's L0 and `order` from L1.
    int level = 0;
    QString order, caption;
    int access = 0;
    // Read from HasAccess. Only rights with this set are submitted to Rights::refusalToGrant, but
    // all found rights are inserted.
    bool hasAccess = false;
};

// Per entry its catalogue row; none for an entry not ticked or no longer in the catalogue.
std::vector<std::optional<MenuRight>> tickedRights(Connection &c, const std::vector<MenuEntry> &entries)
{
    // One query text is reopened with new parameters for each ticked entry.
    Query catalogue(c);
    catalogue.add(QStringLiteral("Select * from dbFlMenu"));
    catalogue.add(QStringLiteral("Where Caption=:0 and L1=:1"));
    std::vector<std::optional<MenuRight>> rights;
    for (const MenuEntry &entry : entries) {
        // Every entry gets a slot, ticked or not, so rights[i] always lines up with entries[i].
        rights.emplace_back();
        if (!entry.ticked) { continue; }
        catalogue.setParam(0, entry.caption);
        catalogue.setParam(1, entry.order);
        catalogue.open();
        // With no catalogue row the slot stays empty, and saveWithMenu inserts nothing for that
        // entry.
        if (catalogue.isEmpty()) { continue; }
        rights.back() = MenuRight{catalogue.fieldByName(QStringLiteral("L0")).asInteger(),
                                  catalogue.fieldByName(QStringLiteral("L1")).asString(),
                                  catalogue.fieldByName(QStringLiteral("Caption")).asString(),
                                  catalogue.fieldByName(QStringLiteral("Access")).asInteger(),
                                  catalogue.fieldByName(QStringLiteral("HasAccess")).asBoolean()};
    }
    return rights;
}

void refuseUnless(const QString &refusal, const QString &place)
{
    // An empty refusal means the action is allowed.
    if (!refusal.isEmpty()) { throw DbError(refusal, place); }
}

} // namespace

void saveWithMenu(Connection &c, const QString &user, const QString &password, const QString &mode,
                  const QString &actor, const std::vector<MenuEntry> &entries, const std::function<void(int)> &progress)
{
    const QString place = QStringLiteral("Users::saveWithMenu");
    // The name is upper-cased before any lookup or write. `actor` is passed on unchanged.
    const QString name = user.toUpper();
    // The strength check runs when a password is given or the user is new. An existing user saved
    // with an empty password keeps the stored hash, so there is nothing to check. This step needs
    // no database and runs before the transaction opens.
    if (!password.isEmpty() || !exists(c, name)) { refuseWeak(password, place); }
    DbTransaction transaction(c);
    // Change and password rights are checked only for an existing user; a new user goes through
    // refusalToGrant alone.
    if (exists(c, name)) {
        refuseUnless(Rights::refusalToChange(c, actor, name), place);
        if (!password.isEmpty()) { refuseUnless(Rights::refusalToSetPassword(c, actor, name), place); }
    }
    // The catalogue is read before deleteMenuRows. Reading it afterwards would miss any caption
    // and L1 that only this user's rows carried.
    const std::vector<std::optional<MenuRight>> rights = tickedRights(c, entries);
    QList<int> commands;
    for (const std::optional<MenuRight> &right : rights) {
        if (right && right->hasAccess) { commands << right->access; }
    }
    refuseUnless(Rights::refusalToGrant(c, actor, name, commands), place);

    // The watch spans only writeUserRow, so it records the dbFlpass change. Menu changes reach the
    // history through recordRights.
    ChangeHistory::Watch watch = watchUser(c, name);
    // The list is taken before the old menu rows are deleted.
    const QString commandsBefore = commandList(c, name);
    writeUserRow(c, name, password, mode, actor);
    watch.finish();
    deleteMenuRows(c, name);
    Query insert(c);
    insert.add(QStringLiteral("Insert into dbFlMenu(UserID,L0,L1,Caption,Access,HasAccess)"));
    insert.add(QStringLiteral("values(:0,:1,:2,:3,:4,:5)"));
    int done = 0;
    for (const std::optional<MenuRight> &right : rights) {
        if (right) {
            insert.setParam(0, name);
            insert.setParam(1, right->level);
            insert.setParam(2, right->order);
            insert.setParam(3, right->caption);
            insert.setParam(4, right->access);
            insert.setParam(5, right->hasAccess ? 1 : 0);
            insert.exec();
        }
        // Progress counts every entry, including unticked or missing ones. With 5 entries of which
        // 2 are ticked, progress hears 1 through 5.
        if (progress) { progress(++done); }
    }
    // The after-list is read back from the rows just inserted, so it shows only the commands that
    // were actually stored with HasAccess set.
    recordRights(c, name, commandsBefore, commandList(c, name));
    transaction.commit();
}

void remove(Connection &c, const QString &actor, const QString &user)
{
    DbTransaction transaction(c);
    // The rights check runs inside the transaction, before any snapshot or delete.
    refuseUnless(Rights::refusalToChange(c, actor, user), QStringLiteral("Users::remove"));
    ChangeHistory::Watch watch = watchUser(c, user);
    // The command list is read and recorded before deleteMenuRows empties it.
    recordRights(c, user, commandList(c, user), QString());
    Query q(c);
    q.add(QStringLiteral("Delete FROM dbflpass"));
    q.add(QStringLiteral("Where UserID=:0"));
    q.setParam(0, user);
    q.exec();
    deleteMenuRows(c, user);
    watch.finish();
    transaction.commit();
}

} // namespace Users

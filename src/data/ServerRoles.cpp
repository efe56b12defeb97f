/*
 * Sets the PostgreSQL rights of the program's roles. grantWorkstationRights first checks the role
 * with checkWorkstationRole. In one transaction it then runs a list of REVOKE and GRANT statements
 * built from the quoted names of the current database and schema, and checks with requireNoCreate
 * that the role cannot create objects; it commits only after that check passes. actAsOwner
 * switches the session to the database owner. workstationRoles finds the roles by their SELECT
 * grant on the version table. Every lookup goes through opened, which binds parameters by
 * position.
 */
#include "data/ServerRoles.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QRegularExpression>

namespace ServerRoles {
namespace {

// Passed with every DbError and execute call to name where an error arose.
const QString Place = QStringLiteral("ServerRoles");
// Workstation roles may read but not write this table, and workstationRoles finds them by that
// SELECT grant.
const QString VersionTable = QStringLiteral("kelvora_schema");
// The record of supervisors' approvals: workstations add to it and read it, never change it.
const QString ApprovalsTable = QStringLiteral("dbPersetujuan");
// The change history: added to and read, never changed; only the owner prunes it.
const QString HistoryTable = QStringLiteral("dbRiwayat");

// Binds params[i] to :i in list order and returns the opened query; callers read its first row.
Query opened(Connection &c, const QString &sql, const QVariantList &params = {})
{
    Query q(c);
    q.add(sql);
    for (int i = 0; i < params.size(); ++i) { q.setParam(i, params[i]); }
    q.open();
    return q;
}

// A role name goes into GRANT as it stands (a statement cannot bind it): only names that need no
// quoting.
void requirePlainName(const QString &role)
{
    // A lowercase letter or underscore, then up to 62 more characters, which fits PostgreSQL's
    // 63-character identifier limit. "kelvora_user" passes; "Kelvora" fails, because the capital
    // would need quoting.
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    if (!plain.match(role).hasMatch()) {
        throw DbError(QStringLiteral("Nama role \"%1\" tidak dapat dipakai: hanya huruf kecil, angka dan _ "
                                     "(diawali huruf atau _)")
                          .arg(role),
                      Place);
    }
}

struct Identifiers {
    QString database;   // quoted where the name needs it
    QString schema;
};

Identifiers identifiers(Connection &c)
{
    // quote_ident adds double quotes only where a name needs them, so the results can be put
    // straight into statement text.
    const Query q = opened(c, QStringLiteral("select quote_ident(current_database()), quote_ident(current_schema())"));
    return {.database = q.field(0).asString(), .schema = q.field(1).asString()};
}

// What the workstation role is given, in order: the later statements narrow the earlier ones.
QStringList grantStatements(const Identifiers &in, const QString &role)
{
    // The role's table rights are revoked before the broad grant, so only these rights remain. The
    // narrower revokes on the three special tables come after that grant, because running them
    // before it would undo them. USAGE on sequences lets serial columns draw new numbers. "All
    // tables" and "all sequences" cover only those that exist now, so objects created later need
    // another run.
    return {
        QStringLiteral("revoke all on database %1 from public").arg(in.database),
        QStringLiteral("grant connect on database %1 to %2").arg(in.database, role),
        QStringLiteral("revoke create on schema %1 from public").arg(in.schema),
        QStringLiteral("grant usage on schema %1 to %2").arg(in.schema, role),
        QStringLiteral("revoke all on all tables in schema %1 from %2").arg(in.schema, role),
        QStringLiteral("grant select, insert, update, delete on all tables in schema %1 to %2").arg(in.schema, role),
        QStringLiteral("revoke insert, update, delete on %1 from %2").arg(VersionTable, role),
        QStringLiteral("revoke update, delete on %1 from %2").arg(ApprovalsTable, role),
        QStringLiteral("revoke update, delete on %1 from %2").arg(HistoryTable, role),
        QStringLiteral("revoke all on all sequences in schema %1 from %2").arg(in.schema, role),
        QStringLiteral("grant usage, select on all sequences in schema %1 to %2").arg(in.schema, role),
    };
}

// A schema or database whose owner is not ours (a schema "public" made by an older server, owned
// by its superuser) keeps what its owner granted: the role is checked, not trusted.
void requireNoCreate(Connection &c, const QString &role)
{
    // The one parameter :0 is used twice, cast to name to match these functions. Columns 2 and 3
    // give the plain names used in the message.
    const Query q = opened(c,
                           QStringLiteral("select has_schema_privilege(cast(:0 as name), current_schema(), 'CREATE'), "
                                          "has_database_privilege(cast(:0 as name), current_database(), 'CREATE'), "
                                          "current_schema(), current_database()"),
                           {role});
    if (!q.field(0).asBoolean() && !q.field(1).asBoolean()) { return; }
    // When the role may create in both places, the message names the schema.
    const bool inSchema = q.field(0).asBoolean();
    throw DbError(QStringLiteral("Role %1 masih boleh membuat objek di %2 %3; pemiliknya perlu menjalankan: "
                                 "REVOKE CREATE ON %4 %3 FROM PUBLIC, %1")
                      .arg(role, inSchema ? QStringLiteral("skema") : QStringLiteral("database"),
                           q.field(inSchema ? 2 : 3).asString(), inSchema ? QStringLiteral("SCHEMA") : QStringLiteral("DATABASE")),
                  Place);
}

} // namespace

QString defaultWorkstationRole() { return QStringLiteral("kelvora_user"); }

void actAsOwner(Connection &c)
{
    // datdba is the owner's OID. MEMBER holds when current_user belongs to the owner role directly
    // or through other roles.
    const Query q = opened(c, QStringLiteral("select pg_get_userbyid(datdba), current_user, "
                                             "pg_has_role(current_user, datdba, 'MEMBER') "
                                             "from pg_database where datname = current_database()"));
    const QString owner = q.field(0).asString();
    const QString me = q.field(1).asString();
    // Already the owner: there is no role to set.
    if (owner == me) { return; }
    if (!q.field(2).asBoolean()) {
        throw DbError(QStringLiteral("Perintah ini memerlukan hak pemilik database, role %1; role %2 tidak memilikinya. "
                                     "Jalankan dengan role anggota %1 (GRANT %1 TO role_administrator).")
                          .arg(owner, me),
                      Place);
    }
    // With false as its last argument, set_config lasts for the whole session rather than the
    // current transaction, like SET ROLE.
    opened(c, QStringLiteral("select set_config('role', :0, false)"), {owner});
}

void checkWorkstationRole(Connection &c, const QString &role)
{
    // The name is checked first, so it can be put into the messages below.
    requirePlainName(role);
    const Query q = opened(c,
                           QStringLiteral("select r.rolsuper, pg_has_role(r.oid, d.datdba, 'USAGE') "
                                          "from pg_roles r, pg_database d "
                                          "where r.rolname = :0 and d.datname = current_database()"),
                           {role});
    // No row means no role by that name.
    if (q.isEmpty()) {
        throw DbError(QStringLiteral("Role PostgreSQL %1 belum ada; buat dulu: CREATE ROLE %1 NOLOGIN").arg(role), Place);
    }
    if (q.field(0).asBoolean()) {
        throw DbError(QStringLiteral("Role %1 adalah superuser; workstation memerlukan role tanpa hak itu").arg(role), Place);
    }
    // USAGE holds when the role can use the owner's rights without SET ROLE, and also when it is
    // the owner itself.
    if (q.field(1).asBoolean()) {
        throw DbError(QStringLiteral("Role %1 memiliki hak pemilik database; workstation memerlukan role tanpa hak itu").arg(role),
                      Place);
    }
}

QStringList workstationRoles(Connection &c)
{
    // aclexplode gives one entry per granted right. The owner's own entries and grantee 0 (PUBLIC)
    // are left out. distinct merges grants of the same role from several grantors. A missing table
    // makes to_regclass null, so the list is empty.
    Query q = opened(c, QStringLiteral("select distinct pg_get_userbyid(a.grantee) as role "
                                       "from pg_class t cross join lateral aclexplode(t.relacl) a "
                                       "where t.oid = to_regclass(:0) and a.privilege_type = 'SELECT' "
                                       "and a.grantee <> t.relowner and a.grantee <> 0 order by 1"),
                     {VersionTable});
    QStringList roles;
    for (q.first(); !q.eof(); q.next()) { roles << q.field(0).asString(); }
    return roles;
}

void grantWorkstationRights(Connection &c, const QString &role)
{
    // Checked before the transaction opens, so a bad role throws before any statement runs.
    checkWorkstationRole(c, role);
    DbTransaction t(c);
    // A statement that fails throws, and t is never committed.
    for (const QString &statement : grantStatements(identifiers(c), role)) { c.execute(statement, Place); }
    // Runs inside the transaction, so it sees the grants just made; a throw here leaves t
    // uncommitted.
    requireNoCreate(c, role);
    t.commit();
}

} // namespace ServerRoles

#include "data/Schema.h"

#include "data/Backup.h"
#include "data/Seed.h"
#include "data/SchemaTables.h"
#include "data/procedures/DocumentTotals.h"
#include "data/procedures/StockRecords.h"
#include "data/procedures/TaxIdentity.h"
#include "data/procedures/TaxInvoice.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"

#include <vector>

namespace Schema {
namespace {

using SchemaTables::Column;
using SchemaTables::ColumnKind;
using SchemaTables::Table;

const QString Place = QStringLiteral("Schema");

// One upgrade step brings the database from `toVersion` - 1 to `toVersion`. Each runs in its own
// transaction and must be safe to run again. A new database is created directly at the current
// version from SchemaTables, so a step that changes a table changes its definition there too.
struct UpgradeStep {
    int toVersion;
    void (*run)(Connection &c);
};

void toStockRecords(Connection &c);
void adoptDefinitions(Connection &c);
void addTaxInvoiceRules(Connection &c);
void storeTradingTotals(Connection &c);
void addDocumentChecks(Connection &c);
void tieReservationsToSessions(Connection &c);
void addApprovals(Connection &c);
void addVatRulesByDate(Connection &c);
void addTaxIdentity(Connection &c);
void addBackupReminder(Connection &c);
void addChangeHistory(Connection &c);

const std::vector<UpgradeStep> &upgradeSteps()
{
    static const std::vector<UpgradeStep> steps{
        {2, toStockRecords},
        {3, adoptDefinitions},
        {4, addTaxInvoiceRules},
        {5, storeTradingTotals},
        {6, adoptDefinitions},   // dbNoPPNBatal
        {7, adoptDefinitions},   // the firm's bank account in dbkoneksi (koneksi6..8)
        {8, addDocumentChecks},
        {9, tieReservationsToSessions},
        {10, addApprovals},
        {11, addVatRulesByDate},
        {12, addTaxIdentity},
        {13, addBackupReminder},
        {14, addChangeHistory},
    };
    return steps;
}

// Two workstations starting a new program on one server must not both create or upgrade.
void lockSchema(Connection &c)
{
    if (c.engine() == Engine::Postgres)
        c.execute(QStringLiteral("select pg_advisory_xact_lock(4711001)"), Place);
}

bool versionTableExists(Connection &c)
{
    Query q(c);
    if (c.engine() == Engine::Postgres)
        q.add(QStringLiteral("select count(*) as n from information_schema.tables "
                             "where table_schema = current_schema() and table_name = 'kelvora_schema'"));
    else
        q.add(QStringLiteral("select count(*) as n from sqlite_master "
                             "where type = 'table' and lower(name) = 'kelvora_schema'"));
    q.open();
    return q.fieldByName(QStringLiteral("n")).asInteger() > 0;
}

void setVersion(Connection &c, int version)
{
    Query q(c);
    q.add(QStringLiteral("update kelvora_schema set version = :0"));
    q.setParam(0, version);
    q.exec();
}

// PostgreSQL lacks the month() and year() the program's SQL uses, and compares text with case
// unless the column is citext.
bool postgresExtrasPresent(Connection &c)
{
    Query q(c);
    q.add(QStringLiteral("select (select count(*) from pg_extension where extname = 'citext')"));
    q.add(QStringLiteral("  + (case when to_regprocedure('month(timestamp)') is null then 0 else 1 end)"));
    q.add(QStringLiteral("  + (case when to_regprocedure('year(timestamp)') is null then 0 else 1 end) as n"));
    q.open();
    return q.fieldByName(QStringLiteral("n")).asInteger() == 3;
}

void ensurePostgresExtras(Connection &c)
{
    if (postgresExtrasPresent(c))
        return;
    DbTransaction t(c);
    lockSchema(c);
    c.execute(QStringLiteral("create extension if not exists citext"), Place);
    for (const char *part : {"month", "year"})
        c.execute(QStringLiteral("create or replace function %1(timestamp) returns integer "
                                 "as 'select cast(extract(%1 from $1) as integer)' "
                                 "language sql immutable")
                      .arg(QLatin1String(part)),
                  Place);
    t.commit();
}

void createSchema(Connection &c)
{
    DbTransaction t(c);
    lockSchema(c);
    if (storedVersion(c) != 0)
        return;   // another workstation created it while we waited for the lock
    c.execute(QStringLiteral("create table kelvora_schema (version integer not null)"), Place);
    for (const Table &table : SchemaTables::tables())
        for (const QString &statement : createStatements(table, c.dialect()))
            c.execute(statement, Place);
    Seed::insertSeedRows(c);
    addTaxInvoiceRules(c);
    for (const QString &statement : c.dialect().sessionFunctions())
        c.execute(statement, Place);
    Query q(c);
    q.add(QStringLiteral("insert into kelvora_schema (version) values (:0)"));
    q.setParam(0, currentVersion());
    q.exec();
    t.commit();
}

void runStep(Connection &c, const UpgradeStep &step)
{
    DbTransaction t(c);
    lockSchema(c);
    if (storedVersion(c) >= step.toVersion)
        return;   // done meanwhile by another workstation
    step.run(c);
    setVersion(c, step.toVersion);
    t.commit();
}

// A SQLite file is copied beside itself before its first step, so that a step that goes wrong
// loses nothing (a server database is backed up by kelvora-admin upgrade).
void upgrade(Connection &c)
{
    // Steps run in their order; a version number no step has is passed over.
    const int stored = storedVersion(c);
    if (stored < currentVersion())
        Backup::copyBeforeUpgrade(c, stored);
    for (const UpgradeStep &step : upgradeSteps())
        if (step.toVersion > stored)
            runStep(c, step);
}

QString columnType(const Column &column, const Dialect &d)
{
    switch (column.kind) {
    case ColumnKind::Text: return d.textType(column.width);
    case ColumnKind::Decimal: return d.decimalType();
    case ColumnKind::DateTime: return d.dateTimeType();
    case ColumnKind::Integer: return d.integerType();
    case ColumnKind::SmallInt: return d.smallIntType();
    case ColumnKind::Bit: return d.bitType();
    case ColumnKind::Serial: break;
    }
    return d.integerType();
}

// A key numbered by the database, declared with its column.
QString serialKey(const Dialect &d)
{
    return d.engine() == Engine::Postgres
               ? QStringLiteral("integer generated by default as identity primary key")
               : QStringLiteral("integer primary key");
}

QString columnDefinition(const Column &column, bool inPrimaryKey, const Dialect &d)
{
    if (column.kind == ColumnKind::Serial)
        return column.name + u' ' + serialKey(d);
    QString definition = column.name + u' ' + columnType(column, d);
    if (inPrimaryKey || column.notNull)
        definition += QStringLiteral(" not null");
    if (!inPrimaryKey && !column.defaultValue.isEmpty())
        definition += QStringLiteral(" default ") + column.defaultValue;
    return definition;
}

bool hasSerialKey(const Table &table)
{
    for (const Column &column : table.columns)
        if (column.kind == ColumnKind::Serial)
            return true;
    return false;
}

QString indexName(const Table &table, const QStringList &columns)
{
    return (QStringLiteral("ix_") + table.name + u'_' + columns.join(u'_')).toLower();
}

// The columns a table has in the database, lower-case name -> declared type; empty when the table
// does not exist.
QHash<QString, QString> existingColumns(Connection &c, const QString &table)
{
    Query q(c);
    if (c.engine() == Engine::Postgres) {
        q.add(QStringLiteral("select column_name as name, data_type as type from information_schema.columns "
                             "where table_schema = current_schema() and table_name = :0"));
        q.setParam(0, table.toLower());
    } else {
        q.add(QStringLiteral("select name, type from pragma_table_info(:0)"));
        q.setParam(0, table);
    }
    q.open();
    QHash<QString, QString> out;
    for (q.first(); !q.eof(); q.next())
        out.insert(q.fieldByName(QStringLiteral("name")).asString().toLower(),
                   q.fieldByName(QStringLiteral("type")).asString().toLower());
    return out;
}

// SQLite cannot change a column's type: the table is made anew from its definition and the rows
// of the columns both have are copied over.
void rebuildSqliteTable(Connection &c, const Table &table, const QHash<QString, QString> &columns)
{
    const QString old = table.name + QStringLiteral("_old");
    c.execute(QStringLiteral("alter table %1 rename to %2").arg(table.name, old), Place);
    for (const QStringList &index : table.indexes)
        c.execute(QStringLiteral("drop index if exists %1").arg(indexName(table, index)), Place);
    for (const QString &statement : createStatements(table, c.dialect()))
        c.execute(statement, Place);
    QStringList common;
    for (const Column &column : table.columns)
        if (columns.contains(column.name.toLower()))
            common << column.name;
    const QString list = common.join(QStringLiteral(", "));
    c.execute(QStringLiteral("insert into %1 (%2) select %2 from %3").arg(table.name, list, old), Place);
    c.execute(QStringLiteral("drop table %1").arg(old), Place);
}

// Version 3 and any later step that only adds tables or columns: brings every table to its
// definition: missing tables are created, missing columns added, and
// on SQLite a table whose amounts are not yet stored as real numbers is rebuilt.
void adoptDefinitions(Connection &c)
{
    for (const Table &table : SchemaTables::tables()) {
        const QHash<QString, QString> columns = existingColumns(c, table.name);
        if (columns.isEmpty()) {
            for (const QString &statement : createStatements(table, c.dialect()))
                c.execute(statement, Place);
            continue;
        }
        bool rebuild = false;
        for (const Column &column : table.columns)
            rebuild = rebuild || (c.engine() == Engine::Sqlite && column.kind == ColumnKind::Decimal
                                  && columns.value(column.name.toLower(), QStringLiteral("real")) != u"real");
        if (rebuild) {
            rebuildSqliteTable(c, table, columns);
            continue;
        }
        for (const Column &column : table.columns)
            if (!columns.contains(column.name.toLower()))
                c.execute(QStringLiteral("alter table %1 add column %2")
                              .arg(table.name, columnDefinition(column, false, c.dialect())),
                          Place);
    }
}

// Version 2: document lines record what they applied to the stock, production its components
// (dbPrdBahan), stock rows the opening as entered; SQLite keeps amounts as real numbers.
void toStockRecords(Connection &c)
{
    adoptDefinitions(c);
    fillStockRecords(c);
}

// Version 4: tax-invoice serials unique per number series, one settings row, setnoppn.
void addTaxInvoiceRules(Connection &c)
{
    for (const QString &statement : taxInvoiceSchemaStatements(c.engine() == Engine::Postgres))
        c.execute(statement, Place);
}

// The stored totals of trading documents were once written by the sales window only, after the
// fact: every trading document gets them from its lines and header as they stand.
void storeTradingTotals(Connection &c)
{
    for (const DocumentType *doc : {&salesDocument(), &salesReturnDocument(), &purchaseDocument(), &purchaseReturnDocument(),
                                    &salesOrderDocument()}) {
        Query numbers(c);
        numbers.add(QStringLiteral("select NoBukti from %1").arg(doc->header));
        numbers.open();
        for (numbers.first(); !numbers.eof(); numbers.next()) { storeDocumentTotals(c, *doc, numbers.field(0).asString()); }
    }
}

// Version 8: the signs and sizes of document lines and headers are kept by the database. On
// PostgreSQL the checks hold for every row written from now on (rows stored before are not
// re-read: NOT VALID); SQLite cannot add a check to a table, so a database created before keeps
// relying on the procedures' own checks.
void addDocumentChecks(Connection &c)
{
    if (c.engine() != Engine::Postgres)
        return;
    for (const Table &table : SchemaTables::tables()) {
        for (int i = 0; i < table.checks.size(); ++i) {
            const QString name = SchemaTables::checkName(table, i);
            Query exists(c);
            exists.add(QStringLiteral("select 1 from pg_constraint where conname = :0"));
            exists.setParam(0, name);
            exists.open();
            if (exists.isEmpty())
                c.execute(QStringLiteral("alter table %1 add constraint %2 check (%3) not valid").arg(table.name, name, table.checks[i]),
                          Place);
        }
    }
}

void refuseNewer(int stored)
{
    if (stored > currentVersion())
        throw DbError(QStringLiteral("Database version %1 is newer than this program (%2)")
                          .arg(stored)
                          .arg(currentVersion()),
                      Place);
}

// Version 9: a reservation names the session and workstation that hold it, and a document the
// session that wrote its lines last; PostgreSQL gets the session functions.
void tieReservationsToSessions(Connection &c)
{
    adoptDefinitions(c);
    for (const QString &statement : c.dialect().sessionFunctions())
        c.execute(statement, Place);
}

// Version 10: the supervisors' approvals are recorded (dbPersetujuan) and listed; SA's catalogue
// gets the list's menu entry.
void addApprovals(Connection &c)
{
    adoptDefinitions(c);
    Seed::addMissingCatalogueRows(c);
}

// Version 11: VAT by date. Documents made before keep the rate they were made with, on the full
// price; items and lines count as ordinary goods until an item is marked as luxury goods.
void addVatRulesByDate(Connection &c)
{
    adoptDefinitions(c);
    Seed::addVatRules(c);
    for (const DocumentType *doc : {&salesDocument(), &salesReturnDocument(), &purchaseDocument(), &purchaseReturnDocument(),
                                    &salesOrderDocument()}) {
        Query q(c);
        q.add(QStringLiteral("update %1 set TarifPPN=:0, DppPembilang=1, DppPenyebut=1, DPPLain=DPP"
                             " where coalesce(DppPenyebut,0)=0").arg(doc->header));
        q.setParam(0, doc->legacyVatPercent);
        q.exec();
    }
    Seed::addMissingCatalogueRows(c);
}

// Version 13: the database keeps when it was last backed up and after how many days leaving the
// program reminds SA; SA's catalogue gets "Backup Data" after "Setup Perusahaan" in Sistem (the
// catalogue moves the entries below it first, see Seed::addMissingCatalogueRows).
void addBackupReminder(Connection &c)
{
    adoptDefinitions(c);
    Seed::insertBackupRow(c);
    Seed::addMissingCatalogueRows(c);
}

// An NPWP typed before the tax office's 16-digit form counts as the buyer's identity once it reads
// as one: 15 digits get their leading 0; anything else is left for the clerk to complete.
void adoptTypedNpwp(Connection &c)
{
    using namespace TaxIdentity;
    Query firm(c);
    firm.add(QStringLiteral("select npwp from dbparameterPPN where coalesce(NPWP16, '') = ''"));
    firm.open();
    if (!firm.isEmpty() && checkFirmNpwp(firm.field(0).asString()).isEmpty()) {
        Query set(c);
        set.add(QStringLiteral("update dbparameterPPN set NPWP16 = :0"));
        set.setParam(0, normalisedNumber(IdType::Npwp, firm.field(0).asString()));
        set.exec();
    }
    Query customers(c);
    customers.add(QStringLiteral("select KodeCust, NPWP from dbCustomer where coalesce(JenisID, '') = '' and coalesce(NPWP, '') <> ''"));
    customers.open();
    for (customers.first(); !customers.eof(); customers.next()) {
        const QString number = normalisedNumber(IdType::Npwp, customers.field(1).asString());
        if (!checkIdNumber(IdType::Npwp, number).isEmpty())
            continue;
        Query set(c);
        set.add(QStringLiteral("update dbCustomer set JenisID = :0, NoID = :1 where KodeCust = :2"));
        set.setParam(0, storedIdType(IdType::Npwp));
        set.setParam(1, number);
        set.setParam(2, customers.field(0).asString());
        set.exec();
    }
}

// Version 12: the tax identity of the firm, its customers and items, the units' tax-office codes
// and the number the tax office gives a sale's invoice; existing rows get the defaults and the
// NPWP already typed where it reads as one.
void addTaxIdentity(Connection &c)
{
    adoptDefinitions(c);
    adoptTypedNpwp(c);
    TaxIdentity::addDefaultUnitCodes(c);
}

// Version 14: every change is recorded (dbRiwayat) and listed; SA's catalogue gets the list's
// menu entry.
void addChangeHistory(Connection &c)
{
    adoptDefinitions(c);
    Seed::addMissingCatalogueRows(c);
}

} // namespace

int currentVersion()
{
    return upgradeSteps().empty() ? 1 : upgradeSteps().back().toVersion;
}

int storedVersion(Connection &c)
{
    if (!versionTableExists(c))
        return 0;
    Query q(c);
    q.add(QStringLiteral("select max(version) as version from kelvora_schema"));
    q.open();
    return q.fieldByName(QStringLiteral("version")).asInteger();
}

void ensure(Connection &c)
{
    if (c.engine() == Engine::Sqlite) {
        createOrUpgrade(c);
        return;
    }
    const int stored = storedVersion(c);
    refuseNewer(stored);
    // The administrator runs the command with a role of the owner's; the URL names the server and
    // the database, not the workstation's role.
    const QString database = c.url().withUser(QString()).toString();
    if (stored == 0)
        throw DbError(QStringLiteral("Database %1 belum berisi tabel Kelvora.\n"
                                     "Administrator membuatnya dengan: kelvora-admin init --database \"%1\"")
                          .arg(database),
                      Place);
    if (stored < currentVersion())
        throw DbError(QStringLiteral("Database %1 masih versi %2, program ini memerlukan versi %3.\n"
                                     "Administrator memperbaruinya dengan: kelvora-admin upgrade --database \"%1\"")
                          .arg(database)
                          .arg(stored)
                          .arg(currentVersion()),
                      Place);
}

void createOrUpgrade(Connection &c)
{
    const int stored = storedVersion(c);
    refuseNewer(stored);
    if (c.engine() == Engine::Postgres)
        ensurePostgresExtras(c);
    if (stored == 0)
        createSchema(c);
    upgrade(c);
}

QStringList createStatements(const Table &table, const Dialect &dialect)
{
    QStringList definitions;
    for (const Column &column : table.columns)
        definitions << columnDefinition(column, table.primaryKey.contains(column.name), dialect);
    if (!table.primaryKey.isEmpty() && !hasSerialKey(table))
        definitions << QStringLiteral("primary key (%1)").arg(table.primaryKey.join(QStringLiteral(", ")));
    for (int i = 0; i < table.checks.size(); ++i)
        definitions << QStringLiteral("constraint %1 check (%2)").arg(SchemaTables::checkName(table, i), table.checks[i]);

    QStringList statements{QStringLiteral("create table %1 (%2)")
                               .arg(table.name, definitions.join(QStringLiteral(", ")))};
    for (const QStringList &columns : table.indexes)
        statements << QStringLiteral("create index %1 on %2 (%3)")
                          .arg(indexName(table, columns), table.name,
                               columns.join(QStringLiteral(", ")));
    return statements;
}

}

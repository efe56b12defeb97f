// The stock database as the program meets it: any spelling of a table name, text compared
// without case, exact amounts, the seed rows and menu catalogue of a new database, and ensure()
// on a database that already exists, is older (upgraded on SQLite, refused on PostgreSQL until
// the administrator upgrades it) or is newer than the program; on PostgreSQL the workstation's
// role changes rows and never the tables.
#include "data/Admin.h"
#include "data/MyModul.h"
#include "data/Schema.h"
#include "data/SchemaTables.h"
#include "data/Seed.h"
#include "data/firm/FirmGenerator.h"
#include "data/procedures/VatRules.h"
#include "platform/db/Dialect.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/TestDb.h"

#include <QTest>
#include <algorithm>
#include <memory>

namespace {

// Builds a query, binds each parameter to the placeholder with its index (:0, :1, …) and opens it,
// so the caller gets the result rows. Only for statements that return rows; exec() below is for
// the others.
Query run(Connection &c, const QString &sql, const QVariantList &params = {})
{
    Query q(c);
    q.add(sql);
    for (int i = 0; i < params.size(); ++i)
        q.setParam(i, params[i]);
    q.open();
    return q;
}

// Reads the first column of the first row as an integer. Callers pass a "select count(*) …"
// statement, so the result is a row count.
int count(Connection &c, const QString &sql, const QVariantList &params = {})
{
    return run(c, sql, params).field(0).asInteger();
}

// Same binding as run(), but executes without opening a result set, for inserts, updates and
// schema changes. Callers with no parameters pass {} explicitly.
void exec(Connection &c, const QString &sql, const QVariantList &params)
{
    Query q(c);
    q.add(sql);
    for (int i = 0; i < params.size(); ++i)
        q.setParam(i, params[i]);
    q.exec();
}

// A new database as it is made at a firm: by the program's own ensure() at its very first start on
// SQLite, by kelvora-admin init on PostgreSQL. The connection is the administrator's, acting as
// the owner.
std::unique_ptr<Connection> ensuredDatabase()
{
    auto c = std::make_unique<Connection>();
    c->open(TestDb::emptyDatabase());
    // A database that already carries a version would be built on rather than made new, so the
    // test stops with a DbError before creating anything.
    if (Schema::storedVersion(*c) != 0)
        throw DbError(QStringLiteral("an empty database has a version"), QStringLiteral("test"));
    // The two engines are made by different entry points, so each test starts from the database a
    // firm really gets on that engine.
    if (c->engine() == Engine::Sqlite)
        Schema::ensure(*c);
    else
        Admin::init(*c);
    return c;
}

// An older database brought up to date as it is at a firm: by the program's start on SQLite, by
// kelvora-admin upgrade on PostgreSQL.
void upgradeAsAtAFirm(Connection &c)
{
    if (c.engine() == Engine::Sqlite)
        Schema::ensure(c);
    else
        Admin::installSchema(c, QString());
}

// The SQLSTATE of the refusal of `sql` on `c`; empty when it runs.
QString sqlStateOf(Connection &c, const QString &sql)
{
    // Only a DbError is turned into its SQLSTATE; any other exception reaches the test and fails
    // it.
    try {
        c.execute(sql);
    } catch (const DbError &e) {
        return e.sqlState();
    }
    return QString();
}

// The connection the tests use when they need no database made of their own.
Connection &db() { return DM->MyStock; }

// Every table's columns as "table column type", the way the engine describes them.
QStringList describe(Connection &c)
{
    // Holds one line per column in the form "table column type default". Keeping the default means
    // a column that lost or changed its default counts as a difference.
    QStringList out;
    for (const SchemaTables::Table &t : SchemaTables::tables()) {
        const QString sql = c.engine() == Engine::Postgres
                                ? QStringLiteral("select column_name, data_type, column_default from information_schema.columns "
                                                 "where table_schema = current_schema() and table_name = :0")
                                : QStringLiteral("select name, type, dflt_value from pragma_table_info(:0)");
        // PostgreSQL folds unquoted names to lower case, so a table created as dbStock is stored
        // as dbstock and must be looked up that way. SQLite takes the name as written.
        Query q = run(c, sql, {c.engine() == Engine::Postgres ? t.name.toLower() : t.name});
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2 %3 %4").arg(t.name, q.field(0).asString().toLower(), q.field(1).asString(), q.field(2).asString());
    }
    // An upgrade appends its new columns at the end of a table, while a new database has them in
    // catalogue order. Sorting makes both shapes compare equal when they hold the same columns.
    std::sort(out.begin(), out.end());
    return out;
}

// Turns a new database back into the first version's shape: no record of what document lines
// applied, no component rows of production, and on SQLite amounts declared numeric.
void shapeOfFirstVersion(Connection &c)
{
    // These are the columns the upgrades add. Each table is rebuilt without them below.
    const QStringList added{"StokGdg", "StokBulan", "StokTahun", "StokNilai", "FlagAwl"};
    // The component table came after version 1. It is dropped here and skipped in the loop, so no
    // shape is rebuilt for it.
    exec(c, "drop table dbPrdBahan", {});
    for (const SchemaTables::Table &t : SchemaTables::tables()) {
        if (t.name.compare("dbPrdBahan", Qt::CaseInsensitive) == 0) continue;
        // A copy of the catalogue table minus the added columns, used for the SQLite rebuild.
        SchemaTables::Table old = t;
        old.columns.erase(std::remove_if(old.columns.begin(), old.columns.end(),
                                         [&](const SchemaTables::Column &col) { return added.contains(col.name); }),
                          old.columns.end());
        // PostgreSQL can drop a column in place, so only the added columns are dropped and the
        // rebuild below is skipped.
        if (c.engine() == Engine::Postgres) {
            for (const SchemaTables::Column &col : t.columns)
                if (added.contains(col.name)) c.execute(QStringLiteral("alter table %1 drop column %2").arg(t.name, col.name));
            continue;
        }
        // SQLite cannot turn a column's type into numeric in place. The table is renamed aside,
        // made again in the old shape, refilled and the renamed one dropped.
        c.execute(QStringLiteral("alter table %1 rename to %1_new").arg(t.name));
        // The indexes move with the renamed table but keep their names, and the create statements
        // below would make indexes of the same names. They are named ix_<table>_<columns>, all
        // lower case; for example, dbStock on KodeBrg and KodeGdg gives
        // ix_dbstock_kodebrg_kodegdg.
        for (const QStringList &index : t.indexes)
            c.execute(QStringLiteral("drop index ix_%1_%2").arg(t.name.toLower(), index.join('_').toLower()));
        // Turns every " real" column into " numeric(18,2)", the declaration version 1 used for
        // amounts. With numeric affinity, SQLite stores a whole amount such as 5 as an integer.
        // The QntPbl / 4 check in olderDatabaseIsUpgraded depends on this.
        for (QString statement : Schema::createStatements(old, c.dialect()))
            c.execute(statement.replace(QStringLiteral(" real"), QStringLiteral(" numeric(18,2)")));
        QStringList columns;
        for (const SchemaTables::Column &col : old.columns) columns << col.name;
        // Copies only the columns the old shape keeps, listed in the same order on both sides of
        // the select.
        c.execute(QStringLiteral("insert into %1 (%2) select %2 from %1_new").arg(t.name, columns.join(',')));
        c.execute(QStringLiteral("drop table %1_new").arg(t.name));
    }
    // Marks the database as version 1, so the next ensure or upgrade runs every step from there.
    exec(c, "update kelvora_schema set version = 1", {});
}

} // namespace

// initTestCase_data makes QtTest run every test once per engine row that TestDb::addEngines adds.
// init runs before each test and cleanupTestCase once after all of them.
class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init() { TestDb::fresh(); }
    void cleanupTestCase() { TestDb::release(); }

    void tableNamesInAnyCase_data();
    void tableNamesInAnyCase();
    void textComparesWithoutCase_data();
    void textComparesWithoutCase();
    void codesDifferingOnlyInCaseAreOneKey();
    void amountsKeepEighteenDigits_data();
    void amountsKeepEighteenDigits();
    void monthAndYearOfAStoredDate();
    void figuresOfANewRowAreZero();
    void newDatabaseHasItsSeedRows();
    void supervisorMenuHoldsEveryCommandOnce();
    void supervisorMenuIsATree();
    void ensureLeavesAnExistingDatabaseAlone();
    void newerDatabaseIsRefused();
    void olderDatabaseIsUpgraded();
    void firmGetsItsBankAccountColumns();
    void vatRulesComeWithTheirUpgrade();
    void taxIdentityComesWithItsUpgrade();
    void recordListsComeWithTheirUpgrade_data();
    void recordListsComeWithTheirUpgrade();
    void upgradedServerKeepsDocumentSigns();
    void programStartOnADatabaseNotYetUpToDate_data();
    void programStartOnADatabaseNotYetUpToDate();
    void workstationCannotChangeTheTables_data();
    void workstationCannotChangeTheTables();
    void reservationsGetTheirSessions();
};

void TestSchema::tableNamesInAnyCase_data()
{
    QTest::addColumn<QString>("sql");
    // The same query spelled three ways; each must find the row inserted below, whose table name
    // is spelled dbNOMOR.
    QTest::newRow("upper case") << "select NOMOR from DBNOMOR where TIPE = :0";
    QTest::newRow("lower case") << "select nomor from dbnomor where tipe = :0";
    QTest::newRow("mixed case") << "select Nomor from dbNomor where Tipe = :0";
}

void TestSchema::tableNamesInAnyCase()
{
    QFETCH(QString, sql);
    // The table name is written in yet another case, so insert and select never share a spelling.
    exec(db(), "insert into dbNOMOR (tipe, ppn, nomor, bulan, tahun) values (:0, '*', :1, 3, 2024)",
         {"PNJ", "0000007"});
    const Query q = run(db(), sql, {"PNJ"});
    // Exactly one row: the spellings reach the same table, not a copy made under another name.
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.fieldByName("nomor").asString(), QStringLiteral("0000007"));
}

void TestSchema::textComparesWithoutCase_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("found");
    // The stored code is "ABC". Typed codes differing only in case must find it, and a different
    // code must not, so matching is not simply loose.
    QTest::newRow("a code typed in lower case") << "KodeCust = :0" << "abc" << 1;
    QTest::newRow("a code typed in mixed case") << "kodecust = :0" << "aBc" << 1;
    QTest::newRow("another code") << "KodeCust = :0" << "abd" << 0;
    // LIKE with a lower-case pattern must also match the upper-case stored text, both inside the
    // code and at the start of the name.
    QTest::newRow("LIKE inside the code") << "KodeCust like :0" << "%bc%" << 1;
    QTest::newRow("LIKE at the start of the name") << "NamaCust like :0" << "toko ab%" << 1;
}

void TestSchema::textComparesWithoutCase()
{
    QFETCH(QString, condition);
    QFETCH(QString, typed);
    QFETCH(int, found);
    exec(db(), "insert into dbCustomer (KodeCust, NamaCust) values (:0, :1)", {"ABC", "TOKO ABADI"});
    // The condition is pasted into the statement, while the typed value goes in as the bound :0.
    QCOMPARE(count(db(), "select count(*) from dbCustomer where " + condition, {typed}), found);
}

void TestSchema::codesDifferingOnlyInCaseAreOneKey()
{
    const QString insert = "insert into dbBarang (KodeBrg, NamaBrg) values (:0, :1)";
    exec(db(), insert, {"BRG-01", "Baut"});
    // "brg-01" differs from "BRG-01" only in case, so the key must treat it as a duplicate and
    // refuse the insert.
    QVERIFY_THROWS_EXCEPTION(DbError, exec(db(), insert, {"brg-01", "Mur"}));
}

void TestSchema::amountsKeepEighteenDigits_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("exactOnSqlite");
    // 16 digits before the point and 2 after fill the 18 digits. Only the shorter values are
    // expected exact on SQLite.
    QTest::newRow("largest") << "9999999999999999.99" << false;
    QTest::newRow("largest negative") << "-9999999999999999.99" << false;
    QTest::newRow("999 milliard to the cent") << "999999999999.99" << true;
    QTest::newRow("one cent") << "0.01" << true;
    QTest::newRow("ordinary price") << "1234567.89" << true;
}

void TestSchema::amountsKeepEighteenDigits()
{
    QFETCH(QString, amount);
    QFETCH(bool, exactOnSqlite);
    const Decimal value = Decimal::fromString(amount);
    exec(db(), "insert into dbValas (KodeVls, Kurs) values (:0, :1)", {"USD", QVariant::fromValue(value)});
    // The code is read back as "usd", so this lookup also relies on case-insensitive comparison.
    const Decimal read = run(db(), "select Kurs from dbValas where KodeVls = :0", {"usd"}).field(0).asDecimal();
    // SQLite keeps numbers in binary: about 16 significant digits survive.
    if (db().engine() == Engine::Sqlite && !exactOnSqlite)
        QVERIFY2((read - value).abs() <= Decimal(2), qPrintable(read.toString()));
    else
        QCOMPARE(read, value);
}

void TestSchema::monthAndYearOfAStoredDate()
{
    // Stored as 15 March 2024 at 10:30; the time part must not disturb month() and year().
    exec(db(), "insert into dbJual (NoBukti, Tanggal) values (:0, :1)",
         {"0000001/03/QZ/2024", QDateTime(QDate(2024, 3, 15), QTime(10, 30))});
    const QString sql = "select count(*) from dbJual where month(Tanggal) = :0 and year(Tanggal) = :1";
    // Only the row matching both month 3 and year 2024 counts. The right month in another year, or
    // the right year in another month, finds nothing.
    QCOMPARE(count(db(), sql, {3, 2024}), 1);
    QCOMPARE(count(db(), sql, {4, 2024}), 0);
    QCOMPARE(count(db(), sql, {3, 2023}), 0);
}

void TestSchema::figuresOfANewRowAreZero()
{
    // The insert names no figures, so any figure read back comes from the columns' defaults.
    exec(db(), "insert into dbStockBarangJadi (KodeBrgJadi, KodeGdg, Bulan, Tahun) values (:0, 'A', 1, 2024)",
         {"J-01"});
    // A line needs its quantity and unit content above 0 (checked); its other figures start at 0.
    exec(db(), "insert into dbJualDet (NoBukti, Urut, KodeBrgJadi, Qnt, Isi) values ('0000001/01/QZ/2024', 1, :0, 1, 1)",
         {"J-01"});
    // Each figure must be present, not null, and equal to 0. Otherwise sums and averages over new
    // rows would go null.
    const Query stock = run(db(), "select QntAwl, HrgAwl, QntPro, HrgRata from dbStockBarangJadi");
    for (const char *column : {"QntAwl", "HrgAwl", "QntPro", "HrgRata"}) {
        QVERIFY2(!stock.fieldByName(column).isNull(), column);
        QCOMPARE(stock.fieldByName(column).asDecimal(), Decimal(0));
    }
    const Query line = run(db(), "select Harga, DiscP, DiscRp from dbJualDet");
    for (const char *column : {"Harga", "DiscP", "DiscRp"}) {
        QVERIFY2(!line.fieldByName(column).isNull(), column);
        QCOMPARE(line.fieldByName(column).asDecimal(), Decimal(0));
    }
}

void TestSchema::newDatabaseHasItsSeedRows()
{
    const auto c = ensuredDatabase();
    // A new database is stamped with the program's current version, so the next start finds
    // nothing to upgrade.
    QCOMPARE(Schema::storedVersion(*c), Schema::currentVersion());

    // There is exactly one user: SA, at level 1.
    const Query user = run(*c, "select * from dbFlpass");
    QCOMPARE(user.recordCount(), 1);
    QCOMPARE(user.fieldByName("UserID").asString(), QStringLiteral("SA"));
    QCOMPARE(user.fieldByName("Tingkat").asInteger(), 1);
    // The password column holds an empty string rather than null.
    QVERIFY(!user.fieldByName("UID").isNull());
    QCOMPARE(user.fieldByName("UID").asString(), QString());   // no password yet
    QCOMPARE(user.fieldByName("Mode").asString(), QString());

    // There is a single firm row, with its default name.
    const Query firm = run(*c, "select * from dbkoneksi");
    QCOMPARE(firm.recordCount(), 1);
    QCOMPARE(firm.fieldByName("koneksi1").asString(), QStringLiteral("Kelvora"));
    QCOMPARE(count(*c, "select count(*) from dbparameterPPN"), 1);

    // The seed gives one warehouse and one currency, IDR at a rate of 1, so documents can be
    // entered right away.
    const Query warehouse = run(*c, "select KodeGdg from dbGudang");
    QCOMPARE(warehouse.recordCount(), 1);
    QCOMPARE(warehouse.fieldByName("KodeGdg").asString(), QStringLiteral("A"));
    const Query currency = run(*c, "select KodeVls, Kurs from dbValas");
    QCOMPARE(currency.recordCount(), 1);
    QCOMPARE(currency.fieldByName("KodeVls").asString(), QStringLiteral("IDR"));
    QCOMPARE(currency.fieldByName("Kurs").asDecimal(), Decimal(1));
}

void TestSchema::supervisorMenuHoldsEveryCommandOnce()
{
    // Kept in ascending order, to match the sorted list collected below.
    const QList<int> commands{1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14, 15, 16, 17, 18, 19, 21,
                              22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38,
                              39, 41, 42, 43, 44, 51, 52, 53, 54, 56, 57, 58, 59, 391};
    QList<int> seen;
    // SA is looked up as "sa", so this also relies on case-insensitive text. Every row of SA must
    // grant access.
    for (Query q = run(db(), "select ACCESS, HASACCESS from dbFlmenu where USERID = :0", {"sa"}); !q.eof(); q.next()) {
        QVERIFY(q.fieldByName("HASACCESS").asBoolean());
        // Rows with ACCESS 0 run no command (for example, the top-level headings) and are left
        // out.
        if (const int access = q.fieldByName("ACCESS").asInteger())
            seen << access;
    }
    std::sort(seen.begin(), seen.end());
    // Both lists are compared as text, so a failure prints them readably. A command seen twice
    // lengthens the text and fails the comparison, so each command must occur once.
    auto text = [](const QList<int> &numbers) {
        QStringList parts;
        for (int n : numbers)
            parts << QString::number(n);
        return parts.join(u' ');
    };
    QCOMPARE(text(seen), text(commands));
}

void TestSchema::supervisorMenuIsATree()
{
    // Ordering by L1 gives the rows in the order the menu is built. Each row becomes a MenuRow of
    // level, order code, caption, command and access.
    Query q = run(db(), "select * from dbFlmenu where USERID = :0 order by USERID, L1", {"SA"});
    std::vector<Seed::MenuRow> rows;
    for (; !q.eof(); q.next())
        rows.push_back({q.fieldByName("L0").asInteger(), q.fieldByName("L1").asString(),
                        q.fieldByName("CAPTION").asString(), q.fieldByName("ACCESS").asInteger(),
                        q.fieldByName("HASACCESS").asBoolean()});
    // Read in L1 order the rows come back exactly as the catalogue lists them.
    QVERIFY(rows == Seed::menuCatalogue());

    bool window = false, separator = false, thirdLevel = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Seed::MenuRow &row = rows[i];
        // An order code longer than 10 characters fails the test.
        QVERIFY2(row.order.size() <= 10, qPrintable(row.order));
        // A top-level row is a heading only and carries no command.
        if (row.level == 0) {
            QCOMPARE(row.access, 0);
            window = window || row.caption == u"Window";
            continue;
        }
        // The row one level up that the menu build attaches this one to.
        size_t p = i;
        // Walks back over rows at the same or a deeper level; the first shallower row is the
        // parent. With levels 0, 1, 2, 1 and i = 3, p stops at 1, so the parent is row 0.
        while (p > 0 && rows[p - 1].level >= row.level)
            --p;
        // A non-top row with no shallower row above it would have nothing to attach to.
        QVERIFY2(p > 0, qPrintable(row.caption));
        const Seed::MenuRow &parent = rows[p - 1];
        // A row may not skip a level, for example level 2 directly under level 0.
        QCOMPARE(parent.level, row.level - 1);
        // A child's code extends its parent's, as 0102 extends 01, so sorting by L1 keeps each
        // subtree together.
        QVERIFY2(row.order.startsWith(parent.order), qPrintable(row.order));
        separator = separator || row.caption == u"-";
        thirdLevel = thirdLevel || row.level == 2;
    }
    // The catalogue must contain a Window heading, a separator and a third level, so these cases
    // of the menu build are covered.
    QVERIFY(window);
    QVERIFY(separator);
    QVERIFY(thirdLevel);
}

void TestSchema::ensureLeavesAnExistingDatabaseAlone()
{
    const auto first = ensuredDatabase();
    // A changed firm name would reveal any reseeding by a second ensure().
    exec(*first, "update dbkoneksi set koneksi1 = :0", {"PT Maju"});
    const QStringList tables{"dbFlpass", "dbFlmenu", "dbkoneksi", "dbparameterPPN", "dbGudang",
                             "dbValas", "kelvora_schema"};
    auto rowCounts = [&](Connection &c) {
        QList<int> counts;
        for (const QString &table : tables)
            counts << count(c, "select count(*) from " + table);
        return counts;
    };
    const QList<int> before = rowCounts(*first);

    // A separate connection in the workstation's role, as a later start of the program would open.
    Connection restarted;   // as a second start of the program
    restarted.open(TestDb::asWorkstation(first->url()));
    Schema::ensure(restarted);

    // Equal row counts mean no seed row was added again, and the surviving name means none was
    // overwritten.
    QCOMPARE(rowCounts(restarted), before);
    QCOMPARE(run(restarted, "select koneksi1 from dbkoneksi").field(0).asString(), QStringLiteral("PT Maju"));
    QCOMPARE(Schema::storedVersion(restarted), Schema::currentVersion());
}

void TestSchema::newerDatabaseIsRefused()
{
    const auto c = ensuredDatabase();
    // One above what the program knows.
    const int newer = Schema::currentVersion() + 1;
    exec(*c, "update kelvora_schema set version = :0", {newer});
    try {
        Schema::ensure(*c);
        // Reached only if ensure() returns without throwing.
        QFAIL("ensure() accepted a newer database");
    } catch (const DbError &e) {
        QCOMPARE(e.databaseText(), QStringLiteral("Database version %1 is newer than this program (%2)")
                                       .arg(newer)
                                       .arg(Schema::currentVersion()));
    }
    // The refused database keeps its own version; ensure() did not write it down.
    QCOMPARE(Schema::storedVersion(*c), newer);
}

// A database of the first version with a purchase, a production and an entered opening: the
// upgrade gives it the tables and columns of a new database, and records for its lines that an
// edit or delete can take back.
void TestSchema::olderDatabaseIsUpgraded()
{
    // A database made new gives the shape the upgraded one must match.
    const auto fresh = ensuredDatabase();
    const QStringList current = describe(*fresh);
    const auto c = ensuredDatabase();
    shapeOfFirstVersion(*c);
    // The reshaped database must really differ, or the comparison after the upgrade would prove
    // nothing.
    QVERIFY(describe(*c) != current);
    exec(*c, "insert into dbBarang (KodeBrg, NamaBrg, Isi1) values ('B1', 'Baut', 1)", {});
    exec(*c, "insert into dbBarangJadi (KodeBrgJadi, NamaBrgJadi) values ('J1', 'Meja')", {});
    // One J1 is made of 2 B1, so producing 2 J1 uses 4 B1.
    exec(*c, "insert into dbBarangJadidet (KodeBrgJadi, KodeBrg, TipeKodeBrg, Qnt, isSave) values ('J1','B1','Barang Dasar',2,'Y')", {});
    // January: 10 entered at 100, 5 bought for 450 net, 4 used by the production of 2 J1.
    exec(*c, "insert into dbStock (KodeBrg,KodeGdg,Bulan,Tahun,QntAwl,HrgAwl,XQntAwl,XHrgAwl,QntPbl,HrgPbl,QntUko,HrgUko,HrgRata) "
             "values ('B1','A',1,2024,10,1000,10,1000,5,450,4,386.68,96.67)", {});
    // The 2 J1 produced carry the 386.68 of their components, 193.34 each.
    exec(*c, "insert into dbStockBarangJadi (KodeBrgJadi,KodeGdg,Bulan,Tahun,QntPro,HrgPro,HrgRata) values ('J1','A',1,2024,2,386.68,193.34)", {});
    const QDateTime jan(QDate(2024, 1, 15), QTime(10, 0));
    // The header's warehouse is empty and its discount is 10; the line's stored value below must
    // still come out as 450.
    exec(*c, "insert into dbBeli (NoBukti, Tanggal, KodeGdg, Disc, PPn) values ('0000001/01/2024', :0, '', 10, '')", {jan});
    exec(*c, "insert into dbBeliDet (NoBukti, Urut, KodeBrg, JenisBrg, Qnt, Isi, Harga) values ('0000001/01/2024', 1, 'B1', 'Barang Dasar', 5, 1, 100)", {});
    exec(*c, "insert into dbprdbarangjadi (NoBukti, Tanggal, KodeGdg) values ('0000001/01/2024', :0, 'A')", {jan});
    exec(*c, "insert into dbprdbarangjadiDet (NoBukti, Urut, KodeBrgJadi, Qnt, Isi) values ('0000001/01/2024', 1, 'J1', 2, 1)", {});

    // The same step a firm takes, chosen by engine.
    upgradeAsAtAFirm(*c);
    QCOMPARE(Schema::storedVersion(*c), Schema::currentVersion());
    // After the upgrade the tables, columns, types and defaults equal those of a new database.
    QCOMPARE(describe(*c), current);
    // The purchase line now records the warehouse, month, year and value its stock was booked
    // under: A, January 2024, 450.
    const Query purchase = run(*c, "select StokGdg, StokBulan, StokTahun, StokNilai from dbBeliDet");
    QCOMPARE(purchase.field(0).asString(), QStringLiteral("A"));
    QCOMPARE(purchase.field(1).asInteger(), 1);
    QCOMPARE(purchase.field(2).asInteger(), 2024);
    QCOMPARE(purchase.field(3).asDecimal(), Decimal(450));
    // One component row is produced for the production: 4 B1, valued at 4 × 96.67.
    const Query used = run(*c, "select JenisBrg, KodeBrg, Qnt, Nilai from dbPrdBahan");
    QCOMPARE(used.recordCount(), 1);
    QCOMPARE(used.field(2).asDecimal(), Decimal(4));
    QCOMPARE(used.field(3).asDecimal(), Decimal::fromString("386.68"));   // 4 at January's 96.67
    // The entered opening is flagged, and its 10 at 1000 are kept.
    const Query opening = run(*c, "select FlagAwl, XQntAwl, XHrgAwl from dbStock");
    QCOMPARE(opening.field(0).asInteger(), 1);
    QCOMPARE(opening.field(1).asDecimal(), Decimal(10));
    QCOMPARE(opening.field(2).asDecimal(), Decimal(1000));
    // Amounts compute as decimals on both engines, also whole ones a version 1 stored as integers.
    QCOMPARE(run(*c, "select QntPbl / 4 from dbStock").field(0).asDecimal(), Decimal::fromString("1.25"));

    // The migrated purchase line is taken back exactly, though its header's discount changed since.
    exec(*c, "update dbBeli set Disc = 0", {});
    FirmGenerator::Line l;
    l.proc = "sp_Blr";
    // "D" deletes the purchase line for B1, through the purchase procedure.
    l.choice = "D";
    l.code = "B1";
    FirmGenerator::send(*c, l);
    QCOMPARE(run(*c, "select QntPbl, HrgPbl from dbStock").field(1).asDecimal(), Decimal());
}

// A database of version 6 has no bank account for its firm: the upgrade adds the three columns,
// empty, and keeps the firm's row as it was.
// A database of version 9 keeps no approvals and SA lacks their list: the upgrade adds the table
// and SA's entry, and leaves SA's rows as they were (one hidden here stays hidden).
void TestSchema::recordListsComeWithTheirUpgrade_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("version");   // the one before the list came
    // Each row gives the table, its menu caption, order code and command, and the version before
    // it came.
    QTest::newRow("the supervisors' approvals") << "dbPersetujuan" << "Daftar Persetujuan Supervisor" << "0512" << 8 << 9;
    QTest::newRow("the change history") << "dbRiwayat" << "Riwayat Perubahan" << "0513" << 44 << 13;
}

void TestSchema::recordListsComeWithTheirUpgrade()
{
    QFETCH(QString, table);
    QFETCH(QString, caption);
    QFETCH(QString, order);
    QFETCH(int, command);
    QFETCH(int, version);
    const auto fresh = ensuredDatabase();
    const QStringList current = describe(*fresh);
    const auto c = ensuredDatabase();
    // Remove the table and SA's entry for it, as at that version.
    exec(*c, "drop table " + table, {});
    exec(*c, "delete from dbFlmenu where USERID = 'SA' and (CAPTION = :0 or L1 = :1)", {caption, order});
    // Hiding 0102 checks that the upgrade keeps SA's own access settings instead of reseeding the
    // menu.
    exec(*c, "update dbFlmenu set HASACCESS = 0 where USERID = 'SA' and L1 = '0102'", {});
    exec(*c, "update kelvora_schema set version = :0", {version});

    upgradeAsAtAFirm(*c);
    QCOMPARE(Schema::storedVersion(*c), Schema::currentVersion());
    QCOMPARE(describe(*c), current);
    // The expected menu is the full catalogue, with 0102 still hidden.
    std::vector<Seed::MenuRow> expected = Seed::menuCatalogue();
    for (Seed::MenuRow &row : expected)
        if (row.order == u"0102") row.hasAccess = false;
    std::vector<Seed::MenuRow> rows;
    for (Query q = run(*c, "select * from dbFlmenu where USERID = :0 order by USERID, L1", {"SA"}); !q.eof(); q.next())
        rows.push_back({q.fieldByName("L0").asInteger(), q.fieldByName("L1").asString(), q.fieldByName("CAPTION").asString(),
                        q.fieldByName("ACCESS").asInteger(), q.fieldByName("HASACCESS").asBoolean()});
    QVERIFY(rows == expected);
    // The command is added once across all users, not once per upgrade step.
    QCOMPARE(count(*c, "select count(*) from dbFlmenu where ACCESS = :0", {command}), 1);
}

// Documents made before VAT followed the date keep the rate they were made with (sales 11 %,
// purchases 10 %) on the full price; the rules table starts with the tax office's rules.
void TestSchema::vatRulesComeWithTheirUpgrade()
{
    const auto fresh = ensuredDatabase();
    const QStringList current = describe(*fresh);
    const auto c = ensuredDatabase();
    const QDateTime day(QDate(2025, 3, 3), QTime(10, 0));
    // 1110 = 1000 + 110, the sale at 11 %; the purchase below is 1100 = 1000 + 100, at 10 %.
    exec(*c, "insert into dbJual (NoBukti, Tanggal, KodeCust, PPn, Brutto, DPP, PPnRp) values ('S1', :0, 'C1', '+', 1110, 1000, 110)", {day});
    exec(*c, "insert into dbBeli (NoBukti, Tanggal, KodeSupp, PPn, Brutto, DPP, PPnRp) values ('P1', :0, 'P1', '+', 1100, 1000, 100)", {day});
    exec(*c, "drop table dbAturanPPN", {});
    // Removes the rule columns from every document header and the Mewah column from every line and
    // item table, back to version 10.
    for (const char *header : {"dbJual", "dbRJual", "dbBeli", "dbRBeli", "dbSO"})
        for (const char *column : {"TarifPPN", "DppPembilang", "DppPenyebut", "DPPLain"})
            exec(*c, QStringLiteral("alter table %1 drop column %2").arg(QLatin1String(header), QLatin1String(column)), {});
    for (const char *table : {"dbJualDet", "dbRJualDet", "dbBeliDet", "dbRBeliDet", "dbSODet", "dbBarang", "dbBarangRakit1",
                              "dbBarangRakit2", "dbBarangJadi"})
        exec(*c, QStringLiteral("alter table %1 drop column Mewah").arg(QLatin1String(table)), {});
    // The menu entry with command 7 came with this upgrade as well.
    exec(*c, "delete from dbFlmenu where ACCESS = 7", {});
    exec(*c, "update kelvora_schema set version = 10", {});

    upgradeAsAtAFirm(*c);
    QCOMPARE(describe(*c), current);
    const Query rules = run(*c, "select Tarif, DppPembilang, DppPenyebut from dbAturanPPN order by Mulai");
    // The rules table holds exactly the statutory rules, one row each.
    QCOMPARE(rules.recordCount(), int(statutoryVatRules().size()));
    const auto kept = [&](const char *table) {
        const Query q = run(*c, QStringLiteral("select TarifPPN, DppPembilang, DppPenyebut, DPPLain, DPP, PPnRp from %1").arg(QLatin1String(table)));
        return QStringList{q.field(0).asDecimal().toString(), q.field(1).asString(), q.field(2).asString(), q.field(3).asDecimal().toString(),
                           q.field(4).asDecimal().toString(), q.field(5).asDecimal().toString()};
    };
    // The kept rate matches PPnRp over DPP (110 / 1000 = 11 %, 100 / 1000 = 10 %). The base
    // fraction is 1/1, and DPPLain equals the DPP of 1000.
    QCOMPARE(kept("dbJual"), (QStringList{"11", "1", "1", "1000", "1000", "110"}));
    QCOMPARE(kept("dbBeli"), (QStringList{"10", "1", "1", "1000", "1000", "100"}));
    // The upgrade restores the menu entry once.
    QCOMPARE(count(*c, "select count(*) from dbFlmenu where ACCESS = 7"), 1);
}

// A database of version 11 knows no tax identity: the upgrade adds its columns with their
// defaults, takes the NPWPs typed before where they read as one (15 digits get their leading 0)
// and gives the firm's units their tax-office codes.
void TestSchema::taxIdentityComesWithItsUpgrade()
{
    const auto fresh = ensuredDatabase();
    const QStringList current = describe(*fresh);
    const auto c = ensuredDatabase();
    // Four cases: a dotted 15-digit NPWP, 16 digits, a number too short to be one, and none at
    // all.
    exec(*c, "insert into dbCustomer (KodeCust, NamaCust, NPWP) values ('C1', 'Lama', '01.234.567.8-901.000')", {});
    exec(*c, "insert into dbCustomer (KodeCust, NamaCust, NPWP) values ('C2', 'Baru', '0987654321098765')", {});
    exec(*c, "insert into dbCustomer (KodeCust, NamaCust, NPWP) values ('C3', 'Salah', '12.345.678')", {});
    exec(*c, "insert into dbCustomer (KodeCust, NamaCust) values ('C4', 'Tanpa')", {});
    exec(*c, "insert into dbBarangJadi (KodeBrgJadi, NamaBrgJadi) values ('J1', 'Jadi')", {});
    exec(*c, "update dbparameterPPN set npwp = '01.234.567.8-901.000'", {});
    const QList<std::pair<const char *, QStringList>> added{
        {"dbCustomer", {"JenisID", "NoID", "TKU", "Email", "KodeNegara", "KodeTransaksi", "InfoTambahan", "KodeFasilitas"}},
        {"dbparameterPPN", {"NPWP16", "TKU"}},
        {"dbBarang", {"JenisPajak", "KodePajak"}},
        {"dbBarangRakit1", {"JenisPajak", "KodePajak"}},
        {"dbBarangRakit2", {"JenisPajak", "KodePajak"}},
        {"dbBarangJadi", {"JenisPajak", "KodePajak"}},
        {"dbJual", {"NoFakturPajak"}}};
    // Drops every column of the tax identity and the unit table, back to version 11.
    for (const auto &[table, columns] : added)
        for (const QString &column : columns)
            exec(*c, QStringLiteral("alter table %1 drop column %2").arg(QLatin1String(table), column), {});
    exec(*c, "drop table dbSatuanPajak", {});
    exec(*c, "update kelvora_schema set version = 11", {});

    upgradeAsAtAFirm(*c);
    QCOMPARE(Schema::storedVersion(*c), Schema::currentVersion());
    QCOMPARE(describe(*c), current);
    QStringList customers;
    for (Query q = run(*c, "select KodeCust, JenisID, NoID, TKU, KodeNegara, KodeTransaksi from dbCustomer order by KodeCust", {}); !q.eof();
         q.next())
        customers << QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asString(), q.field(3).asString(),
                              q.field(4).asString(), q.field(5).asString());
    // 012345678901000 gains a leading 0 to become 0012345678901000. The 16 digits stay as typed.
    // C3 and C4 get no identity. TKU, country and transaction code take their defaults for every
    // customer.
    QCOMPARE(customers, (QStringList{"C1 NPWP 0012345678901000 000000 IDN 04", "C2 NPWP 0987654321098765 000000 IDN 04",
                                     "C3   000000 IDN 04", "C4   000000 IDN 04"}));
    const Query item = run(*c, "select JenisPajak, KodePajak from dbBarangJadi where KodeBrgJadi = 'J1'", {});
    // An existing item gets the default tax kind and code.
    QCOMPARE(item.field(0).asString() + u' ' + item.field(1).asString(), QStringLiteral("A 000000"));
    const Query firm = run(*c, "select NPWP16, TKU, npwp from dbparameterPPN", {});
    // The firm's NPWP is converted the same way, and its old dotted form is kept beside it.
    QCOMPARE(firm.field(0).asString() + u' ' + firm.field(1).asString(), QStringLiteral("0012345678901000 000000"));
    QCOMPARE(firm.field(2).asString(), QStringLiteral("01.234.567.8-901.000"));
    // The unit table starts with four rows, including PCS and its code.
    QCOMPARE(count(*c, "select count(*) from dbSatuanPajak where Satuan = 'PCS' and KodeSatuan = 'UM.0021'"), 1);
    QCOMPARE(count(*c, "select count(*) from dbSatuanPajak"), 4);
}

void TestSchema::firmGetsItsBankAccountColumns()
{
    const auto fresh = ensuredDatabase();
    const QStringList current = describe(*fresh);
    const auto c = ensuredDatabase();
    // Two filled fields must survive the upgrade untouched.
    exec(*c, "update dbkoneksi set koneksi1 = :0, koneksi2 = :1", {"PT Maju", "Jl. Merdeka 1"});
    for (const char *column : {"koneksi6", "koneksi7", "koneksi8"})
        exec(*c, QStringLiteral("alter table dbkoneksi drop column %1").arg(QLatin1String(column)), {});
    exec(*c, "update kelvora_schema set version = 6", {});

    upgradeAsAtAFirm(*c);
    QCOMPARE(Schema::storedVersion(*c), Schema::currentVersion());
    QCOMPARE(describe(*c), current);
    // Still one firm row; the three new columns are empty strings.
    const Query firm = run(*c, "select koneksi1, koneksi2, koneksi6, koneksi7, koneksi8 from dbkoneksi");
    QCOMPARE(firm.recordCount(), 1);
    QCOMPARE(firm.field(0).asString(), QStringLiteral("PT Maju"));
    QCOMPARE(firm.field(1).asString(), QStringLiteral("Jl. Merdeka 1"));
    for (int i = 2; i < 5; ++i)
        QCOMPARE(firm.field(i).asString(), QString());
}

// A server database from before the document checks gets them on upgrade: a line stored before
// with a negative quantity stays, a new one is refused.
void TestSchema::upgradedServerKeepsDocumentSigns()
{
    const auto c = ensuredDatabase();
    // SQLite has no ALTER TABLE ADD CONSTRAINT, so only the server case is tested.
    if (c->engine() != Engine::Postgres) { QSKIP("SQLite cannot add a check to an existing table"); }
    // The backslash escapes _, which LIKE otherwise reads as any character.
    // conrelid::regclass::text gives each check's table name.
    Query names = run(*c, "select conname, conrelid::regclass::text from pg_constraint where conname like 'ck\\_%'", {});
    // With no checks found, dropping them would prove nothing.
    QVERIFY(names.recordCount() > 0);
    for (names.first(); !names.eof(); names.next())
        exec(*c, QStringLiteral("alter table %1 drop constraint %2").arg(names.field(1).asString(), names.field(0).asString()), {});
    // Accepted only because the checks are gone.
    exec(*c, "insert into dbJualDet (NoBukti, Urut, KodeBrgJadi, Qnt, Isi, Harga) values ('X1', 1, 'J1', -2, 1, 100)", {});
    exec(*c, "update kelvora_schema set version = 7", {});

    upgradeAsAtAFirm(*c);

    QCOMPARE(Schema::storedVersion(*c), Schema::currentVersion());
    // The upgrade must add the checks without rejecting or changing the old line.
    QCOMPARE(run(*c, "select Qnt from dbJualDet where NoBukti = 'X1'", {}).field(0).asDecimal(), Decimal(-2));
    bool refused = false;
    // Only a DbError counts as a refusal; the row is the same as the old one except for Urut.
    try {
        exec(*c, "insert into dbJualDet (NoBukti, Urut, KodeBrgJadi, Qnt, Isi, Harga) values ('X1', 2, 'J1', -2, 1, 100)", {});
    } catch (const DbError &) {
        refused = true;
    }
    QVERIFY(refused);
}

// The program never changes the schema of a server database: one without the tables or of an
// older version is refused with the command that helps, and left as it is. A SQLite file is the
// program's own: it is made and upgraded at the start.
void TestSchema::programStartOnADatabaseNotYetUpToDate_data()
{
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("command");
    // %1 becomes the database URL without its user, as the refusal quotes it.
    QTest::newRow("a database without the tables") << true << "kelvora-admin init --database \"%1\"";
    QTest::newRow("a database of the previous version") << false << "kelvora-admin upgrade --database \"%1\"";
}

void TestSchema::programStartOnADatabaseNotYetUpToDate()
{
    QFETCH(bool, empty);
    QFETCH(QString, command);
    // An empty database reports version 0; the other starts one version behind.
    const int before = empty ? 0 : Schema::currentVersion() - 1;
    DatabaseUrl url;
    if (empty) {
        url = TestDb::emptyDatabase();
    } else {
        const auto c = ensuredDatabase();
        exec(*c, "update kelvora_schema set version = :0", {before});
        url = c->url();
    }
    Connection program;
    // Opened in the workstation's role, as the program itself connects.
    program.open(TestDb::asWorkstation(url));
    // On SQLite the program makes or upgrades its own file at the start.
    if (program.engine() == Engine::Sqlite) {
        Schema::ensure(program);
        QCOMPARE(Schema::storedVersion(program), Schema::currentVersion());
        return;
    }
    try {
        Schema::ensure(program);
        QFAIL("the program changed a server database's schema");
    } catch (const DbError &e) {
        // The message must end with the exact command to run.
        QVERIFY2(e.databaseText().endsWith(command.arg(url.withUser(QString()).toString())), qPrintable(e.databaseText()));
        // The refusal is raised by the program, not an engine error the program let through.
        QVERIFY2(!e.fromEngine(), "a refusal in the program's words");
    }
    // The database keeps the version it had before the start.
    QCOMPARE(Schema::storedVersion(program), before);
}

void TestSchema::workstationCannotChangeTheTables_data()
{
    QTest::addColumn<QString>("sql");
    // Each row tries one kind of change, to the tables, their rights or the version record.
    QTest::newRow("create a table") << "create table dbbaru (kode integer)";
    QTest::newRow("add a column") << "alter table dbGudang add column catatan integer";
    QTest::newRow("drop a check") << "alter table dbJualDet drop constraint ck_dbjualdet_1";
    QTest::newRow("drop a table") << "drop table dbGudang";
    QTest::newRow("empty a table at once") << "truncate dbGudang";
    QTest::newRow("index a table") << "create index ix_baru on dbGudang (KodeGdg)";
    QTest::newRow("hang a trigger on a table") << "create trigger tr_baru before insert on dbGudang "
                                                  "for each row execute function suppress_redundant_updates_trigger()";
    QTest::newRow("change the schema's version") << "update kelvora_schema set version = 1";
    QTest::newRow("add a schema version") << "insert into kelvora_schema (version) values (99)";
    // Recorded approvals are closed to the workstation even as rows.
    QTest::newRow("change a recorded approval") << "update dbPersetujuan set Penyetuju = 'X'";
    QTest::newRow("delete the recorded approvals") << "delete from dbPersetujuan";
}

// The program's own role on a server: every change of a table, its rights or the schema's version
// is refused, and the tables stay as they were.
void TestSchema::workstationCannotChangeTheTables()
{
    QFETCH(QString, sql);
    if (db().engine() == Engine::Sqlite)
        QSKIP("SQLite has no roles: the file belongs to the one who runs the program");
    // Snapshots taken before the attempt, to show afterwards that nothing changed.
    const QStringList tables = describe(db());
    const int warehouses = count(db(), "select count(*) from dbGudang");

    // Any other outcome fails: a statement that runs, or one refused for another reason such as a
    // missing object.
    QCOMPARE(sqlStateOf(db(), sql), QStringLiteral("42501"));   // insufficient privilege

    QCOMPARE(describe(db()), tables);
    QCOMPARE(count(db(), "select count(*) from dbGudang"), warehouses);
    QCOMPARE(Schema::storedVersion(db()), Schema::currentVersion());
    // No trigger exists, so the trigger row left nothing behind.
    QCOMPARE(count(db(), "select count(*) from information_schema.triggers where trigger_schema = current_schema()"), 0);
}

// A database of version 8 has reservations that name no session: the upgrade adds the session and
// the workstation to them, the table of the documents' last writers and, on PostgreSQL, the session
// functions. A reservation from before holds nothing.
void TestSchema::reservationsGetTheirSessions()
{
    const auto fresh = ensuredDatabase();
    const QStringList current = describe(*fresh);
    const auto c = ensuredDatabase();
    // Back to version 8: no writers table, no session columns on reservations and, on PostgreSQL,
    // no session functions.
    exec(*c, "drop table dbNOMORPENULIS", {});
    for (const char *column : {"stasiun", "sesi"})
        exec(*c, QStringLiteral("alter table dbNOMORPK drop column %1").arg(QLatin1String(column)), {});
    if (c->engine() == Engine::Postgres) {
        exec(*c, "drop function sesi_ini()", {});
        exec(*c, "drop function sesi_hidup(text)", {});
    }
    // A reservation made before sessions existed, with no session recorded.
    exec(*c, "insert into dbNOMORPK (tipe, NoBukti, pemakai) values ('PBL', '0000001/01/2024', 'SA')", {});
    exec(*c, "update kelvora_schema set version = 8", {});

    upgradeAsAtAFirm(*c);
    QCOMPARE(Schema::storedVersion(*c), Schema::currentVersion());
    QCOMPARE(describe(*c), current);
    // The connection's own session must count as alive.
    QCOMPARE(count(*c, "select sesi_hidup(sesi_ini())"), 1);
    // The old reservation's session must count as not alive, so it blocks no one.
    QCOMPARE(count(*c, "select count(*) from dbNOMORPK where sesi_hidup(sesi)=0"), 1);
}

// Runs the tests without a GUI application. The moc include is needed because TestSchema is
// declared with Q_OBJECT in this file.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"

// The database layer on both engines: placeholders, binding of dates and amounts, the static
// cursor with its filter, sort and locate, transactions, the engines' error codes, and the
// procedure component.
#include "data/MyModul.h"
#include "data/ServerRoles.h"
#include "platform/core/Messages.h"
#include "platform/db/Connection.h"
#include "platform/db/DateText.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"
#include "support/TestSql.h"

#include <QTest>
#include <latch>
#include <memory>
#include <optional>
#include <thread>

class TestDb_ : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init();
    void cleanup() { m_db = nullptr; }

    void placeholdersBindByPosition();
    void datesCompareAndSplitAlike();
    void amountsRoundTripExactly();
    void textComparesWithoutCase();
    void fieldsReadByNameWithoutCase();
    void filterSortAndLocate_data();
    void filterSortAndLocate();
    void badFilterIsAnError();
    void failedStatementNamesTheDatabaseText();
    void failureInABatchNamesItsOwnStatement_data();
    void failureInABatchNamesItsOwnStatement();
    void failureCarriesTheEnginesCode_data();
    void failureCarriesTheEnginesCode();
    void writerHeldOffByAnotherIsRetryable_data();
    void writerHeldOffByAnotherIsRetryable();
    void deadlockIsRetryable();
    void serializationFailureIsRetryable();
    void repeatedStatementSeesOtherConnections();
    void failedStatementRunsAgainOnceFixed();
    void keptStatementFollowsATableChangedByTheAdministrator();
    void transactionFailingAtAnyStatementLeavesNothing();
    void transactionRollsBackWhole();
    void heldWritesGoWithTheTransaction_data();
    void heldWritesGoWithTheTransaction();
    void transactionBeginsWithItsFirstStatement();
    void procedureParametersKeepTheirValues();
    void procedureFailureLeavesNothing();
    void procedureResultSet();
    void procedureConflictRunsAgain_data();
    void procedureConflictRunsAgain();
    void procedureParametersTakeTheirTypes_data();
    void procedureParametersTakeTheirTypes();
    void callsOutsideTheRegisteredSignatureAreRefused_data();
    void callsOutsideTheRegisteredSignatureAreRefused();
    void dbFailureTellsWhatTheUserCanDoAndLogsTheRest_data();
    void dbFailureTellsWhatTheUserCanDoAndLogsTheRest();
    void transactionLogsARollbackItCouldNotMake();
    void datesAsTextReadAsQtReadsThem_data();
    void datesAsTextReadAsQtReadsThem();

private:
    void makeTable();
    Connection *m_db = nullptr;
};

void TestDb_::init()
{
    if (!TestDb::fresh()) { return; }
    m_db = &DM->MyStock;
    try {
        makeTable();
    } catch (const DbError &e) {
        QFAIL(e.what());
    }
}

// The test's own table, made by the database's owner; on PostgreSQL the workstation gets its
// rights on it as on every table.
void TestDb_::makeTable()
{
    const Dialect &d = m_db->dialect();
    Connection &owner = TestDb::ownerConnection();
    owner.execute(QStringLiteral("drop table if exists dbcoba"));
    owner.execute(QStringLiteral("create table dbcoba (Kode %1 primary key, Nama %2, Jumlah %3, Tanggal %4, Qty %5)")
                      .arg(d.textType(20), d.textType(40), d.decimalType(), d.dateTimeType(), d.integerType()));
    if (owner.engine() == Engine::Postgres) { ServerRoles::grantWorkstationRights(owner, ServerRoles::defaultWorkstationRole()); }
    Query q(*m_db);
    q.add(QStringLiteral("insert into dbcoba (Kode, Nama, Jumlah, Tanggal, Qty)"));
    q.add(QStringLiteral("values (:0, :1, :2, :3, :4)"));
    const struct { const char *kode, *nama, *jumlah; QDate tanggal; int qty; } rows[] = {
        {"B01", "Toko Maju", "1500.50", QDate(2015, 5, 3), 3},
        {"A02", "Toko O'Brien", "20", QDate(2015, 4, 30), 10},
        {"C03", "Warung Baru", "300.25", QDate(2015, 5, 31), 2},
    };
    for (const auto &r : rows) {
        q.setParam(0, QString::fromLatin1(r.kode));
        q.setParam(1, QString::fromLatin1(r.nama));
        q.setParam(2, QVariant::fromValue(Decimal::fromString(QString::fromLatin1(r.jumlah))));
        q.setParam(3, r.tanggal);
        q.setParam(4, r.qty);
        QCOMPARE(q.exec(), 1);
    }
}

void TestDb_::placeholdersBindByPosition()
{
    Query q(*m_db);
    q.add(QStringLiteral("select Kode, ':0 stays text' as Catatan from dbcoba"));
    q.add(QStringLiteral("where (Kode = :0 or Nama = :1) and Qty >= :2 and Kode <> :0  -- :3 in a comment"));
    q.setParam(0, QStringLiteral("Z99"));
    q.setParam(1, QStringLiteral("Toko Maju"));
    q.setParam(2, 1);
    q.open();
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.fieldByName("kode").asString(), QStringLiteral("B01"));
    QCOMPARE(q.fieldByName("Catatan").asString(), QStringLiteral(":0 stays text"));
}

void TestDb_::datesCompareAndSplitAlike()
{
    Query q(*m_db);
    q.add(QStringLiteral("select Kode, Tanggal, month(Tanggal) as Bln, year(Tanggal) as Thn from dbcoba"));
    q.add(QStringLiteral("where Tanggal >= :0 and Tanggal <= :1 order by Tanggal"));
    q.setParam(0, QDate(2015, 5, 1));
    q.setParam(1, QDateTime(QDate(2015, 5, 31), QTime(23, 59, 59)));
    q.open();
    QCOMPARE(q.recordCount(), 2);
    QCOMPARE(q.fieldByName("Kode").asString(), QStringLiteral("B01"));
    QCOMPARE(q.fieldByName("Tanggal").asDate(), QDate(2015, 5, 3));
    QCOMPARE(q.fieldByName("Tanggal").value().metaType().id(), int(QMetaType::QDateTime));
    QCOMPARE(q.fieldByName("Bln").asInteger(), 5);
    QCOMPARE(q.fieldByName("Thn").asInteger(), 2015);
}

void TestDb_::amountsRoundTripExactly()
{
    Query q(*m_db);
    q.add(QStringLiteral("update dbcoba set Jumlah = :0 where Kode = :1"));
    q.setParam(0, QVariant::fromValue(Decimal::fromString("9999999999999999.99")));
    q.setParam(1, QStringLiteral("A02"));
    QCOMPARE(q.exec(), 1);
    q.clear();
    q.add(QStringLiteral("select Jumlah, Qty from dbcoba where Kode = :0"));
    q.setParam(0, QStringLiteral("A02"));
    q.open();
    // SQLite keeps numbers in binary: 16 significant digits survive, the 17th and 18th may not.
    const Decimal read = q.fieldByName("Jumlah").asDecimal();
    if (m_db->engine() == Engine::Postgres) {
        QCOMPARE(read, Decimal::fromString("9999999999999999.99"));
    } else {
        QVERIFY((read - Decimal::fromString("9999999999999999.99")).abs() <= Decimal(2));
    }
    q.clear();
    q.add(QStringLiteral("select sum(Jumlah) as Total from dbcoba where Kode <> :0"));
    q.setParam(0, QStringLiteral("A02"));
    q.open();
    QCOMPARE(q.fieldByName("Total").asDecimal(), Decimal::fromString("1800.75"));
}

void TestDb_::textComparesWithoutCase()
{
    Query q(*m_db);
    q.add(QStringLiteral("select Kode from DBCOBA where kode = :0 or NAMA like :1 order by kode"));
    q.setParam(0, QStringLiteral("b01"));
    q.setParam(1, QStringLiteral("%WARUNG%"));
    q.open();
    QCOMPARE(q.recordCount(), 2);
    QCOMPARE(q.fieldByName("KODE").asString(), QStringLiteral("B01"));
    q.next();
    QCOMPARE(q.fieldByName("kode").asString(), QStringLiteral("C03"));
}

void TestDb_::fieldsReadByNameWithoutCase()
{
    Query q(*m_db);
    q.setSql(QStringLiteral("select * from dbcoba order by Kode"));
    q.open();
    QCOMPARE(q.fieldByName("nAmA").asString(), QStringLiteral("Toko O'Brien"));
    QCOMPARE(q.fieldByName("QTY").asInteger(), 10);
    QVERIFY_THROWS_EXCEPTION(DbError, q.fieldByName("TidakAda"));
    q.last();
    QCOMPARE(q.fieldByName("Kode").asString(), QStringLiteral("C03"));
    q.next();
    QVERIFY(q.eof());
}

void TestDb_::filterSortAndLocate_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("locateName");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("located");
    QTest::newRow("no filter, database order")
        << "" << "" << "warung" << QStringList{"A02", "B01", "C03"} << "C03";
    QTest::newRow("filter ignores case")
        << "Nama LIKE '%TOKO%'" << "" << "toko m" << QStringList{"A02", "B01"} << "B01";
    QTest::newRow("doubled quote matches one quote")
        << "Nama LIKE '%o''b%'" << "" << "" << QStringList{"A02"} << "A02";
    QTest::newRow("numbers sort as numbers descending")
        << "" << "Qty DESC" << "" << QStringList{"A02", "B01", "C03"} << "A02";
    QTest::newRow("amount ascending")
        << "" << "Jumlah ASC" << "" << QStringList{"A02", "C03", "B01"} << "A02";
    QTest::newRow("filter with sort and two terms")
        << "Nama LIKE '%o%' AND Kode LIKE 'b%'" << "Kode DESC" << "" << QStringList{"B01"} << "B01";
    QTest::newRow("nothing matches") << "Nama LIKE '%zzz%'" << "" << "toko" << QStringList{} << "";
}

void TestDb_::filterSortAndLocate()
{
    QFETCH(QString, filter);
    QFETCH(QString, sort);
    QFETCH(QString, locateName);
    QFETCH(QStringList, codes);
    QFETCH(QString, located);
    Query q(*m_db);
    q.setSql(QStringLiteral("select * from dbcoba order by Kode"));
    q.open();
    q.setFilter(filter);
    q.setSort(sort);
    QStringList seen;
    for (q.first(); !q.eof(); q.next()) { seen << q.fieldByName("Kode").asString(); }
    QCOMPARE(seen, codes);
    QCOMPARE(q.recordCount(), codes.size());
    if (!locateName.isEmpty()) {
        QCOMPARE(q.locate(QStringLiteral("Nama"), locateName), !located.isEmpty());
    } else {
        q.first();
    }
    QCOMPARE(q.fieldByName("Kode").asString(), located);
    q.refresh();  // the filter and sort stay on a new read
    QCOMPARE(q.recordCount(), codes.size());
}

void TestDb_::badFilterIsAnError()
{
    Query q(*m_db);
    q.setSql(QStringLiteral("select * from dbcoba"));
    q.open();
    QVERIFY_THROWS_EXCEPTION(DbError, q.setFilter(QStringLiteral("Nama LIKE '%x")));
    QVERIFY_THROWS_EXCEPTION(DbError, q.setFilter(QStringLiteral("Tidak LIKE '%x%'")));
    QCOMPARE(q.recordCount(), 3);
}

void TestDb_::failedStatementNamesTheDatabaseText()
{
    Query q(*m_db);
    q.add(QStringLiteral("insert into dbcoba (Kode) values (:0)"));
    q.setParam(0, QStringLiteral("b01"));  // the same key in another case
    try {
        q.exec();
        QFAIL("a duplicate key was accepted");
    } catch (const DbError &e) {
        QVERIFY(!e.databaseText().isEmpty());
        QVERIFY(e.place().contains(QStringLiteral("insert into dbcoba")));
    }
}

// Statements sent together (one round trip on PostgreSQL, a transaction's BEGIN with them) fail
// with the place of the statement that failed, and the ones after it do not run.
void TestDb_::failureInABatchNamesItsOwnStatement_data()
{
    QTest::addColumn<bool>("inTransaction");
    QTest::newRow("outside a transaction") << false;
    QTest::newRow("as the first statements of a transaction") << true;
}

void TestDb_::failureInABatchNamesItsOwnStatement()
{
    QFETCH(bool, inTransaction);
    const auto request = [](const char *sql, const char *kode, const char *place) {
        return StatementRequest{.sql = QString::fromLatin1(sql), .params = {{QStringLiteral("0"), QString::fromLatin1(kode)}},
                                .wantRows = false, .place = QString::fromLatin1(place)};
    };
    const std::vector<StatementRequest> requests = {
        request("select Kode from dbcoba where Kode = :0", "A02", "reads a row"),
        request("insert into dbcoba (Kode, Qty) values (:0, 1)", "b01", "inserts a duplicate"),
        request("insert into dbcoba (Kode, Qty) values (:0, 1)", "Y09", "would insert after it"),
    };
    try {
        std::optional<DbTransaction> t;
        if (inTransaction) { t.emplace(*m_db); }
        runStatements(*m_db, requests);
        QFAIL("a duplicate key was accepted");
    } catch (const DbError &e) {
        QCOMPARE(e.place(), QStringLiteral("inserts a duplicate"));
        QVERIFY(!e.databaseText().isEmpty());
    }
    QVERIFY(!m_db->inTransaction());
    QCOMPARE(TestSql::count(QStringLiteral("select Kode from dbcoba where Kode = 'Y09'")), 0);
}

// A failure carries the engine's code: PostgreSQL's SQLSTATE, SQLite's result code (and no
// SQLSTATE); neither is a conflict worth running again.
void TestDb_::failureCarriesTheEnginesCode_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("sqlState");
    QTest::addColumn<int>("sqliteCode");
    QTest::newRow("a duplicate key") << "insert into dbcoba (Kode, Qty) values ('B01', 1)" << "23505" << 19;   // SQLITE_CONSTRAINT
    QTest::newRow("an unknown table") << "select Kode from dbtidakada" << "42P01" << 1;                       // SQLITE_ERROR
}

void TestDb_::failureCarriesTheEnginesCode()
{
    QFETCH(QString, sql);
    QFETCH(QString, sqlState);
    QFETCH(int, sqliteCode);
    const bool postgres = m_db->engine() == Engine::Postgres;
    for (const bool plain : {false, true}) {   // through Query and through Connection::execute
        try {
            if (plain) { m_db->execute(sql); } else { TestSql::exec(sql); }
            QFAIL("the statement did not fail");
        } catch (const DbError &e) {
            QCOMPARE(e.sqlState(), postgres ? sqlState : QString());
            QCOMPARE(e.sqliteCode(), postgres ? 0 : sqliteCode);
            QVERIFY(!e.retryable());
            QVERIFY(!e.isConnectionLost());
        }
    }
}

// SQLite lets one writer at a time; a second one that finds the database busy (here without
// waiting) gets an error worth running again, whether it writes alone or begins a transaction.
void TestDb_::writerHeldOffByAnotherIsRetryable_data()
{
    QTest::addColumn<bool>("beginsTransaction");
    QTest::newRow("a statement outside a transaction") << false;
    QTest::newRow("the first statement of a transaction") << true;
}

void TestDb_::writerHeldOffByAnotherIsRetryable()
{
    if (m_db->engine() == Engine::Postgres) { QSKIP("PostgreSQL waits for a row lock; its conflicts are deadlocks and serialization failures"); }
    QFETCH(bool, beginsTransaction);
    Connection other;
    other.open(TestDb::currentUrl());
    other.execute(QStringLiteral("PRAGMA busy_timeout = 0"));
    DbTransaction holding(*m_db);
    TestSql::exec(QStringLiteral("update dbcoba set Qty = 1 where Kode = 'A02'"));
    try {
        if (beginsTransaction) {
            DbTransaction t(other);   // begins with its first statement, even a read
            TestSql::open(other, QStringLiteral("select Kode from dbcoba"));
        } else {
            TestSql::exec(other, QStringLiteral("insert into dbcoba (Kode, Qty) values ('Z01', 1)"));
        }
        QFAIL("the second writer was let in");
    } catch (const DbError &e) {
        QCOMPARE(e.sqliteCode(), int(DbError::SqliteBusy));
        QCOMPARE(e.sqlState(), QString());
        QVERIFY(e.retryable());
    }
}

namespace {
// Locks row `first`, waits until the other side holds its row, then wants row `second`; answers
// the error that ended the transaction, if any.
std::optional<DbError> lockCrosswise(Connection &c, std::latch &bothHoldOne, const char *first, const char *second)
{
    bool holdsOne = false;
    try {
        DbTransaction t(c);
        const QString update = QStringLiteral("update dbcoba set Qty = Qty + 1 where Kode = :0");
        TestSql::exec(c, update, {QString::fromLatin1(first)});
        holdsOne = true;
        bothHoldOne.arrive_and_wait();
        TestSql::exec(c, update, {QString::fromLatin1(second)});
        t.commit();
        return std::nullopt;
    } catch (const DbError &e) {
        if (!holdsOne) { bothHoldOne.count_down(); }
        return e;
    }
}
}

// Two workstations that lock two rows crosswise: the server ends one of them with a deadlock,
// which is worth running again; the other goes through.
void TestDb_::deadlockIsRetryable()
{
    if (m_db->engine() == Engine::Sqlite) { QSKIP("SQLite takes its write lock at BEGIN, so writers never deadlock"); }
    const DatabaseUrl url = TestDb::currentUrl();
    std::latch bothHoldOne(2);
    std::optional<DbError> otherFailure;
    std::thread other([&] {   // a connection belongs to the thread that opened it
        Connection c;
        try {
            c.open(url);
        } catch (const DbError &e) {
            bothHoldOne.count_down();
            otherFailure = e;
            return;
        }
        otherFailure = lockCrosswise(c, bothHoldOne, "B01", "A02");
    });
    const std::optional<DbError> myFailure = lockCrosswise(*m_db, bothHoldOne, "A02", "B01");
    other.join();
    QCOMPARE(int(myFailure.has_value()) + int(otherFailure.has_value()), 1);
    const DbError &deadlock = myFailure ? *myFailure : *otherFailure;
    QCOMPARE(deadlock.sqlState(), QStringLiteral("40P01"));
    QVERIFY(deadlock.retryable());
    QCOMPARE(TestSql::count(QStringLiteral("select Kode from dbcoba where Qty in (4, 11)")), 2);   // the survivor's work
}

// A repeatable-read transaction that updates a row another workstation changed since its snapshot
// is refused with a serialization failure, which is worth running again.
void TestDb_::serializationFailureIsRetryable()
{
    if (m_db->engine() == Engine::Sqlite) { QSKIP("SQLite runs one writer at a time; nothing changes under a transaction"); }
    Connection other;
    other.open(TestDb::currentUrl());
    DbTransaction t(*m_db);
    m_db->execute(QStringLiteral("set transaction isolation level repeatable read"));
    QCOMPARE(TestSql::count(QStringLiteral("select Kode from dbcoba")), 3);   // the snapshot
    TestSql::exec(other, QStringLiteral("update dbcoba set Qty = 99 where Kode = 'A02'"));
    try {
        TestSql::exec(QStringLiteral("update dbcoba set Qty = 1 where Kode = 'A02'"));
        QFAIL("an update of a row changed since the snapshot was accepted");
    } catch (const DbError &e) {
        QCOMPARE(e.sqlState(), QStringLiteral("40001"));
        QVERIFY(e.retryable());
    }
}

// Statements are kept prepared between runs; one run again must read what another workstation
// committed meanwhile, and must not keep that workstation from writing.
void TestDb_::repeatedStatementSeesOtherConnections()
{
    const auto countRows = [this]() {
        Query q(*m_db);
        q.add(QStringLiteral("select Kode from dbcoba order by Kode"));
        q.open();
        return q.recordCount();
    };
    QCOMPARE(countRows(), 3);
    Connection other;
    other.open(TestDb::currentUrl());
    for (const char *kode : {"D04", "E05"}) {
        DbTransaction t(other);
        Query insert(other);
        insert.add(QStringLiteral("insert into dbcoba (Kode, Qty) values (:0, 1)"));
        insert.setParam(0, QString::fromLatin1(kode));
        QCOMPARE(insert.exec(), 1);
        t.commit();
        QCOMPARE(countRows(), kode[0] == 'D' ? 4 : 5);
    }
}

void TestDb_::failedStatementRunsAgainOnceFixed()
{
    Query q(*m_db);
    q.add(QStringLiteral("insert into dbcoba (Kode, Qty) values (:0, :1)"));
    q.setParam(0, QStringLiteral("B01"));
    q.setParam(1, 7);
    QVERIFY_THROWS_EXCEPTION(DbError, q.exec());
    q.setParam(0, QStringLiteral("F06"));
    QCOMPARE(q.exec(), 1);
    Query check(*m_db);
    check.add(QStringLiteral("select Qty from dbcoba where Kode = :0"));
    check.setParam(0, QStringLiteral("F06"));
    check.open();
    QCOMPARE(check.fieldByName("Qty").asInteger(), 7);
}

// A statement kept prepared from before another workstation changed its table reads the new shape
// (PostgreSQL refuses the stale statement once, SQLite prepares it again by itself).
void TestDb_::keptStatementFollowsATableChangedByTheAdministrator()
{
    const auto columns = [this]() {
        Query q(*m_db);
        q.add(QStringLiteral("select * from dbcoba order by Kode"));
        q.open();
        return q.fieldCount();
    };
    QCOMPARE(columns(), 5);
    Connection other;
    other.open(TestDb::ownerUrl());
    other.execute(QStringLiteral("alter table dbcoba add column Catatan %1").arg(other.dialect().textType(20)));
    try {
        columns();
    } catch (const DbError &) {
    }
    QCOMPARE(columns(), 6);
}

// A transaction starts together with its first statement; a failure there or later, or a
// transaction that runs nothing, leaves the connection as it was.
void TestDb_::transactionFailingAtAnyStatementLeavesNothing()
{
    const auto insert = [this](const char *kode) {
        Query q(*m_db);
        q.add(QStringLiteral("insert into dbcoba (Kode, Qty) values (:0, 1)"));
        q.setParam(0, QString::fromLatin1(kode));
        q.exec();
    };
    const auto count = [this](const char *kode) {
        Query q(*m_db);
        q.add(QStringLiteral("select Kode from dbcoba where Kode = :0"));
        q.setParam(0, QString::fromLatin1(kode));
        q.open();
        return q.recordCount();
    };
    for (const QStringList &codes : {QStringList{"B01"}, QStringList{"G07", "B01"}}) {
        try {
            DbTransaction t(*m_db);
            for (const QString &kode : codes) { insert(qPrintable(kode)); }
            t.commit();
            QFAIL("a duplicate key was accepted");
        } catch (const DbError &) {
        }
        QVERIFY(!m_db->inTransaction());
    }
    QCOMPARE(count("G07"), 0);
    {
        DbTransaction empty(*m_db);
        empty.commit();
    }
    DbTransaction t(*m_db);
    insert("H08");
    t.commit();
    QCOMPARE(count("H08"), 1);
}

void TestDb_::transactionRollsBackWhole()
{
    {
        DbTransaction outer(*m_db);
        m_db->execute(QStringLiteral("delete from dbcoba where Kode = 'A02'"));
        try {
            DbTransaction inner(*m_db);
            m_db->execute(QStringLiteral("delete from dbcoba where Kode = 'B01'"));
            throw DbError(QStringLiteral("gagal"), QStringLiteral("test"));
        } catch (const DbError &) {
        }
        QVERIFY_THROWS_EXCEPTION(DbError, outer.commit());
    }
    Query q(*m_db);
    q.setSql(QStringLiteral("select count(*) as n from dbcoba"));
    q.open();
    QCOMPARE(q.fieldByName("n").asInteger(), 3);
}

// Writes held for the transaction's next statement or its commit (one round trip fewer on
// PostgreSQL) are written exactly as if sent at once: kept by the commit, seen by a later read,
// dropped by a rollback, and a failure among them undoes the whole transaction.
void TestDb_::heldWritesGoWithTheTransaction_data()
{
    QTest::addColumn<QString>("after");   // what the transaction does after holding the writes
    QTest::addColumn<bool>("kept");
    QTest::newRow("committed") << "commit" << true;
    QTest::newRow("read in the transaction, then committed") << "read" << true;
    QTest::newRow("a plain statement after them, then committed") << "execute" << true;
    QTest::newRow("rolled back") << "rollback" << false;
    QTest::newRow("one of them fails at the commit") << "fail" << false;
}

void TestDb_::heldWritesGoWithTheTransaction()
{
    QFETCH(QString, after);
    QFETCH(bool, kept);
    const auto insert = [](const char *kode, int qty) {
        return StatementRequest{.sql = QStringLiteral("insert into dbcoba (Kode, Qty) values (:0, :1)"),
                                .params = {{QStringLiteral("0"), QString::fromLatin1(kode)}, {QStringLiteral("1"), qty}},
                                .wantRows = false, .place = QString::fromLatin1(kode)};
    };
    try {
        DbTransaction t(*m_db);
        TestSql::exec(QStringLiteral("update dbcoba set Qty = 99 where Kode = 'A02'"));
        std::vector<StatementRequest> held{insert("H01", 1), insert("H02", 2)};
        if (after == QLatin1String("fail")) { held.push_back(insert("B01", 3)); }   // a duplicate key
        m_db->sendWithNext(held);
        if (after == QLatin1String("read")) {
            QCOMPARE(TestSql::open(QStringLiteral("select Qty from dbcoba where Kode like 'H%' order by Kode")).recordCount(), 2);
        }
        if (after == QLatin1String("execute")) { m_db->execute(QStringLiteral("update dbcoba set Qty = Qty + 10 where Kode = 'H02'")); }
        if (after != QLatin1String("rollback")) { t.commit(); }   // else the scope's end rolls back
        QVERIFY2(after != QLatin1String("fail"), "a duplicate key was accepted");
    } catch (const DbError &e) {
        QCOMPARE(after, QStringLiteral("fail"));
        QCOMPARE(e.place(), QStringLiteral("B01"));
        QVERIFY(!e.databaseText().isEmpty());
    }
    QVERIFY(!m_db->inTransaction());
    QCOMPARE(TestSql::count(QStringLiteral("select Kode from dbcoba where Kode in ('H01', 'H02')")), kept ? 2 : 0);
    QCOMPARE(TestSql::open(QStringLiteral("select Qty from dbcoba where Kode = 'A02'")).fieldByName("Qty").asInteger(), kept ? 99 : 10);
    if (after == QLatin1String("execute")) {
        QCOMPARE(TestSql::open(QStringLiteral("select Qty from dbcoba where Kode = 'H02'")).fieldByName("Qty").asInteger(), 12);
    }
    DbTransaction next(*m_db);   // the connection goes on normally
    TestSql::exec(QStringLiteral("insert into dbcoba (Kode, Qty) values ('N01', 1)"));
    next.commit();
    QCOMPARE(TestSql::count(QStringLiteral("select Kode from dbcoba where Kode = 'N01'")), 1);
}

namespace {
// Whether `c` has a transaction open on the server, as another workstation sees it: on
// PostgreSQL its session's state, on SQLite whether it holds the write lock.
bool transactionOnServer(Connection &c, qint64 backend)
{
    Connection other;
    other.open(TestDb::currentUrl());
    if (c.engine() == Engine::Postgres) {
        return TestSql::open(other, QStringLiteral("select state from pg_stat_activity where pid = :0"), {backend})
                   .fieldByName("state").asString().contains(QLatin1String("transaction"));
    }
    other.execute(QStringLiteral("PRAGMA busy_timeout = 0"));
    try {
        DbTransaction t(other);
        TestSql::exec(other, QStringLiteral("update dbcoba set Qty = Qty where Kode = 'A02'"));
        t.commit();
        return false;
    } catch (const DbError &e) {
        if (e.sqliteCode() != int(DbError::SqliteBusy)) { throw; }
        return true;
    }
}
}

// A transaction that has run nothing is not open on the server and holds no lock: it begins with
// its first statement.
void TestDb_::transactionBeginsWithItsFirstStatement()
{
    const bool postgres = m_db->engine() == Engine::Postgres;
    const qint64 backend = postgres ? TestSql::open(QStringLiteral("select pg_backend_pid() as pid")).fieldByName("pid").asInteger() : 0;
    DbTransaction t(*m_db);
    QVERIFY(!transactionOnServer(*m_db, backend));
    TestSql::exec(QStringLiteral("update dbcoba set Qty = 11 where Kode = 'A02'"));
    QVERIFY(transactionOnServer(*m_db, backend));
    t.commit();
    QVERIFY(!transactionOnServer(*m_db, backend));
    QCOMPARE(TestSql::open(QStringLiteral("select Qty from dbcoba where Kode = 'A02'")).fieldByName("Qty").asInteger(), 11);
}

namespace {
QList<ProcParam> tambahParams();

void registerTestProcedures()
{
    // sp_cobaTambah: "I" inserts a row, "X" inserts then fails; @Qty keeps its last value.
    Procedures::add({QStringLiteral("sp_cobaTambah"), tambahParams().mid(1)}, [](ProcCall &call) {
        Query q(call.connection());
        q.add(QStringLiteral("insert into dbcoba (Kode, Nama, Jumlah, Qty) values (:0, :1, :2, :3)"));
        q.setParam(0, call.text("@Kode"));
        q.setParam(1, call.text("Nama"));
        q.setParam(2, QVariant::fromValue(call.decimal("@Jumlah")));
        q.setParam(3, call.value("@Qty"));
        q.exec();
        if (call.text("@Choice") == u"X") { throw DbError(QStringLiteral("ditolak"), QStringLiteral("sp_cobaTambah")); }
        call.setReturnValue(7);
    });
    Procedures::add({QStringLiteral("sp_cobaDaftar"), {{QStringLiteral("@MinQty"), ParamType::Integer}}}, [](ProcCall &call) {
        Query q(call.connection());
        q.add(QStringLiteral("select Kode, Qty from dbcoba where Qty >= :0 order by Kode"));
        q.setParam(0, call.integer("@MinQty"));
        q.open();
        call.setResult(q);
    });
}

QList<ProcParam> tambahParams()
{
    return {{QStringLiteral("@RETURN_VALUE"), ParamType::Integer},
            {QStringLiteral("@Choice"), ParamType::Text, 1},
            {QStringLiteral("@Kode"), ParamType::Text, 20},
            {QStringLiteral("@Nama"), ParamType::Text, 40},
            {QStringLiteral("@Jumlah"), ParamType::Decimal},
            {QStringLiteral("@Qty"), ParamType::Integer}};
}

int countRows(Connection &c)
{
    Query q(c);
    q.setSql(QStringLiteral("select count(*) as n from dbcoba"));
    q.open();
    return q.fieldByName("n").asInteger();
}
} // namespace

void TestDb_::procedureParametersKeepTheirValues()
{
    registerTestProcedures();
    StoredProc sp(*m_db, QStringLiteral("sp_cobaTambah;1"), tambahParams());
    sp.setParam(1, QStringLiteral("I"));
    sp.setParam(2, QStringLiteral("D04"));
    sp.setParam(3, QStringLiteral("Satu"));
    sp.setParam(4, QVariant::fromValue(Decimal::fromString("1.25")));
    sp.setParam(5, 42);
    sp.execProc();
    QCOMPARE(sp.returnValue(), 7);
    sp.setParam(2, QStringLiteral("E05"));  // the others keep their values
    sp.execProc();
    Query q(*m_db);
    q.setSql(QStringLiteral("select Nama, Jumlah, Qty from dbcoba where Kode = 'E05'"));
    q.open();
    QCOMPARE(q.fieldByName("Nama").asString(), QStringLiteral("Satu"));
    QCOMPARE(q.fieldByName("Jumlah").asDecimal(), Decimal::fromString("1.25"));
    QCOMPARE(q.fieldByName("Qty").asInteger(), 42);
}

void TestDb_::procedureFailureLeavesNothing()
{
    registerTestProcedures();
    StoredProc sp(*m_db, QStringLiteral("SP_COBATAMBAH;1"), tambahParams());
    sp.setParam(QStringLiteral("@Choice"), QStringLiteral("X"));
    sp.setParam(QStringLiteral("@Kode"), QStringLiteral("F06"));
    sp.setParam(QStringLiteral("@Qty"), 1);
    QVERIFY_THROWS_EXCEPTION(DbError, sp.execProc());
    QCOMPARE(countRows(*m_db), 3);
    QVERIFY(!m_db->inTransaction());
    sp.setParam(QStringLiteral("@Choice"), QStringLiteral("I"));
    sp.setParam(QStringLiteral("@Kode"), QStringLiteral("A02"));  // duplicate key: database error
    QVERIFY_THROWS_EXCEPTION(DbError, sp.execProc());
    QCOMPARE(countRows(*m_db), 3);
}

void TestDb_::procedureResultSet()
{
    registerTestProcedures();
    StoredProc sp(*m_db, QStringLiteral("sp_cobaDaftar;1"),
                  {{QStringLiteral("@MinQty"), ParamType::Integer}});
    QCOMPARE(sp.paramCount(), 2);  // RETURN_VALUE comes first
    sp.setParam(1, 3);
    sp.open();
    QCOMPARE(sp.recordCount(), 2);
    QCOMPARE(sp.fieldByName("KODE").asString(), QStringLiteral("A02"));
    sp.setFilter(QStringLiteral("Kode LIKE 'b%'"));
    QCOMPARE(sp.recordCount(), 1);
}

void TestDb_::procedureConflictRunsAgain_data()
{
    QTest::addColumn<int>("conflicts");
    QTest::addColumn<bool>("inCallersTransaction");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("runs");
    QTest::newRow("one lost conflict: the call runs again and commits once") << 1 << false << true << 2;
    QTest::newRow("conflicts every time: it gives up after three runs") << 5 << false << false << 3;
    QTest::newRow("inside the caller's transaction only the caller can run it again") << 1 << true << false << 1;
}

// A call that lost a conflict with another workstation (here a deadlock the procedure reports)
// rolled back whole and is run again; what it wrote before the conflict is not kept twice.
void TestDb_::procedureConflictRunsAgain()
{
    QFETCH(int, conflicts);
    QFETCH(bool, inCallersTransaction);
    QFETCH(bool, stored);
    QFETCH(int, runs);
    int calls = 0;
    Procedures::add({QStringLiteral("sp_cobaKonflik"), {}}, [&](ProcCall &call) {
        Query q(call.connection());
        q.add(QStringLiteral("insert into dbcoba (Kode, Nama, Jumlah, Qty) values ('K01', 'Konflik', 1, 1)"));
        q.exec();
        if (++calls <= conflicts) {
            throw DbError(QStringLiteral("deadlock detected"), QStringLiteral("sp_cobaKonflik"), {.sqlState = QStringLiteral("40P01")});
        }
    });
    StoredProc sp(*m_db, QStringLiteral("sp_cobaKonflik;1"));
    {
        std::optional<DbTransaction> outer;
        if (inCallersTransaction) { outer.emplace(*m_db); }
        if (stored) {
            sp.execProc();
        } else {
            QVERIFY_THROWS_EXCEPTION(DbError, sp.execProc());
        }
    }
    QCOMPARE(calls, runs);
    QCOMPARE(countRows(*m_db), stored ? 4 : 3);
}

void TestDb_::procedureParametersTakeTheirTypes_data()
{
    QTest::addColumn<QVariant>("jumlah");
    QTest::addColumn<QVariant>("qty");
    QTest::addColumn<QString>("nama");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("amount and count as text") << QVariant("12.5") << QVariant("3") << "Satu" << true;
    QTest::newRow("empty texts are null numbers") << QVariant("") << QVariant("") << "Dua" << true;
    QTest::newRow("a count with a fraction") << QVariant(1) << QVariant("2.5") << "Tiga" << false;
    QTest::newRow("an amount that is no number") << QVariant("dua") << QVariant(1) << "Empat" << false;
    QTest::newRow("a text longer than its width") << QVariant(1) << QVariant(1) << QString(41, u'x') << false;
}

// What a window sets is read as the parameter's type before the call; what cannot be is refused.
void TestDb_::procedureParametersTakeTheirTypes()
{
    QFETCH(QVariant, jumlah);
    QFETCH(QVariant, qty);
    QFETCH(QString, nama);
    QFETCH(bool, accepted);
    QVariant seenJumlah, seenQty;
    Procedures::add({QStringLiteral("sp_cobaTipe"), tambahParams().mid(1)}, [&](ProcCall &call) {
        seenJumlah = call.value("@Jumlah");
        seenQty = call.value("@Qty");
    });
    StoredProc sp(*m_db, QStringLiteral("sp_cobaTipe;1"), tambahParams());
    sp.setParam(QStringLiteral("@Nama"), nama);
    sp.setParam(QStringLiteral("@Jumlah"), jumlah);
    sp.setParam(QStringLiteral("@Qty"), qty);
    if (!accepted) {
        QVERIFY_THROWS_EXCEPTION(DbError, sp.execProc());
        return;
    }
    sp.execProc();
    QCOMPARE(seenJumlah.metaType(), QMetaType::fromType<Decimal>());
    QCOMPARE(Decimal::fromVariant(seenJumlah), jumlah.toString().isEmpty() ? Decimal() : Decimal::fromString(jumlah.toString()));
    QCOMPARE(seenQty.isNull(), qty.toString().isEmpty());
    if (!seenQty.isNull()) { QCOMPARE(seenQty.toInt(), qty.toInt()); }
}

void TestDb_::callsOutsideTheRegisteredSignatureAreRefused_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<int>("changed");   // the position of the call's list that differs; -1 one more, 0 none
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a procedure nobody registered") << "sp_tidakAda" << 0 << "Prosedur sp_tidakAda;1 tidak ada";
    QTest::newRow("another name at a position")
        << "sp_cobaTipe" << 2 << "parameter 2 adalah @KodeBarang teks(20), prosedur meminta @Kode teks(20)";
    QTest::newRow("another type") << "sp_cobaTipe" << 4 << "parameter 4 adalah @Jumlah bilangan bulat, prosedur meminta @Jumlah angka";
    QTest::newRow("another width") << "sp_cobaTipe" << 3 << "parameter 3 adalah @Nama teks(50), prosedur meminta @Nama teks(40)";
    QTest::newRow("a parameter more") << "sp_cobaTipe" << -1 << "6 parameter, prosedur meminta 5";
}

// A call reaches a procedure only with the parameter list it was registered with; anything else
// is refused before the procedure runs, saying where the lists part.
void TestDb_::callsOutsideTheRegisteredSignatureAreRefused()
{
    QFETCH(QString, procedure);
    QFETCH(int, changed);
    QFETCH(QString, refusal);
    bool ran = false;
    Procedures::add({QStringLiteral("sp_cobaTipe"), tambahParams().mid(1)}, [&](ProcCall &) { ran = true; });
    QList<ProcParam> params = tambahParams();
    if (changed == 2) { params[2].name = QStringLiteral("@KodeBarang"); }
    if (changed == 4) { params[4].type = ParamType::Integer; }
    if (changed == 3) { params[3].size = 50; }
    if (changed == -1) { params.append({QStringLiteral("@Lagi"), ParamType::Text, 1}); }
    StoredProc sp(*m_db, procedure + QStringLiteral(";1"), params);
    try {
        sp.execProc();
        QFAIL("the call ran");
    } catch (const DbError &e) {
        QVERIFY2(e.databaseText().endsWith(refusal), qPrintable(e.databaseText()));
    }
    QVERIFY(!ran);
    StoredProc same(*m_db, QStringLiteral("SP_COBATIPE;1"), tambahParams());   // the name in any case
    same.execProc();
    QVERIFY(ran);
}

namespace {
// Every message logged while it lives, as "category: text".
class LogRecorder {
public:
    LogRecorder() : m_previous(qInstallMessageHandler(&LogRecorder::record)) { s_current = this; }
    ~LogRecorder()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    QStringList lines() const { return m_lines; }

private:
    static void record(QtMsgType, const QMessageLogContext &context, const QString &text)
    {
        if (s_current) { s_current->m_lines << QString::fromLatin1(context.category) + QStringLiteral(": ") + text; }
    }
    static inline LogRecorder *s_current = nullptr;
    QtMessageHandler m_previous;
    QStringList m_lines;
};
} // namespace

// The one way a window tells a database failure: its own message first, then what the user can
// act on; the database's own text, its code and where it failed go to the log (kelvora.db).
void TestDb_::dbFailureTellsWhatTheUserCanDoAndLogsTheRest_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("reading");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the engine refuses a change: the window's message and our words")
        << "duplicate" << "Proses Gagal !" << false << "Proses Gagal !\nDatabase menolak perubahan ini (rincian di log program)";
    QTest::newRow("the engine fails a read") << "unknown table" << "" << true
                                             << "Data tidak dapat dibaca dari database (rincian di log program)";
    QTest::newRow("the program's own refusal as it stands")
        << "own" << "" << false << "Jumlah pembayaran harus lebih dari 0";
    QTest::newRow("a conflict with another workstation")
        << "deadlock" << "Proses Gagal !" << false << "Proses Gagal !\nData sedang dipakai di komputer lain, coba lagi";
    QTest::newRow("a lost connection") << "lost" << "" << true << "Koneksi ke database terputus, coba lagi setelah koneksi pulih";
}

void TestDb_::dbFailureTellsWhatTheUserCanDoAndLogsTheRest()
{
    QFETCH(QString, failure);
    QFETCH(QString, message);
    QFETCH(bool, reading);
    QFETCH(QString, shown);
    const auto caught = [this](const QString &sql) {
        try {
            m_db->execute(sql);
        } catch (const DbError &e) {
            return e;
        }
        return DbError(QStringLiteral("no failure"), sql);
    };
    const DbError e = failure == u"duplicate"       ? caught(QStringLiteral("insert into dbcoba (Kode, Qty) values ('B01', 1)"))
                      : failure == u"unknown table" ? caught(QStringLiteral("select Kode from dbtidakada"))
                      : failure == u"own"           ? DbError(QStringLiteral("Jumlah pembayaran harus lebih dari 0"), QStringLiteral("sp_JatuhTempo"))
                      : failure == u"deadlock"
                          ? DbError(QStringLiteral("deadlock detected"), QStringLiteral("sp_Jlr"), {.sqlState = QStringLiteral("40P01")})
                          : DbError::connectionLost(QStringLiteral("server closed the connection unexpectedly"), QStringLiteral("select"));
    LogRecorder log;
    Messages::dbFailure(e, {.place = QStringLiteral("TFrCoba: simpan"), .message = message,
                            .work = reading ? DbError::Work::Read : DbError::Work::Change});
    QCOMPARE(recorder().texts(), QStringList{shown});
    QCOMPARE(log.lines().size(), 1);
    const QString logged = log.lines().first();
    QVERIFY2(logged.startsWith(QStringLiteral("kelvora.db: TFrCoba: simpan | ") + e.place()), qPrintable(logged));
    QVERIFY2(logged.endsWith(e.databaseText()), qPrintable(logged));
    if (e.fromEngine()) {
        const QString code = e.sqlState().isEmpty() ? QStringLiteral("[sqlite %1]").arg(e.sqliteCode()) : u'[' + e.sqlState() + u']';
        QVERIFY2(logged.contains(code), qPrintable(logged));
    }
}

// A rollback the destructor cannot make (the transaction was ended under it) does not escape the
// destructor, and is not lost either: it goes to the log. SQLite refuses a ROLLBACK without a
// transaction; PostgreSQL only warns, so it has nothing to swallow there.
void TestDb_::transactionLogsARollbackItCouldNotMake()
{
    if (TestDb::engine() != u"sqlite") { QSKIP("PostgreSQL answers a ROLLBACK without a transaction with a warning only"); }
    LogRecorder log;
    {
        DbTransaction t(*m_db);
        m_db->execute(QStringLiteral("insert into dbcoba (Kode, Qty) values ('T01', 1)"));
        m_db->execute(QStringLiteral("ROLLBACK"));
    }
    QCOMPARE(log.lines().size(), 1);
    QVERIFY2(log.lines().first().startsWith(QStringLiteral("kelvora.db: ROLLBACK of an unfinished transaction failed: ")),
             qPrintable(log.lines().first()));
    QVERIFY(!m_db->inTransaction());
    QCOMPARE(TestSql::count(QStringLiteral("select Kode from dbcoba where Kode = 'T01'")), 0);
}

// The quick readers of date texts answer what Qt's parser answers for their formats, and nothing
// for a text of another shape or an impossible date.
void TestDb_::datesAsTextReadAsQtReadsThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("isoFormat");   // the Qt format that reads it, or empty for none
    QTest::addColumn<QString>("dmyFormat");
    QTest::newRow("a stored date") << "2024-06-15" << "yyyy-MM-dd" << "";
    QTest::newRow("a stored date and time") << "2024-06-15 13:45:07" << "yyyy-MM-dd HH:mm:ss" << "";
    QTest::newRow("with T and milliseconds") << "2024-06-15T13:45:07.250" << "yyyy-MM-ddTHH:mm:ss.zzz" << "";
    QTest::newRow("a leap day") << "2024-02-29" << "yyyy-MM-dd" << "";
    QTest::newRow("no 29 February in 2023") << "2023-02-29" << "" << "";
    QTest::newRow("hour 24") << "2024-06-15 24:00:00" << "" << "";
    QTest::newRow("a window's date") << "15/06/2024" << "" << "dd/MM/yyyy";
    QTest::newRow("a window's date and time") << "15/06/2024 08:05:09" << "" << "dd/MM/yyyy HH:mm:ss";
    QTest::newRow("one-digit day and month") << "5/6/2024" << "" << "d/M/yyyy";
    QTest::newRow("with dashes") << "15-06-2024" << "" << "dd-MM-yyyy";
    QTest::newRow("31 April") << "31/04/2024" << "" << "";
    QTest::newRow("month 13") << "01/13/2024" << "" << "";
    QTest::newRow("a two-digit year") << "15/06/24" << "" << "";
    QTest::newRow("trailing text") << "15/06/2024x" << "" << "";
    QTest::newRow("empty") << "" << "" << "";
}

void TestDb_::datesAsTextReadAsQtReadsThem()
{
    QFETCH(QString, text);
    QFETCH(QString, isoFormat);
    QFETCH(QString, dmyFormat);
    const auto byQt = [&](const QString &format) { return format.isEmpty() ? QDateTime() : QDateTime::fromString(text, format); };
    QVERIFY(isoFormat.isEmpty() || byQt(isoFormat).isValid());
    QVERIFY(dmyFormat.isEmpty() || byQt(dmyFormat).isValid());
    QCOMPARE(isoDateTimeText(text), byQt(isoFormat));
    QCOMPARE(dayMonthYearText(text), byQt(dmyFormat));
}

QTEST_GUILESS_MAIN(TestDb_)
#include "tst_db.moc"

// Who may do what: a command runs only among the user's shown menu rows; users are saved and
// removed under the rules of rights (SA alone changes a supervisor, nobody gives a command they
// lack, so nobody widens their own rights), and a refused change leaves every row as it was.
#include "data/MyModul.h"
#include "data/MyProcedure.h"
#include "data/Passwords.h"
#include "data/Rights.h"
#include "data/Seed.h"
#include "data/Users.h"
#include "support/TestDb.h"
#include "support/TestSql.h"

#include <QtTest>

namespace {

using TestSql::exec;
using TestSql::open;
using TestSql::refusal;

// Every user added in init gets the hash of this password, and savingAUser expects it to still
// work when a row leaves the password empty.
const QString OldPassword = QStringLiteral("lama-pw");

// Users beside SA, with the catalogue's entries of these L1 keys. Budi may open the users
// (0101) and sell (0302); Kasir takes orders (0301) and buys (0305); Anak sells; Spv is a
// supervisor.
const QStringList SpvOrders{"01", "0101", "03", "0302"};
const QStringList BudiOrders{"01", "0101", "03", "0302"};
const QStringList KasirOrders{"03", "0301", "0305"};
const QStringList AnakOrders{"03", "0302"};

// Keeps the catalogue's own order and skips any key the catalogue lacks, so the menu rows match
// what the seed would give for these L1 keys.
std::vector<Seed::MenuRow> catalogue(const QStringList &orders)
{
    std::vector<Seed::MenuRow> rows;
    for (const Seed::MenuRow &r : Seed::menuCatalogue()) {
        if (orders.contains(r.order)) { rows.push_back(r); }
    }
    return rows;
}

// SPV is added with Tingkat 1 and the clerks with 0, each with an empty Mode and a hash of
// OldPassword.
void addUser(const QString &user, int tingkat, const QStringList &orders)
{
    exec(QStringLiteral("insert into dbFlpass (UserID, UID, Mode, Tingkat) values (:0,:1,'',:2)"),
         {user, Passwords::hash(OldPassword), tingkat});
    Seed::insertMenuRows(DM->MyStock, user, catalogue(orders));
}

// The L1 keys of the user's menu rows, in order.
QStringList ordersOf(const QString &user)
{
    // Sorted by L1 so that it compares equal to an order list after that list is sorted in
    // savingAUser.
    Query q = open(QStringLiteral("select L1 from dbFlmenu where UserID=:0 order by L1"), {user});
    QStringList out;
    for (q.first(); !q.eof(); q.next()) { out << q.field(0).asString(); }
    return out;
}

QString hashOf(const QString &user)
{
    Query q = open(QStringLiteral("select UID from dbFlpass where UserID=:0"), {user});
    // Gives an empty string when the user has no row, so a user that was never created, such as
    // BARU, still compares equal before and after a refused save.
    return q.isEmpty() ? QString() : q.field(0).asString();
}

std::vector<Users::MenuEntry> ticked(const QStringList &orders)
{
    std::vector<Users::MenuEntry> entries;
    // Lists every catalogue entry, ticked or not, as the rights editor would hand it over; only
    // entries whose order is in the list are marked ticked.
    for (const Seed::MenuRow &r : Seed::menuCatalogue()) { entries.push_back({r.caption, r.order, orders.contains(r.order)}); }
    return entries;
}

QStringList allOrders()
{
    QStringList orders;
    for (const Seed::MenuRow &r : Seed::menuCatalogue()) { orders << r.order; }
    return orders;
}

const QString OnlySa = QStringLiteral("Hanya SA yang dapat mengubah user supervisor !");

} // namespace

class TestRights : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init()
    {
        if (!TestDb::fresh()) { return; }
        addUser(QStringLiteral("SPV"), 1, SpvOrders);
        addUser(QStringLiteral("BUDI"), 0, BudiOrders);
        addUser(QStringLiteral("KASIR"), 0, KasirOrders);
        addUser(QStringLiteral("ANAK"), 0, AnakOrders);
        // A row the rights editor left hidden gives no right.
        exec(QStringLiteral("insert into dbFlmenu (USERID, L0, L1, CAPTION, ACCESS, HASACCESS) values ('BUDI', 1, '0303', 'Retur Penjualan', 24, 0)"));
    }
    void cleanupTestCase() { TestDb::release(); }

    void commandsRunOnlyAmongTheUsersRights_data();
    void commandsRunOnlyAmongTheUsersRights();
    void savingAUser_data();
    void savingAUser();
    void removingAUser_data();
    void removingAUser();
};

void TestRights::commandsRunOnlyAmongTheUsersRights_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("runs");

    QTest::newRow("SA runs a command of the catalogue") << "SA" << 42 << true;
    QTest::newRow("SA runs the list of approvals") << "SA" << 8 << true;
    QTest::newRow("a clerk runs a command of their menu") << "BUDI" << 22 << true;
    // "budi" runs command 22 as "BUDI" does, so the user name is matched without regard to case.
    QTest::newRow("the name in lower case") << "budi" << 22 << true;
    QTest::newRow("a command outside the clerk's menu") << "BUDI" << 21 << false;
    QTest::newRow("a hidden row is no right") << "BUDI" << 24 << false;
    QTest::newRow("an unknown user runs nothing") << "TIDAKADA" << 22 << false;
    QTest::newRow("before a login nothing runs") << "" << 1 << false;
}

void TestRights::commandsRunOnlyAmongTheUsersRights()
{
    QFETCH(QString, user);
    QFETCH(int, command);
    QFETCH(bool, runs);
    QCOMPARE(Rights::mayRun(DM->MyStock, user, command), runs);
}

void TestRights::savingAUser_data()
{
    QTest::addColumn<QString>("actor");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("password");   // empty keeps the stored one
    QTest::addColumn<QStringList>("orders");  // ticked in the editor
    QTest::addColumn<QString>("refused");     // the reason told; empty when saved

    QTest::newRow("SA changes a supervisor's password and rights")
        << "SA" << "SPV" << "baru-pw" << QStringList{"01", "0101"} << "";
    QTest::newRow("a clerk with the menu right cannot change a supervisor's password")
        << "BUDI" << "SPV" << "baru-pw" << SpvOrders << OnlySa;
    QTest::newRow("nor a supervisor's rights") << "BUDI" << "SPV" << "" << QStringList{"01", "0101"} << OnlySa;
    QTest::newRow("a supervisor is changed by SA alone, even by themselves")
        << "SPV" << "SPV" << "baru-pw" << SpvOrders << OnlySa;
    // The SA row is refused with its own message whatever the actor and the ticked list.
    QTest::newRow("nobody changes SA here") << "SPV" << "SA" << "baru-pw" << allOrders() << "User SA tidak dapat diubah !";
    QTest::newRow("a clerk cannot widen their own rights")
        << "BUDI" << "BUDI" << "" << BudiOrders + QStringList{"0305"}
        << "Anda tidak dapat menambah hak menu Anda sendiri : Pembelian";
    QTest::newRow("a clerk narrows their own rights and changes their password")
        << "BUDI" << "BUDI" << "baru-pw" << QStringList{"01", "0101"} << "";
    QTest::newRow("a clerk gives another a command they hold themselves")
        << "BUDI" << "KASIR" << "" << KasirOrders + QStringList{"0302"} << "";
    QTest::newRow("but not one they lack")
        << "BUDI" << "KASIR" << "" << KasirOrders + QStringList{"02", "0201", "0202"}
        << "Anda hanya dapat memberi hak menu yang Anda miliki sendiri : Group, Sub Group";
    // KASIR keeps 0301 and 0305, which BUDI lacks, because only rights newly added are checked
    // against the actor's own.
    QTest::newRow("what the user holds already stays, though the clerk lacks it")
        << "BUDI" << "KASIR" << "" << KasirOrders << "";
    // A new password would let BUDI log in as a user holding rights BUDI lacks, so the refusal
    // names the captions of those rights.
    QTest::newRow("but the clerk cannot give that user a password to log in with")
        << "BUDI" << "KASIR" << "baru-pw" << KasirOrders
        << "Anda tidak dapat mengganti password user yang mempunyai hak menu yang tidak Anda miliki : SO, Pembelian";
    QTest::newRow("a clerk gives a new password to a user holding no more than they do")
        << "BUDI" << "ANAK" << "baru-pw" << AnakOrders << "";
    // BARU has no row yet, so every ticked key beyond BUDI's own counts as added and 0305 is
    // refused.
    QTest::newRow("a new user gets no more than their creator holds")
        << "BUDI" << "BARU" << "baru-pw" << QStringList{"03", "0302", "0305"}
        << "Anda hanya dapat memberi hak menu yang Anda miliki sendiri : Pembelian";
    QTest::newRow("SA gives every command") << "SA" << "KASIR" << "" << allOrders() << "";
}

void TestRights::savingAUser()
{
    QFETCH(QString, actor);
    QFETCH(QString, target);
    QFETCH(QString, password);
    QFETCH(QStringList, orders);
    QFETCH(QString, refused);
    // Taken before the save so that a refused save can be checked to leave the hash and menu rows
    // untouched.
    const QString hashBefore = hashOf(target);
    const QStringList menuBefore = ordersOf(target);

    // refusal runs the call and returns the text of its refusal, which is empty when the call goes
    // through; the row's expected text is compared against it.
    QCOMPARE(refusal([&] { Users::saveWithMenu(DM->MyStock, target, password, QString(), actor, ticked(orders)); }), refused);

    if (!refused.isEmpty()) {
        QCOMPARE(hashOf(target), hashBefore);
        QCOMPARE(ordersOf(target), menuBefore);
        // A refused save must also end any transaction it opened, or the following rows would run
        // inside it.
        QVERIFY(!DM->MyStock.inTransaction());
        return;
    }
    // ordersOf returns keys sorted by L1, so the ticked list is sorted before the two are
    // compared.
    orders.sort();
    QCOMPARE(ordersOf(target), orders);
    // An empty password keeps the stored hash, so the old password must still log in; otherwise
    // only the new one is tried.
    QCOMPARE(CekPassword(target, password.isEmpty() ? OldPassword : password), true);
}

void TestRights::removingAUser_data()
{
    QTest::addColumn<QString>("actor");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("refused");

    QTest::newRow("a clerk cannot remove a supervisor") << "BUDI" << "SPV" << OnlySa;
    QTest::newRow("SA removes a supervisor") << "SA" << "SPV" << "";
    QTest::newRow("nobody removes SA") << "SPV" << "SA" << "User SA tidak dapat diubah !";
    QTest::newRow("a clerk removes a clerk") << "BUDI" << "KASIR" << "";
}

void TestRights::removingAUser()
{
    QFETCH(QString, actor);
    QFETCH(QString, target);
    QFETCH(QString, refused);
    const QStringList menuBefore = ordersOf(target);

    QCOMPARE(refusal([&] { Users::remove(DM->MyStock, actor, target); }), refused);

    // After a removal the user is gone, while after a refusal the user stays.
    QCOMPARE(Users::exists(DM->MyStock, target), !refused.isEmpty());
    // A removal also takes away the user's menu rows, while a refused one leaves them exactly as
    // they were.
    QCOMPARE(ordersOf(target), refused.isEmpty() ? QStringList() : menuBefore);
}

QTEST_GUILESS_MAIN(TestRights)
#include "tst_rights.moc"

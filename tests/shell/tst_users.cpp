// Users and their menu rights: the user list and the user editor with its check-box tree, typed
// and clicked as a user would, and the rows they leave in dbFlpass and dbFlmenu.
#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/MyProcedure.h"
#include "data/Passwords.h"
#include "data/Seed.h"
#include "data/Users.h"
#include "shell/FrmTambah.h"
#include "shell/MyMenu.h"
#include "support/DialogScript.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"
#include "support/TestSql.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Only the hash of this password is stored in dbFlpass, so tests check it through CekPassword or
// by comparing the stored UID before and after.
const QString BudiPassword = QStringLiteral("budi-pw");
// Budi may use "Setup Periode" under "Sistem" and "Group" under "Master".
const QStringList BudiOrders{"01", "0102", "02", "0201"};

using TestSql::exec;
using TestSql::open;

// Keeps the catalogue's own order whatever order `orders` lists its codes in. An empty `orders`
// keeps every row, and codes the catalogue lacks are simply dropped. BudiOrders, for example,
// yields the four rows 01, 0102, 02 and 0201.
std::vector<Seed::MenuRow> catalogue(const QStringList &orders = {})
{
    std::vector<Seed::MenuRow> rows;
    for (const Seed::MenuRow &r : Seed::menuCatalogue()) {
        if (orders.isEmpty() || orders.contains(r.order)) { rows.push_back(r); }
    }
    return rows;
}

// Every order code in catalogue order. It is the menu SA must still hold after each test, and what
// Pilih Semua is expected to tick.
QStringList allOrders()
{
    QStringList orders;
    for (const Seed::MenuRow &r : catalogue()) { orders << r.order; }
    return orders;
}

// Gives BUDI Mode '' and Tingkat 0, the hashed password, and the four menu rows of BudiOrders. Run
// from init, so the tests start with BUDI and SA in dbFlpass, as users() is checked to show.
void addBudi()
{
    exec(QStringLiteral("insert into dbFlpass (UserID, UID, Mode, Tingkat) values ('BUDI',:0,'',0)"),
         {Passwords::hash(BudiPassword)});
    Seed::insertMenuRows(DM->MyStock, QStringLiteral("BUDI"), catalogue(BudiOrders));
}

// The user's menu rows as "L0/L1/CAPTION/ACCESS/HASACCESS", in L1 order.
QStringList menuOf(const QString &user)
{
    // Sorting by L1, which holds the order code, gives a fixed order to compare against. HASACCESS
    // is printed as 0 or 1 through the int cast, matching expectedMenu.
    Query q = open(QStringLiteral("select L0, L1, CAPTION, ACCESS, HASACCESS from dbFlmenu where UserID=:0 order by L1"), {user});
    QStringList out;
    for (q.first(); !q.eof(); q.next()) {
        out << QStringLiteral("%1/%2/%3/%4/%5")
                   .arg(q.fieldByName("L0").asInteger())
                   .arg(q.fieldByName("L1").asString(), q.fieldByName("CAPTION").asString())
                   .arg(q.fieldByName("ACCESS").asInteger())
                   .arg(int(q.fieldByName("HASACCESS").asBoolean()));
    }
    return out;
}

// Builds the same five-part strings from the seed rows instead of the database. It walks the
// catalogue, not `orders`, so comparing it with menuOf relies on the catalogue listing its rows in
// L1 order.
QStringList expectedMenu(const QStringList &orders)
{
    QStringList out;
    for (const Seed::MenuRow &r : catalogue()) {
        if (orders.contains(r.order)) {
            out << QStringLiteral("%1/%2/%3/%4/%5").arg(r.level).arg(r.order, r.caption).arg(r.access).arg(int(r.hasAccess));
        }
    }
    return out;
}

// Sorted, so the results compare as whole lists such as {"BUDI", "KASIR", "SA"}.
QStringList users()
{
    Query q = open(QStringLiteral("select UserID from dbFlpass order by UserID"));
    QStringList out;
    for (q.first(); !q.eof(); q.next()) { out << q.fieldByName("UserID").asString(); }
    return out;
}

QString storedUid(const QString &user)
{
    return open(QStringLiteral("select UID from dbFlpass where UserID=:0"), {user}).fieldByName("UID").asString();
}

// Types into whichever widget has focus, then presses Return. The editor moves focus on Return, so
// three calls fill Nama, Pass and NewPass in turn. An empty `text` only presses Return.
void typeAndEnter(QWidget &window, const QString &text)
{
    QTest::keyClicks(window.focusWidget(), text);
    QTest::keyClick(window.focusWidget(), Qt::Key_Return);
}

// Returns the first node whose column 0 equals `caption`, or nullptr if none does.
QTreeWidgetItem *node(const TFrTambahMenu &d, const QString &caption)
{
    for (QTreeWidgetItem *n : d.nodes()) {
        if (n->text(0) == caption) { return n; }
    }
    return nullptr;
}

// Ticks or unticks a node with the space bar, as a user would.
void toggle(TFrTambahMenu &d, const QString &caption)
{
    QTreeWidgetItem *n = node(d, caption);
    QVERIFY2(n, qPrintable(caption));
    // The tree needs focus and a current item so that the space bar flips that item's check state,
    // as the keyboard would.
    d.fcTreeView1->setFocus();
    d.fcTreeView1->setCurrentItem(n);
    QTest::keyClick(d.fcTreeView1, Qt::Key_Space);
}

void click(QAbstractButton *button)
{
    // Clicks the centre of the button so the click lands inside it whatever its size.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace

class TstUsers : public QObject {
    Q_OBJECT

private slots:
    // Each test then runs once for every engine TestDb registers.
    void initTestCase_data() { TestDb::addEngines(); }
    void init()
    {
        if (!TestDb::fresh()) { return; }
        addBudi();
    }
    // A dialog or list that a test left open fails that test here instead of leaking into the next
    // one.
    void cleanup() { QVERIFY(noWindowLeft()); }
    void cleanupTestCase() { TestDb::release(); }

    void listKeepsTheSupervisorOutOfReach();
    void deletingAUser_data();
    void deletingAUser();
    void deletingFromAnEmptyList();

    void newUser_data();
    void newUser();
    void editingAUser_data();
    void editingAUser();
    void fieldChecksOnLeaving_data();
    void fieldChecksOnLeaving();
    void escapeInTheEditor_data();
    void escapeInTheEditor();
    void simpanWithDifferentPasswordsSavesNothing();
    void aFailedSaveLosesNothing();
    void newUserStartsInTheCreatorsPeriod_data();
    void newUserStartsInTheCreatorsPeriod();
};

void TstUsers::listKeepsTheSupervisorOutOfReach()
{
    TFrSetupMenu list;
    // The list shows BUDI first and SA second. Only SA's row disables Koreksi and Hapus, and
    // Escape hides the list.
    showActive(list);
    QCOMPARE(list.windowTitle(), QStringLiteral("Set Up Menu"));
    QCOMPARE(list.DBGrid1->horizontalHeaderItem(0)->text(), QStringLiteral("NAMA USER"));
    QCOMPARE(list.DBGrid1->rowCount(), 2);
    QCOMPARE(list.currentUser(), QStringLiteral("BUDI"));
    QVERIFY(list.KoreksiBtn->isEnabled());
    QVERIFY(list.HapusBtn->isEnabled());

    // Moves to SA, the second row.
    QTest::keyClick(list.DBGrid1, Qt::Key_Down);
    QCOMPARE(list.currentUser(), QStringLiteral("SA"));
    QVERIFY(!list.KoreksiBtn->isEnabled());
    QVERIFY(!list.HapusBtn->isEnabled());
    QTest::keyClick(list.DBGrid1, Qt::Key_Up);
    QVERIFY(list.KoreksiBtn->isEnabled());

    QTest::keyClick(list.DBGrid1, Qt::Key_Escape);
    QVERIFY(!list.isVisible());
}

void TstUsers::deletingAUser_data()
{
    // The answer is carried as an int and turned back into Messages::Button in the test.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("Yes removes the user and its menu rows") << int(Messages::Yes) << true;
    QTest::newRow("No keeps both") << int(Messages::No) << false;
}

void TstUsers::deletingAUser()
{
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    TFrSetupMenu list;
    showActive(list);
    // Queued before the click so the confirmation gets this answer from the recorder without
    // waiting for a person.
    recorder().answer(Messages::Button(answer));
    click(list.HapusBtn);

    // Only the confirmation is shown, whichever answer is given; no follow-up message appears.
    QCOMPARE(recorder().messages().size(), 1);
    const Messages::Message asked = recorder().messages().first();
    QCOMPARE(asked.text, QStringLiteral("Anda yakin User : BUDI dihapus ?"));
    QCOMPARE(asked.title, QStringLiteral("Peringatan"));
    QCOMPARE(asked.icon, Messages::Icon::Warning);
    QCOMPARE(asked.buttons, Messages::Yes | Messages::No);
    QCOMPARE(asked.defaultButton, Messages::No);
    // The user and its menu rows go, or stay, together. SA's rows are never touched.
    QCOMPARE(users(), deleted ? QStringList{"SA"} : (QStringList{"BUDI", "SA"}));
    QCOMPARE(menuOf("BUDI"), deleted ? QStringList() : expectedMenu(BudiOrders));
    QCOMPARE(list.DBGrid1->rowCount(), deleted ? 1 : 2);
    QCOMPARE(menuOf("SA"), expectedMenu(allOrders()));
}

void TstUsers::deletingFromAnEmptyList()
{
    // Removes every user, SA included, so Hapus finds an empty list. It then informs instead of
    // asking, and the list stays open.
    exec(QStringLiteral("delete from dbFlpass"));
    TFrSetupMenu list;
    showActive(list);
    click(list.HapusBtn);
    QCOMPARE(recorder().texts(), QStringList{"Daftar User sudah kosong"});
    QCOMPARE(recorder().messages().first().title, QStringLiteral("Informasi"));
    QVERIFY(list.isVisible());
}

void TstUsers::newUser_data()
{
    // Each step is "reset", "all", or a caption flipped with the space bar; `orders` are the menu
    // rows expected after saving.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("orders");

    // The tree starts empty, so with no reset there is nothing to tick.
    QTest::newRow("without Reset Menu the user gets no menu") << QStringList{} << QStringList{};
    QTest::newRow("Reset Menu alone ticks nothing") << QStringList{"reset"} << QStringList{};
    QTest::newRow("Pilih Semua takes the whole catalogue")
        << QStringList{"reset", "all"} << allOrders();
    QTest::newRow("ticking an entry under an unticked menu saves both")
        << QStringList{"reset", "Group"} << QStringList{"02", "0201"};
    // Worked case: reset, then ticking Group gives 02 and 0201, ticking Sub Group adds 0202, and
    // unticking Master drops 02. The result is 0201 and 0202.
    QTest::newRow("unticking a menu keeps its ticked entries")
        << QStringList{"reset", "Group", "Sub Group", "Master"} << QStringList{"0201", "0202"};
    // Pilih Semua toggles, so a second click clears what the first ticked.
    QTest::newRow("unticking Pilih Semua unticks everything")
        << QStringList{"reset", "all", "all"} << QStringList{};
}

void TstUsers::newUser()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, orders);
    TFrSetupMenu list;
    showActive(list);
    // Runs while the dialog opened by TambahBtn is shown. Checks sit in inner lambdas so that a
    // failed QCOMPARE returns only from them, and the script still goes on to Simpan, which closes
    // the dialog instead of leaving it waiting.
    DialogScript script([&](QDialog &dialog) {
        auto &d = dynamic_cast<TFrTambahMenu &>(dialog);
        [&] {
            QCOMPARE(d.windowTitle(), QStringLiteral("Tambah User"));
            QCOMPARE(d.focusWidget(), d.Nama);
            QVERIFY(d.nodes().isEmpty());
        }();
        // Name, password and the same password again, each confirmed with Return.
        typeAndEnter(d, QStringLiteral("kasir"));
        typeAndEnter(d, QStringLiteral("kasir-pw"));
        typeAndEnter(d, QStringLiteral("kasir-pw"));
        for (const QString &step : steps) {
            if (step == "reset") {
                click(d.ResetBtn);
            } else if (step == "all") {
                click(d.PilihSemua);
            } else {
                toggle(d, step);
            }
        }
        click(d.SimpanBtn);
        [&] { QVERIFY(!d.Gauge->isVisible()); }();
    });
    // The checks below run once the scripted dialog has closed.
    click(list.TambahBtn);

    QVERIFY(recorder().texts().isEmpty());
    // "kasir" was typed in lower case and is stored as KASIR.
    QCOMPARE(users(), (QStringList{"BUDI", "KASIR", "SA"}));
    QCOMPARE(list.currentUser(), QStringLiteral("KASIR"));
    // The stored UID is not the plain password; CekPassword shows that it still verifies.
    QVERIFY(storedUid("KASIR") != QStringLiteral("kasir-pw"));
    QVERIFY(CekPassword(QStringLiteral("KASIR"), QStringLiteral("kasir-pw")));
    QCOMPARE(menuOf("KASIR"), expectedMenu(orders));
    // Adding a user leaves SA's menu untouched.
    QCOMPARE(menuOf("SA"), expectedMenu(allOrders()));
}

void TstUsers::editingAUser_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("toggled");
    QTest::addColumn<QStringList>("orders");

    // An empty password means Return is pressed in both empty fields, and the stored hash must
    // stay byte for byte.
    QTest::newRow("saving without touching anything keeps the rows and the password")
        << QString() << QStringList{} << BudiOrders;
    QTest::newRow("a new password typed twice replaces the old one")
        << QStringLiteral("baru-pw") << QStringList{} << BudiOrders;
    // Unticking Group removes only 0201. Master (02) stays even with no ticked entry left under
    // it.
    QTest::newRow("an unticked entry is gone") << QString() << QStringList{"Group"}
                                               << QStringList{"01", "0102", "02"};
}

void TstUsers::editingAUser()
{
    QFETCH(QString, password);
    QFETCH(QStringList, toggled);
    QFETCH(QStringList, orders);
    // Read before the dialog so an unchanged hash can be compared exactly.
    const QString hashBefore = storedUid("BUDI");
    TFrSetupMenu list;
    showActive(list);
    DialogScript script([&](QDialog &dialog) {
        auto &d = dynamic_cast<TFrTambahMenu &>(dialog);
        // For Koreksi, Nama holds BUDI and is disabled, and focus starts in Pass. The tree shows
        // only BUDI's four rows, all ticked.
        [&] {
            QCOMPARE(d.windowTitle(), QStringLiteral("Koreksi User"));
            QCOMPARE(d.Nama->text(), QStringLiteral("BUDI"));
            QVERIFY(!d.Nama->isEnabled());
            QVERIFY(d.Pass->text().isEmpty());
            QVERIFY(d.NewPass->text().isEmpty());
            QCOMPARE(d.focusWidget(), d.Pass);
            QCOMPARE(d.nodes().size(), BudiOrders.size());
            for (QTreeWidgetItem *n : d.nodes()) { QCOMPARE(n->checkState(0), Qt::Checked); }
        }();
        typeAndEnter(d, password);
        typeAndEnter(d, password);
        for (const QString &caption : toggled) { toggle(d, caption); }
        click(d.SimpanBtn);
    });
    click(list.KoreksiBtn);

    QVERIFY(recorder().texts().isEmpty());
    QCOMPARE(menuOf("BUDI"), expectedMenu(orders));
    QCOMPARE(users(), (QStringList{"BUDI", "SA"}));
    // With no password typed the hash is untouched. Otherwise the new password verifies and
    // BudiPassword no longer does.
    if (password.isEmpty()) {
        QCOMPARE(storedUid("BUDI"), hashBefore);
    } else {
        QVERIFY(CekPassword(QStringLiteral("BUDI"), password));
        QVERIFY(!CekPassword(QStringLiteral("BUDI"), BudiPassword));
    }
}

void TstUsers::fieldChecksOnLeaving_data()
{
    // Each entry is confirmed with Return in turn. The expected message comes from the last field
    // that fails, and `focus` is the objectName where focus ends.
    QTest::addColumn<QStringList>("typed");   // name, password, password again
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    QTest::newRow("an empty name") << QStringList{""} << "Nama User harus di isi !" << "Nama";
    // "budi" is refused though BUDI is stored in upper case, so the name check ignores case.
    QTest::newRow("a registered name, typed in lower case")
        << QStringList{"budi"} << "User yang Anda masukkan sudah terdaftar !" << "Nama";
    QTest::newRow("two different passwords") << QStringList{"kasir", "satu", "dua"}
                                             << "Password yang Anda masukkan tidak sama dengan pertama !"
                                             << "NewPass";
    // Passwords that differ only in case are refused, so that comparison is case-sensitive.
    QTest::newRow("passwords differing in case")
        << QStringList{"kasir", "Rahasia", "rahasia"}
        << "Password yang Anda masukkan tidak sama dengan pertama !" << "NewPass";
    // An empty message means none is shown; focus moves on to the tree.
    QTest::newRow("a new name and the same password twice")
        << QStringList{"kasir", "rahasia", "rahasia"} << "" << "fcTreeView1";
}

void TstUsers::fieldChecksOnLeaving()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // The editor is opened on its own in Tambah mode with no name, outside the list.
    TFrTambahMenu d(TFrTambahMenu::Mode::Tambah, QString());
    showActive(d);
    for (const QString &text : typed) { typeAndEnter(d, text); }
    QCOMPARE(recorder().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(d.focusWidget()->objectName(), focus);
    QVERIFY(d.isVisible());
}

void TstUsers::escapeInTheEditor_data()
{
    // `koreksi` picks the dialog's mode, `field` is the objectName that gets the Escape, and
    // `closes` says whether the dialog should go.
    QTest::addColumn<bool>("koreksi");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("closes");

    QTest::newRow("new user: Escape in the name closes") << false << "Nama" << true;
    QTest::newRow("new user: Escape in a password starts over") << false << "Pass" << false;
    QTest::newRow("new user: Escape in the second password starts over") << false << "NewPass" << false;
    QTest::newRow("edited user: Escape in a password closes") << true << "Pass" << true;
    QTest::newRow("edited user: Escape in the second password closes") << true << "NewPass" << true;
}

void TstUsers::escapeInTheEditor()
{
    QFETCH(bool, koreksi);
    QFETCH(QString, field);
    QFETCH(bool, closes);
    // Koreksi mode is given BUDI's name; Tambah mode is given an empty one.
    TFrTambahMenu d(koreksi ? TFrTambahMenu::Mode::Koreksi : TFrTambahMenu::Mode::Tambah,
                    koreksi ? QStringLiteral("BUDI") : QString());
    showActive(d);
    // The name is confirmed with Return so that only the password fields are left to test.
    if (!koreksi) { typeAndEnter(d, QStringLiteral("kasir")); }
    // keyClicks without Return fills both password fields without running the checks made on
    // leaving a field.
    QTest::keyClicks(d.Pass, QStringLiteral("satu"));
    QTest::keyClicks(d.NewPass, QStringLiteral("satu"));
    QWidget *target = d.findChild<QWidget *>(field);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Escape);

    QCOMPARE(d.isVisible(), !closes);
    // In Tambah mode, Escape in a password field clears both fields and puts focus back on Nama.
    // In Koreksi mode it closes the dialog.
    if (!closes) {
        QVERIFY(d.Pass->text().isEmpty());
        QVERIFY(d.NewPass->text().isEmpty());
        QCOMPARE(d.focusWidget(), d.Nama);
    }
    QVERIFY(recorder().texts().isEmpty());
    QCOMPARE(users(), (QStringList{"BUDI", "SA"}));
}

void TstUsers::simpanWithDifferentPasswordsSavesNothing()
{
    TFrTambahMenu d(TFrTambahMenu::Mode::Tambah, QString());
    showActive(d);
    typeAndEnter(d, QStringLiteral("kasir"));
    typeAndEnter(d, QStringLiteral("satu"));
    // NewPass is typed without Return, so the mismatch is caught only by Simpan. Simpan shows a
    // message, puts focus on NewPass and saves nothing.
    QTest::keyClicks(d.NewPass, QStringLiteral("dua"));
    click(d.SimpanBtn);
    QVERIFY(!recorder().texts().isEmpty());
    QVERIFY(d.isVisible());
    QCOMPARE(d.focusWidget(), d.NewPass);
    QCOMPARE(users(), (QStringList{"BUDI", "SA"}));
}

void TstUsers::aFailedSaveLosesNothing()
{
    const QString hashBefore = storedUid("BUDI");
    std::vector<Users::MenuEntry> entries;
    // Every catalogue row is passed as ticked.
    for (const Seed::MenuRow &r : catalogue()) { entries.push_back({r.caption, r.order, true}); }
    // The hook gets a running count and throws on 3, so the save fails partway through.
    const auto failHalfway = [](int done) {
        if (done == 3) { throw DbError(QStringLiteral("putus"), QStringLiteral("test")); }
    };
    QVERIFY_THROWS_EXCEPTION(DbError, Users::saveWithMenu(DM->MyStock, QStringLiteral("BUDI"),
                                                          QStringLiteral("baru-pw"), QString(), QStringLiteral("SA"), entries,
                                                          failHalfway));
    // After the throw, BUDI's menu and hash are as they were, and no transaction is left open.
    QCOMPARE(menuOf("BUDI"), expectedMenu(BudiOrders));
    QCOMPARE(storedUid("BUDI"), hashBefore);
    QVERIFY(!DM->MyStock.inTransaction());

    // A second save with "budi" in lower case and an empty password replaces the menu with the
    // whole catalogue and keeps the old hash.
    Users::saveWithMenu(DM->MyStock, QStringLiteral("budi"), QString(), QString(), QStringLiteral("SA"), entries);
    QCOMPARE(menuOf("BUDI"), expectedMenu(allOrders()));
    QCOMPARE(storedUid("BUDI"), hashBefore);
}

void TstUsers::newUserStartsInTheCreatorsPeriod_data()
{
    // Periods are split by position: "07/2020" becomes Bulan "07" and Tahun "2020".
    QTest::addColumn<QString>("creatorPeriod");   // "MM/YYYY" or empty: no row
    QTest::addColumn<QString>("leftPeriod");      // a row left behind for the new name, or empty
    QTest::addColumn<QString>("expected");
    // SA's period, 11/2014, is always present, so a result of 07/2020 shows that the creator's
    // period was used.
    QTest::newRow("the creator's month and year, not the supervisor's") << "07/2020" << "" << "07/2020";
    QTest::newRow("a creator without a period gives none") << "" << "" << "";
    // A row already there for KASIR is kept, not overwritten with the creator's period.
    QTest::newRow("a period already there for the name stays") << "07/2020" << "02/2019" << "02/2019";
}

// Budi creates Kasir; SA works in another month. Editing Kasir after Budi moved on keeps Kasir's period.
void TstUsers::newUserStartsInTheCreatorsPeriod()
{
    QFETCH(QString, creatorPeriod);
    QFETCH(QString, leftPeriod);
    QFETCH(QString, expected);
    const auto addPeriod = [](const QString &user, const QString &period) {
        if (period.isEmpty()) { return; }
        exec(QStringLiteral("insert into dbPeriode (pemakai, Bulan, Tahun) values (:0,:1,:2)"),
             {user, period.left(2), period.mid(3)});
    };
    addPeriod(QStringLiteral("SA"), QStringLiteral("11/2014"));
    addPeriod(QStringLiteral("BUDI"), creatorPeriod);
    addPeriod(QStringLiteral("KASIR"), leftPeriod);
    // BUDI becomes the user doing the adding, so BUDI's dbPeriode row is the creator's period.
    MyUser = QStringLiteral("BUDI");
    const auto periodOf = [](const QString &user) {
        Query q = open(QStringLiteral("select Bulan, Tahun from dbPeriode where pemakai=:0"), {user});
        // Reads the first row found for the user and joins Bulan and Tahun with '/'. No row gives
        // an empty string, which is what the "gives none" case expects.
        return q.isEmpty() ? QString() : q.field(0).asString() + u'/' + q.field(1).asString();
    };
    // The first pass adds "kasir" through Tambah, and the second edits the saved KASIR through
    // Koreksi.
    for (const QString &user : {QStringLiteral("kasir"), QStringLiteral("KASIR")}) {   // added, then edited
        const bool adding = user == u"kasir";
        TFrTambahMenu d(adding ? TFrTambahMenu::Mode::Tambah : TFrTambahMenu::Mode::Koreksi, adding ? QString() : user);
        showActive(d);
        if (adding) { typeAndEnter(d, user); }
        typeAndEnter(d, QStringLiteral("kasir-pw"));
        typeAndEnter(d, QStringLiteral("kasir-pw"));
        click(d.SimpanBtn);
        QVERIFY(!d.isVisible());
        QCOMPARE(periodOf(QStringLiteral("KASIR")), expected);
        // BUDI moves to 09/2021 after each pass. The Koreksi pass must still show `expected`, so
        // editing does not copy the creator's current period.
        exec(QStringLiteral("update dbPeriode set Bulan='09', Tahun='2021' where pemakai='BUDI'"));
    }
    QVERIFY(recorder().texts().isEmpty());
    // SA's row is never changed by either pass.
    QCOMPARE(periodOf(QStringLiteral("SA")), QStringLiteral("11/2014"));
}

// QTEST_MAIN creates the application object that the widgets under test need.
QTEST_MAIN(TstUsers)
#include "tst_users.moc"

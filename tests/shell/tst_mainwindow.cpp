// The main window: the menu built from the user's dbFlmenu rows, the "Window" list of open
// children, dispatch of command numbers within the user's rights, re-login (closing the previous
// user's windows) and exit, driven as a user would.
#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/Passwords.h"
#include "masters/FrmMasterList.h"
#include "shell/FrmUtama.h"
#include "shell/WindowRegistry.h"
#include "shell/frmLogin.h"
#include "support/DialogScript.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"
#include "support/TestSql.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {

// Password stored for the supervisor by the fresh database; every test that logs in as "sa" types
// it.
const QString SaPassword = QStringLiteral("sa-secret");
// Nine spaces that every caption below the top level of the menu bar ends with, so that expected
// lines read as "Caption" + Pad; top-level captions and separators carry none.
const QString Pad(9, u' ');   // after every nested caption
constexpr int TestChild = 11;   // "Group" in SA's menu; the test puts its own window behind it

// One dbFlmenu row as a test writes it: level goes to L0, order to L1 (which sorts the rows),
// access is the command number and shown becomes HASACCESS 1 or 0.
struct Row {
    int level;
    QString order;
    QString caption;
    int access = 0;
    bool shown = true;
};
using Rows = QList<Row>;

using TestSql::exec;

// Stores a user with the hashed password and Tingkat 0, then one dbFlmenu row per entry in the
// order given; the main window must sort them itself.
void addUser(const QString &user, const QString &password, const Rows &rows)
{
    exec(QStringLiteral("insert into dbFlpass (UserID, UID, Mode, Tingkat) values (:0,:1,'',0)"),
         {user, Passwords::hash(password)});
    for (const Row &r : rows) {
        exec(QStringLiteral("insert into dbFlmenu (USERID, L0, L1, CAPTION, ACCESS, HASACCESS) "
                            "values (:0,:1,:2,:3,:4,:5)"),
             {user, r.level, r.order, r.caption, r.access, r.shown ? 1 : 0});
    }
}

// Answers each login dialog with keys: user, Enter, password, Enter, Enter on "&Ok"; a null
// user presses Escape.
class Logins {
public:
    // The attempts are used up front to back, one per login dialog; once they run out, further
    // login dialogs are rejected.
    explicit Logins(QList<QPair<QString, QString>> attempts)
        : m_attempts(std::move(attempts)), m_script(DialogScript::Unshown, [this](QDialog &d) { return play(d); })
    {
    }

private:
    // Any dialog that is not a TfrLogin is rejected untouched, so a Logins object can be in place
    // while other dialogs come up.
    int play(QDialog &d)
    {
        if (!qobject_cast<TfrLogin *>(&d) || m_attempts.isEmpty()) { return int(QDialog::Rejected); }
        // Takes the attempt out before typing, so a second login dialog gets the next attempt, or
        // a rejection.
        const auto [user, password] = m_attempts.takeFirst();
        // Shown first so the key clicks reach the field that has the focus.
        d.show();
        if (user.isNull()) {
            QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
        } else {
            QTest::keyClicks(d.focusWidget(), user);
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            QTest::keyClicks(d.focusWidget(), password);
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        }
        // The dialog's own result is handed back, so what the keys made it do decides the answer
        // rather than a fixed value.
        return d.result();
    }

    // Declared before m_script so the attempts exist before the script that reads them can run.
    QList<QPair<QString, QString>> m_attempts;
    DialogScript m_script;
};

// The Logins object stays in scope until the status panel shows the user, so the login dialog
// raised by showing the window is answered during the wait; "budi" is expected as "Username :
// BUDI".
void logIn(TFrUtama &main, const QString &user, const QString &password)
{
    Logins login({{user, password}});
    main.show();
    QTRY_COMPARE(main.panelText(1), QStringLiteral("Username : ") + user.toUpper());
}

// The menu as lines: two spaces of indent per level, the caption in quotes, a command's number
// after it, "-" for a separator.
void dump(const QList<QAction *> &actions, int depth, QStringList &lines)
{
    // Each action becomes one line; submenus recurse one level deeper with two more spaces of
    // indent.
    for (QAction *a : actions) {
        const QString indent(2 * depth, u' ');
        if (a->isSeparator()) {
            lines << indent + u'-';
        } else if (a->menu()) {
            lines << indent + u'"' + a->text() + u'"';
            dump(a->menu()->actions(), depth + 1, lines);
        } else {
            // Leaves on the bar itself get no number; deeper leaves append their data as text, for
            // example "  \"Keluar" + Pad + "\" 4".
            lines << indent + u'"' + a->text() + u'"'
                         + (depth > 0 ? QStringLiteral(" ") + a->data().toString() : QString());
        }
    }
}

// The whole bar as dump lines; an empty bar gives an empty list.
QStringList menuLines(TFrUtama &main)
{
    QStringList lines;
    dump(main.menuBar()->actions(), 0, lines);
    return lines;
}

// Searches every action below the bar at any depth, not only the top menus, and returns the first
// leaf whose data equals tag, or nullptr. Menus and separators are skipped, so tag 0 finds only a
// leaf stored with access 0.
QAction *findCommand(QMenuBar *bar, int tag)
{
    for (QAction *a : bar->findChildren<QAction *>()) {
        if (!a->menu() && !a->isSeparator() && a->data().toInt() == tag) { return a; }
    }
    return nullptr;
}

// A child window that says when it is closed.
class ProbeChild : public QWidget {
public:
    // Titled "Group" so its close is recorded under the name of command 11; closed must outlive
    // the child.
    explicit ProbeChild(QStringList *closed) : m_closed(closed) { setWindowTitle(QStringLiteral("Group")); }
    void closeEvent(QCloseEvent *e) override
    {
        *m_closed << windowTitle();
        // The base handler still runs, so the close is accepted as usual.
        QWidget::closeEvent(e);
    }

private:
    // Not owned; points at a list local to the test.
    QStringList *m_closed;
};

} // namespace

class TstMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init() { TestDb::fresh(); }
    // The registration of TestChild is removed after every test, because its factory captures
    // locals of a test that has ended; noWindowLeft then checks that no window outlives the test.
    void cleanup()
    {
        WindowRegistry::remove(TestChild);
        QVERIFY(noWindowLeft());
    }
    void cleanupTestCase() { TestDb::release(); }

    void menuBuild_data();
    void menuBuild();
    void supervisorMenuCarriesEveryCommand();
    void childWindowsOpenMaximisedAsOftenAsClicked();
    void windowMenuListsTheOpenChildren();
    void aListThatIsLeftTakesItsFrame_data();
    void aListThatIsLeftTakesItsFrame();
    void administrationCommandsOpenTheirDialogs_data();
    void administrationCommandsOpenTheirDialogs();
    void unknownCommandsDoNothing_data();
    void unknownCommandsDoNothing();
    void commandsOutsideTheRightsAreRefused_data();
    void commandsOutsideTheRightsAreRefused();
    void cancelledReLoginKeepsTheMenu();
    void reLoginOfAnotherUserReplacesTheMenu();
    void exitCommandAsksFirst();
};

// Each row pairs stored dbFlmenu rows with the menu bar that dump must produce after this user
// logs in.
void TstMainWindow::menuBuild_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QStringList>("menu");

    QTest::newRow("nested captions carry nine spaces, top-level and separators none")
        << Rows{{0, "01", "Sistem"}, {1, "0101", "Setup Periode", 2}, {1, "0102", "-"},
                {1, "0103", "Keluar", 4}}
        << QStringList{"\"Sistem\"", "  \"Setup Periode" + Pad + "\" 2", "  -",
                       "  \"Keluar" + Pad + "\" 4"};
    // Barang is hidden, so Master Barang Dasar at level 2 is put under Group, the previous level-1
    // item; Group then has a submenu and shows no number of its own.
    QTest::newRow("the children of a hidden row go under the previous item of its level")
        << Rows{{0, "01", "Master"}, {1, "0101", "Group", 11}, {1, "0102", "Barang", 0, false},
                {2, "010201", "Master Barang Dasar", 13}, {1, "0103", "Customer", 14}}
        << QStringList{"\"Master\"", "  \"Group" + Pad + "\"", "    \"Master Barang Dasar" + Pad + "\" 13",
                       "  \"Customer" + Pad + "\" 14"};
    // The hidden "Laporan" gives no top menu, and its level-1 child lands in "Sistem".
    QTest::newRow("a hidden top-level menu hands its entries to the previous one")
        << Rows{{0, "01", "Sistem"}, {1, "0101", "Setup Periode", 2}, {0, "02", "Laporan", 0, false},
                {1, "0201", "Laporan SO", 38}}
        << QStringList{"\"Sistem\"", "  \"Setup Periode" + Pad + "\" 2", "  \"Laporan SO" + Pad + "\" 38"};
    QTest::newRow("five levels deep")
        << Rows{{0, "1", "A"}, {1, "11", "B"}, {2, "111", "C"}, {3, "1111", "D"},
                {4, "11111", "E"}, {5, "111111", "F", 42}}
        << QStringList{"\"A\"", "  \"B" + Pad + "\"", "    \"C" + Pad + "\"", "      \"D" + Pad + "\"",
                       "        \"E" + Pad + "\"", "          \"F" + Pad + "\" 42"};
    // Tanpa Induk at level 2 comes before any level 0 or 1 and is dropped, and so is the level-6
    // row; B is left a leaf with access 0 and so prints " 0".
    QTest::newRow("a level beyond five and a row without a parent are left out")
        << Rows{{2, "00", "Tanpa Induk", 12}, {0, "01", "A"}, {1, "0101", "B"},
                {6, "010101", "Terlalu Dalam", 13}, {1, "0102", "C", 14}}
        << QStringList{"\"A\"", "  \"B" + Pad + "\" 0", "  \"C" + Pad + "\" 14"};
    // The lone "&" in the stored caption is doubled so it shows literally, while "&Persediaan"
    // keeps its single "&" as a mnemonic.
    QTest::newRow("a lone & before a space is shown, a mnemonic stays one")
        << Rows{{0, "01", "&Persediaan"}, {1, "0101", "Proses Hitung Ulang Stock & Harga Rata-Rata", 42}}
        << QStringList{"\"&Persediaan\"", "  \"Proses Hitung Ulang Stock && Harga Rata-Rata" + Pad + "\" 42"};
    QTest::newRow("rows come in L1 order, not in the order written")
        << Rows{{1, "0102", "Kedua", 12}, {0, "01", "Menu"}, {1, "0101", "Pertama", 11}}
        << QStringList{"\"Menu\"", "  \"Pertama" + Pad + "\" 11", "  \"Kedua" + Pad + "\" 12"};
    // No rows at all: not even a Window menu is added, which menuBuild checks with windowMenu().
    QTest::newRow("a user without rows gets an empty menu bar") << Rows{} << QStringList{};
}

void TstMainWindow::menuBuild()
{
    QFETCH(Rows, rows);
    QFETCH(QStringList, menu);
    addUser(QStringLiteral("BUDI"), QStringLiteral("budi-pw"), rows);
    TFrUtama main;
    logIn(main, QStringLiteral("budi"), QStringLiteral("budi-pw"));
    QCOMPARE(menuLines(main), menu);
    // An ordinary user's menu gets no Window menu; only the supervisor check below expects one.
    QVERIFY(!main.windowMenu());
}

// The supervisor's menu comes from the fresh database, not from addUser, and ends with the
// "Window" menu named "MyWindow".
void TstMainWindow::supervisorMenuCarriesEveryCommand()
{
    TFrUtama main;
    logIn(main, QStringLiteral("sa"), SaPassword);
    const QStringList top{"Sistem", "Master", "Transaksi", "Persediaan", "Laporan", "Window"};
    QStringList shown;
    for (QAction *a : main.menuBar()->actions()) { shown << a->text(); }
    QCOMPARE(shown, top);
    QVERIFY(main.windowMenu());
    QCOMPARE(main.windowMenu()->objectName(), QStringLiteral("MyWindow"));
    for (int tag : {1, 2, 3, 4, 5, 6, 11, 22, 42, 391}) {
        QVERIFY2(findCommand(main.menuBar(), tag), qPrintable(QString::number(tag)));
    }
    // Command 42's caption in the database has a lone "&", so its action text has "&&" plus the
    // usual padding.
    QCOMPARE(findCommand(main.menuBar(), 42)->text(),
             QStringLiteral("Proses Hitung Ulang Stock && Harga Rata-Rata") + Pad);
}

// The registry supplies the window for command 11; every trigger must add a new child rather than
// bring back the one already open.
void TstMainWindow::childWindowsOpenMaximisedAsOftenAsClicked()
{
    QStringList closed;
    WindowRegistry::add(TestChild, WindowRegistry::Kind::Child,
                        [&closed](QWidget *) { return new ProbeChild(&closed); });
    TFrUtama main;
    logIn(main, QStringLiteral("sa"), SaPassword);
    QAction *group = findCommand(main.menuBar(), TestChild);
    QVERIFY(group);
    // The area shows one child maximised at a time: the one just opened.
    group->trigger();
    QVERIFY(main.MdiArea->currentSubWindow()->isMaximized());
    group->trigger();
    QVERIFY(main.MdiArea->currentSubWindow()->isMaximized());
    const QList<QMdiSubWindow *> children = main.MdiArea->subWindowList();
    QCOMPARE(children.size(), 2);
    QCOMPARE(main.MdiArea->currentSubWindow(), children.last());
    // Every child must be deleted on close, so closing a frame frees both the frame and its
    // widget.
    for (QMdiSubWindow *child : children) { QVERIFY(child->testAttribute(Qt::WA_DeleteOnClose)); }
    main.MdiArea->setActiveSubWindow(children.first());
    QVERIFY(children.first()->isMaximized());   // and stays so when brought back
    QPointer<QMdiSubWindow> first(children.first());
    first->close();
    // QTRY waits until the closed frame is actually deleted, since deletion need not happen at
    // once.
    QTRY_VERIFY(!first);   // freed when closed
    QCOMPARE(main.MdiArea->subWindowList().size(), 1);
}

// Each child gets a numbered title, "Group 1", "Group 2", so the Window menu entries can be told
// apart.
void TstMainWindow::windowMenuListsTheOpenChildren()
{
    QStringList closed;
    int made = 0;
    WindowRegistry::add(TestChild, WindowRegistry::Kind::Child, [&](QWidget *) {
        auto *w = new ProbeChild(&closed);
        w->setWindowTitle(QStringLiteral("Group %1").arg(++made));
        return w;
    });
    TFrUtama main;
    logIn(main, QStringLiteral("sa"), SaPassword);
    QMenu *windows = main.windowMenu();
    // Reads the Window menu while it is popped up, as a user sees it: "* " marks the checked
    // entry, which is the active child, and two spaces mark the others.
    const auto listed = [&] {
        windows->popup(main.mapToGlobal(QPoint(10, 10)));
        QStringList entries;
        for (QAction *a : windows->actions()) {
            entries << (a->isChecked() ? QStringLiteral("* ") : QStringLiteral("  ")) + a->text();
        }
        windows->hide();
        return entries;
    };
    QCOMPARE(listed(), QStringList());

    // The handler is called directly, bypassing the menu, and must open the same registered
    // window.
    main.MyAppHandler(TestChild);
    main.MyAppHandler(TestChild);
    QCOMPARE(listed(), (QStringList{"  &1 Group 1", "* &2 Group 2"}));

    windows->popup(main.mapToGlobal(QPoint(10, 10)));
    // Triggering the first entry activates "Group 1", which then takes the check mark.
    windows->actions().first()->trigger();
    windows->hide();
    QCOMPARE(main.MdiArea->currentSubWindow()->windowTitle(), QStringLiteral("Group 1"));
    QCOMPARE(listed(), (QStringList{"* &1 Group 1", "  &2 Group 2"}));

    main.MdiArea->currentSubWindow()->close();
    QTRY_COMPARE(main.MdiArea->subWindowList().size(), 1);
    // After "Group 1" closes, the remaining child is renumbered "&1".
    QCOMPARE(listed(), QStringList{"* &1 Group 2"});
}

// how names the way the customer list is left and answer is the reply to its question; left says
// whether the list must then be gone.
void TstMainWindow::aListThatIsLeftTakesItsFrame_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("left");

    QTest::newRow("Escape answered Yes") << "Escape" << int(Messages::Yes) << true;
    QTest::newRow("Keluar answered Yes") << "Keluar" << int(Messages::Yes) << true;
    QTest::newRow("the frame's close box answered Yes") << "close box" << int(Messages::Yes) << true;
    QTest::newRow("Escape answered No keeps the list") << "Escape" << int(Messages::No) << false;
}

void TstMainWindow::aListThatIsLeftTakesItsFrame()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, left);
    TFrUtama main;
    logIn(main, QStringLiteral("sa"), SaPassword);
    // Command 14 opens the customer list as an MDI child whose widget is a TFrMasterList.
    findCommand(main.menuBar(), 14)->trigger();   // the customers
    QPointer<QMdiSubWindow> frame = main.MdiArea->currentSubWindow();
    QPointer<TFrMasterList> list = qobject_cast<TFrMasterList *>(frame->widget());
    QVERIFY(list);
    // The answer is given before leaving so the recorder can reply to the question the list asks.
    recorder().answer(Messages::Button(answer));
    if (how == u"Escape") {
        QTest::keyClick(list->Cari, Qt::Key_Escape);
    } else if (how == u"Keluar") {
        list->SpeedButton5->click();
    } else {
        // Closing the frame itself must ask the same question as the list's own Escape and Keluar
        // button.
        frame->close();
    }
    QCOMPARE(recorder().texts(), QStringList{"Anda yakin keluar Modul ?"});
    if (left) {
        QTRY_VERIFY(!frame);
        QVERIFY(!list);
        QVERIFY(main.MdiArea->subWindowList().isEmpty());
    } else {
        // Events are processed so a deletion that had been queued would happen before the list is
        // checked to still be alive.
        QCoreApplication::processEvents();
        QVERIFY(frame && list && list->isVisible());
        QCOMPARE(main.MdiArea->subWindowList().size(), 1);
    }
}

// Each of these commands opens a modal dialog, named here by class and window title, not an MDI
// child.
void TstMainWindow::administrationCommandsOpenTheirDialogs_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");

    QTest::newRow("1 opens the users") << 1 << "TFrSetupMenu" << "Set Up Menu";
    QTest::newRow("2 opens the working period") << 2 << "TfrSetUpPeriode" << "Setup Periode";
    QTest::newRow("5 opens the locked months") << 5 << "TFrLockPeriod" << "Lock Periode";
    QTest::newRow("6 opens the company setup") << 6 << "TfrSetUpPerusahaan" << "Setup Perusahaan";
}

void TstMainWindow::administrationCommandsOpenTheirDialogs()
{
    QFETCH(int, tag);
    QFETCH(QString, className);
    QFETCH(QString, caption);
    TFrUtama main;
    logIn(main, QStringLiteral("sa"), SaPassword);
    QStringList shown;
    // Every dialog that comes up is recorded and rejected, so the command returns at once.
    DialogScript script(DialogScript::Unshown, [&](QDialog &d) {
        shown << QString::fromLatin1(d.metaObject()->className()) + u'/' + d.windowTitle();
        return int(QDialog::Rejected);
    });
    findCommand(main.menuBar(), tag)->trigger();
    findCommand(main.menuBar(), tag)->trigger();
    // Two triggers must record two dialogs, a new one each time.
    QCOMPARE(shown, QStringList(2, className + u'/' + caption));   // a new dialog on every use
    QVERIFY(main.MdiArea->subWindowList().isEmpty());
}

void TstMainWindow::unknownCommandsDoNothing_data()
{
    QTest::addColumn<int>("tag");
    QTest::newRow("10 is no command") << 10;
    QTest::newRow("55 is no command") << 55;
    // A leaf stored with access 0 is found by findCommand, since separators and submenus are
    // skipped, and triggering it must do nothing.
    QTest::newRow("0, the number of menus and separators") << 0;
}

void TstMainWindow::unknownCommandsDoNothing()
{
    QFETCH(int, tag);
    addUser(QStringLiteral("BUDI"), QStringLiteral("budi-pw"),
            {{0, "01", "Menu"}, {1, "0101", "Entah", tag}});
    TFrUtama main;
    logIn(main, QStringLiteral("budi"), QStringLiteral("budi-pw"));
    // Top-level windows are counted before the trigger, so any window opened by the command shows
    // up as a difference.
    const int windows = QApplication::topLevelWidgets().size();
    findCommand(main.menuBar(), tag)->trigger();
    QVERIFY(main.MdiArea->subWindowList().isEmpty());
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QVERIFY(recorder().texts().isEmpty());
    QVERIFY(main.isVisible());
}

void TstMainWindow::commandsOutsideTheRightsAreRefused_data()
{
    QTest::addColumn<int>("tag");
    // When takenAway is set, the user's rows are deleted after the menu was built, so the menu
    // still has the entry but the rights are gone.
    QTest::addColumn<bool>("takenAway");   // the user's rows deleted after the login

    QTest::newRow("a window's command the menu does not hold") << 21 << false;
    QTest::newRow("a dialog's command") << 1 << false;
    QTest::newRow("the re-login") << 3 << false;
    QTest::newRow("a command whose row is hidden") << 24 << false;
    QTest::newRow("a menu entry whose right was taken away since the login") << 22 << true;
}

// However the command reaches the handler: by the handler itself or by the menu built at login.
void TstMainWindow::commandsOutsideTheRightsAreRefused()
{
    QFETCH(int, tag);
    QFETCH(bool, takenAway);
    addUser(QStringLiteral("BUDI"), QStringLiteral("budi-pw"),
            {{0, "01", "Transaksi"}, {1, "0101", "Penjualan", 22}, {1, "0102", "Retur Penjualan", 24, false}});
    TFrUtama main;
    logIn(main, QStringLiteral("budi"), QStringLiteral("budi-pw"));
    if (takenAway) { exec(QStringLiteral("delete from dbFlmenu where UserID='BUDI'")); }
    DialogScript dialogs(DialogScript::Unshown, [](QDialog &) { return int(QDialog::Rejected); });

    // A command with a menu entry is triggered there; any other is passed straight to
    // MyAppHandler, so both ways are held to the same check.
    QAction *entry = findCommand(main.menuBar(), tag);
    if (entry) {
        entry->trigger();
    } else {
        main.MyAppHandler(tag);
    }

    // The refusal comes from the rights as they are when the command runs, which is why case 22 is
    // refused after its row was deleted.
    QCOMPARE(recorder().texts(), QStringList{"Anda tidak berhak menjalankan menu ini !"});
    QCOMPARE(dialogs.shown(), 0);
    QVERIFY(main.MdiArea->subWindowList().isEmpty());
    QCOMPARE(MyUser, QStringLiteral("BUDI"));
    // Re-login (command 3) must not even be counted when refused.
    QCOMPARE(main.relogin, 0);
}

void TstMainWindow::cancelledReLoginKeepsTheMenu()
{
    TFrUtama main;
    logIn(main, QStringLiteral("sa"), SaPassword);
    // A stored period for SA, read by CekUser into the status panel and MyTglPeriode before the
    // menu is captured.
    exec(QStringLiteral("insert into dbPeriode (pemakai, Bulan, Tahun) values ('SA','04','2024')"));
    main.CekUser();
    const QStringList before = menuLines(main);

    // A null user makes Logins press Escape, cancelling the login dialog.
    Logins cancel({{QString(), QString()}});
    findCommand(main.menuBar(), 3)->trigger();
    // relogin counts the attempt even though it was cancelled; the menu, user, panels and period
    // must stay as they were.
    QCOMPARE(main.relogin, 1);
    QCOMPARE(menuLines(main), before);
    QCOMPARE(MyUser, QStringLiteral("SA"));
    QCOMPARE(main.panelText(1), QStringLiteral("Username : SA"));
    QCOMPARE(main.panelText(2), QStringLiteral("Periode 04/2024"));
    // The period "04/2024" becomes the first day of that month.
    QCOMPARE(MyTglPeriode, QDate(2024, 4, 1));
    QVERIFY(main.isVisible());
}

// The windows of the user who leaves close first, a list without its question.
void TstMainWindow::reLoginOfAnotherUserReplacesTheMenu()
{
    // BUDI's menu holds only Penjualan, so the replacement is easy to tell from SA's full menu.
    addUser(QStringLiteral("BUDI"), QStringLiteral("budi-pw"),
            {{0, "01", "Transaksi"}, {1, "0101", "Penjualan", 22}});
    TFrUtama main;
    logIn(main, QStringLiteral("sa"), SaPassword);
    QStringList closed;
    WindowRegistry::add(TestChild, WindowRegistry::Kind::Child,
                        [&closed](QWidget *) { return new ProbeChild(&closed); });
    main.MyAppHandler(TestChild);
    findCommand(main.menuBar(), 14)->trigger();   // the customers
    QPointer<QWidget> customers = main.MdiArea->currentSubWindow()->widget();
    QCOMPARE(main.MdiArea->subWindowList().size(), 2);

    Logins budi({{QStringLiteral("budi"), QStringLiteral("budi-pw")}});
    findCommand(main.menuBar(), 3)->trigger();
    QCOMPARE(MyUser, QStringLiteral("BUDI"));
    QCOMPARE(menuLines(main), (QStringList{"\"Transaksi\"", "  \"Penjualan" + Pad + "\" 22"}));
    // The registered child recorded its close, and the customer list below closed without asking,
    // as recorder().texts() stays empty.
    QCOMPARE(closed, QStringList{"Group"});
    QTRY_VERIFY(!customers);
    QTRY_VERIFY(main.MdiArea->subWindowList().isEmpty());
    QVERIFY(recorder().texts().isEmpty());
}

// Command 4 asks first: No keeps the window visible, Yes hides it.
void TstMainWindow::exitCommandAsksFirst()
{
    TFrUtama main;
    logIn(main, QStringLiteral("sa"), SaPassword);
    recorder().answer(Messages::No);
    findCommand(main.menuBar(), 4)->trigger();
    QVERIFY(main.isVisible());
    QCOMPARE(recorder().texts(), QStringList{"Anda mau keluar Program ?"});

    recorder().answer(Messages::Yes);
    findCommand(main.menuBar(), 4)->trigger();
    QVERIFY(!main.isVisible());
}

QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"

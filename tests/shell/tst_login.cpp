// Login, the main window's login loop and the session it names, supervisor approval and the list
// of recorded approvals, and the first SA password, driven by key presses as a user types them.
#include "data/Approvals.h"
#include "data/Logins.h"
#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/MyProcedure.h"
#include "data/Passwords.h"
#include "data/Users.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataGrid.h"
#include "shell/FrmPasswordSA.h"
#include "shell/FrmPersetujuan.h"
#include "shell/FrmUtama.h"
#include "shell/FrmWarning.h"
#include "shell/frmLogin.h"
#include "support/DialogScript.h"
#include "support/MessageRecorder.h"
#include "support/ProgramWindow.h"
#include "support/TestDb.h"
#include "support/TestSql.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSysInfo>
#include <QtTest>

namespace {

// The password the tests expect SA to have after TestDb::fresh().
const QString SaPassword = QStringLiteral("sa-secret");
// The text the recorder collects once for each refused login; tests compare how many copies
// appear.
const QString WrongLogin = QStringLiteral("User/Password Tidak Lengkap...");

using TestSql::exec;

// Stores the hashed password with an empty Mode; in the approval tests Tingkat 1 makes a
// supervisor and 0 does not.
void addUser(const QString &user, const QString &password, int tingkat)
{
    exec(QStringLiteral("insert into dbFlpass (UserID, UID, Mode, Tingkat) values (:0,:1,:2,:3)"),
         {user, Passwords::hash(password), QString(), tingkat});
}

// UID holds the password hash, so tests can see whether it changed.
QString storedUid(const QString &user)
{
    return TestSql::open(QStringLiteral("select UID from dbFlpass where UserID=:0"), {user})
        .fieldByName(QStringLiteral("UID"))
        .asString();
}

// Keys go where the dialog's focus is, as a user's would.
void type(QWidget &window, const QString &text)
{
    QTest::keyClicks(window.focusWidget(), text);
}

void press(QWidget &window, Qt::Key key)
{
    QTest::keyClick(window.focusWidget(), key);
}

// Plays the login dialogs the main window shows: each attempt types user, Enter, password,
// Enter, Enter (on "&Ok"); a null user presses Escape instead.
class LoginScript {
public:
    // One try at the dialog; a null user, as cancel() gives, means Escape instead of typing.
    struct Attempt {
        QString user;
        QString password;
    };

    // With Unshown the script receives each dialog before it appears; play shows it itself and
    // returns the result the dialog ends with.
    explicit LoginScript(QList<Attempt> attempts)
        : m_attempts(std::move(attempts)), m_script(DialogScript::Unshown, [this](QDialog &d) { return play(d); })
    {
    }

    // A default Attempt has a null user, which play treats as cancelling.
    static Attempt cancel() { return {}; }
    int shown() const { return m_script.shown(); }
    // The name each dialog showed when it opened.
    QStringList keptNames() const { return m_keptNames; }
    // True once each attempt was played; a dialog after the list runs out is rejected by play.
    bool finished() const { return m_attempts.isEmpty(); }

private:
    int play(QDialog &dialog)
    {
        // Any other dialog, or a login dialog after the attempts are used up, is rejected without
        // being shown.
        if (!qobject_cast<TfrLogin *>(&dialog) || m_attempts.isEmpty()) { return QDialog::Rejected; }
        const Attempt a = m_attempts.takeFirst();
        dialog.show();
        // isNull rather than isEmpty, so only cancel() presses Escape and an empty name would
        // still be typed.
        if (a.user.isNull()) {
            press(dialog, Qt::Key_Escape);
        } else {
            auto &login = static_cast<TfrLogin &>(dialog);
            // Recorded before typing, to check what a retry dialog filled in.
            m_keptNames << login.NamaUser->text();
            if (!login.NamaUser->text().isEmpty()) {   // a retry: the name typed before stands
                // Focusing and selecting the filled-in name makes the typed name replace it
                // instead of being added to it.
                login.NamaUser->setFocus();
                login.NamaUser->selectAll();
            }
            type(dialog, a.user);
            // The first Enter moves to the password, the second to OkBtn, the third presses it, as
            // loginDialogTabOrderAndEnter checks.
            press(dialog, Qt::Key_Return);
            type(dialog, a.password);
            press(dialog, Qt::Key_Return);
            press(dialog, Qt::Key_Return);
        }
        // The dialog's own result after the keys, so a refused try reports whatever the dialog
        // decided.
        return dialog.result();
    }

    // Attempts still to play, taken from the front.
    QList<Attempt> m_attempts;
    QStringList m_keptNames;
    // Declared last, so it is built after the lists play uses and destroyed before them; its
    // lambda captures this.
    DialogScript m_script;
};

} // namespace

using Attempts = QList<LoginScript::Attempt>;

class TstLogin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init() { TestDb::fresh(); }
    void cleanup() { QVERIFY(noWindowLeft()); }
    void cleanupTestCase() { TestDb::release(); }

    void loginDialogTabOrderAndEnter();

    void mainWindowLogsIn_data();
    void mainWindowLogsIn();
    void loginLoadsTheWorkingPeriod();
    void cancellingTheFirstLoginEndsTheProgram();
    void aDatabaseOutOfReachAtLoginAsksAgain();
    void reLogin_data();
    void reLogin();
    void closingAsksFirst_data();
    void closingAsksFirst();
    void sessionCarriesTheUserAndWorkstation();

    void supervisorApproval_data();
    void supervisorApproval();
    void supervisorBatalRefuses();
    void recordedApprovalsListed();

    void firstSaPassword_data();
    void firstSaPassword();
    void usersOfAnotherName();
    void failedLoginHoldsTheNextTry();
    void shortPasswordsAreRefused_data();
    void shortPasswordsAreRefused();
    void firstSaPasswordOfTwoWorkstations();
};

void TstLogin::loginDialogTabOrderAndEnter()
{
    TfrLogin login;
    login.show();
    QVERIFY(QTest::qWaitForWindowActive(&login));
    // The dialog has a fixed size of 264 by 154.
    QCOMPARE(login.size(), QSize(264, 154));

    QCOMPARE(login.focusWidget(), login.NamaUser);
    // Tab goes from the name to KUNCI, OkBtn, BatalBtn and back to the name.
    const QList<QWidget *> chain{login.KUNCI, login.OkBtn, login.BatalBtn, login.NamaUser};
    for (QWidget *next : chain) {
        press(login, Qt::Key_Tab);
        QCOMPARE(login.focusWidget(), next);
    }

    type(login, QStringLiteral("kasir"));
    // The name field upper-cases what is typed, while the password keeps its case.
    QCOMPARE(login.NamaUser->text(), QStringLiteral("KASIR"));
    press(login, Qt::Key_Return);
    QCOMPARE(login.focusWidget(), login.KUNCI);
    type(login, QStringLiteral("Rahasia"));
    QCOMPARE(login.KUNCI->text(), QStringLiteral("Rahasia"));   // the password as typed
    QCOMPARE(login.KUNCI->echoMode(), QLineEdit::Password);
    press(login, Qt::Key_Return);
    // Enter in the password moves focus to OkBtn instead of accepting.
    QCOMPARE(login.focusWidget(), login.OkBtn);
    QVERIFY(login.isVisible());
    press(login, Qt::Key_Return);
    QVERIFY(!login.isVisible());
    // Accepted although no such user exists: the dialog takes what was typed, and checking happens
    // outside it, as mainWindowLogsIn shows.
    QCOMPARE(login.result(), int(QDialog::Accepted));
}

void TstLogin::mainWindowLogsIn_data()
{
    QTest::addColumn<Attempts>("attempts");
    // How many refusal messages the attempts must produce.
    QTest::addColumn<int>("refusals");

    QTest::newRow("SA with its password") << Attempts{{"SA", SaPassword}} << 0;
    // The user's name matches in any case; the password's case matters, as the next row shows.
    QTest::newRow("sa typed in lower case") << Attempts{{"sa", SaPassword}} << 0;
    QTest::newRow("a wrong password, then the right one")
        << Attempts{{"SA", "salah"}, {"SA", SaPassword}} << 1;
    QTest::newRow("the password in another case is wrong")
        << Attempts{{"sa", "SA-SECRET"}, {"Sa", SaPassword}} << 1;
    // An unknown user gets the same refusal as a wrong password.
    QTest::newRow("an unknown user, then SA") << Attempts{{"BUDI", SaPassword}, {"sa", SaPassword}} << 1;
}

void TstLogin::mainWindowLogsIn()
{
    QFETCH(Attempts, attempts);
    QFETCH(int, refusals);
    // Index 1 is the company name, which becomes the main window's title, checked below.
    MyKoneksi[1] = QStringLiteral("PT Maju Jaya");
    LoginScript script(attempts);
    TFrUtama main;
    // Before show the panel holds only the label; the login starts once the window is shown, hence
    // the QTRY below.
    QCOMPARE(main.panelText(1), QStringLiteral("Username"));
    main.show();
    QTRY_COMPARE(main.panelText(1), QStringLiteral("Username : SA"));
    QCOMPARE(MyUser, QStringLiteral("SA"));
    QVERIFY(script.finished());
    // QStringList(n, text) holds n copies of the refusal, and none when refusals is 0.
    QCOMPARE(recorder().texts(), QStringList(refusals, WrongLogin));
    // After a failure the next dialog shows the name typed, upper case, with the password empty.
    QStringList kept{QString()};
    // The first dialog opens with an empty name and each later one with the previous try's name
    // upper-cased; two tries "sa", "Sa" give {"", "SA"}.
    for (int i = 0; i + 1 < attempts.size(); ++i) { kept << attempts[i].user.toUpper(); }
    QCOMPARE(script.keptNames(), kept);
    QCOMPARE(main.windowTitle(), QStringLiteral("PT Maju Jaya"));
    QCOMPARE(main.panelText(2), QStringLiteral("Periode"));   // SA has no period row yet
}

void TstLogin::loginLoadsTheWorkingPeriod()
{
    // Month and year are stored as the strings "03" and "2024".
    exec(QStringLiteral("insert into dbPeriode (pemakai, Bulan, Tahun) values (:0,:1,:2)"),
         {QStringLiteral("SA"), QStringLiteral("03"), QStringLiteral("2024")});
    LoginScript script({{"sa", SaPassword}});
    TFrUtama main;
    main.show();
    QTRY_COMPARE(main.panelText(2), QStringLiteral("Periode 03/2024"));
    // The period becomes the first day of the stored month.
    QCOMPARE(MyTglPeriode, QDate(2024, 3, 1));
}

void TstLogin::cancellingTheFirstLoginEndsTheProgram()
{
    // A refused try, then Escape on the second dialog.
    LoginScript script({{"SA", "salah"}, LoginScript::cancel()});
    TFrUtama main;
    // Counts programEnded; exactly one emission is expected.
    QSignalSpy ended(&main, &TFrUtama::programEnded);
    main.show();
    QTRY_COMPARE(ended.count(), 1);
    QVERIFY(!main.isVisible());
    QVERIFY(MyUser.isEmpty());
    QCOMPARE(recorder().texts(), QStringList{WrongLogin});   // and no question on closing
}

// The check of the password fails in the database (here its table is gone for a moment): the
// user is told and asked again, and logs in once the database answers.
void TstLogin::aDatabaseOutOfReachAtLoginAsksAgain()
{
    // Renaming the table through the owner connection makes the program's password lookup fail.
    TestDb::ownerConnection().execute(QStringLiteral("alter table dbFlpass rename to dbFlpass_weg"));
    QList<Messages::Message> shown;
    // At the first message the handler puts the table back, so the second try reaches the
    // database; it answers with the message's default button and the old handler is kept to
    // restore.
    const Messages::Handler previous = Messages::setHandler([&](const Messages::Message &m) {
        shown << m;
        TestDb::ownerConnection().execute(QStringLiteral("alter table dbFlpass_weg rename to dbFlpass"));   // the database is back
        return m.defaultButton;
    });
    LoginScript script({{"SA", SaPassword}, {"SA", SaPassword}});
    TFrUtama main;
    main.show();
    QTRY_COMPARE(main.panelText(1), QStringLiteral("Username : SA"));
    Messages::setHandler(previous);
    QVERIFY(script.finished());
    // A single error message and no refusal text: a database failure is reported differently from
    // a wrong password.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().icon, Messages::Icon::Error);
}

void TstLogin::reLogin_data()
{
    QTest::addColumn<Attempts>("attempts");
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("refusals");

    // user is who is logged in after ReLogin; refusals counts as in mainWindowLogsIn.
    QTest::newRow("cancel keeps the user") << Attempts{LoginScript::cancel()} << "SA" << 0;
    QTest::newRow("a failed try, then cancel, keeps the user")
        << Attempts{{"budi", "salah"}, LoginScript::cancel()} << "SA" << 1;
    QTest::newRow("another user takes over") << Attempts{{"budi", "budi-pw"}} << "BUDI" << 0;
}

void TstLogin::reLogin()
{
    QFETCH(Attempts, attempts);
    QFETCH(QString, user);
    QFETCH(int, refusals);
    addUser(QStringLiteral("BUDI"), QStringLiteral("budi-pw"), 0);
    TFrUtama main;
    QSignalSpy ended(&main, &TFrUtama::programEnded);
    {
        LoginScript first({{"SA", SaPassword}});
        main.show();
        QTRY_COMPARE(main.panelText(1), QStringLiteral("Username : SA"));
    }

    LoginScript again(attempts);
    // ReLogin runs its dialogs before it returns, so the script is finished right after the call.
    main.ReLogin();
    QVERIFY(again.finished());
    // relogin is 1 after one ReLogin whether it was cancelled or not.
    QCOMPARE(main.relogin, 1);
    QCOMPARE(MyUser, user);
    QCOMPARE(main.panelText(1), QStringLiteral("Username : ") + user);
    QCOMPARE(recorder().texts(), QStringList(refusals, WrongLogin));
    QVERIFY(main.isVisible());
    // Unlike the first login, cancelling a relogin keeps the program running.
    QCOMPARE(ended.count(), 0);
}

void TstLogin::closingAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("open");

    // answer is the button the recorder gives to the closing question; open is whether the window
    // stays visible afterwards.
    QTest::newRow("No keeps the program running") << int(Messages::No) << true;
    QTest::newRow("Yes closes it") << int(Messages::Yes) << false;
}

void TstLogin::closingAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, open);
    TFrUtama main;
    {
        LoginScript login({{"SA", SaPassword}});
        main.show();
        QTRY_COMPARE(main.panelText(1), QStringLiteral("Username : SA"));
    }
    // The recorder answers the next question with this button.
    recorder().answer(Messages::Button(answer));
    main.close();
    QCOMPARE(main.isVisible(), open);
    // Exactly one question is asked, whatever the answer.
    QCOMPARE(recorder().messages().size(), 1);
    const Messages::Message asked = recorder().messages().first();
    QCOMPARE(asked.text, QStringLiteral("Anda mau keluar Program ?"));
    QCOMPARE(asked.title, QStringLiteral("Peringatan"));
    QCOMPARE(asked.icon, Messages::Icon::Stop);
    QCOMPARE(asked.buttons, Messages::Yes | Messages::No);
    QCOMPARE(asked.defaultButton, Messages::No);
}

// The server's list of sessions tells who works where.
void TstLogin::sessionCarriesTheUserAndWorkstation()
{
    // The session name is a PostgreSQL setting, so the SQLite run skips.
    if (TestDb::engine() != u"postgresql") { QSKIP("a SQLite database has no sessions to name"); }
    addUser(QStringLiteral("BUDI"), QStringLiteral("budi-pw"), 0);
    const auto sessionName = [] {
        return TestSql::open(QStringLiteral("select current_setting('application_name')")).field(0).asString();
    };
    const QString before = sessionName();
    LoginScript script(Attempts{{"budi", "budi-pw"}});
    TFrUtama main;
    main.show();
    QTRY_COMPARE(main.panelText(1), QStringLiteral("Username : BUDI"));
    // The session keeps its own id in front (its number reservations name it) and is still alive.
    QCOMPARE(sessionName(), (before + QStringLiteral(" BUDI@") + QSysInfo::machineHostName()).left(63));
    // sesi_ini() still returns the name from before the login, and sesi_hidup reports 1 for it.
    QCOMPARE(TestSql::open(QStringLiteral("select sesi_ini()")).field(0).asString(), before);   // the id stays
    QCOMPARE(TestSql::open(QStringLiteral("select sesi_hidup(sesi_ini())")).field(0).asInteger(), 1);
}

void TstLogin::supervisorApproval_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");   // empty: approved
    QTest::addColumn<QString>("focus");     // where the cursor waits after a refusal

    const QString wrong = QStringLiteral("Password tidak Cocok !");
    // An empty message and focus mean the request is approved.
    QTest::newRow("SA is a supervisor") << "sa" << SaPassword << "" << "";
    QTest::newRow("another supervisor with their own password") << "spv" << "spv-pw" << "" << "";
    // The password is checked against the named user only, not against any supervisor.
    QTest::newRow("a supervisor's name with another supervisor's password") << "spv" << SaPassword << wrong << "KUNCI";
    QTest::newRow("a clerk is no supervisor") << "kasir" << "kasir-pw" << wrong << "KUNCI";
    QTest::newRow("a wrong password") << "spv" << "salah" << wrong << "KUNCI";
    QTest::newRow("an unknown name") << "tidakada" << "spv-pw" << wrong << "KUNCI";
    // The requester is BOS (MyUser), so BOS approving is refused with its own message and the
    // cursor goes back to the name.
    QTest::newRow("the logged-in supervisor cannot approve their own request")
        << "bos" << "bos-pw" << "Persetujuan harus dari supervisor lain !" << "NamaUser";
}

void TstLogin::supervisorApproval()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    const bool approved = message.isEmpty();
    // Tingkat 1 makes SPV and BOS supervisors; KASIR, with 0, is not one.
    addUser(QStringLiteral("SPV"), QStringLiteral("spv-pw"), 1);
    addUser(QStringLiteral("KASIR"), QStringLiteral("kasir-pw"), 0);
    addUser(QStringLiteral("BOS"), QStringLiteral("bos-pw"), 1);
    MyUser = QStringLiteral("BOS");   // who asks

    TFrWarning warning;
    warning.show();
    QVERIFY(QTest::qWaitForWindowActive(&warning));
    QCOMPARE(warning.windowTitle(), QStringLiteral("Warning"));
    QCOMPARE(warning.focusWidget(), warning.NamaUser);
    type(warning, name);
    // The name is upper-cased, which is why supervisor() below is compared with name.toUpper().
    QCOMPARE(warning.NamaUser->text(), name.toUpper());
    press(warning, Qt::Key_Return);
    QCOMPARE(warning.focusWidget(), warning.KUNCI);
    type(warning, password);
    press(warning, Qt::Key_Return);
    QCOMPARE(warning.focusWidget(), warning.OkBtn);
    press(warning, Qt::Key_Return);

    // A refusal keeps the dialog open for another try; an approval closes it.
    QCOMPARE(warning.isVisible(), !approved);
    QCOMPARE(warning.result(), int(approved ? QDialog::Accepted : QDialog::Rejected));
    // supervisor() is empty unless the request was approved.
    QCOMPARE(warning.supervisor(), approved ? name.toUpper() : QString());
    QCOMPARE(recorder().texts(), approved ? QStringList() : QStringList{message});
    if (!approved) { QCOMPARE(warning.focusWidget()->objectName(), focus); }   // to type it again
}

void TstLogin::supervisorBatalRefuses()
{
    TFrWarning warning;
    warning.show();
    QVERIFY(QTest::qWaitForWindowActive(&warning));
    type(warning, QStringLiteral("SA"));
    // Focus is set directly, not by Enter, so nothing is checked on the way.
    warning.KUNCI->setFocus();
    type(warning, SaPassword);
    // Enter on the focused BatalBtn rejects with no check and no message.
    warning.BatalBtn->setFocus();
    press(warning, Qt::Key_Return);
    QVERIFY(!warning.isVisible());
    QCOMPARE(warning.result(), int(QDialog::Rejected));
    QVERIFY(recorder().texts().isEmpty());
}

// The list of the menu shows every recorded approval, the latest first.
void TstLogin::recordedApprovalsListed()
{
    // Two approvals recorded through the program's connection; the second is the latest.
    Approvals::record(DM->MyStock, {.supervisor = "SPV", .requester = "BUDI", .subject = "Buka dokumen tertutup",
                                    .tipe = "PBL", .noBukti = "0000001/01/2024"});
    Approvals::record(DM->MyStock, {.supervisor = "SA", .requester = "KASIR", .subject = "Buka dokumen tertutup",
                                    .tipe = "PNJ", .noBukti = "0000007/01/QZ/2024"});
    ProgramWindow program;
    auto *list = program.open<TFrPersetujuan>(8);
    // Fails the test if the command did not open a TFrPersetujuan.
    QVERIFY(list);
    QCOMPARE(list->windowTitle(), QStringLiteral("Daftar Persetujuan Supervisor"));
    const DataSetModel &rows = *list->wwDBGrid1->dataModel();
    QStringList shown;
    for (int row = 0; row < rows.rowCount(); ++row) {
        QStringList cells;
        // Column 0 is the recorded time, checked separately below; the other columns are joined
        // with '|'.
        for (int column = 1; column < rows.columnCount(); ++column) { cells << rows.index(row, column).data().toString(); }
        shown << cells.join(u'|');
    }
    const QString host = QSysInfo::machineHostName();
    // The latest record comes first, and each row ends with this workstation's host name.
    QCOMPARE(shown, (QStringList{"SA|KASIR|Buka dokumen tertutup|PNJ|0000007/01/QZ/2024|" + host,
                                 "SPV|BUDI|Buka dokumen tertutup|PBL|0000001/01/2024|" + host}));
    // The time changes from run to run, so only its shape is checked: two-digit fields, a
    // four-digit year, then hours and minutes.
    static const QRegularExpression dayAndTime(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"));
    QVERIFY2(dayAndTime.match(rows.index(0, 0).data().toString()).hasMatch(), qPrintable(rows.index(0, 0).data().toString()));

    // The list is to read: its keys change nothing.
    for (Qt::Key key : {Qt::Key_Insert, Qt::Key_Return, Qt::Key_Delete}) { QTest::keyClick(list->Cari, key); }
    // Still two rows: Insert, Return and Delete on the search field change nothing.
    QCOMPARE(TestSql::count(QStringLiteral("select * from dbPersetujuan")), 2);
    QVERIFY(recorder().texts().isEmpty());
}

void TstLogin::firstSaPassword_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");

    // The rules come in this order: empty, fewer than 6 characters, then the two texts differ.
    QTest::newRow("empty is refused") << "" << "" << "Password Tidak Boleh Kosong !";
    QTest::newRow("five characters are too few") << "rahas" << "rahas" << "Password minimal 6 karakter !";
    QTest::newRow("two different texts are refused") << "rahasia" << "rahasiA" << "Password Tidak Sama !";
    QTest::newRow("the same text twice is stored") << "rahasia" << "rahasia" << "";
}

void TstLogin::firstSaPassword()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    const bool stored = message.isEmpty();
    // An empty UID makes SA need a first password, checked next.
    exec(QStringLiteral("update dbFlpass set UID=:0 where UserID=:1"), {QString(), QStringLiteral("SA")});
    QVERIFY(Users::needsPassword(DM->MyStock, QStringLiteral("SA")));

    TFrPasswordSA dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    type(dialog, first);
    press(dialog, Qt::Key_Return);
    type(dialog, second);
    press(dialog, Qt::Key_Return);
    // The third Enter presses Ok.
    press(dialog, Qt::Key_Return);

    QCOMPARE(recorder().texts(), stored ? QStringList() : QStringList{message});
    QCOMPARE(dialog.isVisible(), !stored);
    QCOMPARE(Users::needsPassword(DM->MyStock, QStringLiteral("SA")), !stored);
    if (stored) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(storedUid(QStringLiteral("SA")) != first);   // a hash, not the text
        QVERIFY(CekPassword(QStringLiteral("SA"), first));
        // SA's old password no longer works.
        QVERIFY(!CekPassword(QStringLiteral("SA"), SaPassword));
    }
}

void TstLogin::usersOfAnotherName()
{
    Connection &c = DM->MyStock;
    QVERIFY(!Users::needsPassword(c, QStringLiteral("SA")));
    // An unknown user needs no password, yet setting its password or supervisor status throws
    // DbError.
    QVERIFY(!Users::needsPassword(c, QStringLiteral("TIDAKADA")));   // no such user
    QVERIFY_THROWS_EXCEPTION(DbError, Users::setPassword(c, QStringLiteral("TIDAKADA"), "rahasia1"));
    QVERIFY_THROWS_EXCEPTION(DbError, Users::setSupervisor(c, QStringLiteral("TIDAKADA"), true));

    addUser(QStringLiteral("BUDI"), QStringLiteral("budi-pw"), 0);
    // BUDI has Tingkat 0, so its password approves nothing until setSupervisor; CekPassSupervisor
    // takes only a password.
    QVERIFY(!CekPassSupervisor(QStringLiteral("budi-pw")));
    Users::setSupervisor(c, QStringLiteral("budi"), true);   // names compare without case
    QVERIFY(CekPassSupervisor(QStringLiteral("budi-pw")));
    Users::setPassword(c, QStringLiteral("budi"), QStringLiteral("baru-pw"));
    QVERIFY(CekPassword(QStringLiteral("BUDI"), QStringLiteral("baru-pw")));
    Users::setSupervisor(c, QStringLiteral("BUDI"), false);
    // Once supervisor status is removed, the password approves nothing again.
    QVERIFY(!CekPassSupervisor(QStringLiteral("baru-pw")));
}

// After a failed login "&Ok" is held, longer after each failure, and comes back by itself.
void TstLogin::failedLoginHoldsTheNextTry()
{
    // Waiting is on for this test only; the scope guard turns it off however the test ends.
    Logins::setWaiting(true);
    const auto waitOff = qScopeGuard([] { Logins::setWaiting(false); });
    // No failure means no wait; the wait grows with each failure and is capped, so 20 failures
    // wait as long as 4.
    QCOMPARE(Logins::waitMsAfter(0), 0);
    QVERIFY(Logins::waitMsAfter(1) > 0);
    QVERIFY(Logins::waitMsAfter(2) > Logins::waitMsAfter(1));
    QCOMPARE(Logins::waitMsAfter(20), Logins::waitMsAfter(4));   // it stops growing

    TfrLogin login;
    // retry fills in the name, puts focus on the password and holds OkBtn for the given wait.
    login.retry(QStringLiteral("BUDI"), Logins::waitMsAfter(1));
    login.show();
    QVERIFY(QTest::qWaitForWindowActive(&login));
    QCOMPARE(login.NamaUser->text(), QStringLiteral("BUDI"));
    QCOMPARE(login.focusWidget(), login.KUNCI);
    QVERIFY(!login.OkBtn->isEnabled());
    // Polls until OkBtn is enabled again, for up to 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(login.OkBtn->isEnabled(), 10000);
}

void TstLogin::shortPasswordsAreRefused_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("empty") << "" << "Password Tidak Boleh Kosong !";
    QTest::newRow("five characters") << "abcde" << "Password minimal 6 karakter !";
    // Six characters is the shortest password accepted.
    QTest::newRow("six characters") << "abcdef" << "";
}

// Whoever sets a password (the users window, the admin tool, the first start): not empty, not short.
void TstLogin::shortPasswordsAreRefused()
{
    QFETCH(QString, password);
    QFETCH(QString, refusal);
    Connection &c = DM->MyStock;
    addUser(QStringLiteral("BUDI"), QStringLiteral("budi-pw"), 0);
    const QString before = storedUid(QStringLiteral("BUDI"));
    // Gives the refusal text a call raised, and an empty string when the call was accepted.
    const auto refused = [](const std::function<void()> &call) { return TestSql::refusal(call); };
    QCOMPARE(refused([&] { Users::setPassword(c, QStringLiteral("BUDI"), password); }), refusal);
    // The stored hash stays the same exactly when the password was refused.
    QCOMPARE(storedUid(QStringLiteral("BUDI")) == before, !refusal.isEmpty());
    // Creating the new user BARU applies the same rule.
    QCOMPARE(refused([&] { Users::saveWithMenu(c, QStringLiteral("BARU"), password, QString(), QStringLiteral("SA"), {}); }), refusal);
    QCOMPARE(Users::exists(c, QStringLiteral("BARU")), refusal.isEmpty());
    // Clearing UID makes SA need its first password again, so setFirstPassword applies.
    exec(QStringLiteral("update dbFlpass set UID='' where UserID='SA'"), {});
    QCOMPARE(refused([&] { Users::setFirstPassword(c, QStringLiteral("SA"), password); }), refusal);
    QCOMPARE(Users::needsPassword(c, QStringLiteral("SA")), !refusal.isEmpty());
}

// Two workstations start a new database at once and both ask for SA's first password: one is
// stored, the other is told and changes nothing.
void TstLogin::firstSaPasswordOfTwoWorkstations()
{
    exec(QStringLiteral("update dbFlpass set UID='' where UserID='SA'"), {});
    // A second connection to the same database stands for the other workstation.
    Connection other;
    other.open(TestDb::currentUrl());
    QVERIFY(Users::setFirstPassword(other, QStringLiteral("SA"), QStringLiteral("pertama1")));
    // The first caller wins; the second call returns false and stores nothing.
    QVERIFY(!Users::setFirstPassword(DM->MyStock, QStringLiteral("SA"), QStringLiteral("kedua22")));
    QVERIFY(CekPassword(QStringLiteral("SA"), QStringLiteral("pertama1")));
    QVERIFY(!CekPassword(QStringLiteral("SA"), QStringLiteral("kedua22")));

    // The dialog of the workstation that came second says so and goes on to the login.
    exec(QStringLiteral("update dbFlpass set UID='' where UserID='SA'"), {});
    TFrPasswordSA dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The other workstation stores its password while this dialog is open, so the dialog's own
    // store comes second.
    Users::setFirstPassword(other, QStringLiteral("SA"), QStringLiteral("pertama1"));
    type(dialog, QStringLiteral("kedua22"));
    press(dialog, Qt::Key_Return);
    type(dialog, QStringLiteral("kedua22"));
    press(dialog, Qt::Key_Return);
    press(dialog, Qt::Key_Return);
    QCOMPARE(recorder().texts(), QStringList{"Password SA sudah diisi di komputer lain.\nLogin dengan password itu."});
    // Accepted despite the message, so the start goes on to the login.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(CekPassword(QStringLiteral("SA"), QStringLiteral("pertama1")));
}

QTEST_MAIN(TstLogin)
#include "tst_login.moc"

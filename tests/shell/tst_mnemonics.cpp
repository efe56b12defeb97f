// Every button's mnemonic (Alt and its underlined letter), pressed from every field of its window
// as a user finds the windows on a display without a window manager: a list inside the main
// window after the login closed, a dialog after a message box closed, so that no window is the
// active one while the keys still go to the field that has the focus.
#include "data/MyGlobal.h"
#include "data/Passwords.h"
#include "lookup/FrmBrows.h"
#include "masters/FrmMasterList.h"
#include "masters/FrmSubMaster.h"
#include "receivables/FrmReportJatuhTempoCust.h"
#include "receivables/FrmSubJatuhTempoCust.h"
#include "receivables/ReceivableWindows.h"
#include "reports/FrmReportJual.h"
#include "reports/FrmReportSO.h"
#include "reports/ReportWindows.h"
#include "shell/FrmPasswordSA.h"
#include "shell/FrmPrintDialog.h"
#include "shell/FrmTambah.h"
#include "shell/FrmUtama.h"
#include "shell/FrmWarning.h"
#include "shell/MyMenu.h"
#include "shell/frmLogin.h"
#include "support/DialogScript.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"
#include "support/TestSql.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

namespace {

const QString SaPassword = QStringLiteral("sa-secret");

// A window under the keys with what must live as long as it: the main window around a list,
// the list behind its input dialog.
struct Opened {
    std::unique_ptr<QWidget> owner;
    QWidget *window = nullptr;
};

// The main window after SA logged in, with the list of menu command `command` open in it.
Opened listInMainWindow(int command)
{
    auto main = std::make_unique<TFrUtama>();
    {
        DialogScript login(DialogScript::Unshown, [](QDialog &d) {
            auto &l = static_cast<TfrLogin &>(d);
            l.NamaUser->setText(QStringLiteral("SA"));
            l.KUNCI->setText(SaPassword);
            return int(QDialog::Accepted);
        });
        main->show();
        if (!QTest::qWaitFor([&] { return MyUser == u"SA"; })) { QTest::qFail("SA did not log in", __FILE__, __LINE__); }
    }
    main->MyAppHandler(command);
    QWidget *list = main->MdiArea->currentSubWindow()->widget();
    return {std::move(main), list};
}

Opened dialogShown(std::unique_ptr<QWidget> dialog)
{
    QWidget *window = dialog.get();
    showActive(*window);
    return {std::move(dialog), window};
}

Opened open(const QString &name)
{
    if (name == u"customer list") { return listInMainWindow(14); }
    if (name == u"group list") { return listInMainWindow(11); }
    if (name == u"customer input") {
        auto list = std::unique_ptr<TFrMasterList>(masterKind(MasterId::Customer).create());
        TFrSubMaster *dialog = list->kind().createDialog(*list);
        dialog->KodeSupp->setText(QStringLiteral("C99"));   // a new code, so that every field may be entered
        showActive(*dialog);
        return {std::move(list), dialog};
    }
    if (name == u"sales report") { return dialogShown(std::make_unique<TFrReportJual>()); }
    if (name == u"sales order report") { return dialogShown(std::make_unique<TFrReportSO>()); }
    if (name == u"stock inquiry" || name == u"latest price list") {
        registerReportWindows();
        return listInMainWindow(name == u"stock inquiry" ? 41 : 43);
    }
    if (name == u"lookup") {
        BrowsMode = 4;
        return dialogShown(std::make_unique<TFrBrows>());
    }
    if (name == u"due dates") {
        registerReceivableWindows();
        return listInMainWindow(29);
    }
    if (name == u"payment") { return dialogShown(std::make_unique<TFrSubJatuhTempoCust>(QStringLiteral("C01"), QDate(2024, 1, 31))); }
    if (name == u"receivables report") { return dialogShown(std::make_unique<TFrReportJatuhTempoCust>()); }
    if (name == u"login") { return dialogShown(std::make_unique<TfrLogin>()); }
    if (name == u"first SA password") { return dialogShown(std::make_unique<TFrPasswordSA>()); }
    if (name == u"supervisor approval") { return dialogShown(std::make_unique<TFrWarning>()); }
    if (name == u"print order") { return dialogShown(std::make_unique<TFrPrintDialog>()); }
    if (name == u"user list") { return dialogShown(std::make_unique<TFrSetupMenu>()); }
    if (name == u"user editor") {
        auto editor = std::make_unique<TFrTambahMenu>(TFrTambahMenu::Mode::Tambah, QString());
        // A new user each time (Simpan from a field before stored the last), so that every field
        // may be entered.
        static int users = 0;
        editor->Nama->setText(QStringLiteral("KASIR%1").arg(++users));
        return dialogShown(std::move(editor));
    }
    qFatal("no window %s", qPrintable(name));
}

// The controls of the window a user types in: what takes the focus, buttons and check boxes aside.
QList<QWidget *> fieldsOf(QWidget *window)
{
    QList<QWidget *> fields;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() == window->window() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()
            && w->isVisibleTo(window) && w->isEnabled() && !qobject_cast<QAbstractButton *>(w)) {
            fields << w;
        }
    }
    return fields;
}

QAbstractButton *buttonOf(QWidget *window, const QString &caption)
{
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (b->window() == window->window() && b->text() == caption) { return b; }
    }
    return nullptr;
}

QString textOf(QWidget *field)
{
    const auto *edit = qobject_cast<QLineEdit *>(field);
    return edit ? edit->text() : QString();
}

// Whether the field took the key as text (what a button did to it, such as clearing it, aside).
bool letterTyped(const QString &before, const QString &after)
{
    return after.size() > before.size() && after.startsWith(before);
}

} // namespace

class TstMnemonics : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init()
    {
        if (!TestDb::fresh()) { return; }
        TestSql::exec(QStringLiteral("INSERT INTO dbCustomer (KodeCust,NamaCust) VALUES ('C01','Toko Abadi')"));
        TestSql::exec(QStringLiteral("INSERT INTO dbFlpass (UserID, UID, Mode, Tingkat) VALUES ('BUDI',:0,'',0)"),
                      {Passwords::hash(QStringLiteral("budi-pw"))});
    }
    void cleanup() { QVERIFY(noWindowLeft()); }
    void cleanupTestCase() { TestDb::release(); }

    void eachMnemonicFromEachField_data();
    void eachMnemonicFromEachField();
};

void TstMnemonics::eachMnemonicFromEachField_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");

    const QList<std::tuple<const char *, Qt::Key, const char *>> rows{
        {"customer list", Qt::Key_T, "&Tambah"},
        // "&Koreksi" and "&Keluar" share the letter; the first takes it, Escape leaves the list.
        {"customer list", Qt::Key_K, "&Koreksi"},
        {"customer list", Qt::Key_H, "&Hapus"},
        {"customer list", Qt::Key_P, "&Print"},
        {"group list", Qt::Key_C, "&Cetak"},
        {"customer input", Qt::Key_S, "&Simpan"},
        {"customer input", Qt::Key_B, "&Batal"},
        {"customer input", Qt::Key_A, "&Ambil Data"},
        {"lookup", Qt::Key_O, "&OK"},
        {"lookup", Qt::Key_B, "&Batal"},
        {"login", Qt::Key_O, "&Ok"},
        {"login", Qt::Key_B, "&Batal"},
        {"first SA password", Qt::Key_O, "&Ok"},
        {"first SA password", Qt::Key_B, "&Batal"},
        {"supervisor approval", Qt::Key_O, "&Ok"},
        {"supervisor approval", Qt::Key_B, "&Batal"},
        {"print order", Qt::Key_P, "&Preview"},
        {"user list", Qt::Key_T, "&Tambah"},
        {"user list", Qt::Key_K, "&Koreksi"},
        {"user list", Qt::Key_H, "&Hapus"},
        {"user editor", Qt::Key_S, "&Simpan"},
        {"due dates", Qt::Key_R, "&Refresh"},
        {"due dates", Qt::Key_C, "&Cetak"},
        {"due dates", Qt::Key_B, "&Bayar"},
        {"due dates", Qt::Key_A, "B&atal Bayar"},
        {"due dates", Qt::Key_S, "&Selesai"},
        {"payment", Qt::Key_S, "&Simpan"},
        {"payment", Qt::Key_B, "&Batal"},
        {"receivables report", Qt::Key_P, "&Preview"},
        {"sales report", Qt::Key_P, "&Preview"},
        {"sales order report", Qt::Key_P, "&Preview"},
        {"stock inquiry", Qt::Key_R, "&Refresh"},
        {"stock inquiry", Qt::Key_C, "&Cetak"},
        {"latest price list", Qt::Key_T, "&Tampil Data"},
        {"latest price list", Qt::Key_C, "&Cetak"},
    };
    for (const auto &[window, key, button] : rows) {
        QTest::addRow("%s: Alt+%c clicks %s", window, char(key), button)
            << QString::fromLatin1(window) << int(key) << QString::fromLatin1(button);
    }
}

void TstMnemonics::eachMnemonicFromEachField()
{
    QFETCH(QString, window);
    QFETCH(int, key);
    QFETCH(QString, button);
    // What a button opens is answered at once; the questions it asks get their default answer.
    DialogScript dialogs(DialogScript::Unshown, [](QDialog &) { return int(QDialog::Rejected); });
    const int fieldCount = int(fieldsOf(open(window).window).size());
    QVERIFY(fieldCount > 0);
    for (int i = 0; i < fieldCount; ++i) {
        const Opened opened = open(window);   // a click may close the window: a fresh one per field
        QWidget *field = fieldsOf(opened.window).value(i);
        QAbstractButton *target = buttonOf(opened.window, button);
        QVERIFY(field && target);
        QSignalSpy clicked(target, &QAbstractButton::clicked);
        QApplication::setActiveWindow(opened.window->window());
        field->setFocus();
        QApplication::setActiveWindow(nullptr);
        const QString before = textOf(field);
        QTest::keyClick(field, Qt::Key(key), Qt::AltModifier);
        const QByteArray where = QByteArray(field->metaObject()->className()) + ' ' + field->objectName().toLatin1();
        QVERIFY2(clicked.count() == 1, where.constData());
        QVERIFY2(!letterTyped(before, textOf(field)), where.constData());
    }
}

QTEST_MAIN(TstMnemonics)
#include "tst_mnemonics.moc"

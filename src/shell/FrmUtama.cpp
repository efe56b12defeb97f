#include "shell/FrmUtama.h"

#include "data/Backup.h"
#include "data/Logins.h"
#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/MyProcedure.h"
#include "data/Rights.h"
#include "data/Users.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/Skin.h"
#include "shell/FrmBackup.h"
#include "shell/WindowRegistry.h"
#include "shell/frmLogin.h"

#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QStatusBar>

#include <memory>
#include <vector>

TFrUtama *FrUtama = nullptr;

namespace {

constexpr int DeepestLevel = 5;
constexpr int ReLoginCommand = 3;
constexpr int ExitCommand = 4;
const QString WindowCaption = QStringLiteral("Window");
const QString SeparatorCaption = QStringLiteral("-");
const char *const WindowListEntry = "kelvoraWindowListEntry";

// A lone "&" before a space belongs to the text ("Stock & Harga"); any other "&" marks the
// mnemonic letter as the captions intend.
QString menuText(const QString &caption)
{
    static const QRegularExpression lone(QStringLiteral("(?<!&)&(?= )"));
    QString text = caption;
    return text.replace(lone, QStringLiteral("&&"));
}

// One entry of the menu being built; the Qt menus are made once the whole tree is known, because
// an entry turns into a submenu only when a later row nests under it.
struct MenuNode {
    QString caption;
    int access = 0;
    bool separator = false;
    std::vector<std::unique_ptr<MenuNode>> children;
};

// The rows in L1 order: every shown row goes under the most recent entry one level up. Rows with
// a level beyond 5, or without such an entry (none yet, or a separator), are left out.
std::vector<std::unique_ptr<MenuNode>> menuTree(Query &rows)
{
    std::vector<std::unique_ptr<MenuNode>> top;
    MenuNode *latest[DeepestLevel + 1] = {};
    for (rows.first(); !rows.eof(); rows.next()) {
        if (!rows.fieldByName(QStringLiteral("HASACCESS")).asBoolean()) { continue; }
        const int level = rows.fieldByName(QStringLiteral("L0")).asInteger();
        if (level < 0 || level > DeepestLevel) { continue; }
        MenuNode *parent = level > 0 ? latest[level - 1] : nullptr;
        if (level > 0 && (!parent || parent->separator)) { continue; }

        auto node = std::make_unique<MenuNode>();
        node->caption = rows.fieldByName(QStringLiteral("CAPTION")).asString();
        node->access = rows.fieldByName(QStringLiteral("ACCESS")).asInteger();
        node->separator = level > 0 && node->caption == SeparatorCaption;
        latest[level] = node.get();
        (parent ? parent->children : top).push_back(std::move(node));
    }
    return top;
}

} // namespace

TFrUtama::TFrUtama(QWidget *parent) : QMainWindow(parent)
{
    resize(1125, 650);

    MdiArea = new QMdiArea(this);
    QLinearGradient background(0, 0, 1, 1);
    background.setCoordinateMode(QGradient::ObjectMode);
    background.setColorAt(0, Skin::workspace().lighter(130));
    background.setColorAt(1, Skin::workspace());
    MdiArea->setBackground(background);
    setCentralWidget(MdiArea);

    StatusBar1 = new QStatusBar(this);
    const int widths[3] = {100, 200, 200};
    const QString texts[3] = {QString(), QStringLiteral("Username"), QStringLiteral("Periode")};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(texts[i], StatusBar1);
        m_panels[i]->setFixedWidth(widths[i]);
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        StatusBar1->addWidget(m_panels[i]);
    }
    setStatusBar(StatusBar1);

    CreateSkin();
    centerOnScreen(*this);
    if (!FrUtama) { FrUtama = this; }
}

TFrUtama::~TFrUtama()
{
    if (FrUtama == this) { FrUtama = nullptr; }
}

void TFrUtama::CreateSkin()
{
    MySkin->apply(this);
    MySkin->activate();
}

QString TFrUtama::panelText(int panel) const
{
    return m_panels[panel]->text();
}

void TFrUtama::setPanelText(int panel, const QString &text)
{
    m_panels[panel]->setText(text);
}

void TFrUtama::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce) { return; }
    m_shownOnce = true;
    // After the window is on the screen, so that the login appears above it.
    QMetaObject::invokeMethod(this, &TFrUtama::FormShow, Qt::QueuedConnection);
}

void TFrUtama::FormShow()
{
    int failures = 0;
    QString lastName;
    for (;;) {
        setWindowTitle(MyKoneksi.value(1));
        TfrLogin login(this);
        MySkin->apply(&login);
        if (failures > 0) { login.retry(lastName, Logins::waitMsAfter(failures)); }
        if (execModal(login) != QDialog::Accepted) {
            if (relogin == 0) { EndProgram(); }
            return;
        }
        // MyUser changes only on success, so that a failed re-login that is then cancelled
        // leaves the previous user working.
        const QString user = login.NamaUser->text().toUpper();
        try {
            const bool accepted = CekPassword(user, login.KUNCI->text());
            Logins::record(DM->MyStock, user, accepted);
            if (accepted) {
                MyUser = user;
                Users::nameSession(DM->MyStock, MyUser);
                break;
            }
        } catch (const DbError &e) {
            // The database is out of reach (a server restart, the network): say so and ask
            // again, so that the user can log in once it is back.
            Messages::dbFailure(e, {.place = QStringLiteral("TFrUtama: login"), .work = DbError::Work::Read});
            continue;
        }
        Messages::info(QStringLiteral("User/Password Tidak Lengkap..."));
        ++failures;
        lastName = user;
    }
    BuildMenu();
    setPanelText(1, QStringLiteral("Username : ") + MyUser);
    CekUser();
}

void TFrUtama::ReLogin()
{
    if (!closeUserWindows()) { return; }
    relogin = 1;
    FormShow();
}

void TFrUtama::BuildMenu()
{
    Query QuMenu(DM->MyStock);
    QuMenu.add(QStringLiteral("Select * from dbFlmenu where Userid=:0"));
    QuMenu.add(QStringLiteral("Order by Userid,L1"));
    QuMenu.setParam(0, MyUser);
    QuMenu.open();
    const std::vector<std::unique_ptr<MenuNode>> tree = menuTree(QuMenu);

    // A new bar replaces the old one with everything in it (a re-login rebuilds the whole menu).
    auto *bar = new QMenuBar(this);
    const auto addNested = [this](QMenu *menu, const MenuNode &node, auto &addNested) -> void {
        if (node.separator) {
            menu->addSeparator();
            return;
        }
        const QString text = menuText(node.caption) + QString(9, u' ');
        if (!node.children.empty()) {
            QMenu *sub = menu->addMenu(text);
            for (const auto &child : node.children) { addNested(sub, *child, addNested); }
            return;
        }
        QAction *item = menu->addAction(text);
        item->setData(node.access);
        const int tag = node.access;
        connect(item, &QAction::triggered, this, [this, tag] { MyAppHandler(tag); });
    };
    for (const auto &node : tree) {
        const QString text = menuText(node->caption);
        if (node->caption == WindowCaption) {
            QMenu *menu = bar->addMenu(text);
            menu->setObjectName(QStringLiteral("MyWindow"));
            for (const auto &child : node->children) { addNested(menu, *child, addNested); }
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { fillWindowMenu(menu); });
        } else if (!node->children.empty()) {
            QMenu *menu = bar->addMenu(text);
            for (const auto &child : node->children) { addNested(menu, *child, addNested); }
        } else {
            bar->addAction(text);
        }
    }
    setMenuBar(bar);
}

QMenu *TFrUtama::windowMenu() const
{
    return menuBar()->findChild<QMenu *>(QStringLiteral("MyWindow"));
}

// The open children after the menu's own entries, the current one ticked; rebuilt on every showing.
void TFrUtama::fillWindowMenu(QMenu *menu)
{
    for (QAction *old : menu->actions()) {
        if (old->property(WindowListEntry).toBool()) {
            menu->removeAction(old);
            delete old;
        }
    }
    const QList<QMdiSubWindow *> children = MdiArea->subWindowList();
    if (!children.isEmpty() && !menu->actions().isEmpty()) {
        menu->addSeparator()->setProperty(WindowListEntry, true);
    }
    int number = 0;
    for (QMdiSubWindow *child : children) {
        QString title = child->windowTitle();
        title.replace(u'&', QStringLiteral("&&"));
        QAction *entry = menu->addAction(QStringLiteral("&%1 %2").arg(++number).arg(title));
        entry->setProperty(WindowListEntry, true);
        entry->setCheckable(true);
        entry->setChecked(child == MdiArea->currentSubWindow());
        QPointer<QMdiSubWindow> target(child);
        connect(entry, &QAction::triggered, this, [this, target] {
            if (target) { MdiArea->setActiveSubWindow(target); }
        });
    }
}

// The menu shows a user only their rights, but a command may come another way (a key, another
// window, a menu built before the rights changed): it runs only while it is among them.
bool TFrUtama::mayRun(int tag)
{
    try {
        if (Rights::mayRun(DM->MyStock, MyUser, tag)) { return true; }
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrUtama: hak menu"), .work = DbError::Work::Read});
        return false;
    }
    Messages::warning(QStringLiteral("Anda tidak berhak menjalankan menu ini !"), QStringLiteral("Peringatan"));
    return false;
}

void TFrUtama::MyAppHandler(int tag)
{
    if (!mayRun(tag)) { return; }
    if (tag == ReLoginCommand) {
        ReLogin();
        return;
    }
    if (tag == ExitCommand) {
        close();
        return;
    }
    const WindowRegistry::Entry *entry = WindowRegistry::find(tag);
    if (!entry) { return; }
    QWidget *window = entry->create(this);
    if (!window) { return; }
    MySkin->apply(window);
    if (entry->kind == WindowRegistry::Kind::Child) {
        openMdiChild(*MdiArea, window);
        return;
    }
    // The dialog may free itself on closing; whatever is left is freed here.
    QPointer<QWidget> guard(window);
    if (auto *dialog = qobject_cast<QDialog *>(window)) { execModal(*dialog); }
    delete guard.data();
}

void TFrUtama::closeAllChildren()
{
    const QList<QMdiSubWindow *> children = MdiArea->subWindowList(QMdiArea::CreationOrder);
    for (auto it = children.crbegin(); it != children.crend(); ++it) { (*it)->close(); }
}

bool TFrUtama::closeUserWindows()
{
    const QList<QMdiSubWindow *> children = MdiArea->subWindowList(QMdiArea::CreationOrder);
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        QMdiSubWindow *frame = *it;
        if (auto *window = dynamic_cast<LeavesOnLogout *>(frame->widget())) {
            const QString work = window->unfinishedWork();
            if (!work.isEmpty()
                && !Messages::ask(work + QStringLiteral(".\nTutup dan login ulang ?"), QStringLiteral("Peringatan"), false,
                                  Messages::Icon::Warning)) {
                return false;
            }
            window->leaveForLogout();
        }
        if (!frame->close()) { return false; }
    }
    return true;
}

void TFrUtama::CekUser()
{
    if (!CekPeriodeUser(MyUser)) {
        // A user without a period works in none: the previous user's period does not carry over.
        MyBulan.clear();
        MyTahun.clear();
        MyTglPeriode = QDate();
        setPanelText(2, QStringLiteral("Periode"));
        return;
    }
    setPanelText(2, QStringLiteral("Periode ") + MyBulan + u'/' + MyTahun);
    MyTglPeriode = QDate(MyTahun.toInt(), MyBulan.toInt(), 1);
}

void TFrUtama::EndProgram()
{
    m_ending = true;
    emit programEnded();
    close();
}

// SA, leaving when the last backup is older than the days set, is asked whether to take one now.
void TFrUtama::remindOfBackup()
{
    if (MyUser.compare(Rights::Administrator, Qt::CaseInsensitive) != 0) { return; }
    try {
        if (!Backup::reminderDue(DM->MyStock, QDateTime::currentDateTime())) { return; }
        const Backup::Reminder reminder = Backup::reminder(DM->MyStock);
        const QString last = reminder.last.isValid()
                                 ? QStringLiteral("Backup data terakhir %1, lebih dari %2 hari yang lalu.")
                                       .arg(reminder.last.toString(QStringLiteral("dd/MM/yyyy")))
                                       .arg(reminder.days)
                                 : QStringLiteral("Data belum pernah di-backup.");
        if (!Messages::ask(last + QStringLiteral("\nBackup sekarang ?"), QStringLiteral("Backup Data"), true)) { return; }
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrUtama: pengingat backup"), .work = DbError::Work::Read});
        return;
    }
    MyAppHandler(BackupCommand);
}

void TFrUtama::closeEvent(QCloseEvent *event)
{
    if (m_ending) {
        event->accept();
        return;
    }
    if (Messages::show({QStringLiteral("Anda mau keluar Program ?"), QStringLiteral("Peringatan"), Messages::Icon::Stop,
                        Messages::Yes | Messages::No, Messages::No})
        == Messages::Yes) {
        remindOfBackup();
        event->accept();
        return;
    }
    event->ignore();
}

#include "shell/FrmUtama.h"

#include "app/MyGlobal.h"
#include "data/MyProcedure.h"
#include "platform/core/Messages.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Skin.h"
#include "shell/frmLogin.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QStatusBar>

TFrUtama *FrUtama = nullptr;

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
    for (;;) {
        setWindowTitle(MyKoneksi.value(1));
        TfrLogin login(this);
        MySkin->apply(&login);
        if (execModal(login) != QDialog::Accepted) {
            if (relogin == 0) { EndProgram(); }
            return;
        }
        // MyUser changes only on success, so that a failed re-login that is then cancelled
        // leaves the previous user working.
        const QString user = login.NamaUser->text().toUpper();
        if (CekPassword(user, login.KUNCI->text())) {
            MyUser = user;
            break;
        }
        Messages::info(QStringLiteral("User/Password Tidak Lengkap..."));
    }
    BuildMenu();
    setPanelText(1, QStringLiteral("Username : ") + MyUser);
    CekUser();
}

void TFrUtama::ReLogin()
{
    relogin = 1;
    FormShow();
}

void TFrUtama::BuildMenu()
{
}

void TFrUtama::CekUser()
{
    if (!CekPeriodeUser(MyUser)) { return; }
    setPanelText(2, QStringLiteral("Periode ") + MyBulan + u'/' + MyTahun);
    MyTglPeriode = QDate(MyTahun.toInt(), MyBulan.toInt(), 1);
}

void TFrUtama::EndProgram()
{
    m_ending = true;
    emit programEnded();
    close();
}

void TFrUtama::closeEvent(QCloseEvent *event)
{
    if (m_ending
        || Messages::show({QStringLiteral("Anda mau keluar Program ?"), QStringLiteral("Peringatan"),
                           Messages::Icon::Stop, Messages::Yes | Messages::No, Messages::No})
               == Messages::Yes) {
        event->accept();
        return;
    }
    event->ignore();
}

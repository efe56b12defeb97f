/*
 * Opens the main window and answers its login dialog with an Unshown script that fills in the user
 * name and password. It then waits until relogin is 0 and the menu bar has actions. open() runs a
 * command through the main window's handler and detects a new MDI child by comparing the current
 * subwindow and the count before and after.
 */
#include "support/ProgramWindow.h"

#include "shell/FrmUtama.h"
#include "shell/frmLogin.h"
#include "support/DialogScript.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

ProgramWindow::ProgramWindow(const QString &user, const QString &password) : m_main(std::make_unique<TFrUtama>())
{
    {
        // The enclosing block ends the login script, restoring the earlier hook, before the
        // constructor returns; any other dialog during login is rejected.
        DialogScript login(DialogScript::Unshown, [&](QDialog &d) {
            auto *l = qobject_cast<TfrLogin *>(&d);
            if (!l) { return int(QDialog::Rejected); }
            l->NamaUser->setText(user);
            l->KUNCI->setText(password);
            return int(QDialog::Accepted);
        });
        showActive(*m_main);
        if (!QTest::qWaitFor([&] { return m_main->relogin == 0 && !m_main->menuBar()->actions().isEmpty(); })) {
            QTest::qFail(qPrintable(QStringLiteral("%1 did not log in").arg(user)), __FILE__, __LINE__);
        }
    }
}

ProgramWindow::~ProgramWindow()
{
    if (!m_main) { return; }
    m_main->EndProgram();
    m_main.reset();
}

QWidget *ProgramWindow::open(int command)
{
    QMdiSubWindow *before = m_main->MdiArea->currentSubWindow();
    const int count = openWindows();
    m_main->MyAppHandler(command);
    QMdiSubWindow *frame = m_main->MdiArea->currentSubWindow();
    // Returns null only when neither the current frame nor the window count changed, so a command
    // that activates a different existing child still returns it.
    if (!frame || (frame == before && openWindows() == count)) { return nullptr; }
    // Let the window area finish maximising and activating the child, as the event loop does
    // for a user before the first key.
    QApplication::setActiveWindow(m_main.get());
    (void)QTest::qWaitForWindowActive(m_main.get());
    QTest::qWait(20);
    return frame->widget();
}

QMdiSubWindow *ProgramWindow::frameOf(const QWidget *window) const
{
    for (QMdiSubWindow *frame : m_main->MdiArea->subWindowList()) {
        if (frame->widget() == window) { return frame; }
    }
    return nullptr;
}

int ProgramWindow::openWindows() const
{
    return int(m_main->MdiArea->subWindowList().size());
}

#pragma once
// The main window: the MDI frame with the status bar (user, working period) and the menu built
// per user from dbFlmenu. Showing it runs the login; cancelling the first login ends the program,
// cancelling a re-login keeps the user. Menu commands open their windows through WindowRegistry.
#include <QMainWindow>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QStatusBar;

class TFrUtama : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrUtama(QWidget *parent = nullptr);
    ~TFrUtama() override;

    QMdiArea *MdiArea;
    QStatusBar *StatusBar1;
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);

    // 0 until the first login succeeded and the menu exists; 1 for a re-login.
    int relogin = 0;

    // Login until it succeeds or is cancelled, then the menu, the status bar and the period.
    void FormShow();
    // The windows of the user who leaves close first (closeUserWindows); then the login.
    void ReLogin();
    void CekUser();
    // Opens the window of menu command `tag`; 3 logs in again, 4 closes the program. A command
    // that is not among the logged-in user's rights is refused, however it was reached.
    void MyAppHandler(int tag);
    // Closes every MDI child, the most recent first.
    void closeAllChildren();
    // Closes every MDI child, the most recent first, without the windows' own questions; a window
    // with unfinished work asks the user first. False when a window stays open (the user said No,
    // or it would not close): the windows after it stay open too.
    bool closeUserWindows();
    // Closing without the question, when the program cannot go on.
    void EndProgram();
    bool isEnding() const { return m_ending; }

    // The top-level "Window" menu with the list of open children (null without one).
    QMenu *windowMenu() const;

signals:
    // The first login was cancelled: the program ends.
    void programEnded();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateSkin();
    bool mayRun(int tag);
    void BuildMenu();
    void fillWindowMenu(QMenu *menu);
    void remindOfBackup();

    QLabel *m_panels[3];
    bool m_shownOnce = false;
    bool m_ending = false;
};

extern TFrUtama *FrUtama;

#pragma once
// The main window: the MDI frame with the status bar (user, working period). Showing it runs the
// login; cancelling the first login ends the program, cancelling a re-login keeps the user.
#include <QMainWindow>

class QLabel;
class QMdiArea;
class QStatusBar;

class TFrUtama : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrUtama(QWidget *parent = nullptr);

    QMdiArea *MdiArea;
    QStatusBar *StatusBar1;
    QString panelText(int panel) const;

    // 0 until the first login succeeded and the menu exists; 1 for a re-login.
    int relogin = 0;

    // Login until it succeeds or is cancelled, then the menu, the status bar and the period.
    void FormShow();
    void ReLogin();
    void CekUser();
    // Closing without the question, when the program cannot go on.
    void EndProgram();
    bool isEnding() const { return m_ending; }

signals:
    // The first login was cancelled: the program ends.
    void programEnded();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateSkin();
    void BuildMenu();
    void setPanelText(int panel, const QString &text);

    QLabel *m_panels[3];
    bool m_shownOnce = false;
    bool m_ending = false;
};

extern TFrUtama *FrUtama;

#pragma once
// Windows opened as the program opens them: the main window shown and a user logged in through
// its login dialog, each menu command run through the main window's command handler, an MDI child
// maximised in the window area and active.
//
//   ProgramWindow program;                       // SA with the fixture's password
//   auto *w = program.open<TFrBeli>(21);         // the purchase window, as the menu opens it
//
// A command that opens a modal dialog runs inside open(): script it with a DialogScript first.
// The destructor closes every window without the program's exit question.
#include <QString>
#include <QWidget>
#include <memory>

class QMdiSubWindow;
class TFrUtama;

class ProgramWindow {
public:
    explicit ProgramWindow(const QString &user = QStringLiteral("SA"), const QString &password = QStringLiteral("sa-secret"));
    ~ProgramWindow();
    ProgramWindow(const ProgramWindow &) = delete;
    ProgramWindow &operator=(const ProgramWindow &) = delete;

    TFrUtama &main() { return *m_main; }

    // Runs menu command `command`; the MDI child it opened, or null when it opened none.
    QWidget *open(int command);
    template <class W> W *open(int command) { return dynamic_cast<W *>(open(command)); }

    // The frame of the window area that holds `window`; null when it has none.
    QMdiSubWindow *frameOf(const QWidget *window) const;
    // MDI children still open.
    int openWindows() const;

private:
    std::unique_ptr<TFrUtama> m_main;
};

// One window opened by its command, with the program around it: for tests that work in one window.
// The window belongs to the window area; release() only hands out the pointer (the window may close).
template <class W> struct ProgramChild {
    std::unique_ptr<ProgramWindow> program;
    W *window = nullptr;

    W *operator->() const { return window; }
    W &operator*() const { return *window; }
    W *get() const { return window; }
    W *release() const { return window; }
};

// The window of `command` as the menu opens it; a window that does not open ends the test program.
template <class W> ProgramChild<W> openInProgram(int command)
{
    ProgramChild<W> opened{std::make_unique<ProgramWindow>()};
    opened.window = opened.program->template open<W>(command);
    if (!opened.window) { qFatal("command %d opened no window of the expected class", command); }
    return opened;
}

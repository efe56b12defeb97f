#pragma once
// Takes the user's place at every modal dialog shown through execModal while it lives, and puts
// back the script that was there before when it goes out of scope.
//
//   DialogScript script([&](QDialog &d) { QTest::keyClick(d.focusWidget(), Qt::Key_Escape); });
//       each dialog is shown and made active, then played; execModal answers its result()
//   DialogScript script(DialogScript::Unshown, [&](QDialog &d) { return int(QDialog::Rejected); });
//       each dialog is handed over as it is; the script answers for it (and may show it itself)
#include <QDialog>
#include <functional>

// Shows a window, makes it the active one and waits until it is, so that keys go to it.
void showActive(QWidget &window);

// For a test's cleanup: waits a moment for the windows to close, then deletes every top-level
// window still there (a failed test may leave one), so that the next test starts clean. True when
// none was left.
bool noWindowLeft(int waitMs = 1000);

class DialogScript {
public:
    using Play = std::function<void(QDialog &)>;
    using Answer = std::function<int(QDialog &)>;
    enum UnshownTag { Unshown };

    explicit DialogScript(Play play);
    DialogScript(UnshownTag, Answer answer);
    ~DialogScript();
    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    // Dialogs that came to the script so far.
    int shown() const { return m_shown; }

private:
    std::function<int(QDialog &)> m_previous;
    int m_shown = 0;
};

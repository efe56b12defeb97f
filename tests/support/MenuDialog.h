#pragma once
// A modal window of the menu (a report's range dialog, the recalculation, ...) reached as a clerk
// reaches it: its command run through the program's command handler, the test playing the user
// at the dialog while it is open.
//
//   ProgramWindow program;
//   QCOMPARE(playMenuDialog<TFrReportJual>(program, 31, [&](TFrReportJual &w) { ... }), 1);
//
// Dialogs that the played one opens in turn (lookups, the preview) come to the play as well
// unless a DialogScript made inside the play takes them; one of another class is cancelled.
#include "support/DialogScript.h"
#include "support/ProgramWindow.h"

#include <QtTest>
#include <functional>

// Runs `command` with `play` at the dialog it opens; the number of dialogs of class D played.
// The dialog is cancelled after the play when the play left it open.
template <class D> int playMenuDialog(ProgramWindow &program, int command, const std::function<void(D &)> &play)
{
    int played = 0;
    DialogScript script([&](QDialog &d) {
        auto *dialog = dynamic_cast<D *>(&d);
        if (!dialog) {
            d.reject();
            return;
        }
        ++played;
        play(*dialog);
        if (d.isVisible()) { d.reject(); }
    });
    if (program.open(command)) { QTest::qFail("the command opened a window in the window area", __FILE__, __LINE__); }
    return played;
}

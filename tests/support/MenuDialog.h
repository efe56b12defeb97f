#pragma once
// Modal dialogs reached as a clerk reaches them, the test playing the user while each is open:
// a dialog of the menu (a report's range dialog, the recalculation, ...) through the program's
// command handler, or a dialog that a button of a window opens.
//
//   ProgramWindow program;
//   QCOMPARE(playMenuDialog<TFrReportJual>(program, 32, [&](TFrReportJual &w) { ... }), 1);
//   QCOMPARE(playDialog<TFrSubCetakPPN>([&] { list->BtSetting->click(); }, [&](TFrSubCetakPPN &d) { ... }), 1);
//   const QList<report::ReportPage> pages = previewOf([&] { w->Cetak->click(); });
//
// Dialogs that the played one opens in turn (lookups, the preview) come to the play as well
// unless a DialogScript made inside the play takes them; one of another class is cancelled.
#include "shell/frmPreview.h"
#include "support/DialogScript.h"
#include "support/ProgramWindow.h"

#include <QtTest>
#include <functional>

// Runs `open` with `play` at each dialog of class D it shows; the number of them played. A dialog
// the play leaves open is cancelled after it.
template <class D> int playDialog(const std::function<void()> &open, const std::function<void(D &)> &play)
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
    open();
    return played;
}

// The same for the dialog of menu command `command`.
template <class D> int playMenuDialog(ProgramWindow &program, int command, const std::function<void(D &)> &play)
{
    return playDialog<D>(
        [&] {
            if (program.open(command)) { QTest::qFail("the command opened a window in the window area", __FILE__, __LINE__); }
        },
        play);
}

// The pages of the preview that `click` opens, once laid out; the preview is closed again.
inline QList<report::ReportPage> previewOf(const std::function<void()> &click)
{
    QList<report::ReportPage> pages;
    DialogScript script([&](QDialog &d) {
        auto *preview = qobject_cast<TfmPreview *>(&d);
        if (preview && QTest::qWaitFor([&] { return preview->pageCount() > 0 && !preview->isGenerating(); })) {
            pages = preview->pages();
        }
        d.reject();
    });
    click();
    return pages;
}

#pragma once
// A window opened as an MDI child, as every family's window opens: maximised in its frame, freed
// when closed, and its frame goes with it however it closes (its own Escape or leave button as
// well as the frame's close box).
#include <QString>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

QMdiSubWindow *openMdiChild(QMdiArea &area, QWidget *window);

// A window of the window area that a change of user closes and that would otherwise ask before it
// goes, or hold work not yet finished. The user is asked about that work first; the window then
// leaves it as its own finishing key would and closes without its own questions.
class LeavesOnLogout {
public:
    virtual ~LeavesOnLogout() = default;
    // The unfinished work in a sentence for the question ("Dokumen Pembelian No. ... belum
    // selesai"); empty when there is none.
    virtual QString unfinishedWork() const { return QString(); }
    // Leaves the work; the window's next close asks nothing.
    virtual void leaveForLogout() = 0;
};

/*
 * Sends modal dialogs through one replaceable hook kept in a function-local static. execModal
 * calls the hook when one is set and exec() otherwise, and setModalHook swaps in a new hook and
 * returns the old one.
 */
#include "platform/ui/Dialogs.h"

#include <QDialog>
#include <QScreen>

namespace {
ModalHook &currentHook()
{
    static ModalHook hook;
    return hook;
}
} // namespace

int execModal(QDialog &dialog)
{
    // Copied, so that a hook may replace itself while it runs.
    if (ModalHook hook = currentHook()) { return hook(dialog); }
    return dialog.exec();
}

ModalHook setModalHook(ModalHook hook)
{
    ModalHook old = std::move(currentHook());
    currentHook() = std::move(hook);
    return old;
}

void centerOnScreen(QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen) { return; }
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

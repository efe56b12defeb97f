#pragma once
// Every modal dialog of the program is shown through execModal, so that a test can take the
// place of the user: with a hook set, the hook gets the dialog instead of exec() and returns the
// result (it may show the dialog, type into it with QTest and click its buttons).
#include <functional>

class QDialog;
class QWidget;

using ModalHook = std::function<int(QDialog &)>;

int execModal(QDialog &dialog);
// Installs `hook` (empty: exec() again) and returns the one it replaces.
ModalHook setModalHook(ModalHook hook);

// Places a top-level window in the middle of its screen's available area.
void centerOnScreen(QWidget &window);

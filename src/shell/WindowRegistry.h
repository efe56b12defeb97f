#pragma once
// The windows behind the menu's command numbers. Each window family registers its numbers with a
// factory and the way the window opens; the main window only asks the registry, so a new family
// never touches the main window. A number nobody registered opens nothing.
#include <functional>

class QWidget;

namespace WindowRegistry {

enum class Kind {
    Modal,   // created per use, shown modally, freed afterwards (a QDialog)
    Child    // a new MDI child on every click, maximised, freed when closed
};

// Creates the window; `mainWindow` is the MDI frame (a modal dialog's parent).
using Factory = std::function<QWidget *(QWidget *mainWindow)>;

struct Entry {
    Kind kind = Kind::Modal;
    Factory create;
};

// Registers (or replaces) the window of `command`.
void add(int command, Kind kind, Factory create);
void remove(int command);
// Null when `command` has no window.
const Entry *find(int command);

} // namespace WindowRegistry

// The administration windows of the main menu; the other families register themselves from
// their own folders, all called by the start-up.
void registerShellWindows();

// Linked whole into every window test (the window support is an object library): every fresh
// database of a window test also has the window families behind the menu's numbers registered,
// as the program's start-up registers them.
#include "app/ui/Startup.h"
#include "support/TestDb.h"

namespace {
const bool windowsRegistered = [] {
    TestDb::setRegistration(&Startup::registerProgram);
    return true;
}();
}

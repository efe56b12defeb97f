#pragma once
// The program's start-up: splash, main window, data module, the database, the first-start SA
// password, then the message loop. main() only calls run().
#include <QString>

namespace Startup {

int run(int argc, char **argv);

// Registers the server procedures and every window family behind the menu's numbers. run()
// calls it first; tests that open windows by command number call it too.
void registerProgram();

// Connects DM to the chosen database (creating the schema of an empty one) and loads the firm
// identity. On failure shows "Database tidak dapat dibuka: …" naming the database (never a
// password) and returns false.
bool connectDatabase(const QString &argument);

}

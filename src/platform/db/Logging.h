#pragma once
// The program's logging categories, declared once here, in the lowest layer, so that every layer
// logs into the same ones:
//   kelvora.db       a database failure: where the program was, where the database failed, and
//                    the database's own text (what the user is told stays short)
//   kelvora.program  any other failure the program tells the user about
//   kelvora.focus    every focus move with its reason (debug only: "kelvora.focus.debug=true")
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDb)
Q_DECLARE_LOGGING_CATEGORY(lcProgram)
Q_DECLARE_LOGGING_CATEGORY(lcFocus)

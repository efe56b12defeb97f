/*
 * Defines the three logging categories the header declares; kelvora.focus logs only warnings and
 * above unless its lower levels are switched on.
 */
#include "platform/db/Logging.h"

Q_LOGGING_CATEGORY(lcDb, "kelvora.db")
Q_LOGGING_CATEGORY(lcProgram, "kelvora.program")
Q_LOGGING_CATEGORY(lcFocus, "kelvora.focus", QtWarningMsg)

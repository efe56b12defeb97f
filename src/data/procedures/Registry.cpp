#include "data/procedures/Procedures.h"
#include "platform/db/StoredProc.h"

// Each group of server procedures adds a register function here.
void Procedures::registerBuiltins()
{
    registerDocumentLineProcedures();
    registerItemProcedures();
    registerCheckProcedures();
    registerOpeningStockProcedures();
    registerRecalculationProcedures();
    registerStockInfoProcedures();
    registerMasterProcedures();
}

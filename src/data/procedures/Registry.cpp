#include "data/procedures/Procedures.h"

// Each group of server procedures adds a register function here.
void registerServerProcedures()
{
    registerDocumentLineProcedures();
    registerItemProcedures();
    registerCheckProcedures();
    registerOpeningStockProcedures();
    registerRecalculationProcedures();
    registerStockInfoProcedures();
    registerMasterProcedures();
    registerReportProcedures();
    registerPriceListProcedures();
    registerReceivableProcedures();
    registerTaxInvoiceProcedures();
    registerPackingListProcedures();
}

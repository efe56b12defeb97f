#pragma once
// Registration of the program's server procedures, one function per group.

// Registers every server procedure of the program; the start-up, the admin tool, the tests and
// the benchmarks call it before the first procedure call. Calling it again does no harm.
void registerServerProcedures();

void registerDocumentLineProcedures();
void registerItemProcedures();
void registerCheckProcedures();
void registerOpeningStockProcedures();
void registerRecalculationProcedures();
void registerStockInfoProcedures();
void registerMasterProcedures();
void registerReportProcedures();
void registerPriceListProcedures();
void registerReceivableProcedures();
void registerTaxInvoiceProcedures();
void registerPackingListProcedures();

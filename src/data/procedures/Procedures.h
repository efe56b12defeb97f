#pragma once
// Registration of the program's server procedures, one function per group (Registry.cpp calls them).
void registerDocumentLineProcedures();
void registerItemProcedures();
void registerCheckProcedures();
void registerOpeningStockProcedures();
void registerRecalculationProcedures();
void registerStockInfoProcedures();
void registerMasterProcedures();

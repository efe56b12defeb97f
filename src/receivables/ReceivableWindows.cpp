/*
 * Registers the receivables windows with the window registry: id 29 creates a parentless MDI
 * child, id 39 a modal report parented to the main window.
 */
#include "receivables/ReceivableWindows.h"

#include "receivables/FrmJatuhTempoCust.h"
#include "receivables/FrmReportJatuhTempoCust.h"
#include "shell/WindowRegistry.h"

void registerReceivableWindows()
{
    using WindowRegistry::Kind;
    WindowRegistry::add(29, Kind::Child, [](QWidget *) { return new TFrJatuhTempoCust; });
    WindowRegistry::add(39, Kind::Modal, [](QWidget *main) { return new TFrReportJatuhTempoCust(main); });
}

/*
 * Registers two windows by number: 29 as a child window built without a parent, 39 as a modal
 * window given the main window.
 */
#include "app/ui/ReceivableWindows.h"

#include "reports/FrmReportJatuhTempoCust.h"
#include "shell/WindowRegistry.h"
#include "trading/FrmJatuhTempoCust.h"

void registerReceivableWindows()
{
    using WindowRegistry::Kind;
    WindowRegistry::add(29, Kind::Child, [](QWidget *) { return new TFrJatuhTempoCust; });
    WindowRegistry::add(39, Kind::Modal, [](QWidget *main) { return new TFrReportJatuhTempoCust(main); });
}

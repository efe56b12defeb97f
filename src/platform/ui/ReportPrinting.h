#pragma once
// Laid-out report pages to a printer the user chooses in the print dialog.
#include "platform/report/ReportPage.h"

class QWidget;

namespace report {

// Shows the print dialog (through execModal) and prints the chosen pages on the whole paper.
// Answers false when the user cancels or the printer refuses.
bool printPages(const QList<ReportPage> &pages, QWidget *parent);

} // namespace report

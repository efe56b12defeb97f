#pragma once
// The report and inquiry windows of the main menu (the transaction reports, the stock inquiry and
// the latest price list), registered by the start-up.
void registerReportWindows();

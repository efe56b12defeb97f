#pragma once
// The customer receivables windows of the main menu: the due-date and payment window (29, an MDI
// child) and the receivables report (39, modal). Called by the start-up.
void registerReceivableWindows();

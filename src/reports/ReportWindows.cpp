/*
 * Adds each transaction report descriptor as a modal menu command, plus two child windows under
 * the fixed numbers 41 and 43.
 */
#include "reports/ReportWindows.h"

#include "reports/FrmDaftarHargaTerakhir.h"
#include "reports/FrmInfo.h"
#include "reports/FrmTransactionReport.h"
#include "shell/WindowRegistry.h"

void registerReportWindows()
{
    using WindowRegistry::Kind;
    for (const TransactionReportKind *kind : transactionReportKinds()) {
        // The lambda keeps a pointer into the static descriptor table and creates a new window,
        // parented to main, on each call.
        WindowRegistry::add(kind->menuNumber, Kind::Modal, [kind](QWidget *main) { return kind->create(main); });
    }
    WindowRegistry::add(41, Kind::Child, [](QWidget *) { return new TFrInfo; });
    WindowRegistry::add(43, Kind::Child, [](QWidget *) { return new TFrDaftarHargaTerakhir; });
}

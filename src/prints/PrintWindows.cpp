/*
 * Registers the tax-invoice window under its registry id. It also reads one sale's print rows
 * together with the firm's print texts, and turns a database error or an empty result into a
 * message and a false return.
 */
#include "prints/PrintWindows.h"

#include "data/MyModul.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "prints/FrmCetakPPN.h"
#include "shell/WindowRegistry.h"

void registerPrintWindows()
{
    WindowRegistry::add(391, WindowRegistry::Kind::Child, [](QWidget *) { return new TFrCetakPPN; });
}

bool readSalePrint(const QStringList &sql, const QString &noBukti, Query &rows, FirmPrintTexts &firm)
{
    try {
        rows.prepare(sql, {noBukti}).open();
        firm = readFirmPrintTexts(DM->MyStock);
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("cetak ") + noBukti, .work = DbError::Work::Read});
        return false;
    }
    // firm has already been filled here, even when the function returns false for an empty sale.
    if (rows.isEmpty()) {
        Messages::info(QStringLiteral("Data Kosong..."));
        return false;
    }
    return true;
}

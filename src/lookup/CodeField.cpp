/*
 * Turns a typed code into a taken row. enter looks the code up in the field's table, and
 * enterFound lets the window's own finder try it; both fall back on the lookup dialog, which pick
 * and pickCode open directly. Every path opens the lookup through showLookup, which sets the
 * global BrowsMode before it builds the dialog.
 */
#include "lookup/CodeField.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/MyProcedure.h"
#include "lookup/FrmBrows.h"
#include "platform/ui/Dialogs.h"

namespace {

enum class Outcome { Picked, NoRow, Cancelled };

// Shows the lookup of `field`; a picked row goes to `take` before the dialog goes.
Outcome showLookup(QWidget *parent, const CodeField &field, const QString &typed, const CodeField::TakeRow &take,
                   const CodeField::Prepare &prepare)
{
    // Set before the dialog is built, since the dialog reads BrowsMode when it first shows.
    BrowsMode = field.mode;
    TFrBrows lookup(parent);
    lookup.CariText = typed;
    lookup.Param1 = field.param;
    lookup.JenisBrg = field.kind;
    if (prepare) { prepare(lookup); }
    // A dialog that finds no list for its mode rejects itself, so it arrives here as Cancelled.
    if (execModal(lookup) != QDialog::Accepted) { return Outcome::Cancelled; }
    if (lookup.QuBrows.isEmpty()) { return Outcome::NoRow; }
    take(lookup.QuBrows);
    return Outcome::Picked;
}

} // namespace

bool CodeField::enter(QWidget *parent, const QString &typed, const TakeRow &take, const Prepare &prepare) const
{
    // A code that CariKode finds is handed over in DM->QuCari, and the lookup does not open.
    if (!typed.isEmpty() && CariKode(table, column, typed)) {
        take(DM->QuCari);
        return true;
    }
    return pick(parent, typed, take, prepare);
}

bool CodeField::enterFound(QWidget *parent, const QString &typed, const FindCode &find) const
{
    if (!typed.isEmpty() && find(typed)) { return true; }
    const std::optional<QString> picked = pickCode(parent, typed);
    // A cancel and an OK without a row both answer false without calling `find`.
    return picked && !picked->isEmpty() && find(*picked);
}

bool CodeField::pick(QWidget *parent, const QString &typed, const TakeRow &take, const Prepare &prepare) const
{
    return showLookup(parent, *this, typed, take, prepare) == Outcome::Picked;
}

std::optional<QString> CodeField::pickCode(QWidget *parent, const QString &typed, const Prepare &prepare) const
{
    QString code;
    switch (showLookup(parent, *this, typed, [&](const DataSet &row) { code = codeOf(row); }, prepare)) {
    case Outcome::Cancelled: return std::nullopt;
    case Outcome::NoRow: return QString();
    case Outcome::Picked: break;
    }
    return code;
}

QString CodeField::codeOf(const DataSet &row) const
{
    return row.fieldByName(column).asString();
}

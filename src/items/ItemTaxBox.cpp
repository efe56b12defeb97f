/*
 * Shows and edits an item's tax fields in a group box. load fills them from an item row and clear
 * resets them to their defaults. check asks TaxIdentity whether the code may be saved, and save
 * stores the three values through the item-tax stored procedure.
 */
#include "items/ItemTaxBox.h"

#include "data/MyModul.h"
#include "data/procedures/TaxIdentity.h"
#include "platform/core/Messages.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

ItemTaxBox::ItemTaxBox(QWidget *parent) : QGroupBox(QStringLiteral("Pajak (Faktur Pajak)"), parent)
{
    JenisPajak = new QComboBox(this);
    JenisPajak->setObjectName(QStringLiteral("JenisPajak"));
    JenisPajak->addItem(QStringLiteral("A - Barang"), QStringLiteral("A"));
    JenisPajak->addItem(QStringLiteral("B - Jasa"), QStringLiteral("B"));
    KodePajak = new QLineEdit(this);
    KodePajak->setObjectName(QStringLiteral("KodePajak"));
    KodePajak->setMaxLength(6);
    // The validator takes anything from zero up to six digits, so a partial code like "12" can be
    // typed; check decides whether it may be saved.
    KodePajak->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), KodePajak));
    Mewah = new QCheckBox(QStringLiteral("Barang Mewah (PPN atas harga penuh)"), this);
    Mewah->setObjectName(QStringLiteral("Mewah"));
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Jenis"), JenisPajak);
    form->addRow(QStringLiteral("Kode Barang/Jasa (6 angka)"), KodePajak);
    form->addRow(Mewah);
    clear();
}

void ItemTaxBox::load(const DataSet &row)
{
    // The stored value is trimmed and uppercased before it is matched against the combo's data "A"
    // or "B". An unknown or empty value gives -1, which falls back to index 0, "A - Barang".
    const int index = JenisPajak->findData(row.fieldByName(QStringLiteral("JenisPajak")).asString().trimmed().toUpper());
    JenisPajak->setCurrentIndex(std::max(0, index));
    const QString code = row.fieldByName(QStringLiteral("KodePajak")).asString().trimmed();
    // An empty stored code shows as six zeros, the same default that clear() writes.
    KodePajak->setText(code.isEmpty() ? QStringLiteral("000000") : code);
    Mewah->setChecked(row.fieldByName(QStringLiteral("Mewah")).asInteger() != 0);
}

void ItemTaxBox::clear()
{
    JenisPajak->setCurrentIndex(0);
    KodePajak->setText(QStringLiteral("000000"));
    Mewah->setChecked(false);
}

bool ItemTaxBox::check()
{
    // An empty message from checkGoodsCode means the code passed.
    const QString problem = TaxIdentity::checkGoodsCode(KodePajak->text());
    if (problem.isEmpty()) { return true; }
    Messages::info(problem);
    KodePajak->setFocus();
    return false;
}

bool ItemTaxBox::save(const QString &jenisBrg, const QString &code)
{
    namespace P = TaxIdentity::ItemTaxParam;
    StoredProc sp(DM->MyStock, TaxIdentity::itemTaxSignature());
    sp.setParam(P::JenisBrg, jenisBrg);
    sp.setParam(P::Kode, code);
    sp.setParam(P::JenisPajak, JenisPajak->currentData().toString());
    sp.setParam(P::KodePajak, KodePajak->text());
    sp.setParam(P::Mewah, Mewah->isChecked() ? 1 : 0);
    try {
        sp.execProc();
    } catch (const DbError &e) {
        // The failure is reported with the item code as its place, and the caller gets false.
        Messages::dbFailure(e, {.place = QStringLiteral("pajak barang ") + code});
        return false;
    }
    return true;
}

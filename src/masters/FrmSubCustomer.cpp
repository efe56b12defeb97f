/*
 * Extends the base master dialog with the buyer's tax identity, adding its rows after the base
 * fields. value and setValue map the extra SubField members to their widgets and hand every other
 * field to the base, so the list's save and copy code reach them by meaning. Clear restores the
 * defaults: the first identity kind, the head office TKU, the default country and the ordinary
 * transaction code. Simpan builds a Buyer, stops with the list of problems if there are any,
 * writes the normalised number back into NoID and then saves through the base.
 */
#include "masters/FrmSubCustomer.h"

#include "platform/core/Messages.h"
#include "platform/ui/UpperCase.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

using namespace TaxIdentity;

namespace {

// An edit with an object name and a length limit, created without a form row.
QLineEdit *line(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}

} // namespace

TFrSubCustomer::TFrSubCustomer(TFrMasterList &list, QWidget *parent) : TFrSubMaster(list, parent)
{
    JenisID = new QComboBox(this);
    JenisID->setObjectName(QStringLiteral("JenisID"));
    // Each item shows a caption and stores the stored code as data; value and setValue work only
    // with the data.
    for (IdType type : idTypes()) { JenisID->addItem(idTypeCaption(type), storedIdType(type)); }
    NoID = line(this, "NoID", 30);
    TKU = line(this, "TKU", 6);
    Email = line(this, "Email", 100);
    KodeNegara = line(this, "KodeNegara", 3);
    setUpperCase(KodeNegara);
    KodeTransaksi = new QComboBox(this);
    KodeTransaksi->setObjectName(QStringLiteral("KodeTransaksi"));
    for (const TransactionCode &t : transactionCodes()) {
        // Example: an entry with code 07 shows "07 - " plus its caption, and its data is "07"
        // alone.
        KodeTransaksi->addItem(QStringLiteral("%1 - %2").arg(QLatin1String(t.code), QLatin1String(t.caption)), QLatin1String(t.code));
    }
    InfoTambahan = line(this, "InfoTambahan", 20);
    KodeFasilitas = line(this, "KodeFasilitas", 20);

    auto *heading = new QLabel(QStringLiteral("Identitas Pajak (Faktur Pajak)"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // form() is the base dialog's layout, so these rows follow the credit fields and npwp.
    form()->addRow(heading);
    form()->addRow(QStringLiteral("Jenis Identitas"), JenisID);
    form()->addRow(QStringLiteral("Nomor NPWP / NIK / Identitas"), NoID);
    form()->addRow(QStringLiteral("NITKU (6 angka)"), TKU);
    form()->addRow(QStringLiteral("E-mail"), Email);
    form()->addRow(QStringLiteral("Kode Negara"), KodeNegara);
    form()->addRow(QStringLiteral("Kode Transaksi"), KodeTransaksi);
    form()->addRow(QStringLiteral("Keterangan Tambahan (07/08)"), InfoTambahan);
    form()->addRow(QStringLiteral("Kode Fasilitas (07/08)"), KodeFasilitas);
    // Enter runs down the fields in the order they show, the buttons last.
    setTabOrder(npwp, JenisID);
    // Each step links the previous widget to the next, so Tab follows the form down to Simpan and
    // then Batal.
    QWidget *previous = JenisID;
    for (QWidget *w : std::initializer_list<QWidget *>{NoID, TKU, Email, KodeNegara, KodeTransaksi, InfoTambahan, KodeFasilitas, BitBtn1, BitBtn2}) {
        setTabOrder(previous, w);
        previous = w;
    }
    // A code change switches the facility fields on or off.
    connect(KodeTransaksi, &QComboBox::currentIndexChanged, this, &TFrSubCustomer::showFacilityCodes);
    Clear();
    // Grows the dialog to fit the added rows without narrowing it.
    resize(std::max(width(), sizeHint().width()), sizeHint().height());
}

// Only the plain text tax fields; the two combos return null and are handled separately.
QLineEdit *TFrSubCustomer::taxText(SubField field) const
{
    switch (field) {
    case SubField::NoID: return NoID;
    case SubField::TKU: return TKU;
    case SubField::Email: return Email;
    case SubField::Negara: return KodeNegara;
    case SubField::InfoTambahan: return InfoTambahan;
    case SubField::KodeFasilitas: return KodeFasilitas;
    default: return nullptr;
    }
}

QVariant TFrSubCustomer::value(SubField field) const
{
    // Tax texts are trimmed on reading, unlike the base fields.
    if (QLineEdit *e = taxText(field)) { return e->text().trimmed(); }
    if (field == SubField::JenisID) { return JenisID->currentData().toString(); }
    if (field == SubField::KodeTransaksi) { return KodeTransaksi->currentData().toString(); }
    return TFrSubMaster::value(field);
}

void TFrSubCustomer::setValue(SubField field, const QVariant &value)
{
    if (QLineEdit *e = taxText(field)) {
        e->setText(value.toString().trimmed());
    } else if (field == SubField::JenisID) {
        // An unknown stored kind gives findData -1, and std::max turns that into the first item.
        JenisID->setCurrentIndex(std::max(0, JenisID->findData(storedIdType(idTypeOf(value.toString())))));
    } else if (field == SubField::KodeTransaksi) {
        const int index = KodeTransaksi->findData(value.toString().trimmed());
        // A code not in the list falls back to the ordinary transaction; for example "99" selects
        // OrdinaryTransaction's item.
        KodeTransaksi->setCurrentIndex(index >= 0 ? index : KodeTransaksi->findData(OrdinaryTransaction));
    } else {
        TFrSubMaster::setValue(field, value);
    }
}

void TFrSubCustomer::Clear()
{
    // The base clears the code, name, contact and credit fields first.
    TFrSubMaster::Clear();
    setValue(SubField::JenisID, QString());
    for (QLineEdit *e : {NoID, Email, InfoTambahan, KodeFasilitas}) { e->clear(); }
    TKU->setText(HeadOfficeTku);
    KodeNegara->setText(DefaultCountry);
    setValue(SubField::KodeTransaksi, OrdinaryTransaction);
    // Needed because setting an already selected index emits no currentIndexChanged.
    showFacilityCodes();
}

TaxIdentity::Buyer TFrSubCustomer::buyer() const
{
    // The kind comes from the combo's stored data, and the number is normalised for that kind.
    const IdType type = idTypeOf(value(SubField::JenisID).toString());
    return {.type = type,
            .number = normalisedNumber(type, NoID->text()),
            .tku = TKU->text().trimmed(),
            .country = KodeNegara->text().trimmed(),
            .email = Email->text().trimmed(),
            .trxCode = value(SubField::KodeTransaksi).toString(),
            .addInfo = InfoTambahan->text().trimmed(),
            .facility = KodeFasilitas->text().trimmed()};
}

// The codes of 07 and 08 mean nothing to other transactions.
void TFrSubCustomer::showFacilityCodes()
{
    const QString code = value(SubField::KodeTransaksi).toString();
    // Only "07" and "08" enable the two fields; disabling them keeps any text they hold.
    const bool needed = code == u"07" || code == u"08";
    InfoTambahan->setEnabled(needed);
    KodeFasilitas->setEnabled(needed);
}

void TFrSubCustomer::Simpan()
{
    const Buyer b = buyer();
    const QStringList problems = entryProblems(b);
    // Any problem stops the save; all messages show at once, one per line.
    if (!problems.isEmpty()) {
        Messages::info(problems.join(u'\n'));
        NoID->setFocus();
        return;
    }
    // The normalised number is written back first, because the save reads NoID through value.
    NoID->setText(b.number);
    TFrSubMaster::Simpan();
}

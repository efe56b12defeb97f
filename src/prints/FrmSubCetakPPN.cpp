#include "prints/FrmSubCetakPPN.h"

#include "data/MyModul.h"
#include "data/prints/TaxInvoicePrint.h"
#include "data/procedures/TaxInvoice.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/KeyNav.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

} // namespace

TFrSubCetakPPN::TFrSubCetakPPN(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Setting Faktur Pajak"));
    namaprsh = edit(this, "namaprsh", 80);
    alamat = edit(this, "alamat", 100);
    npwp = edit(this, "npwp", 40);
    namapenandatangan = edit(this, "namapenandatangan", 80);
    kotapenandatangan = edit(this, "kotapenandatangan", 60);
    auto *series = new QGroupBox(QStringLiteral("Nomor Urut Faktur Pajak :"), this);
    nourutpajakdepan = edit(series, "nourutpajakdepan", 30);
    nourutpajakbelakang = edit(series, "nourutpajakbelakang", 20);
    nourutpajakbelakang->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), nourutpajakbelakang));
    BtSimpan = new QPushButton(QStringLiteral("&Simpan"), this);
    BtBatal = new QPushButton(QStringLiteral("&Batal"), this);
    for (QPushButton *b : {BtSimpan, BtBatal}) { b->setAutoDefault(false); }

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Nama (Perusahaan)"), namaprsh);
    fields->addRow(QStringLiteral("Alamat"), alamat);
    fields->addRow(QStringLiteral("NPWP"), npwp);
    fields->addRow(QStringLiteral("Nama Penandatangan \nFaktur"), namapenandatangan);
    fields->addRow(QStringLiteral("Kota Penandatangan \nFaktur"), kotapenandatangan);
    auto *seriesFields = new QFormLayout(series);
    seriesFields->addRow(QStringLiteral("Nomor Depan"), nourutpajakdepan);
    seriesFields->addRow(QStringLiteral("Digit Belakang *)"), nourutpajakbelakang);
    seriesFields->addRow(new QLabel(QStringLiteral("*) Diisi nomor belakang yang nantinya akan bertambah otomatis"), series));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtSimpan);
    buttons->addWidget(BtBatal);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(series);
    layout->addLayout(buttons);
    setMinimumWidth(520);
    setTabChain({namaprsh, alamat, npwp, namapenandatangan, kotapenandatangan, nourutpajakdepan, nourutpajakbelakang, BtSimpan, BtBatal});

    connect(BtSimpan, &QPushButton::clicked, this, &TFrSubCetakPPN::Simpan);
    connect(BtBatal, &QPushButton::clicked, this, &QDialog::reject);
    KeyNav::install(this);
}

QList<QLineEdit *> TFrSubCetakPPN::edits() const
{
    return {namaprsh, alamat, npwp, namapenandatangan, kotapenandatangan, nourutpajakdepan, nourutpajakbelakang};
}

bool TFrSubCetakPPN::Load()
{
    TaxSettings s;
    try {
        s = readTaxSettings(DM->MyStock);
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrSubCetakPPN: baca"), .work = DbError::Work::Read});
        return false;
    }
    const QStringList values{s.namaprsh, s.alamat, s.npwp, s.namapenandatangan, s.kotapenandatangan, s.nourutpajakdepan,
                             s.nourutpajakbelakang};
    for (int i = 0; i < values.size(); ++i) { edits()[i]->setText(values[i].trimmed()); }
    return true;
}

void TFrSubCetakPPN::Simpan()
{
    StoredProc sp(DM->MyStock, parameterPpnSignature());
    int position = ParameterPpnParam::NamaPrsh;
    for (QLineEdit *e : edits()) { sp.setParam(position++, e->text()); }
    try {
        sp.execProc();
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrSubCetakPPN: simpan")});
        return;
    }
    accept();
}

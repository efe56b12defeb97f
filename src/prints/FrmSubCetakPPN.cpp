/*
 * Edits the firm's tax-invoice settings and the table that maps units to tax unit codes. Load
 * fills the nine line edits from readTaxSettings and the grid from dbSatuanPajak, and keeps the
 * loaded unit names. Simpan runs checked, writes the fields through the parameter procedure in
 * edits() order, then saveUnitCodes writes each grid row. saveUnitCodes also sends an empty code
 * for each loaded unit no longer in the grid, so removals are only written when Load filled
 * m_loadedUnits.
 */
#include "prints/FrmSubCetakPPN.h"

#include "data/MyModul.h"
#include "data/prints/TaxInvoicePrint.h"
#include "data/procedures/ProcSql.h"
#include "data/procedures/TaxIdentity.h"
#include "data/procedures/TaxInvoice.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/KeyNav.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Every cell created in code is trimmed and upper-cased, the same form in which checked and
// saveUnitCodes compare units; text typed later is only normalized when it is read.
QTableWidgetItem *unitCell(const QString &text) { return new QTableWidgetItem(text.trimmed().toUpper()); }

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
    // Digits only, and the field may be empty; the label says this trailing part is the number
    // that keeps counting up.
    nourutpajakbelakang->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), nourutpajakbelakang));
    auto *coretax = new QGroupBox(QStringLiteral("Coretax (e-Faktur) :"), this);
    npwp16 = edit(coretax, "npwp16", 20);
    tku = edit(coretax, "tku", 6);
    // At most six digits; checked treats an empty field as the head-office NITKU.
    tku->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), tku));
    SatuanPajak = new QTableWidget(0, 2, coretax);
    SatuanPajak->setObjectName(QStringLiteral("SatuanPajak"));
    SatuanPajak->setHorizontalHeaderLabels({QStringLiteral("Satuan"), QStringLiteral("Kode Satuan Pajak")});
    SatuanPajak->horizontalHeader()->setStretchLastSection(true);
    SatuanPajak->verticalHeader()->hide();
    SatuanPajak->setMinimumHeight(140);
    BtTambahSatuan = new QPushButton(QStringLiteral("Tambah Satuan"), coretax);
    BtHapusSatuan = new QPushButton(QStringLiteral("Hapus Satuan"), coretax);
    BtSimpan = new QPushButton(QStringLiteral("&Simpan"), this);
    BtBatal = new QPushButton(QStringLiteral("&Batal"), this);
    // Without auto-default, pressing Enter in a field does not click Simpan or a unit button.
    for (QPushButton *b : {BtSimpan, BtBatal, BtTambahSatuan, BtHapusSatuan}) { b->setAutoDefault(false); }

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
    auto *coretaxFields = new QFormLayout(coretax);
    coretaxFields->addRow(QStringLiteral("NPWP (16 angka)"), npwp16);
    coretaxFields->addRow(QStringLiteral("NITKU (6 angka, 000000 = pusat)"), tku);
    coretaxFields->addRow(new QLabel(QStringLiteral("Kode satuan pajak (UM.0001 - UM.0039); satuan lain: UM.0033"), coretax));
    coretaxFields->addRow(SatuanPajak);
    auto *unitButtons = new QHBoxLayout;
    unitButtons->addWidget(BtTambahSatuan);
    unitButtons->addWidget(BtHapusSatuan);
    unitButtons->addStretch();
    coretaxFields->addRow(unitButtons);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtSimpan);
    buttons->addWidget(BtBatal);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(series);
    layout->addWidget(coretax);
    layout->addLayout(buttons);
    setMinimumWidth(520);
    setTabChain({namaprsh, alamat, npwp, namapenandatangan, kotapenandatangan, nourutpajakdepan, nourutpajakbelakang, npwp16, tku,
                 SatuanPajak, BtSimpan, BtBatal});

    connect(BtSimpan, &QPushButton::clicked, this, &TFrSubCetakPPN::Simpan);
    connect(BtBatal, &QPushButton::clicked, this, &QDialog::reject);
    // A new row starts with an empty unit and the code for other units, then opens the unit cell
    // so it can be typed at once.
    connect(BtTambahSatuan, &QPushButton::clicked, this, [this] {
        const int row = SatuanPajak->rowCount();
        SatuanPajak->insertRow(row);
        SatuanPajak->setItem(row, 0, unitCell(QString()));
        SatuanPajak->setItem(row, 1, unitCell(TaxIdentity::OtherUnitCode));
        SatuanPajak->setCurrentCell(row, 0);
        SatuanPajak->editItem(SatuanPajak->item(row, 0));
    });
    connect(BtHapusSatuan, &QPushButton::clicked, this, [this] {
        // Removing a row changes only the grid; the database changes when Simpan reaches
        // saveUnitCodes, and the loaded list turns the removal into an empty code.
        if (SatuanPajak->currentRow() >= 0) { SatuanPajak->removeRow(SatuanPajak->currentRow()); }
    });
    KeyNav::install(this);
}

// This order must match the values list in Load and the parameter positions that Simpan counts
// from NamaPrsh, so a new field has to be added in all three places.
QList<QLineEdit *> TFrSubCetakPPN::edits() const
{
    return {namaprsh, alamat, npwp, namapenandatangan, kotapenandatangan, nourutpajakdepan, nourutpajakbelakang, npwp16, tku};
}

bool TFrSubCetakPPN::Load()
{
    TaxSettings s;
    ProcSql::Rows units;
    try {
        // Both reads share one try block, so if either fails nothing is filled in and Load returns
        // false.
        s = readTaxSettings(DM->MyStock);
        units = ProcSql::select(DM->MyStock, QStringLiteral("select Satuan, KodeSatuan from dbSatuanPajak order by Satuan"));
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrSubCetakPPN: baca"), .work = DbError::Work::Read});
        return false;
    }
    const QStringList values{s.namaprsh, s.alamat, s.npwp, s.namapenandatangan, s.kotapenandatangan, s.nourutpajakdepan,
                             s.nourutpajakbelakang, s.npwp16, s.tku};
    // Fills the edits by position from values, which follows the edits() order.
    for (int i = 0; i < values.size(); ++i) { edits()[i]->setText(values[i].trimmed()); }
    SatuanPajak->setRowCount(units.size());
    // The loaded names are kept in the same trimmed upper form as the cells, so saveUnitCodes can
    // compare them with the grid.
    m_loadedUnits.clear();
    for (int row = 0; row < units.size(); ++row) {
        m_loadedUnits << units.text(row, QStringLiteral("Satuan")).trimmed().toUpper();
        SatuanPajak->setItem(row, 0, unitCell(units.text(row, QStringLiteral("Satuan"))));
        SatuanPajak->setItem(row, 1, unitCell(units.text(row, QStringLiteral("KodeSatuan"))));
    }
    return true;
}

bool TFrSubCetakPPN::checked()
{
    QStringList problems;
    // The 16-digit NPWP is checked only when it is filled in, while the NITKU is always checked.
    // Each check returns an empty string on success, and removeAll drops those below.
    if (!npwp16->text().trimmed().isEmpty()) { problems << TaxIdentity::checkFirmNpwp(npwp16->text()); }
    problems << TaxIdentity::checkTku(tku->text().trimmed().isEmpty() ? TaxIdentity::HeadOfficeTku : tku->text());
    QStringList seen;
    for (int row = 0; row < SatuanPajak->rowCount(); ++row) {
        // A cell with no item is treated as empty text.
        const QString unit = SatuanPajak->item(row, 0) ? SatuanPajak->item(row, 0)->text().trimmed().toUpper() : QString();
        const QString code = SatuanPajak->item(row, 1) ? SatuanPajak->item(row, 1)->text().trimmed().toUpper() : QString();
        // Each row gives at most one message, tested in order: size, duplicate, code. For example,
        // rows "PCS" and "pcs " both become PCS, so the second row reports PCS listed twice.
        if (unit.isEmpty() || unit.size() > 5) {
            problems << QStringLiteral("Satuan baris %1 harus diisi (paling banyak 5 huruf).").arg(row + 1);
        } else if (seen.contains(unit)) {
            problems << QStringLiteral("Satuan %1 tercantum dua kali.").arg(unit);
        } else if (const QString p = TaxIdentity::checkUnitCode(code); !p.isEmpty()) {
            problems << unit + QStringLiteral(": ") + p;
        }
        // Every unit is added to seen, even a rejected one, so a repeated name is always reported
        // as listed twice.
        seen << unit;
    }
    problems.removeAll(QString());
    if (problems.isEmpty()) { return true; }
    Messages::info(problems.join(u'\n'));
    return false;
}

bool TFrSubCetakPPN::saveUnitCodes()
{
    using namespace TaxIdentity::UnitCodeParam;
    StoredProc sp(DM->MyStock, TaxIdentity::unitCodeSignature());
    QStringList kept;
    try {
        for (int row = 0; row < SatuanPajak->rowCount(); ++row) {
            // Each row is sent with its normalized unit and code, and the unit is recorded in kept
            // for the removal pass.
            kept << SatuanPajak->item(row, 0)->text().trimmed().toUpper();
            sp.setParam(Satuan, kept.last());
            sp.setParam(KodeSatuan, SatuanPajak->item(row, 1)->text().trimmed().toUpper());
            sp.execProc();
        }
        // A unit that was loaded but is no longer in the grid is sent with an empty code; no
        // separate delete is issued.
        for (const QString &unit : m_loadedUnits) {
            if (kept.contains(unit)) { continue; }
            sp.setParam(Satuan, unit);
            sp.setParam(KodeSatuan, QString());
            sp.execProc();
        }
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrSubCetakPPN: satuan pajak")});
        return false;
    }
    return true;
}

void TFrSubCetakPPN::Simpan()
{
    if (!checked()) { return; }
    StoredProc sp(DM->MyStock, parameterPpnSignature());
    // The parameters are set one after another from position NamaPrsh, in edits() order.
    int position = ParameterPpnParam::NamaPrsh;
    for (QLineEdit *e : edits()) { sp.setParam(position++, e->text()); }
    try {
        sp.execProc();
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrSubCetakPPN: simpan")});
        return;
    }
    // The settings are stored before the unit codes. If the units fail, the settings stay saved
    // and the dialog stays open so the user can retry.
    if (!saveUnitCodes()) { return; }
    accept();
}

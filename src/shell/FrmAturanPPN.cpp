/*
 * Edits the dated VAT rules: a read-only list of stored rules and a form for start date, rate,
 * base fraction and note. Picking a row loads the form and records the rule's start date in
 * m_chosen, which save passes as the key of the rule being edited and which removeChosen deletes.
 * After startNew, m_chosen is an invalid date, marking the form as a new rule. Each successful
 * save or delete refills the list and resets the form with startNew.
 */
#include "shell/FrmAturanPPN.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/VatRuleSettings.h"
#include "platform/core/Format.h"
#include "platform/core/Messages.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/NumEdit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The column order must match the order of the cells built in fill.
const QStringList Titles{QStringLiteral("Berlaku Mulai"), QStringLiteral("Tarif PPN"), QStringLiteral("DPP Nilai Lain"),
                         QStringLiteral("Keterangan")};

// The numerator and denominator range from 1 to 1000, so the base fraction never has a zero
// denominator.
QSpinBox *share(QWidget *parent, const QString &name)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(1, 1000);
    return box;
}

} // namespace

TFrAturanPPN::TFrAturanPPN(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Aturan PPN"));
    resize(720, 420);

    Daftar = new QTableWidget(0, int(Titles.size()), this);
    Daftar->setObjectName(QStringLiteral("Daftar"));
    Daftar->setHorizontalHeaderLabels(Titles);
    Daftar->setSelectionBehavior(QAbstractItemView::SelectRows);
    Daftar->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are not edited in place; changes go through the form and Simpan.
    Daftar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Daftar->verticalHeader()->hide();
    Daftar->horizontalHeader()->setStretchLastSection(true);

    Mulai = new DateEdit(this);
    Mulai->setObjectName(QStringLiteral("Mulai"));
    Tarif = number(this, QStringLiteral("Tarif"));
    Tarif->refuseMinus();
    Pembilang = share(this, QStringLiteral("Pembilang"));
    Penyebut = share(this, QStringLiteral("Penyebut"));
    Keterangan = edit(this, QStringLiteral("Keterangan"), 100);

    auto *fraction = new QHBoxLayout;
    fraction->addWidget(Pembilang);
    fraction->addWidget(new QLabel(QStringLiteral("/"), this));
    fraction->addWidget(Penyebut);
    fraction->addWidget(new QLabel(QStringLiteral("dari harga (barang mewah selalu harga penuh)"), this));
    fraction->addStretch();
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Berlaku &mulai"), Mulai);
    form->addRow(QStringLiteral("&Tarif PPN (%)"), Tarif);
    QLabel *shareLabel = label(QStringLiteral("&DPP nilai lain"), this);
    // The buddy lets the label's mnemonic focus the numerator.
    shareLabel->setBuddy(Pembilang);
    form->addRow(shareLabel, fraction);
    form->addRow(QStringLiteral("K&eterangan"), Keterangan);

    BtBaru = button(QStringLiteral("&Baru"), this, QStringLiteral("BtBaru"));
    BtSimpan = button(QStringLiteral("&Simpan"), this, QStringLiteral("BtSimpan"));
    BtHapus = button(QStringLiteral("&Hapus"), this, QStringLiteral("BtHapus"));
    BtKeluar = button(QStringLiteral("&Keluar"), this, QStringLiteral("BtKeluar"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtBaru);
    buttons->addWidget(BtSimpan);
    buttons->addWidget(BtHapus);
    buttons->addStretch();
    buttons->addWidget(BtKeluar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Daftar);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // The lambda takes only the new current row, which is -1 when there is no current cell.
    connect(Daftar, &QTableWidget::currentCellChanged, this, [this](int row) { choose(row); });
    connect(BtBaru, &QPushButton::clicked, this, &TFrAturanPPN::startNew);
    connect(BtSimpan, &QPushButton::clicked, this, &TFrAturanPPN::save);
    connect(BtHapus, &QPushButton::clicked, this, &TFrAturanPPN::removeChosen);
    connect(BtKeluar, &QPushButton::clicked, this, &QDialog::reject);
    KeyNav::install(this);
    // fill runs before startNew, so the window opens with the list loaded and the form empty.
    fill();
    startNew();
    Mulai->setFocus();
}

void TFrAturanPPN::fill()
{
    // The table is emptied first. If the read fails, the error is shown and the table stays empty.
    Daftar->setRowCount(0);
    std::vector<VatRuleSettings::StoredRule> rules;
    try {
        rules = VatRuleSettings::read(DM->MyStock);
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrAturanPPN: daftar"), .work = DbError::Work::Read});
        return;
    }
    // Signals are blocked while rows are inserted, so currentCellChanged does not run choose,
    // which would re-read the rules and change m_chosen mid-fill.
    const QSignalBlocker quiet(Daftar);
    for (const VatRuleSettings::StoredRule &r : rules) {
        const int row = Daftar->rowCount();
        Daftar->insertRow(row);
        const QStringList cells{r.rule.from.toString(QStringLiteral("dd/MM/yyyy")), formatNumber(r.rule.rate, 2) + QStringLiteral(" %"),
                                VatRuleSettings::baseText(r.rule), r.keterangan};
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            // The start date is stored as the row's key. choose reads it back here instead of
            // parsing the displayed text.
            if (column == 0) { item->setData(Qt::UserRole, r.rule.from); }
            Daftar->setItem(row, column, item);
        }
    }
    Daftar->resizeColumnsToContents();
    // resizeColumnsToContents also sizes the last column, so stretching is set again afterwards.
    Daftar->horizontalHeader()->setStretchLastSection(true);
}

void TFrAturanPPN::choose(int row)
{
    // Row -1, which Qt gives when the current cell is cleared, or a row without items is ignored.
    if (row < 0 || !Daftar->item(row, 0)) { return; }
    m_chosen = Daftar->item(row, 0)->data(Qt::UserRole).toDate();
    // The rules are read again and the form is filled from the one whose start date equals the
    // chosen key. If none matches, the form keeps its previous values.
    for (const VatRuleSettings::StoredRule &r : VatRuleSettings::read(DM->MyStock)) {
        if (r.rule.from != m_chosen) { continue; }
        Mulai->setDate(r.rule.from);
        Tarif->setValue(r.rule.rate);
        Pembilang->setValue(r.rule.baseNum);
        Penyebut->setValue(r.rule.baseDen);
        Keterangan->setText(r.keterangan);
    }
}

void TFrAturanPPN::startNew()
{
    // An invalid date marks the form as a new rule for save and makes removeChosen refuse to
    // delete.
    m_chosen = QDate();
    Daftar->clearSelection();
    Mulai->setDate(QDate::currentDate());
    Tarif->setValue(Decimal());
    Pembilang->setValue(1);
    Penyebut->setValue(1);
    Keterangan->clear();
    Mulai->setFocus();
}

void TFrAturanPPN::save()
{
    // The note is trimmed before saving. m_chosen carries the date the edited rule was loaded
    // under, or an invalid date for a new rule.
    const VatRuleSettings::StoredRule rule{{Mulai->date(), Tarif->value(), Pembilang->value(), Penyebut->value()},
                                           Keterangan->text().trimmed()};
    try {
        VatRuleSettings::save(DM->MyStock, MyUser, m_chosen, rule);
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrAturanPPN: simpan"), .icon = Messages::Icon::Warning});
        return;
    }
    // These run only after a successful save. On failure the form keeps the input so it can be
    // corrected.
    fill();
    startNew();
}

void TFrAturanPPN::removeChosen()
{
    // A rule must be chosen from the list first. A new, unsaved form has nothing to delete.
    if (!m_chosen.isValid()) {
        Messages::info(QStringLiteral("Pilih aturan PPN yang akan dihapus di daftar"));
        return;
    }
    if (!Messages::ask(QStringLiteral("Aturan PPN mulai %1 dihapus ?").arg(m_chosen.toString(QStringLiteral("dd/MM/yyyy"))),
                       QStringLiteral("Peringatan"))) {
        return;
    }
    try {
        VatRuleSettings::remove(DM->MyStock, MyUser, m_chosen);
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrAturanPPN: hapus"), .icon = Messages::Icon::Warning});
        return;
    }
    fill();
    startNew();
}

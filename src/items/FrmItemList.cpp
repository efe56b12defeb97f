/*
 * One list window serves every item kind, shaped by its ItemListKind: the inactive box, the
 * sub-group combo, the print button and the component grid appear only when the descriptor asks
 * for them. Tampil and filterSubGroup reopen the list through ListForm::openList. For made kinds,
 * a ComponentExpander opens a row into wwDBGrid2 by calling loadComponents. Tambah and Koreksi
 * open the kind's dialog, and Hapus deletes through SpItem: for basic items by way of
 * UpdateDataBrg, for made kinds directly. SetQnt checks the opening-stock rule, prepares the rows
 * and opens the kind's opening stock window modally.
 */
#include "items/FrmItemList.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/items/BasicItem.h"
#include "data/items/BillOfMaterials.h"
#include "data/items/OpeningStockEntry.h"
#include "data/procedures/ItemProcedures.h"
#include "items/ComponentGrid.h"
#include "items/FrmOpeningStock.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Skin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// Shown for any refused basic-item save or delete, whatever reason the server gave.
const QString BasicFailure = QStringLiteral("Proses Gagal !, Barang Berkaitan dengan transaksi");

const ProcSignature &procedureOf(ItemKind kind)
{
    // Basic items share one procedure signature; each made kind gets its own from bomSignature.
    return kind == ItemKind::Basic ? barangSignature() : bomSignature(kind);
}

} // namespace

TFrItemList::KindState &TFrItemList::kindState(ItemKind id)
{
    // One state per kind, shared by every window of that kind for the program's life. It is
    // indexed by the enum's value, so ItemKind values must lie in 0..3.
    static KindState states[4];
    return states[int(id)];
}

// m_kind keeps a reference, so the descriptor passed in must outlive this window.
TFrItemList::TFrItemList(const ItemListKind &kind, QWidget *parent)
    : ListForm(kind.list, kindState(kind.id), parent), QuComponents(DM->MyStock), QuSubGroup(DM->MyStock),
      SpItem(DM->MyStock, procedureOf(kind.id)), m_kind(kind)
{
    resize(750, 500);
    CheckBox1 = new QCheckBox(QStringLiteral("Tidak Aktif"), this);
    // The box is toggled by mouse only, and each toggle reloads the list with its flag.
    CheckBox1->setFocusPolicy(Qt::NoFocus);
    CheckBox1->setVisible(kind.inactiveBox);
    auto *subGroupLabel = new QLabel(QStringLiteral("Sub Group"), this);
    wwDBLookupCombo1 = new QComboBox(this);
    wwDBLookupCombo1->setObjectName(QStringLiteral("wwDBLookupCombo1"));
    // The sub-group filter exists only for a kind with a sub-group query.
    subGroupLabel->setVisible(!kind.subGroupSql.isEmpty());
    wwDBLookupCombo1->setVisible(!kind.subGroupSql.isEmpty());
    searchRow()->addSpacing(12);
    searchRow()->addWidget(CheckBox1);
    searchRow()->addWidget(subGroupLabel);
    searchRow()->addWidget(wwDBLookupCombo1);

    // Only kinds with component columns get the second grid and an expander. For the others
    // wwDBGrid2 and m_expander stay null, which navigate checks.
    if (!kind.components.columns.isEmpty()) {
        wwDBGrid2 = new DataGrid(this);
        wwDBGrid2->setObjectName(QStringLiteral("wwDBGrid2"));
        wwDBGrid2->setColumns(kind.components.columns);
        wwDBGrid2->setDataSet(&QuComponents);
        if (kind.components.groupedByType) { wwDBGrid2->table()->setItemDelegate(new ItemGridDelegate(wwDBGrid2->table(), -1, 0)); }
        // The expander calls loadComponents with the row being opened.
        m_expander = new ComponentExpander(wwDBGrid1, wwDBGrid2, [this](int row) { loadComponents(row); });
    }

    SpeedButton1 = listButton(QStringLiteral("&Tambah"), QStringLiteral("Tambah Data"));
    SpeedButton2 = listButton(QStringLiteral("&Koreksi"), QStringLiteral("Koreksi Data"));
    SpeedButton3 = listButton(QStringLiteral("&Hapus"), QStringLiteral("Hapus Data"));
    SpeedButton4 = listButton(QStringLiteral("&Print"), QStringLiteral("Cetak Data"));
    SpeedButton4->setVisible(kind.printable);
    SpeedButton5 = listButton(QStringLiteral("&Refresh"), QStringLiteral("Refresh Data"));
    SpeedButton6 = listButton(QStringLiteral("&Set Qnt"), QStringLiteral("Stock Awal"));
    SpeedButton7 = listButton(QStringLiteral("K&eluar"), QStringLiteral("Keluar Modul"));
    buttonRow()->addStretch();

    // Ticking reloads the list with Aktif = 1, and unticking reloads it with 0.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { Tampil(inactiveFlag()); });
    connect(wwDBLookupCombo1, &QComboBox::activated, this, &TFrItemList::filterSubGroup);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFrItemList::Tambah);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFrItemList::Koreksi);
    connect(SpeedButton3, &QPushButton::clicked, this, &TFrItemList::Hapus);
    connect(SpeedButton4, &QPushButton::clicked, this, &TFrItemList::Print);
    connect(SpeedButton5, &QPushButton::clicked, this, &TFrItemList::Refresh);
    connect(SpeedButton6, &QPushButton::clicked, this, &TFrItemList::SetQnt);
    connect(SpeedButton7, &QPushButton::clicked, this, &QWidget::close);

    // The list opens on active items whatever the box shows.
    Tampil(0);
    Cari->setFocus();
}

TFrItemList::~TFrItemList() = default;

void TFrItemList::firstShown()
{
    // Built on first show rather than in the constructor, so the sub-group query runs only for
    // windows of a filtering kind that are actually shown.
    if (m_kind.subGroupSql.isEmpty()) { return; }
    QuSubGroup.prepare({QStringLiteral("Select * from dbSubGroup")}).open();
    auto *model = new DataSetModel(wwDBLookupCombo1);
    model->setColumns({{"KODESUBGRP", 5, "KODE"}, {"NAMASUBGRP", 40, "Deskripsi"}});
    model->setDataSet(&QuSubGroup);
    auto *view = new QTableView(wwDBLookupCombo1);
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBLookupCombo1->setModel(model);
    wwDBLookupCombo1->setView(view);
    // Widths come from the main grid's character metrics: 5 and 40 characters, with the popup at
    // least 45 characters plus 24 pixels wide.
    view->setColumnWidth(0, wwDBGrid1->charsToPixels(5));
    view->setColumnWidth(1, wwDBGrid1->charsToPixels(40));
    view->setMinimumWidth(wwDBGrid1->charsToPixels(45) + 24);
    // No sub-group is picked at first, so the list starts unfiltered.
    wwDBLookupCombo1->setCurrentIndex(-1);
}

// ---- the list --------------------------------------------------------------------------------

void TFrItemList::Tampil(int flag)
{
    // The flag is the list query's only parameter.
    openList(m_kind.list.listSql, {flag});
}

int TFrItemList::inactiveFlag() const
{
    return CheckBox1->isChecked() ? 1 : 0;
}

void TFrItemList::Refresh()
{
    // The sub-group filter goes; the inactive box keeps its tick but the list shows active items.
    wwDBLookupCombo1->setCurrentIndex(-1);
    Tampil(0);
    Cari->setFocus();
}

void TFrItemList::filterSubGroup(int index)
{
    // A cleared combo (index -1), or a sub-group query not yet opened, leaves the list as it is.
    if (index < 0 || !QuSubGroup.isActive()) { return; }
    // The combo's rows come from QuSubGroup in its own order, so the combo index is also the query
    // row.
    QuSubGroup.moveTo(index);
    // Filters on the chosen code with active items only, whatever the inactive box shows.
    openList(m_kind.subGroupSql, {QuSubGroup.fieldByName(QStringLiteral("KodeSubGrp")).asString(), 0});
}

QString TFrItemList::currentCode() const
{
    // An empty list gives an empty code instead of reading a row that does not exist.
    return QuList.isEmpty() ? QString() : QuList.fieldByName(m_kind.list.codeField).asString();
}

void TFrItemList::loadComponents(int row)
{
    // The list moves to the opened row first, because currentCode reads the current row.
    QuList.moveTo(row);
    // The bill query takes the item's code and MyUser as its parameters.
    QuComponents.prepare(billKind(m_kind.id).componentSql, {currentCode(), MyUser}).open();
    QuComponents.first();
    wwDBGrid2->refresh();
    // The footer shows "Record " next to the number of component rows.
    wwDBGrid2->setFooterText(m_kind.components.footerTextField, QStringLiteral("Record "));
    wwDBGrid2->setFooterText(m_kind.components.footerCountField, QString::number(QuComponents.recordCount()));
}

bool TFrItemList::previewKey(QKeyEvent *event)
{
    // Typing in the sub-group combo is the combo's; only Escape still leaves the window.
    if (focusWidget() == wwDBLookupCombo1 && event->key() != Qt::Key_Escape) { return false; }
    return ListForm::previewKey(event);
}

bool TFrItemList::navigate(QKeyEvent *event)
{
    const bool used = ListForm::navigate(event);
    // While a row is expanded, the key also goes to the component grid, whether or not the list
    // used it.
    if (m_expander && m_expander->expandedRow() >= 0) { wwDBGrid2->forwardNavigationKey(event); }
    return used;
}

// ---- Tambah, Koreksi, Hapus ------------------------------------------------------------------

bool TFrItemList::confirmNotEmpty()
{
    if (!QuList.isEmpty()) { return true; }
    // On an empty list the user is told so and the cursor goes back to the search field.
    tellEmpty();
    Cari->setFocus();
    return false;
}

std::unique_ptr<TfrItemDialog> TFrItemList::createDialog()
{
    // The unique_ptr takes the dialog the kind's factory builds, so the dialog is deleted when
    // Tambah or Koreksi returns.
    std::unique_ptr<TfrItemDialog> dialog(m_kind.createDialog(*this));
    if (MySkin) { MySkin->apply(dialog.get()); }
    return dialog;
}

void TFrItemList::Tambah()
{
    // EntryMode is 1 for Tambah and 0 for Koreksi, and is set before the dialog opens.
    EntryMode = 1;
    showDialog(*createDialog());
}

void TFrItemList::Koreksi()
{
    if (!confirmNotEmpty()) { return; }
    EntryMode = 0;
    const auto dialog = createDialog();
    // The current row fills the dialog before it is shown.
    dialog->loadRow(QuList);
    showDialog(*dialog);
}

void TFrItemList::Hapus()
{
    if (!confirmNotEmpty()) { return; }
    // The code is read from the first column of the current row.
    const QString code = QuList.field(0).asString();
    if (confirmDelete(m_kind.deleteQuestion, m_kind.deleteIcon)) {
        // Basic items go through UpdateDataBrg's 'D' path, which reads the code back from the kind
        // state; made items call their procedure directly.
        if (m_kind.id == ItemKind::Basic) {
            state().deleteCode = code;
            BasicItem item;
            item.kodeBrg = code;
            UpdateDataBrg(u'D', item);
        } else {
            deleteMadeItem(code);
        }
    }
    Cari->setFocus();
    // The footer is refreshed whether or not the user confirmed.
    UpdateFooter();
}

void TFrItemList::deleteMadeItem(const QString &code)
{
    // Only the mode and the made item's code are set for a deletion.
    SpItem.setParam(BomParam::Mode, QStringLiteral("D"));
    SpItem.setParam(BomParam::KodeBrgMade, code);
    try {
        SpItem.execProc();
    } catch (const DbError &e) {
        // The reason as the program's default error display gives it; the list stays.
        Messages::dbFailure(e, {.place = m_kind.list.caption + QStringLiteral(": hapus")});
        // On failure the list is not reloaded.
        return;
    }
    // Reloaded on success with the inactive flag the list shows now.
    Tampil(inactiveFlag());
}

bool TFrItemList::UpdateDataBrg(QChar choice, const BasicItem &item)
{
    // Works on a copy so that a 'D' can swap in the code Hapus stored in the kind state. For
    // example, deleting row X sends X whatever code the passed item carries.
    BasicItem sent = item;
    if (choice == u'D') { sent.kodeBrg = state().deleteCode; }
    // The change time is taken at the moment of the call.
    setBasicItemParams(SpItem, choice, sent, MyUser, QDateTime::currentDateTime());
    bool taken = true;
    try {
        SpItem.execProc();
    } catch (const DbError &e) {
        // The list's own message first; the server's text goes to the log.
        Messages::dbFailure(e, {.place = m_kind.list.caption + QStringLiteral(": pilihan ") + choice, .message = BasicFailure,
                                .icon = Messages::Icon::Information});
        taken = false;
    }
    // The list is re-read whether or not the server took the change.
    rereadList();
    return taken;
}

// ---- opening stock ---------------------------------------------------------------------------

void TFrItemList::SetQnt()
{
    try {
        // The rule is checked before the empty-list check, so its message shows even when the list
        // is empty.
        if (!openingStockAllowed(DM->MyStock, MyUser)) {
            Messages::info(QStringLiteral("Set Quantity hanya dibulan Januari !"));
            return;
        }
        if (!confirmNotEmpty()) { return; }
        const QString code = currentCode();
        // Prepares the kind's opening-stock rows for the current code at the working month and
        // year, before the window reads them.
        prepareOpeningStock(DM->MyStock, m_kind.id, code, MyBulan.toInt(), MyTahun.toInt());
        // The window is modal and is deleted when execModal returns.
        const std::unique_ptr<TFrOpeningStock> window(openingStockKind(m_kind.id).create(code, this));
        if (MySkin) { MySkin->apply(window.get()); }
        execModal(*window);
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = m_kind.list.caption + QStringLiteral(": stok awal")});
    }
    Cari->setFocus();
}

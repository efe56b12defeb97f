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
#include "platform/ui/KeyNav.h"
#include "platform/ui/Skin.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString BasicFailure = QStringLiteral("Proses Gagal !, Barang Berkaitan dengan transaksi");

QPushButton *button(const QString &caption, const QString &hint, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

const ProcSignature &procedureOf(ItemKind kind)
{
    return kind == ItemKind::Basic ? barangSignature() : bomSignature(kind);
}

void tellEmpty()
{
    Messages::show({QStringLiteral("Tabel Kosong"), QStringLiteral("Informasi"), Messages::Icon::Information, Messages::Ok,
                    Messages::Ok});
}

} // namespace

TFrItemList::KindState &TFrItemList::kindState(ItemKind id)
{
    static KindState states[4];
    return states[int(id)];
}

TFrItemList::TFrItemList(const ItemListKind &kind, QWidget *parent)
    : QWidget(parent), QuList(DM->MyStock), QuComponents(DM->MyStock), QuSubGroup(DM->MyStock),
      SpItem(DM->MyStock, procedureOf(kind.id)), m_kind(kind)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kind.caption);
    resize(750, 500);

    Heading = new QLabel(kind.heading, this);
    QFont headingFont = Heading->font();
    headingFont.setPointSize(headingFont.pointSize() + 4);
    headingFont.setBold(true);
    Heading->setFont(headingFont);
    Label3 = new QLabel(this);
    Cari = new QLineEdit(this);
    Cari->setObjectName(QStringLiteral("Cari"));
    Cari->setToolTip(QStringLiteral("Ketik huruf yang Anda cari !"));
    CheckBox1 = new QCheckBox(QStringLiteral("Tidak Aktif"), this);
    CheckBox1->setFocusPolicy(Qt::NoFocus);
    CheckBox1->setVisible(kind.inactiveBox);
    auto *subGroupLabel = new QLabel(QStringLiteral("Sub Group"), this);
    wwDBLookupCombo1 = new QComboBox(this);
    wwDBLookupCombo1->setObjectName(QStringLiteral("wwDBLookupCombo1"));
    subGroupLabel->setVisible(!kind.subGroupSql.isEmpty());
    wwDBLookupCombo1->setVisible(!kind.subGroupSql.isEmpty());

    wwDBGrid1 = new DataGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->setColumns(kind.columns);
    wwDBGrid1->setDataSet(&QuList);
    if (!kind.components.columns.isEmpty()) {
        wwDBGrid2 = new DataGrid(this);
        wwDBGrid2->setObjectName(QStringLiteral("wwDBGrid2"));
        wwDBGrid2->setColumns(kind.components.columns);
        wwDBGrid2->setDataSet(&QuComponents);
        if (kind.components.groupedByType) { wwDBGrid2->table()->setItemDelegate(new ItemGridDelegate(wwDBGrid2->table(), -1, 0)); }
        m_expander = new ComponentExpander(wwDBGrid1, wwDBGrid2, [this](int row) { loadComponents(row); });
    }

    SpeedButton1 = button(QStringLiteral("&Tambah"), QStringLiteral("Tambah Data"), this);
    SpeedButton2 = button(QStringLiteral("&Koreksi"), QStringLiteral("Koreksi Data"), this);
    SpeedButton3 = button(QStringLiteral("&Hapus"), QStringLiteral("Hapus Data"), this);
    SpeedButton4 = button(QStringLiteral("&Print"), QStringLiteral("Cetak Data"), this);
    SpeedButton4->setVisible(kind.printable);
    SpeedButton5 = button(QStringLiteral("&Refresh"), QStringLiteral("Refresh Data"), this);
    SpeedButton6 = button(QStringLiteral("&Set Qnt"), QStringLiteral("Stock Awal"), this);
    SpeedButton7 = button(QStringLiteral("K&eluar"), QStringLiteral("Keluar Modul"), this);

    auto *search = new QHBoxLayout;
    search->addWidget(Cari, 1);
    search->addSpacing(12);
    search->addWidget(CheckBox1);
    search->addWidget(subGroupLabel);
    search->addWidget(wwDBLookupCombo1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton7}) {
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Heading);
    layout->addWidget(Label3);
    layout->addLayout(search);
    layout->addWidget(wwDBGrid1, 1);
    layout->addLayout(buttons);

    connect(Cari, &QLineEdit::textChanged, this, &TFrItemList::CariChange);
    connect(wwDBGrid1, &DataGrid::titleClicked, this, &TFrItemList::TitleClick);
    connect(wwDBGrid1, &DataGrid::rowActivated, this, &TFrItemList::Koreksi);
    connect(wwDBGrid1, &DataGrid::keyReleased, this, [this] { Cari->setFocus(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { Tampil(inactiveFlag()); });
    connect(wwDBLookupCombo1, &QComboBox::activated, this, &TFrItemList::filterSubGroup);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFrItemList::Tambah);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFrItemList::Koreksi);
    connect(SpeedButton3, &QPushButton::clicked, this, &TFrItemList::Hapus);
    connect(SpeedButton4, &QPushButton::clicked, this, &TFrItemList::Print);
    connect(SpeedButton5, &QPushButton::clicked, this, &TFrItemList::Refresh);
    connect(SpeedButton6, &QPushButton::clicked, this, &TFrItemList::SetQnt);
    connect(SpeedButton7, &QPushButton::clicked, this, &QWidget::close);
    KeyNav::install(this, [this](QKeyEvent *e) { return previewKey(e); });

    Tampil(0);
    Cari->setFocus();
}

TFrItemList::~TFrItemList() = default;

void TFrItemList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown) { return; }
    m_shown = true;
    KindState &state = kindState(m_kind.id);
    state.searchColumn = m_kind.searchField;
    state.direction = QStringLiteral("ASC");
    setSearchLabel(m_kind.searchField);
    if (!m_kind.subGroupSql.isEmpty()) {
        QuSubGroup.close();
        QuSubGroup.clear();
        QuSubGroup.add(QStringLiteral("Select * from dbSubGroup"));
        QuSubGroup.open();
        auto *model = new DataSetModel(wwDBLookupCombo1);
        model->setColumns({{"KODESUBGRP", 5, "KODE"}, {"NAMASUBGRP", 40, "Deskripsi"}});
        model->setDataSet(&QuSubGroup);
        auto *view = new QTableView(wwDBLookupCombo1);
        view->verticalHeader()->hide();
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        wwDBLookupCombo1->setModel(model);
        wwDBLookupCombo1->setView(view);
        view->setColumnWidth(0, wwDBGrid1->charsToPixels(5));
        view->setColumnWidth(1, wwDBGrid1->charsToPixels(40));
        view->setMinimumWidth(wwDBGrid1->charsToPixels(45) + 24);
        wwDBLookupCombo1->setCurrentIndex(-1);
    }
    Cari->setFocus();
}

// ---- the list --------------------------------------------------------------------------------

void TFrItemList::openList(const QStringList &sql, const QVariantList &params)
{
    QuList.close();
    QuList.clear();
    QuList.setSort(QString());   // a list read again comes in the query's order
    for (const QString &line : sql) { QuList.add(line); }
    for (int i = 0; i < params.size(); ++i) { QuList.setParam(i, params[i]); }
    QuList.open();
    showList();
}

void TFrItemList::showList()
{
    QuList.first();
    wwDBGrid1->refresh();
    UpdateFooter();
}

void TFrItemList::Tampil(int flag)
{
    openList(m_kind.listSql, {flag});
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
    if (index < 0 || !QuSubGroup.isActive()) { return; }
    QuSubGroup.moveTo(index);
    openList(m_kind.subGroupSql, {QuSubGroup.fieldByName(QStringLiteral("KodeSubGrp")).asString(), 0});
}

QString TFrItemList::currentCode() const
{
    return QuList.isEmpty() ? QString() : QuList.fieldByName(m_kind.codeField).asString();
}

void TFrItemList::setSearchLabel(const QString &field)
{
    QString name = field;
    for (const GridColumn &c : m_kind.columns) {
        if (c.field.compare(field, Qt::CaseInsensitive) == 0) { name = c.field; }
    }
    Label3->setText(QStringLiteral("Cari Data Berdasarkan [ ") + name + QStringLiteral(" ]"));
}

void TFrItemList::CariChange(const QString &text)
{
    try {
        QuList.filterBy(kindState(m_kind.id).searchColumn, text);
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = m_kind.caption + QStringLiteral(": cari"), .work = DbError::Work::Read});
    }
    showList();
}

void TFrItemList::TitleClick(int, const QString &field)
{
    KindState &state = kindState(m_kind.id);
    state.searchColumn = field;
    setSearchLabel(field);
    QuList.setSort(field + u' ' + state.direction);
    state.direction = state.direction == u"ASC" ? QStringLiteral("DESC") : QStringLiteral("ASC");
    QuList.first();
    wwDBGrid1->refresh();
    Cari->setFocus();
}

void TFrItemList::UpdateFooter()
{
    wwDBGrid1->setFooterText(m_kind.codeField, QStringLiteral("Record "));
    wwDBGrid1->setFooterText(m_kind.nameField, QString::number(QuList.recordCount()));
}

void TFrItemList::LocateCode(const QString &code)
{
    if (!code.isEmpty() && QuList.locate(m_kind.codeField, code)) { wwDBGrid1->showCurrent(); }
}

void TFrItemList::loadComponents(int row)
{
    QuList.moveTo(row);
    QuComponents.close();
    QuComponents.clear();
    for (const QString &line : billKind(m_kind.id).componentSql) { QuComponents.add(line); }
    QuComponents.setParam(0, currentCode());
    QuComponents.setParam(1, MyUser);
    QuComponents.open();
    QuComponents.first();
    wwDBGrid2->refresh();
    wwDBGrid2->setFooterText(m_kind.components.footerTextField, QStringLiteral("Record "));
    wwDBGrid2->setFooterText(m_kind.components.footerCountField, QString::number(QuComponents.recordCount()));
}

bool TFrItemList::previewKey(QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) { return false; }
    // Typing in the sub-group combo is the combo's; only Escape still leaves the window.
    if (focusWidget() == wwDBLookupCombo1 && event->key() != Qt::Key_Escape) { return false; }
    switch (event->key()) {
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_Return: case Qt::Key_Enter: Koreksi(); return true;
    case Qt::Key_Insert: Tambah(); return true;
    case Qt::Key_Delete: Hapus(); return true;
    case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Left: case Qt::Key_Right: {
        const bool used = wwDBGrid1->forwardNavigationKey(event);
        if (m_expander && m_expander->expandedRow() >= 0) { wwDBGrid2->forwardNavigationKey(event); }
        return used;
    }
    default:
        return false;
    }
}

// ---- Tambah, Koreksi, Hapus ------------------------------------------------------------------

bool TFrItemList::confirmNotEmpty()
{
    if (!QuList.isEmpty()) { return true; }
    tellEmpty();
    Cari->setFocus();
    return false;
}

void TFrItemList::Tambah()
{
    EntryMode = 1;
    const std::unique_ptr<TfrItemDialog> dialog(m_kind.createDialog(*this));
    if (MySkin) { MySkin->apply(dialog.get()); }
    execModal(*dialog);
    Cari->setFocus();
    UpdateFooter();
}

void TFrItemList::Koreksi()
{
    if (!confirmNotEmpty()) { return; }
    EntryMode = 0;
    const std::unique_ptr<TfrItemDialog> dialog(m_kind.createDialog(*this));
    if (MySkin) { MySkin->apply(dialog.get()); }
    dialog->loadRow(QuList);
    if (execModal(*dialog) == QDialog::Accepted) { LocateCode(SavedCode); }
    Cari->setFocus();
    UpdateFooter();
}

void TFrItemList::Hapus()
{
    if (!confirmNotEmpty()) { return; }
    const QString code = QuList.field(0).asString();
    const QString question = m_kind.deleteQuestion.arg(code, QuList.field(1).asString());
    const auto answer = Messages::show({question, QStringLiteral("Peringatan"), m_kind.deleteIcon, Messages::Yes | Messages::No,
                                        Messages::No});
    if (answer == Messages::Yes) {
        if (m_kind.id == ItemKind::Basic) {
            kindState(m_kind.id).deleteCode = code;
            BasicItem item;
            item.kodeBrg = code;
            UpdateDataBrg(u'D', item);
        } else {
            deleteMadeItem(code);
        }
    }
    Cari->setFocus();
    UpdateFooter();
}

void TFrItemList::deleteMadeItem(const QString &code)
{
    SpItem.setParam(BomParam::Mode, QStringLiteral("D"));
    SpItem.setParam(BomParam::KodeBrgMade, code);
    try {
        SpItem.execProc();
    } catch (const DbError &e) {
        // The reason as the program's default error display gives it; the list stays.
        Messages::dbFailure(e, {.place = m_kind.caption + QStringLiteral(": hapus")});
        return;
    }
    Tampil(inactiveFlag());
}

bool TFrItemList::UpdateDataBrg(QChar choice, const BasicItem &item)
{
    BasicItem sent = item;
    if (choice == u'D') { sent.kodeBrg = kindState(m_kind.id).deleteCode; }
    setBasicItemParams(SpItem, choice, sent, MyUser, QDateTime::currentDateTime());
    bool taken = true;
    try {
        SpItem.execProc();
    } catch (const DbError &e) {
        // The list's own message first; the server's text goes to the log.
        Messages::dbFailure(e, {.place = m_kind.caption + QStringLiteral(": pilihan ") + choice, .message = BasicFailure,
                                .icon = Messages::Icon::Information});
        taken = false;
    }
    QuList.setSort(QString());
    QuList.refresh();
    showList();
    return taken;
}

// ---- opening stock ---------------------------------------------------------------------------

void TFrItemList::SetQnt()
{
    try {
        if (!openingStockAllowed(DM->MyStock, MyUser)) {
            Messages::info(QStringLiteral("Set Quantity hanya dibulan Januari !"));
            return;
        }
        if (!confirmNotEmpty()) { return; }
        const QString code = currentCode();
        prepareOpeningStock(DM->MyStock, m_kind.id, code, MyBulan.toInt(), MyTahun.toInt());
        const std::unique_ptr<TFrOpeningStock> window(openingStockKind(m_kind.id).create(code, this));
        if (MySkin) { MySkin->apply(window.get()); }
        execModal(*window);
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = m_kind.caption + QStringLiteral(": stok awal")});
    }
    Cari->setFocus();
}

// ---- leaving ---------------------------------------------------------------------------------

void TFrItemList::closeEvent(QCloseEvent *event)
{
    const auto answer = Messages::show({QStringLiteral("Anda yakin keluar Modul ?"), QStringLiteral("Keluar Modul"),
                                        Messages::Icon::Stop, Messages::Yes | Messages::No, Messages::No});
    if (answer == Messages::Yes) {
        event->accept();
    } else {
        event->ignore();
    }
}

/*
 * Shared input dialog for made items (finished and assembly), shaped by a MadeDialogKind. It edits
 * a header (code, name, unit, inactive flag and tax) and a bill of components held in the session
 * m_bill. Candidates show in the left grid and lines in the right grid, with an inspector for the
 * current line's quantity and prices. A code must be accepted through acceptCode before the bill
 * loads and the move and Ambil Data buttons enable. Every change to the lines goes through m_bill,
 * then refreshes the grid, the inspector and the totals. done discards unsaved lines however the
 * dialog closes.
 */
#include "items/FrmSubMadeItem.h"

#include "items/ItemTaxBox.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/MyProcedure.h"
#include "items/ComponentGrid.h"
#include "lookup/CodeField.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/UpperCase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

} // namespace

// Both grids bind below to m_bill's Candidates and Lines data sets, so the session is built in the
// initialiser list before them.
TfrSubMadeItem::TfrSubMadeItem(const MadeDialogKind &kind, TFrItemList &list, QWidget *parent)
    : TfrItemDialog(parent ? parent : &list), m_kind(kind), m_list(list), m_bill(DM->MyStock, kind.id, MyUser)
{
    setWindowTitle(kind.caption);

    KodeBrg = new QLineEdit(this);
    KodeBrg->setObjectName(QStringLiteral("KodeBrg"));
    KodeBrg->setMaxLength(20);
    setUpperCase(KodeBrg);
    NamaBrg = new QLineEdit(this);
    NamaBrg->setObjectName(QStringLiteral("NamaBrg"));
    NamaBrg->setMaxLength(100);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The combo entries follow the session kind's choices in order, so a combo index is also the
    // choice index that loadCandidates and addCandidate receive.
    for (const ComponentChoice &c : m_bill.kind().choices) { ComboBox1->addItem(c.label); }
    ComboBox1->setEnabled(kind.choiceEnabled);
    CariBarang = new QLineEdit(this);
    CariBarang->setObjectName(QStringLiteral("CariBarang"));

    wwDBGrid1 = new DataGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->setColumns({{"KODEBRG", 16, "Kode"}, {"NAMABRG", 27, "Barang"}});
    wwDBGrid1->setDataSet(&m_bill.Candidates);
    wwDBGrid2 = new DataGrid(this);
    wwDBGrid2->setObjectName(QStringLiteral("wwDBGrid2"));
    wwDBGrid2->setColumns(kind.componentColumns);
    wwDBGrid2->setDataSet(&m_bill.Lines);
    // The delegate is told which column holds the component code. showInspectorLine later sets its
    // open row, and its buttonClicked signal toggles the inspector.
    m_componentDelegate = new ItemGridDelegate(wwDBGrid2->table(), componentCodeColumn(), kind.groupedByType ? 0 : -1);
    wwDBGrid2->table()->setItemDelegate(m_componentDelegate);

    wwDataInspector2 = new QGroupBox(this);
    InspectorHrgBeli = number(wwDataInspector2, "InspectorHrgBeli");
    InspectorHrgJual = number(wwDataInspector2, "InspectorHrgJual");
    InspectorQnt = number(wwDataInspector2, "InspectorQnt");
    auto *inspector = new QFormLayout(wwDataInspector2);
    inspector->addRow(QStringLiteral("Harga Beli"), InspectorHrgBeli);
    inspector->addRow(QStringLiteral("Harga Jual"), InspectorHrgJual);
    inspector->addRow(QStringLiteral("Quantity"), InspectorQnt);
    // The inspector starts hidden; toggleInspector or Enter on a line opens it.
    wwDataInspector2->hide();

    // The unit starts as "Set" only at construction; Clear empties it, and loadRow or Ambil Data
    // fills it.
    Satuan = new QLineEdit(QStringLiteral("Set"), this);
    Satuan->setObjectName(QStringLiteral("Satuan"));
    Satuan->setMaxLength(50);
    PBNumEdit1 = number(this, "PBNumEdit1");
    PBNumEdit2 = number(this, "PBNumEdit2");
    // Only jumlah writes the totals, so they take no typing and no focus.
    for (NumEdit *total : {PBNumEdit1, PBNumEdit2}) {
        total->setReadOnly(true);
        total->setFocusPolicy(Qt::NoFocus);
    }
    hargaavg = display(this, "hargaavg");
    tglavg = display(this, "tglavg");
    bulanavg = display(this, "bulanavg");
    tahunavg = display(this, "tahunavg");
    CheckBox1 = new QCheckBox(QStringLiteral("Tidak Aktif"), this);
    BitBtn3 = new QPushButton(QStringLiteral("&Simpan"), this);
    BitBtn1 = new QPushButton(QStringLiteral("&Batal"), this);
    SpeedButton1 = new QPushButton(QStringLiteral("--&>>"), this);
    SpeedButton2 = new QPushButton(QStringLiteral("<&<--"), this);
    SpeedButton3 = new QPushButton(QStringLiteral("&Ambil Data"), this);
    for (QPushButton *b : {SpeedButton1, SpeedButton2, SpeedButton3}) { b->setFocusPolicy(Qt::NoFocus); }
    // With auto-default off, Enter in a field does not press Simpan or Batal; previewKey handles
    // Enter in the bill grid instead.
    for (QPushButton *b : {BitBtn3, BitBtn1}) { b->setAutoDefault(false); }

    // Code and name above; the candidates, the move buttons and the bill side by side; the unit,
    // totals, averages and the buttons beneath.
    auto *head = new QFormLayout;
    head->addRow(QStringLiteral("Kode"), KodeBrg);
    head->addRow(QStringLiteral("Nama Barang"), NamaBrg);

    auto *candidates = new QVBoxLayout;
    auto *choice = new QFormLayout;
    choice->addRow(QStringLiteral("Pengelompokan Barang"), ComboBox1);
    auto *searchLabel = new QLabel(QStringLiteral("Cari"), this);
    choice->addRow(searchLabel, CariBarang);
    searchLabel->setVisible(kind.candidateSearch);
    CariBarang->setVisible(kind.candidateSearch);
    candidates->addLayout(choice);
    candidates->addWidget(wwDBGrid1, 1);
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(SpeedButton1);
    moves->addWidget(SpeedButton2);
    moves->addStretch();
    auto *components = new QVBoxLayout;
    components->addWidget(wwDBGrid2, 1);
    components->addWidget(wwDataInspector2);
    auto *middle = new QHBoxLayout;
    middle->addLayout(candidates, 1);
    middle->addLayout(moves);
    middle->addLayout(components, 1);

    auto *foot = new QGridLayout;
    foot->addWidget(new QLabel(QStringLiteral("Satuan"), this), 0, 0);
    foot->addWidget(Satuan, 0, 1);
    foot->addWidget(new QLabel(QStringLiteral("Total :"), this), 1, 0);
    foot->addWidget(new QLabel(QStringLiteral("Harga Beli"), this), 1, 1);
    foot->addWidget(PBNumEdit1, 1, 2);
    foot->addWidget(new QLabel(QStringLiteral("Harga Jual"), this), 1, 3);
    foot->addWidget(PBNumEdit2, 1, 4);
    if (kind.averages) {
        foot->addWidget(new QLabel(QStringLiteral("Rerata :"), this), 2, 0);
        const std::pair<const char *, QLineEdit *> shown[] = {{"Harga Jual Rerata", hargaavg}, {"Tanggal Rerata", tglavg},
                                                              {"Stok Bulan ", bulanavg}, {"Stok Tahun", tahunavg}};
        // Two labelled fields per row, starting at row 2. Indices 0 and 1 go in row 2 at columns
        // 1-2 and 3-4; indices 2 and 3 go in row 3 at the same columns.
        for (int i = 0; i < 4; ++i) {
            foot->addWidget(new QLabel(QLatin1String(shown[i].first), this), 2 + i / 2, 1 + 2 * (i % 2));
            foot->addWidget(shown[i].second, 2 + i / 2, 2 + 2 * (i % 2));
        }
    } else {
        // Without averages, the fields are hidden and loadRow does not fill them.
        for (QLineEdit *e : {hargaavg, tglavg, bulanavg, tahunavg}) { e->hide(); }
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton3);
    buttons->addWidget(CheckBox1);
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn1);

    Pajak = new ItemTaxBox(this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(middle, 1);
    layout->addLayout(foot);
    layout->addWidget(Pajak);
    layout->addLayout(buttons);
    setTabChain({KodeBrg, NamaBrg, ComboBox1, wwDBGrid1->table(), wwDBGrid2->table(), InspectorHrgBeli, InspectorHrgJual,
                 InspectorQnt, Satuan, Pajak->JenisPajak, Pajak->KodePajak, Pajak->Mewah, CheckBox1, BitBtn3, BitBtn1, CariBarang});

    // Changing the grouping reloads the candidates, once a code exists, and clears the search.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TfrSubMadeItem::getBrowseBrg);
    connect(CariBarang, &QLineEdit::textChanged, this, &TfrSubMadeItem::CariBarangChange);
    connect(wwDBGrid1, &DataGrid::titleClicked, this, &TfrSubMadeItem::candidateTitleClick);
    // Activating a candidate row adds it, just like the move button; AddComponent's guard covers
    // the time before a code is accepted.
    connect(wwDBGrid1, &DataGrid::rowActivated, this, &TfrSubMadeItem::AddComponent);
    connect(m_componentDelegate, &ItemGridDelegate::buttonClicked, this, &TfrSubMadeItem::toggleInspector);
    connect(wwDBGrid2->table()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrSubMadeItem::showInspectorLine);
    for (NumEdit *field : {InspectorHrgBeli, InspectorHrgJual, InspectorQnt}) {
        connect(field, &NumEdit::valueChanged, this, &TfrSubMadeItem::postInspector);
    }
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrSubMadeItem::AddComponent);
    connect(SpeedButton2, &QPushButton::clicked, this, &TfrSubMadeItem::RemoveComponent);
    connect(SpeedButton3, &QPushButton::clicked, this, &TfrSubMadeItem::AmbilData);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrSubMadeItem::Simpan);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrSubMadeItem::Batal);
    // Unlike the basic-item dialog, only leaving for Batal skips this check; leaving for Simpan
    // still runs it.
    whenLeaving(KodeBrg, [this] {
        if (KodeBrg->isEnabled() && QApplication::focusWidget() != BitBtn1) { KodeBrgExit(); }
    });
    KeyNav::install(this, [this](QKeyEvent *e) { return previewKey(e); });

    // The move buttons and Ambil Data stay disabled until a code is accepted.
    setBillControls(false);
    SpeedButton3->setEnabled(false);
    resize(900, 560);
}

// Returns the index of the first column whose field is KodeBrg, ignoring case. For columns
// {NAMABRG, KODEBRG} that is 1. With no match it falls back to 0.
int TfrSubMadeItem::componentCodeColumn() const
{
    for (int i = 0; i < m_kind.componentColumns.size(); ++i) {
        if (m_kind.componentColumns[i].field.compare(QStringLiteral("KodeBrg"), Qt::CaseInsensitive) == 0) { return i; }
    }
    return 0;
}

void TfrSubMadeItem::loadRow(const DataSet &row)
{
    // The code, name and unit column names come from the session's item kind, so one loader serves
    // every kind.
    const KindInfo &k = m_bill.itemKind();
    KodeBrg->setText(row.fieldByName(k.codeColumn).asString());
    NamaBrg->setText(row.fieldByName(k.nameColumn).asString());
    Satuan->setText(row.fieldByName(k.unitColumn).asString());
    // The "Tidak Aktif" box is checked when the Aktif column is 1 or more; 0 leaves it clear.
    CheckBox1->setChecked(row.fieldByName(QStringLiteral("Aktif")).asInteger() >= 1);
    Pajak->load(row);
    if (m_kind.averages) {
        hargaavg->setText(DataSetModel::displayText(row.fieldByName(QStringLiteral("hrgavg")).value(), QStringLiteral(",0.00")));
        tglavg->setText(DataSetModel::displayText(row.fieldByName(QStringLiteral("tglavg")).value(), QStringLiteral("dd/mm/yyyy")));
        bulanavg->setText(row.fieldByName(QStringLiteral("bulanavg")).asString());
        tahunavg->setText(row.fieldByName(QStringLiteral("tahunavg")).asString());
    }
}

void TfrSubMadeItem::showEvent(QShowEvent *event)
{
    TfrItemDialog::showEvent(event);
    // Only the first show does this setup, so showing the dialog again does not reload the bill.
    if (m_shown) { return; }
    m_shown = true;
    centerOnScreen(*this);
    // QList::value gives a default choice for an out-of-range index, such as -1 from an empty
    // combo, so the search column is then empty.
    m_searchColumn = m_bill.kind().choices.value(ComboBox1->currentIndex()).searchColumn;
    m_direction = QStringLiteral("ASC");
    // In add mode the bill stays unloaded until the code's exit check or Simpan accepts a code.
    if (m_list.EntryMode == 1) {
        KodeBrg->setEnabled(true);
        KodeBrg->setFocus();
        return;
    }
    // An edit: the code is the item's, and its bill can be copied over at once.
    acceptCode(KodeBrg->text());
    NamaBrg->setFocus();
}

// ---- the code --------------------------------------------------------------------------------

bool TfrSubMadeItem::KodeBrgExit()
{
    QString message;
    const KindInfo &k = m_bill.itemKind();
    // The empty test runs first, so CariKode never runs with an empty code; the message texts come
    // from the kind.
    if (KodeBrg->text().isEmpty()) {
        message = m_kind.emptyCodeMessage;
    } else if (CariKode(k.itemTable, k.codeColumn, KodeBrg->text())) {
        message = m_kind.existingCodeMessage;
    }
    if (!message.isEmpty()) {
        Messages::info(message);
        KodeBrg->setFocus();
        return false;
    }
    // A valid new code is accepted at once, which locks the field and loads the bill.
    acceptCode(KodeBrg->text());
    return true;
}

// From here on the code is fixed: the bill is this item's.
void TfrSubMadeItem::acceptCode(const QString &code)
{
    // The code is set first because loading the lines and candidates depends on it.
    m_bill.setCode(code);
    SpeedButton3->setEnabled(true);
    try {
        // Lines load before candidates. A read error skips whatever is left but still enables the
        // move buttons and locks the code.
        opendetail();
        getBrowseBrg();
    } catch (const DbError &e) {
        failed(e, "rincian", DbError::Work::Read);
    }
    setBillControls(true);
    KodeBrg->setEnabled(false);
}

void TfrSubMadeItem::setBillControls(bool enabled)
{
    SpeedButton1->setEnabled(enabled);
    SpeedButton2->setEnabled(enabled);
}

// ---- the lists -------------------------------------------------------------------------------

void TfrSubMadeItem::getBrowseBrg()
{
    // Blocking signals keeps the cleared search from running CariBarangChange against the old
    // candidates.
    const QSignalBlocker quiet(CariBarang);
    CariBarang->clear();
    m_searchColumn = m_bill.kind().choices.value(ComboBox1->currentIndex()).searchColumn;
    // Without a code, no candidates are loaded; the grid is still refreshed.
    if (m_bill.hasCode()) { m_bill.loadCandidates(ComboBox1->currentIndex()); }
    wwDBGrid1->refresh();
}

void TfrSubMadeItem::CariBarangChange(const QString &text)
{
    // Before the candidates are loaded there is nothing to filter, so typing is ignored.
    if (!m_bill.Candidates.isActive()) { return; }
    try {
        m_bill.Candidates.filterBy(m_searchColumn, text);
    } catch (const DbError &e) {
        failed(e, "cari", DbError::Work::Read);
    }
    // After any filter, or a failed one, the cursor goes back to the first candidate.
    m_bill.Candidates.first();
    wwDBGrid1->refresh();
}

void TfrSubMadeItem::candidateTitleClick(int, const QString &field)
{
    if (!m_kind.candidateSearch || !m_bill.Candidates.isActive()) { return; }
    m_searchColumn = field;
    // One direction is shared by every column and flips on each click. For example, a click on
    // Kode sorts "KODEBRG ASC" and a following click on Barang sorts "NAMABRG DESC". The clicked
    // column also becomes the search column.
    m_bill.Candidates.setSort(field + u' ' + m_direction);
    m_direction = m_direction == u"ASC" ? QStringLiteral("DESC") : QStringLiteral("ASC");
    m_bill.Candidates.first();
    wwDBGrid1->refresh();
    CariBarang->setFocus();
}

void TfrSubMadeItem::opendetail()
{
    // Lines are reloaded first, so the grid, inspector and totals all show the fresh lines.
    m_bill.loadLines();
    wwDBGrid2->refresh();
    showInspectorLine();
    jumlah();
}

void TfrSubMadeItem::jumlah()
{
    const BillTotals t = m_bill.totals();
    PBNumEdit1->setValue(t.beli);
    PBNumEdit2->setValue(t.jual);
}

// ---- changing the bill -----------------------------------------------------------------------

void TfrSubMadeItem::AddComponent()
{
    // Activating a candidate row reaches here too; the disabled move button marks that no code has
    // been accepted yet.
    if (!SpeedButton1->isEnabled()) { return; }
    try {
        // Any result other than Added returns without a refresh, since the bill did not change.
        if (m_bill.addCandidate(ComboBox1->currentIndex()) != BillSession::Added::Added) { return; }
    } catch (const DbError &e) {
        failed(e, "tambah komponen");
        return;
    }
    wwDBGrid2->refresh();
    showInspectorLine();
    jumlah();
}

void TfrSubMadeItem::RemoveComponent()
{
    try {
        // The grid, inspector and totals are refreshed even after a failed removal.
        m_bill.removeCurrentLine();
    } catch (const DbError &e) {
        failed(e, "hapus komponen");
    }
    wwDBGrid2->refresh();
    showInspectorLine();
    jumlah();
}

void TfrSubMadeItem::toggleInspector()
{
    wwDataInspector2->setVisible(!wwDataInspector2->isVisible());
    showInspectorLine();
}

void TfrSubMadeItem::showInspectorLine()
{
    const DataSet &line = m_bill.Lines;
    const bool hasLine = line.isActive() && !line.isEmpty();
    // The open row is -1, which closes it, when the inspector is hidden or there is no line;
    // repainting the viewport redraws the marker.
    m_componentDelegate->setOpenRow(wwDataInspector2->isVisible() && hasLine ? line.recNo() : -1);
    wwDBGrid2->table()->viewport()->update();
    // With no line, each inspector field shows 0.
    InspectorHrgBeli->setValue(hasLine ? line.fieldByName(QStringLiteral("HRGBELI_1")).asDecimal() : Decimal(0));
    InspectorHrgJual->setValue(hasLine ? line.fieldByName(QStringLiteral("HRGJUAL_1")).asDecimal() : Decimal(0));
    InspectorQnt->setValue(hasLine ? line.fieldByName(QStringLiteral("Qnt")).asDecimal() : Decimal(0));
}

// Each change in the inspector is written to the line at once and the totals follow.
void TfrSubMadeItem::postInspector()
{
    try {
        // All three inspector values are written together, whichever one changed.
        m_bill.setCurrentLine(InspectorQnt->value(), InspectorHrgBeli->value(), InspectorHrgJual->value());
    } catch (const DbError &e) {
        failed(e, "ubah komponen");
    }
    wwDBGrid2->refresh();
    showInspectorLine();
    jumlah();
}

bool TfrSubMadeItem::previewKey(QKeyEvent *event)
{
    // Enter on a component line opens its inspector at the first value.
    if (focusWidget() == wwDBGrid2->table() && KeyNav::isEnter(event) && !m_bill.Lines.isEmpty()) {
        if (!wwDataInspector2->isVisible()) { toggleInspector(); }
        InspectorHrgBeli->setFocus();
        return true;
    }
    return false;
}

// ---- Ambil Data, Simpan, Batal ---------------------------------------------------------------

void TfrSubMadeItem::AmbilData()
{
    // There is no source to copy into until a code is accepted.
    if (!m_bill.hasCode()) { return; }
    const KindInfo &k = m_bill.itemKind();
    // The lookup uses the kind's own code column and Ambil Data mode, so only items of the same
    // kind are offered.
    const CodeField made{.column = k.codeColumn, .mode = m_kind.ambilMode};
    QString sourceCode;
    // A cancelled pick returns false and changes nothing. A chosen item overwrites the name, unit
    // and inactive flag before its lines are copied.
    const bool picked = made.pick(this, {}, [&](const DataSet &source) {
        NamaBrg->setText(source.fieldByName(k.nameColumn).asString());
        Satuan->setText(source.fieldByName(QStringLiteral("sat1")).asString());
        CheckBox1->setChecked(source.fieldByName(QStringLiteral("aktif")).asInteger() >= 1);
        sourceCode = made.codeOf(source);
    });
    if (!picked) { return; }
    try {
        // The source item's lines are copied into this item's bill; this item's code stays the
        // same.
        m_bill.copyLinesOf(sourceCode);
    } catch (const DbError &e) {
        failed(e, "salin komponen");
    }
    wwDBGrid2->refresh();
    showInspectorLine();
    jumlah();
}

void TfrSubMadeItem::failed(const DbError &e, const char *step, DbError::Work work) const
{
    // The place reads as the kind's caption, then ": " and the step; for example, the caption
    // followed by ": simpan".
    Messages::dbFailure(e, {.place = m_kind.caption + QStringLiteral(": ") + QLatin1String(step), .work = work});
}

MadeItemHeader TfrSubMadeItem::header() const
{
    return {.name = NamaBrg->text(), .inactive = CheckBox1->isChecked(), .unit = Satuan->text()};
}

void TfrSubMadeItem::refreshList(const QString &code)
{
    // The list is reloaded with its current inactive filter and then moved to the code, so a new
    // or renamed item shows up selected.
    m_list.Tampil(m_list.inactiveFlag());
    m_list.LocateCode(code);
}

void TfrSubMadeItem::Simpan()
{
    // A click on Simpan while the code was never left checks it here.
    if ((!m_bill.hasCode() && !KodeBrgExit()) || !Pajak->check()) { return; }
    // The code is read from the session after the check, because KodeBrgExit sets it through
    // acceptCode.
    const QString code = m_bill.code();
    try {
        m_bill.save(header());
    } catch (const DbError &e) {
        failed(e, "simpan");
        // After a failed save the lines are reloaded from the session, so the grid and totals
        // match it again.
        opendetail();
        return;
    }
    // If the tax save fails, the dialog stays open and the list is not refreshed, though the
    // header and lines are already saved.
    if (!Pajak->save(m_bill.itemKind().jenisBrg, code)) { return; }
    refreshList(code);
    // In add mode the dialog clears and unlocks the code for the next item instead of closing.
    if (m_list.EntryMode == 1) {
        Clear();
        KodeBrg->setEnabled(true);
        KodeBrg->setFocus();
        return;
    }
    m_list.SavedCode = code;
    accept();
}

void TfrSubMadeItem::Batal()
{
    // The code is taken before reset empties the session, so the list can still be moved to it.
    const QString code = m_bill.code();
    try {
        m_bill.cancel();
    } catch (const DbError &e) {
        failed(e, "batal");
    }
    m_bill.reset();   // nothing left to discard when the dialog closes
    refreshList(code);
    reject();
}

void TfrSubMadeItem::Clear()
{
    // The session is reset first, so the refreshes below show empty grids.
    m_bill.reset();
    for (QLineEdit *e : {KodeBrg, NamaBrg, Satuan, hargaavg, tglavg, bulanavg, tahunavg}) { e->clear(); }
    {
        const QSignalBlocker quiet(CariBarang);
        CariBarang->clear();
    }
    for (NumEdit *n : {PBNumEdit1, PBNumEdit2, InspectorHrgBeli, InspectorHrgJual, InspectorQnt}) { n->setValue(Decimal(0)); }
    CheckBox1->setChecked(false);
    Pajak->clear();
    wwDBGrid1->refresh();
    wwDBGrid2->refresh();
    setBillControls(false);
    SpeedButton3->setEnabled(false);
    // Blocking signals keeps the index change from calling getBrowseBrg on the reset session.
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->setCurrentIndex(0);
}

void TfrSubMadeItem::done(int result)
{
    // However the dialog closes, the lines still unsaved go.
    try {
        // Runs on accept, reject or Escape alike. A DbError here is reported, and the dialog still
        // closes.
        m_bill.discard();
    } catch (const DbError &e) {
        failed(e, "tutup");
    }
    TfrItemDialog::done(result);
}

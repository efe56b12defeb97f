/*
 * Edits the packing lines of one stored sale in a modal dialog. The grid shows the session's Lines
 * query, and a hidden input panel holds one line. Tambah and Koreksi fill and show the panel.
 * Simpan checks a new item through the session, then send passes an "I", "U" or "D" choice with
 * the panel's values to the session and rereads the grid. While the panel is shown, the grid and
 * the main buttons are disabled, and Escape or closing only hides the panel. m_source and
 * m_saleKind record where a new item was picked from, and clearInputs resets both.
 */
#include "prints/FrmPackingListJual.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/prints/SalesPrints.h"
#include "lookup/CodeField.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/Skin.h"
#include "prints/PrintWindows.h"
#include "shell/frmPreview.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Each entry gives the field name, the width, the caption and, for numbers, a display format:
// counts show no decimals and Harga shows two.
const QList<GridColumn> packingColumns{
    {"namabrgjadi", 40, "Nama Barang"}, {"QNT", 14, "Jumlah", ",0."}, {"PACK", 20, "Tipe Packing"}, {"ISI", 15, "Isi", ",0."},
    {"TOTAL", 18, "Total", ",0."},      {"HARGA", 15, "Harga", ",0.00"}, {"JENISBRG", 15, "Jenis Barang"},
};

// Placeholder caption for NamaBrg while no item is chosen; clearInputs puts it back after every
// save or cancel.
const QString EmptyName = QStringLiteral("[...]");

} // namespace

// m_session is built before any widget and binds the sale number, the connection and the user; the
// grid then reads the session's Lines query directly.
TFrPackingListJual::TFrPackingListJual(const QString &noBukti, QWidget *parent)
    : QDialog(parent), m_session(DM->MyStock, noBukti, MyUser)
{
    setWindowTitle(QStringLiteral("Packing List"));
    wwDBGrid1 = new DataGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->setColumns(packingColumns);
    wwDBGrid1->setDataSet(&m_session.Lines);
    BtTambah = button(QStringLiteral("&Tambah"), this);
    BtKoreksi = button(QStringLiteral("&Koreksi"), this);
    BtHapus = button(QStringLiteral("&Hapus"), this);
    DateEdit1 = new DateEdit(QDate::currentDate(), this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    BtCetak = button(QStringLiteral("&Cetak"), this);

    PanelInput = new QWidget(this);
    PanelInput->setObjectName(QStringLiteral("PanelInput"));
    Kodebrgjadi = new QLineEdit(PanelInput);
    Kodebrgjadi->setObjectName(QStringLiteral("Kodebrgjadi"));
    Kodebrgjadi->setReadOnly(true);
    NamaBrg = new QLabel(EmptyName, PanelInput);
    NamaBrg->setObjectName(QStringLiteral("NamaBrg"));
    pack = new QLineEdit(PanelInput);
    pack->setObjectName(QStringLiteral("pack"));
    pack->setMaxLength(50);
    qnt = number(PanelInput, "qnt", 0);
    isi = number(PanelInput, "isi", 0);
    total = number(PanelInput, "total", 0);
    // total is never typed: followTotal rewrites it whenever qnt or isi changes, and Koreksi loads
    // the stored value.
    total->setEnabled(false);
    Harga = number(PanelInput, "Harga", 2);
    // total is left out because it is disabled and only ever computed.
    for (NumEdit *field : {qnt, isi, Harga}) { field->refuseMinus(); }
    BtSimpan = button(QStringLiteral("&Simpan"), PanelInput);
    BtTutup = button(QStringLiteral("&Tutup"), PanelInput);
    BtBrowseNota = button(QStringLiteral("Browse Dari Nota Jual"), PanelInput);
    GroupMaster = new QGroupBox(QStringLiteral("Browse Dari Master Barang"), PanelInput);
    JenisBrg = new QComboBox(GroupMaster);
    JenisBrg->setObjectName(QStringLiteral("JenisBrg"));
    JenisBrg->addItems(PackingListSession::masterKinds());
    BtBrowse = button(QStringLiteral("Browse"), GroupMaster);
    auto *master = new QHBoxLayout(GroupMaster);
    master->addWidget(JenisBrg);
    master->addWidget(BtBrowse);

    auto *inputs = new QFormLayout;
    auto *code = new QHBoxLayout;
    code->addWidget(Kodebrgjadi);
    code->addWidget(NamaBrg, 1);
    inputs->addRow(QStringLiteral("Kode Barang"), code);
    inputs->addRow(QStringLiteral("Tipe Packing"), pack);
    inputs->addRow(QStringLiteral("Jumlah"), qnt);
    inputs->addRow(QStringLiteral("Isi"), isi);
    inputs->addRow(QStringLiteral("Total"), total);
    inputs->addRow(QStringLiteral("Harga"), Harga);
    auto *sources = new QVBoxLayout;
    sources->addWidget(BtBrowseNota);
    sources->addWidget(GroupMaster);
    sources->addStretch();
    auto *panelButtons = new QVBoxLayout;
    panelButtons->addStretch();
    panelButtons->addWidget(BtSimpan);
    panelButtons->addWidget(BtTutup);
    auto *panel = new QHBoxLayout(PanelInput);
    panel->addLayout(inputs, 2);
    panel->addLayout(sources, 1);
    panel->addLayout(panelButtons);
    // The panel starts hidden; showPanel shows and hides it and flips the grid and main buttons
    // the opposite way.
    PanelInput->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtTambah);
    buttons->addWidget(BtKoreksi);
    buttons->addWidget(BtHapus);
    buttons->addStretch();
    buttons->addWidget(DateEdit1);
    buttons->addWidget(BtCetak);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(wwDBGrid1, 1);
    layout->addWidget(PanelInput);
    layout->addLayout(buttons);
    // The width follows the sum of the grid's column widths plus a margin, so every column fits
    // without scrolling.
    resize(wwDBGrid1->columnsWidth() + 60, 480);
    setTabChain({Kodebrgjadi, pack, qnt, isi, Harga, BtSimpan, BtTutup});

    connect(BtTambah, &QPushButton::clicked, this, &TFrPackingListJual::Tambah);
    connect(BtKoreksi, &QPushButton::clicked, this, &TFrPackingListJual::Koreksi);
    connect(BtHapus, &QPushButton::clicked, this, &TFrPackingListJual::Hapus);
    connect(BtCetak, &QPushButton::clicked, this, &TFrPackingListJual::Cetak);
    connect(BtSimpan, &QPushButton::clicked, this, &TFrPackingListJual::Simpan);
    connect(BtTutup, &QPushButton::clicked, this, &TFrPackingListJual::Tutup);
    connect(BtBrowseNota, &QPushButton::clicked, this, &TFrPackingListJual::BrowseNota);
    connect(BtBrowse, &QPushButton::clicked, this, &TFrPackingListJual::BrowseMaster);
    // Activating a grid row opens the same edit as the Koreksi button and the Enter key.
    connect(wwDBGrid1, &DataGrid::rowActivated, this, &TFrPackingListJual::Koreksi);
    connect(qnt, &QLineEdit::textChanged, this, &TFrPackingListJual::followTotal);
    connect(isi, &QLineEdit::textChanged, this, &TFrPackingListJual::followTotal);
    // Every key press reaches previewKey first; a true return consumes the key, a false one lets
    // it reach the focused widget.
    KeyNav::install(this, [this](QKeyEvent *e) { return previewKey(e); });

    // The lines are loaded before focus moves to the grid, so Insert, Enter and Delete work
    // straight away.
    reread();
    wwDBGrid1->table()->setFocus();
}

// The window lives on the stack, and execModal blocks until it closes, so it is destroyed on
// return; the skin is applied only when one is set.
void TFrPackingListJual::open(const QString &noBukti, QWidget *parent)
{
    TFrPackingListJual window(noBukti, parent);
    if (MySkin) { MySkin->apply(&window); }
    execModal(window);
}

bool TFrPackingListJual::panelShown() const { return !PanelInput->isHidden(); }

bool TFrPackingListJual::previewKey(QKeyEvent *event)
{
    // Only bare keys are shortcuts (the keypad modifier is allowed so keypad Enter counts); any
    // key held with Ctrl, Shift or Alt passes on.
    if (event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::KeypadModifier) { return false; }
    // While the panel is open, Escape cancels the edit instead of closing the window, and every
    // other key goes to the input fields.
    if (panelShown()) {
        if (event->key() != Qt::Key_Escape) { return false; }
        Tutup();
        return true;
    }
    // Insert, Enter and Delete act only when the grid table has focus, so keys typed in DateEdit1
    // are not taken; Escape closes the window from anywhere.
    if (!wwDBGrid1->table()->hasFocus() && event->key() != Qt::Key_Escape) { return false; }
    switch (event->key()) {
    case Qt::Key_Insert: Tambah(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: Koreksi(); return true;
    case Qt::Key_Delete: Hapus(); return true;
    case Qt::Key_Escape: close(); return true;
    default: return false;
    }
}

void TFrPackingListJual::closeEvent(QCloseEvent *event)
{
    // The window cannot be closed while a line is being edited; the edit must first be saved or
    // cancelled with Tutup.
    if (panelShown()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// QDialog's own Escape handling comes through reject; with the panel open, it cancels the edit
// instead of closing the window.
void TFrPackingListJual::reject()
{
    if (panelShown()) {
        Tutup();
        return;
    }
    QDialog::reject();
}

// A read failure is reported, but the grid is still refreshed so it shows whatever the session now
// holds.
void TFrPackingListJual::reread()
{
    try {
        m_session.reread();
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrPackingListJual: baca"), .work = DbError::Work::Read});
    }
    wwDBGrid1->refresh();
}

// Reads one field of the grid's current row as text; with no current row it returns an empty
// string, which later toInt calls turn into 0.
QString TFrPackingListJual::current(const QString &field) const
{
    const int row = wwDBGrid1->currentRow();
    const Query &lines = m_session.Lines;
    return row < 0 ? QString() : lines.value(row, lines.fieldIndex(field)).toString();
}

void TFrPackingListJual::clearInputs()
{
    Kodebrgjadi->clear();
    NamaBrg->setText(EmptyName);
    pack->clear();
    for (NumEdit *e : {qnt, isi, total, Harga}) { e->setValue(Decimal()); }
    // The source is reset too, so the next new line stays at Source::None until BrowseNota or
    // BrowseMaster sets it.
    m_source = Source::None;
    m_saleKind.clear();
}

void TFrPackingListJual::showPanel(bool shown)
{
    PanelInput->setVisible(shown);
    // Disabling the grid keeps the current row fixed, because Simpan in edit mode reads the line's
    // urut, code and kind from that row.
    wwDBGrid1->setEnabled(!shown);
    for (QPushButton *b : {BtTambah, BtKoreksi, BtHapus, BtCetak}) { b->setEnabled(!shown); }
    if (!shown) { wwDBGrid1->table()->setFocus(); }
}

// Runs on every text change of qnt or isi and uses the session's rule, so the form and the session
// compute total the same way.
void TFrPackingListJual::followTotal() { total->setValue(PackingListSession::total(qnt->value(), isi->value())); }

void TFrPackingListJual::Tambah()
{
    // New-line mode enables the code field and both browse sources, because an item must be chosen
    // before the line can be stored.
    m_editing = false;
    clearInputs();
    showPanel(true);
    for (QWidget *w : {static_cast<QWidget *>(BtBrowseNota), static_cast<QWidget *>(BtBrowse), static_cast<QWidget *>(Kodebrgjadi),
                       static_cast<QWidget *>(JenisBrg)}) {
        w->setEnabled(true);
    }
    Kodebrgjadi->setFocus();
}

void TFrPackingListJual::Koreksi()
{
    if (m_session.Lines.isEmpty()) {
        Messages::info(QStringLiteral("Tidak Ada Data yang Dikoreksi..."));
        return;
    }
    m_editing = true;
    const QString code = current(QStringLiteral("kodebrgjadi"));
    Kodebrgjadi->setText(code);
    try {
        // The caption joins the name with the quantity sold for this code. If that read fails, the
        // panel never opens and m_editing stays true until the next Tambah or Tutup.
        NamaBrg->setText(packingItemCaption(current(QStringLiteral("namabrgjadi")), m_session.soldQuantity(code)));
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrPackingListJual: quantity jual"), .work = DbError::Work::Read});
        return;
    }
    pack->setText(current(QStringLiteral("pack")));
    const int row = wwDBGrid1->currentRow();
    const Query &lines = m_session.Lines;
    // The numbers are read from the query row as Decimal, not as text through current().
    auto amount = [&](const char *field) { return Decimal::fromVariant(lines.value(row, lines.fieldIndex(QLatin1String(field)))); };
    qnt->setValue(amount("qnt"));
    isi->setValue(amount("isi"));
    total->setValue(amount("total"));
    Harga->setValue(amount("harga"));
    showPanel(true);
    // In edit mode the item cannot be changed: the line is found by urut, code and kind, so only
    // pack and the numbers can be edited.
    for (QWidget *w : {static_cast<QWidget *>(BtBrowseNota), static_cast<QWidget *>(BtBrowse), static_cast<QWidget *>(Kodebrgjadi),
                       static_cast<QWidget *>(JenisBrg)}) {
        w->setEnabled(false);
    }
    pack->setFocus();
}

void TFrPackingListJual::Hapus()
{
    if (m_session.Lines.isEmpty()) {
        Messages::info(QStringLiteral("Data Kosong..."));
        return;
    }
    const QString code = current(QStringLiteral("kodebrgjadi"));
    const QString question = QStringLiteral("Anda yakin NO %1 dan Barang %2 dihapus ?").arg(code, current(QStringLiteral("namabrgjadi")));
    if (Messages::show({question, QStringLiteral("Hapus Data"), Messages::Icon::Stop, Messages::Yes | Messages::No, Messages::No})
        != Messages::Yes) {
        return;
    }
    // "D" deletes the line found by urut, code and kind. send also builds the panel values, but
    // here they are only the cleared panel.
    send(QStringLiteral("D"), current(QStringLiteral("urut")).toInt(), code, current(QStringLiteral("jenisbrg")));
}

void TFrPackingListJual::Tutup()
{
    clearInputs();
    m_editing = false;
    showPanel(false);
}

void TFrPackingListJual::Simpan()
{
    const QString code = Kodebrgjadi->text().trimmed();
    // For an edit, the key is taken from the grid row that was current when Koreksi ran; the
    // disabled grid cannot have moved it.
    if (m_editing) {
        const int urut = current(QStringLiteral("urut")).toInt();
        const QString kodeBrg = current(QStringLiteral("kodebrgjadi"));
        const bool stored = send(QStringLiteral("U"), urut, kodeBrg, current(QStringLiteral("jenisbrg")));
        // The panel closes whether or not the store worked. On success, send has already reread
        // the lines, so the cursor is moved back to the changed line.
        Tutup();
        if (stored) {
            m_session.locate(urut, kodeBrg);
            wwDBGrid1->showCurrent();
        }
        return;
    }
    // For a new line, the session decides whether the code fits the source and the chosen kind; an
    // empty code or a wrong kind gives the message below.
    bool known = false;
    try {
        known = m_session.acceptsNewItem(m_source, code, JenisBrg->currentText());
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrPackingListJual: kode barang"), .work = DbError::Work::Read});
        return;
    }
    if (!known) {
        Messages::info(QStringLiteral("Kode barang tidak boleh kosong/Pastikan pilihan Jenis Barang Tepat !"));
        Kodebrgjadi->setFocus();
        return;
    }
    // The kind comes from the picked sale line for a Source::Sale pick and from the combo
    // otherwise. Afterwards the panel stays open and cleared for the next item.
    send(QStringLiteral("I"), 0, code, m_source == Source::Sale ? m_saleKind : JenisBrg->currentText());
    clearInputs();
    BtBrowseNota->setFocus();
}

// Stores the panel values under the given choice, stamped with the current time. A database
// failure is shown as information and gives false. Either way the lines are reread so the grid
// matches the database.
bool TFrPackingListJual::send(const QString &choice, int urut, const QString &code, const QString &kind)
{
    const PackingLine line{
        .pack = pack->text(), .qnt = qnt->value(), .isi = isi->value(), .total = total->value(), .harga = Harga->value()};
    bool stored = true;
    try {
        m_session.send(choice, urut, code, kind, line, QDateTime::currentDateTime());
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrPackingListJual: simpan"), .message = QStringLiteral("Proses Gagal !"),
                                .icon = Messages::Icon::Information});
        stored = false;
    }
    reread();
    return stored;
}

void TFrPackingListJual::BrowseNota()
{
    // Lookup mode 22 lists the lines of this sale, found by its number. The callback fills the
    // code, a caption with the sold quantity and the price, and keeps the line's kind for Simpan.
    const CodeField saleLines{.column = QStringLiteral("kodebrgjadi"), .mode = 22, .param = m_session.noBukti()};
    const bool picked = saleLines.pick(this, {}, [&](const DataSet &row) {
        Kodebrgjadi->setText(saleLines.codeOf(row));
        NamaBrg->setText(packingItemCaption(row.fieldByName(QStringLiteral("namabrgjadi")).asString(),
                                            row.fieldByName(QStringLiteral("qnt")).asDecimal()));
        Harga->setValue(row.fieldByName(QStringLiteral("harga")).asDecimal());
        m_saleKind = row.fieldByName(QStringLiteral("jenisbrg")).asString();
    });
    // If the pick is cancelled, m_source keeps its earlier value and focus stays where it was.
    if (!picked) { return; }
    m_source = Source::Sale;
    pack->setFocus();
}

void TFrPackingListJual::BrowseMaster()
{
    // Lookup mode 502 lists the master items of the kind chosen in JenisBrg: field 0 is the code
    // and field 1 the name. Unlike the sale lookup, it fills in no price.
    const bool picked = CodeField{.mode = 502, .kind = JenisBrg->currentText()}.pick(this, {}, [this](const DataSet &row) {
        Kodebrgjadi->setText(row.field(0).asString());
        NamaBrg->setText(packingItemCaption(row.field(1).asString()));
    });
    if (!picked) { return; }
    m_source = Source::Master;
    pack->setFocus();
}

void TFrPackingListJual::Cetak()
{
    Query rows(DM->MyStock);
    FirmPrintTexts firm;
    // readSalePrint fills the rows and the firm's texts and returns false when there is nothing to
    // print. The printed date comes from DateEdit1, not from the sale.
    if (!readSalePrint(packingListPrintSql(), m_session.noBukti(), rows, firm)) { return; }
    TfmPreview::preview(packingList(rows, firm, DateEdit1->date()), this);
}

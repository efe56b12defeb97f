/*
 * One window serves every trading document kind. The DocumentKind passed in decides which header
 * fields, labels, totals, grid columns and print buttons appear. A DocumentSession made from it
 * holds the number, the header rules, the lines and the totals. The window drives the session
 * through the steps of its section headings: take a number in NOBUKTI, fill the header fields
 * (each checked when the focus leaves it), enter the grid, then add, correct or delete lines in
 * Panel3, and finally finish or abandon the document. Checks that refuse send the focus back
 * through a zero-delay timer, so the move happens after the focus change that ran the check.
 */
#include "trading/FrmDocument.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/documents/SalesOrderSheet.h"
#include "lookup/CodeField.h"
#include "lookup/FrmBrows.h"
#include "platform/core/Format.h"
#include "platform/core/Messages.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/NumEdit.h"
#include "prints/FrmCetakJual.h"
#include "prints/FrmPackingListJual.h"
#include "shell/FrmRiwayat.h"
#include "shell/FrmUtama.h"
#include "shell/FrmWarning.h"
#include "shell/WindowRegistry.h"
#include "shell/frmPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Placeholder shown in the name, unit and price-proposal labels of an empty line panel.
const QString Kosong = QStringLiteral("[ . . . ]");
const QString Incomplete = QStringLiteral("Form Master Tidak Lengkap, Silahkan Anda Periksa !");

QString bracketed(const QString &text) { return QStringLiteral("[ ") + text + QStringLiteral(" ]"); }

// The item kind a JenisBrg text names, among the kinds a member offers.
const QStringList &kindTexts()
{
    // The order must match the ItemKind array in currentKind (index 0 Basic, 1 Rakit1, 2 Jadi);
    // changing one needs the other.
    static const QStringList texts{"Barang Dasar", "Barang Rakit", "Barang Jadi"};
    return texts;
}

} // namespace

TFrDocument::TFrDocument(const DocumentKind &kind, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_session(std::make_unique<DocumentSession>(kind))
{
    // Closing destroys the window, and with it the session it owns.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kind.caption);
    setObjectName(kind.className);
    buildHeaderPanel();
    buildGridPanel();
    buildLinePanel();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2, 1);
    layout->addWidget(Panel3);
    // Runs after all three panels exist, because it scans every named child to set visibility,
    // captions and tab chains.
    applyKind();
    wireChecks();
    // previewKey gets the window's keys through KeyNav; a true result means the key was handled.
    KeyNav::install(this, [this](QKeyEvent *e) { return previewKey(e); });
    // The date is set before propose() and showLines(), because showLines builds the header
    // through headerFields, which reads TANGGAL.
    TANGGAL->setDate(QDate::currentDate());
    propose();
    showLines();
}

TFrDocument::~TFrDocument() = default;

// ---- layout ------------------------------------------------------------------------------------

void TFrDocument::buildHeaderPanel()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Seven characters hold the typed part of the number; Bukti, beside it, shows the session's
    // suffix.
    NOBUKTI = codeEdit(Panel1, QStringLiteral("NOBUKTI"), 7);
    Bukti = label(QString(), Panel1, QStringLiteral("Bukti"));
    SpeedButton2 = button(QStringLiteral("..."), Panel1, QStringLiteral("SpeedButton2"));
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    SpeedButton2->setToolTip(QStringLiteral("Cari dokumen"));
    TANGGAL = new DateEdit(Panel1);
    TANGGAL->setObjectName(QStringLiteral("TANGGAL"));
    KodeCust = codeEdit(Panel1, QStringLiteral("KodeCust"), 20);
    LnamaSupp = label(QString(), Panel1, QStringLiteral("LnamaSupp"));
    LAlamatSupp = label(QString(), Panel1, QStringLiteral("LAlamatSupp"));
    // A return kind names this field after its source's column, so applyKind and the "Label"+name
    // lookup find it under that name; other kinds use "NoJual".
    const QString linkName = m_kind.returnSource ? m_kind.returnSource->field : QStringLiteral("NoJual");
    NoLink = codeEdit(Panel1, linkName, 20);
    NoFaktur = edit(Panel1, QStringLiteral("NoFaktur"), 20);
    NoSO = codeEdit(Panel1, QStringLiteral("NoSO"), 20);
    KodeController = codeEdit(Panel1, QStringLiteral("KodeController"), 20);
    LKodeController = label(QString(), Panel1, QStringLiteral("LKodeController"));
    CheckBox1 = new QCheckBox(QStringLiteral("No. Surat Jalan"), Panel1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    NoSJLN = edit(Panel1, QStringLiteral("NoSJLN"), 20);
    NoSJLN->setReadOnly(true);
    NoSJLN->setFocusPolicy(Qt::NoFocus);
    // One letter: "T" for cash or "K" for credit, as the row's caption and leaveTipe show.
    TIPE = codeEdit(Panel1, QStringLiteral("TIPE"), 1);
    Hari = new NumEdit(Panel1, 0);
    Hari->setObjectName(QStringLiteral("Hari"));
    Hari->setEnabled(false);
    sisaplafond = new NumEdit(Panel1, 2);
    sisaplafond->setObjectName(QStringLiteral("sisaplafond"));
    sisaplafond->setReadOnly(true);
    sisaplafond->setFocusPolicy(Qt::NoFocus);
    if (!m_kind.needsController) {
        // A sale shows its order's controller; only an order names one.
        KodeController->setReadOnly(true);
        KodeController->setFocusPolicy(Qt::NoFocus);
    }
    if (m_kind.returnSource && m_kind.returnSource->showsInvoice) {
        NoFaktur->setReadOnly(true);
        NoFaktur->setFocusPolicy(Qt::NoFocus);
    }
    Keterangan = edit(Panel1, QStringLiteral("Keterangan"), 40);
    PPn = codeEdit(Panel1, QStringLiteral("PPn"), 1);

    auto *grid = new QGridLayout(Panel1);
    int row = 0;
    // Adds one grid row: a label named "Label"+name in column 0, and the widgets side by side in
    // column 1. applyKind later shows or hides the label by that name, so `name` must be the
    // field's object name.
    const auto addRow = [&](const QString &name, const QString &caption, QList<QWidget *> widgets) {
        QLabel *l = label(caption, Panel1, QStringLiteral("Label") + name);
        grid->addWidget(l, row, 0);
        auto *line = new QHBoxLayout;
        for (QWidget *w : widgets) { line->addWidget(w); }
        line->addStretch();
        grid->addLayout(line, row, 1);
        ++row;
        return l;
    };
    NOBUKTI->setFixedWidth(NOBUKTI->fontMetrics().horizontalAdvance(QStringLiteral("0000000W")) + 12);
    SpeedButton2->setFixedWidth(SpeedButton2->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 20);
    // Widths come from font metrics so they follow the font. For example, KodeCust is as wide as
    // 15 letters "W".
    const int letter = KodeCust->fontMetrics().horizontalAdvance(QLatin1Char('W'));
    KodeCust->setFixedWidth(15 * letter);
    KodeController->setFixedWidth(15 * letter);
    addRow(QStringLiteral("NOBUKTI"), QStringLiteral("No. Bukti"), {NOBUKTI, Bukti, SpeedButton2});
    addRow(QStringLiteral("TANGGAL"), QStringLiteral("Tanggal"), {TANGGAL});
    addRow(QStringLiteral("KodeCust"), m_kind.partner ? m_kind.partner->label : QString(), {KodeCust, LnamaSupp});
    addRow(QStringLiteral("LAlamatSupp"), QString(), {LAlamatSupp});
    NoLink->setFixedWidth(15 * letter);
    NoSO->setFixedWidth(15 * letter);
    NoSJLN->setFixedWidth(10 * letter);
    TIPE->setFixedWidth(PPn->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);
    Hari->setFixedWidth(5 * letter);
    sisaplafond->setFixedWidth(12 * letter);
    addRow(linkName, m_kind.returnSource ? m_kind.returnSource->caption : QString(), {NoLink});
    addRow(QStringLiteral("NoFaktur"), QStringLiteral("No. Faktur"), {NoFaktur});
    addRow(QStringLiteral("NoSO"), QStringLiteral("NO. SO"), {NoSO});
    addRow(QStringLiteral("KodeController"), QStringLiteral("Controller"), {KodeController, LKodeController});
    addRow(QStringLiteral("CheckBox1"), QString(), {CheckBox1, NoSJLN});
    addRow(QStringLiteral("TIPE"), QStringLiteral("[T] unai / [K] redit"),
           {TIPE, label(QStringLiteral("Hari"), Panel1, QStringLiteral("LabelHari")), Hari,
            label(QStringLiteral("Sisa Plafond Piutang"), Panel1, QStringLiteral("Labelsisaplafond")), sisaplafond});
    // At least half the width of 40 letters "M".
    Keterangan->setMinimumWidth(Keterangan->fontMetrics().horizontalAdvance(QString(40, u'M')) / 2);
    addRow(QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), {Keterangan});
    PPn->setFixedWidth(PPn->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);
    addRow(QStringLiteral("PPn"), QStringLiteral("PPn [+] / [I] / [ ]"), {PPn});
    grid->setColumnStretch(1, 1);
    // This list decides which widgets count as header fields, both for Escape in previewKey and
    // for visibility in applyKind.
    m_headerFields = {NOBUKTI, TANGGAL, KodeCust, NoLink, NoFaktur, NoSO, KodeController, CheckBox1, NoSJLN, TIPE, Hari,
                      sisaplafond, Keterangan, PPn};
    connect(SpeedButton2, &QPushButton::clicked, this, &TFrDocument::pickDocument);
}

void TFrDocument::buildGridPanel()
{
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    wwDBGrid1 = new DataGrid(Panel2);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->setColumns(m_kind.columns);
    // The grid shows the session's lines query itself, so the grid's current row is the line that
    // editLine and deleteLine read.
    wwDBGrid1->setDataSet(&m_session->lines());
    TambahBtn = button(QStringLiteral("&Tambah"), Panel2, QStringLiteral("TambahBtn"));
    KoreksiBtn = button(QStringLiteral("&Koreksi"), Panel2, QStringLiteral("KoreksiBtn"));
    HapusBtn = button(QStringLiteral("&Hapus"), Panel2, QStringLiteral("HapusBtn"));
    Cetak = button(QStringLiteral("&Cetak"), Panel2, QStringLiteral("Cetak"));
    AtasBtn = button(QStringLiteral("▲"), Panel2, QStringLiteral("AtasBtn"));
    BawahBtn = button(QStringLiteral("▼"), Panel2, QStringLiteral("BawahBtn"));
    SpeedButton4 = button(QStringLiteral("&Packing List"), Panel2, QStringLiteral("SpeedButton4"));
    const auto total = [this](const QString &name) {
        auto *n = new NumEdit(Panel2, 2);
        n->setObjectName(name);
        n->setReadOnly(true);
        n->setFocusPolicy(Qt::NoFocus);
        n->setAlignment(Qt::AlignRight);
        return n;
    };
    Dpp = total(QStringLiteral("Dpp"));
    Pajak = total(QStringLiteral("Pajak"));
    GrandTotal = total(QStringLiteral("GrandTotal"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {TambahBtn, KoreksiBtn, HapusBtn, Cetak, AtasBtn, BawahBtn, SpeedButton4}) {
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    // Each total gets a label named "Label"+its object name, such as "LabelPajak", which
    // showTotals later rewrites with the VAT caption.
    for (const auto &[box, caption] : {std::pair{Dpp, "DPP"}, std::pair{Pajak, "PPn"}, std::pair{GrandTotal, "Grand Total"}}) {
        QLabel *l = label(QString::fromUtf8(caption), Panel2, QStringLiteral("Label") + box->objectName());
        buttons->addWidget(l);
        buttons->addWidget(box);
    }
    auto *layout = new QVBoxLayout(Panel2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wwDBGrid1, 1);
    layout->addLayout(buttons);
    connect(TambahBtn, &QPushButton::clicked, this, &TFrDocument::addLine);
    connect(KoreksiBtn, &QPushButton::clicked, this, &TFrDocument::editLine);
    connect(HapusBtn, &QPushButton::clicked, this, &TFrDocument::deleteLine);
    connect(Cetak, &QPushButton::clicked, this, [this] { print(); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { printPackingList(); });
    // The arrow buttons move the session's current line and then scroll the grid to it.
    connect(AtasBtn, &QPushButton::clicked, this, [this] { m_session->lines().prior(); wwDBGrid1->showCurrent(); });
    connect(BawahBtn, &QPushButton::clicked, this, [this] { m_session->lines().next(); wwDBGrid1->showCurrent(); });
    connect(wwDBGrid1, &DataGrid::rowActivated, this, &TFrDocument::editLine);
    // Key presses in the table go through eventFilter to gridKey.
    wwDBGrid1->table()->installEventFilter(this);
}

void TFrDocument::buildLinePanel()
{
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    JenisBrg = new QComboBox(Panel3);
    JenisBrg->setObjectName(QStringLiteral("JenisBrg"));
    JenisBrg->addItems(kindTexts());
    KodeBrg = codeEdit(Panel3, QStringLiteral("KodeBrg"), 20);
    NamaBrg = label(Kosong, Panel3, QStringLiteral("NamaBrg"));
    NamaSat = label(Kosong, Panel3, QStringLiteral("NamaSat"));
    // Quantities have two decimals for corrections and returns, and none for the other kinds.
    Qnt = new NumEdit(Panel3, m_kind.lineCall == LineCall::Correction || m_kind.returnSource ? 2 : 0);
    Qnt->setObjectName(QStringLiteral("Qnt"));
    qntcr = new NumEdit(Panel3, 2);
    qntcr->setObjectName(QStringLiteral("qntcr"));
    Harga = new NumEdit(Panel3, 2);
    Harga->setObjectName(QStringLiteral("Harga"));
    // None of the three amounts accepts a negative value.
    for (NumEdit *field : {Qnt, qntcr, Harga}) { field->refuseMinus(); }
    RxLabel2 = label(Kosong, Panel3, QStringLiteral("RxLabel2"));
    BitBtn1 = button(QStringLiteral("&Simpan"), Panel3, QStringLiteral("BitBtn1"));
    SpeedButton1 = button(QStringLiteral("&Tutup"), Panel3, QStringLiteral("SpeedButton1"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton3 = button(QStringLiteral("&Cek Harga Terakhir"), Panel3, QStringLiteral("SpeedButton3"));
    SpeedButton3->setFocusPolicy(Qt::NoFocus);
    SpinEdit1 = new QSpinBox(Panel3);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // How many past prices the last-price lookup lists: 1 to 999, 10 by default. showLastPrices
    // passes it as JumlahData.
    SpinEdit1->setRange(1, 999);
    SpinEdit1->setValue(10);
    auto *grid = new QGridLayout(Panel3);
    grid->addWidget(label(QStringLiteral("Jenis Barang"), Panel3, QStringLiteral("LabelJenisBrg")), 0, 0);
    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(JenisBrg);
    kindRow->addStretch();
    grid->addLayout(kindRow, 0, 1);
    grid->addWidget(label(QStringLiteral("Kode Barang"), Panel3, QStringLiteral("LabelKodeBrg")), 1, 0);
    auto *item = new QHBoxLayout;
    item->addWidget(KodeBrg);
    item->addWidget(NamaBrg);
    item->addWidget(NamaSat);
    item->addStretch();
    grid->addLayout(item, 1, 1);
    const int digit = Qnt->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    JenisBrg->setFixedWidth(JenisBrg->sizeHint().width() + 2 * digit);
    KodeBrg->setFixedWidth(22 * digit);
    Qnt->setFixedWidth(14 * digit);
    qntcr->setFixedWidth(14 * digit);
    Harga->setFixedWidth(20 * digit);
    grid->addWidget(label(m_kind.lineCall == LineCall::Correction ? QStringLiteral("Qnt Masuk") : QStringLiteral("Quantity"), Panel3,
                          QStringLiteral("LabelQnt")),
                    2, 0);
    auto *amounts = new QHBoxLayout;
    amounts->addWidget(Qnt);
    amounts->addWidget(label(QStringLiteral("Qnt Keluar"), Panel3, QStringLiteral("Labelqntcr")));
    amounts->addWidget(qntcr);
    amounts->addWidget(label(QStringLiteral("Harga"), Panel3, QStringLiteral("LabelHarga")));
    amounts->addWidget(Harga);
    amounts->addWidget(RxLabel2);
    amounts->addStretch();
    amounts->addWidget(BitBtn1);
    amounts->addWidget(SpeedButton1);
    grid->addLayout(amounts, 2, 1);
    auto *lastPrices = new QHBoxLayout;
    m_lastPriceTools = {SpeedButton3, label(QStringLiteral("Tampilkan"), Panel3), SpinEdit1,
                        label(QStringLiteral("Data Terakhir"), Panel3)};
    for (QWidget *w : m_lastPriceTools) { lastPrices->addWidget(w); }
    lastPrices->addStretch();
    grid->addLayout(lastPrices, 3, 1);
    grid->setColumnStretch(1, 1);
    // BitBtn1 is listed so that Escape on it counts as a line key; applyKind leaves it out of the
    // visibility rule.
    m_lineFields = {JenisBrg, KodeBrg, Qnt, qntcr, Harga, BitBtn1};
    connect(BitBtn1, &QPushButton::clicked, this, &TFrDocument::saveLine);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFrDocument::closeLinePanel);
    connect(SpeedButton3, &QPushButton::clicked, this, &TFrDocument::showLastPrices);
    // The last-price tools are enabled only while KodeBrg holds a code.
    connect(KodeBrg, &QLineEdit::textChanged, this, &TFrDocument::enableLastPrices);
    enableLastPrices();
    // The panel appears only while a line is added or corrected.
    Panel3->hide();
}

// What the member shows, names and totals.
void TFrDocument::applyKind()
{
    const auto shown = [this](const QString &name) { return m_kind.visibleFields.contains(name, Qt::CaseInsensitive); };
    // Goes over every named child except the panels and the grid, which stay visible. Header and
    // line fields, and their name and unit labels, follow visibleFields without regard to case;
    // the partner's name and address follow KodeCust. A label named "Label"+X follows field X, and
    // the totals' labels follow totalsShown.
    for (QWidget *w : findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || w == Panel1 || w == Panel2 || w == Panel3 || w == wwDBGrid1) { continue; }
        const bool field = (m_headerFields.contains(w) || m_lineFields.contains(w) || w == LnamaSupp || w == LAlamatSupp
                            || w == LKodeController || w == NamaBrg || w == NamaSat || w == RxLabel2)
                           && w != BitBtn1;
        if (field) {
            w->setVisible(shown(name) || (w == LnamaSupp && shown(QStringLiteral("KodeCust")))
                          || (w == LAlamatSupp && shown(QStringLiteral("KodeCust"))));
        } else if (name.startsWith(QLatin1String("Label"))) {
            const QString of = name.mid(5);
            if (of == u"Dpp" || of == u"Pajak" || of == u"GrandTotal") {
                w->setVisible(m_kind.totalsShown.contains(of));
            } else if (of == u"LAlamatSupp") {
                w->setVisible(shown(QStringLiteral("KodeCust")));
            } else {
                w->setVisible(shown(of));
            }
        }
    }
    // Kind-specific captions replace the default ones, found by the same "Label"+field name.
    for (const auto &[field, caption] : m_kind.labels) {
        if (auto *l = findChild<QLabel *>(QStringLiteral("Label") + field)) { l->setText(caption); }
    }
    Dpp->setVisible(m_kind.totalsShown.contains(QStringLiteral("Dpp")));
    Pajak->setVisible(m_kind.totalsShown.contains(QStringLiteral("Pajak")));
    GrandTotal->setVisible(m_kind.totalsShown.contains(QStringLiteral("GrandTotal")));
    // Cetak shows when the kind has a print sheet or prints sales; the packing list shows only for
    // sales.
    Cetak->setVisible(m_kind.sheet.has_value() || m_kind.salePrints);
    SpeedButton4->setVisible(m_kind.salePrints);
    // A quantity total is shown as a whole number.
    if (m_kind.quantityTotal) { GrandTotal->setDecimals(0); }
    for (QWidget *w : m_lastPriceTools) { w->setVisible(m_kind.lastPriceMode != 0); }
    // A kind with a single item kind fixes the combo on that kind.
    if (m_kind.itemKinds.size() == 1) { JenisBrg->setCurrentText(kindInfo(m_kind.itemKinds.first()).jenisBrg); }
    // Tab order: the header fields in their order, then the grid.
    setTabChain({NOBUKTI, TANGGAL, KodeCust, NoLink, NoFaktur, NoSO, KodeController, CheckBox1, TIPE, Hari, Keterangan, PPn,
                 wwDBGrid1->table()});
    // The line panel has its own chain, from the kind combo to the save button and the last-price
    // count.
    setTabChain({JenisBrg, KodeBrg, Qnt, qntcr, Harga, BitBtn1, SpinEdit1});
}

void TFrDocument::wireChecks()
{
    // Binds a member function to a field's leave check. The member's bool result, where it has
    // one, is dropped here.
    const auto check = [this](QWidget *field, auto step) { whenLeaving(field, [this, step] { (this->*step)(); }); };
    check(NOBUKTI, &TFrDocument::takeNumber);
    check(TANGGAL, &TFrDocument::leaveDate);
    check(KodeCust, &TFrDocument::leavePartner);
    check(KodeController, &TFrDocument::leaveController);
    check(PPn, &TFrDocument::checkPpn);
    check(NoSO, &TFrDocument::leaveOrder);
    check(TIPE, &TFrDocument::leaveTipe);
    check(NoLink, &TFrDocument::leaveLink);
    // The checkbox reacts to each toggle by the user; showDeliveryNote blocks these signals when
    // the program sets the box.
    connect(CheckBox1, &QCheckBox::toggled, this, &TFrDocument::checkDeliveryNote);
    check(KodeBrg, &TFrDocument::leaveItem);
    whenLeaving(Harga, [this] { notePriceChange(); });
    // Entering the grid runs enterGrid, which can send the focus back or abandon the document.
    whenEntering(wwDBGrid1->table(), [this] { enterGrid(); });
    // The totals follow the VAT key as it is typed.
    connect(PPn, &QLineEdit::textChanged, this, &TFrDocument::showTotals);
}

void TFrDocument::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing puts the focus in NOBUKTI.
    if (m_shown) { return; }
    m_shown = true;
    moveFocus(NOBUKTI);
}

// The program moves the focus: no exit check runs for it.
void TFrDocument::moveFocus(QWidget *w)
{
    w->setFocus();
}

// ---- keys --------------------------------------------------------------------------------------

bool TFrDocument::isHeaderField(const QWidget *w) const
{
    for (const QWidget *f : m_headerFields) {
        // A widget counts as a header field when it is one of the fields or lies inside one, which
        // also catches the inner editor of a composite field.
        if (w == f || f->isAncestorOf(w)) { return true; }
    }
    return false;
}

bool TFrDocument::isLineField(const QWidget *w) const
{
    for (const QWidget *f : m_lineFields) {
        if (w == f || f->isAncestorOf(w)) { return true; }
    }
    return false;
}

bool TFrDocument::previewKey(QKeyEvent *event)
{
    // Ctrl+H works from any field, even from the grid.
    if (event->key() == Qt::Key_H && event->modifiers() == Qt::ControlModifier) {
        showHistory();
        return true;
    }
    QWidget *focus = QApplication::focusWidget();
    // Keys in the grid table are left to gridKey, through eventFilter.
    if (!focus || focus == wwDBGrid1->table()) { return false; }
    const int key = event->key();
    // Escape steps back one level. In NOBUKTI it closes the window; in the first line field it
    // closes the line panel; in another line field it clears the line; in a header field it drops
    // the document. In any other focus the key is swallowed.
    if (key == Qt::Key_Escape) {
        if (focus == NOBUKTI) {
            close();
        } else if (focus == firstLineField()) {
            closeLinePanel();
        } else if (isLineField(focus)) {
            escapeLine();
        } else if (isHeaderField(focus)) {
            abandonDocument();
        }
        return true;
    }
    if (KeyNav::isEnter(event) && focus == TIPE) {
        // "T" goes on to the remark, "K" to the credit days.
        if (leaveTipe()) { moveFocus(Hari->isEnabled() ? static_cast<QWidget *>(Hari) : Keterangan); }
        return true;
    }
    // Enter in a field the kind lists in confirmFields confirms the header. A refusal consumes
    // Enter; an acceptance lets the key go on to KeyNav.
    if (KeyNav::isEnter(event) && m_kind.confirmFields.contains(focus->objectName())) {
        return !confirmHeader();   // a refused confirmation keeps the focus where it is
    }
    // Up and Down move the grid's current line from any field except the kind combo, where they
    // change the selected kind.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && focus != JenisBrg) {
        key == Qt::Key_Up ? m_session->lines().prior() : m_session->lines().next();
        wwDBGrid1->showCurrent();
        return true;
    }
    return false;
}

// Ctrl+H: the changes of the document on screen, in the change history window, opened as its
// menu command opens it (for those who may).
void TFrDocument::showHistory()
{
    const QString typed = NOBUKTI->text().trimmed();
    // Uses the session's full number. Before one is taken, it uses the typed text followed by
    // Bukti's suffix; with nothing typed, it does nothing.
    const QString number = !m_session->fullNumber().isEmpty() ? m_session->fullNumber() : typed.isEmpty() ? QString() : typed + Bukti->text();
    if (number.isEmpty() || !FrUtama) { return; }
    // nextDocument is set only around the command call, so the history window it opens sees the
    // number, while later openings from the menu do not.
    TFrRiwayat::nextDocument = number;
    FrUtama->MyAppHandler(TFrRiwayat::Command);
    TFrRiwayat::nextDocument.clear();
}

bool TFrDocument::gridKey(QKeyEvent *event)
{
    switch (event->key()) {
    // In the grid: Insert adds a line, Delete removes the current one, Escape finishes the
    // document, and Enter corrects the current line.
    case Qt::Key_Insert: addLine(); return true;
    case Qt::Key_Delete: deleteLine(); return true;
    case Qt::Key_Escape: finishDocument(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: editLine(); return true;
    default: return false;
    }
}

// ---- A, B, O: the number ------------------------------------------------------------------------

void TFrDocument::propose()
{
    // When propose() returns false, NOBUKTI keeps its text; the suffix label is set either way.
    if (m_session->propose()) { NOBUKTI->setText(m_session->proposed()); }
    Bukti->setText(m_session->suffix());
}

void TFrDocument::takeNumber()
{
    const DocumentSession::Taken taken = m_session->take(NOBUKTI->text());
    // Refused and Closed send the focus back to NOBUKTI; Stored and New show the header and go on
    // to the lines.
    switch (taken) {
    case DocumentSession::Taken::Refused:
        QTimer::singleShot(0, this, [this] { moveFocus(NOBUKTI); });
        return;
    case DocumentSession::Taken::Closed: {
        TFrWarning approval(this);
        // A closed document is reopened with the supervisor named in TFrWarning's approval; a
        // cancelled dialog passes an empty name.
        m_session->reopenClosed(execModal(approval) == QDialog::Accepted ? approval.supervisor() : QString());
        QTimer::singleShot(0, this, [this] { moveFocus(NOBUKTI); });
        return;
    }
    case DocumentSession::Taken::Stored:
        showHeader(m_session->header());
        // A stored document shows the box checked only when it has a delivery-note number.
        showDeliveryNote(!m_session->header().noSjln.isEmpty());
        break;
    case DocumentSession::Taken::New:
        showHeader(m_session->newHeader(TANGGAL->date()));
        showDeliveryNote(true);
        break;
    }
    // Partner, order and returned document of a stored document cannot change.
    const bool fresh = taken == DocumentSession::Taken::New;
    for (QWidget *w : {static_cast<QWidget *>(KodeCust), static_cast<QWidget *>(NoSO), static_cast<QWidget *>(NoLink)}) {
        w->setEnabled(fresh);
    }
    showLines();
}

// The box "No. Surat Jalan" as a document is taken up or left, without asking for a number.
void TFrDocument::showDeliveryNote(bool checked)
{
    // Signals are blocked so that setting the box does not run checkDeliveryNote, which would ask
    // the session for a new note number.
    const QSignalBlocker quiet(CheckBox1);
    CheckBox1->setChecked(checked);
    NoSJLN->setVisible(m_kind.deliveryNote && checked);
}

// The user checks the box: the next delivery-note number; unchecks it: none.
void TFrDocument::checkDeliveryNote(bool checked)
{
    NoSJLN->setText(m_session->deliveryNote(checked));
    NoSJLN->setVisible(checked);
}

void TFrDocument::pickDocument()
{
    // Kinds without a document list mode offer no search.
    if (!m_kind.documentListMode) { return; }
    const CodeField document{.column = QStringLiteral("NoBukti"), .mode = m_kind.documentListMode};
    // Only the first seven characters, the typed part of the number, go into NOBUKTI; the suffix
    // stays in Bukti.
    const auto showNumber = [&](const DataSet &row) { NOBUKTI->setText(document.codeOf(row).left(7)); };
    // After a pick the focus goes back to NOBUKTI, so leaving it runs takeNumber on the picked
    // number.
    if (document.pick(this, {}, showNumber)) { moveFocus(NOBUKTI); }
}

// The newest prices of the line's item for this partner; sales take the chosen one.
void TFrDocument::showLastPrices()
{
    const CodeField prices{.mode = m_kind.lastPriceMode};
    // Gives the lookup the partner, the item and the number of rows to list.
    const auto forLine = [this](TFrBrows &lookup) {
        lookup.KodeRelasi = KodeCust->text().trimmed();
        lookup.KodeBarang = KodeBrg->text().trimmed();
        lookup.JumlahData = QString::number(SpinEdit1->value());
    };
    prices.pick(this, {}, [this](const DataSet &row) {
        // Only kinds with lastPriceTaken copy the chosen row's price into Harga; the others just
        // show the list.
        if (m_kind.lastPriceTaken) { Harga->setValue(row.fieldByName(QStringLiteral("harga")).asDecimal()); }
    }, forLine);
}

void TFrDocument::enableLastPrices()
{
    const bool item = !KodeBrg->text().trimmed().isEmpty();
    for (QWidget *w : m_lastPriceTools) { w->setEnabled(item); }
}

// ---- C: the header --------------------------------------------------------------------------------

void TFrDocument::showHeader(const DocumentHeader &h)
{
    // A header without a valid date keeps TANGGAL as it is and takes the current time, which
    // headerFields later joins to the date.
    m_tanggalTime = h.tanggal.isValid() ? h.tanggal.time() : QTime::currentTime();
    if (h.tanggal.isValid()) { TANGGAL->setDate(h.tanggal.date()); }
    KodeCust->setText(h.partner);
    LnamaSupp->setText(h.partnerName);
    LAlamatSupp->setText(h.partnerAddress);
    NoFaktur->setText(h.noFaktur);
    // An order shows the controller's code here; other kinds show its name, because the field is
    // read-only for them.
    KodeController->setText(m_kind.needsController ? h.kodeController : h.namaController);
    LKodeController->setText(h.namaController);
    Keterangan->setText(h.keterangan);
    PPn->setText(h.ppn);
    NoSO->setText(h.noSO);
    NoLink->setText(h.noLink);
    TIPE->setText(h.tipe);
    Hari->setValue(Decimal(h.hari));
    // Credit days can be typed only for tipe "K", in either letter case.
    Hari->setEnabled(h.tipe.compare(QStringLiteral("K"), Qt::CaseInsensitive) == 0);
    // The remaining credit limit is cleared; leaveTipe fills it in when "K" is chosen.
    sisaplafond->setValue(Decimal());
    NoSJLN->setText(h.noSjln);
    // Kept so that headerFields can start from the fields that have no widget on screen.
    m_header = h;
}

DocumentHeader TFrDocument::headerFields() const
{
    // Starting from the header last shown keeps the values that no widget holds.
    DocumentHeader h = m_header;
    h.tanggal = QDateTime(TANGGAL->date(), m_tanggalTime);
    h.partner = KodeCust->text().trimmed();
    h.partnerName = LnamaSupp->text();
    h.partnerAddress = LAlamatSupp->text();
    h.noFaktur = NoFaktur->text();
    h.kodeController = KodeController->text().trimmed();
    h.namaController = LKodeController->text();
    h.keterangan = Keterangan->text();
    h.ppn = PPn->text();
    // For kinds linked to an order, the controller code comes from the header held, not from the
    // field, which for these kinds shows the name.
    if (m_kind.orderLink) {
        h.noSO = NoSO->text();
        h.kodeController = m_header.kodeController;
    }
    if (m_kind.returnSource) { h.noLink = NoLink->text(); }
    if (m_kind.credit) {
        h.tipe = TIPE->text();
        h.hari = int(Hari->value().toLongLong());
    }
    // An unchecked box stores no delivery-note number.
    if (m_kind.deliveryNote) { h.noSjln = CheckBox1->isChecked() ? NoSJLN->text().trimmed() : QString(); }
    return m_session->withDefaults(h);
}

bool TFrDocument::confirmHeader()
{
    // With no number held or taken there is nothing to confirm, so this returns true and Enter
    // goes on.
    if (!m_session->holdsNumber() && m_session->fullNumber().isEmpty()) { return true; }
    if (!m_session->confirmHeader(headerFields())) {
        moveFocus(TANGGAL);
        return false;
    }
    // Stored again from the fields after the session accepted them; the lines and totals are then
    // shown for this header.
    m_header = headerFields();
    showLines();
    return true;
}

void TFrDocument::leaveDate()
{
    // A date outside the working period sends the focus back to TANGGAL.
    if (!m_session->dateInPeriod(TANGGAL->date())) { QTimer::singleShot(0, this, [this] { moveFocus(TANGGAL); }); }
}

void TFrDocument::leavePartner()
{
    // Skipped for kinds without a partner, and once a stored document has disabled the field.
    if (!m_kind.partner || !KodeCust->isEnabled()) { return; }
    const PartnerSpec &p = *m_kind.partner;
    const CodeField partner{.table = p.table, .column = p.codeColumn, .mode = p.lookupMode};
    // enter() takes the typed code or lets the user pick one; the callback shows the code, name
    // and address of the row taken.
    const bool taken = partner.enter(this, KodeCust->text().trimmed(), [&](const DataSet &row) {
        KodeCust->setText(partner.codeOf(row));
        LnamaSupp->setText(row.fieldByName(p.nameColumn).asString());
        LAlamatSupp->setText(row.fieldByName(QStringLiteral("Alamat")).asString());
    });
    // When no partner was taken, the field gets the focus back.
    if (!taken) { QTimer::singleShot(0, this, [this] { moveFocus(KodeCust); }); }
}

void TFrDocument::leaveController()
{
    if (!m_kind.needsController) { return; }
    const CodeField controller{.table = QStringLiteral("dbController"), .column = QStringLiteral("KodeController"),
                               .mode = m_kind.controllerLookupMode};
    const bool taken = controller.enter(this, KodeController->text().trimmed(), [&](const DataSet &row) {
        KodeController->setText(controller.codeOf(row));
        LKodeController->setText(row.fieldByName(QStringLiteral("NamaController")).asString());
    });
    if (!taken) { QTimer::singleShot(0, this, [this] { moveFocus(KodeController); }); }
}

// The order a sale delivers: an open order of the customer, typed or picked; "-" for none.
void TFrDocument::leaveOrder()
{
    if (!m_kind.orderLink || !NoSO->isEnabled()) { return; }
    const QString typed = NoSO->text().trimmed();
    // A typed "-" means no order, so nothing is copied.
    if (typed == u"-") { return; }
    // The typed number is tried first as an open order of this customer; failing that, the lookup
    // of open orders opens.
    if (const auto order = m_session->openOrder(headerFields(), typed)) {
        copyOrder(*order);
        return;
    }
    const std::optional<QString> chosen = pickLinkNumber(NoSO, m_kind.openOrderMode, QStringLiteral("Tanpa PO ketik - !"));
    if (!chosen) { return; }
    // The picked number is read again as an order header; if none comes back, the focus returns to
    // NoSO.
    if (const auto order = DocumentSources::orderHeader(*chosen)) {
        copyOrder(*order);
    } else {
        QTimer::singleShot(0, this, [this] { moveFocus(NoSO); });
    }
}

// The number of a document of the partner picked in the lookup for `field`, which holds what was
// typed; nullopt, with the focus back in the field, when the lookup was cancelled or chose none
// (then the user is told how to say "none").
std::optional<QString> TFrDocument::pickLinkNumber(QLineEdit *field, int mode, const QString &noneMessage)
{
    // The lookup lists documents of the partner in KodeCust, starting from the text typed in the
    // field.
    const CodeField documents{.column = QStringLiteral("NoBukti"), .mode = mode, .param = KodeCust->text().trimmed()};
    const std::optional<QString> chosen = documents.pickCode(this, field->text().trimmed());
    // A pick with an empty number is not a choice, so the user is told how to say "none" instead.
    if (chosen && chosen->trimmed().isEmpty()) { Messages::info(noneMessage); }
    if (!chosen || chosen->trimmed().isEmpty()) {
        QTimer::singleShot(0, this, [this, field] { moveFocus(field); });
        return std::nullopt;
    }
    return chosen;
}

void TFrDocument::copyOrder(const OrderChoice &order)
{
    DocumentHeader h = headerFields();
    // The order's data goes into the header as now typed, and the whole header is then shown
    // again.
    DocumentSession::takeOrder(h, order);
    showHeader(h);
}

// Cash or credit; false keeps the focus in TIPE.
bool TFrDocument::leaveTipe()
{
    if (!m_kind.credit) { return true; }
    const DocumentSession::TipeChoice choice = m_session->chooseTipe(TIPE->text(), headerFields());
    if (!choice.key.isEmpty()) { TIPE->setText(choice.key); }
    // For credit, the remaining limit is shown even when the choice is refused.
    if (choice.key == u"K") { sisaplafond->setValue(choice.creditLeft); }
    if (!choice.accepted) {
        QTimer::singleShot(0, this, [this] { moveFocus(TIPE); });
        return false;
    }
    Hari->setEnabled(choice.key == u"K");
    // Credit days are set only when the session gives them; otherwise Hari keeps its value.
    if (choice.creditDays) { Hari->setValue(Decimal(*choice.creditDays)); }
    return true;
}

// The document a return gives back: "-" for none; else a document of the partner, typed or picked.
void TFrDocument::leaveLink()
{
    if (!m_kind.returnSource || !NoLink->isEnabled()) { return; }
    const ReturnSource &source = *m_kind.returnSource;
    const QString typed = NoLink->text().trimmed();
    // A typed "-" means nothing is returned against a document.
    if (typed == u"-") { return; }
    if (const auto doc = m_session->linkedDocument(headerFields(), typed)) {
        takeLinked(*doc);
        return;
    }
    const std::optional<QString> chosen = pickLinkNumber(NoLink, source.documentMode, QStringLiteral("Tanpa No Penjualan ketik - !"));
    if (!chosen) { return; }
    // The picked number goes through the same linkedDocument check as a typed one.
    if (const auto doc = m_session->linkedDocument(headerFields(), *chosen)) {
        takeLinked(*doc);
    } else {
        QTimer::singleShot(0, this, [this] { moveFocus(NoLink); });
    }
}

void TFrDocument::takeLinked(const LinkedDocument &doc)
{
    DocumentHeader h = headerFields();
    m_session->takeLinked(h, doc);
    showHeader(h);
}

// The lines come from an order or from the returned document.
bool TFrDocument::linked() const
{
    const DocumentHeader h = headerFields();
    // Either link means that lines come from that source, which fixes the kind combo and changes
    // the item lookup in leaveItem.
    return m_session->orderLinked(h) || m_session->returnLinked(h);
}

bool TFrDocument::checkPpn()
{
    // A refused VAT key keeps the focus in PPn.
    if (m_session->acceptVatKey(PPn->text())) { return true; }
    QTimer::singleShot(0, this, [this] { moveFocus(PPn); });
    return false;
}

// ---- the grid ------------------------------------------------------------------------------------

bool TFrDocument::eventFilter(QObject *watched, QEvent *event)
{
    // Only the grid's table is filtered; every other event goes on as usual.
    if (watched == wwDBGrid1->table() && event->type() == QEvent::KeyPress) { return gridKey(static_cast<QKeyEvent *>(event)); }
    return QWidget::eventFilter(watched, event);
}

// Entering the grid needs a complete header; without one the document is left.
void TFrDocument::enterGrid()
{
    // Without a number taken, the focus goes back to NOBUKTI.
    if (m_session->fullNumber().isEmpty()) {
        QTimer::singleShot(0, this, [this] { moveFocus(NOBUKTI); });
        return;
    }
    if (!m_session->headerComplete(headerFields())) {
        Messages::info(Incomplete);
        // An incomplete header drops the document after the message, as Escape in a header field
        // does.
        abandonDocument();
        return;
    }
    // Some kinds confirm the header when the grid is entered; a refusal leaves m_header as it was.
    if (m_kind.confirmOnGridFocus && m_session->confirmHeader(headerFields())) { m_header = headerFields(); }
}

// The session keeps its lines current through every step; they are read here only before the
// first number is taken.
void TFrDocument::showLines()
{
    // The lines are read only while the query is not yet open.
    if (!m_session->lines().isActive()) { m_session->refresh(headerFields()); }
    wwDBGrid1->refresh();
    showTotals();
    const DocumentTotals &t = m_session->totals();
    // Footers: quantity kinds sum Qnt; corrections sum QntIn and QntOut; other kinds put the
    // subtotal under any column named Total, in any letter case.
    if (m_kind.quantityTotal) {
        const Decimal quantity = m_session->sum(QStringLiteral("Qnt"));
        GrandTotal->setValue(quantity);
        wwDBGrid1->setFooterText(QStringLiteral("QNT"), formatNumber(quantity, 0));
    } else if (m_kind.lineCall == LineCall::Correction) {
        wwDBGrid1->setFooterText(QStringLiteral("QntIn"), formatNumber(m_session->sum(QStringLiteral("QntIn")), 2));
        wwDBGrid1->setFooterText(QStringLiteral("QntOut"), formatNumber(m_session->sum(QStringLiteral("QntOut")), 2));
    } else if (m_kind.columns.size() > 0) {
        for (const GridColumn &c : m_kind.columns) {
            if (c.field.compare(QStringLiteral("Total"), Qt::CaseInsensitive) == 0) {
                wwDBGrid1->setFooterText(c.field, formatNumber(t.subtotal, 2));
            }
        }
    }
    // The grid ends on the last line, so a line just added is the current one.
    m_session->lines().last();
    wwDBGrid1->showCurrent();
}

// DPP, VAT and grand total of the lines as the header fields now say (a VAT key being typed
// changes them at once; a key that is not one of "+", "I" or empty leaves them).
void TFrDocument::showTotals()
{
    const DocumentHeader h = headerFields();
    if (!DocumentSession::isVatKey(h.ppn)) { return; }
    const DocumentTotals t = m_session->totalsFor(h);
    // The VAT label's caption follows the rule the session picks for this header.
    if (auto *caption = Panel2->findChild<QLabel *>(QStringLiteral("LabelPajak"))) {
        caption->setText(vatCaption(m_session->vatRuleFor(h)));
    }
    Dpp->setValue(t.dpp);
    Pajak->setValue(t.vat);
    // Quantity kinds keep the quantity sum, set by showLines, in GrandTotal.
    if (!m_kind.quantityTotal) { GrandTotal->setValue(t.grandTotal); }
}

// ---- D, E, F, G: lines ----------------------------------------------------------------------------

ItemKind TFrDocument::currentKind() const
{
    if (m_kind.itemKinds.size() == 1) { return m_kind.itemKinds.first(); }
    const ItemKind kinds[] = {ItemKind::Basic, ItemKind::Rakit1, ItemKind::Jadi};
    // Indexes the three kinds in kindTexts order; no selection (-1) counts as the first.
    return kinds[std::max(0, JenisBrg->currentIndex())];
}

void TFrDocument::addLine()
{
    if (!m_session->headerComplete(headerFields())) {
        Messages::info(Incomplete);
        return;
    }
    // A new line starts without the hand-priced mark; notePriceChange sets it.
    m_priceChanged.clear();
    m_lineMode = LineMode::Add;
    clearLinePanel();
    Panel3->show();
    Panel1->setEnabled(false);
    Panel2->setEnabled(false);
    JenisBrg->setEnabled(m_kind.itemKinds.size() > 1 && !linked());   // a linked line takes its kind from its source
    KodeBrg->setEnabled(true);
    // With several kinds, a new line starts on "Barang Jadi".
    if (m_kind.itemKinds.size() > 1) { JenisBrg->setCurrentText(QStringLiteral("Barang Jadi")); }
    moveFocus(firstLineField());
}

void TFrDocument::leaveItem()
{
    // KodeBrg is disabled while a line is corrected, so the item cannot change then.
    if (!KodeBrg->isEnabled()) { return; }
    const QString typed = KodeBrg->text().trimmed();
    // A linked document takes its items only from the order or the returned document.
    if (linked()) {
        if (const auto line = pickSourceLine(typed)) {
            chooseSourceLine(*line);
        } else {
            QTimer::singleShot(0, this, [this] { moveFocus(KodeBrg); });
        }
        return;
    }
    const KindInfo &k = kindInfo(currentKind());
    const CodeField items{.column = k.codeColumn, .mode = m_kind.itemLookupMode, .kind = k.jenisBrg};
    std::optional<ItemChoice> chosen;
    // Each successful lookup stores the item in `chosen`, so after enterFound succeeds it holds
    // the item taken.
    const auto find = [&](const QString &code) { return (chosen = m_session->findItem(currentKind(), code)).has_value(); };
    if (!items.enterFound(this, typed, find)) {
        QTimer::singleShot(0, this, [this] { moveFocus(KodeBrg); });
        return;
    }
    chooseItem(*chosen);
}

// The order line (sales) or the returned line (returns) of a typed code, else one picked from
// the source's lines; nullopt when none was chosen.
std::optional<SourceLine> TFrDocument::pickSourceLine(const QString &typed)
{
    const DocumentHeader h = headerFields();
    const bool order = m_session->orderLinked(h);
    const QString number = order ? h.noSO : h.noLink;
    std::optional<SourceLine> line;
    const auto find = [&](const QString &code) {
        line = order ? DocumentSources::orderLine(number, code) : DocumentSources::returnedLine(*m_kind.returnSource, number, code);
        return line.has_value();
    };
    // Order lines are keyed by KodeBrgJadi, returned lines by the source's item column; the lookup
    // lists only the lines of `number`.
    const CodeField lines{.column = order ? QStringLiteral("KodeBrgJadi") : m_kind.returnSource->itemColumn,
                          .mode = order ? m_kind.orderLineMode : m_kind.returnSource->lineMode,
                          .param = number};
    lines.enterFound(this, typed, find);
    return line;
}

void TFrDocument::chooseSourceLine(const SourceLine &line)
{
    chooseItem({.code = line.code, .name = line.name, .unit = line.unit, .price = line.price, .isi = line.isi});
    // An order line proposes what remains to deliver of it.
    if (m_session->orderLinked(headerFields()) && line.remaining > Decimal()) { Qnt->setValue(line.remaining); }
    if (m_kind.itemKinds.size() > 1) { JenisBrg->setCurrentText(kindInfo(line.kind).jenisBrg); }
    // Unit number, discount percent and discount amount come from the source line and reach
    // saveLine unchanged.
    m_noSat = line.noSat;
    m_discP = line.discP;
    m_discRp = line.discRp;
}

void TFrDocument::chooseItem(const ItemChoice &item)
{
    m_isi = item.isi;
    KodeBrg->setText(item.code);
    NamaBrg->setText(bracketed(item.name));
    NamaSat->setText(bracketed(item.unit));
    m_lineUnit = item.unit;
    m_proposedPrice = item.price;
    Harga->setValue(item.price);
    QString proposal = QStringLiteral("[ Harga = ") + formatWith(QStringLiteral(",0.00"), item.price) + QStringLiteral(" ]");
    // Kinds that guard cost also show the selling price and the average cost, unless the line
    // comes from a source.
    if (m_kind.price.guardsCost && !linked()) {
        proposal += QStringLiteral("  [ Harga Jual = %1 | Rata-rata = %2 ]")
                        .arg(formatWith(QStringLiteral(",0.00"), item.sellingPrice), formatWith(QStringLiteral(",0.00"), item.averageCost));
    }
    RxLabel2->setText(proposal);
}

// A price typed over the proposed one marks the new line as priced by hand.
void TFrDocument::notePriceChange()
{
    // Only new lines are marked. Once set, the mark stays until the panel is cleared, even if the
    // price is typed back.
    if (m_lineMode == LineMode::Add && Harga->value() != m_proposedPrice) { m_priceChanged = QStringLiteral("*"); }
}

void TFrDocument::saveLine()
{
    // Checked here as well, so the mark does not depend on the leave check of Harga having run.
    notePriceChange();
    DocumentLineInput line;
    // A new line is sent with urut 0; a correction is sent with the Urut read in editLine.
    line.urut = m_lineMode == LineMode::Edit ? m_editUrut : 0;
    line.kind = currentKind();
    line.code = KodeBrg->text().trimmed();
    line.qnt = Qnt->value();
    line.qntOut = qntcr->value();
    line.harga = Harga->value();
    line.satuan = m_lineUnit;
    line.noSat = m_noSat;
    line.isi = m_isi;
    line.discP = m_discP;
    line.discRp = m_discRp;
    // Only a new line carries the hand-priced mark.
    line.hargaCustom = m_lineMode == LineMode::Add ? m_priceChanged : QString();
    const DocumentSession::LineResult result = m_session->saveLine(line, headerFields());
    // The grid and totals are shown again whatever the result.
    showLines();
    // Each refusal puts the focus on the field to fix, while the panel keeps its values.
    switch (result) {
    case DocumentSession::LineResult::WrongDate:
    case DocumentSession::LineResult::WrongUnit: return;
    case DocumentSession::LineResult::BelowCost: moveFocus(Harga); return;
    case DocumentSession::LineResult::Locked:
    case DocumentSession::LineResult::TooMuch: moveFocus(Qnt); return;
    case DocumentSession::LineResult::NoItem: moveFocus(KodeBrg); return;
    case DocumentSession::LineResult::Failed:
        // The typed line stays in the panel, so that the clerk can send it again.
        moveFocus(Qnt);
        return;
    case DocumentSession::LineResult::Stored: break;
    }
    // A stored correction goes back to its line in the grid and closes the panel; a new line
    // clears the panel for the next one.
    if (m_lineMode == LineMode::Edit) {
        m_session->lines().locateExact(QStringLiteral("Urut"), m_editUrut);
        wwDBGrid1->showCurrent();
        closeLinePanel();
        return;
    }
    clearLinePanel();
    moveFocus(firstLineField());
}

QWidget *TFrDocument::firstLineField() const
{
    // The kind combo comes first only when the user may choose the kind.
    return m_kind.itemKinds.size() > 1 && !linked() ? static_cast<QWidget *>(JenisBrg) : KodeBrg;
}

void TFrDocument::clearLinePanel()
{
    KodeBrg->clear();
    // A correction starts at quantity 0; other kinds start at 1.
    Qnt->setValue(m_kind.lineCall == LineCall::Correction ? Decimal() : Decimal(1));
    qntcr->setValue(Decimal());
    Harga->setValue(Decimal());
    NamaBrg->setText(Kosong);
    NamaSat->setText(Kosong);
    RxLabel2->setText(Kosong);
    m_priceChanged.clear();
    m_proposedPrice = Decimal();
    // Unit number 1 and content 1 until an item or a source line sets them.
    m_noSat = 1;
    m_isi = Decimal(1);
    m_discP = Decimal();
    m_discRp = Decimal();
}

void TFrDocument::escapeLine()
{
    // Re-enabled so that a cleared new line can take another item.
    KodeBrg->setEnabled(true);
    clearLinePanel();
    if (m_lineMode == LineMode::Edit) {
        closeLinePanel();
        return;
    }
    moveFocus(firstLineField());
}

void TFrDocument::closeLinePanel()
{
    Panel1->setEnabled(true);
    Panel2->setEnabled(true);
    KodeBrg->setEnabled(true);
    Panel3->hide();
    clearLinePanel();
    // Back in the grid, where Insert, Enter and Escape go on.
    moveFocus(wwDBGrid1->table());
}

void TFrDocument::editLine()
{
    if (!m_session->headerComplete(headerFields())) {
        Messages::info(Incomplete);
        return;
    }
    m_lineMode = LineMode::Edit;
    // With nothing to correct, the user is told and stays in the grid.
    if (!m_session->hasLines()) {
        Messages::info(QStringLiteral("Tidak ada transaksi yang dikoreksi !"));
        moveFocus(wwDBGrid1->table());
        return;
    }
    const Query &l = m_session->lines();
    Panel3->show();
    Panel1->setEnabled(false);
    Panel2->setEnabled(false);
    JenisBrg->setEnabled(false);
    KodeBrg->setEnabled(false);
    // Filled from the grid's current line; the item and its kind cannot change in a correction.
    KodeBrg->setText(l.fieldByName(m_kind.doc->itemColumn).asString());
    if (m_kind.itemKinds.size() > 1) { JenisBrg->setCurrentText(l.fieldByName(QStringLiteral("JenisBrg")).asString()); }
    Qnt->setValue(l.fieldByName(m_kind.lineCall == LineCall::Correction ? QStringLiteral("QntIn") : QStringLiteral("Qnt")).asDecimal());
    if (m_kind.lineCall == LineCall::Correction) { qntcr->setValue(l.fieldByName(QStringLiteral("QntOut")).asDecimal()); }
    Harga->setValue(l.fieldByName(QStringLiteral("Harga")).asDecimal());
    m_lineUnit = l.fieldByName(QStringLiteral("Satuan")).asString();
    // A NoSat below 1 becomes 1.
    m_noSat = std::max(1, l.fieldByName(QStringLiteral("NoSat")).asInteger());
    m_isi = l.fieldByName(QStringLiteral("Isi")).asDecimal();
    if (l.fieldNames().contains(QStringLiteral("DiscP"), Qt::CaseInsensitive)) {   // corrections have no discounts
        m_discP = l.fieldByName(QStringLiteral("DiscP")).asDecimal();
        m_discRp = l.fieldByName(QStringLiteral("DiscRp")).asDecimal();
    }
    m_editUrut = l.fieldByName(QStringLiteral("Urut")).asInteger();
    NamaSat->setText(m_lineUnit);
    for (const GridColumn &c : m_kind.columns) {
        // The item's name comes from the column titled "Deskripsi", if the kind has one.
        if (c.title == u"Deskripsi") { NamaBrg->setText(bracketed(l.fieldByName(c.field).asString())); }
    }
    moveFocus(Qnt);
}

void TFrDocument::deleteLine()
{
    const DocumentHeader h = headerFields();
    // The session decides whether the line may go; any answer other than Deleted stops here.
    if (m_session->canDelete(h) != DocumentSession::DeleteResult::Deleted) { return; }
    const Query &l = m_session->lines();
    QString name;
    for (const GridColumn &c : m_kind.columns) {
        if (c.title == u"Deskripsi") { name = l.fieldByName(c.field).asString(); }
    }
    const QString code = l.fieldByName(m_kind.doc->itemColumn).asString();
    const Messages::Button answer = Messages::show({QStringLiteral("Anda yakin NO %1 dan Nama %2 dihapus ?").arg(code, name),
                                                   QStringLiteral("Hapus Data"), Messages::Icon::Stop,
                                                   Messages::Yes | Messages::No, Messages::No});
    if (answer != Messages::Yes) { return; }
    // Deletes by the Urut of the grid's current line, which is the line named in the question.
    m_session->deleteLine(l.fieldByName(QStringLiteral("Urut")).asInteger(), h);
    showLines();
}

// ---- I, J, K: leaving a document ----------------------------------------------------------------

void TFrDocument::finishDocument()
{
    // Both finishDocument and abandonDocument end the document in the session and then reset the
    // window for the next number.
    m_session->finish();
    refreshAll();
}

void TFrDocument::abandonDocument()
{
    m_session->abandon();
    refreshAll();
}

void TFrDocument::refreshAll()
{
    Panel3->hide();
    Panel1->setEnabled(true);
    Panel2->setEnabled(true);
    // A blank header with the kind's default warehouse, keeping TANGGAL's date with the current
    // time.
    DocumentHeader fresh;
    fresh.kodeGdg = m_kind.defaultWarehouse;
    fresh.tanggal = QDateTime(TANGGAL->date(), QTime::currentTime());
    fresh.noLink.clear();
    showHeader(fresh);
    showDeliveryNote(true);
    // Re-enables the fields a stored document had disabled.
    KodeCust->setEnabled(true);
    NoSO->setEnabled(true);
    NoLink->setEnabled(true);
    clearLinePanel();
    NOBUKTI->setText(m_session->proposed());
    Bukti->setText(m_session->suffix());
    showLines();
    moveFocus(NOBUKTI);
}

QString TFrDocument::unfinishedWork() const
{
    // An empty text means there is nothing to warn about.
    if (!m_session->holdsNumber()) { return QString(); }
    return QStringLiteral("Dokumen %1 No. %2 belum selesai").arg(windowTitle(), m_session->fullNumber());
}

void TFrDocument::leaveForLogout()
{
    // Logout finishes a held document, then marks the window so that closeEvent lets it close from
    // any field.
    if (m_session->holdsNumber()) { finishDocument(); }
    m_leaving = true;
}

void TFrDocument::closeEvent(QCloseEvent *event)
{
    // The window closes only from the number field (Escape there, or the frame's close box then).
    if (!m_leaving && focusWidget() != NOBUKTI && isVisible()) {
        event->ignore();
        return;
    }
    // The session is released only when the close goes ahead.
    m_session->release();
    event->accept();
}

// ---- print ---------------------------------------------------------------------------------------

void TFrDocument::print()
{
    if (m_kind.salePrints) {
        printSale();
        return;
    }
    // Needs a print sheet and a taken number; the sheet's SQL gets the full number as its only
    // parameter.
    if (!m_kind.sheet || m_session->fullNumber().isEmpty()) { return; }
    Query rows(DM->MyStock);
    rows.prepare(m_kind.sheet->sql(), {m_session->fullNumber()}).open();
    TfmPreview::preview(m_kind.sheet->layout(rows), this);
}

// The delivery-note and invoice print dialog, and the packing list, of the sale shown.
void TFrDocument::printSale()
{
    if (const QString sale = m_session->fullNumber(); !sale.isEmpty()) { TFrCetakJual::open(sale, this); }
}

void TFrDocument::printPackingList()
{
    if (const QString sale = m_session->fullNumber(); !sale.isEmpty()) { TFrPackingListJual::open(sale, this); }
}

void registerDocumentWindows()
{
    // One menu command for each document kind; each call opens a new child window of that kind.
    for (const DocumentKind *kind : documentKinds()) {
        WindowRegistry::add(kind->menuNumber, WindowRegistry::Kind::Child, [kind](QWidget *) -> QWidget * {
            // Numbers and dates belong to the working period: without one nothing may be written.
            if (!hasWorkingPeriod()) {
                Messages::info(QStringLiteral("Periode kerja belum diset"));
                return nullptr;
            }
            // The lambda keeps a pointer to the kind, which must stay alive as long as the command
            // can run.
            return new TFrDocument(*kind);
        });
    }
}

/*
 * Shows the last prices per partner over a period. The type selector decides which code-range
 * panel is visible. Tampil Data reads the partner list through sp_expand and the price lines
 * through Sp_info, and each partner row opens into an embedded DataGrid over that partner's lines.
 * One partner is open at a time: m_openRow tracks it and m_lines holds its lines, and both are
 * reset whenever the list is reread. All three procedures take their parameters from setParams,
 * which reads the visible range and both dates; printing rereads through sp_report into m_printed.
 */
#include "reports/FrmDaftarHargaTerakhir.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/procedures/PriceList.h"
#include "data/reports/LatestPrices.h"
#include "lookup/CodeField.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/UpperCase.h"
#include "shell/ReportFirm.h"
#include "shell/frmPreview.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Tooltip shared by the partner tree and every opened price grid.
const QString GridHint = QStringLiteral("Click judul kolom untuk ubah urutan data");
constexpr int SubGridRows = 10;   // lines an opened partner shows before its grid scrolls

// A partner range of the window: its code field and the column of the partner's name.
struct PartnerSource {
    CodeField code;
    QString nameColumn;
};
// Suppliers reads dbSupplier and serves the Customer1 and Customer2 fields; Customers serves
// Supplier1 and Supplier2, as partnerLeft's flag shows.
const PartnerSource Suppliers{{.table = "dbSupplier", .column = "KodeSupp", .mode = 5}, "NamaSupp"};
const PartnerSource Customers{{.table = "dbCustomer", .column = "KodeCust", .mode = 4}, "NamaCust"};

} // namespace

// All three procedures share one signature and differ only in the parameters setParams gives them
// before each open.
TFrDaftarHargaTerakhir::TFrDaftarHargaTerakhir(QWidget *parent)
    : QWidget(parent), Sp_info(DM->MyStock, daftarHargaTerakhirSignature()),
      sp_expand(DM->MyStock, daftarHargaTerakhirSignature()), sp_report(DM->MyStock, daftarHargaTerakhirSignature())
{
    setWindowTitle(QStringLiteral("Daftar Harga Terakhir"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Barang Dasar"), QStringLiteral("Barang Jadi")});
    ComboBox1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    DateEdit1 = new DateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit2 = new DateEdit(this);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));

    // Panel2 is shown for basic items and holds the supplier range in the fields Customer1 and
    // Customer2, as its labels say.
    Panel2 = new QWidget(this);
    Customer1 = codeEdit(QStringLiteral("Customer1"));
    Customer2 = codeEdit(QStringLiteral("Customer2"));
    NamaCustomer1 = nameLabel(QStringLiteral("NamaCustomer1"));
    NamaCustomer2 = nameLabel(QStringLiteral("NamaCustomer2"));
    auto *suppliers = new QGridLayout(Panel2);
    suppliers->setContentsMargins(0, 0, 0, 0);
    suppliers->addWidget(new QLabel(QStringLiteral("Mulai Supplier"), Panel2), 0, 0);
    suppliers->addWidget(Customer1, 0, 1);
    suppliers->addWidget(NamaCustomer1, 0, 2);
    suppliers->addWidget(new QLabel(QStringLiteral("Sampai Supplier"), Panel2), 1, 0);
    suppliers->addWidget(Customer2, 1, 1);
    suppliers->addWidget(NamaCustomer2, 1, 2);
    suppliers->setColumnStretch(2, 1);

    // Panel3 is the customer range in Supplier1 and Supplier2. It starts hidden because the combo
    // starts on index 0, basic items, and ComboBox1Change is not called here.
    Panel3 = new QWidget(this);
    Supplier1 = codeEdit(QStringLiteral("Supplier1"));
    Supplier2 = codeEdit(QStringLiteral("Supplier2"));
    NamaSupplier1 = nameLabel(QStringLiteral("NamaSupplier1"));
    NamaSupplier2 = nameLabel(QStringLiteral("NamaSupplier2"));
    auto *customers = new QGridLayout(Panel3);
    customers->setContentsMargins(0, 0, 0, 0);
    customers->addWidget(new QLabel(QStringLiteral("Mulai Customer"), Panel3), 0, 0);
    customers->addWidget(Supplier1, 0, 1);
    customers->addWidget(NamaSupplier1, 0, 2);
    customers->addWidget(new QLabel(QStringLiteral("Sampai Customer"), Panel3), 1, 0);
    customers->addWidget(Supplier2, 1, 1);
    customers->addWidget(NamaSupplier2, 1, 2);
    customers->setColumnStretch(2, 1);
    Panel3->hide();

    BitBtn1 = new QPushButton(QStringLiteral("&Tampil Data"), this);
    SpeedButton2 = new QPushButton(QStringLiteral("&Cetak"), this);
    for (QPushButton *b : {BitBtn1, SpeedButton2}) { b->setAutoDefault(false); }
    Animate1 = new QLabel(QStringLiteral("Membaca data ..."), this);
    Animate1->hide();

    // Two columns, code and name; BitBtn1Click replaces the headers to match the chosen type.
    m_partners = new QStandardItemModel(0, 2, this);
    m_partners->setHorizontalHeaderLabels({QStringLiteral("Kode Supplier"), QStringLiteral("Supplier")});
    wwDBGrid1 = new QTreeView(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->setModel(m_partners);
    wwDBGrid1->setToolTip(GridHint);
    wwDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1->setAlternatingRowColors(true);
    // The code column is about 16 average characters plus 30 pixels wide, the name column about 40
    // characters.
    wwDBGrid1->setColumnWidth(0, wwDBGrid1->fontMetrics().averageCharWidth() * 16 + 30);
    wwDBGrid1->setColumnWidth(1, wwDBGrid1->fontMetrics().averageCharWidth() * 40);
    // Only top-level rows open a grid, and only when they are not already open. openPartner's own
    // expand() emits this signal again with m_openRow already equal to the row, so the guard keeps
    // the grid from being built twice.
    connect(wwDBGrid1, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        if (!index.parent().isValid() && index.row() != m_openRow) { openPartner(index.row()); }
    });

    auto *criteria = new QGridLayout;
    criteria->addWidget(new QLabel(QStringLiteral("Tipe"), this), 0, 0);
    criteria->addWidget(ComboBox1, 0, 1);
    criteria->addWidget(new QLabel(QStringLiteral("Periode"), this), 1, 0);
    auto *dates = new QHBoxLayout;
    dates->addWidget(DateEdit1);
    dates->addWidget(new QLabel(QStringLiteral("s/d"), this));
    dates->addWidget(DateEdit2);
    dates->addStretch();
    criteria->addLayout(dates, 1, 1);
    criteria->setColumnStretch(1, 1);
    criteria->addWidget(Panel2, 2, 0, 1, 2);
    criteria->addWidget(Panel3, 3, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(SpeedButton2);
    buttons->addWidget(Animate1);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addLayout(buttons);
    layout->addWidget(wwDBGrid1, 1);
    // The tab chain runs through both ranges; Qt's focus chain skips the fields of the hidden
    // panel.
    setTabOrder(ComboBox1, DateEdit1);
    setTabOrder(DateEdit1, DateEdit2);
    setTabOrder(DateEdit2, Customer1);
    setTabOrder(Customer1, Customer2);
    setTabOrder(Customer2, Supplier1);
    setTabOrder(Supplier1, Supplier2);
    setTabOrder(Supplier2, BitBtn1);
    setTabOrder(BitBtn1, SpeedButton2);
    setTabOrder(SpeedButton2, wwDBGrid1);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TFrDaftarHargaTerakhir::ComboBox1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrDaftarHargaTerakhir::BitBtn1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFrDaftarHargaTerakhir::Print);
    // Leaving a code field looks it up; true selects the supplier table, matching Panel2's labels.
    whenLeaving(Customer1, [this] { partnerLeft(Customer1, NamaCustomer1, true); });
    whenLeaving(Customer2, [this] { partnerLeft(Customer2, NamaCustomer2, true); });
    whenLeaving(Supplier1, [this] { partnerLeft(Supplier1, NamaSupplier1, false); });
    whenLeaving(Supplier2, [this] { partnerLeft(Supplier2, NamaSupplier2, false); });
    KeyNav::install(this, [this](QKeyEvent *e) { return previewKey(e); });
    ComboBox1->setFocus();
}

// A range code field: at most 30 characters, about 20 characters wide, and forced to upper case.
QLineEdit *TFrDaftarHargaTerakhir::codeEdit(const QString &name)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMaxLength(30);
    edit->setMaximumWidth(edit->fontMetrics().averageCharWidth() * 20);
    setUpperCase(edit);
    return edit;
}

QLabel *TFrDaftarHargaTerakhir::nameLabel(const QString &name)
{
    // Shows "[...]" until partnerLeft writes the name of a code that was taken.
    auto *label = new QLabel(QStringLiteral("[...]"), this);
    label->setObjectName(name);
    label->setMinimumWidth(200);
    return label;
}

// Index 0 is basic items with suppliers; any other index counts as finished items with customers.
bool TFrDaftarHargaTerakhir::basicItems() const { return ComboBox1->currentIndex() == 0; }

void TFrDaftarHargaTerakhir::ComboBox1Change()
{
    // The visible panel follows basicItems(), the same test setParams uses to pick which range it
    // sends.
    Panel2->setVisible(basicItems());
    Panel3->setVisible(!basicItems());
}

bool TFrDaftarHargaTerakhir::previewKey(QKeyEvent *event)
{
    // Only Esc is handled, and it closes the window; every other key returns false.
    if (event->key() != Qt::Key_Escape) { return false; }
    close();
    return true;
}

// A partner code left: an existing code shows its name; an empty or unknown one opens the lookup,
// and cancelling it puts the focus back.
void TFrDaftarHargaTerakhir::partnerLeft(QLineEdit *field, QLabel *name, bool supplier)
{
    // true is passed for the Panel2 fields and false for the Panel3 fields.
    const PartnerSource &source = supplier ? Suppliers : Customers;
    const bool taken = source.code.enter(this, field->text(), [&](const DataSet &row) {
        field->setText(source.code.codeOf(row));
        name->setText(row.fieldByName(source.nameColumn).asString());
    });
    // A cancelled lookup keeps the user in the field instead of letting an unresolved code stand.
    if (!taken) { field->setFocus(); }
}

// ---- the grids -------------------------------------------------------------------------------

void TFrDaftarHargaTerakhir::setParams(StoredProc &sp, int urutan)
{
    using namespace PriceListParam;
    // The procedure is closed before its parameters change; each caller opens it again.
    sp.close();
    sp.setParam(Urutan, urutan);
    // Code1 and Code2 come from whichever range basicItems() selects, so the text in the hidden
    // panel is ignored.
    sp.setParam(Code1, basicItems() ? Customer1->text() : Supplier1->text());
    sp.setParam(Code2, basicItems() ? Customer2->text() : Supplier2->text());
    // Both dates are sent as the start of the chosen day.
    sp.setParam(Tgl1, DateEdit1->date().startOfDay());
    sp.setParam(Tgl2, DateEdit2->date().startOfDay());
}

void TFrDaftarHargaTerakhir::BitBtn1Click()
{
    // repaint() paints the label at once, because the reads below block the event loop until they
    // finish.
    Animate1->show();
    Animate1->repaint();
    const int kind = ComboBox1->currentIndex();
    setParams(Sp_info, kind);
    Sp_info.open();
    // The partner list is requested with the type index offset by PriceListKind::Suppliers, while
    // the lines use the bare index.
    setParams(sp_expand, kind + PriceListKind::Suppliers);
    sp_expand.open();

    // The old rows are removed below, so the open-row marker and the open-grid pointer are cleared
    // first.
    m_openRow = -1;
    wwDBGrid2 = nullptr;
    m_partners->removeRows(0, m_partners->rowCount());
    m_partners->setHorizontalHeaderLabels(basicItems() ? QStringList{"Kode Supplier", "Nama Supplier"}
                                                       : QStringList{"Kode Customer", "Nama Customer"});
    for (sp_expand.first(); !sp_expand.eof(); sp_expand.next()) {
        auto *code = new QStandardItem(sp_expand.fieldByName(QStringLiteral("kodesupp")).asString());
        code->appendRow(QList<QStandardItem *>{new QStandardItem, new QStandardItem});   // where the lines open
        m_partners->appendRow({code, new QStandardItem(sp_expand.fieldByName(QStringLiteral("namasupp")).asString())});
        // The placeholder row spans every column so the embedded grid gets the full width. This
        // runs after appendRow because code->index() is valid only once the item is in the model.
        wwDBGrid1->setFirstColumnSpanned(0, code->index(), true);
    }
    Animate1->hide();
    // With at least one partner, the first is selected and opened; an empty result leaves nothing
    // open.
    if (m_partners->rowCount() > 0) {
        wwDBGrid1->setCurrentIndex(m_partners->index(0, 0));
        openPartner(0);
    }
}

void TFrDaftarHargaTerakhir::openPartner(int row)
{
    const QModelIndex partner = m_partners->index(row, 0);
    // A row outside the model does nothing.
    if (!partner.isValid()) { return; }
    // A different open row is collapsed and its grid detached before m_lines is refilled below,
    // since each opened grid reads m_lines.
    if (m_openRow >= 0 && m_openRow != row) {
        const QModelIndex before = m_partners->index(m_openRow, 0);
        wwDBGrid1->setIndexWidget(m_partners->index(0, 0, before), nullptr);   // frees the grid shown there
        wwDBGrid1->collapse(before);
    }
    m_openRow = row;
    // Sp_info holds the lines of every partner; partnerLines keeps the lines for this partner's
    // code, the text of column 0.
    m_lines = reports::partnerLines(Sp_info, partner.data().toString());

    auto *grid = new DataGrid;
    grid->setObjectName(QStringLiteral("wwDBGrid2"));
    grid->setToolTip(GridHint);
    grid->setDataSet(&m_lines);
    grid->setColumns({{"kodebrg", 18, "Kode Barang"}, {"namabrg", 40, "Barang"}, {"tanggal", 16, "Tanggal", "dd/mm/yyyy"},
                      {"harga", 18, "Harga", ",0.00"}});
    grid->refresh();
    // Visible rows are clamped to 1..SubGridRows: 25 lines give 10 rows and a scroll bar, and 0
    // lines still give one row.
    const int lines = qBound(1, m_lines.recordCount(), SubGridRows);
    // Header height, plus the rows, plus 8 pixels of margin. Set as the size hint of the
    // placeholder item, this makes the tree row tall and wide enough for the grid.
    const int height = grid->table()->horizontalHeader()->sizeHint().height()
                       + lines * grid->table()->verticalHeader()->defaultSectionSize() + 8;
    m_partners->itemFromIndex(partner)->child(0, 0)->setSizeHint(QSize(grid->columnsWidth(), height));
    // The view takes ownership of the grid once it is set as the index widget.
    wwDBGrid1->setIndexWidget(m_partners->index(0, 0, partner), grid);
    wwDBGrid2 = grid;
    wwDBGrid1->expand(partner);
}

// ---- printing --------------------------------------------------------------------------------

report::Report TFrDaftarHargaTerakhir::printedList()
{
    // The report uses the bare type index, the same as Sp_info, so it reads price lines rather
    // than the partner list.
    setParams(sp_report, ComboBox1->currentIndex());
    sp_report.open();
    m_printed = reports::priceListRows(sp_report);
    const reports::ReportTexts texts{
        .firm = firmName(),
        .heading = basicItems() ? QStringLiteral("LAPORAN HARGA BARANG DASAR TERAKHIR") : QStringLiteral("LAPORAN HARGA BARANG JADI TERAKHIR"),
        .period = QStringLiteral("Periode : ") + DateEdit1->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" s/d ")
                  + DateEdit2->date().toString(QStringLiteral("dd/MM/yyyy"))};
    // The caption printed before each partner follows the type.
    return reports::priceListLayout(basicItems() ? QStringLiteral("Supplier :") : QStringLiteral("Customer :"), texts, m_printed);
}

void TFrDaftarHargaTerakhir::Print()
{
    // The report is built fresh on each print and shown in the preview with this window as its
    // parent.
    TfmPreview::preview(printedList(), this);
}

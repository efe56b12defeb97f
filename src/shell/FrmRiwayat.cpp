/*
 * Builds the change-history window. Filter fields for dates, user, document, item and partner sit
 * above a grid of matching history rows, and below it a table shows the chosen row's changes
 * column by column. Tampil builds a statement from filter(), reopens QuRiwayat and refreshes the
 * grid. Moving in the grid moves QuRiwayat to that row, and showChange lays out its before and
 * after values. Print builds a landscape A4 list over the same QuRiwayat, and CSV exports the
 * grid. Another window can open this one on a single document by setting nextDocument first.
 */
#include "shell/FrmRiwayat.h"

#include "data/MyModul.h"
#include "data/reports/ReportBands.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/UpperCase.h"
#include "shell/ReportFirm.h"
#include "shell/frmPreview.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace report;

// Read and emptied by the next constructor, so it applies to exactly one window and must be set
// before that window is created.
QString TFrRiwayat::nextDocument;

namespace {

QLineEdit *codeEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(20);
    return edit;
}

} // namespace

TFrRiwayat::TFrRiwayat(QWidget *parent) : QWidget(parent), QuRiwayat(DM->MyStock)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FrRiwayat"));
    setWindowTitle(QStringLiteral("Riwayat Perubahan"));
    // std::exchange takes the value and empties it in one step, so a window opened later starts
    // without a document.
    const QString document = std::exchange(nextDocument, QString());
    const QDate today = QDate::currentDate();
    // With a document, the range starts at 1 January 2000 so all of its changes show. Without one,
    // it starts on the 1st of the current month; on the 17th, for example, the list shows the 1st
    // to the 17th.
    Dari = new DateEdit(document.isEmpty() ? QDate(today.year(), today.month(), 1) : QDate(2000, 1, 1), this);
    Dari->setObjectName(QStringLiteral("Dari"));
    Sampai = new DateEdit(today, this);
    Sampai->setObjectName(QStringLiteral("Sampai"));
    Pemakai = codeEdit(this, QStringLiteral("Pemakai"));
    NoBukti = codeEdit(this, QStringLiteral("NoBukti"));
    NoBukti->setText(document);
    KodeBrg = codeEdit(this, QStringLiteral("KodeBrg"));
    KodePartner = codeEdit(this, QStringLiteral("KodePartner"));
    for (QLineEdit *e : {Pemakai, KodeBrg, KodePartner}) { setUpperCase(e); }

    TampilBtn = new QPushButton(QStringLiteral("&Tampil Data"), this);
    CetakBtn = new QPushButton(QStringLiteral("&Cetak"), this);
    CsvBtn = new QPushButton(QStringLiteral("C&SV"), this);
    KeluarBtn = new QPushButton(QStringLiteral("&Keluar"), this);
    for (QPushButton *b : {TampilBtn, CetakBtn, CsvBtn, KeluarBtn}) { b->setAutoDefault(false); }

    wwDBGrid1 = new DataGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->setColumns(ChangeHistoryList::columns());
    wwDBGrid1->setDataSet(&QuRiwayat);
    // Three read-only columns filled by showChange: the column name, the value before and the
    // value after.
    Perubahan = new QTableWidget(0, 3, this);
    Perubahan->setObjectName(QStringLiteral("Perubahan"));
    Perubahan->setHorizontalHeaderLabels({QStringLiteral("Kolom"), QStringLiteral("Sebelum"), QStringLiteral("Sesudah")});
    Perubahan->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Perubahan->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Perubahan->verticalHeader()->hide();

    auto *criteria = new QGridLayout;
    const auto addRow = [&](int row, int column, const QString &label, QWidget *field) {
        criteria->addWidget(new QLabel(label, this), row, column);
        criteria->addWidget(field, row, column + 1);
    };
    addRow(0, 0, QStringLiteral("Dari Tanggal"), Dari);
    addRow(0, 2, QStringLiteral("s/d"), Sampai);
    addRow(0, 4, QStringLiteral("User"), Pemakai);
    addRow(1, 0, QStringLiteral("No Bukti"), NoBukti);
    addRow(1, 2, QStringLiteral("Barang"), KodeBrg);
    addRow(1, 4, QStringLiteral("Customer/Supplier"), KodePartner);
    criteria->setColumnStretch(6, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {TampilBtn, CetakBtn, CsvBtn}) { buttons->addWidget(b); }
    buttons->addStretch();
    buttons->addWidget(KeluarBtn);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(wwDBGrid1);
    split->addWidget(Perubahan);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addLayout(buttons);
    layout->addWidget(split, 1);

    connect(TampilBtn, &QPushButton::clicked, this, &TFrRiwayat::Tampil);
    connect(CetakBtn, &QPushButton::clicked, this, &TFrRiwayat::Print);
    connect(CsvBtn, &QPushButton::clicked, wwDBGrid1, &DataGrid::exportCsv);
    connect(KeluarBtn, &QPushButton::clicked, this, &QWidget::close);
    // Moves QuRiwayat to the grid's row before showChange reads its fields. An invalid index skips
    // the move, but the change table is still rebuilt.
    connect(wwDBGrid1->table()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (current.isValid()) { QuRiwayat.moveTo(current.row()); }
        showChange();
    });
    // previewKey handles only a plain Esc and returns false for every other key.
    KeyNav::install(this, [this](QKeyEvent *e) { return previewKey(e); });
    // Runs once at start, so the window opens on this month's changes, or on the whole history of
    // the passed document.
    Tampil();
    Dari->setFocus();
}

// Collects the six criteria as they stand; text fields are passed as typed, empty ones included.
ChangeHistoryList::Filter TFrRiwayat::filter() const
{
    return {.from = Dari->date(), .to = Sampai->date(), .user = Pemakai->text(), .noBukti = NoBukti->text(),
            .kodeBrg = KodeBrg->text(), .partner = KodePartner->text()};
}

// A DbError is reported. The footer puts the label under Tanggal and the row count under Pemakai,
// for example "Record " and 42.
void TFrRiwayat::Tampil()
{
    const ChangeHistoryList::Statement s = ChangeHistoryList::statement(filter());
    try {
        QuRiwayat.prepare(s.sql, s.params);
        QuRiwayat.open();
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("Riwayat Perubahan: tampil"), .work = DbError::Work::Read});
    }
    QuRiwayat.first();
    wwDBGrid1->refresh();
    wwDBGrid1->setFooterText(QStringLiteral("Tanggal"), QStringLiteral("Record "));
    wwDBGrid1->setFooterText(QStringLiteral("Pemakai"), QString::number(QuRiwayat.recordCount()));
    showChange();
}

void TFrRiwayat::showChange()
{
    Perubahan->setRowCount(0);
    // The table has already been emptied, and it stays empty when the query is not open or has no
    // rows.
    if (!QuRiwayat.isActive() || QuRiwayat.isEmpty()) { return; }
    // sideBySide gets the table name and the stored before and after texts and returns a list of
    // differences; each becomes one row of three cells.
    const auto rows = ChangeHistoryList::sideBySide(QuRiwayat.fieldByName(QStringLiteral("Tabel")).asString(),
                                                    QuRiwayat.fieldByName(QStringLiteral("Sebelum")).asString(),
                                                    QuRiwayat.fieldByName(QStringLiteral("Sesudah")).asString());
    Perubahan->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const ChangeHistoryList::Difference &d = rows[size_t(i)];
        int column = 0;
        for (const QString &text : {d.column, d.before, d.after}) { Perubahan->setItem(i, column++, new QTableWidgetItem(text)); }
    }
}

report::Report TFrRiwayat::listReport() const
{
    Report r;
    r.page = {.paper = Paper::A4, .orientation = Orientation::Landscape, .margins = {10, 10, 10, 10}};
    // The fixed columns take 26+16+18+24+28+18+18 = 148, and Sebelum gets half of the rest of the
    // printable width. Sesudah is passed 0, and placeColumns returns each column's left edge.
    const double width = r.page.printableWidth();
    QList<reports::ListColumn> columns{
        {QStringLiteral("Tanggal"), QStringLiteral("Tanggal"), 26, QStringLiteral("dd/mm/yyyy hh:nn")},
        {QStringLiteral("User"), QStringLiteral("Pemakai"), 16},
        {QStringLiteral("Aksi"), QStringLiteral("Aksi"), 18},
        {QStringLiteral("Tabel"), QStringLiteral("Tabel"), 24},
        {QStringLiteral("No Bukti"), QStringLiteral("NoBukti"), 28},
        {QStringLiteral("Barang"), QStringLiteral("KodeBrg"), 18},
        {QStringLiteral("Cust/Supp"), QStringLiteral("KodePartner"), 18},
        {QStringLiteral("Sebelum"), QStringLiteral("Sebelum"), (width - 148) / 2},
        {QStringLiteral("Sesudah"), QStringLiteral("Sesudah"), 0}};
    const QList<double> lefts = reports::placeColumns(columns, width);
    const ChangeHistoryList::Filter f = filter();
    // The period line takes its dates from filter(), the dates as they now stand in Dari and
    // Sampai.
    reports::addTitleLines(r.title, {.firm = firmName(), .heading = QStringLiteral("RIWAYAT PERUBAHAN"),
                                     .period = QStringLiteral("Tanggal %1 s/d %2").arg(f.from.toString(QStringLiteral("dd/MM/yyyy")),
                                                                                      f.to.toString(QStringLiteral("dd/MM/yyyy")))},
                           width);
    r.pageHeader.height = 6;
    r.pageHeader.add(Element::hLine(0, 5.5, width));
    r.detail.height = 5;
    for (int i = 0; i < columns.size(); ++i) {
        // Each cell starts at its column's left edge and is 1 narrower than the column, which
        // leaves a gap between neighbours. The header label and the detail field share the same
        // cell.
        const QRectF cell(lefts[i], 0.5, columns[i].width - 1, 4);
        r.pageHeader.add(Element::label(columns[i].title, cell).size(8).bold());
        r.detail.add(Element::field(columns[i].field, cell).format(columns[i].format).size(7));
    }
    reports::addPrintedFooter(r.pageFooter, width);
    // The report reads its rows from QuRiwayat as the last Tampil left it.
    r.data = &QuRiwayat;
    return r;
}

void TFrRiwayat::Print()
{
    TfmPreview::preview(listReport(), this);
}

// Returns true only for Esc with no modifier, after closing the window; Shift+Esc and every other
// key return false.
bool TFrRiwayat::previewKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return true;
    }
    return false;
}

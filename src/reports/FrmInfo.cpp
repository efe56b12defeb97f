/*
 * Shows one month's stock for one item kind. The combo maps to kind 1, 2 or 4, StockInquiry loads
 * that kind's rows, and the matching one of three prebuilt grids is shown while the other two are
 * hidden. Each grid is bound once to its kind's row set, so reloading, filtering, sorting and mark
 * flipping act on m_inquiry and the grid only needs refresh(). m_kind and m_searchColumn are
 * shared state: the grid, footers, search, sort, marks and printing all read the kind last loaded.
 * Loading runs on the first show and whenever the combo, Tampilkan Data or Refresh fires.
 */
#include "reports/FrmInfo.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "platform/core/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/KeyNav.h"
#include "shell/ReportFirm.h"
#include "shell/frmPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using reports::InquiryColumn;
using reports::StockKind;

namespace {

// The check mark of an item: ticked for 1, clear for 0, nothing for an item without a mark.
class MarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The cell background is drawn with its text cleared so the raw value is not printed. Then
        // a check box is centred on the cell, and any non-empty text except "0" ticks it.
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
        const QString mark = index.data().toString();
        if (mark.isEmpty()) { return; }
        QStyleOptionButton box;
        // subElementRect gives the style's indicator size; moveCenter then places it in the middle
        // of the cell.
        box.rect = QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, option.widget);
        box.rect.moveCenter(option.rect.center());
        box.state = QStyle::State_Enabled | (mark != u"0" ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
    }
};

GridColumn gridColumn(const InquiryColumn &c)
{
    // Quantity columns get the ",0" format and amounts ",0."; every other kind is passed with no
    // format.
    switch (c.kind) {
    case InquiryColumn::Kind::Quantity: return {c.field, c.width, c.title, QStringLiteral(",0")};
    case InquiryColumn::Kind::Amount: return {c.field, c.width, c.title, QStringLiteral(",0.")};
    default: return {c.field, c.width, c.title};
    }
}

// The mark column is recognised by its field name, in any letter case.
bool isMarkColumn(const QString &field) { return field.toLower() == u"cek"; }

// Combo positions 0, 1 and 2 give kinds 1, 2 and 4, the same numbers that buildGrid and
// currentGrid use.
const int Kinds[] = {1, 2, 4};   // by the position in the kind list

} // namespace

TFrInfo::TFrInfo(QWidget *parent) : QWidget(parent), m_inquiry(DM->MyStock)
{
    setWindowTitle(QStringLiteral("Informasi Barang"));
    NumBulan = new QSpinBox(this);
    NumBulan->setObjectName(QStringLiteral("NumBulan"));
    NumBulan->setRange(1, 12);
    NumTahun = new QSpinBox(this);
    NumTahun->setObjectName(QStringLiteral("NumTahun"));
    NumTahun->setRange(1900, 9999);
    // With no group separator, a year reads as plain digits.
    NumTahun->setGroupSeparatorShown(false);
    BitBtn1 = new QPushButton(QStringLiteral("Tampilkan Data"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The combo lists stockKinds() in order, and Kinds is indexed by this position.
    for (const StockKind &k : reports::stockKinds()) { ComboBox1->addItem(k.label); }
    Cari = new QLineEdit(this);
    Cari->setObjectName(QStringLiteral("Cari"));
    Cari->setToolTip(QStringLiteral("Ketik Data Yang Anda Cari !"));
    CheckBox2 = new QCheckBox(QStringLiteral("Tampilkan hanya qnt akhir yang bernilai tidak sama dengan nol"), this);
    CheckBox3 = new QCheckBox(QStringLiteral("Cetak Tanpa Harga"), this);
    SpeedButton1 = new QPushButton(QStringLiteral("&Refresh"), this);
    SpeedButton1->setToolTip(QStringLiteral("Refresh Data"));
    SpeedButton2 = new QPushButton(QStringLiteral("&Cetak"), this);
    Animate1 = new QLabel(QStringLiteral("Membaca data ..."), this);
    Animate1->hide();
    for (QPushButton *b : {BitBtn1, SpeedButton1, SpeedButton2}) { b->setAutoDefault(false); }

    // One grid per kind is built up front; only ShowData decides which one is visible.
    wwDBGrid1 = buildGrid(1, "wwDBGrid1");
    wwDBGrid3 = buildGrid(2, "wwDBGrid3");
    wwDBGrid2 = buildGrid(4, "wwDBGrid2");

    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Bulan"), this));
    period->addWidget(NumBulan);
    period->addWidget(new QLabel(QStringLiteral("Tahun"), this));
    period->addWidget(NumTahun);
    period->addWidget(BitBtn1);
    period->addSpacing(20);
    period->addWidget(new QLabel(QStringLiteral("Tipe"), this));
    period->addWidget(ComboBox1);
    period->addStretch();
    period->addWidget(Animate1);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Cari Data "), this));
    search->addWidget(Cari, 1);
    search->addWidget(CheckBox2);
    search->addWidget(CheckBox3);
    search->addWidget(SpeedButton1);
    search->addWidget(SpeedButton2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addLayout(search);
    for (DataGrid *grid : {wwDBGrid1, wwDBGrid3, wwDBGrid2}) { layout->addWidget(grid, 1); }

    connect(BitBtn1, &QPushButton::clicked, this, &TFrInfo::LihatData);
    // Changing the type reloads at once, using the month and year in the spin boxes.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TFrInfo::LihatData);
    connect(Cari, &QLineEdit::textChanged, this, &TFrInfo::CariChange);
    connect(CheckBox2, &QCheckBox::clicked, this, &TFrInfo::CheckBox2Click);
    // CheckBox3 runs the same refresh as CheckBox2; its own setting is read only by printedList.
    connect(CheckBox3, &QCheckBox::clicked, this, &TFrInfo::CheckBox2Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFrInfo::Refresh);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFrInfo::Print);
    KeyNav::install(this, [this](QKeyEvent *e) { return previewKey(e); });
}

DataGrid *TFrInfo::buildGrid(int nosat, const char *name)
{
    auto *grid = new DataGrid(this);
    grid->setObjectName(QLatin1String(name));
    grid->setToolTip(QStringLiteral("Click judul kolom untuk ubah urutan data"));
    // The grid points at the inquiry's row set for nosat, so later loads show through refresh()
    // without rebinding.
    grid->setDataSet(&m_inquiry.rows(nosat));
    QList<GridColumn> columns;
    for (const InquiryColumn &c : reports::stockKind(nosat).columns) {
        // The delegate is set on the index the column is about to take, which is columns.size()
        // before the append.
        if (c.kind == InquiryColumn::Kind::Mark) { grid->table()->setItemDelegateForColumn(int(columns.size()), new MarkDelegate(grid)); }
        columns << gridColumn(c);
    }
    grid->setColumns(columns);
    // The window filters clicks on the viewport to flip marks; see eventFilter.
    grid->table()->viewport()->installEventFilter(this);
    grid->hide();
    connect(grid, &DataGrid::titleClicked, this, &TFrInfo::TitleClick);
    // A key released inside the grid sends the focus back to the search field.
    connect(grid, &DataGrid::keyReleased, Cari, [this] { Cari->setFocus(); });
    return grid;
}

DataGrid *TFrInfo::currentGrid() const
{
    switch (m_kind) {
    case 2: return wwDBGrid3;
    case 4: return wwDBGrid2;
    default: return wwDBGrid1;
    }
}

void TFrInfo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show loads; later shows keep whatever month and kind the user has chosen.
    if (m_shown) { return; }
    m_shown = true;
    NumBulan->setValue(MyBulan.toInt());
    NumTahun->setValue(MyTahun.toInt());
    LihatData();
    Cari->setFocus();
}

// ---- loading and showing ---------------------------------------------------------------------

void TFrInfo::LihatData()
{
    // An index outside 0..2, such as -1 for an empty combo, is clamped, so m_kind is always 1, 2
    // or 4.
    m_kind = Kinds[qBound(0, ComboBox1->currentIndex(), 2)];
    m_inquiry.load(m_kind, NumTahun->value(), NumBulan->value());
    // After the load, ShowData resets the search column, and then CheckBox2Click applies the
    // filter, refreshes the grid and fills the footers.
    ShowData();
    CheckBox2Click();
}

void TFrInfo::ShowData()
{
    for (DataGrid *grid : {wwDBGrid1, wwDBGrid3, wwDBGrid2}) { grid->setVisible(grid == currentGrid()); }
    // Search starts on the kind's code column until a title click changes it.
    m_searchColumn = reports::stockKind(m_kind).codeField;
}

void TFrInfo::CheckBox2Click()
{
    // The non-zero filter is kept per kind in the inquiry and is reapplied after every load.
    m_inquiry.setNonZeroOnly(m_kind, CheckBox2->isChecked());
    currentGrid()->refresh();
    UpdateFooter();
}

void TFrInfo::UpdateFooter()
{
    const StockKind &kind = reports::stockKind(m_kind);
    DataGrid *grid = currentGrid();
    const reports::StockTotals &t = m_inquiry.totals(m_kind);
    // The code column's footer shows the period; the name column's footer shows the kind's count
    // label and the number of rows.
    grid->setFooterText(kind.codeField, QStringLiteral("Periode ") + m_inquiry.period(m_kind));
    grid->setFooterText(kind.nameField, kind.countLabel + QString::number(m_inquiry.rows(m_kind).recordCount()));
    const std::pair<const char *, Decimal> totals[] = {
        {"AkhirBeli", t.value}, {"Awal", t.opening}, {"Masuk", t.in}, {"Keluar", t.out}, {"Akhir", t.closing}};
    // The five total fields each get their own footer, all formatted ",0.".
    for (const auto &[field, total] : totals) { grid->setFooterText(QLatin1String(field), formatWith(QStringLiteral(",0."), total)); }
}

void TFrInfo::Refresh()
{
    Animate1->show();
    // repaint() paints the label now, because LihatData blocks the event loop while it reads.
    Animate1->repaint();
    LihatData();
    Animate1->hide();
}

// ---- search, sort and the check mark ---------------------------------------------------------

void TFrInfo::CariChange(const QString &text)
{
    report::RowSet &rows = m_inquiry.rows(m_kind);
    // Empty text goes back to the first row; otherwise locate moves to a row that matches the text
    // in m_searchColumn.
    if (text.isEmpty()) {
        rows.first();
    } else {
        rows.locate(m_searchColumn, text);
    }
    // showCurrent brings the located row into view in the visible grid.
    currentGrid()->showCurrent();
}

void TFrInfo::TitleClick(int, const QString &field)
{
    // A click on the mark column's title neither sorts nor changes the search column. Any other
    // title sorts ascending and becomes the search column, so typing then searches in it.
    if (!isMarkColumn(field)) {
        m_searchColumn = field;
        m_inquiry.rows(m_kind).setSort(field + QStringLiteral(" ASC"));
        currentGrid()->refresh();
    }
    Cari->setFocus();
}

void TFrInfo::FlipMark()
{
    // flipMark works on the month in the spin boxes; a false result leaves the grid and footers as
    // they are.
    if (!m_inquiry.flipMark(m_kind, NumTahun->value(), NumBulan->value())) { return; }
    // After a flip the search goes back to the code column, and then the grid and footers are
    // redrawn.
    m_searchColumn = reports::stockKind(m_kind).codeField;
    currentGrid()->refresh();
    UpdateFooter();
}

bool TFrInfo::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release counts, and only over the visible grid's viewport on a valid cell
    // in the mark column.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        DataGrid *grid = currentGrid();
        if (watched == grid->table()->viewport()) {
            const QModelIndex at = grid->table()->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            if (at.isValid() && isMarkColumn(grid->columns().value(at.column()).field)) { FlipMark(); }
        }
    }
    // The base filter returns false, so the grid still receives the click after a flip.
    return QWidget::eventFilter(watched, event);
}

// Esc closes; the row keys move the grid's current row while the focus stays where it is.
bool TFrInfo::previewKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    const bool rowKey = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown || event->key() == Qt::Key_Up
                        || event->key() == Qt::Key_Down;
    QWidget *focus = focusWidget();
    const auto in = [focus](QWidget *w) { return focus == w || w->isAncestorOf(focus); };
    // Row keys stay with the widgets that use them: the spin boxes, the combo and the grid itself.
    // For example, Down typed in Cari moves the grid's row while Cari keeps the focus.
    if (!rowKey || in(NumBulan) || in(NumTahun) || in(ComboBox1) || in(currentGrid())) { return false; }
    currentGrid()->forwardNavigationKey(event, false);
    return true;
}

// ---- printing --------------------------------------------------------------------------------

report::Report TFrInfo::printedList()
{
    const StockKind &kind = reports::stockKind(m_kind);
    // The period is the one of the rows shown, whatever Refresh or Tampilkan Data read last.
    const reports::ReportTexts texts{firmName(), kind.title, QStringLiteral("Periode : ") + m_inquiry.period(m_kind)};
    // Prices are printed unless CheckBox3 is ticked.
    return reports::stockInquiryLayout(kind, !CheckBox3->isChecked(), texts, m_inquiry.rows(m_kind));
}

void TFrInfo::Print()
{
    TfmPreview::preview(printedList(), this);
    // The focus goes back to the search field once the preview call returns.
    Cari->setFocus();
}

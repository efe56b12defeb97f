/*
 * Draws bill-of-materials grids and opens a component grid beneath a row of the item list.
 * ItemGridDelegate paints cells in the usual way, except that the button column gets a drawn box
 * with a plus, or a minus on the open row, and a group column leaves out values equal to the row
 * above; a mouse release on the box emits buttonClicked. ComponentExpander answers that signal: it
 * loads the row's components through its callback, makes the row taller by the detail grid's
 * height and places the detail, a child of the list's viewport, in the added space. The delegate
 * is told the open row and its former height, so cells and button stay in the row's top part;
 * scrolling, resizing and a model reset move or close the detail.
 */
#include "items/ComponentGrid.h"

#include "platform/db/DataSet.h"
#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace {
// Gap around the button inside its cell, and between the button and the cell's text.
constexpr int ButtonMargin = 3;
constexpr int DetailIndent = 22;     // the detail grid starts right of the row's button
// The detail's height never covers more than this many rows.
constexpr int MaxDetailRows = 8;
}

// ---- delegate --------------------------------------------------------------------------------

ItemGridDelegate::ItemGridDelegate(QTableView *view, int buttonColumn, int groupColumn)
    : QStyledItemDelegate(view), m_view(view), m_buttonColumn(buttonColumn), m_groupColumn(groupColumn)
{
}

QRect ItemGridDelegate::buttonIn(const QRect &cell) const
{
    // A 20-pixel row gives min(14, 11) = 11, placed (20 - 11) / 2 = 4 pixels below the cell's top.
    const int side = std::min(cell.height() - 2 * ButtonMargin, 11);
    return {cell.left() + ButtonMargin, cell.top() + (cell.height() - side) / 2, side, side};
}

QRect ItemGridDelegate::buttonRect(int row) const
{
    QRect cell = m_view->visualRect(m_view->model()->index(row, m_buttonColumn));
    // visualRect covers the whole grown row; limiting it keeps the click area where paint draws
    // the button.
    if (row == m_openRow && m_contentHeight > 0) { cell.setHeight(m_contentHeight); }
    return buttonIn(cell);
}

bool ItemGridDelegate::repeatsAbove(const QModelIndex &index) const
{
    // Compares the cell's data with the row above in the group column only; the first row and a
    // delegate with no group column never blank anything.
    return index.column() == m_groupColumn && index.row() > 0
           && index.data() == index.sibling(index.row() - 1, index.column()).data();
}

void ItemGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    // Without this, the open row's text would be centred across the space the detail grid covers.
    if (index.row() == m_openRow && m_contentHeight > 0) { cell.rect.setHeight(m_contentHeight); }
    if (repeatsAbove(index)) { cell.text.clear(); }   // a group shows its value on its first row only
    QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
    if (index.column() != m_buttonColumn) {
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
        return;
    }
    const QRect button = buttonIn(cell.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, cell.widget);
    QStyleOptionViewItem text(cell);
    text.rect.setLeft(button.right() + ButtonMargin);
    style->drawControl(QStyle::CE_ItemViewItem, &text, painter, cell.widget);

    painter->save();
    painter->setPen(cell.palette.color(QPalette::Mid));
    painter->setBrush(cell.palette.color(QPalette::Base));
    painter->drawRect(button.adjusted(0, 0, -1, -1));
    painter->setPen(cell.palette.color(QPalette::Text));
    const QPoint c = button.center();
    // An 11-pixel button gives arm 3, so each stroke is 7 pixels long.
    const int arm = button.width() / 2 - 2;
    painter->drawLine(c.x() - arm, c.y(), c.x() + arm, c.y());
    // The vertical stroke turns the minus into a plus on every row that is not open.
    if (index.row() != m_openRow) { painter->drawLine(c.x(), c.y() - arm, c.x(), c.y() + arm); }
    painter->restore();
}

bool ItemGridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    // Only a release inside the button counts, tested against the current geometry; it is consumed
    // so the base class does not act on it.
    if (event->type() == QEvent::MouseButtonRelease && index.column() == m_buttonColumn
        && buttonRect(index.row()).contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
        emit buttonClicked(index.row());
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// ---- expander --------------------------------------------------------------------------------

ComponentExpander::ComponentExpander(DataGrid *list, DataGrid *detail, std::function<void(int)> load)
    : QObject(list), m_list(list), m_detail(detail), m_load(std::move(load))
{
    QTableView *table = list->table();
    // Buttons in column 0, with no group column.
    m_delegate = new ItemGridDelegate(table, 0);
    table->setItemDelegate(m_delegate);
    // As a child of the viewport the detail scrolls and clips with the rows; NoFocus keeps the
    // keyboard on the list.
    detail->setParent(table->viewport());
    detail->table()->setFocusPolicy(Qt::NoFocus);
    detail->hide();

    connect(m_delegate, &ItemGridDelegate::buttonClicked, this, &ComponentExpander::toggle);
    // A list read again has new rows: whatever was open under one is gone.
    connect(table->model(), &QAbstractItemModel::modelReset, this, [this] {
        m_row = -1;
        m_delegate->setOpenRow(-1);
        if (m_detail) { m_detail->hide(); }
    });
    // Anything that moves rows or columns places the detail again.
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this, &ComponentExpander::place);
    connect(table->verticalHeader(), &QHeaderView::sectionResized, this, &ComponentExpander::place);
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, &ComponentExpander::place);
    // eventFilter re-places the detail whenever the viewport is resized.
    table->viewport()->installEventFilter(this);
}

void ComponentExpander::toggle(int row)
{
    if (row == m_row) {
        collapse();
    } else {
        expand(row);
    }
}

void ComponentExpander::expand(int row)
{
    QTableView *table = m_list->table();
    // Rows out of range, or a detail grid already destroyed, are ignored.
    if (row < 0 || row >= table->model()->rowCount() || !m_detail) { return; }
    // Closing first restores the former open row's height; loading comes before measuring because
    // detailHeight reads the loaded data set.
    collapse();
    m_load(row);
    m_row = row;
    m_rowHeight = table->rowHeight(row);
    m_delegate->setOpenRow(row);
    m_delegate->setOpenRowContentHeight(m_rowHeight);
    // A 20-pixel row with a 150-pixel detail becomes 172 pixels tall.
    table->setRowHeight(row, m_rowHeight + detailHeight() + 2);
    m_detail->show();
    m_detail->raise();
    place();
    table->scrollTo(table->model()->index(row, 0));
    table->viewport()->update();
}

void ComponentExpander::collapse()
{
    if (m_row < 0) { return; }
    QTableView *table = m_list->table();
    // The height is restored only if the row still exists.
    if (m_row < table->model()->rowCount()) { table->setRowHeight(m_row, m_rowHeight); }
    m_row = -1;
    m_delegate->setOpenRow(-1);
    if (m_detail) { m_detail->hide(); }
    table->viewport()->update();
}

int ComponentExpander::detailHeight() const
{
    const QTableView *t = m_detail->table();
    const DataSet *lines = m_detail->dataSet();
    // An empty or inactive data set still reserves one row; 12 lines give 8.
    const int rows = std::clamp(lines && lines->isActive() ? lines->recordCount() : 0, 1, MaxDetailRows);
    const int footer = m_detail->footerVisible() ? t->fontMetrics().height() + 6 : 0;
    return rows * t->verticalHeader()->defaultSectionSize() + t->horizontalHeader()->sizeHint().height() + footer
           + 2 * t->frameWidth() + 2;
}

void ComponentExpander::place()
{
    if (m_row < 0 || !m_detail) { return; }
    QTableView *table = m_list->table();
    const int x = table->columnViewportPosition(0) + DetailIndent;
    // As wide as the detail's columns and frames, but not past the viewport's right edge less 2
    // pixels, and never narrower than 40.
    const int width = std::min(m_detail->columnsWidth() + 2 * m_detail->table()->frameWidth() + 2,
                               table->viewport()->width() - x - 2);
    // Placed under the row's former height, the part its cells still draw in.
    m_detail->setGeometry(x, table->rowViewportPosition(m_row) + m_rowHeight, std::max(width, 40), detailHeight());
}

bool ComponentExpander::eventFilter(QObject *watched, QEvent *event)
{
    // The event is not consumed; it only triggers a new placement.
    if (event->type() == QEvent::Resize) { place(); }
    return QObject::eventFilter(watched, event);
}

/*
 * Presents a DataSet as a read-only Qt table and keeps the two current rows in step. DataSetModel
 * finds each grid column's field once per reset and formats cells only when asked. GridView
 * reports current-row changes, double clicks and key releases back to DataGrid, which moves the
 * DataSet unless m_syncing marks the change as its own. GridFooter paints per-column texts under
 * the table's columns. visibleTable walks the header's visual order and turns each cell into a
 * Csv::Cell through exportCell, and exportCsv writes that table.
 */
#include "platform/ui/DataGrid.h"

#include "platform/core/Format.h"
#include "platform/core/Messages.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// SQLite hands dates back as text; they show as dates all the same.
bool looksLikeStoredDate(const QVariant &value)
{
    // Matches the whole text only: four digits, dash, two, dash, two, optionally a space and
    // hh:mm:ss; values that are not text never count.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2})?$"));
    return value.metaType().id() == QMetaType::QString && iso.match(value.toString()).hasMatch();
}

bool isDateFormat(const QString &format)
{
    // Any d or y, in either case, makes a format a date format; data() and exportCell treat every
    // other non-empty format as a number format.
    return format.contains(u'd', Qt::CaseInsensitive) || format.contains(u'y', Qt::CaseInsensitive);
}

bool isNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short:
        return true;
    default:
        // Decimal is a registered type of its own, so it is checked by its meta type after the
        // built-in numeric ids.
        return value.metaType() == QMetaType::fromType<Decimal>();
    }
}

// "dd/mm/yyyy hh:nn" in the program's formats is "dd/MM/yyyy hh:mm" in Qt's.
QString qtDateFormat(const QString &format)
{
    QString f = format;
    // Months must be renamed before minutes: "dd/mm/yyyy hh:nn" becomes "dd/MM/yyyy hh:nn" and
    // then "dd/MM/yyyy hh:mm"; the other order would turn the minutes into months.
    f.replace(QStringLiteral("mm"), QStringLiteral("MM"));
    f.replace(QStringLiteral("nn"), QStringLiteral("mm"));
    return f;
}

// Places after the decimal mark that a number format shows (",0.00" shows two).
int placesOf(const QString &format)
{
    // Formats a zero and counts the digits after its last comma, taken as the decimal mark; a zero
    // shown as "0,00" has the mark at index 1 and two digits after it, giving 2, and text with no
    // comma gives 0.
    const QString zero = formatWith(format, Decimal());
    const qsizetype mark = zero.lastIndexOf(u',');
    if (mark < 0) { return 0; }
    int places = 0;
    while (mark + 1 + places < zero.size() && zero[mark + 1 + places].isDigit()) { ++places; }
    return places;
}

// exportCsv picks the decimal mark by comparing the chosen filter with these exact strings.
const QString kCommaFilter = QStringLiteral("CSV, desimal koma (*.csv)");
const QString kPointFilter = QStringLiteral("CSV, desimal titik (*.csv)");

// A file name from the window's title: "Daftar Customer" becomes "Daftar Customer.csv".
QString suggestedFileName(const QWidget *grid)
{
    QString title = grid->window()->windowTitle();
    // Characters not allowed in file names are removed; a title left empty falls back to "ekspor".
    title.remove(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")));
    title = title.trimmed();
    return (title.isEmpty() ? QStringLiteral("ekspor") : title) + QStringLiteral(".csv");
}

} // namespace

// ---- model -----------------------------------------------------------------------------------

DataSetModel::DataSetModel(QObject *parent) : QAbstractTableModel(parent) {}

void DataSetModel::setDataSet(const DataSet *data)
{
    beginResetModel();
    m_data = data;
    // Field positions and the row count are recomputed inside the reset, so views never see
    // columns matched against another data set.
    resolveFields();
    endResetModel();
}

void DataSetModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    resolveFields();
    endResetModel();
}

void DataSetModel::reload()
{
    beginResetModel();
    resolveFields();
    endResetModel();
}

void DataSetModel::resolveFields()
{
    m_fieldIndexes.clear();
    // One entry per grid column, in the same order; a null data set or an unknown field gives -1,
    // which data() shows as an empty cell.
    for (const GridColumn &c : m_columns) { m_fieldIndexes.append(m_data ? m_data->fieldIndex(c.field) : -1); }
    // A missing or inactive data set shows no rows; the count stays fixed until the next reset.
    m_rows = m_data && m_data->isActive() ? m_data->recordCount() : 0;
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !m_data) { return {}; }
    const int field = m_fieldIndexes.value(index.column(), -1);
    if (field < 0) { return {}; }
    // Values are read from the data set on each request; only field positions are kept.
    const QVariant value = m_data->value(index.row(), field);
    const QString &format = m_columns[index.column()].format;
    if (role == Qt::DisplayRole) { return displayText(value, format); }
    if (role == Qt::TextAlignmentRole) {
        // Right alignment goes to numeric values and to any non-empty format that is not a date
        // format, so a number format right-aligns even text values.
        const bool right = isNumber(value) || (!format.isEmpty() && !isDateFormat(format));
        return QVariant::fromValue(Qt::Alignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    return {};
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size()) {
        return m_columns[section].title;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString DataSetModel::displayText(const QVariant &value, const QString &format)
{
    // Wraps the value in an unnamed Field to reuse its null test and conversions, in this order:
    // null gives empty text, a date format formats the date and time, another format formats a
    // Decimal, and text shaped like a stored date is converted and shown through Field's own date
    // text.
    const Field field(QString(), value);
    if (field.isNull()) { return {}; }
    if (!format.isEmpty() && isDateFormat(format)) { return field.asDateTime().toString(qtDateFormat(format)); }
    if (!format.isEmpty()) { return formatWith(format, field.asDecimal()); }
    if (looksLikeStoredDate(value)) { return Field(QString(), field.asDateTime()).asString(); }
    return field.asString();
}

Csv::Cell DataSetModel::exportCell(const QVariant &value, const QString &format)
{
    const Field field(QString(), value);
    if (field.isNull()) { return QString(); }
    const bool numberFormat = !format.isEmpty() && !isDateFormat(format);
    // Number formats keep the numeric value with the format's places, and unformatted numeric
    // values pass -1 as places; everything else, dates included, exports as the grid's display
    // text.
    if (numberFormat) { return Csv::Number{field.asDecimal(), placesOf(format)}; }
    if (format.isEmpty() && isNumber(value)) { return Csv::Number{field.asDecimal(), -1}; }
    return displayText(value, format);
}

// ---- view and footer -------------------------------------------------------------------------

class GridView : public QTableView {
public:
    explicit GridView(DataGrid *grid) : QTableView(grid), m_grid(grid) {}

    // Exposes the protected keyPressEvent so DataGrid can feed it keys from other widgets.
    void forwardKey(QKeyEvent *event) { keyPressEvent(event); }

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        QTableView::currentChanged(current, previous);
        // A cleared current index is reported as -1, which currentMoved ignores.
        m_grid->currentMoved(current.isValid() ? current.row() : -1);
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QTableView::mouseDoubleClickEvent(event);
        // Only a double click on a cell emits rowActivated; one on the empty space below the rows
        // does not.
        if (indexAt(event->position().toPoint()).isValid()) { emit m_grid->rowActivated(); }
    }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        QTableView::keyReleaseEvent(event);
        emit m_grid->keyReleased();
    }

private:
    DataGrid *m_grid;
};

class GridFooter : public QWidget {
public:
    explicit GridFooter(QTableView *view, QWidget *parent) : QWidget(parent), m_view(view)
    {
        // Same height as the table's rows (font height plus 6, set in DataGrid's constructor); the
        // footer stays hidden until setFooterText.
        setFixedHeight(fontMetrics().height() + 6);
        hide();
    }

    // Keyed by logical column index, which is why setColumns clears it.
    QHash<int, QString> texts;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        p.setPen(palette().mid().color());
        p.drawLine(rect().topLeft(), rect().topRight());
        p.setPen(palette().buttonText().color());
        const QHeaderView *header = m_view->horizontalHeader();
        // The table's frame and row header shift its columns from the footer's left edge.
        const int offset = m_view->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x() - x();
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            // sectionViewportPosition already includes horizontal scrolling, so DataGrid repaints
            // the footer on scrolling and on section resizes.
            const QRect cell(offset + header->sectionViewportPosition(it.key()), 0, header->sectionSize(it.key()), height());
            p.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, it.value());
        }
    }

private:
    QTableView *m_view;
};

DataGrid::DataGrid(QWidget *parent)
    : QWidget(parent), m_view(new GridView(this)), m_model(new DataSetModel(this))
{
    // Made after m_view, whose header the footer reads when it paints.
    m_footer = new GridFooter(m_view, this);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setAlternatingRowColors(true);
    m_view->setWordWrap(false);
    // Tab leaves the grid instead of moving between cells.
    m_view->setTabKeyNavigation(false);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    QFont titleFont = m_view->horizontalHeader()->font();
    titleFont.setBold(true);
    m_view->horizontalHeader()->setFont(titleFont);
    m_view->horizontalHeader()->setSectionsClickable(true);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setStretchLastSection(false);
    setFocusProxy(m_view);

    auto *exportAction = new QAction(QStringLiteral("Ekspor CSV…"), m_view);
    exportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // Ctrl+E works only while the focus is within the view; ActionsContextMenu below also lists
    // the action in the table's context menu.
    exportAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(exportAction, &QAction::triggered, this, &DataGrid::exportCsv);
    m_view->addAction(exportAction);
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    layout->addWidget(m_footer);

    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Clicks outside the column list are dropped; the signal carries the column's field name
        // along with its index.
        if (column >= 0 && column < columns().size()) { emit titleClicked(column, columns()[column].field); }
    });
    auto repaintFooter = [this] { m_footer->update(); };
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, repaintFooter);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaintFooter);
}

QTableView *DataGrid::table() const
{
    return m_view;
}

void DataGrid::setDataSet(DataSet *data)
{
    m_data = data;
    m_model->setDataSet(data);
    // The model reset clears the view's current index, so the grid is put back on the data set's
    // row.
    showCurrent();
}

void DataGrid::setColumns(const QList<GridColumn> &columns)
{
    m_model->setColumns(columns);
    // Footer texts are keyed by column index, so they cannot carry over to new columns.
    m_footer->texts.clear();
    applyWidths();
    showCurrent();
}

void DataGrid::applyWidths()
{
    const QList<GridColumn> &cols = columns();
    for (int i = 0; i < cols.size(); ++i) { m_view->setColumnWidth(i, charsToPixels(cols[i].width)); }
}

int DataGrid::charsToPixels(int chars) const
{
    // For example, 10 characters at an average width of 7 pixels give 10 × 7 + 6 = 76 pixels.
    return chars * m_view->fontMetrics().averageCharWidth() + 6;
}

int DataGrid::columnsWidth() const
{
    // Adds one pixel per column for its grid line when lines are shown: three columns of 76 pixels
    // give 231.
    const int lines = m_view->showGrid() ? 1 : 0;
    int width = 0;
    for (int i = 0; i < columns().size(); ++i) { width += m_view->columnWidth(i) + lines; }
    return width;
}

void DataGrid::refresh()
{
    // The reset changes the current index; m_syncing keeps those changes from moving the data set
    // before showCurrent restores its row.
    m_syncing = true;
    m_model->reload();
    m_syncing = false;
    showCurrent();
}

void DataGrid::showCurrent()
{
    const int row = m_data && m_data->isActive() ? m_data->recNo() : -1;
    m_syncing = true;
    if (row >= 0 && row < m_model->rowCount()) {
        // Keeps the column the user was in; with no current index the column is -1, so column 0 is
        // used.
        const int column = std::max(0, m_view->currentIndex().column());
        m_view->setCurrentIndex(m_model->index(row, column));
        m_view->scrollTo(m_view->currentIndex());
    } else {
        // A data set with no valid row leaves the table with no current row.
        m_view->setCurrentIndex({});
    }
    m_syncing = false;
}

int DataGrid::currentRow() const
{
    return m_view->currentIndex().isValid() ? m_view->currentIndex().row() : -1;
}

void DataGrid::currentMoved(int row)
{
    // Moves the data set only for changes the user makes; the moves made by showCurrent and
    // refresh are marked by m_syncing.
    if (!m_syncing && m_data && row >= 0) { m_data->moveTo(row); }
}

void DataGrid::setFooterText(const QString &field, const QString &text)
{
    for (int i = 0; i < columns().size(); ++i) {
        if (columns()[i].field.compare(field, Qt::CaseInsensitive) == 0) {
            // Only the first column with this field gets the text; an unknown field changes
            // nothing and leaves the footer hidden.
            m_footer->texts[i] = text;
            m_footer->show();
            m_footer->update();
            return;
        }
    }
}

QString DataGrid::footerText(const QString &field) const
{
    for (int i = 0; i < columns().size(); ++i) {
        // Empty text for an unknown field or for a cell never set.
        if (columns()[i].field.compare(field, Qt::CaseInsensitive) == 0) { return m_footer->texts.value(i); }
    }
    return {};
}

bool DataGrid::footerVisible() const
{
    return !m_footer->isHidden();
}

bool DataGrid::forwardNavigationKey(QKeyEvent *event, bool withLeftRight)
{
    switch (event->key()) {
    case Qt::Key_Left: case Qt::Key_Right:
        // Callers whose own field uses Left and Right pass false, so those keys stay with that
        // field.
        if (!withLeftRight) { return false; }
        break;
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
        break;
    case Qt::Key_Home: case Qt::Key_End:
        // Home and End move to the first and last row, as Ctrl+Home and Ctrl+End do in the table.
        {
            // The original modifiers are replaced by Ctrl alone, so Shift+Home also jumps to the
            // first row.
            QKeyEvent rowKey(QEvent::KeyPress, event->key(), Qt::ControlModifier);
            m_view->forwardKey(&rowKey);
            return true;
        }
    default:
        // Other keys return false, so the caller's widget keeps them.
        return false;
    }
    // Drops only the keypad modifier, so a keypad arrow acts as a plain arrow while Shift or Ctrl
    // still reach the table.
    QKeyEvent copy(QEvent::KeyPress, event->key(), event->modifiers() & ~Qt::KeypadModifier);
    m_view->forwardKey(&copy);
    return true;
}

Csv::Table DataGrid::visibleTable() const
{
    const QHeaderView *header = m_view->horizontalHeader();
    QList<int> shown;
    // Visual order follows columns the user has dragged; sections that are hidden or resized to
    // zero width are left out.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical) && header->sectionSize(logical) > 0) { shown << logical; }
    }
    Csv::Table table;
    for (int column : shown) { table.titles << columns()[column].title; }
    // Without an active data set the table has its titles and no rows.
    if (!m_data || !m_data->isActive()) { return table; }
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row) {
        QList<Csv::Cell> cells;
        for (int column : shown) {
            // A field missing from the data set exports as empty text in that column.
            const int field = m_data->fieldIndex(columns()[column].field);
            cells << (field < 0 ? Csv::Cell(QString())
                                : DataSetModel::exportCell(m_data->value(row, field), columns()[column].format));
        }
        table.rows << cells;
    }
    return table;
}

void DataGrid::exportCsv()
{
    QFileDialog dialog(window(), QStringLiteral("Ekspor CSV"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setNameFilters({kCommaFilter, kPointFilter});
    dialog.setDirectory(QDir::homePath());
    dialog.selectFile(suggestedFileName(this));
    // Going through execModal lets a test's hook answer the dialog in place of the user.
    if (execModal(dialog) != QDialog::Accepted) { return; }
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty()) { return; }
    // Any filter other than the point filter, an unknown one included, writes with a decimal
    // comma.
    const Csv::DecimalMark mark = dialog.selectedNameFilter() == kPointFilter ? Csv::DecimalMark::Point
                                                                               : Csv::DecimalMark::Comma;
    QString error;
    if (!Csv::writeFile(path, visibleTable(), mark, &error)) {
        // The message names the path in native separators and puts the writer's error text on a
        // second line.
        Messages::error(QStringLiteral("File tidak dapat ditulis: %1\n%2").arg(QDir::toNativeSeparators(path), error));
    }
}

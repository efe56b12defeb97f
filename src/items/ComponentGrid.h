#pragma once
// The grids of bills of materials. ItemGridDelegate draws a +/- button in one column of a grid
// (a click on it is reported) and shows a grouping column's value once per run of equal values.
// ComponentExpander puts the grid of a made item's components under its row in the item list:
// the row's button opens and closes it, and the row grows to hold it.
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

class DataGrid;
class QTableView;

class ItemGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ItemGridDelegate(QTableView *view, int buttonColumn, int groupColumn = -1);

    // The row whose button shows "-"; -1 for none.
    void setOpenRow(int row) { m_openRow = row; }
    int openRow() const { return m_openRow; }
    // The open row draws its cells in its top `height` pixels; what is beneath belongs to others.
    void setOpenRowContentHeight(int height) { m_contentHeight = height; }
    // The button of `row`, in the viewport's coordinates.
    QRect buttonRect(int row) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    void buttonClicked(int row);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QRect buttonIn(const QRect &cell) const;
    bool repeatsAbove(const QModelIndex &index) const;

    QTableView *m_view;
    int m_buttonColumn;
    int m_groupColumn;
    int m_openRow = -1;
    int m_contentHeight = 0;
};

class ComponentExpander : public QObject {
    Q_OBJECT
public:
    // `detail` becomes a child of the list's table; `load` fills the detail's data set for a row
    // of the list before it opens.
    ComponentExpander(DataGrid *list, DataGrid *detail, std::function<void(int row)> load);

    void toggle(int row);
    void expand(int row);
    void collapse();
    int expandedRow() const { return m_row; }
    ItemGridDelegate *delegate() const { return m_delegate; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    int detailHeight() const;

    DataGrid *m_list;
    QPointer<DataGrid> m_detail;
    ItemGridDelegate *m_delegate;
    std::function<void(int)> m_load;
    int m_row = -1;
    int m_rowHeight = 0;
};

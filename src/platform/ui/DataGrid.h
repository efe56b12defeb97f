#pragma once
// The read-only grid of every list, lookup and document window: a table on the rows of a DataSet
// (the current row follows the grid and the grid follows DataSet moves after showCurrent()),
// columns given as (field, width in characters, title, format), title clicks reported to the
// window, a footer row whose cells the window fills, alternating row colours, and navigation keys
// handed over from a search box that keeps the focus. Every grid exports what it shows as CSV
// ("Ekspor CSV…" in its context menu and Ctrl+E).
#include "platform/core/CsvExport.h"
#include "platform/core/GridColumn.h"

#include <QAbstractTableModel>
#include <QTableView>

class DataSet;
class QKeyEvent;

// The rows of a DataSet as a table; cells are read when the view paints them.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject *parent = nullptr);

    void setDataSet(const DataSet *data);
    const DataSet *dataSet() const { return m_data; }
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    // After the data set was opened, filtered or sorted.
    void reload();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A value as the grid shows it under `format`.
    static QString displayText(const QVariant &value, const QString &format);
    // A value for a spreadsheet: numbers as numbers (with the places of a number format), the
    // rest as the grid shows it.
    static Csv::Cell exportCell(const QVariant &value, const QString &format);

private:
    void resolveFields();

    const DataSet *m_data = nullptr;
    QList<GridColumn> m_columns;
    QList<int> m_fieldIndexes;   // column of m_data per grid column; -1 when the field is missing
    int m_rows = 0;
};

class GridFooter;
class GridView;

// The table with its footer row beneath it. The table takes the focus (`table()`).
class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);

    // The grid reads `data` (not owned) and moves its current row.
    void setDataSet(DataSet *data);
    DataSet *dataSet() const { return m_data; }
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_model->columns(); }
    DataSetModel *dataModel() const { return m_model; }
    QTableView *table() const;

    // After the data set was opened, filtered or sorted: rows again, on the data set's current row.
    void refresh();
    // Puts the grid on the data set's current row.
    void showCurrent();
    int currentRow() const;

    // Footer cells by field name (case-insensitive); the footer shows once a cell is set.
    void setFooterText(const QString &field, const QString &text);
    QString footerText(const QString &field) const;
    bool footerVisible() const;

    // Page Up/Down, Home/End and the arrows (`withLeftRight` false leaves Left and Right alone):
    // moves the current row as if the table had the focus; true when the key was used.
    bool forwardNavigationKey(QKeyEvent *event, bool withLeftRight = true);

    // Pixels of a column `chars` characters wide, and the width of all columns with their lines.
    int charsToPixels(int chars) const;
    int columnsWidth() const;

    // The rows under the data set's filter and sort and the columns the user sees, in their
    // on-screen order (hidden ones left out), with their titles.
    Csv::Table visibleTable() const;
    // "Ekspor CSV…": asks for the file and the decimal mark (through execModal) and writes
    // visibleTable(); a file that cannot be written is reported through Messages.
    void exportCsv();

signals:
    void titleClicked(int column, const QString &field);
    void rowActivated();   // double click on a row
    void keyReleased();    // a key was released in the table

private:
    friend class GridView;
    void currentMoved(int row);
    void applyWidths();

    GridView *m_view;
    DataSetModel *m_model;
    DataSet *m_data = nullptr;
    GridFooter *m_footer;
    bool m_syncing = false;
};

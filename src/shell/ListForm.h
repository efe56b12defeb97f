#pragma once
// The list windows of the master data and of the items are one design: the rows of a list in a
// grid that filters as the user types into Cari and sorts by a title click, a footer with the
// number of rows, the keys Insert (Tambah), Enter (Koreksi), Delete (Hapus) and Escape (leave,
// after asking), and per kind one search column and sort direction that all its windows share.
// The families (TFrMasterList, TFrItemList) add their buttons, input dialogs and saving.
#include "platform/core/Messages.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MdiChild.h"

#include <QWidget>

class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// What a list window shows; part of each member's descriptor.
struct ListKind {
    QString caption;
    QString heading;
    QStringList listSql;
    QList<GridColumn> columns;
    QString searchField;                // the search column on opening
    QString codeField;                  // footer text, locate after add/edit
    QString nameField;                  // footer count
    bool passesLeftRight = true;        // Left and Right go to the grid too
    bool labelsFromTitles = false;      // the search label names a column by its title, else by its field
};

class ListForm : public QWidget, public LeavesOnLogout {
    Q_OBJECT
public:
    // Shared by all windows of a kind: the search column, the direction of the next title click
    // ("ASC"/"DESC") and the code of the row chosen for deletion.
    struct KindState {
        QString searchColumn;
        QString direction = QStringLiteral("ASC");
        QString deleteCode;
    };

    ListForm(const ListKind &kind, KindState &state, QWidget *parent);
    ~ListForm() override;

    Query QuList;
    QLabel *Heading;
    QLabel *Label3;
    QLineEdit *Cari;
    DataGrid *wwDBGrid1;

    int EntryMode = 1;             // 1 while the dialog adds, 0 while it edits
    QString SavedCode;             // written by the dialog after an edit

    virtual void Tambah() = 0;
    virtual void Koreksi() = 0;
    virtual void Hapus() = 0;

    // Moves the list to the first row whose code begins with `code` (case-insensitive).
    void LocateCode(const QString &code);
    void UpdateFooter();

    // A list holds no unfinished work: a change of user closes it without the question.
    void leaveForLogout() override { m_leaving = true; }

protected:
    // A button of the row under the grid: it takes no focus (Cari keeps it); `hint` is its tip.
    QPushButton *listButton(const QString &caption, const QString &hint);
    QHBoxLayout *searchRow() const { return m_searchRow; }
    QHBoxLayout *buttonRow() const { return m_buttonRow; }
    KindState &state() const { return m_state; }

    // Reads the list (`sql` with `params` by position) in the query's own order.
    void openList(const QStringList &sql, const QVariantList &params = {});
    // Reads the same statement again, in the query's own order; the search stays as typed.
    void rereadList();
    void showList();
    // Shows an input dialog of the list; an accepted edit goes to its row. Cari gets the focus back.
    void showDialog(QDialog &dialog);
    // "Tabel Kosong": there is no row to change or delete.
    static void tellEmpty();
    // Asks whether the current row goes; `question` takes its code (%1) and name (%2).
    bool confirmDelete(const QString &question, Messages::Icon icon) const;

    // On the first showing, after the search column is set; the focus goes to Cari after it.
    virtual void firstShown() {}
    virtual bool previewKey(QKeyEvent *event);
    // Up, Down, Page Up/Down (and Left, Right) typed in Cari move in the grid.
    virtual bool navigate(QKeyEvent *event);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void CariChange(const QString &text);
    void TitleClick(int column, const QString &field);
    void setSearchLabel(int column);
    int columnOf(const QString &field) const;

    const ListKind &m_kind;
    KindState &m_state;
    QHBoxLayout *m_searchRow;
    QHBoxLayout *m_buttonRow;
    bool m_shown = false;
    bool m_leaving = false;
};

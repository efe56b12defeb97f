/*
 * Builds the shared list window: a heading, a search label, the Cari edit, a grid bound to QuList
 * and a button row that subclasses fill through listButton. Typing in Cari filters QuList on the
 * kind's current search column. A title click makes its column the search column, sorts by it and
 * flips the direction used by the next click. Keys previewed through KeyNav go to Tambah, Koreksi,
 * Hapus or close, and arrows and paging go on to the grid. The search column and direction live in
 * the KindState passed in, so all windows of a kind share them, and showDialog relies on EntryMode
 * and SavedCode being set by the dialog.
 */
#include "shell/ListForm.h"

#include "data/MyModul.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"

#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// m_kind and m_state are references, so the descriptor and the shared state must outlive every
// window that uses them.
ListForm::ListForm(const ListKind &kind, KindState &state, QWidget *parent)
    : QWidget(parent), QuList(DM->MyStock), m_kind(kind), m_state(state)
{
    // The window frees itself once a close is accepted, so the answer in closeEvent decides
    // whether it is destroyed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kind.caption);

    Heading = new QLabel(kind.heading, this);
    QFont headingFont = Heading->font();
    // The heading is four points larger than the default font, and bold.
    headingFont.setPointSize(headingFont.pointSize() + 4);
    headingFont.setBold(true);
    Heading->setFont(headingFont);
    Label3 = new QLabel(this);
    Cari = new QLineEdit(this);
    Cari->setObjectName(QStringLiteral("Cari"));
    Cari->setToolTip(QStringLiteral("Ketik huruf yang Anda cari !"));
    wwDBGrid1 = new DataGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->setColumns(kind.columns);
    wwDBGrid1->setDataSet(&QuList);

    m_searchRow = new QHBoxLayout;
    m_searchRow->addWidget(Cari, 1);
    m_buttonRow = new QHBoxLayout;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Heading);
    layout->addWidget(Label3);
    layout->addLayout(m_searchRow);
    layout->addWidget(wwDBGrid1, 1);
    layout->addLayout(m_buttonRow);

    connect(Cari, &QLineEdit::textChanged, this, &ListForm::CariChange);
    connect(wwDBGrid1, &DataGrid::titleClicked, this, &ListForm::TitleClick);
    // Activating a row opens the edit, the same as pressing Enter.
    connect(wwDBGrid1, &DataGrid::rowActivated, this, [this] { Koreksi(); });
    // After a key is released in the grid, the focus returns to Cari, so further typing goes into
    // the search.
    connect(wwDBGrid1, &DataGrid::keyReleased, this, [this] { Cari->setFocus(); });
    // previewKey sees each key before the focused child does; a true result consumes the key.
    KeyNav::install(this, [this](QKeyEvent *e) { return previewKey(e); });
}

ListForm::~ListForm() = default;

QPushButton *ListForm::listButton(const QString &caption, const QString &hint)
{
    auto *b = new QPushButton(caption, this);
    b->setToolTip(hint);
    // With no focus of its own, a clicked button leaves the cursor in Cari.
    b->setFocusPolicy(Qt::NoFocus);
    m_buttonRow->addWidget(b);
    return b;
}

// ---- the list --------------------------------------------------------------------------------

void ListForm::openList(const QStringList &sql, const QVariantList &params)
{
    QuList.prepare(sql, params);
    QuList.setSort(QString());   // a list read again comes in the query's order
    QuList.open();
    showList();
}

void ListForm::rereadList()
{
    QuList.setSort(QString());
    QuList.refresh();
    showList();
}

void ListForm::showList()
{
    // Every read, filter or sort starts the grid again at the first row.
    QuList.first();
    wwDBGrid1->refresh();
    UpdateFooter();
}

void ListForm::UpdateFooter()
{
    // Writes "Record" under the code column and the row count under the name column; for 42 rows
    // the footer reads "Record | 42".
    wwDBGrid1->setFooterText(m_kind.codeField, QStringLiteral("Record "));
    wwDBGrid1->setFooterText(m_kind.nameField, QString::number(QuList.recordCount()));
}

void ListForm::LocateCode(const QString &code)
{
    // An empty code, or one that is not found, leaves the current row where it is.
    if (!code.isEmpty() && QuList.locate(m_kind.codeField, code)) { wwDBGrid1->showCurrent(); }
}

// ---- search and sort -------------------------------------------------------------------------

void ListForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // showEvent runs on every showing, for example after a restore; the setup runs only once, so
    // later showings keep the user's search column.
    if (m_shown) { return; }
    m_shown = true;
    // This writes the shared state, so opening another window of the kind resets the search column
    // and direction for all of its windows.
    m_state.searchColumn = m_kind.searchField;
    m_state.direction = QStringLiteral("ASC");
    // columnOf returns -1 when searchField is not among the columns; the label then shows the raw
    // field name.
    setSearchLabel(columnOf(m_kind.searchField));
    firstShown();
    Cari->setFocus();
}

int ListForm::columnOf(const QString &field) const
{
    for (int i = 0; i < m_kind.columns.size(); ++i) {
        if (m_kind.columns[i].field.compare(field, Qt::CaseInsensitive) == 0) { return i; }
    }
    return -1;
}

void ListForm::setSearchLabel(int column)
{
    QString name = m_state.searchColumn;
    if (column >= 0) {
        const GridColumn &c = m_kind.columns[column];
        // For a column with field KDBRG and title "Kode", the label reads "Cari Data Berdasarkan [
        // Kode ]" when labelsFromTitles is set, and "[ KDBRG ]" otherwise.
        name = m_kind.labelsFromTitles ? c.title : c.field;
    }
    Label3->setText(QStringLiteral("Cari Data Berdasarkan [ ") + name + QStringLiteral(" ]"));
}

void ListForm::CariChange(const QString &text)
{
    try {
        // A failed filter is reported, and the list is still shown afterwards, so the grid and
        // footer reflect whatever the query now holds.
        QuList.filterBy(m_state.searchColumn, text);
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = m_kind.caption + QStringLiteral(": cari"), .work = DbError::Work::Read});
    }
    showList();
}

void ListForm::TitleClick(int column, const QString &field)
{
    m_state.searchColumn = field;
    setSearchLabel(column);
    // The sort uses the direction before it is flipped. Because the direction is per kind and not
    // per column, clicking column A gives "A ASC" and a following click on column B gives "B
    // DESC".
    QuList.setSort(field + u' ' + m_state.direction);
    m_state.direction = m_state.direction == u"ASC" ? QStringLiteral("DESC") : QStringLiteral("ASC");
    QuList.first();
    wwDBGrid1->refresh();
    Cari->setFocus();
}

// ---- keys ------------------------------------------------------------------------------------

bool ListForm::previewKey(QKeyEvent *event)
{
    // Keys combined with Ctrl or Alt pass through, so shortcuts and button mnemonics still work.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) { return false; }
    switch (event->key()) {
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_Return: case Qt::Key_Enter: Koreksi(); return true;
    case Qt::Key_Insert: Tambah(); return true;
    case Qt::Key_Delete: Hapus(); return true;
    case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Left: case Qt::Key_Right:
        return navigate(event);
    default:
        return false;
    }
}

bool ListForm::navigate(QKeyEvent *event)
{
    return wwDBGrid1->forwardNavigationKey(event, m_kind.passesLeftRight);
}

// ---- dialogs ---------------------------------------------------------------------------------

void ListForm::showDialog(QDialog &dialog)
{
    const int result = execModal(dialog);
    // Only an accepted edit (EntryMode 0) moves the grid to SavedCode, so the dialog must write
    // SavedCode before it accepts. After an add, the grid stays where it was.
    if (EntryMode == 0 && result == QDialog::Accepted) { LocateCode(SavedCode); }
    Cari->setFocus();
    // The footer is redrawn because the dialog may have changed the number of rows.
    UpdateFooter();
}

void ListForm::tellEmpty()
{
    Messages::show({QStringLiteral("Tabel Kosong"), QStringLiteral("Informasi"), Messages::Icon::Information, Messages::Ok,
                    Messages::Ok});
}

bool ListForm::confirmDelete(const QString &question, Messages::Icon icon) const
{
    // The first two fields of the current row fill %1 and %2; for example, "Hapus %1 - %2 ?" on
    // the row (A01, Gula) becomes "Hapus A01 - Gula ?".
    const QString text = question.arg(QuList.field(0).asString(), QuList.field(1).asString());
    // The default answer is No, so pressing Enter on the message box refuses the deletion.
    return Messages::show({text, QStringLiteral("Peringatan"), icon, Messages::Yes | Messages::No, Messages::No}) == Messages::Yes;
}

// ---- leaving ---------------------------------------------------------------------------------

void ListForm::closeEvent(QCloseEvent *event)
{
    // After leaveForLogout, the window closes without asking.
    if (m_leaving) {
        event->accept();
        return;
    }
    const auto answer = Messages::show({QStringLiteral("Anda yakin keluar Modul ?"), QStringLiteral("Keluar Modul"),
                                        Messages::Icon::Stop, Messages::Yes | Messages::No, Messages::No});
    if (answer == Messages::Yes) {
        event->accept();
    } else {
        // An ignored close keeps the window open, and it is not deleted.
        event->ignore();
    }
}

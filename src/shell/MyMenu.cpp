/*
 * Lists the users of dbFLpass by UserID in a one-column table, and adds, edits or removes them
 * through TFrTambahMenu or after a question. requery is the only path that fills the table: it
 * reopens QuUser, rebuilds every row and returns the cursor to a named user. userMoved then
 * enables Koreksi and Hapus only when the current row is not the administrator. Edits and removals
 * first go through mayChange, which warns and refuses when Rights::refusalToChange gives a reason.
 */
#include "shell/MyMenu.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/Rights.h"
#include "data/Users.h"
#include "platform/core/Messages.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/Skin.h"
#include "shell/FrmTambah.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Told before the editor opens or the question is asked; the saving checks it again.
bool mayChange(const QString &user)
{
    // An empty refusal means the change is allowed; otherwise the text is the warning shown to the
    // user.
    const QString refusal = Rights::refusalToChange(DM->MyStock, MyUser, user);
    if (refusal.isEmpty()) { return true; }
    Messages::warning(refusal, QStringLiteral("Peringatan"));
    return false;
}

} // namespace

TFrSetupMenu::TFrSetupMenu(QWidget *parent) : QDialog(parent), QuUser(DM->MyStock)
{
    setWindowTitle(QStringLiteral("Set Up Menu"));
    setFixedSize(396, 307);

    DBGrid1 = new QTableWidget(0, 1, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("NAMA USER")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The table is read-only; changes happen only through the buttons.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    TambahBtn = new QPushButton(QStringLiteral("&Tambah"), this);
    KoreksiBtn = new QPushButton(QStringLiteral("&Koreksi"), this);
    HapusBtn = new QPushButton(QStringLiteral("&Hapus"), this);
    KeluarBtn = new QPushButton(QStringLiteral("&Keluar"), this);
    KeluarBtn->setFlat(true);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {TambahBtn, KoreksiBtn, HapusBtn}) {
        // No button becomes the dialog's default on focus, so Enter does not trigger one.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    KeluarBtn->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(KeluarBtn);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);

    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &TFrSetupMenu::userMoved);
    connect(TambahBtn, &QPushButton::clicked, this, &TFrSetupMenu::TambahClick);
    connect(KoreksiBtn, &QPushButton::clicked, this, &TFrSetupMenu::KoreksiClick);
    connect(HapusBtn, &QPushButton::clicked, this, &TFrSetupMenu::HapusClick);
    // Keluar only rejects; the dialog has no accepted outcome of its own.
    connect(KeluarBtn, &QPushButton::clicked, this, &QDialog::reject);

    QuUser.add(QStringLiteral("Select * from dbFLpass"));
    QuUser.add(QStringLiteral("order by UserID"));
    KeyNav::install(this);
    requery();
    DBGrid1->setFocus();
}

QString TFrSetupMenu::currentUser() const
{
    // currentRow is -1 on an empty table, the item is then null, and the result is empty.
    const QTableWidgetItem *item = DBGrid1->item(DBGrid1->currentRow(), 0);
    return item ? item->text() : QString();
}

void TFrSetupMenu::requery(const QString &user)
{
    QuUser.open();
    // Clearing to zero rows first drops the items from the earlier read, so none of them survives.
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(QuUser.recordCount());
    int row = 0;
    int current = 0;
    for (QuUser.first(); !QuUser.eof(); QuUser.next(), ++row) {
        const QString name = QuUser.fieldByName(QStringLiteral("UserID")).asString();
        DBGrid1->setItem(row, 0, new QTableWidgetItem(name));
        // The match ignores case, so "budi" finds "BUDI". An empty or missing name leaves row 0 as
        // the current row.
        if (!user.isEmpty() && name.compare(user, Qt::CaseInsensitive) == 0) { current = row; }
    }
    // An empty list gets no current cell; userMoved then sees an empty user, enables both buttons
    // and leaves the empty case to their handlers.
    if (row > 0) { DBGrid1->setCurrentCell(current, 0); }
    userMoved();
}

void TFrSetupMenu::userMoved()
{
    const bool editable = currentUser().compare(Rights::Administrator, Qt::CaseInsensitive) != 0;
    KoreksiBtn->setEnabled(editable);
    HapusBtn->setEnabled(editable);
}

void TFrSetupMenu::TambahClick()
{
    TFrTambahMenu editor(TFrTambahMenu::Mode::Tambah, QString(), this);
    MySkin->apply(&editor);
    if (execModal(editor) == QDialog::Accepted) {
        // The list stays on the new user, by the name typed in the editor.
        requery(editor.Nama->text());
    }
}

void TFrSetupMenu::KoreksiClick()
{
    const QString user = currentUser();
    // An empty list or the administrator row returns without a word; a refused change has already
    // shown its warning.
    if (user.isEmpty() || user.compare(Rights::Administrator, Qt::CaseInsensitive) == 0 || !mayChange(user)) { return; }
    TFrTambahMenu editor(TFrTambahMenu::Mode::Koreksi, user, this);
    MySkin->apply(&editor);
    if (execModal(editor) == QDialog::Accepted) { requery(user); }
}

void TFrSetupMenu::HapusClick()
{
    const QString user = currentUser();
    if (user.isEmpty()) {
        Messages::show({QStringLiteral("Daftar User sudah kosong"), QStringLiteral("Informasi"),
                        Messages::Icon::Information, Messages::Ok, Messages::Ok});
        return;
    }
    if (user.compare(Rights::Administrator, Qt::CaseInsensitive) == 0 || !mayChange(user)) { return; }
    if (Messages::show({QStringLiteral("Anda yakin User : %1 dihapus ?").arg(user),
                        QStringLiteral("Peringatan"), Messages::Icon::Warning,
                        Messages::Yes | Messages::No, Messages::No})
        != Messages::Yes) {
        return;
    }
    try {
        // A failed removal is reported, and the list is read again in either case.
        Users::remove(DM->MyStock, MyUser, user);
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrSetupMenu: hapus user"), .icon = Messages::Icon::Warning});
    }
    // With no name given, the cursor goes back to the first row.
    requery();
}

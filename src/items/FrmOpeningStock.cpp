/*
 * A dialog over an OpeningStockEntry whose grid shows Entry.Rows. Taking a row, through the
 * button, Enter in the grid, activating a row or a plain Insert, copies its warehouse, quantity
 * and unit price into the fields and enables editing. Simpan passes only the quantity to
 * Entry.save. Afterwards it re-reads the rows, clears the fields and disables editing, whether or
 * not the save succeeded. Only the quantity field shows; the price and warehouse fields are
 * hidden.
 */
#include "items/FrmOpeningStock.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/NumEdit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrOpeningStock::TFrOpeningStock(const OpeningStockKind &kind, const QString &code, QWidget *parent)
    : QDialog(parent), Entry(DM->MyStock, kind.id, code, MyTahun.toInt()), m_kind(kind)
{
    setWindowTitle(kind.caption);

    wwDBGrid1 = new DataGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    // The warehouse of each row is shown too, so that the user knows which row changes.
    wwDBGrid1->setColumns({{"TAHUN", 6, "Tahun"}, {"BULAN", 5, "Bulan"}, {kindInfo(kind.id).codeColumn, 20, kind.codeTitle},
                           {"KODEGDG", 7, "Gudang"}, {"QNTAWL", 12, "Qnt Awal", kind.quantityFormat}});
    wwDBGrid1->setDataSet(&Entry.Rows);
    SpeedButton1 = new QPushButton(QStringLiteral("&Ubah Stock "), this);
    SpeedButton1->setToolTip(QStringLiteral("Tambah - INSERT"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    // The quantity field keeps the kind's decimals and the price field keeps two.
    QntAwl = new NumEdit(this, kind.quantityDecimals);
    QntAwl->setObjectName(QStringLiteral("QntAwl"));
    HrgAwl = new NumEdit(this, 2);
    HrgAwl->setObjectName(QStringLiteral("HrgAwl"));
    QntAwl->refuseMinus();
    HrgAwl->refuseMinus();
    KodeGdg = new QLineEdit(this);
    KodeGdg->setObjectName(QStringLiteral("KodeGdg"));
    Button1 = new QPushButton(QStringLiteral("&Simpan"), this);
    // Not auto-default, so Enter does not press Simpan.
    Button1->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Stock Awal"), QntAwl);
    form->addRow(QStringLiteral("Rata-rata Awal"), HrgAwl);
    form->addRow(QStringLiteral("Kode Gudang"), KodeGdg);
    // The unit price keeps as it was stored; the warehouse is the row's.
    form->setRowVisible(HrgAwl, false);
    form->setRowVisible(KodeGdg, false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(wwDBGrid1, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(SpeedButton1, &QPushButton::clicked, this, &TFrOpeningStock::AmbilData);
    connect(Button1, &QPushButton::clicked, this, &TFrOpeningStock::Simpan);
    connect(wwDBGrid1, &DataGrid::rowActivated, this, &TFrOpeningStock::AmbilData);
    // The dialog's own key rule is handed to KeyNav and sees keys first.
    KeyNav::install(this, [this](QKeyEvent *e) { return previewKey(e); });

    // Wide enough for every grid column plus a 40-pixel margin, and never narrower than 420
    // pixels.
    resize(std::max(420, wwDBGrid1->columnsWidth() + 40), 300);
    // The fields stay disabled until a row is taken.
    setEditing(false);
    View();
    wwDBGrid1->setFocus();
}

void TFrOpeningStock::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centered after the base class has shown the dialog.
    centerOnScreen(*this);
}

bool TFrOpeningStock::previewKey(QKeyEvent *event)
{
    const bool inGrid = focusWidget() == wwDBGrid1->table();
    // Enter acts only in the grid, while a plain Insert with no modifier acts anywhere in the
    // dialog.
    if ((inGrid && KeyNav::isEnter(event)) || (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier)) {
        AmbilData();
        return true;
    }
    // Other keys are not consumed here.
    return false;
}

void TFrOpeningStock::setEditing(bool editing)
{
    QntAwl->setEnabled(editing);
    HrgAwl->setEnabled(editing);
    Button1->setEnabled(editing);
}

void TFrOpeningStock::View()
{
    try {
        Entry.view();
    } catch (const DbError &e) {
        // After a read failure the grid is still refreshed, showing whatever rows Entry holds.
        Messages::dbFailure(e, {.place = QStringLiteral("TFrOpeningStock: tampil"), .work = DbError::Work::Read});
    }
    wwDBGrid1->refresh();
}

void TFrOpeningStock::AmbilData()
{
    // When take gives false, the fields and the editing state stay as they were.
    if (!Entry.take()) { return; }
    KodeGdg->setText(Entry.warehouse());
    QntAwl->setValue(Entry.quantity());
    HrgAwl->setValue(Entry.unitPrice());
    setEditing(true);
    QntAwl->setFocus();
}

void TFrOpeningStock::Simpan()
{
    // Disabled at once so a second press cannot start another save.
    Button1->setEnabled(false);
    try {
        // Only the quantity field is passed to the save.
        Entry.save(QntAwl->value());
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrOpeningStock: simpan"), .message = QStringLiteral("Proses Gagal"),
                                .icon = Messages::Icon::Information});
    }
    // The rows are re-read even after a failure, and then the form goes back to its no-row state.
    View();
    KodeGdg->clear();
    QntAwl->setValue(Decimal(0));
    HrgAwl->setValue(Decimal(0));
    setEditing(false);
    wwDBGrid1->setFocus();
}

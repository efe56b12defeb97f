/*
 * Lists every customer with an open balance up to the date in Tanggal and, on demand, the selected
 * customer's open credit sales. Refresh reopens sp_selectjatuhtempo and reloads QuJual, the whole
 * set of open sales. Each time the customer row changes, showCustomerSales filters QuJual into
 * QuJualCust, so the lower grid is always derived from the last Refresh. Bayar opens the payment
 * dialog, and BatalBayar runs sp_UndoJatuhTempo on the customer's latest payment. Both end by
 * refreshing and then putting the grid back on the same customer. Cetak prints from QuJual.
 */
#include "receivables/FrmJatuhTempoCust.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/procedures/Receivables.h"
#include "data/receivables/DueDates.h"
#include "lookup/CodeField.h"
#include "lookup/FrmBrows.h"
#include "platform/core/Format.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/Skin.h"
#include "receivables/FrmSubJatuhTempoCust.h"
#include "shell/ReportFirm.h"
#include "shell/frmPreview.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Display pattern given to the amount columns of both grids.
const QString Money = QStringLiteral(",0.00");
constexpr int CustomerLookup = 4;   // customers searched by code or name
const QString Day = QStringLiteral("dd/mm/yyyy");

// Each entry is field, width, caption and an optional display format. BoldColumn is attached to
// the last entry by position, so reordering this list moves the bold column.
const QList<GridColumn> customerColumns{
    {"kosong", 2, ""},
    {"namacust", 35, "Nama Customer"},
    {"alamat", 60, "Alamat"},
    {"plafond", 14, "Batas Plafond", Money},
    {"jmltagihan", 18, "Tagihan\nNilai", Money},
    {"terbayar", 18, "Tagihan\nTerbayar", Money},
    {"sisajmltagihan", 18, "Tagihan\nSisa", Money},
};

// The three amount fields share their names with the customer grid, so showTotals can total either
// grid with the same field list.
const QList<GridColumn> saleColumns{
    {"nobukti", 18, "No. Nota"},
    {"noso", 18, "No. SO"},
    {"tanggalorder", 12, "Tanggal", Day},
    {"hari", 5, "Pembayaran\nHari"},
    {"tglPembayaran", 12, "Pembayaran\nJatuh Tempo", Day},
    {"jmltagihan", 15, "Tagihan\nNilai", Money},
    {"terbayar", 15, "Tagihan\nTerbayar", Money},
    {"sisajmltagihan", 15, "Tagihan\nSisa", Money},
};

// The customer's open amount stands out in bold.
class BoldColumn : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base class fills the option from the model first; only the font is changed afterwards,
    // so formatting and alignment stay as the grid sets them.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->font.setBold(true);
    }
};

// The grid keeps a pointer to `data` and reads rows from it. The callers pass data sets that are
// members of the window, so they live as long as the grids.
DataGrid *grid(const char *name, const QList<GridColumn> &columns, DataSet *data, QWidget *parent)
{
    auto *g = new DataGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setColumns(columns);
    g->setDataSet(data);
    return g;
}

} // namespace

// Both stored procedures are bound to DM->MyStock with their signatures before the body runs. The
// body builds the layout, wires the buttons and the current-row signal, then calls Refresh so both
// lists are filled before the first show.
TFrJatuhTempoCust::TFrJatuhTempoCust(QWidget *parent)
    : QWidget(parent), sp_selectjatuhtempo(DM->MyStock, selectJatuhTempoSignature()),
      sp_UndoJatuhTempo(DM->MyStock, undoJatuhTempoSignature())
{
    // The window is deleted when it closes, so Selesai and Escape, which both call close, end its
    // life.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Jatuh Tempo Pembayaran / Saldo Piutang Customer"));

    auto *dateBox = new QGroupBox(QStringLiteral("Jatuh Tempo / Saldo Piutang sampai dengan :"), this);
    Tanggal = new DateEdit(dateBox);
    Tanggal->setObjectName(QStringLiteral("Tanggal"));
    BtRefresh = button(QStringLiteral("&Refresh"), dateBox);
    BtCetak = button(QStringLiteral("&Cetak"), dateBox);
    auto *dateRow = new QHBoxLayout(dateBox);
    dateRow->addWidget(Tanggal);
    dateRow->addWidget(BtRefresh);
    dateRow->addWidget(BtCetak);
    dateRow->addStretch();

    wwDBGrid2 = grid("wwDBGrid2", customerColumns, &sp_selectjatuhtempo, this);
    // The last customer column is sisajmltagihan, the customer's open amount.
    wwDBGrid2->table()->setItemDelegateForColumn(int(customerColumns.size()) - 1, new BoldColumn(wwDBGrid2));
    BtExpand = new QToolButton(this);
    BtExpand->setObjectName(QStringLiteral("BtExpand"));
    BtExpand->setText(QStringLiteral("+"));
    BtExpand->setToolTip(QStringLiteral("Tampilkan nota customer"));
    BtExpand->setCheckable(true);
    BtExpand->setFocusPolicy(Qt::NoFocus);
    wwDBGrid1 = grid("wwDBGrid1", saleColumns, &QuJualCust, this);
    // The sale grid starts hidden; only BtExpand, through setSalesShown, makes it visible.
    wwDBGrid1->hide();

    BtBayar = button(QStringLiteral("&Bayar"), this);
    BtBatalBayar = button(QStringLiteral("B&atal Bayar"), this);
    BtSelesai = button(QStringLiteral("&Selesai"), this);

    auto *grids = new QVBoxLayout;
    // The stretch factors 3 and 2 give the customer grid three fifths of the height when both
    // grids are shown.
    grids->addWidget(wwDBGrid2, 3);
    grids->addWidget(wwDBGrid1, 2);
    auto *middle = new QHBoxLayout;
    middle->addWidget(BtExpand, 0, Qt::AlignTop);
    middle->addLayout(grids, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtBayar);
    buttons->addWidget(BtBatalBayar);
    buttons->addStretch();
    buttons->addWidget(BtSelesai);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dateBox);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    connect(BtRefresh, &QPushButton::clicked, this, &TFrJatuhTempoCust::Refresh);
    connect(BtCetak, &QPushButton::clicked, this, &TFrJatuhTempoCust::Cetak);
    connect(BtBayar, &QPushButton::clicked, this, &TFrJatuhTempoCust::Bayar);
    connect(BtBatalBayar, &QPushButton::clicked, this, &TFrJatuhTempoCust::BatalBayar);
    connect(BtSelesai, &QPushButton::clicked, this, &QWidget::close);
    connect(BtExpand, &QToolButton::toggled, this, &TFrJatuhTempoCust::setSalesShown);
    // Activating a customer row starts a payment, the same as pressing Bayar.
    connect(wwDBGrid2, &DataGrid::rowActivated, this, &TFrJatuhTempoCust::Bayar);
    // Every move of the customer grid's current row refilters the sale grid, so the two grids stay
    // in step even while the sale grid is hidden.
    connect(wwDBGrid2->table()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrJatuhTempoCust::showCustomerSales);
    KeyNav::install(this, [this](QKeyEvent *e) { return previewKey(e); });

    Refresh();
    Tanggal->setFocus();
}

TFrJatuhTempoCust::~TFrJatuhTempoCust() = default;

void TFrJatuhTempoCust::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show moves the focus to Tanggal; m_shown keeps later shows from taking the
    // focus away from where the user left it.
    if (m_shown) { return; }
    m_shown = true;
    Tanggal->setFocus();
}

bool TFrJatuhTempoCust::previewKey(QKeyEvent *event)
{
    // Only a bare Escape closes the window. With a modifier, false is returned and the key goes on
    // to normal handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return true;
    }
    return false;
}

// ---- the lists -------------------------------------------------------------------------------

void TFrJatuhTempoCust::Refresh()
{
    // The procedure is closed before its date parameter changes, then reopened. QuJual is loaded
    // for the same date, so both grids describe the same day. On a database error the message is
    // shown and the steps below still run on whatever the procedure holds.
    try {
        sp_selectjatuhtempo.close();
        sp_selectjatuhtempo.setParam(SelectJatuhTempoParam::Tanggal, Tanggal->date().startOfDay());
        sp_selectjatuhtempo.open();
        QuJual = Receivables::openSales(DM->MyStock, Tanggal->date());
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrJatuhTempoCust: refresh"), .work = DbError::Work::Read});
    }
    // Puts the customer list on its first row; the final showCustomerSales then fills the sale
    // grid for that customer.
    sp_selectjatuhtempo.first();
    wwDBGrid2->refresh();
    // The record count spans two footer cells: the label goes under namacust and the number under
    // alamat.
    wwDBGrid2->setFooterText(QStringLiteral("namacust"), QStringLiteral("Record "));
    wwDBGrid2->setFooterText(QStringLiteral("alamat"), QString::number(sp_selectjatuhtempo.recordCount()));
    showTotals(*wwDBGrid2, sp_selectjatuhtempo);
    showCustomerSales();
}

QString TFrJatuhTempoCust::currentCustomer() const
{
    // The range check covers both an empty list and a row that no longer exists after a reload;
    // both give an empty code.
    const int row = wwDBGrid2->currentRow();
    if (row < 0 || row >= sp_selectjatuhtempo.recordCount()) { return {}; }
    return sp_selectjatuhtempo.value(row, sp_selectjatuhtempo.fieldIndex(QStringLiteral("kodecust"))).toString();
}

void TFrJatuhTempoCust::locateCustomer(const QString &kodeCust)
{
    // An empty code is never searched. A customer who is no longer listed, for example after
    // paying everything, leaves the grid where Refresh put it, on the first row.
    if (!kodeCust.isEmpty() && sp_selectjatuhtempo.locateExact(QStringLiteral("kodecust"), kodeCust)) {
        wwDBGrid2->showCurrent();
    }
    // Runs in either case, so the sale grid follows wherever the customer grid ends up.
    showCustomerSales();
}

void TFrJatuhTempoCust::showCustomerSales()
{
    // Built from QuJual and the current code alone, so the sales shown are those of the last
    // Refresh.
    QuJualCust = Receivables::salesOf(QuJual, currentCustomer());
    wwDBGrid1->refresh();
    wwDBGrid1->setFooterText(QStringLiteral("nobukti"), QStringLiteral("Record "));
    wwDBGrid1->setFooterText(QStringLiteral("noso"), QString::number(QuJualCust.recordCount()));
    showTotals(*wwDBGrid1, QuJualCust);
}

// The grand totals of what is owed, paid and open, under their columns.
void TFrJatuhTempoCust::showTotals(DataGrid &grid, const DataSet &rows)
{
    // A field the data set lacks gets an empty footer. For example, open amounts of 1500 and 250.5
    // give a sisajmltagihan footer of 1,750.50 in the ",0.00" pattern.
    for (const char *column : {"jmltagihan", "terbayar", "sisajmltagihan"}) {
        const QString field = QLatin1String(column);
        grid.setFooterText(field, rows.hasField(field) ? formatWith(QStringLiteral(",0.00"), rows.sum(field)) : QString());
    }
}

void TFrJatuhTempoCust::setSalesShown(bool shown)
{
    // Keeps the button in step when this is called directly. When it is reached through toggled,
    // the state already matches, so Qt emits no second toggled signal.
    BtExpand->setChecked(shown);
    BtExpand->setText(shown ? QStringLiteral("-") : QStringLiteral("+"));
    wwDBGrid1->setVisible(shown);
    if (shown) { showCustomerSales(); }
}

// ---- payment and undo ------------------------------------------------------------------------

void TFrJatuhTempoCust::Bayar()
{
    const QString kodeCust = currentCustomer();
    showCustomerSales();
    // A customer without open sales gets no payment dialog; this includes an empty list, where the
    // code is empty.
    if (QuJualCust.isEmpty()) { return; }
    const int row = wwDBGrid2->currentRow();
    const auto column = [&](const char *field) {
        return sp_selectjatuhtempo.value(row, sp_selectjatuhtempo.fieldIndex(QLatin1String(field)));
    };
    // The payment date starts at the working day. The name, address and open amount are copied
    // from the selected row, and the dialog warns against Tagihan when the payment is larger.
    TFrSubJatuhTempoCust dialog(kodeCust, workingDay(), this);
    if (MySkin) { MySkin->apply(&dialog); }
    dialog.Customer->setText(column("namacust").toString());
    dialog.Alamat->setPlainText(column("alamat").toString());
    dialog.Tagihan->setValue(Decimal::fromVariant(column("sisajmltagihan")));
    // The dialog accepts only after its payment procedure has run. The reload that follows may
    // drop the customer from the list, and locateCustomer copes with that.
    if (execModal(dialog) != QDialog::Accepted) { return; }
    Refresh();
    locateCustomer(kodeCust);
}

// The customer whose payment "B&atal Bayar" undoes, picked in the customer lookup that starts on
// the list's current customer: a payment that settled everything the customer owed took the
// customer off the list, yet it can be undone. Empty when the lookup is cancelled.
QString TFrJatuhTempoCust::customerToUndo()
{
    const CodeField customers{.column = QStringLiteral("KodeCust"), .mode = CustomerLookup};
    const auto onCurrent = [this](TFrBrows &lookup) {
        lookup.StartField = QStringLiteral("KodeCust");
        lookup.StartValue = currentCustomer();
    };
    return customers.pickCode(this, {}, onCurrent).value_or(QString());
}

void TFrJatuhTempoCust::BatalBayar()
{
    const QString kodeCust = customerToUndo();
    if (kodeCust.isEmpty()) { return; }
    // latestPayment decides which payment is undone; a read failure ends here, before the clerk is
    // asked anything.
    std::optional<Receivables::Payment> latest;
    try {
        latest = Receivables::latestPayment(DM->MyStock, kodeCust);
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrJatuhTempoCust: pembayaran terakhir"), .work = DbError::Work::Read});
        return;
    }
    if (!latest) {
        Messages::info(QStringLiteral("Tidak ada transaksi untuk dibatalkan !"));
        return;
    }
    // The question is built from the payment itself, and No is the default answer, so a stray
    // Enter does not undo anything.
    const auto answer = Messages::show({Receivables::undoQuestion(*latest), QStringLiteral("Peringatan"),
                                        Messages::Icon::Warning, Messages::Yes | Messages::No, Messages::No});
    if (answer != Messages::Yes) { return; }
    namespace P = UndoJatuhTempoParam;
    // The undo is keyed by the customer, the list's date and the id of the very payment the clerk
    // just confirmed.
    sp_UndoJatuhTempo.setParam(P::KodeCust, kodeCust);
    sp_UndoJatuhTempo.setParam(P::Tanggal, Tanggal->date().startOfDay());
    sp_UndoJatuhTempo.setParam(P::Id, latest->id);
    try {
        sp_UndoJatuhTempo.execProc();
    } catch (const DbError &e) {
        // Refused (another payment or undo came first) or failed: nothing changed.
        Messages::dbFailure(e, {.place = QStringLiteral("TFrJatuhTempoCust: batal bayar"), .title = QStringLiteral("Batal Bayar")});
        return;
    }
    Refresh();
    locateCustomer(kodeCust);
}

// ---- the printed list ------------------------------------------------------------------------

void TFrJatuhTempoCust::Cetak()
{
    // Uses QuJual, every open sale as of the last Refresh, not only the current customer's. The
    // heading date is read from Tanggal at the moment of printing.
    const report::RowSet rows = Receivables::dueDateReportRows(QuJual);
    TfmPreview::preview(Receivables::dueDateReport(rows, firmName(), Tanggal->date()), this);
}

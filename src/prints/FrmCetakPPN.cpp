#include "prints/FrmCetakPPN.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/prints/TaxInvoicePrint.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/Skin.h"
#include "prints/FrmSubCetakPPN.h"
#include "shell/frmPreview.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString Money = QStringLiteral(",0.00");

const QList<GridColumn> listColumns{
    {"tanggal", 14, "Tanggal", "dd/mm/yyyy"},
    {"nobukti", 20, "No. Bukti"},
    {"nomorppn", 20, "No. PPN"},
    {"kodecust", 15, "Kode Cust."},
    {"namacust", 25, "Nama Cust."},
    {"keterangan", 28, "Keterangan"},
    {"brutto", 17, "Grand Total", Money},
    {"dpp", 17, "DPP", Money},
    {"ppnrp", 17, "PPN", Money},
    {"status", 8, "Status"},
};

bool isGridMove(int key) { return key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up || key == Qt::Key_Down; }

} // namespace

TFrCetakPPN::TFrCetakPPN(QWidget *parent) : QWidget(parent), QuList(DM->MyStock)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Informasi Barang"));

    wwDBGrid1 = new DataGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->setColumns(listColumns);
    wwDBGrid1->setDataSet(&QuList);
    wwDBGrid1->setToolTip(QStringLiteral("Click judul kolom untuk ubah urutan data"));

    LabelCari = new QLabel(QStringLiteral("Cari Data Berdasarkan [ Kode Cust. ]"), this);
    Cari = new QLineEdit(this);
    Cari->setObjectName(QStringLiteral("Cari"));
    Cari->setToolTip(QStringLiteral("Ketik Data Yang Anda Cari !"));
    BtRefresh = button(QStringLiteral("&Refresh"), this);
    BtCetak = button(QStringLiteral("&Cetak"), this);
    BtSetting = button(QStringLiteral("&Setting Faktur Pajak"), this);
    tglfaktur = new DateEdit(QDate::currentDate(), this);
    tglfaktur->setObjectName(QStringLiteral("tglfaktur"));

    auto *search = new QVBoxLayout;
    search->addWidget(LabelCari);
    search->addWidget(Cari);
    auto *date = new QVBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("Tanggal Faktur Pajak"), this));
    date->addWidget(tglfaktur);
    auto *panel = new QHBoxLayout;
    panel->addLayout(search, 2);
    panel->addWidget(BtRefresh, 0, Qt::AlignBottom);
    panel->addWidget(BtCetak, 0, Qt::AlignBottom);
    panel->addWidget(BtSetting, 0, Qt::AlignBottom);
    panel->addLayout(date);
    panel->addWidget(new QLabel(QStringLiteral("*) Pilih Nota Penjualan kemudian klik Cetak"), this), 1, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(wwDBGrid1, 1);
    layout->addLayout(panel);

    connect(Cari, &QLineEdit::textChanged, this, &TFrCetakPPN::CariChange);
    connect(wwDBGrid1, &DataGrid::titleClicked, this, &TFrCetakPPN::GridTitleClick);
    connect(wwDBGrid1, &DataGrid::keyReleased, this, [this] { Cari->setFocus(); });
    connect(BtRefresh, &QPushButton::clicked, this, &TFrCetakPPN::Refresh);
    connect(BtCetak, &QPushButton::clicked, this, &TFrCetakPPN::Cetak);
    connect(BtSetting, &QPushButton::clicked, this, &TFrCetakPPN::Setting);
    KeyNav::install(this, [this](QKeyEvent *e) { return previewKey(e); });

    Refresh();
}

void TFrCetakPPN::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown) { return; }
    m_shown = true;
    Cari->setFocus();
}

bool TFrCetakPPN::previewKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return true;
    }
    if (Cari->hasFocus() && isGridMove(event->key())) { return wwDBGrid1->forwardNavigationKey(event, false); }
    return false;
}

void TFrCetakPPN::Refresh()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        QuList.prepare(taxInvoiceListSql(), {MyBulan.toInt(), MyTahun.toInt()}).open();
    } catch (const DbError &e) {
        QApplication::restoreOverrideCursor();
        Messages::dbFailure(e, {.place = QStringLiteral("TFrCetakPPN: daftar"), .work = DbError::Work::Read});
        return;
    }
    QApplication::restoreOverrideCursor();
    QuList.first();
    wwDBGrid1->refresh();
    wwDBGrid1->setFooterText(QStringLiteral("tanggal"), QStringLiteral("Periode"));
    wwDBGrid1->setFooterText(QStringLiteral("nobukti"), MyBulan + u'-' + MyTahun);
    CariChange(Cari->text());
}

void TFrCetakPPN::CariChange(const QString &text)
{
    if (text.isEmpty()) {
        QuList.first();
    } else {
        QuList.locate(m_searchField, text);
    }
    wwDBGrid1->showCurrent();
}

void TFrCetakPPN::GridTitleClick(int column, const QString &field)
{
    m_searchField = field;
    LabelCari->setText(QStringLiteral("Cari Data Berdasarkan [ ") + listColumns.value(column).title + QStringLiteral(" ]"));
    QuList.setSort(field + QStringLiteral(" ASC"));
    QuList.first();
    wwDBGrid1->refresh();
    Cari->setFocus();
}

void TFrCetakPPN::Cetak()
{
    if (QuList.isEmpty()) {
        Messages::info(QStringLiteral("Data Kosong..."));
        return;
    }
    const int row = wwDBGrid1->currentRow();
    if (isVoidTaxInvoice(QuList.value(row, QuList.fieldIndex(QStringLiteral("status"))).toString())) {
        Messages::info(QStringLiteral("Nomor faktur pajak ini batal (PPn penjualannya dihapus) dan tidak dicetak."));
        return;
    }
    const QString noBukti = QuList.value(row, QuList.fieldIndex(QStringLiteral("nobukti"))).toString();
    Query rows(DM->MyStock);
    TaxSettings settings;
    try {
        rows.prepare(taxInvoicePrintSql(), {noBukti}).open();
        settings = readTaxSettings(DM->MyStock);
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrCetakPPN: cetak ") + noBukti, .work = DbError::Work::Read});
        return;
    }
    const TaxInvoiceForms forms(rows, settings, tglfaktur->date());
    if (forms.isEmpty()) {
        Messages::info(QStringLiteral("Data Kosong..."));
        return;
    }
    TfmPreview::preview(forms.report(), this);
}

void TFrCetakPPN::Setting()
{
    TFrSubCetakPPN dialog(this);
    if (MySkin) { MySkin->apply(&dialog); }
    if (!dialog.Load()) { return; }
    execModal(dialog);
}

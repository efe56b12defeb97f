/*
 * A self-deleting window over the tax invoices of the working period (MyBulan, MyTahun). QuList
 * holds the rows the grid shows, and every action reads the current or selected rows from it.
 * Clicking a column title sets the sort order and the field that typing in Cari locates. Cetak
 * previews one tax invoice on the form or on plain paper, and EksporCoretax reads the period
 * again, passes it through the TFrCekCoretax check and writes the XML. IsiNoFaktur and
 * ImporNoFaktur store the tax office's numbers for sales, one typed or many from a CSV, and then
 * reload the list.
 */
#include "prints/FrmCetakPPN.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/prints/CoretaxExport.h"
#include "data/prints/TaxInvoicePlain.h"
#include "data/prints/TaxInvoicePrint.h"
#include "data/prints/TaxOfficeNumbers.h"
#include "data/procedures/TaxInvoice.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/Skin.h"
#include "prints/FrmCekCoretax.h"
#include "prints/FrmSubCetakPPN.h"
#include "shell/frmPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString Money = QStringLiteral(",0.00");

// Field, width, title and optional display format per column; GridTitleClick looks up titles here
// by column index, so the order must match the grid's columns.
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
    {"NoFakturPajak", 20, "No. Faktur Pajak"},
    {"status", 8, "Status"},
};

// Keys that, typed in Cari, move the grid's current row instead.
bool isGridMove(int key) { return key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up || key == Qt::Key_Down; }

} // namespace

TFrCetakPPN::TFrCetakPPN(QWidget *parent) : QWidget(parent), QuList(DM->MyStock)
{
    // The window frees itself when closed.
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
    BentukCetak = new QComboBox(this);
    BentukCetak->setObjectName(QStringLiteral("BentukCetak"));
    BentukCetak->addItems({QStringLiteral("Formulir Faktur Pajak"), QStringLiteral("Kertas Polos")});
    BtCoretax = button(QStringLiteral("Ekspor Coretax (XML)"), this);
    HanyaDipilih = new QCheckBox(QStringLiteral("Hanya baris yang dipilih (Ctrl+klik)"), this);
    HanyaDipilih->setObjectName(QStringLiteral("HanyaDipilih"));
    BtNoFaktur = button(QStringLiteral("Isi No. Faktur Pajak"), this);
    BtImpor = button(QStringLiteral("Impor No. Faktur (CSV)"), this);
    // Ctrl+click and Shift+click select several rows; chosenNumbers reads them for the export
    // limited to the chosen rows.
    wwDBGrid1->table()->setSelectionMode(QAbstractItemView::ExtendedSelection);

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
    auto *coretax = new QHBoxLayout;
    coretax->addWidget(new QLabel(QStringLiteral("Bentuk Cetak"), this));
    coretax->addWidget(BentukCetak);
    coretax->addSpacing(16);
    coretax->addWidget(BtCoretax);
    coretax->addWidget(HanyaDipilih);
    coretax->addSpacing(16);
    coretax->addWidget(BtNoFaktur);
    coretax->addWidget(BtImpor);
    coretax->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(wwDBGrid1, 1);
    layout->addLayout(panel);
    layout->addLayout(coretax);

    connect(Cari, &QLineEdit::textChanged, this, &TFrCetakPPN::CariChange);
    connect(wwDBGrid1, &DataGrid::titleClicked, this, &TFrCetakPPN::GridTitleClick);
    // Any key released in the grid sends the focus back to Cari, so the user can go on typing a
    // search.
    connect(wwDBGrid1, &DataGrid::keyReleased, this, [this] { Cari->setFocus(); });
    connect(BtRefresh, &QPushButton::clicked, this, &TFrCetakPPN::Refresh);
    connect(BtCetak, &QPushButton::clicked, this, &TFrCetakPPN::Cetak);
    connect(BtSetting, &QPushButton::clicked, this, &TFrCetakPPN::Setting);
    connect(BtCoretax, &QPushButton::clicked, this, &TFrCetakPPN::EksporCoretax);
    connect(BtNoFaktur, &QPushButton::clicked, this, &TFrCetakPPN::IsiNoFaktur);
    connect(BtImpor, &QPushButton::clicked, this, &TFrCetakPPN::ImporNoFaktur);
    KeyNav::install(this, [this](QKeyEvent *e) { return previewKey(e); });

    // The list is loaded before the window is first shown.
    Refresh();
}

void TFrCetakPPN::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show puts the focus in Cari; later shows leave it where the user had it.
    if (m_shown) { return; }
    m_shown = true;
    Cari->setFocus();
}

bool TFrCetakPPN::previewKey(QKeyEvent *event)
{
    // Escape without modifiers closes the window; with a modifier it is left to other handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return true;
    }
    // While the user types in Cari, PageUp, PageDown, Up and Down are forwarded to the grid, so
    // the current row moves without leaving the search field.
    if (Cari->hasFocus() && isGridMove(event->key())) { return wwDBGrid1->forwardNavigationKey(event, false); }
    return false;
}

void TFrCetakPPN::Refresh()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The list is the period's sales chosen by taxInvoiceListSql, with the month and year
        // passed as integers.
        QuList.prepare(taxInvoiceListSql(), {MyBulan.toInt(), MyTahun.toInt()}).open();
    } catch (const DbError &e) {
        // The wait cursor is restored before the message box, so the box does not appear under it.
        QApplication::restoreOverrideCursor();
        Messages::dbFailure(e, {.place = QStringLiteral("TFrCetakPPN: daftar"), .work = DbError::Work::Read});
        return;
    }
    QApplication::restoreOverrideCursor();
    QuList.first();
    wwDBGrid1->refresh();
    wwDBGrid1->setFooterText(QStringLiteral("tanggal"), QStringLiteral("Periode"));
    // The footer shows the period as the month, '-', then the year.
    wwDBGrid1->setFooterText(QStringLiteral("nobukti"), MyBulan + u'-' + MyTahun);
    // Applies the search text again, so the current row follows the reloaded data.
    CariChange(Cari->text());
}

void TFrCetakPPN::CariChange(const QString &text)
{
    if (text.isEmpty()) {
        QuList.first();
    } else {
        // m_searchField is the field of the last clicked column title.
        QuList.locate(m_searchField, text);
    }
    // Scrolls the grid to whatever row is now current.
    wwDBGrid1->showCurrent();
}

void TFrCetakPPN::GridTitleClick(int column, const QString &field)
{
    m_searchField = field;
    // listColumns.value gives an empty column for an index outside the list, which leaves the
    // label with no title.
    LabelCari->setText(QStringLiteral("Cari Data Berdasarkan [ ") + listColumns.value(column).title + QStringLiteral(" ]"));
    // Sorts ascending by the clicked field and starts again at the first row.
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
    // A void number is refused before anything is read from the database.
    if (isVoidTaxInvoice(QuList.value(row, QuList.fieldIndex(QStringLiteral("status"))).toString())) {
        Messages::info(QStringLiteral("Nomor faktur pajak ini batal (PPn penjualannya dihapus) dan tidak dicetak."));
        return;
    }
    const QString noBukti = QuList.value(row, QuList.fieldIndex(QStringLiteral("nobukti"))).toString();
    Query rows(DM->MyStock);
    TaxSettings settings;
    try {
        // The sale's print rows and the tax settings are read in one try, so either failure is
        // reported with the same place and sale number.
        rows.prepare(taxInvoicePrintSql(), {noBukti}).open();
        settings = readTaxSettings(DM->MyStock);
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrCetakPPN: cetak ") + noBukti, .work = DbError::Work::Read});
        return;
    }
    // Index 1 is the second choice, Kertas Polos; any other index prints on the form.
    if (BentukCetak->currentIndex() == 1) {
        const TaxInvoicePlain plain(rows, settings, tglfaktur->date());
        if (!plain.isEmpty()) {
            TfmPreview::preview(plain.report(), this);
            return;
        }
    } else {
        const TaxInvoiceForms forms(rows, settings, tglfaktur->date());
        if (!forms.isEmpty()) {
            TfmPreview::preview(forms.report(), this);
            return;
        }
    }
    // Reached when the chosen layout has nothing to print for this sale.
    Messages::info(QStringLiteral("Data Kosong..."));
}

QString TFrCetakPPN::currentNumber() const
{
    if (QuList.isEmpty()) { return {}; }
    // Empty when the list is empty; otherwise the current row's number, trimmed of surrounding
    // spaces.
    return QuList.value(wwDBGrid1->currentRow(), QuList.fieldIndex(QStringLiteral("nobukti"))).toString().trimmed();
}

QSet<QString> TFrCetakPPN::chosenNumbers() const
{
    QSet<QString> numbers;
    const int column = QuList.fieldIndex(QStringLiteral("nobukti"));
    // One entry per selected row: the set keeps one copy of a repeated number, and nothing
    // selected gives an empty set.
    for (const QModelIndex &index : wwDBGrid1->table()->selectionModel()->selectedRows()) {
        numbers.insert(QuList.value(index.row(), column).toString().trimmed());
    }
    return numbers;
}

void TFrCetakPPN::EksporCoretax()
{
    Coretax::Seller seller;
    QList<Coretax::Invoice> invoices;
    try {
        seller = Coretax::readSeller(DM->MyStock);
        // The export reads the period from the database again rather than from QuList.
        invoices = Coretax::readInvoices(DM->MyStock, MyBulan.toInt(), MyTahun.toInt());
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrCetakPPN: ekspor Coretax"), .work = DbError::Work::Read});
        return;
    }
    // With the box ticked, only the sales of the selected rows are kept.
    if (HanyaDipilih->isChecked()) { invoices = Coretax::onlyNumbers(invoices, chosenNumbers()); }
    if (invoices.isEmpty()) {
        Messages::info(QStringLiteral("Tidak ada penjualan ber-PPN untuk diekspor."));
        return;
    }
    TFrCekCoretax check(seller, invoices, this);
    if (MySkin) { MySkin->apply(&check); }
    // The check dialog may leave sales out, so from here on the list written is check.invoices(),
    // not invoices.
    if (execModal(check) != QDialog::Accepted) { return; }

    QFileDialog dialog(this, QStringLiteral("Ekspor Coretax (XML)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    dialog.setNameFilter(QStringLiteral("XML (*.xml)"));
    dialog.setDirectory(QDir::homePath());
    // The suggested name is built from the year and then the month.
    dialog.selectFile(QStringLiteral("coretax-%1-%2.xml").arg(MyTahun, MyBulan));
    // A cancelled dialog or no chosen file ends the export with nothing written.
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().value(0).isEmpty()) { return; }
    QStringList written;
    // An empty answer means success; written receives each file path that was written.
    const QString error = Coretax::write(dialog.selectedFiles().value(0), seller, check.invoices(), &written);
    if (!error.isEmpty()) {
        Messages::error(error);
        return;
    }
    QStringList files;
    for (const QString &f : written) { files << QDir::toNativeSeparators(f); }
    // Reports the number of invoices written and each file in native path form.
    Messages::info(QStringLiteral("%1 faktur pajak ditulis ke:\n%2").arg(check.invoices().size()).arg(files.join(u'\n')));
}

void TFrCetakPPN::IsiNoFaktur()
{
    const QString noBukti = currentNumber();
    if (noBukti.isEmpty()) {
        Messages::info(QStringLiteral("Data Kosong..."));
        return;
    }
    QInputDialog ask(this);
    ask.setWindowTitle(QStringLiteral("Nomor Faktur Pajak"));
    ask.setLabelText(QStringLiteral("Nomor faktur pajak dari Coretax untuk %1:").arg(noBukti));
    // Prefilled with the number the sale has now, so an existing number can be corrected.
    ask.setTextValue(QuList.value(wwDBGrid1->currentRow(), QuList.fieldIndex(QStringLiteral("NoFakturPajak"))).toString().trimmed());
    if (execModal(ask) != QDialog::Accepted) { return; }
    // taxOfficeNumberRefusal answers the reason a typed number is refused, and is empty when the
    // number is accepted.
    if (const QString refusal = taxOfficeNumberRefusal(ask.textValue()); !refusal.isEmpty()) {
        Messages::info(refusal);
        return;
    }
    StoredProc sp(DM->MyStock, noFakturPajakSignature());
    sp.setParam(NoFakturPajakParam::NoBukti, noBukti);
    // The number is stored trimmed.
    sp.setParam(NoFakturPajakParam::NoFakturPajak, ask.textValue().trimmed());
    try {
        sp.execProc();
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrCetakPPN: nomor faktur ") + noBukti});
        return;
    }
    // Refresh reloads the list and repositions by the search text, so the sale just changed is
    // then made current again.
    Refresh();
    QuList.locate(QStringLiteral("nobukti"), noBukti);
    wwDBGrid1->showCurrent();
}

void TFrCetakPPN::ImporNoFaktur()
{
    QFileDialog dialog(this, QStringLiteral("Impor Nomor Faktur Pajak (CSV Coretax)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("CSV (*.csv)"), QStringLiteral("Semua file (*)")});
    dialog.setDirectory(QDir::homePath());
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().value(0).isEmpty()) { return; }
    const QString path = dialog.selectedFiles().value(0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Messages::error(QStringLiteral("File tidak dapat dibaca: %1\n%2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    QString error;
    // The whole file is read at once; a non-empty error stops before anything is stored.
    const QList<TaxOfficeNumber> rows = readTaxOfficeList(file.readAll(), &error);
    if (!error.isEmpty()) {
        Messages::info(error);
        return;
    }
    TaxOfficeImport result;
    try {
        result = storeTaxOfficeNumbers(DM->MyStock, rows);
    } catch (const DbError &e) {
        Messages::dbFailure(e, {.place = QStringLiteral("TFrCetakPPN: impor nomor faktur")});
        // The list is reloaded even after a failure, so it shows what the database holds now.
        Refresh();
        return;
    }
    QString text = QStringLiteral("%1 nomor faktur pajak disimpan.").arg(result.stored);
    if (!result.unknown.isEmpty()) {
        // References in the file that match no sale are listed, separated by commas.
        text += QStringLiteral("\nReferensi tanpa penjualan: ") + result.unknown.join(QStringLiteral(", "));
    }
    Messages::info(text);
    Refresh();
}

void TFrCetakPPN::Setting()
{
    TFrSubCetakPPN dialog(this);
    if (MySkin) { MySkin->apply(&dialog); }
    // When Load answers false the dialog is not shown.
    if (!dialog.Load()) { return; }
    execModal(dialog);
}

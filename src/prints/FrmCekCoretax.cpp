/*
 * Shows the invoices readied for the Coretax export, with their stored and per-line VAT and their
 * problems, and decides whether the XML may be written. fill rebuilds the whole table and summary
 * from m_invoices; Keluarkan drops the invoices with problems and calls fill again. The caller
 * writes what invoices() holds after the dialog is accepted, so sales left out here stay out of
 * the file.
 */
#include "prints/FrmCekCoretax.h"

#include "platform/core/Format.h"
#include "platform/ui/KeyNav.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// One title per column; the order must match the column numbers fill writes to (0 to 6).
const QStringList Titles{"No. Bukti", "Tanggal", "Pembeli", "PPN Tersimpan", "PPN per Baris", "Selisih", "Masalah"};

QTableWidgetItem *cell(const QString &text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    // Without ItemIsEditable the cells can be selected but not changed.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Money cells show two decimals, right-aligned.
QTableWidgetItem *amount(const Decimal &value) { return cell(formatNumber(value, 2), Qt::AlignRight | Qt::AlignVCenter); }

} // namespace

TFrCekCoretax::TFrCekCoretax(const Coretax::Seller &seller, QList<Coretax::Invoice> invoices, QWidget *parent)
    : QDialog(parent), m_seller(seller), m_invoices(std::move(invoices))
{
    setWindowTitle(QStringLiteral("Periksa Faktur Pajak sebelum Ekspor Coretax"));
    Ringkasan = new QLabel(this);
    Ringkasan->setObjectName(QStringLiteral("Ringkasan"));
    Ringkasan->setWordWrap(true);
    Daftar = new QTableWidget(this);
    Daftar->setObjectName(QStringLiteral("Daftar"));
    Daftar->setColumnCount(int(Titles.size()));
    Daftar->setHorizontalHeaderLabels(Titles);
    Daftar->verticalHeader()->hide();
    Daftar->setWordWrap(true);
    Daftar->horizontalHeader()->setStretchLastSection(true);
    Daftar->setAlternatingRowColors(true);
    BtKeluarkan = new QPushButton(QStringLiteral("&Keluarkan yang Bermasalah"), this);
    BtTulis = new QPushButton(QStringLiteral("&Tulis XML"), this);
    BtBatal = new QPushButton(QStringLiteral("&Batal"), this);
    // A focused button does not turn into the default that Enter presses.
    for (QPushButton *b : {BtKeluarkan, BtTulis, BtBatal}) { b->setAutoDefault(false); }

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtKeluarkan);
    buttons->addStretch();
    buttons->addWidget(BtTulis);
    buttons->addWidget(BtBatal);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Ringkasan);
    layout->addWidget(Daftar, 1);
    layout->addLayout(buttons);

    connect(BtKeluarkan, &QPushButton::clicked, this, &TFrCekCoretax::Keluarkan);
    connect(BtTulis, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtBatal, &QPushButton::clicked, this, &QDialog::reject);
    KeyNav::install(this);
    fill();
    resize(1000, 520);
}

int TFrCekCoretax::problemCount() const
{
    return int(std::count_if(m_invoices.begin(), m_invoices.end(), [](const Coretax::Invoice &i) { return !i.problems.isEmpty(); }));
}

void TFrCekCoretax::fill()
{
    // Setting the row count and then every item replaces what a previous fill left.
    Daftar->setRowCount(int(m_invoices.size()));
    Decimal difference;
    for (int row = 0; row < m_invoices.size(); ++row) {
        const Coretax::Invoice &inv = m_invoices[row];
        // Each invoice's difference is summed for the summary line.
        difference += inv.vatDifference();
        Daftar->setItem(row, 0, cell(inv.noBukti));
        Daftar->setItem(row, 1, cell(inv.date.toString(QStringLiteral("dd/MM/yyyy"))));
        Daftar->setItem(row, 2, cell(inv.buyerName));
        Daftar->setItem(row, 3, amount(inv.storedVat));
        Daftar->setItem(row, 4, amount(inv.lineVat()));
        Daftar->setItem(row, 5, amount(inv.vatDifference()));
        // Several problems stand one per line; word wrap and resizeRowsToContents make the rows
        // tall enough to show them.
        Daftar->setItem(row, 6, cell(inv.problems.isEmpty() ? QStringLiteral("OK") : inv.problems.join(u'\n')));
        // All seven cells were set just above, so item() finds each one to colour.
        if (!inv.problems.isEmpty())
            for (int c = 0; c < Daftar->columnCount(); ++c) Daftar->item(row, c)->setForeground(Qt::darkRed);
    }
    Daftar->resizeColumnsToContents();
    Daftar->resizeRowsToContents();
    const int problems = problemCount();
    // Example: 12 invoices, 2 of them with problems, give "12 penjualan ber-PPN, 2 bermasalah. …",
    // followed by the seller's problems and the advice line.
    QStringList summary{QStringLiteral("%1 penjualan ber-PPN, %2 bermasalah. Selisih PPN per baris terhadap PPN tersimpan: %3.")
                            .arg(m_invoices.size())
                            .arg(problems)
                            .arg(formatNumber(difference, 2))};
    if (!m_seller.problems.isEmpty()) summary << m_seller.problems;
    if (problems > 0)
        summary << QStringLiteral("Perbaiki data customer/barang/satuan yang bermasalah, atau keluarkan penjualan tersebut dari ekspor.");
    Ringkasan->setText(summary.join(u'\n'));
    BtKeluarkan->setEnabled(problems > 0);
    // Writing needs no invoice problem, no seller problem and at least one invoice; Keluarkan can
    // clear the first condition but never the second.
    BtTulis->setEnabled(problems == 0 && m_seller.problems.isEmpty() && !m_invoices.isEmpty());
}

void TFrCekCoretax::Keluarkan()
{
    // Afterwards problemCount is 0, so fill disables BtKeluarkan; an emptied list keeps BtTulis
    // off.
    m_invoices.removeIf([](const Coretax::Invoice &i) { return !i.problems.isEmpty(); });
    fill();
}

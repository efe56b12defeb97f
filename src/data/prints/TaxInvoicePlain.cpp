/*
 * Lays out the plain-paper tax invoice as a TaxInvoiceReport: a title band with the invoice
 * numbers, the seller and the buyer, column heads in the page header, one detail line per row, and
 * a totals band with the amounts, the invoice number and the signature. The constructor fills its
 * own m_rows from the given rows and points the report there. Seller texts come from TaxSettings
 * when the layout is built. The buyer's and the invoice's texts are set by beforePrint hooks from
 * the current row.
 */
#include "data/prints/TaxInvoicePlain.h"

#include "data/procedures/TaxIdentity.h"
#include "platform/report/ReportFormat.h"

using report::Band;
using report::Element;

namespace {

// Widths and positions are in millimetres. Values start at 62, and amounts take the right-hand 50
// mm, from 130 to 180.
constexpr double Width = 180;
constexpr double ValueX = 62;
constexpr double AmountX = 130;
constexpr double AmountWidth = 50;
constexpr double Row = 5;
const QString Money = QStringLiteral(",0.00");

// "Label : value" rows of a block, the value named for the hook that fills it.
void labelled(Band &b, double y, const QString &label, const QString &name, const QString &value = QString())
{
    // The label is 58 mm wide, the colon sits just before ValueX, and the value runs from 62 to
    // the right edge.
    b.add(Element::label(label, {0, y, ValueX - 4, Row}).size(9))
        .add(Element::label(QStringLiteral(":"), {ValueX - 3, y, 2, Row}).size(9))
        .add(Element::label(value, {ValueX, y, Width - ValueX, Row}).named(name).size(9));
}

QString buyerNumber(const report::BandPrint &p)
{
    using namespace TaxIdentity;
    // Without an ID type the buyer's number is the trimmed npwp. Otherwise it is the type's
    // caption, a space and the number normalised for that type.
    const IdType type = idTypeOf(p.text(QStringLiteral("JenisID")));
    if (type == IdType::None) return p.text(QStringLiteral("npwp")).trimmed();
    return idTypeCaption(type) + QStringLiteral(" ") + normalisedNumber(type, p.text(QStringLiteral("NoID")));
}

void addTitle(report::Report &r, const TaxSettings &s)
{
    Band &t = r.title;
    t.height = 88;
    t.add(Element::label(QStringLiteral("FAKTUR PAJAK"), {0, 0, Width, 7}).center().bold().size(14));
    labelled(t, 10, QStringLiteral("Kode dan Nomor Seri Faktur Pajak"), QStringLiteral("nomorppn"));
    labelled(t, 15, QStringLiteral("Nomor Faktur Pajak (Coretax)"), QStringLiteral("nofakturpajak"));
    t.add(Element::hLine(0, 21, Width));
    t.add(Element::label(QStringLiteral("Pengusaha Kena Pajak"), {0, 23, Width, Row}).bold().size(9));
    labelled(t, 28, QStringLiteral("Nama"), QStringLiteral("namaprsh"), s.namaprsh.trimmed().toUpper());
    labelled(t, 33, QStringLiteral("Alamat"), QStringLiteral("alamatprsh"), s.alamat.trimmed().toUpper());
    // When the 16-digit NPWP normalises to empty, the older s.npwp prints and NITKU is left blank.
    // Otherwise NITKU is that number followed by the trimmed tku.
    const QString npwp16 = TaxIdentity::normalisedNumber(TaxIdentity::IdType::Npwp, s.npwp16);
    labelled(t, 38, QStringLiteral("NPWP"), QStringLiteral("npwpprsh"), npwp16.isEmpty() ? s.npwp.trimmed() : npwp16);
    labelled(t, 43, QStringLiteral("NITKU"), QStringLiteral("nitku"), npwp16.isEmpty() ? QString() : npwp16 + s.tku.trimmed());
    t.add(Element::hLine(0, 49, Width));
    t.add(Element::label(QStringLiteral("Pembeli Barang Kena Pajak / Penerima Jasa Kena Pajak"), {0, 51, Width, Row}).bold().size(9));
    labelled(t, 56, QStringLiteral("Nama"), QStringLiteral("namacust"));
    labelled(t, 61, QStringLiteral("Alamat"), QStringLiteral("alamatcust"));
    labelled(t, 66, QStringLiteral("NPWP / NIK / Identitas"), QStringLiteral("idcust"));
    labelled(t, 71, QStringLiteral("Email"), QStringLiteral("emailcust"));
    // With no current row (row() < 0) the buyer and invoice labels keep their layout text.
    t.beforePrint = [](report::BandPrint &p) {
        if (p.row() < 0) return;
        p.setText(QStringLiteral("nomorppn"), p.text(QStringLiteral("nomorppn")));
        p.setText(QStringLiteral("nofakturpajak"), p.text(QStringLiteral("NoFakturPajak")).trimmed());
        p.setText(QStringLiteral("namacust"), p.text(QStringLiteral("namacust")).trimmed().toUpper());
        // The address is street and city joined by ", ", both trimmed and upper-cased.
        p.setText(QStringLiteral("alamatcust"), p.text(QStringLiteral("alamat")).trimmed().toUpper() + QStringLiteral(", ")
                                                    + p.text(QStringLiteral("kota")).trimmed().toUpper());
        p.setText(QStringLiteral("idcust"), buyerNumber(p));
        p.setText(QStringLiteral("emailcust"), p.text(QStringLiteral("Email")).trimmed());
    };
}

void addColumnHeads(report::Report &r)
{
    Band &h = r.pageHeader;
    h.height = 9;
    h.add(Element::hLine(0, 0, Width))
        .add(Element::label(QStringLiteral("No."), {0, 2, 10, Row}).bold().size(9))
        .add(Element::label(QStringLiteral("Nama Barang Kena Pajak / Jasa Kena Pajak"), {12, 2, 110, Row}).bold().size(9))
        .add(Element::label(QStringLiteral("Harga Jual / Penggantian (Rp)"), {AmountX, 2, AmountWidth, Row}).right().bold().size(9))
        .add(Element::hLine(0, 8, Width));
}

void addLines(report::Report &r)
{
    r.detail.height = 6;
    r.detail.add(Element::label(QString(), {0, 0.5, 10, Row}).named(QStringLiteral("LineNo")).size(9))
        .add(Element::label(QString(), {12, 0.5, 116, Row}).named(QStringLiteral("LineText")).size(9))
        .add(Element::field(QStringLiteral("total"), {AmountX, 0.5, AmountWidth, Row}).format(Money).right().size(9));
    // taxInvoiceLineHook() fills the LineNo and LineText labels for each row; the amount is bound
    // directly to total.
    r.detail.beforePrint = taxInvoiceLineHook();
}

void addTotals(report::Report &r, const TaxSettings &s, QDate invoiceDate)
{
    Band &t = r.summary;
    t.height = 92;
    t.add(Element::hLine(0, 1, Width));
    // Rows without a field print a fixed "0,00". dpp appears twice, once as the selling price and
    // once as the tax base.
    const QList<std::pair<QString, QString>> amounts{
        {QStringLiteral("Harga Jual / Penggantian"), QStringLiteral("dpp")},
        {QStringLiteral("Dikurangi Potongan Harga"), QString()},
        {QStringLiteral("Dikurangi Uang Muka yang telah diterima"), QString()},
        {QStringLiteral("Dasar Pengenaan Pajak"), QStringLiteral("dpp")},
        {QStringLiteral("DPP Nilai Lain"), QStringLiteral("DPPLain")},
        {QStringLiteral("Total PPN"), QStringLiteral("ppnrp")},
        {QStringLiteral("Total PPnBM (Pajak Penjualan atas Barang Mewah)"), QString()},
    };
    double y = 3;
    for (const auto &[label, field] : amounts) {
        const QRectF place{AmountX, y, AmountWidth, Row};
        t.add(Element::label(label, {12, y, 110, Row}).size(9))
            .add((field.isEmpty() ? Element::label(QStringLiteral("0,00"), place) : Element::field(field, place).format(Money)).right().size(9));
        y += Row;
    }
    // After the seven 5 mm rows from 3, y is 38.
    t.add(Element::hLine(0, y + 1, Width));
    t.add(Element::label(QString(), {12, y + 3, 110, Row}).named(QStringLiteral("NoInvoice")).size(9));
    // The signing city and the invoice date, formatted "dd/mm/yyyy" by report::formatDateTime.
    const QString place = s.kotapenandatangan.trimmed() + QStringLiteral(", ")
                          + report::formatDateTime(invoiceDate.startOfDay(), QStringLiteral("dd/mm/yyyy"));
    // The name prints 28 mm below the place and date, leaving room for a signature.
    t.add(Element::label(place, {120, y + 12, 60, Row}).center().size(9))
        .add(Element::label(s.namapenandatangan.trimmed(), {120, y + 40, 60, Row}).center().underline().size(9))
        .add(Element::label(QStringLiteral("Penandatangan"), {120, y + 45, 60, Row}).center().size(8));
    t.beforePrint = [](report::BandPrint &p) {
        p.setText(QStringLiteral("NoInvoice"), QStringLiteral("No. Invoice : ") + p.text(QStringLiteral("NOBUKTI")).trimmed());
    };
}

} // namespace

TaxInvoicePlain::TaxInvoicePlain(const DataSet &rows, const TaxSettings &settings, QDate invoiceDate)
{
    // The rows are copied here with copiedRows, so the report reads m_rows and does not depend on
    // how long the caller keeps its data set.
    m_rows.assign(rows.fieldNames(), copiedRows(rows));
    // 15 mm margins left and right and 12 mm top and bottom, matching the 180 mm Width.
    m_report.page.margins = {15, 12, 15, 12};
    m_report.data = &m_rows;
    addTitle(m_report, settings);
    addColumnHeads(m_report);
    addLines(m_report);
    addTotals(m_report, settings, invoiceDate);
}


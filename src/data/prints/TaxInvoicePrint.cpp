/*
 * Lays out the tax invoice of one sale on a pre-printed form and supplies the SQL for listing a
 * month's tax invoices and for reading one sale's lines. TaxInvoiceForms copies the query rows and
 * tags each row with its form index, 15 lines to a form. It groups the report on that index with a
 * page break, so each form is one page. The page header fills the firm's fields from TaxSettings
 * and the customer's fields from the current row. The page footer hides the amounts on every page
 * before the last.
 */
#include "data/prints/TaxInvoicePrint.h"

#include "data/prints/SalesPrints.h"

#include "platform/core/Format.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/report/ReportFormat.h"

using report::Band;
using report::Element;

namespace {

// Places on the pre-printed form, in mm from the printable area's left edge and from the top of
// their band. The form's lines run from 115 mm down to the footer at the foot of the page.
constexpr double HeaderStart = 5;
constexpr double LinesTop = 115;
constexpr double LineHeight = 6;
constexpr double FooterHeight = 66;
constexpr double AmountX = 142.7;
constexpr double AmountWidth = 50;
// Both the form index in the constructor and the form count passed to the footer are derived from
// this value, so changing it moves both together.
constexpr int LinesPerForm = 15;   // the lines and the invoice number below them fit above the footer
const QString FormColumn = QStringLiteral("kelvora_form");
const QString Amounts = QStringLiteral("Amounts");

// The field's text is trimmed and then upper-cased, so " jl. mawar " prints as "JL. MAWAR".
QString upper(const report::BandPrint &p, const QString &field) { return p.text(field).trimmed().toUpper(); }

void addPageHeader(report::Report &r, const TaxSettings &s)
{
    Band &h = r.pageHeader;
    // The header is as tall as LinesTop, so the first detail line starts at 115 mm, where the
    // form's lines begin.
    h.height = LinesTop;
    auto at = [&](double x, double y, const QString &name, const QString &text = QString()) {
        // Each label runs from x to 190 mm, so a label at x = 60 is 130 mm wide. y is shifted down
        // by HeaderStart, so "nomorppn" sits at 5 + 33 = 38 mm.
        h.add(Element::label(text, {x, HeaderStart + y, 190 - x, 5}).named(name).size(9));
    };
    at(65, 33, QStringLiteral("nomorppn"));
    at(60, 44.5, QStringLiteral("namaprsh"), s.namaprsh.trimmed().toUpper());
    at(60, 49, QStringLiteral("alamatprsh"), s.alamat.trimmed().toUpper());
    at(60, 54, QStringLiteral("npwpprsh"), s.npwp.trimmed().toUpper());
    at(60, 65.6, QStringLiteral("namacust"));
    at(60, 70, QStringLiteral("alamatcust"));
    at(60, 75.5, QStringLiteral("npwpcust"));
    h.beforePrint = [](report::BandPrint &p) {
        // With no current row (row below 0) the customer labels are left as they are rather than
        // filled from a missing record.
        if (p.row() < 0) { return; }
        p.setText(QStringLiteral("nomorppn"), p.text(QStringLiteral("nomorppn")));
        p.setText(QStringLiteral("namacust"), upper(p, QStringLiteral("namacust")));
        // The customer's address and city are joined with ", ", so "Jl. Mawar" and "Bandung" print
        // as "JL. MAWAR, BANDUNG".
        p.setText(QStringLiteral("alamatcust"), upper(p, QStringLiteral("alamat")) + QStringLiteral(", ") + upper(p, QStringLiteral("kota")));
        p.setText(QStringLiteral("npwpcust"), upper(p, QStringLiteral("npwp")));
    };
}

void addLines(report::Report &r)
{
    r.detail.height = LineHeight;
    r.detail.add(Element::label(QString(), {13, 0.5, 9, 5}).named(QStringLiteral("LineNo")).size(9))
        .add(Element::label(QString(), {23, 0.5, 116, 5}).named(QStringLiteral("LineText")).size(9))
        .add(Element::field(QStringLiteral("total"), {AmountX, 0.5, AmountWidth, 5}).format(QStringLiteral(",0.00")).right().size(9));
    // The line hook is shared through taxInvoiceLineHook() instead of being written inline here.
    r.detail.beforePrint = taxInvoiceLineHook();
    r.summary.height = LineHeight;
    // The summary band prints once, after the last line, so the sale's number appears only on the
    // final form.
    r.summary.add(Element::label(QString(), {23, 0.5, 116, 5}).named(QStringLiteral("NoInvoice")).size(9));
    r.summary.beforePrint = [](report::BandPrint &p) {
        p.setText(QStringLiteral("NoInvoice"), QStringLiteral("No. Invoice : ") + p.text(QStringLiteral("NOBUKTI")).trimmed());
    };
}

void addPageFooter(report::Report &r, const TaxSettings &s, QDate invoiceDate, int forms)
{
    Band &f = r.pageFooter;
    f.height = FooterHeight;
    f.add(Element::label(QString(29, u'x'), {24, 2, 48, 5}).size(9));
    // Each pair is a vertical offset within the footer and a field name. An empty name prints a
    // fixed "0" label instead of a field value.
    const QList<std::pair<double, QString>> amounts{{2, QStringLiteral("dpp")}, {7, QString()}, {12, QString()}, {17, QStringLiteral("dpplain")},
                                                     {22, QStringLiteral("ppnrp")}};
    for (const auto &[y, field] : amounts) {
        const QRectF place{AmountX, y, AmountWidth, 5};
        Element amount = field.isEmpty() ? Element::label(QStringLiteral("0"), place)
                                         : Element::field(field, place).format(QStringLiteral(",0.00"));
        // Every amount element gets the same name, Amounts, so the footer hook can hide all five
        // with one call.
        f.add(amount.named(Amounts).right().size(9));
    }
    f.add(Element::label(s.kotapenandatangan.trimmed(), {83, 35, 60, 5}).size(9))
        .add(Element::label(report::formatDateTime(invoiceDate.startOfDay(), QStringLiteral("dd/mm/yyyy")), {154, 35, 36, 5}).size(9))
        .add(Element::label(s.namapenandatangan.trimmed(), {140, 60.5, 55, 5}).size(9));
    // One form per page: the amounts belong to the last one.
    f.beforePrint = [forms](report::BandPrint &p) {
        // Each form is one page, so every page numbered below `forms` belongs to an earlier form.
        // With 3 forms the amounts are hidden on the pages numbered below 3.
        if (p.pageNumber() < forms) { p.hide(Amounts); }
    };
}

} // namespace

report::BandHook taxInvoiceLineHook()
{
    return [](report::BandPrint &p) {
        // The line number follows the row index, so row 0 prints as "1.".
        p.setText(QStringLiteral("LineNo"), QString::number(p.row() + 1) + u'.');
        // The text is built from the quantity, the unit, the item name, " @ Rp. " and the price
        // formatted with ",0.00". Unit and name are trimmed first.
        p.setText(QStringLiteral("LineText"), printedQuantity(p.value(QStringLiteral("QNT"))) + u' ' + p.text(QStringLiteral("SATUAN")).trimmed()
                                                  + u' ' + p.text(QStringLiteral("namabrg")).trimmed() + QStringLiteral(" @ Rp. ")
                                                  + formatWith(QStringLiteral(",0.00"), Decimal::fromVariant(p.value(QStringLiteral("HARGA")))));
    };
}

std::vector<QVariantList> copiedRows(const DataSet &rows)
{
    std::vector<QVariantList> copied;
    for (int i = 0; i < rows.recordCount(); ++i) {
        QVariantList row;
        // Every column of every record is copied by index, so each copied row follows the order of
        // rows.fieldNames().
        for (int c = 0; c < rows.fieldCount(); ++c) { row << rows.value(i, c); }
        copied.push_back(row);
    }
    return copied;
}

TaxSettings readTaxSettings(Connection &c)
{
    Query q(c);
    q.add(QStringLiteral("select * from dbparameterPPN"));
    q.open();
    // An empty parameter table yields a TaxSettings whose fields are all empty strings, so the
    // firm's header labels print blank.
    if (q.isEmpty()) { return {}; }
    auto text = [&](const char *name) { return q.fieldByName(QString::fromLatin1(name)).asString(); };
    // The values are taken in the order of the TaxSettings members, which this aggregate
    // initialisation relies on. NPWP16 and TKU fill npwp16 and tku.
    return {text("namaprsh"), text("alamat"), text("npwp"), text("namapenandatangan"), text("kotapenandatangan"),
            text("nourutpajakdepan"), text("nourutpajakbelakang"), text("NPWP16"), text("TKU")};
}

const QStringList &taxInvoiceListSql()
{
    // Both branches of the union must return the same number of columns in the same order. Void
    // serials therefore fill the amounts with 0 and NoFakturPajak with ''. "order by 2,1,7" sorts
    // by position: tanggal, then nobukti, then noppn.
    static const QStringList sql{
        QStringLiteral("select a.nobukti,a.tanggal,a.ppn,a.kodecust,a.keterangan,b.namacust,a.noppn,a.brutto,a.dpp,a.ppnrp,"),
        QStringLiteral("setnoppn(a.nourutpajakdepan,a.nourutpajakbelakang,a.noppn) as nomorppn, a.NoFakturPajak, '' as status "),
        QStringLiteral("from dbjual a"),
        QStringLiteral("left outer join dbcustomer b on a.kodecust=b.kodecust"),
        QStringLiteral("where a.noppn>0 and month(a.tanggal)=:0 and year(a.tanggal)=:1"),
        // Serials given up when their sale lost its VAT stay in the list, void.
        QStringLiteral("union all"),
        QStringLiteral("select v.nobukti,a.tanggal,a.ppn,a.kodecust,a.keterangan,b.namacust,v.noppn,0,0,0,"),
        QStringLiteral("setnoppn(v.depan,v.belakang,v.noppn) as nomorppn, '' as NoFakturPajak, 'BATAL' as status "),
        QStringLiteral("from dbNoPPNBatal v"),
        QStringLiteral("join dbjual a on a.nobukti=v.nobukti"),
        QStringLiteral("left outer join dbcustomer b on a.kodecust=b.kodecust"),
        QStringLiteral("where month(a.tanggal)=:0 and year(a.tanggal)=:1"),
        QStringLiteral("order by 2,1,7 ")};
    return sql;
}

// The status is trimmed and compared without regard to case, so " batal " also counts as void.
bool isVoidTaxInvoice(const QString &status) { return status.trimmed().compare(QStringLiteral("BATAL"), Qt::CaseInsensitive) == 0; }

const QStringList &taxInvoicePrintSql()
{
    // The shared sale-line column list comes first and nomorppn is appended as the last column.
    // The filter on b.nobukti keeps only rows that have a sale line.
    static const QStringList sql = saleLineColumns(QStringLiteral(",")) + QStringList{
        QStringLiteral("setnoppn(a.nourutpajakdepan,a.nourutpajakbelakang,a.noppn) as nomorppn "),
        QStringLiteral("from dbJual a"),
        QStringLiteral(" left outer join dbJualdet b on a.nobukti=b.nobukti"),
        QStringLiteral(" left outer join dbbarangjadi d on b.kodebrgjadi=d.kodebrgjadi"),
        QStringLiteral(" left outer join dbbarangrakit1 e on b.kodebrgjadi=e.kodebrgrakit1"),
        QStringLiteral(" left outer join dbbarang f on b.kodebrgjadi=f.kodebrg"),
        QStringLiteral(" left outer join dbcustomer c on a.kodecust=c.kodecust"),
        QStringLiteral(" where  b.nobukti=:0"),
        QStringLiteral(" order by b.kodebrgjadi")};
    return sql;
}

int taxInvoiceLinesPerForm() { return LinesPerForm; }

TaxInvoiceForms::TaxInvoiceForms(const DataSet &rows, const TaxSettings &settings, QDate invoiceDate)
{
    // Each form is a group of its own lines that starts on a new page.
    std::vector<QVariantList> copied = copiedRows(rows);
    // The form index is appended as an extra last column. With 32 rows, rows 0–14 get 0, rows
    // 15–29 get 1, and rows 30–31 get 2.
    for (size_t i = 0; i < copied.size(); ++i) { copied[i] << int(i) / LinesPerForm; }
    // The count is rounded up: (32 + 14) / 15 = 3 forms. With no rows it is 0.
    const int forms = (rows.recordCount() + LinesPerForm - 1) / LinesPerForm;
    // FormColumn is appended to the field names to match the value appended to each copied row.
    m_rows.assign(rows.fieldNames() << FormColumn, std::move(copied));
    m_report.page.margins = {5, 0, 5, 16};
    // The report points at m_rows, a member of this same object, so the data lives as long as the
    // report. The base class forbids copying.
    m_report.data = &m_rows;
    report::Group form;
    form.field = FormColumn;
    // Breaking the page on each change of the form column puts every form on its own page, which
    // the footer's page test relies on.
    form.newPage = true;
    m_report.groups.append(form);
    addPageHeader(m_report, settings);
    addLines(m_report);
    addPageFooter(m_report, settings, invoiceDate, forms);
}


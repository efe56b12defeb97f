/*
 * Builds the tax office's invoice import from the month's VAT sales. readInvoices() runs one
 * joined query in which a sale's header is repeated on each of its line rows, sorted by date,
 * number and line. A new NoBukti starts an Invoice, whose buyer and VAT rule are read from that
 * first row, and each line becomes rounded figures through lineFigures(). Problems are gathered as
 * text on the seller and on each invoice rather than thrown. write() refuses everything while any
 * problem exists; otherwise it splits the invoices into chunks of InvoicesPerFile and writes each
 * chunk's XML, built by Writer over the libxml2 text writer.
 */
#include "data/prints/CoretaxExport.h"

#include "data/procedures/Documents.h"
#include "data/procedures/ItemKindCase.h"
#include "data/procedures/ProcSql.h"
#include "data/procedures/TaxIdentity.h"

#include <QFileInfo>
#include <QSaveFile>

#include <libxml/xmlwriter.h>
#include <memory>

namespace Coretax {
namespace {

using namespace TaxIdentity;

constexpr int MaxText = 255;   // the longest name or address the import takes

const QStringList &invoiceSql()
{
    // Name, tax kind and tax code come from whichever of the three masters the line's JenisBrg
    // selects through itemKindCase. The left outer joins keep a sale without lines as a single row
    // with a null Urut.
    static const QStringList sql{
        QStringLiteral("select a.NoBukti, a.Tanggal, a.PPn, a.Disc, a.PPnRp, a.TarifPPN, a.DppPembilang, a.DppPenyebut,"),
        QStringLiteral(" c.KodeCust, c.NamaCust, c.Alamat, c.Kota, c.JenisID, c.NoID, c.TKU, c.Email, c.KodeNegara,"),
        QStringLiteral(" c.KodeTransaksi, c.InfoTambahan, c.KodeFasilitas,"),
        QStringLiteral(" b.Urut, b.KodeBrgJadi, b.Qnt, b.Satuan, b.Harga, b.DiscRp, b.Mewah, s.KodeSatuan,"),
        itemKindCase("b.JenisBrg", "f.NamaBrg", "e.NamaBrgRakit1", "d.NamaBrgJadi", "NamaBrg") + u',',
        itemKindCase("b.JenisBrg", "f.JenisPajak", "e.JenisPajak", "d.JenisPajak", "JenisPajak") + u',',
        itemKindCase("b.JenisBrg", "f.KodePajak", "e.KodePajak", "d.KodePajak", "KodePajak"),
        QStringLiteral("from dbJual a"),
        QStringLiteral(" left outer join dbJualDet b on b.NoBukti=a.NoBukti"),
        QStringLiteral(" left outer join dbCustomer c on c.KodeCust=a.KodeCust"),
        QStringLiteral(" left outer join dbBarangJadi d on b.KodeBrgJadi=d.KodeBrgJadi"),
        QStringLiteral(" left outer join dbBarangRakit1 e on b.KodeBrgJadi=e.KodeBrgRakit1"),
        QStringLiteral(" left outer join dbBarang f on b.KodeBrgJadi=f.KodeBrg"),
        QStringLiteral(" left outer join dbSatuanPajak s on s.Satuan=b.Satuan"),
        QStringLiteral("where (a.PPn='+' or a.PPn='I') and month(a.Tanggal)=:0 and year(a.Tanggal)=:1"),
        QStringLiteral("order by a.Tanggal, a.NoBukti, b.Urut")};
    return sql;
}

QString joinedAddress(const QString &alamat, const QString &kota)
{
    QStringList parts;
    // Empty parts are dropped, so a missing city leaves no trailing ", ". Both empty give an empty
    // string, which fillBuyer reports.
    for (const QString &p : {alamat.trimmed(), kota.trimmed()})
        if (!p.isEmpty()) parts << p;
    return parts.join(QStringLiteral(", "));
}

// The buyer's part of an invoice from its customer row; a buyer without NPWP has no TIN and is
// named by its other document.
void fillBuyer(Invoice &inv, const ProcSql::Rows &r, int row)
{
    auto text = [&](const char *column) { return r.text(row, QLatin1String(column)).trimmed(); };
    // Without a customer row nothing else of the buyer is filled or checked; the missing customer
    // is the only problem recorded.
    if (text("KodeCust").isEmpty()) {
        inv.problems << QStringLiteral("Customer penjualan ini tidak ada.");
        return;
    }
    const Buyer b{.type = idTypeOf(text("JenisID")),
                  .number = normalisedNumber(idTypeOf(text("JenisID")), text("NoID")),
                  .tku = text("TKU"),
                  .country = text("KodeNegara").toUpper(),
                  .email = text("Email"),
                  .trxCode = text("KodeTransaksi"),
                  .addInfo = text("InfoTambahan"),
                  .facility = text("KodeFasilitas")};
    inv.problems << buyerProblems(b);
    const bool hasTin = b.type == IdType::Npwp;
    inv.trxCode = b.trxCode;
    // Only transaction codes 07 and 08 carry additional info and a facility stamp. For any other
    // code both are written empty, even when the customer row has them.
    const bool withFacility = b.trxCode == u"07" || b.trxCode == u"08";
    inv.addInfo = withFacility ? b.addInfo : QString();
    inv.facilityStamp = withFacility ? b.facility : QString();
    // An NPWP buyer is named by its TIN. Any other document type puts NoTin in BuyerTin and moves
    // the number to BuyerDocumentNumber.
    inv.buyerTin = hasTin ? b.number : NoTin;
    inv.buyerDocument = buyerDocument(b.type);
    inv.buyerCountry = b.country;
    inv.buyerDocumentNumber = hasTin ? QString() : b.number;
    inv.buyerName = text("NamaCust");
    inv.buyerAddress = joinedAddress(text("Alamat"), text("Kota"));
    inv.buyerEmail = b.email;
    // IDTKU is the number, for NPWP or NIK only and NoTin otherwise, followed by the TKU.
    inv.buyerIdtku = (b.type == IdType::Npwp || b.type == IdType::Nik ? b.number : NoTin) + b.tku;
    if (inv.buyerName.isEmpty()) inv.problems << QStringLiteral("Nama pembeli kosong.");
    if (inv.buyerAddress.isEmpty()) inv.problems << QStringLiteral("Alamat pembeli kosong.");
    // The length limit applies to the joined address and city after trimming.
    if (inv.buyerAddress.size() > MaxText) inv.problems << QStringLiteral("Alamat dan kota pembeli lebih dari %1 karakter.").arg(MaxText);
}

void addLine(Invoice &inv, const ProcSql::Rows &r, int row, const VatRule &rule)
{
    const QString code = r.text(row, QStringLiteral("KodeBrgJadi")).trimmed();
    // Each line problem is prefixed with its Urut and code, e.g. "Baris 3 (A01): ".
    const QString where = QStringLiteral("Baris %1 (%2): ").arg(r.integer(row, QStringLiteral("Urut"))).arg(code);
    const QString name = r.text(row, QStringLiteral("NamaBrg")).trimmed();
    if (name.isEmpty()) inv.problems << where + QStringLiteral("barang tidak ada atau tanpa nama.");
    Line names{.opt = r.text(row, QStringLiteral("JenisPajak")).trimmed().toUpper(),
               .code = r.text(row, QStringLiteral("KodePajak")).trimmed(),
               .name = name};
    for (const QString &p : {checkGoodsOrService(names.opt), checkGoodsCode(names.code)})
        if (!p.isEmpty()) inv.problems << where + p;
    // A unit the mapping does not name is "other"; a mapped one must carry a valid code.
    const QString mapped = r.text(row, QStringLiteral("KodeSatuan")).trimmed().toUpper();
    names.unit = mapped.isEmpty() ? OtherUnitCode : mapped;
    if (const QString p = checkUnitCode(names.unit); !p.isEmpty())
        inv.problems << where + QStringLiteral("satuan %1: ").arg(r.text(row, QStringLiteral("Satuan")).trimmed()) + p;
    // PPn and Disc are header columns repeated on every row, so each line gets its sale's
    // inclusive flag and document discount.
    inv.lines << lineFigures({.harga = r.decimal(row, QStringLiteral("Harga")),
                              .qnt = r.decimal(row, QStringLiteral("Qnt")),
                              .discRp = r.decimal(row, QStringLiteral("DiscRp")),
                              .docDiscPercent = r.decimal(row, QStringLiteral("Disc")),
                              .inclusive = r.text(row, QStringLiteral("PPn")).trimmed().toUpper() == u"I",
                              .luxury = r.integer(row, QStringLiteral("Mewah")) != 0,
                              .rule = rule},
                             names);
}

// Control characters other than tab and line breaks have no place in an XML 1.0 file.
QByteArray xmlText(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    for (QChar ch : text)
        if (ch >= QChar(0x20) || ch == u'\t' || ch == u'\n' || ch == u'\r') clean += ch;
    return clean.toUtf8();
}

class Writer {
public:
    // Writer writes into an in-memory buffer. If either the buffer or the writer cannot be
    // created, bad_alloc is thrown.
    Writer() : m_buffer(xmlBufferCreate()), m_writer(xmlNewTextWriterMemory(m_buffer, 0))
    {
        if (!m_buffer || !m_writer) throw std::bad_alloc();
        xmlTextWriterSetIndent(m_writer, 1);
        xmlTextWriterSetIndentString(m_writer, BAD_CAST "  ");
    }
    ~Writer()
    {
        // After finish() the writer has already been freed and set to null, so only the buffer is
        // left to free.
        if (m_writer) xmlFreeTextWriter(m_writer);
        xmlBufferFree(m_buffer);
    }
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    // Every library call passes through check(), which turns a negative return into runtime_error,
    // so a partly written document is never returned.
    void start(const char *name) { check(xmlTextWriterStartElement(m_writer, BAD_CAST name)); }
    void end() { check(xmlTextWriterEndElement(m_writer)); }
    void attribute(const char *name, const char *value) { check(xmlTextWriterWriteAttribute(m_writer, BAD_CAST name, BAD_CAST value)); }
    void element(const char *name, const QString &value)
    {
        // The text is cleaned and converted to UTF-8 first; the library escapes markup characters
        // such as < and & itself.
        const QByteArray text = xmlText(value);
        check(xmlTextWriterWriteElement(m_writer, BAD_CAST name, BAD_CAST text.constData()));
    }
    void element(const char *name, const Decimal &value) { element(name, number(value)); }
    void startDocument() { check(xmlTextWriterStartDocument(m_writer, "1.0", "UTF-8", nullptr)); }
    QByteArray finish()
    {
        check(xmlTextWriterEndDocument(m_writer));
        xmlFreeTextWriter(m_writer);   // flushes into the buffer
        m_writer = nullptr;
        // The buffer's bytes are copied into the QByteArray, so the result stays valid after the
        // destructor frees the buffer.
        return QByteArray(reinterpret_cast<const char *>(xmlBufferContent(m_buffer)), xmlBufferLength(m_buffer));
    }

private:
    static void check(int rc)
    {
        if (rc < 0) throw std::runtime_error("XML writer failed");
    }
    xmlBufferPtr m_buffer;
    xmlTextWriterPtr m_writer;
};

// Elements are written in the fixed order the import expects; elements without data, such as
// CustomDoc, are still written, empty.
void writeInvoice(Writer &w, const Seller &seller, const Invoice &inv)
{
    w.start("TaxInvoice");
    w.element("TaxInvoiceDate", inv.date.toString(QStringLiteral("yyyy-MM-dd")));
    w.element("TaxInvoiceOpt", QStringLiteral("Normal"));
    w.element("TrxCode", inv.trxCode);
    w.element("AddInfo", inv.addInfo);
    w.element("CustomDoc", QString());
    w.element("CustomDocMonthYear", QString());
    w.element("RefDesc", inv.noBukti);
    w.element("FacilityStamp", inv.facilityStamp);
    w.element("SellerIDTKU", seller.idtku());
    w.element("BuyerTin", inv.buyerTin);
    w.element("BuyerDocument", inv.buyerDocument);
    w.element("BuyerCountry", inv.buyerCountry);
    w.element("BuyerDocumentNumber", inv.buyerDocumentNumber);
    w.element("BuyerName", inv.buyerName);
    w.element("BuyerAdress", inv.buyerAddress);
    w.element("BuyerEmail", inv.buyerEmail);
    w.element("BuyerIDTKU", inv.buyerIdtku);
    w.start("ListOfGoodService");
    for (const Line &l : inv.lines) {
        w.start("GoodService");
        w.element("Opt", l.opt);
        w.element("Code", l.code);
        w.element("Name", l.name);
        w.element("Unit", l.unit);
        w.element("Price", l.price);
        w.element("Qty", l.qty);
        w.element("TotalDiscount", l.totalDiscount);
        w.element("TaxBase", l.taxBase);
        w.element("OtherTaxBase", l.otherTaxBase);
        w.element("VATRate", l.vatRate);
        w.element("VAT", l.vat);
        w.element("STLGRate", l.stlgRate);
        w.element("STLG", l.stlg);
        w.end();
    }
    w.end();
    w.end();
}

} // namespace

// Rounds first and then prints two places, so 1500 becomes "1500.00".
QString number(const Decimal &value) { return value.round(2).toString(2); }

Line lineFigures(const LineInput &in, Line names)
{
    const Decimal gross = in.qnt * in.harga;
    const Decimal lineDiscount = in.qnt * in.discRp;
    // The document percentage applies to what is left after the line discounts. Example: 10 units
    // at 1000 with 50 off each give gross 10000 and line discount 500; a 10% document discount
    // adds 9500 x 10 / 100 = 950, so the discount is 1450.
    Decimal discount = lineDiscount + (gross - lineDiscount) * in.docDiscPercent / Decimal(100);
    Decimal price = in.harga;
    // With VAT-inclusive prices both the unit price and the discount are taken back to VAT-free
    // amounts, so the tax base below is VAT-free too.
    if (in.inclusive) {
        price = in.rule.withoutVat(price, in.luxury);
        discount = in.rule.withoutVat(discount, in.luxury);
    }
    Line l = std::move(names);
    l.price = price.round(2);
    l.qty = in.qnt.round(2);
    l.totalDiscount = discount.round(2);
    // Built from the already rounded price, quantity and discount, so the file's figures agree
    // with each other: 1000.00 x 10.00 - 1450.00 = 8550.00.
    l.taxBase = (l.price * l.qty - l.totalDiscount).round(2);
    l.otherTaxBase = in.rule.otherBase(l.taxBase, in.luxury).round(2);
    l.vatRate = in.rule.rate;
    // VAT is charged on the other tax base, not on the tax base.
    l.vat = in.rule.vatOf(l.otherTaxBase).round(2);
    return l;
}

Decimal Invoice::lineVat() const
{
    Decimal sum;
    for (const Line &l : lines) sum += l.vat;
    return sum;
}

Seller readSeller(Connection &c)
{
    // Only the first parameter row is read. With none, TIN and TKU stay empty and the checks below
    // report them.
    const ProcSql::Rows r = ProcSql::select(c, QStringLiteral("select NPWP16, TKU from dbparameterPPN"));
    Seller s;
    if (!r.isEmpty()) {
        s.tin = normalisedNumber(IdType::Npwp, r.text(0, QStringLiteral("NPWP16")));
        s.tku = r.text(0, QStringLiteral("TKU")).trimmed();
    }
    for (const QString &p : {checkFirmNpwp(s.tin), checkTku(s.tku)})
        if (!p.isEmpty()) s.problems << p + QStringLiteral(" (Setting Faktur Pajak)");
    return s;
}

QList<Invoice> readInvoices(Connection &c, int month, int year)
{
    const ProcSql::Rows r = ProcSql::select(c, invoiceSql().join(u' '), {month, year});
    QList<Invoice> out;
    // The rule is replaced at each new sale from that sale's first row and kept for the sale's
    // later lines.
    VatRule rule;
    for (int row = 0; row < r.size(); ++row) {
        const QString noBukti = r.text(row, QStringLiteral("NoBukti")).trimmed();
        // Rows are ordered by date and then number, so a sale's rows are adjacent and comparing
        // with the last invoice is enough.
        if (out.isEmpty() || out.last().noBukti != noBukti) {
            Invoice inv;
            inv.noBukti = noBukti;
            inv.date = r.dateTime(row, QStringLiteral("Tanggal")).date();
            inv.storedVat = r.decimal(row, QStringLiteral("PPnRp"));
            fillBuyer(inv, r, row);
            rule = keptVatRule(salesDocument(), r, row);
            out << inv;
        }
        // A sale without lines gives one row with a null Urut; it creates the invoice but no line,
        // and the loop below flags it.
        if (r.value(row, QStringLiteral("Urut")).isNull()) continue;
        addLine(out.last(), r, row, rule);
    }
    for (Invoice &inv : out)
        if (inv.lines.isEmpty()) inv.problems << QStringLiteral("Penjualan tanpa barang.");
    return out;
}

QList<Invoice> onlyNumbers(const QList<Invoice> &invoices, const QSet<QString> &numbers)
{
    QList<Invoice> out;
    for (const Invoice &inv : invoices)
        if (numbers.contains(inv.noBukti)) out << inv;
    return out;
}

QByteArray xml(const Seller &seller, const QList<Invoice> &invoices)
{
    Writer w;
    w.startDocument();
    w.start("TaxInvoiceBulk");
    w.attribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    w.attribute("xsi:noNamespaceSchemaLocation", "TaxInvoice.xsd");
    w.element("TIN", seller.tin);
    w.start("ListOfTaxInvoice");
    for (const Invoice &inv : invoices) writeInvoice(w, seller, inv);
    w.end();
    w.end();
    return w.finish();
}

QStringList fileNames(const QString &path, int invoiceCount)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("xml") : info.suffix();
    const QString stem = info.path() + u'/' + info.completeBaseName();
    // Example: "/out/a" with 2500 invoices gives "/out/a.xml", "/out/a-2.xml" and "/out/a-3.xml",
    // because the loop stops once (part - 1) x 1000 reaches the count.
    QStringList names{info.suffix().isEmpty() ? path + QStringLiteral(".xml") : path};
    for (int part = 2; (part - 1) * InvoicesPerFile < invoiceCount; ++part)
        names << QStringLiteral("%1-%2.%3").arg(stem).arg(part).arg(suffix);
    return names;
}

QString write(const QString &path, const Seller &seller, const QList<Invoice> &invoices, QStringList *written)
{
    // Every problem of the seller and of every invoice is collected before any file is touched, so
    // one problem keeps all files unwritten.
    QStringList problems = seller.problems;
    for (const Invoice &inv : invoices)
        if (!inv.problems.isEmpty()) problems << inv.noBukti + QStringLiteral(": ") + inv.problems.join(QStringLiteral(" "));
    if (invoices.isEmpty()) problems << QStringLiteral("Tidak ada penjualan ber-PPN untuk diekspor.");
    if (!problems.isEmpty()) return problems.join(u'\n');
    const QStringList names = fileNames(path, int(invoices.size()));
    // File k holds invoices k x 1000 up to k x 1000 + 999. QSaveFile commits each file whole, but
    // files committed before a failing one stay written.
    for (int part = 0; part < names.size(); ++part) {
        QSaveFile file(names[part]);
        if (!file.open(QIODevice::WriteOnly) || file.write(xml(seller, invoices.mid(part * InvoicesPerFile, InvoicesPerFile))) < 0
            || !file.commit())
            return QStringLiteral("File %1 tidak dapat ditulis: %2").arg(names[part], file.errorString());
    }
    if (written) *written = names;
    return {};
}

}

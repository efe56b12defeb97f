/*
 * Builds the printed papers of a sale (delivery note, invoice and packing list), the SQL whose
 * rows they print, and the firm texts read from dbkoneksi. Each builder starts from a4(), which
 * points the report at the caller's rows, then adds header, detail and summary bands from shared
 * helpers. The delivery note and packing list share addDeliveryHeader and addDeliveryFooter.
 * Labels created empty carry names (FirmName, CityDate, Signatory and so on), and each builder
 * calls fillFirm only after all its bands are added. The quantity column is a named label that a
 * beforePrint hook rewrites for each row, not a bound field.
 */
#include "data/prints/SalesPrints.h"

#include "data/procedures/ItemKindCase.h"
#include "platform/core/Format.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/report/ReportFormat.h"

using report::Band;
using report::Element;

namespace {

// A4 with 7 mm margins: 196 mm to print on.
constexpr double Width = 196;
// The customer block starts 110 mm from the left and is 86 mm wide (Width - RightColumn). The
// firm's lines on the left stop at RightColumn - 4, which is 106 mm.
constexpr double RightColumn = 110;
// Names of labels that are laid out empty and given their text later by fillFirm, by invoice() or
// by the detail hook.
const QString FirmName = QStringLiteral("FirmName");
const QString FirmAddress = QStringLiteral("FirmAddress");
const QString PhoneLine = QStringLiteral("PhoneLine");
const QString CityDate = QStringLiteral("CityDate");
const QString Signatory = QStringLiteral("Signatory");
const QString DueDate = QStringLiteral("DueDate");
const QString QntText = QStringLiteral("QntText");

// Where VAT is charged on an other tax base (ordinary goods from 2025), the invoice says on what:
// "DPP Nilai Lain 11/12 : 916.666,67   PPN 12 %". Empty where the base is the price.
QString otherBaseLine(const DataSet &rows)
{
    // There is no line when there are no rows, or when the row set has no DPPLain column at all.
    // The header fields read here repeat on every line of the sale, so the current row is enough.
    if (rows.isEmpty() || !rows.hasField(QStringLiteral("DPPLain"))) { return {}; }
    const Decimal dpp = rows.fieldByName(QStringLiteral("DPP")).asDecimal();
    const Decimal other = rows.fieldByName(QStringLiteral("DPPLain")).asDecimal();
    // Equal bases mean the VAT is charged on the price itself, so the invoice prints nothing
    // extra.
    if (other == dpp) { return {}; }
    return QStringLiteral("DPP Nilai Lain %1/%2 : %3   PPN %4 %")
        .arg(rows.fieldByName(QStringLiteral("DppPembilang")).asInteger())
        .arg(rows.fieldByName(QStringLiteral("DppPenyebut")).asInteger())
        .arg(formatNumber(other, 2), formatNumber(rows.fieldByName(QStringLiteral("TarifPPN")).asDecimal(), 0));
}

// The firm's telephone and fax line, left out while no telephone is set.
QString phoneLine(const FirmPrintTexts &firm)
{
    return firm.phone.isEmpty() ? QString() : QStringLiteral("Telp. / Fax : ") + firm.phone;
}

// What the customer pays into, line by line; see invoice() in the header for the rule.
QStringList bankAccountLines(const FirmPrintTexts &firm)
{
    // When neither a bank nor an account number is set, even the holder line is left out. Example:
    // no bank, account "123" and no holder give "No. Rekening : 123" and then "Atas Nama : "
    // followed by the firm's name.
    if (firm.bankName.isEmpty() && firm.accountNumber.isEmpty()) { return {}; }
    QStringList lines;
    if (!firm.bankName.isEmpty()) { lines << QStringLiteral("Bank : ") + firm.bankName; }
    if (!firm.accountNumber.isEmpty()) { lines << QStringLiteral("No. Rekening : ") + firm.accountNumber; }
    lines << QStringLiteral("Atas Nama : ") + (firm.accountHolder.isEmpty() ? firm.name : firm.accountHolder);
    return lines;
}

// A credit sale is due its credit days after its date, as the due-date list counts it.
QString dueDateText(const DataSet &rows, const QString &remark)
{
    // With no rows the due text stays empty. Tipe is trimmed and upper-cased before the
    // comparison, so any value other than "K" prints "Tunai".
    QString due;
    if (!rows.isEmpty()) {
        const QDate sold = rows.fieldByName(QStringLiteral("Tanggal")).asDateTime().date();
        const bool credit = rows.fieldByName(QStringLiteral("Tipe")).asString().trimmed().toUpper() == u"K";
        due = credit ? report::formatDay(sold.addDays(rows.fieldByName(QStringLiteral("Hari")).asInteger())) : QStringLiteral("Tunai");
    }
    // A blank remark adds nothing; otherwise the trimmed remark follows the due text after " - ".
    return remark.trimmed().isEmpty() ? due : due + QStringLiteral(" - ") + remark.trimmed();
}

QString cityDate(const FirmPrintTexts &firm, const QString &date)
{
    // Without a city only the date prints, with no leading comma.
    return firm.city.isEmpty() ? date : firm.city + QStringLiteral(", ") + date;
}

// Sets 7 mm margins on every side. The report keeps a pointer to `rows`, not a copy, which is why
// the rows must outlive it.
report::Report a4(const DataSet &rows)
{
    report::Report r;
    r.page.margins = {7, 7, 7, 7};
    r.data = &rows;
    return r;
}

// The customer block on the right of the header: city and date, addressee, phone.
void addCustomerBlock(Band &band, double y)
{
    // Offsets from `y`: city and date at 0, the caption at 6, the name at 11, a two-line address
    // at 16, the city at 26 and the phone at 32. Both callers pass 0, so the block ends at 37,
    // above the title row at 46.
    band.add(Element::label(QString(), {RightColumn, y, Width - RightColumn, 5}).named(CityDate).size(9))
        .add(Element::label(QStringLiteral("Kepada Yth. :"), {RightColumn, y + 6, 40, 5}).size(9))
        .add(Element::field(QStringLiteral("NAMACUST"), {RightColumn, y + 11, Width - RightColumn, 5}).size(9).bold())
        .add(Element::field(QStringLiteral("ALAMAT"), {RightColumn, y + 16, Width - RightColumn, 10}).wrap())
        .add(Element::field(QStringLiteral("KOTA"), {RightColumn, y + 26, Width - RightColumn, 5}).size(9).underline())
        .add(Element::label(QStringLiteral("No. Telp. :"), {RightColumn, y + 32, 18, 5}).size(9))
        .add(Element::field(QStringLiteral("telpon"), {RightColumn + 18, y + 32, Width - RightColumn - 18, 5}).size(9));
}

// x and width are millimetres from the left margin. addTitleRow centres every title whatever
// `align` holds.
struct Column {
    QString title;
    double x, width;
    report::Align align = report::Align::Left;
};

// The shaded, ruled title row at `y`.
void addTitleRow(Band &band, double y, const QList<Column> &columns)
{
    // A grey box 7 mm high across the whole width. Each title is inset 1 mm on both sides, and a
    // vertical rule marks each column's left edge except the one at 0.
    band.add(Element::box({0, y, Width, 7}, QColor(225, 225, 225)));
    for (const Column &c : columns) {
        band.add(Element::label(c.title, {c.x + 1, y + 1, c.width - 2, 5}).bold().align(report::Align::Center));
        if (c.x > 0) { band.add(Element::vLine(c.x, y, 7)); }
    }
}

// The delivery note's header, also the packing list's: firm, title, note number, customer.
void addDeliveryHeader(report::Report &r, const QString &title, const QList<Column> &columns)
{
    Band &h = r.pageHeader;
    // The title row sits at 46 and is 7 mm high, which leaves 0.4 mm below it.
    h.height = 53.4;
    h.add(Element::label(QString(), {0, 0, RightColumn - 4, 8}).named(FirmName).size(16).bold())
        .add(Element::label(QString(), {0, 8.5, RightColumn - 4, 4.5}).named(FirmAddress).size(9))
        .add(Element::label(QString(), {0, 13, RightColumn - 4, 5}).named(PhoneLine).size(10).bold())
        .add(Element::label(title, {0, 18, 70, 7}).size(14).underline())
        .add(Element::label(QStringLiteral("No. : "), {0, 27, 12, 6}).size(11).bold())
        .add(Element::field(QStringLiteral("NOSJLN"), {12, 27, 60, 6}).size(11).bold());
    // The customer block sits at the top, level with the firm's lines, which end 4 mm short of
    // RightColumn.
    addCustomerBlock(h, 0);
    addTitleRow(h, 46, columns);
}

// Note, vehicle and the four signatures of the delivery note and the packing list, from `y`.
void addDeliveryFooter(Band &band, double y)
{
    // All offsets are relative to `y`. The delivery note passes 0; the packing list passes 7 to
    // keep its totals row above the rule.
    band.add(Element::hLine(0, y + 1, Width))
        .add(Element::label(QStringLiteral("NB : Claim barang dapat dilayani max 1 bulan dari tanggal pengiriman"),
                            {0, y + 3, 130, 5}).size(9))
        .add(Element::label(QString(), {130, y + 9, Width - 130, 5}).named(FirmName).bold().center())
        .add(Element::label(QStringLiteral("No. Kendaraan :"), {0, y + 10, 60, 5}))
        .add(Element::label(QStringLiteral("Oleh :"), {0, y + 16, 60, 5}));
    const QStringList captions{QStringLiteral("Disetujui,"), QStringLiteral("Dikeluarkan,"), QStringLiteral("Pengirim,"),
                               QStringLiteral("Diterima,")};
    for (int i = 0; i < captions.size(); ++i) {
        // Four 49 mm columns fill the 196 mm width exactly. Each signature rule is 41 mm long and
        // inset 4 mm in its column.
        const double x = i * 49;
        band.add(Element::label(captions[i], {x, y + 26, 49, 5}).center())
            .add(Element::hLine(x + 4, y + 50, 41));
    }
    // The signatory's name prints under the first column, "Disetujui,". The print time is laid out
    // hidden.
    band.add(Element::label(QString(), {0, y + 51, 49, 5}).named(Signatory).center())
        .add(Element::printDateTime({0, y + 58, 40, 4}).size(7).hidden());
}

// Each builder calls this last, after its header and footer labels exist.
void fillFirm(report::Report &r, const FirmPrintTexts &firm, const QString &cityAndDate)
{
    r.setText(FirmName, firm.name);
    r.setText(FirmAddress, firm.address);
    r.setText(PhoneLine, phoneLine(firm));
    r.setText(CityDate, cityAndDate);
    r.setText(Signatory, firm.signatory);
}

// The detail band's quantity, formatted from `field` as each line prints.
Element quantity(double x, double width)
{
    // The label is created empty and named QntText so that quantityHook can set its text for each
    // line.
    return Element::label(QString(), {x, 0.6, width, 5}).named(QntText).right();
}
report::BandHook quantityHook(const QString &field)
{
    // The field name is captured by value, so the hook stays valid after the caller's string is
    // gone.
    return [field](report::BandPrint &p) { p.setText(QntText, printedQuantity(p.value(field))); };
}

} // namespace

FirmPrintTexts readFirmPrintTexts(Connection &c)
{
    // Only the first row of dbkoneksi is used; koneksi1 to koneksi8 fill the fields in order,
    // trimmed. An empty table gives all-empty texts.
    Query q(c);
    q.add(QStringLiteral("select * from dbkoneksi"));
    q.open();
    if (q.isEmpty()) { return {}; }
    const auto column = [&q](int i) { return q.fieldByName(QStringLiteral("koneksi%1").arg(i)).asString().trimmed(); };
    return {.name = column(1), .address = column(2), .city = column(3), .phone = column(4), .signatory = column(5),
            .bankName = column(6), .accountNumber = column(7), .accountHolder = column(8)};
}

QString printedQuantity(const QVariant &value)
{
    // Example: 12 prints with no decimals and 2.5 with two, each formatted by formatNumber.
    const Decimal q = Decimal::fromVariant(value);
    return formatNumber(q, q.hasFraction() ? 2 : 0);
}

QStringList saleLineColumns(const QString &last)
{
    // Example with Qnt 10, Harga 1000, DiscRp 100 and a.disc 5: jumlah is 10000 and the line
    // discount is 1000. 5 % of the remaining 9000 is 450, so diskon is 1450 and Total is 8550.
    // `last` is appended right after "As Total" with no separator.
    return {QStringLiteral("Select a.*,b.*,b.kodebrgjadi as kodebrg,"),
            itemKindCase("b.JENISBRG", "f.NAMABRG", "e.NamaBrgRakit1", "d.NamaBrgJadi", "namabrg") + u',',
            QStringLiteral(" c.*,(b.Qnt*b.Harga) as jumlah,"),
            QStringLiteral(" (b.Qnt*b.DiscRp)+(((b.Qnt*b.Harga)-(b.Qnt*b.DiscRp))*a.disc/100) as diskon,"),
            QStringLiteral(" ((b.Qnt*b.Harga)-(b.Qnt*b.DiscRp)-(((b.Qnt*b.Harga)-(b.Qnt*b.DiscRp))*a.disc/100)) As Total") + last};
}

const QStringList &salePrintSql()
{
    // Built once on first use. The query starts from dbJualdet, so there is one row per sale line.
    // The left joins keep lines whose item or customer row is missing; their names come back null.
    static const QStringList sql = saleLineColumns(QString()) + QStringList{
        QStringLiteral(" from dbJualdet b"),
        QStringLiteral("   left outer join dbJual a on a.nobukti=b.nobukti"),
        QStringLiteral("   left outer join dbbarangjadi d on b.kodebrgjadi=d.kodebrgjadi"),
        QStringLiteral("   left outer join dbbarangrakit1 e on b.kodebrgjadi=e.kodebrgrakit1"),
        QStringLiteral("   left outer join dbbarang f on b.kodebrgjadi=f.kodebrg"),
        QStringLiteral("   left outer join dbcustomer c on a.kodecust=c.kodecust"),
        QStringLiteral(" where  b.nobukti=:0"),
        QStringLiteral(" order by b.kodebrgjadi")};
    return sql;
}

report::Report deliveryNote(const DataSet &rows, const FirmPrintTexts &firm, QDate deliveryDate)
{
    report::Report r = a4(rows);
    // Column widths are 12 + 28 + 34 + 122, which makes up the full 196 mm.
    addDeliveryHeader(r, QStringLiteral("SURAT JALAN"),
                      {{QStringLiteral("No."), 0, 12}, {QStringLiteral("Banyaknya"), 12, 28}, {QStringLiteral("Satuan"), 40, 34},
                       {QStringLiteral("N A M A   B A R A N G"), 74, Width - 74}});
    r.detail.height = 6.6;
    // runningCount numbers the printed lines in order.
    r.detail.add(Element::runningCount({0, 0.6, 10, 5}).right())
        .add(quantity(12, 24))
        .add(Element::field(QStringLiteral("SATUAN"), {42, 0.6, 30, 5}).center())
        .add(Element::field(QStringLiteral("namabrg"), {76, 0.6, Width - 76, 5}));
    r.detail.beforePrint = quantityHook(QStringLiteral("QNT"));
    // 64 mm holds the footer down to the hidden print time, which ends at 62.
    r.summary.height = 64;
    addDeliveryFooter(r.summary, 0);
    // The paper is dated on the delivery date given, not on the sale's own date.
    fillFirm(r, firm, cityDate(firm, report::formatDay(deliveryDate)));
    return r;
}

bool saleCarriesVat(const DataSet &rows)
{
    // Any non-blank ppn value on the sale asks for the VAT invoice; with no rows the answer is
    // false.
    return !rows.isEmpty() && !rows.fieldByName(QStringLiteral("ppn")).asString().trimmed().isEmpty();
}

report::Report invoice(const DataSet &rows, const FirmPrintTexts &firm, const QString &dueRemark, bool withVat)
{
    report::Report r = a4(rows);
    Band &h = r.pageHeader;
    h.height = 53.2;
    h.add(Element::label(QStringLiteral("INVOICE"), {0, 0, 60, 8}).size(16).bold().underline());
    const QList<std::pair<QString, QString>> numbers{{QStringLiteral("No."), QStringLiteral("NOBUKTI")},
                                                     {QStringLiteral("No. SO"), QStringLiteral("NOSO")},
                                                     {QStringLiteral("No. S. J."), QStringLiteral("NOSJLN")},
                                                     {QStringLiteral("Ket."), QStringLiteral("KETERANGAN")}};
    // Rows print at 11, 17, 23 and 29 mm. The fourth (Ket.) is 10 mm tall and wraps, ending at 39,
    // above the title row at 46.
    for (int i = 0; i < numbers.size(); ++i) {
        const double y = 11 + i * 6;
        h.add(Element::label(numbers[i].first, {0, y, 18, 5}).size(9))
            .add(Element::label(QStringLiteral(":"), {18, y, 3, 5}).size(9));
        // At 85 mm wide (RightColumn - 25), the value ends at 106 mm, clear of the customer block.
        Element value = Element::field(numbers[i].second, {21, y, RightColumn - 25, i == 3 ? 10.0 : 5.0}).size(9);
        h.add(i == 0 ? value.bold() : i == 3 ? value.wrap() : value);
    }
    addCustomerBlock(h, 0);
    // Column widths are 10 + 22 + 20 + 78 + 32 + 34, which makes up the full 196 mm.
    addTitleRow(h, 46,
                {{QStringLiteral("No."), 0, 10}, {QStringLiteral("Banyaknya"), 10, 22}, {QStringLiteral("Satuan"), 32, 20},
                 {QStringLiteral("Item"), 52, 78}, {QStringLiteral("Harga Satuan"), 130, 32}, {QStringLiteral("Jumlah"), 162, 34}});
    r.detail.height = 6.1;
    r.detail.add(Element::runningCount({0, 0.5, 8, 5}).right())
        .add(quantity(10, 20))
        .add(Element::field(QStringLiteral("SATUAN"), {33, 0.5, 18, 5}).center())
        .add(Element::field(QStringLiteral("namabrg"), {53, 0.5, 76, 5}))
        .add(Element::field(QStringLiteral("HARGA"), {130, 0.5, 31, 5}).format(QStringLiteral(",0.00")).right())
        .add(Element::field(QStringLiteral("Total"), {162, 0.5, 33, 5}).format(QStringLiteral(",0.00")).right());
    r.detail.beforePrint = quantityHook(QStringLiteral("QNT"));

    Band &f = r.summary;
    f.height = 84;
    f.add(Element::hLine(0, 0.5, Width))
        .add(Element::label(QStringLiteral("JATUH TEMPO : ") + dueDateText(rows, dueRemark), {0, 2, 120, 5}).named(DueDate).size(9));
    // With VAT, DPP prints at 2, PPn at 7.5 and BRUTTO as the grand total at 13. Without VAT the
    // grand total is at 2. The "Grand Total" label and its double rule follow the final `y`.
    double y = 2;
    if (withVat) {
        const QString otherBase = otherBaseLine(rows);
        // The other-base line goes on the left under the due date, at 7.5.
        if (!otherBase.isEmpty()) { f.add(Element::label(otherBase, {0, 7.5, 125, 5}).size(9)); }
        for (const auto &[caption, field] : {std::pair{QStringLiteral("Total"), QStringLiteral("DPP")},
                                             std::pair{QStringLiteral("PPn"), QStringLiteral("PPnRp")}}) {
            f.add(Element::label(caption, {130, y, 30, 5}))
                .add(Element::field(field, {162, y, 33, 5}).format(QStringLiteral(",0.00")).right());
            y += 5.5;
        }
        f.add(Element::field(QStringLiteral("BRUTTO"), {162, y, 33, 5}).format(QStringLiteral(",0.00")).right().bold());

    } else {
        // Without VAT the grand total is the sum of every line's Total over the whole report.
        f.add(Element::sum(QStringLiteral("Total"), {162, y, 33, 5}).over(Element::ReportScope).format(QStringLiteral(",0.00")).right().bold());
    }
    f.add(Element::label(QStringLiteral("Grand Total"), {130, y, 30, 5}).bold())
        .add(Element::hLine(162, y + 5.5, 34))
        .add(Element::hLine(162, y + 6.3, 34));
    // The firm under its name, the signature space, then where to pay.
    f.add(Element::label(QStringLiteral("Tanda Terima,"), {0, 22, 50, 5}).center())
        .add(Element::label(QString(), {130, 22, Width - 130, 5}).named(FirmName).bold().center())
        .add(Element::label(QString(), {130, 27, Width - 130, 7}).named(FirmAddress).size(8).wrap().center())
        .add(Element::label(QString(), {130, 34, Width - 130, 4}).named(PhoneLine).size(8).center())
        .add(Element::hLine(4, 52, 42))
        .add(Element::hLine(134, 52, Width - 138))
        .add(Element::label(QString(), {130, 53, Width - 130, 5}).named(Signatory).center());
    // At most three payment lines, at 64.5, 69 and 73.5; the last ends at 78, just above "Tanggal
    // Cetak" at 79.
    const QStringList payTo = bankAccountLines(firm);
    if (!payTo.isEmpty()) { f.add(Element::label(QStringLiteral("Pembayaran di alamatkan"), {0, 60, 100, 5}).size(9)); }
    for (int i = 0; i < payTo.size(); ++i) { f.add(Element::label(payTo[i], {0, 64.5 + i * 4.5, 130, 4.5}).size(9).bold()); }
    f.add(Element::label(QStringLiteral("Tanggal Cetak :"), {0, 79, 20, 4}).size(7))
        .add(Element::printDateTime({20, 79, 40, 4}).size(7));
    // The invoice is dated on the sale's TANGGAL from the current row. With no rows the date is
    // left empty.
    const QString date = rows.isEmpty() ? QString() : report::formatDay(rows.fieldByName(QStringLiteral("TANGGAL")).asDateTime().date());
    fillFirm(r, firm, cityDate(firm, date));
    return r;
}

const QStringList &packingListSql()
{
    // The rows are ordered by urut and then by item code. The item's name comes back as
    // namabrgjadi for every item kind.
    static const QStringList sql{
        QStringLiteral("select a.*,") + itemKindCase("a.JENISBRG", "d.NAMABRG", "c.NamaBrgRakit1", "b.NamaBrgJadi", "namabrgjadi"),
        QStringLiteral("from dbjualpackinglist a"),
        QStringLiteral("  left outer join dbbarangjadi b on a.kodebrgjadi=b.kodebrgjadi"),
        QStringLiteral("  left outer join dbbarangrakit1 c on a.kodebrgjadi=c.kodebrgrakit1"),
        QStringLiteral("  left outer join dbbarang d on a.kodebrgjadi=d.kodebrg"),
        QStringLiteral("where a.nobukti=:0"),
        QStringLiteral("order by a.urut,a.kodebrgjadi")};
    return sql;
}

const QStringList &packingListPrintSql()
{
    // Adds the sale (c.*) and customer (d.*) columns that the shared delivery header prints, such
    // as NOSJLN and NAMACUST.
    static const QStringList sql{
        QStringLiteral("select a.*,") + itemKindCase("a.JENISBRG", "f.NAMABRG", "e.NamaBrgRakit1", "b.NamaBrgJadi", "namabrgjadi") + u',',
        QStringLiteral("c.*,d.* "),
        QStringLiteral("from dbjualpackinglist a"),
        QStringLiteral("  left outer join dbbarangjadi b on a.kodebrgjadi=b.kodebrgjadi"),
        QStringLiteral("  left outer join dbbarangrakit1 e on a.kodebrgjadi=e.kodebrgrakit1"),
        QStringLiteral("  left outer join dbbarang f on a.kodebrgjadi=f.kodebrg"),
        QStringLiteral("  left outer join dbjual c on a.nobukti=c.nobukti"),
        QStringLiteral("  left outer join dbcustomer d on c.kodecust=d.kodecust"),
        QStringLiteral("where a.nobukti=:0"),
        QStringLiteral("order by a.urut,a.kodebrgjadi")};
    return sql;
}

report::Report packingList(const DataSet &rows, const FirmPrintTexts &firm, QDate date)
{
    report::Report r = a4(rows);
    // Column widths are 22 + 42 + 82 + 22 + 28, which makes up the full 196 mm.
    addDeliveryHeader(r, QStringLiteral("PACKING LIST"),
                      {{QStringLiteral("JML"), 0, 22}, {QStringLiteral("PACK"), 22, 42}, {QStringLiteral("ITEM"), 64, 82},
                       {QStringLiteral("ISI"), 146, 22}, {QStringLiteral("TOTAL"), 168, Width - 168}});
    r.detail.height = 6.6;
    // Pack counts, content and totals print through the field format, not through the quantity
    // hook.
    r.detail.add(Element::field(QStringLiteral("QNT"), {0, 0.6, 20, 5}).format(QStringLiteral(",0.")).right())
        .add(Element::field(QStringLiteral("PACK"), {24, 0.6, 40, 5}))
        .add(Element::field(QStringLiteral("namabrgjadi"), {66, 0.6, 80, 5}))
        .add(Element::field(QStringLiteral("ISI"), {146, 0.6, 20, 5}).format(QStringLiteral(",0.")).right())
        .add(Element::field(QStringLiteral("TOTAL"), {168, 0.6, Width - 169, 5}).format(QStringLiteral(",0.")).right());
    Band &f = r.summary;
    f.height = 72;
    f.add(Element::hLine(0, 0.5, Width))
        .add(Element::sum(QStringLiteral("QNT"), {0, 1.5, 20, 5}).over(Element::ReportScope).format(QStringLiteral(",0.")).right().bold())
        .add(Element::field(QStringLiteral("PACK"), {24, 1.5, 40, 5}))
        .add(Element::sum(QStringLiteral("TOTAL"), {168, 1.5, Width - 169, 5}).over(Element::ReportScope).format(QStringLiteral(",0.")).right().bold());
    // The footer is offset by 7 and ends near 69, within the 72 mm band.
    addDeliveryFooter(f, 7);
    fillFirm(r, firm, cityDate(firm, report::formatDay(date)));
    return r;
}

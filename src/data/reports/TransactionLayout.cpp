// The transaction report layouts: one definition per family and ordering (group key, header
// lines, columns), laid into bands by one builder.
#include "data/reports/TransactionLayout.h"

#include "data/procedures/ReportProcedures.h"
#include "data/reports/ReportRows.h"
#include "platform/db/DataSet.h"

namespace reports {

using report::Align;
using report::Band;
using report::Element;
using report::PageSetup;

namespace {

// Heights in mm of a group header row, the grey column-title bar and a detail line.
constexpr double HeaderLine = 5;
constexpr double TitleBar = 5.5;
constexpr double DetailLine = 4.5;
constexpr double LabelWidth = 24;
constexpr double KeyWidth = 32;   // the code of a group's key, before its name
const QColor Silver(192, 192, 192);
// Detail fields that carry this name print on a document's first line only; the oncePerRun hook
// hides them on the later lines.
const QString OnceElement = QStringLiteral("oncePerDocument");
const QString DateFormat = QStringLiteral("dd/mm/yyyy");

// A field of a group header, after its label; without a label it prints alone in bold.
struct HeaderField {
    QString label;
    QString field{};
    QString format{};
    bool printDate = false;   // the printing date instead of a field
};

// Everything the builder needs for one family and ordering. definitionOf fills it and
// transactionLayout lays it into bands.
struct LayoutDef {
    PageSetup page;
    QString groupField;
    QList<QList<HeaderField>> header;   // rows of the group header, above the column titles
    QList<ListColumn> columns;
    // Label of the final sum row. The trading list per document uses "TOTAL" instead.
    QString grandTotal = QStringLiteral("GRAND TOTAL");
    bool totals = true;
    // Per controller: the title lines head every page, each group starts a page and a thin rule
    // closes each document.
    bool titleOnEveryPage = false;
};

// Letter portrait with 6.35 mm top and bottom margins; only the left and right margins vary by
// ordering.
PageSetup letter(double left, double right = 2.54)
{
    return {.paper = report::Paper::Letter, .orientation = report::Orientation::Portrait,
            .margins = {.left = left, .top = 6.35, .right = right, .bottom = 6.35}};
}

PageSetup pageOf(int ordering)
{
    switch (ordering) {
    // Per document takes a 31.75 mm left margin and a 6.35 mm right one. Every other ordering uses
    // the 2.54 mm right default.
    case ReportOrdering::NoBukti: return letter(31.75, 6.35);
    case ReportOrdering::Barang: return letter(7.86);
    case ReportOrdering::Partner: return letter(7.78);
    case ReportOrdering::Controller: return letter(25.78);
    // Per date, and any ordering not listed, lands here.
    default: return letter(7.32);
    }
}

// Tags a column's detail field with OnceElement, so the hook can hide it on the document's later
// lines.
ListColumn once(ListColumn c)
{
    c.element = OnceElement;
    return c;
}

// ---- columns ---------------------------------------------------------------------------------

ListColumn tanggal(double width = 18) { return {"Tanggal", "Tanggal", width, DateFormat}; }
ListColumn noBukti(double width = 30) { return {"No Bukti", "NOBUKTI", width}; }
ListColumn kode(double width = 28) { return {"Kode", "KODEBRG", width}; }
ListColumn namaBarang() { return {"Nama Barang", "NamaBrg", 0}; }
ListColumn satuan(double width = 10) { return {"Sat", "SATUAN", width}; }
ListColumn quantity(const QString &title, const QString &field, double width)
{
    // The quantity prints from its text column but is summed from the raw field. For example, QNT
    // prints from QNTShown and its totals add QNT.
    return {title, shownQuantityField(field), width, {}, Align::Right, field};
}
ListColumn qnt(double width = 16) { return quantity("Qnt", "QNT", width); }

QList<ListColumn> tradingColumns(const TransactionLayoutKind &s, int ordering)
{
    const ListColumn harga{"@ Harga", "HARGA", 24, ",0.00", Align::Right};
    const ListColumn jumlah{"Jumlah", "Jumlah", 26, ",0", Align::Right, "Jumlah"};
    // When a reference field is configured, it takes the notes slot at 32 mm; otherwise notes get
    // 35 mm.
    const ListColumn notes = s.reference.field.isEmpty() ? ListColumn{"Keterangan", "keterangan", 35}
                                                         : ListColumn{s.reference.title, s.reference.field, 32};
    const QList<ListColumn> priced{satuan(), harga, qnt(), jumlah};
    switch (ordering) {
    case ReportOrdering::NoBukti:
        // Per document, the group header already shows number, date and partner. The rows
        // therefore carry only item, price, quantity and amount, with wider price and amount
        // columns.
        return {kode(), namaBarang(), {"@ Harga", "HARGA", 28, ",0.00", Align::Right}, qnt(20),
                {"Jumlah", "Jumlah", 32, ",0", Align::Right, "Jumlah"}};
    case ReportOrdering::Barang:
        // Per item, the partner's name takes the leftover width after the fixed columns.
        return QList<ListColumn>{tanggal(), noBukti(), {"Nama " + s.partner.title, s.partner.nameField, 0}, notes} + priced;
    case ReportOrdering::Partner:
        // Per partner, date, number and notes print once per document, while the item name fills
        // the remaining width.
        return QList<ListColumn>{once(tanggal()), once(noBukti()), once(notes), namaBarang()} + priced;
    default: {
        // This covers per date, per controller and any other ordering. partnerCodeByDate shows the
        // partner's code here instead of its name.
        const QString partner = s.partnerCodeByDate ? s.partner.codeField : s.partner.nameField;
        return QList<ListColumn>{once(noBukti()), once({s.partner.title, partner, 35}), once(notes), namaBarang()} + priced;
    }
    }
}

// Production prints one quantity, corrections what came in and what went out.
QList<ListColumn> stockColumns(bool correction, int ordering)
{
    // Corrections get two 22 mm quantity columns; production gets one 20 mm column.
    const QList<ListColumn> quantities = correction ? QList<ListColumn>{quantity("Qnt Masuk", "qntin", 22),
                                                                        quantity("Qnt Keluar", "qntout", 22)}
                                                    : QList<ListColumn>{qnt(20)};
    switch (ordering) {
    case ReportOrdering::NoBukti: return QList<ListColumn>{kode(30), namaBarang(), satuan(15)} + quantities;
    case ReportOrdering::Barang: return QList<ListColumn>{tanggal(22), noBukti(35), satuan(15)} + quantities;
    // Per partner, per date and any other ordering share this set.
    default: return QList<ListColumn>{noBukti(35), namaBarang(), satuan(15)} + quantities;
    }
}

QList<ListColumn> salesOrderColumns(int ordering)
{
    const ListColumn controller{"Controller", "NamaController", 35};
    const ListColumn customer{"Customer", "Namacust", 40};
    // The trailing columns shared by the partner, date and default orderings.
    const QList<ListColumn> tail{namaBarang(), satuan(12), qnt(18)};
    switch (ordering) {
    case ReportOrdering::NoBukti: return {kode(30), namaBarang(), satuan(15), qnt(20)};
    case ReportOrdering::Barang:
        return {tanggal(20), noBukti(32), {"Nama Customer", "Namacust", 0}, {"Controller", "NamaController", 40}, satuan(12),
                qnt(18)};
    case ReportOrdering::Partner: return QList<ListColumn>{once(tanggal(20)), once(noBukti(32)), once(controller)} + tail;
    case ReportOrdering::Tanggal: return QList<ListColumn>{once(noBukti(32)), once(customer), once(controller)} + tail;
    // Per controller, and any ordering not listed, prints date, number and a wider customer column
    // once per document.
    default: return QList<ListColumn>{once(tanggal(20)), once(noBukti(32)), once({"Customer", "Namacust", 45})} + tail;
    }
}

QList<ListColumn> columnsOf(const TransactionLayoutKind &s, int ordering)
{
    switch (s.family) {
    case ReportFamily::Trading: return tradingColumns(s, ordering);
    case ReportFamily::Production: return stockColumns(false, ordering);
    case ReportFamily::Correction: return stockColumns(true, ordering);
    case ReportFamily::SalesOrder: return salesOrderColumns(ordering);
    }
    // A family not listed gets no columns.
    return {};
}

// ---- group headers ---------------------------------------------------------------------------

QList<QList<HeaderField>> documentHeader(const TransactionLayoutKind &s)
{
    const HeaderField number{"No Bukti", "NOBUKTI"};
    const HeaderField date{"Tanggal", "Tanggal", DateFormat};
    const HeaderField notes{"Keterangan", "keterangan"};
    switch (s.family) {
    case ReportFamily::Trading: {
        QList<HeaderField> first{number};
        if (!s.reference.field.isEmpty()) { first << HeaderField{s.reference.title, s.reference.field}; }
        first << HeaderField{s.partner.title, s.partner.nameField};
        // Three header rows: the number with the optional reference and the partner name, then the
        // date, then the notes.
        return {first, {date}, {notes}};
    }
    case ReportFamily::SalesOrder:
        return {{number, {"Customer", "Namacust"}}, {date, {"Controller", "NamaController"}}, {notes}};
    // Production and correction show only the number and the date.
    default: return {{number}, {date}};
    }
}

QList<QList<HeaderField>> headerOf(const TransactionLayoutKind &s, int ordering)
{
    switch (ordering) {
    case ReportOrdering::NoBukti: return documentHeader(s);
    // These pairs have no labels, so addHeaderRow prints code then name side by side, in bold.
    case ReportOrdering::Barang: return {{{"", "KODEBRG"}, {"", "NamaBrg"}}};
    case ReportOrdering::Partner: return {{{"", s.partner.codeField}, {"", s.partner.nameField}}};
    case ReportOrdering::Controller:
        // The second field prints the printing date after its label, not a value of the row.
        return {{{"Controller :", "NamaController"}, {"Tanggal Terbit SO :", {}, DateFormat, true}}};
    // Per date the header shows DayField, the calendar day, which also keys the group.
    default: return {{{"", DayField, DateFormat}}};
    }
}

QString groupFieldOf(const TransactionLayoutKind &s, int ordering)
{
    switch (ordering) {
    case ReportOrdering::NoBukti: return QStringLiteral("NOBUKTI");
    case ReportOrdering::Barang: return QStringLiteral("KODEBRG");
    case ReportOrdering::Partner: return s.partner.codeField;
    case ReportOrdering::Controller: return QStringLiteral("kodeController");
    // Grouping on the day rather than Tanggal keeps lines of one day, whatever their times, in one
    // group.
    default: return DayField;
    }
}

LayoutDef definitionOf(const TransactionLayoutKind &s, int ordering)
{
    LayoutDef d{.page = pageOf(ordering), .groupField = groupFieldOf(s, ordering), .header = headerOf(s, ordering),
                .columns = columnsOf(s, ordering)};
    if (s.family == ReportFamily::Trading && ordering == ReportOrdering::NoBukti) { d.grandTotal = QStringLiteral("TOTAL"); }
    if (ordering == ReportOrdering::Controller) {
        // Per controller there are no subtotals and no grand total. The title goes into the page
        // header and each controller's group starts a new page.
        d.totals = false;
        d.titleOnEveryPage = true;
    }
    return d;
}

// ---- bands -----------------------------------------------------------------------------------

// A labelled row shares the width out evenly; a key without labels (code and name) prints its
// fields side by side, the name right after the code.
void addHeaderRow(Band &band, const QList<HeaderField> &row, double width)
{
    const double y = band.height;
    const bool labelled = std::any_of(row.cbegin(), row.cend(), [](const HeaderField &f) { return !f.label.isEmpty(); });
    if (!labelled) {
        double x = 0;
        for (int i = 0; i < row.size(); ++i) {
            // Every field but the last is KeyWidth wide, and the last takes the rest. On 200 mm,
            // the code gets 32 mm and the name 168 mm.
            const double w = i + 1 < row.size() ? KeyWidth : width - x;
            band.add(Element::field(row[i].field, {x, y, w, HeaderLine}).format(row[i].format).size(9).bold());
            x += w;
        }
        band.height = y + HeaderLine;
        return;
    }
    // Each field gets an equal share; three labelled fields on 200 mm get about 66.67 mm each.
    const double span = width / row.size();
    for (int i = 0; i < row.size(); ++i) {
        const HeaderField &f = row[i];
        double x = i * span;
        if (!f.label.isEmpty()) {
            // Labels grow past 24 mm at 1.8 mm per character. "Tanggal Terbit SO :" has 19
            // characters, giving 34.2 mm.
            const double labelWidth = qMax(LabelWidth, f.label.size() * 1.8);
            band.add(Element::label(f.label, {x, y, labelWidth, HeaderLine}).size(9));
            x += labelWidth;
        }
        // The value fills what is left of its share, from just after the label to the share's
        // right edge.
        const QRectF rect(x, y, i * span + span - x, HeaderLine);
        Element value = f.printDate ? Element::printDateTime(rect, f.format) : Element::field(f.field, rect).format(f.format);
        // Only values without a label print bold.
        band.add(value.size(9).bold(f.label.isEmpty()));
    }
    band.height = y + HeaderLine;
}

void addColumnTitles(Band &band, const QList<ListColumn> &columns, const QList<double> &lefts, double width)
{
    // Leaves 0.5 mm above the silver bar; the band height adds another 0.5 mm below it.
    const double y = band.height + 0.5;
    band.add(Element::box({0, y, width, TitleBar}, Silver));
    for (int i = 0; i < columns.size(); ++i) {
        band.add(Element::label(columns[i].title, {lefts[i], y, columns[i].width, TitleBar}).size(8).bold().align(columns[i].align));
    }
    band.height = y + TitleBar + 0.5;
}

void addDetail(Band &band, const QList<ListColumn> &columns, const QList<double> &lefts)
{
    band.height = DetailLine;
    for (int i = 0; i < columns.size(); ++i) {
        const ListColumn &c = columns[i];
        // The name is the column's element, which is empty unless once() set OnceElement for the
        // hook to toggle.
        band.add(Element::field(c.field, {lefts[i], 0, c.width, DetailLine}).size(8).format(c.format).align(c.align).named(c.element));
    }
}

// The label right before the first summed column, the sums under theirs.
void addTotals(Band &band, const QString &label, const QList<ListColumn> &columns, const QList<double> &lefts, double y,
               bool bold)
{
    int first = -1;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].sumField.isEmpty()) { continue; }
        if (first < 0) { first = i; }
        // Quantity columns have no format, because they print text, so their sums use ",0".
        const QString format = columns[i].format.isEmpty() ? QStringLiteral(",0") : columns[i].format;
        band.add(Element::sum(columns[i].sumField, {lefts[i], y, columns[i].width, DetailLine}).size(8).bold(bold)
                     .format(format).right());
    }
    // When nothing is summed, no label is added either.
    if (first < 0) { return; }
    // The label spans from the left edge up to the first summed column.
    band.add(Element::label(label, {0, y, lefts[first], DetailLine}).size(8).bold().right());
}

double firstSumLeft(const QList<ListColumn> &columns, const QList<double> &lefts)
{
    for (int i = 0; i < columns.size(); ++i) {
        if (!columns[i].sumField.isEmpty()) { return lefts[i]; }
    }
    // Returns 0 when nothing is summed, so the subtotal rule then spans the full width.
    return 0;
}

// The grand total from `top` of `band`: a rule across, the label and the sums.
void addGrandTotal(Band &band, double top, const LayoutDef &def, const QList<double> &lefts, double width)
{
    band.add(Element::hLine(0, top + 1, width).penWidth(0.4));
    addTotals(band, def.grandTotal, def.columns, lefts, top + 2, true);
    // The rule sits at top+1 and the sums at top+2; the band ends 9 mm below top.
    band.height = top + 9;
}

}

const PartnerTerms &customerTerms()
{
    // Field names and title for customer-side reports; supplierTerms below is the same for
    // suppliers.
    static const PartnerTerms terms{"Kodecust", "Namacust", "Customer"};
    return terms;
}

const PartnerTerms &supplierTerms()
{
    static const PartnerTerms terms{"Kodesupp", "NamaSupp", "Supplier"};
    return terms;
}

QString layoutHeading(const TransactionLayoutKind &layoutKind, int ordering)
{
    switch (ordering) {
    case ReportOrdering::NoBukti: return QStringLiteral(" PER NO BUKTI");
    case ReportOrdering::Barang: return QStringLiteral(" PER BARANG");
    // The partner's title is upper-cased, for example " PER CUSTOMER".
    case ReportOrdering::Partner: return QStringLiteral(" PER ") + layoutKind.partner.title.toUpper();
    case ReportOrdering::Controller: return QStringLiteral(" PER CONTROLLER");
    default: return QStringLiteral(" PER TANGGAL");
    }
}

QString periodLine(QDate first, QDate last)
{
    // Uses QDate::toString patterns, in which MM is the month.
    return QStringLiteral("Periode = ") + first.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
           + last.toString(QStringLiteral("dd/MM/yyyy"));
}

QString rangeLine(const TransactionLayoutKind &layoutKind, int ordering, const QString &from, const QString &to, QDate first,
                  QDate last)
{
    // from and to are printed as given, for example "No Bukti : A S/d B".
    const auto range = [](const QString &label, const QString &a, const QString &b) { return label + a + QStringLiteral(" S/d ") + b; };
    switch (ordering) {
    case ReportOrdering::NoBukti: return range(QStringLiteral("No Bukti : "), from, to);
    case ReportOrdering::Barang: return range(QStringLiteral("Kode Barang : "), from, to);
    case ReportOrdering::Partner: return range(QStringLiteral("Kode ") + layoutKind.partner.title + QStringLiteral(" : "), from, to);
    case ReportOrdering::Controller: return range(QStringLiteral("Kode Controller : "), from, to);
    default:
        // Per date, and any ordering not listed, prints the two dates and ignores from and to.
        return range(QStringLiteral("Tanggal : "), first.toString(QStringLiteral("dd/MM/yyyy")),
                     last.toString(QStringLiteral("dd/MM/yyyy")));
    }
}

report::Report transactionLayout(const TransactionLayoutKind &layoutKind, int ordering, const ReportTexts &texts,
                                 const DataSet &rows)
{
    LayoutDef def = definitionOf(layoutKind, ordering);
    report::Report r;
    r.page = def.page;
    r.data = &rows;
    const double width = r.page.printableWidth();
    // Fills the zero-width columns of def.columns before any band reads their widths.
    const QList<double> lefts = placeColumns(def.columns, width);

    if (def.titleOnEveryPage) {
        // Per controller the title lines head every page and leave out the period line.
        addTitleLines(r.pageHeader, {texts.firm, texts.heading, {}, texts.range}, width);
    } else {
        addTitleLines(r.title, texts, width);
    }

    report::Group group;
    group.field = def.groupField;
    group.keepTogether = true;
    group.newPage = def.titleOnEveryPage;
    // The header starts 1 mm down. Each header row and then the column titles stack below the
    // band's height at that point.
    group.header.height = 1;
    for (const QList<HeaderField> &row : def.header) { addHeaderRow(group.header, row, width); }
    addColumnTitles(group.header, def.columns, lefts, width);

    addDetail(r.detail, def.columns, lefts);
    if (std::any_of(def.columns.cbegin(), def.columns.cend(), [](const ListColumn &c) { return c.element == OnceElement; })) {
        // The hook is installed only when some column prints once per document.
        r.detail.beforePrint = oncePerRun(FirstOfDocumentField, OnceElement);
    }

    if (def.totals) {
        const double sums = firstSumLeft(def.columns, lefts);
        group.footer.height = 6.5;
        // The subtotal rule runs from the first summed column to the right edge.
        group.footer.add(Element::hLine(sums, 0.5, width - sums));
        addTotals(group.footer, QStringLiteral("SUB TOTAL"), def.columns, lefts, 1, false);
        // The engine prints no summary without rows; an empty result shows its zeros under the title.
        addGrandTotal(rows.recordCount() > 0 ? r.summary : r.title, rows.recordCount() > 0 ? 0 : r.title.height, def,
                      lefts, width);
    }
    r.groups.append(group);
    if (def.titleOnEveryPage) {
        // A thin rule after each document.
        report::Group document;
        // A second group keyed on NOBUKTI, whose 1 mm footer draws the thin rule after each
        // document.
        document.field = QStringLiteral("NOBUKTI");
        document.footer.height = 1;
        document.footer.add(Element::hLine(0, 0.5, width).penWidth(0.1));
        r.groups.append(document);
    }
    // The footer shows the printing time and the page number on every page.
    addPrintedFooter(r.pageFooter, width);
    return r;
}

}

// The band-report engine on laid-out pages: pagination, groups, sums, counts, hooks, formats,
// the golden text of a sample report and its PDF.
#include "platform/core/Format.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/RowSet.h"
#include "support/SampleReportParts.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace report;

namespace {

// A fixed print time instead of the clock, so every report built here prints the same text on
// every run, which the golden comparison depends on.
const QDateTime printedAt(QDate(2026, 8, 17), QTime(14, 5, 9));

// Columns of the test layout, as x positions on the paper (left margin 10 mm).
constexpr double NoX = 10, DocX = 20, CodeX = 50, AmountX = 120;

// Parses Latin-1 text into a Decimal and unwraps it with value(), so every literal passed here is
// expected to be a valid number; the result goes into rows and format cases as a QVariant.
QVariant dec(const char *text) { return QVariant::fromValue(Decimal::parse(QString::fromLatin1(text)).value()); }

// Rows (customer, document, amount); `groups` lines per customer, in order.
RowSet salesRows(const QList<QPair<QString, int>> &linesPerCustomer, int linesPerDocument = 1000)
{
    // Document numbers run across all customers because doc is only ever incremented; with
    // linesPerDocument 3 and {{A,3},{B,50}}, A gets DOC001 and B gets DOC002 to DOC018.
    std::vector<QVariantList> rows;
    int doc = 0;
    for (const auto &[customer, lines] : linesPerCustomer) {
        for (int i = 0; i < lines; ++i) {
            // i restarts at 0 for each customer, so every customer opens a new document on its
            // first line; with the default of 1000, a customer under 1000 lines has just one
            // document.
            if (i % linesPerDocument == 0) { ++doc; }
            // The number is zero-padded to three digits, so doc 7 gives "DOC007"; every row
            // carries the same amount, 1000.25.
            rows.push_back({customer, QStringLiteral("DOC%1").arg(doc, 3, 10, QChar(u'0')), dec("1000.25")});
        }
    }
    // These column names are the field names that salesReport binds its elements to.
    return RowSet({QStringLiteral("kodecust"), QStringLiteral("nobukti"), QStringLiteral("jumlah")}, std::move(rows));
}

// A4 portrait, margins 10 mm: 277 mm between them. Title 15, page header 10, page footer 10,
// detail 5: the first page holds 242 mm of rows, the others 257.
Report salesReport(const DataSet &data, bool grouped)
{
    // Element rectangles are measured from the band's left edge, which sits on the 10 mm margin,
    // so each column is placed at its absolute x minus 10 while the tests search the printed items
    // at the absolute x.
    Report r;
    r.page.margins = {10, 10, 10, 10};
    r.data = &data;
    r.printedAt = printedAt;
    r.title.height = 15;
    r.title.add(Element::label(QStringLiteral("firm"), {0, 0, 190, 7}).named(QStringLiteral("FirmLine")).size(14).bold().center());
    r.pageHeader.height = 10;
    r.pageHeader.add(Element::label(QStringLiteral("HEADER"), {0, 0, 100, 5}));
    r.detail.height = 5;
    // The running count prints at absolute x 10 with an 8 mm width; runningCountRestartsPerGroup
    // uses that width to tell it apart from other texts at that x.
    r.detail.add(Element::runningCount({NoX - 10, 0, 8, 5}).right());
    r.detail.add(Element::field(QStringLiteral("nobukti"), {DocX - 10, 0, 25, 5}).named(QStringLiteral("doc")));
    r.detail.add(Element::field(QStringLiteral("kodecust"), {CodeX - 10, 0, 25, 5}));
    // ",0.00" groups thousands with dots and uses a comma before two decimals, so 1000.25 prints
    // "1.000,25".
    r.detail.add(Element::field(QStringLiteral("jumlah"), {AmountX - 10, 0, 40, 5}).format(QStringLiteral(",0.00")).right());
    r.pageFooter.height = 10;
    r.pageFooter.add(Element::label(QStringLiteral("Halaman"), {150, 2, 20, 5}));
    // The page number prints alone at absolute x 180, where pagination reads it.
    r.pageFooter.add(Element::pageNumber({170, 2, 10, 5}).right());
    r.summary.height = 6;
    r.summary.add(Element::label(QStringLiteral("GRAND TOTAL"), {0, 0, 40, 5}));
    // The summary sums the amount over every row of the report, across all groups.
    r.summary.add(Element::sum(QStringLiteral("jumlah"), {AmountX - 10, 0, 40, 5}).format(QStringLiteral(",0.00")).right());
    if (grouped) {
        // The group breaks whenever the customer code changes, so rows are expected to arrive
        // sorted by customer.
        Group g;
        g.field = QStringLiteral("kodecust");
        g.header.height = 6;
        g.header.add(Element::field(QStringLiteral("kodecust"), {0, 0, 40, 5}).named(QStringLiteral("groupTitle")).bold());
        g.footer.height = 6;
        g.footer.add(Element::label(QStringLiteral("SUB TOTAL"), {0, 0, 40, 5}));
        // The count prints at absolute x 60, where groupSumsAddUpToTheGrandTotal reads the lines
        // per group.
        g.footer.add(Element::count({50, 0, 20, 5}).named(QStringLiteral("lines")));
        g.footer.add(Element::sum(QStringLiteral("jumlah"), {AmountX - 10, 0, 40, 5}).format(QStringLiteral(",0.00")).right());
        r.groups.append(g);
    }
    return r;
}

// Keeps only the text items, in the order the page holds them, and drops lines, boxes and other
// kinds.
QList<PageItem> textItems(const ReportPage &page)
{
    QList<PageItem> out;
    for (const PageItem &item : page.items) {
        if (item.kind == PageItem::Kind::Text) { out.append(item); }
    }
    return out;
}

// The texts printed at column `x` on `page`, top to bottom.
QStringList column(const ReportPage &page, double x)
{
    QStringList out;
    for (const PageItem &item : textItems(page)) {
        // A tolerance is used because positions come from adding margins and offsets as doubles,
        // and an exact match could miss a column.
        if (qAbs(item.rect.x() - x) < 0.01) { out.append(item.text); }
    }
    return out;
}

// Joins the per-page columns in page order, so the list reads as the whole report from top to
// bottom.
QStringList column(const QList<ReportPage> &pages, double x)
{
    QStringList out;
    for (const ReportPage &page : pages) { out += column(page, x); }
    return out;
}

// Returns a pointer into page.items, valid only while that page is alive and unchanged, or null
// when no text item matches exactly.
const PageItem *find(const ReportPage &page, const QString &text)
{
    for (const PageItem &item : page.items) {
        if (item.kind == PageItem::Kind::Text && item.text == text) { return &item; }
    }
    return nullptr;
}

// Reads printed text back into a Decimal so that printed totals can be added exactly; value()
// expects the text to parse.
Decimal amount(const QString &shown) { return parseNumber(shown).value(); }

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data fills the table that the slot of
// the same name without that suffix then runs once per row.
class TstReport : public QObject {
    Q_OBJECT

private slots:
    void paperSizes_data();
    void paperSizes();
    void pagination_data();
    void pagination();
    void groupSumsAddUpToTheGrandTotal();
    void groupKeptTogether_data();
    void groupKeptTogether();
    void newPagePerGroup();
    void groupHeaderReprintedOnTheNextPage();
    void runningCountRestartsPerGroup();
    void documentColumnsOnlyOnTheFirstLineOfADocumentAndOfAPage();
    void runningBalanceFromAHook();
    void hookMayDropTheBand();
    void formats_data();
    void formats();
    void stretchingBandGrowsWithWrappedText();
    void checkBoxFollowsItsField();
    void cancelledLayoutKeepsThePagesMadeSoFar();
    void sampleReportMatchesItsGoldenText();
    void sampleReportWritesAPdfWithEveryPage();
};

void TstReport::paperSizes_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("A4 portrait") << int(Paper::A4) << int(Orientation::Portrait) << QSizeF(210, 297);
    QTest::newRow("A4 landscape") << int(Paper::A4) << int(Orientation::Landscape) << QSizeF(297, 210);
    QTest::newRow("Letter portrait") << int(Paper::Letter) << int(Orientation::Portrait) << QSizeF(215.9, 279.4);
    QTest::newRow("Letter landscape") << int(Paper::Letter) << int(Orientation::Landscape) << QSizeF(279.4, 215.9);
}

void TstReport::paperSizes()
{
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(QSizeF, size);
    // One row is enough because only the paper size and the footer position are checked.
    const RowSet data = salesRows({{QStringLiteral("C1"), 1}});
    Report r = salesReport(data, false);
    r.page.paper = Paper(paper);
    r.page.orientation = Orientation(orientation);
    const QList<ReportPage> pages = r.layout();
    // sizeMm gives the paper as it lies, width first, so landscape swaps the two sides: A4 becomes
    // 297 by 210.
    QCOMPARE(pages.first().sizeMm, size);
    // the page footer sits on the bottom margin of the paper as it lies
    QCOMPARE(find(pages.first(), QStringLiteral("Halaman"))->rect.y(), size.height() - 10 - 10 + 2);
}

void TstReport::pagination_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("rowsOnFirstPage");
    // 242 mm after the title: 48 rows of 5 mm, then the 6 mm summary needs 2 mm more than is left
    QTest::newRow("rows and summary fill the first page") << 47 << 1 << 47;
    QTest::newRow("the summary alone moves to a second page") << 48 << 2 << 48;
    QTest::newRow("the 49th row starts the second page") << 49 << 2 << 48;
    // 150 rows: 48 on the first page, then 51 and 51 use 255 of 257 mm, so the 6 mm summary alone
    // takes a fourth page.
    QTest::newRow("later pages hold 51 rows") << 48 + 51 + 51 << 4 << 48;
    // With no rows the title, page header and footer still print, but the summary does not, as the
    // GRAND TOTAL check below shows.
    QTest::newRow("no rows: title, header and footer only") << 0 << 1 << 0;
}

void TstReport::pagination()
{
    QFETCH(int, rows);
    QFETCH(int, pages);
    QFETCH(int, rowsOnFirstPage);
    const RowSet data = salesRows({{QStringLiteral("C1"), rows}});
    const QList<ReportPage> laid = salesReport(data, false).layout();

    QCOMPARE(laid.size(), pages);
    // The document number prints at DocX on every line here, so its count on a page equals the
    // rows on that page.
    QCOMPARE(column(laid.first(), DocX).size(), rowsOnFirstPage);
    QCOMPARE(column(laid, DocX).size(), rows);
    for (int i = 0; i < laid.size(); ++i) {
        // x 10 is the left margin, where the firm line's full-width box also starts; HEADER itself
        // must appear exactly once per page.
        QCOMPARE(column(laid[i], 10).count(QStringLiteral("HEADER")), 1);
        QCOMPARE(column(laid[i], 180), QStringList{QString::number(i + 1)});
        for (const PageItem &item : textItems(laid[i])) {
            // Everything left of x 160, which excludes only the footer texts, must end above 277
            // mm, the top of the page footer band (297 less the 10 mm margin and the 10 mm
            // footer); 0.001 absorbs rounding.
            if (item.text != QStringLiteral("Halaman") && item.rect.x() < 160) { QVERIFY(item.rect.bottom() <= 297 - 20 + 0.001); }
        }
    }
    QCOMPARE(bool(find(laid.first(), QStringLiteral("firm"))), true);
    // The title prints on the first page only.
    QCOMPARE(laid.size() > 1 && find(laid[1], QStringLiteral("firm")), false);
    QCOMPARE(bool(find(laid.last(), QStringLiteral("GRAND TOTAL"))), rows > 0);
}

void TstReport::groupSumsAddUpToTheGrandTotal()
{
    // C's amounts test rounding: 999.995 prints "1.000,00" and 0.005 prints "0,01", while their
    // exact sum, 1000.000, also prints "1.000,00".
    std::vector<QVariantList> rows{{QStringLiteral("A"), QStringLiteral("D1"), dec("1234567.89")},
                                   {QStringLiteral("A"), QStringLiteral("D1"), dec("0.11")},
                                   {QStringLiteral("B"), QStringLiteral("D2"), dec("-500.5")},
                                   {QStringLiteral("C"), QStringLiteral("D3"), dec("999.995")},
                                   {QStringLiteral("C"), QStringLiteral("D4"), dec("0.005")}};
    const RowSet data({QStringLiteral("kodecust"), QStringLiteral("nobukti"), QStringLiteral("jumlah")}, rows);
    const QList<ReportPage> pages = salesReport(data, true).layout();
    const QStringList amounts = column(pages, AmountX);
    // A: two lines and their sum; B: one; C: two; then the grand total
    QCOMPARE(amounts, (QStringList{"1.234.567,89", "0,11", "1.234.568,00", "-500,50", "-500,50",
                                   "1.000,00", "0,01", "1.000,00", "1.235.067,50"}));
    // The printed group sums 1234568.00, -500.50 and 1000.00 add up to the printed grand total
    // 1235067.50, so sums are taken over exact decimals rather than over the rounded lines.
    QCOMPARE(amount(amounts[2]) + amount(amounts[4]) + amount(amounts[7]), amount(amounts.last()));
    QCOMPARE(column(pages, 60), (QStringList{"2", "1", "2"}));   // count per group
}

void TstReport::groupKeptTogether_data()
{
    QTest::addColumn<int>("aLines");
    QTest::addColumn<int>("bLines");
    QTest::addColumn<bool>("keepTogether");
    QTest::addColumn<int>("bLinesOnFirstPage");
    // A takes 6 + 40 * 5 + 6 = 212 of 242 mm; B (6 + 10 * 5 + 6 = 62) does not fit in the 30 left,
    // where its header and four lines would
    QTest::newRow("kept together: B moves whole to page 2") << 40 << 10 << true << 0;
    QTest::newRow("flowing: B starts under A") << 40 << 10 << false << 4;
    // B is taller than any page: it starts under A's 22 mm, after its own header
    QTest::newRow("a group taller than a page flows from where it is") << 2 << 100 << true << 42;
}

void TstReport::groupKeptTogether()
{
    QFETCH(int, aLines);
    QFETCH(int, bLines);
    QFETCH(bool, keepTogether);
    QFETCH(int, bLinesOnFirstPage);
    const RowSet data = salesRows({{QStringLiteral("A"), aLines}, {QStringLiteral("B"), bLines}});
    Report r = salesReport(data, true);
    r.groups[0].keepTogether = keepTogether;
    const QList<ReportPage> pages = r.layout();
    QCOMPARE(column(pages[0], CodeX).count(QStringLiteral("A")), aLines);
    QCOMPARE(column(pages[0], CodeX).count(QStringLiteral("B")), bLinesOnFirstPage);
    // x 10 also holds the group header, which prints the customer code, so B's header is on page 1
    // exactly when some of its lines are.
    QCOMPARE(column(pages[0], 10).contains(QStringLiteral("B")), bLinesOnFirstPage > 0);  // the group header
    // Every B line prints exactly once over all pages, whichever way the group was placed.
    QCOMPARE(column(pages, CodeX).count(QStringLiteral("B")), bLines);
}

void TstReport::newPagePerGroup()
{
    const RowSet data = salesRows({{QStringLiteral("A"), 2}, {QStringLiteral("B"), 60}, {QStringLiteral("C"), 1}});
    Report r = salesReport(data, true);
    r.groups[0].newPage = true;
    const QList<ReportPage> pages = r.layout();
    // A on page 1 (no empty page before it), B on 2 and 3, C and the summary on 4
    QCOMPARE(pages.size(), 4);
    // B's 60 lines: page 2 holds its 6 mm header and 50 lines (256 of 257 mm), and page 3 holds
    // the other 10 with B's footer, before newPage sends C to page 4.
    const QList<QStringList> headers{column(pages[0], 10), column(pages[1], 10), column(pages[2], 10), column(pages[3], 10)};
    // The firm line comes before HEADER on the first page only, because it belongs to the title
    // band.
    QCOMPARE(headers[0].mid(0, 3), (QStringList{"firm", "HEADER", "A"}));
    QCOMPARE(headers[1].mid(0, 2), (QStringList{"HEADER", "B"}));
    QCOMPARE(headers[2].mid(0, 1), (QStringList{"HEADER"}));
    QCOMPARE(headers[3].mid(0, 2), (QStringList{"HEADER", "C"}));
    QCOMPARE(column(pages[3], CodeX), QStringList{"C"});
}

void TstReport::groupHeaderReprintedOnTheNextPage()
{
    const RowSet data = salesRows({{QStringLiteral("A"), 60}});
    Report r = salesReport(data, true);
    r.groups[0].reprintHeader = true;
    // 60 lines: page 1 fits the 6 mm group header and 47 lines (241 of 242 mm), so 13 continue on
    // page 2, where the group header repeats under the page header.
    const QList<ReportPage> pages = r.layout();
    QCOMPARE(pages.size(), 2);
    QCOMPARE(column(pages[1], 10).mid(0, 2), (QStringList{"HEADER", "A"}));
}

void TstReport::runningCountRestartsPerGroup()
{
    const RowSet data = salesRows({{QStringLiteral("A"), 3}, {QStringLiteral("B"), 2}, {QStringLiteral("C"), 1}});
    const QList<ReportPage> grouped = salesReport(data, true).layout();
    const QList<ReportPage> plain = salesReport(data, false).layout();
    // The running count is told apart from the other texts at x 10 by its 8 mm width; all six rows
    // fit on the first page.
    auto counts = [](const QList<ReportPage> &pages) {
        QStringList out;
        for (const PageItem &item : textItems(pages.first())) {
            if (item.rect.x() == NoX && item.rect.width() == 8) { out.append(item.text); }
        }
        return out;
    };
    // Grouped, the count restarts with each customer; without groups it runs through the whole
    // report.
    QCOMPARE(counts(grouped), (QStringList{"1", "2", "3", "1", "2", "1"}));
    QCOMPARE(counts(plain), (QStringList{"1", "2", "3", "4", "5", "6"}));
}

// The document columns print on a document's first line only, and again on the first line of a
// page that the document runs onto.
void TstReport::documentColumnsOnlyOnTheFirstLineOfADocumentAndOfAPage()
{
    // 53 rows: A's three lines are DOC001, and B's 50 lines are DOC002 to DOC018, three lines each
    // except the last, which has two.
    const RowSet data = salesRows({{QStringLiteral("A"), 3}, {QStringLiteral("B"), 50}}, 3);
    Report r = salesReport(data, false);
    QString lastDocument;
    // Hides the document column when a row repeats the previous row's document; the hook sees
    // every detail line before it prints.
    r.detail.beforePrint = [&](BandPrint &band) {
        const QString doc = band.text(QStringLiteral("nobukti"));
        if (doc == lastDocument) { band.hide(QStringLiteral("doc")); }
        lastDocument = doc;
    };
    // Clearing after each page footer makes the first line of the next page show its document
    // again.
    r.pageFooter.afterPrint = [&](BandPrint &) { lastDocument.clear(); };
    const QList<ReportPage> pages = r.layout();
    QCOMPARE(pages.size(), 2);
    // page 1 holds 48 rows: A's DOC001 and B's first 45 lines, DOC002..DOC016
    const QStringList first = column(pages[0], DocX);
    // 16 numbers show on page 1: DOC001 and the 15 B documents whose first lines fall within the
    // first 48 rows.
    QCOMPARE(first.size(), 16);
    QCOMPARE(first.first(), QStringLiteral("DOC001"));
    QCOMPARE(first.last(), QStringLiteral("DOC016"));
    QCOMPARE(column(pages[1], DocX), (QStringList{"DOC017", "DOC018"}));

    // a document split by the page: it shows again at the top of the new page
    const RowSet split = salesRows({{QStringLiteral("A"), 47}, {QStringLiteral("B"), 4}}, 4);
    // The report keeps only a pointer to its data, so split must outlive the layout call below.
    r.data = &split;
    // Reset, because the hook's state carries over from the previous layout.
    lastDocument.clear();
    const QList<ReportPage> splitPages = r.layout();
    QCOMPARE(column(splitPages[0], DocX).last(), QStringLiteral("DOC013"));   // rows 48..51: DOC013 from row 48
    QCOMPARE(column(splitPages[1], DocX).first(), QStringLiteral("DOC013"));
}

void TstReport::runningBalanceFromAHook()
{
    std::vector<QVariantList> rows;
    // C1's amounts give the balances 100, 150 and 120; C2 restarts at 20 and 25; C3's sixty ones
    // run past the first page.
    for (const char *sisa : {"100", "50", "-30"}) { rows.push_back({QStringLiteral("C1"), QStringLiteral("D"), dec(sisa)}); }
    for (const char *sisa : {"20", "5"}) { rows.push_back({QStringLiteral("C2"), QStringLiteral("D"), dec(sisa)}); }
    for (int i = 0; i < 60; ++i) { rows.push_back({QStringLiteral("C3"), QStringLiteral("D"), dec("1")}); }
    const RowSet data({QStringLiteral("kodecust"), QStringLiteral("nobukti"), QStringLiteral("jumlah")}, rows);
    Report r = salesReport(data, true);
    // An empty label at absolute x 170 that the hook fills in on each line.
    r.detail.add(Element::label(QString(), {160, 0, 30, 5}).named(QStringLiteral("saldo")).bold().right());
    Decimal balance;
    r.detail.beforePrint = [&](BandPrint &band) {
        // The balance accumulates row by row through the captured reference; fromVariant turns the
        // row's decimal QVariant back into a Decimal.
        balance += Decimal::fromVariant(band.value(QStringLiteral("jumlah")));
        band.setText(QStringLiteral("saldo"), formatWith(QStringLiteral(",0.00"), balance));
    };
    // A group footer prints after the group's last line, so resetting here starts each customer
    // from zero, while page breaks leave the balance alone.
    r.groups[0].footer.beforePrint = [&](BandPrint &) { balance = Decimal(); };
    const QList<ReportPage> pages = r.layout();
    const QStringList balances = column(pages, 170);
    QCOMPARE(balances.mid(0, 5), (QStringList{"100,00", "150,00", "120,00", "20,00", "25,00"}));
    QCOMPARE(balances.last(), QStringLiteral("60,00"));  // kept across the page break
    // C1 and C2 take 27 and 22 mm and C3's header 6, leaving 187 mm for 37 of C3's lines, so the
    // other 23 move to page 2.
    QCOMPARE(pages.size(), 2);
    // The fourth amount is C1's footer sum, printed after its three lines.
    QCOMPARE(column(pages, AmountX).at(3), QStringLiteral("120,00"));  // C1's footer sum
}

void TstReport::hookMayDropTheBand()
{
    const RowSet data = salesRows({{QStringLiteral("A"), 4}});
    Report r = salesReport(data, false);
    // Drops every row whose index is odd, so two of the four remain.
    r.detail.beforePrint = [](BandPrint &band) { if (band.row() % 2 == 1) { band.hideBand(); } };
    const QList<ReportPage> pages = r.layout();
    // The two kept lines plus the grand total.
    QCOMPARE(column(pages, AmountX).size(), 2 + 1);
    // no gap is left where a line was dropped
    const QList<PageItem> items = textItems(pages.first());
    QList<double> ys;
    for (const PageItem &item : items) { if (item.rect.x() == DocX) { ys.append(item.rect.y()); } }
    QCOMPARE(ys.size(), 2);
    // The kept lines sit exactly one 5 mm band apart.
    QCOMPARE(ys[1] - ys[0], 5.0);
}

void TstReport::formats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("printed");
    const QDateTime independence(QDate(2026, 8, 17), QTime(9, 5));
    QTest::newRow("money with two decimals") << dec("1234567.891") << ",0.00" << "1.234.567,89";
    // A format ending in a point prints no decimals and rounds .5 up, so 1234567.5 gives
    // "1.234.568".
    QTest::newRow("whole amounts with a trailing point") << dec("1234567.5") << ",0." << "1.234.568";
    QTest::newRow("whole amounts") << dec("-1234") << ",0" << "-1.234";
    // The binary double nearest 2.675 lies just below it, so "2,68" requires rounding the value as
    // the decimal 2.675.
    QTest::newRow("a floating value from SQLite") << QVariant(2.675) << ",0.00" << "2,68";
    QTest::newRow("text before the number") << dec("250000") << "Rp ,0.00" << "Rp 250.000,00";
    // In these formats "mm" is the month and "nn" the minutes.
    QTest::newRow("day-month-year with dashes") << QVariant(independence) << "dd-mm-yyyy" << "17-08-2026";
    QTest::newRow("day/month/year") << QVariant(independence.date()) << "dd/mm/yyyy" << "17/08/2026";
    // "mmm" prints the short Indonesian month name and "mmmm" the full one.
    QTest::newRow("Indonesian month name") << QVariant(independence) << "dd mmm yyyy" << "17 Agu 2026";
    QTest::newRow("month name with dashes") << QVariant(QDate(2026, 5, 2)) << "dd-mmm-yyyy" << "02-Mei-2026";
    QTest::newRow("full month name") << QVariant(QDate(2026, 12, 1)) << "d mmmm yyyy" << "1 Desember 2026";
    QTest::newRow("date and time") << QVariant(independence) << "dd-mm-yyyy, hh:nn" << "17-08-2026, 09:05";
    // A date stored as text in SQLite's layout is parsed before it is formatted.
    QTest::newRow("a date stored as SQLite text") << QVariant(QStringLiteral("2026-01-05 00:00:00")) << "dd/mm/yyyy" << "05/01/2026";
    // A null value prints empty text even under a number format.
    QTest::newRow("null prints nothing") << QVariant() << ",0.00" << "";
    // An empty format prints text unchanged.
    QTest::newRow("text without a format") << QVariant(QStringLiteral("PCS")) << "" << "PCS";
}

void TstReport::formats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, printed);
    QCOMPARE(formatValue(value, format), printed);
}

void TstReport::stretchingBandGrowsWithWrappedText()
{
    const QString address = QStringLiteral("Jalan Panjang Sekali Nomor 123, Kelurahan Sukamaju, Kecamatan Sukasari, Kota Bandung");
    // Only the long address wraps inside the 40 mm box; the short one fits on a single line.
    const RowSet data({QStringLiteral("alamat")}, {{address}, {QStringLiteral("Jl. Pendek")}});
    Report r;
    r.data = &data;
    r.page.margins = {10, 10, 10, 10};
    r.detail.height = 5;
    // The band and both elements stretch, so the band grows to its tallest wrapped element and the
    // rule follows it.
    r.detail.stretch = true;
    r.detail.add(Element::field(QStringLiteral("alamat"), {0, 0, 40, 5}).wrap().stretch());
    r.detail.add(Element::vLine(40, 0, 5).stretch());
    const QList<ReportPage> pages = r.layout();
    const QList<PageItem> texts = textItems(pages.first());
    QCOMPARE(texts.size(), 2);
    // Taller than 10 mm means the address wrapped onto more than two 5 mm lines.
    QVERIFY2(texts[0].rect.height() > 10, qPrintable(QString::number(texts[0].rect.height())));
    QCOMPARE(texts[1].rect.y(), texts[0].rect.bottom());        // the next line starts below it
    QCOMPARE(texts[1].rect.height(), 5.0);                       // a short text keeps the height
    // In the first row the field's text precedes its rule in items, matching the order the
    // elements were added.
    const PageItem &rule = pages.first().items.at(1);
    QCOMPARE(rule.kind, PageItem::Kind::Line);
    QCOMPARE(rule.rect.height(), texts[0].rect.height());       // the rule grows with its band
}

void TstReport::checkBoxFollowsItsField()
{
    // 1 and "t" count as checked, 0 and null as unchecked.
    const RowSet data({QStringLiteral("cek")}, {{1}, {0}, {QStringLiteral("t")}, {QVariant()}});
    Report r;
    r.data = &data;
    r.detail.height = 5;
    r.detail.add(Element::checkBox(QStringLiteral("cek"), {0, 0, 4, 4}));
    QList<bool> checked;
    const QList<ReportPage> pages = r.layout();
    // The report has only a detail band, so the items are the four check boxes, one per row, in
    // row order.
    for (const PageItem &item : pages.first().items) { checked.append(item.checked); }
    QCOMPARE(checked, (QList<bool>{true, false, true, false}));
}

void TstReport::cancelledLayoutKeepsThePagesMadeSoFar()
{
    const RowSet data = salesRows({{QStringLiteral("A"), 500}});
    const Report r = salesReport(data, false);
    // The callback receives the rows laid out so far and returns whether to go on, so layout stops
    // once 100 rows are done.
    const QList<ReportPage> pages = r.layout([](int rows, int) { return rows < 100; });
    QVERIFY(r.lastLayoutCancelled());
    QCOMPARE(column(pages, DocX).size(), 100);
    // The last page made still gets its page footer and page number.
    QCOMPARE(column(pages.last(), 180), QStringList{QString::number(pages.size())});  // with its footer
    // layout() is const yet records whether it was cancelled; a later run without a callback
    // clears the flag.
    r.layout();
    QVERIFY(!r.lastLayoutCancelled());
}

namespace {

// A list as the transaction reports print it: title, shaded column titles, groups per
// customer with sub-totals, ruled detail lines, a check mark, grand total and page footer.
Report sampleReport(const DataSet &data)
{
    Report r;
    r.page = {Paper::A4, Orientation::Portrait, {13.97, 6.35, 6.35, 6.35}};
    r.data = &data;
    r.printedAt = printedAt;
    // printableWidth is the width between the margins, and every full-width element and rule below
    // is sized from it.
    const double width = r.page.printableWidth();
    const FontSpec small{QStringLiteral("Arial"), 8};
    r.title.height = 20;
    r.title.add(Element::label(QStringLiteral("PT KELVORA CONTOH"), {0, 0, width, 7}).named(QStringLiteral("FirmLine")).size(14).bold().center());
    r.title.add(Element::label(QStringLiteral("LAPORAN PENJUALAN PER CUSTOMER"), {0, 7, width, 6}).size(12).bold().center());
    r.title.add(Element::label(QStringLiteral("Periode = 01/08/2026 - 31/08/2026"), {0, 13, width, 5}).size(10).center());
    r.pageHeader.height = 7;
    r.pageHeader.add(Element::box({0, 0.5, width, 6}, QColor(0xc0, 0xc0, 0xc0)));
    // The title boxes line up with the detail columns, leaving 1 mm gaps where the column rules
    // fall half a millimetre in.
    const QList<QPair<QString, QRectF>> titles{{"No.", {0, 1, 10, 5}}, {"No Bukti", {11, 1, 30, 5}},
        {"Tanggal", {42, 1, 22, 5}}, {"Nama Barang", {65, 1, 55, 5}}, {"Qnt", {121, 1, 15, 5}},
        {"Jumlah", {137, 1, 40, 5}}, {"Cek", {178, 1, 10, 5}}};
    for (const auto &[text, rect] : titles) { r.pageHeader.add(Element::label(text, rect).size(9).bold().center()); }
    r.detail.height = 5;
    r.detail.add(Element::runningCount({0, 0, 9, 5}).font(small).right());
    r.detail.add(Element::field(QStringLiteral("nobukti"), {11, 0, 30, 5}).font(small).named(QStringLiteral("doc")));
    r.detail.add(Element::field(QStringLiteral("tanggal"), {42, 0, 22, 5}).font(small).format(QStringLiteral("dd mmm yyyy")).center().named(QStringLiteral("date")));
    r.detail.add(Element::field(QStringLiteral("namabrg"), {65, 0, 55, 5}).font(small));
    r.detail.add(Element::field(QStringLiteral("qnt"), {121, 0, 15, 5}).font(small).format(QStringLiteral(",0")).right());
    r.detail.add(Element::field(QStringLiteral("jumlah"), {137, 0, 40, 5}).font(small).format(QStringLiteral(",0.00")).right());
    r.detail.add(Element::checkBox(QStringLiteral("cek"), {181.5, 1, 3, 3}));
    // One vertical rule in each gap between columns, as tall as the 5 mm band.
    for (double x : {10.5, 41.5, 64.5, 120.5, 136.5, 177.5}) { r.detail.add(Element::vLine(x, 0, 5)); }
    QString lastDocument;
    // Captured by value and mutable, so the hook keeps its own copy of the last document after
    // sampleReport returns, where a reference would dangle; both the document and its date hide on
    // repeated lines.
    r.detail.beforePrint = [lastDocument](BandPrint &band) mutable {
        const QString doc = band.text(QStringLiteral("nobukti"));
        if (doc == lastDocument) { band.hide(QStringLiteral("doc")); band.hide(QStringLiteral("date")); }
        lastDocument = doc;
    };
    Group customer;
    customer.field = QStringLiteral("kodecust");
    // A customer whose block does not fit in the space left moves whole to the next page.
    customer.keepTogether = true;
    customer.header.height = 7;
    customer.header.add(Element::field(QStringLiteral("kodecust"), {0, 1, 25, 5}).size(9).bold());
    customer.header.add(Element::field(QStringLiteral("namacust"), {26, 1, 100, 5}).size(9).bold());
    customer.footer.height = 7;
    // The rule runs from the Qnt column to the right edge of the printable width.
    customer.footer.add(Element::hLine(121, 0.5, width - 121));
    customer.footer.add(Element::label(QStringLiteral("SUB TOTAL"), {65, 1, 55, 5}).font(small).bold().right());
    customer.footer.add(Element::sum(QStringLiteral("qnt"), {121, 1, 15, 5}).font(small).format(QStringLiteral(",0")).right());
    customer.footer.add(Element::sum(QStringLiteral("jumlah"), {137, 1, 40, 5}).font(small).format(QStringLiteral(",0.00")).right());
    r.groups.append(customer);
    r.summary.height = 8;
    r.summary.add(Element::hLine(0, 1, width).penWidth(0.4));
    r.summary.add(Element::label(QStringLiteral("GRAND TOTAL"), {65, 2, 55, 5}).size(9).bold().right());
    r.summary.add(Element::sum(QStringLiteral("qnt"), {121, 2, 15, 5}).size(9).bold().format(QStringLiteral(",0")).right());
    r.summary.add(Element::sum(QStringLiteral("jumlah"), {137, 2, 40, 5}).size(9).bold().format(QStringLiteral(",0.00")).right());
    // The page footer comes from the shared sample parts and is sized to the same width.
    addPrintedAtFooter(r.pageFooter, width);
    return r;
}

RowSet sampleRows()
{
    std::vector<QVariantList> rows;
    const QStringList customers{"CUST-001", "CUST-002", "CUST-003", "CUST-004"};
    const QStringList names{"Toko Sumber Rejeki", "CV Maju Bersama", "PT Sinar Terang Abadi", "UD Makmur"};
    const QStringList items{"Kemeja Batik Lengan Panjang", "Celana Kain Hitam", "Kaos Polos Putih", "Jaket Parasut"};
    int doc = 0;
    for (int c = 0; c < customers.size(); ++c) {
        // 6, 15, 24 and 33 lines, 78 rows in all; each count is a multiple of 3, so every document
        // has exactly three lines.
        const int lines = 6 + c * 9;
        for (int i = 0; i < lines; ++i) {
            // doc runs on across customers, giving 26 documents in all.
            if (i % 3 == 0) { ++doc; }
            // doc is zero-padded to seven digits, e.g. 5 as "0000005"; the day 1 + doc % 28 stays
            // between 1 and 28; qnt is 1 + (i * 7) % 25, so i = 4 gives 5; the amount rises 1000
            // per line and 250 per customer, so c = 1, i = 2 gives 14750; cek is 1 on every third
            // line, offset by customer.
            rows.push_back({customers[c], names[c], QStringLiteral("%1/08/QZ/2026").arg(doc, 7, 10, QChar(u'0')),
                            QDate(2026, 8, 1 + doc % 28), items[(i + c) % items.size()], 1 + (i * 7) % 25,
                            dec(QByteArray::number(12500 + 1000 * i + 250 * c).constData()), (i + c) % 3 == 0 ? 1 : 0});
        }
    }
    return RowSet({"kodecust", "namacust", "nobukti", "tanggal", "namabrg", "qnt", "jumlah", "cek"}, std::move(rows));
}

} // namespace

void TstReport::sampleReportMatchesItsGoldenText()
{
    const RowSet data = sampleRows();
    // dumpPages renders the laid-out pages as the text the golden file holds.
    const QString dump = dumpPages(sampleReport(data).layout());
    const QString path = QFINDTESTDATA("../golden/report_sales_per_customer.txt");
    // With the variable set, the dump is written beside the source file, found through __FILE__,
    // rather than to the copy QFINDTESTDATA located, and the test is skipped.
    if (qEnvironmentVariableIsSet("KELVORA_UPDATE_GOLDEN")) {
        QFile out(QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(QStringLiteral("../golden/report_sales_per_customer.txt")));
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Text));
        out.write(dump.toUtf8());
        QSKIP("golden file written");
    }
    QFile golden(path);
    QVERIFY2(golden.open(QIODevice::ReadOnly | QIODevice::Text), "golden file missing: run with KELVORA_UPDATE_GOLDEN=1");
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(u'\n');
    const QStringList actual = dump.split(u'\n');
    // Comparing line by line makes a failure show the first differing line; the size check after
    // it catches lines added or missing at the end.
    for (int i = 0; i < qMin(expected.size(), actual.size()); ++i) {
        QCOMPARE(actual[i], expected[i]);   // the first differing line
    }
    QCOMPARE(actual.size(), expected.size());
}

void TstReport::sampleReportWritesAPdfWithEveryPage()
{
    const RowSet data = sampleRows();
    const QList<ReportPage> pages = sampleReport(data).layout();
    QVERIFY(pages.size() >= 2);
    QTemporaryDir dir;
    // KELVORA_SAMPLE_PDF lets a run keep the PDF at a chosen path; otherwise it goes into the
    // temporary directory, which is removed when dir goes out of scope.
    const QString path = qEnvironmentVariable("KELVORA_SAMPLE_PDF", dir.filePath(QStringLiteral("sample.pdf")));
    QString error;
    QVERIFY2(writePdf(pages, path, &error), qPrintable(error));
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // Each page object reads "/Type /Page" followed by whitespace; requiring the space or line end
    // keeps the "/Type /Pages" of the page tree out of the count.
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), qsizetype(pages.size()));

    // Writing into a folder that does not exist makes QPainter::begin fail; its warning is
    // declared as expected so the run does not count it as stray output.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QVERIFY(!writePdf(pages, dir.filePath(QStringLiteral("no/such/folder/x.pdf")), &error));
    // The error message names the file that could not be written.
    QVERIFY(error.contains(QStringLiteral("x.pdf")));
}

// QTEST_MAIN supplies main(), and the moc include supplies the meta-object for the slots, since
// the class is declared in this .cpp.
QTEST_MAIN(TstReport)
#include "tst_report.moc"

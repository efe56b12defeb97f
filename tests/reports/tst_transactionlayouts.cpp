// The printed lists of the report windows laid out from small fixtures of procedure rows: golden
// pages per layout builder, the once-per-document columns and their repeat at a page top, group
// sub-totals that add up to the grand total, a whole calendar day per date group, an empty result,
// and the same pages from a second layout of the same report.
#include "support/Golden.h"

#include "data/procedures/ReportProcedures.h"
#include "data/reports/LatestPrices.h"
#include "data/reports/ReportRows.h"
#include "data/reports/StockInquiry.h"
#include "data/reports/TransactionLayout.h"
#include "platform/core/Format.h"
#include "reports/TransactionReportKinds.h"

#include <QtTest>

using namespace reports;
using report::ReportPage;
using report::RowSet;

namespace {

const QDateTime PrintedAt(QDate(2024, 2, 1), QTime(8, 30));
const QDate First(2024, 1, 1), Last(2024, 1, 31);

// One document line as a transaction report procedure returns it; the names are made from the codes.
struct Line {
    QString noBukti;
    QDateTime tanggal;
    QString partner;
    QString item;
    int qnt;
    int harga;
    QString controller = "K1";
};

// Wraps an integer as a `Decimal` inside a `QVariant`, so the amount and quantity columns hold
// `Decimal` values rather than plain ints.
QVariant dec(int v) { return QVariant::fromValue(Decimal(v)); }

// Builds a procedure result of 21 columns from the lines. The columns not taken from a `Line` are
// derived from its codes, for example "Barang J01" for the name of item J01, so that tests can
// search the pages for predictable texts.
RowSet procedureRows(const QList<Line> &lines)
{
    std::vector<QVariantList> rows;
    int urut = 0;
    QString previous;
    for (const Line &l : lines) {
        // URUT counts 1, 2, … over adjacent lines that share a document number and restarts at 1
        // whenever the number changes. P-001, P-001, P-002 gives 1, 2, 1, while B-002, B-007,
        // B-002 gives 1, 1, 1.
        urut = previous == l.noBukti ? urut + 1 : 1;
        previous = l.noBukti;
        const QString &partner = l.partner;
        // The partner code fills both the customer and the supplier columns, so one fixture serves
        // sales and purchase kinds. Jumlah is qnt × harga, qntin is qnt, and qntout is qnt / 2 in
        // integer division, so qnt 5 gives in 5 and out 2.
        rows.push_back({l.noBukti, urut, l.tanggal, QStringLiteral("Ket ") + l.noBukti, l.item, QStringLiteral("Barang ") + l.item,
                        QStringLiteral("PCS"), dec(l.harga), dec(l.qnt), dec(l.qnt * l.harga), partner, QStringLiteral("Toko ") + partner,
                        partner, QStringLiteral("Pemasok ") + partner, QStringLiteral("R-") + l.noBukti, QStringLiteral("F-") + l.noBukti,
                        QStringLiteral("P-") + l.noBukti, l.controller, QStringLiteral("Kontrol ") + l.controller, dec(l.qnt),
                        dec(l.qnt / 2)});
    }
    // The names must stay in the same order as the values pushed above, since each row is matched
    // to them by position.
    return RowSet({"NOBUKTI", "URUT", "Tanggal", "keterangan", "KODEBRG", "NamaBrg", "SATUAN", "HARGA", "QNT", "Jumlah",
                   "Kodecust", "Namacust", "Kodesupp", "NamaSupp", "nopnj", "Nofaktur", "NoPBL", "kodeController",
                   "NamaController", "qntin", "qntout"},
                  std::move(rows));
}

// Gives a moment in January 2024; hour and minute default to 0, so at(4) is midnight of the 4th.
QDateTime at(int day, int hour = 0, int minute = 0) { return QDateTime(QDate(2024, 1, day), QTime(hour, minute)); }

const TransactionLayoutKind &layoutKindOf(TransactionReport member) { return transactionReportKind(member).layout; }

// The report a window would print for `member` and `ordering` over `lines`.
struct Laid {
    // The rows are stored beside the report that `transactionLayout` built from them, so both stay
    // together for the whole test.
    RowSet rows;
    report::Report report;
    QList<ReportPage> pages;
};

// Lays out a report the way a window would: procedure rows, then printed rows, then heading, then
// layout, then pages. The heading is the uppercased caption plus the ordering's heading, with a
// non-empty status added in parentheses, e.g. "LAPORAN SO PER NO BUKTI (Semua)".
std::unique_ptr<Laid> lay(TransactionReport member, int ordering, const QList<Line> &lines, const QString &status = {})
{
    auto laid = std::make_unique<Laid>();
    const RowSet source = procedureRows(lines);
    laid->rows = transactionRows(source);
    const TransactionReportKind &kind = transactionReportKind(member);
    QString heading = kind.caption.toUpper() + layoutHeading(kind.layout, ordering);
    if (!status.isEmpty()) { heading += " (" + status + ")"; }
    // The range line always runs from "A" to "Z" over First..Last, which prints as "Kode
    // Controller : A S/d Z" for the controller ordering.
    const ReportTexts texts{"PT KELVORA CONTOH", heading, periodLine(First, Last),
                            rangeLine(kind.layout, ordering, "A", "Z", First, Last)};
    laid->report = transactionLayout(kind.layout, ordering, texts, laid->rows);
    // `printedAt` must be set before `layout()` so the pages print the fixed date 01/02/2024 and
    // not the clock's date, which would break the golden comparisons.
    laid->report.printedAt = PrintedAt;
    laid->pages = laid->report.layout();
    return laid;
}

// Lines of documents: `documents` documents of `linesEach` lines for one partner, numbered from `from`.
QList<Line> documentsOf(const QString &partner, int from, int documents, int linesEach, int day = 10)
{
    QList<Line> lines;
    for (int d = 0; d < documents; ++d) {
        for (int i = 0; i < linesEach; ++i) {
            // Numbers are three digits and zero-padded from `from` (3 gives "J003"). Items cycle
            // J01..J04, quantities 1..5 and prices 1000 + 250 × i, all at 09:00 on `day`. For
            // example, documentsOf("C1", 1, 2, 3) gives three lines of J001 and three of J002.
            lines << Line{QStringLiteral("J%1").arg(from + d, 3, 10, QChar(u'0')), at(day, 9), partner,
                          QStringLiteral("J0%1").arg(1 + i % 4), 1 + i % 5, 1000 + 250 * i};
        }
    }
    return lines;
}

// Reads a printed amount back as a `Decimal`; text that does not parse falls back to a
// default-constructed `Decimal`.
Decimal number(const QString &shown) { return parseNumber(shown).value_or(Decimal()); }

// The amounts printed in the line of `label` (on the same height, right of it), per occurrence.
QList<QStringList> totalsAfter(const QList<ReportPage> &pages, const QString &label)
{
    QList<QStringList> out;
    for (const ReportPage &page : pages) {
        for (const report::PageItem &l : page.items) {
            if (l.kind != report::PageItem::Kind::Text || l.text != label) { continue; }
            QStringList values;
            for (const report::PageItem &v : page.items) {
                // The 0.01 tolerance treats items as sharing a line when their y positions differ
                // only by floating-point rounding.
                if (v.kind == report::PageItem::Kind::Text && qAbs(v.rect.y() - l.rect.y()) < 0.01 && v.rect.x() > l.rect.x()) {
                    values << v.text;
                }
            }
            out << values;
        }
    }
    return out;
}

} // namespace

class TstTransactionLayouts : public QObject {
    Q_OBJECT

private slots:
    void goldenPages_data();
    void goldenPages();
    void documentColumnsOnceAndAgainAtAPageTop();
    void subTotalsAddUpToTheGrandTotal_data();
    void subTotalsAddUpToTheGrandTotal();
    void perDateGroupsByCalendarDay();
    void emptyResultPrintsTitleAndZeros();
    void secondLayoutGivesTheSamePages_data();
    void secondLayoutGivesTheSamePages();
    void salesOrderHeadingsWithTheirStatus();
    void priceListPagePerPartner();
    void stockInquiryListsWithAndWithoutPrices();
};

void TstTransactionLayouts::goldenPages_data()
{
    // Each row names the report kind, the ordering, the status for the heading and the golden
    // file; `goldenPages` picks the fixture from the ordering alone.
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("ordering");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("golden");
    using R = TransactionReport;
    using namespace ReportOrdering;
    QTest::newRow("sales returns per document: the sale returned beside the number")
        << int(R::SalesReturns) << int(NoBukti) << "" << "report_returjual_per_nobukti";
    QTest::newRow("purchases per item: the supplier's name and the invoice number")
        << int(R::Purchases) << int(Barang) << "" << "report_beli_per_barang";
    QTest::newRow("sales per customer: a document's columns once, again on the next page")
        << int(R::Sales) << int(Partner) << "" << "report_jual_per_customer";
    QTest::newRow("sales per date: a day's documents whatever their time, the last evening included")
        << int(R::Sales) << int(Tanggal) << "" << "report_jual_per_tanggal";
    QTest::newRow("production per document: quantities only")
        << int(R::ProductionJadi) << int(NoBukti) << "" << "report_prdbarangjadi_per_nobukti";
    QTest::newRow("corrections per date: quantities in and out")
        << int(R::CorrectionBasic) << int(Tanggal) << "" << "report_koreksibarang_per_tanggal";
    QTest::newRow("sales orders per document, processed ones: the controller in the header")
        << int(R::SalesOrders) << int(NoBukti) << "Sudah terproses" << "report_so_per_nobukti";
    QTest::newRow("sales orders per item: customer and controller on every line")
        << int(R::SalesOrders) << int(Barang) << "Semua" << "report_so_per_barang";
    QTest::newRow("sales orders per customer, outstanding ones")
        << int(R::SalesOrders) << int(Partner) << "Outstanding" << "report_so_per_customer";
    QTest::newRow("sales orders per date: a document's columns once")
        << int(R::SalesOrders) << int(Tanggal) << "Outstanding" << "report_so_per_tanggal";
    QTest::newRow("sales orders per controller: a page each, no totals")
        << int(R::SalesOrders) << int(Controller) << "Semua" << "report_so_per_controller";
}

void TstTransactionLayouts::goldenPages()
{
    QFETCH(int, member);
    QFETCH(int, ordering);
    QFETCH(QString, status);
    QFETCH(QString, golden);
    QList<Line> lines;
    // Orderings not listed, Tanggal among them, use the default fixture.
    switch (ordering) {
    case ReportOrdering::NoBukti:
        // P-002 falls at 23:59 on the 31st, the last minute of the period.
        lines = {{"P-001", at(3, 8), "C1", "J01", 2, 15000}, {"P-001", at(3, 8), "C1", "J02", 1, 2500},
                 {"P-002", at(31, 23, 59), "C2", "J01", 5, 15000}};
        break;
    case ReportOrdering::Barang:
        // The two B-002 lines are not adjacent, so each gets URUT 1; grouping by item puts B01 of
        // both documents together.
        lines = {{"B-002", at(4), "S1", "B01", 3, 1200}, {"B-007", at(20), "S2", "B01", 1, 1250},
                 {"B-002", at(4), "S1", "B02", 10, 500}};
        break;
    case ReportOrdering::Partner:
        // Two three-line documents for C1, then one 60-line document J003 for C2 that runs onto a
        // second page.
        lines = documentsOf("C1", 1, 2, 3) + documentsOf("C2", 3, 1, 60);
        break;
    case ReportOrdering::Controller:
        // Prices of 0, with three lines under K1 and one under K2, so the controller layout gets
        // two groups.
        lines = {{"SO-01", at(5), "C1", "J01", 4, 0, "K1"}, {"SO-01", at(5), "C1", "J02", 2, 0, "K1"},
                 {"SO-03", at(9), "C2", "J01", 1, 0, "K1"}, {"SO-02", at(7), "C2", "J03", 6, 0, "K2"}};
        break;
    default:
        // S-001 and S-002 share the 5th at different hours; S-003 at 23:59 on the 31st tests that
        // the last evening of the period is still included.
        lines = {{"S-001", at(5, 9), "C1", "J01", 2, 15000}, {"S-001", at(5, 9), "C1", "J02", 1, 7500},
                 {"S-002", at(5, 17, 30), "C2", "J01", 3, 15000}, {"S-003", at(31, 23, 59), "C1", "J03", 1, 99000}};
        break;
    }
    const auto laid = lay(TransactionReport(member), ordering, lines, status);
    KELVORA_COMPARE_GOLDEN(qPrintable(golden), laid->pages);
}

// Each document's date, number and notes print on its first line, and once more on the first
// line of the page the document runs onto.
void TstTransactionLayouts::documentColumnsOnceAndAgainAtAPageTop()
{
    // 2 × 3 + 1 × 60 = 66 lines, which fill exactly two pages.
    const auto laid = lay(TransactionReport::Sales, ReportOrdering::Partner, documentsOf("C1", 1, 2, 3) + documentsOf("C2", 3, 1, 60));
    QCOMPARE(laid->pages.size(), 2);
    // The left edge of "J001" serves as the document number column for `Golden::column`.
    const double numberX = Golden::leftOf(laid->pages, "J001");
    // the column's title heads each customer's group: only the numbers
    const QStringList first = Golden::column(laid->pages[0], numberX).filter(QRegularExpression("^J\\d+$"));
    const QStringList second = Golden::column(laid->pages[1], numberX).filter(QRegularExpression("^J\\d+$"));
    // J001 and J002 have three lines each, yet each number appears once. `mid` drops whatever the
    // regular expression matched above the first document.
    QCOMPARE(first.mid(first.indexOf("J001")), (QStringList{"J001", "J002", "J003"}));
    // J003 is printed again at the top of page 2, and only there on that page.
    QCOMPARE(second, QStringList{"J003"});
    // every line prints its item
    QCOMPARE(Golden::texts(laid->pages).count("Barang J01") + Golden::texts(laid->pages).count("Barang J02")
                 + Golden::texts(laid->pages).count("Barang J03") + Golden::texts(laid->pages).count("Barang J04"),
             66);
}

void TstTransactionLayouts::subTotalsAddUpToTheGrandTotal_data()
{
    // The label of the grand total line differs by layout: "TOTAL" per document, "GRAND TOTAL"
    // elsewhere.
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("ordering");
    QTest::addColumn<QString>("grandTotal");
    using R = TransactionReport;
    using namespace ReportOrdering;
    QTest::newRow("sales per document: TOTAL") << int(R::Sales) << int(NoBukti) << "TOTAL";
    QTest::newRow("sales per item") << int(R::Sales) << int(Barang) << "GRAND TOTAL";
    QTest::newRow("purchase returns per supplier, over two pages") << int(R::PurchaseReturns) << int(Partner) << "GRAND TOTAL";
    QTest::newRow("corrections per item: in and out") << int(R::CorrectionJadi) << int(Barang) << "GRAND TOTAL";
    QTest::newRow("sales orders per date") << int(R::SalesOrders) << int(Tanggal) << "GRAND TOTAL";
}

void TstTransactionLayouts::subTotalsAddUpToTheGrandTotal()
{
    QFETCH(int, member);
    QFETCH(int, ordering);
    QFETCH(QString, grandTotal);
    // 3 × 4 + 2 × 30 + 1 × 2 = 74 lines over three partners and three days (10th, 11th, 12th), so
    // each ordering has at least two groups, and C2's 60 lines push purchase returns per supplier
    // onto a second page.
    QList<Line> lines = documentsOf("C1", 1, 3, 4, 10) + documentsOf("C2", 4, 2, 30, 11) + documentsOf("C3", 6, 1, 2, 12);
    // in the procedure's order: by the key of the ordering (the others are in theirs already)
    if (ordering == ReportOrdering::Barang) {
        // The stable sort keeps the document order within each item, matching the order in which a
        // procedure returns rows by item.
        std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.item < b.item; });
    }
    const auto laid = lay(TransactionReport(member), ordering, lines);
    const QList<QStringList> subs = totalsAfter(laid->pages, "SUB TOTAL");
    const QList<QStringList> grand = totalsAfter(laid->pages, grandTotal);
    // At least two sub-totals are required so that the sum below adds up more than one group.
    QVERIFY(subs.size() >= 2);
    QCOMPARE(grand.size(), 1);
    // For each amount column of the grand total, the same column of every sub-total is added up
    // and compared. The non-zero check keeps a grand total of all zeros from passing trivially.
    for (int c = 0; c < grand.first().size(); ++c) {
        Decimal sum;
        for (const QStringList &s : subs) { sum += number(s.value(c)); }
        QCOMPARE(sum, number(grand.first()[c]));
        QVERIFY(!number(grand.first()[c]).isZero());
    }
}

// Documents of one day at 09:00 and 17:30 share its group; one at 23:59 of the last day has its own.
void TstTransactionLayouts::perDateGroupsByCalendarDay()
{
    // Day 5 holds 2 + 3 = 5 pieces at 100, which is 500; day 31 holds 1 piece, which is 100. The
    // two sub-totals are checked below.
    const auto laid = lay(TransactionReport::Sales, ReportOrdering::Tanggal,
                          {{"S-001", at(5, 9), "C1", "J01", 2, 100}, {"S-002", at(5, 17, 30), "C2", "J01", 3, 100},
                           {"S-003", at(31, 23, 59), "C1", "J03", 1, 100}});
    const QStringList texts = Golden::texts(laid->pages);
    // Each date group prints its day once, as dd/MM/yyyy, whatever the times of its documents.
    QCOMPARE(texts.count("05/01/2024"), 1);
    QCOMPARE(texts.count("31/01/2024"), 1);
    QCOMPARE(totalsAfter(laid->pages, "SUB TOTAL"), (QList<QStringList>{{"5", "500"}, {"1", "100"}}));
    QVERIFY(texts.contains("S-003"));
}

void TstTransactionLayouts::emptyResultPrintsTitleAndZeros()
{
    // An empty list still yields a `RowSet` with all the column names and no rows.
    const auto laid = lay(TransactionReport::Purchases, ReportOrdering::NoBukti, {});
    QCOMPARE(laid->pages.size(), 1);
    const QStringList texts = Golden::texts(laid->pages);
    QVERIFY(texts.contains("LAPORAN PEMBELIAN PER NO BUKTI"));
    // With no rows there is no group, so the page has only the grand total line, showing zeros.
    QCOMPARE(totalsAfter(laid->pages, "TOTAL"), (QList<QStringList>{{"0", "0"}}));
    QVERIFY(!texts.contains("SUB TOTAL"));
}

void TstTransactionLayouts::secondLayoutGivesTheSamePages_data()
{
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("ordering");
    using R = TransactionReport;
    QTest::newRow("sales per customer") << int(R::Sales) << int(ReportOrdering::Partner);
    QTest::newRow("sales returns per date") << int(R::SalesReturns) << int(ReportOrdering::Tanggal);
    QTest::newRow("sales orders per controller") << int(R::SalesOrders) << int(ReportOrdering::Controller);
}

// A preview and then a print or a PDF lay the same report out again.
void TstTransactionLayouts::secondLayoutGivesTheSamePages()
{
    QFETCH(int, member);
    QFETCH(int, ordering);
    // This is the same 66-line fixture that spans two pages, so the page-top repeat is part of
    // what must come out the same.
    const auto laid = lay(TransactionReport(member), ordering, documentsOf("C1", 1, 2, 3) + documentsOf("C2", 3, 1, 60));
    const QString first = report::dumpPages(laid->pages);
    // Laying out the same report a second time, and laying out a copy of it, must both give the
    // text dump of the first pages.
    QCOMPARE(report::dumpPages(laid->report.layout()), first);
    const report::Report copy = laid->report;
    QCOMPARE(report::dumpPages(copy.layout()), first);
}

void TstTransactionLayouts::salesOrderHeadingsWithTheirStatus()
{
    // Each status appears in the per-document heading, inside parentheses.
    for (const QString status : {"Outstanding", "Sudah terproses", "Semua"}) {
        const auto laid = lay(TransactionReport::SalesOrders, ReportOrdering::NoBukti, {{"SO-01", at(5), "C1", "J01", 4, 0}}, status);
        QVERIFY2(Golden::texts(laid->pages).contains("LAPORAN SO PER NO BUKTI (" + status + ")"), qPrintable(status));
    }
    // per controller the title lines head every page, without a period line
    const auto laid = lay(TransactionReport::SalesOrders, ReportOrdering::Controller,
                          {{"SO-01", at(5), "C1", "J01", 4, 0, "K1"}, {"SO-02", at(7), "C2", "J03", 6, 0, "K2"}}, "Semua");
    QCOMPARE(laid->pages.size(), 2);
    for (const ReportPage &page : laid->pages) {
        // The first three texts of each page are the company, the heading and the range line; no
        // period line sits among them.
        QCOMPARE(Golden::texts({page}).mid(0, 3),
                 (QStringList{"PT KELVORA CONTOH", "LAPORAN SO PER CONTROLLER (Semua)", "Kode Controller : A S/d Z"}));
        QVERIFY(Golden::texts({page}).contains("01/02/2024"));   // "Tanggal Terbit SO :" the printing date
    }
}

void TstTransactionLayouts::priceListPagePerPartner()
{
    // S1 has item B01 in three units plus item B02, giving four rows; S2 has one row.
    std::vector<QVariantList> rows;
    const auto add = [&](const QString &partner, const QString &item, const QString &unit, int day, int harga) {
        rows.push_back({item, "Barang " + item, unit, at(day), dec(harga), partner, "Pemasok " + partner});
    };
    add("S1", "B01", "PCS", 3, 1200);
    add("S1", "B01", "BOX", 4, 13000);
    add("S1", "B01", "LSN", 5, 14000);
    add("S1", "B02", "PCS", 6, 500);
    add("S2", "B01", "PCS", 7, 1250);
    const RowSet source({"kodebrg", "namabrg", "satuan", "tanggal", "harga", "kodesupp", "namasupp"}, std::move(rows));
    const RowSet printed = priceListRows(source);
    report::Report r = priceListLayout("Supplier :", {"PT KELVORA CONTOH", "LAPORAN HARGA BARANG DASAR TERAKHIR",
                                                      "Periode : 01/01/2024 s/d 31/01/2024"}, printed);
    r.printedAt = PrintedAt;
    const QList<ReportPage> pages = r.layout();
    QCOMPARE(pages.size(), 2);
    // the running numbers, without the title lines and labels that share their left edge
    const double numberX = Golden::leftOf(pages, "1");
    const QRegularExpression count("^\\d+$");
    // Numbering restarts at 1 on S2's page.
    QCOMPARE(Golden::column(pages[0], numberX).filter(count), (QStringList{"1", "2", "3", "4"}));
    QCOMPARE(Golden::column(pages[1], numberX).filter(count), (QStringList{"1"}));
    // B01 has three unit rows on S1's page, but its code and name print once.
    QCOMPARE(Golden::texts({pages[0]}).count("B01"), 1);
    QCOMPARE(Golden::texts({pages[0]}).count("Barang B01"), 1);
    QCOMPARE(Golden::texts({pages[1]}).count("B01"), 1);
    QCOMPARE(Golden::texts({pages[1]}).mid(0, 3), (QStringList{"PT KELVORA CONTOH", "LAPORAN HARGA BARANG DASAR TERAKHIR",
                                                             "Periode : 01/01/2024 s/d 31/01/2024"}));
    KELVORA_COMPARE_GOLDEN("report_daftarhargaterakhir", pages);
    // the only rows the sub-grid of a partner shows, the whole code compared
    QCOMPARE(partnerLines(source, "s1").recordCount(), 4);
    QCOMPARE(partnerLines(source, "S").recordCount(), 0);
}

void TstTransactionLayouts::stockInquiryListsWithAndWithoutPrices()
{
    std::vector<QVariantList> rows;
    // Columns in order: code, name, group, opening, in, out, closing, unit, price, value (closing
    // × price, 12 × 1750 = 21000) and Cek.
    rows.push_back({"B01", "Barang B01", "G1", dec(10), dec(5), dec(3), dec(12), "PCS", dec(1750), dec(21000), 1});
    rows.push_back({"B02", "Barang B02", "G1", dec(0), dec(0), dec(0), dec(0), "PCS", dec(700), dec(0), 0});
    rows.push_back({"B03", "Barang B03", "G2", dec(2000), dec(0), dec(500), dec(1500), "BOX", dec(12345), dec(18517500), QVariant()});
    const RowSet data({"Kodebrg", "namabrg", "kodegrp", "Awal", "Masuk", "Keluar", "Akhir", "satuan", "HrgBeli_1", "AkhirBeli", "Cek"},
                      std::move(rows));
    const StockKind &basic = stockKind(1);
    // The third text is the period line, which the stock layout receives as given.
    const ReportTexts texts{"PT KELVORA CONTOH", basic.title, "Periode : 01-2024"};
    report::Report full = stockInquiryLayout(basic, true, texts, data);
    full.printedAt = PrintedAt;
    const QList<ReportPage> withPrices = full.layout();
    QVERIFY(Golden::texts(withPrices).contains("TOTAL KESELURUHAN "));
    // The grand total is 21.000 + 0 + 18.517.500 = 18.538.500, printed with dots as thousands
    // separators.
    QVERIFY(Golden::texts(withPrices).contains("18.538.500"));
    KELVORA_COMPARE_GOLDEN("report_info_barangdasar", withPrices);

    report::Report plain = stockInquiryLayout(basic, false, texts, data);
    plain.printedAt = PrintedAt;
    const QList<ReportPage> withoutPrices = plain.layout();
    // Without prices, the price and value headings, the total line and every amount are gone.
    for (const char *gone : {"Hrg. Beli (Rerata)", "Jumlah", "TOTAL KESELURUHAN ", "1.750", "21.000", "18.538.500"}) {
        QVERIFY2(!Golden::texts(withoutPrices).contains(gone), gone);
    }
    // B03's opening quantity of 2000 is still printed.
    QVERIFY(Golden::texts(withoutPrices).contains("2.000"));   // the quantities stay
    KELVORA_COMPARE_GOLDEN("report_info_barangdasar_tanpa_harga", withoutPrices);
}

QTEST_MAIN(TstTransactionLayouts)
#include "tst_transactionlayouts.moc"

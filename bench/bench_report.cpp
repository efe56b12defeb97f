// A 10,000-line transaction report grouped per customer, as the sales report per customer prints
// it: laid out, written to PDF, and both together (the budget: 3 s).
#include "platform/report/Report.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/RowSet.h"
#include "support/SampleReportParts.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace report;

namespace {

constexpr int Lines = 10000;

RowSet salesLines()
{
    const QStringList items{"Kemeja Batik Lengan Panjang", "Celana Kain Hitam", "Kaos Polos Putih", "Jaket Parasut",
                            "Sarung Tenun Motif Kotak", "Kerudung Paris Polos"};
    std::vector<QVariantList> rows;
    rows.reserve(Lines);
    int document = 0;
    for (int i = 0; i < Lines; ++i) {
        // i / 40 gives customers 0 to 249, each with 40 lines in a row, so the rows already arrive
        // grouped by Kodecust.
        const int customer = i / 40;                  // 250 customers of 40 lines
        // A new document starts at i = 0, 4, 8 and so on, giving 2,500 documents. Since 40 divides
        // by 4, no document spans two customers.
        if (i % 4 == 0) { ++document; }               // documents of four lines
        // Prices run from 12,500 to 30,500 in steps of 500, and quantities from 1 to 24. At i = 5:
        // 15,000 × 6 = 90,000.
        const Decimal price = Decimal(12500 + (i % 37) * 500);
        const int qnt = 1 + i % 24;
        // Codes run from "C0000" to "C0249". Dates advance one day per document and wrap after
        // 365.
        rows.push_back({QStringLiteral("C%1").arg(customer, 4, 10, QChar(u'0')),
                        QStringLiteral("Pelanggan Nomor %1").arg(customer),
                        QDate(2026, 1, 1).addDays(document % 365),
                        QStringLiteral("%1/01/QZ/2026").arg(document, 7, 10, QChar(u'0')),
                        QStringLiteral("Penjualan tunai"), items[i % items.size()], QStringLiteral("PCS"),
                        QVariant::fromValue(price), qnt, QVariant::fromValue(price * Decimal(qnt))});
    }
    // The report's fields and sums find their values by these column names.
    return RowSet({"Kodecust", "Namacust", "Tanggal", "NOBUKTI", "keterangan", "NamaBrg", "SATUAN", "HARGA", "QNT", "Jumlah"},
                  std::move(rows));
}

// The report keeps a pointer to `data`, so the row set must outlive the report. Each benchmark
// declares it first for that reason.
Report perCustomer(const DataSet &data)
{
    Report r;
    r.page = {Paper::Letter, Orientation::Portrait, {7.78, 6.35, 2.54, 6.35}};
    r.data = &data;
    const double width = r.page.printableWidth();
    const FontSpec line{QStringLiteral("Arial"), 8};
    r.title.height = 24;
    r.title.add(Element::label(QStringLiteral("PT KELVORA CONTOH"), {0, 0, width, 7}).size(14).bold().center());
    r.title.add(Element::label(QStringLiteral("LAPORAN PENJUALAN PER CUSTOMER"), {0, 7, width, 6}).size(12).bold().center());
    r.title.add(Element::label(QStringLiteral("Periode = 01/01/2026 - 31/12/2026"), {0, 13, width, 5}).size(10).center());
    r.title.add(Element::label(QStringLiteral("Kode Customer : C0000 S/d C0249"), {0, 18, width, 5}).size(10).center());
    // The group keeps each customer together. Its header has the code, the name and a grey strip
    // of column titles, and its footer sums QNT and Jumlah.
    Group customer;
    customer.field = QStringLiteral("Kodecust");
    customer.keepTogether = true;
    customer.header.height = 13;
    customer.header.add(Element::field(QStringLiteral("Kodecust"), {0, 1, 25, 5}).size(9).bold());
    customer.header.add(Element::field(QStringLiteral("Namacust"), {26, 1, 90, 5}).size(9).bold());
    customer.header.add(Element::box({0, 7, width, 5.5}, QColor(0xc0, 0xc0, 0xc0)));
    // The title boxes share their x and width with the detail fields below them, so Jumlah sits at
    // 182 with a width of 22 in both.
    const QList<QPair<QString, QRectF>> titles{{"Tanggal", {0, 7, 20, 5}}, {"No Bukti", {21, 7, 30, 5}},
        {"Keterangan", {52, 7, 35, 5}}, {"Nama Barang", {88, 7, 50, 5}}, {"Sat", {139, 7, 10, 5}},
        {"@ Harga", {150, 7, 20, 5}}, {"Qnt", {171, 7, 10, 5}}, {"Jumlah", {182, 7, 22, 5}}};
    for (const auto &[text, rect] : titles) { customer.header.add(Element::label(text, rect).size(8).bold().center()); }
    customer.footer.height = 7;
    customer.footer.add(Element::hLine(150, 0.5, width - 150));
    customer.footer.add(Element::label(QStringLiteral("SUB TOTAL"), {88, 1, 60, 5}).font(line).bold().right());
    customer.footer.add(Element::sum(QStringLiteral("QNT"), {171, 1, 10, 5}).font(line).format(QStringLiteral(",0")).right());
    customer.footer.add(Element::sum(QStringLiteral("Jumlah"), {182, 1, 22, 5}).font(line).format(QStringLiteral(",0")).right());
    r.groups.append(customer);
    r.detail.height = 4.5;
    // Date, number and description all carry the name "doc", so the one hide call removes all
    // three.
    r.detail.add(Element::field(QStringLiteral("Tanggal"), {0, 0, 20, 4.5}).font(line).format(QStringLiteral("dd/mm/yyyy")).named(QStringLiteral("doc")));
    r.detail.add(Element::field(QStringLiteral("NOBUKTI"), {21, 0, 30, 4.5}).font(line).named(QStringLiteral("doc")));
    r.detail.add(Element::field(QStringLiteral("keterangan"), {52, 0, 35, 4.5}).font(line).named(QStringLiteral("doc")));
    r.detail.add(Element::field(QStringLiteral("NamaBrg"), {88, 0, 50, 4.5}).font(line));
    r.detail.add(Element::field(QStringLiteral("SATUAN"), {139, 0, 10, 4.5}).font(line));
    r.detail.add(Element::field(QStringLiteral("HARGA"), {150, 0, 20, 4.5}).font(line).format(QStringLiteral(",0.00")).right());
    r.detail.add(Element::field(QStringLiteral("QNT"), {171, 0, 10, 4.5}).font(line).right());
    r.detail.add(Element::field(QStringLiteral("Jumlah"), {182, 0, 22, 4.5}).font(line).format(QStringLiteral(",0")).right());
    // Both lambdas share this string, so it stays the same state even when the Report is copied.
    auto lastDocument = std::make_shared<QString>();
    r.detail.beforePrint = [lastDocument](BandPrint &band) {
        const QString doc = band.text(QStringLiteral("NOBUKTI"));
        // A repeated document number hides the date, number and description. Only the first line
        // of each document shows them.
        if (doc == *lastDocument) { band.hide(QStringLiteral("doc")); }
        *lastDocument = doc;
    };
    r.summary.height = 8;
    r.summary.add(Element::hLine(0, 1, width).penWidth(0.4));
    r.summary.add(Element::label(QStringLiteral("GRAND TOTAL"), {88, 2, 60, 5}).size(9).bold().right());
    r.summary.add(Element::sum(QStringLiteral("QNT"), {166, 2, 15, 5}).size(9).bold().format(QStringLiteral(",0")).right());
    r.summary.add(Element::sum(QStringLiteral("Jumlah"), {182, 2, 22, 5}).size(9).bold().format(QStringLiteral(",0")).right());
    addPrintedAtFooter(r.pageFooter, width);
    // Clearing the string after the page footer prints makes the first line of the next page show
    // its document again, even when that document carries over.
    r.pageFooter.afterPrint = [lastDocument](BandPrint &) { lastDocument->clear(); };
    return r;
}

// A failed write passes its error text to the benchmark as the reason for skipping.
void writeOrFail(benchmark::State &state, const QList<ReportPage> &pages, const QString &path)
{
    QString error;
    if (!writePdf(pages, path, &error)) { state.SkipWithError(qPrintable(error)); }
}

// Rows and report are built outside the timed loop, so only layout is timed. The pages counter
// comes from the last layout.
void BM_ReportLayout(benchmark::State &state)
{
    const RowSet data = salesLines();
    const Report report = perCustomer(data);
    qsizetype pages = 0;
    for (auto _ : state) { pages = report.layout().size(); }
    state.counters["pages"] = double(pages);
}

// Layout runs once before the loop, so only PDF writing is timed. Each iteration writes over the
// same file.
void BM_ReportPdf(benchmark::State &state)
{
    const RowSet data = salesLines();
    const QList<ReportPage> pages = perCustomer(data).layout();
    QTemporaryDir dir;
    for (auto _ : state) { writeOrFail(state, pages, dir.filePath(QStringLiteral("laporan.pdf"))); }
    state.counters["pages"] = double(pages.size());
}

// The budgeted work: from the rows read to the PDF file written.
void BM_ReportLayoutAndPdf(benchmark::State &state)
{
    // Here layout and writing both sit inside the loop, and this is the timing the 3 s budget is
    // about.
    const RowSet data = salesLines();
    const Report report = perCustomer(data);
    QTemporaryDir dir;
    for (auto _ : state) { writeOrFail(state, report.layout(), dir.filePath(QStringLiteral("laporan.pdf"))); }
}

} // namespace

// Layout runs 3 iterations and each PDF benchmark runs 1. All three repeat 3 times and report only
// their aggregates.
BENCHMARK(BM_ReportLayout)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_ReportLayoutAndPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly();

// Fonts need a GUI application; without a display it runs on the offscreen platform.
int main(int argc, char **argv)
{
    // The offscreen platform is chosen only when QT_QPA_PLATFORM is unset, so a value already set
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) { qputenv("QT_QPA_PLATFORM", "offscreen"); }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

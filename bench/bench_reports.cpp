// Report windows' work on the generated firm (BenchFirm.h): the sales report per customer of the
// months that hold 10,000 sales lines, from sp_reportJual through the layout the window prints to
// a PDF file (budget 3 s), and the stock inquiry of one month of finished items: Sp_info alone
// (budget 150 ms, beside its floor: the same rows read by the plainest SQL) and with what the
// window adds (marks and selling prices).
#include "BenchFirm.h"
#include "support/TestSql.h"

#include "data/procedures/Procedures.h"
#include "data/procedures/StockInfo.h"
#include "data/reports/ReportRows.h"
#include "data/reports/StockInquiry.h"
#include "platform/report/ReportPainter.h"
#include "reports/TransactionReportKinds.h"

#include <QGuiApplication>

using BenchFirm::Firm;

namespace {

constexpr int ReportLines = 10000;
constexpr int InquiryMonth = 6;

struct SalesPeriod {
    QDate first, last;
    int lines = 0;
};

// From January, whole months until they hold 10,000 sales lines (or the firm's last month).
SalesPeriod tenThousandSalesLines(Firm &firm)
{
    SalesPeriod p{QDate(firm.size.year, 1, 1), {}, 0};
    for (int m = 1; m <= firm.size.months && p.lines < ReportLines; ++m) {
        p.last = QDate(firm.size.year, m, 1).addMonths(1).addDays(-1);
        p.lines = TestSql::open(*firm.db, "SELECT count(*) AS n FROM dbJualDet d JOIN dbJual h ON h.NoBukti=d.NoBukti "
                                          "WHERE h.Tanggal>=:0 AND h.Tanggal<:1",
                                {p.first.startOfDay(), p.last.addDays(1).startOfDay()})
                      .fieldByName("n")
                      .asInteger();
    }
    return p;
}

// What Preview of the sales report per customer does, with the PDF in place of the screen.
void salesReportToPdf(benchmark::State &state, Firm *firm, SalesPeriod period)
{
    const TransactionReportKind &sales = transactionReportKind(TransactionReport::Sales);
    StoredProc sp(*firm->db, transactionReportSignature(TransactionReport::Sales));
    QTemporaryDir dir;
    qsizetype pages = 0;
    for (auto _ : state) {
        using namespace TradingReportParam;
        sp.close();
        sp.setParam(Urutan, ReportOrdering::Partner);
        sp.setParam(Tgl1, period.first.startOfDay());
        sp.setParam(Tgl2, period.last.startOfDay());
        sp.setParam(Code, QString());
        sp.setParam(Code2, QString());
        sp.open();
        const report::RowSet rows = reports::transactionRows(sp);
        const reports::ReportTexts texts{"PT KELVORA", "LAPORAN PENJUALAN PER CUSTOMER", reports::periodLine(period.first, period.last),
                                         reports::rangeLine(sales.layout, ReportOrdering::Partner, {}, {}, period.first, period.last)};
        const QList<report::ReportPage> laid = reports::transactionLayout(sales.layout, ReportOrdering::Partner, texts, rows).layout();
        QString error;
        if (!report::writePdf(laid, dir.filePath(QStringLiteral("laporan.pdf")), &error)) { state.SkipWithError(qPrintable(error)); }
        pages = laid.size();
    }
    state.counters["lines"] = period.lines;
    state.counters["pages"] = double(pages);
}

void stockInfoFinished(benchmark::State &state, Firm *firm)
{
    StoredProc sp(*firm->db, stockInfoSignature());
    for (auto _ : state) {
        sp.setParam(StockInfoParam::Tahun, firm->size.year);
        sp.setParam(StockInfoParam::Bulan, InquiryMonth);
        sp.setParam(StockInfoParam::Nosat, 4);
        sp.open();
        benchmark::DoNotOptimize(sp.recordCount());
    }
}

// The floor: every finished item with each warehouse's latest stock row up to the month (a month
// without movement has no row of its own), read whole, in one plain statement.
void stockInfoFinishedAsPlainSql(benchmark::State &state, Firm *firm)
{
    const QString sql = QStringLiteral(
        "SELECT a.KodeBrgJadi,a.NamaBrgJadi,a.Sat1,a.HrgJual_1,s.* FROM dbBarangJadi a "
        "LEFT JOIN (SELECT KodeBrgJadi AS c, KodeGdg AS g, max(Tahun*12+Bulan-1) AS lp FROM dbStockBarangJadi "
        "WHERE Tahun*12+Bulan-1<=:0 GROUP BY KodeBrgJadi, KodeGdg) l ON l.c=a.KodeBrgJadi "
        "LEFT JOIN dbStockBarangJadi s ON s.KodeBrgJadi=l.c AND s.KodeGdg=l.g AND s.Tahun=l.lp/12 AND s.Bulan=l.lp%12+1 "
        "ORDER BY a.KodeBrgJadi");
    for (auto _ : state) {
        benchmark::DoNotOptimize(TestSql::open(*firm->db, sql, {firm->size.year * 12 + InquiryMonth - 1}).recordCount());
    }
}

// The window's load of the kind: Sp_info, the check marks, the selling prices and the totals.
void inquiryFinished(benchmark::State &state, Firm *firm)
{
    reports::StockInquiry inquiry(*firm->db);
    for (auto _ : state) {
        inquiry.load(4, firm->size.year, InquiryMonth);
        benchmark::DoNotOptimize(inquiry.rows(4).recordCount());
    }
}

void printTable(const Firm &firm, BenchFirm::Collector &c, const SalesPeriod &period)
{
    struct Row { std::string work, name, floorName; double budget; };
    const Row rows[] = {
        {"sales report per customer to PDF (" + std::to_string(period.lines) + " lines)", "sales_report_pdf", "", 3},
        {"Sp_info, one month of finished items", "sp_info_finished", "sp_info_finished_floor", 0.150},
        {"  with the window's marks and prices", "inquiry_finished", "", 0}};
    std::printf("\n%s (firm of %d items per kind, %d lines)\n", qPrintable(firm.engine), firm.size.items, firm.size.lines);
    std::printf("%-52s %12s %12s %8s %10s\n", "work", "figure", "floor", "ratio", "budget");
    const std::string engine = qPrintable(firm.engine);
    for (const Row &r : rows) {
        const double figure = c.seconds[engine + "/" + r.name];
        const double floor = r.floorName.empty() ? 0 : c.seconds[engine + "/" + r.floorName];
        const std::string floorText = floor > 0 ? std::to_string(floor).substr(0, 6) + " s" : "-";
        const std::string ratioText = floor > 0 ? std::to_string(figure / floor).substr(0, 4) : "-";
        const std::string budgetText = r.budget > 0 ? std::to_string(r.budget).substr(0, 5) + " s" : "-";
        std::printf("%-52s %10.4f s %12s %8s %10s\n", r.work.c_str(), figure, floorText.c_str(), ratioText.c_str(),
                    budgetText.c_str());
    }
}

} // namespace

// Fonts need a GUI application; without a display it runs on the offscreen platform.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) { qputenv("QT_QPA_PLATFORM", "offscreen"); }
    QGuiApplication app(argc, argv);
    registerServerProcedures();
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    std::vector<std::unique_ptr<Firm>> firms;
    std::vector<SalesPeriod> periods;
    try {
        firms = BenchFirm::makeFirms(dir, BenchFirm::chosenSize());
        for (const auto &f : firms) { periods.push_back(tenThousandSalesLines(*f)); }
    } catch (const DbError &e) {
        std::fprintf(stderr, "bench_reports: %s\n", e.what());
        return 1;
    }
    for (size_t i = 0; i < firms.size(); ++i) {
        Firm *f = firms[i].get();
        const std::string e = qPrintable(f->engine);
        benchmark::RegisterBenchmark((e + "/sales_report_pdf").c_str(), salesReportToPdf, f, periods[i])->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((e + "/sp_info_finished").c_str(), stockInfoFinished, f)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((e + "/sp_info_finished_floor").c_str(), stockInfoFinishedAsPlainSql, f)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((e + "/inquiry_finished").c_str(), inquiryFinished, f)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    }
    BenchFirm::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    std::printf("\nBudgets of DESIGN.md section 10.\n");
    for (size_t i = 0; i < firms.size(); ++i) { printTable(*firms[i], collector, periods[i]); }
    benchmark::Shutdown();
    return 0;
}

// A purchase of 100 lines entered through the document logic the window uses, on the generated
// firm (size M unless KELVORA_BENCH_SIZE=small), on SQLite and, with KELVORA_TEST_PG, on
// PostgreSQL. One iteration is one line as the clerk saves it: the line procedure, the lines read
// again and the totals. Its floor is the line procedure alone (what the stock engine must do).
#include "BenchFirm.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/documents/DocumentSession.h"
#include "data/procedures/Procedures.h"
#include "support/TestSql.h"

#include <QGuiApplication>

namespace {

using BenchFirm::Firm;

constexpr int LinesPerDocument = 100;

// The clerk's workstation on the firm's database: its own connection, logged in, in June.
void logIn(const Firm &firm)
{
    delete DM;
    DM = new TDM;
    DM->Connect(firm.db->url());
    MyUser = QStringLiteral("SA");
    MyBulan = QStringLiteral("06");
    MyTahun = QString::number(firm.size.year);
    MyTglPeriode = QDate(firm.size.year, 6, 1);
    TestSql::exec(DM->MyStock, "DELETE FROM dbPeriode WHERE Pemakai='SA'");
    TestSql::exec(DM->MyStock, "INSERT INTO dbPeriode (Pemakai, Bulan, Tahun) VALUES ('SA', :0, :1)", {MyBulan, MyTahun});
}

DocumentHeader purchaseHeader(const Firm &firm)
{
    DocumentHeader h;
    h.tanggal = QDateTime(QDate(firm.size.year, 6, 20), QTime(10, 0));
    h.partner = FirmGenerator::partnerCode('P', 1);
    h.kodeGdg = QStringLiteral("A");
    h.noFaktur = QStringLiteral("BENCH");
    return h;
}

int nextRunning = 900000;

// Lines of fresh documents, 100 to a document, each line saved as the window saves it.
void purchaseLineThroughTheForm(benchmark::State &state, Firm *firm)
{
    logIn(*firm);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> item(1, firm->size.items);
    const DocumentHeader header = purchaseHeader(*firm);
    DocumentSession session(purchaseKind());
    int inDocument = LinesPerDocument;
    for (auto _ : state) {
        if (inDocument == LinesPerDocument) {
            state.PauseTiming();
            session.finish();
            session.take(QString::number(++nextRunning));
            inDocument = 0;
            state.ResumeTiming();
        }
        DocumentLineInput line;
        line.kind = ItemKind::Basic;
        line.code = FirmGenerator::basicCode(item(rng));
        line.qnt = Decimal(3);
        line.harga = Decimal(1250);
        line.satuan = QStringLiteral("PCS");
        if (session.saveLine(line, header) != DocumentSession::LineResult::Stored) {
            state.SkipWithError("the line was not stored");
            return;
        }
        ++inDocument;
    }
    session.finish();
}

// The same lines through the line procedure alone.
void purchaseLineProcedureOnly(benchmark::State &state, Firm *firm)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> item(1, firm->size.items);
    int urut = 0;
    QString number;
    for (auto _ : state) {
        if (urut % LinesPerDocument == 0) { number = QStringLiteral("%1/06/%2").arg(++nextRunning).arg(firm->size.year); }
        FirmGenerator::Line l;
        l.proc = QStringLiteral("sp_Blr");
        l.noBukti = number;
        l.urut = urut % LinesPerDocument + 1;
        l.code = FirmGenerator::basicCode(item(rng));
        l.qnt = 3;
        l.harga = 1250;
        l.tanggal = QDate(firm->size.year, 6, 20);
        l.partner = FirmGenerator::partnerCode('P', 1);
        FirmGenerator::send(*firm->db, l);
        ++urut;
    }
}

void printTable(const Firm &firm, const BenchFirm::Collector &c)
{
    const std::string e = qPrintable(firm.engine);
    const double line = c.seconds.at(e + "/purchase_line_form") * 1e3;
    const double floor = c.seconds.at(e + "/purchase_line_procedure") * 1e3;
    std::printf("%-10s purchase line through the form (100-line documents): %.3f ms (budget 5 ms), floor %.3f ms\n",
                e.c_str(), line, floor);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) { qputenv("QT_QPA_PLATFORM", "offscreen"); }
    QGuiApplication app(argc, argv);
    registerServerProcedures();
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    std::vector<std::unique_ptr<Firm>> firms;
    try {
        firms = BenchFirm::makeFirms(dir, BenchFirm::chosenSize());
    } catch (const DbError &e) {
        std::fprintf(stderr, "bench_documents: %s\n", e.what());
        return 1;
    }
    for (const auto &f : firms) {
        const std::string e = qPrintable(f->engine);
        benchmark::RegisterBenchmark((e + "/purchase_line_form").c_str(), purchaseLineThroughTheForm, f.get())
            ->Iterations(LinesPerDocument)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((e + "/purchase_line_procedure").c_str(), purchaseLineProcedureOnly, f.get())
            ->Iterations(LinesPerDocument)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    }
    BenchFirm::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    std::printf("\nBudgets of DESIGN.md section 10.\n");
    for (const auto &f : firms) { printTable(*f, collector); }
    delete DM;
    DM = nullptr;
    benchmark::Shutdown();
    return 0;
}

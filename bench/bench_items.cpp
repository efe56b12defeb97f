// The finished-item list on the generated firm (BenchFirm.h): the window opened on its 5,000 items
// (created, shown, painted; budget 100 ms) and one keystroke in its search box, the list filtered
// and the grid and footer shown again (budget 10 ms).
#include "BenchFirm.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/procedures/Procedures.h"
#include "items/FrmBarangJadi.h"
#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using BenchFirm::Firm;

namespace {

// The list's data module on the firm's database.
void connectTo(Firm &firm)
{
    delete DM;
    DM = new TDM;
    DM->Connect(firm.db->url());
}

void openFinishedList(benchmark::State &state, Firm *firm)
{
    connectTo(*firm);
    int rows = 0;
    for (auto _ : state) {
        auto *w = new TFrBarangJadi;
        w->show();
        QCoreApplication::processEvents();
        rows = w->QuList.recordCount();
        state.PauseTiming();
        delete w;
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

// Typing "1" and taking it back in turn: every keystroke filters the whole list again.
void searchKeystroke(benchmark::State &state, Firm *firm)
{
    connectTo(*firm);
    TFrBarangJadi w;
    w.show();
    QCoreApplication::processEvents();
    QTest::keyClicks(w.Cari, QStringLiteral("J0"));
    QCoreApplication::processEvents();
    bool typed = false;
    for (auto _ : state) {
        QTest::keyClick(w.Cari, typed ? Qt::Key_Backspace : Qt::Key_1);
        QCoreApplication::processEvents();
        typed = !typed;
    }
    state.counters["shown"] = w.QuList.recordCount();
}

void printTable(const Firm &firm, BenchFirm::Collector &c)
{
    struct Row { const char *work, *name; double budget; };
    const Row rows[] = {{"finished-item list opened", "open_finished_list", 0.100},
                        {"one keystroke of its search", "search_keystroke", 0.010}};
    std::printf("\n%s (firm of %d items per kind)\n", qPrintable(firm.engine), firm.size.items);
    std::printf("%-40s %12s %10s\n", "work", "figure", "budget");
    for (const Row &r : rows) {
        const double figure = c.seconds[std::string(qPrintable(firm.engine)) + "/" + r.name];
        std::printf("%-40s %10.4f s %8.3f s\n", r.work, figure, r.budget);
    }
}

} // namespace

// The window needs a widget application; without a display it runs on the offscreen platform.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) { qputenv("QT_QPA_PLATFORM", "offscreen"); }
    QApplication app(argc, argv);
    registerServerProcedures();
    MyUser = QStringLiteral("SA");
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    std::vector<std::unique_ptr<Firm>> firms;
    try {
        firms = BenchFirm::makeFirms(dir, BenchFirm::chosenSize());
    } catch (const DbError &e) {
        std::fprintf(stderr, "bench_items: %s\n", e.what());
        return 1;
    }
    for (const auto &f : firms) {
        const std::string e = qPrintable(f->engine);
        benchmark::RegisterBenchmark((e + "/open_finished_list").c_str(), openFinishedList, f.get())->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((e + "/search_keystroke").c_str(), searchKeystroke, f.get())->Iterations(20)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    }
    BenchFirm::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    std::printf("\nBudgets of DESIGN.md section 10.\n");
    for (const auto &f : firms) { printTable(*f, collector); }
    benchmark::Shutdown();
    delete DM;
    DM = nullptr;
    return 0;
}

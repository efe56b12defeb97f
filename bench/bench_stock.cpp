// Stock engine benchmarks on a generated firm (size M unless KELVORA_BENCH_SIZE=small), on SQLite
// and, when KELVORA_TEST_PG names a server, on PostgreSQL: one document line saved through sp_Jlr,
// Sp_info of one month and kind, the recalculation of 12 months, and the time to generate the
// firm. Each figure stands beside its floor: the same database work as the plainest SQL on the
// same engine and connection (same durability), so the ratio shows what the procedures add; a
// line's work includes its row in the change history.
// Lower bounds that do less than the work are printed beneath for comparison.
#include "BenchFirm.h"
#include "support/TestSql.h"

#include "data/MyModul.h"
#include "data/Schema.h"
#include "data/procedures/Procedures.h"
#include "data/procedures/StockInfo.h"
#include "data/stock/RecalculationRun.h"
#include "platform/db/DbError.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

namespace {

using BenchFirm::Firm;
using FirmGenerator::Line;

int nextDocument = 0;

void lineThroughProcedure(benchmark::State &state, Firm *firm)
{
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> item(1, firm->size.items);
    const QString number = QStringLiteral("BENCH%1").arg(++nextDocument);
    int urut = 0;
    for (auto _ : state) {
        Line l;
        l.noBukti = number;
        l.urut = ++urut;
        l.code = FirmGenerator::basicCode(item(rng));
        l.qnt = 1;
        l.harga = 100;
        l.tanggal = QDate(firm->size.year, 6, 15);
        l.partner = FirmGenerator::partnerCode('C', 1);
        FirmGenerator::send(*firm->db, l);
    }
}

// A sale of 15 June, in the main warehouse, for the plain-SQL floors.
void insertSalesHeader(Firm &firm, const QString &number)
{
    TestSql::exec(*firm.db, "INSERT INTO dbJual (NoBukti,Tanggal,KodeGdg) VALUES (:0,:1,'')", {number, QDateTime(QDate(firm.size.year, 6, 15), QTime())});
}

// One line of the sale and its effect on the item's June row, as plain SQL.
void insertLineAndMonthRow(Firm &firm, const QString &number, int urut, const QString &code)
{
    TestSql::exec(*firm.db, "INSERT INTO dbJualDet (NoBukti,Urut,KodeBrgJadi,JenisBrg,Qnt,Isi,Harga) VALUES (:0,:1,:2,'Barang Dasar',1,1,100)",
                    {number, urut, code});
    TestSql::exec(*firm.db, "INSERT INTO dbStock (KodeBrg,KodeGdg,Bulan,Tahun,QntPnj,HrgPnj) VALUES (:0,'A',6,:1,1,100) "
                    "ON CONFLICT (KodeBrg,KodeGdg,Bulan,Tahun) DO UPDATE SET QntPnj=dbStock.QntPnj+1, HrgPnj=dbStock.HrgPnj+100",
                    {code, firm.size.year});
}

// The change history's row of a new line: who, where, when, the line's key and its columns as
// JSON text, as long as the procedure's.
void insertHistoryRow(Firm &firm, const QString &number, int urut, const QString &code)
{
    const QString after = QStringLiteral(
        "{\"discp\":\"0.00\",\"discrp\":\"0.00\",\"harga\":\"100.00\",\"hargacustom\":\"\",\"hpp\":\"0.00\",\"isi\":\"1.00\","
        "\"jenisbrg\":\"Barang Dasar\",\"kodebrgjadi\":\"%3\",\"lain2\":\"0.00\",\"nobukti\":\"%1\",\"nosat\":1,"
        "\"ongkos\":\"0.00\",\"pemakai\":\"SA\",\"perkiraan\":\"\",\"qnt\":\"1.00\",\"satuan\":\"PCS\",\"stokbulan\":6,"
        "\"stokgdg\":\"A\",\"stoknilai\":null,\"stoktahun\":2024,\"tglinput\":null,\"urut\":%2}")
                              .arg(number).arg(urut).arg(code);
    TestSql::exec(*firm.db,
                  "INSERT INTO dbRiwayat (Tanggal,Pemakai,Komputer,Aksi,Tabel,NoBukti,Urut,KodeBrg,KodePartner,Kunci,Sebelum,Sesudah) "
                  "VALUES (:0,'SA','bench','Tambah','dbJualDet',:1,:2,:3,'C0001',NULL,'',:4)",
                  {QDateTime::currentDateTime(), number, urut, code, after});
}

// The line with its stock effect as the plainest SQL doing the same reads and writes: the
// document's header (where the stock moves), the item (locked on PostgreSQL) and its stock rows,
// the line, the month's stock row, the openings of the later months, which carry the change, and
// the line's row in the change history.
void lineAsPlainSql(benchmark::State &state, Firm *firm)
{
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> item(1, firm->size.items);
    const QString number = QStringLiteral("PLAIN%1").arg(++nextDocument);
    const int year = firm->size.year;
    insertSalesHeader(*firm, number);
    const QString lock = firm->db->engine() == Engine::Postgres ? QStringLiteral(" FOR UPDATE") : QString();
    int urut = 0;
    for (auto _ : state) {
        const QString code = FirmGenerator::basicCode(item(rng));
        DbTransaction t(*firm->db);
        TestSql::open(*firm->db, "SELECT Tanggal,KodeGdg,Disc,PPn FROM dbJual WHERE NoBukti=:0", {number});
        TestSql::open(*firm->db, "SELECT KodeBrg,HrgAvg FROM dbBarang WHERE KodeBrg=:0" + lock, {code});
        TestSql::open(*firm->db, "SELECT * FROM dbStock WHERE KodeBrg=:0", {code});
        insertLineAndMonthRow(*firm, number, ++urut, code);
        TestSql::exec(*firm->db, "UPDATE dbStock SET QntAwl=QntAwl-1, HrgAwl=HrgAwl-100 WHERE KodeBrg=:0 AND KodeGdg='A' AND Tahun=:1 AND Bulan>6",
                        {code, year});
        insertHistoryRow(*firm, number, urut, code);
        t.commit();
    }
}

// A lower bound that does less: the line and the month's stock row only.
void lineAndOneRow(benchmark::State &state, Firm *firm)
{
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> item(1, firm->size.items);
    const QString number = QStringLiteral("ROW%1").arg(++nextDocument);
    insertSalesHeader(*firm, number);
    int urut = 0;
    for (auto _ : state) {
        const QString code = FirmGenerator::basicCode(item(rng));
        DbTransaction t(*firm->db);
        insertLineAndMonthRow(*firm, number, ++urut, code);
        t.commit();
    }
}

void stockInfo(benchmark::State &state, Firm *firm)
{
    StoredProc sp(*firm->db, stockInfoSignature());
    for (auto _ : state) {
        sp.setParam(StockInfoParam::Tahun, firm->size.year);
        sp.setParam(StockInfoParam::Bulan, 6);
        sp.setParam(StockInfoParam::Nosat, 1);
        sp.open();
        benchmark::DoNotOptimize(sp.recordCount());
    }
}

const char *const StockColumns = "s.QntAwl,s.QntPbl,s.QntPnj,s.QntRpj,s.QntRpb,s.QntAdi,s.QntAdo,s.QntUko,s.HrgAwl,s.HrgPbl,s.HrgPnj,s.HrgRata";

// The same answer as the plainest SQL: every item with each warehouse's latest stock row up to
// the month (a month without movement has no row of its own), read whole.
void stockInfoAsPlainSql(benchmark::State &state, Firm *firm)
{
    const QString sql = QStringLiteral("SELECT a.KodeBrg,a.NamaBrg,a.KodeGrp,a.Sat_1,s.KodeGdg,%1 FROM dbBarang a "
                                       "LEFT JOIN (SELECT KodeBrg AS c, KodeGdg AS g, max(Tahun*12+Bulan-1) AS lp FROM dbStock "
                                       "WHERE Tahun*12+Bulan-1<=:0 GROUP BY KodeBrg, KodeGdg) l ON l.c=a.KodeBrg "
                                       "LEFT JOIN dbStock s ON s.KodeBrg=l.c AND s.KodeGdg=l.g AND s.Tahun=l.lp/12 AND s.Bulan=l.lp%12+1 "
                                       "ORDER BY a.KodeBrg").arg(QLatin1String(StockColumns));
    for (auto _ : state) { benchmark::DoNotOptimize(TestSql::open(*firm->db, sql, {firm->size.year * 12 + 5}).recordCount()); }
}

// A lower bound that answers less: the month's own rows joined to the items.
void stockInfoMonthRows(benchmark::State &state, Firm *firm)
{
    const QString sql = QStringLiteral("SELECT a.KodeBrg,a.NamaBrg,a.KodeGrp,a.Sat_1,%1 FROM dbBarang a "
                                       "LEFT JOIN dbStock s ON s.KodeBrg=a.KodeBrg AND s.Bulan=:0 AND s.Tahun=:1 ORDER BY a.KodeBrg")
                            .arg(QLatin1String(StockColumns));
    for (auto _ : state) { benchmark::DoNotOptimize(TestSql::open(*firm->db, sql, {6, firm->size.year}).recordCount()); }
}

// The run of the recalculation window (every kind, assembly II included), with its progress
// reported as the window takes it. Every repetition starts from documents whose costs are stale,
// as after a year of entries: the costs the recalculation sets are cleared first (not timed).
void recalculation(benchmark::State &state, Firm *firm)
{
    for (auto _ : state) {
        state.PauseTiming();
        for (const char *lines : {"dbJualDet", "dbRJualDet", "dbRBeliDet", "dbKoreksidet", "dbKoreksiBarangRakit1det",
                                  "dbKoreksiBarangRakit2det", "dbKoreksiBarangJadidet", "dbprdBarangRakit1Det",
                                  "dbprdBarangRakit2Det", "dbprdbarangjadiDet"}) {
            TestSql::exec(*firm->db, QStringLiteral("UPDATE %1 SET HPP=0").arg(QLatin1String(lines)), {});
        }
        state.ResumeTiming();
        RecalculationRun run({.from = {1, firm->size.year}, .to = {firm->size.months, firm->size.year}});
        int reports = 0;
        run.onProgress([&](const RecalcProgress &) { ++reports; });
        const RecalcResult result = run.run(*firm->db);
        if (result.outcome != RecalcResult::Outcome::Finished) {
            state.SkipWithError(qPrintable(result.message()));
            return;
        }
        benchmark::DoNotOptimize(reports);
    }
}

// The recalculation's database work as the plainest SQL: per month and kind the month's lines of
// every document table that moves that kind are read; then per item, in its own transaction,
// its stock rows are read, its month row is rewritten and the costs of its month's sales lines
// are rewritten. Plain SQL cannot know beforehand what stays the same, so it writes every row
// it restates.
void recalculationAsPlainSql(benchmark::State &state, Firm *firm)
{
    struct Kind { QString items, stock, code; QStringList documents; };
    const QString sales = QStringLiteral("dbJualDet:dbJual:KodeBrgJadi"), salesReturns = QStringLiteral("dbRJualDet:dbRJual:KodeBrgJadi");
    const QString purchases = QStringLiteral("dbBeliDet:dbBeli:KodeBrg"), purchaseReturns = QStringLiteral("dbRBeliDet:dbRBeli:KodeBrg");
    const std::vector<Kind> kinds{
        {"dbBarang", "dbStock", "KodeBrg", {sales, salesReturns, purchases, purchaseReturns, "dbKoreksidet:dbKoreksi:KodeBrg"}},
        {"dbBarangRakit1", "dbStockBarangRakit1", "KodeBrgRakit1",
         {sales, salesReturns, purchases, purchaseReturns, "dbKoreksiBarangRakit1det:dbKoreksiBarangRakit1:KodeBrgRakit1",
          "dbprdBarangRakit1Det:dbprdBarangRakit1:KodeBrgRakit1"}},
        {"dbBarangRakit2", "dbStockBarangRakit2", "KodeBrgRakit2",
         {"dbKoreksiBarangRakit2det:dbKoreksiBarangRakit2:KodeBrgRakit2", "dbprdBarangRakit2Det:dbprdBarangRakit2:KodeBrgRakit2"}},
        {"dbBarangJadi", "dbStockBarangJadi", "KodeBrgJadi",
         {sales, salesReturns, purchases, purchaseReturns, "dbKoreksiBarangJadidet:dbKoreksiBarangJadi:KodeBrgJadi",
          "dbprdbarangjadiDet:dbprdbarangjadi:KodeBrgJadi"}}};
    const int year = firm->size.year;
    for (auto _ : state) {
        for (int m = 1; m <= firm->size.months; ++m) {
            const QVariantList month{QDateTime(QDate(year, m, 1), QTime()), QDateTime(QDate(year, m, 1).addMonths(1), QTime())};
            for (const Kind &k : kinds) {
                for (const QString &d : k.documents) {
                    const QStringList t = d.split(u':');
                    benchmark::DoNotOptimize(TestSql::open(*firm->db, QStringLiteral("SELECT l.*,h.KodeGdg FROM %2 l JOIN %3 h ON h.NoBukti=l.NoBukti "
                                                                            "WHERE h.Tanggal>=:0 AND h.Tanggal<:1").arg(t[0], t[1]),
                                                             month).recordCount());
                }
                Query list = TestSql::open(*firm->db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(k.code, k.items), {});
                for (list.first(); !list.eof(); list.next()) {
                    const QString code = list.field(0).asString();
                    DbTransaction t(*firm->db);
                    benchmark::DoNotOptimize(TestSql::open(*firm->db, QStringLiteral("SELECT * FROM %1 WHERE %2=:0").arg(k.stock, k.code), {code}).recordCount());
                    TestSql::exec(*firm->db, QStringLiteral("UPDATE %1 SET HrgRata=HrgRata WHERE %2=:0 AND Bulan=:1 AND Tahun=:2").arg(k.stock, k.code),
                                    {code, m, year});
                    TestSql::exec(*firm->db, QStringLiteral("UPDATE dbJualDet SET HPP=HPP WHERE KodeBrgJadi=:0 AND EXISTS (SELECT 1 FROM dbJual h "
                                                   "WHERE h.NoBukti=dbJualDet.NoBukti AND h.Tanggal>=:1 AND h.Tanggal<:2)"),
                                    {code, month[0], month[1]});
                    t.commit();
                }
            }
        }
    }
}

struct Row { const char *work; const char *figureName; const char *floorName; double budget; double ratioBudget; };

void printTable(const Firm &firm, BenchFirm::Collector &c)
{
    // Ratio budget 0: a lower bound that does less than the work, shown for comparison.
    const Row rows[] = {{"line saved through sp_Jlr", "line_save", "line_save_floor", 0.001, 2},
                        {"  vs. line + one stock row only", "line_save", "line_save_one_row", 0.001, 0},
                        {"Sp_info, one month and kind", "sp_info", "sp_info_floor", 0.150, 2},
                        {"  vs. the month's own rows only", "sp_info", "sp_info_month_rows", 0.150, 0},
                        {"recalculation, 12 months", "recalculation", "recalculation_floor", 45, 1.5}};
    std::printf("\n%s (firm of %d items per kind, %d lines; generated in %.1f s)\n", qPrintable(firm.engine), firm.size.items, firm.size.lines,
                firm.generateSeconds);
    std::printf("%-32s %12s %12s %8s %10s %8s\n", "work", "figure", "floor", "ratio", "budget", "ratio<=");
    for (const Row &r : rows) {
        const double figure = c.seconds[std::string(qPrintable(firm.engine)) + "/" + r.figureName];
        const double floor = c.seconds[std::string(qPrintable(firm.engine)) + "/" + r.floorName];
        if (r.ratioBudget > 0) {
            std::printf("%-32s %10.4f s %10.4f s %8.2f %8.3f s %8.1f\n", r.work, figure, floor, floor > 0 ? figure / floor : 0, r.budget,
                        r.ratioBudget);
        } else {
            std::printf("%-32s %12s %10.4f s %8.2f %10s %8s\n", r.work, "", floor, floor > 0 ? figure / floor : 0, "", "-");
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    registerServerProcedures();
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("KELVORA_BENCH_KEEP"));   // keeps the SQLite firm to look into
    std::vector<std::unique_ptr<Firm>> firms;
    try {
        firms = BenchFirm::makeFirms(dir, BenchFirm::chosenSize());
    } catch (const DbError &e) {
        std::fprintf(stderr, "bench_stock: %s\n", e.what());
        return 1;
    }
    for (const auto &f : firms) {
        const std::string e = qPrintable(f->engine);
        benchmark::RegisterBenchmark((e + "/line_save").c_str(), lineThroughProcedure, f.get())->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((e + "/line_save_floor").c_str(), lineAsPlainSql, f.get())->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((e + "/line_save_one_row").c_str(), lineAndOneRow, f.get())->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((e + "/sp_info").c_str(), stockInfo, f.get())->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((e + "/sp_info_floor").c_str(), stockInfoAsPlainSql, f.get())->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((e + "/sp_info_month_rows").c_str(), stockInfoMonthRows, f.get())->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((e + "/recalculation").c_str(), recalculation, f.get())->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kSecond);
        benchmark::RegisterBenchmark((e + "/recalculation_floor").c_str(), recalculationAsPlainSql, f.get())->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kSecond);
    }
    BenchFirm::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    std::printf("\nBudgets of DESIGN.md section 10; floors on the same server and connection as their figures\n"
                "(SQLite in WAL mode with synchronous=FULL; the PostgreSQL of `make bench` with its default durability).\n");
    for (const auto &f : firms) { printTable(*f, collector); }
    benchmark::Shutdown();
    return 0;
}

#pragma once
// The generated firm the benchmarks measure on: size M unless KELVORA_BENCH_SIZE=small, on SQLite
// and, when KELVORA_TEST_PG names a server, on PostgreSQL (a database of its own there), with
// planner statistics gathered as a database in use has them.
#include "data/Schema.h"
#include "data/SchemaTables.h"
#include "data/firm/FirmGenerator.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace BenchFirm {

// Real time per iteration of every benchmark run, by name (the median of repetitions), for the
// table of figures beside their budgets.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") { continue; }
            const double perUnit = r.time_unit == benchmark::kSecond        ? 1.0
                                   : r.time_unit == benchmark::kMillisecond ? 1e-3
                                   : r.time_unit == benchmark::kMicrosecond ? 1e-6
                                                                            : 1e-9;
            seconds[r.run_name.function_name] = r.GetAdjustedRealTime() * perUnit;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

struct Firm {
    QString engine;
    std::unique_ptr<Connection> db;
    FirmGenerator::Size size;
    double generateSeconds = 0;
};

inline FirmGenerator::Size chosenSize()
{
    return qgetenv("KELVORA_BENCH_SIZE") == "small" ? FirmGenerator::Size{200, 20, 10, 2000, 12, 2024} : FirmGenerator::medium();
}

inline std::unique_ptr<Firm> makeFirm(const QString &engine, const DatabaseUrl &url, const FirmGenerator::Size &size)
{
    auto firm = std::make_unique<Firm>();
    firm->engine = engine;
    firm->size = size;
    firm->db = std::make_unique<Connection>();
    firm->db->open(url);
    Schema::createOrUpgrade(*firm->db);   // the bench's own database, as its owner
    QElapsedTimer timer;
    timer.start();
    std::mt19937 rng(20240101);
    FirmGenerator::createMasters(*firm->db, size, rng);
    FirmGenerator::enterOpeningStock(*firm->db, size, rng);
    FirmGenerator::enterDocuments(*firm->db, size, rng);
    firm->generateSeconds = timer.nsecsElapsed() / 1e9;
    // A database in use has its planner statistics (PostgreSQL's autovacuum gathers them); without
    // them SQLite joins a month's stock rows through the month index, a scan per item.
    // On PostgreSQL table by table: the bench's role owns its tables, not the server's catalogs.
    if (firm->db->engine() == Engine::Postgres) {
        for (const SchemaTables::Table &table : SchemaTables::tables()) { firm->db->execute(QStringLiteral("ANALYZE ") + table.name); }
    } else {
        firm->db->execute(QStringLiteral("ANALYZE"));
    }
    return firm;
}

// The firm on SQLite in `dir` and, with KELVORA_TEST_PG set, on PostgreSQL. Throws DbError.
inline std::vector<std::unique_ptr<Firm>> makeFirms(const QTemporaryDir &dir, const FirmGenerator::Size &size)
{
    std::vector<std::unique_ptr<Firm>> firms;
    DatabaseUrl sqlite;
    sqlite.path = dir.filePath(QStringLiteral("bench.sqlite"));
    firms.push_back(makeFirm(QStringLiteral("sqlite"), sqlite, size));
    const QByteArray pg = qgetenv("KELVORA_TEST_PG");
    if (pg.isEmpty()) {
        std::printf("KELVORA_TEST_PG is not set: PostgreSQL figures left out\n");
        return firms;
    }
    const auto server = DatabaseUrl::parse(QString::fromUtf8(pg));
    Connection admin;
    admin.open(*server);
    const QString name = QStringLiteral("kelvora_bench_%1").arg(QCoreApplication::applicationPid());
    admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
    admin.execute(QStringLiteral("CREATE DATABASE %1").arg(name));
    firms.push_back(makeFirm(QStringLiteral("postgresql"), server->withDatabase(name), size));
    return firms;
}

}

#pragma once
// The recalculation of stock and average prices over a range of months, without a window: the
// months in ascending order (after December comes January of the next year), within a month the
// kinds in their fixed order, within a kind the preparation call once and then, in code order, one
// call per item that has anything to recalculate, each call its own transaction (the items are
// looked at a few hundred at a time first; an item whose call would change nothing is only
// counted in the progress). It tells its progress through a callback, can be
// asked from any thread to stop after the call in progress, and stops at the first failure,
// saying where it failed; what was recalculated before stays.
#include "platform/db/DbError.h"

#include <QString>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

class Connection;

// One item kind of the run.
struct RecalcKind {
    int tipeBrg;       // @tipebrg of both procedures
    QString itemSql;   // the kind's codes in code order (first column)
    QString name;      // "barang dasar", as the progress text names the kind
    // "Proses hitung ulang barang dasar periode : "
    QString progressText() const;
};

// Basic items (0), assembly I (1), assembly II (2), finished items (3), in the order of the run.
const std::vector<RecalcKind> &recalcKinds();

struct RecalcMonth {
    int bulan = 1;
    int tahun = 0;
    RecalcMonth next() const { return bulan >= 12 ? RecalcMonth{1, tahun + 1} : RecalcMonth{bulan + 1, tahun}; }
    int period() const { return tahun * 12 + bulan - 1; }
    // "3-2024": the month without a leading zero and the year with four digits.
    QString text() const;
};

// The months from `from` to `to`, both included.
struct RecalcRange {
    RecalcMonth from, to;
    // Empty when the run may go ahead; else why nothing is processed (a month outside 1..12, or
    // the last month before the first).
    QString refusal() const;
};

struct RecalcProgress {
    RecalcMonth month;
    const RecalcKind *kind = nullptr;
    int done = 0;    // items of the kind recalculated in this month so far
    int count = 0;   // items of the kind
    // The kind's progress text + the month: "Proses hitung ulang barang dasar periode : 3-2024".
    QString label() const;
};

struct RecalcResult {
    enum class Outcome { Finished, Stopped, Refused, Failed };
    Outcome outcome = Outcome::Finished;
    int monthsDone = 0;                    // months of which every kind was recalculated
    // Months of the range left as they are: locked, or before a locked month (stock carries from
    // month to month, so recalculating them would change the locked one).
    std::vector<RecalcMonth> skipped;
    // Where a stopped or failed run ended: the month and kind in progress and, when an item
    // call failed, the item's code.
    RecalcMonth month{};
    const RecalcKind *kind = nullptr;
    QString item;
    QString refusal;                       // Refused: why
    std::optional<DbError> error;          // Failed: what the database said
    // For the user: empty when finished, else what happened and where.
    QString message() const;

private:
    QString unfinishedText() const;
};

struct RecalcOptions {
    bool withRakit2 = true;   // false leaves assembly II out
};

class RecalculationRun {
public:
    using Progress = std::function<void(const RecalcProgress &)>;

    explicit RecalculationRun(RecalcRange range, RecalcOptions options = {});

    // Called when a kind of a month starts (done 0, after its items were listed) and after
    // each item, on the run's thread.
    void onProgress(Progress progress) { m_progress = std::move(progress); }
    // From any thread: the run stops before its next call.
    void requestStop() { m_stop = true; }

    // Runs on `connection`, on the thread that opened it. Throws nothing a procedure throws: a
    // failure ends the run and is in the result.
    RecalcResult run(Connection &connection);

private:
    void report(RecalcMonth month, const RecalcKind &kind, int done, int count) const;

    RecalcRange m_range;
    RecalcOptions m_options;
    Progress m_progress;
    std::atomic<bool> m_stop{false};
};

/*
 * Runs the stock recalculation over a range of months and turns its outcome into text for the
 * user. run() checks the range first, then walks the months in ascending order, skipping each one
 * at or before the latest locked period. Within a month it goes through the kinds of recalcKinds()
 * in order: it lists the kind's codes, calls the preparation procedure once, then reads in batches
 * of LookAhead which items have work and calls the item procedure only for those. The result keeps
 * the month, kind and item in progress, so message() can say where a stopped or failed run ended.
 */
#include "data/stock/RecalculationRun.h"

#include "data/procedures/Guards.h"
#include "data/procedures/Recalculation.h"
#include "platform/db/Logging.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QStringList>

namespace {

// Names the process in log lines and in errors built from exceptions that are not database errors.
const QString Place = QStringLiteral("Proses hitung ulang");

// Items looked at together before their calls: one statement reads them all.
constexpr int LookAhead = 250;

// Collects the first column of every row in query order; a kind with no rows gives an empty list.
QStringList itemCodes(Connection &c, const RecalcKind &kind)
{
    Query items(c);
    items.add(kind.itemSql);
    items.open();
    QStringList codes;
    for (items.first(); !items.eof(); items.next()) { codes << items.field(0).asString(); }
    return codes;
}

// Sets the parameters both procedures share; the item procedure gets its code separately, after
// this call.
void setMonthAndKind(StoredProc &sp, RecalcMonth month, const RecalcKind &kind)
{
    sp.setParam(RecalcParam::Bulan, month.bulan);
    sp.setParam(RecalcParam::Tahun, month.tahun);
    sp.setParam(RecalcParam::TipeBrg, kind.tipeBrg);
}

} // namespace

QString RecalcKind::progressText() const
{
    return QStringLiteral("Proses hitung ulang %1 periode : ").arg(name);
}

// A function-local static built once and never changed, so the pointers RecalcProgress and
// RecalcResult keep to its elements stay valid.
const std::vector<RecalcKind> &recalcKinds()
{
    // Assembly II comes after assembly I, whose averages its production uses.
    static const std::vector<RecalcKind> kinds{
        {.tipeBrg = 0, .itemSql = QStringLiteral("Select Kodebrg from dbbarang order by kodebrg"),
         .name = QStringLiteral("barang dasar")},
        {.tipeBrg = 1, .itemSql = QStringLiteral("Select Kodebrgrakit1 from dbbarangrakit1 order by kodebrgrakit1"),
         .name = QStringLiteral("barang rakit")},
        {.tipeBrg = 2, .itemSql = QStringLiteral("Select Kodebrgrakit2 from dbbarangrakit2 order by kodebrgrakit2"),
         .name = QStringLiteral("barang rakit II")},
        {.tipeBrg = 3, .itemSql = QStringLiteral("Select Kodebrgjadi from dbbarangjadi order by kodebrgjadi"),
         .name = QStringLiteral("barang jadi")},
    };
    return kinds;
}

QString RecalcMonth::text() const
{
    // The year is padded with zeros to four digits: bulan 3, tahun 24 gives "3-0024".
    return QStringLiteral("%1-%2").arg(bulan).arg(tahun, 4, 10, QLatin1Char('0'));
}

QString RecalcRange::refusal() const
{
    for (const RecalcMonth &m : {from, to}) {
        if (m.bulan < 1 || m.bulan > 12) { return QStringLiteral("Penulisan Bulan Tidak Sesuai !"); }
    }
    // Periods compare as tahun*12+bulan-1: from 11-2024 (24298) to 10-2024 (24297) is refused.
    if (to.period() < from.period()) {
        return QStringLiteral("Periode akhir %1 sebelum periode awal %2: tidak ada yang diproses !").arg(to.text(), from.text());
    }
    return {};
}

QString RecalcProgress::label() const
{
    return kind->progressText() + month.text();
}

QString RecalcResult::message() const
{
    // Only the first and last skipped months are named; run() pushes them in ascending order.
    const QString skippedText =
        skipped.empty() ? QString()
                        : QStringLiteral("Periode %1 s/d %2 tidak dihitung ulang: periode sudah dikunci.")
                              .arg(skipped.front().text(), skipped.back().text());
    if (outcome == Outcome::Finished) { return skippedText; }
    const QString text = unfinishedText();
    return skippedText.isEmpty() ? text : skippedText + u'\n' + text;
}

QString RecalcResult::unfinishedText() const
{
    switch (outcome) {
    case Outcome::Finished: return {};
    case Outcome::Refused: return refusal;
    case Outcome::Stopped:
        return QStringLiteral("Proses hitung ulang dihentikan pada %1 periode %2 !\n"
                              "Periode %2 belum selesai dihitung ulang.")
            .arg(kind->name, month.text());
    case Outcome::Failed: break;
    }
    // Kind and item are added only when they are set.
    QString where = kind ? QStringLiteral(" pada %1 periode %2").arg(kind->name, month.text()) : QString();
    if (!item.isEmpty()) { where += QStringLiteral(", kode barang ") + item; }
    QString text = QStringLiteral("Proses hitung ulang gagal%1 :\n%2").arg(where, error ? error->userReason() : QString());
    // monthsDone counts only fully recalculated months, so this line appears only once at least
    // one finished.
    if (monthsDone > 0) {
        text += QStringLiteral("\nPeriode sebelum %1 sudah selesai dihitung ulang.").arg(month.text());
    }
    return text;
}

RecalculationRun::RecalculationRun(RecalcRange range, RecalcOptions options) : m_range(range), m_options(options) {}

void RecalculationRun::report(RecalcMonth month, const RecalcKind &kind, int done, int count) const
{
    // Without a callback, progress is simply dropped.
    if (m_progress) { m_progress({.month = month, .kind = &kind, .done = done, .count = count}); }
}

RecalcResult RecalculationRun::run(Connection &connection)
{
    RecalcResult result;
    result.refusal = m_range.refusal();
    if (!result.refusal.isEmpty()) {
        result.outcome = RecalcResult::Outcome::Refused;
        return result;
    }
    // Both procedures are built once and reused for every month, kind and item.
    StoredProc prepare(connection, recalcPrepareSignature());
    StoredProc recalculate(connection, recalcItemSignature());
    // Returns a copy of the result with its outcome set.
    const auto ended = [&](RecalcResult::Outcome outcome) {
        result.outcome = outcome;
        return result;
    };
    // With no locked period the limit is -1, so no month of a non-negative year is skipped.
    const int latestLocked = Guards::latestLockedPeriod(connection).value_or(-1);
    for (RecalcMonth month = m_range.from; month.period() <= m_range.to.period(); month = month.next()) {
        if (month.period() <= latestLocked) {
            result.skipped.push_back(month);
            continue;
        }
        // Set before any call, so a stop or failure reports this month.
        result.month = month;
        for (const RecalcKind &kind : recalcKinds()) {
            if (kind.tipeBrg == 2 && !m_options.withRakit2) { continue; }
            result.kind = &kind;
            // Cleared so a failure while listing or preparing names no item.
            result.item.clear();
            try {
                // A stop is honoured before each call, never during one.
                if (m_stop) { return ended(RecalcResult::Outcome::Stopped); }
                const QStringList codes = itemCodes(connection, kind);
                report(month, kind, 0, int(codes.size()));
                setMonthAndKind(prepare, month, kind);
                prepare.execProc();
                QSet<QString> withWork;
                for (int i = 0; i < codes.size(); ++i) {
                    if (m_stop) { return ended(RecalcResult::Outcome::Stopped); }
                    // Each LookAhead-th index reads a new batch: with 600 codes, reads happen at i
                    // = 0, 250 and 500, the last covering 100 codes; item is cleared so a failing
                    // read names no item.
                    if (i % LookAhead == 0) {
                        result.item.clear();
                        withWork = recalcItemsWithWork(connection, month.bulan, month.tahun, kind.tipeBrg, codes.mid(i, LookAhead));
                    }
                    // Items without work make no call but still count in the progress.
                    if (withWork.contains(codes[i])) {
                        result.item = codes[i];
                        setMonthAndKind(recalculate, month, kind);
                        recalculate.setParam(RecalcParam::KodeBrg, codes[i]);
                        recalculate.execProc();
                    }
                    report(month, kind, i + 1, int(codes.size()));
                }
            } catch (const DbError &e) {
                result.error = e;
            } catch (const std::exception &e) {
                result.error = DbError(QString::fromLocal8Bit(e.what()), Place);
            }
            // Logs and ends the run; what earlier calls recalculated stays.
            if (result.error) {
                qCWarning(lcDb) << Place << month.text() << kind.name << result.item << ":" << result.error->text();
                return ended(RecalcResult::Outcome::Failed);
            }
        }
        // Counted only after every kind of the month finished.
        ++result.monthsDone;
    }
    // A finished run points at no kind or item.
    result.kind = nullptr;
    result.item.clear();
    return ended(RecalcResult::Outcome::Finished);
}

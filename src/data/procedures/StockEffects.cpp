/*
 * Applies and takes back the stock moves of document lines through StockLedger, and keeps
 * production values in step with component averages. A caller locks the items with lock, then
 * calls reverse for an old line and apply for a new one, then settle; apply needs the bill that
 * lock cached for the same line. settle lets the ledger settle its averages and values new
 * production at its components' averages of the month. It then revalues earlier productions of
 * assembly I, and after that of assembly II and finished items, whose component averages moved.
 * Every write goes into one batch.
 */
#include "data/procedures/StockEffects.h"

#include "data/procedures/ProcSql.h"
#include "platform/db/DbError.h"

#include <algorithm>
#include <set>

using ProcSql::dec;

namespace {

// Codes are compared trimmed and upper-cased, so the bill cache and the lock order treat " ab1"
// and "AB1" as one item.
QString upper(const QString &s) { return s.trimmed().toUpper(); }

Decimal baseOf(const StockLine &line) { return baseQuantity(line.amounts.qnt, line.amounts.isi); }

// Every month in which each changed item's average moved, by (kind, code).
std::map<std::pair<int, QString>, std::set<int>> changedMonths(const std::vector<StockLedger::AverageChange> &changes)
{
    std::map<std::pair<int, QString>, std::set<int>> out;
    for (const StockLedger::AverageChange &c : changes) {
        // Periods from several changes of one item merge into one set, and duplicates collapse.
        out[{int(c.kind), c.code}].insert(c.periods.begin(), c.periods.end());
    }
    return out;
}

// The kinds of production that may take an item of `component` kind.
std::vector<ItemKind> madeKindsFedBy(ItemKind component)
{
    std::vector<ItemKind> out;
    // The order Rakit1, Rakit2, Jadi fixes both the placeholder numbering in usageSql and the
    // order of the TipeDok values that readUsage binds. Both call this function, so they agree.
    for (ItemKind made : {ItemKind::Rakit1, ItemKind::Rakit2, ItemKind::Jadi}) {
        if (allowedComponent(made, component)) { out.push_back(made); }
    }
    return out;
}

} // namespace

void lockItems(StockLedger &ledger, std::vector<std::pair<ItemKind, QString>> items)
{
    // Sorting this copy by kind and then by trimmed upper-case code gives every caller the same
    // lock order.
    std::sort(items.begin(), items.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : upper(a.second) < upper(b.second);
    });
    // The ledger answers one entry per item in the sorted order. An empty entry means the item is
    // not in its table, and the first such item aborts with DbError.
    const std::vector<std::optional<QString>> stored = ledger.lockItems(items);
    for (size_t i = 0; i < items.size(); ++i) {
        if (!stored[i]) {
            throw DbError(QStringLiteral("Kode barang %1 tidak ada di %2").arg(items[i].second, kindInfo(items[i].first).itemTable),
                          QStringLiteral("stock"));
        }
    }
}

void StockEffects::lock(const StockLine *newLine, const StockLine *oldLine, const LineRecord *oldRecord)
{
    std::vector<std::pair<ItemKind, QString>> items;
    if (newLine) {
        items.emplace_back(newLine->kind, newLine->code);
        // Only a new production line loads its bill. An old line is taken back from its recorded
        // components, not from the bill as it stands now.
        if (newLine->doc->production) {
            std::vector<BomLine> bill = billOfMaterials(m_ledger.connection(), newLine->kind, newLine->code);
            // An empty bill is refused before anything is locked.
            if (bill.empty()) {
                throw DbError(QStringLiteral("%1 %2 belum mempunyai daftar bahan yang disimpan; produksi ditolak")
                                  .arg(kindInfo(newLine->kind).jenisBrg, newLine->code),
                              newLine->doc->lines);
            }
            for (const BomLine &b : bill) { items.emplace_back(b.kind, b.code); }
            // The bill is kept for apply under the trimmed upper-case code, so apply finds it only
            // for a line passed here as newLine.
            m_bills[{int(newLine->kind), upper(newLine->code)}] = std::move(bill);
        }
    }
    if (oldLine) { items.emplace_back(oldLine->kind, oldLine->code); }
    if (oldRecord) {
        for (const ComponentUse &c : oldRecord->components) { items.emplace_back(c.kind, c.code); }
    }
    // New and old items are locked together in one sorted call.
    lockItems(m_ledger, items);
}

void StockEffects::reverse(const StockLine &line, const LineRecord &record)
{
    // The warehouse and month come from the record, not from the document's current header.
    if (line.doc->production) {
        for (const ComponentUse &c : record.components) {
            m_ledger.move(c.kind, c.code, record.gdg, record.period, Move::Uko, -c.qty);
        }
        // Takes back exactly what was recorded: each component's quantity, then the made item's
        // base quantity and value. A record without a value takes back zero value.
        m_ledger.move(line.kind, line.code, record.gdg, record.period, Move::Pro, -baseOf(line),
                      -record.value.value_or(Decimal()));
        return;
    }
    for (const Movement &m : movementsOf(*line.doc, line.amounts)) {
        // Non-production moves are recomputed from the line's amounts. Priced moves take the
        // recorded value back, or the move's own value when none was recorded. Unpriced moves
        // carry no value.
        const Decimal value = isPriced(m.move) ? record.value.value_or(m.value) : Decimal();
        m_ledger.move(line.kind, line.code, record.gdg, record.period, m.move, -m.qty, -value);
    }
}

LineRecord &StockEffects::apply(const StockLine &line, const QString &gdg, int period)
{
    // Each Applied lives on the heap, so the returned LineRecord reference stays valid while later
    // applies grow m_applied.
    auto applied = std::make_unique<Applied>();
    applied->line = line;
    applied->record.gdg = gdg;
    applied->record.period = period;
    if (line.doc->production) {
        // The components leave now; the made item comes in once their averages are settled.
        const Decimal base = baseOf(line);
        // at throws when lock loaded no bill for this line.
        for (const BomLine &b : m_bills.at({int(line.kind), upper(line.code)})) {
            // A bill quantity of 0.5 per base unit with a base of 3 takes 1.5 of the component
            // out, rounded to two places.
            const Decimal qty = round2(b.qnt * base);
            m_ledger.move(b.kind, b.code, gdg, period, Move::Uko, qty);
            // Component values stay empty until valueProduction reads the settled averages.
            applied->record.components.push_back({b.kind, b.code, qty, {}});
        }
    } else {
        for (const Movement &m : movementsOf(*line.doc, line.amounts)) {
            m_ledger.move(line.kind, line.code, gdg, period, m.move, m.qty, m.value);
            // When several moves are priced, the record keeps the last one's value.
            if (isPriced(m.move)) { applied->record.value = m.value; }
        }
    }
    m_applied.push_back(std::move(applied));
    return m_applied.back()->record;
}

void StockEffects::settle()
{
    ProcSql::Batch writes;
    settle(writes);
    writes.run(m_ledger.connection());
}

void StockEffects::settle(ProcSql::Batch &writes)
{
    // The changes list grows through each step, so a later pass sees averages moved by earlier
    // ones.
    std::vector<StockLedger::AverageChange> changes = m_ledger.settle(writes);
    valueProduction(changes, writes);
    // Assemblies II and finished items are both made of basic items and assemblies I, so they are
    // revalued together once assemblies I are.
    revalue({ItemKind::Rakit1}, changes, writes);
    revalue({ItemKind::Rakit2, ItemKind::Jadi}, changes, writes);
}

// New production lines bring their made item in at what their components were worth in the
// month, now that the components' moves are settled.
void StockEffects::valueProduction(std::vector<StockLedger::AverageChange> &changes, ProcSql::Batch &writes)
{
    bool any = false;
    for (const auto &a : m_applied) {
        if (!a->line.doc->production) { continue; }
        Decimal total;
        for (ComponentUse &c : a->record.components) {
            // Reads each component's average of the month after the first settle. For example, 1.5
            // taken at an average of 2000 is valued 3000.
            c.value = round2(c.qty * m_ledger.average(c.kind, c.code, a->record.period));
            total += c.value;
        }
        // The line's value is the sum of the rounded component values. The made item enters with
        // that value and its base quantity.
        a->record.value = total;
        m_ledger.move(a->line.kind, a->line.code, a->record.gdg, a->record.period, Move::Pro, baseOf(a->line), total);
        any = true;
    }
    // A second settle runs only when made items moved, and its average changes join the list for
    // the revaluation passes.
    if (!any) { return; }
    std::vector<StockLedger::AverageChange> more = m_ledger.settle(writes);
    changes.insert(changes.end(), more.begin(), more.end());
}

// Productions of the kinds `made` whose components' averages moved take their new value: their
// component rows, the line's value and cost, and the made item's production value of the month.
// The kinds of one pass must not feed each other: their components are all settled before.
void StockEffects::revalue(std::initializer_list<ItemKind> made, std::vector<StockLedger::AverageChange> &changes,
                           ProcSql::Batch &writes)
{
    const auto moved = changedMonths(changes);
    const auto feeds = [&](ItemKind component) {
        return std::any_of(made.begin(), made.end(), [&](ItemKind m) { return allowedComponent(m, component); });
    };
    // Only items whose kind can feed one of `made` are revalued. Each is read from its earliest
    // moved month, since the usage rows run from that month on.
    std::vector<std::tuple<ItemKind, QString, int>> components;
    for (const auto &[item, periods] : moved) {
        if (feeds(ItemKind(item.first))) { components.emplace_back(ItemKind(item.first), item.second, *periods.begin()); }
    }
    readUsage(components);
    Revaluation revaluation;
    for (const auto &[item, periods] : moved) {
        if (feeds(ItemKind(item.first))) { revalueUse(made, ItemKind(item.first), item.second, periods, revaluation, writes); }
    }
    // Both maps gain entries together and only for non-zero deltas, so an empty madeMoves means
    // there is nothing to write.
    if (revaluation.madeMoves.empty()) { return; }
    std::vector<std::pair<ItemKind, QString>> items;
    for (const auto &[key, delta] : revaluation.madeMoves) { items.emplace_back(ItemKind(std::get<0>(key)), std::get<1>(key)); }
    // The made items were not among those lock took, so they are locked here, in the common order,
    // before their stock moves.
    lockItems(m_ledger, items);
    for (const auto &[key, line] : revaluation.lines) {
        // HPP becomes the new line value per base unit to two places; 3200 over 1.6 gives 2000.
        writes.exec(QStringLiteral("UPDATE %1 SET StokNilai=:0, HPP=:1 WHERE NoBukti=:2 AND Urut=:3")
                        .arg(productionDocument(ItemKind(std::get<0>(key))).lines),
                    {dec(line.value), dec(Decimal::quotient(line.value, line.base, 2)), std::get<1>(key), std::get<2>(key)});
    }
    for (const auto &[key, delta] : revaluation.madeMoves) {
        // A zero quantity with a value delta changes only the made item's value in that warehouse
        // and month.
        m_ledger.move(ItemKind(std::get<0>(key)), std::get<1>(key), std::get<2>(key), std::get<3>(key), Move::Pro, Decimal(), delta);
    }
    // Settling again lets the next pass see the averages of the made items this pass moved.
    std::vector<StockLedger::AverageChange> more = m_ledger.settle(writes);
    changes.insert(changes.end(), more.begin(), more.end());
}

// Revalues the rows in which productions of the kinds `made` took the component in one of the
// months its average moved: the row itself is written, the change is added to its line and to
// the made item's month.
void StockEffects::revalueUse(std::initializer_list<ItemKind> made, ItemKind kind, const QString &code,
                              const std::set<int> &periods, Revaluation &out, ProcSql::Batch &writes)
{
    // The rows were read by readUsage earlier in the same pass, and at throws when this component
    // was not read.
    const ProcSql::Rows &rows = m_usage.at({int(kind), code}).rows;
    for (int i = 0; i < rows.size(); ++i) {
        const int period = periodOf(rows.integer(i, QStringLiteral("Bulan")), rows.integer(i, QStringLiteral("Tahun")));
        const QString tipe = rows.text(i, QStringLiteral("TipeDok"));
        // The usage rows cover every kind the component can feed. A row whose TipeDok belongs to
        // no kind of this pass, or whose month did not move, is skipped.
        const auto into = std::find_if(made.begin(), made.end(), [&](ItemKind m) { return productionDocument(m).tipe == tipe; });
        if (into == made.end() || !allowedComponent(*into, kind) || !periods.count(period)) { continue; }
        // For example, 2 taken at a new average of 1500 is worth 3000; against a stored 2800 the
        // delta is 200.
        const Decimal value = round2(rows.decimal(i, QStringLiteral("Qnt")) * m_ledger.average(kind, code, period));
        const Decimal delta = value - rows.decimal(i, QStringLiteral("Nilai"));
        if (delta.isZero()) { continue; }
        const QString noBukti = rows.text(i, QStringLiteral("NoBukti"));
        const int urut = rows.integer(i, QStringLiteral("Urut"));
        writes.exec(QStringLiteral("UPDATE dbPrdBahan SET Nilai=:0 WHERE TipeDok=:1 AND NoBukti=:2 AND Urut=:3 AND "
                                   "JenisBrg=:4 AND KodeBrg=:5"),
                    {dec(value), tipe, noBukti, urut, rows.text(i, QStringLiteral("JenisBrg")), rows.text(i, QStringLiteral("KodeBrg"))});
        Revaluation::LineChange &line = out.lines[{int(*into), noBukti, urut}];
        // The first row seen for a line starts from its stored StokNilai and base quantity. Later
        // components of that line add their deltas on top.
        if (line.base.isZero()) {
            line.value = rows.decimal(i, QStringLiteral("StokNilai"));
            line.base = baseQuantity(rows.decimal(i, QStringLiteral("LQnt")), rows.decimal(i, QStringLiteral("LIsi")));
        }
        line.value += delta;
        // Deltas of one made item, warehouse and month add up into a single stock move.
        out.madeMoves[{int(*into), rows.text(i, QStringLiteral("KodeProduk")), rows.text(i, QStringLiteral("KodeGdg")), period}] += delta;
    }
}

// Reads, in one round trip, the use of each component since its month by every kind of production
// it may feed, for those not read from that month already: one statement per component answers
// for all made kinds at once, so a later pass for other made kinds reads nothing again.
void StockEffects::readUsage(const std::vector<std::tuple<ItemKind, QString, int>> &components)
{
    std::vector<std::pair<std::pair<int, QString>, int>> keys;
    std::vector<StatementRequest> reads;
    for (const auto &[kind, code, from] : components) {
        auto key = std::make_pair(int(kind), code);
        // Skipped when rows are already cached from this month or earlier, since those also cover
        // a later start.
        if (const auto it = m_usage.find(key); it != m_usage.end() && it->second.from <= from) { continue; }
        QVariantList values{kindInfo(kind).jenisBrg, code, from};
        // The TipeDok values follow madeKindsFedBy, matching placeholders :3 onward in usageSql.
        for (ItemKind made : madeKindsFedBy(kind)) { values << productionDocument(made).tipe; }
        reads.push_back({usageSql(kind), {}, true, QStringLiteral("dbPrdBahan"), std::move(values)});
        keys.emplace_back(std::move(key), from);
    }
    if (reads.empty()) { return; }
    // One round trip runs all statements, and the results come back in request order, so keys[i]
    // matches results[i]. A reread replaces the cached rows with those of the earlier start.
    std::vector<StatementResult> results = runStatements(m_ledger.connection(), reads);
    for (size_t i = 0; i < keys.size(); ++i) { m_usage[keys[i].first] = {keys[i].second, ProcSql::Rows(std::move(results[i]))}; }
}

// The rows of dbPrdBahan that took a component of `kind` (:0 its JenisBrg, :1 its code) from
// month :2 on, with the production line each belongs to, over every made kind it may feed (their
// TipeDok from :3 on, in the order of madeKindsFedBy).
const QString &StockEffects::usageSql(ItemKind kind)
{
    // Each made kind adds one SELECT joined to its own lines table, with its TipeDok bound as :3,
    // :4 and onward. The month filter compares Tahun*12+Bulan-1 with the start period.
    static const auto build = [](ItemKind component) {
        QStringList parts;
        const std::vector<ItemKind> made = madeKindsFedBy(component);
        for (size_t n = 0; n < made.size(); ++n) {
            parts << QStringLiteral("SELECT b.TipeDok, b.NoBukti, b.Urut, b.KodeProduk, b.KodeGdg, b.Bulan, b.Tahun, b.Qnt, b.Nilai,"
                                    " b.JenisBrg, b.KodeBrg, l.Qnt AS LQnt, l.Isi AS LIsi, l.StokNilai FROM dbPrdBahan b JOIN %1 l"
                                    " ON l.NoBukti=b.NoBukti AND l.Urut=b.Urut WHERE b.TipeDok=:%2 AND b.JenisBrg=:0 AND b.KodeBrg=:1"
                                    " AND b.Tahun*12+b.Bulan-1>=:2")
                         .arg(productionDocument(made[n]).lines)
                         .arg(3 + n);
        }
        return parts.join(QStringLiteral(" UNION ALL "));
    };
    // Built once. Only Basic and Rakit1 have a statement, and any other kind makes at throw.
    static const std::map<ItemKind, QString> sql{{ItemKind::Basic, build(ItemKind::Basic)},
                                                 {ItemKind::Rakit1, build(ItemKind::Rakit1)}};
    return sql.at(kind);
}

Decimal StockEffects::costOf(const StockLine &line, const LineRecord &record)
{
    // A priced in's recorded value per base unit, to two places; 3000 over 1.5 gives 2000.
    if (record.value) { return Decimal::quotient(*record.value, baseOf(line), 2); }
    return m_ledger.average(line.kind, line.code, record.period);
}

void StockEffects::saveComponents(Connection &c, const DocumentType &doc, const QString &noBukti, int urut,
                                  const QString &madeCode, const LineRecord &record)
{
    ProcSql::Batch writes;
    saveComponents(writes, doc, noBukti, urut, madeCode, record);
    writes.run(c);
}

void StockEffects::saveComponents(ProcSql::Batch &writes, const DocumentType &doc, const QString &noBukti, int urut,
                                  const QString &madeCode, const LineRecord &record)
{
    std::vector<QVariantList> rows;
    for (const ComponentUse &u : record.components) {
        // The month and year are split from the record's period, so the rows carry the month the
        // line was applied in.
        rows.push_back({doc.tipe, noBukti, urut, kindInfo(u.kind).jenisBrg, u.code, madeCode, record.gdg,
                        bulanOf(record.period), tahunOf(record.period), dec(u.qty), dec(u.value)});
    }
    // The 5 given with the columns matches the row identity that revalueUse updates by: TipeDok,
    // NoBukti, Urut, JenisBrg and KodeBrg.
    writes.upsert(QStringLiteral("dbPrdBahan"),
                    {"TipeDok", "NoBukti", "Urut", "JenisBrg", "KodeBrg", "KodeProduk", "KodeGdg", "Bulan", "Tahun", "Qnt", "Nilai"},
                    5, rows);
}

void StockEffects::deleteComponents(Connection &c, const DocumentType &doc, const QString &noBukti, int urut)
{
    // Removes every component row of the line at once, whatever components it had.
    ProcSql::exec(c, QStringLiteral("DELETE FROM dbPrdBahan WHERE TipeDok=:0 AND NoBukti=:1 AND Urut=:2"), {doc.tipe, noBukti, urut});
}

std::vector<ComponentUse> StockEffects::storedComponents(Connection &c, const DocumentType &doc, const QString &noBukti, int urut)
{
    const ProcSql::Rows r = ProcSql::select(
        c, QStringLiteral("SELECT JenisBrg, KodeBrg, Qnt, Nilai FROM dbPrdBahan WHERE TipeDok=:0 AND NoBukti=:1 AND Urut=:2"),
        {doc.tipe, noBukti, urut});
    std::vector<ComponentUse> out;
    for (int i = 0; i < r.size(); ++i) {
        const auto kind = kindFromLabel(r.text(i, QStringLiteral("JenisBrg")));
        // A JenisBrg label that kindFromLabel does not know aborts the whole read instead of
        // dropping the row.
        if (!kind) { throw DbError(QStringLiteral("Jenis bahan %1 tidak dikenal").arg(r.text(i, QStringLiteral("JenisBrg"))), "dbPrdBahan"); }
        out.push_back({*kind, r.text(i, QStringLiteral("KodeBrg")), r.decimal(i, QStringLiteral("Qnt")),
                       r.decimal(i, QStringLiteral("Nilai"))});
    }
    return out;
}

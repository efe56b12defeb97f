#include "data/procedures/StockLedger.h"

#include "data/procedures/ProcSql.h"
#include "platform/db/DbError.h"

#include <QSet>
#include <algorithm>

namespace {

const KindInfo Kinds[] = {
    {ItemKind::Basic, "dbBarang", "KodeBrg", "NamaBrg", "Sat_1", "dbStock", "", "Barang Dasar", false},
    {ItemKind::Rakit1, "dbBarangRakit1", "KodeBrgRakit1", "NamaBrgRakit1", "Sat1", "dbStockBarangRakit1",
     "dbBarangRakit1det", "Barang Rakit", true},
    {ItemKind::Rakit2, "dbBarangRakit2", "KodeBrgRakit2", "NamaBrgRakit2", "Sat1", "dbStockBarangRakit2",
     "dbBarangRakit2det", "Barang Rakit II", true},
    {ItemKind::Jadi, "dbBarangJadi", "KodeBrgJadi", "NamaBrgJadi", "Sat1", "dbStockBarangJadi",
     "dbBarangJadidet", "Barang Jadi", true},
};

const char *const MoveNames[MoveCount] = {"Pbl", "Rpb", "Pnj", "Rpj", "Adi", "Ado", "Tri", "Tro", "Uki", "Uko", "Pro"};

// Basic items have no production pair.
int moveCountOf(ItemKind kind) { return kindInfo(kind).made ? MoveCount : MoveCount - 1; }

QString keyOf(const QString &code) { return code.trimmed().toUpper(); }

QString rowColumns(ItemKind kind, const QString &prefix)
{
    QString cols;
    for (const char *c : {"KodeGdg", "Bulan", "Tahun", "QntAwl", "HrgAwl", "XQntAwl", "XHrgAwl", "HrgRata", "FlagAwl"}) {
        cols += (cols.isEmpty() ? QString() : QStringLiteral(",")) + prefix + QLatin1String(c);
    }
    for (int m = 0; m < moveCountOf(kind); ++m) { cols += QStringLiteral(",%1Qnt%2,%1Hrg%2").arg(prefix, moveName(Move(m))); }
    return cols;
}

// The statements that read an item's stock, built once per kind: the texts are also the keys of
// the connection's prepared statements.
struct ItemStatements {
    QString joined;   // the item row with its stock rows
    QString range;    // the same for the items from one code to another, item by item
    QString lock;     // the item row, locked
    QString rows;     // the stock rows alone
};

ItemStatements statementsOf(ItemKind kind)
{
    const KindInfo &k = kindInfo(kind);
    return {.joined = QStringLiteral("SELECT i.%1,i.HrgAvg,i.BulanAvg,i.TahunAvg,%2 FROM %3 i LEFT JOIN %4 s ON s.%1=i.%1 "
                                     "WHERE i.%1=:0")
                          .arg(k.codeColumn, rowColumns(kind, QStringLiteral("s.")), k.itemTable, k.stockTable),
            .range = QStringLiteral("SELECT i.%1,i.HrgAvg,i.BulanAvg,i.TahunAvg,%2 FROM %3 i LEFT JOIN %4 s ON s.%1=i.%1 "
                                    "AND s.%1>=:0 AND s.%1<=:1 WHERE i.%1>=:0 AND i.%1<=:1 ORDER BY i.%1")
                         .arg(k.codeColumn, rowColumns(kind, QStringLiteral("s.")), k.itemTable, k.stockTable),
            .lock = QStringLiteral("SELECT %1,HrgAvg,BulanAvg,TahunAvg FROM %2 WHERE %1=:0 FOR UPDATE").arg(k.codeColumn, k.itemTable),
            .rows = QStringLiteral("SELECT %1 FROM %2 WHERE %3=:0").arg(rowColumns(kind, QString()), k.stockTable, k.codeColumn)};
}

// Built once for all kinds: line procedures run on several threads at once.
const ItemStatements &itemStatements(ItemKind kind)
{
    static const ItemStatements texts[4] = {statementsOf(ItemKind::Basic), statementsOf(ItemKind::Rakit1),
                                            statementsOf(ItemKind::Rakit2), statementsOf(ItemKind::Jadi)};
    return texts[int(kind)];
}

} // namespace

const KindInfo &kindInfo(ItemKind kind) { return Kinds[int(kind)]; }

std::optional<ItemKind> kindFromLabel(const QString &label)
{
    const QString l = label.trimmed().toLower();
    if (l == QLatin1String("barang dasar")) { return ItemKind::Basic; }
    if (l == QLatin1String("barang rakit") || l == QLatin1String("barang rakit i")) { return ItemKind::Rakit1; }
    if (l == QLatin1String("barang rakit ii")) { return ItemKind::Rakit2; }
    if (l == QLatin1String("barang jadi")) { return ItemKind::Jadi; }
    return std::nullopt;
}

QString moveName(Move m) { return QString::fromLatin1(MoveNames[int(m)]); }

bool isIn(Move m)
{
    switch (m) {
    case Move::Pbl: case Move::Rpj: case Move::Adi: case Move::Tri: case Move::Uki: case Move::Pro: return true;
    default: return false;
    }
}

bool isPriced(Move m) { return m == Move::Pbl || m == Move::Pro; }

Decimal baseQuantity(Decimal qnt, Decimal isi) { return round2(isi > Decimal() ? qnt * isi : qnt); }

Decimal round2(Decimal d) { return d.round(2); }

// ---- rows -----------------------------------------------------------------------------------

Decimal StockRow::inQuantity() const
{
    Decimal s;
    for (int i = 0; i < MoveCount; ++i) { if (isIn(Move(i))) { s += q[i]; } }
    return s;
}

Decimal StockRow::outQuantity() const
{
    Decimal s;
    for (int i = 0; i < MoveCount; ++i) { if (!isIn(Move(i))) { s += q[i]; } }
    return s;
}

// The closing formula of every kind: opening + Pbl + Rpj + Tri + Uki + Adi (+ Pro of the made
// kinds) - Pnj - Rpb - Tro - Uko - Ado.
Decimal StockRow::closingQuantity() const { return awlQ + inQuantity() - outQuantity(); }

Decimal StockRow::closingValue() const
{
    Decimal s = awlV;
    for (int i = 0; i < MoveCount; ++i) { s += isIn(Move(i)) ? v[i] : -v[i]; }
    return s;
}

bool StockRow::sameFigures(const StockRow &o) const
{
    if (awlQ != o.awlQ || awlV != o.awlV || xQ != o.xQ || xV != o.xV || entered != o.entered || rata != o.rata) {
        return false;
    }
    for (int i = 0; i < MoveCount; ++i) {
        if (q[i] != o.q[i] || v[i] != o.v[i]) { return false; }
    }
    return true;
}

// The month's average, the moving-average rule over all warehouses of the item:
//  - when the month brings priced ins (purchases, production of the item) or an entered opening,
//    the value on hand at the start of the month plus the priced ins, over their quantity; when
//    the quantity on hand is 0 or less (sold from empty stock), the priced ins alone, so that a
//    negative or empty opening never mixes into the price;
//  - otherwise the previous month's average carries on.
// It is rounded once, to the 2 places HrgRata is stored with; outs and unpriced ins move at it.
Decimal monthAverage(Decimal onHandQ, Decimal onHandV, Decimal pricedQ, Decimal pricedV, bool entered, Decimal previous)
{
    if (pricedQ <= Decimal() && !entered) { return previous; }
    if (onHandQ > Decimal() && onHandQ + pricedQ > Decimal()) {
        return Decimal::quotient(onHandV + pricedV, onHandQ + pricedQ, 2);
    }
    return pricedQ > Decimal() ? Decimal::quotient(pricedV, pricedQ, 2) : previous;
}

void restateRows(std::vector<StockRow> &rows, int keepBefore)
{
    // Closing of each warehouse's last row so far (an item lies in a few warehouses at most).
    struct Carry {
        QString gdg;
        Decimal q, v;
        bool withRow = false;   // the warehouse has a row in the month at hand
    };
    std::vector<Carry> carry;
    const auto carryOf = [&carry](const QString &gdg) -> Carry & {
        for (Carry &c : carry) {
            if (c.gdg == gdg) { return c; }
        }
        return carry.emplace_back(Carry{gdg, {}, {}, false});
    };
    std::vector<QString> keys;
    keys.reserve(rows.size());
    for (const StockRow &r : rows) { keys.push_back(keyOf(r.gdg)); }
    Decimal lastAverage;
    size_t i = 0;
    while (i < rows.size()) {
        size_t end = i;
        while (end < rows.size() && rows[end].period == rows[i].period) { ++end; }
        if (rows[i].period < keepBefore) {
            for (size_t k = i; k < end; ++k) {
                Carry &c = carryOf(keys[k]);
                c.q = rows[k].closingQuantity();
                c.v = rows[k].closingValue();
                lastAverage = rows[k].rata;
            }
            i = end;
            continue;
        }
        // Opening = the entered opening stock, or what the warehouse carried out of its previous
        // row. What is on hand counts every warehouse, also those without a row this month.
        Decimal onHandQ, onHandV, pricedQ, pricedV;
        bool entered = false;
        for (Carry &c : carry) { c.withRow = false; }
        for (size_t k = i; k < end; ++k) {
            StockRow &r = rows[k];
            Carry &c = carryOf(keys[k]);
            c.withRow = true;
            r.awlQ = r.entered ? r.xQ : c.q;
            r.awlV = r.entered ? r.xV : c.v;
            entered = entered || r.entered;
            onHandQ += r.awlQ;
            onHandV += r.awlV;
            pricedQ += r.q[int(Move::Pbl)] + r.q[int(Move::Pro)];
            pricedV += r.v[int(Move::Pbl)] + r.v[int(Move::Pro)];
        }
        for (const Carry &c : carry) {
            if (!c.withRow) {
                onHandQ += c.q;
                onHandV += c.v;
            }
        }
        const Decimal average = monthAverage(onHandQ, onHandV, pricedQ, pricedV, entered, lastAverage);
        for (size_t k = i; k < end; ++k) {
            StockRow &r = rows[k];
            r.rata = average;
            for (int m = 0; m < MoveCount; ++m) {
                if (!isPriced(Move(m))) { r.v[m] = round2(r.q[m] * average); }
            }
            Carry &c = carryOf(keys[k]);
            c.q = r.closingQuantity();
            c.v = r.closingValue();
        }
        lastAverage = average;
        i = end;
    }
}

Decimal averageAt(const std::vector<StockRow> &rows, int period)
{
    Decimal avg;
    for (const StockRow &r : rows) {
        if (r.period > period) { break; }
        avg = r.rata;
    }
    return avg;
}

// ---- ledger ---------------------------------------------------------------------------------

StockLedger::StockLedger(Connection &c) : m_c(c) {}

StockLedger::ItemState &StockLedger::state(ItemKind kind, const QString &code)
{
    ItemState &s = m_items[{int(kind), keyOf(code)}];
    if (s.code.isEmpty()) {
        s.kind = kind;
        s.code = code.trimmed();
    }
    return s;
}


// Rows `begin` to `end` of `r` (all of them by default) from column `first` on, in the order of
// rowColumns(); a row without a warehouse is the empty side of an outer join.
void StockLedger::readRows(ItemState &s, const ProcSql::Rows &r, int first, int begin, int end)
{
    if (end < 0) { end = r.size(); }
    s.rows.clear();
    s.rows.reserve(size_t(end - begin) + 2);
    for (int i = begin; i < end; ++i) {
        if (r.value(i, first).isNull()) { continue; }
        StockRow row;
        row.gdg = ProcSql::textOf(r.value(i, first));
        row.period = periodOf(r.value(i, first + 1).toInt(), r.value(i, first + 2).toInt());
        row.awlQ = Decimal::fromVariant(r.value(i, first + 3));
        row.awlV = Decimal::fromVariant(r.value(i, first + 4));
        row.xQ = Decimal::fromVariant(r.value(i, first + 5));
        row.xV = Decimal::fromVariant(r.value(i, first + 6));
        row.rata = Decimal::fromVariant(r.value(i, first + 7));
        row.entered = r.value(i, first + 8).toInt() != 0;
        for (int m = 0; m < moveCountOf(s.kind); ++m) {
            row.q[m] = Decimal::fromVariant(r.value(i, first + 9 + 2 * m));
            row.v[m] = Decimal::fromVariant(r.value(i, first + 10 + 2 * m));
        }
        s.rows.push_back(row);
    }
    // Ordered here rather than by the database: a few rows, and SQLite would sort them in a
    // temporary table of its own.
    std::sort(s.rows.begin(), s.rows.end(), [](const StockRow &a, const StockRow &b) {
        return a.period != b.period ? a.period < b.period : keyOf(a.gdg) < keyOf(b.gdg);
    });
    s.loaded = true;
}

// One statement reads the item row and its stock rows. On PostgreSQL a lock takes a statement of
// its own: a SELECT that waited for a row lock still answers the other tables as they stood when
// it began, so the rows are read by a second statement, sent in the same round trip.
std::optional<QString> StockLedger::lockItem(ItemKind kind, const QString &code)
{
    if (const auto it = m_items.find({int(kind), keyOf(code)}); it != m_items.end() && it->second.locked) { return it->second.code; }
    const ItemStatements &t = itemStatements(kind);
    if (m_c.engine() == Engine::Postgres) {
        auto [item, rows] = ProcSql::selectBoth(m_c, t.lock, {code.trimmed()}, t.rows, {code.trimmed()});
        return take(kind, item, &rows, true);
    }
    return take(kind, ProcSql::select(m_c, t.joined, {code.trimmed()}), nullptr, true);
}

std::vector<QString> StockLedger::readItems(ItemKind kind, const QString &first, const QString &last)
{
    const ProcSql::Rows r = ProcSql::select(m_c, itemStatements(kind).range, {first, last});
    std::vector<QString> codes;
    for (int begin = 0, end = 0; begin < r.size(); begin = end) {
        const QString code = ProcSql::textOf(r.value(begin, 0));
        for (end = begin + 1; end < r.size() && ProcSql::textOf(r.value(end, 0)) == code; ++end) {}
        ItemState &s = state(kind, code);
        if (s.pending.empty() && !s.locked) {   // else this ledger's own figures stand
            takeStoredAverage(s, r, begin);
            readRows(s, r, 4, begin, end);
        }
        codes.push_back(s.code);
    }
    return codes;
}

std::vector<std::optional<QString>> StockLedger::lockItems(const std::vector<std::pair<ItemKind, QString>> &items)
{
    std::vector<std::optional<QString>> out(items.size());
    std::vector<size_t> toRead;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto it = m_items.find({int(items[i].first), keyOf(items[i].second)});
        if (it != m_items.end() && it->second.locked) {
            out[i] = it->second.code;
        } else {
            toRead.push_back(i);
        }
    }
    if (m_c.engine() != Engine::Postgres || toRead.size() < 2) {
        for (size_t i : toRead) { out[i] = lockItem(items[i].first, items[i].second); }
        return out;
    }
    // Every lock and its rows in one round trip; the locks are taken in the order given.
    std::vector<StatementRequest> requests;
    for (size_t i : toRead) {
        const ItemStatements &t = itemStatements(items[i].first);
        const QHash<QString, QVariant> code{{QStringLiteral("0"), items[i].second.trimmed()}};
        requests.push_back({t.lock, code, true, t.lock.left(120)});
        requests.push_back({t.rows, code, true, t.rows.left(120)});
    }
    std::vector<StatementResult> results = runStatements(m_c, requests);
    for (size_t n = 0; n < toRead.size(); ++n) {
        const size_t i = toRead[n];
        const auto it = m_items.find({int(items[i].first), keyOf(items[i].second)});
        if (it != m_items.end() && it->second.locked) {   // named twice in the list
            out[i] = it->second.code;
            continue;
        }
        const ProcSql::Rows rows(std::move(results[2 * n + 1]));
        out[i] = take(items[i].first, ProcSql::Rows(std::move(results[2 * n])), &rows, true);
    }
    return out;
}

// The item row as read (its code and average, then, without `rows`, its stock rows joined) into
// the item's state.
std::optional<QString> StockLedger::take(ItemKind kind, const ProcSql::Rows &item, const ProcSql::Rows *rows, bool lock)
{
    if (item.isEmpty()) { return std::nullopt; }
    const QString stored = item.text(0, kindInfo(kind).codeColumn);
    ItemState &s = state(kind, stored);
    s.code = stored;
    s.locked = s.locked || lock;
    takeStoredAverage(s, item, 0);
    if (s.pending.empty()) { rows ? readRows(s, *rows, 0) : readRows(s, item, 4); }
    return stored;
}

// HrgAvg and its month from row `row` of an item statement (columns 1 to 3).
void StockLedger::takeStoredAverage(ItemState &s, const ProcSql::Rows &item, int row)
{
    s.storedAverage.reset();
    if (!item.value(row, 2).isNull() && !item.value(row, 3).isNull()) {
        s.storedAverage = std::make_pair(Decimal::fromVariant(item.value(row, 1)),
                                         periodOf(item.value(row, 2).toInt(), item.value(row, 3).toInt()));
    }
}

bool StockLedger::restateChanges(ItemKind kind, const QString &code)
{
    ItemState &s = state(kind, code);
    load(s);
    std::vector<StockRow> rows = s.rows;
    restateRows(rows, m_keepBefore);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].sameFigures(s.rows[i])) { return true; }
    }
    if (rows.empty()) { return false; }
    return !s.storedAverage || s.storedAverage->first != rows.back().rata || s.storedAverage->second != rows.back().period;
}

void StockLedger::load(ItemState &s)
{
    if (s.loaded) { return; }
    readRows(s, ProcSql::select(m_c, itemStatements(s.kind).rows, {s.code}), 0);
}

StockRow &StockLedger::rowFor(ItemState &s, const QString &gdg, int period)
{
    const QString g = keyOf(gdg);
    auto it = std::find_if(s.rows.begin(), s.rows.end(),
                           [&](const StockRow &r) { return r.period == period && keyOf(r.gdg) == g; });
    if (it != s.rows.end()) { return *it; }
    StockRow row;
    row.gdg = gdg.trimmed();
    row.period = period;
    row.isNew = true;
    auto pos = std::find_if(s.rows.begin(), s.rows.end(), [&](const StockRow &r) {
        return r.period > period || (r.period == period && keyOf(r.gdg) > g);
    });
    return *s.rows.insert(pos, row);
}

void StockLedger::move(ItemKind kind, const QString &code, const QString &gdg, int period, Move m, Decimal qty,
                       Decimal value)
{
    if (m == Move::Pro && !kindInfo(kind).made) {
        throw DbError(QStringLiteral("Barang dasar tidak diproduksi"), QStringLiteral("stock"));
    }
    Pending p{Pending::Delta, gdg, period, {}, {}, {}, {}};
    p.q[int(m)] = qty;
    p.v[int(m)] = value;
    state(kind, code).pending.push_back(p);
}

void StockLedger::setOpening(ItemKind kind, const QString &code, const QString &gdg, int period, Decimal qty,
                             Decimal value)
{
    Pending p{Pending::Opening, gdg, period, {}, {}, qty, value};
    state(kind, code).pending.push_back(p);
}

void StockLedger::ensureRow(ItemKind kind, const QString &code, const QString &gdg, int period)
{
    state(kind, code).pending.push_back(Pending{Pending::Ensure, gdg, period, {}, {}, {}, {}});
}

void StockLedger::replaceMovements(ItemKind kind, const QString &code, const QString &gdg, int period,
                                   const Decimal (&qty)[MoveCount], const Decimal (&value)[MoveCount])
{
    Pending p{Pending::Replace, gdg, period, {}, {}, {}, {}};
    std::copy(std::begin(qty), std::end(qty), p.q);
    std::copy(std::begin(value), std::end(value), p.v);
    state(kind, code).pending.push_back(p);
}

void StockLedger::restate(ItemKind kind, const QString &code)
{
    state(kind, code);
    settle();
    ItemState &s = state(kind, code);
    load(s);
    const std::vector<StockRow> before = s.rows;
    restateRows(s.rows, m_keepBefore);
    ProcSql::Batch writes;
    write(s, before, writes);
    updateItemAverage(s, writes);
    writes.run(m_c);
}

// The months in which `after` gives another average than `before` did.
static std::vector<int> changedAverages(const std::vector<StockRow> &before, const std::vector<StockRow> &after)
{
    std::vector<int> periods;
    for (size_t i = 0; i < after.size(); ++i) {
        if (i > 0 && after[i - 1].period == after[i].period) { continue; }
        if (averageAt(before, after[i].period) != after[i].rata) { periods.push_back(after[i].period); }
    }
    return periods;
}

std::vector<StockLedger::AverageChange> StockLedger::settle()
{
    ProcSql::Batch writes;
    std::vector<AverageChange> changes = settle(writes);
    writes.run(m_c);
    return changes;
}

std::vector<StockLedger::AverageChange> StockLedger::settle(ProcSql::Batch &writes)
{
    std::vector<AverageChange> changes;
    for (auto &[key, s] : m_items) {
        if (s.pending.empty()) { continue; }
        load(s);
        const std::vector<StockRow> before = s.rows;
        for (const Pending &p : s.pending) {
            StockRow &r = rowFor(s, p.gdg, p.period);
            switch (p.type) {
            case Pending::Delta:
                for (int m = 0; m < MoveCount; ++m) {
                    r.q[m] += p.q[m];
                    r.v[m] += p.v[m];
                }
                break;
            case Pending::Replace:
                std::copy(std::begin(p.q), std::end(p.q), r.q);
                std::copy(std::begin(p.v), std::end(p.v), r.v);
                break;
            case Pending::Opening:
                r.xQ = p.openQ;
                r.xV = p.openV;
                r.entered = true;
                break;
            case Pending::Ensure:
                break;
            }
        }
        s.pending.clear();
        restateRows(s.rows);
        write(s, before, writes);
        updateItemAverage(s, writes);
        std::vector<int> periods = changedAverages(before, s.rows);
        if (!periods.empty()) { changes.push_back({s.kind, s.code, std::move(periods)}); }
    }
    return changes;
}

void StockLedger::write(ItemState &s, const std::vector<StockRow> &before, ProcSql::Batch &out)
{
    std::vector<QString> beforeKeys;
    beforeKeys.reserve(before.size());
    for (const StockRow &b : before) { beforeKeys.push_back(keyOf(b.gdg)); }
    std::vector<const StockRow *> changed;
    for (const StockRow &r : s.rows) {
        if (r.isNew) {
            changed.push_back(&r);
            continue;
        }
        const QString key = keyOf(r.gdg);
        size_t old = 0;
        while (old < before.size() && !(before[old].period == r.period && beforeKeys[old] == key)) { ++old; }
        if (old == before.size() || !before[old].sameFigures(r)) { changed.push_back(&r); }
    }
    if (changed.empty()) { return; }
    const KindInfo &k = kindInfo(s.kind);
    const int moves = moveCountOf(s.kind);
    QStringList cols{k.codeColumn, "KodeGdg", "Bulan", "Tahun", "QntAwl", "HrgAwl", "XQntAwl", "XHrgAwl", "HrgRata", "FlagAwl"};
    for (int m = 0; m < moves; ++m) {
        cols << QStringLiteral("Qnt") + moveName(Move(m)) << QStringLiteral("Hrg") + moveName(Move(m));
    }
    std::vector<QVariantList> values;
    values.reserve(changed.size());
    for (const StockRow *r : changed) {
        QVariantList &v = values.emplace_back();
        v.reserve(cols.size());
        v << s.code << r->gdg << bulanOf(r->period) << tahunOf(r->period) << ProcSql::dec(r->awlQ) << ProcSql::dec(r->awlV)
          << ProcSql::dec(r->xQ) << ProcSql::dec(r->xV) << ProcSql::dec(r->rata) << (r->entered ? 1 : 0);
        for (int m = 0; m < moves; ++m) { v << ProcSql::dec(r->q[m]) << ProcSql::dec(r->v[m]); }
    }
    out.upsert(k.stockTable, cols, 4, values);
    for (StockRow &r : s.rows) { r.isNew = false; }
}

// The item shows the average of its latest stock month.
void StockLedger::updateItemAverage(ItemState &s, ProcSql::Batch &out)
{
    if (s.rows.empty()) { return; }
    const StockRow &latest = s.rows.back();
    if (s.storedAverage && s.storedAverage->first == latest.rata && s.storedAverage->second == latest.period) { return; }
    s.storedAverage = std::make_pair(latest.rata, latest.period);
    const KindInfo &k = kindInfo(s.kind);
    const QDateTime now = QDateTime::currentDateTime();
    out.exec(QStringLiteral("UPDATE %1 SET HrgAvg=:0, TglAvg=:1, BulanAvg=:2, TahunAvg=:3 WHERE %2=:4 AND "
                            "(HrgAvg IS NULL OR HrgAvg<>:5 OR BulanAvg IS NULL OR BulanAvg<>:6 OR TahunAvg IS NULL OR TahunAvg<>:7)")
                 .arg(k.itemTable, k.codeColumn),
             {ProcSql::dec(latest.rata), now.addMSecs(-now.time().msec()),
              bulanOf(latest.period), tahunOf(latest.period), s.code, ProcSql::dec(latest.rata), bulanOf(latest.period),
              tahunOf(latest.period)});
}

Decimal StockLedger::average(ItemKind kind, const QString &code, int period)
{
    ItemState &s = state(kind, code);
    load(s);
    return averageAt(s.rows, period);
}

const std::vector<StockRow> &StockLedger::rows(ItemKind kind, const QString &code)
{
    ItemState &s = state(kind, code);
    load(s);
    return s.rows;
}

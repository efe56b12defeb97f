#include "data/procedures/StockEffects.h"

#include "data/procedures/ProcSql.h"
#include "platform/db/DbError.h"

#include <algorithm>
#include <set>

using ProcSql::dec;

namespace {

QString upper(const QString &s) { return s.trimmed().toUpper(); }

const QString UsageProbe = QStringLiteral("SELECT DISTINCT TipeDok FROM dbPrdBahan WHERE KodeBrg=:0 AND JenisBrg=:1");

Decimal baseOf(const StockLine &line) { return baseQuantity(line.amounts.qnt, line.amounts.isi); }

// Every month in which each changed item's average moved, by (kind, code).
std::map<std::pair<int, QString>, std::set<int>> changedMonths(const std::vector<StockLedger::AverageChange> &changes)
{
    std::map<std::pair<int, QString>, std::set<int>> out;
    for (const StockLedger::AverageChange &c : changes) {
        out[{int(c.kind), c.code}].insert(c.periods.begin(), c.periods.end());
    }
    return out;
}

} // namespace

void lockItems(StockLedger &ledger, std::vector<std::pair<ItemKind, QString>> items)
{
    std::sort(items.begin(), items.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : upper(a.second) < upper(b.second);
    });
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
        if (newLine->doc->production) {
            std::vector<BomLine> bill = billOfMaterials(m_ledger.connection(), newLine->kind, newLine->code);
            if (bill.empty()) {
                throw DbError(QStringLiteral("%1 %2 belum mempunyai daftar bahan yang disimpan; produksi ditolak")
                                  .arg(kindInfo(newLine->kind).jenisBrg, newLine->code),
                              newLine->doc->lines);
            }
            for (const BomLine &b : bill) { items.emplace_back(b.kind, b.code); }
            m_bills[{int(newLine->kind), upper(newLine->code)}] = std::move(bill);
        }
    }
    if (oldLine) { items.emplace_back(oldLine->kind, oldLine->code); }
    if (oldRecord) {
        for (const ComponentUse &c : oldRecord->components) { items.emplace_back(c.kind, c.code); }
    }
    lockItems(m_ledger, items);
}

void StockEffects::reverse(const StockLine &line, const LineRecord &record)
{
    if (line.doc->production) {
        for (const ComponentUse &c : record.components) {
            m_ledger.move(c.kind, c.code, record.gdg, record.period, Move::Uko, -c.qty);
        }
        m_ledger.move(line.kind, line.code, record.gdg, record.period, Move::Pro, -baseOf(line),
                      -record.value.value_or(Decimal()));
        return;
    }
    for (const Movement &m : movementsOf(*line.doc, line.amounts)) {
        const Decimal value = isPriced(m.move) ? record.value.value_or(m.value) : Decimal();
        m_ledger.move(line.kind, line.code, record.gdg, record.period, m.move, -m.qty, -value);
    }
}

LineRecord &StockEffects::apply(const StockLine &line, const QString &gdg, int period)
{
    auto applied = std::make_unique<Applied>();
    applied->line = line;
    applied->record.gdg = gdg;
    applied->record.period = period;
    if (line.doc->production) {
        // The components leave now; the made item comes in once their averages are settled.
        const Decimal base = baseOf(line);
        for (const BomLine &b : m_bills.at({int(line.kind), upper(line.code)})) {
            const Decimal qty = round2(b.qnt * base);
            m_ledger.move(b.kind, b.code, gdg, period, Move::Uko, qty);
            applied->record.components.push_back({b.kind, b.code, qty, {}});
        }
    } else {
        for (const Movement &m : movementsOf(*line.doc, line.amounts)) {
            m_ledger.move(line.kind, line.code, gdg, period, m.move, m.qty, m.value);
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
    std::vector<StockLedger::AverageChange> changes = m_ledger.settle(writes);
    valueProduction(changes, writes);
    for (ItemKind made : {ItemKind::Rakit1, ItemKind::Rakit2, ItemKind::Jadi}) { revalue(made, changes, writes); }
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
            c.value = round2(c.qty * m_ledger.average(c.kind, c.code, a->record.period));
            total += c.value;
        }
        a->record.value = total;
        m_ledger.move(a->line.kind, a->line.code, a->record.gdg, a->record.period, Move::Pro, baseOf(a->line), total);
        any = true;
    }
    if (!any) { return; }
    std::vector<StockLedger::AverageChange> more = m_ledger.settle(writes);
    changes.insert(changes.end(), more.begin(), more.end());
}

// Productions of kind `made` whose components' averages moved take their new value: their
// component rows, the line's value and cost, and the made item's production value of the month.
void StockEffects::revalue(ItemKind made, std::vector<StockLedger::AverageChange> &changes, ProcSql::Batch &writes)
{
    const DocumentType &doc = productionDocument(made);
    Connection &c = m_ledger.connection();
    struct LineChange {
        Decimal value, base;
    };
    std::map<std::pair<QString, int>, LineChange> lines;               // (NoBukti, Urut)
    std::map<std::tuple<QString, QString, int>, Decimal> madeMoves;    // (code, gdg, period)
    // The components of this kind of production whose averages moved, and which productions
    // used them, asked together; then their use since the first moved month, read together.
    std::vector<std::pair<std::pair<int, QString>, std::set<int>>> used;
    std::vector<std::pair<ItemKind, QString>> components;
    const auto moved = changedMonths(changes);
    for (const auto &[item, periods] : moved) {
        if (allowedComponent(made, ItemKind(item.first))) { components.emplace_back(ItemKind(item.first), item.second); }
    }
    learnUsage(components);
    std::vector<StatementRequest> reads;
    const QString sql = QStringLiteral("SELECT b.NoBukti, b.Urut, b.KodeProduk, b.KodeGdg, b.Bulan, b.Tahun, b.Qnt, b.Nilai, b.JenisBrg,"
                                       " b.KodeBrg, l.Qnt AS LQnt, l.Isi AS LIsi, l.StokNilai FROM dbPrdBahan b JOIN %1 l"
                                       " ON l.NoBukti=b.NoBukti AND l.Urut=b.Urut WHERE b.TipeDok=:0 AND b.JenisBrg=:1 AND b.KodeBrg=:2"
                                       " AND b.Tahun*12+b.Bulan-1>=:3")
                            .arg(doc.lines);
    for (const auto &[item, periods] : moved) {
        const ItemKind kind = ItemKind(item.first);
        if (!allowedComponent(made, kind) || !productionsUsing(kind, item.second).count(doc.tipe)) { continue; }
        reads.push_back({sql,
                         {{QStringLiteral("0"), doc.tipe}, {QStringLiteral("1"), kindInfo(kind).jenisBrg},
                          {QStringLiteral("2"), item.second}, {QStringLiteral("3"), *periods.begin()}},
                         true, QStringLiteral("dbPrdBahan")});
        used.emplace_back(item, periods);
    }
    std::vector<StatementResult> results = runStatements(c, reads);
    for (size_t n = 0; n < used.size(); ++n) {
        const ItemKind kind = ItemKind(used[n].first.first);
        const QString &code = used[n].first.second;
        const std::set<int> &periods = used[n].second;
        const ProcSql::Rows rows(std::move(results[n]));
        for (int i = 0; i < rows.size(); ++i) {
            const int period = periodOf(rows.integer(i, QStringLiteral("Bulan")), rows.integer(i, QStringLiteral("Tahun")));
            if (!periods.count(period)) { continue; }
            const Decimal value = round2(rows.decimal(i, QStringLiteral("Qnt")) * m_ledger.average(kind, code, period));
            const Decimal delta = value - rows.decimal(i, QStringLiteral("Nilai"));
            if (delta.isZero()) { continue; }
            const QString noBukti = rows.text(i, QStringLiteral("NoBukti"));
            const int urut = rows.integer(i, QStringLiteral("Urut"));
            writes.exec(QStringLiteral("UPDATE dbPrdBahan SET Nilai=:0 WHERE TipeDok=:1 AND NoBukti=:2 AND Urut=:3 AND "
                                       "JenisBrg=:4 AND KodeBrg=:5"),
                        {dec(value), doc.tipe, noBukti, urut, rows.text(i, QStringLiteral("JenisBrg")),
                         rows.text(i, QStringLiteral("KodeBrg"))});
            LineChange &line = lines[{noBukti, urut}];
            if (line.base.isZero()) {
                line.value = rows.decimal(i, QStringLiteral("StokNilai"));
                line.base = baseQuantity(rows.decimal(i, QStringLiteral("LQnt")), rows.decimal(i, QStringLiteral("LIsi")));
            }
            line.value += delta;
            madeMoves[{rows.text(i, QStringLiteral("KodeProduk")), rows.text(i, QStringLiteral("KodeGdg")), period}] += delta;
        }
    }
    if (madeMoves.empty()) { return; }
    std::vector<std::pair<ItemKind, QString>> items;
    for (const auto &[key, delta] : madeMoves) { items.emplace_back(made, std::get<0>(key)); }
    lockItems(m_ledger, items);
    for (const auto &[key, line] : lines) {
        writes.exec(QStringLiteral("UPDATE %1 SET StokNilai=:0, HPP=:1 WHERE NoBukti=:2 AND Urut=:3").arg(doc.lines),
                    {dec(line.value), dec(Decimal::quotient(line.value, line.base, 2)), key.first, key.second});
    }
    for (const auto &[key, delta] : madeMoves) {
        m_ledger.move(made, std::get<0>(key), std::get<1>(key), std::get<2>(key), Move::Pro, Decimal(), delta);
    }
    std::vector<StockLedger::AverageChange> more = m_ledger.settle(writes);
    changes.insert(changes.end(), more.begin(), more.end());
}

// The kinds of production (their TipeDok) that consumed the component at any time: most items
// whose average moves feed no production, and one read answers for every made kind.
const std::set<QString> &StockEffects::productionsUsing(ItemKind kind, const QString &code)
{
    const auto key = std::make_pair(int(kind), upper(code));
    if (const auto it = m_usedBy.find(key); it != m_usedBy.end()) { return it->second; }
    learnUsage({{kind, code}});
    return m_usedBy.at(key);
}

// Which productions used each of `components`, for those not known yet, in one round trip.
void StockEffects::learnUsage(const std::vector<std::pair<ItemKind, QString>> &components)
{
    std::vector<std::pair<int, QString>> keys;
    std::vector<StatementRequest> probes;
    for (const auto &[kind, code] : components) {
        auto key = std::make_pair(int(kind), upper(code));
        if (m_usedBy.count(key) || std::find(keys.begin(), keys.end(), key) != keys.end()) { continue; }
        keys.push_back(std::move(key));
        probes.push_back({UsageProbe, {{QStringLiteral("0"), code}, {QStringLiteral("1"), kindInfo(kind).jenisBrg}}, true,
                          QStringLiteral("dbPrdBahan")});
    }
    std::vector<StatementResult> results = runStatements(m_ledger.connection(), probes);
    for (size_t i = 0; i < keys.size(); ++i) {
        const ProcSql::Rows r(std::move(results[i]));
        std::set<QString> &out = m_usedBy[keys[i]];
        for (int row = 0; row < r.size(); ++row) { out.insert(r.text(row, QStringLiteral("TipeDok"))); }
    }
}

Decimal StockEffects::costOf(const StockLine &line, const LineRecord &record)
{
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
        rows.push_back({doc.tipe, noBukti, urut, kindInfo(u.kind).jenisBrg, u.code, madeCode, record.gdg,
                        bulanOf(record.period), tahunOf(record.period), dec(u.qty), dec(u.value)});
    }
    writes.upsert(QStringLiteral("dbPrdBahan"),
                    {"TipeDok", "NoBukti", "Urut", "JenisBrg", "KodeBrg", "KodeProduk", "KodeGdg", "Bulan", "Tahun", "Qnt", "Nilai"},
                    5, rows);
}

void StockEffects::deleteComponents(Connection &c, const DocumentType &doc, const QString &noBukti, int urut)
{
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
        if (!kind) { throw DbError(QStringLiteral("Jenis bahan %1 tidak dikenal").arg(r.text(i, QStringLiteral("JenisBrg"))), "dbPrdBahan"); }
        out.push_back({*kind, r.text(i, QStringLiteral("KodeBrg")), r.decimal(i, QStringLiteral("Qnt")),
                       r.decimal(i, QStringLiteral("Nilai"))});
    }
    return out;
}

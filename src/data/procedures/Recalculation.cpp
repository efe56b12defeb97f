// Recalculation of stock and average prices, month by month (sp_proseshitungulangprep once per
// month and kind, then sp_proseshitungulang per item). The preparation rebuilds the movements of
// the month's stock rows of the kind from the documents as they stand (each line where its header
// now says, by the same movement rule as the line procedures) and brings each line's record of
// its stock effect up to date. Production comes in at what its recorded components were worth at
// their averages of the month, which the earlier kinds of the run have settled. The item call
// restates the item's rows (openings, average, values of the outs, closings) and writes the
// month's average into the cost (HPP) of the month's lines that move at the average.
#include "data/procedures/ChangeHistory.h"
#include "data/procedures/Documents.h"
#include "data/procedures/Guards.h"
#include "data/procedures/ProcSql.h"
#include "data/procedures/Procedures.h"
#include "data/procedures/Recalculation.h"
#include "platform/db/DbError.h"

#include <algorithm>
#include <map>

using ProcSql::dec;

namespace {

// @tipebrg as the recalculation window numbers the kinds.
ItemKind kindOfTipe(int tipe)
{
    switch (tipe) {
    case 0: return ItemKind::Basic;
    case 1: return ItemKind::Rakit1;
    case 2: return ItemKind::Rakit2;
    case 3: return ItemKind::Jadi;
    default: break;
    }
    throw DbError(QStringLiteral("Tipe barang %1 tidak dikenal").arg(tipe), QStringLiteral("sp_proseshitungulang"));
}

struct Movements {
    Decimal q[MoveCount], v[MoveCount];
};
using MonthMovements = std::map<std::pair<QString, QString>, Movements>;   // (CODE, GDG) upper case

Movements &at(MonthMovements &m, const QString &code, const QString &gdg)
{
    return m[{code.trimmed().toUpper(), stockWarehouse(gdg).toUpper()}];
}

QString monthFilter() { return QStringLiteral("h.Tanggal>=:0 AND h.Tanggal<:1"); }
QVariantList monthRange(int bulan, int tahun) { return {ProcSql::monthStart(bulan, tahun), ProcSql::nextMonthStart(bulan, tahun)}; }

// The month's lines of one document type that name items of `kind`, with their header's figures
// and what each line recorded.
ProcSql::Rows monthLines(Connection &c, const DocumentType &doc, ItemKind kind, int bulan, int tahun)
{
    QString where = monthFilter();
    QVariantList params = monthRange(bulan, tahun);
    if (!doc.fixedKind) {
        where += QStringLiteral(" AND l.JenisBrg=:2");
        params << kindInfo(kind).jenisBrg;
    }
    QString amounts = doc.correction ? QStringLiteral("l.QntIn, l.QntOut, l.Isi")
                                     : QStringLiteral("l.Qnt, l.Isi, l.Harga, l.DiscRp, h.Disc, h.PPn");
    if (doc.trading()) { amounts += QStringLiteral(", h.TarifPPN, h.DppPembilang, h.DppPenyebut, l.Mewah"); }
    return ProcSql::select(c,
                           QStringLiteral("SELECT l.NoBukti, l.Urut, l.%1 AS code, h.KodeGdg AS gdg, %2, l.StokGdg, l.StokBulan,"
                                          " l.StokTahun, l.StokNilai, l.HPP FROM %3 l JOIN %4 h ON h.NoBukti=l.NoBukti WHERE %5")
                               .arg(doc.itemColumn, amounts, doc.lines, doc.header, where),
                           params);
}

LineAmounts amountsOf(const DocumentType &doc, const ProcSql::Rows &r, int i)
{
    if (doc.correction) {
        return {.isi = r.decimal(i, "Isi"), .qntIn = r.decimal(i, "QntIn"), .qntOut = r.decimal(i, "QntOut")};
    }
    LineAmounts a{.qnt = r.decimal(i, "Qnt"), .isi = r.decimal(i, "Isi"), .harga = r.decimal(i, "Harga"),
                  .discRp = r.decimal(i, "DiscRp"), .docDisc = r.decimal(i, "Disc"), .ppn = r.text(i, "PPn")};
    if (doc.trading()) {
        a.vat = keptVatRule(doc, r, i);
        a.luxury = r.integer(i, "Mewah") != 0;
    }
    return a;
}

// Brings a line's record of its stock effect (and, for a priced in, its cost) in line with where
// its header now puts it, when it differs.
void refreshRecord(ProcSql::Batch &writes, const DocumentType &doc, const ProcSql::Rows &r, int i, int bulan, int tahun,
                   std::optional<Decimal> value)
{
    const QString gdg = stockWarehouse(r.text(i, "gdg"));
    const bool same = !r.value(i, "StokBulan").isNull() && r.integer(i, "StokBulan") == bulan
                      && r.integer(i, "StokTahun") == tahun && r.text(i, "StokGdg") == gdg
                      && (r.value(i, "StokNilai").isNull() ? !value : value && r.decimal(i, "StokNilai") == *value);
    const Decimal base = doc.correction ? Decimal() : baseQuantity(r.decimal(i, "Qnt"), r.decimal(i, "Isi"));
    const Decimal cost = value ? Decimal::quotient(*value, base, 2) : Decimal();
    if (same && (!value || r.decimal(i, "HPP") == cost)) { return; }
    QString sets = QStringLiteral("StokGdg=:0, StokBulan=:1, StokTahun=:2, StokNilai=:3");
    QVariantList params{gdg, bulan, tahun, value ? dec(*value) : QVariant()};
    if (value) {
        sets += QStringLiteral(", HPP=:6");
    }
    params << r.text(i, "NoBukti") << r.value(i, "Urut");
    if (value) { params << dec(cost); }
    writes.exec(QStringLiteral("UPDATE %1 SET %2 WHERE NoBukti=:4 AND Urut=:5").arg(doc.lines, sets), params);
}

void addDocumentMovements(Connection &c, ProcSql::Batch &writes, ItemKind kind, int bulan, int tahun, MonthMovements &out)
{
    std::vector<const DocumentType *> docs{&correctionDocument(kind)};
    if (kind != ItemKind::Rakit2) {   // trading lines name no assembly-II items
        for (const DocumentType *d : {&salesDocument(), &salesReturnDocument(), &purchaseDocument(), &purchaseReturnDocument()}) {
            docs.push_back(d);
        }
    }
    for (const DocumentType *doc : docs) {
        const ProcSql::Rows r = monthLines(c, *doc, kind, bulan, tahun);
        for (int i = 0; i < r.size(); ++i) {
            Movements &mv = at(out, r.text(i, "code"), r.text(i, "gdg"));
            std::optional<Decimal> value;
            for (const Movement &m : movementsOf(*doc, amountsOf(*doc, r, i))) {
                mv.q[int(m.move)] += m.qty;
                if (isPriced(m.move)) {
                    mv.v[int(m.move)] += m.value;
                    value = m.value;
                }
            }
            refreshRecord(writes, *doc, r, i, bulan, tahun, value);
        }
    }
}

// The recorded component rows of the month's productions of `made` (by the production's header
// date), with the header's warehouse.
ProcSql::Rows monthComponents(Connection &c, ItemKind made, int bulan, int tahun, const QString &extraWhere = {},
                              const QVariantList &extraParams = {})
{
    const DocumentType &doc = productionDocument(made);
    return ProcSql::select(c,
                           QStringLiteral("SELECT b.NoBukti, b.Urut, b.JenisBrg, b.KodeBrg, b.KodeGdg, b.Bulan, b.Tahun, b.Qnt,"
                                          " b.Nilai, h.KodeGdg AS gdg FROM dbPrdBahan b JOIN %1 h ON h.NoBukti=b.NoBukti"
                                          " WHERE b.TipeDok=:2 AND %2%3")
                               .arg(doc.header, monthFilter(), extraWhere),
                           monthRange(bulan, tahun) + QVariantList{doc.tipe} + extraParams);
}

// Components of this kind taken out by the month's production of every made kind, as recorded.
void addComponentUse(Connection &c, ItemKind kind, int bulan, int tahun, MonthMovements &out)
{
    for (ItemKind made : {ItemKind::Rakit1, ItemKind::Rakit2, ItemKind::Jadi}) {
        if (!allowedComponent(made, kind)) { continue; }
        const ProcSql::Rows r = monthComponents(c, made, bulan, tahun, QStringLiteral(" AND b.JenisBrg=:3"), {kindInfo(kind).jenisBrg});
        for (int i = 0; i < r.size(); ++i) { at(out, r.text(i, "KodeBrg"), r.text(i, "gdg")).q[int(Move::Uko)] += r.decimal(i, "Qnt"); }
    }
}

// The averages of every item of a kind for the month (the latest row up to it).
QHash<QString, Decimal> averagesAt(Connection &c, ItemKind kind, int period)
{
    const KindInfo &k = kindInfo(kind);
    const ProcSql::Rows r = ProcSql::select(
        c, QStringLiteral("SELECT %1 AS code, Tahun*12+Bulan-1 AS p, HrgRata FROM %2 WHERE Tahun*12+Bulan-1<=:0 ORDER BY p").arg(k.codeColumn, k.stockTable),
        {period});
    QHash<QString, Decimal> out;
    for (int i = 0; i < r.size(); ++i) { out.insert(r.text(i, "code").toUpper(), r.decimal(i, "HrgRata")); }
    return out;
}

// The month's production of a made kind comes in at what its recorded components were worth at
// their averages of the month; each component row, the line's value and its cost (HPP) follow.
void addProduction(Connection &c, ProcSql::Batch &writes, ItemKind made, int bulan, int tahun, MonthMovements &out)
{
    const DocumentType &doc = productionDocument(made);
    const ProcSql::Rows lines = monthLines(c, doc, made, bulan, tahun);
    if (lines.isEmpty()) { return; }
    const int period = periodOf(bulan, tahun);
    std::map<int, QHash<QString, Decimal>> averages;
    std::map<std::pair<QString, int>, Decimal> lineValues;
    const ProcSql::Rows uses = monthComponents(c, made, bulan, tahun);
    for (int i = 0; i < uses.size(); ++i) {
        const auto kind = kindFromLabel(uses.text(i, "JenisBrg"));
        if (!kind) { throw DbError(QStringLiteral("Jenis bahan %1 tidak dikenal").arg(uses.text(i, "JenisBrg")), "dbPrdBahan"); }
        if (!averages.count(int(*kind))) { averages[int(*kind)] = averagesAt(c, *kind, period); }
        const Decimal value = round2(uses.decimal(i, "Qnt") * averages[int(*kind)].value(uses.text(i, "KodeBrg").toUpper()));
        const QString gdg = stockWarehouse(uses.text(i, "gdg"));
        lineValues[{uses.text(i, "NoBukti"), uses.integer(i, "Urut")}] += value;
        if (value != uses.decimal(i, "Nilai") || gdg != uses.text(i, "KodeGdg") || uses.integer(i, "Bulan") != bulan
            || uses.integer(i, "Tahun") != tahun) {
            writes.exec(QStringLiteral("UPDATE dbPrdBahan SET Nilai=:0, KodeGdg=:1, Bulan=:2, Tahun=:3 WHERE TipeDok=:4 AND "
                                       "NoBukti=:5 AND Urut=:6 AND JenisBrg=:7 AND KodeBrg=:8"),
                        {dec(value), gdg, bulan, tahun, doc.tipe, uses.text(i, "NoBukti"), uses.value(i, "Urut"),
                         uses.text(i, "JenisBrg"), uses.text(i, "KodeBrg")});
        }
    }
    for (int i = 0; i < lines.size(); ++i) {
        const Decimal value = lineValues[{lines.text(i, "NoBukti"), lines.integer(i, "Urut")}];
        Movements &mv = at(out, lines.text(i, "code"), lines.text(i, "gdg"));
        for (const Movement &m : movementsOf(doc, amountsOf(doc, lines, i))) { mv.q[int(m.move)] += m.qty; }
        mv.v[int(Move::Pro)] += value;
        refreshRecord(writes, doc, lines, i, bulan, tahun, value);
    }
}

// Writes the month's quantities and priced values where the rows differ from the documents
// (a row no document moves any more gets zeros); values at the average are left to the item
// calls. A stock that already agrees with its documents is not written at all.
void writeMovements(Connection &c, ProcSql::Batch &writes, ItemKind kind, int bulan, int tahun, MonthMovements moves)
{
    const KindInfo &k = kindInfo(kind);
    const int count = k.made ? MoveCount : MoveCount - 1;
    QStringList cols{k.codeColumn, "KodeGdg", "Bulan", "Tahun"}, stored;
    for (int m = 0; m < count; ++m) {
        stored << QStringLiteral("Qnt") + moveName(Move(m));
        if (isPriced(Move(m))) { stored << QStringLiteral("Hrg") + moveName(Move(m)); }
    }
    cols += stored;
    const auto valuesOf = [&](const QString &code, const QString &gdg, const Movements &mv) {
        QVariantList v{code, gdg, bulan, tahun};
        for (int m = 0; m < count; ++m) {
            v << dec(mv.q[m]);
            if (isPriced(Move(m))) { v << dec(mv.v[m]); }
        }
        return v;
    };
    const ProcSql::Rows existing = ProcSql::select(
        c, QStringLiteral("SELECT %1 AS code, KodeGdg, %2 FROM %3 WHERE Bulan=:0 AND Tahun=:1").arg(k.codeColumn, stored.join(u','), k.stockTable),
        {bulan, tahun});
    std::vector<QVariantList> changed;
    for (int i = 0; i < existing.size(); ++i) {
        const std::pair<QString, QString> key{existing.text(i, "code").toUpper(), existing.text(i, "KodeGdg").toUpper()};
        const auto it = moves.find(key);
        const Movements target = it == moves.end() ? Movements{} : it->second;
        bool same = true;
        for (int m = 0; m < count && same; ++m) {
            same = existing.decimal(i, QStringLiteral("Qnt") + moveName(Move(m))) == target.q[m]
                   && (!isPriced(Move(m)) || existing.decimal(i, QStringLiteral("Hrg") + moveName(Move(m))) == target.v[m]);
        }
        if (!same) { changed.push_back(valuesOf(existing.text(i, "code"), existing.text(i, "KodeGdg"), target)); }
        if (it != moves.end()) { moves.erase(it); }
    }
    for (const auto &[key, mv] : moves) { changed.push_back(valuesOf(key.first, key.second, mv)); }   // rows the month has not had yet
    writes.upsert(k.stockTable, cols, 4, changed);
}

// sp_proseshitungulangprep (@bulan, @tahun, @tipebrg)
void prepareMonth(ProcCall &call)
{
    using namespace RecalcParam;
    Connection &c = call.connection();
    const int bulan = call.integer(Bulan);
    const int tahun = call.integer(Tahun);
    const ItemKind kind = kindOfTipe(call.integer(TipeBrg));
    if (bulan < 1 || bulan > 12) { throw DbError(QStringLiteral("Bulan %1 salah").arg(bulan), QStringLiteral("sp_proseshitungulangprep")); }
    Guards::refuseLockedMonths(c, {periodOf(bulan, tahun)}, recalcPrepareSignature().name);
    // The month's writes (lines' records, component values, stock rows) go to the server together.
    ProcSql::Batch writes;
    ChangeHistory::add(writes, {.action = ChangeHistory::Action::Recalculation, .table = kindInfo(kind).stockTable,
                                .key = {.other = QStringLiteral("%1/%2").arg(bulan, 2, 10, QLatin1Char('0')).arg(tahun)},
                                .after = {{"Bulan", "Tahun", "Jenis"}, {bulan, tahun, kindInfo(kind).jenisBrg}}});
    MonthMovements moves;
    addDocumentMovements(c, writes, kind, bulan, tahun, moves);
    addComponentUse(c, kind, bulan, tahun, moves);
    if (kindInfo(kind).made) { addProduction(c, writes, kind, bulan, tahun, moves); }
    writeMovements(c, writes, kind, bulan, tahun, moves);
    writes.run(c);
}

// The document lines whose cost (HPP) takes the item's average of the month: its outs, and its
// ins without a price.
std::vector<const DocumentType *> costedLines(ItemKind kind, const StockRow &month)
{
    std::vector<const DocumentType *> docs;
    if (kind != ItemKind::Rakit2) {
        if (!month.q[int(Move::Pnj)].isZero()) { docs.push_back(&salesDocument()); }
        if (!month.q[int(Move::Rpj)].isZero()) { docs.push_back(&salesReturnDocument()); }
        if (!month.q[int(Move::Rpb)].isZero()) { docs.push_back(&purchaseReturnDocument()); }
    }
    if (!month.q[int(Move::Adi)].isZero() || !month.q[int(Move::Ado)].isZero()) { docs.push_back(&correctionDocument(kind)); }
    return docs;
}

// The item's movements of the month over all its warehouses.
StockRow monthTotal(StockLedger &ledger, ItemKind kind, const QString &code, int period)
{
    StockRow sum;
    for (const StockRow &r : ledger.rows(kind, code)) {
        if (r.period != period) { continue; }
        for (int m = 0; m < MoveCount; ++m) { sum.q[m] += r.q[m]; }
    }
    return sum;
}

void setLineCosts(StockLedger &ledger, ItemKind kind, const QString &code, int bulan, int tahun)
{
    const int period = periodOf(bulan, tahun);
    const Decimal average = ledger.average(kind, code, period);
    ProcSql::Batch writes;
    for (const DocumentType *doc : costedLines(kind, monthTotal(ledger, kind, code, period))) {
        QVariantList params{dec(average), code, ProcSql::monthStart(bulan, tahun), ProcSql::nextMonthStart(bulan, tahun)};
        QString jenis;
        if (!doc->fixedKind) {
            jenis = QStringLiteral(" AND JenisBrg=:4");
            params << kindInfo(kind).jenisBrg;
        }
        writes.exec(QStringLiteral("UPDATE %1 SET HPP=:0 WHERE %2=:1%3 AND (HPP IS NULL OR HPP<>:0) AND EXISTS "
                                   "(SELECT 1 FROM %4 h WHERE h.NoBukti=%1.NoBukti AND h.Tanggal>=:2 AND h.Tanggal<:3)")
                        .arg(doc->lines, doc->itemColumn, jenis, doc->header),
                    params);
    }
    writes.run(ledger.connection());
}

// Whether the item call would write anything: the item's rows (or its stored average) differ from
// their restatement, or a line of the month takes the item's average.
bool hasWork(StockLedger &ledger, ItemKind kind, const QString &code, int bulan, int tahun)
{
    return ledger.restateChanges(kind, code) || !costedLines(kind, monthTotal(ledger, kind, code, periodOf(bulan, tahun))).empty();
}

// sp_proseshitungulang (@bulan, @tahun, @tipebrg, @kodebrg)
void recalculateItem(ProcCall &call)
{
    using namespace RecalcParam;
    const int bulan = call.integer(Bulan);
    const int tahun = call.integer(Tahun);
    const ItemKind kind = kindOfTipe(call.integer(TipeBrg));
    const int open = Guards::refuseLockedMonths(call.connection(), {periodOf(bulan, tahun)}, recalcItemSignature().name);
    StockLedger ledger(call.connection());
    ledger.keepMonthsBefore(open);
    const auto code = ledger.lockItem(kind, call.text(KodeBrg).trimmed());
    if (!code) { return; }   // an item deleted meanwhile has nothing to recalculate
    ledger.restate(kind, *code);   // writes only the rows (and average) that change
    setLineCosts(ledger, kind, *code, bulan, tahun);
}

ProcParam integer(const char *name) { return {QLatin1String(name), ParamType::Integer, 0}; }

} // namespace

const ProcSignature &recalcPrepareSignature()
{
    static const ProcSignature s{"sp_proseshitungulangprep", {integer("@bulan"), integer("@tahun"), integer("@tipebrg")}};
    return s;
}

const ProcSignature &recalcItemSignature()
{
    static const ProcSignature s{"sp_proseshitungulang",
                                 {integer("@bulan"), integer("@tahun"), integer("@tipebrg"), {"@kodebrg", ParamType::Text, 25}}};
    return s;
}

QSet<QString> recalcItemsWithWork(Connection &c, int bulan, int tahun, int tipebrg, const QStringList &codes)
{
    QSet<QString> out;
    if (codes.isEmpty()) { return out; }
    const ItemKind kind = kindOfTipe(tipebrg);
    StockLedger ledger(c);
    if (const auto locked = Guards::latestLockedPeriod(c)) { ledger.keepMonthsBefore(*locked + 1); }
    for (const QString &code : ledger.readItems(kind, codes.front(), codes.back())) {
        if (hasWork(ledger, kind, code, bulan, tahun)) { out.insert(code); }
    }
    return out;
}

void registerRecalculationProcedures()
{
    Procedures::add(recalcPrepareSignature(), prepareMonth);
    Procedures::add(recalcItemSignature(), recalculateItem);
}

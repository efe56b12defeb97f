// Recalculation of stock and average prices, month by month (sp_proseshitungulangprep once per
// month and kind, then sp_proseshitungulang per item). The preparation rebuilds the movements of
// the month's stock rows of the kind from the documents; the item call restates the item's rows
// (opening carried from the previous month plus the entered opening stock, average, values of the
// outs, closing) and writes the month's average into the cost (HPP) of the month's lines.
// Production uses the bills of materials as they stand at the recalculation.
#include "data/procedures/Documents.h"
#include "data/procedures/ProcSql.h"
#include "data/procedures/Procedures.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"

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

struct Key {
    QString code, gdg;
};

Movements &at(MonthMovements &m, const QString &code, const QString &gdg)
{
    return m[{code.trimmed().toUpper(), stockWarehouse(gdg).toUpper()}];
}

QString monthFilter() { return QStringLiteral("h.Tanggal>=:0 AND h.Tanggal<:1"); }

// The month's lines of one document type that name items of `kind`, with their header's figures.
ProcSql::Rows monthLines(Connection &c, const DocumentType &doc, ItemKind kind, int bulan, int tahun, const QString &extra)
{
    QString where = monthFilter();
    QVariantList params{ProcSql::monthStart(bulan, tahun), ProcSql::nextMonthStart(bulan, tahun)};
    if (!doc.fixedKind) {
        where += QStringLiteral(" AND l.JenisBrg=:2");
        params << kindInfo(kind).jenisBrg;
    }
    return ProcSql::select(c,
                           QStringLiteral("SELECT l.%1 AS code, h.KodeGdg AS gdg%2 FROM %3 l JOIN %4 h ON h.NoBukti=l.NoBukti WHERE %5")
                               .arg(doc.itemColumn, extra, doc.lines, doc.header, where),
                           params);
}

void addTradingMovements(Connection &c, ItemKind kind, int bulan, int tahun, MonthMovements &out)
{
    const QString cols = QStringLiteral(", l.Qnt, l.Isi, l.Harga, l.DiscRp, h.Disc, h.PPn");
    for (const DocumentType *doc : {&salesDocument(), &salesReturnDocument(), &purchaseDocument(), &purchaseReturnDocument()}) {
        if (kind == ItemKind::Rakit2) { break; }
        const ProcSql::Rows r = monthLines(c, *doc, kind, bulan, tahun, cols);
        const int m = int(*doc->move);
        for (int i = 0; i < r.size(); ++i) {
            Movements &mv = at(out, r.text(i, "code"), r.text(i, "gdg"));
            const Decimal qnt = r.decimal(i, "Qnt");
            mv.q[m] += baseQuantity(qnt, r.decimal(i, "Isi"));
            if (isPriced(*doc->move)) {
                mv.v[m] += purchaseLineValue(qnt, r.decimal(i, "Harga"), r.decimal(i, "DiscRp"), r.decimal(i, "Disc"),
                                             r.text(i, "PPn"));
            }
        }
    }
    const DocumentType &corr = correctionDocument(kind);
    const ProcSql::Rows r = monthLines(c, corr, kind, bulan, tahun, QStringLiteral(", l.QntIn, l.QntOut, l.Isi"));
    for (int i = 0; i < r.size(); ++i) {
        Movements &mv = at(out, r.text(i, "code"), r.text(i, "gdg"));
        mv.q[int(Move::Adi)] += baseQuantity(r.decimal(i, "QntIn"), r.decimal(i, "Isi"));
        mv.q[int(Move::Ado)] += baseQuantity(r.decimal(i, "QntOut"), r.decimal(i, "Isi"));
    }
}

// Components of this kind taken out by the month's production of every made kind.
void addComponentUse(Connection &c, ItemKind kind, int bulan, int tahun, MonthMovements &out)
{
    static const QHash<ItemKind, QString> labels{{ItemKind::Basic, "'Barang Dasar'"},
                                                 {ItemKind::Rakit1, "'Barang Rakit','Barang Rakit I'"},
                                                 {ItemKind::Rakit2, "'Barang Rakit II'"}};
    if (!labels.contains(kind)) { return; }
    for (ItemKind made : {ItemKind::Rakit1, ItemKind::Rakit2, ItemKind::Jadi}) {
        const DocumentType &doc = productionDocument(made);
        const ProcSql::Rows r = ProcSql::select(
            c,
            QStringLiteral("SELECT b.KodeBrg AS code, h.KodeGdg AS gdg, b.Qnt AS per, l.Qnt, l.Isi FROM %1 l"
                           " JOIN %2 h ON h.NoBukti=l.NoBukti JOIN %3 b ON b.%4=l.%4"
                           " WHERE %5 AND b.TipeKodeBrg IN (%6)")
                .arg(doc.lines, doc.header, kindInfo(made).bomTable, doc.itemColumn, monthFilter(), labels[kind]),
            {ProcSql::monthStart(bulan, tahun), ProcSql::nextMonthStart(bulan, tahun)});
        for (int i = 0; i < r.size(); ++i) {
            at(out, r.text(i, "code"), r.text(i, "gdg")).q[int(Move::Uko)] +=
                r.decimal(i, "per") * baseQuantity(r.decimal(i, "Qnt"), r.decimal(i, "Isi"));
        }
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

// The month's production of a made kind comes in at its components' averages of the month;
// each line's cost (HPP) is set to its unit cost.
void addProduction(Connection &c, ItemKind made, int bulan, int tahun, MonthMovements &out)
{
    const DocumentType &doc = productionDocument(made);
    const ProcSql::Rows lines = monthLines(c, doc, made, bulan, tahun, QStringLiteral(", l.NoBukti, l.Urut, l.Qnt, l.Isi, l.HPP"));
    if (lines.isEmpty()) { return; }
    const int period = periodOf(bulan, tahun);
    std::map<int, QHash<QString, Decimal>> averages;
    const KindInfo &k = kindInfo(made);
    const ProcSql::Rows bom = ProcSql::select(c, QStringLiteral("SELECT %1 AS owner, KodeBrg, TipeKodeBrg, Qnt FROM %2").arg(k.codeColumn, k.bomTable));
    std::map<QString, std::vector<BomLine>> bills;
    for (int i = 0; i < bom.size(); ++i) {
        const auto kind = kindFromLabel(bom.text(i, "TipeKodeBrg"));
        if (!kind) { throw DbError(QStringLiteral("Tipe barang %1 tidak dikenal").arg(bom.text(i, "TipeKodeBrg")), k.bomTable); }
        bills[bom.text(i, "owner").toUpper()].push_back({*kind, bom.text(i, "KodeBrg"), bom.decimal(i, "Qnt")});
        if (!averages.count(int(*kind))) { averages[int(*kind)] = averagesAt(c, *kind, period); }
    }
    for (int i = 0; i < lines.size(); ++i) {
        const Decimal base = baseQuantity(lines.decimal(i, "Qnt"), lines.decimal(i, "Isi"));
        Decimal value;
        for (const BomLine &b : bills[lines.text(i, "code").toUpper()]) {
            value += round2(b.qnt * base * averages[int(b.kind)].value(b.code.toUpper()));
        }
        Movements &mv = at(out, lines.text(i, "code"), lines.text(i, "gdg"));
        mv.q[int(Move::Pro)] += base;
        mv.v[int(Move::Pro)] += value;
        const Decimal unitCost = round2(value / base);
        if (unitCost != lines.decimal(i, "HPP")) {
            ProcSql::exec(c, QStringLiteral("UPDATE %1 SET HPP=:0 WHERE NoBukti=:1 AND Urut=:2").arg(doc.lines),
                          {dec(unitCost), lines.text(i, "NoBukti"), lines.value(i, "Urut")});
        }
    }
}

// Writes the month's quantities and priced values where the rows differ from the documents
// (a row no document moves any more gets zeros); values at the average are left to the item
// calls. A stock that already agrees with its documents is not written at all.
void writeMovements(Connection &c, ItemKind kind, int bulan, int tahun, MonthMovements moves)
{
    const KindInfo &k = kindInfo(kind);
    const int count = k.made ? MoveCount : MoveCount - 1;
    QStringList cols{k.codeColumn, "KodeGdg", "Bulan", "Tahun"}, sets, stored;
    for (int m = 0; m < count; ++m) {
        const QString q = QStringLiteral("Qnt") + moveName(Move(m));
        cols << q;
        sets << QStringLiteral("%1=excluded.%1").arg(q);
        stored << q;
        if (isPriced(Move(m))) {
            const QString v = QStringLiteral("Hrg") + moveName(Move(m));
            cols << v;
            sets << QStringLiteral("%1=excluded.%1").arg(v);
            stored << v;
        }
    }
    const ProcSql::Rows existing = ProcSql::select(
        c, QStringLiteral("SELECT %1 AS code, KodeGdg, %2 FROM %3 WHERE Bulan=:0 AND Tahun=:1").arg(k.codeColumn, stored.join(u','), k.stockTable),
        {bulan, tahun});
    std::vector<std::pair<std::pair<QString, QString>, Movements>> changed;
    for (int i = 0; i < existing.size(); ++i) {
        const std::pair<QString, QString> key{existing.text(i, "code").toUpper(), existing.text(i, "KodeGdg").toUpper()};
        const auto it = moves.find(key);
        const Movements target = it == moves.end() ? Movements{} : it->second;
        bool same = true;
        for (int m = 0; m < count && same; ++m) {
            same = existing.decimal(i, QStringLiteral("Qnt") + moveName(Move(m))) == target.q[m]
                   && (!isPriced(Move(m)) || existing.decimal(i, QStringLiteral("Hrg") + moveName(Move(m))) == target.v[m]);
        }
        if (!same) { changed.push_back({{existing.text(i, "code"), existing.text(i, "KodeGdg")}, target}); }
        if (it != moves.end()) { moves.erase(it); }
    }
    for (const auto &[key, mv] : moves) { changed.push_back({key, mv}); }   // rows the month has not had yet
    constexpr size_t Batch = 200;
    for (size_t start = 0; start < changed.size(); start += Batch) {
        QStringList tuples;
        QVariantList params;
        for (size_t n = start; n < std::min(changed.size(), start + Batch); ++n) {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i) { marks << QStringLiteral(":%1").arg(params.size() + i); }
            tuples << QStringLiteral("(") + marks.join(u',') + QStringLiteral(")");
            params << changed[n].first.first << changed[n].first.second << bulan << tahun;
            for (int m = 0; m < count; ++m) {
                params << dec(changed[n].second.q[m]);
                if (isPriced(Move(m))) { params << dec(changed[n].second.v[m]); }
            }
        }
        ProcSql::exec(c,
                      QStringLiteral("INSERT INTO %1 (%2) VALUES %3 ON CONFLICT (%4,KodeGdg,Bulan,Tahun) DO UPDATE SET %5")
                          .arg(k.stockTable, cols.join(u','), tuples.join(u','), k.codeColumn, sets.join(u',')),
                      params);
    }
}

// sp_proseshitungulangprep (@bulan, @tahun, @tipebrg)
void prepareMonth(ProcCall &call)
{
    Connection &c = call.connection();
    const int bulan = call.value(1).toInt();
    const int tahun = call.value(2).toInt();
    const ItemKind kind = kindOfTipe(call.value(3).toInt());
    if (bulan < 1 || bulan > 12) { throw DbError(QStringLiteral("Bulan %1 salah").arg(bulan), QStringLiteral("sp_proseshitungulangprep")); }
    MonthMovements moves;
    addTradingMovements(c, kind, bulan, tahun, moves);
    addComponentUse(c, kind, bulan, tahun, moves);
    if (kindInfo(kind).made) { addProduction(c, kind, bulan, tahun, moves); }
    writeMovements(c, kind, bulan, tahun, moves);
}

// The month's lines that record an out (or an in without a price) of the item take its average.
void setLineCosts(Connection &c, ItemKind kind, const QString &code, int bulan, int tahun, const StockRow &sum, Decimal average)
{
    const QVariantList range{dec(average), code, ProcSql::monthStart(bulan, tahun), ProcSql::nextMonthStart(bulan, tahun)};
    const auto update = [&](const DocumentType &doc, bool byJenis) {
        QVariantList params = range;
        QString jenis;
        if (byJenis) {
            jenis = QStringLiteral(" AND JenisBrg=:4");
            params << kindInfo(kind).jenisBrg;
        }
        ProcSql::exec(c,
                      QStringLiteral("UPDATE %1 SET HPP=:0 WHERE %2=:1%3 AND (HPP IS NULL OR HPP<>:0) AND EXISTS "
                                     "(SELECT 1 FROM %4 h WHERE h.NoBukti=%1.NoBukti AND h.Tanggal>=:2 AND h.Tanggal<:3)")
                          .arg(doc.lines, doc.itemColumn, jenis, doc.header),
                      params);
    };
    if (kind != ItemKind::Rakit2) {
        if (!sum.q[int(Move::Pnj)].isZero()) { update(salesDocument(), true); }
        if (!sum.q[int(Move::Rpj)].isZero()) { update(salesReturnDocument(), true); }
        if (!sum.q[int(Move::Rpb)].isZero()) { update(purchaseReturnDocument(), true); }
    }
    if (!sum.q[int(Move::Adi)].isZero() || !sum.q[int(Move::Ado)].isZero()) { update(correctionDocument(kind), false); }
}

// sp_proseshitungulang (@bulan, @tahun, @tipebrg, @kodebrg)
void recalculateItem(ProcCall &call)
{
    Connection &c = call.connection();
    const int bulan = call.value(1).toInt();
    const int tahun = call.value(2).toInt();
    const ItemKind kind = kindOfTipe(call.value(3).toInt());
    StockLedger ledger(c);
    // The rows are read first without a lock: an item whose rows already agree is not locked,
    // so its call writes nothing (on PostgreSQL a row lock alone would cost a flush at commit).
    auto code = ledger.readItem(kind, ProcSql::textOf(call.value(4)).trimmed());
    if (code && ledger.restateChanges(kind, *code)) {
        code = ledger.lockItem(kind, *code);
        if (code) { ledger.restate(kind, *code); }
    }
    if (!code) { return; }   // an item deleted meanwhile has nothing to recalculate
    const int period = periodOf(bulan, tahun);
    StockRow sum;
    bool any = false;
    for (const StockRow &r : ledger.rows(kind, *code)) {
        if (r.period != period) { continue; }
        any = true;
        for (int m = 0; m < MoveCount; ++m) { sum.q[m] += r.q[m]; }
    }
    if (any) { setLineCosts(c, kind, *code, bulan, tahun, sum, ledger.average(kind, *code, period)); }
}

} // namespace

void registerRecalculationProcedures()
{
    Procedures::add(QStringLiteral("sp_proseshitungulangprep"), prepareMonth);
    Procedures::add(QStringLiteral("sp_proseshitungulang"), recalculateItem);
}

// Document line procedures: sp_Jlr, sp_Blr, sp_SO, sp_PrdBarang*, sp_Koreksi*, sp_jualpackinglist.
// "I" inserts the line (and, with line 1, the header from the header parameters), "U" replaces the
// line named by NoBukti and Urut, "D" deletes it; each reverses the stored line's stock effect and
// applies the new one in the same transaction. The stock row is the one of the line's item kind,
// the header's warehouse ("A" when empty) and the month of the header's date.
#include "data/procedures/Documents.h"
#include "data/procedures/ProcSql.h"
#include "data/procedures/Procedures.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"

#include <algorithm>
#include <set>

using ProcSql::dec;
using ProcSql::textOf;

namespace {

// Parameter positions shared by the trading and production line procedures (1 = @Choice).
enum Pos {
    PChoice = 1, PKodet, PNoBukti, PUrut, PCode, PQnt, PSatuan, PNosat, PIsi, PHarga, PDiscP, PDiscRp,
    PTglInput, PPemakai, PTanggal, PNoSo, PKeterangan, PLink, PPartner, PKodeGdg, PKodeVls, PPpn, PTipe,
    PHari, PKurs, PDisc, POngkos, PLain, PNoSjln, PTglTerima, PTglFpj, PNoSeri, PBulanFpj, PPerkiraan,
    PKodeSls, PHargaCustom
};

QString choiceOf(const ProcCall &call)
{
    const QString c = call.value(1).toString().trimmed().toUpper();
    if (c != u"I" && c != u"U" && c != u"D") {
        throw DbError(QStringLiteral("Pilihan %1 tidak dikenal").arg(c), QStringLiteral("line procedure"));
    }
    return c;
}

Decimal decAt(const ProcCall &call, int pos) { return Decimal::fromVariant(call.value(pos)); }
QString textAt(const ProcCall &call, int pos) { return textOf(call.value(pos)); }
QVariant dateAt(const ProcCall &call, int pos)
{
    const QDateTime dt = ProcSql::toDateTime(call.value(pos));
    return dt.isValid() ? QVariant(dt) : QVariant(QMetaType(QMetaType::QDateTime));
}

// Where a document's lines move stock, read from its header.
struct HeaderInfo {
    int period = 0;
    QString gdg;
    Decimal disc;
    QString ppn;
};

HeaderInfo headerInfoFrom(const QDateTime &tanggal, const QString &kodeGdg, Decimal disc, const QString &ppn)
{
    if (!tanggal.isValid()) { throw DbError(QStringLiteral("Tanggal dokumen kosong"), QStringLiteral("line procedure")); }
    return {periodOf(tanggal.date().month(), tanggal.date().year()), stockWarehouse(kodeGdg), disc, ppn};
}

// Locks every item a call touches, in one order (kind, code), so that two calls never wait on
// each other crosswise.
void lockAll(StockLedger &ledger, std::vector<std::pair<ItemKind, QString>> items)
{
    std::sort(items.begin(), items.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : a.second.toUpper() < b.second.toUpper();
    });
    for (const auto &[kind, code] : items) {
        if (!ledger.lockItem(kind, code)) {
            throw DbError(QStringLiteral("Kode barang %1 tidak ada di %2").arg(code, kindInfo(kind).itemTable),
                          QStringLiteral("line procedure"));
        }
    }
}

// ---- one line's stock effect ------------------------------------------------------------------

struct LineEffect {
    ItemKind kind;
    QString code;
    HeaderInfo where;
    Decimal qnt, isi, harga, discRp;   // trading and production
    Decimal qntIn, qntOut;             // corrections
    int sign = 1;                      // -1 reverses a stored line
};

// Applies the effects and answers the new line's cost (HPP): the average of the month for an out
// or an in without a price of its own, the net unit cost for a purchase, the unit cost of the
// components for production.
Decimal applyEffects(StockLedger &ledger, const DocumentType &doc, const std::vector<LineEffect> &effects)
{
    Connection &c = ledger.connection();
    if (!doc.move || effects.empty()) { return Decimal(); }
    const LineEffect &last = effects.back();

    if (doc.production) {
        // Production takes the bill of materials out of the components' own stock at their
        // average cost (QntUko) and brings the made item in at the sum of those costs (QntPro).
        std::vector<std::pair<ItemKind, QString>> items{{last.kind, last.code}};
        std::vector<std::vector<BomLine>> boms;
        for (const LineEffect &e : effects) {
            boms.push_back(billOfMaterials(c, e.kind, e.code));
            for (const BomLine &b : boms.back()) { items.emplace_back(b.kind, b.code); }
        }
        lockAll(ledger, items);
        for (size_t i = 0; i < effects.size(); ++i) {
            const LineEffect &e = effects[i];
            const Decimal base = baseQuantity(e.qnt, e.isi);
            for (const BomLine &b : boms[i]) {
                ledger.move(b.kind, b.code, e.where.gdg, e.where.period, Move::Uko, Decimal(e.sign) * b.qnt * base);
            }
        }
        ledger.settle();
        Decimal unitCost;
        for (size_t i = 0; i < effects.size(); ++i) {
            const LineEffect &e = effects[i];
            const Decimal base = baseQuantity(e.qnt, e.isi);
            Decimal value;
            for (const BomLine &b : boms[i]) {
                value += round2(b.qnt * base * ledger.average(b.kind, b.code, e.where.period));
            }
            ledger.move(e.kind, e.code, e.where.gdg, e.where.period, Move::Pro, Decimal(e.sign) * base,
                        Decimal(e.sign) * value);
            unitCost = round2(value / base);
        }
        ledger.settle();
        return unitCost;
    }

    std::vector<std::pair<ItemKind, QString>> items;
    for (const LineEffect &e : effects) { items.emplace_back(e.kind, e.code); }
    lockAll(ledger, items);
    Decimal purchaseUnitCost;
    for (const LineEffect &e : effects) {
        const Decimal s(e.sign);
        if (doc.correction) {
            // A correction's quantity in adds to and its quantity out takes from the stock,
            // both at the month's average.
            ledger.move(e.kind, e.code, e.where.gdg, e.where.period, Move::Adi, s * baseQuantity(e.qntIn, e.isi));
            ledger.move(e.kind, e.code, e.where.gdg, e.where.period, Move::Ado, s * baseQuantity(e.qntOut, e.isi));
            continue;
        }
        const Decimal base = baseQuantity(e.qnt, e.isi);
        Decimal value;
        if (isPriced(*doc.move)) {
            // A purchase comes in at its net line value.
            value = purchaseLineValue(e.qnt, e.harga, e.discRp, e.where.disc, e.where.ppn);
            purchaseUnitCost = round2(value / base);
        }
        ledger.move(e.kind, e.code, e.where.gdg, e.where.period, *doc.move, s * base, s * value);
    }
    ledger.settle();
    if (doc.move && isPriced(*doc.move)) { return purchaseUnitCost; }
    return ledger.average(last.kind, last.code, last.where.period);
}

// ---- trading and production lines -------------------------------------------------------------

struct TradingProc {
    const DocumentType *doc;
    QString partnerColumn;   // empty for production
    QString linkColumn;      // NoPnj / NoPBL
    QString extraColumn;     // NoFaktur / KodeController (position 37)
    int jenisPosition = 0;   // 37 or 38; 0 for production
};

void upsertTradingHeader(ProcCall &call, const TradingProc &p)
{
    QStringList cols{"NoBukti", "Tanggal", "KodeGdg", "NoSO", "Tipe", "Hari", "Disc", "Keterangan", "PPn",
                     "KodeVls", "Kurs", "NoSjln", "TglTerima", "TglFpj", "NoSeri", "BulanFpj", "KodeSls", "Tutup"};
    QVariantList values{textAt(call, PNoBukti), dateAt(call, PTanggal), textAt(call, PKodeGdg),
                        textAt(call, PNoSo), textAt(call, PTipe), call.value(PHari).toInt(),
                        dec(decAt(call, PDisc)), textAt(call, PKeterangan), textAt(call, PPpn),
                        textAt(call, PKodeVls), dec(decAt(call, PKurs)), textAt(call, PNoSjln),
                        dateAt(call, PTglTerima), dateAt(call, PTglFpj), textAt(call, PNoSeri),
                        textAt(call, PBulanFpj), textAt(call, PKodeSls), 0};
    if (!p.partnerColumn.isEmpty()) { cols << p.partnerColumn; values << textAt(call, PPartner); }
    if (!p.linkColumn.isEmpty()) { cols << p.linkColumn; values << textAt(call, PLink); }
    if (!p.extraColumn.isEmpty()) { cols << p.extraColumn; values << textAt(call, 37); }
    QStringList marks, sets;
    for (int i = 0; i < cols.size(); ++i) {
        marks << QStringLiteral(":%1").arg(i);
        if (i > 0 && cols[i] != u"Tutup") { sets << QStringLiteral("%1=excluded.%1").arg(cols[i]); }
    }
    ProcSql::exec(call.connection(),
                  QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (NoBukti) DO UPDATE SET %4")
                      .arg(p.doc->header, cols.join(u','), marks.join(u','), sets.join(u',')),
                  values);
}

HeaderInfo readHeader(Connection &c, const DocumentType &doc, const QString &noBukti, bool hasDisc)
{
    const ProcSql::Rows r = ProcSql::select(
        c, QStringLiteral("SELECT Tanggal,KodeGdg%1 FROM %2 WHERE NoBukti=:0")
               .arg(hasDisc ? QStringLiteral(",Disc,PPn") : QString(), doc.header),
        {noBukti});
    if (r.isEmpty()) { throw DbError(QStringLiteral("Dokumen %1 tidak ada").arg(noBukti), doc.header); }
    return headerInfoFrom(r.dateTime(0, QStringLiteral("Tanggal")), r.text(0, QStringLiteral("KodeGdg")),
                          hasDisc ? r.decimal(0, QStringLiteral("Disc")) : Decimal(),
                          hasDisc ? r.text(0, QStringLiteral("PPn")) : QString());
}

// The stored line with what its header says about the stock; empty when there is none.
ProcSql::Rows readLine(Connection &c, const DocumentType &doc, const QString &noBukti, int urut, bool hasDisc)
{
    return ProcSql::select(
        c, QStringLiteral("SELECT l.*, h.Tanggal AS HTanggal, h.KodeGdg AS HKodeGdg%1 FROM %2 l JOIN %3 h ON h.NoBukti=l.NoBukti "
                          "WHERE l.NoBukti=:0 AND l.Urut=:1")
               .arg(hasDisc ? QStringLiteral(", h.Disc AS HDisc, h.PPn AS HPPn") : QString(), doc.lines, doc.header),
        {noBukti, urut});
}

HeaderInfo headerOfLine(const ProcSql::Rows &line, bool hasDisc)
{
    return headerInfoFrom(line.dateTime(0, QStringLiteral("HTanggal")), line.text(0, QStringLiteral("HKodeGdg")),
                          hasDisc ? line.decimal(0, QStringLiteral("HDisc")) : Decimal(),
                          hasDisc ? line.text(0, QStringLiteral("HPPn")) : QString());
}

// The kind of a new trading line: the one its JenisBrg names when the item is there, else the
// first kind that has the code (basic, assembly I, finished). A line that moves stock locks the
// item (and reads its stock) on the way.
ItemKind resolveKind(StockLedger &ledger, const DocumentType &doc, const QString &jenis, const QString &code)
{
    std::vector<ItemKind> order;
    if (const auto named = kindFromLabel(jenis)) { order.push_back(*named); }
    for (ItemKind k : {ItemKind::Basic, ItemKind::Rakit1, ItemKind::Jadi}) {
        if (std::find(order.begin(), order.end(), k) == order.end()) { order.push_back(k); }
    }
    for (ItemKind k : order) {
        const KindInfo &info = kindInfo(k);
        const bool found = doc.move ? ledger.lockItem(k, code).has_value()
                                    : !ProcSql::select(ledger.connection(),
                                                       QStringLiteral("SELECT 1 FROM %1 WHERE %2=:0").arg(info.itemTable, info.codeColumn),
                                                       {code})
                                           .isEmpty();
        if (found) { return k; }
    }
    throw DbError(QStringLiteral("Kode barang %1 tidak ada").arg(code), QStringLiteral("line procedure"));
}

LineEffect effectOfCall(const ProcCall &call, ItemKind kind, const QString &code, const HeaderInfo &where)
{
    LineEffect e{kind, code, where, decAt(call, PQnt), decAt(call, PIsi), decAt(call, PHarga), decAt(call, PDiscRp), {}, {}, 1};
    return e;
}

LineEffect effectOfStored(const ProcSql::Rows &line, ItemKind kind, const QString &itemColumn, const HeaderInfo &where)
{
    return {kind, line.text(0, itemColumn), where, line.decimal(0, QStringLiteral("Qnt")),
            line.decimal(0, QStringLiteral("Isi")), line.decimal(0, QStringLiteral("Harga")),
            line.decimal(0, QStringLiteral("DiscRp")), {}, {}, -1};
}

ItemKind storedKind(const ProcSql::Rows &line, const TradingProc &p)
{
    if (p.doc->fixedKind) { return *p.doc->fixedKind; }
    const auto k = kindFromLabel(line.text(0, QStringLiteral("JenisBrg")));
    if (!k) { throw DbError(QStringLiteral("Jenis barang baris tidak dikenal"), p.doc->lines); }
    return *k;
}

void tradingLine(ProcCall &call, const TradingProc &p)
{
    Connection &c = call.connection();
    const DocumentType &doc = *p.doc;
    const QString choice = choiceOf(call);
    const QString noBukti = textAt(call, PNoBukti);
    const int urut = call.value(PUrut).toInt();
    const bool hasDisc = !doc.production;
    StockLedger ledger(c);

    if (choice == u"I") {
        HeaderInfo where;
        if (urut == 1) {
            upsertTradingHeader(call, p);
            where = headerInfoFrom(ProcSql::toDateTime(call.value(PTanggal)), textAt(call, PKodeGdg), decAt(call, PDisc),
                                   textAt(call, PPpn));
        } else {
            where = readHeader(c, doc, noBukti, hasDisc);
        }
        const QString sentCode = textAt(call, PCode).trimmed();
        const ItemKind kind = doc.fixedKind ? *doc.fixedKind : resolveKind(ledger, doc, textAt(call, p.jenisPosition), sentCode);
        const Decimal hpp = applyEffects(ledger, doc, {effectOfCall(call, kind, sentCode, where)});
        QStringList cols{"NoBukti", "Urut", doc.itemColumn, "Qnt", "Satuan", "NoSat", "Isi", "Harga", "DiscP", "DiscRp",
                         "HPP", "Ongkos", "Lain2", "Perkiraan", "HargaCustom", "TglInput", "Pemakai"};
        QVariantList values{noBukti, urut, sentCode, dec(decAt(call, PQnt)), textAt(call, PSatuan),
                            call.value(PNosat).toInt(), dec(decAt(call, PIsi)), dec(decAt(call, PHarga)),
                            dec(decAt(call, PDiscP)), dec(decAt(call, PDiscRp)), dec(hpp), dec(decAt(call, POngkos)),
                            dec(decAt(call, PLain)), textAt(call, PPerkiraan), textAt(call, PHargaCustom),
                            dateAt(call, PTglInput), textAt(call, PPemakai)};
        if (!doc.fixedKind) { cols << "JenisBrg"; values << kindInfo(kind).jenisBrg; }
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i) { marks << QStringLiteral(":%1").arg(i); }
        ProcSql::exec(c, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(doc.lines, cols.join(u','), marks.join(u',')),
                      values);
        return;
    }

    const ProcSql::Rows line = readLine(c, doc, noBukti, urut, hasDisc);
    if (line.isEmpty()) {
        if (choice == u"U") { throw DbError(QStringLiteral("Baris %1/%2 tidak ada").arg(noBukti).arg(urut), doc.lines); }
        return;   // deleting a line that is not there leaves nothing to do
    }
    const HeaderInfo where = headerOfLine(line, hasDisc);
    const ItemKind kind = storedKind(line, p);
    const LineEffect old = effectOfStored(line, kind, doc.itemColumn, where);
    if (choice == u"D") {
        applyEffects(ledger, doc, {old});
        ProcSql::exec(c, QStringLiteral("DELETE FROM %1 WHERE NoBukti=:0 AND Urut=:1").arg(doc.lines), {noBukti, urut});
        return;
    }
    // An edit keeps the line's item and kind; quantity, unit, price and discounts change.
    const Decimal hpp = applyEffects(ledger, doc, {old, effectOfCall(call, kind, old.code, where)});
    ProcSql::exec(c,
                  QStringLiteral("UPDATE %1 SET Qnt=:0,Satuan=:1,NoSat=:2,Isi=:3,Harga=:4,DiscP=:5,DiscRp=:6,HPP=:7,"
                                 "Ongkos=:8,Lain2=:9,Perkiraan=:10,TglInput=:11,Pemakai=:12 WHERE NoBukti=:13 AND Urut=:14")
                      .arg(doc.lines),
                  {dec(decAt(call, PQnt)), textAt(call, PSatuan), call.value(PNosat).toInt(), dec(decAt(call, PIsi)),
                   dec(decAt(call, PHarga)), dec(decAt(call, PDiscP)), dec(decAt(call, PDiscRp)), dec(hpp),
                   dec(decAt(call, POngkos)), dec(decAt(call, PLain)), textAt(call, PPerkiraan), dateAt(call, PTglInput),
                   textAt(call, PPemakai), noBukti, urut});
}

const TradingProc &byKodet(const ProcCall &call, const TradingProc &bl, const TradingProc &br)
{
    const QString kodet = call.value(PKodet).toString().trimmed().toUpper();
    if (kodet == u"BL") { return bl; }
    if (kodet == u"BR") { return br; }
    throw DbError(QStringLiteral("Kode transaksi %1 tidak dikenal").arg(kodet), QStringLiteral("line procedure"));
}

// Sales ("BL") take stock out at the average cost; sales returns ("BR") bring it back at it.
void sp_Jlr(ProcCall &call)
{
    static const TradingProc sales{&salesDocument(), "KodeCust", "", "", 37};
    static const TradingProc returns{&salesReturnDocument(), "KodeCust", "NoPnj", "", 37};
    tradingLine(call, byKodet(call, sales, returns));
}

// Purchases ("BL") come in at their net line value; purchase returns ("BR") go out at the
// average cost.
void sp_Blr(ProcCall &call)
{
    static const TradingProc purchases{&purchaseDocument(), "KodeSupp", "", "NoFaktur", 38};
    static const TradingProc returns{&purchaseReturnDocument(), "KodeSupp", "NoPBL", "", 38};
    tradingLine(call, byKodet(call, purchases, returns));
}

// A sales order moves no stock.
void sp_SO(ProcCall &call)
{
    static const TradingProc orders{&salesOrderDocument(), "KodeCust", "", "KodeController", 38};
    tradingLine(call, orders);
}

template <ItemKind Made>
void productionLine(ProcCall &call)
{
    static const TradingProc production{&productionDocument(Made), "", "", "", 0};
    tradingLine(call, production);
}

// ---- corrections ------------------------------------------------------------------------------

enum CorrectionPos { KChoice = 1, KNoBukti, KUrut, KCode, KHarga, KSatuan, KNosat, KIsi, KTglInput, KPemakai, KTanggal,
                     KKeterangan, KKodeGdg, KQntIn, KQntOut };

template <ItemKind Kind>
void correctionLine(ProcCall &call)
{
    Connection &c = call.connection();
    const DocumentType &doc = correctionDocument(Kind);
    const QString choice = choiceOf(call);
    const QString noBukti = textAt(call, KNoBukti);
    const int urut = call.value(KUrut).toInt();
    StockLedger ledger(c);
    const auto effectOfCall = [&](const QString &code, const HeaderInfo &where) {
        return LineEffect{Kind, code, where, {}, decAt(call, KIsi), {}, {}, decAt(call, KQntIn), decAt(call, KQntOut), 1};
    };

    if (choice == u"I") {
        HeaderInfo where;
        if (urut == 1) {
            ProcSql::exec(c,
                          QStringLiteral("INSERT INTO %1 (NoBukti,Tanggal,KodeGdg,Keterangan,Tutup) VALUES (:0,:1,:2,:3,0) "
                                         "ON CONFLICT (NoBukti) DO UPDATE SET Tanggal=excluded.Tanggal,"
                                         "KodeGdg=excluded.KodeGdg,Keterangan=excluded.Keterangan")
                              .arg(doc.header),
                          {noBukti, dateAt(call, KTanggal), textAt(call, KKodeGdg), textAt(call, KKeterangan)});
            where = headerInfoFrom(ProcSql::toDateTime(call.value(KTanggal)), textAt(call, KKodeGdg), {}, {});
        } else {
            where = readHeader(c, doc, noBukti, false);
        }
        const QString code = textAt(call, KCode).trimmed();
        const Decimal hpp = applyEffects(ledger, doc, {effectOfCall(code, where)});
        ProcSql::exec(c,
                      QStringLiteral("INSERT INTO %1 (NoBukti,Urut,%2,Satuan,NoSat,Isi,Harga,HPP,QntIn,QntOut,TglInput,Pemakai) "
                                     "VALUES (:0,:1,:2,:3,:4,:5,:6,:7,:8,:9,:10,:11)")
                          .arg(doc.lines, doc.itemColumn),
                      {noBukti, urut, code, textAt(call, KSatuan), call.value(KNosat).toInt(), dec(decAt(call, KIsi)),
                       dec(decAt(call, KHarga)), dec(hpp), dec(decAt(call, KQntIn)), dec(decAt(call, KQntOut)),
                       dateAt(call, KTglInput), textAt(call, KPemakai)});
        return;
    }

    const ProcSql::Rows line = readLine(c, doc, noBukti, urut, false);
    if (line.isEmpty()) {
        if (choice == u"U") { throw DbError(QStringLiteral("Baris %1/%2 tidak ada").arg(noBukti).arg(urut), doc.lines); }
        return;
    }
    const HeaderInfo where = headerOfLine(line, false);
    const LineEffect old{Kind, line.text(0, doc.itemColumn), where, {}, line.decimal(0, QStringLiteral("Isi")), {}, {},
                         line.decimal(0, QStringLiteral("QntIn")), line.decimal(0, QStringLiteral("QntOut")), -1};
    if (choice == u"D") {
        applyEffects(ledger, doc, {old});
        ProcSql::exec(c, QStringLiteral("DELETE FROM %1 WHERE NoBukti=:0 AND Urut=:1").arg(doc.lines), {noBukti, urut});
        return;
    }
    const Decimal hpp = applyEffects(ledger, doc, {old, effectOfCall(old.code, where)});
    ProcSql::exec(c,
                  QStringLiteral("UPDATE %1 SET Satuan=:0,NoSat=:1,Isi=:2,Harga=:3,HPP=:4,QntIn=:5,QntOut=:6,TglInput=:7,"
                                 "Pemakai=:8 WHERE NoBukti=:9 AND Urut=:10")
                      .arg(doc.lines),
                  {textAt(call, KSatuan), call.value(KNosat).toInt(), dec(decAt(call, KIsi)), dec(decAt(call, KHarga)),
                   dec(hpp), dec(decAt(call, KQntIn)), dec(decAt(call, KQntOut)), dateAt(call, KTglInput),
                   textAt(call, KPemakai), noBukti, urut});
}

// ---- packing list -------------------------------------------------------------------------------

// Packing lines of a sale: "I" numbers the new line after the sale's last one; total = qnt x isi.
void sp_jualpackinglist(ProcCall &call)
{
    Connection &c = call.connection();
    const QString choice = choiceOf(call);
    const QString noBukti = textAt(call, 2);
    const Decimal qnt = decAt(call, 6), isi = decAt(call, 7);
    if (choice == u"I") {
        ProcSql::exec(c,
                      QStringLiteral("INSERT INTO dbjualpackinglist (nobukti,urut,kodebrgjadi,jenisbrg,pack,qnt,isi,total,"
                                     "harga,tglinput,pemakai) VALUES (:0,(SELECT coalesce(max(urut),0)+1 FROM dbjualpackinglist "
                                     "WHERE nobukti=:10),:1,:2,:3,:4,:5,:6,:7,:8,:9)"),
                      {noBukti, textAt(call, 4), textAt(call, 12), textAt(call, 5), dec(qnt), dec(isi), dec(qnt * isi),
                       dec(decAt(call, 11)), dateAt(call, 9), textAt(call, 10), noBukti});
    } else if (choice == u"U") {
        const int n = ProcSql::exec(c,
                                    QStringLiteral("UPDATE dbjualpackinglist SET pack=:0,qnt=:1,isi=:2,total=:3,harga=:4,"
                                                   "tglinput=:5,pemakai=:6 WHERE nobukti=:7 AND urut=:8"),
                                    {textAt(call, 5), dec(qnt), dec(isi), dec(qnt * isi), dec(decAt(call, 11)),
                                     dateAt(call, 9), textAt(call, 10), noBukti, call.value(3).toInt()});
        if (n == 0) { throw DbError(QStringLiteral("Baris packing list tidak ada"), QStringLiteral("dbjualpackinglist")); }
    } else {
        ProcSql::exec(c, QStringLiteral("DELETE FROM dbjualpackinglist WHERE nobukti=:0 AND urut=:1"),
                      {noBukti, call.value(3).toInt()});
    }
}

} // namespace

void registerDocumentLineProcedures()
{
    Procedures::add(QStringLiteral("sp_Jlr"), sp_Jlr);
    Procedures::add(QStringLiteral("sp_Blr"), sp_Blr);
    Procedures::add(QStringLiteral("sp_SO"), sp_SO);
    Procedures::add(QStringLiteral("sp_PrdBarangJadi"), productionLine<ItemKind::Jadi>);
    Procedures::add(QStringLiteral("sp_PrdBarangRakit1"), productionLine<ItemKind::Rakit1>);
    Procedures::add(QStringLiteral("sp_PrdBarangRakit2"), productionLine<ItemKind::Rakit2>);
    Procedures::add(QStringLiteral("sp_Koreksi"), correctionLine<ItemKind::Basic>);
    Procedures::add(QStringLiteral("sp_KoreksiBarangJadi"), correctionLine<ItemKind::Jadi>);
    Procedures::add(QStringLiteral("sp_KoreksiBarangRakit1"), correctionLine<ItemKind::Rakit1>);
    Procedures::add(QStringLiteral("sp_KoreksiBarangRakit2"), correctionLine<ItemKind::Rakit2>);
    Procedures::add(QStringLiteral("sp_jualpackinglist"), sp_jualpackinglist);
}

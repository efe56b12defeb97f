// Document line procedures: sp_Jlr, sp_Blr, sp_SO, sp_PrdBarang*, sp_Koreksi*.
// "I" inserts the line (and, with line 1, the header from the header parameters), "U" replaces the
// line named by NoBukti and Urut, "D" deletes it. A new line moves the stock of its item kind in
// the header's warehouse ("A" when empty) and the month of the header's date, and records that on
// the line; an edit or delete takes back exactly what the line recorded (StockEffects).
#include "data/procedures/ChangeHistory.h"
#include "data/procedures/DocumentTotals.h"
#include "data/procedures/Guards.h"
#include "data/procedures/LineProcedures.h"
#include "data/procedures/ProcSql.h"
#include "data/procedures/Procedures.h"
#include "data/procedures/Reservations.h"
#include "data/procedures/StockEffects.h"
#include "platform/db/DbError.h"

#include <algorithm>

using ProcSql::dec;

namespace {

ProcParam text(const char *name, int size) { return {QLatin1String(name), ParamType::Text, size}; }
ProcParam number(const char *name) { return {QLatin1String(name), ParamType::Decimal, 0}; }
ProcParam integer(const char *name) { return {QLatin1String(name), ParamType::Integer, 0}; }
ProcParam date(const char *name) { return {QLatin1String(name), ParamType::DateTime, 0}; }

// Positions 1..36; the item code (5) and the link (18) are named by the member.
QList<ProcParam> lineParams(const char *codeName, const char *linkName)
{
    return {text("@Choice", 1),     text("@Kodet", 2),       text("@NoBukti", 20),   integer("@Urut"),
            text(codeName, 20),     number("@Qnt"),          text("@Satuan", 5),     integer("@Nosat"),
            number("@Isi1"),        number("@Harga"),        number("@DiscP"),       number("@DiscRP"),
            date("@TglInput"),      text("@Pemakai", 20),    date("@Tanggal"),       text("@NoSo", 20),
            text("@Keterangan", 40), text(linkName, 20),     text("@kodeCust", 20),  text("@KodeGdg", 3),
            text("@KodeVls", 3),    text("@ppn", 1),         text("@tipe", 1),       integer("@hari"),
            number("@kurs"),        number("@disc"),         number("@Ongkos"),      number("@Lain"),
            text("@NOsjln", 20),    date("@Tglterima"),      date("@Tglfpj"),        text("@noSeri", 40),
            text("@bulanfpj", 10),  text("@perkiraan", 20),  text("@kodesls", 10),   text("@HargaCustom", 1)};
}

QString choiceOf(const ProcCall &call, int position)
{
    const QString c = call.text(position).trimmed().toUpper();
    if (c != u"I" && c != u"U" && c != u"D") {
        throw DbError(QStringLiteral("Pilihan %1 tidak dikenal").arg(c), QStringLiteral("line procedure"));
    }
    return c;
}

// A line as the change history names it: the document, the line, its item and the partner the
// call names (the header's, as the window sends it with every line).
ChangeHistory::Key lineKey(const QString &noBukti, int urut, const QString &code, const QString &partner = QString())
{
    return {.noBukti = noBukti, .urut = urut, .kodeBrg = code, .partner = partner};
}

QString partnerOf(const ProcCall &call, const DocumentType &doc)
{
    return doc.partner.isEmpty() ? QString() : call.text(LineParam::Partner);
}

void recordLine(ProcSql::Batch &writes, ChangeHistory::Action action, const DocumentType &doc, const ChangeHistory::Key &key,
                ChangeHistory::Row before, ChangeHistory::Row after)
{
    ChangeHistory::add(writes, {.action = action, .table = doc.lines, .key = key, .before = std::move(before), .after = std::move(after)});
}

void recordLine(Connection &c, ChangeHistory::Action action, const DocumentType &doc, const ChangeHistory::Key &key,
                ChangeHistory::Row before, ChangeHistory::Row after)
{
    ProcSql::Batch writes;
    recordLine(writes, action, doc, key, std::move(before), std::move(after));
    writes.run(c);
}

QVariant dateValue(const ProcCall &call, int position)
{
    const QDateTime dt = call.dateTime(position);
    return dt.isValid() ? QVariant(dt) : QVariant(QMetaType(QMetaType::QDateTime));
}

// Where a document's new lines move stock, and the figures that value a purchase.
struct HeaderInfo {
    int period = 0;
    QString gdg;
    Decimal disc;
    QString ppn;
    VatRule vat;     // trading documents: the rule the header kept
    int tutup = 0;   // a closed document takes no write
};

HeaderInfo headerInfoFrom(const QDateTime &tanggal, const QString &kodeGdg, Decimal disc, const QString &ppn)
{
    if (!tanggal.isValid()) { throw DbError(QStringLiteral("Tanggal dokumen kosong"), QStringLiteral("line procedure")); }
    return {periodOf(tanggal.date().month(), tanggal.date().year()), stockWarehouse(kodeGdg), disc, ppn};
}

HeaderInfo readHeader(Connection &c, const DocumentType &doc, const QString &noBukti)
{
    const bool trading = !doc.correction;
    QString columns = QStringLiteral("Tanggal,KodeGdg,Tutup");
    if (trading) { columns += QStringLiteral(",Disc,PPn"); }
    if (doc.trading()) { columns += u',' + vatRuleColumns().join(u','); }
    const ProcSql::Rows r = ProcSql::select(c, QStringLiteral("SELECT %1 FROM %2 WHERE NoBukti=:0").arg(columns, doc.header), {noBukti});
    if (r.isEmpty()) { throw DbError(QStringLiteral("Dokumen %1 tidak ada").arg(noBukti), doc.header); }
    HeaderInfo info = headerInfoFrom(r.dateTime(0, QStringLiteral("Tanggal")), r.text(0, QStringLiteral("KodeGdg")),
                                     trading ? r.decimal(0, QStringLiteral("Disc")) : Decimal(),
                                     trading ? r.text(0, QStringLiteral("PPn")) : QString());
    info.tutup = r.integer(0, QStringLiteral("Tutup"));
    if (doc.trading()) { info.vat = keptVatRule(doc, r); }
    return info;
}

ProcSql::Rows readLine(Connection &c, const DocumentType &doc, const QString &noBukti, int urut)
{
    return ProcSql::select(c, QStringLiteral("SELECT * FROM %1 WHERE NoBukti=:0 AND Urut=:1").arg(doc.lines), {noBukti, urut});
}

// What stored line `i` recorded of its stock effect.
LineRecord recordOf(Connection &c, const DocumentType &doc, const ProcSql::Rows &line, int i = 0)
{
    const QString noBukti = line.text(i, QStringLiteral("NoBukti"));
    const int urut = line.integer(i, QStringLiteral("Urut"));
    if (line.value(i, QStringLiteral("StokBulan")).isNull()) {
        throw DbError(QStringLiteral("Baris %1/%2 tidak mencatat gerak stoknya; jalankan Proses Hitung Ulang").arg(noBukti).arg(urut),
                      doc.lines);
    }
    LineRecord r;
    r.gdg = line.text(i, QStringLiteral("StokGdg"));
    r.period = periodOf(line.integer(i, QStringLiteral("StokBulan")), line.integer(i, QStringLiteral("StokTahun")));
    if (!line.value(i, QStringLiteral("StokNilai")).isNull()) { r.value = line.decimal(i, QStringLiteral("StokNilai")); }
    if (doc.production) { r.components = StockEffects::storedComponents(c, doc, noBukti, urut); }
    return r;
}

// Stored line `i` as the stock rule sees it (with no header figures).
StockLine storedLine(const DocumentType &doc, const ProcSql::Rows &line, int i = 0)
{
    ItemKind kind = ItemKind::Basic;
    if (doc.fixedKind) {
        kind = *doc.fixedKind;
    } else if (const auto k = kindFromLabel(line.text(i, QStringLiteral("JenisBrg")))) {
        kind = *k;
    } else {
        throw DbError(QStringLiteral("Jenis barang baris tidak dikenal"), doc.lines);
    }
    const auto dec = [&](const char *column) { return line.decimal(i, QLatin1String(column)); };
    if (doc.correction) {
        return {&doc, kind, line.text(i, doc.itemColumn), {.isi = dec("Isi"), .qntIn = dec("QntIn"), .qntOut = dec("QntOut")}};
    }
    return {&doc, kind, line.text(i, doc.itemColumn),
            {.qnt = dec("Qnt"), .isi = dec("Isi"), .harga = dec("Harga"), .discRp = dec("DiscRp"),
             .luxury = doc.trading() && line.integer(i, QStringLiteral("Mewah")) != 0}};
}

QVariantList recordValues(const LineRecord &r)
{
    return {r.gdg, bulanOf(r.period), tahunOf(r.period), r.value ? dec(*r.value) : QVariant()};
}

const QStringList RecordColumns{"StokGdg", "StokBulan", "StokTahun", "StokNilai"};

// Applies a new line, replacing `old` (with its record) when given; answers the new record and
// the line's cost. Production lines keep their component rows in step.
// The stock writes go into `writes`, for the caller to send with the line's own.
std::pair<LineRecord, Decimal> moveStock(Connection &c, ProcSql::Batch &writes, const StockLine &line, const HeaderInfo &where,
                                         const QString &noBukti, int urut, const StockLine *old = nullptr,
                                         const LineRecord *oldRecord = nullptr)
{
    StockLedger ledger(c);
    StockEffects effects(ledger);
    effects.lock(&line, old, oldRecord);
    if (old) {
        effects.reverse(*old, *oldRecord);
        if (line.doc->production) { StockEffects::deleteComponents(c, *line.doc, noBukti, urut); }
    }
    const LineRecord &record = effects.apply(line, where.gdg, where.period);
    effects.settle(writes);
    if (line.doc->production) { StockEffects::saveComponents(writes, *line.doc, noBukti, urut, line.code, record); }
    return {record, effects.costOf(line, record)};
}

std::pair<LineRecord, Decimal> moveStock(Connection &c, const StockLine &line, const HeaderInfo &where, const QString &noBukti,
                                         int urut, const StockLine *old = nullptr, const LineRecord *oldRecord = nullptr)
{
    ProcSql::Batch writes;
    auto applied = moveStock(c, writes, line, where, noBukti, urut, old, oldRecord);
    writes.run(c);
    return applied;
}

void takeBackStock(Connection &c, const StockLine &old, const LineRecord &record, const QString &noBukti, int urut)
{
    StockLedger ledger(c);
    StockEffects effects(ledger);
    effects.lock(nullptr, &old, &record);
    effects.reverse(old, record);
    if (old.doc->production) { StockEffects::deleteComponents(c, *old.doc, noBukti, urut); }
    effects.settle();
}

// ---- trading and production lines -------------------------------------------------------------

struct TradingProc {
    const DocumentType *doc;
    const LineProcedure *procedure;
    QString linkColumn;      // NoPnj / NoPBL
    QString extraColumn;     // NoFaktur / KodeController
    bool orderFromLink = false;   // sales returns: NoSO is the linked sale's
};

// A sales return linked to a sale gives its quantity back to the order that sale delivered.
QString orderOfLinkedSale(Connection &c, const QString &link, const QString &sent)
{
    const QString sale = link.trimmed();
    if (sale.isEmpty() || sale == u"-") { return sent; }
    const ProcSql::Rows r = ProcSql::select(c, QStringLiteral("SELECT NoSO FROM dbJual WHERE NoBukti=:0"), {sale});
    return r.isEmpty() || r.text(0, QStringLiteral("NoSO")).trimmed().isEmpty() ? sent : r.text(0, QStringLiteral("NoSO"));
}

// The VAT rule a trading header takes: a linked return is taxed as the document it returns, when
// that is stored; anything else by the rule of its date.
VatRule headerRuleFor(Connection &c, const DocumentType &doc, const QDateTime &tanggal, const QString &link)
{
    const auto returned = returnedDocument(doc);
    const QString linked = link.trimmed();
    if (returned && !linked.isEmpty() && linked != u"-") {
        if (const auto kept = storedVatRule(c, *returned->doc, linked)) { return *kept; }
    }
    return vatRuleOn(c, tanggal.date());
}

QVariantList ruleValues(const VatRule &rule)
{
    return {dec(rule.rate), rule.baseNum, rule.baseDen};
}

void upsertTradingHeader(const ProcCall &call, const TradingProc &p, const VatRule &rule)
{
    using namespace LineParam;
    QStringList cols{"NoBukti", "Tanggal", "KodeGdg", "NoSO", "Tipe", "Hari", "Disc", "Keterangan", "PPn",
                     "KodeVls", "Kurs", "NoSjln", "TglTerima", "TglFpj", "NoSeri", "BulanFpj", "KodeSls", "Tutup"};
    const QString noSo = p.orderFromLink ? orderOfLinkedSale(call.connection(), call.text(NoLink), call.text(NoSo)) : call.text(NoSo);
    QVariantList values{call.text(NoBukti), dateValue(call, Tanggal), call.text(KodeGdg), noSo,
                        call.text(Tipe), call.integer(Hari), dec(call.decimal(Disc)), call.text(Keterangan),
                        call.text(Ppn), call.text(KodeVls), dec(call.decimal(Kurs)), call.text(NoSjln),
                        dateValue(call, TglTerima), dateValue(call, TglFpj), call.text(NoSeri), call.text(BulanFpj),
                        call.text(KodeSls), 0};
    if (p.doc->trading()) {
        cols << vatRuleColumns();
        values << ruleValues(rule);
    }
    if (!p.doc->partner.isEmpty()) { cols << p.doc->partner; values << call.text(Partner); }
    if (!p.linkColumn.isEmpty()) { cols << p.linkColumn; values << call.text(NoLink); }
    if (!p.extraColumn.isEmpty()) { cols << p.extraColumn; values << call.text(p.procedure->extraPosition); }
    ProcSql::Batch writes;
    writes.upsert(p.doc->header, cols, 1, {values}, {"Tutup"});
    ChangeHistory::add(writes, {.action = ChangeHistory::Action::Insert, .table = p.doc->header,
                                .key = {.noBukti = call.text(NoBukti), .partner = partnerOf(call, *p.doc)},
                                .after = {cols, values}});
    writes.run(call.connection());
}

// What a line may still take from the document it draws on: the order a sale delivers, the sale or
// purchase a return gives back; nullopt when the line draws on nothing.
struct Source {
    QString linkColumn;      // in the line's header: NoSO, NoPnj, NoPBL
    QString header;          // the source's header (locked while the line is checked)
    QString partnerColumn;
    QString takenSql;        // base units the source holds of the item, and what was taken of it
};

std::optional<Source> sourceOf(const DocumentType &doc)
{
    if (&doc == &salesDocument()) {
        static const QString orderRest = QStringLiteral("SELECT %1 AS rest").arg(orderRemainingSql(":0", ":1"));
        return Source{"NoSO", "dbSO", "KodeCust", orderRest};
    }
    if (&doc == &salesReturnDocument()) {
        return Source{"NoPnj", "dbJual", "KodeCust",
                      "SELECT (SELECT coalesce(sum(Qnt*Isi),0) FROM dbJualDet WHERE NoBukti=:0 AND KodeBrgJadi=:1)"
                      " - (SELECT coalesce(sum(d.Qnt*d.Isi),0) FROM dbRJual h JOIN dbRJualDet d ON d.NoBukti=h.NoBukti"
                      "    WHERE h.NoPnj=:0 AND d.KodeBrgJadi=:1) AS rest"};
    }
    if (&doc == &purchaseReturnDocument()) {
        return Source{"NoPBL", "dbBeli", "KodeSupp",
                      "SELECT (SELECT coalesce(sum(Qnt*Isi),0) FROM dbBeliDet WHERE NoBukti=:0 AND KodeBrg=:1)"
                      " - (SELECT coalesce(sum(d.Qnt*d.Isi),0) FROM dbRBeli h JOIN dbRBeliDet d ON d.NoBukti=h.NoBukti"
                      "    WHERE h.NoPBL=:0 AND d.KodeBrg=:1) AS rest"};
    }
    return std::nullopt;
}

// What a stored header says a line draws on: the source's number and the header's partner.
struct SourceLink {
    QString link;
    QString partner;
};

std::optional<SourceLink> sourceLinkOf(const Source &source, const TradingProc &p, const ProcSql::Rows &header)
{
    if (header.isEmpty()) { return std::nullopt; }
    return SourceLink{header.text(0, source.linkColumn).trimmed(), header.text(0, p.doc->partner)};
}

// An item a new line names, as its kind table holds it: whether it is there and luxury goods.
struct NamedItem {
    bool found = false;
    bool luxury = false;
};

// A stored trading header as its lines need it: where they move stock, what they draw on, and
// (asked in the same statement) what the kind a new line names holds of its item.
struct StoredHeader {
    HeaderInfo where;
    std::optional<SourceLink> source;
    std::optional<NamedItem> named;
};

// The item's luxury flag (0/1) when kind `kind` holds the item; no row otherwise.
QString itemLuxurySql(ItemKind kind, const QString &code = QStringLiteral(":0"))
{
    const KindInfo &info = kindInfo(kind);
    return QStringLiteral("SELECT coalesce(Mewah,0) FROM %1 WHERE %2=%3").arg(info.itemTable, info.codeColumn, code);
}

NamedItem namedItemOf(const QVariant &luxury)
{
    return luxury.isNull() ? NamedItem{} : NamedItem{true, luxury.toInt() != 0};
}

StoredHeader readTradingHeader(Connection &c, const TradingProc &p, const QString &noBukti, const QString &jenis = QString(),
                               const QString &code = QString())
{
    const std::optional<Source> source = sourceOf(*p.doc);
    const std::optional<ItemKind> named = code.isEmpty() ? std::nullopt : p.doc->fixedKind ? p.doc->fixedKind : kindFromLabel(jenis);
    QString columns = QStringLiteral("Tanggal,KodeGdg,Disc,PPn,Tutup");
    if (p.doc->trading()) { columns += u',' + vatRuleColumns().join(u','); }
    if (source) { columns += QStringLiteral(",%1,%2").arg(source->linkColumn, p.doc->partner); }
    if (named) { columns += QStringLiteral(",(%1) AS NamedLuxury").arg(itemLuxurySql(*named, QStringLiteral(":1"))); }
    const ProcSql::Rows header =
        ProcSql::select(c, QStringLiteral("SELECT %1 FROM %2 WHERE NoBukti=:0").arg(columns, p.doc->header),
                        named ? QVariantList{noBukti, code} : QVariantList{noBukti});
    if (header.isEmpty()) { throw DbError(QStringLiteral("Dokumen %1 tidak ada").arg(noBukti), p.doc->header); }
    StoredHeader out{headerInfoFrom(header.dateTime(0, QStringLiteral("Tanggal")), header.text(0, QStringLiteral("KodeGdg")),
                                    header.decimal(0, QStringLiteral("Disc")), header.text(0, QStringLiteral("PPn"))),
                     source ? sourceLinkOf(*source, p, header) : std::nullopt, std::nullopt};
    if (named) { out.named = namedItemOf(header.value(0, QStringLiteral("NamedLuxury"))); }
    out.where.tutup = header.integer(0, QStringLiteral("Tutup"));
    if (p.doc->trading()) { out.where.vat = keptVatRule(*p.doc, header); }
    return out;
}

// A sale never delivers more than its order still holds, a return never gives back more than its
// sale or purchase holds, also when two workstations save such lines at once: the source's
// header is locked first, so their checks run one after the other. Only the partner's own
// documents are a source. `stored` is what the line's header says, when read already;
// `oldBase` is what the edited line takes already.
void checkSource(Connection &c, const TradingProc &p, const QString &noBukti, const std::optional<SourceLink> &stored,
                 const QString &code, Decimal newBase, Decimal oldBase, Decimal isi, const QString &satuan)
{
    const std::optional<Source> source = sourceOf(*p.doc);
    if (!source) { return; }
    const std::optional<SourceLink> header =
        stored ? stored
               : sourceLinkOf(*source, p,
                              ProcSql::select(c, QStringLiteral("SELECT %1, %2 FROM %3 WHERE NoBukti=:0")
                                                     .arg(source->linkColumn, p.doc->partner, p.doc->header),
                                              {noBukti}));
    if (!header) { return; }
    const QString &link = header->link;
    if (link.isEmpty() || link == u"-") { return; }
    const ProcSql::Rows owner = ProcSql::selectForUpdate(
        c, QStringLiteral("SELECT %1 FROM %2 WHERE NoBukti=:0").arg(source->partnerColumn, source->header), {link});
    if (owner.isEmpty() || owner.text(0, source->partnerColumn).compare(header->partner, Qt::CaseInsensitive) != 0) {
        throw DbError(QStringLiteral("Dokumen %1 tidak ada untuk %2").arg(link, header->partner), p.doc->lines);
    }
    const Decimal rest = ProcSql::select(c, source->takenSql, {link, code}).decimal(0, QStringLiteral("rest")) + oldBase;
    if (newBase <= rest) { return; }
    if (source->header == u"dbSO") {
        throw DbError(QStringLiteral("Qnt Melebihi di SO ! \rMaksimum = %1 %2").arg(rest.toString(), satuan), p.doc->lines);
    }
    const Decimal unit = isi > Decimal() ? isi : Decimal(1);
    throw DbError(QStringLiteral("Qnt Melebihi di Pembelian ! Maksimum = %1").arg((rest / unit).toString()), p.doc->lines);
}

// The kind of a new trading line and whether its item is luxury goods: the kind its JenisBrg
// names when the item is there, else the first kind that has the code (basic, assembly I,
// finished). `namedItem` answers for the named kind when that was asked already.
std::pair<ItemKind, bool> resolveKind(Connection &c, const QString &jenis, const QString &code,
                                      std::optional<NamedItem> namedItem = std::nullopt)
{
    std::vector<ItemKind> order;
    const auto named = kindFromLabel(jenis);
    if (named) { order.push_back(*named); }
    for (ItemKind k : {ItemKind::Basic, ItemKind::Rakit1, ItemKind::Jadi}) {
        if (std::find(order.begin(), order.end(), k) == order.end()) { order.push_back(k); }
    }
    for (ItemKind k : order) {
        NamedItem item;
        if (named && k == *named && namedItem) {
            item = *namedItem;
        } else {
            const ProcSql::Rows r = ProcSql::select(c, itemLuxurySql(k), {code});
            item = r.isEmpty() ? NamedItem{} : namedItemOf(r.value(0, 0));
        }
        if (item.found) { return {k, item.luxury}; }
    }
    throw DbError(QStringLiteral("Kode barang %1 tidak ada").arg(code), QStringLiteral("line procedure"));
}

// Whether the item of a line of a fixed-kind document (purchases and their returns) is luxury
// goods; such lines name no kind to look the item up in.
bool fixedKindLuxury(Connection &c, ItemKind kind, const QString &code, std::optional<NamedItem> namedItem)
{
    if (namedItem) { return namedItem->luxury; }
    const ProcSql::Rows r = ProcSql::select(c, itemLuxurySql(kind), {code});
    return !r.isEmpty() && namedItemOf(r.value(0, 0)).luxury;
}

// A line that moves no stock (a sales order's) holds its item until it is committed all the same,
// so that a delete of the item, which locks the item's row first, waits for it and then sees it.
void holdItem(Connection &c, ItemKind kind, const QString &code)
{
    if (c.engine() != Engine::Postgres) { return; }
    const KindInfo &k = kindInfo(kind);
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2=:0 FOR KEY SHARE").arg(k.itemTable, k.codeColumn);
    if (ProcSql::select(c, sql, {code}).isEmpty()) {
        throw DbError(QStringLiteral("Kode barang %1 tidak ada").arg(code), QStringLiteral("line procedure"));
    }
}

StockLine sentLine(const ProcCall &call, const DocumentType &doc, ItemKind kind, const QString &code, const HeaderInfo &where,
                   bool luxury)
{
    using namespace LineParam;
    return {&doc, kind, code,
            {.qnt = call.decimal(Qnt), .isi = call.decimal(Isi), .harga = call.decimal(Harga), .discRp = call.decimal(DiscRp),
             .docDisc = where.disc, .ppn = where.ppn, .vat = where.vat, .luxury = luxury}};
}

Guards::LineFigures figuresOf(const ProcCall &call, Decimal docDisc)
{
    using namespace LineParam;
    return {.qnt = call.decimal(Qnt), .isi = call.decimal(Isi), .harga = call.decimal(Harga), .discP = call.decimal(DiscP),
            .discRp = call.decimal(DiscRp), .docDisc = docDisc};
}

// Where a stored document may not be written: its month or a later one locked, or the document closed.
void guardStored(Connection &c, const HeaderInfo &where, const QString &noBukti, std::vector<int> periods, const QString &place)
{
    Guards::refuseClosed(where.tutup, noBukti, place);
    periods.push_back(where.period);
    Guards::refuseLockedMonths(c, periods, place);
}

void tradingLine(ProcCall &call, const TradingProc &p)
{
    using namespace LineParam;
    Connection &c = call.connection();
    const DocumentType &doc = *p.doc;
    const QString choice = choiceOf(call, Choice);
    const QString noBukti = call.text(NoBukti);
    const int urut = call.integer(Urut);
    const bool movesStock = doc.move.has_value();
    const QString place = p.procedure->signature.name;
    Reservations::checkLineWriter(c, doc, noBukti, call.text(Pemakai));

    if (choice == u"I") {
        const QString code = call.text(KodeBrg).trimmed();
        const QString jenis = doc.fixedKind ? QString() : call.text(p.procedure->jenisPosition);
        StoredHeader header;
        if (urut == 1) {
            Guards::refuseBadLine(figuresOf(call, call.decimal(Disc)), place);
            header.where = headerInfoFrom(call.dateTime(Tanggal), call.text(KodeGdg), call.decimal(Disc), call.text(Ppn));
            Guards::refuseLockedMonths(c, {header.where.period}, place);
            Guards::holdMasters(c, doc, call.text(Partner), doc.controller.isEmpty() ? QString() : call.text(p.procedure->extraPosition),
                                place);
            if (doc.trading()) { header.where.vat = headerRuleFor(c, doc, call.dateTime(Tanggal), call.text(NoLink)); }
            upsertTradingHeader(call, p, header.where.vat);
        } else {
            header = readTradingHeader(c, p, noBukti, jenis, doc.trading() ? code : QString());
            Guards::refuseBadLine(figuresOf(call, header.where.disc), place);
            guardStored(c, header.where, noBukti, {}, place);
        }
        const HeaderInfo &where = header.where;
        ItemKind kind = doc.fixedKind.value_or(ItemKind::Basic);
        bool luxury = false;
        if (!doc.fixedKind) {
            std::tie(kind, luxury) = resolveKind(c, jenis, code, header.named);
        } else if (doc.trading()) {
            luxury = fixedKindLuxury(c, kind, code, header.named);
        }
        if (!movesStock) { holdItem(c, kind, code); }
        checkSource(c, p, noBukti, header.source, code, baseQuantity(call.decimal(Qnt), call.decimal(Isi)), Decimal(),
                    call.decimal(Isi), call.text(Satuan));
        QStringList cols{"NoBukti", "Urut", doc.itemColumn, "Qnt", "Satuan", "NoSat", "Isi", "Harga", "DiscP", "DiscRp",
                         "HPP", "Ongkos", "Lain2", "Perkiraan", "HargaCustom", "TglInput", "Pemakai"};
        QVariantList values{noBukti, urut, code, dec(call.decimal(Qnt)), call.text(Satuan), call.integer(Nosat),
                            dec(call.decimal(Isi)), dec(call.decimal(Harga)), dec(call.decimal(DiscP)),
                            dec(call.decimal(DiscRp)), dec(Decimal()), dec(call.decimal(Ongkos)), dec(call.decimal(Lain)),
                            call.text(Perkiraan), call.text(HargaCustom), dateValue(call, TglInput), call.text(Pemakai)};
        if (!doc.fixedKind) { cols << "JenisBrg"; values << kindInfo(kind).jenisBrg; }
        if (doc.trading()) { cols << "Mewah"; values << (luxury ? 1 : 0); }
        ProcSql::Batch writes;   // the stock's writes travel with the line's
        if (movesStock) {
            const auto [record, hpp] = moveStock(c, writes, sentLine(call, doc, kind, code, where, luxury), where, noBukti, urut);
            values[10] = dec(hpp);
            cols << RecordColumns;
            values << recordValues(record);
        }
        writes.upsert(doc.lines, cols, 0, {values});
        recordLine(writes, ChangeHistory::Action::Insert, doc, lineKey(noBukti, urut, code, partnerOf(call, doc)), {}, {cols, values});
        writes.run(c);
        storeDocumentTotals(c, doc, noBukti);
        return;
    }

    const ProcSql::Rows line = readLine(c, doc, noBukti, urut);
    if (line.isEmpty()) {
        if (choice == u"U") { throw DbError(QStringLiteral("Baris %1/%2 tidak ada").arg(noBukti).arg(urut), doc.lines); }
        return;   // deleting a line that is not there leaves nothing to do
    }
    const StockLine old = storedLine(doc, line);
    if (choice == u"D") {
        const LineRecord record = movesStock ? recordOf(c, doc, line) : LineRecord{};
        guardStored(c, readHeader(c, doc, noBukti), noBukti, movesStock ? std::vector<int>{record.period} : std::vector<int>{}, place);
        if (movesStock) { takeBackStock(c, old, record, noBukti, urut); }
        recordLine(c, ChangeHistory::Action::Delete, doc, lineKey(noBukti, urut, old.code, partnerOf(call, doc)),
                   ChangeHistory::rowOf(line), {});
        ProcSql::exec(c, QStringLiteral("DELETE FROM %1 WHERE NoBukti=:0 AND Urut=:1").arg(doc.lines), {noBukti, urut});
        storeDocumentTotals(c, doc, noBukti);
        return;
    }
    // An edit keeps the line's item and kind; quantity, unit, price and discounts change, and
    // the new figures move stock where the header says now.
    QStringList sets{"Qnt", "Satuan", "NoSat", "Isi", "Harga", "DiscP", "DiscRp", "HPP", "Ongkos", "Lain2", "Perkiraan",
                     "TglInput", "Pemakai"};
    QVariantList values{dec(call.decimal(Qnt)), call.text(Satuan), call.integer(Nosat), dec(call.decimal(Isi)),
                        dec(call.decimal(Harga)), dec(call.decimal(DiscP)), dec(call.decimal(DiscRp)), dec(Decimal()),
                        dec(call.decimal(Ongkos)), dec(call.decimal(Lain)), call.text(Perkiraan), dateValue(call, TglInput),
                        call.text(Pemakai)};
    const StoredHeader header = readTradingHeader(c, p, noBukti);
    Guards::refuseBadLine(figuresOf(call, header.where.disc), place);
    const LineRecord oldRecord = movesStock ? recordOf(c, doc, line) : LineRecord{};
    guardStored(c, header.where, noBukti, movesStock ? std::vector<int>{oldRecord.period} : std::vector<int>{}, place);
    checkSource(c, p, noBukti, header.source, old.code, baseQuantity(call.decimal(Qnt), call.decimal(Isi)),
                baseQuantity(old.amounts.qnt, old.amounts.isi), call.decimal(Isi), call.text(Satuan));
    if (movesStock) {
        const HeaderInfo &where = header.where;
        const auto [record, hpp] =
            moveStock(c, sentLine(call, doc, old.kind, old.code, where, old.amounts.luxury), where, noBukti, urut, &old, &oldRecord);
        values[7] = dec(hpp);
        sets << RecordColumns;
        values << recordValues(record);
    }
    recordLine(c, ChangeHistory::Action::Update, doc, lineKey(noBukti, urut, old.code, partnerOf(call, doc)),
               ChangeHistory::rowOf(line), {sets, values});
    QStringList assignments;
    for (int i = 0; i < sets.size(); ++i) { assignments << QStringLiteral("%1=:%2").arg(sets[i]).arg(i); }
    values << noBukti << urut;
    ProcSql::exec(c,
                  QStringLiteral("UPDATE %1 SET %2 WHERE NoBukti=:%3 AND Urut=:%4")
                      .arg(doc.lines, assignments.join(u','))
                      .arg(sets.size())
                      .arg(sets.size() + 1),
                  values);
    storeDocumentTotals(c, doc, noBukti);
}

const TradingProc &byKodet(const ProcCall &call, const TradingProc &bl, const TradingProc &br)
{
    const QString kodet = call.text(LineParam::Kodet).trimmed().toUpper();
    if (kodet == u"BL") { return bl; }
    if (kodet == u"BR") { return br; }
    throw DbError(QStringLiteral("Kode transaksi %1 tidak dikenal").arg(kodet), QStringLiteral("line procedure"));
}

// Sales ("BL") take stock out at the average cost; sales returns ("BR") bring it back at it.
void sp_Jlr(ProcCall &call)
{
    static const TradingProc sales{&salesDocument(), &spJlr(), "", ""};
    static const TradingProc returns{&salesReturnDocument(), &spJlr(), "NoPnj", "", true};
    tradingLine(call, byKodet(call, sales, returns));
}

// Purchases ("BL") come in at their net line value; purchase returns ("BR") go out at the
// average cost.
void sp_Blr(ProcCall &call)
{
    static const TradingProc purchases{&purchaseDocument(), &spBlr(), "", "NoFaktur"};
    static const TradingProc returns{&purchaseReturnDocument(), &spBlr(), "NoPBL", ""};
    tradingLine(call, byKodet(call, purchases, returns));
}

// A sales order moves no stock.
void sp_SO(ProcCall &call)
{
    static const TradingProc orders{&salesOrderDocument(), &spSO(), "", "KodeController"};
    tradingLine(call, orders);
}

template <ItemKind Made>
void productionLine(ProcCall &call)
{
    static const TradingProc production{&productionDocument(Made), &productionProcedure(Made), "", ""};
    tradingLine(call, production);
}

// ---- corrections ------------------------------------------------------------------------------

StockLine correctionLine(const DocumentType &doc, const QString &code, Decimal isi, Decimal qntIn, Decimal qntOut)
{
    return {&doc, *doc.fixedKind, code, {.isi = isi, .qntIn = qntIn, .qntOut = qntOut}};
}

template <ItemKind Kind>
void correctionProcedure(ProcCall &call)
{
    using namespace CorrectionParam;
    Connection &c = call.connection();
    const DocumentType &doc = correctionDocument(Kind);
    const QString choice = choiceOf(call, Choice);
    const QString noBukti = call.text(NoBukti);
    const int urut = call.integer(Urut);
    const QString place = correctionSignature(Kind).name;
    if (choice != u"D") {
        Guards::refuseBadCorrection(call.decimal(QntIn), call.decimal(QntOut), call.decimal(Isi), call.decimal(Harga), place);
    }
    Reservations::checkLineWriter(c, doc, noBukti, call.text(Pemakai));
    const QStringList lineColumns{"Satuan", "NoSat", "Isi", "Harga", "HPP", "QntIn", "QntOut", "TglInput", "Pemakai"};
    const auto lineValues = [&](Decimal hpp, const LineRecord &record) {
        return QVariantList{call.text(Satuan), call.integer(Nosat), dec(call.decimal(Isi)), dec(call.decimal(Harga)),
                            dec(hpp), dec(call.decimal(QntIn)), dec(call.decimal(QntOut)), dateValue(call, TglInput),
                            call.text(Pemakai)}
               + recordValues(record);
    };

    if (choice == u"I") {
        HeaderInfo where;
        if (urut == 1) {
            where = headerInfoFrom(call.dateTime(Tanggal), call.text(KodeGdg), {}, {});
            Guards::refuseLockedMonths(c, {where.period}, place);
            const QStringList headerColumns{"NoBukti", "Tanggal", "KodeGdg", "Keterangan", "Tutup"};
            const QVariantList headerValues{noBukti, dateValue(call, Tanggal), call.text(KodeGdg), call.text(Keterangan), 0};
            ProcSql::Batch writes;
            writes.upsert(doc.header, headerColumns, 1, {headerValues}, {"Tutup"});
            ChangeHistory::add(writes, {.action = ChangeHistory::Action::Insert, .table = doc.header, .key = {.noBukti = noBukti},
                                        .after = {headerColumns, headerValues}});
            writes.run(c);
        } else {
            where = readHeader(c, doc, noBukti);
            guardStored(c, where, noBukti, {}, place);
        }
        const QString code = call.text(KodeBrg).trimmed();
        const auto [record, hpp] = moveStock(c, correctionLine(doc, code, call.decimal(Isi), call.decimal(QntIn), call.decimal(QntOut)),
                                             where, noBukti, urut);
        const QStringList columns = QStringList{"NoBukti", "Urut", doc.itemColumn} + lineColumns + RecordColumns;
        const QVariantList values = QVariantList{noBukti, urut, code} + lineValues(hpp, record);
        ProcSql::Batch writes;
        writes.upsert(doc.lines, columns, 0, {values});
        recordLine(writes, ChangeHistory::Action::Insert, doc, lineKey(noBukti, urut, code), {}, {columns, values});
        writes.run(c);
        return;
    }

    const ProcSql::Rows line = readLine(c, doc, noBukti, urut);
    if (line.isEmpty()) {
        if (choice == u"U") { throw DbError(QStringLiteral("Baris %1/%2 tidak ada").arg(noBukti).arg(urut), doc.lines); }
        return;
    }
    const StockLine old = storedLine(doc, line);
    const LineRecord oldRecord = recordOf(c, doc, line);
    const HeaderInfo where = readHeader(c, doc, noBukti);
    guardStored(c, where, noBukti, {oldRecord.period}, place);
    if (choice == u"D") {
        takeBackStock(c, old, oldRecord, noBukti, urut);
        recordLine(c, ChangeHistory::Action::Delete, doc, lineKey(noBukti, urut, old.code), ChangeHistory::rowOf(line), {});
        ProcSql::exec(c, QStringLiteral("DELETE FROM %1 WHERE NoBukti=:0 AND Urut=:1").arg(doc.lines), {noBukti, urut});
        return;
    }
    const auto [record, hpp] = moveStock(c, correctionLine(doc, old.code, call.decimal(Isi), call.decimal(QntIn), call.decimal(QntOut)),
                                         where, noBukti, urut, &old, &oldRecord);
    const QStringList sets = lineColumns + RecordColumns;
    recordLine(c, ChangeHistory::Action::Update, doc, lineKey(noBukti, urut, old.code), ChangeHistory::rowOf(line),
               {sets, lineValues(hpp, record)});
    QStringList assignments;
    for (int i = 0; i < sets.size(); ++i) { assignments << QStringLiteral("%1=:%2").arg(sets[i]).arg(i); }
    ProcSql::exec(c,
                  QStringLiteral("UPDATE %1 SET %2 WHERE NoBukti=:%3 AND Urut=:%4")
                      .arg(doc.lines, assignments.join(u','))
                      .arg(sets.size())
                      .arg(sets.size() + 1),
                  lineValues(hpp, record) + QVariantList{noBukti, urut});
}

// ---- a document's lines after its header changed ---------------------------------------------------

// A header the clerk changed takes the rule of its date, or of the document it returns, again.
void retakeHeaderRule(Connection &c, const DocumentType &doc, const QString &noBukti)
{
    const auto returned = returnedDocument(doc);
    const ProcSql::Rows r = ProcSql::select(
        c, QStringLiteral("SELECT Tanggal%1 FROM %2 WHERE NoBukti=:0").arg(returned ? u',' + returned->linkColumn : QString(), doc.header),
        {noBukti});
    const VatRule rule =
        headerRuleFor(c, doc, r.dateTime(0, QStringLiteral("Tanggal")), returned ? r.text(0, returned->linkColumn) : QString());
    ProcSql::exec(c, QStringLiteral("UPDATE %1 SET TarifPPN=:0, DppPembilang=:1, DppPenyebut=:2 WHERE NoBukti=:3").arg(doc.header),
                  ruleValues(rule) << noBukti);
}

// sp_TerapkanHeader (@Tipe, @NoBukti): the stored lines follow the header as it stands now. A line
// whose stock moved in another warehouse or month than the header names, or whose value the
// header's discount or VAT mode now sets otherwise (purchases), is taken back and applied again;
// the others are left alone. The stored totals follow the header's discount and VAT mode.
void applyHeader(ProcCall &call)
{
    Connection &c = call.connection();
    const DocumentType &doc = documentOfTipe(call.text(ApplyHeaderParam::Tipe));
    const QString noBukti = call.text(ApplyHeaderParam::NoBukti);
    const QString place = applyHeaderSignature().name;
    const ProcSql::Rows stored = ProcSql::select(c, QStringLiteral("SELECT 1 FROM %1 WHERE NoBukti=:0").arg(doc.header), {noBukti});
    if (stored.isEmpty()) { return; }   // a header confirmed before its first line: nothing stored yet
    {
        const HeaderInfo header = readHeader(c, doc, noBukti);
        std::vector<int> periods;
        if (doc.move) {
            const ProcSql::Rows moved = ProcSql::select(
                c, QStringLiteral("SELECT DISTINCT StokBulan, StokTahun FROM %1 WHERE NoBukti=:0 AND StokBulan IS NOT NULL").arg(doc.lines),
                {noBukti});
            for (int i = 0; i < moved.size(); ++i) {
                periods.push_back(periodOf(moved.integer(i, QStringLiteral("StokBulan")), moved.integer(i, QStringLiteral("StokTahun"))));
            }
        }
        guardStored(c, header, noBukti, periods, place);
        if (doc.trading()) {
            QStringList masters{doc.partner};
            if (!doc.controller.isEmpty()) { masters << doc.controller; }
            const ProcSql::Rows named =
                ProcSql::select(c, QStringLiteral("SELECT %1 FROM %2 WHERE NoBukti=:0").arg(masters.join(u','), doc.header), {noBukti});
            Guards::holdMasters(c, doc, named.text(0, doc.partner),
                                doc.controller.isEmpty() ? QString() : named.text(0, doc.controller), place);
        }
    }
    if (doc.trading()) { retakeHeaderRule(c, doc, noBukti); }
    storeDocumentTotals(c, doc, noBukti);
    if (!doc.move) { return; }
    const ProcSql::Rows lines =
        ProcSql::select(c, QStringLiteral("SELECT * FROM %1 WHERE NoBukti=:0 ORDER BY Urut").arg(doc.lines), {noBukti});
    if (lines.isEmpty()) { return; }
    const HeaderInfo where = readHeader(c, doc, noBukti);
    for (int i = 0; i < lines.size(); ++i) {
        const StockLine old = storedLine(doc, lines, i);
        const LineRecord oldRecord = recordOf(c, doc, lines, i);
        StockLine now = old;
        now.amounts.docDisc = where.disc;
        now.amounts.ppn = where.ppn;
        now.amounts.vat = where.vat;
        std::optional<Decimal> value;
        for (const Movement &m : movementsOf(doc, now.amounts)) {
            if (isPriced(m.move) && !doc.production) { value = m.value; }
        }
        if (oldRecord.gdg == where.gdg && oldRecord.period == where.period && (!value || oldRecord.value == value)) { continue; }
        const int urut = lines.integer(i, QStringLiteral("Urut"));
        const auto [record, hpp] = moveStock(c, now, where, noBukti, urut, &old, &oldRecord);
        ProcSql::exec(c,
                      QStringLiteral("UPDATE %1 SET HPP=:0, StokGdg=:1, StokBulan=:2, StokTahun=:3, StokNilai=:4 WHERE NoBukti=:5 AND Urut=:6")
                          .arg(doc.lines),
                      QVariantList{dec(hpp)} + recordValues(record) + QVariantList{noBukti, urut});
    }
}

} // namespace

// ---- signatures -----------------------------------------------------------------------------------

const LineProcedure &spJlr()
{
    static const LineProcedure p{{"sp_Jlr", lineParams("@KodeBrgJadi", "@NoPnj") << text("@JenisBrg", 50)}, 0, JlrParam::JenisBrg};
    return p;
}

const LineProcedure &spBlr()
{
    static const LineProcedure p{{"sp_Blr", lineParams("@KodeBrg", "@NoPBL") << text("@noFaktur", 20) << text("@JenisBrg", 50)},
                                 BlrParam::NoFaktur, BlrParam::JenisBrg};
    return p;
}

const LineProcedure &spSO()
{
    static const LineProcedure p{
        {"sp_SO", lineParams("@KodeBrgJadi", "@NoPnj") << text("@KodeController", 20) << text("@JenisBrg", 50)},
        SOParam::KodeController, SOParam::JenisBrg};
    return p;
}

const LineProcedure &productionProcedure(ItemKind made)
{
    static const LineProcedure jadi{{"sp_PrdBarangJadi", lineParams("@KodeBrgJadi", "@NoPnj")}, 0, 0};
    static const LineProcedure rakit1{{"sp_PrdBarangRakit1", lineParams("@KodeBrgRakit1", "@NoPnj")}, 0, 0};
    static const LineProcedure rakit2{{"sp_PrdBarangRakit2", lineParams("@KodeBrgRakit2", "@NoPnj")}, 0, 0};
    switch (made) {
    case ItemKind::Jadi: return jadi;
    case ItemKind::Rakit1: return rakit1;
    case ItemKind::Rakit2: return rakit2;
    case ItemKind::Basic: break;
    }
    throw DbError(QStringLiteral("Barang dasar tidak diproduksi"), QStringLiteral("production"));
}

const ProcSignature &correctionSignature(ItemKind kind)
{
    const auto signature = [](const char *name, const char *code) {
        return ProcSignature{name,
                             {text("@Choice", 1), text("@NoBukti", 20), integer("@Urut"), text(code, 20), number("@Harga"),
                              text("@Satuan", 5), integer("@Nosat"), number("@Isi"), date("@TglInput"), text("@Pemakai", 10),
                              date("@Tanggal"), text("@Keterangan", 100), text("@Kodegdg", 3), number("@qntIn"),
                              number("@qntOut")}};
    };
    static const ProcSignature basic = signature("sp_Koreksi", "@KodeBrg");
    static const ProcSignature jadi = signature("sp_KoreksiBarangJadi", "@KodeBrgJadi");
    static const ProcSignature rakit1 = signature("sp_KoreksiBarangRakit1", "@KodeBrgRakit1");
    static const ProcSignature rakit2 = signature("sp_KoreksiBarangRakit2", "@KodeBrgRakit2");
    switch (kind) {
    case ItemKind::Basic: return basic;
    case ItemKind::Jadi: return jadi;
    case ItemKind::Rakit1: return rakit1;
    case ItemKind::Rakit2: return rakit2;
    }
    return basic;
}

const ProcSignature &applyHeaderSignature()
{
    static const ProcSignature s{"sp_TerapkanHeader", {text("@Tipe", 3), text("@NoBukti", 20)}};
    return s;
}

void registerDocumentLineProcedures()
{
    Procedures::add(spJlr().signature, sp_Jlr);
    Procedures::add(spBlr().signature, sp_Blr);
    Procedures::add(spSO().signature, sp_SO);
    Procedures::add(productionProcedure(ItemKind::Jadi).signature, productionLine<ItemKind::Jadi>);
    Procedures::add(productionProcedure(ItemKind::Rakit1).signature, productionLine<ItemKind::Rakit1>);
    Procedures::add(productionProcedure(ItemKind::Rakit2).signature, productionLine<ItemKind::Rakit2>);
    Procedures::add(correctionSignature(ItemKind::Basic), correctionProcedure<ItemKind::Basic>);
    Procedures::add(correctionSignature(ItemKind::Jadi), correctionProcedure<ItemKind::Jadi>);
    Procedures::add(correctionSignature(ItemKind::Rakit1), correctionProcedure<ItemKind::Rakit1>);
    Procedures::add(correctionSignature(ItemKind::Rakit2), correctionProcedure<ItemKind::Rakit2>);
    Procedures::add(applyHeaderSignature(), applyHeader);
}

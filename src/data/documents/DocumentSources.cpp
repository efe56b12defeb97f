/*
 * Looks up what a document can draw from: a customer's open sales orders, an order's header and
 * its lines with what is still undelivered, the sale or purchase a return points to and its lines,
 * and a customer's remaining credit and proposed credit days. Each lookup opens its own Query or
 * StoredProc on DM->MyStock with the typed keys trimmed. It answers nullopt, or a zero Decimal,
 * when no row comes back. Both order lookups fill OrderChoice through orderFrom. Return lookups
 * take their SQL and column names from the ReturnSource they are given.
 */
#include "data/documents/DocumentSources.h"

#include "data/MyModul.h"
#include "data/procedures/Checks.h"
#include "data/procedures/ItemKindCase.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <algorithm>

namespace {

// Prepares and opens in one step and returns the same query, so a caller can test isEmpty inside a
// condition, as proposedCreditDays does.
Query &run(Query &q, const QStringList &sql, const QVariantList &params)
{
    q.prepare(sql, params).open();
    return q;
}

// What sales linked to the order delivered of the order line's item, less what sales returns
// linked to it gave back, in the order line's unit.
const QString DeliveredOnOrder = QStringLiteral(
    "((coalesce((select sum(y.qnt*y.isi)from dbjual x,dbjualdet y where x.nobukti=y.nobukti and x.noso=a.nobukti "
    "and y.kodebrgjadi=a.kodebrgjadi),0)/a.isi)- "
    "(coalesce((select sum(y.qnt*y.isi)from dbrJual x,dbrJualdet y where x.nobukti=y.nobukti and x.noso=a.nobukti "
    "and y.kodebrgjadi=a.kodebrgjadi),0)/a.isi)) ");


// Reads only the current row, by column name. Both openOrder's select list and dbSO's own columns
// (a.* in orderHeader) must supply these names.
OrderChoice orderFrom(const Query &q)
{
    const auto text = [&q](const char *column) { return q.fieldByName(QLatin1String(column)).asString(); };
    OrderChoice o;
    o.noSO = text("NoBukti");
    o.partner = text("KodeCust");
    o.partnerName = text("NamaCust");
    o.partnerAddress = text("Alamat");
    o.namaController = text("NamaController");
    o.tipe = text("Tipe");
    o.ppn = text("PPn");
    o.kodeVls = text("KodeVls");
    o.hari = q.fieldByName(QStringLiteral("Hari")).asInteger();
    o.disc = q.fieldByName(QStringLiteral("Disc")).asDecimal();
    o.kurs = q.fieldByName(QStringLiteral("Kurs")).asDecimal();
    return o;
}

// The first figure a checking procedure answers (it only reads); 0 when it answers no row.
Decimal firstFigureOf(const ProcSignature &signature, const QString &number, const QString &code)
{
    StoredProc sp(DM->MyStock, signature);
    sp.setParam(CheckParam::NoBukti, number.trimmed());
    sp.setParam(CheckParam::KodeBrg, code.trimmed());
    sp.open();
    // The first column is read by position, so the procedure's column name does not matter here.
    return sp.isEmpty() ? Decimal() : sp.field(0).asDecimal();
}

} // namespace

namespace DocumentSources {

// Rows are grouped per order line (item and content), and only lines with something left pass the
// having clause. An order whose lines are all delivered therefore answers nullopt. Example: 10
// boxes of content 12 ordered, sales delivered 60 pieces, returns gave back 12: 10 - (60/12 -
// 12/12) = 6 > 0, so the order is found. With several rows, the first one is used for the header
// fields.
std::optional<OrderChoice> openOrder(const QString &customer, const QString &noSO)
{
    Query q(DM->MyStock);
    run(q,
        {"Select c.tipe,c.hari,c.disc,c.ppn,c.kodevls,c.kurs,a.Nobukti,c.tanggal,e.namacontroller,c.KodeCust,d.NamaCust,d.Alamat",
         "from dbSODEt A,dbBarangjadi B,dbSO c,dbCustomer d,dbcontroller e",
         "where a.nobukti=c.nobukti and e.kodecontroller=c.kodecontroller and A.Kodebrgjadi=B.Kodebrgjadi",
         "and c.KodeCust=d.KodeCust and c.KodeCust=:0 and a.nobukti=:1",
         "group by c.tipe,c.hari,c.disc,c.ppn,c.kodevls,c.kurs,a.Nobukti,c.tanggal,e.namacontroller,c.KodeCust,d.NamaCust,"
         "d.Alamat,a.kodebrgjadi,a.isi",
         "having round(sum(A.Qnt)- " + DeliveredOnOrder + ", 4) > 0 order by c.tanggal,a.nobukti"},
        {customer.trimmed(), noSO.trimmed()});
    if (q.isEmpty()) { return std::nullopt; }
    return orderFrom(q);
}

// Unlike openOrder, this finds the order whatever remains on it. The left joins keep an order
// whose customer or controller row is missing.
std::optional<OrderChoice> orderHeader(const QString &noSO)
{
    Query q(DM->MyStock);
    run(q,
        {"select a.*, b.namaCust, b.Alamat, c.namaController from dbSO a", "left outer join dbCustomer b on a.kodecust=b.kodecust",
         "left outer join dbController c on c.kodecontroller=a.kodeController", "where nobukti=:0"},
        {noSO.trimmed()});
    if (q.isEmpty()) { return std::nullopt; }
    return orderFrom(q);
}

// Name and average cost come from whichever item table matches the line's kind, through
// itemKindCase. The remaining quantity "sisa" is rounded to four places, and fully delivered lines
// are dropped.
std::optional<SourceLine> orderLine(const QString &noSO, const QString &code)
{
    Query q(DM->MyStock);
    run(q,
        {"Select A.KodeBrgjadi, " + itemKindCase("a.JENISBRG", "d.NAMABRG", "e.NamaBrgRakit1", "b.NamaBrgJadi", "namabrgjadi")
             + ",a.JENISBRG, "
             + itemKindCase("a.JENISBRG", "d.hrgavg", "e.hrgavg", "b.hrgavg", "hrgavg") + ", A.Satuan,A.Harga,sum(A.Qnt) as Qnt,"
             + " round(sum(A.Qnt)- " + DeliveredOnOrder + ", 4) as sisa",
         "from dbSODEt A", "  left outer join dbBarangJadi B on A.Kodebrgjadi=B.Kodebrgjadi",
         "  left outer join dbBarang D on A.KODEBRGJADI=D.KODEBRG", "  left outer join dbBarangRakit1 E on A.KODEBRGJADI=e.kodeBrgRakit1",
         "where A.NoBukti=:0 and A.kodebrgJadi=:1",
         "group by a.nobukti,A.KodeBrgjadi,A.Satuan,A.Harga,A.isi,a.JENISBRG,d.NAMABRG,e.NamaBrgRakit1,b.NamaBrgJadi,d.hrgavg,"
         "e.hrgavg,b.hrgavg",
         "having round(sum(A.Qnt)- " + DeliveredOnOrder + ", 4) > 0"},
        {noSO.trimmed(), code.trimmed()});
    if (q.isEmpty()) { return std::nullopt; }
    SourceLine l;
    l.code = q.fieldByName(QStringLiteral("KodeBrgJadi")).asString();
    l.name = q.fieldByName(QStringLiteral("namabrgjadi")).asString();
    l.unit = q.fieldByName(QStringLiteral("Satuan")).asString();
    // An unrecognised kind label falls back to Jadi.
    l.kind = kindFromLabel(q.fieldByName(QStringLiteral("JenisBrg")).asString()).value_or(ItemKind::Jadi);
    // The order fixed the price with the customer; the average cost does not override it.
    l.price = q.fieldByName(QStringLiteral("Harga")).asDecimal();
    l.remaining = q.fieldByName(QStringLiteral("sisa")).asDecimal();
    return l;
}

// Asks the checking procedure instead of orderLine's SQL, so the two figures are computed
// independently.
Decimal orderRemaining(const QString &noSO, const QString &code)
{
    return firstFigureOf(cekQntSOSignature(), noSO, code);
}

std::optional<LinkedDocument> linkedDocument(const ReturnSource &source, const QString &partner, const QString &number)
{
    // An empty typed number answers nullopt without querying.
    if (number.trimmed().isEmpty()) { return std::nullopt; }
    Query q(DM->MyStock);
    // headerSql must take the number as :0 and the partner as :1.
    run(q, source.headerSql, {number.trimmed(), partner.trimmed()});
    if (q.isEmpty()) { return std::nullopt; }
    // Columns are tested by presence, case aside, because sources differ. NoFaktur and NoSO keep
    // their defaults when the source's header SQL has no such column.
    const auto has = [&q](const char *column) { return q.fieldNames().contains(QLatin1String(column), Qt::CaseInsensitive); };
    LinkedDocument d;
    d.noBukti = q.fieldByName(QStringLiteral("NoBukti")).asString();
    d.keterangan = q.fieldByName(QStringLiteral("Keterangan")).asString();
    if (has("NoFaktur")) { d.noFaktur = q.fieldByName(QStringLiteral("NoFaktur")).asString(); }
    if (has("NoSO")) { d.noSO = q.fieldByName(QStringLiteral("NoSO")).asString(); }
    return d;
}

std::optional<SourceLine> returnedLine(const ReturnSource &source, const QString &number, const QString &code)
{
    if (code.trimmed().isEmpty()) { return std::nullopt; }
    Query q(DM->MyStock);
    run(q, source.lineSql, {number.trimmed(), code.trimmed()});
    if (q.isEmpty()) { return std::nullopt; }
    SourceLine l;
    l.code = q.fieldByName(source.itemColumn).asString();
    l.name = q.fieldByName(source.nameColumn).asString();
    l.unit = q.fieldByName(QStringLiteral("Satuan")).asString();
    // Lines of returns fall back to Basic for an unknown kind, where orders fall back to Jadi.
    l.kind = kindFromLabel(q.fieldByName(QStringLiteral("JenisBrg")).asString()).value_or(ItemKind::Basic);
    l.price = q.fieldByName(QStringLiteral("Harga")).asDecimal();
    // A unit number below 1, including a null read as 0, becomes 1.
    l.noSat = std::max(1, q.fieldByName(QStringLiteral("NoSat")).asInteger());
    l.discP = q.fieldByName(QStringLiteral("DiscP")).asDecimal();
    l.discRp = q.fieldByName(QStringLiteral("DiscRp")).asDecimal();
    // Sales returns count in base units; a purchase return is made in the purchase's unit.
    if (source.takesUnitContent) { l.isi = q.fieldByName(QStringLiteral("Isi")).asDecimal(); }
    // A content of zero or below becomes 1, so a base quantity computed as qnt times isi cannot
    // collapse to zero through the content.
    if (l.isi <= Decimal()) { l.isi = Decimal(1); }
    return l;
}

Decimal returnable(const ReturnSource &source, const QString &number, const QString &code)
{
    return firstFigureOf(*source.check, number, code);
}

// Zero remaining credit is answered when the procedure gives no row.
Decimal creditLeft(const QDateTime &tanggal, const QString &customer)
{
    StoredProc sp(DM->MyStock, sisaPlafondSignature());
    sp.setParam(PlafondParam::Tanggal, tanggal);
    sp.setParam(PlafondParam::KodeCust, customer.trimmed());
    sp.open();
    return sp.isEmpty() ? Decimal() : sp.fieldByName(QStringLiteral("sisaplafond")).asDecimal();
}

std::optional<int> proposedCreditDays(const QString &noBukti, const QString &customer)
{
    Query q(DM->MyStock);
    // The stored sale's days win when positive; otherwise the customer's due-days are used when
    // positive; otherwise nullopt. Example: sale hari 0 and customer jatuhtempo 30 gives 30. The
    // sale number is used as passed, untrimmed, while the customer code is trimmed.
    if (!noBukti.isEmpty() && !run(q, {"select hari from dbjual where nobukti=:0"}, {noBukti}).isEmpty()
        && q.field(0).asInteger() > 0) {
        return q.field(0).asInteger();
    }
    if (!run(q, {"select jatuhtempo from dbcustomer where kodecust=:0"}, {customer.trimmed()}).isEmpty() && q.field(0).asInteger() > 0) {
        return q.field(0).asInteger();
    }
    return std::nullopt;
}

} // namespace DocumentSources

// The transaction report procedures (sp_reportJual and its eleven siblings). Each returns one row
// per document line of its kind dated in the period, with the header's date, notes and partner,
// the item's name and the line's amount (Jumlah = Qnt x Harga - Qnt x DiscRp), sorted by the
// ordering's key and then by date, number and line. An empty code of a range leaves that side
// open; the ordering by date ranges over the period only. Sums and running totals are the
// layouts' own.
#include "data/procedures/ReportProcedures.h"

#include "data/procedures/Documents.h"
#include "data/procedures/ProcSql.h"
#include "data/procedures/Procedures.h"
#include "data/procedures/ReportFilter.h"
#include "platform/db/DbError.h"

#include <optional>

namespace {

// The column is named the same in the header and in the partner table, which lets runReport join
// them as p.code=h.code.
struct Partner {
    QString code;    // header column, KodeCust
    QString table;   // dbCustomer
    QString name;    // NamaCust
};

// One entry per report procedure. Its document type gives the line and header tables and the item
// column; an entry without a partner is a production or correction report.
struct ReportMember {
    TransactionReport id;
    QString procedure;
    const DocumentType *doc;
    std::optional<Partner> partner;   // trading documents only
    QString reference;                // the header's link the layouts print: NoPnj, NoFaktur, NoPBL
    bool salesOrder = false;          // the controller, its ordering and @status
};

// Built once, on the first call. transactionReportSignature pairs its own vector with this one by
// position, and registerReportProcedures keeps references into it.
const std::vector<ReportMember> &members()
{
    static const Partner customer{.code = "Kodecust", .table = "dbCustomer", .name = "Namacust"};
    static const Partner supplier{.code = "Kodesupp", .table = "dbSupplier", .name = "NamaSupp"};
    using R = TransactionReport;
    // Keep the order stable after the first call: signatures[i] in transactionReportSignature
    // belongs to all[i].
    static const std::vector<ReportMember> all{
        {.id = R::Sales, .procedure = "sp_reportJual", .doc = &salesDocument(), .partner = customer},
        {.id = R::SalesReturns, .procedure = "sp_reportReturJual", .doc = &salesReturnDocument(), .partner = customer,
         .reference = "nopnj"},
        {.id = R::Purchases, .procedure = "sp_reportBeli", .doc = &purchaseDocument(), .partner = supplier,
         .reference = "Nofaktur"},
        {.id = R::PurchaseReturns, .procedure = "sp_reportReturBeli", .doc = &purchaseReturnDocument(),
         .partner = supplier, .reference = "NoPBL"},
        {.id = R::SalesOrders, .procedure = "sp_reportSO", .doc = &salesOrderDocument(), .partner = customer,
         .salesOrder = true},
        {.id = R::ProductionJadi, .procedure = "Proc_LapPrdBarangjadi", .doc = &productionDocument(ItemKind::Jadi)},
        {.id = R::ProductionRakit1, .procedure = "Proc_LapPrdBarangRakit1", .doc = &productionDocument(ItemKind::Rakit1)},
        {.id = R::ProductionRakit2, .procedure = "Proc_LapPrdBarangRakit2", .doc = &productionDocument(ItemKind::Rakit2)},
        {.id = R::CorrectionBasic, .procedure = "Proc_LapKoreksi", .doc = &correctionDocument(ItemKind::Basic)},
        {.id = R::CorrectionJadi, .procedure = "Proc_LapKoreksiBarangJadi", .doc = &correctionDocument(ItemKind::Jadi)},
        {.id = R::CorrectionRakit1, .procedure = "Proc_LapKoreksiBarangRakit1",
         .doc = &correctionDocument(ItemKind::Rakit1)},
        {.id = R::CorrectionRakit2, .procedure = "Proc_LapKoreksiBarangRakit2",
         .doc = &correctionDocument(ItemKind::Rakit2)},
    };
    return all;
}

// Production and correction documents have the kind of their document; trading documents name a
// line's kind in JenisBrg.
bool byPrefix(const ReportMember &m) { return m.doc->fixedKind.has_value(); }

// There are two shapes. A member with a fixed kind takes @Tipe, @Ppn, @Gdg, the two dates and the
// two codes. A trading member takes @Urutan, the dates and the codes, and sales orders add
// @status. Both codes allow 30 characters.
ProcSignature signatureOf(const ReportMember &m)
{
    const ProcParam tgl1{"@Tgl1", ParamType::DateTime}, tgl2{"@Tgl2", ParamType::DateTime};
    const ProcParam code{"@Code", ParamType::Text, 30}, code2{"@Code2", ParamType::Text, 30};
    if (byPrefix(m)) {
        return {m.procedure, {{"@Tipe", ParamType::Text, 2}, {"@Ppn", ParamType::Text, 1}, {"@Gdg", ParamType::Text, 10},
                              tgl1, tgl2, code, code2}};
    }
    QList<ProcParam> params{{"@Urutan", ParamType::Integer}, tgl1, tgl2, code, code2};
    if (m.salesOrder) { params << ProcParam{"@status", ParamType::Integer}; }
    return {m.procedure, params};
}

struct Request {
    int ordering;
    QDateTime first, last;
    QString from, to;
};

// Treats the orderings as one contiguous range from NoBukti up to the last one allowed: Controller
// for sales orders, Tanggal for the others. Any value outside that range is refused before any SQL
// is built.
Request tradingRequest(const ProcCall &call, const ReportMember &m)
{
    using namespace TradingReportParam;
    const int ordering = call.integer(Urutan);
    const int lastOrdering = m.salesOrder ? ReportOrdering::Controller : ReportOrdering::Tanggal;
    if (ordering < ReportOrdering::NoBukti || ordering > lastOrdering) {
        throw DbError(QStringLiteral("Urutan laporan %1 tidak dikenal").arg(ordering), m.procedure);
    }
    return {ordering, call.dateTime(Tgl1), call.dateTime(Tgl2), call.text(Code), call.text(Code2)};
}

// @Tipe, @Ppn and @Gdg are never read: the windows send a control character in @Tipe, and nothing
// of them is ever bound.
Request prefixRequest(const ProcCall &call, const ReportMember &m)
{
    using namespace StockReportParam;
    // The ordering rides on @Code's prefix, and the rest of @Code is the first code. "@B@A100"
    // gives Barang from A100. "@x@" also matches, since the prefix test ignores case, and leaves
    // the first code empty, so that side stays open.
    const auto ordering = orderingOfReportCode(call.text(Code));
    if (!ordering) {
        throw DbError(QStringLiteral("Urutan laporan tidak dikenal: @Code harus diawali @N@, @B@ atau @X@"), m.procedure);
    }
    return {ordering->first, call.dateTime(Tgl1), call.dateTime(Tgl2), ordering->second, call.text(Code2)};
}

// The item's name: from the kind's table, which for a trading line is the one its JenisBrg names.
QString itemName(const ReportMember &m, QStringList &joins, ReportFilter &f)
{
    const QString item = QStringLiteral("d.") + m.doc->itemColumn;
    if (m.doc->fixedKind) {
        const KindInfo &k = kindInfo(*m.doc->fixedKind);
        joins << QStringLiteral("LEFT JOIN %1 i ON i.%2=%3").arg(k.itemTable, k.codeColumn, item);
        return QStringLiteral("i.") + k.nameColumn;
    }
    QStringList names;
    for (ItemKind kind : {ItemKind::Basic, ItemKind::Rakit1, ItemKind::Rakit2, ItemKind::Jadi}) {
        const KindInfo &k = kindInfo(kind);
        // Each join gets an alias built from the kind's number, so the four joins can sit in one
        // statement.
        const QString alias = QStringLiteral("i%1").arg(int(kind));
        joins << QStringLiteral("LEFT JOIN %1 %2 ON %2.%3=%4 AND d.JenisBrg=%5")
                     .arg(k.itemTable, alias, k.codeColumn, item, f.bind(k.jenisBrg));
        names << alias + u'.' + k.nameColumn;
    }
    return QStringLiteral("coalesce(%1)").arg(names.join(u','));
}

// Every report starts with the same columns. Correction lines then add only their in and out
// quantities, production lines stop after Jumlah, and trading lines add the partner columns and,
// where set, the reference and the controller.
QStringList resultColumns(const ReportMember &m, const QString &name)
{
    const QString item = QStringLiteral("d.") + m.doc->itemColumn;
    QStringList c{"d.NoBukti AS NOBUKTI", "d.Urut AS URUT", "h.Tanggal AS Tanggal", "h.Keterangan AS keterangan",
                  item + " AS KODEBRG", name + " AS NamaBrg", "d.Satuan AS SATUAN", "d.NoSat AS NOSAT", "d.Isi AS ISI",
                  "d.Harga AS HARGA", "d.HPP AS HPP", "d.TglInput AS TGLINPUT", "d.Pemakai AS PEMAKAI"};
    // For a line whose item column is not KodeBrg, the code appears both as KODEBRG and under its
    // own name.
    if (m.doc->itemColumn.compare(QLatin1String("KodeBrg"), Qt::CaseInsensitive) != 0) {
        c << item + " AS " + m.doc->itemColumn;   // also under the line's own name (KODEBRGJADI)
    }
    if (m.doc->correction) { return c << "d.QntIn AS qntin" << "d.QntOut AS qntout"; }
    c << "d.Qnt AS QNT" << "d.DiscP AS DISCP" << "d.DiscRp AS DISCRP" << "d.Ongkos AS ONGKOS" << "d.Lain2 AS LAIN2"
      << "d.FlagKrm AS FLAGKRM" << "d.Perkiraan AS PERKIRAAN" << "d.HargaCustom AS HargaCustom"
      << "d.Qnt*d.Harga-d.Qnt*d.DiscRp AS Jumlah";
    if (!m.partner) { return c; }
    c << "d.JenisBrg AS JenisBrg" << "h.Disc AS DISC" << QStringLiteral("h.%1 AS %1").arg(m.partner->code)
      << QStringLiteral("p.%1 AS %1").arg(m.partner->name);
    if (!m.reference.isEmpty()) { c << QStringLiteral("h.%1 AS %1").arg(m.reference); }
    // The alias k exists only because runReport joins dbController for sales orders alone.
    if (m.salesOrder) { c << "h.KodeController AS kodeController" << "k.NamaController AS NamaController"; }
    return c;
}

// The column a range of the ordering runs over; empty for the ordering by date.
QString rangeColumn(const ReportMember &m, int ordering)
{
    switch (ordering) {
    case ReportOrdering::NoBukti: return QStringLiteral("h.NoBukti");
    case ReportOrdering::Barang: return QStringLiteral("d.") + m.doc->itemColumn;
    case ReportOrdering::Partner: return QStringLiteral("h.") + m.partner->code;
    case ReportOrdering::Controller: return QStringLiteral("h.KodeController");
    default: return QString();
    }
}

// Example: Barang on a line table whose item column is KodeBrg sorts by
// d.KodeBrg,h.Tanggal,d.NoBukti,d.Urut. NoBukti already holds the lines of a document together, so
// it needs no date.
QString sortOf(const ReportMember &m, int ordering)
{
    const QString byDate = QStringLiteral("h.Tanggal,d.NoBukti,d.Urut");
    if (ordering == ReportOrdering::NoBukti) { return QStringLiteral("d.NoBukti,d.Urut"); }
    if (ordering == ReportOrdering::Tanggal) { return byDate; }
    return rangeColumn(m, ordering) + u',' + byDate;
}

// An order line is outstanding while its item on the order still has base units to deliver.
QString orderStatusCondition(int status)
{
    static const QString remaining =
        QStringLiteral("round(%1, 4)").arg(orderRemainingSql(QStringLiteral("d.NoBukti"), QStringLiteral("d.KodeBrgJadi")));
    switch (status) {
    case OrderStatus::Outstanding: return remaining + QStringLiteral(">0");
    case OrderStatus::Processed: return remaining + QStringLiteral("<=0");
    case OrderStatus::All: return QString();
    default: break;
    }
    throw DbError(QStringLiteral("Pilihan tampil %1 tidak dikenal").arg(status), QStringLiteral("sp_reportSO"));
}

// Reads and checks the request first, so a bad ordering or code throws before any SQL. Then it
// binds in order: the JenisBrg values from itemName, the dates, the codes. Each mark names its own
// index, so this order changes only the numbering.
void runReport(ProcCall &call, const ReportMember &m)
{
    const Request r = byPrefix(m) ? prefixRequest(call, m) : tradingRequest(call, m);
    ReportFilter f;
    QStringList joins;
    const QString name = itemName(m, joins, f);
    if (m.partner) {
        joins << QStringLiteral("LEFT JOIN %1 p ON p.%2=h.%2").arg(m.partner->table, m.partner->code);
    }
    if (m.salesOrder) { joins << QStringLiteral("LEFT JOIN dbController k ON k.KodeController=h.KodeController"); }
    f.days(QStringLiteral("h.Tanggal"), r.first, r.last);
    // The ordering by date has no range column, so @Code and @Code2 are then ignored and only the
    // period filters.
    if (const QString column = rangeColumn(m, r.ordering); !column.isEmpty()) { f.codes(column, r.from, r.to); }
    if (m.salesOrder) {
        // @status is read only here, because only the sales-order signature declares it.
        if (const QString status = orderStatusCondition(call.integer(TradingReportParam::Status)); !status.isEmpty()) {
            f.require(status);
        }
    }
    ProcSql::Rows rows = ProcSql::select(call.connection(),
                                         QStringLiteral("SELECT %1 FROM %2 d JOIN %3 h ON h.NoBukti=d.NoBukti %4 WHERE %5 ORDER BY %6")
                                             .arg(resultColumns(m, name).join(u','), m.doc->lines, m.doc->header,
                                                  joins.join(u' '), f.conditions(), sortOf(m, r.ordering)),
                                         f.params());
    call.setResult(rows.fieldNames(), std::move(rows.raw()));
}

} // namespace

namespace {
// The orderings a @Code prefix names.
const std::pair<QLatin1String, int> CodePrefixes[] = {{QLatin1String("@N@"), ReportOrdering::NoBukti},
                                                      {QLatin1String("@B@"), ReportOrdering::Barang},
                                                      {QLatin1String("@X@"), ReportOrdering::Tanggal}};
}

// An id missing from the table answers false.
bool orderedByCodePrefix(TransactionReport member)
{
    for (const ReportMember &m : members()) {
        if (m.id == member) { return byPrefix(m); }
    }
    return false;
}

// The inverse of orderingOfReportCode: reportCode(Barang, "A1") gives "@B@A1", which parses back
// to (Barang, "A1"). An ordering no prefix names falls back to the date prefix.
QString reportCode(int ordering, const QString &firstCode)
{
    for (const auto &[prefix, named] : CodePrefixes) {
        if (named == ordering) { return prefix + firstCode; }
    }
    return QLatin1String("@X@") + firstCode;   // the date: its range is the period
}

// Prefixes match without regard to case. A code with none of them answers nullopt, which
// prefixRequest turns into an error.
std::optional<std::pair<int, QString>> orderingOfReportCode(const QString &code)
{
    for (const auto &[prefix, ordering] : CodePrefixes) {
        if (code.startsWith(prefix, Qt::CaseInsensitive)) { return std::pair{ordering, code.mid(prefix.size())}; }
    }
    return std::nullopt;
}

// The signatures are built once, in members() order, so index i of one vector matches index i of
// the other. An id not in the table throws.
const ProcSignature &transactionReportSignature(TransactionReport id)
{
    static const std::vector<ProcSignature> signatures = [] {
        std::vector<ProcSignature> s;
        for (const ReportMember &m : members()) { s.push_back(signatureOf(m)); }
        return s;
    }();
    const std::vector<ReportMember> &all = members();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].id == id) { return signatures[i]; }
    }
    throw DbError(QStringLiteral("Laporan %1 tidak dikenal").arg(int(id)), QStringLiteral("report"));
}

// The ids come out in the table's order, built once.
const std::vector<TransactionReport> &transactionReports()
{
    static const std::vector<TransactionReport> ids = [] {
        std::vector<TransactionReport> out;
        for (const ReportMember &m : members()) { out.push_back(m.id); }
        return out;
    }();
    return ids;
}

// The lambda keeps a reference into the static const table of members(). That table is never
// changed after it is built, so the reference stays valid for every later call.
void registerReportProcedures()
{
    for (const ReportMember &m : members()) {
        Procedures::add(transactionReportSignature(m.id), [&m](ProcCall &call) { runReport(call, m); });
    }
}

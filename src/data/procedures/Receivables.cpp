// Customer receivables: sp_selectjatuhtempo, sp_JatuhTempo, sp_UndoJatuhTempo and
// sp_reportjatuhtempo, all measuring a sale by Receivables::creditSalesSql. Customers are told
// apart by their code, never by their name.
#include "data/procedures/Receivables.h"

#include "data/procedures/ChangeHistory.h"
#include "data/procedures/Guards.h"
#include "data/procedures/ProcSql.h"
#include "data/procedures/StockLedger.h"
#include "data/procedures/Procedures.h"
#include "data/procedures/ReportFilter.h"
#include "platform/db/DbError.h"

#include <algorithm>
#include <map>

using ProcSql::dec;

namespace Receivables {

QString creditSalesSql(const QString &condition)
{
    return QStringLiteral("SELECT h.NoBukti AS nobukti, h.KodeCust AS kodecust, h.Tanggal AS tanggal, h.Hari AS hari,"
                          " h.NoSO AS noso, coalesce(h.pembayarank,0) AS terbayar,"
                          " coalesce(h.Brutto,0)"
                          " - coalesce((SELECT sum(r.Brutto) FROM dbRJual r WHERE r.NoPnj=h.NoBukti),0) AS jmltagihan"
                          " FROM dbJual h WHERE h.Tipe='K' AND (%1)")
        .arg(condition);
}

std::vector<CreditSale> creditSales(Connection &c, const QString &condition, const QVariantList &params)
{
    const ProcSql::Rows rows = ProcSql::select(c, creditSalesSql(condition), params);
    std::vector<CreditSale> out;
    out.reserve(size_t(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        out.push_back({.noBukti = rows.text(i, QStringLiteral("nobukti")), .kodeCust = rows.text(i, QStringLiteral("kodecust")),
                       .noSo = rows.text(i, QStringLiteral("noso")), .tanggal = rows.dateTime(i, QStringLiteral("tanggal")),
                       .hari = rows.integer(i, QStringLiteral("hari")), .nilai = rows.decimal(i, QStringLiteral("jmltagihan")),
                       .terbayar = rows.decimal(i, QStringLiteral("terbayar"))});
    }
    return out;
}

}

namespace {

using Receivables::CreditSale;

// The part of a payment that no open sale took is kept on an allocation row with this number.
const QString PassedOn = QStringLiteral("-");

QString keyOf(const QString &code) { return code.trimmed().toUpper(); }

struct Customer {
    QString code, name, alamat;
    Decimal plafond;
};

// The customers of the range, by code without regard to case.
std::map<QString, Customer> customers(Connection &c, const QString &from = {}, const QString &to = {})
{
    ReportFilter f;
    f.codes(QStringLiteral("KodeCust"), from, to);
    const ProcSql::Rows r = ProcSql::select(
        c, QStringLiteral("SELECT KodeCust, NamaCust, Alamat, Plafond FROM dbCustomer WHERE ") + f.conditions(), f.params());
    std::map<QString, Customer> out;
    for (int i = 0; i < r.size(); ++i) {
        const QString code = r.text(i, QStringLiteral("KodeCust"));
        out[keyOf(code)] = {code, r.text(i, QStringLiteral("NamaCust")), r.text(i, QStringLiteral("Alamat")),
                            r.decimal(i, QStringLiteral("Plafond"))};
    }
    return out;
}

Customer customerOf(const std::map<QString, Customer> &all, const QString &code)
{
    const auto it = all.find(keyOf(code));
    return it == all.end() ? Customer{code.trimmed(), {}, {}, {}} : it->second;
}

// ---- sp_selectjatuhtempo ----------------------------------------------------------------------

// One row per customer with open credit sales dated up to the day: the sums of those sales' invoice
// value, paid and open amounts, sorted by name and code.
void sp_selectjatuhtempo(ProcCall &call)
{
    Connection &c = call.connection();
    ReportFilter f;
    f.days(QStringLiteral("h.Tanggal"), QDateTime(), call.dateTime(SelectJatuhTempoParam::Tanggal));
    struct Totals {
        Customer customer;
        Decimal nilai, terbayar, sisa;
    };
    const std::map<QString, Customer> all = customers(c);
    std::map<QString, Totals> byCustomer;
    for (const CreditSale &s : Receivables::creditSales(c, f.conditions(), f.params())) {
        if (!s.isOpen()) { continue; }
        Totals &t = byCustomer.try_emplace(keyOf(s.kodeCust), Totals{customerOf(all, s.kodeCust), {}, {}, {}}).first->second;
        t.nilai += s.nilai;
        t.terbayar += s.terbayar;
        t.sisa += s.sisa();
    }
    std::vector<const Totals *> order;
    for (const auto &entry : byCustomer) { order.push_back(&entry.second); }
    std::stable_sort(order.begin(), order.end(), [](const Totals *a, const Totals *b) {
        return a->customer.name.compare(b->customer.name, Qt::CaseInsensitive) < 0;
    });
    std::vector<QVariantList> rows;
    for (const Totals *t : order) {
        rows.push_back({t->customer.code, QString(""), t->customer.name, dec(t->customer.plafond), t->customer.alamat,
                        dec(t->nilai), dec(t->terbayar), dec(t->sisa)});
    }
    call.setResult({"kodecust", "kosong", "namacust", "plafond", "alamat", "jmltagihan", "terbayar", "sisajmltagihan"},
                   std::move(rows));
}

// ---- payments -------------------------------------------------------------------------------

// Payments and undos of one customer take turns: each locks the customer's row first (SQLite lets
// one writer in at a time already), so every payment is spread over what the previous one left
// and none is lost. Answers the customer's code as stored.
QString lockCustomer(Connection &c, const QString &code, const QString &place)
{
    const ProcSql::Rows r =
        ProcSql::selectForUpdate(c, QStringLiteral("SELECT KodeCust FROM dbCustomer WHERE KodeCust=:0"), {code.trimmed()});
    if (r.isEmpty()) { throw DbError(QStringLiteral("Customer %1 tidak ada").arg(code.trimmed()), place); }
    return r.text(0, QStringLiteral("KodeCust"));
}

// A sale's open amount in whole cents, rounded up, so that a payment can close it.
Decimal owedInCents(Decimal sisa)
{
    const Decimal cents = sisa.round(2);
    return cents < sisa ? cents + Decimal::fromString(QStringLiteral("0.01")) : cents;
}

// The time a payment is recorded: now, yet never before the customer's latest payment, so that
// the latest by time is the one recorded last whatever the workstations' clocks say.
QDateTime paymentStamp(Connection &c, const QString &kodeCust)
{
    const ProcSql::Rows r = ProcSql::select(
        c, QStringLiteral("SELECT max(tanggalstamp) AS latest FROM dbjatuhtempodet WHERE kodecust=:0"), {kodeCust});
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime latest = r.value(0, 0).isNull() ? QDateTime() : r.dateTime(0, QStringLiteral("latest"));
    return latest.isValid() && latest > now ? latest : now;
}

// sp_JatuhTempo records a payment of the customer and spreads it over the customer's open credit
// sales dated up to the payment's day: the earliest due day (Tanggal + Hari) first, then the
// oldest sale, each filled up to what it owes. What no open sale takes is passed on: it stays on the
// payment row, unallocated. How the payment was spread is kept in dbjatuhtempoalokasi, one row per
// sale (the part passed on under the number "-"), so that an undo reverses exactly that. The amount
// is taken in whole cents and must be above 0.
// How a payment was spread, "sale=amount" per sale, for the history.
QString spreadText(const std::vector<QVariantList> &allocations)
{
    QStringList parts;
    for (const QVariantList &a : allocations) { parts << a[1].toString() + u'=' + Decimal::fromVariant(a[2]).toString(2); }
    return parts.join(QStringLiteral(", "));
}

void sp_JatuhTempo(ProcCall &call)
{
    using namespace JatuhTempoParam;
    Connection &c = call.connection();
    const QString place = jatuhTempoSignature().name;
    const Decimal amount = call.decimal(PembayaranK).round(2);
    if (amount <= Decimal()) { throw DbError(QStringLiteral("Jumlah pembayaran harus lebih dari 0"), place); }
    const QDateTime tanggal = call.dateTime(Tanggal);
    if (!tanggal.isValid()) { throw DbError(QStringLiteral("Tanggal pembayaran kosong"), place); }
    Guards::refuseLockedMonths(c, {periodOf(tanggal.date().month(), tanggal.date().year())}, place);
    const QString kodeCust = lockCustomer(c, call.text(KodeCust), place);

    ReportFilter f;
    f.require(QStringLiteral("h.KodeCust=") + f.bind(kodeCust));
    f.days(QStringLiteral("h.Tanggal"), QDateTime(), tanggal);
    std::vector<CreditSale> open = Receivables::creditSales(c, f.conditions(), f.params());
    std::erase_if(open, [](const CreditSale &s) { return !s.isOpen(); });
    std::stable_sort(open.begin(), open.end(), [](const CreditSale &a, const CreditSale &b) {
        if (a.dueDate().date() != b.dueDate().date()) { return a.dueDate().date() < b.dueDate().date(); }
        if (a.tanggal != b.tanggal) { return a.tanggal < b.tanggal; }
        return a.noBukti.compare(b.noBukti, Qt::CaseInsensitive) < 0;
    });

    const ProcSql::Rows inserted = ProcSql::select(
        c,
        QStringLiteral("INSERT INTO dbjatuhtempodet (kodecust,tanggal,pembayaranK,tanggalstamp,carabayar,ketcarabayar,keterangan)"
                       " VALUES (:0,:1,:2,:3,:4,:5,:6) RETURNING id"),
        {kodeCust, tanggal, dec(amount), paymentStamp(c, kodeCust), call.text(Carabayar), call.text(Ketcarabayar),
         call.text(Keterangan)});
    const int id = inserted.integer(0, QStringLiteral("id"));

    Decimal left = amount;
    std::vector<QVariantList> allocations;
    for (const CreditSale &s : open) {
        if (left <= Decimal()) { break; }
        const Decimal part = std::min(left, owedInCents(s.sisa()));
        ProcSql::exec(c, QStringLiteral("UPDATE dbJual SET pembayarank=coalesce(pembayarank,0)+:0 WHERE NoBukti=:1"),
                      {dec(part), s.noBukti});
        allocations.push_back({id, s.noBukti, dec(part)});
        left -= part;
    }
    if (left > Decimal()) { allocations.push_back({id, PassedOn, dec(left)}); }
    ProcSql::upsert(c, QStringLiteral("dbjatuhtempoalokasi"), {"id", "nobukti", "jumlah"}, 0, allocations);
    ChangeHistory::record(c, {.action = ChangeHistory::Action::Payment, .table = QStringLiteral("dbjatuhtempodet"),
                              .key = {.partner = kodeCust, .other = QString::number(id)},
                              .after = {{"tanggal", "pembayaranK", "carabayar", "ketcarabayar", "keterangan", "dibagi"},
                                        {tanggal, dec(amount), call.text(Carabayar), call.text(Ketcarabayar), call.text(Keterangan),
                                         spreadText(allocations)}}});
}

// sp_UndoJatuhTempo removes the payment the user confirmed (@id) and takes back from each sale
// exactly what that payment gave it. It is refused when that payment is no longer the customer's
// latest (another workstation recorded or undid one since the user looked), and for a payment
// recorded before its spreading was kept: what it gave each sale is not known. @Tanggal, the
// window's list date, plays no part.
void sp_UndoJatuhTempo(ProcCall &call)
{
    using namespace UndoJatuhTempoParam;
    Connection &c = call.connection();
    const QString place = undoJatuhTempoSignature().name;
    const int id = call.integer(Id);
    if (id <= 0) { throw DbError(QStringLiteral("Pembayaran yang dibatalkan tidak disebutkan"), place); }
    const QString kodeCust = lockCustomer(c, call.text(KodeCust), place);

    const ProcSql::Rows latest = ProcSql::select(
        c, QStringLiteral("SELECT id, tanggal FROM dbjatuhtempodet WHERE kodecust=:0 ORDER BY tanggalstamp DESC, id DESC LIMIT 1"),
        {kodeCust});
    if (latest.isEmpty()) { throw DbError(QStringLiteral("Tidak ada transaksi untuk dibatalkan !"), place); }
    if (latest.integer(0, QStringLiteral("id")) != id) {
        throw DbError(QStringLiteral("Pembayaran ini bukan lagi pembayaran terakhir customer %1: sudah ada pembayaran "
                                     "atau pembatalan lain. Tampilkan ulang data, lalu ulangi.")
                          .arg(kodeCust),
                      place);
    }
    const QDate paid = latest.dateTime(0, QStringLiteral("tanggal")).date();
    Guards::refuseLockedMonths(c, {periodOf(paid.month(), paid.year())}, place);
    const ProcSql::Rows parts =
        ProcSql::select(c, QStringLiteral("SELECT nobukti, jumlah FROM dbjatuhtempoalokasi WHERE id=:0"), {id});
    if (parts.isEmpty()) {
        throw DbError(QStringLiteral("Pembayaran ini dicatat sebelum pembagiannya ke nota disimpan, sehingga tidak dapat "
                                     "dibatalkan otomatis."),
                      place);
    }
    for (int i = 0; i < parts.size(); ++i) {
        const QString noBukti = parts.text(i, QStringLiteral("nobukti"));
        if (noBukti == PassedOn) { continue; }
        ProcSql::exec(c, QStringLiteral("UPDATE dbJual SET pembayarank=coalesce(pembayarank,0)-:0 WHERE NoBukti=:1"),
                      {dec(parts.decimal(i, QStringLiteral("jumlah"))), noBukti});
    }
    const ProcSql::Rows payment = ProcSql::select(c, QStringLiteral("SELECT * FROM dbjatuhtempodet WHERE id=:0"), {id});
    ChangeHistory::record(c, {.action = ChangeHistory::Action::PaymentUndo, .table = QStringLiteral("dbjatuhtempodet"),
                              .key = {.partner = kodeCust, .other = QString::number(id)},
                              .before = ChangeHistory::rowOf(payment)});
    ProcSql::exec(c, QStringLiteral("DELETE FROM dbjatuhtempoalokasi WHERE id=:0"), {id});
    ProcSql::exec(c, QStringLiteral("DELETE FROM dbjatuhtempodet WHERE id=:0"), {id});
}

// ---- sp_reportjatuhtempo ----------------------------------------------------------------------

struct Movement {
    QDateTime tanggal;
    int kind;            // 0 sale, 1 payment: a sale goes before a payment of the same moment
    QString nobukti;
    long long id = 0;    // of a payment
    QString keterangan;
    Decimal debet, kredit;
};

struct Ledger {
    Decimal opening;
    std::vector<Movement> moves;
};

QString paymentText(const ProcSql::Rows &p, int i)
{
    QString text = QStringLiteral("Pembayaran");
    for (const char *column : {"carabayar", "ketcarabayar"}) {
        const QString part = p.text(i, QLatin1String(column)).trimmed();
        if (!part.isEmpty()) { text += u' ' + part; }
    }
    const QString note = p.text(i, QStringLiteral("keterangan")).trimmed();
    return note.isEmpty() ? text : text + QStringLiteral(" - ") + note;
}

// sp_reportjatuhtempo: per customer of the range (an empty code leaves its side open), sorted by
// code, the receivable's movements of the period: each credit sale on the debit side at what it owes
// (creditSalesSql), each payment on the credit side at its full amount (what was passed on included: the
// customer paid it), in date order, a sale before a payment of the same moment. What sales and
// payments before the period leave is an opening line "Saldo Awal" dated the first day; a customer
// with neither an opening balance nor a movement has no line. `sisa` is debet - kredit.
void sp_reportjatuhtempo(ProcCall &call)
{
    using namespace ReportJatuhTempoParam;
    Connection &c = call.connection();
    const QDateTime awal = call.dateTime(Awal);
    const QDateTime periodStart = awal.isValid() ? awal.date().startOfDay() : QDateTime();
    const QString from = call.text(AwalCust), to = call.text(AkhirCust);
    const auto before = [&](const QDateTime &t) { return periodStart.isValid() && t < periodStart; };

    std::map<QString, Ledger> ledgers;
    ReportFilter sales;
    sales.days(QStringLiteral("h.Tanggal"), QDateTime(), call.dateTime(Akhir));
    sales.codes(QStringLiteral("h.KodeCust"), from, to);
    for (const CreditSale &s : Receivables::creditSales(c, sales.conditions(), sales.params())) {
        Ledger &l = ledgers[keyOf(s.kodeCust)];
        if (before(s.tanggal)) {
            l.opening += s.nilai;
        } else {
            l.moves.push_back({.tanggal = s.tanggal, .kind = 0, .nobukti = s.noBukti, .keterangan = QStringLiteral("Penjualan"),
                               .debet = s.nilai});
        }
    }
    ReportFilter payments;
    payments.days(QStringLiteral("tanggal"), QDateTime(), call.dateTime(Akhir));
    payments.codes(QStringLiteral("kodecust"), from, to);
    const ProcSql::Rows p = ProcSql::select(
        c,
        QStringLiteral("SELECT id, kodecust, tanggal, pembayaranK, carabayar, ketcarabayar, keterangan FROM dbjatuhtempodet WHERE ")
            + payments.conditions(),
        payments.params());
    for (int i = 0; i < p.size(); ++i) {
        Ledger &l = ledgers[keyOf(p.text(i, QStringLiteral("kodecust")))];
        const QDateTime tanggal = p.dateTime(i, QStringLiteral("tanggal"));
        const Decimal amount = p.decimal(i, QStringLiteral("pembayaranK"));
        if (before(tanggal)) {
            l.opening -= amount;
        } else {
            l.moves.push_back({.tanggal = tanggal, .kind = 1, .id = p.value(i, QStringLiteral("id")).toLongLong(),
                               .keterangan = paymentText(p, i), .kredit = amount});
        }
    }

    const std::map<QString, Customer> known = customers(c, from, to);
    std::vector<QVariantList> rows;
    const auto add = [&](const Customer &cust, const QDateTime &tanggal, const QString &keterangan, const QString &nobukti,
                         Decimal debet, Decimal kredit) {
        rows.push_back({cust.code, cust.name, cust.alamat, dec(cust.plafond), tanggal, keterangan, nobukti, dec(debet),
                        dec(kredit), kredit > debet ? QStringLiteral("K") : QStringLiteral("D"), dec(debet - kredit)});
    };
    for (auto &[key, l] : ledgers) {
        if (l.opening.isZero() && l.moves.empty()) { continue; }
        const Customer cust = customerOf(known, key);
        if (!l.opening.isZero()) {
            add(cust, periodStart, QStringLiteral("Saldo Awal"), QString(""), l.opening > Decimal() ? l.opening : Decimal(),
                l.opening < Decimal() ? -l.opening : Decimal());
        }
        std::stable_sort(l.moves.begin(), l.moves.end(), [](const Movement &a, const Movement &b) {
            if (a.tanggal != b.tanggal) { return a.tanggal < b.tanggal; }
            if (a.kind != b.kind) { return a.kind < b.kind; }
            return a.kind == 0 ? a.nobukti.compare(b.nobukti, Qt::CaseInsensitive) < 0 : a.id < b.id;
        });
        for (const Movement &m : l.moves) { add(cust, m.tanggal, m.keterangan, m.nobukti, m.debet, m.kredit); }
    }
    call.setResult({"kodecust", "namacust", "alamat", "plafond", "tanggal", "keterangan", "nobukti", "debet", "kredit", "DK",
                    "sisa"},
                   std::move(rows));
}

} // namespace

const ProcSignature &selectJatuhTempoSignature()
{
    static const ProcSignature s{"sp_selectjatuhtempo", {{"@Tanggal", ParamType::DateTime}}};
    return s;
}

const ProcSignature &jatuhTempoSignature()
{
    static const ProcSignature s{"sp_JatuhTempo",
                                 {{"@kodecust", ParamType::Text, 20}, {"@Tanggal", ParamType::DateTime},
                                  {"@PembayaranK", ParamType::Decimal}, {"@Carabayar", ParamType::Text, 20},
                                  {"@Ketcarabayar", ParamType::Text, 100}, {"@Keterangan", ParamType::Text, 100}}};
    return s;
}

const ProcSignature &undoJatuhTempoSignature()
{
    static const ProcSignature s{"sp_UndoJatuhTempo",
                                 {{"@kodecust", ParamType::Text, 20}, {"@Tanggal", ParamType::DateTime}, {"@id", ParamType::Integer}}};
    return s;
}

const ProcSignature &reportJatuhTempoSignature()
{
    static const ProcSignature s{"sp_reportjatuhtempo",
                                 {{"@awal", ParamType::DateTime}, {"@akhir", ParamType::DateTime},
                                  {"@awalCust", ParamType::Text, 20}, {"@akhirCust", ParamType::Text, 20}}};
    return s;
}

void registerReceivableProcedures()
{
    Procedures::add(selectJatuhTempoSignature(), sp_selectjatuhtempo);
    Procedures::add(jatuhTempoSignature(), sp_JatuhTempo);
    Procedures::add(undoJatuhTempoSignature(), sp_UndoJatuhTempo);
    Procedures::add(reportJatuhTempoSignature(), sp_reportjatuhtempo);
}

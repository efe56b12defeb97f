/*
 * Keeps the packing lines of a stored sale in dbjualpackinglist through sp_jualpackinglist. Each
 * call first locks the sale's header row. An insert then numbers the line after the sale's highest
 * line and sends the row and its history entry together as one batch. An update or delete targets
 * nobukti and urut, and a ChangeHistory::Watch records the row only if the change succeeds. Every
 * failure throws a DbError named after the procedure, so nothing after fail() runs.
 */
#include "data/procedures/PackingList.h"

#include "data/procedures/ChangeHistory.h"
#include "data/procedures/ProcSql.h"
#include "data/procedures/Procedures.h"
#include "platform/db/DbError.h"

namespace {

using namespace PackingListParam;

void fail(const QString &text) { throw DbError(text, packingListSignature().name); }

// A line belongs to a stored sale: the sale's header row is locked, so that two workstations
// adding lines to one sale number them one after the other, and a sale not stored yet (whose
// number another sale may take) gets no lines.
void lockSale(Connection &c, const QString &noBukti)
{
    // selectForUpdate adds FOR UPDATE only on Postgres, so the row lock described above is taken
    // only on that engine.
    if (ProcSql::selectForUpdate(c, QStringLiteral("SELECT NoBukti FROM dbJual WHERE NoBukti=:0"), {noBukti}).isEmpty()) {
        fail(QStringLiteral("Penjualan %1 belum tersimpan").arg(noBukti));
    }
}

int nextUrut(Connection &c, const QString &noBukti)
{
    return ProcSql::select(c, QStringLiteral("SELECT coalesce(max(urut), 0) + 1 AS urut FROM dbjualpackinglist WHERE nobukti=:0"),
                           {noBukti})
        .integer(0, QStringLiteral("urut"));
}

// The total is always the packs times their content, whatever the caller sent.
QVariant totalOf(const ProcCall &call) { return ProcSql::dec(call.decimal(Qnt) * call.decimal(Isi)); }

void insertLine(ProcCall &call, const QString &noBukti)
{
    Connection &c = call.connection();
    const QString code = call.text(KodeBrgJadi).trimmed();
    // Only inserts check the item code, since an update never changes the item.
    if (code.isEmpty()) { fail(QStringLiteral("Kode barang kosong")); }
    const int urut = nextUrut(c, noBukti);
    const QStringList columns{"nobukti", "urut", "kodebrgjadi", "jenisbrg", "pack", "qnt", "isi", "total", "harga", "tglinput", "pemakai"};
    const QVariantList values{noBukti, urut, code, call.text(JenisBrg), call.text(Pack), ProcSql::dec(call.decimal(Qnt)),
                              ProcSql::dec(call.decimal(Isi)), totalOf(call), ProcSql::dec(call.decimal(Harga)), call.dateTime(TglInput),
                              call.text(Pemakai)};
    ProcSql::Batch writes;
    // With zero key columns the upsert is a plain INSERT without ON CONFLICT, so a clashing key
    // fails instead of overwriting.
    writes.upsert(QStringLiteral("dbjualpackinglist"), columns, 0, {values});
    ChangeHistory::add(writes, {.action = ChangeHistory::Action::Insert, .table = QStringLiteral("dbjualpackinglist"),
                                .key = {.noBukti = noBukti, .urut = urut, .kodeBrg = code}, .after = {columns, values}});
    writes.run(c);
}

void updateLine(ProcCall &call, const QString &noBukti)
{
    // kodebrgjadi and jenisbrg are left out of SET, which keeps the line's item as it was stored.
    const int changed = ProcSql::exec(
        call.connection(),
        QStringLiteral("UPDATE dbjualpackinglist SET pack=:0, qnt=:1, isi=:2, total=:3, harga=:4, tglinput=:5, pemakai=:6 "
                       "WHERE nobukti=:7 AND urut=:8"),
        {call.text(Pack), ProcSql::dec(call.decimal(Qnt)), ProcSql::dec(call.decimal(Isi)), totalOf(call),
         ProcSql::dec(call.decimal(Harga)), call.dateTime(TglInput), call.text(Pemakai), noBukti, call.integer(Urut)});
    // Zero changed rows means this sale has no line with that urut.
    if (changed == 0) { fail(QStringLiteral("Baris packing list %1 tidak ada").arg(call.integer(Urut))); }
}

void deleteLine(ProcCall &call, const QString &noBukti)
{
    const int changed = ProcSql::exec(call.connection(), QStringLiteral("DELETE FROM dbjualpackinglist WHERE nobukti=:0 AND urut=:1"),
                                      {noBukti, call.integer(Urut)});
    if (changed == 0) { fail(QStringLiteral("Baris packing list %1 tidak ada").arg(call.integer(Urut))); }
}

// sp_jualpackinglist: new lines are numbered after the sale's highest line; an edit changes the
// packing of the line and keeps its item; an edit or delete of a line that is gone fails.
void sp_jualpackinglist(ProcCall &call)
{
    const QString noBukti = call.text(NoBukti).trimmed();
    // Trimmed and upper-cased, so " u" is taken as "U".
    const QString choice = call.text(Choice).trimmed().toUpper();
    // The sale is checked before the choice, so a call for an unstored sale fails even with an
    // unknown choice.
    lockSale(call.connection(), noBukti);
    if (choice == u"I") {
        insertLine(call, noBukti);
        return;
    }
    const int urut = call.integer(Urut);
    // The watch reads the line by the same key before the change. Its finish() is reached only if
    // no fail() has thrown.
    ChangeHistory::Watch history(call.connection(), QStringLiteral("dbjualpackinglist"), QStringLiteral("nobukti=:0 AND urut=:1"),
                                 {noBukti, urut}, {.noBukti = noBukti, .urut = urut, .kodeBrg = call.text(KodeBrgJadi).trimmed()});
    if (choice == u"U") {
        updateLine(call, noBukti);
    } else if (choice == u"D") {
        deleteLine(call, noBukti);
    } else {
        fail(QStringLiteral("Pilihan %1 tidak dikenal").arg(choice));
    }
    history.finish();
}

} // namespace

const ProcSignature &packingListSignature()
{
    // The order here must follow PackingListParam: @Harga and @JenisBrg come last, after @PEMAKAI.
    static const ProcSignature s{"sp_jualpackinglist",
                                 {{"@Choice", ParamType::Text, 1}, {"@NOBUKTI", ParamType::Text, 20}, {"@URUT", ParamType::Integer},
                                  {"@KODEBRGJADI", ParamType::Text, 20}, {"@PACK", ParamType::Text, 50}, {"@QNT", ParamType::Decimal},
                                  {"@ISI", ParamType::Decimal}, {"@TOTAL", ParamType::Decimal}, {"@TGLINPUT", ParamType::DateTime},
                                  {"@PEMAKAI", ParamType::Text, 10}, {"@Harga", ParamType::Decimal}, {"@JenisBrg", ParamType::Text, 50}}};
    return s;
}

void registerPackingListProcedures()
{
    Procedures::add(packingListSignature(), sp_jualpackinglist);
}

// Opening stock: sp_cekstockawal (and its three members) prepares one January row per warehouse
// for the item and year; Sp_SetQnt (and members) stores the opening quantity and value of a row.
#include "data/procedures/ChangeHistory.h"
#include "data/procedures/Guards.h"
#include "data/procedures/OpeningStock.h"
#include "data/procedures/ProcSql.h"
#include "data/procedures/Procedures.h"
#include "data/procedures/StockEffects.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"

namespace {

QString lockedCode(StockLedger &ledger, ItemKind kind, const QString &code)
{
    const auto stored = ledger.lockItem(kind, code.trimmed());
    if (!stored) { throw DbError(QStringLiteral("Kode barang %1 tidak ada").arg(code), kindInfo(kind).itemTable); }
    return *stored;
}

// Every warehouse of dbGudang gets the item's January row of the year (the month parameter is the
// working month, which the list only allows to be January); a new row opens with what December
// carries in.
template <ItemKind Kind>
void prepareOpeningRows(ProcCall &call)
{
    Connection &c = call.connection();
    StockLedger ledger(c);
    const QString code = lockedCode(ledger, Kind, call.text(OpeningPrepareParam::KodeBrg));
    const int tahun = call.integer(OpeningPrepareParam::Tahun);
    Guards::refuseLockedMonths(c, {periodOf(1, tahun)}, openingPrepareSignature(Kind).name);
    const ProcSql::Rows warehouses = ProcSql::select(c, QStringLiteral("SELECT KodeGdg FROM dbGudang ORDER BY KodeGdg"));
    for (int i = 0; i < warehouses.size(); ++i) {
        ledger.ensureRow(Kind, code, warehouses.text(i, QStringLiteral("KodeGdg")), periodOf(1, tahun));
    }
    ledger.settle();
}

// The opening as it was and as it is entered now, in the history.
void recordOpening(Connection &c, ItemKind kind, const QString &code, const QString &gdg, int bulan, int tahun, Decimal qnt,
                   Decimal value)
{
    const KindInfo &k = kindInfo(kind);
    const ProcSql::Rows before = ProcSql::select(
        c, QStringLiteral("SELECT QntAwl,HrgAwl FROM %1 WHERE %2=:0 AND KodeGdg=:1 AND Bulan=:2 AND Tahun=:3").arg(k.stockTable, k.codeColumn),
        {code, gdg, bulan, tahun});
    ChangeHistory::record(c, {.action = before.isEmpty() ? ChangeHistory::Action::Insert : ChangeHistory::Action::Update,
                              .table = k.stockTable,
                              .key = {.kodeBrg = code, .other = QStringLiteral("%1 %2/%3").arg(gdg).arg(bulan, 2, 10, QLatin1Char('0')).arg(tahun)},
                              .before = ChangeHistory::rowOf(before),
                              .after = {{"QntAwl", "HrgAwl"}, {ProcSql::dec(qnt), ProcSql::dec(value)}}});
}

// The row's opening becomes the sent quantity and value as entered, whatever the month before
// closes with; the months after it follow, and so do the productions that used the item.
template <ItemKind Kind>
void setOpeningQuantity(ProcCall &call)
{
    using namespace SetQntParam;
    StockLedger ledger(call.connection());
    const QString code = lockedCode(ledger, Kind, call.text(KodeBrg));
    const int bulan = call.integer(Bulan);
    const int tahun = call.integer(Tahun);
    if (bulan < 1 || bulan > 12) { throw DbError(QStringLiteral("Bulan %1 salah").arg(bulan), setQntSignature(Kind).name); }
    Guards::refuseLockedMonths(call.connection(), {periodOf(bulan, tahun)}, setQntSignature(Kind).name);
    recordOpening(call.connection(), Kind, code, call.text(KodeGdg).trimmed(), bulan, tahun, call.decimal(QntAwl), call.decimal(HrgAwl));
    ledger.setOpening(Kind, code, call.text(KodeGdg).trimmed(), periodOf(bulan, tahun), call.decimal(QntAwl), call.decimal(HrgAwl));
    StockEffects(ledger).settle();
}

// The procedure names and code parameters of the kinds: "" (basic items), "BarangJadi", ...
QString memberSuffix(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Basic: return {};
    case ItemKind::Rakit1: return QStringLiteral("BarangRakit1");
    case ItemKind::Rakit2: return QStringLiteral("BarangRakit2");
    case ItemKind::Jadi: return QStringLiteral("BarangJadi");
    }
    return {};
}

ProcSignature openingSignature(ItemKind kind, const QString &procedure, QList<ProcParam> rest)
{
    const QString code = QStringLiteral("@") + kindInfo(kind).codeColumn;
    rest.prepend({code, ParamType::Text, 20});
    return {procedure + memberSuffix(kind), rest};
}

template <typename Make>
const ProcSignature &ofKind(ItemKind kind, Make make)
{
    static const ProcSignature s[4] = {make(ItemKind::Basic), make(ItemKind::Rakit1), make(ItemKind::Rakit2), make(ItemKind::Jadi)};
    return s[int(kind)];
}

} // namespace

const ProcSignature &openingPrepareSignature(ItemKind kind)
{
    return ofKind(kind, [](ItemKind k) {
        return openingSignature(k, QStringLiteral("sp_cekstockawal"), {{"@bulan", ParamType::Integer}, {"@tahun", ParamType::Integer}});
    });
}

const ProcSignature &setQntSignature(ItemKind kind)
{
    return ofKind(kind, [](ItemKind k) {
        return openingSignature(k, QStringLiteral("Sp_SetQnt"),
                                {{"@Bulan", ParamType::Integer}, {"@Tahun", ParamType::Integer}, {"@QntAwl", ParamType::Decimal},
                                 {"@HrgAWL", ParamType::Decimal}, {"@KodeGdg", ParamType::Text, 3}});
    });
}

void registerOpeningStockProcedures()
{
    Procedures::add(openingPrepareSignature(ItemKind::Basic), prepareOpeningRows<ItemKind::Basic>);
    Procedures::add(openingPrepareSignature(ItemKind::Jadi), prepareOpeningRows<ItemKind::Jadi>);
    Procedures::add(openingPrepareSignature(ItemKind::Rakit1), prepareOpeningRows<ItemKind::Rakit1>);
    Procedures::add(openingPrepareSignature(ItemKind::Rakit2), prepareOpeningRows<ItemKind::Rakit2>);
    Procedures::add(setQntSignature(ItemKind::Basic), setOpeningQuantity<ItemKind::Basic>);
    Procedures::add(setQntSignature(ItemKind::Jadi), setOpeningQuantity<ItemKind::Jadi>);
    Procedures::add(setQntSignature(ItemKind::Rakit1), setOpeningQuantity<ItemKind::Rakit1>);
    Procedures::add(setQntSignature(ItemKind::Rakit2), setOpeningQuantity<ItemKind::Rakit2>);
}

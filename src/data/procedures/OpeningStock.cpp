// Opening stock: sp_cekstockawal (and its three members) prepares one January row per warehouse
// for the item and year; Sp_SetQnt (and members) stores the opening quantity and value of a row.
#include "data/procedures/ProcSql.h"
#include "data/procedures/Procedures.h"
#include "data/procedures/StockLedger.h"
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
    const QString code = lockedCode(ledger, Kind, ProcSql::textOf(call.value(1)));
    const int tahun = call.value(3).toInt();
    const ProcSql::Rows warehouses = ProcSql::select(c, QStringLiteral("SELECT KodeGdg FROM dbGudang ORDER BY KodeGdg"));
    for (int i = 0; i < warehouses.size(); ++i) {
        ledger.ensureRow(Kind, code, warehouses.text(i, QStringLiteral("KodeGdg")), periodOf(1, tahun));
    }
    ledger.settle();
}

// The row's opening becomes the sent quantity and value; the months after it follow.
template <ItemKind Kind>
void setOpeningQuantity(ProcCall &call)
{
    StockLedger ledger(call.connection());
    const QString code = lockedCode(ledger, Kind, ProcSql::textOf(call.value(1)));
    const int bulan = call.value(2).toInt();
    const int tahun = call.value(3).toInt();
    if (bulan < 1 || bulan > 12) { throw DbError(QStringLiteral("Bulan %1 salah").arg(bulan), QStringLiteral("Sp_SetQnt")); }
    ledger.setOpening(Kind, code, ProcSql::textOf(call.value(6)).trimmed(), periodOf(bulan, tahun),
                      Decimal::fromVariant(call.value(4)), Decimal::fromVariant(call.value(5)));
    ledger.settle();
}

} // namespace

void registerOpeningStockProcedures()
{
    Procedures::add(QStringLiteral("sp_cekstockawal"), prepareOpeningRows<ItemKind::Basic>);
    Procedures::add(QStringLiteral("sp_cekstockawalBarangJadi"), prepareOpeningRows<ItemKind::Jadi>);
    Procedures::add(QStringLiteral("sp_cekstockawalBarangRakit1"), prepareOpeningRows<ItemKind::Rakit1>);
    Procedures::add(QStringLiteral("sp_cekstockawalBarangRakit2"), prepareOpeningRows<ItemKind::Rakit2>);
    Procedures::add(QStringLiteral("Sp_SetQnt"), setOpeningQuantity<ItemKind::Basic>);
    Procedures::add(QStringLiteral("Sp_SetQntBarangJadi"), setOpeningQuantity<ItemKind::Jadi>);
    Procedures::add(QStringLiteral("Sp_SetQntBarangRakit1"), setOpeningQuantity<ItemKind::Rakit1>);
    Procedures::add(QStringLiteral("Sp_SetQntBarangRakit2"), setOpeningQuantity<ItemKind::Rakit2>);
}

// Sp_info (@Tahun, @Bulan, @nosat): the stock inquiry of one month and kind, one row per item of
// the kind (@nosat 1 basic, 2 assembly I, 3 assembly II, 4 finished items), over all warehouses.
// A month without a stock row shows what the item's latest earlier row closed with: opening and
// closing alike, nothing in or out. HrgBeli_1 is the item's average cost of the month and
// AkhirBeli the closing value.
#include "data/procedures/ProcSql.h"
#include "data/procedures/Procedures.h"
#include "data/procedures/StockInfo.h"
#include "data/procedures/StockLedger.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"

using ProcSql::dec;

namespace {

ItemKind kindOfNosat(int nosat)
{
    switch (nosat) {
    case 1: return ItemKind::Basic;
    case 2: return ItemKind::Rakit1;
    case 3: return ItemKind::Rakit2;
    case 4: return ItemKind::Jadi;
    default: break;
    }
    throw DbError(QStringLiteral("Tipe barang %1 tidak dikenal").arg(nosat), QStringLiteral("Sp_info"));
}

struct ItemFigures {
    Decimal awal, masuk, keluar, akhir, value, average;
    int averagePeriod = -1;
    QString gdg;
    int warehouses = 0;
};

// The sums of a stock row's ins, outs and closing value as SQL over the row `s`, from the same
// table of movements as the ledger's closing formula.
struct RowSums {
    QString in, out, closingValue;
};

RowSums rowSums(ItemKind kind)
{
    RowSums sums{QString(), QString(), QStringLiteral("s.HrgAwl")};
    const int moves = kindInfo(kind).made ? MoveCount : MoveCount - 1;
    for (int m = 0; m < moves; ++m) {
        const QString name = moveName(Move(m));
        QString &quantity = isIn(Move(m)) ? sums.in : sums.out;
        quantity += (quantity.isEmpty() ? QString() : QStringLiteral("+")) + QStringLiteral("s.Qnt") + name;
        sums.closingValue += (isIn(Move(m)) ? QStringLiteral("+s.Hrg") : QStringLiteral("-s.Hrg")) + name;
    }
    return sums;
}

// One row per item and warehouse: the item with its warehouse's latest stock row up to the month
// (none for an item without stock).
QString inquirySql(ItemKind kind)
{
    const KindInfo &k = kindInfo(kind);
    const RowSums sums = rowSums(kind);
    return QStringLiteral("SELECT i.%1 AS code, i.%2 AS name, i.%3 AS unit%4, s.KodeGdg AS gdg, s.Tahun*12+s.Bulan-1 AS p,"
                          " s.QntAwl AS awl, %5 AS masuk, %6 AS keluar, %7 AS nilai, s.HrgRata AS rata FROM %8 i"
                          " LEFT JOIN (SELECT %1 AS c, KodeGdg AS g, max(Tahun*12+Bulan-1) AS lp FROM %9"
                          " WHERE Tahun*12+Bulan-1<=:0 GROUP BY %1, KodeGdg) l ON l.c=i.%1"
                          " LEFT JOIN %9 s ON s.%1=l.c AND s.KodeGdg=l.g AND s.Tahun=l.lp/12 AND s.Bulan=l.lp%12+1"
                          " ORDER BY i.%1")
        .arg(k.codeColumn, k.nameColumn, k.unitColumn, kind == ItemKind::Basic ? QStringLiteral(", i.KodeGrp AS kodegrp") : QString(),
             sums.in, sums.out, sums.closingValue, k.itemTable, k.stockTable);
}

void Sp_info(ProcCall &call)
{
    Connection &c = call.connection();
    const int tahun = call.integer(StockInfoParam::Tahun);
    const int bulan = call.integer(StockInfoParam::Bulan);
    const ItemKind kind = kindOfNosat(call.integer(StockInfoParam::Nosat));
    const KindInfo &k = kindInfo(kind);
    const int period = periodOf(bulan, tahun);
    const bool basic = kind == ItemKind::Basic;

    const ProcSql::Rows rows = ProcSql::select(c, inquirySql(kind), {period});
    const int gdg = rows.column(QStringLiteral("gdg"));
    QStringList fields{k.codeColumn, k.nameColumn};
    if (basic) { fields << QStringLiteral("kodegrp"); }
    fields << "Awal" << "Masuk" << "Keluar" << "Akhir" << "satuan" << "HrgBeli_1" << "AkhirBeli";
    if (basic) { fields << QStringLiteral("kodegdg"); }
    std::vector<QVariantList> out;
    out.reserve(size_t(rows.size()));
    for (int i = 0; i < rows.size();) {
        // The rows of one item follow each other, one per warehouse.
        const int first = i;
        ItemFigures f;
        for (; i < rows.size() && (i == first || rows.text(i, QStringLiteral("code")).compare(rows.text(first, QStringLiteral("code")), Qt::CaseInsensitive) == 0); ++i) {
            if (rows.value(i, gdg).isNull()) { continue; }
            const int p = rows.integer(i, QStringLiteral("p"));
            const Decimal awl = rows.decimal(i, QStringLiteral("awl"));
            const Decimal in = rows.decimal(i, QStringLiteral("masuk"));
            const Decimal outs = rows.decimal(i, QStringLiteral("keluar"));
            const Decimal closing = awl + in - outs;
            if (p == period) {
                f.awal += awl;
                f.masuk += in;
                f.keluar += outs;
            } else {
                f.awal += closing;   // a month without a row shows what the latest row closed with
            }
            f.akhir += closing;
            f.value += rows.decimal(i, QStringLiteral("nilai"));
            if (p > f.averagePeriod) {
                f.averagePeriod = p;
                f.average = rows.decimal(i, QStringLiteral("rata"));
            }
            f.gdg = rows.text(i, QStringLiteral("gdg"));
            ++f.warehouses;
        }
        QVariantList row{rows.value(first, QStringLiteral("code")), rows.value(first, QStringLiteral("name"))};
        if (basic) { row << rows.value(first, QStringLiteral("kodegrp")); }
        row << dec(f.awal) << dec(f.masuk) << dec(f.keluar) << dec(f.akhir) << rows.value(first, QStringLiteral("unit"))
            << dec(f.average) << dec(f.value);
        // The warehouse when the item lies in one only.
        if (basic) { row << (f.warehouses == 1 ? f.gdg : QString()); }
        out.push_back(std::move(row));
    }
    call.setResult(fields, std::move(out));
}

} // namespace

const ProcSignature &stockInfoSignature()
{
    static const ProcSignature s{"Sp_info", {{"@Tahun", ParamType::Integer}, {"@Bulan", ParamType::Integer}, {"@nosat", ParamType::Integer}}};
    return s;
}

void registerStockInfoProcedures()
{
    Procedures::add(stockInfoSignature(), Sp_info);
}

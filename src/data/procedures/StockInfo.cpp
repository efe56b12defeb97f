// Sp_info (@Tahun, @Bulan, @nosat): the stock inquiry of one month and kind, one row per item of
// the kind (@nosat 1 basic, 2 assembly I, 3 assembly II, 4 finished items), over all warehouses.
// A month without a stock row shows what the item's latest earlier row closed with: opening and
// closing alike, nothing in or out. HrgBeli_1 is the item's average cost of the month and
// AkhirBeli the closing value.
#include "data/procedures/ProcSql.h"
#include "data/procedures/Procedures.h"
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

void Sp_info(ProcCall &call)
{
    Connection &c = call.connection();
    const int tahun = call.value(1).toInt();
    const int bulan = call.value(2).toInt();
    const ItemKind kind = kindOfNosat(call.value(3).toInt());
    const KindInfo &k = kindInfo(kind);
    const int period = periodOf(bulan, tahun);
    const bool basic = kind == ItemKind::Basic;
    const int moves = k.made ? MoveCount : MoveCount - 1;

    QString figureColumns = QStringLiteral("s.QntAwl,s.HrgAwl,s.HrgRata");
    for (int m = 0; m < moves; ++m) { figureColumns += QStringLiteral(",s.Qnt%1,s.Hrg%1").arg(moveName(Move(m))); }
    // Each warehouse's latest row up to the month.
    const ProcSql::Rows rows = ProcSql::select(
        c,
        QStringLiteral("SELECT s.%1 AS code, s.KodeGdg, s.Tahun*12+s.Bulan-1 AS p, %2 FROM %3 s"
                       " JOIN (SELECT %1 AS c, KodeGdg AS g, max(Tahun*12+Bulan-1) AS p FROM %3 WHERE Tahun*12+Bulan-1<=:0"
                       " GROUP BY %1, KodeGdg) l ON s.%1=l.c AND s.KodeGdg=l.g AND s.Tahun*12+s.Bulan-1=l.p")
            .arg(k.codeColumn, figureColumns, k.stockTable),
        {period});
    QHash<QString, ItemFigures> figures;
    figures.reserve(rows.size());
    const int first = rows.column(QStringLiteral("QntAwl"));
    for (int i = 0; i < rows.size(); ++i) {
        StockRow r;
        r.period = rows.integer(i, QStringLiteral("p"));
        r.awlQ = Decimal::fromVariant(rows.value(i, first));
        r.awlV = Decimal::fromVariant(rows.value(i, first + 1));
        r.rata = Decimal::fromVariant(rows.value(i, first + 2));
        for (int m = 0; m < moves; ++m) {
            r.q[m] = Decimal::fromVariant(rows.value(i, first + 3 + 2 * m));
            r.v[m] = Decimal::fromVariant(rows.value(i, first + 4 + 2 * m));
        }
        ItemFigures &f = figures[rows.text(i, QStringLiteral("code")).toUpper()];
        const Decimal closing = r.closingQuantity();
        if (r.period == period) {
            f.awal += r.awlQ;
            f.masuk += r.inQuantity();
            f.keluar += r.outQuantity();
        } else {
            f.awal += closing;
        }
        f.akhir += closing;
        f.value += r.closingValue();
        if (r.period > f.averagePeriod) {
            f.averagePeriod = r.period;
            f.average = r.rata;
        }
        f.gdg = rows.text(i, QStringLiteral("KodeGdg"));
        ++f.warehouses;
    }

    const ProcSql::Rows items = ProcSql::select(
        c, QStringLiteral("SELECT %1 AS code, %2 AS name, %3 AS unit%4 FROM %5 ORDER BY %1")
               .arg(k.codeColumn, k.nameColumn, k.unitColumn, basic ? QStringLiteral(", KodeGrp") : QString(), k.itemTable));
    QStringList fields{k.codeColumn, k.nameColumn};
    if (basic) { fields << QStringLiteral("kodegrp"); }
    fields << "Awal" << "Masuk" << "Keluar" << "Akhir" << "satuan" << "HrgBeli_1" << "AkhirBeli";
    if (basic) { fields << QStringLiteral("kodegdg"); }
    std::vector<QVariantList> out;
    out.reserve(size_t(items.size()));
    for (int i = 0; i < items.size(); ++i) {
        const ItemFigures f = figures.value(items.text(i, QStringLiteral("code")).toUpper());
        QVariantList row{items.value(i, 0), items.value(i, 1)};
        if (basic) { row << items.value(i, 3); }
        row << dec(f.awal) << dec(f.masuk) << dec(f.keluar) << dec(f.akhir) << items.value(i, 2) << dec(f.average)
            << dec(f.value);
        // The warehouse when the item lies in one only.
        if (basic) { row << (f.warehouses == 1 ? f.gdg : QString()); }
        out.push_back(std::move(row));
    }
    call.setResult(fields, std::move(out));
}

} // namespace

void registerStockInfoProcedures()
{
    Procedures::add(QStringLiteral("Sp_info"), Sp_info);
}

// sp_DaftarHargaTerakhir (@Urutan, @Code1, @Code2, @Tgl1, @Tgl2).
//
// The last price of an item for a partner is the unit price (Harga, as entered) of the latest line
// dated in the period, per unit of the item (a price is per unit: an item bought by the piece and
// by the box has a last price for each): basic items from purchases per supplier, finished items
// from sales per customer; returns and orders set no price. Of two lines of the same moment the
// higher price counts, as the documents' last-price lookups show it. @Code1..@Code2 is the
// partner range, an empty code leaving its side open. Rows are sorted by partner, item and unit;
// the partner lists hold exactly the partners of those rows.
#include "data/procedures/PriceList.h"

#include "data/procedures/Documents.h"
#include "data/procedures/ProcSql.h"
#include "data/procedures/Procedures.h"
#include "data/procedures/ReportFilter.h"
#include "platform/db/DbError.h"

namespace {

struct PriceSource {
    const DocumentType *doc;
    ItemKind kind;
    QString partnerCode;    // header column
    QString partnerTable;
    QString partnerName;
};

const PriceSource &sourceOf(int urutan)
{
    static const PriceSource basic{.doc = &purchaseDocument(), .kind = ItemKind::Basic, .partnerCode = "KodeSupp",
                                   .partnerTable = "dbSupplier", .partnerName = "NamaSupp"};
    static const PriceSource finished{.doc = &salesDocument(), .kind = ItemKind::Jadi, .partnerCode = "KodeCust",
                                      .partnerTable = "dbCustomer", .partnerName = "NamaCust"};
    switch (urutan) {
    case PriceListKind::BasicItems: case PriceListKind::Suppliers: return basic;
    case PriceListKind::FinishedItems: case PriceListKind::Customers: return finished;
    default: break;
    }
    throw DbError(QStringLiteral("Pilihan %1 tidak dikenal").arg(urutan), daftarHargaTerakhirSignature().name);
}

ProcSql::Rows latestPrices(ProcCall &call, const PriceSource &s)
{
    using namespace PriceListParam;
    const KindInfo &k = kindInfo(s.kind);
    ReportFilter f;
    f.require(QStringLiteral("d.JenisBrg=") + f.bind(k.jenisBrg));
    f.days(QStringLiteral("h.Tanggal"), call.dateTime(Tgl1), call.dateTime(Tgl2));
    f.codes(QStringLiteral("h.") + s.partnerCode, call.text(Code1), call.text(Code2));
    const QString item = QStringLiteral("d.") + s.doc->itemColumn;
    const QString partner = QStringLiteral("h.") + s.partnerCode;
    return ProcSql::select(
        call.connection(),
        QStringLiteral("SELECT kodebrg, namabrg, satuan, tanggal, harga, kodesupp, namasupp FROM ("
                       "SELECT %1 AS kodebrg, i.%2 AS namabrg, d.Satuan AS satuan, d.NoSat AS nosat, h.Tanggal AS tanggal,"
                       " d.Harga AS harga, %3 AS kodesupp, coalesce(p.%4,'') AS namasupp,"
                       " row_number() OVER (PARTITION BY %3, %1, d.NoSat"
                       "  ORDER BY h.Tanggal DESC, d.Harga DESC, h.NoBukti DESC, d.Urut DESC) AS n"
                       " FROM %5 d JOIN %6 h ON h.NoBukti=d.NoBukti"
                       " LEFT JOIN %7 i ON i.%8=%1 LEFT JOIN %9 p ON p.%10=%3 WHERE %11) x"
                       " WHERE n=1 ORDER BY kodesupp, kodebrg, nosat")
            .arg(item, k.nameColumn, partner, s.partnerName, s.doc->lines, s.doc->header, k.itemTable, k.codeColumn,
                 s.partnerTable)
            .arg(s.partnerCode, f.conditions()),
        f.params());
}

void sp_DaftarHargaTerakhir(ProcCall &call)
{
    const int urutan = call.integer(PriceListParam::Urutan);
    ProcSql::Rows rows = latestPrices(call, sourceOf(urutan));
    if (urutan == PriceListKind::BasicItems || urutan == PriceListKind::FinishedItems) {
        call.setResult(rows.fieldNames(), std::move(rows.raw()));
        return;
    }
    // The partners, in the order of their lines.
    std::vector<QVariantList> partners;
    for (int i = 0; i < rows.size(); ++i) {
        const QString code = rows.text(i, QStringLiteral("kodesupp"));
        if (partners.empty() || partners.back().front().toString().compare(code, Qt::CaseInsensitive) != 0) {
            partners.push_back({code, rows.text(i, QStringLiteral("namasupp"))});
        }
    }
    call.setResult({QStringLiteral("kodesupp"), QStringLiteral("namasupp")}, std::move(partners));
}

} // namespace

const ProcSignature &daftarHargaTerakhirSignature()
{
    static const ProcSignature s{"sp_DaftarHargaTerakhir",
                                 {{"@Urutan", ParamType::Integer}, {"@Code1", ParamType::Text, 30},
                                  {"@Code2", ParamType::Text, 30}, {"@Tgl1", ParamType::DateTime},
                                  {"@Tgl2", ParamType::DateTime}}};
    return s;
}

void registerPriceListProcedures()
{
    Procedures::add(daftarHargaTerakhirSignature(), sp_DaftarHargaTerakhir);
}

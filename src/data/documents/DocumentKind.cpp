/*
 * Describes each document window as one DocumentKind: purchase, sales order, sales, the two
 * returns, production per made item kind and stock correction per item kind. A kind lists its
 * tables, load and update SQL, lookup modes, visible fields and grid columns. Each accessor builds
 * its description once in a function-local static and returns a reference, so the pointers
 * documentKinds hands out stay valid. Production and correction members come from production() and
 * correction(), which fill everything but the naming fields from the kind's DocumentType and
 * KindInfo. In a header update, a field's position in the HeaderField list gives its placeholder
 * number in the SQL.
 */
#include "data/documents/DocumentKind.h"

#include "data/documents/SalesOrderSheet.h"
#include "data/procedures/ItemKindCase.h"

namespace {

using F = HeaderField;

// The header fields every trading member writes on confirming its header, in the order of its
// update statement.
const QList<HeaderField> CommonUpdate{F::Tanggal, F::Disc,      F::Tipe,   F::Hari,   F::KodeVls,
                                      F::Kurs,    F::Keterangan, F::PPn,   F::NoSjln, F::TglTerima,
                                      F::TglFpj,  F::NoSeri,    F::BulanFpj};
// Placeholders :0 to :12 follow CommonUpdate's order. A member adds columns from :13 and appends
// its fields in the same order: purchase adds nofaktur=:13 with NoFaktur, then Nobukti=:14 with
// NoBukti.
const QString CommonSet = QStringLiteral(
    "Set tanggal=:0,Disc=:1,Tipe=:2,Hari=:3,kodevls=:4,kurs=:5,Keterangan=:6,PPn=:7,nosjln=:8,tglterima=:9,tglfpj=:10,"
    "noseri=:11,Bulanfpj=:12");

// Shared by every kind with a customer or supplier partner.
const PartnerSpec Customers{.label = "Customer", .table = "dbCustomer", .codeColumn = "KodeCust", .nameColumn = "NamaCust",
                            .lookupMode = 4};
const PartnerSpec Suppliers{.label = "Supplier", .table = "dbSupplier", .codeColumn = "KodeSupp", .nameColumn = "NamaSupp",
                            .lookupMode = 5};

// The line panel of the trading members: kind, code, quantity, price.
const QStringList TradingLineFields{"JenisBrg", "KodeBrg", "NamaBrg", "NamaSat", "Qnt", "Harga", "RxLabel2"};
// The line panel of the returns: code, quantity and price (sales returns add the kind).
const QStringList ReturnLineFields{"KodeBrg", "NamaBrg", "NamaSat", "Qnt", "Harga", "RxLabel2"};

// What a return's header confirmation writes.
const QString ReturnSet = QStringLiteral("Set tanggal=:0,Disc=:1,Tipe=:2,Hari=:3,kodevls=:4,kurs=:5,Keterangan=:6,PPn=:7");
// ReturnSet binds :0 to :7; the ninth field, NoBukti, is the :8 of each return's where clause.
const QList<HeaderField> ReturnUpdate{F::Tanggal, F::Disc, F::Tipe, F::Hari, F::KodeVls, F::Kurs, F::Keterangan, F::PPn, F::NoBukti};

// The lines grid of sales and sales returns.
const QList<GridColumn> SalesColumns{{"KODEBRGJADI", 25, "Kode", {}}, {"NamaBrgJadi", 45, "Deskripsi", {}}, {"SATUAN", 9, "Sat", {}},
                                     {"QNT", 13, "Qnt", ",0"},        {"HARGA", 15, "Harga", ",0.00"},
                                     {"Total", 18, "Jumlah", ",0.00"}, {"JENISBRG", 20, "Jenis Barang", {}}};

} // namespace

const DocumentKind &purchaseKind()
{
    // Built on the first call and shared afterwards.
    static const DocumentKind k{
        .className = "TFrBeli",
        .caption = "Pembelian",
        .menuNumber = 21,
        .tipe = "PBL",
        .doc = &purchaseDocument(),
        .procedure = &spBlr(),
        .kodet = "BL",
        .partner = Suppliers,
        .headerLoad = {{"Select A.*,B.NamaSupp,B.Alamat", "From dbBeli A", "left outer join dbSupplier B on A.KodeSupp=B.KodeSupp",
                        "Where (A.nobukti = :0)", "Order by A.nobukti"},
                       {}},
        .headerUpdate = {{"Update dbBeli", CommonSet + ",nofaktur=:13", "Where Nobukti=:14"},
                         CommonUpdate + QList<HeaderField>{F::NoFaktur, F::NoBukti}},
        .linesSql = QStringList{"Select A.*,(A.DiscRp*A.Qnt) As Discount,((A.Qnt*A.Harga)-(A.Qnt*A.DiscRp)) As Total,",
                                itemKindCase("a.JENISBRG", "B.NAMABRG", "D.NamaBrgRakit1", "C.NamaBrgJadi", "NamaBrg")}
                    + QStringList{"From dbBeliDet A", "  left outer join dbbarang B on A.KodeBrg=B.KodeBrg",
                                  "  left outer join dbbarangjadi C on A.KodeBrg=C.kodebrgjadi",
                                  "  left outer join dbbarangrakit1 D on A.KodeBrg=D.kodebrgrakit1", "Where A.NoBukti = :0",
                                  "Order by A.NoBukti, A.Urut"},
        .price = {.averageFirst = true, .column = "HrgBeli_1"},
        .documentListMode = 693,
        .lastPriceMode = 671,
        .confirmFields = {"Keterangan"},
        .visibleFields = QStringList{"NOBUKTI", "TANGGAL", "KodeCust", "NoFaktur", "Keterangan", "PPn"} + TradingLineFields,
        .labels = {{"KodeCust", "Supplier"}},
        .columns = {{"KODEBRG", 25, "Kode", {}}, {"NAMABRG", 45, "Deskripsi", {}}, {"SATUAN", 5, "Sat", {}},
                    {"QNT", 10, "Qnt", ",0"}, {"HARGA", 15, "Harga", ",0.00"}, {"Total", 18, "Jumlah", ",0.00"},
                    {"JENISBRG", 18, "Jenis Barang", {}}},
        .totalsShown = {"GrandTotal"},
    };
    return k;
}

const DocumentKind &salesOrderKind()
{
    // Unlike purchase, the sales order carries a suffix tag, a controller lookup and a printed
    // sheet, and has no last-price mode.
    static const DocumentKind k{
        .className = "TFrSO",
        .caption = "SO",
        .menuNumber = 28,
        .tipe = "SO",
        .suffixTag = "SO",
        .doc = &salesOrderDocument(),
        .procedure = &spSO(),
        .kodet = "BL",
        .partner = Customers,
        .needsController = true,
        .controllerLookupMode = 41,
        .headerLoad = {{"Select A.*,B.NamaCust,B.Alamat,C.kodeController,C.namaController", "From dbSO A",
                        "left outer join dbCustomer B on A.KodeCust=B.KodeCust",
                        "left outer join dbController C on A.KodeController=C.KodeController", "Where A.nobukti = :0",
                        "Order by A.nobukti"},
                       {}},
        // Customer and controller of a stored order are rewritten by every confirmation.
        .headerUpdate = {{"Update dbSO", CommonSet + ",kodecust=:13,kodecontroller=:14", "Where Nobukti=:15"},
                         CommonUpdate + QList<HeaderField>{F::Partner, F::KodeController, F::NoBukti}},
        .linesSql = QStringList{"Select a.*,", "(A.DiscRp*A.Qnt) As Discount,((A.Qnt*A.Harga)-(A.Qnt*A.DiscRp)) As Total,",
                                itemKindCase("A.JENISBRG", "D.NAMABRG", "C.NamaBrgRakit1", "B.NamaBrgJadi", "NamaBrgJadi")}
                    + QStringList{", B.Sat1", "From dbSODet A", "  left outer join dbSO F on a.nobukti=f.nobukti",
                                  "  left outer join dbBarangjadi B on a.kodebrgjadi=b.kodebrgjadi",
                                  "  left outer join dbBarangRakit1 C on a.kodebrgjadi=c.kodebrgrakit1",
                                  "  left outer join dbBarang D on a.kodebrgjadi=d.kodebrg", "Where A.NoBukti =:0",
                                  "Order by A.NoBukti, A.Urut"},
        .price = {.averageFirst = false, .column = "HRGJUAL_1"},
        .documentListMode = 698,
        .confirmFields = {"Keterangan"},
        .visibleFields = QStringList{"NOBUKTI", "TANGGAL", "KodeCust", "KodeController", "LKodeController", "Keterangan",
                                     "JenisBrg", "KodeBrg", "NamaBrg", "NamaSat", "Qnt"},
        .labels = {{"KodeCust", "Customer"}, {"KodeController", "Controller"}},
        .columns = {{"KODEBRGJADI", 30, "Kode", {}}, {"NamaBrgJadi", 40, "Deskripsi", {}}, {"SATUAN", 9, "Sat", {}},
                    {"QNT", 13, "Qnt", ",0"}, {"JENISBRG", 20, "Jenis Barang", {}}},
        .sheet = DocumentSheet{.sql = &salesOrderSheetSql, .layout = &salesOrderSheet},
    };
    return k;
}

const DocumentKind &salesKind()
{
    // Sales is the only kind here that sets the order link, credit, delivery note, tax invoice,
    // sale prints and guardsCost flags, and the only one showing Dpp and Pajak among its totals.
    static const DocumentKind k{
        .className = "TFrJual",
        .caption = "Penjualan",
        .menuNumber = 22,
        .tipe = "PNJ",
        .suffixTag = "QZ",
        .doc = &salesDocument(),
        .procedure = &spJlr(),
        .kodet = "BL",
        .partner = Customers,
        .headerLoad = {{"Select A.*,B.NamaCust,B.Alamat", "From dbJual A", "left outer join dbCustomer B on A.KodeCust=B.KodeCust",
                        "Where (A.nobukti = :0)", "Order by A.nobukti"},
                       {}},
        .headerUpdate = {{"Update dbJual", CommonSet, "Where Nobukti=:13"}, CommonUpdate + QList<HeaderField>{F::NoBukti}},
        .linesSql = QStringList{"Select a.*,", "(A.DiscRp*A.Qnt) As Discount,((A.Qnt*A.Harga)-(A.Qnt*A.DiscRp)) As Total,",
                                itemKindCase("A.JENISBRG", "D.NAMABRG", "C.NamaBrgRakit1", "B.NamaBrgJadi", "NamaBrgJadi")}
                    + QStringList{", B.Sat1", "From dbJualDet A", "  left outer join dbJual F on a.nobukti=f.nobukti",
                                  "  left outer join dbBarangjadi B on a.kodebrgjadi=b.kodebrgjadi",
                                  "  left outer join dbBarangRakit1 C on a.kodebrgjadi=c.kodebrgrakit1",
                                  "  left outer join dbBarang D on a.kodebrgjadi=d.kodebrg", "Where A.NoBukti =:0",
                                  "Order by A.NoBukti, A.Urut"},
        .price = {.averageFirst = true, .column = "HrgJual_1", .guardsCost = true},
        .documentListMode = 691,
        .lastPriceMode = 670,
        .lastPriceTaken = true,
        .confirmFields = {"PPn"},
        .visibleFields = QStringList{"NOBUKTI", "TANGGAL", "KodeCust", "NoSO", "KodeController", "CheckBox1",
                                     "NoSJLN", "TIPE", "Hari", "sisaplafond", "Keterangan", "PPn"}
                         + TradingLineFields,
        .labels = {{"KodeCust", "Customer"}, {"KodeController", "Controller"}},
        .columns = SalesColumns,
        .totalsShown = {"Dpp", "Pajak", "GrandTotal"},
        .orderLink = true,
        .openOrderMode = 303,
        .orderLineMode = 304,
        .credit = true,
        .deliveryNote = true,
        .taxInvoice = true,
        .salePrints = true,
    };
    return k;
}

const DocumentKind &salesReturnKind()
{
    // Shares the procedure spJlr and the SalesColumns grid with sales; its kodet is BR where the
    // trading kinds use BL.
    static const DocumentKind k{
        .className = "TFrRJual",
        .caption = "Retur Penjualan",
        .menuNumber = 24,
        .tipe = "RPJ",
        .doc = &salesReturnDocument(),
        .procedure = &spJlr(),
        .kodet = "BR",
        .partner = Customers,
        .headerLoad = {{"Select A.*,B.NamaCust,B.Alamat", "From dbRJual A", "left outer join dbCustomer B on A.KodeCust=B.KodeCust",
                        "Where (A.nobukti = :0)", "Order by A.nobukti"},
                       {}},
        .headerUpdate = {{"Update dbRjual", ReturnSet, "Where Nobukti=:8"}, ReturnUpdate},
        .linesSql = QStringList{"Select A.*,(A.DiscRp*A.Qnt) As Discount,((A.Qnt*A.Harga)-(A.Qnt*A.DiscRp)) As Total,",
                                itemKindCase("A.JENISBRG", "D.NAMABRG", "C.NamaBrgRakit1", "B.NamaBrgJadi", "NamaBrgJadi")}
                    + QStringList{"From dbRjualDet A", "  left outer join dbRJual F on a.nobukti=f.nobukti",
                                  "  left outer join dbBarangjadi B on a.kodebrgjadi=b.kodebrgjadi",
                                  "  left outer join dbBarangRakit1 C on a.kodebrgjadi=c.kodebrgrakit1",
                                  "  left outer join dbBarang D on a.kodebrgjadi=d.kodebrg", "Where A.NoBukti =:0",
                                  "Order by A.NoBukti, A.Urut"},
        .price = {.averageFirst = true, .column = "HrgJual_1"},
        .documentListMode = 692,
        .confirmFields = {"Keterangan"},
        .visibleFields = QStringList{"NOBUKTI", "TANGGAL", "KodeCust", "NoJual", "Keterangan"} + ReturnLineFields
                         + QStringList{"JenisBrg"},
        .labels = {{"KodeCust", "Customer"}},
        .columns = SalesColumns,
        .totalsShown = {"GrandTotal"},
        .returnSource = ReturnSource{
            .field = "NoJual",
            .caption = "No Penjualan",
            .headerSql = {"Select * from dbJual a,dbCustomer b where a.KodeCust=b.KodeCust and a.nobukti=:0 and a.KodeCust=:1"},
            .lineSql = QStringList{"Select a.*,",
                                   itemKindCase("a.JENISBRG", "C.NAMABRG", "D.NamaBrgRakit1", "B.NamaBrgJadi", "namabrgjadi")}
                       + QStringList{"from dbjualdet a", "  left outer join dbbarangjadi b on a.kodebrgjadi=b.kodebrgjadi",
                                     "  left outer join dbbarang C on a.kodebrgjadi=C.kodebrg",
                                     "  left outer join dbbarangrakit1 D on a.kodebrgjadi=D.kodebrgrakit1",
                                     "where  a.nobukti=:0 and a.kodebrgjadi=:1", "order by a.urut"},
            .itemColumn = "KodeBrgJadi",
            .nameColumn = "namabrgjadi",
            .documentMode = 51,
            .lineMode = 390,
            .check = &cekQntReturJualSignature(),
        },
    };
    return k;
}

const DocumentKind &purchaseReturnKind()
{
    // The only trading kind that limits lookups to basic items, sets itemContent, and shows the
    // source purchase's NoFaktur through its header join.
    static const DocumentKind k{
        .className = "TFrRBeli",
        .caption = "Retur Pembelian",
        .menuNumber = 23,
        .tipe = "RBL",
        .doc = &purchaseReturnDocument(),
        .procedure = &spBlr(),
        .kodet = "BR",
        .partner = Suppliers,
        .headerLoad = {{"Select A.*,B.NamaSupp,B.Alamat,P.NoFaktur", "From dbRBeli A",
                        "left outer join dbSupplier B on A.KodeSupp=B.KodeSupp", "left outer join dbBeli P on A.NoPBL=P.NoBukti",
                        "Where (A.nobukti = :0)", "Order by A.nobukti"},
                       {}},
        .headerUpdate = {{"Update dbRBeli", ReturnSet, "Where Nobukti=:8"}, ReturnUpdate},
        // Only basic-item lines are listed: a purchase return gives back basic items.
        .linesSql = {"Select A.*,(A.DiscRp*A.Qnt) As Discount,((A.Qnt*A.Harga)-(A.Qnt*A.DiscRp)) As Total, B.NamaBrg",
                     "From dbRBeliDet A,dbRBeli F, dbBarang B",
                     "Where A.NoBukti = :0 and a.nobukti=f.nobukti and (A.KodeBrg=B.KodeBrg)", "Order by A.NoBukti, A.Urut"},
        .price = {.averageFirst = false, .column = "HrgBeli_1"},
        .itemKinds = {ItemKind::Basic},
        .itemLookupMode = 501,
        .documentListMode = 694,
        .confirmFields = {"Keterangan"},
        .visibleFields = QStringList{"NOBUKTI", "TANGGAL", "KodeCust", "NoBeli", "NoFaktur", "Keterangan"} + ReturnLineFields,
        .labels = {{"KodeCust", "Supplier"}},
        .columns = {{"KODEBRG", 25, "Kode", {}}, {"NAMABRG", 45, "Deskripsi", {}}, {"SATUAN", 5, "Sat", {}},
                    {"QNT", 10, "Qnt", ",0.00"}, {"HARGA", 15, "Harga", ",0.00"}, {"Total", 18, "Jumlah", ",0.00"},
                    {"JENISBRG", 18, "Jenis Barang", {}}},
        .totalsShown = {"GrandTotal"},
        .itemContent = true,
        .returnSource = ReturnSource{
            .field = "NoBeli",
            .caption = "No Pembelian",
            .headerSql = {"Select * from dbBeli a,dbsupplier b where a.Kodesupp=b.Kodesupp and a.nobukti=:0 and a.KodeSupp=:1"},
            .lineSql = {"Select a.*,b.namabrg from dbbelidet a,dbbarang b where a.kodebrg=b.kodebrg and a.nobukti=:0 and a.kodebrg=:1",
                        "order by a.urut"},
            .itemColumn = "KodeBrg",
            .nameColumn = "namabrg",
            .documentMode = 52,
            .lineMode = 38,
            .check = &cekQntReturBeliSignature(),
            .takesUnitContent = true,
            .showsInvoice = true,
        },
    };
    return k;
}

namespace {

QStringList selectHeader(const QString &table)
{
    // The shared header load of production and correction members: the header table alone, with no
    // partner join.
    return {"Select A.*", QStringLiteral("From %1 A").arg(table), "Where (A.nobukti = :0)", "Order by A.nobukti"};
}

// A production member: `member` names it (class, caption, menu, lookups); the rest follows the
// made kind.
DocumentKind production(ItemKind made, DocumentKind member)
{
    const DocumentType &doc = productionDocument(made);
    const KindInfo &k = kindInfo(made);
    member.tipe = doc.tipe;
    member.doc = &doc;
    member.procedure = &productionProcedure(made);
    member.headerLoad = {selectHeader(doc.header), {}};
    member.headerUpdate = {{QStringLiteral("Update %1").arg(doc.header), CommonSet, "Where Nobukti=:13"},
                           CommonUpdate + QList<HeaderField>{F::NoBukti}};
    // arg(k.codeColumn) fills both %1, so the join compares the same-named code column in the
    // lines and the item table.
    member.linesSql = {
        QStringLiteral("Select A.*,(A.DiscRp*A.Qnt) As Discount,((A.Qnt*A.Harga)-(A.Qnt*A.DiscRp)) As Total,B.%1,B.Sat1").arg(k.nameColumn),
        QStringLiteral("From %1 A,%2 F, %3 B").arg(doc.lines, doc.header, k.itemTable),
        QStringLiteral("Where A.NoBukti = :0 and a.nobukti=f.nobukti and (A.%1=B.%1)").arg(k.codeColumn), "Order by A.NoBukti, A.Urut"};
    member.price = {.averageFirst = false, .column = "HRGJUAL_1"};
    member.itemKinds = {made};
    member.confirmFields = {"Keterangan"};
    member.visibleFields = {"NOBUKTI", "TANGGAL", "Keterangan", "KodeBrg", "NamaBrg", "NamaSat", "Qnt"};
    member.labels = {{"KodeBrg", "Kode Barang"}, {"Qnt", "Quantity"}, {"GrandTotal", "Total Quantity"}};
    // The code column's grid field is the kind's code column upper-cased.
    member.columns = {{k.codeColumn.toUpper(), 18, "Kode", {}}, {k.nameColumn, 45, "Deskripsi", {}}, {"SATUAN", 9, "Sat", {}},
                      {"QNT", 15, "Qnt", ",0"}};
    member.totalsShown = {"GrandTotal"};
    // Paired with the "Total Quantity" label on GrandTotal.
    member.quantityTotal = true;
    return member;
}

// A stock-correction member, alike.
DocumentKind correction(ItemKind kind, DocumentKind member)
{
    const DocumentType &doc = correctionDocument(kind);
    const KindInfo &k = kindInfo(kind);
    member.tipe = doc.tipe;
    member.doc = &doc;
    member.lineCall = LineCall::Correction;
    member.correction = &correctionSignature(kind);
    member.defaultWarehouse = QString();   // the procedure stores the main warehouse
    member.headerLoad = {selectHeader(doc.header), {}};
    // A correction header writes only its date and remark, with NoBukti as :2.
    member.headerUpdate = {{QStringLiteral("Update %1").arg(doc.header), "Set tanggal=:0,Keterangan=:1", "Where Nobukti=:2"},
                           {F::Tanggal, F::Keterangan, F::NoBukti}};
    // Here the header is A and the lines are B, the reverse of the other kinds. This is why
    // lineUrut and the ordering use B.Urut.
    member.linesSql = {QStringLiteral("Select B.*, C.%1").arg(k.nameColumn),
                       QStringLiteral("From %1 A, %2 B, %3 C").arg(doc.header, doc.lines, k.itemTable),
                       QStringLiteral("Where A.NoBukti = :0 and a.nobukti=b.nobukti and B.%1=c.%1").arg(k.codeColumn),
                       "Order by A.NoBukti, b.Urut"};
    member.lineUrut = QStringLiteral("B.Urut");
    member.price = {.averageFirst = false, .column = "HRGJUAL_1"};
    member.itemKinds = {kind};
    member.confirmFields = {"TANGGAL", "Keterangan"};
    member.confirmOnGridFocus = true;
    member.visibleFields = {"NOBUKTI", "TANGGAL", "Keterangan", "KodeBrg", "NamaBrg", "Qnt", "qntcr"};
    member.labels = {{"KodeBrg", "Kode Barang"}};
    // The code column is 18 wide for Jadi and 20 for the other kinds.
    member.columns = {{k.codeColumn.toUpper(), kind == ItemKind::Jadi ? 18 : 20, "Kode", {}}, {k.nameColumn, 45, "Deskripsi", {}},
                      {"SATUAN", 8, "Satuan", {}}, {"QntIn", 15, "Qnt Masuk", ",0.00"}, {"QntOut", 15, "Qnt Keluar", ",0.00"}};
    return member;
}

} // namespace

const DocumentKind &productionKind(ItemKind made)
{
    // All three statics are initialised on the first call, whatever `made` is, since control
    // passes each declaration before the switch.
    static const DocumentKind jadi = production(ItemKind::Jadi, {.className = "TFrProduksiBarangJadi",
                                                                 .caption = "Produksi Barang Jadi",
                                                                 .menuNumber = 25,
                                                                 .itemLookupMode = 502,
                                                                 .documentListMode = 695});
    static const DocumentKind rakit1 = production(ItemKind::Rakit1, {.className = "TFrProduksiBarangRakit1",
                                                                     .caption = "Produksi Barang Rakit",
                                                                     .menuNumber = 26,
                                                                     .itemLookupMode = 503,
                                                                     .documentListMode = 696});
    static const DocumentKind rakit2 = production(ItemKind::Rakit2, {.className = "TFrProduksiBarangRakit2",
                                                                     .caption = "Produksi Barang Rakit II",
                                                                     .menuNumber = 27,
                                                                     .itemLookupMode = 504,
                                                                     .documentListMode = 697});
    switch (made) {
    case ItemKind::Rakit1: return rakit1;
    case ItemKind::Rakit2: return rakit2;
    // Any other kind, Basic included, gets the Jadi member.
    default: return jadi;
    }
}

const DocumentKind &correctionKind(ItemKind kind)
{
    // As in productionKind, the first call builds all four members.
    static const DocumentKind basic = correction(ItemKind::Basic, {.className = "TFrKoreksiBarangDasar",
                                                                   .caption = "Koreksi Stock Barang Dasar",
                                                                   .menuNumber = 51,
                                                                   .itemLookupMode = 501,
                                                                   .documentListMode = 681});
    static const DocumentKind rakit1 = correction(ItemKind::Rakit1, {.className = "TFrKoreksiBarangRakit1",
                                                                     .caption = "Koreksi Stock Barang Rakit",
                                                                     .menuNumber = 52,
                                                                     .itemLookupMode = 503,
                                                                     .documentListMode = 682});
    static const DocumentKind rakit2 = correction(ItemKind::Rakit2, {.className = "TFrKoreksiBarangRakit2",
                                                                     .caption = "Koreksi Stock Barang Rakit II",
                                                                     .menuNumber = 53,
                                                                     .itemLookupMode = 504,
                                                                     .documentListMode = 683});
    static const DocumentKind jadi = correction(ItemKind::Jadi, {.className = "TFrKoreksiBarangJadi",
                                                                 .caption = "Koreksi Stock Barang Jadi",
                                                                 .menuNumber = 54,
                                                                 .itemLookupMode = 502,
                                                                 .documentListMode = 684});
    switch (kind) {
    case ItemKind::Basic: return basic;
    case ItemKind::Rakit1: return rakit1;
    case ItemKind::Rakit2: return rakit2;
    // ItemKind::Jadi and any kind not named above get the Jadi member.
    default: return jadi;
    }
}

const QList<const DocumentKind *> &documentKinds()
{
    // Building this list calls every accessor, so all twelve kinds exist once it is made.
    static const QList<const DocumentKind *> all{
        &purchaseKind(),
        &salesOrderKind(),
        &salesKind(),
        &salesReturnKind(),
        &purchaseReturnKind(),
        &productionKind(ItemKind::Jadi),
        &productionKind(ItemKind::Rakit1),
        &productionKind(ItemKind::Rakit2),
        &correctionKind(ItemKind::Basic),
        &correctionKind(ItemKind::Rakit1),
        &correctionKind(ItemKind::Rakit2),
        &correctionKind(ItemKind::Jadi),
    };
    return all;
}

/*
 * A modal lookup dialog that shows one of many fixed lists, chosen by the global BrowsMode and,
 * for mode 502, also by JenisBrg. Each list is a LookupMode entry: its query, how each parameter
 * is filled from the dialog's fields, its column titles and the field the search box filters.
 * Report ranges instead get their query from rangeQuery, built from the caller's choices. The
 * caller sets the public fields after construction, and the first show runs LoadMode, which opens
 * QuBrows, fits the width and applies CariText as the first filter. OK, Enter or an activated row
 * accepts with QuBrows on the chosen row.
 */
#include "lookup/FrmBrows.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/procedures/ItemKindCase.h"
#include "platform/core/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyNav.h"
#include "platform/ui/Skin.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

// Points at the newest dialog while it lives; the destructor clears it only if no later dialog has
// replaced it.
TFrBrows *FrBrows = nullptr;

// One list of the dialog.
struct LookupMode {
    // What a query parameter (:0, :1, ...) is.
    enum class Arg {
        Search,       // the search box text + "%" (empty when the query runs, so every row comes)
        CariPrefix,   // CariText + "%"
        Param1,
        Bulan,        // the working month and year, as numbers
        Tahun,
        KodeGdg,
        TglAwal,
        TglAkhir,     // to the end of that day
        KodeBarang,
        KodeRelasi,
        JumlahData    // as a number
    };
    // The document-number ranges of the report windows (modes 200-211): the query is built from
    // the caller's type, VAT and warehouse choices.
    struct Range {
        // Which partner table a range joins for the name and address; None lists the documents
        // alone.
        enum class Partner { None, Customer, Supplier };
        QString table;
        Partner partner = Partner::None;
    };

    // Several entries may share a mode number (502 has three), told apart by jenisBrg.
    int mode;
    QString jenisBrg{};                  // mode 502: the item kind this list is for
    // When non-zero, findMode follows it to that mode, so the entry needs no query of its own.
    int sameAs = 0;                      // lists what that other mode lists
    QString cariField{};                 // empty: the first column
    QStringList sql{};
    QList<Arg> params{};
    QList<GridColumn> columns{};
    // False for the document lists, whose grid selects single cells instead of whole rows.
    bool rowSelect = true;
    bool priceCaption = false;           // caption JumlahData + " Harga Barang Terakhir"
    std::optional<Range> range{};        // the query comes from the range
};

namespace {

using Arg = LookupMode::Arg;
using Partner = LookupMode::Range::Partner;
using Columns = QList<GridColumn>;

// The field name stays empty here; applyMode fills it from the query's result column at the same
// position.
GridColumn col(const char *title, int width, const char *format = "")
{
    return {QString(), width, QLatin1String(title), QLatin1String(format)};
}

// What sales (less their returns) of an order delivered of the order line's item, in the line's unit.
QString deliveredOnOrder()
{
    // Sales quantity times isi is summed over the sales that name this order in NoSO, and the same
    // sum over sales returns is subtracted; each sum is divided by the line's isi. E.g. with a.isi
    // 12, 36 sold and 12 returned give 3 - 1 = 2 in the line's unit.
    return QStringLiteral(
        "(coalesce((select sum(y.qnt*y.isi)from dbJual x,dbJualdet y where x.nobukti=y.nobukti and x.NoSO=a.nobukti "
        "and y.kodebrgjadi=a.kodebrgjadi),0)/a.isi)- "
        "(coalesce((select sum(y.qnt*y.isi)from dbrjual x,dbrjualdet y where x.nobukti=y.nobukti and x.NoSO=a.nobukti "
        "and y.kodebrgjadi=a.kodebrgjadi),0)/a.isi) ");
}

QString openOrdersSql()
{
    // Lists the open orders of the customer in :0 whose ordered quantity still exceeds what was
    // delivered, newest first. The difference is rounded to four places, so tiny remainders do not
    // keep an order listed.
    const QString delivered = deliveredOnOrder();
    return QStringLiteral("Select a.Nobukti,c.tanggal,d.namaCust,b.namabrgjadi,a.qnt- (") + delivered
           + QStringLiteral(") as sisa from dbSODEt A,dbBarangjadi B,dbSo c,dbCustomer d "
                            "where a.nobukti=c.nobukti and A.Kodebrgjadi=B.KOdebrgjadi and c.KodeCust=d.KodeCust "
                            "and c.KodeCust=:0 "
                            "group by a.Nobukti,c.tanggal,d.NamaCust,b.namabrgjadi,a.qnt,a.kodebrgjadi,a.isi "
                            "having round(sum(A.Qnt)- (")
           + delivered + QStringLiteral("), 4) > 0 order by c.tanggal desc,a.nobukti asc");
}

QString orderLinesSql()
{
    // Lists the remaining lines of order :0. The name and average price come from whichever item
    // table matches the line's JENISBRG, and only lines with a remainder above zero after rounding
    // to four places are listed.
    const QString delivered = deliveredOnOrder();
    return QStringLiteral("Select A.KodeBrgjadi, ")
           + itemKindCase("a.JENISBRG", "d.NAMABRG", "e.NamaBrgRakit1", "b.NamaBrgJadi", "namabrgjadi")
           + QStringLiteral(",a.JENISBRG, ")
           + itemKindCase("a.JENISBRG", "d.hrgavg", "e.hrgavg", "b.hrgavg", "hrgavg")
           + QStringLiteral(", A.Satuan,A.Harga,sum(A.Qnt) as Qnt, ") + delivered + QStringLiteral("as Terima, (sum(A.Qnt)- (")
           + delivered
           + QStringLiteral(")) as sisa from dbSODEt A "
                            "left outer join dbBarangJadi B on A.Kodebrgjadi=B.Kodebrgjadi "
                            "left outer join dbBarang D on A.KODEBRGJADI=D.KODEBRG "
                            "left outer join dbBarangRakit1 E on A.KODEBRGJADI=e.kodeBrgRakit1 "
                            "where A.NoBukti=:0 "
                            "group by a.nobukti,A.KodeBrgjadi,A.Satuan,A.Harga,A.isi,a.JENISBRG, "
                            "d.NAMABRG,e.NamaBrgRakit1,b.NamaBrgJadi,d.hrgavg,e.hrgavg,b.hrgavg "
                            "having round(sum(A.Qnt)- (")
           + delivered + QStringLiteral("), 4) > 0");
}

// The shared tail of the working-month lists: :0 is the month and :1 the year, which those modes
// bind with Bulan and Tahun.
const QString OfWorkingMonth = QStringLiteral(" month(a.tanggal)=:0 and year(a.tanggal)=:1 order by A.NoBukti");

// Documents of the working month without a partner: corrections and production.
LookupMode ownDocuments(int mode, const char *table)
{
    // These lists show only number, date and description, and select cells rather than rows.
    return {.mode = mode,
            .cariField = "NoBukti",
            .sql = {QStringLiteral("Select A.Nobukti,A.Tanggal,A.Keterangan from %1 a where").arg(QLatin1String(table))
                    + OfWorkingMonth},
            .params = {Arg::Bulan, Arg::Tahun},
            .columns = {col("No Bukti", 17), col("Tanggal", 10), col("Keterangan", 35)},
            .rowSelect = false};
}

// Sales, purchases and their returns of the working month, with the partner's address.
LookupMode partnerDocuments(int mode, const char *table, Partner partner)
{
    // Each text ends with "and" so OfWorkingMonth can follow. The table name goes in through
    // arg(), while the month and year stay bound parameters.
    const bool customer = partner == Partner::Customer;
    const QString sql = customer ? QStringLiteral("Select A.Nobukti,A.Tanggal,B.Namacust,B.alamat,b.kota,b.telpon "
                                                  "from %1 a,dbcustomer b where a.kodecust=b.kodecust and")
                                 : QStringLiteral("Select A.Nobukti,A.Tanggal,B.NamaSupp,B.alamat,b.kota,b.telpon "
                                                  "from %1 a,dbSupplier b where a.kodesupp=b.kodesupp and");
    return {.mode = mode,
            .cariField = "NoBukti",
            .sql = {sql.arg(QLatin1String(table)) + OfWorkingMonth},
            .params = {Arg::Bulan, Arg::Tahun},
            .columns = {col("No Bukti", 17), col("Tanggal", 10), col(customer ? "Customer" : "Supplier", 24),
                        col("Alamat", 26), col("Kota", 15), col("Telpon", 15)},
            .rowSelect = false};
}

LookupMode documentRange(int mode, const char *table, Partner partner, Columns columns)
{
    // No sql or params: applyMode sees the range and gets both from rangeQuery when the dialog
    // loads.
    return {.mode = mode, .cariField = "NoBukti", .columns = std::move(columns),
            .range = LookupMode::Range{.table = QLatin1String(table), .partner = partner}};
}

// The newest prices of an item sold to a customer (670) or bought from a supplier (671). The
// number of rows is bound as an integer, never joined into the text.
LookupMode latestPrices(int mode, const QString &sql)
{
    // :0 is the item, :1 the partner and :2 the row count; the caption shows the count the caller
    // asked for.
    return {.mode = mode,
            .sql = {sql},
            .params = {Arg::KodeBarang, Arg::KodeRelasi, Arg::JumlahData},
            .columns = {col("Kode Barang", 20), col("Nama Barang", 40), col("Tanggal", 10, "dd/mm/yyyy"),
                        col("Harga", 18, ",0.00")},
            .priceCaption = true};
}

// Every list of the dialog.
const QList<LookupMode> &lookupModes()
{
    // The two column sets shared by entries of the static list below.
    const Columns rangeShort{col("No Bukti", 15), col("Tanggal", 10)};
    const Columns itemPrices{col("Harga Beli", 18), col("Harga Jual", 18), col("Satuan", 15), col("Aktif", 5)};
    // Built on the first call and kept for the run. modes() and findMode both read it in this
    // order, so for a shared number the first entry whose jenisBrg matches wins.
    static const QList<LookupMode> modes{
        // Master data.
        {.mode = 2, .cariField = "NamaGrp", .sql = {"Select Kodegrp,Namagrp from dbGroup order by namagrp"},
         .columns = {col("Kode", 15), col("Nama Group", 20)}},
        {.mode = 3, .cariField = "namaSubGrp", .sql = {"Select KodeSubgrp,NamaSubgrp from dbSubGroup order by namasubgrp"},
         .columns = {col("Kode", 15), col("Nama Sub Group", 20)}},
        {.mode = 12, .cariField = "KodeGdg", .sql = {"select KodeGdg from dbGudang order by KodeGdg"},
         .columns = {col("Kode Gudang", 15)}},
        {.mode = 26, .cariField = "KodeVls", .sql = {"select KodeVls,Kurs from dbValas order by KodeVls"},
         .columns = {col("Kode", 10), col("Kurs", 18, ",0.00")}},
        {.mode = 701, .cariField = "namabrg",
         .sql = {"select kodebrg,namabrg,kodegrp,kodesubgrp,sat_1, isi1,hrgbeli_1,hrgjual_1 from dbbarang order by kodebrg"},
         .columns = {col("Kode", 20), col("Nama barang", 45), col("Kode Group", 15), col("Kode Sub Group", 15),
                     col("Satuan", 15), col("Isi", 15), col("Harga Beli", 18), col("Harga Jual", 18)}},
        {.mode = 702, .cariField = "namagrp", .sql = {"select kodegrp,namagrp from dbgroup order by kodegrp"},
         .columns = {col("Kode", 15), col("Nama Group", 30)}},
        {.mode = 703, .cariField = "NAMASUBGRP", .sql = {"select KODESUBGRP,NAMASUBGRP from dbsubgroup order by KODESUBGRP"},
         .columns = {col("Kode", 15), col("Nama Sub Group", 30)}},
        {.mode = 704, .cariField = "namacust", .sql = {"select kodecust,namacust,alamat from dbcustomer order by kodecust"},
         .columns = {col("Kode", 15), col("Nama Customer", 30), col("Alamat", 35)}},
        {.mode = 705, .cariField = "namasupp", .sql = {"select kodesupp,namasupp,alamat from dbsupplier order by kodesupp"},
         .columns = {col("Kode", 15), col("Nama Supplier", 30), col("Alamat", 35)}},
        {.mode = 706, .cariField = "namabrgjadi",
         .sql = {"select kodebrgjadi,namabrgjadi,hrgbeli_1,hrgjual_1,sat1,aktif from dbbarangjadi order by kodebrgjadi"},
         .columns = Columns{col("Kode", 20), col("Nama Barang Jadi", 45)} + itemPrices},
        {.mode = 707, .cariField = "namabrgrakit1",
         .sql = {"select kodebrgrakit1,namabrgrakit1,hrgbeli_1,hrgjual_1,sat1,aktif from dbbarangrakit1 order by kodebrgrakit1"},
         .columns = Columns{col("Kode", 20), col("Nama Barang Rakit", 45)} + itemPrices},
        // The assembly-II items for "&Ambil Data" of the assembly-II item dialog.
        {.mode = 708, .cariField = "namabrgrakit2",
         .sql = {"select kodebrgrakit2,namabrgrakit2,hrgbeli_1,hrgjual_1,sat1,aktif from dbbarangrakit2 order by kodebrgrakit2"},
         .columns = Columns{col("Kode", 20), col("Nama Barang Rakit II", 45)} + itemPrices},

        // Partners, searched by code or name.
        {.mode = 4, .cariField = "NamaCust",
         .sql = {"Select A.KodeCust,A.NamaCust,A.Alamat,A.Kota from dbCustomer A where ((A.kodeCust like :0)"
                 "or(A.namaCust like :1)) Order by KOdeCust"},
         .params = {Arg::Search, Arg::Search},
         .columns = {col("Kode", 10), col("Nama Customer", 25), col("Alamat", 35), col("Kota", 15)}},
        {.mode = 5, .cariField = "NamaSupp",
         .sql = {"Select A.KodeSupp,A.NamaSupp,A.Alamat,A.Kota from dbSupplier A where ((A.kodeSupp like :0)"
                 "or(A.namaSupp like :1)) Order by KodeSupp"},
         .params = {Arg::Search, Arg::Search},
         .columns = {col("Kode", 10), col("Nama Supplier", 25), col("Alamat", 35), col("Kota", 15)}},
        {.mode = 41, .cariField = "NamaController",
         .sql = {"Select A.KodeController,A.NamaController from dbController A where ((A.kodeController like :0)"
                 "or(A.namaController like :1)) Order by KodeController"},
         .params = {Arg::Search, Arg::Search},
         .columns = {col("Kode", 10), col("Nama Controller", 25)}},

        // Items.
        {.mode = 501, .cariField = "namaBrg", .sql = {"Select A.KodeBrg,A.NamaBrg,A.sat_1,A.isi1", "From dbbarang A Order by A.Kodebrg"},
         .columns = {col("Kode", 20), col("Nama Barang", 45), col("Satuan", 3), col("Isi", 5)}},
        {.mode = 502, .jenisBrg = "Barang Dasar", .sameAs = 501},
        {.mode = 502, .jenisBrg = "Barang Rakit", .sameAs = 503},
        {.mode = 502, .jenisBrg = "Barang Jadi", .cariField = "namaBrgJadi",
         .sql = {"Select A.KodeBrgJadi,A.NamaBrgJadi,A.sat1", "From dbbarangjadi A Order by A.kodebrgjadi"},
         .columns = {col("Kode", 20), col("Nama Barang Jadi", 45), col("Satuan", 10)}},
        {.mode = 503, .cariField = "namaBrgRakit1",
         .sql = {"Select A.KodeBrgRakit1,A.NamaBrgRakit1,A.sat1", "From dbbarangrakit1 A Order by A.kodebrgRakit1"},
         .columns = {col("Kode", 20), col("Nama Barang Rakit", 45), col("Satuan", 10)}},
        {.mode = 504, .cariField = "namaBrgRakit2",
         .sql = {"Select A.KodeBrgRakit2,A.NamaBrgRakit2,A.sat1", "From dbbarangRakit2 A Order by A.kodebrgRakit2"},
         .columns = {col("Kode", 20), col("Nama Barang Rakit II", 45), col("Satuan", 10)}},

        // Lines of one document.
        {.mode = 22, .cariField = "namabrgjadi",
         .sql = {QStringLiteral("select a.kodebrgjadi, ")
                 + itemKindCase("a.JENISBRG", "d.NAMABRG", "c.NamaBrgRakit1", "b.NamaBrgJadi", "namabrgjadi")
                 + QStringLiteral(", a.jenisbrg,a.qnt,a.satuan,a.harga, ((a.Qnt*a.Harga)-(a.Qnt*a.DiscRp)) As Total "
                                  "from dbjualdet a "
                                  "left outer join dbbarangjadi b on a.kodebrgjadi=b.kodebrgjadi "
                                  "left outer join dbbarangrakit1 c on a.kodebrgjadi=c.kodeBrgRakit1 "
                                  "left outer join dbbarang d on a.kodebrgjadi=d.kodebrg "
                                  "where a.nobukti=:0 order by a.urut,a.kodebrgjadi")},
         .params = {Arg::Param1},
         .columns = {col("Kode", 25), col("Nama Barang", 45), col("Jenis Barang", 18), col("Quantity", 13, ",0."),
                     col("Satuan", 10), col("Harga", 18, ",0.00"), col("Jumlah", 20, ",0.00")}},
        {.mode = 38, .cariField = "namaBrg",
         .sql = {"Select A.KodeBrg,B.NamaBrg,A.Qnt,A.Satuan,A.Harga from dbBelidet A,dbBarang B where "
                 "A.Kodebrg=B.KOdebrg and A.NoBukti=:0 and ((B.KodeBrg like :1) or (B.NamaBrg like :2))  "
                 "order by A.KodeBrg "},
         .params = {Arg::Param1, Arg::Search, Arg::Search},
         .columns = {col("Kode", 20), col("Nama Barang", 45), col("Qnt", 3), col("Satuan", 5), col("Harga", 3)}},
        {.mode = 390, .cariField = "namaBrgjadi",
         .sql = {QStringLiteral("Select A.KodeBrgjadi, ")
                 + itemKindCase("a.JENISBRG", "C.NAMABRG", "D.NamaBrgRakit1", "B.NamaBrgJadi", "namabrgjadi")
                 + QStringLiteral(", A.Qnt,A.Satuan,A.harga,A.jenisBrg from dbJualdet A "
                                  "left outer join dbBarangjadi B on A.Kodebrgjadi=B.Kodebrgjadi "
                                  "left outer join dbbarang C on a.kodebrgjadi=C.kodebrg "
                                  "left outer join dbbarangrakit1 D on a.kodebrgjadi=D.kodebrgrakit1 "
                                  "where A.NoBukti=:0 order by A.KodeBrgjadi ")},
         .params = {Arg::Param1},
         .columns = {col("Kode", 30), col("Nama Barang", 45), col("Qnt", 10), col("Satuan", 8), col("Harga", 14),
                     col("Jenis Barang", 20)}},
        {.mode = 303, .cariField = "NoBukti", .sql = {openOrdersSql()}, .params = {Arg::Param1},
         .columns = {col("No bukti", 20), col("Tanggal", 10), col("Customer", 30), col("Nama Barang", 30), col("Qnt", 10)}},
        {.mode = 304, .cariField = "namabrgjadi", .sql = {orderLinesSql()}, .params = {Arg::Param1},
         .columns = {col("Kode", 25), col("Nama Barang", 45), col("Jenis Barang", 18), col("Harga AVG", 6, ",0."),
                     col("Satuan", 8), col("Harga SO", 10, ",0."), col("Qnt", 6), col("Terima", 6), col("Sisa", 6)}},

        // Documents of the returning partner.
        {.mode = 51, .cariField = "NoBukti",
         .sql = {"Select A.Nobukti,A.tanggal,A.Kodecust,B.namacust,B.Alamat from dbjual a,dbcustomer b "
                 "where a.kodecust=b.kodecust and a.Nobukti like :0 and a.kodecust=:1 order by A.NoBukti"},
         .params = {Arg::Search, Arg::Param1},
         .columns = {col("No Bukti", 20), col("Tanggal", 10), col("Kode", 10), col("Nama Customer", 30), col("Alamat", 40)}},
        {.mode = 52, .cariField = "NoBukti",
         .sql = {"Select A.Nobukti,A.tanggal,A.nofaktur,A.Kodesupp,B.namasupp,B.Alamat from dbbeli a,dbsupplier b "
                 "where a.kodesupp=b.kodeSupp and a.Nobukti like :0 and a.kodesupp=:1 order by A.NoBukti"},
         .params = {Arg::Search, Arg::Param1},
         .columns = {col("No Bukti", 20), col("Tanggal", 10), col("No Faktur", 20), col("Kode", 10),
                     col("Nama Supplier", 30), col("Alamat", 40)}},

        // Documents of the working month.
        ownDocuments(681, "dbKoreksi"),
        ownDocuments(682, "dbKoreksiBarangRakit1"),
        ownDocuments(683, "dbKoreksiBarangRakit2"),
        ownDocuments(684, "dbkoreksiBarangJadi"),
        partnerDocuments(691, "dbjual", Partner::Customer),
        partnerDocuments(692, "dbrjual", Partner::Customer),
        partnerDocuments(693, "dbbeli", Partner::Supplier),
        partnerDocuments(694, "dbrbeli", Partner::Supplier),
        ownDocuments(695, "dbprdbarangjadi"),
        ownDocuments(696, "dbprdbarangRakit1"),
        ownDocuments(697, "dbprdbarangRakit2"),
        {.mode = 698, .cariField = "NoBukti",
         .sql = {QStringLiteral("Select A.Nobukti,A.Tanggal,B.Namacust,B.alamat,C.NamaController from dbSO a,dbcustomer b,"
                                "dbController c where a.kodecust=b.kodecust and a.kodeController=c.kodeController and")
                 + OfWorkingMonth},
         .params = {Arg::Bulan, Arg::Tahun},
         .columns = {col("No Bukti", 17), col("Tanggal", 10), col("Customer", 24), col("Alamat", 26), col("Controller", 15)},
         .rowSelect = false},

        // Document-number ranges of the report windows.
        documentRange(200, "dbJual", Partner::Customer,
                      {col("No Bukti", 19), col("Tanggal", 10), col("Cust", 5), col("Nama Customer", 10), col("Alamat", 20)}),
        documentRange(201, "dbRJual", Partner::Customer,
                      {col("No Bukti", 15), col("Tanggal", 10), col("Cust", 5), col("Nama Customer", 10), col("Alamat", 20)}),
        documentRange(202, "dbBeli", Partner::Supplier,
                      {col("No Bukti", 15), col("Tanggal", 10), col("Supp", 5), col("Nama Supplier", 10), col("Alamat", 20)}),
        documentRange(203, "dbRBeli", Partner::Supplier,
                      {col("No Bukti", 15), col("Tanggal", 10), col("Supp", 5), col("Nama Supplier", 10), col("Alamat", 20)}),
        documentRange(204, "dbPrdbarangjadi", Partner::None, rangeShort),
        documentRange(205, "dbPrdbarangRakit1", Partner::None, rangeShort),
        documentRange(206, "dbPrdbarangRakit2", Partner::None, rangeShort),
        documentRange(207, "dbKoreksi", Partner::None, rangeShort),
        documentRange(208, "dbKoreksiBarangJadi", Partner::None, rangeShort),
        documentRange(209, "dbKoreksiBarangRakit1", Partner::None, rangeShort),
        documentRange(210, "dbKoreksiBarangRakit2", Partner::None, rangeShort),
        documentRange(211, "dbSO", Partner::None, rangeShort),

        // The latest prices of an item to one partner.
        latestPrices(670, "select a.kodebrgjadi,b.namabrgjadi,c.tanggal,max(a.harga)as harga from dbjualdet a "
                          "left outer join dbbarangjadi b on a.kodebrgjadi=b.kodebrgjadi "
                          "left outer join dbjual c on a.nobukti=c.nobukti "
                          "where a.kodebrgjadi=:0 and c.kodecust=:1 "
                          "group by a.kodebrgjadi,b.namabrgjadi,c.tanggal order by c.tanggal desc LIMIT :2"),
        latestPrices(671, "select a.kodebrg,b.namabrg,c.tanggal,max(a.harga)as harga from dbbelidet a "
                          "left outer join dbbarang b on a.kodebrg=b.kodebrg "
                          "left outer join dbbeli c on a.nobukti=c.nobukti "
                          "where a.kodebrg=:0 and c.kodeSupp=:1 "
                          "group by a.kodebrg,b.namabrg,c.tanggal order by c.tanggal desc LIMIT :2"),
    };
    return modes;
}

// The query of a document range, line by line, with the caller's type, VAT and warehouse filters.
std::pair<QStringList, QList<Arg>> rangeQuery(const LookupMode::Range &range, const TFrBrows &b)
{
    // Each piece of the query is a separate list element, handed as a whole to QuBrows.prepare by
    // applyMode.
    QStringList sql;
    switch (range.partner) {
    case Partner::Customer:
        sql << "Select A.Nobukti,A.tanggal,A.KodeCust,B.namaCust,B.Alamat"
            << QStringLiteral("from %1 a,dbCustomer b").arg(range.table) << "where a.kodecust=b.kodecust ";
        break;
    case Partner::Supplier:
        sql << "Select A.Nobukti,A.tanggal,A.KodeSupp,B.namaSupp,B.Alamat"
            << QStringLiteral("from %1 a,dbSupplier b").arg(range.table) << "where a.kodeSupp=b.kodeSupp ";
        break;
    case Partner::None:
        // The always-true condition lets every filter below start with "and", whether or not a
        // partner join came first.
        sql << "Select A.Nobukti,A.tanggal" << QStringLiteral("from %1 a").arg(range.table) << "where a.nobukti=a.nobukti";
        break;
    }
    // The type and VAT filters apply only to partner documents. PilihTipe 0 keeps type 'T' and 1
    // keeps 'K'; PilihPPN 0 keeps '+' or 'I' and 1 keeps an empty ppn. Any other value adds no
    // filter.
    if (range.partner != Partner::None) {
        if (b.PilihTipe == 0) { sql << "and a.tipe ='T'"; }
        if (b.PilihTipe == 1) { sql << "and a.tipe ='K'"; }
        if (b.PilihPPN == 0) { sql << "and (a.ppn ='+' or a.ppn ='I')"; }
        if (b.PilihPPN == 1) { sql << "and a.ppn =''"; }
    }
    // The warehouse takes :0, which moves the number prefix and the dates to :1 to :3. The
    // returned Arg list follows the same order: KodeGdg, CariPrefix, TglAwal, TglAkhir.
    if (b.PerGudang) {
        sql << "and a.Kodegdg =:0" << " and a.Nobukti like :1 and a.tanggal>=:2 and a.tanggal<=:3 order by A.NoBukti";
        return {sql, {Arg::KodeGdg, Arg::CariPrefix, Arg::TglAwal, Arg::TglAkhir}};
    }
    sql << " and a.Nobukti like :0 and a.tanggal>=:1 and a.tanggal<=:2 order by A.NoBukti";
    return {sql, {Arg::CariPrefix, Arg::TglAwal, Arg::TglAkhir}};
}

// Reads the dialog's fields at the moment the query is prepared, so Search binds whatever the
// search box holds then.
QVariant argValue(Arg arg, const TFrBrows &b)
{
    switch (arg) {
    case Arg::Search: return b.EditBrows->text() + u'%';
    case Arg::CariPrefix: return b.CariText + u'%';
    case Arg::Param1: return b.Param1;
    // MyBulan and MyTahun are text; a value that is not a number binds as 0.
    case Arg::Bulan: return MyBulan.toInt();
    case Arg::Tahun: return MyTahun.toInt();
    case Arg::KodeGdg: return b.KodeGdg;
    case Arg::TglAwal: return b.TglAwal;
    // The last day counts whole, whatever time of day a document carries.
    case Arg::TglAkhir: return b.TglAkhir.isValid() ? QVariant(b.TglAkhir.endOfDay()) : QVariant(b.TglAkhir);
    case Arg::KodeBarang: return b.KodeBarang;
    case Arg::KodeRelasi: return b.KodeRelasi;
    // The text is trimmed and parsed; text that is not a number and negative numbers both bind 0,
    // while " 10 " binds 10.
    case Arg::JumlahData: return std::max(0, b.JumlahData.trimmed().toInt());
    }
    return {};
}

} // namespace

// ---- modes -----------------------------------------------------------------------------------

QList<int> TFrBrows::modes()
{
    // Each mode number appears once, ascending; 502 appears once though it has three entries.
    QList<int> all;
    for (const LookupMode &m : lookupModes()) {
        if (!all.contains(m.mode)) { all << m.mode; }
    }
    std::sort(all.begin(), all.end());
    return all;
}

const LookupMode *TFrBrows::findMode(int mode) const
{
    for (const LookupMode &m : lookupModes()) {
        // An entry with a jenisBrg matches only the dialog's JenisBrg; one without a jenisBrg
        // matches any.
        if (m.mode != mode || (!m.jenisBrg.isEmpty() && m.jenisBrg != JenisBrg)) { continue; }
        // sameAs resolves recursively, so 502 with "Barang Dasar" answers the 501 entry and
        // "Barang Rakit" the 503 entry. An unknown JenisBrg for 502 matches no entry and yields
        // nullptr.
        return m.sameAs ? findMode(m.sameAs) : &m;
    }
    return nullptr;
}

// ---- dialog ----------------------------------------------------------------------------------

TFrBrows::TFrBrows(QWidget *parent)
    : QDialog(parent), QuBrows(DM->MyStock)
{
    FrBrows = this;
    setWindowTitle(QStringLiteral("Cari Data . . ."));
    resize(397, 406);

    Label1 = new QLabel(QStringLiteral("Cari Data Berdasarkan []"), this);
    EditBrows = new QLineEdit(this);
    EditBrows->setObjectName(QStringLiteral("EditBrows"));
    GridBrows = new DataGrid(this);
    GridBrows->setObjectName(QStringLiteral("GridBrows"));
    // QuBrows opens only in LoadMode, so the grid starts empty.
    GridBrows->setDataSet(&QuBrows);
    GridBrows->table()->setShowGrid(true);
    GridBrows->table()->setWordWrap(true);
    OkBtn = new QPushButton(QStringLiteral("&OK"), this);
    BatalBtn = new QPushButton(QStringLiteral("&Batal"), this);
    RefreshBtn = new QPushButton(QStringLiteral("Refresh Data"), this);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(RefreshBtn);
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(BatalBtn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 8, 15, 8);
    layout->addWidget(Label1);
    layout->addWidget(EditBrows);
    layout->addWidget(line);
    layout->addWidget(GridBrows, 1);
    layout->addLayout(buttons);

    connect(EditBrows, &QLineEdit::textChanged, this, &TFrBrows::EditBrowsChange);
    connect(GridBrows, &DataGrid::titleClicked, this, &TFrBrows::GridTitleClick);
    // Activating a row accepts like OK, which leaves QuBrows on that row for the caller.
    connect(GridBrows, &DataGrid::rowActivated, this, &QDialog::accept);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(BatalBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(RefreshBtn, &QPushButton::clicked, this, &TFrBrows::RefreshClick);
    // Keys reach previewKey before the focused widget sees them.
    KeyNav::install(this, [this](QKeyEvent *e) { return previewKey(e); });
    if (MySkin) { MySkin->apply(this); }
    EditBrows->setFocus();
}

TFrBrows::~TFrBrows()
{
    if (FrBrows == this) { FrBrows = nullptr; }
}

void TFrBrows::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show loads, so showing again does not rerun the query. Loading waits for the
    // show because callers set BrowsMode, CariText and the other fields after construction.
    if (m_shown) { return; }
    m_shown = true;
    if (!LoadMode()) {
        // Nothing to pick from: the dialog ends without OK once it runs.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    centerOnScreen(*this);
    EditBrows->setFocus();
}

bool TFrBrows::LoadMode()
{
    const LookupMode *mode = findMode(BrowsMode);
    m_loaded = mode != nullptr;
    if (!m_loaded) {
        // Closing leaves QuBrows inactive, so EditBrowsChange does nothing and the grid shows no
        // rows.
        QuBrows.close();
        GridBrows->refresh();
        if (BrowsMode == 502) {
            Messages::warning(QStringLiteral("Jenis Barang \"%1\" tidak dikenal, tidak ada data yang bisa dipilih !").arg(JenisBrg));
        } else {
            Messages::warning(QStringLiteral("Daftar pencarian nomor %1 tidak tersedia !").arg(BrowsMode));
        }
        return false;
    }
    applyMode(*mode);
    Label1->setText(QStringLiteral("Cari Data Berdasarkan [ ") + columnLabel(0) + QStringLiteral(" ]"));
    // Modes without a cariField search their first result column.
    if (CariField.isEmpty() && QuBrows.fieldCount() > 0) { CariField = QuBrows.fieldNames().first(); }
    // setText emits textChanged only when the text differs. So when the box already holds CariText
    // the filter is applied directly, and either way it runs once.
    if (EditBrows->text() == CariText) {
        EditBrowsChange(CariText);
    } else {
        EditBrows->setText(CariText);
    }
    // StartField with StartValue moves to the matching row and scrolls to it; without a match the
    // first row stays current.
    if (!StartField.isEmpty() && QuBrows.locateExact(StartField, StartValue)) { GridBrows->showCurrent(); }
    return true;
}

void TFrBrows::applyMode(const LookupMode &mode)
{
    CariField = mode.cariField;
    // Price modes show the requested count in the title, e.g. "5 Harga Barang Terakhir".
    setWindowTitle(mode.priceCaption ? JumlahData + QStringLiteral(" Harga Barang Terakhir") : QStringLiteral("Cari Data . . ."));
    // Range modes build their query now, from PilihTipe, PilihPPN, PerGudang and the dates; other
    // modes use their fixed text.
    const auto [sql, params] = mode.range ? rangeQuery(*mode.range, *this) : std::pair{mode.sql, mode.params};
    QVariantList values;
    for (const Arg arg : params) { values << argValue(arg, *this); }
    QuBrows.prepare(sql, values);
    // Any filter or sort left from an earlier load or a title click is dropped before the query
    // reopens.
    QuBrows.clearFilter();
    QuBrows.setSort(QString());
    QuBrows.open();
    // Titles and widths go to the columns of the result in order.
    QList<GridColumn> columns = mode.columns;
    const QStringList fields = QuBrows.fieldNames();
    // Titles beyond the result's columns are dropped, e.g. a mode with five titles whose query
    // returns four columns shows four.
    columns.resize(std::min(columns.size(), fields.size()));
    for (int i = 0; i < columns.size(); ++i) { columns[i].field = fields[i]; }
    GridBrows->setColumns(columns);
    GridBrows->table()->setSelectionBehavior(mode.rowSelect ? QAbstractItemView::SelectRows
                                                            : QAbstractItemView::SelectItems);
    QuBrows.first();
    GridBrows->refresh();
    // Runs after the columns are set, because it measures them.
    fitWidth();
}

void TFrBrows::fitWidth()
{
    QTableView *table = GridBrows->table();
    // Example: columns 600 wide, a scroll bar of 16 and a frame of 1 need 600 + 16 + 4 + 2 = 622.
    // On a screen 1366 wide the limit is 1326, so the grid takes 622 with no horizontal scroll bar
    // and the dialog 652.
    const int needed = GridBrows->columnsWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4
                       + 2 * table->frameWidth();
    const QScreen *screen = this->screen();
    int allowed = (screen ? screen->availableGeometry().width() : 1024) - 40;
    // LebarMaks keeps the smallest limit met so far, so a refresh never lets the dialog grow past
    // its earlier width limit.
    if (LebarMaks > 0) { allowed = std::min(allowed, LebarMaks); }
    LebarMaks = allowed;
    // The width is at least 3 even under a tiny limit; when the columns exceed the limit, the
    // horizontal scroll bar appears as needed.
    const int width = std::clamp(needed, 3, std::max(3, allowed));
    table->setHorizontalScrollBarPolicy(width >= needed ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    GridBrows->setFixedWidth(width);
    EditBrows->setFixedWidth(width);
    resize(width + 30, height());
}

QString TFrBrows::columnLabel(int column) const
{
    // An index past the grid's columns gives an empty title.
    return column < GridBrows->columns().size() ? GridBrows->columns()[column].title : QString();
}

void TFrBrows::EditBrowsChange(const QString &text)
{
    // Before a mode loads, or after one failed to load, QuBrows is inactive and typing does
    // nothing.
    if (!QuBrows.isActive()) { return; }
    // Dates cannot be searched as text.
    if (!text.isEmpty() && CariField.toUpper() == u"TANGGAL") { return; }
    try {
        QuBrows.filterBy(CariField, text);
    } catch (const DbError &e) {
        // A failed filter is reported as a read failure; the grid still moves to the first row and
        // refreshes.
        Messages::dbFailure(e, {.place = QStringLiteral("TFrBrows: cari"), .work = DbError::Work::Read});
    }
    QuBrows.first();
    GridBrows->refresh();
}

void TFrBrows::GridTitleClick(int column, const QString &field)
{
    // The clicked column becomes the one the box searches; the text already in the box is not
    // applied again until it changes.
    CariField = field;
    Label1->setText(QStringLiteral("Cari Data Berdasarkan [ ") + columnLabel(column) + QStringLiteral(" ]"));
    QuBrows.setSort(field + QStringLiteral(" ASC"));
    QuBrows.first();
    GridBrows->refresh();
    EditBrows->setFocus();
}

void TFrBrows::RefreshClick()
{
    // The blocker keeps the clearing of the box from filtering the old rows. With CariText emptied
    // too, LoadMode finds the box equal to CariText and filters once with an empty text, and the
    // Search parameters bind just "%".
    const QSignalBlocker quiet(EditBrows);
    EditBrows->clear();
    CariText.clear();
    LoadMode();
    EditBrows->setFocus();
}

bool TFrBrows::previewKey(QKeyEvent *event)
{
    // Enter accepts from the search box or the grid.
    if (KeyNav::isEnter(event)) {
        if (qobject_cast<QPushButton *>(focusWidget())) { return false; }   // the button's own click
        accept();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    switch (event->key()) {
    case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Left: case Qt::Key_Right:
        // While the search box has focus, these keys move through the grid's rows; the grid's
        // answer decides whether the box still gets the key.
        if (focusWidget() == EditBrows) { return GridBrows->forwardNavigationKey(event); }
        return false;
    default:
        return false;
    }
}

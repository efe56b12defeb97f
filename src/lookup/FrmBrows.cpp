#include "lookup/FrmBrows.h"

#include "data/MyGlobal.h"
#include "data/MyModul.h"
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

TFrBrows *FrBrows = nullptr;

struct TFrBrows::ModeSetup {
    QString cariField;
    QStringList sql;
    QVariantList params;
    QList<GridColumn> columns;
    QString caption = QStringLiteral("Cari Data . . .");
    bool rowSelect = true;
};

namespace {

using Columns = QList<GridColumn>;

GridColumn col(const char *title, int width, const char *format = "")
{
    return {QString(), width, QLatin1String(title), QLatin1String(format)};
}

struct FixedMode {
    int mode;
    const char *cariField;
    QStringList sql;
    Columns columns;
};

// Lists without parameters.
const QList<FixedMode> &fixedModes()
{
    const Columns basicItems{col("Kode", 20), col("Nama Barang", 45), col("Satuan", 3), col("Isi", 5)};
    const Columns rakit1{col("Kode", 20), col("Nama Barang Rakit", 45), col("Satuan", 10)};
    static const QList<FixedMode> modes{
        {2, "NamaGrp", {"Select Kodegrp,Namagrp from dbGroup order by namagrp"}, {col("Kode", 15), col("Nama Group", 20)}},
        {3, "namaSubGrp", {"Select KodeSubgrp,NamaSubgrp from dbSubGroup order by namasubgrp"},
         {col("Kode", 15), col("Nama Sub Group", 20)}},
        {12, "KodeGdg", {"select KodeGdg from dbGudang order by KodeGdg"}, {col("Kode Gudang", 15)}},
        {26, "KodeVls", {"select KodeVls,Kurs from dbValas order by KodeVls"}, {col("Kode", 10), col("Kurs", 18, ",0.00")}},
        {501, "namaBrg", {"Select A.KodeBrg,A.NamaBrg,A.sat_1,A.isi1", "From dbbarang A Order by A.Kodebrg"}, basicItems},
        {503, "namaBrgRakit1", {"Select A.KodeBrgRakit1,A.NamaBrgRakit1,A.sat1", "From dbbarangrakit1 A Order by A.kodebrgRakit1"},
         rakit1},
        {504, "namaBrgRakit2", {"Select A.KodeBrgRakit2,A.NamaBrgRakit2,A.sat1", "From dbbarangRakit2 A Order by A.kodebrgRakit2"},
         {col("Kode", 20), col("Nama Barang Rakit II", 45), col("Satuan", 10)}},
        {701, "namabrg",
         {"select kodebrg,namabrg,kodegrp,kodesubgrp,sat_1, isi1,hrgbeli_1,hrgjual_1 from dbbarang order by kodebrg"},
         {col("Kode", 20), col("Nama barang", 45), col("Kode Group", 15), col("Kode Sub Group", 15), col("Satuan", 15),
          col("Isi", 15), col("Harga Beli", 18), col("Harga Jual", 18)}},
        {702, "namagrp", {"select kodegrp,namagrp from dbgroup order by kodegrp"}, {col("Kode", 15), col("Nama Group", 30)}},
        {703, "NAMASUBGRP", {"select KODESUBGRP,NAMASUBGRP from dbsubgroup order by KODESUBGRP"},
         {col("Kode", 15), col("Nama Sub Group", 30)}},
        {704, "namacust", {"select kodecust,namacust,alamat from dbcustomer order by kodecust"},
         {col("Kode", 15), col("Nama Customer", 30), col("Alamat", 35)}},
        {705, "namasupp", {"select kodesupp,namasupp,alamat from dbsupplier order by kodesupp"},
         {col("Kode", 15), col("Nama Supplier", 30), col("Alamat", 35)}},
        {706, "namabrgjadi",
         {"select kodebrgjadi,namabrgjadi,hrgbeli_1,hrgjual_1,sat1,aktif from dbbarangjadi order by kodebrgjadi"},
         {col("Kode", 20), col("Nama Barang Jadi", 45), col("Harga Beli", 18), col("Harga Jual", 18), col("Satuan", 15),
          col("Aktif", 5)}},
        {707, "namabrgrakit1",
         {"select kodebrgrakit1,namabrgrakit1,hrgbeli_1,hrgjual_1,sat1,aktif from dbbarangrakit1 order by kodebrgrakit1"},
         {col("Kode", 20), col("Nama Barang Rakit", 45), col("Harga Beli", 18), col("Harga Jual", 18), col("Satuan", 15),
          col("Aktif", 5)}},
        // The assembly-II items for "&Ambil Data" of the assembly-II item dialog.
        {708, "namabrgrakit2",
         {"select kodebrgrakit2,namabrgrakit2,hrgbeli_1,hrgjual_1,sat1,aktif from dbbarangrakit2 order by kodebrgrakit2"},
         {col("Kode", 20), col("Nama Barang Rakit II", 45), col("Harga Beli", 18), col("Harga Jual", 18), col("Satuan", 15),
          col("Aktif", 5)}},
    };
    return modes;
}

// The item name of a line by its kind label.
QString kindCase(const QString &basic, const QString &rakit, const QString &jadi, const QString &as)
{
    return QStringLiteral("(case when a.JENISBRG='Barang Dasar' then %1 when a.JENISBRG='Barang Rakit' then %2 "
                          "when a.JENISBRG='Barang Jadi' then %3 end) as %4")
        .arg(basic, rakit, jadi, as);
}

// What sales (less their returns) of an order delivered of the order line's item, in the line's unit.
QString deliveredOnOrder()
{
    return QStringLiteral(
        "(coalesce((select sum(y.qnt*y.isi)from dbJual x,dbJualdet y where x.nobukti=y.nobukti and x.NoSO=a.nobukti "
        "and y.kodebrgjadi=a.kodebrgjadi),0)/a.isi)- "
        "(coalesce((select sum(y.qnt*y.isi)from dbrjual x,dbrjualdet y where x.nobukti=y.nobukti and x.NoSO=a.nobukti "
        "and y.kodebrgjadi=a.kodebrgjadi),0)/a.isi) ");
}

QStringList openOrdersSql()
{
    const QString delivered = deliveredOnOrder();
    return {QStringLiteral("Select a.Nobukti,c.tanggal,d.namaCust,b.namabrgjadi,a.qnt- (") + delivered
                + QStringLiteral(") as sisa from dbSODEt A,dbBarangjadi B,dbSo c,dbCustomer d "
                                 "where a.nobukti=c.nobukti and A.Kodebrgjadi=B.KOdebrgjadi and c.KodeCust=d.KodeCust "
                                 "and c.KodeCust=:0 "
                                 "group by a.Nobukti,c.tanggal,d.NamaCust,b.namabrgjadi,a.qnt,a.kodebrgjadi,a.isi "
                                 "having (sum(A.Qnt)- (")
                + delivered + QStringLiteral(") ) > 0 order by c.tanggal desc,a.nobukti asc")};
}

QStringList orderLinesSql()
{
    const QString delivered = deliveredOnOrder();
    return {QStringLiteral("Select A.KodeBrgjadi, ")
            + kindCase("d.NAMABRG", "e.NamaBrgRakit1", "b.NamaBrgJadi", "namabrgjadi") + QStringLiteral(",a.JENISBRG, ")
            + kindCase("d.hrgavg", "e.hrgavg", "b.hrgavg", "hrgavg")
            + QStringLiteral(", A.Satuan,A.Harga,sum(A.Qnt) as Qnt, ") + delivered + QStringLiteral("as Terima, (sum(A.Qnt)- (")
            + delivered
            + QStringLiteral(")) as sisa from dbSODEt A "
                             "left outer join dbBarangJadi B on A.Kodebrgjadi=B.Kodebrgjadi "
                             "left outer join dbBarang D on A.KODEBRGJADI=D.KODEBRG "
                             "left outer join dbBarangRakit1 E on A.KODEBRGJADI=e.kodeBrgRakit1 "
                             "where A.NoBukti=:0 "
                             "group by a.nobukti,A.KodeBrgjadi,A.Satuan,A.Harga,A.isi,a.JENISBRG, "
                             "d.NAMABRG,e.NamaBrgRakit1,b.NamaBrgJadi,d.hrgavg,e.hrgavg,b.hrgavg "
                             "having (sum(A.Qnt)- (")
            + delivered + QStringLiteral(")) > 0")};
}

const Columns documentColumns{col("No Bukti", 17), col("Tanggal", 10), col("Keterangan", 35)};

// Documents of the working month: table, and whether the partner columns come with it.
QString monthDocumentSql(int mode)
{
    static const QHash<int, QString> own{{681, "dbKoreksi"},         {682, "dbKoreksiBarangRakit1"},
                                         {683, "dbKoreksiBarangRakit2"}, {684, "dbkoreksiBarangJadi"},
                                         {695, "dbprdbarangjadi"},   {696, "dbprdbarangRakit1"},
                                         {697, "dbprdbarangRakit2"}};
    const QString month = QStringLiteral(" month(a.tanggal)=:0 and year(a.tanggal)=:1 order by A.NoBukti");
    if (own.contains(mode)) {
        return QStringLiteral("Select A.Nobukti,A.Tanggal,A.Keterangan from %1 a where").arg(own[mode]) + month;
    }
    switch (mode) {
    case 691: case 692:
        return QStringLiteral("Select A.Nobukti,A.Tanggal,B.Namacust,B.alamat,b.kota,b.telpon from %1 a,dbcustomer b "
                              "where a.kodecust=b.kodecust and")
                   .arg(mode == 691 ? "dbjual" : "dbrjual")
               + month;
    case 693: case 694:
        return QStringLiteral("Select A.Nobukti,A.Tanggal,B.NamaSupp,B.alamat,b.kota,b.telpon from %1 a,dbSupplier b "
                              "where a.kodesupp=b.kodesupp and")
                   .arg(mode == 693 ? "dbbeli" : "dbrbeli")
               + month;
    case 698:
        return QStringLiteral("Select A.Nobukti,A.Tanggal,B.Namacust,B.alamat,C.NamaController from dbSO a,dbcustomer b,"
                              "dbController c where a.kodecust=b.kodecust and a.kodeController=c.kodeController and")
               + month;
    }
    return {};
}

Columns monthDocumentColumns(int mode)
{
    if (mode == 691 || mode == 692) {
        return {col("No Bukti", 17), col("Tanggal", 10), col("Customer", 24), col("Alamat", 26), col("Kota", 15), col("Telpon", 15)};
    }
    if (mode == 693 || mode == 694) {
        return {col("No Bukti", 17), col("Tanggal", 10), col("Supplier", 24), col("Alamat", 26), col("Kota", 15), col("Telpon", 15)};
    }
    if (mode == 698) {
        return {col("No Bukti", 17), col("Tanggal", 10), col("Customer", 24), col("Alamat", 26), col("Controller", 15)};
    }
    return documentColumns;
}

const QHash<int, QString> &rangeTables()
{
    static const QHash<int, QString> tables{
        {200, "dbJual"}, {201, "dbRJual"}, {202, "dbBeli"}, {203, "dbRBeli"}, {204, "dbPrdbarangjadi"},
        {205, "dbPrdbarangRakit1"}, {206, "dbPrdbarangRakit2"}, {207, "dbKoreksi"}, {208, "dbKoreksiBarangJadi"},
        {209, "dbKoreksiBarangRakit1"}, {210, "dbKoreksiBarangRakit2"}, {211, "dbSO"}};
    return tables;
}

Columns rangeColumns(int mode)
{
    switch (mode) {
    case 200: return {col("No Bukti", 19), col("Tanggal", 10), col("Cust", 5), col("Nama Customer", 10), col("Alamat", 20)};
    case 201: return {col("No Bukti", 15), col("Tanggal", 10), col("Cust", 5), col("Nama Customer", 10), col("Alamat", 20)};
    case 202: case 203:
        return {col("No Bukti", 15), col("Tanggal", 10), col("Supp", 5), col("Nama Supplier", 10), col("Alamat", 20)};
    }
    return {col("No Bukti", 15), col("Tanggal", 10)};
}

const QList<int> documentModes{681, 682, 683, 684, 691, 692, 693, 694, 695, 696, 697, 698};

} // namespace

// ---- modes -----------------------------------------------------------------------------------

QList<int> TFrBrows::modes()
{
    QList<int> all{4, 5, 22, 38, 41, 51, 52, 303, 304, 390, 502, 670, 671};
    for (const FixedMode &m : fixedModes()) { all << m.mode; }
    all << rangeTables().keys() << documentModes;
    std::sort(all.begin(), all.end());
    return all;
}

bool TFrBrows::setupMode(int mode, ModeSetup &s) const
{
    const QString search = EditBrows->text() + u'%';
    for (const FixedMode &m : fixedModes()) {
        if (m.mode == mode) {
            s.cariField = QLatin1String(m.cariField);
            s.sql = m.sql;
            s.columns = m.columns;
            return true;
        }
    }
    if (mode == 502) {
        if (JenisBrg == u"Barang Dasar") { return setupMode(501, s); }
        if (JenisBrg == u"Barang Rakit") { return setupMode(503, s); }
        if (JenisBrg != u"Barang Jadi") { return false; }
        s.cariField = QStringLiteral("namaBrgJadi");
        s.sql = QStringList{"Select A.KodeBrgJadi,A.NamaBrgJadi,A.sat1", "From dbbarangjadi A Order by A.kodebrgjadi"};
        s.columns = {col("Kode", 20), col("Nama Barang Jadi", 45), col("Satuan", 10)};
        return true;
    }
    if (documentModes.contains(mode)) {
        s.cariField = QStringLiteral("NoBukti");
        s.sql = QStringList{monthDocumentSql(mode)};
        s.params = {MyBulan.toInt(), MyTahun.toInt()};
        s.columns = monthDocumentColumns(mode);
        s.rowSelect = false;
        return true;
    }
    if (rangeTables().contains(mode)) {
        const QString table = rangeTables()[mode];
        s.cariField = QStringLiteral("NoBukti");
        if (mode <= 201) {
            s.sql = QStringList{"Select A.Nobukti,A.tanggal,A.KodeCust,B.namaCust,B.Alamat",
                                QStringLiteral("from %1 a,dbCustomer b").arg(table), "where a.kodecust=b.kodecust "};
        } else if (mode <= 203) {
            s.sql = QStringList{"Select A.Nobukti,A.tanggal,A.KodeSupp,B.namaSupp,B.Alamat",
                                QStringLiteral("from %1 a,dbSupplier b").arg(table), "where a.kodeSupp=b.kodeSupp "};
        } else {
            s.sql = QStringList{"Select A.Nobukti,A.tanggal", QStringLiteral("from %1 a").arg(table), "where a.nobukti=a.nobukti"};
        }
        if (mode <= 203) {
            if (PilihTipe == 0) { s.sql << "and a.tipe ='T'"; }
            if (PilihTipe == 1) { s.sql << "and a.tipe ='K'"; }
            if (PilihPPN == 0) { s.sql << "and (a.ppn ='+' or a.ppn ='I')"; }
            if (PilihPPN == 1) { s.sql << "and a.ppn =''"; }
        }
        // The last day counts whole, whatever time of day a document carries.
        const QVariant last = TglAkhir.isValid() ? QVariant(TglAkhir.endOfDay()) : QVariant(TglAkhir);
        if (PerGudang) {
            s.sql << "and a.Kodegdg =:0" << " and a.Nobukti like :1 and a.tanggal>=:2 and a.tanggal<=:3 order by A.NoBukti";
            s.params = {KodeGdg, CariText + u'%', TglAwal, last};
        } else {
            s.sql << " and a.Nobukti like :0 and a.tanggal>=:1 and a.tanggal<=:2 order by A.NoBukti";
            s.params = {CariText + u'%', TglAwal, last};
        }
        s.columns = rangeColumns(mode);
        return true;
    }
    switch (mode) {
    case 4:
        s.cariField = QStringLiteral("NamaCust");
        s.sql = QStringList{"Select A.KodeCust,A.NamaCust,A.Alamat,A.Kota from dbCustomer A where ((A.kodeCust like :0)"
                            "or(A.namaCust like :1)) Order by KOdeCust"};
        s.params = {search, search};
        s.columns = {col("Kode", 10), col("Nama Customer", 25), col("Alamat", 35), col("Kota", 15)};
        return true;
    case 5:
        s.cariField = QStringLiteral("NamaSupp");
        s.sql = QStringList{"Select A.KodeSupp,A.NamaSupp,A.Alamat,A.Kota from dbSupplier A where ((A.kodeSupp like :0)"
                            "or(A.namaSupp like :1)) Order by KodeSupp"};
        s.params = {search, search};
        s.columns = {col("Kode", 10), col("Nama Supplier", 25), col("Alamat", 35), col("Kota", 15)};
        return true;
    case 41:
        s.cariField = QStringLiteral("NamaController");
        s.sql = QStringList{"Select A.KodeController,A.NamaController from dbController A where ((A.kodeController like :0)"
                            "or(A.namaController like :1)) Order by KodeController"};
        s.params = {search, search};
        s.columns = {col("Kode", 10), col("Nama Controller", 25)};
        return true;
    case 22:
        s.cariField = QStringLiteral("namabrgjadi");
        s.sql = QStringList{QStringLiteral("select a.kodebrgjadi, ")
                            + kindCase("d.NAMABRG", "c.NamaBrgRakit1", "b.NamaBrgJadi", "namabrgjadi")
                            + QStringLiteral(", a.jenisbrg,a.qnt,a.satuan,a.harga, ((a.Qnt*a.Harga)-(a.Qnt*a.DiscRp)) As Total "
                                             "from dbjualdet a "
                                             "left outer join dbbarangjadi b on a.kodebrgjadi=b.kodebrgjadi "
                                             "left outer join dbbarangrakit1 c on a.kodebrgjadi=c.kodeBrgRakit1 "
                                             "left outer join dbbarang d on a.kodebrgjadi=d.kodebrg "
                                             "where a.nobukti=:0 order by a.urut,a.kodebrgjadi")};
        s.params = {Param1};
        s.columns = {col("Kode", 25), col("Nama Barang", 45), col("Jenis Barang", 18), col("Quantity", 13, ",0."),
                     col("Satuan", 10), col("Harga", 18, ",0.00"), col("Jumlah", 20, ",0.00")};
        return true;
    case 38:
        s.cariField = QStringLiteral("namaBrg");
        s.sql = QStringList{"Select A.KodeBrg,B.NamaBrg,A.Qnt,A.Satuan,A.Harga from dbBelidet A,dbBarang B where "
                            "A.Kodebrg=B.KOdebrg and A.NoBukti=:0 and ((B.KodeBrg like :1) or (B.NamaBrg like :2))  "
                            "order by A.KodeBrg "};
        s.params = {Param1, search, search};
        s.columns = {col("Kode", 20), col("Nama Barang", 45), col("Qnt", 3), col("Satuan", 5), col("Harga", 3)};
        return true;
    case 390:
        s.cariField = QStringLiteral("namaBrgjadi");
        s.sql = QStringList{QStringLiteral("Select A.KodeBrgjadi, ")
                            + kindCase("C.NAMABRG", "D.NamaBrgRakit1", "B.NamaBrgJadi", "namabrgjadi")
                            + QStringLiteral(", A.Qnt,A.Satuan,A.harga,A.jenisBrg from dbJualdet A "
                                             "left outer join dbBarangjadi B on A.Kodebrgjadi=B.Kodebrgjadi "
                                             "left outer join dbbarang C on a.kodebrgjadi=C.kodebrg "
                                             "left outer join dbbarangrakit1 D on a.kodebrgjadi=D.kodebrgrakit1 "
                                             "where A.NoBukti=:0 order by A.KodeBrgjadi ")};
        s.params = {Param1};
        s.columns = {col("Kode", 30), col("Nama Barang", 45), col("Qnt", 10), col("Satuan", 8), col("Harga", 14),
                     col("Jenis Barang", 20)};
        return true;
    case 303:
        s.cariField = QStringLiteral("NoBukti");
        s.sql = openOrdersSql();
        s.params = {Param1};
        s.columns = {col("No bukti", 20), col("Tanggal", 10), col("Customer", 30), col("Nama Barang", 30), col("Qnt", 10)};
        return true;
    case 304:
        s.cariField = QStringLiteral("namabrgjadi");
        s.sql = orderLinesSql();
        s.params = {Param1};
        s.columns = {col("Kode", 25), col("Nama Barang", 45), col("Jenis Barang", 18), col("Harga AVG", 6, ",0."),
                     col("Satuan", 8), col("Harga SO", 10, ",0."), col("Qnt", 6), col("Terima", 6), col("Sisa", 6)};
        return true;
    case 51:
        s.cariField = QStringLiteral("NoBukti");
        s.sql = QStringList{"Select A.Nobukti,A.tanggal,A.Kodecust,B.namacust,B.Alamat from dbjual a,dbcustomer b "
                            "where a.kodecust=b.kodecust and a.Nobukti like :0 and a.kodecust=:1 order by A.NoBukti"};
        s.params = {search, Param1};
        s.columns = {col("No Bukti", 20), col("Tanggal", 10), col("Kode", 10), col("Nama Customer", 30), col("Alamat", 40)};
        return true;
    case 52:
        s.cariField = QStringLiteral("NoBukti");
        s.sql = QStringList{"Select A.Nobukti,A.tanggal,A.nofaktur,A.Kodesupp,B.namasupp,B.Alamat from dbbeli a,dbsupplier b "
                            "where a.kodesupp=b.kodeSupp and a.Nobukti like :0 and a.kodesupp=:1 order by A.NoBukti"};
        s.params = {search, Param1};
        s.columns = {col("No Bukti", 20), col("Tanggal", 10), col("No Faktur", 20), col("Kode", 10),
                     col("Nama Supplier", 30), col("Alamat", 40)};
        return true;
    case 670: case 671: {
        const bool sales = mode == 670;
        // The number of rows is bound as an integer, never joined into the text.
        s.sql = QStringList{sales ? QStringLiteral(
                                        "select a.kodebrgjadi,b.namabrgjadi,c.tanggal,max(a.harga)as harga from dbjualdet a "
                                        "left outer join dbbarangjadi b on a.kodebrgjadi=b.kodebrgjadi "
                                        "left outer join dbjual c on a.nobukti=c.nobukti "
                                        "where a.kodebrgjadi=:0 and c.kodecust=:1 "
                                        "group by a.kodebrgjadi,b.namabrgjadi,c.tanggal order by c.tanggal desc LIMIT :2")
                                  : QStringLiteral(
                                        "select a.kodebrg,b.namabrg,c.tanggal,max(a.harga)as harga from dbbelidet a "
                                        "left outer join dbbarang b on a.kodebrg=b.kodebrg "
                                        "left outer join dbbeli c on a.nobukti=c.nobukti "
                                        "where a.kodebrg=:0 and c.kodeSupp=:1 "
                                        "group by a.kodebrg,b.namabrg,c.tanggal order by c.tanggal desc LIMIT :2")};
        s.params = {KodeBarang, KodeRelasi, std::max(0, JumlahData.trimmed().toInt())};
        s.columns = {col("Kode Barang", 20), col("Nama Barang", 40), col("Tanggal", 10, "dd/mm/yyyy"), col("Harga", 18, ",0.00")};
        s.caption = JumlahData + QStringLiteral(" Harga Barang Terakhir");
        return true;
    }
    }
    return false;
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
    connect(GridBrows, &DataGrid::rowActivated, this, &QDialog::accept);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(BatalBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(RefreshBtn, &QPushButton::clicked, this, &TFrBrows::RefreshClick);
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
    ModeSetup setup;
    m_loaded = setupMode(BrowsMode, setup);
    if (!m_loaded) {
        QuBrows.close();
        GridBrows->refresh();
        if (BrowsMode == 502) {
            Messages::warning(QStringLiteral("Jenis Barang \"%1\" tidak dikenal, tidak ada data yang bisa dipilih !").arg(JenisBrg));
        } else {
            Messages::warning(QStringLiteral("Daftar pencarian nomor %1 tidak tersedia !").arg(BrowsMode));
        }
        return false;
    }
    applySetup(setup);
    Label1->setText(QStringLiteral("Cari Data Berdasarkan [ ") + columnLabel(0) + QStringLiteral(" ]"));
    if (CariField.isEmpty() && QuBrows.fieldCount() > 0) { CariField = QuBrows.fieldNames().first(); }
    if (EditBrows->text() == CariText) {
        EditBrowsChange(CariText);
    } else {
        EditBrows->setText(CariText);
    }
    return true;
}

void TFrBrows::applySetup(const ModeSetup &setup)
{
    CariField = setup.cariField;
    setWindowTitle(setup.caption);
    QuBrows.close();
    QuBrows.clear();
    QuBrows.setFilter(QString());
    QuBrows.setSort(QString());
    for (const QString &line : setup.sql) { QuBrows.add(line); }
    for (int i = 0; i < setup.params.size(); ++i) { QuBrows.setParam(i, setup.params[i]); }
    QuBrows.open();
    // Titles and widths go to the columns of the result in order.
    QList<GridColumn> columns = setup.columns;
    const QStringList fields = QuBrows.fieldNames();
    columns.resize(std::min(columns.size(), fields.size()));
    for (int i = 0; i < columns.size(); ++i) { columns[i].field = fields[i]; }
    GridBrows->setColumns(columns);
    GridBrows->table()->setSelectionBehavior(setup.rowSelect ? QAbstractItemView::SelectRows
                                                             : QAbstractItemView::SelectItems);
    QuBrows.first();
    GridBrows->refresh();
    fitWidth();
}

void TFrBrows::fitWidth()
{
    QTableView *table = GridBrows->table();
    const int needed = GridBrows->columnsWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4
                       + 2 * table->frameWidth();
    const QScreen *screen = this->screen();
    int allowed = (screen ? screen->availableGeometry().width() : 1024) - 40;
    if (LebarMaks > 0) { allowed = std::min(allowed, LebarMaks); }
    LebarMaks = allowed;
    const int width = std::clamp(needed, 3, std::max(3, allowed));
    table->setHorizontalScrollBarPolicy(width >= needed ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    GridBrows->setFixedWidth(width);
    EditBrows->setFixedWidth(width);
    resize(width + 30, height());
}

QString TFrBrows::columnLabel(int column) const
{
    return column < GridBrows->columns().size() ? GridBrows->columns()[column].title : QString();
}

void TFrBrows::EditBrowsChange(const QString &text)
{
    if (!QuBrows.isActive()) { return; }
    if (text.isEmpty()) {
        QuBrows.setFilter(QString());
        QuBrows.first();
        GridBrows->refresh();
        return;
    }
    // Dates cannot be searched as text.
    if (CariField.toUpper() == u"TANGGAL") { return; }
    QString pattern = u'%' + text + u'%';
    pattern.replace(u'\'', QStringLiteral("''"));
    try {
        QuBrows.setFilter(QString());
        QuBrows.setFilter(CariField + QStringLiteral(" LIKE '") + pattern + u'\'');
    } catch (const DbError &e) {
        Messages::error(e.text());
    }
    QuBrows.first();
    GridBrows->refresh();
}

void TFrBrows::GridTitleClick(int column, const QString &field)
{
    CariField = field;
    Label1->setText(QStringLiteral("Cari Data Berdasarkan [ ") + columnLabel(column) + QStringLiteral(" ]"));
    QuBrows.setSort(field + QStringLiteral(" ASC"));
    QuBrows.first();
    GridBrows->refresh();
    EditBrows->setFocus();
}

void TFrBrows::RefreshClick()
{
    const QSignalBlocker quiet(EditBrows);
    EditBrows->clear();
    CariText.clear();
    LoadMode();
    EditBrows->setFocus();
}

bool TFrBrows::previewKey(QKeyEvent *event)
{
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
        if (focusWidget() == EditBrows) { return GridBrows->forwardNavigationKey(event); }
        return false;
    default:
        return false;
    }
}

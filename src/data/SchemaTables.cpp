#include "data/SchemaTables.h"

namespace SchemaTables {
namespace {

using K = ColumnKind;
using Columns = std::vector<Column>;

constexpr int DefaultTextWidth = 20;

Column text(const QString &name, int width = DefaultTextWidth) { return {name, K::Text, width, false, {}}; }
Column dateTime(const QString &name) { return {name, K::DateTime, 0, false, {}}; }
// Amounts, counts and flags start at zero so that a row written with only some values adds up.
Column dec(const QString &name) { return {name, K::Decimal, 0, false, QStringLiteral("0")}; }
Column integer(const QString &name) { return {name, K::Integer, 0, false, QStringLiteral("0")}; }
Column smallInt(const QString &name) { return {name, K::SmallInt, 0, false, QStringLiteral("0")}; }
Column bit(const QString &name) { return {name, K::Bit, 0, false, QStringLiteral("0")}; }
// Text that a new row (and an existing row, when the column is added) starts with.
Column textWithDefault(const QString &name, int width, const char *value)
{
    return {name, K::Text, width, false, QStringLiteral("'%1'").arg(QLatin1String(value))};
}
// Stock figures are summed by the procedures: never null.
Column stockFigure(const QString &name) { return {name, K::Decimal, 0, true, QStringLiteral("0")}; }

Columns operator+(Columns a, const Columns &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- system tables -----------------------------------------------------------------------

// koneksi1..5 name, address, city, telephone and signatory; koneksi6..8 the bank account a
// customer pays into: bank, account number and account holder.
Table koneksi()
{
    Columns cols;
    for (int i = 0; i <= 5; ++i)
        cols.push_back(text(QStringLiteral("koneksi%1").arg(i)));
    return {"dbkoneksi", cols + Columns{text("koneksi6", 50), text("koneksi7", 30), text("koneksi8", 80)}, {}, {}};
}

std::vector<Table> systemTables()
{
    return {
        koneksi(),
        {"dbFlpass",
         {text("UserID"), text("UID", 255), text("Mode"), integer("Tingkat")},
         {"UserID"}, {}},
        {"dbFlmenu",
         {text("USERID"), integer("L0"), text("L1", 10), text("CAPTION", 50), smallInt("ACCESS"),
          bit("HASACCESS")},
         {"USERID", "L1", "CAPTION"}, {}},
        {"dbPeriode", {text("pemakai"), text("Bulan", 2), text("Tahun", 4)}, {"pemakai"}, {}},
        {"dbLockPeriode", {text("Bulan", 2), text("Tahun", 4)}, {"Bulan", "Tahun"}, {}},
        {"dbnomor",
         {text("tipe"), text("ppn"), text("nomor"), integer("bulan"), integer("tahun")},
         {"tipe", "ppn", "bulan", "tahun"}, {}},
        // A reservation counts while the session that wrote it (sesi) is open; stasiun is the
        // workstation it runs on.
        {"dbNOMORPK", {text("tipe"), text("NoBukti"), text("pemakai"), text("stasiun", 60), text("sesi", 60)},
         {"tipe", "NoBukti"}, {{"pemakai"}}},
        // The session that last wrote a document's lines, and who that was.
        {"dbNOMORPENULIS", {text("tipe"), text("NoBukti"), text("pemakai"), text("stasiun", 60), text("sesi", 60)},
         {"tipe", "NoBukti"}, {}},
        {"dbparameterPPN",
         {text("namaprsh", 80), text("alamat", 100), text("npwp", 40),
          text("namapenandatangan", 80), text("kotapenandatangan", 60),
          text("nourutpajakdepan", 30), text("nourutpajakbelakang", 20),
          // The firm's NPWP as the tax office's import takes it (16 digits) and its place of business.
          text("NPWP16", 16), textWithDefault("TKU", 6, "000000")},
         {}, {}},
        // The firm's units and the tax office's unit codes (UM.0001..UM.0039) for tax invoices.
        {"dbSatuanPajak", {text("Satuan", 5), text("KodeSatuan", 7)}, {"Satuan"}, {}},
        // The last tax-invoice serial given in each number series.
        {"dbNoPPNSeri", {text("depan", 30), text("belakang", 20), integer("terakhir")}, {"depan", "belakang"}, {}},
        // Tax-invoice serials given up when their sale lost its VAT: void, never given again.
        {"dbNoPPNBatal", {text("depan", 30), text("belakang", 20), integer("noppn"), text("nobukti", 20), dateTime("dibatalkan")},
         {"depan", "belakang", "noppn"}, {}},
        // Every approval a supervisor gave: who approved what (a subject, the document's type and
        // number) for whom, when and at which workstation. The program only adds rows.
        {"dbPersetujuan",
         {{"id", K::Serial, 0, false, {}}, dateTime("Tanggal"), text("Penyetuju"), text("Pemakai"),
          text("Perihal", 50), text("Tipe", 5), text("NoBukti"), text("Komputer", 60)},
         {"id"}, {{"Tanggal"}}},
        // VAT by date: the rate and the share of the price taxed for ordinary goods (DppPembilang /
        // DppPenyebut, 11/12 from 2025) from Mulai until the next row.
        {"dbAturanPPN", {dateTime("Mulai"), dec("Tarif"), integer("DppPembilang"), integer("DppPenyebut"), text("Keterangan", 100)},
         {"Mulai"}, {}},
        // One row: when the database was last backed up (null until the first backup), when it was
        // made or got this table, and after how many days leaving the program reminds SA of the
        // next backup.
        {"dbBackup", {dateTime("TglBackup"), dateTime("TglMulai"), {"HariIngat", K::Integer, 0, true, QStringLiteral("7")}}, {}, {}},
        // The change history: one row per change, who, where, when, what and its values before and
        // after. Workstations only add rows. Every line save adds one, so it carries only the indexes
        // its list needs most: the date range (always given) and a document's history.
        {"dbRiwayat",
         {{"id", K::Serial, 0, false, {}}, dateTime("Tanggal"), text("Pemakai"), text("Komputer", 60), text("Aksi"),
          text("Tabel", 40), text("NoBukti"), integer("Urut"), text("KodeBrg"), text("KodePartner"), text("Kunci", 100),
          text("Sebelum", 8000), text("Sesudah", 8000)},
         {"id"}, {{"Tanggal"}, {"NoBukti"}}},
        {"dbGudang", {text("KodeGdg", 3)}, {"KodeGdg"}, {}},
        {"dbValas", {text("KodeVls", 3), dec("Kurs")}, {"KodeVls"}, {}},
    };
}

// ---- partners and classification ---------------------------------------------------------

Columns contactColumns()
{
    return {text("Alamat", 255), text("Kota", 100), text("Telpon", 100), text("Fax", 100)};
}

// The buyer's identity for tax invoices: its kind (NPWP, NIK, PASPOR, LAIN) and number, its place
// of business, e-mail and country, and the transaction code its sales take by default with the
// additional-info and facility codes that codes 07 and 08 need. NPWP above stays as typed.
Columns buyerTaxColumns()
{
    return {text("JenisID", 6), text("NoID", 20), textWithDefault("TKU", 6, "000000"), text("Email", 100),
            textWithDefault("KodeNegara", 3, "IDN"), textWithDefault("KodeTransaksi", 2, "04"), text("InfoTambahan", 20),
            text("KodeFasilitas", 20)};
}

std::vector<Table> partnerTables()
{
    return {
        {"dbCustomer",
         Columns{text("KodeCust"), text("NamaCust", 255)} + contactColumns()
             + Columns{text("NPWP", 40), integer("JatuhTempo"), dec("Plafond")} + buyerTaxColumns(),
         {"KodeCust"}, {}},
        {"dbSupplier", Columns{text("KodeSupp"), text("NamaSupp", 255)} + contactColumns(),
         {"KodeSupp"}, {}},
        {"dbController",
         Columns{text("KodeController"), text("NamaController", 255)} + contactColumns(),
         {"KodeController"}, {}},
        {"dbGroup", {text("KodeGrp"), text("NamaGrp", 100)}, {"KodeGrp"}, {}},
        {"dbSubGroup", {text("KodeSubGrp"), text("NamaSubGrp", 100), integer("Kategori")},
         {"KodeSubGrp"}, {}},
    };
}

// ---- items and bills of materials --------------------------------------------------------

Columns averagePriceColumns()
{
    return {smallInt("CEK"), dec("HrgAvg"), dateTime("TglAvg"), smallInt("BulanAvg"),
            integer("TahunAvg")};
}

// What a tax invoice says of an item: goods (A) or a service (B), and the tax office's
// goods/services code (000000 while unknown).
Columns itemTaxColumns()
{
    return {textWithDefault("JenisPajak", 1, "A"), textWithDefault("KodePajak", 6, "000000")};
}

Table basicItems()
{
    Column isi1 = dec("Isi1");
    isi1.defaultValue = QStringLiteral("1");   // the base unit holds one base unit
    return {"dbBarang",
            Columns{text("KodeBrg"), text("NamaBrg", 40), text("KodeGrp"), text("KodeSubGrp"),
                    text("Sat_1", 5), text("Sat_2", 5), text("Sat_3", 5), isi1, dec("Isi2"),
                    dec("Isi3"), dec("HrgBeli_1"), dec("HrgBeli_2"), dec("HrgBeli_3"),
                    dec("HrgJual_1"), dec("HrgJual_2"), dec("HrgJual_3"), dec("HrgJLMin_1"),
                    dec("HrgJLMin_2"), dec("QntMin"), dec("QntMax"), dateTime("TglInput"),
                    dateTime("TglBeli"), text("Pemakai", 10), text("Perkiraan", 15),
                    text("Lokasi"), integer("Aktif"), integer("Jasa"), integer("Kategori"),
                    dec("DiskonToko"), dec("Beli1"), dec("Beli2"), dec("QntAwl"), dec("RpAwl"),
                    text("FlagKrm", 1), smallInt("Mewah")}
                + averagePriceColumns() + itemTaxColumns(),
            {"KodeBrg"}, {}};
}

// Assembled and finished items share one layout; `suffix` is "Rakit1", "Rakit2" or "Jadi".
Table madeItems(const QString &suffix)
{
    const QString code = QStringLiteral("KodeBrg") + suffix;
    const QString name = QStringLiteral("NamaBrg") + suffix;
    return {QStringLiteral("dbBarang") + suffix,
            Columns{text(code), text(name, 100), text("Sat1", 50),
                    dec("HrgBeli_1"), dec("HrgJual_1"), integer("Aktif"), dateTime("TglInput"),
                    text("IDUser", 100), smallInt("Mewah")}
                + averagePriceColumns() + itemTaxColumns(),
            {code}, {}};
}

Table billOfMaterials(const QString &suffix)
{
    const QString owner = QStringLiteral("KodeBrg") + suffix;
    return {QStringLiteral("dbBarang") + suffix + QStringLiteral("det"),
            {text(owner), text("KodeBrg"), text("TipeKodeBrg"), dec("Qnt"),
             dec("HRGBELI_1"), dec("HRGJUAL_1"), text("isSave", 1), dateTime("TglInput"),
             text("IDUser", 100)},
            {owner, "KodeBrg"},
            {{"KodeBrg"}}};
}

std::vector<Table> itemTables()
{
    std::vector<Table> result{basicItems()};
    for (const char *suffix : {"Rakit1", "Rakit2", "Jadi"})
        result.push_back(madeItems(QString::fromLatin1(suffix)));
    for (const char *suffix : {"Jadi", "Rakit1", "Rakit2"})
        result.push_back(billOfMaterials(QString::fromLatin1(suffix)));
    return result;
}

// ---- documents ---------------------------------------------------------------------------

// Header columns of sales without the partner; purchases, returns, orders and production
// carry the same set, each with its own additions.
Columns documentHeaderColumns()
{
    return {text("KodeGdg", 3), text("NoSO"), text("Tipe", 1), smallInt("Hari"), dec("Disc"),
            text("Keterangan", 40), text("PPn", 1), text("KodeVls", 3), dec("Kurs"),
            dec("Brutto"), dec("DPP"), dec("PPnRp"), dec("Diskon"), text("NoSjln"),
            dateTime("TglTerima"), dateTime("TglFpj"), text("NoSeri", 40), text("BulanFpj", 10),
            text("KodeSls", 10), text("Batal", 1), text("Model", 3), text("FlagKrm", 1),
            integer("Tutup")};
}

Columns documentLineColumns(const QString &itemCode)
{
    return {text("NoBukti"), integer("Urut"), text(itemCode), text("JenisBrg", 50),
            dec("Qnt"), text("Satuan", 5), smallInt("NoSat"), dec("Isi"), dec("Harga"),
            dec("DiscP"), dec("DiscRp"), dec("HPP"), dec("Ongkos"), dec("Lain2"),
            text("FlagKrm", 1), text("Perkiraan"), text("HargaCustom", 1), dateTime("TglInput"),
            text("Pemakai", 10)};
}

Columns correctionLineColumns(const QString &itemCode)
{
    return {text("NoBukti"), integer("Urut"), text(itemCode), text("Satuan", 5),
            smallInt("NoSat"), dec("Isi"), dec("Harga"), dec("HPP"), dec("QntIn"),
            dec("QntOut"), dateTime("TglInput"), text("Pemakai", 10)};
}

// What a stock line applied, so that an edit or delete takes back exactly that whatever changed
// since: the warehouse and month its stock moved in and, for a line that brings its own value
// into stock (purchases, production), that value. Null on lines that move no stock.
Columns stockRecordColumns()
{
    return {text("StokGdg", 3), {"StokBulan", K::SmallInt, 0, false, {}}, {"StokTahun", K::Integer, 0, false, {}},
            {"StokNilai", K::Decimal, 0, false, {}}};
}

// Signs and sizes of what a document holds, kept by the database too.
const QStringList TradingHeaderChecks{"Disc >= 0 and Disc <= 100"};
const QStringList TradingLineChecks{"Qnt > 0", "Isi > 0", "Harga >= 0", "DiscP >= 0 and DiscP <= 100",
                                    "DiscRp >= 0 and DiscRp <= Harga"};
const QStringList CorrectionLineChecks{"QntIn >= 0", "QntOut >= 0", "Isi > 0", "Harga >= 0"};

Table header(const QString &name, const QString &partner, const Columns &columns, const QStringList &checks = {})
{
    std::vector<QStringList> indexes{{"Tanggal"}};
    if (!partner.isEmpty())
        indexes.insert(indexes.begin(), QStringList{partner});
    return {name, columns, {"NoBukti"}, indexes, checks};
}

Table lines(const QString &name, const QString &itemCode, const Columns &columns, const QStringList &checks)
{
    return {name, columns, {"NoBukti", "Urut"}, {{itemCode}}, checks};
}

// The VAT rule a trading document was made with (see dbAturanPPN) and its other tax base.
Columns vatRuleColumns()
{
    return {dec("TarifPPN"), integer("DppPembilang"), integer("DppPenyebut"), dec("DPPLain")};
}

struct TradingDocument {
    const char *header;
    const char *lines;
    const char *itemCode;
    const char *partner;
    Columns extra;   // besides the common header columns
    bool movesStock = true;
};

std::vector<Table> tradingDocuments()
{
    const std::vector<TradingDocument> documents{
        {"dbJual", "dbJualDet", "KodeBrgJadi", "KodeCust",
         {integer("noppn"), text("nourutpajakdepan", 30), text("nourutpajakbelakang", 20),
          // The number the tax office gave the sale's tax invoice after its upload.
          dec("pembayarank"), text("NoFakturPajak", 30)}},
        {"dbRJual", "dbRJualDet", "KodeBrgJadi", "KodeCust", {text("NoPnj")}},
        {"dbBeli", "dbBeliDet", "KodeBrg", "KodeSupp", {text("NoFaktur")}},
        {"dbRBeli", "dbRBeliDet", "KodeBrg", "KodeSupp", {text("NoPBL")}},
        {"dbSO", "dbSODet", "KodeBrgJadi", "KodeCust", {text("KodeController")}, false},
    };
    std::vector<Table> result;
    for (const TradingDocument &d : documents) {
        const Columns head = Columns{text("NoBukti"), dateTime("Tanggal"), text(d.partner)}
                             + documentHeaderColumns() + d.extra + vatRuleColumns();
        result.push_back(header(d.header, d.partner, head, TradingHeaderChecks));
        // Mewah: the item was luxury goods (VAT on the full price) when the line was entered.
        result.push_back(lines(d.lines, d.itemCode,
                               documentLineColumns(d.itemCode) + (d.movesStock ? stockRecordColumns() : Columns{})
                                   + Columns{smallInt("Mewah")},
                               TradingLineChecks));
    }
    return result;
}

std::vector<Table> productionDocuments()
{
    const std::vector<std::pair<const char *, const char *>> kinds{
        {"dbprdbarangjadi", "KodeBrgJadi"},
        {"dbprdBarangRakit1", "KodeBrgRakit1"},
        {"dbprdBarangRakit2", "KodeBrgRakit2"},
    };
    std::vector<Table> result;
    for (const auto &[name, itemCode] : kinds) {
        const Columns head =
            Columns{text("NoBukti"), dateTime("Tanggal")} + documentHeaderColumns();
        result.push_back(header(name, QString(), head, TradingHeaderChecks));
        result.push_back(lines(QLatin1String(name) + QStringLiteral("Det"), itemCode,
                               documentLineColumns(itemCode) + stockRecordColumns(), TradingLineChecks));
    }
    // What each production line took out of its components' stock: one row per component with
    // its kind (JenisBrg as the line tables name kinds), the base quantity and the value at the
    // component's average of the month. A delete gives back exactly these; the recalculation and
    // a change of a component's average revalue them.
    result.push_back({"dbPrdBahan",
                      {text("TipeDok", 3), text("NoBukti"), integer("Urut"), text("KodeProduk"), text("JenisBrg", 50),
                       text("KodeBrg"), text("KodeGdg", 3), smallInt("Bulan"), integer("Tahun"), dec("Qnt"),
                       dec("Nilai")},
                      {"TipeDok", "NoBukti", "Urut", "JenisBrg", "KodeBrg"},
                      {{"KodeBrg", "JenisBrg"}}});
    return result;
}

std::vector<Table> correctionDocuments()
{
    const std::vector<std::pair<const char *, const char *>> kinds{
        {"dbKoreksi", "KodeBrg"},
        {"dbKoreksiBarangJadi", "KodeBrgJadi"},
        {"dbKoreksiBarangRakit1", "KodeBrgRakit1"},
        {"dbKoreksiBarangRakit2", "KodeBrgRakit2"},
    };
    std::vector<Table> result;
    for (const auto &[name, itemCode] : kinds) {
        const Columns head{text("NoBukti"), dateTime("Tanggal"), text("KodeGdg", 3),
                           text("Keterangan", 100), integer("Tutup")};
        result.push_back(header(name, QString(), head));
        result.push_back(lines(QLatin1String(name) + QStringLiteral("det"), itemCode,
                               correctionLineColumns(itemCode) + stockRecordColumns(), CorrectionLineChecks));
    }
    return result;
}

// ---- stock -------------------------------------------------------------------------------

Columns stockPairs(const QStringList &movements)
{
    Columns cols;
    for (const QString &m : movements) {
        cols.push_back(stockFigure(QStringLiteral("Qnt") + m));
        cols.push_back(stockFigure(QStringLiteral("Hrg") + m));
    }
    return cols;
}

const QStringList &commonMovements()
{
    static const QStringList m{"Awl", "Pbl", "Rpb", "Pnj", "Rpj", "Adi",
                               "Ado", "Tri", "Tro", "Uki", "Uko"};
    return m;
}

Table stock(const QString &name, const QString &itemCode, bool madeKind)
{
    Columns cols{text(itemCode), text("KodeGdg", 3), smallInt("Bulan"), integer("Tahun")};
    cols = cols + stockPairs(commonMovements());
    if (madeKind)
        cols = cols + stockPairs({"Bhn", "Pro", "Biaya", "Nsc", "Nb", "Njb", "Lain"});
    // Every kind keeps the opening stock as the user entered it (XQntAwl/XHrgAwl; FlagAwl 1 when
    // one was entered, and the row's opening is then that, whatever the previous month carries
    // in) and the month's average cost (HrgRata).
    cols = cols + Columns{stockFigure("XQntAwl"), stockFigure("XHrgAwl"), stockFigure("HrgRata"), smallInt("FlagAwl")};
    return {name, cols, {itemCode, "KodeGdg", "Bulan", "Tahun"}, {{"Tahun", "Bulan"}}};
}

std::vector<Table> stockTables()
{
    return {
        stock("dbStock", "KodeBrg", false),
        stock("dbStockBarangJadi", "KodeBrgJadi", true),
        stock("dbStockBarangRakit1", "KodeBrgRakit1", true),
        stock("dbStockBarangRakit2", "KodeBrgRakit2", true),
    };
}

// ---- side records of sales ---------------------------------------------------------------

std::vector<Table> salesSideTables()
{
    return {
        {"dbjualpackinglist",
         {text("nobukti"), integer("urut"), text("kodebrgjadi"), text("jenisbrg", 50),
          text("pack", 50), dec("qnt"), dec("isi"), dec("total"), dec("harga"),
          dateTime("tglinput"), text("pemakai", 10)},
         {"nobukti", "urut"}, {}},
        // One row per payment; `id` tells apart two payments recorded in the same instant.
        // The way of payment and the remarks are kept with the payment they came with.
        {"dbjatuhtempodet",
         {{"id", K::Serial, 0, false, {}}, text("kodecust"), dateTime("tanggal"), dec("pembayaranK"),
          dateTime("tanggalstamp"), text("carabayar"), text("ketcarabayar", 100),
          text("keterangan", 100)},
         {"id"}, {{"kodecust", "tanggalstamp"}}},
        // How each payment was spread: what it gave each sale (`id` the payment, `nobukti` the
        // sale; "-" for the part no open sale took), so that undoing it takes back exactly that.
        {"dbjatuhtempoalokasi",
         {integer("id"), text("nobukti"), dec("jumlah")},
         {"id", "nobukti"}, {{"nobukti"}}},
    };
}

std::vector<Table> allTables()
{
    std::vector<Table> all;
    for (auto part : {systemTables(), partnerTables(), itemTables(), tradingDocuments(),
                      productionDocuments(), correctionDocuments(), stockTables(),
                      salesSideTables()})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

const std::vector<Table> &tables()
{
    static const std::vector<Table> all = allTables();
    return all;
}

const Table *find(const QString &name)
{
    for (const Table &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString checkName(const Table &table, int index)
{
    return QStringLiteral("ck_%1_%2").arg(table.name.toLower()).arg(index + 1);
}

}

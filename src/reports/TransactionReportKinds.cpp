/*
 * Holds the twelve report descriptors, built from shared ordering page lists, code field checks
 * and SQL builders for the document number check. transactionReportKinds gives pointers to the
 * descriptors in table order, which is the order ReportWindows registers them.
 * transactionReportKind finds one descriptor by member, and each window subclass's constructor
 * calls it to get the descriptor it passes to the base window. The descriptors are namespace-scope
 * constants, so the references and pointers handed out stay valid for the whole program.
 */
#include "reports/TransactionReportKinds.h"

#include "reports/FrmReportBeli.h"
#include "reports/FrmReportJual.h"
#include "reports/FrmReportKoreksiBarang.h"
#include "reports/FrmReportKoreksiBarangJadi.h"
#include "reports/FrmReportKoreksiBarangRakit1.h"
#include "reports/FrmReportKoreksiBarangRakit2.h"
#include "reports/FrmReportPrdBarangJadi.h"
#include "reports/FrmReportPrdBarangRakit1.h"
#include "reports/FrmReportPrdBarangRakit2.h"
#include "reports/FrmReportReturBeli.h"
#include "reports/FrmReportReturJual.h"
#include "reports/FrmReportSO.h"

using R = TransactionReport;
using reports::ReportFamily;

namespace {

// One instantiation per window class lets a descriptor's create build the named subclass and
// return it as the base window.
template <typename Window>
TFrTransactionReport *make(QWidget *parent)
{
    return new Window(parent);
}

// ---- ordering pages --------------------------------------------------------------------------

const OrderingPage NoBuktiPage{ReportOrdering::NoBukti, "No Bukti", "Dari No Bukti", "Sampai No Bukti"};
// This page has no labels, and buildPage gives the date ordering no range fields, so its tab stays
// empty.
const OrderingPage TanggalPage{ReportOrdering::Tanggal, "Tanggal"};
// Production and correction windows keep the finished items' labels, whatever kind they list.
const OrderingPage BarangJadiPage{ReportOrdering::Barang, "Barang", "Dari Barang Jadi", "Sampai Barang Jadi"};
// The page order in each list is the tab order, and each show starts on the first tab, which is No
// Bukti.
const OrderingPage CustomerPage{ReportOrdering::Partner, "Customer", "Dari Customer", "Sampai Customer"};
const QList<OrderingPage> SalesPages{NoBuktiPage, BarangJadiPage, CustomerPage, TanggalPage};
// Purchases use their own item and supplier labels, while sales keep the finished item labels.
const QList<OrderingPage> PurchasePages{NoBuktiPage, {ReportOrdering::Barang, "Barang", "Dari Barang", "Sampai Barang"},
                                        {ReportOrdering::Partner, "Supplier", "Dari Supplier", "Sampai Supplier"},
                                        TanggalPage};
// Stock pages have no Partner page, so production and correction descriptors leave partner unset.
const QList<OrderingPage> StockPages{NoBuktiPage, BarangJadiPage, TanggalPage};

// ---- range checks ----------------------------------------------------------------------------

const CodeField BasicItems{.table = "dbBarang", .column = "KodeBrg", .mode = 501};
// Code fields are shared between descriptors. FinishedItems alone serves five of them: sales,
// sales returns, sales orders, finished production and finished correction.
const CodeField FinishedItems{.table = "dbBarangjadi", .column = "KodeBrgjadi", .mode = 502, .kind = "Barang Jadi"};
const CodeField Rakit1Items{.table = "dbBarangRakit1", .column = "KodeBrgRakit1", .mode = 503};
const CodeField Rakit2Items{.table = "dbBarangRakit2", .column = "KodeBrgRakit2", .mode = 504};
const CodeField Customers{.table = "dbCustomer", .column = "KodeCust", .mode = 4};
const CodeField Suppliers{.table = "dbSupplier", .column = "KodeSupp", .mode = 5};

// The document number within the period (:0 the number, :1 and :2 the period).
const QString NumberInPeriod = QStringLiteral(" and a.Nobukti =:0 and a.tanggal>=:1 and a.tanggal<=:2 order by A.NoBukti");

// Returns four lines: select, from, where and the number-and-period tail. For example, "dbJual"
// gives "from dbJual a,dbCustomer b". The where line ends in a space so the tail's leading " and"
// joins cleanly.
QStringList customerDocuments(const char *table)
{
    return {"Select A.Nobukti,A.tanggal,A.KodeCust,B.NamaCust,B.Alamat,A.kodegdg,A.tipe,A.kodevls,A.PPn,A.disc,A.hari,a.nosjln,a.kurs",
            QStringLiteral("from %1 a,dbCustomer b").arg(QLatin1String(table)), "where a.KodeCust=b.KodeCust ", NumberInPeriod};
}

// Same shape as customerDocuments, but joined to the supplier table through KodeSupp.
QStringList supplierDocuments(const char *table)
{
    return {"Select A.Nobukti,A.tanggal,A.KodeSupp,B.NamaSupp,B.Alamat,A.kodegdg,A.tipe,A.kodevls,A.PPn,A.disc,A.hari,a.nosjln,a.kurs",
            QStringLiteral("from %1 a,dbSupplier b").arg(QLatin1String(table)), "where a.KodeSupp=b.KodeSupp ", NumberInPeriod};
}

// "a.nobukti=a.nobukti" is always true. It gives the tail's leading "and" a where clause to attach
// to, since these documents have no partner join.
QStringList productionDocuments(const char *table)
{
    return {"Select A.Nobukti,A.tanggal,A.kodegdg,A.tipe,A.kodevls,A.PPn,A.disc,A.hari,a.nosjln,a.kurs",
            QStringLiteral("from %1 a").arg(QLatin1String(table)), "where a.nobukti=a.nobukti ", NumberInPeriod};
}

// Selects only the number and date, because corrections carry no partner, warehouse or currency
// columns.
QStringList correctionDocuments(const char *table)
{
    return {"Select A.Nobukti,A.tanggal", QStringLiteral("from %1 a").arg(QLatin1String(table)), "where a.nobukti=a.nobukti ",
            NumberInPeriod};
}

// The empty defaults leave the reference field and title blank, as for sales. Sales returns build
// their layout directly because they also need partnerCodeByDate.
reports::TransactionLayoutKind trading(const reports::PartnerTerms &partner, const char *referenceField = "",
                                       const char *referenceTitle = "")
{
    return {.family = ReportFamily::Trading, .partner = partner,
            .reference = {QLatin1String(referenceField), QLatin1String(referenceTitle)}};
}

const reports::TransactionLayoutKind Production{.family = ReportFamily::Production};
const reports::TransactionLayoutKind Correction{.family = ReportFamily::Correction};

// Members must be unique, because transactionReportKind returns the first match. Menu numbers and
// document modes also differ between entries, and documentMode runs from 200 to 211.
const TransactionReportKind kinds[] = {
    {.member = R::Sales,
     .menuNumber = 32,
     .create = make<TFrReportJual>,
     .caption = "Laporan Penjualan",
     .pages = SalesPages,
     .documentCheck = customerDocuments("dbJual"),
     .documentMode = 200,
     .item = FinishedItems,
     .partner = Customers,
     .layout = trading(reports::customerTerms())},
    {.member = R::SalesReturns,
     .menuNumber = 34,
     .create = make<TFrReportReturJual>,
     .caption = "Laporan Retur Penjualan",
     .pages = SalesPages,
     .documentCheck = customerDocuments("dbRJual"),
     .documentMode = 201,
     .item = FinishedItems,
     .partner = Customers,
     .layout = {.family = ReportFamily::Trading, .partner = reports::customerTerms(),
                .reference = {"nopnj", "No Penjualan"}, .partnerCodeByDate = true}},
    {.member = R::Purchases,
     .menuNumber = 31,
     .create = make<TFrReportBeli>,
     .caption = "Laporan Pembelian",
     .pages = PurchasePages,
     .documentCheck = supplierDocuments("dbBeli"),
     .documentMode = 202,
     .item = BasicItems,
     .partner = Suppliers,
     .layout = trading(reports::supplierTerms(), "Nofaktur", "No Faktur")},
    {.member = R::PurchaseReturns,
     .menuNumber = 33,
     .create = make<TFrReportReturBeli>,
     .caption = "Laporan Retur Pembelian",
     .pages = PurchasePages,
     .documentCheck = supplierDocuments("dbRBeli"),
     .documentMode = 203,
     .item = BasicItems,
     .partner = Suppliers,
     .layout = trading(reports::supplierTerms(), "NoPBL", "No Pembelian")},
    {.member = R::ProductionJadi,
     .menuNumber = 35,
     .create = make<TFrReportPrdBarangJadi>,
     .caption = "Laporan Produksi Barang Jadi",
     .pages = StockPages,
     .documentCheck = productionDocuments("dbprdbarangjadi"),
     .documentMode = 204,
     .item = FinishedItems,
     .layout = Production},
    {.member = R::ProductionRakit1,
     .menuNumber = 36,
     .create = make<TFrReportPrdBarangRakit1>,
     .caption = "Laporan Produksi Barang Rakit",
     .pages = StockPages,
     .documentCheck = productionDocuments("dbprdBarangRakit1"),
     .documentMode = 205,
     .item = Rakit1Items,
     .layout = Production},
    {.member = R::ProductionRakit2,
     .menuNumber = 37,
     .create = make<TFrReportPrdBarangRakit2>,
     .caption = "Laporan Produksi Barang Rakit II",
     .pages = StockPages,
     .documentCheck = productionDocuments("dbprdbarangRakit2"),
     .documentMode = 206,
     .item = Rakit2Items,
     .layout = Production},
    {.member = R::CorrectionBasic,
     .menuNumber = 56,
     .create = make<TFrReportKoreksiBarang>,
     .caption = "Laporan Koreksi Barang Dasar",
     .pages = StockPages,
     .documentCheck = correctionDocuments("dbKoreksi"),
     .documentMode = 207,
     .item = BasicItems,
     .layout = Correction},
    {.member = R::CorrectionJadi,
     .menuNumber = 59,
     .create = make<TFrReportKoreksiBarangJadi>,
     .caption = "Laporan Koreksi Barang Jadi",
     .pages = StockPages,
     .documentCheck = correctionDocuments("dbKoreksiBarangJadi"),
     .documentMode = 208,
     .item = FinishedItems,
     .layout = Correction},
    {.member = R::CorrectionRakit1,
     .menuNumber = 57,
     .create = make<TFrReportKoreksiBarangRakit1>,
     .caption = "Laporan Koreksi Barang Rakit",
     .pages = StockPages,
     .documentCheck = correctionDocuments("dbKoreksiBarangRakit1"),
     .documentMode = 209,
     .item = Rakit1Items,
     .layout = Correction},
    {.member = R::CorrectionRakit2,
     .menuNumber = 58,
     .create = make<TFrReportKoreksiBarangRakit2>,
     .caption = "Laporan Koreksi Barang Rakit II",
     .pages = StockPages,
     .documentCheck = correctionDocuments("dbKoreksiBarangRakit2"),
     .documentMode = 210,
     .item = Rakit2Items,
     .layout = Correction},
    {.member = R::SalesOrders,
     .menuNumber = 38,
     .create = make<TFrReportSO>,
     .caption = "Laporan SO",
     .pages = SalesPages + QList<OrderingPage>{{ReportOrdering::Controller, "Controller", "Dari Controller", "Sampai Controller"}},
     .documentCheck = customerDocuments("dbSO"),
     .documentMode = 211,
     .item = FinishedItems,
     .partner = Customers,
     .controller = CodeField{.table = "dbController", .column = "KodeController", .mode = 41},
     .statusChoice = true,
     .layout = {.family = ReportFamily::SalesOrder, .partner = reports::customerTerms()}},
};

}

const QList<const TransactionReportKind *> &transactionReportKinds()
{
    // The list is built once, on the first call; C++ makes this static initialisation thread-safe.
    static const QList<const TransactionReportKind *> all = [] {
        QList<const TransactionReportKind *> list;
        for (const TransactionReportKind &k : kinds) { list.append(&k); }
        return list;
    }();
    return all;
}

const TransactionReportKind &transactionReportKind(TransactionReport member)
{
    const auto &all = transactionReportKinds();
    // Precondition: member has an entry in kinds, because the find_if result is dereferenced
    // without a check against end.
    return **std::find_if(all.begin(), all.end(), [member](const TransactionReportKind *k) { return k->member == member; });
}

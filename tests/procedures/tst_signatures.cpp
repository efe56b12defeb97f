// The calling protocol of the server procedures: every named position the procedures, the windows
// and the tests fill a call by is the position its procedure's signature gives that parameter,
// every position of every signature has a name, and every registered procedure is in the table.
// The report code's ordering prefix reads back as it was written.
#include "data/procedures/Checks.h"
#include "data/procedures/ItemProcedures.h"
#include "data/procedures/LineProcedures.h"
#include "data/procedures/MasterProcedures.h"
#include "data/procedures/OpeningStock.h"
#include "data/procedures/PackingList.h"
#include "data/procedures/PriceList.h"
#include "data/procedures/Procedures.h"
#include "data/procedures/Recalculation.h"
#include "data/procedures/Receivables.h"
#include "data/procedures/ReportProcedures.h"
#include "data/procedures/StockInfo.h"
#include "data/procedures/TaxIdentity.h"
#include "data/procedures/TaxInvoice.h"

#include <QtTest>

// Registers the pointer type with Qt's meta-type system so the data-driven test can hold a
// signature pointer in a column and QFETCH can read it back out of the row.
Q_DECLARE_METATYPE(const ProcSignature *)

namespace {

// A named position and the parameter its procedure has there.
using Named = QList<std::pair<int, QString>>;

// Pairs one procedure signature with the parameter names that callers fill its call by, each tied
// to the position the caller expects. The test checks both sides against each other.
struct Protocol {
    const ProcSignature *signature;
    // Every entry here becomes one row of the position test. Taken together, the entries must
    // cover each position of the signature exactly once.
    Named names;
};

// Builds the parameter layout that every line procedure shares. Only the item-code name and the
// link-number name differ between procedures. For example, sp_Jlr passes "@KodeBrgJadi" and
// "@NoPnj", while sp_Blr passes "@KodeBrg" and "@NoPBL". The names keep the exact spelling and
// case given here, such as "@DiscRP" and "@NOsjln".
Named lineNames(const QString &code, const QString &link)
{
    using namespace LineParam;
    return {{Choice, "@Choice"},   {Kodet, "@Kodet"},         {NoBukti, "@NoBukti"},       {Urut, "@Urut"},
            {KodeBrg, code},       {Qnt, "@Qnt"},             {Satuan, "@Satuan"},         {Nosat, "@Nosat"},
            {Isi, "@Isi1"},        {Harga, "@Harga"},         {DiscP, "@DiscP"},           {DiscRp, "@DiscRP"},
            {TglInput, "@TglInput"}, {Pemakai, "@Pemakai"},   {Tanggal, "@Tanggal"},       {NoSo, "@NoSo"},
            {Keterangan, "@Keterangan"}, {NoLink, link},      {Partner, "@kodeCust"},      {KodeGdg, "@KodeGdg"},
            {KodeVls, "@KodeVls"}, {Ppn, "@ppn"},             {Tipe, "@tipe"},             {Hari, "@hari"},
            {Kurs, "@kurs"},       {Disc, "@disc"},           {Ongkos, "@Ongkos"},         {Lain, "@Lain"},
            {NoSjln, "@NOsjln"},   {TglTerima, "@Tglterima"}, {TglFpj, "@Tglfpj"},         {NoSeri, "@noSeri"},
            {BulanFpj, "@bulanfpj"}, {Perkiraan, "@perkiraan"}, {KodeSls, "@kodesls"},     {HargaCustom, "@HargaCustom"}};
}

// Builds the correction layout. The item-code name is passed in because it is derived per item
// kind from the kind's code column (see the loop in protocols).
Named correctionNames(const QString &code)
{
    using namespace CorrectionParam;
    return {{Choice, "@Choice"},   {NoBukti, "@NoBukti"},   {Urut, "@Urut"},       {KodeBrg, code},
            {Harga, "@Harga"},     {Satuan, "@Satuan"},     {Nosat, "@Nosat"},     {Isi, "@Isi"},
            {TglInput, "@TglInput"}, {Pemakai, "@Pemakai"}, {Tanggal, "@Tanggal"}, {Keterangan, "@Keterangan"},
            {KodeGdg, "@Kodegdg"}, {QntIn, "@qntIn"},       {QntOut, "@qntOut"}};
}

// Appends the suffix only to the made item's code and name. For example, "Rakit1" yields
// "@KodeBrgRakit1" and "@NamaBrgRakit1", while the component stays "@KodeBrg" for every kind.
Named bomNames(const QString &suffix)
{
    using namespace BomParam;
    return {{Mode, "@Mode"},         {KodeBrgMade, "@KodeBrg" + suffix}, {NamaBrgMade, "@NamaBrg" + suffix},
            {Aktif, "@Aktif"},       {KodeBrg, "@KodeBrg"},             {TipeKodeBrg, "@TipeKodeBrg"},
            {Qnt, "@Qnt"},           {IsSave, "@isSave"},               {TglInput, "@tglInput"},
            {IDUser, "@IDUser"},     {HrgBeli1, "@Hrgbeli_1"},          {HrgJual1, "@Hrgjual_1"},
            {TotHrgBeli1, "@totHrgbeli_1"}, {TotHrgJual1, "@totHrgjual_1"}, {Sat1, "@sat1"}};
}

// Builds the 17 positions that customer, supplier and controller share, all under the
// customer-style names such as "@KodeCust". Only the customer form adds payment-term, plafond and
// tax-identity positions, 10 more for 27 in all.
Named partnerNames(bool customer)
{
    using namespace PartnerParam;
    Named names{{Choice, "@Choice"}, {KodeCust, "@KodeCust"}, {NamaCust, "@NamaCust"}, {Alamat, "@Alamat"},
                {Kota, "@Kota"},     {Telpon, "@Telpon"},     {Fax, "@Fax"},           {Person, "@Person"},
                {Rekening, "@Rekening"}, {Negara, "@Negara"}, {NPWP, "@NPWP"},         {Status, "@Status"},
                {Plafon, "@Plafon"}, {Kepada, "@kepada"},     {Att, "@att"},           {Cc, "@cc"},
                {Toleransi, "@Toleransi"}};
    if (customer) {
        // The int() cast and QStringLiteral make the deduced pair exactly Named's element type, so
        // it can be appended to the list.
        names << std::pair{int(JatuhTempo), QStringLiteral("@jatuhtempo")} << std::pair{int(Plafond), QStringLiteral("@plafond")};
        names << Named{{JenisID, "@JenisID"}, {NoID, "@NoID"}, {TKU, "@TKU"}, {Email, "@Email"}, {KodeNegara, "@KodeNegara"},
                       {KodeTransaksi, "@KodeTransaksi"}, {InfoTambahan, "@InfoTambahan"}, {KodeFasilitas, "@KodeFasilitas"}};
    }
    return names;
}

// The argument completes the code and name parameters. For example, "Grp" gives "@KodeGrp" and
// "@NamaGrp", and "SubGrp" gives "@KodeSubGrp" and "@NamaSubGrp".
Named groupNames(const QString &what)
{
    using namespace GroupParam;
    return {{Choice, "@Choice"}, {Kode, "@Kode" + what}, {Nama, "@Nama" + what}};
}

// Builds the five positions of the trading reports. The sixth, "@status", is added only when
// withStatus is true, which protocols passes only for the sales-orders report.
Named tradingReportNames(bool withStatus)
{
    using namespace TradingReportParam;
    Named names{{Urutan, "@Urutan"}, {Tgl1, "@Tgl1"}, {Tgl2, "@Tgl2"}, {Code, "@Code"}, {Code2, "@Code2"}};
    if (withStatus) { names << std::pair{int(Status), QStringLiteral("@status")}; }
    return names;
}

// Builds the layout used by the reports that protocols picks through orderedByCodePrefix, in place
// of the trading layout.
Named stockReportNames()
{
    using namespace StockReportParam;
    return {{Tipe, "@Tipe"}, {Ppn, "@Ppn"}, {Gdg, "@Gdg"}, {Tgl1, "@Tgl1"}, {Tgl2, "@Tgl2"}, {Code, "@Code"}, {Code2, "@Code2"}};
}

// The prepare step has three positions; the per-item step adds "@kodebrg" as a fourth.
Named recalcNames(bool item)
{
    using namespace RecalcParam;
    Named names{{Bulan, "@bulan"}, {Tahun, "@tahun"}, {TipeBrg, "@tipebrg"}};
    if (item) { names << std::pair{int(KodeBrg), QStringLiteral("@kodebrg")}; }
    return names;
}

// Builds the whole table once, on the first call, into a function-local static. Both table-driven
// tests then read the same list.
const QList<Protocol> &protocols()
{
    static const QList<Protocol> all = [] {
        QList<Protocol> p;
        // sp_Jlr takes the shared line layout plus only the item kind, "@JenisBrg".
        // lineProceduresNameWhatTheMembersAdd accordingly expects its extra position to be 0.
        p << Protocol{&spJlr().signature, lineNames("@KodeBrgJadi", "@NoPnj") << std::pair{int(JlrParam::JenisBrg), QStringLiteral("@JenisBrg")}};
        // sp_Blr adds the invoice number as its extra parameter and also takes "@JenisBrg".
        p << Protocol{&spBlr().signature, lineNames("@KodeBrg", "@NoPBL")
                                              << std::pair{int(BlrParam::NoFaktur), QStringLiteral("@noFaktur")}
                                              << std::pair{int(BlrParam::JenisBrg), QStringLiteral("@JenisBrg")}};
        // sp_SO adds the controller code as its extra parameter, after the shared layout, and also
        // takes "@JenisBrg".
        p << Protocol{&spSO().signature, lineNames("@KodeBrgJadi", "@NoPnj")
                                             << std::pair{int(SOParam::KodeController), QStringLiteral("@KodeController")}
                                             << std::pair{int(SOParam::JenisBrg), QStringLiteral("@JenisBrg")}};
        // The production procedures use the bare line layout, which differs only in the made
        // item's code name. This matches the zero extra and jenis positions checked later.
        p << Protocol{&productionProcedure(ItemKind::Jadi).signature, lineNames("@KodeBrgJadi", "@NoPnj")};
        p << Protocol{&productionProcedure(ItemKind::Rakit1).signature, lineNames("@KodeBrgRakit1", "@NoPnj")};
        p << Protocol{&productionProcedure(ItemKind::Rakit2).signature, lineNames("@KodeBrgRakit2", "@NoPnj")};
        // For each of the four item kinds, three procedures are named: correction, opening
        // preparation and quantity setting. They share one item-code name built as "@" plus the
        // kind's code column. Note that opening preparation spells "@bulan"/"@tahun" in lower case
        // while quantity setting uses "@Bulan"/"@Tahun".
        for (ItemKind kind : {ItemKind::Basic, ItemKind::Jadi, ItemKind::Rakit1, ItemKind::Rakit2}) {
            const QString code = QStringLiteral("@") + kindInfo(kind).codeColumn;
            p << Protocol{&correctionSignature(kind), correctionNames(code)};
            p << Protocol{&openingPrepareSignature(kind),
                          {{OpeningPrepareParam::KodeBrg, code}, {OpeningPrepareParam::Bulan, "@bulan"}, {OpeningPrepareParam::Tahun, "@tahun"}}};
            using namespace SetQntParam;
            p << Protocol{&setQntSignature(kind), {{KodeBrg, code}, {Bulan, "@Bulan"}, {Tahun, "@Tahun"}, {QntAwl, "@QntAwl"},
                                                   {HrgAwl, "@HrgAWL"}, {KodeGdg, "@KodeGdg"}}};
        }
        p << Protocol{&applyHeaderSignature(), {{ApplyHeaderParam::Tipe, "@Tipe"}, {ApplyHeaderParam::NoBukti, "@NoBukti"}}};
        {
            using namespace BarangParam;
            // The item master procedure has its own long layout. It mixes "@choice"/"@kodebrg" in
            // lower case with mixed-case names such as "@HrgBeli_1".
            p << Protocol{&barangSignature(),
                          {{Choice, "@choice"},       {KodeBrg, "@kodebrg"},       {NamaBrg, "@namabrg"},     {KodeGrp, "@KodeGrp"},
                           {Sat1, "@Sat_1"},          {Sat2, "@Sat_2"},            {Sat3, "@Sat_3"},          {Isi1, "@Isi1"},
                           {Isi2, "@Isi2"},           {Isi3, "@Isi3"},             {HrgBeli1, "@HrgBeli_1"},  {HrgBeli2, "@HrgBeli_2"},
                           {HrgBeli3, "@HrgBeli_3"},  {HrgJual1, "@HrgJual_1"},    {HrgJual2, "@HrgJual_2"},  {HrgJual3, "@HrgJual_3"},
                           {HrgJLMin1, "@HrgJLMin_1"}, {HrgJLMin2, "@HrgJLMin_2"}, {QntMin, "@QntMin"},       {TglInput, "@TglInput"},
                           {TglBeli, "@TglBeli"},     {Pemakai, "@Pemakai"},       {Perkiraan, "@Perkiraan"}, {Lokasi, "@Lokasi"},
                           {Aktif, "@Aktif"},         {DiskonToko, "@DiskonToko"}, {QntMax, "@QntMax"},       {Kategori, "@Kategori"},
                           {QntAwal, "@QntAwal"},     {RpAwal, "@RpAwal"},         {KodeSubGrp, "@kodesubgrp"}}};
        }
        p << Protocol{&bomSignature(ItemKind::Jadi), bomNames("Jadi")};
        p << Protocol{&bomSignature(ItemKind::Rakit1), bomNames("Rakit1")};
        p << Protocol{&bomSignature(ItemKind::Rakit2), bomNames("Rakit2")};
        // One entry per transaction report. Reports ordered by a code prefix get the stock layout;
        // the others get the trading layout, which includes "@status" only for SalesOrders.
        for (TransactionReport member : transactionReports()) {
            p << Protocol{&transactionReportSignature(member),
                          orderedByCodePrefix(member) ? stockReportNames() : tradingReportNames(member == TransactionReport::SalesOrders)};
        }
        {
            using namespace PriceListParam;
            p << Protocol{&daftarHargaTerakhirSignature(),
                          {{Urutan, "@Urutan"}, {Code1, "@Code1"}, {Code2, "@Code2"}, {Tgl1, "@Tgl1"}, {Tgl2, "@Tgl2"}}};
        }
        p << Protocol{&selectJatuhTempoSignature(), {{SelectJatuhTempoParam::Tanggal, "@Tanggal"}}};
        {
            using namespace JatuhTempoParam;
            p << Protocol{&jatuhTempoSignature(), {{KodeCust, "@kodecust"}, {Tanggal, "@Tanggal"}, {PembayaranK, "@PembayaranK"},
                                                   {Carabayar, "@Carabayar"}, {Ketcarabayar, "@Ketcarabayar"}, {Keterangan, "@Keterangan"}}};
        }
        {
            using namespace UndoJatuhTempoParam;
            p << Protocol{&undoJatuhTempoSignature(), {{KodeCust, "@kodecust"}, {Tanggal, "@Tanggal"}, {Id, "@id"}}};
        }
        {
            using namespace ReportJatuhTempoParam;
            p << Protocol{&reportJatuhTempoSignature(),
                          {{Awal, "@awal"}, {Akhir, "@akhir"}, {AwalCust, "@awalCust"}, {AkhirCust, "@akhirCust"}}};
        }
        // The stock-info procedure names its unit parameter "@nosat" in lower case, unlike
        // "@Nosat" in the line layout.
        p << Protocol{&stockInfoSignature(),
                      {{StockInfoParam::Tahun, "@Tahun"}, {StockInfoParam::Bulan, "@Bulan"}, {StockInfoParam::Nosat, "@nosat"}}};
        p << Protocol{&recalcPrepareSignature(), recalcNames(false)};
        p << Protocol{&recalcItemSignature(), recalcNames(true)};
        {
            using namespace GetNoPpnParam;
            p << Protocol{&getNoPpnSignature(),
                          {{Bulan, "@bulan"}, {Tahun, "@tahun"}, {Tanggal, "@tanggal"}, {NoBukti, "@nobukti"}, {Ppn, "@ppn"}}};
        }
        {
            using namespace ParameterPpnParam;
            p << Protocol{&parameterPpnSignature(),
                          {{NamaPrsh, "@namaprsh"}, {Alamat, "@alamat"}, {Npwp, "@npwp"}, {NamaPenandatangan, "@namapenandatangan"},
                           {KotaPenandatangan, "@kotapenandatangan"}, {NoUrutPajakDepan, "@nourutpajakdepan"},
                           {NoUrutPajakBelakang, "@nourutpajakbelakang"}, {Npwp16, "@npwp16"}, {Tku, "@tku"}}};
        }
        p << Protocol{&noFakturPajakSignature(),
                      {{NoFakturPajakParam::NoBukti, "@nobukti"}, {NoFakturPajakParam::NoFakturPajak, "@nofakturpajak"}}};
        p << Protocol{&TaxIdentity::unitCodeSignature(),
                      {{TaxIdentity::UnitCodeParam::Satuan, "@Satuan"}, {TaxIdentity::UnitCodeParam::KodeSatuan, "@KodeSatuan"}}};
        {
            using namespace TaxIdentity::ItemTaxParam;
            p << Protocol{&TaxIdentity::itemTaxSignature(),
                          {{JenisBrg, "@JenisBrg"}, {Kode, "@Kode"}, {JenisPajak, "@JenisPajak"}, {KodePajak, "@KodePajak"}, {Mewah, "@Mewah"}}};
        }
        // Only the customer procedure gets the extended partner layout. Supplier and controller
        // share the 17 common positions.
        p << Protocol{&spCustomer(), partnerNames(true)};
        p << Protocol{&spSupplier(), partnerNames(false)};
        p << Protocol{&spController(), partnerNames(false)};
        p << Protocol{&spGrp(), groupNames("Grp")};
        p << Protocol{&spSubGrp(), groupNames("SubGrp")};
        // The three quantity checks share a two-position layout and differ only in the item-code
        // name.
        for (const ProcSignature *s : {&cekQntSOSignature(), &cekQntReturJualSignature(), &cekQntReturBeliSignature()}) {
            // The choice is made by address, so "@KodeBrgJadi" goes to the sales-order check only
            // when cekQntSOSignature() hands back the same object on each call.
            const QString item = s == &cekQntSOSignature() ? QStringLiteral("@KodeBrgJadi") : QStringLiteral("@KodeBrg");
            p << Protocol{s, {{CheckParam::NoBukti, "@Nobukti"}, {CheckParam::KodeBrg, item}}};
        }
        p << Protocol{&sisaPlafondSignature(), {{PlafondParam::Tanggal, "@tanggal"}, {PlafondParam::KodeCust, "@kodecust"}}};
        {
            using namespace PackingListParam;
            // The packing-list names are upper case except "@Harga" and "@JenisBrg".
            p << Protocol{&packingListSignature(),
                          {{Choice, "@Choice"}, {NoBukti, "@NOBUKTI"}, {Urut, "@URUT"}, {KodeBrgJadi, "@KODEBRGJADI"},
                           {Pack, "@PACK"}, {Qnt, "@QNT"}, {Isi, "@ISI"}, {Total, "@TOTAL"}, {TglInput, "@TGLINPUT"},
                           {Pemakai, "@PEMAKAI"}, {Harga, "@Harga"}, {JenisBrg, "@JenisBrg"}}};
        }
        return p;
    }();
    return all;
}

} // namespace

class TestSignatures : public QObject {
    Q_OBJECT

private slots:
    // Registers the server procedures before any test slot runs. Procedures::signature and
    // Procedures::signatures in the registration test depend on them.
    void initTestCase() { registerServerProcedures(); }

    void everyNamedPositionIsTheSignaturesPosition_data();
    void everyNamedPositionIsTheSignaturesPosition();
    void everyRegisteredProcedureHasItsNames();
    void lineProceduresNameWhatTheMembersAdd();
    void reportCodeCarriesTheOrdering_data();
    void reportCodeCarriesTheOrdering();
};

// Adds one row per named position, labelled with the procedure name and the parameter. A failure
// then points at the exact parameter whose position drifted.
void TestSignatures::everyNamedPositionIsTheSignaturesPosition_data()
{
    QTest::addColumn<const ProcSignature *>("signature");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("param");
    for (const Protocol &p : protocols()) {
        for (const auto &[position, param] : p.names) {
            QTest::addRow("%s %s", qPrintable(p.signature->name), qPrintable(param)) << p.signature << position << param;
        }
    }
}

// Checks that looking up the name in the signature gives the position the caller fills. This is
// the index each caller writes its value into.
void TestSignatures::everyNamedPositionIsTheSignaturesPosition()
{
    QFETCH(const ProcSignature *, signature);
    QFETCH(int, position);
    QFETCH(QString, param);
    QCOMPARE(signature->position(param), position);
}

// Each signature is named whole, position by position, and the program registers no procedure
// the table leaves out, under the signature the callers use.
void TestSignatures::everyRegisteredProcedureHasItsNames()
{
    // Collects the table's procedure names in lower case. The comparison with the registry is
    // therefore case-insensitive.
    QStringList inTable;
    for (const Protocol &p : protocols()) {
        // Gathers the distinct positions. Fewer distinct positions than names means two names
        // claim the same position.
        QSet<int> named;
        for (const auto &[position, param] : p.names) { named.insert(position); }
        QCOMPARE(named.size(), p.names.size());
        // With no duplicates, equal counts mean every parameter of the signature has a name. The
        // row test separately checks that each named position is the right one.
        QVERIFY2(named.size() == p.signature->params.size(), qPrintable(p.signature->name + " has unnamed positions"));
        // The registry is searched by name. The parameter count is then compared so that the
        // registered signature has the same shape as the one the callers use.
        const ProcSignature *registered = Procedures::signature(p.signature->name);
        QVERIFY2(registered, qPrintable(p.signature->name + " is not registered"));
        QCOMPARE(registered->params.size(), p.signature->params.size());
        inTable << p.signature->name.toLower();
    }
    // Sorting both lists makes the comparison independent of order. A registered procedure missing
    // from the table, or a table entry listed twice, makes the lists differ.
    QStringList registered;
    for (const ProcSignature &s : Procedures::signatures()) { registered << s.name.toLower(); }
    inTable.sort();
    registered.sort();
    QCOMPARE(inTable, registered);
}

// The line procedure objects carry the positions of their extra parameter and their "@JenisBrg"
// parameter. Procedures whose table entry has no such parameter must report 0 there.
void TestSignatures::lineProceduresNameWhatTheMembersAdd()
{
    QCOMPARE(spJlr().jenisPosition, spJlr().signature.position("@JenisBrg"));
    QCOMPARE(spJlr().extraPosition, 0);
    QCOMPARE(spBlr().extraPosition, spBlr().signature.position("@noFaktur"));
    QCOMPARE(spBlr().jenisPosition, spBlr().signature.position("@JenisBrg"));
    QCOMPARE(spSO().extraPosition, spSO().signature.position("@KodeController"));
    QCOMPARE(spSO().jenisPosition, spSO().signature.position("@JenisBrg"));
    for (ItemKind made : {ItemKind::Jadi, ItemKind::Rakit1, ItemKind::Rakit2}) {
        QCOMPARE(productionProcedure(made).extraPosition, 0);
        QCOMPARE(productionProcedure(made).jenisPosition, 0);
    }
}

// Each row gives an ordering, the first code of the range, and the report code expected to carry
// both. The ordering is stored as an int so it fits a test column.
void TestSignatures::reportCodeCarriesTheOrdering_data()
{
    QTest::addColumn<int>("ordering");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("code");
    QTest::newRow("by number from a number") << int(ReportOrdering::NoBukti) << "0000001/01/2024" << "@N@0000001/01/2024";
    QTest::newRow("by item from a code") << int(ReportOrdering::Barang) << "J1" << "@B@J1";
    // The date ordering has no first code, so the report code is the prefix alone.
    QTest::newRow("by date, whose range is the period") << int(ReportOrdering::Tanggal) << "" << "@X@";
}

// Checks the round trip. reportCode builds the prefixed code, and orderingOfReportCode must return
// the same ordering and the same first code from it.
void TestSignatures::reportCodeCarriesTheOrdering()
{
    QFETCH(int, ordering);
    QFETCH(QString, first);
    QFETCH(QString, code);
    QCOMPARE(reportCode(ordering, first), code);
    const auto read = orderingOfReportCode(code);
    QVERIFY(read);
    QCOMPARE(read->first, ordering);
    QCOMPARE(read->second, first);
    // The lower-cased code must still give the ordering. Only the ordering is compared, since
    // lowering also changes letters in the first code.
    QCOMPARE(orderingOfReportCode(code.toLower())->first, ordering);   // the prefix in any case
    // A string without the prefix must not parse. When the first code is empty, "X" is used
    // instead so the probe is still a non-empty string.
    QVERIFY(!orderingOfReportCode(first.isEmpty() ? QStringLiteral("X") : first));
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSignatures)
#include "tst_signatures.moc"

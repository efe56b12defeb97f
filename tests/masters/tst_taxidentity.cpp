// The tax identity of buyers, items and units: the checks every entry goes through, and the
// procedures that store them normalised or refuse them.
#include "data/procedures/MasterProcedures.h"
#include "data/procedures/TaxIdentity.h"
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace StockTest;
using namespace TaxIdentity;

using TaxFields = QMap<int, QString>;   // Sp_Customer's tax parameters by position

namespace {

// Sp_Customer 'I' of customer C9 with the tax fields given by parameter position.
void insertCustomer(const TaxFields &tax)
{
    using namespace PartnerParam;
    // Sets the three fields every insert needs; the tax fields then go in by the parameter
    // positions used as the map keys.
    StoredProc sp(db(), spCustomer());
    sp.setParam(Choice, QStringLiteral("I"));
    sp.setParam(KodeCust, QStringLiteral("C9"));
    sp.setParam(NamaCust, QStringLiteral("Toko Sembilan"));
    // QMap iterates in key order, so the parameters are set in ascending position and each
    // position only once.
    for (auto it = tax.begin(); it != tax.end(); ++it) { sp.setParam(it.key(), it.value()); }
    sp.execProc();
}

QString storedTaxFields()
{
    // A refused insert leaves no row for C9, and that shows as "(none)".
    const Query q = open("select JenisID, NoID, TKU, KodeNegara, KodeTransaksi from dbCustomer where KodeCust='C9'");
    if (q.isEmpty()) { return QStringLiteral("(none)"); }
    QStringList out;
    // Joined with single spaces, so empty columns leave runs of spaces. With no identity, the two
    // empty leading fields give "  000000 IDN 04".
    for (int i = 0; i < 5; ++i) { out << q.field(i).asString(); }
    return out.join(u' ');
}

} // namespace

class TstTaxIdentity : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init() { TestDb::fresh(); }
    void cleanupTestCase() { TestDb::release(); }

    void checks_data();
    void checks();
    void customerStoredNormalisedOrRefused_data();
    void customerStoredNormalisedOrRefused();
    void itemTaxFieldsOfEveryKind_data();
    void itemTaxFieldsOfEveryKind();
    void unitCodesStartWithTheDefaults();
};

// Each check returns a problem text, empty when the entry is accepted.
void TstTaxIdentity::checks_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("NPWP of 16 digits") << checkIdNumber(IdType::Npwp, "0987654321098765") << true;
    // An NPWP is accepted as 16 digits, or as the 15-digit form written with its dots and dash.
    QTest::newRow("old NPWP of 15 digits with its dots") << checkIdNumber(IdType::Npwp, "01.234.567.8-901.000") << true;
    QTest::newRow("NPWP of 14 digits") << checkIdNumber(IdType::Npwp, "12345678901234") << false;
    QTest::newRow("NPWP with a letter") << checkIdNumber(IdType::Npwp, "098765432109876X") << false;
    QTest::newRow("NIK of 16 digits") << checkIdNumber(IdType::Nik, "3173010101800001") << true;
    // A 15-digit NIK is refused, not padded like the old NPWP.
    QTest::newRow("NIK of 15 digits gets no leading 0") << checkIdNumber(IdType::Nik, "317301010180000") << false;
    QTest::newRow("passport") << checkIdNumber(IdType::Passport, "X1234567") << true;
    QTest::newRow("passport without number") << checkIdNumber(IdType::Passport, " ") << false;
    QTest::newRow("no identity") << checkIdNumber(IdType::None, "0987654321098765") << false;
    QTest::newRow("firm NPWP of 16 digits") << checkFirmNpwp("0012345678901000") << true;
    QTest::newRow("firm NPWP empty") << checkFirmNpwp("") << false;
    QTest::newRow("TKU of 6 digits") << checkTku("000001") << true;
    QTest::newRow("TKU of 5 digits") << checkTku("00001") << false;
    // Codes 04 and 10 pass and 11 does not. Codes 07 and 08 also need both the extra information
    // code and the facility code.
    QTest::newRow("transaction code 04") << checkTransactionCode("04", "", "") << true;
    QTest::newRow("transaction code 10") << checkTransactionCode("10", "", "") << true;
    QTest::newRow("transaction code 11") << checkTransactionCode("11", "", "") << false;
    QTest::newRow("code 07 with its codes") << checkTransactionCode("07", "TD.00501", "TD.01101") << true;
    QTest::newRow("code 08 without facility") << checkTransactionCode("08", "TD.00501", "") << false;
    // A lower-case "a" is accepted, so the goods-or-service check ignores case.
    QTest::newRow("goods") << checkGoodsOrService("a") << true;
    QTest::newRow("neither goods nor service") << checkGoodsOrService("C") << false;
    QTest::newRow("goods code unknown") << checkGoodsCode("000000") << true;
    QTest::newRow("goods code of 5 digits") << checkGoodsCode("12345") << false;
    QTest::newRow("unit code UM.0001") << checkUnitCode("UM.0001") << true;
    // The unit code check ignores case. UM.0001 and UM.0039 pass, while UM.0000 and UM.0040 are
    // refused.
    QTest::newRow("unit code UM.0039") << checkUnitCode("um.0039") << true;
    QTest::newRow("unit code UM.0040") << checkUnitCode("UM.0040") << false;
    QTest::newRow("unit code UM.0000") << checkUnitCode("UM.0000") << false;
    QTest::newRow("country IDN") << checkCountry("idn") << true;
    QTest::newRow("country of two letters") << checkCountry("ID") << false;
    QTest::newRow("no e-mail") << checkEmail("") << true;
    QTest::newRow("e-mail without domain") << checkEmail("pajak@") << false;
}

void TstTaxIdentity::checks()
{
    QFETCH(QString, problem);
    QFETCH(bool, accepted);
    // Only whether the text is empty is compared, so any problem text counts as a refusal.
    QCOMPARE(problem.isEmpty(), accepted);
}

void TstTaxIdentity::customerStoredNormalisedOrRefused_data()
{
    using namespace PartnerParam;
    QTest::addColumn<TaxFields>("tax");
    QTest::addColumn<QString>("stored");
    // With only the country name typed, the stored fields are an empty identity type and number,
    // TKU 000000, country IDN and code 04.
    QTest::newRow("nothing typed: no identity, the defaults") << TaxFields{{Negara, "Indonesia"}} << "  000000 IDN 04";
    // The digits 012345678901000 (15) get a leading 0 and are stored as the 16 digits
    // 0012345678901000.
    QTest::newRow("an old NPWP with dots gets its leading 0")
        << TaxFields{{JenisID, "NPWP"}, {NoID, "01.234.567.8-901.000"}, {TKU, "000002"}}
        << "NPWP 0012345678901000 000002 IDN 04";
    // The spaces inside the NIK are dropped and "sgp" is stored upper-cased as SGP.
    QTest::newRow("a NIK buyer abroad")
        << TaxFields{{JenisID, "NIK"}, {NoID, "3173 0101 0180 0001"}, {KodeNegara, "sgp"}, {KodeTransaksi, "01"}}
        << "NIK 3173010101800001 000000 SGP 01";
    QTest::newRow("a NIK of 15 digits is refused")
        << TaxFields{{JenisID, "NIK"}, {NoID, "317301010180000"}} << "(none)";
    QTest::newRow("a TKU of letters is refused") << TaxFields{{TKU, "ABCDEF"}} << "(none)";
    QTest::newRow("code 07 without its codes is refused") << TaxFields{{KodeTransaksi, "07"}} << "(none)";
    QTest::newRow("code 07 with its codes")
        << TaxFields{{KodeTransaksi, "07"}, {InfoTambahan, "TD.00501"}, {KodeFasilitas, "TD.01101"}} << "  000000 IDN 07";
}

void TstTaxIdentity::customerStoredNormalisedOrRefused()
{
    QFETCH(TaxFields, tax);
    QFETCH(QString, stored);
    // refusal() yields the error text, and it is empty when the insert succeeded.
    const QString refused = refusal([&] { insertCustomer(tax); });
    // A refusal must happen exactly when no row is expected.
    QCOMPARE(refused.isEmpty(), stored != u"(none)");
    QCOMPARE(storedTaxFields(), stored);
}

void TstTaxIdentity::itemTaxFieldsOfEveryKind_data()
{
    QTest::addColumn<QString>("jenisBrg");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("codeColumn");
    QTest::newRow("basic item") << "Barang Dasar" << "dbBarang" << "KodeBrg";
    QTest::newRow("assembly I") << "Barang Rakit" << "dbBarangRakit1" << "KodeBrgRakit1";
    QTest::newRow("assembly II") << "Barang Rakit II" << "dbBarangRakit2" << "KodeBrgRakit2";
    QTest::newRow("finished item") << "Barang Jadi" << "dbBarangJadi" << "KodeBrgJadi";
}

// Stored as entered; a wrong code changes nothing of what was stored.
void TstTaxIdentity::itemTaxFieldsOfEveryKind()
{
    QFETCH(QString, jenisBrg);
    QFETCH(QString, table);
    QFETCH(QString, codeColumn);
    // table.mid(8) drops the eight letters "dbBarang", so "dbBarangRakit1" becomes "Rakit1" and
    // "dbBarangJadi" becomes "Jadi".
    if (table == u"dbBarang") {
        addBasic("X1");
    } else {
        addMade(table.mid(8), "X1");
    }
    const QString read = QStringLiteral("select JenisPajak, KodePajak, Mewah from %1 where %2='X1'").arg(table, codeColumn);
    auto fields = [&] {
        const Query q = open(read);
        return q.field(0).asString() + u' ' + q.field(1).asString() + u' ' + q.field(2).asString();
    };
    // A new item of every kind starts with type A, code 000000 and no luxury flag.
    QCOMPARE(fields(), QStringLiteral("A 000000 0"));
    auto save = [&](const QString &opt, const QString &code, int mewah) {
        using namespace ItemTaxParam;
        StoredProc sp(db(), itemTaxSignature());
        sp.setParam(JenisBrg, jenisBrg);
        // The code is passed as "x1" to an item stored as X1, so the procedure finds items without
        // regard to case.
        sp.setParam(Kode, QStringLiteral("x1"));
        sp.setParam(JenisPajak, opt);
        sp.setParam(KodePajak, code);
        sp.setParam(Mewah, mewah);
        return refusal([&] { sp.execProc(); });
    };
    // Success returns an empty text, and the lower-case "b" is stored as "B".
    QCOMPARE(save("b", "710812", 1), QString());
    QCOMPARE(fields(), QStringLiteral("B 710812 1"));
    // A four-digit code and option C are both refused, and the fields read afterwards still hold B
    // 710812 1.
    QVERIFY(!save("A", "7108", 0).isEmpty());
    QVERIFY(!save("C", "710812", 0).isEmpty());
    QCOMPARE(fields(), QStringLiteral("B 710812 1"));
}

void TstTaxIdentity::unitCodesStartWithTheDefaults()
{
    QStringList rows;
    for (Query q = open("select Satuan, KodeSatuan from dbSatuanPajak order by Satuan"); !q.eof(); q.next()) {
        rows << q.field(0).asString() + u' ' + q.field(1).asString();
    }
    // A fresh database already holds these four default units, read in Satuan order.
    QCOMPARE(rows, (QStringList{"BOX UM.0022", "KG UM.0003", "PCS UM.0021", "UNIT UM.0018"}));
    using namespace UnitCodeParam;
    StoredProc sp(db(), unitCodeSignature());
    // Entering "pcs" updates the upper-case default PCS, and a code outside the accepted range is
    // refused.
    sp.setParam(Satuan, QStringLiteral("pcs"));
    sp.setParam(KodeSatuan, QStringLiteral("UM.0040"));
    QVERIFY(!refusal([&] { sp.execProc(); }).isEmpty());
    // The same call with only the code emptied leaves no PCS row, so an empty code removes the
    // unit's entry.
    sp.setParam(KodeSatuan, QString());
    sp.execProc();
    QCOMPARE(count("select * from dbSatuanPajak where Satuan='PCS'"), 0);
}

QTEST_GUILESS_MAIN(TstTaxIdentity)
#include "tst_taxidentity.moc"

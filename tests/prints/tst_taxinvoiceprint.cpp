// Tax invoices: the printed number (setnoppn, the same on both engines), the settings procedure,
// serials unique per series, the month's list, and the form of a sale over one and two pages.
#include "SalesFixture.h"
#include "data/prints/TaxInvoicePlain.h"
#include "data/prints/TaxInvoicePrint.h"
#include "platform/core/Format.h"
#include "support/Golden.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace SalesFixture;

namespace {

// Calls the tax settings procedure once with every parameter from NamaPrsh to NoUrutPajakBelakang.
// Parameter p takes values[p - 1], and QStringList::value gives an empty string for any index past
// the list's end, so a short list sends empty strings instead of failing.
void setSettings(const QStringList &values)
{
    using namespace ParameterPpnParam;
    StoredProc sp(db(), parameterPpnSignature());
    for (int p = NamaPrsh; p <= NoUrutPajakBelakang; ++p) { sp.setParam(p, values.value(p - 1)); }
    sp.execProc();
}

void setSeries(const QString &depan, const QString &belakang)
{
    // The company identity stays fixed. Only the last two entries differ between calls: the series
    // prefix and its base digits, which the tests expect joined as in "010.000-24.00000100".
    setSettings({"PT Kelvora Jaya", "Jl. Industri 5, Cimahi", "02.345.678.9-012.000", "Budi Santoso", "Cimahi", depan, belakang});
}

// "nobukti nomorppn" of the month's list.
QStringList listed(int bulan = 3, int tahun = 2024)
{
    QStringList out;
    // Rows come from the program's own listing SQL, filtered by month and year. The defaults are
    // March 2024, the month of the fixture's sales.
    auto q = openLines(taxInvoiceListSql(), {bulan, tahun});
    for (q->first(); !q->eof(); q->next()) {
        out << q->fieldByName("nobukti").asString() + u' ' + q->fieldByName("nomorppn").asString();
    }
    return out;
}

QList<report::ReportPage> formsOf(const QString &noBukti)
{
    const auto rows = openLines(taxInvoicePrintSql(), {noBukti});
    // The print date is passed in as 8 March 2024 instead of being read from the clock. That is
    // why the forms can be checked for "08/03/2024" and compared with golden files.
    const TaxInvoiceForms forms(*rows, readTaxSettings(db()), QDate(2024, 3, 8));
    return forms.pages();
}

} // namespace

// Every test function runs once for each data row added in initTestCase_data, and init before each
// of them.
class TstTaxInvoicePrint : public QObject {
    Q_OBJECT

private slots:
    // Adds one data row per database engine, so every test function runs once on each engine.
    void initTestCase_data() { TestDb::addEngines(); }
    void init()
    {
        // The parties, items and series are entered only when fresh() returns true.
        if (!TestDb::fresh()) { return; }
        addPartiesAndItems();
        // Every test starts from prefix 010.000-24 and base digits 00000100, so the first serial
        // given prints as 010.000-24.00000100.
        setSeries("010.000-24", "00000100");
    }
    void cleanupTestCase() { TestDb::release(); }

    void printedNumber_data();
    void printedNumber();
    void settingsKeepOneRowAndRefuseLetters();
    void numberingFollowsTheSettingsOfItsTime();
    void serialsAreUniquePerSeries();
    void oneForm();
    void saleRunsOntoASecondForm();
    void saleWithoutLinesHasNoForm();
    void plainPaperCarriesEveryLabel();
};

// The printed number is the prefix, a dot, then the base digits plus the serial minus one,
// zero-padded to the width of the base digits. For example, 00000100 with serial 12 gives 100 + 11
// = 111, printed 00000111. 0999 with serial 2 gives 1000 in the same width, while 99 with serial 2
// gives 100 and the width grows.
void TstTaxInvoicePrint::printedNumber_data()
{
    QTest::addColumn<QString>("depan");
    QTest::addColumn<QString>("belakang");
    QTest::addColumn<int>("serial");
    QTest::addColumn<QString>("number");
    QTest::newRow("the first serial carries the base digits") << "010.000-24" << "00000100" << 1 << "010.000-24.00000100";
    QTest::newRow("later serials count on from them") << "010.000-24" << "00000100" << 12 << "010.000-24.00000111";
    QTest::newRow("a carry keeps the width") << "A" << "0999" << 2 << "A.1000";
    QTest::newRow("a number past the width grows") << "A" << "99" << 2 << "A.100";
    // The expected result, 10 to the 20th, is beyond the range of a 64-bit integer.
    QTest::newRow("twenty digits") << "B" << "99999999999999999999" << 2 << "B.100000000000000000000";
    QTest::newRow("no base digits count from 1") << "C" << "" << 3 << "C.3";
    QTest::newRow("no serial prints nothing") << "C" << "001" << 0 << "";
}

void TstTaxInvoicePrint::printedNumber()
{
    QFETCH(QString, depan);
    QFETCH(QString, belakang);
    QFETCH(int, serial);
    QFETCH(QString, number);
    // setnoppn is called as a SQL function on the engine under test, so the same rows check that
    // both engines give the same text.
    QCOMPARE(open("select setnoppn(:0, :1, :2) as n", {depan, belakang, serial}).field(0).asString(), number);
}

void TstTaxInvoicePrint::settingsKeepOneRowAndRefuseLetters()
{
    // Reads back the series stored by init before anything changes.
    QCOMPARE(readTaxSettings(db()).nourutpajakbelakang, QString("00000100"));
    QCOMPARE(count("select * from dbparameterPPN"), 1);
    // With the table emptied, the procedure inserts a fresh row. The counts before and after show
    // the table holds one row either way.
    exec("delete from dbparameterPPN");
    setSeries("010.000-25", "00000001");
    QCOMPARE(count("select * from dbparameterPPN"), 1);
    QCOMPARE(readTaxSettings(db()).nourutpajakdepan, QString("010.000-25"));
    bool refused = false;
    try {
        // Base digits containing a letter make the procedure raise DbError. The read afterwards
        // shows the earlier base digits 00000001 are left in place.
        setSeries("010.000-25", "0000A001");
    } catch (const DbError &) {
        refused = true;
    }
    QVERIFY(refused);
    QCOMPARE(readTaxSettings(db()).nourutpajakbelakang, QString("00000001"));
}

void TstTaxInvoicePrint::numberingFollowsTheSettingsOfItsTime()
{
    storeSale("0000001/03/QZ/2024", "+", "0", mixedLines());
    storeSale("0000002/03/QZ/2024", "I", "0", mixedLines());
    // Sale 3 has an empty VAT mode; it is the sale without VAT that the expected list leaves out.
    storeSale("0000003/03/QZ/2024", "", "0", mixedLines());
    // Sale 4 is stored on 2 April although its number says March.
    storeSale("0000004/03/QZ/2024", "+", "0", mixedLines(), "", QDateTime(QDate(2024, 4, 2), QTime(8, 0)));
    for (const char *noBukti : {"0000001/03/QZ/2024", "0000002/03/QZ/2024", "0000003/03/QZ/2024"}) {
        // Each of the first three sales passes its own stored ppn value back to giveSerial.
        giveSerial(noBukti, open("select ppn from dbJual where nobukti=:0", {noBukti}).field(0).asString());
    }
    // Sale 3 took no serial: sale 4 is numbered 00000102, straight after sale 2's 00000101.
    giveSerial("0000004/03/QZ/2024");
    // The series switches after serials were given. Sale 5 counts from the new base 00000001 under
    // 010.000-25, while sales 1, 2 and 4 keep the numbers they were given.
    setSeries("010.000-25", "00000001");
    storeSale("0000005/03/QZ/2024", "+", "0", mixedLines());
    giveSerial("0000005/03/QZ/2024");
    // Older numbers stay as they were given; the sale without VAT and April's sale are not listed.
    QCOMPARE(listed(), QStringList({"0000001/03/QZ/2024 010.000-24.00000100", "0000002/03/QZ/2024 010.000-24.00000101",
                                    "0000005/03/QZ/2024 010.000-25.00000001"}));
    // The list goes by the sale's date, not by the month in its number, so the April-dated sale
    // 0000004/03 is listed only under April.
    QCOMPARE(listed(4, 2024), QStringList({"0000004/03/QZ/2024 010.000-24.00000102"}));
}

void TstTaxInvoicePrint::serialsAreUniquePerSeries()
{
    storeSale("0000001/03/QZ/2024", "+", "0", mixedLines());
    storeSale("0000002/03/QZ/2024", "+", "0", mixedLines());
    giveSerial("0000001/03/QZ/2024");
    bool refused = false;
    try {
        // The update copies sale 1's serial, prefix and base digits onto sale 2, so the database
        // rejects it with DbError.
        exec("update dbJual set noppn=1, nourutpajakdepan='010.000-24', nourutpajakbelakang='00000100' "
             "where nobukti='0000002/03/QZ/2024'");
    } catch (const DbError &) {
        refused = true;
    }
    QVERIFY(refused);
    // Another series may use the same serial.
    exec("update dbJual set noppn=1, nourutpajakdepan='010.000-25', nourutpajakbelakang='00000100' "
         "where nobukti='0000002/03/QZ/2024'");
}

void TstTaxInvoicePrint::oneForm()
{
    storeSale("0000001/03/QZ/2024", "+", "7.5", mixedLines());
    giveSerial("0000001/03/QZ/2024");
    const QList<report::ReportPage> pages = formsOf("0000001/03/QZ/2024");
    // A sale of three mixed lines fits on a single form.
    QCOMPARE(pages.size(), 1);
    const QStringList texts = Golden::texts(pages);
    QVERIFY(texts.contains("010.000-24.00000100"));
    QVERIFY(texts.contains("TOKO SATU"));
    QVERIFY(texts.contains("JL. MERDEKA 1, BANDUNG"));
    // Every kind of item is named; the line total carries both discounts.
    QVERIFY(texts.contains("3 PCS Barang J1 @ Rp. 125.000,00"));
    QVERIFY(texts.contains("10 PCS Barang B1 @ Rp. 7.500,00"));
    QVERIFY(texts.contains("2,50 SET Barang R1 @ Rp. 40.000,00"));
    QVERIFY(texts.contains("333.000,00"));
    // The form prints the DPP twice. Both amounts are the header's stored values in the same
    // ",0.00" form as the literal amounts above, with grouping dots and a decimal comma.
    QCOMPARE(texts.count(formatWith(",0.00", storedAmount("0000001/03/QZ/2024", "DPP"))), 2);
    QVERIFY(texts.contains(formatWith(",0.00", storedAmount("0000001/03/QZ/2024", "PPnRp"))));
    QVERIFY(texts.contains("No. Invoice : 0000001/03/QZ/2024"));
    QVERIFY(texts.contains("08/03/2024"));
    // Compares the whole rendered page with the stored "tax_invoice" golden file.
    KELVORA_COMPARE_GOLDEN("tax_invoice", pages);
}

void TstTaxInvoicePrint::saleRunsOntoASecondForm()
{
    QList<SaleLine> lines;
    // Each line is 1 at 1000. The DPP of 18.000,00 checked below shows the loop makes eighteen
    // lines, three more than one form takes.
    for (int i = 0; i < taxInvoiceLinesPerForm() + 3; ++i) { lines.append({"Barang Dasar", "B1", "1", "1000"}); }
    storeSale("0000001/03/QZ/2024", "+", "0", lines);
    giveSerial("0000001/03/QZ/2024");
    const QList<report::ReportPage> pages = formsOf("0000001/03/QZ/2024");
    QCOMPARE(pages.size(), 2);
    for (const report::ReportPage &page : pages) {
        QVERIFY(Golden::texts({page}).contains("010.000-24.00000100"));   // the header on each form
    }
    const QString dpp = formatWith(",0.00", storedAmount("0000001/03/QZ/2024", "DPP"));
    QCOMPARE(dpp, QString("18.000,00"));
    // The totals and the invoice number are left off the first form and appear only on the last.
    QVERIFY(!Golden::texts({pages[0]}).contains(dpp));
    QVERIFY(!Golden::texts({pages[0]}).contains("No. Invoice : 0000001/03/QZ/2024"));
    QCOMPARE(Golden::texts({pages[1]}).count(dpp), 2);
    QVERIFY(Golden::texts({pages[1]}).contains("18."));   // the numbering runs on
    KELVORA_COMPARE_GOLDEN("tax_invoice_two_forms", pages);
}

void TstTaxInvoicePrint::saleWithoutLinesHasNoForm()
{
    // An empty document number finds no rows, and a stored sale with no lines also yields an empty
    // page list rather than a blank form.
    QVERIFY(formsOf("").isEmpty());
    storeSale("0000001/03/QZ/2024", "+", "0", {});
    QVERIFY(formsOf("0000001/03/QZ/2024").isEmpty());
}

// The plain-paper invoice names what the form has printed on it, both numbers of the invoice and
// the buyer's identity as the tax office knows it.
void TstTaxInvoicePrint::plainPaperCarriesEveryLabel()
{
    storeSale("0000001/03/QZ/2024", "+", "7.5", mixedLines());
    giveSerial("0000001/03/QZ/2024");
    // The plain invoice prints this separate number next to the serial number built by setnoppn.
    exec("update dbJual set NoFakturPajak='04002400000000123' where NoBukti='0000001/03/QZ/2024'");
    exec("update dbCustomer set JenisID='NIK', NoID='3173010101800001', Email='toko@satu.id' where KodeCust='C1'");
    exec("update dbparameterPPN set NPWP16='0023456789012000', TKU='000000'");
    const auto rows = openLines(taxInvoicePrintSql(), {"0000001/03/QZ/2024"});
    // Built from the same rows, settings and print date as TaxInvoiceForms in formsOf, but laid
    // out on plain paper.
    const TaxInvoicePlain plain(*rows, readTaxSettings(db()), QDate(2024, 3, 8));
    const QList<report::ReportPage> pages = plain.pages();
    QCOMPARE(pages.size(), 1);
    const QStringList texts = Golden::texts(pages);
    for (const char *label : {"FAKTUR PAJAK", "Kode dan Nomor Seri Faktur Pajak", "Pengusaha Kena Pajak", "NPWP", "Dasar Pengenaan Pajak",
                              "DPP Nilai Lain", "Total PPN"})
        QVERIFY2(texts.contains(QLatin1String(label)), label);
    QVERIFY(texts.contains("010.000-24.00000100"));
    QVERIFY(texts.contains("04002400000000123"));
    // The buyer's ID type is printed as NIK followed by "(KTP)", then the number set on customer
    // C1.
    QVERIFY(texts.contains("NIK (KTP) 3173010101800001"));
    // NPWP16 followed by the six-digit TKU: 16 + 6 characters printed as one 22-digit identity.
    QVERIFY(texts.contains("0023456789012000000000"));
    QVERIFY(texts.contains(formatWith(",0.00", storedAmount("0000001/03/QZ/2024", "PPnRp"))));
    KELVORA_COMPARE_GOLDEN("tax_invoice_plain", pages);
}

QTEST_MAIN(TstTaxInvoicePrint)
#include "tst_taxinvoiceprint.moc"

// The tax office's import file: the per-line figures, a month's file as written (checked against
// our XML Schema), a thousand invoices per file, the check list that keeps sales with problems
// out, and the tax office's numbers read back from its list.
#include "CoretaxFixture.h"
#include "data/prints/CoretaxExport.h"
#include "data/prints/TaxOfficeNumbers.h"
#include "support/Golden.h"
#include "support/TestDb.h"

#include <QtTest>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

using namespace CoretaxFixture;

// Registers VatRule with Qt's meta-type system so it can be a column of QTest data rows and be
// read back with QFETCH in lineFigures.
Q_DECLARE_METATYPE(VatRule)

namespace {

// The rules hold a start date, a rate in percent, and the numerator and denominator of the part of
// the price taxed. 10 % and 11 % tax the whole price (1/1); the 2025 rule taxes 11/12 of it at 12
// %.
const VatRule Rule2022{QDate(2000, 1, 1), Decimal(10), 1, 1};
const VatRule Rule2023{QDate(2022, 4, 1), Decimal(11), 1, 1};
const VatRule Rule2025{QDate(2025, 1, 1), Decimal(12), 11, 12};

// Structured error callback for libxml2: `errors` is the QStringList handed over in schemaErrors.
// Each validation error is added with its line and its trimmed message, so several errors in one
// file all appear.
void collectError(void *errors, xmlErrorPtr error)
{
    static_cast<QStringList *>(errors)->append(QStringLiteral("line %1: %2").arg(error->line).arg(QString::fromUtf8(error->message).trimmed()));
}

// What our XML Schema finds wrong with `xml`; empty when it is valid.
QStringList schemaErrors(const QByteArray &xml)
{
    // The schema sits beside the test sources. The path is converted to 8-bit because libxml2
    // takes the file name as a C string.
    const QByteArray xsd = QStringLiteral(QT_TESTCASE_SOURCEDIR "/data/TaxInvoice.xsd").toLocal8Bit();
    QStringList errors;
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(xsd.constData());
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    // The parser context is already freed here, so an unreadable schema returns a single message
    // and leaks nothing.
    if (!schema) { return {QStringLiteral("schema not readable: ") + QString::fromLocal8Bit(xsd)}; }
    // XML_PARSE_NONET keeps libxml2 from fetching anything over the network. "export.xml" is only
    // the name the document carries while it is parsed.
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "export.xml", nullptr, XML_PARSE_NONET);
    if (!doc) {
        errors << QStringLiteral("not well-formed XML");
    } else {
        xmlSchemaValidCtxtPtr valid = xmlSchemaNewValidCtxt(schema);
        xmlSchemaSetValidStructuredErrors(valid, collectError, &errors);
        // The validator returns nonzero both for an invalid document and for an internal failure.
        // If the callback recorded nothing, "invalid" is added so that the caller still gets a
        // nonempty list.
        if (xmlSchemaValidateDoc(valid, doc) != 0 && errors.isEmpty()) { errors << QStringLiteral("invalid"); }
        xmlSchemaFreeValidCtxt(valid);
        xmlFreeDoc(doc);
    }
    // The schema is freed only after the validity context and the document built on it.
    xmlSchemaFree(schema);
    return errors;
}

// Returns an empty array when the file cannot be opened. The schema check then reports it as not
// well-formed, and the tag counts come out as zero.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the tax office's invoice number stored on a sale. The tests expect an empty string for a
// sale that was never given one.
QString taxOfficeNumber(const QString &noBukti)
{
    return open("select NoFakturPajak from dbJual where NoBukti=:0", {noBukti}).field(0).asString();
}

} // namespace

class TstCoretaxExport : public QObject {
    Q_OBJECT

private slots:
    // Global data rows make every test run once for each database engine that TestDb adds.
    void initTestCase_data() { TestDb::addEngines(); }
    // Each test starts on a fresh database, so the fixtures can insert the same codes again.
    void init() { TestDb::fresh(); }
    void cleanupTestCase() { TestDb::release(); }

    void lineFigures_data();
    void lineFigures();
    void ourSchemaRefusesWhatTheTaxOfficeWouldNot_data();
    void ourSchemaRefusesWhatTheTaxOfficeWouldNot();
    void monthAsOneFile();
    void markedSalesOnly();
    void lineVatBesideTheStoredVat();
    void aThousandInvoicesPerFile();
    void checkListKeepsProblemsOut_data();
    void checkListKeepsProblemsOut();
    void taxOfficeNumbersFromItsList();
    void taxOfficeNumberTypedOrRefused_data();
    void taxOfficeNumberTypedOrRefused();
};

void TstCoretaxExport::lineFigures_data()
{
    QTest::addColumn<VatRule>("rule");
    QTest::addColumn<QString>("ppn");
    QTest::addColumn<bool>("luxury");
    // Amounts go in and come out as text so that rows are written literally and results are
    // compared as Coretax::number renders them, with two places.
    QTest::addColumn<QStringList>("line");       // harga, qnt, discRp, document discount %
    QTest::addColumn<QStringList>("expected");   // price, totalDiscount, taxBase, otherTaxBase, vatRate, vat
    QTest::newRow("March 2022: 10 % of the price")
        << Rule2022 << "+" << false << QStringList{"1000000", "1", "0", "0"}
        << QStringList{"1000000.00", "0.00", "1000000.00", "1000000.00", "10.00", "100000.00"};
    QTest::newRow("2023: 11 % of the price")
        << Rule2023 << "+" << false << QStringList{"1000000", "1", "0", "0"}
        << QStringList{"1000000.00", "0.00", "1000000.00", "1000000.00", "11.00", "110000.00"};
    // 1000000 × 11/12 = 916666.666… gives 916666.67, and 12 % of that is 110000.0004, so
    // 110000.00. This is the same VAT as 11 % of the full price.
    QTest::newRow("2025 ordinary goods: 12 % of 11/12")
        << Rule2025 << "+" << false << QStringList{"1000000", "1", "0", "0"}
        << QStringList{"1000000.00", "0.00", "1000000.00", "916666.67", "12.00", "110000.00"};
    // Luxury goods skip the 11/12 base: the other tax base stays 1000000 and the VAT is 120000.
    QTest::newRow("2025 luxury goods: 12 % of the full price")
        << Rule2025 << "+" << true << QStringList{"1000000", "1", "0", "0"}
        << QStringList{"1000000.00", "0.00", "1000000.00", "1000000.00", "12.00", "120000.00"};
    // With VAT inside, the price is divided back out: 1110000 / 1.11 = 1000000 before the rule is
    // applied.
    QTest::newRow("2023 price with VAT inside")
        << Rule2023 << "I" << false << QStringList{"1110000", "1", "0", "0"}
        << QStringList{"1000000.00", "0.00", "1000000.00", "1000000.00", "11.00", "110000.00"};
    QTest::newRow("2025 luxury price with VAT inside")
        << Rule2025 << "I" << true << QStringList{"1120000", "1", "0", "0"}
        << QStringList{"1000000.00", "0.00", "1000000.00", "1000000.00", "12.00", "120000.00"};
    // The line discount is per unit: 3 × 100000 = 300000, less 3 × 5000 = 285000, less 10 %
    // document discount (28500). That gives a total discount of 43500, a base of 256500, 11/12 of
    // it 235125, and 12 % of that 28215.
    QTest::newRow("line discount and the line's share of the document discount")
        << Rule2025 << "+" << false << QStringList{"100000", "3", "5000", "10"}
        << QStringList{"100000.00", "43500.00", "256500.00", "235125.00", "12.00", "28215.00"};
    // 33333.34 × 2.5 = 83333.35. Its 11/12 is 76388.904… which rounds to 76388.90 before the VAT
    // is taken: 12 % is 9166.668, so 9166.67.
    QTest::newRow("a fraction of a unit, each figure rounded in turn")
        << Rule2025 << "+" << false << QStringList{"33333.34", "2.5", "0", "0"}
        << QStringList{"33333.34", "0.00", "83333.35", "76388.90", "12.00", "9166.67"};
}

void TstCoretaxExport::lineFigures()
{
    QFETCH(VatRule, rule);
    QFETCH(QString, ppn);
    QFETCH(bool, luxury);
    QFETCH(QStringList, line);
    QFETCH(QStringList, expected);
    // Designated initializers fill the line's input in order. `inclusive` is true only for the "I"
    // marking of prices that contain VAT.
    const Coretax::Line l = Coretax::lineFigures({.harga = Decimal::fromString(line[0]),
                                                  .qnt = Decimal::fromString(line[1]),
                                                  .discRp = Decimal::fromString(line[2]),
                                                  .docDiscPercent = Decimal::fromString(line[3]),
                                                  .inclusive = ppn == u"I",
                                                  .luxury = luxury,
                                                  .rule = rule});
    const QStringList actual{Coretax::number(l.price),        Coretax::number(l.totalDiscount), Coretax::number(l.taxBase),
                             Coretax::number(l.otherTaxBase), Coretax::number(l.vatRate),       Coretax::number(l.vat)};
    QCOMPARE(actual, expected);
    // In every row, the figure in l.stlg renders as 0.00.
    QCOMPARE(Coretax::number(l.stlg), QStringLiteral("0.00"));
}

// Each row names a text found in a valid file and what it is replaced by. An empty `to` deletes
// the element.
void TstCoretaxExport::ourSchemaRefusesWhatTheTaxOfficeWouldNot_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("the address spelt with two d") << "BuyerAdress>" << "BuyerAddress>";
    QTest::newRow("a TIN of 15 digits") << "<BuyerTin>0987654321098765<" << "<BuyerTin>987654321098765<";
    QTest::newRow("three decimals") << "<Qty>10.00<" << "<Qty>10.005<";
    QTest::newRow("grouped thousands") << "<Price>50000.00<" << "<Price>50,000.00<";
    QTest::newRow("a date the other way round") << "<TaxInvoiceDate>2025-01-06<" << "<TaxInvoiceDate>06/01/2025<";
    // Removing the empty CustomDoc element shows that the schema requires it even when it has no
    // content.
    QTest::newRow("an element left out") << "<CustomDoc></CustomDoc>" << "";
}

// The schema is checked too: each broken copy of a valid file is refused.
void TstCoretaxExport::ourSchemaRefusesWhatTheTaxOfficeWouldNot()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    storeMonth();
    // Only the first invoice is kept: sale 0000001 to buyer C1. It supplies the TIN, the date
    // 2025-01-06, the quantity 10 and the price 50000 that the rows replace.
    const QByteArray valid = Coretax::xml(Coretax::readSeller(db()), Coretax::readInvoices(db(), 1, 2025).mid(0, 1));
    QCOMPARE(schemaErrors(valid), QStringList());
    QString broken = QString::fromUtf8(valid);
    // This guards the test: if a replacement finds nothing to change, the file would stay valid
    // and the row would pass for the wrong reason.
    QVERIFY2(broken.contains(from), qPrintable(from));
    broken.replace(from, to);
    QVERIFY(!schemaErrors(broken.toUtf8()).isEmpty());
}

// The month's VAT sales, by date: an NPWP buyer and a NIK buyer, a line and a document discount,
// luxury goods, a service on a unit without code, prices with VAT inside; text escaped.
void TstCoretaxExport::monthAsOneFile()
{
    storeMonth();
    const Coretax::Seller seller = Coretax::readSeller(db());
    QCOMPARE(seller.problems, QStringList());
    // For January 2025 only three sales come back. The sale with an empty PPn marking and the
    // December sale are not read.
    const QList<Coretax::Invoice> invoices = Coretax::readInvoices(db(), 1, 2025);
    QStringList numbers;
    for (const Coretax::Invoice &inv : invoices) {
        numbers << inv.noBukti;
        QCOMPARE(inv.problems, QStringList());
    }
    // The invoices are read in date order: days 6, 15 and 20.
    QCOMPARE(numbers, (QStringList{"0000001/01/QZ/2025", "0000002/01/QZ/2025", "0000003/01/QZ/2025"}));

    QTemporaryDir dir;
    QStringList written;
    // write returns an empty string when it succeeds and lists every file it wrote in `written`.
    QCOMPARE(Coretax::write(dir.filePath("januari.xml"), seller, invoices, &written), QString());
    QCOMPARE(written, QStringList{dir.filePath("januari.xml")});
    const QByteArray xml = readFile(written.first());
    QCOMPARE(schemaErrors(xml), QStringList());
    // The whole file is compared with a stored golden text, so any change in layout, escaping or
    // figures shows up.
    QVERIFY(Golden::matches(QStringLiteral("coretax_export"), QString::fromUtf8(xml), QStringLiteral(__FILE__)));
}

void TstCoretaxExport::markedSalesOnly()
{
    storeMonth();
    // onlyNumbers filters what readInvoices returned. A number it did not return, such as the sale
    // without VAT, cannot be chosen.
    const QList<Coretax::Invoice> chosen =
        Coretax::onlyNumbers(Coretax::readInvoices(db(), 1, 2025), {"0000003/01/QZ/2025", "0000004/01/QZ/2025"});
    QCOMPARE(chosen.size(), 1);   // the sale without VAT is not a tax invoice
    QCOMPARE(chosen.first().noBukti, QStringLiteral("0000003/01/QZ/2025"));
}

// Seven lines of 1.05: each line's VAT rounds to 0.12, the VAT of their sum to 0.81.
void TstCoretaxExport::lineVatBesideTheStoredVat()
{
    addParties();
    QList<SaleLine> lines;
    for (int i = 0; i < 7; ++i) { lines << SaleLine{"Barang Dasar", "B1", "1", "1.05"}; }
    storeSale("0000009/01/QZ/2025", on(9), "C1", "+", "0", lines);
    // The stored VAT is set to the VAT of the sum, so the export's line VAT can be compared
    // against it.
    exec("update dbJual set PPnRp=0.81 where NoBukti='0000009/01/QZ/2025'");
    const Coretax::Invoice inv = Coretax::readInvoices(db(), 1, 2025).value(0);
    QCOMPARE(inv.lineVat(), d("0.84"));
    QCOMPARE(inv.vatDifference(), d("0.03"));
}

void TstCoretaxExport::aThousandInvoicesPerFile()
{
    addParties();
    {
        // The 2002 inserts run in one transaction and become visible together at commit.
        DbTransaction t(db());
        for (int i = 1; i <= 1001; ++i) {
            // Zero-padded to seven digits: i = 1 gives "0000001/01/QZ/2025".
            const QString no = QStringLiteral("%1/01/QZ/2025").arg(i, 7, 10, QLatin1Char('0'));
            exec("insert into dbJual (NoBukti, Tanggal, KodeCust, PPn, TarifPPN, DppPembilang, DppPenyebut, PPnRp) "
                 "values (:0, :1, 'C2', '+', 12, 11, 12, 1100)",
                 {no, on(1 + i % 28)});
            exec("insert into dbJualDet (NoBukti, Urut, KodeBrgJadi, JenisBrg, Qnt, Satuan, NoSat, Isi, Harga) "
                 "values (:0, 1, 'B1', 'Barang Dasar', 1, 'PCS', 1, 1, 10000)",
                 {no});
        }
        t.commit();
    }
    const QList<Coretax::Invoice> invoices = Coretax::readInvoices(db(), 1, 2025);
    QCOMPARE(invoices.size(), 1001);
    QTemporaryDir dir;
    QStringList written;
    QCOMPARE(Coretax::write(dir.filePath("besar.xml"), Coretax::readSeller(db()), invoices, &written), QString());
    // The overflow goes to a second file named with a "-2" suffix before the extension.
    QCOMPARE(written, (QStringList{dir.filePath("besar.xml"), dir.filePath("besar-2.xml")}));
    QList<int> counts;
    for (const QString &file : written) {
        const QByteArray xml = readFile(file);
        QCOMPARE(schemaErrors(xml), QStringList());
        // Counts opening TaxInvoice tags in each file, so every part must hold whole invoices and
        // pass the schema on its own.
        counts << int(xml.count("<TaxInvoice>"));
    }
    QCOMPARE(counts, (QList<int>{1000, 1}));
    // The last invoice read lands in the second file, identified by its sale number in RefDesc.
    QVERIFY(readFile(written.last()).contains("<RefDesc>" + invoices.last().noBukti.toUtf8() + "</RefDesc>"));
}

void TstCoretaxExport::checkListKeepsProblemsOut_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("problem");
    QTest::newRow("a buyer without identity") << "update dbJual set KodeCust='C3' where NoBukti='0000002/01/QZ/2025'"
                                              << "Identitas pajak pembeli (NPWP/NIK/Paspor) belum diisi.";
    QTest::newRow("a NIK one digit short") << "update dbCustomer set NoID='317301010180000' where KodeCust='C2'"
                                           << "NIK pembeli harus 16 angka.";
    QTest::newRow("code 07 without its facility") << "update dbCustomer set KodeTransaksi='07' where KodeCust='C2'"
                                                  << "Kode transaksi 07 memerlukan kode keterangan tambahan dan kode fasilitas.";
    // Mapping JAM to UM.0040 puts sale 0000002's second line (R1 on JAM) outside the accepted
    // range. Left unmapped, that unit raises no problem in monthAsOneFile.
    QTest::newRow("a unit mapped to no code of the tax office") << "insert into dbSatuanPajak (Satuan, KodeSatuan) values ('JAM', 'UM.0040')"
                                                                << "Baris 2 (R1): satuan JAM: Kode satuan pajak harus UM.0001 sampai UM.0039.";
    QTest::newRow("an item code of five digits") << "update dbBarangRakit1 set KodePajak='12345' where KodeBrgRakit1='R1'"
                                                 << "Baris 2 (R1): Kode barang/jasa pajak harus 6 angka (000000 bila belum diketahui).";
}

// A sale with a problem is named with it and nothing is written; left out, the others are.
void TstCoretaxExport::checkListKeepsProblemsOut()
{
    QFETCH(QString, change);
    QFETCH(QString, problem);
    storeMonth();
    exec(change);
    const Coretax::Seller seller = Coretax::readSeller(db());
    QList<Coretax::Invoice> invoices = Coretax::readInvoices(db(), 1, 2025);
    // value(0) yields a default invoice if the number was not read. Its empty problem list then
    // fails the comparison.
    const Coretax::Invoice wrong = Coretax::onlyNumbers(invoices, {"0000002/01/QZ/2025"}).value(0);
    QCOMPARE(wrong.problems, QStringList{problem});

    QTemporaryDir dir;
    const QString path = dir.filePath("januari.xml");
    QStringList written;
    // The refusal is a newline-separated list of "number: problem". While any invoice has a
    // problem, no file is written.
    const QString refused = Coretax::write(path, seller, invoices, &written);
    QVERIFY2(refused.split(u'\n').contains(QStringLiteral("0000002/01/QZ/2025: ") + problem), qPrintable(refused));
    QVERIFY(!QFile::exists(path));
    // Dropping the invoices with problems lets the same call write the others.
    invoices.removeIf([](const Coretax::Invoice &i) { return !i.problems.isEmpty(); });
    QCOMPARE(Coretax::write(path, seller, invoices, &written), QString());
    QVERIFY(!readFile(path).contains("0000002/01/QZ/2025"));
}

void TstCoretaxExport::taxOfficeNumbersFromItsList()
{
    storeMonth();
    // The list starts with a UTF-8 byte order mark, uses semicolons and CRLF, and quotes a name
    // that contains a semicolon. Its final all-empty row is not counted, giving three rows.
    const QByteArray csv = "\xEF\xBB\xBFNPWP Pembeli;Nama Pembeli;Nomor Faktur Pajak;Tanggal Faktur Pajak;Referensi\r\n"
                           "0987654321098765;\"PT Maju & Jaya; Pusat\";04002500000000001;06/01/2025;0000001/01/QZ/2025\r\n"
                           "3173010101800001;Budi Santoso;04002500000000002;15/01/2025;0000002/01/QZ/2025\r\n"
                           "3173010101800001;Budi Santoso;04002500000000003;20/01/2025;0000099/01/QZ/2025\r\n"
                           ";;;;\r\n";
    QString error;
    const QList<TaxOfficeNumber> rows = readTaxOfficeList(csv, &error);
    QCOMPARE(error, QString());
    QCOMPARE(rows.size(), 3);
    // Only references that match a stored sale are written. Sale 0000099 does not exist, so it is
    // reported as unknown.
    const TaxOfficeImport result = storeTaxOfficeNumbers(db(), rows);
    QCOMPARE(result.stored, 2);
    QCOMPARE(result.unknown, QStringList{"0000099/01/QZ/2025"});
    QCOMPARE(taxOfficeNumber("0000001/01/QZ/2025"), QStringLiteral("04002500000000001"));
    QCOMPARE(taxOfficeNumber("0000002/01/QZ/2025"), QStringLiteral("04002500000000002"));
    // Sale 0000003 is missing from the list, so its number stays empty.
    QCOMPARE(taxOfficeNumber("0000003/01/QZ/2025"), QString());

    // A header without both the "Referensi" and "Nomor Faktur Pajak" columns is refused, with an
    // error message.
    readTaxOfficeList("Nama;Nomor\r\nx;1\r\n", &error);
    QCOMPARE(error, QStringLiteral("Baris pertama file harus memuat kolom \"Referensi\" dan \"Nomor Faktur Pajak\"."));
}

void TstCoretaxExport::taxOfficeNumberTypedOrRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("digits") << "04002500000000001" << "04002500000000001";
    // Surrounding spaces are trimmed, while dots and the dash are kept as typed.
    QTest::newRow("with dots and a dash") << " 040.025-00000000001 " << "040.025-00000000001";
    QTest::newRow("empty takes it away") << "" << "";
    // A refused number leaves the one stored before it in place.
    QTest::newRow("letters are refused") << "04A025" << "04002500000000009";
}

void TstCoretaxExport::taxOfficeNumberTypedOrRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    storeMonth();
    const QString sale = QStringLiteral("0000001/01/QZ/2025");
    // A number is stored beforehand so that a refusal visibly keeps it and an empty entry visibly
    // clears it.
    exec("update dbJual set NoFakturPajak='04002500000000009' where NoBukti=:0", {sale});
    StoredProc sp(db(), noFakturPajakSignature());
    sp.setParam(NoFakturPajakParam::NoBukti, sale);
    sp.setParam(NoFakturPajakParam::NoFakturPajak, typed);
    const QString refused = refusal([&] { sp.execProc(); });
    // The stored procedure and taxOfficeNumberRefusal must agree on which typed numbers are
    // refused.
    QCOMPARE(refused.isEmpty(), taxOfficeNumberRefusal(typed).isEmpty());
    QCOMPARE(taxOfficeNumber(sale), stored);
}

// Runs the tests under a QCoreApplication; no GUI is needed.
QTEST_GUILESS_MAIN(TstCoretaxExport)
#include "tst_coretaxexport.moc"

// The papers of a sale as laid out: the delivery note with and without its number, the invoice
// without and with VAT (the printed grand total is the stored one, discounts included), when and
// where the invoice asks to be paid, and the packing list with its sums. Dates print as dd/mm/yyyy.
#include "SalesFixture.h"
#include "data/prints/SalesPrints.h"
#include "platform/core/Format.h"
#include "support/Golden.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace SalesFixture;

namespace {

// A fixed print time, so the stamp reads 06/03/2024 14:05 and the goldens stay the same from run
// to run.
const QDateTime PrintedAt(QDate(2024, 3, 6), QTime(14, 5));

// Takes the report by value, sets the print time on that copy and lays it out into pages.
QList<report::ReportPage> pagesOf(report::Report r)
{
    r.printedAt = PrintedAt;
    return r.layout();
}

// Opens the sale's print rows with its number as the only parameter; the caller owns the returned
// query.
std::unique_ptr<Query> saleRows(const QString &noBukti) { return openLines(salePrintSql(), {noBukti}); }

QString text(const char *s) { return QString::fromUtf8(s); }

// Sets the sale's payment type and credit days, the two values the due-date line is built from.
void setSaleTerms(const QString &noBukti, const QString &tipe, int hari)
{
    exec("update dbJual set Tipe=:0, Hari=:1 where NoBukti=:2", {tipe, hari, noBukti});
}

// koneksi6 to koneksi8 hold bank, account number and holder; the update has no filter, so every
// row of dbkoneksi is set.
void setBankAccount(const QString &bank, const QString &account, const QString &holder)
{
    exec("update dbkoneksi set koneksi6=:0, koneksi7=:1, koneksi8=:2", {bank, account, holder});
}

// The footer's texts from the signatory to the print stamp: what the invoice says about paying.
QStringList paymentLines(const QStringList &texts)
{
    // Matches whole texts only, so "Atas Nama : Budi Santoso" is not taken for the signatory; the
    // last exact match is used, and the slice ends before the print stamp's caption.
    const qsizetype from = texts.lastIndexOf("Budi Santoso") + 1;
    return texts.mid(from, texts.indexOf("Tanggal Cetak :") - from);
}

} // namespace

class TstSalesPrints : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init()
    {
        if (!TestDb::fresh()) { return; }
        addPartiesAndItems();
    }
    void cleanupTestCase() { TestDb::release(); }

    void deliveryNoteWithAndWithoutItsNumber_data();
    void deliveryNoteWithAndWithoutItsNumber();
    void invoicePrintsTheStoredGrandTotal_data();
    void invoicePrintsTheStoredGrandTotal();
    void invoiceNamesTheOtherTaxBase();
    void invoiceSaysWhenPaymentIsDue_data();
    void invoiceSaysWhenPaymentIsDue();
    void invoiceSaysWhereToPay_data();
    void invoiceSaysWhereToPay();
    void longInvoiceRepeatsItsHeader();
    void packingListWithItsSums();
};

void TstSalesPrints::deliveryNoteWithAndWithoutItsNumber_data()
{
    QTest::addColumn<QString>("noSjln");
    QTest::addColumn<QString>("golden");
    QTest::newRow("a sale with its delivery-note number") << "000103-24" << "delivery_note";
    QTest::newRow("a sale without one prints the label alone") << "" << "delivery_note_tanpa_nomor";
}

void TstSalesPrints::deliveryNoteWithAndWithoutItsNumber()
{
    QFETCH(QString, noSjln);
    QFETCH(QString, golden);
    storeSale("0000001/03/QZ/2024", "", "0", mixedLines(), noSjln);
    const auto rows = saleRows("0000001/03/QZ/2024");
    // The note's own date, 7 March, prints after the city as 07/03/2024.
    const QList<report::ReportPage> pages = pagesOf(deliveryNote(*rows, readFirmPrintTexts(db()), QDate(2024, 3, 7)));
    QCOMPARE(pages.size(), 1);
    const QStringList texts = Golden::texts(pages);
    // The firm's name is printed twice on the one page.
    QCOMPARE(texts.count("PT Kelvora Jaya"), 2);
    QVERIFY(texts.contains("Cimahi, 07/03/2024"));
    QVERIFY(texts.contains("Jl. Industri 7"));   // the firm's address under its name
    QVERIFY(texts.contains("Budi Santoso"));
    // The label prints even when the sale has no number; the number itself appears only when one
    // is stored.
    QVERIFY(texts.contains("No. : "));
    QCOMPARE(texts.contains("000103-24"), !noSjln.isEmpty());
    // Lines by item code, each with the name of its own kind; quantities whole or with their fraction.
    QCOMPARE(Golden::column(pages[0], 7 + 76), QStringList({"Barang B1", "Barang J1", "Barang R1"}));
    // R1's 2.5 sold prints with its fraction and a decimal comma.
    QVERIFY(texts.contains("2,50"));
    KELVORA_COMPARE_GOLDEN(qPrintable(golden), pages);
}

void TstSalesPrints::invoicePrintsTheStoredGrandTotal_data()
{
    QTest::addColumn<QString>("ppn");
    QTest::addColumn<QString>("golden");
    QTest::newRow("without VAT: the sum of the discounted lines") << "" << "invoice_tanpa_ppn";
    QTest::newRow("VAT added: DPP, VAT and grand total of the header") << "+" << "invoice_ppn";
    // A row without a golden name checks the totals only.
    QTest::newRow("VAT included") << "I" << "";
}

void TstSalesPrints::invoicePrintsTheStoredGrandTotal()
{
    QFETCH(QString, ppn);
    QFETCH(QString, golden);
    // 3 x 125.000 less 5.000 a piece, 10 x 7.500, 2,5 x 40.000; then 7,5 % off the whole sale.
    storeSale("0000002/03/QZ/2024", ppn, "7.5", mixedLines());
    const auto rows = saleRows("0000002/03/QZ/2024");
    QCOMPARE(saleCarriesVat(*rows), !ppn.isEmpty());
    const QList<report::ReportPage> pages =
        pagesOf(invoice(*rows, readFirmPrintTexts(db()), "", saleCarriesVat(*rows)));
    QCOMPARE(pages.size(), 1);
    const QStringList texts = Golden::texts(pages);
    const QString grandTotal = formatWith(",0.00", storedAmount("0000002/03/QZ/2024", "Brutto"));
    // The printed figure is compared with the stored Brutto formatted the same way, not with a sum
    // made here.
    QCOMPARE(texts[texts.indexOf("Grand Total") - 1], grandTotal);   // the amount printed before its caption
    if (ppn.isEmpty()) {
        QCOMPARE(grandTotal, text("494.875,00"));   // (360.000 + 75.000 + 100.000) less 7,5 %
    } else {
        // With VAT, the stored DPP and VAT amounts appear among the texts, formatted as the grand
        // total is.
        QVERIFY(texts.contains(formatWith(",0.00", storedAmount("0000002/03/QZ/2024", "DPP"))));
        QVERIFY(texts.contains(formatWith(",0.00", storedAmount("0000002/03/QZ/2024", "PPnRp"))));
    }
    // The line with a line discount: 3 x 120.000 less 7,5 %.
    QVERIFY(texts.contains("333.000,00"));
    // The print stamp comes from PrintedAt; the sale's own date follows the city.
    QVERIFY(texts.contains("06/03/2024 14:05"));
    QVERIFY(texts.contains("Cimahi, 05/03/2024"));
    if (!golden.isEmpty()) { KELVORA_COMPARE_GOLDEN(qPrintable(golden), pages); }
}

// From 2025 ordinary goods are taxed at 12 % of 11/12 of their price, luxury goods of their whole
// price: J1 360.000 and R1 100.000 ordinary, B1 75.000 luxury. The invoice says on what VAT was
// charged.
void TstSalesPrints::invoiceNamesTheOtherTaxBase()
{
    const QString noBukti = QStringLiteral("0000001/03/QZ/2025");
    // The stored totals are worked out before B1 is marked luxury, so storeDocumentTotals is run
    // again after the update.
    storeSale(noBukti, "+", "0", mixedLines(), QStringLiteral("000103-25"), QDateTime(QDate(2025, 3, 5), QTime(9, 30)));
    exec("update dbJualDet set Mewah=1 where NoBukti=:0 and KodeBrgJadi='B1'", {noBukti});
    storeDocumentTotals(db(), salesDocument(), noBukti);
    const auto rows = saleRows(noBukti);
    const QStringList texts = Golden::texts(pagesOf(invoice(*rows, readFirmPrintTexts(db()), "", true)));
    // Ordinary 460.000 x 11/12 = 421.666,67, plus luxury 75.000, gives 496.666,67 as the base.
    QVERIFY2(texts.contains("DPP Nilai Lain 11/12 : 496.666,67   PPN 12 %"), qPrintable(texts.join(u'|')));
    // 535.000 is the sum of the lines before VAT.
    QVERIFY(texts.contains("535.000,00"));
    // VAT: 12 % of 421.666,67 is 50.600 and 12 % of 75.000 is 9.000, together 59.600; the grand
    // total is 535.000 + 59.600 = 594.600.
    QVERIFY(texts.contains("59.600,00"));
    QCOMPARE(texts[texts.indexOf("Grand Total") - 1], text("594.600,00"));
}

void TstSalesPrints::invoiceSaysWhenPaymentIsDue_data()
{
    QTest::addColumn<QString>("tipe");
    QTest::addColumn<int>("hari");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("printed");
    // 5 March plus 30 days runs past March's 31 days to 4 April; plus 14 days is 19 March.
    QTest::newRow("a credit sale is due its credit days after its date") << "K" << 30 << "" << "JATUH TEMPO : 04/04/2024";
    // The remark's outer spaces are dropped, and it follows the date after a dash.
    QTest::newRow("a remark typed in the print dialog follows the date")
        << "K" << 14 << " transfer sebelum jam 12 " << "JATUH TEMPO : 19/03/2024 - transfer sebelum jam 12";
    QTest::newRow("a credit sale without credit days is due on its date") << "K" << 0 << "" << "JATUH TEMPO : 05/03/2024";
    // Type T prints Tunai whatever days it carries.
    QTest::newRow("a cash sale is paid at once, whatever days it carries") << "T" << 30 << "" << "JATUH TEMPO : Tunai";
    QTest::newRow("a cash sale with a remark") << "T" << 0 << "lunas" << "JATUH TEMPO : Tunai - lunas";
}

void TstSalesPrints::invoiceSaysWhenPaymentIsDue()
{
    QFETCH(QString, tipe);
    QFETCH(int, hari);
    QFETCH(QString, remark);
    QFETCH(QString, printed);
    storeSale("0000005/03/QZ/2024", "", "0", mixedLines());
    setSaleTerms("0000005/03/QZ/2024", tipe, hari);
    const auto rows = saleRows("0000005/03/QZ/2024");
    const QStringList texts = Golden::texts(pagesOf(invoice(*rows, readFirmPrintTexts(db()), remark, false)));
    // Exactly one due-date line, with this text.
    QCOMPARE(texts.filter("JATUH TEMPO"), QStringList{printed});
}

void TstSalesPrints::invoiceSaysWhereToPay_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QString>("golden");
    QTest::newRow("bank, account and holder set")
        << "Bank BCA Cimahi" << "123-456-7890" << "Budi Santoso"
        << QStringList{"Pembayaran di alamatkan", "Bank : Bank BCA Cimahi", "No. Rekening : 123-456-7890", "Atas Nama : Budi Santoso"}
        << "invoice_kredit_rekening";
    // With no holder the account is named after the firm; a missing bank drops only the bank line;
    // with neither bank nor account the payment lines go altogether, holder or not.
    QTest::newRow("without a holder the account is the firm's")
        << "Bank BCA Cimahi" << "123-456-7890" << ""
        << QStringList{"Pembayaran di alamatkan", "Bank : Bank BCA Cimahi", "No. Rekening : 123-456-7890", "Atas Nama : PT Kelvora Jaya"}
        << "";
    QTest::newRow("an account number without a bank: no empty bank line")
        << "" << "123-456-7890" << ""
        << QStringList{"Pembayaran di alamatkan", "No. Rekening : 123-456-7890", "Atas Nama : PT Kelvora Jaya"} << "";
    QTest::newRow("neither bank nor account: no payment lines at all") << "" << "" << "Budi Santoso" << QStringList{} << "";
}

void TstSalesPrints::invoiceSaysWhereToPay()
{
    QFETCH(QString, bank);
    QFETCH(QString, account);
    QFETCH(QString, holder);
    QFETCH(QStringList, printed);
    QFETCH(QString, golden);
    setBankAccount(bank, account, holder);
    storeSale("0000006/03/QZ/2024", "+", "0", mixedLines());
    // A credit sale with VAT, the case the payment lines are checked on.
    setSaleTerms("0000006/03/QZ/2024", "K", 30);
    const auto rows = saleRows("0000006/03/QZ/2024");
    const QList<report::ReportPage> pages = pagesOf(invoice(*rows, readFirmPrintTexts(db()), "", true));
    const QStringList texts = Golden::texts(pages);
    QCOMPARE(paymentLines(texts), printed);
    // The firm under its name in the footer: address and telephone.
    const qsizetype firm = texts.lastIndexOf("PT Kelvora Jaya");
    QCOMPARE(texts.mid(firm, 3), QStringList({"PT Kelvora Jaya", "Jl. Industri 7", "Telp. / Fax : 022-555"}));
    if (!golden.isEmpty()) { KELVORA_COMPARE_GOLDEN(qPrintable(golden), pages); }
}

void TstSalesPrints::longInvoiceRepeatsItsHeader()
{
    QList<SaleLine> lines;
    // Sixty lines of 1 x 1.000 to run past one page, for a grand total of 60.000,00.
    for (int i = 0; i < 60; ++i) { lines.append({"Barang Dasar", "B1", "1", "1000"}); }
    storeSale("0000003/03/QZ/2024", "", "0", lines);
    const auto rows = saleRows("0000003/03/QZ/2024");
    const QList<report::ReportPage> pages = pagesOf(invoice(*rows, readFirmPrintTexts(db()), "", false));
    QVERIFY(pages.size() > 1);
    // The sale's number once per page shows the header repeated; the grand total prints once, on
    // the last page.
    QCOMPARE(Golden::texts(pages).count("0000003/03/QZ/2024"), pages.size());
    QCOMPARE(Golden::texts(pages).count("Grand Total"), 1);
    QVERIFY(Golden::texts({pages.last()}).contains("60.000,00"));
}

void TstSalesPrints::packingListWithItsSums()
{
    storeSale("0000004/03/QZ/2024", "", "0", mixedLines());
    // Pieces per line: 2 x 12 = 24, 1 x 10 = 10 and 3 x 1 = 3, 37 in all, from 2 + 1 + 3 = 6
    // packs.
    sendPacking("I", "0000004/03/QZ/2024", 0, "J1", "2", "12", "Karton");
    sendPacking("I", "0000004/03/QZ/2024", 0, "B1", "1", "10", "Plastik", "Barang Dasar");
    sendPacking("I", "0000004/03/QZ/2024", 0, "R1", "3", "1", "Peti", "Barang Rakit");
    const auto rows = openLines(packingListPrintSql(), {"0000004/03/QZ/2024"});
    const QList<report::ReportPage> pages = pagesOf(packingList(*rows, readFirmPrintTexts(db()), QDate(2024, 3, 7)));
    QCOMPARE(pages.size(), 1);
    const QStringList texts = Golden::texts(pages);
    QVERIFY(texts.contains("PACKING LIST"));
    QVERIFY(texts.contains("022-123456"));
    // Sums of packs (6) and pieces (24 + 10 + 3), the last line's packing between them.
    const qsizetype sums = texts.lastIndexOf("6");
    QVERIFY(sums > 0);
    QCOMPARE(texts.mid(sums, 3), QStringList({"6", "Peti", "37"}));
    // The firm's name appears twice, as on the delivery note.
    QCOMPARE(texts.count("PT Kelvora Jaya"), 2);
    KELVORA_COMPARE_GOLDEN("packing_list", pages);
}

QTEST_MAIN(TstSalesPrints)
#include "tst_salesprints.moc"

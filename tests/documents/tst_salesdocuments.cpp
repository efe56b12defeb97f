// Sales and returns without their windows: lines drawn from a sales order or from the returned
// sale or purchase take at most what remains there, a return takes its source line's unit, the
// delivery-note counter, the credit days and the tax-invoice serial of a new VAT sale.
#include "data/MyGlobal.h"
#include "data/documents/DocumentSession.h"
#include "data/documents/DocumentSources.h"
#include "data/procedures/TaxInvoice.h"
#include "support/MessageRecorder.h"
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include "platform/db/DbError.h"

#include <QtTest>

using namespace StockTest;

namespace {

// Order is the sales order of 10 J1 that init enters for C1. OtherSale names a second sale that
// some tests link to it, and Purchase names the purchase that returns link to.
const QString Order = "0000001/01/SO/2024";
const QString OtherSale = "0000009/01/QZ/2024";
const QString Purchase = "0000001/01/2024";

// Builds a header dated 15 January 2024 at 10:00 for the given partner and warehouse "A".
DocumentHeader header(const QString &partner = "C1")
{
    DocumentHeader h;
    h.tanggal = QDateTime(QDate(2024, 1, 15), QTime(10, 0));
    h.partner = partner;
    h.kodeGdg = "A";
    return h;
}

// Builds a line at price 100 in unit PCS. Two lines of 1 therefore make a sale of 200, which the
// VAT test builds on.
DocumentLineInput lineOf(ItemKind kind, const QString &code, int qnt)
{
    DocumentLineInput l;
    l.kind = kind;
    l.code = code;
    l.qnt = Decimal(qnt);
    l.satuan = "PCS";
    l.harga = Decimal(100);
    return l;
}

// Returns the NSJ number kept for January 2024, or an empty string when there is no row.
QString deliveryCounter()
{
    Query q = open("select nomor from dbnomor where tipe='NSJ' and bulan=1 and tahun=2024");
    return q.isEmpty() ? QString() : q.field(0).asString();
}

} // namespace

class TestSalesDocuments : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init();
    void cleanupTestCase() { TestDb::release(); }

    void orderLinkedLines_data();
    void orderLinkedLines();
    void returnLines_data();
    void returnLines();
    void aReturnLinksOnlyThePartnersDocument();
    void deliveryNoteCounter_data();
    void deliveryNoteCounter();
    void salesEnteredAtOnceGetTheirOwnDeliveryNotes();
    void creditSale_data();
    void creditSale();
    void newVatSaleGetsItsSerialWithItsFirstLine_data();
    void newVatSaleGetsItsSerialWithItsFirstLine();
    void cashOrCredit_data();
    void cashOrCredit();
    void vatKeys_data();
    void vatKeys();
    void headerDefaultsAndLinks();
    void fractionsCloseAnOrderExactly_data();
    void fractionsCloseAnOrderExactly();
    void vatSaleWithoutTaxSettings();
    void orderLineTakesTheAgreedPriceAndWhatRemains();
    void priceBelowAverageCost_data();
    void priceBelowAverageCost();
};

// C1 has 30 credit days and a credit limit of 0, while C2 has 0 days and 1000000. J1 opens with
// 100 at 10000, an average cost of 100 each. The order gets controller K1, and the recorder is
// cleared so that setup messages never count in the tests.
void TestSalesDocuments::init()
{
    if (!TestDb::fresh()) { return; }
    workInPeriod(1, 2024);
    exec("insert into dbCustomer (KodeCust, NamaCust, Alamat, JatuhTempo, Plafond) values ('C1', 'Toko Satu', 'Jl. Satu', 30, 0)");
    exec("insert into dbCustomer (KodeCust, NamaCust, JatuhTempo, Plafond) values ('C2', 'Toko Dua', 0, 1000000)");
    exec("insert into dbSupplier (KodeSupp, NamaSupp) values ('P1', 'PT Pemasok')");
    exec("insert into dbController (KodeController, NamaController) values ('K1', 'Budi')");
    addBasic("B1", "450", "700");
    addMade("Jadi", "J1");
    setOpening("Sp_SetQntBarangJadi", "J1", 1, 2024, "100", "10000");
    setOpening("Sp_SetQnt", "B1", 1, 2024, "500", "50000");
    Line order = finishedSaleLine(Order, 10);
    order.proc = "sp_SO";
    order.extra = "K1";
    send(order);
    recorder().clear();
}

void TestSalesDocuments::orderLinkedLines_data()
{
    // Worked rows follow. Delivering 7 of 10 leaves 3, so a line of 4 is refused with "Maksimum =
    // 3". A return of 3 after a full delivery makes 3 deliverable again. A stored own line of 10
    // may be edited to 10 but not to 11, because its own quantity counts as available.
    QTest::addColumn<int>("delivered");   // by another sale linked to the order
    QTest::addColumn<int>("returned");    // given back by a sales return linked to that sale
    QTest::addColumn<int>("own");         // this sale's stored line, 0 for none
    QTest::addColumn<int>("qnt");         // the new line, or the stored line edited to
    QTest::addColumn<bool>("offered");    // the order is among the customer's open orders
    QTest::addColumn<QString>("refused");
    QTest::newRow("a line within the order") << 4 << 0 << 0 << 6 << true << "";
    QTest::newRow("a line beyond what remains") << 7 << 0 << 0 << 4 << true << "Qnt Melebihi di SO ! \rMaksimum = 3 PCS";
    QTest::newRow("a fully delivered order is no longer offered and refuses more")
        << 10 << 0 << 0 << 1 << false << "Qnt Melebihi di SO ! \rMaksimum = 0 PCS";
    QTest::newRow("a sales return linked to the delivering sale makes its quantity deliverable again")
        << 10 << 3 << 0 << 3 << true << "";
    QTest::newRow("an edit to its own quantity when nothing remains") << 0 << 0 << 10 << 10 << false << "";
    QTest::newRow("an edit beyond its own quantity when nothing remains")
        << 0 << 0 << 10 << 11 << false << "Qnt Melebihi di SO ! \rMaksimum = 10 PCS";
}

void TestSalesDocuments::orderLinkedLines()
{
    QFETCH(int, delivered);
    QFETCH(int, returned);
    QFETCH(int, own);
    QFETCH(int, qnt);
    QFETCH(bool, offered);
    QFETCH(QString, refused);
    // The second sale is linked to Order. The next line, linked to OtherSale as its source, is the
    // sales return the returned column describes.
    if (delivered) { send(finishedSaleLine(OtherSale, delivered, Order)); }
    if (returned) { send(finishedSaleLine("0000001/01/2024", returned, "-", "BR", OtherSale)); }
    DocumentSession s(salesKind());
    // A number not used before is taken as a new document.
    QCOMPARE(s.take("0000001"), DocumentSession::Taken::New);
    DocumentHeader h = header();
    h.noSO = Order;
    if (own) { QCOMPARE(s.saveLine(lineOf(ItemKind::Jadi, "J1", own), h), DocumentSession::LineResult::Stored); }
    QCOMPARE(DocumentSources::openOrder("C1", Order).has_value(), offered);
    DocumentLineInput line = lineOf(ItemKind::Jadi, "J1", qnt);
    // Urut 1 edits the stored own line; 0 adds a new line.
    line.urut = own ? 1 : 0;
    const auto result = s.saveLine(line, h);
    QCOMPARE(result, refused.isEmpty() ? DocumentSession::LineResult::Stored : DocumentSession::LineResult::TooMuch);
    QCOMPARE(recorder().texts(), refused.isEmpty() ? QStringList() : QStringList{refused});
    // coalesce gives 0 when the sale has no lines. After a refusal only the own quantity stays
    // stored, which is 0 when there was none.
    const Decimal stored = open("select coalesce(sum(Qnt),0) from dbJualDet where NoBukti=:0", {s.fullNumber()}).field(0).asDecimal();
    QCOMPARE(stored, Decimal(refused.isEmpty() ? qnt : own));
}

void TestSalesDocuments::returnLines_data()
{
    QTest::addColumn<bool>("purchase");
    // The source holds 5. Returning 5 earlier leaves 0, a purchase return of 6 exceeds the 5
    // bought, and without a link even 50 is taken.
    QTest::addColumn<QString>("link");       // "source": the sale or purchase of 5
    QTest::addColumn<int>("earlier");        // returned before by this return's first line
    QTest::addColumn<bool>("edit");          // edit that first line instead of adding one
    QTest::addColumn<int>("qnt");
    QTest::addColumn<QString>("refused");
    QTest::newRow("a sales return within the sale") << false << "source" << 0 << false << 3 << "";
    QTest::newRow("a full return leaves nothing returnable")
        << false << "source" << 5 << false << 1 << "Qnt Melebihi di Pembelian ! Maksimum = 0";
    QTest::newRow("an edit to its own quantity when nothing more is returnable") << false << "source" << 5 << true << 5 << "";
    QTest::newRow("a sales return without link takes any item") << false << "-" << 0 << false << 50 << "";
    QTest::newRow("a purchase return beyond the purchase")
        << true << "source" << 0 << false << 6 << "Qnt Melebihi di Pembelian ! Maksimum = 5";
    QTest::newRow("a purchase return without link takes any basic item") << true << "-" << 0 << false << 50 << "";
}

void TestSalesDocuments::returnLines()
{
    QFETCH(bool, purchase);
    QFETCH(QString, link);
    QFETCH(int, earlier);
    QFETCH(bool, edit);
    QFETCH(int, qnt);
    QFETCH(QString, refused);
    const DocumentKind &kind = purchase ? purchaseReturnKind() : salesReturnKind();
    const QString source = purchase ? Purchase : OtherSale;
    // The purchase from P1 holds 5 of B1 at 12 per unit and price 1200.
    if (purchase) {
        Line p;
        p.proc = "sp_Blr";
        p.noBukti = Purchase;
        p.code = "B1";
        p.qnt = 5;
        p.isi = 12;
        p.harga = 1200;
        p.partner = "P1";
        send(p);
    } else {
        send(finishedSaleLine(OtherSale, 5));
    }
    DocumentSession s(kind);
    QCOMPARE(s.take("0000001"), DocumentSession::Taken::New);
    DocumentHeader h = header(purchase ? "P1" : "C1");
    h.noLink = link == u"source" ? source : link;
    const ItemKind itemKind = purchase ? ItemKind::Basic : ItemKind::Jadi;
    const QString code = purchase ? "B1" : "J1";
    // The line panel takes unit, content, price and discounts from the returned line.
    const auto fromSource = [&](int n) {
        DocumentLineInput l = lineOf(itemKind, code, n);
        if (const auto sourceLine = DocumentSources::returnedLine(*kind.returnSource, h.noLink, code)) {
            l.noSat = sourceLine->noSat;
            l.isi = sourceLine->isi;
            l.harga = sourceLine->price;
        }
        return l;
    };
    if (earlier) { QCOMPARE(s.saveLine(fromSource(earlier), h), DocumentSession::LineResult::Stored); }
    DocumentLineInput line = fromSource(qnt);
    // Without a link the line is swapped for basic item B1, whichever kind of return it is.
    if (link == u"-") { line = lineOf(purchase ? ItemKind::Basic : ItemKind::Basic, "B1", qnt); }
    line.urut = edit ? 1 : 0;
    QCOMPARE(s.saveLine(line, h), refused.isEmpty() ? DocumentSession::LineResult::Stored : DocumentSession::LineResult::TooMuch);
    QCOMPARE(recorder().texts(), refused.isEmpty() ? QStringList() : QStringList{refused});
    if (purchase && refused.isEmpty() && link != u"-") {
        // Returned in the purchase's unit: 1 of 12 counts as 12 base units.
        QCOMPARE(open("select Isi from dbRBeliDet").field(0).asDecimal(), Decimal(12));
    }
    if (purchase && refused.isEmpty()) {
        // The stored return line of a purchase is marked as a basic item.
        QCOMPARE(open("select JenisBrg from dbRBeliDet").field(0).asString(), QString("Barang Dasar"));
    }
}

// Only the partner's own sale is a return's source; the return takes its remark and its order,
// and a returned line whose unit changed meanwhile is refused.
void TestSalesDocuments::aReturnLinksOnlyThePartnersDocument()
{
    // The sale delivers against Order and gets the remark "kirim pagi", both of which the return
    // must take over.
    send(finishedSaleLine(OtherSale, 5, Order));
    exec("update dbJual set Keterangan='kirim pagi'");
    const ReturnSource &source = *salesReturnKind().returnSource;
    // No document is found for C2, while the lower-case "c1" finds C1's sale.
    QVERIFY(!DocumentSources::linkedDocument(source, "C2", OtherSale));
    const auto doc = DocumentSources::linkedDocument(source, "c1", OtherSale);
    QVERIFY(doc);
    QCOMPARE(doc->keterangan, QString("kirim pagi"));
    QCOMPARE(doc->noSO, Order);

    DocumentSession s(salesReturnKind());
    s.take("0000001");
    DocumentHeader h = header();
    h.noLink = OtherSale;   // the header's NoSO is left "-": the procedure takes the sale's
    QCOMPARE(s.saveLine(lineOf(ItemKind::Jadi, "J1", 2), h), DocumentSession::LineResult::Stored);
    QCOMPARE(open("select NoSO from dbRJual").field(0).asString(), Order);

    // Changing the sale line's unit number makes the return's unit differ. The second line is
    // refused with WrongUnit and only the first return line stays stored.
    exec("update dbJualDet set NoSat=2");
    QCOMPARE(s.saveLine(lineOf(ItemKind::Jadi, "J1", 1), h), DocumentSession::LineResult::WrongUnit);
    QCOMPARE(recorder().texts(), QStringList{"Satuan Tidak Sesuai di Nota Pembelian !"});
    QCOMPARE(count("select * from dbRJualDet"), 1);
}

void TestSalesDocuments::deliveryNoteCounter_data()
{
    QTest::addColumn<QString>("counter");   // before; empty: no row yet
    QTest::addColumn<QString>("noSjln");    // "next": the proposed one; else the sale's own
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("after");
    // Each row starts from a stored counter, or none. The proposed number is built from that
    // counter and the month and year, so "0007" gives "000701-24". Finishing with that newest
    // number moves the counter to "0008", while an older number such as "000301-24" or an empty
    // one leaves the counter where it was.
    QTest::newRow("a new month starts at 0001 and a finished sale moves past it") << "" << "next" << "000101-24" << "0002";
    QTest::newRow("the newest sale finished moves the counter past it") << "0007" << "next" << "000701-24" << "0008";
    QTest::newRow("finishing an older sale never moves the counter back") << "0007" << "000301-24" << "000701-24" << "0007";
    QTest::newRow("an unchecked box stores no number and leaves the counter") << "0005" << "" << "000501-24" << "0005";
}

void TestSalesDocuments::deliveryNoteCounter()
{
    QFETCH(QString, counter);
    QFETCH(QString, noSjln);
    QFETCH(QString, proposed);
    QFETCH(QString, after);
    // The counter row is inserted only when the row gives one. Without it, newHeader creates the
    // row at "0001", as the next checks show.
    if (!counter.isEmpty()) { exec("insert into dbnomor (tipe,ppn,nomor,bulan,tahun) values ('NSJ','*',:0,1,2024)", {counter}); }
    DocumentSession s(salesKind());
    s.take("0000001");
    QCOMPARE(s.newHeader(QDate(2024, 1, 15)).noSjln, proposed);
    QCOMPARE(deliveryCounter(), counter.isEmpty() ? QString("0001") : counter);
    DocumentHeader h = header();
    h.noSjln = noSjln == u"next" ? proposed : noSjln;
    QCOMPARE(s.saveLine(lineOf(ItemKind::Jadi, "J1", 1), h), DocumentSession::LineResult::Stored);
    s.finish();
    QCOMPARE(open("select NoSjln from dbJual").field(0).asString(), h.noSjln);
    QCOMPARE(deliveryCounter(), after);
    // Finishing leaves no row held in dbNOMORPK.
    QCOMPARE(count("select * from dbNOMORPK"), 0);
}

// Two sales windows open at once each hold a delivery-note number of their own until the sale is
// left; unchecking the box gives the number back too.
void TestSalesDocuments::salesEnteredAtOnceGetTheirOwnDeliveryNotes()
{
    // The first session lives on the heap so that reset can destroy it while the test still runs.
    auto first = std::make_unique<DocumentSession>(salesKind());
    DocumentSession second(salesKind());
    QCOMPARE(first->take("0000001"), DocumentSession::Taken::New);
    QCOMPARE(second.take("0000002"), DocumentSession::Taken::New);
    QCOMPARE(first->newHeader(QDate(2024, 1, 15)).noSjln, QString("000101-24"));
    QCOMPARE(second.newHeader(QDate(2024, 1, 15)).noSjln, QString("000201-24"));
    // With the box unchecked the second session gives no number; checked again, it gives back its
    // own "000201-24".
    QCOMPARE(second.deliveryNote(false), QString());
    QCOMPARE(second.deliveryNote(true), QString("000201-24"));

    // The abandoned first session's number is offered again, so the third session proposes
    // "000101-24". After the first is destroyed, only the second and third hold NSJ rows in
    // dbNOMORPK.
    first->abandon();
    DocumentSession third(salesKind());
    QCOMPARE(third.take("0000003"), DocumentSession::Taken::New);
    QCOMPARE(third.newHeader(QDate(2024, 1, 15)).noSjln, QString("000101-24"));
    first.reset();
    QCOMPARE(count("select NoBukti from dbNOMORPK where tipe='NSJ'"), 2);
}

void TestSalesDocuments::creditSale_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("tipe");
    QTest::addColumn<Decimal>("creditLeft");
    QTest::addColumn<int>("proposedDays");   // 0: none proposed
    QTest::addColumn<int>("jatuhTempo");     // the customer's after a confirmation with 45 days
    // C1 has no credit left and is proposed its 30 days, and a cash sale keeps them despite the 45
    // typed. C2 has the full 1000000 of credit and 0 days, so no days are proposed, and a credit
    // sale writes the 45 back.
    QTest::newRow("no remaining credit; cash leaves the customer's days") << "C1" << "T" << Decimal(0) << 30 << 30;
    QTest::newRow("credit writes its days back to the customer") << "C2" << "K" << Decimal(1000000) << 0 << 45;
}

void TestSalesDocuments::creditSale()
{
    QFETCH(QString, customer);
    QFETCH(QString, tipe);
    QFETCH(Decimal, creditLeft);
    QFETCH(int, proposedDays);
    QFETCH(int, jatuhTempo);
    QCOMPARE(DocumentSources::creditLeft(QDateTime(QDate(2024, 1, 15), QTime(10, 0)), customer), creditLeft);
    QCOMPARE(DocumentSources::proposedCreditDays(QString(), customer).value_or(0), proposedDays);
    DocumentSession s(salesKind());
    s.take("0000001");
    DocumentHeader h = header(customer);
    h.tipe = tipe;
    h.hari = 45;
    QVERIFY(s.confirmHeader(h));
    QCOMPARE(open("select JatuhTempo from dbCustomer where KodeCust=:0", {customer}).field(0).asInteger(), jatuhTempo);
}

void TestSalesDocuments::newVatSaleGetsItsSerialWithItsFirstLine_data()
{
    QTest::addColumn<QString>("ppn");
    QTest::addColumn<int>("serial");
    // Both VAT keys give the first serial from the settings filled below, while no VAT gives 0.
    QTest::newRow("VAT added") << "+" << 1;
    QTest::newRow("VAT included") << "I" << 1;
    QTest::newRow("no VAT") << "" << 0;
}

void TestSalesDocuments::newVatSaleGetsItsSerialWithItsFirstLine()
{
    QFETCH(QString, ppn);
    QFETCH(int, serial);
    exec("update dbparameterPPN set nourutpajakdepan='010.000-24', nourutpajakbelakang='00000001'");
    DocumentSession s(salesKind());
    s.take("0000001");
    DocumentHeader h = header();
    h.ppn = ppn;
    // Confirming the header before any line stores no sale, so there is nothing yet to give a
    // serial to.
    QVERIFY(s.confirmHeader(h));   // before the first line there is no sale to number
    QCOMPARE(count("select * from dbJual"), 0);
    QCOMPARE(s.saveLine(lineOf(ItemKind::Jadi, "J1", 1), h), DocumentSession::LineResult::Stored);
    QCOMPARE(open("select noppn from dbJual").field(0).asInteger(), serial);
    QCOMPARE(s.saveLine(lineOf(ItemKind::Jadi, "J1", 1), h), DocumentSession::LineResult::Stored);
    QVERIFY(s.confirmHeader(h));
    QCOMPARE(open("select noppn from dbJual").field(0).asInteger(), serial);   // never a second serial
    // Two lines of 100 make 200. With VAT added the gross is 222, 22 on top, while included or no
    // VAT leaves 200.
    QCOMPARE(open("select Brutto from dbJual").field(0).asDecimal(), ppn == u"+" ? Decimal(222) : Decimal(200));
}

void TestSalesDocuments::cashOrCredit_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("days");   // proposed credit days; -1 for none
    QTest::addColumn<QString>("message");
    // Lower-case keys are upper-cased. C1 has a credit limit of 0, so credit is refused with a
    // message that names the partner. A key other than T or K is refused with an empty key.
    QTest::newRow("cash, typed in lower case") << "C1" << "t" << true << "T" << -1 << "";
    QTest::newRow("credit with credit left proposes no days the customer has none of") << "C2" << "k" << true << "K" << -1 << "";
    QTest::newRow("credit for a customer whose credit is used up")
        << "C1" << "K" << false << "K" << -1 << "Plafond Piutang untuk Customer Toko Satu sudah habis";
    QTest::newRow("another key") << "C2" << "X" << false << "" << -1 << "Silahkan Anda Pilih [T] atau [K] !";
}

// Cash or credit as the sale's header decides it, without its window.
void TestSalesDocuments::cashOrCredit()
{
    QFETCH(QString, customer);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, key);
    QFETCH(int, days);
    QFETCH(QString, message);
    // Zeroing every customer's credit days leaves none to propose in any row.
    exec("update dbCustomer set JatuhTempo=0");
    DocumentSession s(salesKind());
    s.take("0000001");
    DocumentHeader h = header(customer);
    h.partnerName = customer == u"C1" ? "Toko Satu" : "Toko Dua";
    const DocumentSession::TipeChoice c = s.chooseTipe(typed, h);
    QCOMPARE(c.accepted, accepted);
    QCOMPARE(c.key, key);
    QCOMPARE(c.creditDays.value_or(-1), days);
    QCOMPARE(recorder().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // Credit left is checked only for credit: all of C2's 1000000, nothing for C1.
    if (key == u"K") { QCOMPARE(c.creditLeft, customer == u"C2" ? Decimal(1000000) : Decimal()); }
}

void TestSalesDocuments::vatKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    // The VAT keys are "+", "I" in either case and a space; any other key is refused with the
    // message below.
    QTest::newRow("VAT added") << "+" << true;
    QTest::newRow("VAT included, in lower case") << "i" << true;
    QTest::newRow("no VAT") << " " << true;
    QTest::newRow("another key") << "X" << false;
}

void TestSalesDocuments::vatKeys()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    DocumentSession s(salesKind());
    QCOMPARE(s.acceptVatKey(typed), accepted);
    QCOMPARE(recorder().texts(), accepted ? QStringList() : QStringList{"Silahkan Anda Pilih [I], [+], [ ] !"});
}

// A new sale's header, the defaults of empty links, an order copied into a sale and a sale into
// its return: the rules the windows only show.
void TestSalesDocuments::headerDefaultsAndLinks()
{
    // With no NSJ counter yet, a fresh header proposes "000101-24" on the given date.
    DocumentSession sale(salesKind());
    QCOMPARE(sale.take("0000002"), DocumentSession::Taken::New);
    const DocumentHeader fresh = sale.newHeader(QDate(2024, 1, 20));
    QCOMPARE(fresh.tanggal.date(), QDate(2024, 1, 20));
    QCOMPARE(fresh.noSjln, QString("000101-24"));
    DocumentHeader typed = header();
    typed.noSO = " ";
    typed.noLink = "";
    typed.tipe = "k";
    // A blank order number and an empty link both become "-", and the type is upper-cased.
    const DocumentHeader h = sale.withDefaults(typed);
    QCOMPARE(h.noSO, QString("-"));
    QCOMPARE(h.noLink, QString("-"));
    QCOMPARE(h.tipe, QString("K"));

    // An order is offered only to its own customer, and its number matches regardless of case.
    // takeOrder copies the order number, the controller's name from init's K1 and the type "T".
    QVERIFY(!sale.openOrder(header("C2"), Order));   // another customer's order
    const auto order = sale.openOrder(header("C1"), Order.toLower());
    QVERIFY(order);
    DocumentHeader delivering = header("C1");
    DocumentSession::takeOrder(delivering, *order);
    QCOMPARE(delivering.noSO, Order);
    QCOMPARE(delivering.namaController, QString("Budi"));
    QCOMPARE(delivering.tipe, QString("T"));

    // A sale of 2 delivered against Order. Taking it into a return copies its number as the link
    // and its order, so the returned quantity goes back to that order.
    send(finishedSaleLine(OtherSale, 2, Order));
    DocumentSession salesReturn(salesReturnKind());
    QVERIFY(!salesReturn.linkedDocument(header("C2"), OtherSale));   // another customer's sale
    const auto sold = salesReturn.linkedDocument(header("C1"), OtherSale);
    QVERIFY(sold);
    DocumentHeader giving = header("C1");
    salesReturn.takeLinked(giving, *sold);
    QCOMPARE(giving.noLink, OtherSale);
    QCOMPARE(giving.noSO, Order);   // its quantity goes back to the order the sale delivered
}

void TestSalesDocuments::fractionsCloseAnOrderExactly_data()
{
    QTest::addColumn<QStringList>("ordered");     // the order's lines of J1
    QTest::addColumn<QStringList>("delivered");   // one sale each
    // The parts delivered add up exactly to the ordered total: 0,1 three times makes 0,3, and one
    // 0,3 covers 0,1 plus 0,2.
    QTest::newRow("0,3 ordered, delivered as 0,1 three times") << QStringList{"0.3"} << QStringList{"0.1", "0.1", "0.1"};
    QTest::newRow("0,1 and 0,2 ordered, delivered as 0,3") << QStringList{"0.1", "0.2"} << QStringList{"0.3"};
}

// An order delivered in fractions that add up to it has nothing left, on every engine: it is no
// longer offered, its line takes no more, and what remains is exactly 0.
void TestSalesDocuments::fractionsCloseAnOrderExactly()
{
    QFETCH(QStringList, ordered);
    QFETCH(QStringList, delivered);
    const QString order = "0000002/01/SO/2024";
    for (int i = 0; i < ordered.size(); ++i) {
        Line line = finishedSaleLine(order, 1);
        line.proc = "sp_SO";
        line.extra = "K1";
        // Each ordered fraction is its own numbered line of the same order.
        line.urut = i + 1;
        line.qnt = dec(ordered[i].toLatin1().constData());
        send(line);
    }
    DocumentSession s(salesKind());
    for (int i = 0; i < delivered.size(); ++i) {
        QVERIFY(s.openOrder(header(), order));
        // Until the last delivery the order is still offered. The sale numbers start at
        // "0000010/01/QZ/2024", since five zeros and i+10 make seven digits.
        Line delivery = finishedSaleLine(QStringLiteral("00000%1/01/QZ/2024").arg(i + 10), 1, order);
        delivery.qnt = dec(delivered[i].toLatin1().constData());
        send(delivery);
    }
    // Once delivered, the order is no longer offered, has no open line for J1 and has exactly 0
    // remaining.
    QVERIFY(!s.openOrder(header(), order));
    QVERIFY(!DocumentSources::orderLine(order, "J1"));
    QCOMPARE(DocumentSources::orderRemaining(order, "J1"), Decimal());
    Line beyond = finishedSaleLine("0000020/01/QZ/2024", 1, order);
    beyond.qnt = dec("0.01");
    // Even 0,01 more is refused by the procedure, which send reports by throwing DbError.
    QVERIFY_THROWS_EXCEPTION(DbError, send(beyond));
}

// With the tax settings empty a VAT sale is stored without a serial and the clerk is told where
// to fill them; once they are filled, the next confirmation of its header gives the serial.
void TestSalesDocuments::vatSaleWithoutTaxSettings()
{
    DocumentSession s(salesKind());
    s.take("0000001");
    DocumentHeader h = header();
    h.ppn = "+";
    // The tax settings are still empty, so the line is stored with serial 0 and the clerk is shown
    // the missing-settings text.
    QCOMPARE(s.saveLine(lineOf(ItemKind::Jadi, "J1", 1), h), DocumentSession::LineResult::Stored);
    QCOMPARE(recorder().texts(), QStringList{taxSeriesMissingText()});
    QCOMPARE(open("select noppn from dbJual").field(0).asInteger(), 0);
    exec("update dbparameterPPN set nourutpajakdepan='010.000-24', nourutpajakbelakang='00000001'");
    // Once the settings are filled, confirming the header again gives the stored sale serial 1.
    QVERIFY(s.confirmHeader(h));
    QCOMPARE(open("select noppn from dbJual").field(0).asInteger(), 1);
}

// The order fixed its price with the customer: a delivering sale takes that price, whatever the
// average cost, and proposes what remains on the order.
void TestSalesDocuments::orderLineTakesTheAgreedPriceAndWhatRemains()
{
    // The agreed order price becomes 175. A sale of 4 against the order of 10 leaves 6, and the
    // lower-case "j1" still finds the line.
    exec("update dbSODet set Harga=175");
    send(finishedSaleLine(OtherSale, 4, Order));
    const auto line = DocumentSources::orderLine(Order, "j1");
    QVERIFY(line);
    QCOMPARE(line->price, Decimal(175));
    QCOMPARE(line->remaining, Decimal(6));
}

void TestSalesDocuments::priceBelowAverageCost_data()
{
    QTest::addColumn<int>("harga");
    QTest::addColumn<int>("answer");   // to the question; 0 when none is asked
    QTest::addColumn<bool>("stored");
    // The average cost is 10000 over 100, so 100 each. A price of 100 asks nothing, 99 answered No
    // stores nothing, and 60 answered Yes stores the line.
    QTest::newRow("at the average cost nothing is asked") << 100 << 0 << true;
    QTest::newRow("below it, No keeps the line unsaved") << 99 << int(Messages::No) << false;
    QTest::newRow("below it, Yes saves it") << 60 << int(Messages::Yes) << true;
}

// J1 costs 100 on average: a sale line of its own priced below that asks first.
void TestSalesDocuments::priceBelowAverageCost()
{
    QFETCH(int, harga);
    QFETCH(int, answer);
    QFETCH(bool, stored);
    // The answer is queued before the line is sent, so the question the session asks receives it.
    if (answer) { recorder().answer(Messages::Button(answer)); }
    DocumentSession s(salesKind());
    s.take("0000001");
    DocumentLineInput line = lineOf(ItemKind::Jadi, "J1", 2);
    line.harga = Decimal(harga);
    QCOMPARE(s.saveLine(line, header()), stored ? DocumentSession::LineResult::Stored : DocumentSession::LineResult::BelowCost);
    QCOMPARE(recorder().messages().size(), answer ? 1 : 0);
    // The question shows the price and the average cost with two decimals after a comma.
    if (answer) { QCOMPARE(recorder().last(), QStringLiteral("Harga %1,00 di bawah harga pokok rata-rata 100,00.\nSimpan baris ini ?").arg(harga)); }
    QCOMPARE(count("select * from dbJualDet"), stored ? 1 : 0);
}

// No window is opened here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestSalesDocuments)
#include "tst_salesdocuments.moc"

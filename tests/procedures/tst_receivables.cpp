// Customer receivables: the due-date list, payments spread over the open credit sales and undone
// exactly, several workstations paying at once, and the receivables report.
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include "data/prints/SalesPrints.h"
#include "data/procedures/Receivables.h"
#include "platform/core/Format.h"
#include "support/Golden.h"
#include "platform/db/DbError.h"

#include <QThread>
#include <QtTest>
#include <atomic>
#include <memory>

using namespace StockTest;

namespace {

// A credit sale of J1 with lines of (quantity, price). The sales window makes a sale credit, with
// its days, by its own header update.
void creditSale(const QString &noBukti, const QString &cust, QDate tanggal, int hari,
                const QList<std::pair<int, int>> &lines = {{1, 100}}, const QString &ppn = QString(), int disc = 0,
                const QList<int> &discRp = {})
{
    int urut = 0;
    for (const auto &[qnt, harga] : lines) {
        Line l;
        l.ppn = ppn;
        l.disc = disc;
        l.discRp = discRp.value(urut);
        l.noBukti = noBukti;
        l.urut = ++urut;
        l.code = "J1";
        l.jenis = "Barang Jadi";
        l.partner = cust;
        l.tanggal = tanggal;
        l.qnt = qnt;
        l.harga = harga;
        send(l);
    }
    exec("UPDATE dbJual SET Tipe='K', Hari=:0 WHERE NoBukti=:1", {hari, noBukti});
}

void pay(const QString &cust, const QDateTime &tanggal, const QVariant &amount, Connection &c = db())
{
    using namespace JatuhTempoParam;
    StoredProc sp(c, jatuhTempoSignature());
    sp.setParam(KodeCust, cust);
    sp.setParam(Tanggal, tanggal);
    sp.setParam(PembayaranK, amount);
    sp.setParam(Carabayar, "Tunai");
    sp.setParam(Ketcarabayar, "");
    sp.setParam(Keterangan, "");
    sp.execProc();
}

void pay(const QString &cust, QDate tanggal, const char *amount) { pay(cust, tanggal.startOfDay(), dec(amount)); }

// The payment the undo window offers: the customer's latest.
int latestPayment(const QString &cust)
{
    const Query q = open("SELECT id FROM dbjatuhtempodet WHERE kodecust=:0 ORDER BY tanggalstamp DESC, id DESC LIMIT 1", {cust});
    return q.isEmpty() ? 0 : q.fieldByName("id").asInteger();
}

void undo(const QString &cust, int id)
{
    using namespace UndoJatuhTempoParam;
    StoredProc sp(db(), undoJatuhTempoSignature());
    sp.setParam(KodeCust, cust);
    sp.setParam(Tanggal, QDate(2024, 3, 1).startOfDay());
    sp.setParam(Id, id);
    sp.execProc();
}

Decimal paid(const QString &noBukti)
{
    return open("SELECT pembayarank FROM dbJual WHERE NoBukti=:0", {noBukti}).fieldByName("pembayarank").asDecimal();
}

// "payment:sale=amount" of every allocation row, sorted; without the payment when `withPayment`
// is false.
QStringList allocations(bool withPayment = false)
{
    Query q = open("SELECT id, nobukti, jumlah FROM dbjatuhtempoalokasi");
    QStringList out;
    for (q.first(); !q.eof(); q.next()) {
        out << (withPayment ? q.fieldByName("id").asString() + ":" : QString()) + q.fieldByName("nobukti").asString() + "="
                   + q.fieldByName("jumlah").asDecimal().toString();
    }
    out.sort();
    return out;
}

std::unique_ptr<StoredProc> dueList(QDate tanggal)
{
    auto sp = std::make_unique<StoredProc>(db(), selectJatuhTempoSignature());
    sp->setParam(SelectJatuhTempoParam::Tanggal, tanggal.startOfDay());
    sp->open();
    return sp;
}

// "code|open amount" per listed customer.
QStringList dueCustomers(QDate tanggal)
{
    const auto sp = dueList(tanggal);
    QStringList out;
    for (sp->first(); !sp->eof(); sp->next()) {
        out << sp->fieldByName("kodecust").asString() + "|" + sp->fieldByName("sisajmltagihan").asDecimal().toString();
    }
    return out;
}

}

class TestReceivables : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init();

    void saleListedFromItsDay();
    void saleOwesItsInvoiceTotal_data();
    void saleOwesItsInvoiceTotal();
    void linkedReturnReducesWhatTheSaleOwes();
    void fractionsPaidExactlyLeaveNothingOpen();
    void paymentSpreadOldestDueFirst_data();
    void paymentSpreadOldestDueFirst();
    void undoTakesBackExactlyTheLaterPayment();
    void undoRefusedWhenAnotherPaymentCameBetween();
    void undoOfAPaymentWithoutItsSpreadingRefused();
    void paymentRefused_data();
    void paymentRefused();
    void twoWorkstationsPayingAtOnce();
    void receivablesReport_data();
    void receivablesReport();
};

void TestReceivables::init()
{
    if (!TestDb::fresh()) { return; }
    exec("INSERT INTO dbCustomer (KodeCust,NamaCust,Alamat,Plafond) VALUES ('C1','Toko Satu','Jl. Satu',5000),"
         "('C2','Toko Dua','Jl. Dua',0),('C3','Toko Tiga','',0)");
    addMade("Jadi", "J1");
}

// The list of a day holds that day's sales, whatever their time of day, and none of a later day.
void TestReceivables::saleListedFromItsDay()
{
    creditSale("S1", "C1", QDate(2024, 2, 10), 30, {{2, 150}});
    exec("UPDATE dbJual SET Tanggal=:0 WHERE NoBukti='S1'", {QDateTime(QDate(2024, 2, 10), QTime(16, 30))});
    QCOMPARE(dueCustomers(QDate(2024, 2, 9)), QStringList());
    QCOMPARE(dueCustomers(QDate(2024, 2, 10)), QStringList{"C1|300"});

    const auto sp = dueList(QDate(2024, 2, 10));
    QCOMPARE(sp->fieldNames(), QStringList({"kodecust", "kosong", "namacust", "plafond", "alamat", "jmltagihan", "terbayar",
                                            "sisajmltagihan"}));
    QCOMPARE(sp->fieldByName("namacust").asString(), QString("Toko Satu"));
    QCOMPARE(sp->fieldByName("alamat").asString(), QString("Jl. Satu"));
    QCOMPARE(sp->fieldByName("plafond").asDecimal(), Decimal(5000));
    QCOMPARE(sp->fieldByName("jmltagihan").asDecimal(), Decimal(300));
}

void TestReceivables::saleOwesItsInvoiceTotal_data()
{
    QTest::addColumn<QString>("ppn");
    QTest::addColumn<int>("disc");
    QTest::addColumn<QString>("total");
    // 3 at 1000 less 100 a unit and 2 at 500: the lines come to 3700.
    QTest::newRow("VAT added after a document discount") << "+" << 10 << "3696.30";
    QTest::newRow("VAT added") << "+" << 0 << "4107";
    QTest::newRow("VAT included after a document discount") << "I" << 10 << "3330";
    QTest::newRow("VAT included") << "I" << 0 << "3700";
    QTest::newRow("no VAT, a document discount") << "" << 10 << "3330";
}

// A credit sale owes the grand total its invoice prints; paying exactly that closes it, and the
// customer leaves the list.
void TestReceivables::saleOwesItsInvoiceTotal()
{
    QFETCH(QString, ppn);
    QFETCH(int, disc);
    QFETCH(QString, total);
    const Decimal owed = Decimal::fromString(total);
    creditSale("S1", "C1", QDate(2024, 1, 10), 0, {{3, 1000}, {2, 500}}, ppn, disc, {100, 0});
    creditSale("S2", "C2", QDate(2024, 1, 10), 0);
    exec("UPDATE dbJual SET Tipe='T' WHERE NoBukti='S2'");   // a cash sale owes nothing
    const auto sp = dueList(QDate(2024, 1, 31));
    QCOMPARE(sp->fieldByName("jmltagihan").asDecimal(), owed);

    Query rows(db());
    for (const QString &line : salePrintSql()) { rows.add(line); }
    rows.setParam(0, "S1");
    rows.open();
    const QStringList printed = Golden::texts(invoice(rows, readFirmPrintTexts(db()), QString(), saleCarriesVat(rows)).layout());
    QVERIFY2(printed.contains(formatWith(",0.00", owed)), qPrintable(printed.join(" | ")));

    pay("C1", QDate(2024, 1, 20).startOfDay(), QVariant::fromValue(owed));
    QCOMPARE(paid("S1"), owed);
    QCOMPARE(dueCustomers(QDate(2024, 1, 31)), QStringList());
}

// A sales return linked to a sale takes its grand total off what the sale owes; a return linked to
// no sale changes no receivable.
void TestReceivables::linkedReturnReducesWhatTheSaleOwes()
{
    creditSale("S1", "C1", QDate(2024, 1, 10), 0, {{2, 1000}}, "", 10);   // 1800
    Line back;
    back.kodet = "BR";
    back.noBukti = "R1";
    back.code = "J1";
    back.jenis = "Barang Jadi";
    back.partner = "C1";
    back.tanggal = QDate(2024, 1, 12);
    back.qnt = 1;
    back.harga = 1000;
    back.disc = 10;
    back.link = "S1";
    send(back);   // 900
    back.noBukti = "R2";
    back.link = "-";
    send(back);
    QCOMPARE(dueCustomers(QDate(2024, 1, 31)), QStringList{"C1|900"});
    pay("C1", QDate(2024, 1, 20), "900");
    QCOMPARE(dueCustomers(QDate(2024, 1, 31)), QStringList());
}

// Sales of 0,1 and 0,2 paid with 0,3 are both closed, on every engine.
void TestReceivables::fractionsPaidExactlyLeaveNothingOpen()
{
    for (const auto &[sale, price] : {std::pair{"S1", "0.1"}, std::pair{"S2", "0.2"}}) {
        Line l;
        l.noBukti = sale;
        l.code = "J1";
        l.jenis = "Barang Jadi";
        l.partner = "C1";
        l.tanggal = QDate(2024, 1, 10);
        l.harga = dec(price);
        l.tipe = "K";
        send(l);
    }
    pay("C1", QDate(2024, 1, 20), "0.3");
    QCOMPARE(dueCustomers(QDate(2024, 1, 31)), QStringList());
    QCOMPARE(allocations(), QStringList({"S1=0.1", "S2=0.2"}));
}

void TestReceivables::paymentSpreadOldestDueFirst_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QStringList>("spread");   // what each sale got and what was passed on ("-")
    QTest::newRow("the earliest due day first, of one due day the older sale") << "50" << QStringList{"C=50"};
    QTest::newRow("then the next sale of that day") << "130" << QStringList{"B=30", "C=100"};
    QTest::newRow("a later due day after") << "250" << QStringList{"A=50", "B=100", "C=100"};
    QTest::newRow("beyond the balance: passed on") << "420.5" << QStringList{"-=20.5", "A=100", "B=100", "C=100", "F=100"};
}

// Each sale 100, paid on Feb 1: C (Jan 8 in the afternoon, 2 days) and B (Jan 10, cash terms) are
// due on Jan 10; A (Jan 5 in the morning, 30 days) and F (Jan 20, 15 days) on Feb 4. D is dated
// after the payment, E is another customer's.
void TestReceivables::paymentSpreadOldestDueFirst()
{
    QFETCH(QString, amount);
    QFETCH(QStringList, spread);
    const auto at = [](const QString &noBukti, const QDateTime &tanggal) {
        exec("UPDATE dbJual SET Tanggal=:0 WHERE NoBukti=:1", {tanggal, noBukti});
    };
    creditSale("B", "C1", QDate(2024, 1, 10), 0);
    creditSale("F", "C1", QDate(2024, 1, 20), 15);
    creditSale("A", "C1", QDate(2024, 1, 5), 30);
    at("A", QDateTime(QDate(2024, 1, 5), QTime(10, 0)));
    creditSale("C", "C1", QDate(2024, 1, 8), 2);
    at("C", QDateTime(QDate(2024, 1, 8), QTime(15, 0)));
    creditSale("D", "C1", QDate(2024, 2, 2), 0);
    creditSale("E", "C2", QDate(2024, 1, 1), 0);
    pay("C1", QDate(2024, 2, 1).startOfDay(), QVariant::fromValue(Decimal::fromString(amount)));
    QCOMPARE(allocations(), spread);
    for (const QString sale : {"A", "B", "C", "F"}) {
        const QStringList got = spread.filter(sale + "=");
        QCOMPARE(paid(sale), got.isEmpty() ? Decimal() : Decimal::fromString(got.first().section('=', 1)));
    }
    QCOMPARE(paid("D"), Decimal());
    QCOMPARE(paid("E"), Decimal());
    QCOMPARE(open("SELECT pembayaranK FROM dbjatuhtempodet").fieldByName("pembayaranK").asDecimal(), Decimal::fromString(amount));
}

// The undo takes back what the payment gave, even when a sale entered since would now come first.
void TestReceivables::undoTakesBackExactlyTheLaterPayment()
{
    creditSale("A", "C1", QDate(2024, 1, 5), 0);
    creditSale("B", "C1", QDate(2024, 1, 10), 0);
    pay("C1", QDate(2024, 1, 31), "150");
    const QStringList afterFirst = allocations(true);
    const int first = latestPayment("C1");
    pay("C1", QDate(2024, 1, 31), "80");   // B 50, passed on 30
    creditSale("OLD", "C1", QDate(2024, 1, 2), 0);

    undo("C1", latestPayment("C1"));
    QCOMPARE(paid("A"), Decimal(100));
    QCOMPARE(paid("B"), Decimal(50));
    QCOMPARE(paid("OLD"), Decimal());
    QCOMPARE(allocations(true), afterFirst);
    QCOMPARE(latestPayment("C1"), first);

    undo("C1", first);
    QCOMPARE(paid("A"), Decimal());
    QCOMPARE(paid("B"), Decimal());
    QCOMPARE(allocations(), QStringList());
    QCOMPARE(refusal([] { undo("C1", 1); }), QString("Tidak ada transaksi untuk dibatalkan !"));
}

// The user confirmed the payment the window showed; another workstation paid since: refused,
// nothing changes.
void TestReceivables::undoRefusedWhenAnotherPaymentCameBetween()
{
    creditSale("A", "C1", QDate(2024, 1, 5), 0);
    pay("C1", QDate(2024, 1, 31), "40");
    const int shown = latestPayment("C1");
    Connection other;
    other.open(TestDb::currentUrl());
    pay("C1", QDate(2024, 1, 31).startOfDay(), dec("25"), other);
    QVERIFY(refusal([&] { undo("C1", shown); }).contains("bukan lagi pembayaran terakhir"));
    QCOMPARE(paid("A"), Decimal(65));
    QCOMPARE(count("SELECT id FROM dbjatuhtempodet"), 2);
    QVERIFY(refusal([&] { undo("C2", latestPayment("C1")); }).contains("Tidak ada transaksi"));   // another customer's
    undo("C1", latestPayment("C1"));
    QCOMPARE(paid("A"), Decimal(40));
}

// A payment recorded before its spreading was kept cannot be taken back exactly: refused.
void TestReceivables::undoOfAPaymentWithoutItsSpreadingRefused()
{
    creditSale("A", "C1", QDate(2024, 1, 5), 0);
    exec("INSERT INTO dbjatuhtempodet (kodecust,tanggal,pembayaranK,tanggalstamp) VALUES ('C1',:0,60,:0)",
         {QDate(2024, 1, 20).startOfDay()});
    exec("UPDATE dbJual SET pembayarank=60 WHERE NoBukti='A'");
    QVERIFY(refusal([] { undo("C1", latestPayment("C1")); }).contains("tidak dapat dibatalkan"));
    QCOMPARE(paid("A"), Decimal(60));
    QCOMPARE(count("SELECT id FROM dbjatuhtempodet"), 1);
}

void TestReceivables::paymentRefused_data()
{
    QTest::addColumn<QString>("cust");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << "C1" << "0" << "lebih dari 0";
    QTest::newRow("a negative amount") << "C1" << "-50" << "lebih dari 0";
    QTest::newRow("less than a cent") << "C1" << "0.004" << "lebih dari 0";
    QTest::newRow("no such customer") << "NOBODY" << "10" << "tidak ada";
}

void TestReceivables::paymentRefused()
{
    QFETCH(QString, cust);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    creditSale("A", "C1", QDate(2024, 1, 5), 0);
    const QString refused = refusal([&] { pay(cust, QDate(2024, 1, 31).startOfDay(), amount); });
    QVERIFY2(refused.contains(message), qPrintable(refused));
    QCOMPARE(count("SELECT id FROM dbjatuhtempodet"), 0);
    QCOMPARE(paid("A"), Decimal());
}

// Two workstations record payments of one customer at the same moment: each payment is spread
// over what the others left, so the sales end paid in full and nothing is passed on.
void TestReceivables::twoWorkstationsPayingAtOnce()
{
    creditSale("A", "C1", QDate(2024, 1, 5), 0, {{10, 100}});
    creditSale("B", "C1", QDate(2024, 1, 6), 0, {{10, 100}});
    constexpr int Payments = 10;
    const DatabaseUrl url = TestDb::currentUrl();
    std::atomic<int> failures{0};
    auto worker = [&] {
        Connection c;
        try {
            c.open(url);
            for (int i = 0; i < Payments; ++i) { pay("C1", QDate(2024, 1, 31).startOfDay(), dec("100"), c); }
        } catch (const std::exception &) {
            ++failures;
        }
    };
    std::unique_ptr<QThread> a(QThread::create(worker));
    std::unique_ptr<QThread> b(QThread::create(worker));
    a->start();
    b->start();
    QVERIFY(a->wait(120000));
    QVERIFY(b->wait(120000));
    QCOMPARE(failures.load(), 0);
    QCOMPARE(count("SELECT id FROM dbjatuhtempodet"), 2 * Payments);
    QCOMPARE(paid("A"), Decimal(1000));
    QCOMPARE(paid("B"), Decimal(1000));
    QCOMPARE(count("SELECT id FROM dbjatuhtempoalokasi WHERE nobukti='-'"), 0);
    QCOMPARE(open("SELECT sum(jumlah) AS s FROM dbjatuhtempoalokasi").fieldByName("s").asDecimal(), Decimal(2000));
}

void TestReceivables::receivablesReport_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("rows");   // code|tanggal|keterangan|nobukti|debet|kredit|DK|sisa
    const QStringList c1{"C1|05/01|Saldo Awal||70|0|D|70", "C1|10/01|Penjualan|S2|200|0|D|200",
                         "C1|31/01|Pembayaran Tunai|<none>|0|300|K|-300"};
    const QStringList c2{"C2|05/01|Saldo Awal||0|40|K|-40"};
    QTest::newRow("opening, sales and payments of the period, the last day included") << "C1" << "C1" << c1;
    QTest::newRow("codes without regard to case") << "c1" << "c2" << c1 + c2;
    QTest::newRow("empty codes: every customer") << "" << "" << c1 + c2;
}

// C1: a sale of 100 and a payment of 30 before the period, a sale of 200 in it, a payment of 300
// on its last afternoon (30 of it passed on: the report counts it all), a sale after it. C2 paid
// 40 more than it owed before the period; C3 bought for cash only.
void TestReceivables::receivablesReport()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, rows);
    creditSale("S1", "C1", QDate(2024, 1, 3), 0);
    pay("C1", QDate(2024, 1, 4), "30");
    creditSale("S2", "C1", QDate(2024, 1, 10), 0, {{2, 100}});
    pay("C1", QDateTime(QDate(2024, 1, 31), QTime(15, 0)), dec("300"));
    creditSale("S3", "C1", QDate(2024, 2, 1), 0);
    creditSale("S4", "C2", QDate(2024, 1, 2), 0, {{1, 60}});
    pay("C2", QDate(2024, 1, 3), "100");
    creditSale("S5", "C3", QDate(2024, 1, 10), 0);
    exec("UPDATE dbJual SET Tipe='T' WHERE NoBukti='S5'");

    StoredProc sp(db(), reportJatuhTempoSignature());
    sp.setParam(ReportJatuhTempoParam::Awal, QDate(2024, 1, 5).startOfDay());
    sp.setParam(ReportJatuhTempoParam::Akhir, QDate(2024, 1, 31).startOfDay());
    sp.setParam(ReportJatuhTempoParam::AwalCust, from);
    sp.setParam(ReportJatuhTempoParam::AkhirCust, to);
    sp.open();
    QStringList actual;
    for (sp.first(); !sp.eof(); sp.next()) {
        const QString nobukti = sp.fieldByName("nobukti").asString();
        actual << QStringList{sp.fieldByName("kodecust").asString(), sp.fieldByName("tanggal").asDate().toString("dd/MM"),
                              sp.fieldByName("keterangan").asString(),
                              nobukti.isEmpty() && sp.fieldByName("keterangan").asString().startsWith("Pembayaran") ? "<none>" : nobukti,
                              sp.fieldByName("debet").asDecimal().toString(), sp.fieldByName("kredit").asDecimal().toString(),
                              sp.fieldByName("DK").asString(), sp.fieldByName("sisa").asDecimal().toString()}
                      .join('|');
    }
    QCOMPARE(actual, rows);
    QVERIFY(sp.locateExact("kodecust", "C1"));
    QCOMPARE(sp.fieldByName("namacust").asString(), QString("Toko Satu"));
    QCOMPARE(sp.fieldByName("alamat").asString(), QString("Jl. Satu"));
    QCOMPARE(sp.fieldByName("plafond").asDecimal(), Decimal(5000));
}

QTEST_GUILESS_MAIN(TestReceivables)
#include "tst_receivables.moc"

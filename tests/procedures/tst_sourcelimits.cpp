// Lines that draw on another document: a sale delivering an order, a return giving back a sale or
// a purchase. The line procedure never lets them take more than the source holds, also when two
// workstations save such lines at the same moment.
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include "platform/db/DbError.h"

#include <QThread>
#include <QtTest>
#include <atomic>
#include <functional>

using namespace StockTest;

namespace {

const QString Order = "0000001/01/SO/2024";
const QString Sale = "0000001/01/QZ/2024";
const QString Purchase = "0000001/01/2024";

Line orderLine(int qnt)
{
    Line l;
    l.proc = "sp_SO";
    l.noBukti = Order;
    l.code = "J1";
    l.jenis = "Barang Jadi";
    l.qnt = qnt;
    l.extra = "K1";
    return l;
}


Line purchaseLine(const QString &noBukti, int qnt, const QString &kodet = "BL", const QString &link = "-")
{
    Line l;
    l.proc = "sp_Blr";
    l.kodet = kodet;
    l.noBukti = noBukti;
    l.code = "B1";
    l.qnt = qnt;
    l.isi = 12;
    l.harga = 100;
    l.partner = "P1";
    l.link = link;
    return l;
}

QString refusal(const Line &l) { return TestSql::refusal([&] { send(l); }); }

}

class TestSourceLimits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init();

    void saleDeliversAtMostTheOrder_data();
    void saleDeliversAtMostTheOrder();
    void returnGivesBackAtMostItsSource_data();
    void returnGivesBackAtMostItsSource();
    void anotherPartnersDocumentIsNoSource();
    void twoWorkstationsDeliverTheSameOrderLine();
    void twoWorkstationsReturnTheSameSaleLine();
    void aSalesReturnGivesBackToItsSalesOrder();
};

void TestSourceLimits::init()
{
    if (!TestDb::fresh()) { return; }
    addPartners();
    addBasic("B1");
    addMade("Jadi", "J1");
    setOpening("Sp_SetQntBarangJadi", "J1", 1, 2024, "100", "10000");
    setOpening("Sp_SetQnt", "B1", 1, 2024, "100", "10000");
    send(orderLine(10));
}

void TestSourceLimits::saleDeliversAtMostTheOrder_data()
{
    QTest::addColumn<QList<int>>("delivered");   // earlier sales linked to the order
    QTest::addColumn<int>("returned");           // given back by a sales return linked to the order
    QTest::addColumn<int>("qnt");
    QTest::addColumn<QString>("refused");
    QTest::newRow("within the order") << QList<int>{4} << 0 << 6 << "";
    QTest::newRow("beyond what the order still holds") << QList<int>{4, 3} << 0 << 4 << "Qnt Melebihi di SO ! \rMaksimum = 3 PCS";
    QTest::newRow("a fully delivered order") << QList<int>{10} << 0 << 1 << "Qnt Melebihi di SO ! \rMaksimum = 0 PCS";
    QTest::newRow("a linked sales return makes its quantity deliverable again") << QList<int>{10} << 2 << 2 << "";
}

void TestSourceLimits::saleDeliversAtMostTheOrder()
{
    QFETCH(QList<int>, delivered);
    QFETCH(int, returned);
    QFETCH(int, qnt);
    QFETCH(QString, refused);
    int n = 1;
    for (int d : delivered) { send(finishedSaleLine(QStringLiteral("000000%1/01/QZ/2024").arg(++n), d, Order)); }
    if (returned) { send(finishedSaleLine("0000001/01/2024", returned, Order, "BR", "-")); }
    QCOMPARE(refusal(finishedSaleLine(Sale, qnt, Order)), refused);
    QCOMPARE(count("select * from dbJualDet where NoBukti=:0", {Sale}), refused.isEmpty() ? 1 : 0);
}

void TestSourceLimits::returnGivesBackAtMostItsSource_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<QString>("story");
    QTest::addColumn<QString>("refused");
    QTest::newRow("a sales return within the sale") << false << "within" << "";
    QTest::newRow("a sales return beyond the sale") << false << "beyond" << "Qnt Melebihi di Pembelian ! Maksimum = 5";
    QTest::newRow("a full return leaves nothing to return") << false << "full" << "Qnt Melebihi di Pembelian ! Maksimum = 0";
    QTest::newRow("an edit to its own quantity when nothing more is returnable") << false << "ownEdit" << "";
    QTest::newRow("a return without a link takes anything") << false << "unlinked" << "";
    QTest::newRow("a purchase return, counted in the purchase's unit") << true << "beyond" << "Qnt Melebihi di Pembelian ! Maksimum = 5";
    QTest::newRow("a purchase return within the purchase") << true << "within" << "";
}

void TestSourceLimits::returnGivesBackAtMostItsSource()
{
    QFETCH(bool, purchase);
    QFETCH(QString, story);
    QFETCH(QString, refused);
    const QString source = purchase ? Purchase : Sale;
    const auto line = [&](const QString &noBukti, int qnt, const QString &link) {
        return purchase ? purchaseLine(noBukti, qnt, "BR", link) : finishedSaleLine(noBukti, qnt, "-", "BR", link);
    };
    send(purchase ? purchaseLine(source, 5) : finishedSaleLine(source, 5));
    Line ret = line("0000002/01/2024", 3, story == u"unlinked" ? "-" : source);
    if (story == u"beyond") { ret.qnt = 6; }
    if (story == u"full" || story == u"ownEdit") {
        ret.qnt = 5;
        send(ret);
        if (story == u"full") {
            ret = line("0000003/01/2024", 1, source);
        } else {
            ret.choice = "U";   // the line's own 5 are free for it again
        }
    }
    if (story == u"unlinked") { ret.qnt = 50; }
    QCOMPARE(refusal(ret), refused);
}

void TestSourceLimits::anotherPartnersDocumentIsNoSource()
{
    send(finishedSaleLine(Sale, 5));
    Line ret = finishedSaleLine("0000002/01/2024", 1, "-", "BR", Sale);
    ret.partner = "C2";
    QVERIFY(!refusal(ret).isEmpty());
    Line sale = finishedSaleLine("0000002/01/QZ/2024", 1, Order);
    sale.partner = "C2";
    QVERIFY(!refusal(sale).isEmpty());
    QCOMPARE(count("select * from dbRJualDet"), 0);
    QCOMPARE(count("select * from dbJualDet"), 1);
}

namespace {

// Two workstations each send eight one-unit lines at once (`lineOf(workstation, i)`); answers
// how many were accepted. A refusal must start with `refusal`; any other failure fails the test.
int acceptedFromTwoWorkstations(const std::function<Line(const QString &, int)> &lineOf, const QString &refusal)
{
    const DatabaseUrl url = TestDb::currentUrl();
    std::atomic<int> accepted{0};
    std::atomic<int> failures{0};
    auto worker = [&](const QString &prefix) {
        Connection c;
        try {
            c.open(url);
            for (int i = 1; i <= 8; ++i) {
                try {
                    send(lineOf(prefix, i), c);
                    ++accepted;
                } catch (const DbError &e) {
                    if (!e.databaseText().startsWith(refusal)) { ++failures; }
                }
            }
        } catch (const std::exception &) {
            ++failures;
        }
    };
    std::unique_ptr<QThread> a(QThread::create(worker, QStringLiteral("A")));
    std::unique_ptr<QThread> b(QThread::create(worker, QStringLiteral("B")));
    a->start();
    b->start();
    const bool finished = a->wait(120000) && b->wait(120000);
    return finished && failures.load() == 0 ? accepted.load() : -1;
}

} // namespace

// Each workstation delivers one unit at a time until the order refuses; together they never
// deliver more than it holds.
void TestSourceLimits::twoWorkstationsDeliverTheSameOrderLine()
{
    const int delivered = acceptedFromTwoWorkstations(
        [](const QString &prefix, int i) { return finishedSaleLine(QStringLiteral("%1%2/01/QZ/2024").arg(prefix).arg(i), 1, Order); },
        QStringLiteral("Qnt Melebihi"));
    QCOMPARE(delivered, 10);
    QCOMPARE(open("select sum(Qnt) from dbJualDet").field(0).asDecimal(), Decimal(10));
}

// Each workstation returns one unit at a time of a sale of 10 until the sale refuses; together
// they never return more than it holds.
void TestSourceLimits::twoWorkstationsReturnTheSameSaleLine()
{
    send(finishedSaleLine(Sale, 10));
    const int returned = acceptedFromTwoWorkstations(
        [](const QString &prefix, int i) { return finishedSaleLine(QStringLiteral("%1%2/01/2024").arg(prefix).arg(i), 1, "-", "BR", Sale); },
        QStringLiteral("Qnt Melebihi di Pembelian"));
    QCOMPARE(returned, 10);
    QCOMPARE(open("select sum(Qnt) from dbRJualDet").field(0).asDecimal(), Decimal(10));
}

// A sales return linked to a sale takes the sale's order, whatever NoSO the window sent, so the
// returned quantity can be delivered on that order again.
void TestSourceLimits::aSalesReturnGivesBackToItsSalesOrder()
{
    send(finishedSaleLine(Sale, 10, Order));
    QCOMPARE(refusal(finishedSaleLine("0000002/01/QZ/2024", 1, Order)), QString("Qnt Melebihi di SO ! \rMaksimum = 0 PCS"));
    send(finishedSaleLine("0000001/01/2024", 4, "-", "BR", Sale));
    QCOMPARE(open("select NoSO from dbRJual").field(0).asString(), Order);
    QCOMPARE(refusal(finishedSaleLine("0000002/01/QZ/2024", 4, Order)), QString());
}

QTEST_GUILESS_MAIN(TestSourceLimits)
#include "tst_sourcelimits.moc"

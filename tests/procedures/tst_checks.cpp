// Check procedures: what remains of an order line, what may still be returned of a sale or a
// purchase, and a customer's remaining credit.
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include "data/procedures/Checks.h"

#include <QtTest>

using namespace StockTest;

namespace {

// The name picks one of the three check signatures. Each takes the document number and item code
// and returns the column asked for, "sisa" by default.
Decimal check(const QString &proc, const QVariant &first, const QVariant &second, const QString &column = "sisa")
{
    const ProcSignature *signature = nullptr;
    for (const ProcSignature *s : {&cekQntSOSignature(), &cekQntReturJualSignature(), &cekQntReturBeliSignature()}) {
        if (s->name == proc) { signature = s; }
    }
    StoredProc sp(db(), *signature);
    sp.setParam(CheckParam::NoBukti, first);
    sp.setParam(CheckParam::KodeBrg, second);
    sp.open();
    // An empty result reads as Decimal(), which the tests use to mean nothing is left.
    return sp.isEmpty() ? Decimal() : sp.fieldByName(column).asDecimal();
}

Decimal sisaPlafond(QDate tanggal, const QString &cust)
{
    StoredProc sp(db(), sisaPlafondSignature());
    // The date goes in as a midnight timestamp.
    sp.setParam(PlafondParam::Tanggal, QDateTime(tanggal, QTime()));
    sp.setParam(PlafondParam::KodeCust, cust);
    sp.open();
    return sp.fieldByName("sisaplafond").asDecimal();
}

Line jualLine(const QString &kodet, const QString &noBukti, int urut, int qnt, const QString &noSo = "-",
              const QString &link = "-")
{
    Line l = finishedSaleLine(noBukti, qnt, noSo, kodet, link);
    l.urut = urut;
    return l;
}

}

class TestChecks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init();

    void orderRemainderFollowsDeliveriesAndReturns();
    void salesReturnLimit();
    void purchaseReturnLimitInThePurchaseUnit();
    void remainingCreditLimit();
};

void TestChecks::init()
{
    if (!TestDb::fresh()) { return; }
    addPartners();
    addBasic("B1");
    addMade("Jadi", "J1");
    // J1 opens January 2024 with 100 valued at 1000, more than all the sales below take.
    setOpening("Sp_SetQntBarangJadi", "J1", 1, 2024, "100", "1000");
}

void TestChecks::orderRemainderFollowsDeliveriesAndReturns()
{
    Line order = jualLine("BL", "0000001/01/SO/2024", 1, 10);
    order.proc = "sp_SO";
    send(order);
    // 10 ordered and nothing delivered yet. The lower-case code on the next line finds the same
    // line.
    QCOMPARE(check("sp_cekQntSO", order.noBukti, "J1"), Decimal(10));
    QCOMPARE(check("sp_cekQntSO", order.noBukti, "j1"), Decimal(10));   // codes without regard to case

    send(jualLine("BL", "S1", 1, 4, order.noBukti));
    send(jualLine("BL", "S2", 1, 3, "-"));   // a sale without the order does not count
    // Of the 10 ordered, S1 delivered 4 against the order, while S2's 3 had no order number: 10 -
    // 4 = 6.
    QCOMPARE(check("sp_cekQntSO", order.noBukti, "J1"), Decimal(6));

    send(jualLine("BR", "R1", 1, 1, order.noBukti, "S1"));   // a return linked to the order gives it back
    // R1 returns 1 of S1's delivery and carries the order number, raising the remainder to 7.
    QCOMPARE(check("sp_cekQntSO", order.noBukti, "J1"), Decimal(7));

    send(jualLine("BL", "S3", 1, 7, order.noBukti));
    // S3 delivers the last 7, leaving nothing. An item not on the order also gives an empty
    // result.
    QCOMPARE(check("sp_cekQntSO", order.noBukti, "J1"), Decimal());
    QCOMPARE(check("sp_cekQntSO", order.noBukti, "OTHER"), Decimal());
}

void TestChecks::salesReturnLimit()
{
    send(jualLine("BL", "S1", 1, 5));
    send(jualLine("BL", "S1", 2, 2));
    // Both lines of S1 count: 5 + 2 = 7 may be returned.
    QCOMPARE(check("sp_cekQntReturJual", "S1", "J1"), Decimal(7));
    send(jualLine("BR", "R1", 1, 7, "-", "S1"));
    QCOMPARE(check("sp_cekQntReturJual", "S1", "J1"), Decimal());   // all returned: nothing more
    send(jualLine("BR", "R2", 1, 1, "-", "-"));                     // a return without link counts nowhere
    QCOMPARE(check("sp_cekQntReturJual", "S1", "J1"), Decimal());
    // An unknown sale leaves nothing to return.
    QCOMPARE(check("sp_cekQntReturJual", "NOPE", "J1"), Decimal());
}

void TestChecks::purchaseReturnLimitInThePurchaseUnit()
{
    Line purchase;
    purchase.proc = "sp_Blr";
    purchase.noBukti = "P1";
    purchase.code = "B1";
    purchase.qnt = 2;
    purchase.isi = 12;   // two boxes of twelve
    purchase.harga = 1200;
    send(purchase);
    // The limit counts in purchase units: 2 boxes bought, 1 returned leaves 1.
    QCOMPARE(check("sp_cekQntReturBeli", "P1", "B1"), Decimal(2));
    Line ret = purchase;
    ret.kodet = "BR";
    ret.noBukti = "RB1";
    ret.link = "P1";
    ret.qnt = 1;
    send(ret);
    QCOMPARE(check("sp_cekQntReturBeli", "P1", "B1"), Decimal(1));
    // The stock row counts base units: the one box returned is 1 × 12 = 12.
    QCOMPARE(basicFigure("B1", "QntRpb"), Decimal(12));
}

void TestChecks::remainingCreditLimit()
{
    exec("UPDATE dbCustomer SET Plafond=1000 WHERE KodeCust='C1'");
    // With no credit sales yet, the whole limit of 1000 remains.
    QCOMPARE(sisaPlafond(QDate(2024, 1, 31), "C1"), Decimal(1000));

    Line credit = jualLine("BL", "S1", 1, 3);   // gross 300
    credit.partner = "C1";
    send(credit);
    exec("UPDATE dbJual SET Tipe='K', Disc=10 WHERE NoBukti='S1'");   // measured before discount
    // S2's 200 never counts: only S1 and S3, marked Tipe 'K', reduce the limit.
    Line cash = jualLine("BL", "S2", 1, 2);
    cash.partner = "C1";
    send(cash);
    Line later = jualLine("BL", "S3", 1, 1);
    later.partner = "C1";
    later.tanggal = QDate(2024, 2, 5);
    send(later);
    exec("UPDATE dbJual SET Tipe='K' WHERE NoBukti='S3'");
    // At 31 January only S1's gross 300 is open: 1000 - 300 = 700. S3 of 5 February counts from
    // its date on, leaving 1000 - 300 - 100 = 600.
    QCOMPARE(sisaPlafond(QDate(2024, 1, 31), "C1"), Decimal(700));
    QCOMPARE(sisaPlafond(QDate(2024, 1, 10), "C1"), Decimal(700));   // a sale of that very day counts
    QCOMPARE(sisaPlafond(QDate(2024, 2, 5), "C1"), Decimal(600));

    exec("UPDATE dbJual SET pembayarank=100 WHERE NoBukti='S1'");
    // Paying 100 on S1 leaves 200 open: 1000 - 200 = 800.
    QCOMPARE(sisaPlafond(QDate(2024, 1, 31), "C1"), Decimal(800));
    exec("UPDATE dbJual SET pembayarank=400 WHERE NoBukti='S1'");   // overpaid counts as nothing open
    // Paying 400 on a sale of 300 counts as 0 open, not -100, so only S3's 100 is used: 1000 - 100
    // = 900.
    QCOMPARE(sisaPlafond(QDate(2024, 2, 5), "C1"), Decimal(900));
    // An unknown customer gives Decimal().
    QCOMPARE(sisaPlafond(QDate(2024, 1, 31), "NOBODY"), Decimal());
}

QTEST_GUILESS_MAIN(TestChecks)
#include "tst_checks.moc"

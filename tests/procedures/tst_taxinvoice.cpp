// Tax-invoice serials of VAT sales: given once to a sale that carries VAT, counted per number
// series with the series copied onto the sale, never given twice, also between workstations.
#include "data/prints/TaxInvoicePrint.h"
#include "data/procedures/TaxInvoice.h"
#include "platform/db/DbError.h"
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include <QThread>
#include <QtTest>
#include <atomic>

using namespace StockTest;

namespace {

void sale(const QString &noBukti, const QString &ppn, Connection &c = db())
{
    exec(c, "INSERT INTO dbJual (NoBukti, Tanggal, KodeCust, KodeGdg, PPn, Tipe) VALUES (:0, :1, 'C1', 'A', :2, 'T')",
         {noBukti, QDateTime(QDate(2024, 3, 5), QTime(9, 0)), ppn});
}

void setSeries(const QString &depan, const QString &belakang)
{
    exec("DELETE FROM dbparameterPPN");
    exec("INSERT INTO dbparameterPPN (namaprsh, nourutpajakdepan, nourutpajakbelakang) VALUES ('PT Contoh', :0, :1)", {depan, belakang});
}

void getNoPpn(const QString &noBukti, const QString &ppn, Connection &c = db())
{
    using namespace GetNoPpnParam;
    StoredProc sp(c, getNoPpnSignature());
    sp.setParam(Bulan, 3);
    sp.setParam(Tahun, 2024);
    sp.setParam(Tanggal, QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    sp.setParam(NoBukti, noBukti);
    sp.setParam(Ppn, ppn);
    sp.execProc();
}

// "noppn depan belakang" of a sale.
QString serialOf(const QString &noBukti)
{
    Query q = open("SELECT noppn, nourutpajakdepan, nourutpajakbelakang FROM dbJual WHERE NoBukti=:0", {noBukti});
    return QStringLiteral("%1 %2 %3").arg(q.field(0).asInteger()).arg(q.field(1).asString(), q.field(2).asString());
}

} // namespace

class TestTaxInvoice : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init()
    {
        if (!TestDb::fresh()) { return; }
        setSeries("010.000-24.", "00000001");
    }
    void cleanupTestCase() { TestDb::release(); }

    void onlyVatSalesGetASerial_data();
    void onlyVatSalesGetASerial();
    void aSerialIsGivenOnceAndNeverAgain();
    void eachSeriesCountsOnItsOwn();
    void twoWorkstationsNeverShareASerial();
    void noSerialWithoutSettings_data();
    void noSerialWithoutSettings();
    void voidSerialListedAsVoid();
};

void TestTaxInvoice::onlyVatSalesGetASerial_data()
{
    QTest::addColumn<QString>("ppn");
    QTest::addColumn<QString>("serial");
    QTest::newRow("VAT added") << "+" << "1 010.000-24. 00000001";
    QTest::newRow("VAT included") << "I" << "1 010.000-24. 00000001";
    QTest::newRow("VAT included, lower case") << "i" << "1 010.000-24. 00000001";
    QTest::newRow("no VAT") << "" << "0  ";
    QTest::newRow("an unknown key") << "X" << "0  ";
}

void TestTaxInvoice::onlyVatSalesGetASerial()
{
    QFETCH(QString, ppn);
    QFETCH(QString, serial);
    sale("J1", ppn);
    getNoPpn("J1", ppn);
    QCOMPARE(serialOf("J1"), serial);
    getNoPpn("J404", "+");   // a sale not stored yet: nothing, and no serial used up
    sale("J2", "+");
    getNoPpn("J2", "+");
    QCOMPARE(serialOf("J2").section(' ', 0, 0), ppn.trimmed().isEmpty() || ppn == u"X" ? QString("1") : QString("2"));
}

void TestTaxInvoice::aSerialIsGivenOnceAndNeverAgain()
{
    sale("J1", "+");
    sale("J2", "+");
    getNoPpn("J1", "+");
    getNoPpn("J1", "+");   // again, as every Enter in PPn does
    getNoPpn("J2", "+");
    QCOMPARE(serialOf("J1"), QString("1 010.000-24. 00000001"));
    QCOMPARE(serialOf("J2"), QString("2 010.000-24. 00000001"));
    // The VAT cleared: the sale gives its serial up as void. Neither that serial nor the one of a
    // sale gone is given to another sale, nor to the first sale when it carries VAT again.
    exec("UPDATE dbJual SET PPn='' WHERE NoBukti='J1'");
    getNoPpn("J1", "");
    QCOMPARE(serialOf("J1"), QString("0  "));
    QCOMPARE(open("SELECT nobukti, noppn FROM dbNoPPNBatal").field(1).asInteger(), 1);
    exec("DELETE FROM dbJual WHERE NoBukti='J2'");
    sale("J3", "I");
    getNoPpn("J3", "I");
    QCOMPARE(serialOf("J3"), QString("3 010.000-24. 00000001"));
    getNoPpn("J1", "+");
    QCOMPARE(serialOf("J1"), QString("4 010.000-24. 00000001"));
}

// With no number series in the settings a VAT sale gets no serial: refused with a text that names
// the settings, no serial used up; once the settings are filled it gets the first.
void TestTaxInvoice::noSerialWithoutSettings_data()
{
    QTest::addColumn<bool>("noRow");
    QTest::newRow("no settings row") << true;
    QTest::newRow("a settings row without its number series") << false;
}

void TestTaxInvoice::noSerialWithoutSettings()
{
    QFETCH(bool, noRow);
    exec("DELETE FROM dbparameterPPN");
    if (!noRow) { exec("INSERT INTO dbparameterPPN (namaprsh, nourutpajakdepan, nourutpajakbelakang) VALUES ('PT Contoh', '', '')"); }
    sale("J1", "+");
    try {
        getNoPpn("J1", "+");
        QFAIL("a serial without settings was not refused");
    } catch (const DbError &e) {
        QCOMPARE(e.databaseText(), taxSeriesMissingText());
        QVERIFY(e.databaseText().contains("Setting Faktur Pajak"));
    }
    QCOMPARE(serialOf("J1"), QString("0  "));
    QCOMPARE(count("SELECT * FROM dbNoPPNSeri"), 0);
    setSeries("010.000-24.", "00000001");
    getNoPpn("J1", "+");
    QCOMPARE(serialOf("J1"), QString("1 010.000-24. 00000001"));
}

// The list of the month shows a void serial as void, beside the valid ones.
void TestTaxInvoice::voidSerialListedAsVoid()
{
    sale("J1", "+");
    sale("J2", "+");
    getNoPpn("J1", "+");
    getNoPpn("J2", "+");
    getNoPpn("J1", "");
    Query list(db());
    for (const QString &line : taxInvoiceListSql()) { list.add(line); }
    list.setParam(0, 3);
    list.setParam(1, 2024);
    list.open();
    QStringList rows;
    for (list.first(); !list.eof(); list.next()) {
        rows << (list.fieldByName("nobukti").asString() + " " + list.fieldByName("nomorppn").asString() + " "
                 + list.fieldByName("status").asString())
                    .trimmed();
        QCOMPARE(isVoidTaxInvoice(list.fieldByName("status").asString()), list.fieldByName("nobukti").asString() == u"J1");
    }
    QCOMPARE(rows, QStringList({"J1 010.000-24..00000001 BATAL", "J2 010.000-24..00000002"}));
}

void TestTaxInvoice::eachSeriesCountsOnItsOwn()
{
    sale("J1", "+");
    getNoPpn("J1", "+");
    setSeries("010.000-25.", "00000500");
    sale("J2", "+");
    getNoPpn("J2", "+");
    setSeries("010.000-24.", "00000001");
    sale("J3", "+");
    getNoPpn("J3", "+");
    QCOMPARE(serialOf("J1"), QString("1 010.000-24. 00000001"));
    QCOMPARE(serialOf("J2"), QString("1 010.000-25. 00000500"));
    QCOMPARE(serialOf("J3"), QString("2 010.000-24. 00000001"));
}

void TestTaxInvoice::twoWorkstationsNeverShareASerial()
{
    constexpr int Sales = 15;
    for (int i = 0; i < 2 * Sales; ++i) { sale(QStringLiteral("S%1").arg(i), "+"); }
    const DatabaseUrl url = TestDb::currentUrl();
    std::atomic<int> failures{0};
    auto worker = [&](int first) {
        Connection c;
        try {
            c.open(url);
            // Each workstation asks for every sale of its half twice, the other half once.
            for (int i = 0; i < 2 * Sales; ++i) {
                const QString noBukti = QStringLiteral("S%1").arg((first + i) % (2 * Sales));
                getNoPpn(noBukti, "+", c);
                if (i < Sales) { getNoPpn(noBukti, "+", c); }
            }
        } catch (const std::exception &) {
            ++failures;
        }
    };
    std::unique_ptr<QThread> a(QThread::create(worker, 0));
    std::unique_ptr<QThread> b(QThread::create(worker, Sales));
    a->start();
    b->start();
    QVERIFY(a->wait(120000));
    QVERIFY(b->wait(120000));
    QCOMPARE(failures.load(), 0);
    Query q = open("SELECT noppn FROM dbJual ORDER BY noppn");
    QList<int> serials;
    for (q.first(); !q.eof(); q.next()) { serials << q.field(0).asInteger(); }
    QList<int> expected;
    for (int i = 1; i <= 2 * Sales; ++i) { expected << i; }
    QCOMPARE(serials, expected);
    QCOMPARE(open("SELECT terakhir FROM dbNoPPNSeri").field(0).asInteger(), 2 * Sales);
}

QTEST_MAIN(TestTaxInvoice)
#include "tst_taxinvoice.moc"

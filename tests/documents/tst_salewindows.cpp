// The sales and return windows driven with real keys, for what the window decides: cash or
// credit with the remaining credit and the credit days, a sale that delivers its order's lines,
// a return that takes its lines from the returned sale, and the print buttons of a sale.
#include "data/MyGlobal.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NumEdit.h"
#include "support/DialogScript.h"
#include "support/Keys.h"
#include "support/MessageRecorder.h"
#include "support/ProgramWindow.h"
#include "support/StockTestSupport.h"
#include "support/TestDb.h"
#include "trading/FrmDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace StockTest;

namespace {

const QString Order = "0000001/01/SO/2024";
const QString Sale = "0000009/01/QZ/2024";

// The member of `command` as the menu opens it, with the document date in the working period.
ProgramChild<TFrDocument> openWindow(int command)
{
    auto w = openInProgram<TFrDocument>(command);
    w->TANGGAL->setDate(QDate(2024, 1, 15));
    return w;
}

// The proposed number, the date and the partner; the focus is then in the field after it.
void enterPartner(TFrDocument &w, const QString &partner)
{
    QCOMPARE(focused(), w.NOBUKTI);
    press(Qt::Key_Return);
    QCOMPARE(focused(), w.TANGGAL);
    press(Qt::Key_Return);
    QCOMPARE(focused(), w.KodeCust);
    type(partner);
    press(Qt::Key_Return);
}

// From the customer to TIPE of a sale without order.
void enterSaleToTipe(TFrDocument &w, const QString &customer)
{
    enterPartner(w, customer);
    QCOMPARE(focused(), w.NoSO);
    QCOMPARE(w.NoSO->text(), QString("-"));
    press(Qt::Key_Return);
    QCOMPARE(focused(), w.CheckBox1);
    press(Qt::Key_Return);
    QCOMPARE(focused(), w.TIPE);
}

Line jadiLine(const QString &noBukti, int qnt, const QString &proc = "sp_Jlr")
{
    Line l;
    l.proc = proc;
    l.noBukti = noBukti;
    l.code = "J1";
    l.jenis = "Barang Jadi";
    l.qnt = qnt;
    l.harga = 150;
    return l;
}

} // namespace

class TstSaleWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init();
    void cleanup() { QVERIFY(noWindowLeft()); }
    void cleanupTestCase() { TestDb::release(); }

    void creditRefusedThenCash();
    void creditDays_data();
    void creditDays();
    void saleDeliversItsOrder();
    void salesReturnTakesItsSaleLines();
    void printButtonsOfASale();
};

void TstSaleWindows::init()
{
    if (!TestDb::fresh()) { return; }
    workInPeriod(1, 2024);
    exec("insert into dbCustomer (KodeCust, NamaCust, Alamat, JatuhTempo, Plafond) values ('C1', 'Toko Satu', 'Jl. Satu', 30, 0)");
    exec("insert into dbCustomer (KodeCust, NamaCust, JatuhTempo, Plafond) values ('C2', 'Toko Dua', 30, 1000000)");
    exec("insert into dbController (KodeController, NamaController) values ('K1', 'Budi')");
    addMade("Jadi", "J1");
    setOpening("Sp_SetQntBarangJadi", "J1", 1, 2024, "100", "10000");
    Line order = jadiLine(Order, 10, "sp_SO");
    order.extra = "K1";
    send(order);
    recorder().clear();
}

// "K" for a customer without remaining credit is refused in TIPE; "T" then goes on to the remark.
void TstSaleWindows::creditRefusedThenCash()
{
    auto w = openWindow(salesKind().menuNumber);
    enterSaleToTipe(*w, "c1");
    QCOMPARE(w->NoSJLN->text(), QString("000101-24"));
    retype("k");
    press(Qt::Key_Return);
    QCOMPARE(recorder().texts(), QStringList{"Plafond Piutang untuk Customer Toko Satu sudah habis"});
    QTRY_COMPARE(focused(), w->TIPE);
    QVERIFY(!w->Hari->isEnabled());
    retype("t");
    press(Qt::Key_Return);
    QCOMPARE(focused(), w->Keterangan);
    QVERIFY(!w->Hari->isEnabled());
    QCOMPARE(recorder().texts().size(), 1);
    w->close();
}

void TstSaleWindows::creditDays_data()
{
    QTest::addColumn<QString>("finally");   // the key TIPE ends with
    QTest::addColumn<int>("jatuhTempo");    // the customer's credit days after the confirmation
    QTest::newRow("credit: the days given become the customer's") << "K" << 45;
    QTest::newRow("T after K disables the days and leaves the customer's") << "T" << 30;
}

void TstSaleWindows::creditDays()
{
    QFETCH(QString, finally);
    QFETCH(int, jatuhTempo);
    auto w = openWindow(salesKind().menuNumber);
    enterSaleToTipe(*w, "c2");
    retype("K");
    press(Qt::Key_Return);
    QCOMPARE(focused(), w->Hari);
    QCOMPARE(w->Hari->value(), Decimal(30));   // proposed from the customer
    QCOMPARE(w->sisaplafond->value(), Decimal(1000000));
    retype("45");
    press(Qt::Key_Return);
    QCOMPARE(focused(), w->Keterangan);
    if (finally == u"T") {
        w->TIPE->setFocus();
        retype("T");
        press(Qt::Key_Return);
        QVERIFY(!w->Hari->isEnabled());
        QCOMPARE(focused(), w->Keterangan);
    }
    press(Qt::Key_Return);
    QCOMPARE(focused(), w->PPn);
    press(Qt::Key_Return);   // confirms the header
    QCOMPARE(open("select JatuhTempo from dbCustomer where KodeCust='C2'").field(0).asInteger(), jatuhTempo);
    QCOMPARE(recorder().texts(), QStringList());
    press(Qt::Key_Escape);
    w->NOBUKTI->setFocus();
    w->close();
}

// The order's header comes with its number; lines start in the code, take the order's kind and
// never more than the order still holds.
void TstSaleWindows::saleDeliversItsOrder()
{
    QCOMPARE(open("select HrgAvg from dbBarangJadi where KodeBrgJadi='J1'").field(0).asDecimal(), Decimal(100));
    auto w = openWindow(salesKind().menuNumber);
    enterPartner(*w, "c1");
    QCOMPARE(focused(), w->NoSO);
    retype(Order);
    press(Qt::Key_Return);
    QCOMPARE(w->KodeController->text(), QString("BUDI"));   // shown in the upper-case code field
    QCOMPARE(focused(), w->CheckBox1);
    press(Qt::Key_Return);
    press(Qt::Key_Return);   // cash
    QCOMPARE(focused(), w->Keterangan);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    QCOMPARE(focused(), w->wwDBGrid1->table());

    press(Qt::Key_Insert);
    QCOMPARE(focused(), w->KodeBrg);
    QVERIFY(!w->JenisBrg->isEnabled());
    type("j1");
    press(Qt::Key_Return);
    QCOMPARE(focused(), w->Qnt);
    QCOMPARE(w->NamaSat->text(), QString("[ PCS ]"));
    QCOMPARE(w->Harga->value(), Decimal(150));   // the order's price, not the average cost
    QCOMPARE(w->Qnt->value(), Decimal(10));      // what remains on the order
    retype("11");
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    QCOMPARE(focused(), w->BitBtn1);
    press(Qt::Key_Return);
    QCOMPARE(recorder().texts(), QStringList{"Qnt Melebihi di SO ! \rMaksimum = 10 PCS"});
    QCOMPARE(focused(), w->Qnt);
    retype("10");
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    QCOMPARE(recorder().texts().size(), 1);
    QCOMPARE(focused(), w->KodeBrg);   // the next line of the order
    press(Qt::Key_Escape);             // closes the panel at once
    QCOMPARE(focused(), w->wwDBGrid1->table());
    QCOMPARE(open("select NoSO, Tipe from dbJual").field(0).asString(), Order);
    QCOMPARE(open("select Qnt, JenisBrg from dbJualDet").field(1).asString(), QString("Barang Jadi"));
    QCOMPARE(open("select Brutto from dbJual").field(0).asDecimal(), Decimal(1500));
    press(Qt::Key_Escape);   // finishes the sale
    QCOMPARE(open("select nomor from dbnomor where tipe='NSJ'").field(0).asString(), QString("0002"));
    w->close();
}

// A return linked to the customer's sale takes remark, unit and price from it and refuses more
// than the sale holds.
void TstSaleWindows::salesReturnTakesItsSaleLines()
{
    Line sale = jadiLine(Sale, 5);
    send(sale);
    exec("update dbJual set Keterangan='retur toko'");
    auto w = openWindow(salesReturnKind().menuNumber);
    enterPartner(*w, "c1");
    QCOMPARE(focused(), w->NoLink);
    QCOMPARE(w->NoLink->objectName(), QString("NoJual"));
    type(Sale);
    press(Qt::Key_Return);
    QCOMPARE(w->Keterangan->text(), QString("retur toko"));
    QCOMPARE(focused(), w->Keterangan);
    press(Qt::Key_Return);
    QCOMPARE(focused(), w->wwDBGrid1->table());
    press(Qt::Key_Insert);
    QCOMPARE(focused(), w->KodeBrg);
    type("j1");
    press(Qt::Key_Return);
    QCOMPARE(w->Harga->value(), Decimal(150));
    retype("6");
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    QCOMPARE(recorder().texts(), QStringList{"Qnt Melebihi di Pembelian ! Maksimum = 5"});
    QCOMPARE(focused(), w->Qnt);
    retype("5");
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    QCOMPARE(recorder().texts().size(), 1);
    QCOMPARE(open("select NoPnj from dbRJual").field(0).asString(), Sale);
    QCOMPARE(open("select sum(Qnt) from dbRJualDet").field(0).asDecimal(), Decimal(5));
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    w->close();
}

// "&Cetak" and "&Packing List" open their dialogs on the sale shown, and nothing while no sale is.
void TstSaleWindows::printButtonsOfASale()
{
    send(jadiLine(Sale, 2));
    QStringList opened;
    DialogScript script(DialogScript::Unshown, [&](QDialog &d) {
        opened << QString::fromLatin1(d.metaObject()->className());
        return int(QDialog::Rejected);
    });
    auto w = openWindow(salesKind().menuNumber);
    QVERIFY(w->Cetak->isVisible());
    QVERIFY(w->SpeedButton4->isVisible());
    w->Cetak->click();
    w->SpeedButton4->click();
    QCOMPARE(opened, QStringList());
    QCOMPARE(focused(), w->NOBUKTI);
    retype(Sale.left(7));
    press(Qt::Key_Return);
    QCOMPARE(w->KodeCust->text(), QString("C1"));
    QCOMPARE(recorder().texts(), QStringList());
    w->Cetak->click();
    w->SpeedButton4->click();
    QCOMPARE(opened, (QStringList{"TFrCetakJual", "TFrPackingListJual"}));
    auto r = openWindow(purchaseReturnKind().menuNumber);
    QVERIFY(!r->Cetak->isVisible());
    QVERIFY(!r->SpeedButton4->isVisible());
    QVERIFY(!r->JenisBrg->isVisible());
    QCOMPARE(r->KodeBrg->maxLength(), 20);
    r->close();
    w->close();
}

QTEST_MAIN(TstSaleWindows)
#include "tst_salewindows.moc"

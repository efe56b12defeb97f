// The document window driven with real keys, for what only the window shows: the way through a
// purchase from its number to the finished document, the number refused for a locked month or
// while another workstation holds it, a date outside the period, a close request away from the
// number, a closed document reopened only with a supervisor's approval, and the grid's keys.
#include "data/MyGlobal.h"
#include "data/Passwords.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NumEdit.h"
#include "shell/FrmWarning.h"
#include "support/DialogScript.h"
#include "support/MessageRecorder.h"
#include "support/StockTestSupport.h"
#include "support/TestDb.h"
#include "trading/FrmDocument.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace StockTest;

namespace {

MessageRecorder &recorder() { return *MessageRecorder::instance(); }

QWidget *focused() { return QApplication::focusWidget(); }

void press(Qt::Key key) { QTest::keyClick(focused(), key); }

void type(const QString &text) { QTest::keyClicks(focused(), text); }

// Opens the purchase window with the document date in the working period.
std::unique_ptr<TFrBeli> openPurchase()
{
    auto w = std::make_unique<TFrBeli>();
    w->TANGGAL->setDate(QDate(2024, 1, 15));
    showActive(*w);
    return w;
}

// Takes the proposed number and walks the header to the grid: supplier P1, invoice, remark.
void enterHeader(TFrBeli &w)
{
    QCOMPARE(focused(), w.NOBUKTI);
    press(Qt::Key_Return);
    QCOMPARE(focused(), w.TANGGAL);
    press(Qt::Key_Return);
    QCOMPARE(focused(), w.KodeCust);
    type("p1");
    press(Qt::Key_Return);
    QCOMPARE(w.LnamaSupp->text(), QString("PT Pemasok"));
    QCOMPARE(focused(), w.NoFaktur);
    type("F-1");
    press(Qt::Key_Return);
    QCOMPARE(focused(), w.Keterangan);
    type("barang masuk");
    press(Qt::Key_Return);
    QCOMPARE(focused(), w.PPn);
    press(Qt::Key_Return);
    QCOMPARE(focused(), w.wwDBGrid1->table());
}

// Insert (from the grid; the panel may be open already), a basic item, a quantity, the proposed price, "&Simpan".
void addBasicLine(TFrBeli &w, const QString &code, const QString &qnt)
{
    if (focused() == w.wwDBGrid1->table()) {
        press(Qt::Key_Insert);
        QCOMPARE(w.JenisBrg->currentText(), QString("Barang Jadi"));
    }
    QCOMPARE(focused(), w.JenisBrg);
    w.JenisBrg->setCurrentText("Barang Dasar");
    press(Qt::Key_Return);
    QCOMPARE(focused(), w.KodeBrg);
    type(code);
    press(Qt::Key_Return);
    QCOMPARE(focused(), w.Qnt);
    type(qnt);
    press(Qt::Key_Return);
    QCOMPARE(focused(), w.Harga);
    press(Qt::Key_Return);
    QCOMPARE(focused(), w.BitBtn1);
    press(Qt::Key_Return);
}

QString heldNumbers()
{
    QStringList out;
    Query q = open("select NoBukti from dbNOMORPK order by NoBukti");
    for (q.first(); !q.eof(); q.next()) { out << q.field(0).asString(); }
    return out.join(',');
}

} // namespace

class TstFrmDocument : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init();
    void cleanup() { QVERIFY(noWindowLeft()); }
    void cleanupTestCase() { TestDb::release(); }

    void purchaseFromNumberToFinishedDocument();
    void numberRefused_data();
    void numberRefused();
    void dateOutsideThePeriod();
    void closesOnlyFromTheNumber();
    void closedDocumentNeedsApproval_data();
    void closedDocumentNeedsApproval();
    void gridKeys_data();
    void gridKeys();
};

void TstFrmDocument::init()
{
    if (!TestDb::fresh()) { return; }
    workInPeriod(1, 2024);
    exec("insert into dbSupplier (KodeSupp, NamaSupp, Alamat) values ('P1', 'PT Pemasok', 'Jl. Raya 1')");
    addBasic("B1", "450", "700");
    addBasic("B2", "1000", "1500");
}

void TstFrmDocument::purchaseFromNumberToFinishedDocument()
{
    auto w = openPurchase();
    QCOMPARE(w->NOBUKTI->text(), QString("0000001"));
    QCOMPARE(w->Bukti->text(), QString("/01/2024"));
    enterHeader(*w);
    QCOMPARE(heldNumbers(), QString("0000001/01/2024"));

    addBasicLine(*w, "b1", "3");
    QCOMPARE(recorder().texts(), QStringList());
    QCOMPARE(focused(), w->JenisBrg);   // ready for the next line
    addBasicLine(*w, "b2", "2");
    press(Qt::Key_Escape);               // leaves the line panel
    QVERIFY(!w->Panel3->isVisible());
    QCOMPARE(focused(), w->wwDBGrid1->table());

    QCOMPARE(count("select * from dbBeliDet where NoBukti='0000001/01/2024'"), 2);
    QCOMPARE(open("select sum(Qnt*Harga) from dbBeliDet").field(0).asDecimal(), d("3350"));
    QCOMPARE(open("select KodeSupp, NoFaktur, Keterangan from dbBeli").field(1).asString(), QString("F-1"));
    QCOMPARE(w->GrandTotal->value(), Decimal(3350));
    QCOMPARE(basicFigure("B1", "QntPbl"), Decimal(3));

    press(Qt::Key_Escape);               // finishes the document
    QCOMPARE(focused(), w->NOBUKTI);
    QCOMPARE(w->NOBUKTI->text(), QString("0000002"));
    QCOMPARE(heldNumbers(), QString());
    QCOMPARE(w->KodeCust->text(), QString());
    QCOMPARE(w->wwDBGrid1->table()->model()->rowCount(), 0);

    QPointer<TFrBeli> window = w.release();
    press(Qt::Key_Escape);               // from the number the window closes
    QTRY_VERIFY(!window);
}

void TstFrmDocument::numberRefused_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("message");
    QTest::newRow("a locked month") << true << "No Bukti tidak sesuai dengan Periode atau Periode diLOCK";
    QTest::newRow("a number another workstation holds") << false << "Nomor Masih dipakai !";
}

void TstFrmDocument::numberRefused()
{
    QFETCH(bool, locked);
    QFETCH(QString, message);
    DocumentSession elsewhere(purchaseKind());
    if (locked) {
        exec("insert into dbLockPeriode (Bulan, Tahun) values ('01', '2024')");
    } else {
        QCOMPARE(elsewhere.take("0000001"), DocumentSession::Taken::New);
    }
    auto w = openPurchase();
    press(Qt::Key_Return);
    QCOMPARE(recorder().texts(), QStringList{message});
    QTRY_COMPARE(focused(), w->NOBUKTI);
    QCOMPARE(heldNumbers(), locked ? QString() : QString("0000001/01/2024"));
}

void TstFrmDocument::dateOutsideThePeriod()
{
    auto w = openPurchase();
    press(Qt::Key_Return);
    QCOMPARE(focused(), w->TANGGAL);
    w->TANGGAL->setDate(QDate(2024, 2, 10));
    press(Qt::Key_Return);
    QCOMPARE(recorder().texts(), QStringList{"Periode Tidak Sesuai !"});
    QTRY_COMPARE(focused(), w->TANGGAL);
}

void TstFrmDocument::closesOnlyFromTheNumber()
{
    auto w = openPurchase();
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    QCOMPARE(focused(), w->KodeCust);
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QCOMPARE(heldNumbers(), QString("0000001/01/2024"));

    press(Qt::Key_Escape);   // abandons the document
    QCOMPARE(focused(), w->NOBUKTI);
    QCOMPARE(heldNumbers(), QString());
    QPointer<TFrBeli> window = w.release();
    QVERIFY(window->close());
    QTRY_VERIFY(!window);
}

void TstFrmDocument::closedDocumentNeedsApproval_data()
{
    QTest::addColumn<QString>("password");   // empty: "&Batal"
    QTest::addColumn<int>("tutup");
    QTest::newRow("a supervisor approves") << "spv-pw" << 0;
    QTest::newRow("refused") << "" << 1;
}

void TstFrmDocument::closedDocumentNeedsApproval()
{
    QFETCH(QString, password);
    QFETCH(int, tutup);
    exec("insert into dbFlpass (UserID, UID, Mode, Tingkat) values ('SPV', :0, '', 1)", {Passwords::hash("spv-pw")});
    {
        DocumentSession s(purchaseKind());
        s.take("0000001");
        DocumentHeader h;
        h.tanggal = QDateTime(QDate(2024, 1, 15), QTime(9, 0));
        h.partner = "P1";
        h.kodeGdg = "A";
        DocumentLineInput line;
        line.kind = ItemKind::Basic;
        line.code = "B1";
        line.harga = Decimal(450);
        line.satuan = "PCS";
        s.saveLine(line, h);
        s.finish();
    }
    exec("update dbBeli set Tutup=1");

    auto w = openPurchase();
    DialogScript script([&](QDialog &d) {
        auto &warning = dynamic_cast<TFrWarning &>(d);
        if (password.isEmpty()) {
            warning.BatalBtn->click();
            return;
        }
        QTest::keyClicks(warning.KUNCI, password);
        warning.OkBtn->click();
    });
    w->NOBUKTI->setText("0000001");
    press(Qt::Key_Return);
    QCOMPARE(script.shown(), 1);
    QCOMPARE(open("select Tutup from dbBeli").field(0).asInteger(), tutup);
    QCOMPARE(heldNumbers(), QString());
    QTRY_COMPARE(w->focusWidget(), w->NOBUKTI);
}

void TstFrmDocument::gridKeys_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("answer");          // to the delete question
    QTest::addColumn<QStringList>("codes");   // lines afterwards
    QTest::addColumn<QString>("b1Qnt");
    QTest::newRow("Enter edits the current line") << Qt::Key_Return << 0 << QStringList{"B1", "B2"} << "7";
    QTest::newRow("Delete asks, Yes removes the line") << Qt::Key_Delete << int(Messages::Yes) << QStringList{"B1"} << "3";
    QTest::newRow("Delete asks, No keeps it") << Qt::Key_Delete << int(Messages::No) << QStringList{"B1", "B2"} << "3";
}

void TstFrmDocument::gridKeys()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, answer);
    QFETCH(QStringList, codes);
    QFETCH(QString, b1Qnt);
    auto w = openPurchase();
    enterHeader(*w);
    addBasicLine(*w, "b1", "3");
    addBasicLine(*w, "b2", "2");
    press(Qt::Key_Escape);
    recorder().clear();

    if (key == Qt::Key_Return) {
        w->session().lines().first();   // B1
        w->wwDBGrid1->showCurrent();
        press(Qt::Key_Return);
        QVERIFY(w->Panel3->isVisible());
        QCOMPARE(focused(), w->Qnt);
        QVERIFY(!w->KodeBrg->isEnabled());
        QCOMPARE(w->KodeBrg->text(), QString("B1"));
        type("7");
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        press(Qt::Key_Return);   // "&Simpan"
        QVERIFY(!w->Panel3->isVisible());
        QCOMPARE(focused(), w->wwDBGrid1->table());
    } else {
        recorder().answer(Messages::Button(answer));
        press(key);   // the current line is the last one: B2
        QCOMPARE(recorder().texts().size(), 1);
        QVERIFY(recorder().last().startsWith("Anda yakin NO B2 dan Nama "));
    }
    QStringList stored;
    Query q = open("select KodeBrg from dbBeliDet order by Urut");
    for (q.first(); !q.eof(); q.next()) { stored << q.field(0).asString(); }
    QCOMPARE(stored, codes);
    QCOMPARE(open("select Qnt from dbBeliDet where KodeBrg='B1'").field(0).asDecimal(), Decimal::fromString(b1Qnt));
    QCOMPARE(basicFigure("B1", "QntPbl"), Decimal::fromString(b1Qnt));
    QCOMPARE(w->wwDBGrid1->table()->model()->rowCount(), codes.size());
}

QTEST_MAIN(TstFrmDocument)
#include "tst_frmdocument.moc"

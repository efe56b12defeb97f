// The document window driven with real keys, opened as the menu opens it (maximised in the main
// window's window area), for what only the window shows: the way through a purchase from its
// number to the finished document, the number refused for a locked month or while another
// workstation holds it, nothing checked or reserved before the user leaves the number, closing from
// the number and from the grid, a date outside the period, a closed document reopened only with
// another supervisor's approval (recorded), a re-login that leaves an open document only when the
// user agrees, the grid's keys, Alt letters that act like clicks, totals that follow the
// VAT key, a refused line kept in its panel, and no window without a working period.
#include "data/MyGlobal.h"
#include "data/Passwords.h"
#include "data/procedures/Reservations.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NumEdit.h"
#include "shell/FrmUtama.h"
#include "shell/FrmWarning.h"
#include "shell/frmLogin.h"
#include "support/DialogScript.h"
#include "support/Keys.h"
#include "support/MessageRecorder.h"
#include "support/ProgramWindow.h"
#include "support/StockTestSupport.h"
#include "support/TestDb.h"
#include "trading/FrmDocument.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace StockTest;

namespace {

constexpr int PurchaseCommand = 21;

// Opens the purchase window from the menu, with the document date in the working period.
ProgramChild<TFrDocument> openPurchase()
{
    auto w = openInProgram<TFrDocument>(PurchaseCommand);
    w->TANGGAL->setDate(QDate(2024, 1, 15));
    return w;
}

// Takes the proposed number and walks the header to the grid: supplier P1, invoice, remark.
void enterHeader(TFrDocument &w)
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
void addBasicLine(TFrDocument &w, const QString &code, const QString &qnt)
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

// Who holds which number: "number by user", in number order.
QString holders()
{
    QStringList out;
    Query q = open("select NoBukti, pemakai from dbNOMORPK order by NoBukti");
    for (q.first(); !q.eof(); q.next()) { out << q.field(0).asString() + " by " + q.field(1).asString(); }
    return out.join(',');
}

const DocumentKind &memberOf(int command)
{
    for (const DocumentKind *k : documentKinds()) {
        if (k->menuNumber == command) { return *k; }
    }
    qFatal("no document member has command %d", command);
}

// The first number of a member in January 2024.
QString firstNumber(const DocumentKind &kind)
{
    return "0000001/01/" + (kind.suffixTag.isEmpty() ? QString() : kind.suffixTag + '/') + "2024";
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
    void reLoginLeavesAnOpenDocumentOnlyWhenAgreed_data();
    void reLoginLeavesAnOpenDocumentOnlyWhenAgreed();
    void gridKeys_data();
    void gridKeys();
    void openingChecksNothing_data();
    void openingChecksNothing();
    void closingLeavesNoReservation_data();
    void closingLeavesNoReservation();
    void savingSeesTheTypedPrice_data();
    void savingSeesTheTypedPrice();
    void totalsFollowTheVatKey_data();
    void totalsFollowTheVatKey();
    void noWindowWithoutAWorkingPeriod();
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

    QPointer<TFrDocument> window = w.release();
    press(Qt::Key_Escape);               // from the number the window closes
    QTRY_VERIFY(!window);
}

void TstFrmDocument::numberRefused_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("message");
    QTest::newRow("a locked month") << true << "No Bukti tidak sesuai dengan Periode atau Periode diLOCK";
    QTest::newRow("a number another window holds") << false
                                                   << "Nomor Masih dipakai !\nDipakai oleh SA di komputer " + Reservations::workstationName();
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
    QCOMPARE(w->NOBUKTI->text(), QString(locked ? "0000001" : "0000002"));   // a held number is not proposed
    retype("0000001");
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
    QPointer<TFrDocument> window = w.release();
    QVERIFY(window->close());
    QTRY_VERIFY(!window);
}

void TstFrmDocument::closedDocumentNeedsApproval_data()
{
    QTest::addColumn<QString>("name");       // of the supervisor; empty: "&Batal"
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("tutup");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("recorded");   // who approved for whom
    QTest::newRow("another supervisor approves") << "spv" << "spv-pw" << 0 << "" << "SPV/SA";
    QTest::newRow("the user who asks cannot approve") << "sa" << "sa-secret" << 1 << "Persetujuan harus dari supervisor lain !" << "";
    QTest::newRow("refused") << "" << "" << 1 << "" << "";
}

void TstFrmDocument::closedDocumentNeedsApproval()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(int, tutup);
    QFETCH(QString, message);
    QFETCH(QString, recorded);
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
        if (name.isEmpty()) {
            warning.BatalBtn->click();
            return;
        }
        QTest::keyClicks(warning.NamaUser, name);
        QTest::keyClicks(warning.KUNCI, password);
        warning.OkBtn->click();
    });
    w->NOBUKTI->setText("0000001");
    press(Qt::Key_Return);
    QCOMPARE(script.shown(), 1);
    QCOMPARE(recorder().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(open("select Tutup from dbBeli").field(0).asInteger(), tutup);
    Query approvals = open("select Penyetuju, Pemakai, NoBukti from dbPersetujuan");
    QCOMPARE(approvals.recordCount(), recorded.isEmpty() ? 0 : 1);
    if (!recorded.isEmpty()) {
        QCOMPARE(approvals.field(0).asString() + '/' + approvals.field(1).asString(), recorded);
        QCOMPARE(approvals.field(2).asString(), QString("0000001/01/2024"));
    }
    QCOMPARE(heldNumbers(), QString());
    QTRY_COMPARE(w->focusWidget(), w->NOBUKTI);
}

void TstFrmDocument::reLoginLeavesAnOpenDocumentOnlyWhenAgreed_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes finishes the document, closes the window and logs in")
        << int(Messages::Yes);
    QTest::newRow("No keeps the document and the user") << int(Messages::No);
}

void TstFrmDocument::reLoginLeavesAnOpenDocumentOnlyWhenAgreed()
{
    QFETCH(int, answer);
    const bool leave = answer == Messages::Yes;
    auto w = openPurchase();
    enterHeader(*w);
    addBasicLine(*w, "b1", "3");
    press(Qt::Key_Escape);   // back in the grid, the document still open
    QPointer<TFrDocument> window = w.get();
    recorder().clear();
    recorder().answer(Messages::Button(answer));
    int logins = 0;
    DialogScript login(DialogScript::Unshown, [&](QDialog &d) {
        auto *l = qobject_cast<TfrLogin *>(&d);
        if (!l) { return int(QDialog::Rejected); }
        ++logins;
        l->NamaUser->setText("SA");
        l->KUNCI->setText("sa-secret");
        return int(QDialog::Accepted);
    });

    w.program->main().MyAppHandler(3);

    QCOMPARE(recorder().texts(), QStringList{"Dokumen Pembelian No. 0000001/01/2024 belum selesai.\nTutup dan login ulang ?"});
    QCOMPARE(recorder().messages().first().defaultButton, Messages::No);
    QCOMPARE(logins, leave ? 1 : 0);
    if (!leave) {
        QVERIFY(window && window->isVisible());
        QCOMPARE(heldNumbers(), QString("0000001/01/2024"));
        return;
    }
    QTRY_VERIFY(!window);
    QCOMPARE(w.program->openWindows(), 0);
    QCOMPARE(heldNumbers(), QString());
    QCOMPARE(count("select * from dbBeliDet where NoBukti='0000001/01/2024'"), 1);   // its line stays stored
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

void TstFrmDocument::openingChecksNothing_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("situation");
    for (const DocumentKind *k : documentKinds()) {
        const QByteArray caption = k->caption.toUtf8();
        QTest::addRow("%s in an open month", caption.constData()) << k->menuNumber << "open";
        QTest::addRow("%s in a locked month", caption.constData()) << k->menuNumber << "locked";
        QTest::addRow("%s with its number held elsewhere", caption.constData()) << k->menuNumber << "held";
    }
}

// The window opens maximised with the cursor in the number; nothing is asked, told or reserved
// until the user leaves the number (the date of today lies outside the working month, so a check
// of the date that ran by itself would complain too).
void TstFrmDocument::openingChecksNothing()
{
    QFETCH(int, command);
    QFETCH(QString, situation);
    const DocumentKind &kind = memberOf(command);
    const QString number = firstNumber(kind);
    if (situation == u"locked") { exec("insert into dbLockPeriode (Bulan, Tahun) values ('01', '2024')"); }
    if (situation == u"held") {
        exec("insert into dbNOMORPK (tipe, NoBukti, pemakai, stasiun, sesi) values (:0, :1, 'KASIR2', 'KASIR-2', sesi_ini())",
             {kind.tipe, number});
    }
    const QString heldBefore = holders();
    ProgramWindow program;
    auto *w = program.open<TFrDocument>(command);
    QVERIFY(w);
    QVERIFY(program.frameOf(w)->isMaximized());
    QCOMPARE(focused(), w->NOBUKTI);
    // A number held elsewhere is not proposed; the user types it.
    QCOMPARE(w->NOBUKTI->text(), QString(situation == u"held" ? "0000002" : "0000001"));
    QTest::qWait(50);
    QCOMPARE(recorder().texts(), QStringList());
    QCOMPARE(holders(), heldBefore);

    retype("0000001");
    press(Qt::Key_Return);   // the user leaves the number: now it is taken up
    if (situation == u"open") {
        QCOMPARE(recorder().texts(), QStringList());
        // A new sale holds its delivery-note number too.
        QCOMPARE(holders(), number + " by SA" + (kind.deliveryNote ? ",000101-24 by SA" : ""));
        QCOMPARE(focused(), static_cast<QWidget *>(w->TANGGAL));
        return;
    }
    QCOMPARE(recorder().texts(), QStringList{situation == u"locked" ? "No Bukti tidak sesuai dengan Periode atau Periode diLOCK"
                                                                     : "Nomor Masih dipakai !\nDipakai oleh KASIR2 di komputer KASIR-2"});
    QCOMPARE(holders(), heldBefore);
    QTRY_COMPARE(focused(), w->NOBUKTI);
}

void TstFrmDocument::closingLeavesNoReservation_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("fromGrid");
    for (const char *how : {"Escape", "the close box", "Ctrl+F4"}) {
        QTest::addRow("%s in the number", how) << QString(how) << false;
        QTest::addRow("%s in the grid", how) << QString(how) << true;
    }
}

// From the number the window closes and gives its number back, however it is closed; from the
// grid Escape finishes the document, and a close request is ignored while the document is open.
void TstFrmDocument::closingLeavesNoReservation()
{
    QFETCH(QString, how);
    QFETCH(bool, fromGrid);
    auto opened = openPurchase();
    QPointer<TFrDocument> w = opened.release();
    if (fromGrid) {
        enterHeader(*w);
        addBasicLine(*w, "b1", "3");
        press(Qt::Key_Escape);
        QCOMPARE(focused(), w->wwDBGrid1->table());
    } else {
        press(Qt::Key_Return);   // takes the number
        QCOMPARE(focused(), static_cast<QWidget *>(w->TANGGAL));
        QTest::mouseClick(w->NOBUKTI, Qt::LeftButton);   // and back into it
        QCOMPARE(focused(), w->NOBUKTI);
    }
    QCOMPARE(holders(), QString("0000001/01/2024 by SA"));
    recorder().clear();

    if (how == u"Escape") {
        press(Qt::Key_Escape);
    } else if (how == u"the close box") {
        opened.program->frameOf(w)->close();
    } else {
        QTest::keyClick(focused(), Qt::Key_F4, Qt::ControlModifier);
    }
    QCOMPARE(recorder().texts(), QStringList());
    if (!fromGrid) {
        QTRY_VERIFY(!w);
        QCOMPARE(holders(), QString());
        return;
    }
    QTest::qWait(50);
    QVERIFY(w && w->isVisible());
    if (how == u"Escape") {   // the document is finished and the next number proposed, not yet taken
        QCOMPARE(focused(), w->NOBUKTI);
        QCOMPARE(w->NOBUKTI->text(), QString("0000002"));
        QCOMPARE(holders(), QString());
    } else {
        QCOMPARE(focused(), w->wwDBGrid1->table());
        QCOMPARE(holders(), QString("0000001/01/2024 by SA"));
    }
}

void TstFrmDocument::savingSeesTheTypedPrice_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("price");   // typed over the proposed 450; empty keeps it
    QTest::addColumn<QString>("flag");
    for (const char *how : {"Alt+S", "Enter on Simpan", "a click on Simpan"}) {
        QTest::addRow("%s after a price was typed", how) << QString(how) << "500" << "*";
        QTest::addRow("%s with the proposed price", how) << QString(how) << "" << "";
    }
}

// The price-changed flag is what the line was saved with, however "&Simpan" was reached.
void TstFrmDocument::savingSeesTheTypedPrice()
{
    QFETCH(QString, how);
    QFETCH(QString, price);
    QFETCH(QString, flag);
    auto w = openPurchase();
    enterHeader(*w);
    press(Qt::Key_Insert);
    w->JenisBrg->setCurrentText("Barang Dasar");
    press(Qt::Key_Return);
    type("b1");
    press(Qt::Key_Return);
    type("3");
    press(Qt::Key_Return);
    QCOMPARE(focused(), w->Harga);
    QCOMPARE(w->Harga->value(), Decimal(450));
    if (!price.isEmpty()) {
        w->Harga->selectAll();
        type(price);
    }
    if (how == u"Alt+S") {
        QTest::keyClick(focused(), Qt::Key_S, Qt::AltModifier);
    } else if (how == u"Enter on Simpan") {
        press(Qt::Key_Return);
        QCOMPARE(focused(), w->BitBtn1);
        press(Qt::Key_Return);
    } else {
        QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    }
    QCOMPARE(recorder().texts(), QStringList());
    const Query line = open("select Harga, HargaCustom from dbBeliDet");
    QCOMPARE(line.recordCount(), 1);
    QCOMPARE(line.field(0).asDecimal(), price.isEmpty() ? Decimal(450) : Decimal::fromString(price));
    QCOMPARE(line.field(1).asString().trimmed(), flag);
}

void TstFrmDocument::totalsFollowTheVatKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("dpp");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("grand");
    QTest::newRow("VAT added") << "+" << "3350" << "368.50" << "3718.50";   // 11 % in 2024
    QTest::newRow("VAT included") << "i" << "3018.02" << "331.98" << "3350";
}

// A purchase with lines: typing the VAT key changes the totals shown before any other key.
void TstFrmDocument::totalsFollowTheVatKey()
{
    QFETCH(QString, key);
    QFETCH(QString, dpp);
    QFETCH(QString, vat);
    QFETCH(QString, grand);
    auto w = openPurchase();
    enterHeader(*w);
    addBasicLine(*w, "b1", "3");
    addBasicLine(*w, "b2", "2");
    press(Qt::Key_Escape);
    QCOMPARE(w->Pajak->value(), Decimal());
    QCOMPARE(w->GrandTotal->value(), Decimal(3350));
    QTest::mouseClick(w->PPn, Qt::LeftButton);
    QCOMPARE(focused(), w->PPn);
    type(key);
    QCOMPARE(w->Dpp->value().round(2), Decimal::fromString(dpp));
    QCOMPARE(w->Pajak->value().round(2), Decimal::fromString(vat));
    QCOMPARE(w->GrandTotal->value().round(2), Decimal::fromString(grand));
}

// A user without a working period gets no document window, and nothing is reserved in their name.
void TstFrmDocument::noWindowWithoutAWorkingPeriod()
{
    exec("delete from dbPeriode");
    ProgramWindow program;
    QVERIFY(!program.open(PurchaseCommand));
    QCOMPARE(recorder().texts(), QStringList{"Periode kerja belum diset"});
    QCOMPARE(program.openWindows(), 0);
    QCOMPARE(holders(), QString());
}

QTEST_MAIN(TstFrmDocument)
#include "tst_frmdocument.moc"

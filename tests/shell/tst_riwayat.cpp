// The change history window as a supervisor reaches it: from the menu and from a document window's
// Ctrl+H, a change's columns before and after side by side, and no way in for a clerk.
#include "data/Passwords.h"
#include "platform/ui/DataGrid.h"
#include "shell/FrmRiwayat.h"
#include "shell/FrmUtama.h"
#include "support/DialogScript.h"
#include "support/MessageRecorder.h"
#include "support/ProgramWindow.h"
#include "support/StockTestSupport.h"
#include "support/TestDb.h"
#include "trading/FrmDocument.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

using namespace StockTest;

namespace {

constexpr int PurchaseCommand = 21;
const QString Number = QStringLiteral("0000001/01/2024");

// A purchase line of three B1, then five: three entries on the line, one on the header.
void purchaseEditedOnce()
{
    Line l = purchaseLine("B1", 3, 450, Number);
    send(l);
    l.choice = "U";
    l.qnt = 5;
    send(l);
}

// The grid row whose column `field` reads `text`; -1 when none does.
int rowWith(TFrRiwayat &w, const QString &field, const QString &text)
{
    for (w.QuRiwayat.first(); !w.QuRiwayat.eof(); w.QuRiwayat.next()) {
        if (w.QuRiwayat.fieldByName(field).asString() == text) { return w.QuRiwayat.recNo(); }
    }
    return -1;
}

// The side-by-side row of `column`: its before and after.
QStringList changeOf(TFrRiwayat &w, const QString &column)
{
    for (int i = 0; i < w.Perubahan->rowCount(); ++i) {
        if (w.Perubahan->item(i, 0)->text() == column) { return {w.Perubahan->item(i, 1)->text(), w.Perubahan->item(i, 2)->text()}; }
    }
    return {};
}

void addUser(const QString &user, int tingkat)
{
    exec("insert into dbFlpass (UserID, UID, Mode, Tingkat) values (:0,:1,'',:2)", {user, Passwords::hash("rahasia-1"), tingkat});
    exec("insert into dbFlmenu (USERID, L0, L1, CAPTION, ACCESS, HASACCESS) values (:0, 0, '90', 'Laporan', 0, 1)", {user});
    exec("insert into dbFlmenu (USERID, L0, L1, CAPTION, ACCESS, HASACCESS) values (:0, 1, '9001', 'Riwayat Perubahan', 44, 1)", {user});
    exec("insert into dbPeriode (pemakai, Bulan, Tahun) values (:0, '01', '2024')", {user});
}

} // namespace

class TstRiwayat : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init();
    void cleanup() { QVERIFY(noWindowLeft()); }
    void cleanupTestCase() { TestDb::release(); }

    void showsAChangeBeforeAndAfter();
    void documentKeyOpensItsHistory();
    void onlySupervisorsAndSaOpenIt_data();
    void onlySupervisorsAndSaOpenIt();
};

void TstRiwayat::init()
{
    if (!TestDb::fresh()) { return; }
    enterLadder();
    workInPeriod(1, 2024);
}

void TstRiwayat::showsAChangeBeforeAndAfter()
{
    purchaseEditedOnce();
    auto w = openInProgram<TFrRiwayat>(TFrRiwayat::Command);
    w->NoBukti->setText(Number);
    QTest::mouseClick(w->TampilBtn, Qt::LeftButton);
    QCOMPARE(w->QuRiwayat.recordCount(), 3);

    const int edit = rowWith(*w, "Aksi", "Ubah");
    QVERIFY(edit >= 0);
    w->wwDBGrid1->table()->setCurrentIndex(w->wwDBGrid1->table()->model()->index(edit, 0));
    QCOMPARE(changeOf(*w, "Qnt"), QStringList({"3.00", "5.00"}));
    QCOMPARE(changeOf(*w, "Harga"), QStringList());   // unchanged, so not shown

    w->KodePartner->setText("C1");   // no line of this purchase names C1
    QTest::mouseClick(w->TampilBtn, Qt::LeftButton);
    QCOMPARE(w->QuRiwayat.recordCount(), 0);
    QCOMPARE(w->Perubahan->rowCount(), 0);
}

void TstRiwayat::documentKeyOpensItsHistory()
{
    purchaseEditedOnce();
    auto document = openInProgram<TFrDocument>(PurchaseCommand);
    document->NOBUKTI->setText("0000001");   // the stored purchase's number, typed
    QCOMPARE(document->NOBUKTI->text() + document->Bukti->text(), Number);
    QTest::keyClick(document->NOBUKTI, Qt::Key_H, Qt::ControlModifier);

    auto *history = qobject_cast<TFrRiwayat *>(document.program->main().MdiArea->activeSubWindow()->widget());
    QVERIFY(history);
    QCOMPARE(history->NoBukti->text(), Number);
    QCOMPARE(history->QuRiwayat.recordCount(), 3);
}

void TstRiwayat::onlySupervisorsAndSaOpenIt_data()
{
    QTest::addColumn<int>("tingkat");
    QTest::addColumn<bool>("opens");
    QTest::newRow("a supervisor") << 1 << true;
    QTest::newRow("a clerk, even with the menu entry") << 0 << false;
}

void TstRiwayat::onlySupervisorsAndSaOpenIt()
{
    QFETCH(int, tingkat);
    QFETCH(bool, opens);
    addUser("BUDI", tingkat);
    ProgramWindow program("BUDI", "rahasia-1");
    QCOMPARE(program.open(TFrRiwayat::Command) != nullptr, opens);
    QCOMPARE(recorder().texts().contains("Anda tidak berhak menjalankan menu ini !"), !opens);
}

QTEST_MAIN(TstRiwayat)
#include "tst_riwayat.moc"

// Production and stock-correction documents as members of the document window, driven with real
// keys: the quantity total, the kind's lookup, Escape in the code field, quantities in and out,
// counters per member, and the stock they leave equal to the stock a recalculation rebuilds.
#include "data/MyGlobal.h"
#include "lookup/FrmBrows.h"
#include "platform/core/Format.h"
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

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QtTest>

using namespace StockTest;

// Lets QTest data rows and QFETCH carry a pointer to a DocumentKind, so each row of the lookup
// test refers to the kind object that productionKind or correctionKind hands out.
Q_DECLARE_METATYPE(const DocumentKind *)

namespace {

// The member as the menu opens it, with the document date in the working period.
ProgramChild<TFrDocument> openMember(const DocumentKind &kind)
{
    // The date is set to 15 January 2024 so the document falls in the period that init selects
    // with workInPeriod(1, 2024), which is also the month and year that counter() reads.
    auto w = openInProgram<TFrDocument>(kind.menuNumber);
    w->TANGGAL->setDate(QDate(2024, 1, 15));
    return w;
}

// Number, date and remark, confirmed with Enter in the remark; the focus ends in the grid.
void enterHeader(TFrDocument &w, const QString &remark = "hasil produksi")
{
    // The number is taken as proposed, with Enter and no typing. Each focus check stops the test
    // at the field where the chain NOBUKTI, TANGGAL, Keterangan, grid broke, before later keys
    // land in the wrong widget.
    QCOMPARE(focused(), w.NOBUKTI);
    press(Qt::Key_Return);
    QCOMPARE(focused(), w.TANGGAL);
    press(Qt::Key_Return);
    QCOMPARE(focused(), w.Keterangan);
    type(remark);
    press(Qt::Key_Return);
    QCOMPARE(focused(), w.wwDBGrid1->table());
}

// A new line: Insert, the code, the quantities (out only for corrections), "&Simpan".
void addLine(TFrDocument &w, const QString &code, const QString &in, const QString &out = QString())
{
    // Insert is pressed only from the grid. After a saved line the focus is already back in
    // KodeBrg, as productionTotalQuantity checks, so a second call goes straight to the code.
    if (focused() == w.wwDBGrid1->table()) { press(Qt::Key_Insert); }
    QCOMPARE(focused(), w.KodeBrg);
    type(code);
    press(Qt::Key_Return);
    QCOMPARE(focused(), w.Qnt);
    type(in);
    press(Qt::Key_Return);
    // The out field qntcr shows only for correction members. For production members the out
    // argument is never typed, so it can be left empty.
    if (w.qntcr->isVisible()) {
        QCOMPARE(focused(), w.qntcr);
        type(out);
        press(Qt::Key_Return);
    }
    // Enter on BitBtn1 sends the line. A refused line leaves the panel open instead, as
    // refusedLineStaysInThePanel shows.
    QCOMPARE(focused(), w.BitBtn1);
    press(Qt::Key_Return);
}

// These are the items every test can use. B1 is a basic item. R1 is made from 2 B1. S1 is made
// from 1 B1 and 1 R1. J1 is made from 3 B1 and 1 R1. Every finished item's first selling price is
// set to 25000, and that is the Harga productionTotalQuantity expects on a production line.
void addItems()
{
    addBasic("B1", "450", "700");
    addMade("Rakit1", "R1", {{"Barang Dasar", "B1", "2"}});
    addMade("Rakit2", "S1", {{"Barang Dasar", "B1", "1"}, {"Barang Rakit I", "R1", "1"}});
    addMade("Jadi", "J1", {{"Barang Dasar", "B1", "3"}, {"Barang Rakit I", "R1", "1"}});
    exec("update dbBarangJadi set HrgJual_1=25000");
}

// Returns the Nomor kept for the given Tipe in January 2024, or an empty string when that type has
// no row yet.
QString counter(const QString &tipe)
{
    Query q = open("select Nomor from dbNomor where Tipe=:0 and Bulan=1 and Tahun=2024", {tipe});
    return q.isEmpty() ? QString() : q.field(0).asString();
}

} // namespace

class TstProductionWindows : public QObject {
    Q_OBJECT

private slots:
    // The global rows that addEngines adds make every test below run once for each of those rows.
    void initTestCase_data() { TestDb::addEngines(); }
    void init();
    // Fails the test that leaves any window open, so the next test does not start with stray
    // focus.
    void cleanup() { QVERIFY(noWindowLeft()); }
    void cleanupTestCase() { TestDb::release(); }

    void productionTotalQuantity();
    void unknownCodeOpensTheKindsLookup_data();
    void unknownCodeOpensTheKindsLookup();
    void escapeInTheCodeClosesThePanel();
    void correctionQuantities_data();
    void correctionQuantities();
    void everyMemberCountsItsOwnNumbers();
    void windowsLeaveTheStockARecalculationRebuilds();
    void refusedLineStaysInThePanel();
};

void TstProductionWindows::init()
{
    // The period and items are set up only when TestDb::fresh() returns true; otherwise the
    // existing data is kept.
    if (!TestDb::fresh()) { return; }
    workInPeriod(1, 2024);
    addItems();
}

void TstProductionWindows::productionTotalQuantity()
{
    // Two lines of 5 and 3 must give a total of 8, shown as "8" without decimals. They must also
    // give one header row and a line sum of 8, with the first line priced at the 25000 that
    // addItems set.
    auto w = openMember(productionKind(ItemKind::Jadi));
    QCOMPARE(w->windowTitle(), QString("Produksi Barang Jadi"));
    // The finished-item production member hides the item-kind and customer fields.
    QVERIFY(!w->JenisBrg->isVisible());
    QVERIFY(!w->KodeCust->isVisible());
    enterHeader(*w);
    addLine(*w, "j1", "5");
    QCOMPARE(recorder().texts(), QStringList());
    QCOMPARE(w->GrandTotal->value(), Decimal(5));
    QCOMPARE(focused(), w->KodeBrg);   // ready for the next line
    addLine(*w, "j1", "3");
    QCOMPARE(w->GrandTotal->value(), Decimal(8));
    QCOMPARE(w->GrandTotal->text(), QString("8"));
    QCOMPARE(w->wwDBGrid1->table()->model()->rowCount(), 2);

    Query header = open("select Tanggal, Keterangan from dbprdbarangjadi");
    QCOMPARE(header.recordCount(), 1);
    QCOMPARE(header.field(0).asDateTime().date(), QDate(2024, 1, 15));
    QCOMPARE(header.field(1).asString(), QString("hasil produksi"));
    QCOMPARE(open("select sum(Qnt) from dbprdbarangjadiDet").field(0).asDecimal(), Decimal(8));
    QCOMPARE(open("select Harga from dbprdbarangjadiDet where Urut=1").field(0).asDecimal(), Decimal(25000));
}

void TstProductionWindows::unknownCodeOpensTheKindsLookup_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("jenisBrg");
    // Each row pairs a member with the BrowsMode and item-kind text its lookup must receive.
    // Production and correction of finished items expect the same pair.
    QTest::newRow("finished-item production") << &productionKind(ItemKind::Jadi) << 502 << "Barang Jadi";
    QTest::newRow("assembly-I production") << &productionKind(ItemKind::Rakit1) << 503 << "Barang Rakit";
    QTest::newRow("assembly-II production") << &productionKind(ItemKind::Rakit2) << 504 << "Barang Rakit II";
    QTest::newRow("basic-item correction") << &correctionKind(ItemKind::Basic) << 501 << "Barang Dasar";
    QTest::newRow("finished-item correction") << &correctionKind(ItemKind::Jadi) << 502 << "Barang Jadi";
}

void TstProductionWindows::unknownCodeOpensTheKindsLookup()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(int, mode);
    QFETCH(QString, jenisBrg);
    auto w = openMember(*kind);
    enterHeader(*w);
    // Insert opens the line panel before the script is set up, so only the lookup raised by the
    // unknown code meets the script.
    press(Qt::Key_Insert);
    int seenMode = 0;
    QString seenSearch, seenKind;
    // With Unshown, the lambda runs in place of showing the dialog. It copies what the lookup was
    // given, reading the global BrowsMode while the lookup exists, and answers Rejected as a
    // cancelled lookup would.
    DialogScript script(DialogScript::Unshown, [&](QDialog &d) {
        auto &lookup = dynamic_cast<TFrBrows &>(d);
        seenMode = BrowsMode;
        seenSearch = lookup.CariText;
        seenKind = lookup.JenisBrg;
        return int(QDialog::Rejected);
    });
    type("zz9");
    press(Qt::Key_Return);
    QCOMPARE(script.shown(), 1);
    QCOMPARE(seenMode, mode);
    // The typed "zz9" reaches the lookup upper-cased as "ZZ9".
    QCOMPARE(seenSearch, QString("ZZ9"));
    QCOMPARE(seenKind, jenisBrg);
    // QTRY_COMPARE waits, because the focus returns to the code only after the event loop has run.
    QTRY_COMPARE(focused(), w->KodeBrg);   // cancelled: back to the code
}

void TstProductionWindows::escapeInTheCodeClosesThePanel()
{
    auto w = openMember(productionKind(ItemKind::Rakit1));
    enterHeader(*w);
    press(Qt::Key_Insert);
    QVERIFY(w->Panel3->isVisible());
    QCOMPARE(focused(), w->KodeBrg);
    // Escape in an empty code field hides the line panel, returns the focus to the grid and
    // re-enables the header panel.
    press(Qt::Key_Escape);
    QVERIFY(!w->Panel3->isVisible());
    QCOMPARE(focused(), w->wwDBGrid1->table());
    QVERIFY(w->Panel1->isEnabled());
}

void TstProductionWindows::correctionQuantities_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // Quantities are typed with a decimal comma. The test turns the comma into a dot for
    // Decimal::fromString, so "2,5" is expected as 2.5.
    QTest::newRow("in 5, out 0") << "5" << "0";
    QTest::newRow("out only, with decimals") << "0" << "2,5";
    QTest::newRow("both 0 accepted") << "0" << "0";
    QTest::newRow("both at once") << "4" << "1";
}

void TstProductionWindows::correctionQuantities()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    const Decimal qntIn = Decimal::fromString(QString(in).replace(',', '.'));
    const Decimal qntOut = Decimal::fromString(QString(out).replace(',', '.'));
    auto w = openMember(correctionKind(ItemKind::Basic));
    enterHeader(*w, "stock opname");
    addLine(*w, "b1", in, out);
    QCOMPARE(recorder().texts(), QStringList());
    press(Qt::Key_Escape);
    QCOMPARE(focused(), w->wwDBGrid1->table());

    Query line = open("select KodeBrg, QntIn, QntOut from dbKoreksidet");
    QCOMPARE(line.recordCount(), 1);
    QCOMPARE(line.field(1).asDecimal(), qntIn);
    QCOMPARE(line.field(2).asDecimal(), qntOut);
    // The line's in and out quantities must reach B1's QntAdi and QntAdo figures unchanged.
    QCOMPARE(basicFigure("B1", "QntAdi"), qntIn);
    QCOMPARE(basicFigure("B1", "QntAdo"), qntOut);
    const QAbstractItemModel *grid = w->wwDBGrid1->table()->model();
    // The grid column is found by its header text rather than by position. It stays -1 when no
    // header matches, and the QVERIFY below then fails. Its cell must show the in quantity with
    // two decimals.
    int inColumn = -1;
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->headerData(c, Qt::Horizontal).toString() == u"Qnt Masuk") { inColumn = c; }
    }
    QVERIFY(inColumn >= 0);
    QCOMPARE(grid->index(0, inColumn).data().toString(), formatNumber(qntIn, 2));

    // An edit keeps the item and changes the quantities.
    press(Qt::Key_Return);
    QCOMPARE(focused(), w->Qnt);
    QVERIFY(!w->KodeBrg->isEnabled());
    type("7");
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    QVERIFY(!w->Panel3->isVisible());
    Query edited = open("select KodeBrg, QntIn from dbKoreksidet");
    QCOMPARE(edited.recordCount(), 1);
    QCOMPARE(edited.field(0).asString(), QString("B1"));
    QCOMPARE(edited.field(1).asDecimal(), Decimal(7));
    // QntAdi becomes 7, not 7 added to the first quantity, so an edit takes back the old quantity
    // before applying the new one.
    QCOMPARE(basicFigure("B1", "QntAdi"), Decimal(7));
}

void TstProductionWindows::everyMemberCountsItsOwnNumbers()
{
    const QList<std::pair<const DocumentKind *, QString>> members{
        {&productionKind(ItemKind::Jadi), "j1"},     {&productionKind(ItemKind::Rakit1), "r1"},
        {&productionKind(ItemKind::Rakit2), "s1"},   {&correctionKind(ItemKind::Basic), "b1"},
        {&correctionKind(ItemKind::Rakit1), "r1"},   {&correctionKind(ItemKind::Rakit2), "s1"},
        {&correctionKind(ItemKind::Jadi), "j1"}};
    // Member i finishes i+1 documents. Two Escapes after each line close the panel, then the
    // document, and leave the focus in NOBUKTI for the next one.
    for (int i = 0; i < members.size(); ++i) {
        const auto &[kind, code] = members[i];
        auto w = openMember(*kind);
        // Each member finishes as many documents as its place in the list, plus one.
        for (int n = 0; n <= i; ++n) {
            enterHeader(*w);
            // The out quantity "0" is typed only by correction members, whose qntcr field is
            // visible.
            addLine(*w, code, "1", "0");
            press(Qt::Key_Escape);   // the line panel
            press(Qt::Key_Escape);   // the document
            QCOMPARE(focused(), w->NOBUKTI);
        }
        QCOMPARE(recorder().texts(), QStringList());
    }
    // The types follow the order of the members list, and each counter must hold the number after
    // the last one given. For example, PRD after 1 document must be "0000002" and KRJ after 7
    // documents must be "0000008", padded to seven digits.
    const QStringList tipes{"PRD", "PR1", "PR2", "KRD", "KR1", "KR2", "KRJ"};
    for (int i = 0; i < tipes.size(); ++i) {
        QCOMPARE(counter(tipes[i]), QStringLiteral("%1").arg(i + 2, 7, 10, QLatin1Char('0')));
    }
}

void TstProductionWindows::windowsLeaveTheStockARecalculationRebuilds()
{
    // B1 starts the period with 100 at 45000.
    setOpening("Sp_SetQnt", "B1", 1, 2024, "100", "45000");
    {
        auto w = openMember(productionKind(ItemKind::Rakit1));
        enterHeader(*w);
        // Two R1 lines of 10 and 4 give R1 a QntPro of 14.
        addLine(*w, "r1", "10");
        addLine(*w, "r1", "4");
    }
    {
        auto w = openMember(productionKind(ItemKind::Jadi));
        enterHeader(*w);
        addLine(*w, "j1", "6");
        // Escape closes the panel. Enter on the grid row then edits the line of 6 down to 5, so
        // J1's QntPro ends at 5 only if the edit takes back the 6 it applied.
        press(Qt::Key_Escape);
        // The second line's quantity changed afterwards: the reversal must take back what it applied.
        press(Qt::Key_Return);
        type("5");
        press(Qt::Key_Return);
        press(Qt::Key_Return);
    }
    {
        auto w = openMember(correctionKind(ItemKind::Basic));
        enterHeader(*w);
        // One basic correction moves B1 in by 3 and out by 1.
        addLine(*w, "b1", "3", "1");
    }
    {
        auto w = openMember(correctionKind(ItemKind::Jadi));
        enterHeader(*w);
        // The finished-item correction takes 2 of J1 out. The QntPro of 5 checked below shows that
        // it leaves that figure alone.
        addLine(*w, "j1", "0", "2");
    }
    QCOMPARE(recorder().texts(), QStringList());
    QCOMPARE(figure("dbStockBarangJadi", "KodeBrgJadi", "J1", "QntPro"), Decimal(5));
    QCOMPARE(figure("dbStockBarangRakit1", "KodeBrgRakit1", "R1", "QntPro"), Decimal(14));

    // Every stock table is captured as the windows left it. After the recalculation each table
    // must equal its capture, so what the windows applied row by row matches what a rebuild
    // derives.
    QList<QMap<QString, QMap<QString, Decimal>>> entered;
    for (int i = 0; i < StockTables.size(); ++i) { entered << snapshot(StockTables[i], CodeColumns[i]); }
    FirmGenerator::recalculate(db(), 1, 1, 2024, true);
    for (int i = 0; i < StockTables.size(); ++i) { QCOMPARE(snapshot(StockTables[i], CodeColumns[i]), entered[i]); }
}

// A finished item without a saved bill cannot be produced: the clerk is told why, in a second
// line under "Proses Gagal !", and the typed line waits in the panel to be sent again.
void TstProductionWindows::refusedLineStaysInThePanel()
{
    // J9 is added without any parts, which is the case the production refuses.
    addMade("Jadi", "J9");
    auto w = openMember(productionKind(ItemKind::Jadi));
    enterHeader(*w);
    addLine(*w, "j9", "4");
    QCOMPARE(recorder().texts(), QStringList{"Proses Gagal !\nBarang Jadi J9 belum mempunyai daftar bahan yang disimpan; produksi ditolak"});
    QVERIFY(w->Panel3->isVisible());
    QCOMPARE(w->KodeBrg->text(), QString("J9"));
    QCOMPARE(w->Qnt->value(), Decimal(4));
    QCOMPARE(focused(), w->Qnt);
    // No line was stored: the panel still holds J9 and 4, with the focus in the quantity, ready to
    // be sent again.
    QCOMPARE(count("select * from dbprdbarangjadiDet"), 0);
}

// QTEST_MAIN creates the application object that the windows need.
QTEST_MAIN(TstProductionWindows)
#include "tst_productionwindows.moc"

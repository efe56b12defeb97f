// The report windows driven as a user drives them: the transaction report window's range checks,
// lookups and previews (the whole last day, the heading once however often), the stock inquiry's
// footers, filter, mark clicks, sort, search and prints, and the latest price list's kind switch,
// partner fields, partner grid and printed list.
#include "support/Golden.h"

#include "data/MyGlobal.h"
#include "data/reports/StockInquiry.h"
#include "lookup/FrmBrows.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "reports/FrmDaftarHargaTerakhir.h"
#include "reports/FrmInfo.h"
#include "reports/FrmTransactionReport.h"
#include "shell/frmPreview.h"
#include "support/DialogScript.h"
#include "support/MenuDialog.h"
#include "support/MessageRecorder.h"
#include "support/ProgramWindow.h"
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

using namespace StockTest;
using R = TransactionReport;

namespace {

// The report period used by the range tests. A document stamped any time on the last day, even at
// 23:59, belongs to it; one from the day after does not.
const QDate First(2024, 1, 5);
const QDate Last(2024, 1, 31);
// The menu commands that open the stock inquiry and the latest price list as windows of the
// program rather than as dialogs.
constexpr int InquiryCommand = 41;
constexpr int PriceListCommand = 43;

void press(QWidget *w, Qt::Key key) { QTest::keyClick(w, key); }

// The pages of the preview that `click` opens, once laid out; the preview is closed again.
QList<report::ReportPage> previewOf(const std::function<void()> &click)
{
    // Stays empty when the dialog is not a preview, or when its pages are not done within
    // QTest::qWaitFor's default five seconds; callers then get no texts.
    QList<report::ReportPage> pages;
    // The script is built before click() runs, so it is alive to answer whatever dialog the click
    // opens.
    DialogScript script([&](QDialog &d) {
        auto *preview = qobject_cast<TfmPreview *>(&d);
        // Waiting for at least one page and for generation to stop keeps the test from reading a
        // preview that is only partly laid out.
        if (preview && QTest::qWaitFor([&] { return preview->pageCount() > 0 && !preview->isGenerating(); })) {
            pages = preview->pages();
        }
        // Every dialog is rejected, preview or not, so click() returns and no window is left over
        // for cleanup().
        d.reject();
    });
    click();
    return pages;
}

// What a lookup was asked for, and the row it answers with (none: cancelled).
struct LookupSeen {
    // Holds -1 until a lookup opens, then BrowsMode as read at that moment. In these tests the
    // modes seen are 200 for documents, 502 for items, 4 for customers and 5 for suppliers.
    int mode = -1;
    QString cariText;
    QString jenisBrg;
    QDate from, to;
    // Counts the lookups opened while the script lived; tests that expect no lookup check that it
    // stays 0.
    int shown = 0;
};

// seen is captured by reference and must outlive the script. Callers keep the script in an inner
// block, so it stops answering before they assert on seen.
std::unique_ptr<DialogScript> answerLookup(LookupSeen &seen, const QString &column = {}, const QString &pick = {})
{
    return std::make_unique<DialogScript>([&seen, column, pick](QDialog &d) {
        auto *lookup = qobject_cast<TFrBrows *>(&d);
        // Any other dialog is turned away without being counted.
        if (!lookup) { d.reject(); return; }
        ++seen.shown;
        seen.mode = BrowsMode;
        seen.cariText = lookup->CariText;
        seen.jenisBrg = lookup->JenisBrg;
        seen.from = lookup->TglAwal;
        seen.to = lookup->TglAkhir;
        lookup->EditBrows->clear();   // every row, whatever the typed text matched
        // Only a hit on the whole value in column is accepted. An empty pick, or one that is not
        // found, rejects the lookup the way a cancel would.
        if (!pick.isEmpty() && lookup->QuBrows.locateExact(column, pick)) {
            lookup->accept();
        } else {
            lookup->reject();
        }
    });
}

// One line of the member's document, dated `tanggal` (its time of day included).
void enterDocument(R member, const QString &noBukti, const QDateTime &tanggal)
{
    // Every member gets one line of finished item J1, quantity 2 at 100. The switch picks only the
    // procedure and the header table whose date is stamped afterwards.
    Line l;
    l.noBukti = noBukti;
    l.tanggal = tanggal.date();
    l.code = "J1";
    l.jenis = "Barang Jadi";
    l.qnt = 2;
    l.harga = 100;
    // Sales is the default case: the line keeps its default procedure and its header is dbJual.
    QString header = "dbJual";
    switch (member) {
    case R::ProductionJadi: l.proc = "sp_PrdBarangJadi"; header = "dbprdbarangjadi"; break;
    case R::CorrectionBasic:
        // Corrections go through their own procedure on basic item B1 and return early, so the
        // send below is skipped.
        sendCorrection("sp_Koreksi", "I", noBukti, 1, "B1", "3", "1", tanggal.date());
        setDocumentDate("dbKoreksi", noBukti, tanggal);
        return;
    case R::SalesOrders: l.proc = "sp_SO"; l.extra = "K1"; header = "dbSO"; break;
    default: break;
    }
    // The line carries only the date. setDocumentDate then writes the full date and time, such as
    // 23:59 on the last day, which the boundary tests rely on. It follows send so that it stamps
    // the document just entered.
    send(l);
    setDocumentDate(header, noBukti, tanggal);
}

// The report window of `member` as its menu command opens it, with `play` in the user's place;
// false when it did not open.
bool playReport(R member, const std::function<void(TFrTransactionReport &)> &play)
{
    ProgramWindow program;
    // The menu number comes from the member's kind, the same table that
    // everyReportOpensOnTodayAndItsFirstPage walks.
    return playMenuDialog<TFrTransactionReport>(program, transactionReportKind(member).menuNumber, play) == 1;
}

QTableView *tableOf(DataGrid *grid) { return grid->table(); }

// Fields are matched ignoring case, since tests ask for names such as namabrg and Kodebrg as
// written. Returns -1 when the grid has no such column.
int columnOf(DataGrid *grid, const QString &field)
{
    for (int i = 0; i < grid->columns().size(); ++i) {
        if (grid->columns()[i].field.compare(field, Qt::CaseInsensitive) == 0) { return i; }
    }
    return -1;
}

// Looks only at column 0 and compares the whole text, so A1 does not match A10. The first matching
// row wins; -1 if none matches.
int rowOf(DataGrid *grid, const QString &code)
{
    const QAbstractItemModel *m = tableOf(grid)->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        if (m->index(r, 0).data().toString() == code) { return r; }
    }
    return -1;
}

void clickCell(DataGrid *grid, int row, int column)
{
    QTableView *t = tableOf(grid);
    // Scrolling first keeps the cell inside the viewport. A cell out of view would give a
    // rectangle that the click misses.
    t->scrollTo(t->model()->index(row, column));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row, column)).center());
}

void clickTitle(DataGrid *grid, int column)
{
    QHeaderView *h = tableOf(grid)->horizontalHeader();
    // sectionViewportPosition takes the horizontal scroll into account. The click lands 4 pixels
    // inside the section's left edge, at half the header's height.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column) + 4, h->height() / 2));
}

} // namespace

class TstReportWindows : public QObject {
    Q_OBJECT

private slots:
    // Each engine added here becomes a global data row, so every test below runs once per engine.
    void initTestCase_data() { TestDb::addEngines(); }
    void init();
    // Each test must leave no window open; up to 500 ms are allowed for windows to go.
    void cleanup() { QVERIFY(noWindowLeft(500)); }
    void cleanupTestCase() { TestDb::release(); }

    void everyReportOpensOnTodayAndItsFirstPage();
    void emptyNumberOpensTheDocumentLookup();
    void typedNumberCheckedWithinTheWholePeriod_data();
    void typedNumberCheckedWithinTheWholePeriod();
    void itemAndCustomerCodes();
    void previewHasTheLastDayAndOneHeading_data();
    void previewHasTheLastDayAndOneHeading();

    void inquiryOpensOnTheWorkingMonth();
    void inquiryNonZeroLowersTheCountOnly();
    void inquiryMarkClickFlipsAndKeepsTheRow();
    void inquiryTitleClickSortsAndSearchFollows();
    void inquiryKeysFromTheSearchBox();
    void inquiryFinishedItemsAndPrintWithoutPrices();

    void priceListKindSwitchesTheRange();
    void priceListPartnerFields();
    void priceListPartnersOpenIntoTheirLines();
    void priceListPrintsAPagePerPartner();
};

void TstReportWindows::init()
{
    // Seeding runs only when TestDb::fresh() reports true; otherwise init leaves the database as
    // it is.
    if (!TestDb::fresh()) { return; }
    // The company name heads every preview and printed page, and the tests look for it there.
    MyKoneksi[0] = QStringLiteral("PT Maju Jaya");
    // January 2024 is the working period that the inquiry opens on.
    workInPeriod(1, 2024);
    exec("INSERT INTO dbCustomer (KodeCust,NamaCust) VALUES ('C1','Toko Satu'),('C2','Toko Dua')");
    exec("INSERT INTO dbSupplier (KodeSupp,NamaSupp) VALUES ('S1','Pemasok Satu'),('S2','Pemasok Dua')");
    exec("INSERT INTO dbController (KodeController,NamaController) VALUES ('K1','Kontrol Satu')");
    // B1 is the basic item used by the corrections and by both made items. J1 and J2 each take one
    // B1, so the finished grid counts 2.
    addBasic("B1");
    addMade("Jadi", "J1", {{"Barang Dasar", "B1", "1"}});
    addMade("Jadi", "J2", {{"Barang Dasar", "B1", "1"}});
}

// ---- transaction reports ---------------------------------------------------------------------

// Each report is a dialog of the menu, not a window of the window area.
void TstReportWindows::everyReportOpensOnTodayAndItsFirstPage()
{
    ProgramWindow program;
    // Every kind opens from the same program window, and its checks run inside the dialog while it
    // is shown.
    for (const TransactionReportKind *kind : transactionReportKinds()) {
        const int played = playMenuDialog<TFrTransactionReport>(program, kind->menuNumber, [&](TFrTransactionReport &w) {
            QCOMPARE(w.windowTitle(), kind->caption);
            QCOMPARE(w.Awal->date(), QDate::currentDate());
            QCOMPARE(w.Akhir->date(), QDate::currentDate());
            QCOMPARE(w.GrpUrutan->currentIndex(), 0);
            // Each tab is a sort order. GrpTampil, the status choice, exists only for kinds whose
            // statusChoice is set.
            QCOMPARE(w.GrpUrutan->count(), kind->pages.size());
            QCOMPARE(w.GrpUrutan->tabText(0), QString("No Bukti"));
            QCOMPARE(bool(w.GrpTampil), kind->statusChoice);
            // Moving to the second tab puts the focus on its first field.
            w.GrpUrutan->setCurrentIndex(1);
            QCOMPARE(w.focusWidget(), w.KodeBrgAwal);
        });
        QVERIFY2(played == 1, qPrintable(kind->caption));
    }
    // The reports are modal dialogs and leave no window behind, while the inquiry and the price
    // list stay open as windows: 0, then 2.
    QCOMPARE(program.openWindows(), 0);
    QVERIFY(program.open<TFrInfo>(InquiryCommand));
    QVERIFY(program.open<TFrDaftarHargaTerakhir>(PriceListCommand));
    QCOMPARE(program.openWindows(), 2);
}

void TstReportWindows::emptyNumberOpensTheDocumentLookup()
{
    enterDocument(R::Sales, "S-001", QDateTime(QDate(2024, 1, 10), QTime(10, 0)));
    enterDocument(R::Sales, "S-002", QDateTime(QDate(2024, 1, 11), QTime(10, 0)));
    QVERIFY(playReport(R::Sales, [&](TFrTransactionReport &w) {
        w.Awal->setDate(First);
        w.Akhir->setDate(Last);
        // Return in an empty number field opens the document lookup, limited to the period just
        // typed.
        w.NoAwal->setFocus();
        LookupSeen seen;
        {
            const auto script = answerLookup(seen, "NoBukti", "S-002");
            press(w.NoAwal, Qt::Key_Return);
        }
        QCOMPARE(seen.shown, 1);
        QCOMPARE(seen.mode, 200);
        QCOMPARE(seen.from, First);
        QCOMPARE(seen.to, Last);
        QCOMPARE(w.NoAwal->text(), QString("S-002"));
        // A picked number fills the field and moves the focus on to the upper bound.
        QCOMPARE(w.focusWidget(), w.NoAkhir);
        // cancelled: the field keeps the focus and its text
        w.NoAkhir->setText("S-9");
        {
            const auto script = answerLookup(seen);
            press(w.NoAkhir, Qt::Key_Return);
        }
        QCOMPARE(seen.cariText, QString("S-9"));
        QCOMPARE(w.NoAkhir->text(), QString("S-9"));
        QCOMPARE(w.focusWidget(), w.NoAkhir);
    }));
}

void TstReportWindows::typedNumberCheckedWithinTheWholePeriod_data()
{
    QTest::addColumn<QDateTime>("tanggal");
    QTest::addColumn<bool>("taken");
    // The period runs from First's midnight to the very end of Last, not to Last's midnight start.
    QTest::newRow("the last day in the evening: taken") << QDateTime(Last, QTime(23, 30)) << true;
    QTest::newRow("the first day at midnight: taken") << QDateTime(First, QTime(0, 0)) << true;
    QTest::newRow("the day before the period: the lookup opens") << QDateTime(First.addDays(-1), QTime(12, 0)) << false;
}

void TstReportWindows::typedNumberCheckedWithinTheWholePeriod()
{
    QFETCH(QDateTime, tanggal);
    QFETCH(bool, taken);
    enterDocument(R::Sales, "S-777", tanggal);
    QVERIFY(playReport(R::Sales, [&](TFrTransactionReport &w) {
        w.Awal->setDate(First);
        w.Akhir->setDate(Last);
        w.NoAwal->setFocus();
        // The number is typed in lower case; cariText shows it upper-cased once the lookup opens.
        QTest::keyClicks(w.NoAwal, "s-777");
        LookupSeen seen;
        {
            const auto script = answerLookup(seen);
            press(w.NoAwal, Qt::Key_Return);
        }
        // A number found within the period is taken without a lookup and the focus moves on.
        // Otherwise the lookup opens and the focus stays.
        QCOMPARE(seen.shown, taken ? 0 : 1);
        QCOMPARE(w.focusWidget(), taken ? w.NoAkhir : w.NoAwal);
        if (!taken) { QCOMPARE(seen.cariText, QString("S-777")); }
    }));
}

void TstReportWindows::itemAndCustomerCodes()
{
    QVERIFY(playReport(R::Sales, [&](TFrTransactionReport &w) {
        w.GrpUrutan->setCurrentIndex(1);
        QTest::keyClicks(w.KodeBrgAwal, "j1");
        LookupSeen seen;
        {
            const auto script = answerLookup(seen);
            // J1 exists, so Return takes it upper-cased, with no lookup.
            press(w.KodeBrgAwal, Qt::Key_Return);
        }
        QCOMPARE(seen.shown, 0);
        QCOMPARE(w.KodeBrgAwal->text(), QString("J1"));
        QCOMPARE(w.focusWidget(), w.KodeBrgAkhir);
        QTest::keyClicks(w.KodeBrgAkhir, "X");
        {
            // X matches nothing, so the finished-item lookup (mode 502) opens. The pick J2 fills
            // the field and the focus goes to the preview button.
            const auto script = answerLookup(seen, "KodeBrgJadi", "J2");
            press(w.KodeBrgAkhir, Qt::Key_Return);
        }
        QCOMPARE(seen.mode, 502);
        QCOMPARE(seen.jenisBrg, QString("Barang Jadi"));
        QCOMPARE(seen.cariText, QString("X"));
        QCOMPARE(w.KodeBrgAkhir->text(), QString("J2"));
        QCOMPARE(w.focusWidget(), w.BtPreview);

        // On the third tab the field is KodeSuppAwal, but for sales its lookup (mode 4) lists
        // customers and is answered by KodeCust.
        w.GrpUrutan->setCurrentIndex(2);
        QCOMPARE(w.focusWidget(), w.KodeSuppAwal);
        {
            const auto script = answerLookup(seen, "KodeCust", "C2");
            press(w.KodeSuppAwal, Qt::Key_Return);
        }
        QCOMPARE(seen.mode, 4);
        QCOMPARE(w.KodeSuppAwal->text(), QString("C2"));
    }));
}

void TstReportWindows::previewHasTheLastDayAndOneHeading_data()
{
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("heading");
    // page is the tab chosen before previewing; heading must appear exactly once.
    QTest::newRow("sales per date") << int(R::Sales) << 3 << "LAPORAN PENJUALAN PER TANGGAL";
    QTest::newRow("production per number: @Tipe, @Ppn and @Gdg left unset")
        << int(R::ProductionJadi) << 0 << "LAPORAN PRODUKSI BARANG JADI PER NO BUKTI";
    QTest::newRow("corrections per date") << int(R::CorrectionBasic) << 2 << "LAPORAN KOREKSI BARANG DASAR PER TANGGAL";
    // Only this kind has GrpTampil. Its third radio button is chosen below, and the heading then
    // ends in (Semua).
    QTest::newRow("sales orders per controller, every status")
        << int(R::SalesOrders) << 4 << "LAPORAN SO PER CONTROLLER (Semua)";
}

// A document of the first day at midnight and one of the last day at 23:59 are printed, one of the
// day after is not; a second preview prints the heading as the first did.
void TstReportWindows::previewHasTheLastDayAndOneHeading()
{
    QFETCH(int, member);
    QFETCH(int, page);
    QFETCH(QString, heading);
    // The member travels as an int in the data table and is cast back here.
    const R m = R(member);
    // Three documents straddle the period: the first day at 00:00, the last day at 23:59 and the
    // next day at 00:00.
    enterDocument(m, "D-FIRST", QDateTime(First, QTime(0, 0)));
    enterDocument(m, "D-LAST", QDateTime(Last, QTime(23, 59)));
    enterDocument(m, "D-AFTER", QDateTime(Last.addDays(1), QTime(0, 0)));
    QVERIFY(playReport(m, [&](TFrTransactionReport &w) {
        w.Awal->setDate(First);
        w.Akhir->setDate(Last);
        w.GrpUrutan->setCurrentIndex(page);
        if (w.GrpTampil) { w.GrpTampil->findChildren<QRadioButton *>().at(2)->click(); }
        QStringList before;
        // Previewing twice checks that a second run does not add the heading again; its first four
        // texts must match the first run's.
        for (int run = 0; run < 2; ++run) {
            const QStringList texts = Golden::texts(previewOf([&] { w.BtPreview->click(); }));
            QVERIFY(texts.contains("PT Maju Jaya"));
            QCOMPARE(texts.count(heading), 1);
            QVERIFY(texts.contains("D-FIRST"));
            QVERIFY(texts.contains("D-LAST"));
            QVERIFY(!texts.contains("D-AFTER"));
            if (run == 1) { QCOMPARE(texts.mid(0, 4), before.mid(0, 4)); }
            before = texts;
        }
    }));
}

// ---- stock inquiry ---------------------------------------------------------------------------

namespace {

void stockItems()
{
    // Four items. A10 sorts first by name but after A1 by code, A2 starts marked, and A9 has
    // Aktif=1, which leaves it no mark to flip.
    exec("INSERT INTO dbBarang (KodeBrg,NamaBrg,Sat_1,Isi1,Aktif,CEK) VALUES ('A1','Zeta',  'PCS',1,0,0),"
         "('A10','Alfa','PCS',1,0,0),('A2','Mega','PCS',1,0,1),('A9','Tua','PCS',1,1,0)");
    // Openings of 10 for 1000 on A1 and 5 for 250 on A2 give footers of 15 and 1.250; the other
    // items close at 0.
    setOpening("Sp_SetQnt", "A1", 1, 2024, "10", "1000");
    setOpening("Sp_SetQnt", "A2", 1, 2024, "5", "250");
}

using Inquiry = ProgramChild<TFrInfo>;

Inquiry openInquiry()
{
    // The items are inserted before the window opens, so its first load sees them.
    stockItems();
    return openInProgram<TFrInfo>(InquiryCommand);
}

}

void TstReportWindows::inquiryOpensOnTheWorkingMonth()
{
    const Inquiry w = openInquiry();
    QCOMPARE(w->NumBulan->value(), 1);
    QCOMPARE(w->NumTahun->value(), 2024);
    QVERIFY(w->wwDBGrid1->isVisible());
    QVERIFY(!w->wwDBGrid2->isVisible());
    QCOMPARE(w->wwDBGrid1->footerText("Kodebrg"), QString("Periode 01-2024"));
    // Five rows: the four stock items plus B1 from init.
    QCOMPARE(w->wwDBGrid1->footerText("namabrg"), QString("Total Record Barang = 5"));
    QCOMPARE(w->wwDBGrid1->footerText("Akhir"), QString("15"));
    QCOMPARE(w->wwDBGrid1->footerText("AkhirBeli"), QString("1.250"));
    QCOMPARE(w->focusWidget(), w->Cari);
    // Refresh reads the month typed; the printed period follows it
    w->NumBulan->setValue(2);
    // SpeedButton1 reloads using the month now in NumBulan.
    w->SpeedButton1->click();
    QCOMPARE(w->wwDBGrid1->footerText("Kodebrg"), QString("Periode 02-2024"));
    QVERIFY(Golden::texts(w->printedList().layout()).contains("Periode : 02-2024"));
}

void TstReportWindows::inquiryNonZeroLowersTheCountOnly()
{
    const Inquiry w = openInquiry();
    // Only A1 and A2 have stock, which leaves 2 rows while the totals still cover all 5.
    w->CheckBox2->click();
    QCOMPARE(w->wwDBGrid1->footerText("namabrg"), QString("Total Record Barang = 2"));
    QCOMPARE(w->wwDBGrid1->footerText("Akhir"), QString("15"));
    QCOMPARE(w->wwDBGrid1->footerText("AkhirBeli"), QString("1.250"));
    QCOMPARE(tableOf(w->wwDBGrid1)->model()->rowCount(), 2);
    w->CheckBox2->click();
    QCOMPARE(tableOf(w->wwDBGrid1)->model()->rowCount(), 5);
}

void TstReportWindows::inquiryMarkClickFlipsAndKeepsTheRow()
{
    const Inquiry w = openInquiry();
    DataGrid *grid = w->wwDBGrid1;
    clickTitle(grid, columnOf(grid, "namabrg"));   // Alfa (A10) now comes before Zeta (A1)
    const int cek = columnOf(grid, reports::MarkField);
    // Clicking the mark cell writes the flipped CEK to dbBarang and keeps A1 current, even though
    // A10 sorts before it.
    clickCell(grid, rowOf(grid, "A1"), cek);
    QCOMPARE(open("SELECT CEK FROM dbBarang WHERE KodeBrg='A1'").fieldByName("CEK").asInteger(), 1);
    QCOMPARE(w->inquiry().rows(1).fieldByName("Kodebrg").asString(), QString("A1"));
    QCOMPARE(grid->currentRow(), rowOf(grid, "A1"));
    QCOMPARE(tableOf(grid)->model()->index(rowOf(grid, "A1"), cek).data().toString(), QString("1"));
    clickCell(grid, rowOf(grid, "A1"), cek);
    QCOMPARE(open("SELECT CEK FROM dbBarang WHERE KodeBrg='A1'").fieldByName("CEK").asInteger(), 0);
    // an inactive item has no mark to flip; a click elsewhere on a row flips nothing
    clickCell(grid, rowOf(grid, "A9"), cek);
    QCOMPARE(open("SELECT CEK FROM dbBarang WHERE KodeBrg='A9'").fieldByName("CEK").asInteger(), 0);
    clickCell(grid, rowOf(grid, "A2"), columnOf(grid, "namabrg"));
    QCOMPARE(open("SELECT CEK FROM dbBarang WHERE KodeBrg='A2'").fieldByName("CEK").asInteger(), 1);
}

void TstReportWindows::inquiryTitleClickSortsAndSearchFollows()
{
    const Inquiry w = openInquiry();
    DataGrid *grid = w->wwDBGrid1;
    // Sorting by a title also makes that column the search column and gives the focus back to
    // Cari.
    clickTitle(grid, columnOf(grid, "namabrg"));
    QCOMPARE(w->focusWidget(), w->Cari);
    QCOMPARE(w->searchColumn(), QString("namabrg"));
    // Typing "me" locates Mega, which is row 2 in name order.
    QTest::keyClicks(w->Cari, "me");
    QCOMPARE(w->inquiry().rows(1).fieldByName("namabrg").asString(), QString("Mega"));
    QCOMPARE(grid->currentRow(), 2);   // Alfa, Barang B1, Mega, ...
    // the mark's title sorts nothing
    clickTitle(grid, columnOf(grid, reports::MarkField));
    QCOMPARE(w->searchColumn(), QString("namabrg"));
}

void TstReportWindows::inquiryKeysFromTheSearchBox()
{
    const Inquiry w = openInquiry();
    // Down keys in the search box move the grid's current row from 0 to 2 while the focus stays in
    // Cari.
    press(w->Cari, Qt::Key_Down);
    press(w->Cari, Qt::Key_Down);
    QCOMPARE(w->wwDBGrid1->currentRow(), 2);
    QCOMPARE(w->focusWidget(), w->Cari);
    // Escape closes the window; QTRY keeps polling until the close has gone through.
    press(w->Cari, Qt::Key_Escape);
    QTRY_COMPARE(w.program->openWindows(), 0);
}

void TstReportWindows::inquiryFinishedItemsAndPrintWithoutPrices()
{
    const Inquiry w = openInquiry();
    // Index 2 is the finished kind. It is shown in wwDBGrid2, which carries the average selling
    // price column.
    w->ComboBox1->setCurrentIndex(2);
    QVERIFY(w->wwDBGrid2->isVisible());
    QVERIFY(!w->wwDBGrid1->isVisible());
    const QAbstractItemModel *model = tableOf(w->wwDBGrid2)->model();
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c) { titles << model->headerData(c, Qt::Horizontal).toString(); }
    QVERIFY(titles.contains("Hrg. Jual (Rerata)"));
    QCOMPARE(w->wwDBGrid2->footerText("namabrgjadi"), QString("Total Record Barang Jadi = 2"));

    w->ComboBox1->setCurrentIndex(0);
    // With CheckBox3 set, the list prints without prices: no Jumlah column and no grand total.
    w->CheckBox3->click();
    const QStringList plain = Golden::texts(previewOf([&] { w->SpeedButton2->click(); }));
    QVERIFY(plain.contains("LAPORAN INFORMASI BARANG DASAR"));
    QVERIFY(plain.contains("Zeta"));
    QVERIFY(!plain.contains("Jumlah"));
    QVERIFY(!plain.contains("TOTAL KESELURUHAN "));
    // Clearing it again brings back the prices and the grand total.
    w->CheckBox3->click();
    const QStringList full = Golden::texts(previewOf([&] { w->SpeedButton2->click(); }));
    QVERIFY(full.contains("Hrg. Beli (Rerata)"));
    QVERIFY(full.contains("TOTAL KESELURUHAN "));
}

// ---- latest price list -----------------------------------------------------------------------

namespace {

void priceLines()
{
    // Each purchase is of a basic item, from the given supplier, on the given day of January 2024.
    const auto buy = [](const QString &no, const QString &supp, const QString &code, int harga, int day) {
        Line l = purchaseLine(code, 1, harga, no, QDate(2024, 1, day));
        l.partner = supp;
        send(l);
    };
    addBasic("B2");
    // S1 buys B1 at 100 and B2 at 250, and S2 buys B1 at 120: two suppliers and three lines.
    buy("P1", "S1", "B1", 100, 6);
    buy("P2", "S1", "B2", 250, 7);
    buy("P3", "S2", "B1", 120, 8);
    // One sale of J1 gives the customer kind a single partner.
    Line sale;
    sale.noBukti = "J-1";
    sale.code = "J1";
    sale.jenis = "Barang Jadi";
    sale.harga = 5000;
    sale.tanggal = QDate(2024, 1, 9);
    send(sale);
}

using PriceList = ProgramChild<TFrDaftarHargaTerakhir>;

PriceList openPriceList()
{
    priceLines();
    PriceList w = openInProgram<TFrDaftarHargaTerakhir>(PriceListCommand);
    // The dates are set after opening and cover days 5 to 31, so every line above falls inside the
    // range.
    w->DateEdit1->setDate(First);
    w->DateEdit2->setDate(Last);
    return w;
}

QStringList headers(const QStandardItemModel *m)
{
    // The first two column titles of the partner grid: code, then name.
    return {m->headerData(0, Qt::Horizontal).toString(), m->headerData(1, Qt::Horizontal).toString()};
}

}

void TstReportWindows::priceListKindSwitchesTheRange()
{
    const PriceList w = openPriceList();
    QCOMPARE(w->focusWidget(), w->ComboBox1);
    QCOMPARE(w->DateEdit1->date(), First);
    // Kind 0 shows Panel2 with suppliers; kind 1, customers, swaps in Panel3.
    QVERIFY(w->Panel2->isVisible());
    QVERIFY(!w->Panel3->isVisible());
    w->ComboBox1->setCurrentIndex(1);
    QVERIFY(!w->Panel2->isVisible());
    QVERIFY(w->Panel3->isVisible());
    // BitBtn1 reloads the partner grid for the current kind.
    w->BitBtn1->click();
    QCOMPARE(headers(w->partners()), (QStringList{"Kode Customer", "Nama Customer"}));
    QCOMPARE(w->partners()->rowCount(), 1);
    w->ComboBox1->setCurrentIndex(0);
    w->BitBtn1->click();
    QCOMPARE(headers(w->partners()), (QStringList{"Kode Supplier", "Nama Supplier"}));
}

void TstReportWindows::priceListPartnerFields()
{
    const PriceList w = openPriceList();
    w->Customer1->setFocus();
    QTest::keyClicks(w->Customer1, "s2");
    press(w->Customer1, Qt::Key_Return);   // Enter moves on as Tab does
    // s2 is upper-cased and found, and its name fills NamaCustomer1.
    QCOMPARE(w->Customer1->text(), QString("S2"));
    QCOMPARE(w->NamaCustomer1->text(), QString("Pemasok Dua"));
    QCOMPARE(w->focusWidget(), w->Customer2);
    QTest::keyClicks(w->Customer2, "zz");
    LookupSeen seen;
    {
        const auto script = answerLookup(seen);
        // zz is unknown, so Tab opens the supplier lookup (mode 5) searching ZZ. Once it is
        // cancelled, the focus stays in the field.
        press(w->Customer2, Qt::Key_Tab);
    }
    QCOMPARE(seen.mode, 5);
    QCOMPARE(seen.cariText, QString("ZZ"));
    QCOMPARE(w->focusWidget(), w->Customer2);
    QApplication::setActiveWindow(w->window());
    {
        // This time the lookup picks S1, which fills both the code and its name.
        const auto script = answerLookup(seen, "KodeSupp", "S1");
        press(w->Customer2, Qt::Key_Tab);
    }
    QCOMPARE(w->Customer2->text(), QString("S1"));
    QCOMPARE(w->NamaCustomer2->text(), QString("Pemasok Satu"));
}

void TstReportWindows::priceListPartnersOpenIntoTheirLines()
{
    const PriceList w = openPriceList();
    w->BitBtn1->click();
    QCOMPARE(w->partners()->rowCount(), 2);
    // Row 1 is S2.
    QCOMPARE(w->partners()->index(1, 1).data().toString(), QString("Pemasok Dua"));
    const auto linesShown = [&] {
        QStringList out;
        const QAbstractItemModel *m = tableOf(w->wwDBGrid2)->model();
        // Each line reads as its item code followed by column 3, the price as shown.
        for (int r = 0; r < m->rowCount(); ++r) { out << m->index(r, 0).data().toString() + " " + m->index(r, 3).data().toString(); }
        return out;
    };
    // The first partner opens expanded, showing S1's two lines.
    QVERIFY(w->wwDBGrid1->isExpanded(w->partners()->index(0, 0)));
    QCOMPARE(linesShown(), (QStringList{"B1 100,00", "B2 250,00"}));
    // Expanding S2 shows its one line and collapses S1, so only one partner is open at a time.
    w->wwDBGrid1->expand(w->partners()->index(1, 0));
    QCOMPARE(linesShown(), QStringList{"B1 120,00"});
    QVERIFY(!w->wwDBGrid1->isExpanded(w->partners()->index(0, 0)));
}

void TstReportWindows::priceListPrintsAPagePerPartner()
{
    const PriceList w = openPriceList();
    const QList<report::ReportPage> pages = previewOf([&] { w->SpeedButton2->click(); });
    // One page for each supplier with lines in the period: S1 and S2.
    QCOMPARE(pages.size(), 2);
    for (const report::ReportPage &page : pages) {
        const QStringList texts = Golden::texts({page});
        // Each page repeats the company, the title, the period as dd/MM/yyyy and the supplier
        // caption.
        QCOMPARE(texts.mid(0, 4), (QStringList{"PT Maju Jaya", "LAPORAN HARGA BARANG DASAR TERAKHIR",
                                               "Periode : 05/01/2024 s/d 31/01/2024", "Supplier :"}));
    }
    QVERIFY(Golden::texts({pages[1]}).contains("Pemasok Dua"));
}

QTEST_MAIN(TstReportWindows)
#include "tst_reportwindows.moc"

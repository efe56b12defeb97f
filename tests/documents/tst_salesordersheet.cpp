// The sales-order sheet as laid out on the pre-printed form: the order's header fields on every
// page, its lines with the names of whatever kind each line holds, the controller once at the end.
#include "data/MyGlobal.h"
#include "data/documents/DocumentSession.h"
#include "data/documents/SalesOrderSheet.h"
#include "support/Golden.h"
#include "support/MessageRecorder.h"
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace StockTest;

namespace {

// An order of `lines` lines alternating a finished and a basic item.
QString storeOrder(int lines)
{
    DocumentSession s(salesOrderKind());
    s.take("0000001");
    DocumentHeader h;
    h.tanggal = QDateTime(QDate(2024, 1, 15), QTime(10, 0));
    h.partner = "C1";
    h.kodeController = "K1";
    h.kodeGdg = "A";
    for (int i = 0; i < lines; ++i) {
        DocumentLineInput line;
        line.kind = i % 2 == 0 ? ItemKind::Jadi : ItemKind::Basic;
        line.code = i % 2 == 0 ? "J1" : "B1";
        line.qnt = Decimal(1200 + i);
        line.satuan = "PCS";
        if (s.saveLine(line, h) != DocumentSession::LineResult::Stored) { return {}; }
    }
    const QString number = s.fullNumber();
    s.finish();
    return number;
}

QList<report::ReportPage> sheetOf(const QString &number)
{
    Query rows(DM->MyStock);
    for (const QString &line : salesOrderSheetSql()) { rows.add(line); }
    rows.setParam(0, number);
    rows.open();
    return salesOrderSheet(rows).layout();
}

int occurrences(const QList<report::ReportPage> &pages, const QString &text) { return Golden::texts(pages).count(text); }

} // namespace

class TstSalesOrderSheet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init();
    void cleanupTestCase() { TestDb::release(); }

    void sheetOfAnOrder();
    void longOrderContinues();
};

void TstSalesOrderSheet::init()
{
    if (!TestDb::fresh()) { return; }
    workInPeriod(1, 2024);
    exec("insert into dbCustomer (KodeCust, NamaCust) values ('C1', 'Toko Satu')");
    exec("insert into dbController (KodeController, NamaController) values ('K1', 'Budi Santoso')");
    addBasic("B1", "450", "700");
    addMade("Jadi", "J1");
}

void TstSalesOrderSheet::sheetOfAnOrder()
{
    const QString number = storeOrder(2);
    QCOMPARE(number, QString("0000001/01/SO/2024"));
    const QList<report::ReportPage> pages = sheetOf(number);
    QCOMPARE(pages.size(), 1);
    const QStringList texts = Golden::texts(pages);
    QVERIFY(texts.contains("Barang J1"));
    QVERIFY(texts.contains("Barang B1"));
    QVERIFY(texts.contains("1.201"));
    QCOMPARE(occurrences(pages, "Budi Santoso"), 1);
    KELVORA_COMPARE_GOLDEN("sales_order_sheet", pages);
    // A second layout (printing after the preview) gives the same pages.
    QCOMPARE(report::dumpPages(sheetOf(number)), report::dumpPages(pages));
}

void TstSalesOrderSheet::longOrderContinues()
{
    const QList<report::ReportPage> pages = sheetOf(storeOrder(80));
    QVERIFY(pages.size() > 1);
    QCOMPARE(occurrences(pages, "0000001/01/SO/2024"), pages.size());   // the header on every page
    QCOMPARE(occurrences(pages, "Budi Santoso"), 1);
    QVERIFY(Golden::texts({pages.last()}).contains("Budi Santoso"));   // after the last line
    QCOMPARE(occurrences(pages, "Barang J1") + occurrences(pages, "Barang B1"), 80);
}

QTEST_MAIN(TstSalesOrderSheet)
#include "tst_salesordersheet.moc"

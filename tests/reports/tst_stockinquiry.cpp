// The stock inquiry's data without its window: the rows of a month and kind with their marks,
// totals over every row, the non-zero filter, the check-mark flip written to the item table, the
// finished items' selling price, and the printed lists with and without prices.
#include "support/Golden.h"

#include "data/reports/StockInquiry.h"
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace StockTest;
using namespace reports;

namespace {

// An item of the basic kind with its name, average-free prices and mark.
void basicItem(const QString &code, const QString &name, const QVariant &cek, int aktif = 0)
{
    exec("INSERT INTO dbBarang (KodeBrg,NamaBrg,Sat_1,Isi1,Aktif,CEK) VALUES (:0,:1,'PCS',1,:2,:3)", {code, name, aktif, cek});
}

QStringList codes(DataSet &rows, const QString &field)
{
    QStringList out;
    for (int r = 0; r < rows.recordCount(); ++r) { out << Field(QString(), rows.value(r, rows.fieldIndex(field))).asString(); }
    return out;
}

QVariant cekOf(const QString &code)
{
    Query q = open("SELECT CEK FROM dbBarang WHERE KodeBrg=:0", {code});
    return q.fieldByName("CEK").value();
}

} // namespace

class TstStockInquiry : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init();

    void rowsMarksAndTotals();
    void nonZeroFilterKeepsTheTotals();
    void flipWritesTheMarkAndKeepsTheExactRow();
    void itemWithoutAMarkRowChangesNothing();
    void finishedItemsShowTheSellingPriceAndAValueAtCost();
    void periodFollowsEveryLoad();
    void printsWithAndWithoutPrices();
};

void TstStockInquiry::init()
{
    if (!TestDb::fresh()) { return; }
    addPartners();
    // Sorted by name B10 ("Alfa") comes before B1 ("Zeta"): a leading part of B1 matches B10 too.
    basicItem("B1", "Zeta", 0);
    basicItem("B10", "Alfa", QVariant());   // a mark never set shows clear
    basicItem("B2", "Mega", 1);
    basicItem("B9", "Tua", 0, 1);             // inactive: no mark
    setOpening("Sp_SetQnt", "B1", 1, 2024, "10", "1000");
    setOpening("Sp_SetQnt", "B10", 1, 2024, "4", "800");
    Line sale;
    sale.code = "B10";
    sale.qnt = 4;
    sale.tanggal = QDate(2024, 1, 20);
    send(sale);   // B10 closes January at 0
}

void TstStockInquiry::rowsMarksAndTotals()
{
    StockInquiry inquiry(db());
    inquiry.load(1, 2024, 1);
    DataSet &rows = inquiry.rows(1);
    QCOMPARE(codes(rows, "Kodebrg"), (QStringList{"B1", "B10", "B2", "B9"}));
    QCOMPARE(codes(rows, MarkField), (QStringList{"0", "0", "1", ""}));
    const StockTotals &t = inquiry.totals(1);
    QCOMPARE(t.opening, Decimal(14));
    QCOMPARE(t.out, Decimal(4));
    QCOMPARE(t.closing, Decimal(10));
    QCOMPARE(t.value, Decimal(1000));
}

void TstStockInquiry::nonZeroFilterKeepsTheTotals()
{
    StockInquiry inquiry(db());
    inquiry.load(1, 2024, 1);
    const StockTotals before = inquiry.totals(1);
    inquiry.setNonZeroOnly(1, true);
    QCOMPARE(codes(inquiry.rows(1), "Kodebrg"), QStringList{"B1"});
    QCOMPARE(inquiry.totals(1).closing, before.closing);
    QCOMPARE(inquiry.totals(1).opening, before.opening);
    QCOMPARE(inquiry.totals(1).value, before.value);
    // a reload keeps the filter, and taking it off shows every row again
    inquiry.load(1, 2024, 1);
    QCOMPARE(inquiry.rows(1).recordCount(), 1);
    inquiry.setNonZeroOnly(1, false);
    QCOMPARE(inquiry.rows(1).recordCount(), 4);
}

// Sorted by name, B10 comes before B1: returning to B1 by a leading part would land on B10.
void TstStockInquiry::flipWritesTheMarkAndKeepsTheExactRow()
{
    StockInquiry inquiry(db());
    inquiry.load(1, 2024, 1);
    report::RowSet &rows = inquiry.rows(1);
    rows.setSort("namabrg ASC");
    QVERIFY(rows.locateExact("Kodebrg", "B1"));
    QVERIFY(inquiry.flipMark(1, 2024, 1));
    QCOMPARE(cekOf("B1").toInt(), 1);
    QCOMPARE(rows.fieldByName("Kodebrg").asString(), QString("B1"));
    QCOMPARE(rows.fieldByName(MarkField).asInteger(), 1);
    QCOMPARE(codes(rows, "Kodebrg"), (QStringList{"B10", "B2", "B9", "B1"}));   // the sort stays
    QVERIFY(inquiry.flipMark(1, 2024, 1));
    QCOMPARE(cekOf("B1").toInt(), 0);
    // a mark never set counts as clear: the first click sets it
    QVERIFY(rows.locateExact("Kodebrg", "B10"));
    QVERIFY(inquiry.flipMark(1, 2024, 1));
    QCOMPARE(cekOf("B10").toInt(), 1);
}

void TstStockInquiry::itemWithoutAMarkRowChangesNothing()
{
    StockInquiry inquiry(db());
    inquiry.load(1, 2024, 1);
    QVERIFY(inquiry.rows(1).locateExact("Kodebrg", "B9"));
    QVERIFY(!inquiry.flipMark(1, 2024, 1));
    QCOMPARE(cekOf("B9").toInt(), 0);
    QCOMPARE(inquiry.rows(1).fieldByName("Kodebrg").asString(), QString("B9"));
}

void TstStockInquiry::finishedItemsShowTheSellingPriceAndAValueAtCost()
{
    addMade("Jadi", "J1");
    exec("UPDATE dbBarangJadi SET HrgJual_1=:0 WHERE KodeBrgJadi='J1'", {dec("2500")});
    setOpening("Sp_SetQntBarangJadi", "J1", 1, 2024, "3", "600");
    StockInquiry inquiry(db());
    inquiry.load(4, 2024, 1);
    DataSet &rows = inquiry.rows(4);
    QVERIFY(rows.locateExact("Kodebrgjadi", "J1"));
    QCOMPARE(rows.fieldByName(SellingPriceField).asDecimal(), d("2500"));
    QCOMPARE(rows.fieldByName("AkhirBeli").asDecimal(), d("600"));
    QCOMPARE(rows.fieldByName("HrgBeli_1").asDecimal(), d("200"));
    const auto price = std::find_if(stockKind(4).columns.cbegin(), stockKind(4).columns.cend(),
                                    [](const InquiryColumn &c) { return c.title == "Hrg. Jual (Rerata)"; });
    QVERIFY(price != stockKind(4).columns.cend());
    QCOMPARE(price->field, SellingPriceField);
}

void TstStockInquiry::periodFollowsEveryLoad()
{
    StockInquiry inquiry(db());
    inquiry.load(1, 2024, 1);
    QCOMPARE(inquiry.period(1), QString("01-2024"));
    inquiry.load(1, 2024, 2);
    QCOMPARE(inquiry.period(1), QString("02-2024"));
    // February shows what January closed with
    QCOMPARE(inquiry.totals(1).opening, Decimal(10));
    QCOMPARE(inquiry.totals(1).out, Decimal(0));
}

// The printed list reads the rows in the grid's order and under its filter.
void TstStockInquiry::printsWithAndWithoutPrices()
{
    StockInquiry inquiry(db());
    inquiry.load(1, 2024, 1);
    inquiry.setNonZeroOnly(1, true);
    const ReportTexts texts{"PT KELVORA", stockKind(1).title, "Periode : " + inquiry.period(1)};
    const QStringList full = Golden::texts(stockInquiryLayout(stockKind(1), true, texts, inquiry.rows(1)).layout());
    QVERIFY(full.contains("Zeta"));
    QVERIFY(!full.contains("Alfa"));
    QVERIFY(full.contains("Periode : 01-2024"));
    QVERIFY(full.contains("Hrg. Beli (Rerata)"));
    QVERIFY(full.contains("100"));     // the average price
    QCOMPARE(full.count("1.000"), 2);  // the value and the total
    QVERIFY(full.contains("TOTAL KESELURUHAN "));
    const QStringList plain = Golden::texts(stockInquiryLayout(stockKind(1), false, texts, inquiry.rows(1)).layout());
    QVERIFY(plain.contains("Zeta"));
    QVERIFY(plain.contains("10"));     // the quantities
    for (const char *gone : {"Hrg. Beli (Rerata)", "Jumlah", "100", "1.000", "TOTAL KESELURUHAN "}) {
        QVERIFY2(!plain.contains(gone), gone);
    }
}

QTEST_MAIN(TstStockInquiry)
#include "tst_stockinquiry.moc"

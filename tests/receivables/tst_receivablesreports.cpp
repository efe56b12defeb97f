// The receivables without their windows: the due-date window's sale list (the whole last day, one
// customer's sales), the latest payment and its undo question, the running balance of the
// receivables report, and both printed reports as golden page text and PDF (which paints text,
// so the test runs as a GUI program).
#include "data/receivables/DueDates.h"
#include "data/receivables/ReceivablesReport.h"
#include "platform/core/Format.h"
#include "platform/report/ReportPainter.h"
#include "receivables/PrintedPages.h"
#include "receivables/ReceivablesFixture.h"
#include "support/TestDb.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace ReceivablesFixture;
using report::ReportPage;
using Receivables::RunningBalanceField;
using namespace PrintedPages;

namespace {

const QDateTime PrintedAt(QDate(2024, 2, 2), QTime(9, 15));
const QDate January1(2024, 1, 1), January31(2024, 1, 31);

std::unique_ptr<StoredProc> movements(QDate awal, QDate akhir, const QString &from = {}, const QString &to = {})
{
    namespace P = ReportJatuhTempoParam;
    auto sp = std::make_unique<StoredProc>(db(), reportJatuhTempoSignature());
    sp->setParam(P::Awal, awal.startOfDay());
    sp->setParam(P::Akhir, akhir.startOfDay());
    sp->setParam(P::AwalCust, from);
    sp->setParam(P::AkhirCust, to);
    sp->open();
    return sp;
}

std::unique_ptr<StoredProc> dueCustomers(QDate tanggal)
{
    auto sp = std::make_unique<StoredProc>(db(), selectJatuhTempoSignature());
    sp->setParam(SelectJatuhTempoParam::Tanggal, tanggal.startOfDay());
    sp->open();
    return sp;
}

// "field|field|..." of every visible row.
QStringList rowsOf(const DataSet &data, const QStringList &fields)
{
    QStringList out;
    for (int r = 0; r < data.recordCount(); ++r) {
        QStringList cells;
        for (const QString &f : fields) {
            const QVariant v = data.value(r, data.fieldIndex(f));
            if (v.metaType() == QMetaType::fromType<Decimal>()) {
                cells << v.value<Decimal>().toString();
            } else if (v.metaType() == QMetaType::fromType<QDateTime>()) {
                cells << v.toDateTime().toString("dd/MM/yyyy");
            } else {
                cells << v.toString();
            }
        }
        out << cells.join(u'|');
    }
    return out;
}

// Writes `pages` as a PDF (kept in KELVORA_RECEIVABLES_PDF_DIR when set, to be looked at) and
// checks that it holds every page.
void writesEveryPage(const QList<ReportPage> &pages, const QString &name)
{
    QTemporaryDir temporary;
    const QString dir = qEnvironmentVariable("KELVORA_RECEIVABLES_PDF_DIR", temporary.path());
    const QString path = QDir(dir).filePath(TestDb::engine() + u'-' + name);
    QString error;
    QVERIFY2(report::writePdf(pages, path, &error), qPrintable(error));
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), qsizetype(pages.size()));
}

} // namespace

class TstReceivablesReports : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init()
    {
        if (!TestDb::fresh()) { return; }
        addCustomers();
    }
    void cleanupTestCase() { TestDb::release(); }

    void saleListHoldsTheWholeLastDay();
    void salesOfOneCustomerByCode();
    void latestPaymentAndItsQuestion();
    void runningBalancePerCustomer();
    void runningBalanceKeptAcrossAPageBreak();
    void closingBalanceIsTheDueDateSisa();
    void emptyReportPrintsItsFrame();
    void dueDateReportGroupsByCode();
    void reportsMatchTheirGoldenText_data();
    void reportsMatchTheirGoldenText();
};

// A sale dated in the afternoon of the list's day is listed; one of the next day only from then.
void TstReceivablesReports::saleListHoldsTheWholeLastDay()
{
    addJanuary();
    const QStringList fields{"kodecust", "namacust", "nobukti", "tanggalorder", "tglPembayaran", "jmltagihan", "terbayar",
                             "sisajmltagihan"};
    const QStringList january{"C2|Toko Dua|S4|05/01/2024|19/01/2024|70|0|70",
                              "C4|Toko Empat|S6|02/01/2024|02/03/2024|1234567.89|0|1234567.89",
                              "C1|Toko Satu|S1|20/12/2023|19/01/2024|100|70|30",
                              "C1|Toko Satu|S2|10/01/2024|09/02/2024|150|0|150",
                              "C1|Toko Satu|S3|12/01/2024|26/01/2024|50|0|50",
                              "C3|Toko Satu|S5|31/01/2024|07/02/2024|200|0|200"};
    QCOMPARE(rowsOf(Receivables::openSales(db(), January31), fields), january);
    QCOMPARE(rowsOf(Receivables::openSales(db(), QDate(2024, 1, 30)), {"nobukti"}), QStringList({"S4", "S6", "S1", "S2", "S3"}));
    QCOMPARE(rowsOf(Receivables::openSales(db(), QDate(2024, 2, 1)), {"nobukti"}),
             QStringList({"S4", "S7", "S6", "S1", "S2", "S3", "S5"}));

    pay("C1", January31, "230");   // S1, S3 and S2 paid in full: C1 leaves the list
    QCOMPARE(rowsOf(Receivables::openSales(db(), January31), {"kodecust"}), QStringList({"C2", "C4", "C3"}));
}

// Codes compare without regard to case and never by a leading part: C1 is not C10.
void TstReceivablesReports::salesOfOneCustomerByCode()
{
    exec("INSERT INTO dbCustomer (KodeCust,NamaCust) VALUES ('C10','Toko Sepuluh')");
    creditSale("B", "C1", QDate(2024, 1, 12), "10");
    creditSale("A", "C1", QDate(2024, 1, 12), "20");
    creditSale("Z", "C1", QDate(2024, 1, 3), "30");
    creditSale("X", "C10", QDate(2024, 1, 1), "40");
    const report::RowSet all = Receivables::openSales(db(), January31);
    QCOMPARE(rowsOf(Receivables::salesOf(all, "c1"), {"nobukti"}), QStringList({"Z", "A", "B"}));
    QCOMPARE(rowsOf(Receivables::salesOf(all, "C10"), {"nobukti"}), QStringList{"X"});
    QCOMPARE(Receivables::salesOf(all, "C2").recordCount(), 0);
}

void TstReceivablesReports::latestPaymentAndItsQuestion()
{
    creditSale("A", "C1", QDate(2024, 1, 5), "5000");
    QVERIFY(!Receivables::latestPayment(db(), "C1"));
    pay("C1", QDate(2024, 1, 20), "1000");
    pay("C1", January31, "1500.5");
    pay("C2", January31, "99");   // another customer's, paid last
    const auto latest = Receivables::latestPayment(db(), "c1");
    QVERIFY(latest);
    QCOMPARE(latest->id, open("SELECT id FROM dbjatuhtempodet WHERE pembayaranK=1500.5").fieldByName("id").asInteger());
    QCOMPARE(Receivables::undoQuestion(*latest),
             QString("Anda yakin pembayaran Rp. 1.501 \nPada tanggal 31/01/2024 \nAtas nama Toko Satu\ndibatalkan ?"));
}

// Movements of sisa 100, 50 and -30 print balances 100, 150 and 120, and 120 closes the customer;
// the next customer starts from its own first movement, and a second layout prints the same.
void TstReceivablesReports::runningBalancePerCustomer()
{
    creditSale("S1", "C1", QDate(2024, 1, 10), "100");
    creditSale("S2", "C1", QDate(2024, 1, 12), "50");
    pay("C1", QDate(2024, 1, 15), "30");
    creditSale("S3", "C2", QDate(2024, 1, 11), "70");
    const auto sp = movements(January1, January31);
    const report::RowSet rows = Receivables::withRunningBalance(*sp);
    QCOMPARE(rowsOf(rows, {"kodecust", "sisa", RunningBalanceField}),
             QStringList({"C1|100|100", "C1|50|150", "C1|-30|120", "C2|70|70"}));

    const report::Report r = Receivables::receivablesReport(rows, "PT Maju", January1, January31);
    const QList<ReportPage> pages = r.layout();
    QCOMPARE(pages.size(), 1);
    QCOMPARE(column(pages, BalanceX), QStringList({"Sisa", "100,00", "150,00", "120,00", "120,00",   // C1 and its footer
                                                          "Sisa", "70,00", "70,00",
                                                          "190,00"}));   // what every customer owes
    QVERIFY(Golden::texts(pages).contains("Total Seluruh Customer"));
    QCOMPARE(report::dumpPages(r.layout()), report::dumpPages(pages));
}

// 70 payments of 1 against one sale of 100 run over the first page; the second page goes on from
// the balance the first left, under the column titles again.
void TstReceivablesReports::runningBalanceKeptAcrossAPageBreak()
{
    constexpr int Payments = 70;
    creditSale("S1", "C1", QDate(2024, 1, 2), "100");
    for (int i = 0; i < Payments; ++i) { pay("C1", QDate(2024, 1, 3), "1"); }
    const auto sp = movements(January1, January31);
    const report::RowSet rows = Receivables::withRunningBalance(*sp);
    const QList<ReportPage> pages = Receivables::receivablesReport(rows, "PT Maju", January1, January31).layout();
    QCOMPARE(pages.size(), 2);
    QStringList expected{"Sisa", "100,00"};
    for (int paid = 1; paid <= Payments; ++paid) { expected << formatNumber(Decimal(100 - paid), 2); }
    expected << "30,00" << "30,00";   // the customer's closing sum, then the grand total
    QStringList printed = column(pages, BalanceX);
    QCOMPARE(printed.count("Sisa"), 2);
    printed.removeAt(printed.lastIndexOf("Sisa"));
    QCOMPARE(printed, expected);
    QVERIFY(Golden::texts({pages[1]}).contains("Kode Customer"));
}

// What the report leaves a customer with at the end of the list's day is what the due-date window
// shows as the customer's Sisa, and what its open sales add up to.
void TstReceivablesReports::closingBalanceIsTheDueDateSisa()
{
    addJanuary();
    const auto sp = movements(QDate(2024, 1, 10), January31);
    const report::RowSet rows = Receivables::withRunningBalance(*sp);
    QHash<QString, QString> closing;   // the last balance of each customer
    for (const QString &row : rowsOf(rows, {"kodecust", RunningBalanceField})) { closing[row.section('|', 0, 0)] = row.section('|', 1); }
    const report::RowSet sales = Receivables::openSales(db(), January31);
    const auto customers = dueCustomers(January31);
    QCOMPARE(customers->recordCount(), 4);
    for (customers->first(); !customers->eof(); customers->next()) {
        const QString code = customers->fieldByName("kodecust").asString();
        const Decimal sisa = customers->fieldByName("sisajmltagihan").asDecimal();
        QCOMPARE(closing.value(code), sisa.toString());
        Decimal open;
        for (const QString &s : rowsOf(Receivables::salesOf(sales, code), {"sisajmltagihan"})) { open += Decimal::fromString(s); }
        QCOMPARE(open, sisa);
    }
    QCOMPARE(closing.value("C1"), QString("230"));
}

void TstReceivablesReports::emptyReportPrintsItsFrame()
{
    const auto sp = movements(January1, January31);
    const report::RowSet rows = Receivables::withRunningBalance(*sp);
    const QList<ReportPage> pages = Receivables::receivablesReport(rows, "PT Maju", January1, January31).layout();
    QCOMPARE(pages.size(), 1);
    const QStringList printed = Golden::texts(pages);
    QVERIFY(printed.contains("LAPORAN SALDO PIUTANG CUSTOMER"));
    QVERIFY(printed.contains("Halaman"));
    QVERIFY(!printed.contains("Kode Customer"));
}

// Two customers of one name are two groups, each with its own running numbers.
void TstReceivablesReports::dueDateReportGroupsByCode()
{
    addJanuary();
    const report::RowSet sales = Receivables::openSales(db(), January31);
    const report::RowSet rows = Receivables::dueDateReportRows(sales);
    const QList<ReportPage> pages = Receivables::dueDateReport(rows, "PT Maju", January31).layout();
    QCOMPARE(pages.size(), 1);
    const QStringList printed = Golden::texts(pages);
    QCOMPARE(printed.count("Toko Satu"), 2);
    QCOMPARE(printed.count("CUSTOMER :"), 4);
    QVERIFY(printed.contains("s/d tanggal : 31/01/2024"));
    QCOMPARE(column(pages, NotaX), QStringList({"NO. NOTA", "S4", "S6", "S1", "S2", "S3", "S5"}));
    const QStringList numbers = column(pages, NumberX).filter(QRegularExpression("^\\d+$"));
    QCOMPARE(numbers, QStringList({"1", "1", "1", "2", "3", "1"}));
}

void TstReceivablesReports::reportsMatchTheirGoldenText_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("receivables report") << "receivables_report";
    QTest::newRow("due-date list") << "due_date_report";
}

// Both engines lay the same pages out of the same firm.
void TstReceivablesReports::reportsMatchTheirGoldenText()
{
    QFETCH(QString, name);
    addJanuary();
    const QString firm = QStringLiteral("PT Maju Jaya Sentosa");
    QList<ReportPage> pages;
    if (name.startsWith(u"receivables")) {
        const auto sp = movements(QDate(2024, 1, 10), January31);
        const report::RowSet rows = Receivables::withRunningBalance(*sp);
        report::Report r = Receivables::receivablesReport(rows, firm, QDate(2024, 1, 10), January31);
        r.printedAt = PrintedAt;
        pages = r.layout();
    } else {
        const report::RowSet sales = Receivables::openSales(db(), January31);
        const report::RowSet rows = Receivables::dueDateReportRows(sales);
        report::Report r = Receivables::dueDateReport(rows, firm, January31);
        r.printedAt = PrintedAt;
        pages = r.layout();
    }
    writesEveryPage(pages, name + ".pdf");
    Golden::matches(name, report::dumpPages(pages), QStringLiteral(__FILE__));
}

QTEST_MAIN(TstReceivablesReports)
#include "tst_receivablesreports.moc"

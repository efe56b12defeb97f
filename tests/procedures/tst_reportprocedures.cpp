// The transaction report procedures and the latest price list: which lines each returns for a
// period and a range, in which order, with which columns.
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include "data/procedures/LineProcedures.h"
#include "data/procedures/PriceList.h"
#include "data/procedures/ReportProcedures.h"
#include "platform/db/DbError.h"

#include <QtTest>
#include <memory>

using namespace StockTest;
using R = TransactionReport;

namespace {

// The period every report in this file covers unless a call passes its own. Last is handed to the
// procedures at the start of its day, yet the tests expect documents from anywhere in that day.
const QDate First(2024, 1, 5);
const QDate Last(2024, 1, 31);

// The report as its window runs it: the production and correction windows send @Tipe as the
// character 0 followed by "G", @Ppn "G" and an empty @Gdg.
std::unique_ptr<StoredProc> report(TransactionReport member, int ordering, const QString &from = {}, const QString &to = {},
                                   int status = OrderStatus::All, QDate first = First, QDate last = Last)
{
    // The signature depends on the member, so each member's procedure gets only the parameters its
    // own branch below sets.
    auto sp = std::make_unique<StoredProc>(db(), transactionReportSignature(member));
    // Production and correction members take no ordering parameter. The ordering reaches them only
    // through Code, which reportCode builds from the ordering and the lower code. Code2 goes
    // through unchanged.
    if (orderedByCodePrefix(member)) {
        using namespace StockReportParam;
        // The first character is the character with value zero, not the digit '0'. Building it
        // with QChar(0) keeps it inside the string.
        sp->setParam(Tipe, QString(QChar(0)) + "G");
        sp->setParam(Ppn, "G");
        sp->setParam(Gdg, "");
        sp->setParam(Tgl1, first.startOfDay());
        sp->setParam(Tgl2, last.startOfDay());
        sp->setParam(Code, reportCode(ordering, from));
        sp->setParam(Code2, to);
    } else {
        using namespace TradingReportParam;
        // Trading members take the ordering as its own parameter, and the codes go through as
        // given. An empty code leaves that end of the range open.
        sp->setParam(Urutan, ordering);
        sp->setParam(Tgl1, first.startOfDay());
        sp->setParam(Tgl2, last.startOfDay());
        sp->setParam(Code, from);
        sp->setParam(Code2, to);
        // Only the sales-order signature has a status parameter, so the other trading members
        // never receive one.
        if (member == R::SalesOrders) { sp->setParam(Status, status); }
    }
    // Any refusal by the procedure surfaces here as a DbError thrown out of report() itself.
    // unknownOrderingRefused relies on that.
    sp->open();
    return sp;
}

// "number/line" of every row, in order.
QStringList linesOf(StoredProc &sp)
{
    QStringList out;
    // Rows are read in the order the procedure returns them, so comparing these lists also checks
    // the ordering, not just which lines appear.
    for (sp.first(); !sp.eof(); sp.next()) {
        out << sp.fieldByName("NOBUKTI").asString() + "/" + sp.fieldByName("URUT").asString();
    }
    return out;
}

// Numbers compare by value, whatever scale the engine returns them with.
QString normalized(const QString &text)
{
    // Text that is not a number, such as a code or a name, fails to parse and is returned as it
    // stands. Numbers on both sides of a comparison go through Decimal::toString, so they share
    // one written form.
    const std::optional<Decimal> number = Decimal::parse(text);
    return number ? number->toString() : text;
}

// Sets a document's date and time of day, as its window's header update does.
// One document of the member with one line: 2 at 100 less 10 a unit on trading lines, 3 in and
// 1 out on corrections.
void enterDocument(TransactionReport member, const QString &noBukti, QDate tanggal)
{
    // With qnt 2, harga 100 and discRp 10, a trading line comes to 2 × (100 − 10) = 180. That is
    // the Jumlah columnsOfEachMember expects.
    Line l;
    l.noBukti = noBukti;
    l.tanggal = tanggal;
    l.code = "J1";
    l.jenis = "Barang Jadi";
    l.qnt = 2;
    l.harga = 100;
    l.discRp = 10;
    // Sales keep the defaults of Line. Returns link to S-REF or P-REF, which init sends, so there
    // is stock to give back. The purchase and order extras come back as the Nofaktur and
    // kodeController columns.
    switch (member) {
    case R::Sales: break;
    case R::SalesReturns: l.kodet = "BR"; l.link = "S-REF"; break;
    case R::Purchases: l.proc = "sp_Blr"; l.code = "B1"; l.jenis = "Barang Dasar"; l.partner = "S1"; l.extra = "F-001"; break;
    case R::PurchaseReturns: l.proc = "sp_Blr"; l.kodet = "BR"; l.code = "B1"; l.jenis = "Barang Dasar"; l.partner = "S1"; l.link = "P-REF"; break;
    case R::SalesOrders: l.proc = "sp_SO"; l.extra = "K1"; break;
    case R::ProductionJadi: l.proc = "sp_PrdBarangJadi"; break;
    case R::ProductionRakit1: l.proc = "sp_PrdBarangRakit1"; l.code = "R1"; break;
    case R::ProductionRakit2: l.proc = "sp_PrdBarangRakit2"; l.code = "T1"; break;
    // Corrections go through sendCorrection and return before send, so the Line built above is not
    // used for them. The "3" and "1" come back as qntin and qntout.
    case R::CorrectionBasic: sendCorrection("sp_Koreksi", "I", noBukti, 1, "B1", "3", "1", tanggal); return;
    case R::CorrectionJadi: sendCorrection("sp_KoreksiBarangJadi", "I", noBukti, 1, "J1", "3", "1", tanggal); return;
    case R::CorrectionRakit1: sendCorrection("sp_KoreksiBarangRakit1", "I", noBukti, 1, "R1", "3", "1", tanggal); return;
    case R::CorrectionRakit2: sendCorrection("sp_KoreksiBarangRakit2", "I", noBukti, 1, "T1", "3", "1", tanggal); return;
    }
    send(l);
}

// Builds one line of quantity 1 at 10. Callers then change the procedure, quantity, price, order
// link or return link as each test needs.
Line saleLine(const QString &noBukti, int urut, const QString &code, const QString &jenis, const QString &cust, QDate tanggal)
{
    Line l;
    l.noBukti = noBukti;
    l.urut = urut;
    l.code = code;
    l.jenis = jenis;
    l.partner = cust;
    l.tanggal = tanggal;
    l.qnt = 1;
    l.harga = 10;
    return l;
}

// A purchase line in a unit of the item's choice, as the purchase window sends one.
void sendPurchase(const QString &noBukti, int urut, const QString &supp, const QString &code, const QString &jenis,
                  const char *harga, QDate tanggal, const QString &satuan = "PCS", int nosat = 1)
{
    using namespace LineParam;
    // Calls the purchase procedure directly instead of going through send, so the test can choose
    // the unit, its number and its content.
    StoredProc sp(db(), spBlr().signature);
    const std::pair<int, QVariant> values[] = {
        {Choice, "I"}, {Kodet, "BL"}, {NoBukti, noBukti}, {Urut, urut}, {KodeBrg, code}, {Qnt, 1}, {Satuan, satuan},
        {Nosat, nosat}, {Isi, nosat == 1 ? 1 : 12}, {Harga, dec(harga)}, {Tanggal, tanggal.startOfDay()}, {Partner, supp},
        {TglInput, QDateTime::currentDateTime()}, {Pemakai, "SA"}};
    // Each pair sets one parameter by its position in the signature. The item's kind goes in
    // afterwards at the position spBlr reports.
    for (const auto &[position, value] : values) { sp.setParam(position, value); }
    sp.setParam(spBlr().jenisPosition, jenis);
    sp.execProc();
}

QStringList priceLines(int urutan, const QString &from = {}, const QString &to = {})
{
    // The period is fixed to First..Last; only the kind and the code range vary.
    StoredProc sp(db(), daftarHargaTerakhirSignature());
    sp.setParam(PriceListParam::Urutan, urutan);
    sp.setParam(PriceListParam::Code1, from);
    sp.setParam(PriceListParam::Code2, to);
    sp.setParam(PriceListParam::Tgl1, First.startOfDay());
    sp.setParam(PriceListParam::Tgl2, Last.startOfDay());
    sp.open();
    QStringList out;
    // Kinds from Suppliers upward are treated as partner lists and give only code and name. For
    // customer lists too, both are read from kodesupp and namasupp, as the expected "C1|Toko Satu"
    // rows show.
    const bool partners = urutan >= PriceListKind::Suppliers;
    for (sp.first(); !sp.eof(); sp.next()) {
        QStringList row{sp.fieldByName("kodesupp").asString(), sp.fieldByName("namasupp").asString()};
        if (!partners) {
            row << sp.fieldByName("kodebrg").asString() << sp.fieldByName("namabrg").asString()
                << sp.fieldByName("satuan").asString() << sp.fieldByName("tanggal").asDate().toString("dd/MM")
                << normalized(sp.fieldByName("harga").asString());
        }
        out << row.join('|');
    }
    return out;
}

}

class TestReportProcedures : public QObject {
    Q_OBJECT

private slots:
    // Each test runs once for every engine TestDb::addEngines adds as a global data row.
    void initTestCase_data() { TestDb::addEngines(); }
    void init();

    void everyMemberCountsTheWholeLastDay_data();
    void everyMemberCountsTheWholeLastDay();
    void columnsOfEachMember_data();
    void columnsOfEachMember();
    void salesByOrderingAndRange_data();
    void salesByOrderingAndRange();
    void productionByCodePrefix_data();
    void productionByCodePrefix();
    void unknownOrderingRefused();
    void salesOrdersByStatusAndController_data();
    void salesOrdersByStatusAndController();
    void latestPrices_data();
    void latestPrices();
};

void TestReportProcedures::init()
{
    // When TestDb::fresh() returns false, all of the seeding below is skipped.
    if (!TestDb::fresh()) { return; }
    exec("INSERT INTO dbCustomer (KodeCust,NamaCust) VALUES ('C1','Toko Satu'),('C2','Toko Dua')");
    exec("INSERT INTO dbSupplier (KodeSupp,NamaSupp) VALUES ('S1','Pemasok Satu'),('S2','Pemasok Dua')");
    exec("INSERT INTO dbController (KodeController,NamaController) VALUES ('K1','Kontrol Satu'),('K2','Kontrol Dua')");
    addBasic("B1");
    addBasic("B2");
    addMade("Jadi", "J1", {{"Barang Dasar", "B1", "1"}});
    addMade("Jadi", "J2", {{"Barang Dasar", "B1", "1"}});
    addMade("Rakit1", "R1", {{"Barang Dasar", "B1", "1"}});
    addMade("Rakit2", "T1", {{"Barang Dasar", "B1", "1"}});
    // What the returns give back, from before every period of the tests.
    Line sold = saleLine("S-REF", 1, "J1", "Barang Jadi", "C1", QDate(2023, 12, 1));
    // Ten sold and ten bought on 1 December 2023, before any period used here. The linked returns
    // therefore have something to give back, and these documents never appear in a report
    // themselves.
    sold.qnt = 10;
    send(sold);
    Line bought = saleLine("P-REF", 1, "B1", "Barang Dasar", "S1", QDate(2023, 12, 1));
    bought.proc = "sp_Blr";
    bought.qnt = 10;
    send(bought);
}

void TestReportProcedures::everyMemberCountsTheWholeLastDay_data()
{
    QTest::addColumn<int>("member");
    QTest::addColumn<QString>("header");
    // The array is indexed by int(m), so its order must follow the values of TransactionReport.
    // Otherwise a member would be paired with another member's header table, and setDocumentDate
    // would move the wrong document.
    const std::pair<const char *, const char *> headers[] = {
        {"sales", "dbJual"}, {"sales returns", "dbRJual"}, {"purchases", "dbBeli"}, {"purchase returns", "dbRBeli"},
        {"sales orders", "dbSO"}, {"production of finished items", "dbprdbarangjadi"},
        {"production of assembly I", "dbprdBarangRakit1"}, {"production of assembly II", "dbprdBarangRakit2"},
        {"corrections of basic items", "dbKoreksi"}, {"corrections of finished items", "dbKoreksiBarangJadi"},
        {"corrections of assembly I", "dbKoreksiBarangRakit1"}, {"corrections of assembly II", "dbKoreksiBarangRakit2"}};
    for (TransactionReport m : transactionReports()) {
        const auto &[name, header] = headers[int(m)];
        QTest::newRow(name) << int(m) << QString(header);
    }
}

// Documents of the first day at midnight and of the last day in the evening are in; the evening
// before and the midnight after are out.
void TestReportProcedures::everyMemberCountsTheWholeLastDay()
{
    QFETCH(int, member);
    QFETCH(QString, header);
    const auto m = TransactionReport(member);
    // D-BEFORE is moved to 23:59:59 of 4 January and D-LAST to 23:59:59 of 31 January. D-FIRST and
    // D-AFTER keep the dates enterDocument gave them.
    enterDocument(m, "D-BEFORE", First.addDays(-1));
    setDocumentDate(header, "D-BEFORE", QDateTime(First.addDays(-1), QTime(23, 59, 59)));
    enterDocument(m, "D-FIRST", First);
    enterDocument(m, "D-LAST", Last);
    setDocumentDate(header, "D-LAST", QDateTime(Last, QTime(23, 59, 59)));
    enterDocument(m, "D-AFTER", Last.addDays(1));
    // Last is passed as midnight opening 31 January, yet D-LAST at 23:59:59 must be listed. The
    // bound therefore has to cover the whole last day, under both orderings.
    QCOMPARE(linesOf(*report(m, ReportOrdering::Tanggal)), QStringList({"D-FIRST/1", "D-LAST/1"}));
    QCOMPARE(linesOf(*report(m, ReportOrdering::NoBukti)), QStringList({"D-FIRST/1", "D-LAST/1"}));
}

void TestReportProcedures::columnsOfEachMember_data()
{
    QTest::addColumn<int>("member");
    QTest::addColumn<QVariantMap>("expected");
    // Expected values are strings and are compared after normalized. Jumlah 180 is 2 × (100 − 10).
    const QVariantMap sales{{"Kodecust", "C1"}, {"Namacust", "Toko Satu"}, {"keterangan", "ket"}, {"KODEBRG", "J1"},
                            {"KodeBrgJadi", "J1"}, {"NamaBrg", "Barang J1"}, {"SATUAN", "PCS"}, {"HARGA", "100"},
                            {"QNT", "2"}, {"Jumlah", "180"}, {"JenisBrg", "Barang Jadi"}};
    // Returns expect the sales columns plus the sale returned. Purchase returns swap the invoice
    // number for the purchase returned.
    QVariantMap returns = sales;
    returns.insert("nopnj", "S-REF");
    const QVariantMap purchases{{"Kodesupp", "S1"}, {"NamaSupp", "Pemasok Satu"}, {"Nofaktur", "F-001"}, {"keterangan", "ket"},
                                {"KODEBRG", "B1"}, {"NamaBrg", "Barang B1"}, {"SATUAN", "PCS"}, {"HARGA", "100"},
                                {"QNT", "2"}, {"Jumlah", "180"}};
    QVariantMap purchaseReturns = purchases;
    purchaseReturns.remove("Nofaktur");
    purchaseReturns.insert("NoPBL", "P-REF");
    const QVariantMap orders{{"Kodecust", "C1"}, {"Namacust", "Toko Satu"}, {"kodeController", "K1"},
                             {"NamaController", "Kontrol Satu"}, {"KODEBRG", "J1"}, {"NamaBrg", "Barang J1"}, {"QNT", "2"}};
    const auto produced = [](const char *code) {
        return QVariantMap{{"KODEBRG", code}, {"NamaBrg", QString("Barang ") + code}, {"SATUAN", "PCS"}, {"QNT", "2"}};
    };
    const auto corrected = [](const char *code) {
        return QVariantMap{{"KODEBRG", code}, {"NamaBrg", QString("Barang ") + code}, {"qntin", "3"}, {"qntout", "1"}};
    };
    QTest::newRow("sales: customer, notes, item and line amount") << int(R::Sales) << sales;
    QTest::newRow("sales returns add the sale returned") << int(R::SalesReturns) << returns;
    QTest::newRow("purchases: supplier and its invoice number") << int(R::Purchases) << purchases;
    QTest::newRow("purchase returns add the purchase returned") << int(R::PurchaseReturns) << purchaseReturns;
    QTest::newRow("sales orders: customer and controller") << int(R::SalesOrders) << orders;
    QTest::newRow("production of finished items") << int(R::ProductionJadi) << produced("J1");
    QTest::newRow("production of assembly I") << int(R::ProductionRakit1) << produced("R1");
    QTest::newRow("production of assembly II") << int(R::ProductionRakit2) << produced("T1");
    QTest::newRow("corrections of basic items: in and out") << int(R::CorrectionBasic) << corrected("B1");
    QTest::newRow("corrections of finished items") << int(R::CorrectionJadi) << corrected("J1");
    QTest::newRow("corrections of assembly I") << int(R::CorrectionRakit1) << corrected("R1");
    QTest::newRow("corrections of assembly II") << int(R::CorrectionRakit2) << corrected("T1");
}

void TestReportProcedures::columnsOfEachMember()
{
    QFETCH(int, member);
    QFETCH(QVariantMap, expected);
    enterDocument(TransactionReport(member), "D1", QDate(2024, 1, 10));
    const auto sp = report(TransactionReport(member), ReportOrdering::NoBukti);
    // enterDocument gives one document of one line, so exactly one row must come back.
    QCOMPARE(sp->recordCount(), 1);
    QCOMPARE(sp->fieldByName("Tanggal").asDate(), QDate(2024, 1, 10));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // Checking hasField first makes a missing column fail with its name, not inside
        // fieldByName. Columns not listed in the map are not checked.
        QVERIFY2(sp->hasField(it.key()), qPrintable(it.key()));
        QCOMPARE(normalized(sp->fieldByName(it.key()).asString()), normalized(it.value().toString()));
    }
}

void TestReportProcedures::salesByOrderingAndRange_data()
{
    QTest::addColumn<int>("ordering");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("lines");
    using namespace ReportOrdering;
    // Worked order: by item, S1/2 (B1) comes before S1/1 (J1) and then S2/1 (J2). By customer,
    // C1's S2/1 comes before C2's S1 lines. By date, S2 (6 January) comes before S1 (20 January).
    QTest::newRow("by number, empty range: every sale of the period") << int(NoBukti) << "" << "" << QStringList{"S1/1", "S1/2", "S2/1"};
    QTest::newRow("by number, one number") << int(NoBukti) << "S2" << "S2" << QStringList{"S2/1"};
    QTest::newRow("by item: grouped by code, whatever the kind") << int(Barang) << "" << "" << QStringList{"S1/2", "S1/1", "S2/1"};
    // An empty upper code leaves the range open. "J1" onward keeps J1 and J2 and drops B1.
    QTest::newRow("by item, from a code to the last") << int(Barang) << "J1" << "" << QStringList{"S1/1", "S2/1"};
    QTest::newRow("by customer: grouped by code") << int(Partner) << "" << "" << QStringList{"S2/1", "S1/1", "S1/2"};
    QTest::newRow("by customer, codes without regard to case") << int(Partner) << "c2" << "c2" << QStringList{"S1/1", "S1/2"};
    QTest::newRow("by date: codes play no part") << int(Tanggal) << "ZZZ" << "ZZZ" << QStringList{"S2/1", "S1/1", "S1/2"};
}

void TestReportProcedures::salesByOrderingAndRange()
{
    QFETCH(int, ordering);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, lines);
    // S0 is dated 4 January, one day before First, so no row may list it.
    send(saleLine("S0", 1, "J1", "Barang Jadi", "C1", QDate(2024, 1, 4)));   // before the period
    send(saleLine("S1", 1, "J1", "Barang Jadi", "C2", QDate(2024, 1, 20)));
    send(saleLine("S1", 2, "B1", "Barang Dasar", "C2", QDate(2024, 1, 20)));
    send(saleLine("S2", 1, "J2", "Barang Jadi", "C1", QDate(2024, 1, 6)));
    const auto sp = report(R::Sales, ordering, from, to);
    QCOMPARE(linesOf(*sp), lines);
    // B1 is listed only in rows that include S1/2. When it is, its name must be joined from the
    // basic items, although the sale is of finished items.
    if (sp->locateExact("KODEBRG", "B1")) { QCOMPARE(sp->fieldByName("NamaBrg").asString(), QString("Barang B1")); }
}

void TestReportProcedures::productionByCodePrefix_data()
{
    QTest::addColumn<int>("ordering");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("lines");
    using namespace ReportOrdering;
    QTest::newRow("@N@: by number from the first") << int(NoBukti) << "P2" << "" << QStringList{"P2/1", "P3/1"};
    QTest::newRow("@N@: a closed range") << int(NoBukti) << "P1" << "P2" << QStringList{"P1/1", "P1/2", "P2/1"};
    // Within one code the lines follow their dates. For J1, P2 (6 January) comes before P1 (20
    // January); for J2, P3 (10 January) comes before P1/2.
    QTest::newRow("@B@: by item") << int(Barang) << "" << "" << QStringList{"P2/1", "P1/1", "P3/1", "P1/2"};
    QTest::newRow("@B@: one item") << int(Barang) << "J2" << "J2" << QStringList{"P3/1", "P1/2"};
    // By date the order is P2 (6 January), P3 (10 January), then both P1 lines (20 January),
    // although the upper code "P1" would exclude P2 and P3 if it counted.
    QTest::newRow("@X@: by date, the last code left from before plays no part") << int(Tanggal) << "" << "P1" << QStringList{"P2/1", "P3/1", "P1/1", "P1/2"};
}

void TestReportProcedures::productionByCodePrefix()
{
    QFETCH(int, ordering);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, lines);
    // Only the procedure, number, line, code and date are set; everything else keeps the defaults
    // of Line.
    const auto produce = [](const QString &noBukti, int urut, const QString &code, QDate tanggal) {
        Line l;
        l.proc = "sp_PrdBarangJadi";
        l.noBukti = noBukti;
        l.urut = urut;
        l.code = code;
        l.tanggal = tanggal;
        send(l);
    };
    produce("P1", 1, "J1", QDate(2024, 1, 20));
    produce("P1", 2, "J2", QDate(2024, 1, 20));
    produce("P2", 1, "J1", QDate(2024, 1, 6));
    produce("P3", 1, "J2", QDate(2024, 1, 10));
    QCOMPARE(linesOf(*report(R::ProductionJadi, ordering, from, to)), lines);
}

void TestReportProcedures::unknownOrderingRefused()
{
    // Sales refuse the controller ordering, and sales orders refuse ordering 5. A correction
    // report opened with only Code set, without the period and the other parameters report()
    // supplies, is refused too.
    QVERIFY_THROWS_EXCEPTION(DbError, report(R::Sales, ReportOrdering::Controller));   // sales have no controller
    QVERIFY_THROWS_EXCEPTION(DbError, report(R::SalesOrders, 5));
    StoredProc sp(db(), transactionReportSignature(R::CorrectionBasic));
    sp.setParam(StockReportParam::Code, "B1");
    QVERIFY_THROWS_EXCEPTION(DbError, sp.open());
}

void TestReportProcedures::salesOrdersByStatusAndController_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("ordering");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("lines");
    using namespace ReportOrdering;
    // O1/2 (2 of J2) was never delivered. O2/1 was delivered by S2 but taken back by R1, so both
    // count as outstanding. O1/1 ordered 5 and got 5 from S1, so it is processed.
    QTest::newRow("outstanding: something left to deliver, a returned delivery included")
        << int(OrderStatus::Outstanding) << int(NoBukti) << "" << "" << QStringList{"O1/2", "O2/1"};
    QTest::newRow("processed: delivered in full") << int(OrderStatus::Processed) << int(NoBukti) << "" << "" << QStringList{"O1/1"};
    QTest::newRow("all lines") << int(OrderStatus::All) << int(NoBukti) << "" << "" << QStringList{"O1/1", "O1/2", "O2/1"};
    QTest::newRow("by controller") << int(OrderStatus::All) << int(Controller) << "" << "" << QStringList{"O2/1", "O1/1", "O1/2"};
    // "k2" to "K2" matches controller K2 without regard to case, so only O1's lines remain.
    QTest::newRow("one controller") << int(OrderStatus::All) << int(Controller) << "k2" << "K2" << QStringList{"O1/1", "O1/2"};
}

void TestReportProcedures::salesOrdersByStatusAndController()
{
    QFETCH(int, status);
    QFETCH(int, ordering);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, lines);
    const auto order = [](const QString &noBukti, int urut, const QString &code, int qnt, const QString &controller) {
        Line l = saleLine(noBukti, urut, code, "Barang Jadi", "C1", QDate(2024, 1, 8));
        l.proc = "sp_SO";
        l.qnt = qnt;
        l.extra = controller;
        send(l);
    };
    order("O1", 1, "J1", 5, "K2");
    order("O1", 2, "J2", 2, "K2");
    order("O2", 1, "J1", 1, "K1");
    Line delivery = saleLine("S1", 1, "J1", "Barang Jadi", "C1", QDate(2024, 1, 9));
    delivery.qnt = 5;
    delivery.noSo = "O1";
    send(delivery);
    delivery = saleLine("S2", 1, "J1", "Barang Jadi", "C1", QDate(2024, 1, 9));
    delivery.noSo = "O2";
    send(delivery);
    Line back = saleLine("R1", 1, "J1", "Barang Jadi", "C1", QDate(2024, 1, 10));
    back.kodet = "BR";
    back.noSo = "O2";
    back.link = "S2";
    send(back);
    const auto sp = report(R::SalesOrders, ordering, from, to, status);
    QCOMPARE(linesOf(*sp), lines);
    // The first listed order is located so that its controller's name can be checked: O1 belongs
    // to K2 (Kontrol Dua), O2 to K1 (Kontrol Satu).
    QVERIFY(sp->locateExact("NOBUKTI", lines.first().section('/', 0, 0)));
    QCOMPARE(sp->fieldByName("NamaController").asString(), QString(lines.first().startsWith("O1") ? "Kontrol Dua" : "Kontrol Satu"));
}

void TestReportProcedures::latestPrices_data()
{
    QTest::addColumn<int>("urutan");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("rows");
    // For B1 in PCS, P2's 90 on 31 January beats P1's 100 on 5 January, and P3 on 1 February lies
    // outside the period. BOX is a separate unit and gets its own row. B2 has only P1's 40.
    const QStringList s1{"S1|Pemasok Satu|B1|Barang B1|PCS|31/01|90", "S1|Pemasok Satu|B1|Barang B1|BOX|31/01|1300",
                         "S1|Pemasok Satu|B2|Barang B2|PCS|05/01|40"};
    QTest::newRow("basic items: the latest price per supplier, item and unit, the last day included")
        << int(PriceListKind::BasicItems) << "" << "" << s1;
    QTest::newRow("basic items of a supplier range, codes without regard to case") << int(PriceListKind::BasicItems) << "s1" << "s1" << s1;
    QTest::newRow("a supplier whose lines lie before the period has none") << int(PriceListKind::BasicItems) << "S2" << "" << QStringList{};
    QTest::newRow("the suppliers of those lines") << int(PriceListKind::Suppliers) << "" << "" << QStringList{"S1|Pemasok Satu"};
    QTest::newRow("finished items per customer")
        << int(PriceListKind::FinishedItems) << "" << ""
        << QStringList{"C1|Toko Satu|J1|Barang J1|PCS|12/01|550", "C2|Toko Dua|J2|Barang J2|PCS|06/01|300"};
    QTest::newRow("the customers of those lines") << int(PriceListKind::Customers) << "" << "" << QStringList{"C1|Toko Satu", "C2|Toko Dua"};
    QTest::newRow("finished items up to a customer") << int(PriceListKind::FinishedItems) << "" << "C1"
                                                     << QStringList{"C1|Toko Satu|J1|Barang J1|PCS|12/01|550"};
}

void TestReportProcedures::latestPrices()
{
    QFETCH(int, urutan);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, rows);
    sendPurchase("P0", 1, "S2", "B2", "Barang Dasar", "70", QDate(2024, 1, 4));
    sendPurchase("P1", 1, "S1", "B1", "Barang Dasar", "100", First);
    sendPurchase("P1", 2, "S1", "B2", "Barang Dasar", "40", First);
    sendPurchase("P2", 1, "S1", "B1", "Barang Dasar", "90", Last);   // cheaper, but later
    // The unit number is 2, so sendPurchase sends a content of 12 for this BOX line.
    sendPurchase("P2", 2, "S1", "B1", "Barang Dasar", "1300", Last, "BOX", 2);
    // P2 is moved to 15:00 so that the last day is tested at a time of day, not only at its
    // midnight.
    setDocumentDate("dbBeli", "P2", QDateTime(Last, QTime(15, 0)));
    sendPurchase("P3", 1, "S1", "B1", "Barang Dasar", "150", Last.addDays(1));
    sendPurchase("P4", 1, "S1", "J1", "Barang Jadi", "500", First);   // not a basic item
    const auto sell = [](const QString &noBukti, const QString &code, const QString &jenis, const QString &cust, int harga,
                         QDate tanggal) {
        Line l = saleLine(noBukti, 1, code, jenis, cust, tanggal);
        l.harga = harga;
        send(l);
    };
    sell("J-1", "J1", "Barang Jadi", "C1", 500, QDate(2024, 1, 10));
    sell("J-2", "J1", "Barang Jadi", "C1", 550, QDate(2024, 1, 12));
    sell("J-3", "J2", "Barang Jadi", "C2", 300, QDate(2024, 1, 6));
    // A basic item sold to C2 must not appear among the finished items, so C2 keeps only J2.
    sell("J-4", "B1", "Barang Dasar", "C2", 20, QDate(2024, 1, 6));   // not a finished item
    QCOMPARE(priceLines(urutan, from, to), rows);
}

QTEST_GUILESS_MAIN(TestReportProcedures)
#include "tst_reportprocedures.moc"

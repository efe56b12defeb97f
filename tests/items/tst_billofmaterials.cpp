// The item windows' logic without the windows: a made item's bill as its dialog edits it (lines of
// one user, a copy that replaces the bill only when saved, a cancel that changes no stored item),
// the opening-stock arithmetic and the row it saves, and the basic item's save parameters.
#include "data/items/BasicItem.h"
#include "data/items/BillOfMaterials.h"
#include "data/items/OpeningStockEntry.h"
#include "data/procedures/ItemProcedures.h"
#include "platform/db/DbError.h"
#include "support/MessageRecorder.h"
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace StockTest;

// Lets ItemKind be used as a typed QTest data column in componentQueryNamesEachKind_data.
Q_DECLARE_METATYPE(ItemKind)

namespace {

// The header passed to every save. Its unit SET is what totalsFollowTheInspector finds in Sat1
// afterwards.
const MadeItemHeader Meja{.name = "Meja", .inactive = false, .unit = "SET"};

// The current candidate of `choice` becomes `code`.
BillSession::Added add(BillSession &bill, int choice, const QString &code)
{
    // Loads the candidate list for the choice (0 gives "Barang Rakit" components, 1 gives "Barang
    // Dasar" ones in these tests) and positions it on the exact code. If the code is absent, it
    // returns NoCandidate without calling addCandidate. Otherwise the session's own answer comes
    // back: Added, AlreadyInBill or HeldByOtherUser.
    bill.loadCandidates(choice);
    if (!bill.Candidates.locateExact("kodebrg", code)) { return BillSession::Added::NoCandidate; }
    return bill.addCandidate(choice);
}

// The stored lines of a finished item: "code label qnt saved-flag user", in code order.
QStringList storedLines(const QString &owner)
{
    QStringList out;
    // Produces rows such as "B1 Barang Dasar 2 Y ANI", where Y marks a saved line and N an unsaved
    // one. The quantity goes through Decimal::toString, so 2 reads "2".
    Query q = open("SELECT KodeBrg,TipeKodeBrg,Qnt,isSave,IDUser FROM dbBarangJadidet WHERE KodeBrgJadi=:0 ORDER BY KodeBrg", {owner});
    for (q.first(); !q.eof(); q.next()) {
        out << QStringLiteral("%1 %2 %3 %4 %5").arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asDecimal().toString(),
                                                   q.field(3).asString(), q.field(4).asString());
    }
    return out;
}

QStringList codesOf(const BillSession &bill)
{
    QStringList out;
    // Codes in the order the session holds its lines, which the tests use to check ordering.
    for (const ComponentLine &l : bill.lines()) { out << l.code; }
    return out;
}

}

class TestBillOfMaterials : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init();

    void newLineHasQuantityOneAndTheCandidatesPrices();
    void sameCandidateTwiceGivesOneLine();
    void totalsFollowTheInspector();
    void negativeValuesAreRefused_data();
    void negativeValuesAreRefused();
    void unsavedLinesBelongToTheirUser();
    void componentHeldByAnotherUser();
    void copyReplacesTheBillOnlyWhenSaved();
    void cancelChangesNoStoredItem_data();
    void cancelChangesNoStoredItem();
    void componentQueryNamesEachKind_data();
    void componentQueryNamesEachKind();

    void openingValue_data();
    void openingValue();
    void openingSavesTheRowTaken();
    void openingStockOnlyInJanuary_data();
    void openingStockOnlyInJanuary();

    void basicItemUpdateKeepsItsHiddenFields();
};

void TestBillOfMaterials::init()
{
    // Fixture: B1 costs 30 and sells at 45, B2 10 and 20, R1 100 and 150. S1 holds R1, and J1
    // holds two B1. The update has no WHERE, but J1's B1 line is the only finished-item line at
    // this point, so it gives that line its prices and makes ANI its owner.
    if (!TestDb::fresh()) { return; }
    addBasic("B1", "30", "45");
    addBasic("B2", "10", "20");
    addMade("Rakit1", "R1");
    exec("UPDATE dbBarangRakit1 SET HrgBeli_1=100, HrgJual_1=150 WHERE KodeBrgRakit1='R1'");
    addMade("Rakit2", "S1", {{"Barang Rakit I", "R1", "1"}});
    addMade("Jadi", "J1", {{"Barang Dasar", "B1", "2"}});
    exec("UPDATE dbBarangJadidet SET HRGBELI_1=30, HRGJUAL_1=45, IDUser='ANI'");
}

// ---- bill of materials -----------------------------------------------------------------------

void TestBillOfMaterials::newLineHasQuantityOneAndTheCandidatesPrices()
{
    BillSession bill(db(), ItemKind::Jadi, "ANI");
    bill.setCode("J2");
    QCOMPARE(add(bill, 0, "R1"), BillSession::Added::Added);   // "Barang Rakit"
    QCOMPARE(add(bill, 1, "B2"), BillSession::Added::Added);   // "Barang Dasar"
    QCOMPARE(storedLines("J2"), (QStringList{"B2 Barang Dasar 1 N ANI", "R1 Barang Rakit 1 N ANI"}));
    QCOMPARE(codesOf(bill), (QStringList{"B2", "R1"}));        // basic components before assemblies
    const ComponentLine &r1 = bill.lines()[1];
    QCOMPARE(r1.name, QString("Barang R1"));
    QCOMPARE(r1.hrgBeli, Decimal(100));
    QCOMPARE(r1.hrgJual, Decimal(150));
    QCOMPARE(bill.Lines.fieldByName("KodeBrg").asString(), QString("B2"));   // the list stands on the new line
    // Each new line has quantity 1, so the totals are 10 + 100 = 110 bought and 20 + 150 = 170
    // sold.
    QCOMPARE(bill.totals().beli, Decimal(110));
    QCOMPARE(bill.totals().jual, Decimal(170));
}

void TestBillOfMaterials::sameCandidateTwiceGivesOneLine()
{
    BillSession bill(db(), ItemKind::Jadi, "ANI");
    bill.setCode("J1");
    bill.loadLines();
    // B1 is already a saved line of J1, and B2 becomes one line on its first add. Neither
    // duplicate records a message.
    QCOMPARE(add(bill, 1, "B1"), BillSession::Added::AlreadyInBill);   // saved already
    QCOMPARE(add(bill, 1, "B2"), BillSession::Added::Added);
    QCOMPARE(add(bill, 1, "B2"), BillSession::Added::AlreadyInBill);
    QCOMPARE(storedLines("J1").size(), 2);
    QCOMPARE(recorder().texts(), QStringList{});
}

void TestBillOfMaterials::totalsFollowTheInspector()
{
    BillSession bill(db(), ItemKind::Jadi, "ANI");
    bill.setCode("J1");
    bill.loadLines();
    // Three B1 at 30 and 45 give totals of 3 × 30 = 90 and 3 × 45 = 135. save then copies those
    // totals and Meja's unit into the item row.
    QVERIFY(bill.setCurrentLine(Decimal(3), Decimal(30), Decimal(45)));
    QCOMPARE(bill.totals().beli, Decimal(90));
    QCOMPARE(bill.totals().jual, Decimal(135));
    QCOMPARE(storedLines("J1"), QStringList{"B1 Barang Dasar 3 Y ANI"});   // written at once
    bill.save(Meja);
    Query item = open("SELECT * FROM dbBarangJadi WHERE KodeBrgJadi='J1'");
    QCOMPARE(item.fieldByName("HrgBeli_1").asDecimal(), Decimal(90));
    QCOMPARE(item.fieldByName("HrgJual_1").asDecimal(), Decimal(135));
    QCOMPARE(item.fieldByName("Sat1").asString(), QString("SET"));
}

void TestBillOfMaterials::negativeValuesAreRefused_data()
{
    QTest::addColumn<int>("qnt");
    QTest::addColumn<int>("beli");
    QTest::addColumn<int>("jual");
    QTest::newRow("a negative quantity") << -1 << 30 << 45;
    QTest::newRow("a negative purchase price") << 2 << -30 << 45;
    QTest::newRow("a negative selling price") << 2 << 30 << -5;
}

void TestBillOfMaterials::negativeValuesAreRefused()
{
    QFETCH(int, qnt);
    QFETCH(int, beli);
    QFETCH(int, jual);
    BillSession bill(db(), ItemKind::Jadi, "ANI");
    bill.setCode("J1");
    bill.loadLines();
    // The refusal returns false, records the single negative-value message, and leaves both the
    // stored quantity 2 and the total 2 × 30 = 60.
    QVERIFY(!bill.setCurrentLine(Decimal(qnt), Decimal(beli), Decimal(jual)));
    QCOMPARE(recorder().texts(), QStringList{BillSession::NegativeMessage});
    QCOMPARE(storedLines("J1"), QStringList{"B1 Barang Dasar 2 Y ANI"});
    QCOMPARE(bill.totals().beli, Decimal(60));
}

// Two users on the bill of the same item: each saves and discards only the lines they added.
void TestBillOfMaterials::unsavedLinesBelongToTheirUser()
{
    BillSession ani(db(), ItemKind::Jadi, "ANI");
    BillSession budi(db(), ItemKind::Jadi, "BUDI");
    ani.setCode("J1");
    budi.setCode("J1");
    QCOMPARE(add(ani, 1, "B2"), BillSession::Added::Added);
    QCOMPARE(add(budi, 0, "R1"), BillSession::Added::Added);
    // Budi's bill is the saved B1 plus his own R1, so his purchase total is 2 × 30 + 1 × 100 =
    // 160.
    budi.loadLines();
    QCOMPARE(codesOf(budi), (QStringList{"B1", "R1"}));   // Ani's unsaved line is not Budi's bill
    QCOMPARE(budi.totals().beli, Decimal(160));

    // Budi's save marks only his own R1 as saved; Ani's B2 stays unsaved, and Ani's discard then
    // removes it.
    budi.save(Meja);
    QCOMPARE(storedLines("J1"), (QStringList{"B1 Barang Dasar 2 Y ANI", "B2 Barang Dasar 1 N ANI", "R1 Barang Rakit 1 Y BUDI"}));
    ani.discard();
    QCOMPARE(storedLines("J1"), (QStringList{"B1 Barang Dasar 2 Y ANI", "R1 Barang Rakit 1 Y BUDI"}));

    // Removing a saved line is anyone's; another user's unsaved line stays.
    QCOMPARE(add(ani, 1, "B2"), BillSession::Added::Added);
    budi.loadLines();
    QVERIFY(budi.Lines.locateExact("KodeBrg", "R1"));
    // Budi may remove the saved R1, but his discard leaves Ani's fresh unsaved B2 in place.
    budi.removeCurrentLine();
    budi.discard();
    QCOMPARE(storedLines("J1"), (QStringList{"B1 Barang Dasar 2 Y ANI", "B2 Barang Dasar 1 N ANI"}));
}

void TestBillOfMaterials::componentHeldByAnotherUser()
{
    BillSession ani(db(), ItemKind::Jadi, "ANI");
    BillSession budi(db(), ItemKind::Jadi, "BUDI");
    ani.setCode("J1");
    budi.setCode("J1");
    budi.loadLines();
    QCOMPARE(add(ani, 1, "B2"), BillSession::Added::Added);
    // An unsaved line of Ani's blocks Budi from adding the same component. He gets a message
    // naming the code and its holder, and his list stays unchanged.
    QCOMPARE(add(budi, 1, "B2"), BillSession::Added::HeldByOtherUser);
    QCOMPARE(recorder().texts(), QStringList{BillSession::heldMessage("B2", "ANI")});
    QCOMPARE(codesOf(budi), QStringList{"B1"});
}

void TestBillOfMaterials::copyReplacesTheBillOnlyWhenSaved()
{
    // J3 holds four B2 and one R1, with R1's purchase price set to 100 so it counts in J1's total
    // after the copy.
    addMade("Jadi", "J3", {{"Barang Dasar", "B2", "4"}, {"Barang Rakit", "R1", "1"}});
    exec("UPDATE dbBarangJadidet SET HRGBELI_1=100 WHERE KodeBrgJadi='J3' AND KodeBrg='R1'");
    BillSession bill(db(), ItemKind::Jadi, "ANI");
    bill.setCode("J1");
    bill.loadLines();
    QCOMPARE(add(bill, 0, "R1"), BillSession::Added::Added);   // an unsaved line, dropped by the copy
    bill.copyLinesOf("J3");
    QVERIFY(bill.isReplacing());
    QCOMPARE(codesOf(bill), (QStringList{"B2", "R1"}));
    QCOMPARE(bill.lines()[1].label, QString("Barang Rakit"));   // the copied lines keep their labels
    QCOMPARE(storedLines("J1"), QStringList{"B1 Barang Dasar 2 Y ANI"});   // nothing stored changed yet

    // While copied, the bill is edited in place and the stored one stays.
    QVERIFY(bill.Lines.locateExact("KodeBrg", "B2"));
    // On the copied B2: five units at 10 and 20. Then one B1 joins the copy at its candidate price
    // of 30.
    QVERIFY(bill.setCurrentLine(Decimal(5), Decimal(10), Decimal(20)));
    QCOMPARE(add(bill, 1, "B1"), BillSession::Added::Added);
    QCOMPARE(storedLines("J1"), QStringList{"B1 Barang Dasar 2 Y ANI"});

    bill.save(Meja);
    QVERIFY(!bill.isReplacing());
    QCOMPARE(storedLines("J1"), (QStringList{"B1 Barang Dasar 1 Y ANI", "B2 Barang Dasar 5 Y ANI", "R1 Barang Rakit 1 Y ANI"}));
    QCOMPARE(storedLines("J3").size(), 2);   // the source keeps its own
    // J1's purchase total after the save is 1 × 30 + 5 × 10 + 1 × 100 = 180.
    QCOMPARE(open("SELECT HrgBeli_1 FROM dbBarangJadi WHERE KodeBrgJadi='J1'").field(0).asDecimal(), Decimal(180));

    // A copy dropped (the dialog closed) leaves the bill as it was.
    bill.copyLinesOf("J3");
    // After a second copy, discard restores the three lines just saved, not J3's two.
    bill.discard();
    QCOMPARE(storedLines("J1").size(), 3);
}

void TestBillOfMaterials::cancelChangesNoStoredItem_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("items");
    // Every row expects J1 to stay the only item, so the new code J9 must not be created by a
    // cancel.
    QTest::newRow("an existing code never accepted") << "J1" << false << 1;
    QTest::newRow("a new code accepted but never saved") << "J9" << true << 1;
    QTest::newRow("the item edited") << "J1" << true << 1;
}

// "&Batal" drops the user's unsaved lines and re-writes a stored item's totals from its lines;
// the name typed in the dialog, a code never accepted and a new code leave the table as it was.
void TestBillOfMaterials::cancelChangesNoStoredItem()
{
    QFETCH(QString, code);
    QFETCH(bool, accepted);
    QFETCH(int, items);
    // Sets a header that no recomputation would give, so any rewrite shows. Budi's unsaved B2 must
    // survive Ani's cancel in every case.
    exec("UPDATE dbBarangJadi SET HrgBeli_1=1, Sat1='UNIT' WHERE KodeBrgJadi='J1'");
    BillSession other(db(), ItemKind::Jadi, "BUDI");
    other.setCode("J1");
    QCOMPARE(add(other, 1, "B2"), BillSession::Added::Added);

    BillSession bill(db(), ItemKind::Jadi, "ANI");
    // Only the accepted rows set a code and give Ani an unsaved R1 line, which the cancel must
    // drop.
    if (accepted) {
        bill.setCode(code);
        QCOMPARE(add(bill, 0, "R1"), BillSession::Added::Added);
    }
    bill.cancel();
    QCOMPARE(count("SELECT * FROM dbBarangJadi"), items);
    const Query j1 = open("SELECT * FROM dbBarangJadi WHERE KodeBrgJadi='J1'");
    QCOMPARE(j1.fieldByName("NamaBrgJadi").asString(), QString("Barang J1"));
    QCOMPARE(j1.fieldByName("Sat1").asString(), QString("UNIT"));
    // Only the edit re-writes the totals, from the saved line.
    QCOMPARE(j1.fieldByName("HrgBeli_1").asDecimal(), accepted && code == u"J1" ? Decimal(60) : Decimal(1));
    QCOMPARE(storedLines("J1"), (QStringList{"B1 Barang Dasar 2 Y ANI", "B2 Barang Dasar 1 N BUDI"}));
    QCOMPARE(count("SELECT * FROM dbBarangJadidet WHERE KodeBrgJadi='J9'"), 0);
}

void TestBillOfMaterials::componentQueryNamesEachKind_data()
{
    QTest::addColumn<ItemKind>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("lines");
    // The kind selects which bill is read. Each shown line pairs the component's code with its
    // name.
    QTest::newRow("finished item") << ItemKind::Jadi << "J1" << QStringList{"B1 Barang B1"};
    QTest::newRow("assembly II") << ItemKind::Rakit2 << "S1" << QStringList{"R1 Barang R1"};
}

void TestBillOfMaterials::componentQueryNamesEachKind()
{
    QFETCH(ItemKind, kind);
    QFETCH(QString, code);
    QFETCH(QStringList, lines);
    BillSession bill(db(), kind, "ANI");
    bill.setCode(code);
    bill.loadLines();
    QStringList shown;
    for (const ComponentLine &l : bill.lines()) { shown << l.code + u' ' + l.name; }
    QCOMPARE(shown, lines);
}

// ---- opening stock ---------------------------------------------------------------------------

void TestBillOfMaterials::openingValue_data()
{
    QTest::addColumn<QString>("oldQnt");
    QTest::addColumn<QString>("oldValue");
    QTest::addColumn<QString>("newQnt");
    QTest::addColumn<QString>("value");
    // The old value per unit carries over to the new quantity. For example, 50000 / 10 = 5000
    // gives 5000 × 12 = 60000, 100 / 2.5 = 40 gives 120 for 3 units, and 100 / 3 for one unit
    // rounds to 33.33. No old quantity and no new quantity both give 0.
    QTest::newRow("10 worth 50,000 set to 12") << "10" << "50000" << "12" << "60000";
    QTest::newRow("nothing held keeps no price") << "0" << "0" << "7" << "0";
    QTest::newRow("2.5 worth 100 set to 3") << "2.5" << "100" << "3" << "120";
    QTest::newRow("half a unit keeps its value") << "0.5" << "40" << "1" << "80";
    QTest::newRow("a third, at two places") << "3" << "100" << "1" << "33.33";
    QTest::newRow("set to nothing") << "10" << "50000" << "0" << "0";
}

void TestBillOfMaterials::openingValue()
{
    QFETCH(QString, oldQnt);
    QFETCH(QString, oldValue);
    QFETCH(QString, newQnt);
    QFETCH(QString, value);
    QCOMPARE(openingValueFor(Decimal::fromString(oldQnt), Decimal::fromString(oldValue), Decimal::fromString(newQnt)),
             Decimal::fromString(value));
}

// "&Simpan" stores the row "&Ubah Stock " took, wherever the grid stands by then.
void TestBillOfMaterials::openingSavesTheRowTaken()
{
    exec("INSERT INTO dbGudang (KodeGdg) VALUES ('B')");
    // Builds warehouse A holding 10 units worth 50000 and warehouse B holding 4 worth 400.
    prepareOpeningStock(db(), ItemKind::Basic, "B1", 1, 2024);
    setOpening("Sp_SetQnt", "B1", 1, 2024, "10", "50000", "A");
    setOpening("Sp_SetQnt", "B1", 1, 2024, "4", "400", "B");
    OpeningStockEntry entry(db(), ItemKind::Basic, "B1", 2024);
    entry.view();
    QCOMPARE(entry.Rows.recordCount(), 2);
    // take() seizes the row the grid stands on, here A, with a unit price of 50000 / 10 = 5000.
    QVERIFY(entry.take());
    QCOMPARE(entry.warehouse(), QString("A"));
    QCOMPARE(entry.unitPrice(), Decimal(5000));
    // The grid is moved to B before saving, yet the save still writes A: 12 × 5000 = 60000. B
    // keeps its figures, and the taken row is released.
    entry.Rows.last();
    entry.save(Decimal(12));
    QVERIFY(!entry.hasTaken());
    QCOMPARE(basicFigure("B1", "QntAwl", 1, 2024, "A"), Decimal(12));
    QCOMPARE(basicFigure("B1", "HrgAwl", 1, 2024, "A"), Decimal(60000));
    QCOMPARE(basicFigure("B1", "QntAwl", 1, 2024, "B"), Decimal(4));
    QCOMPARE(basicFigure("B1", "HrgAwl", 1, 2024, "B"), Decimal(400));
    entry.save(Decimal(1));   // nothing taken: nothing stored
    QCOMPARE(basicFigure("B1", "QntAwl", 1, 2024, "A"), Decimal(12));
}

void TestBillOfMaterials::openingStockOnlyInJanuary_data()
{
    QTest::addColumn<QString>("bulan");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("January") << "01" << true;
    QTest::newRow("February") << "02" << false;
    QTest::newRow("no working period") << "" << false;
}

void TestBillOfMaterials::openingStockOnlyInJanuary()
{
    QFETCH(QString, bulan);
    QFETCH(bool, allowed);
    // The empty row writes no working period. The lookup uses the user in lower case while the row
    // stores 'ANI', and January still allows the entry.
    if (!bulan.isEmpty()) { exec("INSERT INTO dbPeriode (pemakai,Bulan,Tahun) VALUES ('ANI',:0,'2024')", {bulan}); }
    QCOMPARE(openingStockAllowed(db(), "ani"), allowed);
}

// ---- basic items -----------------------------------------------------------------------------

// An edit sends back what the dialog holds unseen (second and third units, account, limits).
void TestBillOfMaterials::basicItemUpdateKeepsItsHiddenFields()
{
    // These columns are not shown in the dialog. fromRow must read them so that the update sends
    // them back unchanged. DiskonToko is set to 7 here but comes back as 0.
    exec("UPDATE dbBarang SET Sat_2='DUS', Isi2=12, HrgJual_3=99.5, QntMin=5, QntMax=50, Perkiraan='1-100', "
         "KodeGrp='G1', KodeSubGrp='S1', Aktif=1, DiskonToko=7 WHERE KodeBrg='B2'");
    BasicItem item = BasicItem::fromRow(open("SELECT * FROM dbBarang WHERE KodeBrg='B2'"));
    item.namaBrg = "Baut baru";
    StoredProc sp(db(), barangSignature());
    setBasicItemParams(sp, u'U', item, "ANI", QDateTime(QDate(2024, 2, 1), QTime(9, 0)));
    sp.execProc();
    const Query row = open("SELECT * FROM dbBarang WHERE KodeBrg='B2'");
    QCOMPARE(row.fieldByName("NamaBrg").asString(), QString("Baut baru"));
    QCOMPARE(row.fieldByName("Sat_2").asString(), QString("DUS"));
    QCOMPARE(row.fieldByName("Isi2").asDecimal(), Decimal(12));
    QCOMPARE(row.fieldByName("HrgJual_3").asDecimal(), Decimal::fromString("99.5"));
    QCOMPARE(row.fieldByName("QntMax").asDecimal(), Decimal(50));
    QCOMPARE(row.fieldByName("Perkiraan").asString(), QString("1-100"));
    QCOMPARE(row.fieldByName("Aktif").asInteger(), 1);
    QCOMPARE(row.fieldByName("DiskonToko").asDecimal(), Decimal(0));   // never filled, sent as 0
    QCOMPARE(row.fieldByName("Pemakai").asString(), QString("ANI"));

    // The same parameters with 'D' remove the item row.
    setBasicItemParams(sp, u'D', item, "ANI", QDateTime::currentDateTime());
    sp.execProc();
    QCOMPARE(count("SELECT * FROM dbBarang WHERE KodeBrg='B2'"), 0);
}

QTEST_GUILESS_MAIN(TestBillOfMaterials)
#include "tst_billofmaterials.moc"

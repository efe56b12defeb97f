// Item procedures: sp_barang's "I"/"U"/"D" with its refusal of items in use, and the bill-of-
// materials procedures with the modes the item dialogs rely on.
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include "data/procedures/ItemProcedures.h"
#include "data/procedures/OpeningStock.h"
#include "platform/db/DbError.h"

#include <QtTest>

using namespace StockTest;

namespace {

// Runs sp_barang once with the given choice. For "D" only the choice and the code are sent; every
// other choice also sends the full field list with fixed values, so a test can vary only the name
// and the first selling price. The price is passed as text and turned into a decimal by dec.
void saveBasic(const QString &choice, const QString &code, const QString &name = "Baut", const char *hrgJual = "1500")
{
    using namespace BarangParam;
    StoredProc sp(db(), barangSignature());
    sp.setParam(Choice, choice);
    sp.setParam(KodeBrg, code);
    if (choice != u"D") {
        // A fixed time, used as both the input date and the purchase date, so every run stores the
        // same dates.
        const QDateTime now(QDate(2024, 1, 2), QTime(8, 0));
        const std::pair<int, QVariant> values[] = {
            {NamaBrg, name}, {KodeGrp, "G1"}, {Sat1, "Pcs"}, {Sat2, ""}, {Sat3, ""}, {Isi1, 1}, {Isi2, 0}, {Isi3, 0},
            {HrgBeli1, dec("1000")}, {HrgBeli2, 0}, {HrgBeli3, 0}, {HrgJual1, dec(hrgJual)}, {HrgJual2, 0}, {HrgJual3, 0},
            {HrgJLMin1, 0}, {HrgJLMin2, 0}, {QntMin, 5}, {TglInput, now}, {TglBeli, now}, {Pemakai, "SA"},
            {Perkiraan, "1-100"}, {Lokasi, ""}, {Aktif, 0}, {DiskonToko, 0}, {QntMax, 50}, {Kategori, 0}, {QntAwal, 0},
            {RpAwal, 0}, {KodeSubGrp, "S1"}};
        // Each pair sets one parameter by its position in barangSignature.
        for (const auto &[position, value] : values) { sp.setParam(position, value); }
    }
    sp.execProc();
}

// The made-item dialogs' tempOperation.
void bom(const QString &proc, const QString &mode, const QString &code, const QString &component = QString(),
         const QString &label = "Barang Dasar", const QString &isSave = "N", const char *totBeli = "0",
         const QString &user = "SA", const char *qnt = "1", const char *hrgBeli = "30")
{
    using namespace BomParam;
    // The procedure name's ending picks the signature: a name ending in "Jadi" gives Jadi, one
    // ending in "Rakit1" gives Rakit1, and any other name falls to Rakit2.
    const ItemKind made = proc.endsWith("Jadi") ? ItemKind::Jadi : proc.endsWith("Rakit1") ? ItemKind::Rakit1 : ItemKind::Rakit2;
    StoredProc sp(db(), bomSignature(made));
    // Every field is sent on every call, whatever the mode. Modes that name no component get an
    // empty code, and the input time is the current time.
    const std::pair<int, QVariant> values[] = {
        {Mode, mode}, {KodeBrgMade, code}, {NamaBrgMade, "Meja"}, {Aktif, 0}, {KodeBrg, component}, {TipeKodeBrg, label},
        {Qnt, dec(qnt)}, {IsSave, isSave}, {TglInput, QDateTime::currentDateTime()}, {IDUser, user}, {HrgBeli1, dec(hrgBeli)},
        {HrgJual1, dec("45")}, {TotHrgBeli1, dec(totBeli)}, {TotHrgJual1, dec("0")}, {Sat1, "SET"}};
    for (const auto &[position, value] : values) { sp.setParam(position, value); }
    sp.execProc();
}

}

class TestItemProcedures : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs every test function once for each global data row that addEngines adds.
    void initTestCase_data() { TestDb::addEngines(); }
    // Runs before each test function and each data row, so every case starts from a fresh
    // database.
    void init() { TestDb::fresh(); }

    void basicItemInsertUpdateDelete();
    void deleteRefusedWhileItemInUse_data();
    void deleteRefusedWhileItemInUse();
    void billOfMaterialsModes();
    void billRefusesComponentOfWrongKind();
    void madeItemInUseIsNotDeleted();
    void unsavedLinesAreTheirUsers();
    void negativeLineRefused_data();
    void negativeLineRefused();
};

void TestItemProcedures::basicItemInsertUpdateDelete()
{
    saveBasic("I", "B1");
    // The lowercase 'b1' still finds the item saved as "B1"; the test relies on that match.
    Query item = open("SELECT * FROM dbBarang WHERE KodeBrg='b1'");
    QCOMPARE(item.recordCount(), 1);
    QCOMPARE(item.fieldByName("NamaBrg").asString(), QString("Baut"));
    QCOMPARE(item.fieldByName("HrgJual_1").asDecimal(), Decimal(1500));
    QCOMPARE(item.fieldByName("QntMax").asDecimal(), Decimal(50));
    QCOMPARE(item.fieldByName("KodeSubGrp").asString(), QString("S1"));
    QVERIFY_THROWS_EXCEPTION(DbError, saveBasic("I", "B1"));   // the code is taken

    // The update keeps the code and changes the name and the first selling price.
    saveBasic("U", "B1", "Baut M8", "1750");
    item = open("SELECT * FROM dbBarang WHERE KodeBrg='B1'");
    QCOMPARE(item.fieldByName("NamaBrg").asString(), QString("Baut M8"));
    QCOMPARE(item.fieldByName("HrgJual_1").asDecimal(), Decimal(1750));

    // Empty opening-stock rows go with the item.
    StoredProc prep(db(), openingPrepareSignature(ItemKind::Basic));
    prep.setParam(OpeningPrepareParam::KodeBrg, "B1");
    prep.setParam(OpeningPrepareParam::Bulan, 1);
    prep.setParam(OpeningPrepareParam::Tahun, 2024);
    prep.execProc();
    // Exactly one stock row is expected for B1 before the delete, so the later empty dbStock shows
    // the delete took it along.
    QCOMPARE(count("SELECT * FROM dbStock WHERE KodeBrg='B1'"), 1);
    saveBasic("D", "B1");
    QCOMPARE(count("SELECT * FROM dbBarang"), 0);
    QCOMPARE(count("SELECT * FROM dbStock"), 0);
}

// Each row names one kind of use that must keep B1 from being deleted.
void TestItemProcedures::deleteRefusedWhileItemInUse_data()
{
    QTest::addColumn<QString>("use");
    QTest::newRow("a sales line") << "sale";
    QTest::newRow("a purchase line") << "purchase";
    QTest::newRow("a correction line") << "correction";
    QTest::newRow("a bill of materials") << "bom";
    QTest::newRow("a stock row with opening stock") << "opening";
}

void TestItemProcedures::deleteRefusedWhileItemInUse()
{
    QFETCH(QString, use);
    // B2 is a control item that nothing uses, and R1 is the made item that the "bom" row attaches
    // B1 to.
    addPartners();
    saveBasic("I", "B1");
    saveBasic("I", "B2");
    addMade("Rakit1", "R1");
    Line l;
    l.code = "B1";
    // A Line with only its code set is sent as a sale; setting proc to sp_Blr sends it as a
    // purchase instead.
    if (use == u"sale") { send(l); }
    if (use == u"purchase") { l.proc = "sp_Blr"; send(l); }
    if (use == u"correction") { sendCorrection("sp_Koreksi", "I", "K1", 1, "B1", "1", "0"); }
    if (use == u"bom") { bom("sp_barangRakit1", "I", "R1", "B1"); }
    if (use == u"opening") { setOpening("Sp_SetQnt", "B1", 1, 2024, "3", "300"); }

    // The refusal must surface as a DbError, and B1's row must still be there afterwards.
    QVERIFY_THROWS_EXCEPTION(DbError, saveBasic("D", "B1"));
    QCOMPARE(count("SELECT * FROM dbBarang WHERE KodeBrg='B1'"), 1);
    saveBasic("D", "B2");   // another item that nothing uses goes
    QCOMPARE(count("SELECT * FROM dbBarang WHERE KodeBrg='B2'"), 0);
}

// Walks one finished item J1 through the modes in turn: "I" adds a candidate line, "U" stores the
// header, "Y" saves the lines, "N" discards unsaved lines, "D1" removes one line, and "D" removes
// the item with all its lines.
void TestItemProcedures::billOfMaterialsModes()
{
    addBasic("B1");
    addBasic("B2");
    addMade("Rakit1", "R1");
    bom("sp_barangJadi", "I", "J1", "B1");
    bom("sp_barangJadi", "I", "J1", "B1");                  // the same candidate twice: one line
    bom("sp_barangJadi", "I", "J1", "R1", "Barang Rakit");
    // Ordered by code, the first record is B1's line ("B1" sorts before "R1"), which is the line
    // the field checks read: quantity 1, price 30, unsaved.
    Query lines = open("SELECT * FROM dbBarangJadidet WHERE KodeBrgJadi='J1' ORDER BY KodeBrg");
    QCOMPARE(lines.recordCount(), 2);
    QCOMPARE(lines.fieldByName("Qnt").asDecimal(), Decimal(1));
    QCOMPARE(lines.fieldByName("HRGBELI_1").asDecimal(), Decimal(30));
    QCOMPARE(lines.fieldByName("isSave").asString(), QString("N"));

    // "U" with a total purchase price of 75 is expected to create J1's header row with that total
    // as its purchase price and "SET" as its unit.
    bom("sp_barangJadi", "U", "J1", "J1", "Barang Dasar", "", "75");
    Query item = open("SELECT * FROM dbBarangJadi WHERE KodeBrgJadi='J1'");
    QCOMPARE(item.recordCount(), 1);
    QCOMPARE(item.fieldByName("HrgBeli_1").asDecimal(), Decimal(75));
    QCOMPARE(item.fieldByName("Sat1").asString(), QString("SET"));
    // "Y" marks both of J1's lines saved.
    bom("sp_barangJadi", "Y", "J1", "J1", "Barang Dasar", "Y");
    QCOMPARE(count("SELECT * FROM dbBarangJadidet WHERE isSave='Y'"), 2);

    bom("sp_barangJadi", "I", "J1", "B2");                  // unsaved, then discarded
    bom("sp_barangJadi", "N", "J1");
    QCOMPARE(count("SELECT * FROM dbBarangJadidet WHERE KodeBrgJadi='J1'"), 2);
    // "D1" removes the saved B1 line and leaves only R1's line.
    bom("sp_barangJadi", "D1", "J1", "B1");
    QCOMPARE(count("SELECT * FROM dbBarangJadidet WHERE KodeBrgJadi='J1'"), 1);

    // "D" removes the header and every line of J1.
    bom("sp_barangJadi", "D", "J1");
    QCOMPARE(count("SELECT * FROM dbBarangJadi"), 0);
    QCOMPARE(count("SELECT * FROM dbBarangJadidet"), 0);
}

void TestItemProcedures::billRefusesComponentOfWrongKind()
{
    addMade("Rakit1", "R1");
    addMade("Rakit2", "R2");
    // A first-level assembly may not contain another first-level item, and a second-level assembly
    // refuses a code that does not exist.
    QVERIFY_THROWS_EXCEPTION(DbError, bom("sp_barangRakit1", "I", "X1", "R1", "Barang Rakit I"));
    QVERIFY_THROWS_EXCEPTION(DbError, bom("sp_barangRakit2", "I", "X2", "NOPE", "Barang Dasar"));
    bom("sp_barangRakit2", "I", "X2", "R1", "Barang Rakit I");
    // Finished items are made of basic and first-level items only: a second-level assembly would
    // sit beside them on the same step of the ladder.
    QVERIFY_THROWS_EXCEPTION(DbError, bom("sp_barangJadi", "I", "X3", "R2", "Barang Rakit II"));
    bom("sp_barangJadi", "I", "X3", "R1", "Barang Rakit");
    // The counts show the refused calls left nothing behind: only X2's line for R1 and X3's line
    // for R1 exist.
    QCOMPARE(count("SELECT * FROM dbBarangRakit1det"), 0);
    QCOMPARE(count("SELECT * FROM dbBarangRakit2det"), 1);
    QCOMPARE(count("SELECT KodeBrg FROM dbBarangJadidet WHERE KodeBrg='R1'"), 1);
    QCOMPARE(count("SELECT * FROM dbBarangJadidet"), 1);
}

void TestItemProcedures::madeItemInUseIsNotDeleted()
{
    addBasic("B1");
    // Each triple gives one bill line: its label, the component code and the quantity.
    addMade("Rakit1", "R1", {{"Barang Dasar", "B1", "1"}});
    addMade("Jadi", "J1", {{"Barang Rakit", "R1", "1"}});
    QVERIFY_THROWS_EXCEPTION(DbError, bom("sp_barangRakit1", "D", "R1"));   // J1's bill names it
    Line production;
    production.proc = "sp_PrdBarangJadi";
    production.code = "J1";
    send(production);
    // After a production line for J1 has been sent, deleting J1 is refused, and its header and its
    // one line both stay.
    QVERIFY_THROWS_EXCEPTION(DbError, bom("sp_barangJadi", "D", "J1"));
    QCOMPARE(count("SELECT * FROM dbBarangJadi"), 1);
    QCOMPARE(count("SELECT * FROM dbBarangJadidet"), 1);
}

// Two users add to the same bill: "Y", "N" and "D1" touch the caller's unsaved lines only; a saved
// line is anyone's to remove.
void TestItemProcedures::unsavedLinesAreTheirUsers()
{
    addBasic("B1");
    addBasic("B2");
    addBasic("B3");
    // Sends one bill call for J1 as the given user. isSave is "Y" only for mode "Y" and "N" for
    // every other mode.
    const auto as = [](const QString &user, const QString &mode, const QString &component = QString()) {
        bom("sp_barangJadi", mode, "J1", component, "Barang Dasar", mode == u"Y" ? "Y" : "N", "0", user);
    };
    // Renders each of J1's lines as "code isSave user", ordered by code, so the whole bill can be
    // compared at once.
    const auto lines = [] {
        QStringList out;
        Query q = open("SELECT KodeBrg,isSave,IDUser FROM dbBarangJadidet WHERE KodeBrgJadi='J1' ORDER BY KodeBrg");
        for (q.first(); !q.eof(); q.next()) { out << q.field(0).asString() + u' ' + q.field(1).asString() + u' ' + q.field(2).asString(); }
        return out;
    };
    as("ANI", "I", "B1");
    as("BUDI", "I", "B2");
    as("BUDI", "I", "B3");
    // Ani's "Y" saves only her own B1 line; Budi's two lines stay unsaved.
    as("ANI", "Y");
    QCOMPARE(lines(), (QStringList{"B1 Y ANI", "B2 N BUDI", "B3 N BUDI"}));
    as("ANI", "D1", "B2");      // Budi's unsaved line is not Ani's to remove
    // Ani has no unsaved lines left after her "Y", so her "N" changes nothing.
    as("ANI", "N");
    QCOMPARE(lines(), (QStringList{"B1 Y ANI", "B2 N BUDI", "B3 N BUDI"}));
    as("BUDI", "D1", "B1");     // a saved line is
    as("BUDI", "D1", "B3");
    QCOMPARE(lines(), QStringList{"B2 N BUDI"});
    as("budi", "N");            // users compare as the database compares text
    // Budi's remaining unsaved line B2 is discarded by a call made as "budi".
    QCOMPARE(lines(), QStringList{});
}

void TestItemProcedures::negativeLineRefused_data()
{
    QTest::addColumn<QString>("qnt");
    QTest::addColumn<QString>("hrgBeli");
    // One row has a negative quantity, the other a negative price; each must be refused on its
    // own.
    QTest::newRow("a negative quantity") << "-1" << "30";
    QTest::newRow("a negative price") << "2" << "-0.5";
}

void TestItemProcedures::negativeLineRefused()
{
    QFETCH(QString, qnt);
    QFETCH(QString, hrgBeli);
    addBasic("B1");
    // bom takes const char pointers, so these byte arrays hold the Latin-1 text alive for the
    // duration of the call.
    const QByteArray q = qnt.toLatin1(), h = hrgBeli.toLatin1();
    QVERIFY_THROWS_EXCEPTION(DbError, bom("sp_barangRakit1", "I", "R1", "B1", "Barang Dasar", "N", "0", "SA", q.constData(), h.constData()));
    // The refused line leaves no row behind.
    QCOMPARE(count("SELECT * FROM dbBarangRakit1det"), 0);
    bom("sp_barangRakit1", "I", "R1", "B1", "Barang Dasar", "N", "0", "SA", "0", "0");   // nothing is not negative
    QCOMPARE(count("SELECT * FROM dbBarangRakit1det"), 1);
}

QTEST_GUILESS_MAIN(TestItemProcedures)
#include "tst_itemprocedures.moc"

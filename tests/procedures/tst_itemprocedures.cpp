// Item procedures: sp_barang's "I"/"U"/"D" with its refusal of items in use, and the bill-of-
// materials procedures with the modes the item dialogs rely on.
#include "procedures/StockTestSupport.h"
#include "support/TestDb.h"

#include "platform/db/DbError.h"

#include <QtTest>

using namespace StockTest;

namespace {

void saveBasic(const QString &choice, const QString &code, const QString &name = "Baut", const char *hrgJual = "1500")
{
    QStringList names{"@choice", "@kodebrg", "@namabrg", "@KodeGrp", "@Sat_1", "@Sat_2", "@Sat_3", "@Isi1", "@Isi2",
                      "@Isi3", "@HrgBeli_1", "@HrgBeli_2", "@HrgBeli_3", "@HrgJual_1", "@HrgJual_2", "@HrgJual_3",
                      "@HrgJLMin_1", "@HrgJLMin_2", "@QntMin", "@TglInput", "@TglBeli", "@Pemakai", "@Perkiraan",
                      "@Lokasi", "@Aktif", "@DiskonToko", "@QntMax", "@Kategori", "@QntAwal", "@RpAwal", "@kodesubgrp"};
    StoredProc sp(db(), "sp_barang;1", params(names));
    sp.setParam(1, choice);
    sp.setParam(2, code);
    if (choice != u"D") {
        const QVariant values[] = {name, "G1", "Pcs", "", "", 1, 0, 0, dec("1000"), 0, 0, dec(hrgJual), 0, 0, 0, 0, 5,
                                   QDateTime(QDate(2024, 1, 2), QTime(8, 0)), QDateTime(QDate(2024, 1, 2), QTime(8, 0)),
                                   "SA", "1-100", "", 0, 0, 50, 0, 0, 0, "S1"};
        for (int i = 0; i < 29; ++i) { sp.setParam(i + 3, values[i]); }
    }
    sp.execProc();
}

// The made-item dialogs' tempOperation.
void bom(const QString &proc, const QString &mode, const QString &code, const QString &component = QString(),
         const QString &label = "Barang Dasar", const QString &isSave = "N", const char *totBeli = "0")
{
    StoredProc sp(db(), proc + ";1",
                  params({"@Mode", "@KodeBrgJadi", "@NamaBrgJadi", "@Aktif", "@KodeBrg", "@TipeKodeBrg", "@Qnt", "@isSave",
                          "@tglInput", "@IDUser", "@Hrgbeli_1", "@Hrgjual_1", "@totHrgbeli_1", "@totHrgjual_1", "@sat1"}));
    const QVariant values[] = {mode, code, "Meja", 0, component, label, 1, isSave, QDateTime::currentDateTime(), "SA",
                               dec("30"), dec("45"), dec(totBeli), dec("0"), "SET"};
    for (int i = 0; i < 15; ++i) { sp.setParam(i + 1, values[i]); }
    sp.execProc();
}

}

class TestItemProcedures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init() { TestDb::fresh(); }

    void basicItemInsertUpdateDelete();
    void deleteRefusedWhileItemInUse_data();
    void deleteRefusedWhileItemInUse();
    void billOfMaterialsModes();
    void billRefusesComponentOfWrongKind();
    void madeItemInUseIsNotDeleted();
};

void TestItemProcedures::basicItemInsertUpdateDelete()
{
    saveBasic("I", "B1");
    Query item = open("SELECT * FROM dbBarang WHERE KodeBrg='b1'");
    QCOMPARE(item.recordCount(), 1);
    QCOMPARE(item.fieldByName("NamaBrg").asString(), QString("Baut"));
    QCOMPARE(item.fieldByName("HrgJual_1").asDecimal(), Decimal(1500));
    QCOMPARE(item.fieldByName("QntMax").asDecimal(), Decimal(50));
    QCOMPARE(item.fieldByName("KodeSubGrp").asString(), QString("S1"));
    QVERIFY_THROWS_EXCEPTION(DbError, saveBasic("I", "B1"));   // the code is taken

    saveBasic("U", "B1", "Baut M8", "1750");
    item = open("SELECT * FROM dbBarang WHERE KodeBrg='B1'");
    QCOMPARE(item.fieldByName("NamaBrg").asString(), QString("Baut M8"));
    QCOMPARE(item.fieldByName("HrgJual_1").asDecimal(), Decimal(1750));

    // Empty opening-stock rows go with the item.
    StoredProc prep(db(), "sp_cekstockawal;1", params({"@kodebrg", "@bulan", "@tahun"}));
    prep.setParam(1, "B1");
    prep.setParam(2, 1);
    prep.setParam(3, 2024);
    prep.execProc();
    QCOMPARE(count("SELECT * FROM dbStock WHERE KodeBrg='B1'"), 1);
    saveBasic("D", "B1");
    QCOMPARE(count("SELECT * FROM dbBarang"), 0);
    QCOMPARE(count("SELECT * FROM dbStock"), 0);
}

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
    saveBasic("I", "B1");
    saveBasic("I", "B2");
    addMade("Rakit1", "R1");
    Line l;
    l.code = "B1";
    if (use == u"sale") { send(l); }
    if (use == u"purchase") { l.proc = "sp_Blr"; send(l); }
    if (use == u"correction") { sendCorrection("sp_Koreksi", "I", "K1", 1, "B1", "1", "0"); }
    if (use == u"bom") { bom("sp_barangRakit1", "I", "R1", "B1"); }
    if (use == u"opening") { setOpening("Sp_SetQnt", "B1", 1, 2024, "3", "300"); }

    QVERIFY_THROWS_EXCEPTION(DbError, saveBasic("D", "B1"));
    QCOMPARE(count("SELECT * FROM dbBarang WHERE KodeBrg='B1'"), 1);
    saveBasic("D", "B2");   // another item that nothing uses goes
    QCOMPARE(count("SELECT * FROM dbBarang WHERE KodeBrg='B2'"), 0);
}

void TestItemProcedures::billOfMaterialsModes()
{
    addBasic("B1");
    addBasic("B2");
    addMade("Rakit1", "R1");
    bom("sp_barangJadi", "I", "J1", "B1");
    bom("sp_barangJadi", "I", "J1", "B1");                  // the same candidate twice: one line
    bom("sp_barangJadi", "I", "J1", "R1", "Barang Rakit");
    Query lines = open("SELECT * FROM dbBarangJadidet WHERE KodeBrgJadi='J1' ORDER BY KodeBrg");
    QCOMPARE(lines.recordCount(), 2);
    QCOMPARE(lines.fieldByName("Qnt").asDecimal(), Decimal(1));
    QCOMPARE(lines.fieldByName("HRGBELI_1").asDecimal(), Decimal(30));
    QCOMPARE(lines.fieldByName("isSave").asString(), QString("N"));

    bom("sp_barangJadi", "U", "J1", "J1", "Barang Dasar", "", "75");
    Query item = open("SELECT * FROM dbBarangJadi WHERE KodeBrgJadi='J1'");
    QCOMPARE(item.recordCount(), 1);
    QCOMPARE(item.fieldByName("HrgBeli_1").asDecimal(), Decimal(75));
    QCOMPARE(item.fieldByName("Sat1").asString(), QString("SET"));
    bom("sp_barangJadi", "Y", "J1", "J1", "Barang Dasar", "Y");
    QCOMPARE(count("SELECT * FROM dbBarangJadidet WHERE isSave='Y'"), 2);

    bom("sp_barangJadi", "I", "J1", "B2");                  // unsaved, then discarded
    bom("sp_barangJadi", "N", "J1");
    QCOMPARE(count("SELECT * FROM dbBarangJadidet WHERE KodeBrgJadi='J1'"), 2);
    bom("sp_barangJadi", "D1", "J1", "B1");
    QCOMPARE(count("SELECT * FROM dbBarangJadidet WHERE KodeBrgJadi='J1'"), 1);

    bom("sp_barangJadi", "D", "J1");
    QCOMPARE(count("SELECT * FROM dbBarangJadi"), 0);
    QCOMPARE(count("SELECT * FROM dbBarangJadidet"), 0);
}

void TestItemProcedures::billRefusesComponentOfWrongKind()
{
    addMade("Rakit1", "R1");
    addMade("Rakit2", "R2");
    QVERIFY_THROWS_EXCEPTION(DbError, bom("sp_barangRakit1", "I", "X1", "R1", "Barang Rakit I"));
    QVERIFY_THROWS_EXCEPTION(DbError, bom("sp_barangRakit2", "I", "X2", "NOPE", "Barang Dasar"));
    bom("sp_barangRakit2", "I", "X2", "R1", "Barang Rakit I");
    bom("sp_barangJadi", "I", "X3", "R2", "Barang Rakit II");
    QCOMPARE(count("SELECT * FROM dbBarangRakit1det"), 0);
    QCOMPARE(count("SELECT * FROM dbBarangRakit2det"), 1);
    QCOMPARE(count("SELECT * FROM dbBarangJadidet"), 1);
}

void TestItemProcedures::madeItemInUseIsNotDeleted()
{
    addBasic("B1");
    addMade("Rakit1", "R1", {{"Barang Dasar", "B1", "1"}});
    addMade("Jadi", "J1", {{"Barang Rakit", "R1", "1"}});
    QVERIFY_THROWS_EXCEPTION(DbError, bom("sp_barangRakit1", "D", "R1"));   // J1's bill names it
    Line production;
    production.proc = "sp_PrdBarangJadi";
    production.code = "J1";
    send(production);
    QVERIFY_THROWS_EXCEPTION(DbError, bom("sp_barangJadi", "D", "J1"));
    QCOMPARE(count("SELECT * FROM dbBarangJadi"), 1);
    QCOMPARE(count("SELECT * FROM dbBarangJadidet"), 1);
}

QTEST_GUILESS_MAIN(TestItemProcedures)
#include "tst_itemprocedures.moc"

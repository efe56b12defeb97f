// The item lists, the item input dialogs and the opening-stock window, driven with the keys a
// user presses: the bill of materials built line by line, the ways of leaving a dialog and what
// they leave stored, the basic item's checks, and the opening quantity of one warehouse's row.
#include "data/MyGlobal.h"
#include "items/ComponentGrid.h"
#include "items/FrmItemList.h"
#include "items/FrmOpeningStock.h"
#include "items/FrmSubBarang.h"
#include "items/FrmSubMadeItem.h"
#include "items/ItemKinds.h"
#include "lookup/FrmBrows.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumEdit.h"
#include "support/DialogScript.h"
#include "support/MessageRecorder.h"
#include "support/ProgramWindow.h"
#include "support/StockTestSupport.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace StockTest;

namespace {

using ListWindow = ProgramChild<TFrItemList>;

// The item list of `kind` as its menu command opens it.
ListWindow openList(ItemKind kind) { return openInProgram<TFrItemList>(itemListKind(kind).menuNumber); }

// The list asks "Anda yakin keluar Modul ?" before it closes, so Yes is answered before close() is
// called.
void leave(const ListWindow &w)
{
    recorder().answer(Messages::Yes);
    w->close();
}

void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, k, m); }
// Sends the letter with Alt, which reaches the button whose mnemonic is that letter.
void alt(QWidget *w, char letter) { QTest::keyClick(w, letter, Qt::AltModifier); }

// Types `text` over whatever the field holds.
void typeOver(QWidget *w, const QString &text)
{
    // Ctrl+A selects the field's whole text so the typed keys replace it.
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, text);
}

// One string per model row: the first `columns` cells as display text, joined with spaces.
QStringList rowsOf(const DataGrid *grid, int columns)
{
    QStringList out;
    const QAbstractItemModel *m = grid->table()->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c) { cells << m->index(r, c).data().toString(); }
        out << cells.join(u' ');
    }
    return out;
}

// The stored lines of a finished item: "code label qnt saved-flag", in code order.
QStringList storedLines(const QString &owner)
{
    QStringList out;
    // The owner code is bound to :0; the ORDER BY gives storedLines its code order.
    Query q = open("SELECT KodeBrg,TipeKodeBrg,Qnt,isSave FROM dbBarangJadidet WHERE KodeBrgJadi=:0 ORDER BY KodeBrg", {owner});
    for (q.first(); !q.eof(); q.next()) {
        // Qnt is read as a Decimal, so a quantity of 3 comes out as "3".
        out << QStringLiteral("%1 %2 %3 %4").arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asDecimal().toString(),
                                                q.field(3).asString());
    }
    return out;
}

QString itemValue(const QString &code, const QString &column)
{
    // The column name is pasted into the SQL text while the code is bound as a parameter.
    return open(QStringLiteral("SELECT %1 FROM dbBarangJadi WHERE KodeBrgJadi=:0").arg(column), {code}).field(0).asString();
}

// The lookup of "&Ambil Data" or of a group: `typed` as its search, then Enter takes the first row.
void pickInLookup(TFrBrows &lookup, const QString &typed)
{
    // The keys go to EditBrows, the lookup's search field; its Enter takes the first matching row.
    QTest::keyClicks(lookup.EditBrows, typed);
    key(lookup.EditBrows, Qt::Key_Return);
}

// In the made dialog, the current candidate of `choice` becomes `code` and "--&>>" adds it.
void addCandidate(TfrSubMadeItem &sub, int choice, const QString &code)
{
    // Only one arrow key is pressed, so `choice` is reached only when it is next to the current
    // index, as the 0 and 1 used here are.
    if (sub.ComboBox1->currentIndex() != choice) {
        sub.ComboBox1->setFocus();
        key(sub.ComboBox1, choice > sub.ComboBox1->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
    }
    sub.CariBarang->setFocus();
    // The code replaces whatever is in CariBarang, then Alt+'>' triggers "--&>>" to add the
    // candidate.
    typeOver(sub.CariBarang, code);
    alt(sub.CariBarang, '>');
}

} // namespace

class TstItemWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init();
    void cleanup() { QVERIFY(noWindowLeft()); }
    void cleanupTestCase() { TestDb::release(); }

    void componentGridUnderARow();
    void emptyListSaysSo_data();
    void emptyListSaysSo();
    void setQntOnlyInJanuary();
    void deleteOfAnItemInUseRefused_data();
    void deleteOfAnItemInUseRefused();
    void leavingAsks_data();
    void leavingAsks();

    void billBuiltWithKeys_data();
    void billBuiltWithKeys();
    void batalChangesNoStoredItem_data();
    void batalChangesNoStoredItem();
    void copiedBillLeftUnsaved_data();
    void copiedBillLeftUnsaved();
    void copiedBillSavedReplacesAllLines();

    void basicAmbilDataKeepsItsCode();
    void unknownGroupOpensItsLookup();
    void basicSimpanChecksAgain_data();
    void basicSimpanChecksAgain();

    void openingStockOfTheRowTaken_data();
    void openingStockOfTheRowTaken();
};

void TstItemWindows::init()
{
    if (!TestDb::fresh()) { return; }
    // The user SA works in January 2024: both the globals and the dbPeriode row are set.
    MyUser = "SA";
    MyBulan = "01";
    MyTahun = "2024";
    exec("INSERT INTO dbPeriode (pemakai,Bulan,Tahun) VALUES ('SA','01','2024')");
    exec("INSERT INTO dbGroup (KodeGrp,NamaGrp) VALUES ('G1','Logam')");
    exec("INSERT INTO dbSubGroup (KodeSubGrp,NamaSubGrp,Kategori) VALUES ('S1','Baut',0)");
    // B1 buys at 30 and sells at 45, B2 at 10 and 20; both get group G1 and subgroup S1.
    addBasic("B1", "30", "45");
    addBasic("B2", "10", "20");
    exec("UPDATE dbBarang SET KodeGrp='G1', KodeSubGrp='S1', Kategori=0");
    // R1 buys at 100 and sells at 150; the prices of the made items' bills are taken from these
    // figures.
    addMade("Rakit1", "R1");
    exec("UPDATE dbBarangRakit1 SET HrgBeli_1=100, HrgJual_1=150");
    // J1 holds two of B1; J3 holds one R1 and four of B2.
    addMade("Jadi", "J1", {{"Barang Dasar", "B1", "2"}});
    addMade("Jadi", "J3", {{"Barang Rakit", "R1", "1"}, {"Barang Dasar", "B2", "4"}});
    // Every stored bill line gets the prices 30/45 and the user SA; J1 alone gets buying price 60
    // and selling price 90.
    exec("UPDATE dbBarangJadidet SET HRGBELI_1=30, HRGJUAL_1=45, IDUser='SA'");
    exec("UPDATE dbBarangJadi SET HrgBeli_1=60, HrgJual_1=90 WHERE KodeBrgJadi='J1'");
}

// ---- the lists -------------------------------------------------------------------------------

void TstItemWindows::componentGridUnderARow()
{
    const ListWindow w = openList(ItemKind::Jadi);
    QCOMPARE(w->windowTitle(), QStringLiteral("Master Barang jadi"));
    // The footer reads "Record " under the code and the count, 2 for J1 and J3, under the name.
    QCOMPARE(w->wwDBGrid1->footerText("KodebrgJadi"), QStringLiteral("Record "));
    QCOMPARE(w->wwDBGrid1->footerText("NamabrgJadi"), QStringLiteral("2"));
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QTableView *table = w->wwDBGrid1->table();
    // Clicks the expander button of row 1, J3's row, which opens its components in wwDBGrid2.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, w->expander()->delegate()->buttonRect(1).center());
    QCOMPARE(w->expander()->expandedRow(), 1);
    QVERIFY(w->wwDBGrid2->isVisible());
    // Basic components before assemblies, each with its name.
    QCOMPARE(rowsOf(w->wwDBGrid2, 3), (QStringList{"Barang Dasar B2 Barang B2", "Barang Rakit R1 Barang R1"}));
    QCOMPARE(w->wwDBGrid2->footerText("TipeKodeBrg"), QStringLiteral("Record "));
    QCOMPARE(w->wwDBGrid2->footerText("KodeBrg"), QStringLiteral("2"));
    leave(w);
}

void TstItemWindows::emptyListSaysSo_data()
{
    QTest::addColumn<int>("keyPressed");
    QTest::addColumn<int>("modifier");
    QTest::newRow("Enter (Koreksi)") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Delete (Hapus)") << int(Qt::Key_Delete) << int(Qt::NoModifier);
    QTest::newRow("Alt+S (Set Qnt)") << int(Qt::Key_S) << int(Qt::AltModifier);
}

void TstItemWindows::emptyListSaysSo()
{
    QFETCH(int, keyPressed);
    QFETCH(int, modifier);
    const ListWindow w = openList(ItemKind::Rakit2);
    // No Rakit2 item is set up, so the list opens empty.
    QCOMPARE(w->QuList.recordCount(), 0);
    // Would close any dialog at once; shown() still 0 proves no dialog was opened.
    DialogScript script([](QDialog &d) { d.reject(); });
    // Koreksi, Hapus and Set Qnt all refuse with "Tabel Kosong" on an empty list.
    key(w->Cari, Qt::Key(keyPressed), Qt::KeyboardModifiers(modifier));
    QCOMPARE(script.shown(), 0);
    QCOMPARE(recorder().texts(), QStringList{"Tabel Kosong"});
    QCOMPARE(recorder().messages().first().title, QStringLiteral("Informasi"));
    // After the message the focus is back on the search field.
    QCOMPARE(w->focusWidget(), w->Cari);
    leave(w);
}

void TstItemWindows::setQntOnlyInJanuary()
{
    // Both the stored period and MyBulan move to February.
    exec("UPDATE dbPeriode SET Bulan='02' WHERE pemakai='SA'");
    MyBulan = "02";
    const ListWindow w = openList(ItemKind::Jadi);
    DialogScript script([](QDialog &d) { d.reject(); });
    alt(w->Cari, 'S');
    QCOMPARE(script.shown(), 0);
    QCOMPARE(recorder().texts(), QStringList{"Set Quantity hanya dibulan Januari !"});
    QCOMPARE(count("SELECT * FROM dbStockBarangJadi"), 0);   // nothing prepared either
    leave(w);
}

void TstItemWindows::deleteOfAnItemInUseRefused_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("table");
    QTest::newRow("a basic item in a bill") << 0 << "B1" << "Proses Gagal !, Barang Berkaitan dengan transaksi"
                                            << "SELECT * FROM dbBarang WHERE KodeBrg='B1'";
    QTest::newRow("an assembly in a bill") << 1 << "R1" << "Barang R1 berkaitan dengan transaksi"
                                           << "SELECT * FROM dbBarangRakit1 WHERE KodeBrgRakit1='R1'";
}

void TstItemWindows::deleteOfAnItemInUseRefused()
{
    QFETCH(int, list);
    QFETCH(QString, code);
    QFETCH(QString, message);
    QFETCH(QString, table);
    // 0 opens the basic list and 1 the Rakit1 list, both holding the items used in J1's or J3's
    // bill.
    const ListWindow w = list == 0 ? openList(ItemKind::Basic) : openList(ItemKind::Rakit1);
    QVERIFY(w->QuList.locate(w->kind().list.codeField, code));
    // Yes answers the delete confirmation, so the refusal is the second of the two messages.
    recorder().answer(Messages::Yes);
    key(w->Cari, Qt::Key_Delete);
    QCOMPARE(recorder().messages().size(), 2);
    // The refusal only has to contain the expected text; the failure prints the whole last
    // message.
    QVERIFY2(recorder().last().contains(message), qPrintable(recorder().last()));
    QCOMPARE(count(table), 1);
    QVERIFY(w->QuList.locate(w->kind().list.codeField, code));   // still listed
    leave(w);
}

void TstItemWindows::leavingAsks_data()
{
    QTest::addColumn<QString>("how");
    // Four ways of leaving: Escape, Alt+E, the frame's close box and Ctrl+F4.
    for (const char *how : {"Escape", "Alt+E", "the close box", "Ctrl+F4"}) { QTest::newRow(how) << QString(how); }
}

// However the user leaves, the list asks first: No keeps it in its frame, Yes closes both.
void TstItemWindows::leavingAsks()
{
    QFETCH(QString, how);
    const ListWindow list = openList(ItemKind::Jadi);
    // QPointer turns null once the object is deleted, which is what QTRY_VERIFY(!w) waits for.
    QPointer<TFrItemList> w = list.get();
    QPointer<QMdiSubWindow> frame = list.program->frameOf(w);
    const auto leaveBy = [&] {
        if (how == u"Escape") {
            key(w->Cari, Qt::Key_Escape);
        } else if (how == u"Alt+E") {
            alt(w->Cari, 'E');
        } else if (how == u"the close box") {
            frame->close();
        } else {
            // Ctrl+F4 goes to whichever widget has focus, the way a user's key would.
            key(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        }
    };
    recorder().answer(Messages::No);
    leaveBy();
    // A short wait lets any deferred close run before the window is checked.
    QTest::qWait(50);
    QVERIFY(w && w->isVisible() && frame && frame->isVisible());
    QCOMPARE(recorder().texts(), QStringList{"Anda yakin keluar Modul ?"});
    recorder().answer(Messages::Yes);
    leaveBy();
    QTRY_VERIFY(!w);
    QTRY_VERIFY(!frame);
    // Each attempt asked once: the No and then the Yes.
    QCOMPARE(recorder().texts().size(), 2);
}

// ---- the made item's dialog ------------------------------------------------------------------

void TstItemWindows::billBuiltWithKeys_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("Escape after adding two components leaves none") << false;
    QTest::newRow("a save in add mode clears the dialog for the next item") << true;
}

void TstItemWindows::billBuiltWithKeys()
{
    QFETCH(bool, save);
    const ListWindow w = openList(ItemKind::Jadi);
    DialogScript script([&](QDialog &d) {
        auto &sub = static_cast<TfrSubMadeItem &>(d);
        QCOMPARE(d.windowTitle(), QStringLiteral("Input Master Barang Jadi"));
        QCOMPARE(d.focusWidget(), sub.KodeBrg);
        QVERIFY(!sub.SpeedButton1->isEnabled());
        // Typed in lower case; the rows and the stored lines show the code upper-cased as J2.
        QTest::keyClicks(sub.KodeBrg, "j2");
        key(sub.KodeBrg, Qt::Key_Return);
        QTRY_COMPARE(d.focusWidget(), sub.NamaBrg);
        // After Enter accepts a new code, KodeBrg is disabled for the rest of the entry.
        QVERIFY(!sub.KodeBrg->isEnabled());   // the code is fixed from here on
        QTest::keyClicks(sub.NamaBrg, "Kursi");

        addCandidate(sub, 0, "r1");              // "Barang Rakit"
        // Adding the same candidate twice still leaves a single R1 line.
        addCandidate(sub, 0, "r1");              // the same candidate again
        QCOMPARE(rowsOf(sub.wwDBGrid2, 3), QStringList{"Barang Rakit R1 Barang R1"});
        // Candidate index 1 is "Barang Dasar"; the grid shows basic lines before assembly lines.
        addCandidate(sub, 1, "b2");              // "Barang Dasar"
        QCOMPARE(rowsOf(sub.wwDBGrid2, 3), (QStringList{"Barang Dasar B2 Barang B2", "Barang Rakit R1 Barang R1"}));
        QCOMPARE(recorder().texts(), QStringList{});
        // A new line: quantity 1 and the candidate's prices.
        QCOMPARE(storedLines("J2"), (QStringList{"B2 Barang Dasar 1 N", "R1 Barang Rakit 1 N"}));
        // Buying total 110 is B2's 10 plus R1's 100; selling total 170 is 20 plus 150.
        QCOMPARE(sub.PBNumEdit1->value(), Decimal(110));
        QCOMPARE(sub.PBNumEdit2->value(), Decimal(170));

        // Enter on the new line opens its inspector; quantity 3 changes the totals at once.
        sub.wwDBGrid2->table()->setFocus();
        // Enter on the grid opens the inspector on B2's line, whose buying price 10 is shown
        // first.
        key(sub.wwDBGrid2->table(), Qt::Key_Return);
        QVERIFY(sub.wwDataInspector2->isVisible());
        QCOMPARE(d.focusWidget(), sub.InspectorHrgBeli);
        QCOMPARE(sub.InspectorHrgBeli->value(), Decimal(10));
        // Two Enters move the focus from the buying price past the next field to the quantity.
        key(d.focusWidget(), Qt::Key_Return);
        key(d.focusWidget(), Qt::Key_Return);
        QCOMPARE(d.focusWidget(), sub.InspectorQnt);
        typeOver(sub.InspectorQnt, "3");
        key(sub.InspectorQnt, Qt::Key_Return);
        // With three of B2 the buying total is 3×10+100=130 and the selling total 3×20+150=210;
        // the stored line follows at once.
        QCOMPARE(sub.PBNumEdit1->value(), Decimal(130));
        QCOMPARE(sub.PBNumEdit2->value(), Decimal(210));
        QCOMPARE(storedLines("J2").first(), QStringLiteral("B2 Barang Dasar 3 N"));

        if (!save) {
            // Escape without a save: afterwards neither the item nor its 'N' lines must be stored.
            key(d.focusWidget(), Qt::Key_Escape);
            return;
        }
        // Alt+S saves while the dialog stays open in add mode.
        alt(d.focusWidget(), 'S');
        QVERIFY(d.isVisible());
        QCOMPARE(w->QuList.fieldByName("KodeBrgJadi").asString(), QStringLiteral("J2"));   // the list stands on it
        QVERIFY(sub.KodeBrg->isEnabled());
        QTRY_COMPARE(d.focusWidget(), sub.KodeBrg);
        for (QLineEdit *e : {sub.KodeBrg, sub.NamaBrg, sub.Satuan}) { QVERIFY(e->text().isEmpty()); }
        QCOMPARE(sub.wwDBGrid2->table()->model()->rowCount(), 0);
        QCOMPARE(sub.wwDBGrid1->table()->model()->rowCount(), 0);
        QCOMPARE(sub.PBNumEdit1->value(), Decimal(0));
        QVERIFY(!sub.SpeedButton1->isEnabled() && !sub.SpeedButton3->isEnabled());
        QCOMPARE(sub.ComboBox1->currentIndex(), 0);
        // Escape now closes the cleared dialog, ending the script's only showing.
        key(sub.KodeBrg, Qt::Key_Escape);
    });
    // Insert opens the add dialog from the list.
    key(w->Cari, Qt::Key_Insert);
    QCOMPARE(script.shown(), 1);
    if (save) {
        // After the save both lines are flagged 'Y', the buying price is the total 130, and the
        // unit is "Set" because none was typed.
        QCOMPARE(storedLines("J2"), (QStringList{"B2 Barang Dasar 3 Y", "R1 Barang Rakit 1 Y"}));
        QCOMPARE(itemValue("J2", "NamaBrgJadi"), QStringLiteral("Kursi"));
        QCOMPARE(open("SELECT HrgBeli_1 FROM dbBarangJadi WHERE KodeBrgJadi='J2'").field(0).asDecimal(), Decimal(130));
        QCOMPARE(itemValue("J2", "Sat1"), QStringLiteral("Set"));
    } else {
        QCOMPARE(storedLines("J2"), QStringList{});
        QCOMPARE(count("SELECT * FROM dbBarangJadi WHERE KodeBrgJadi='J2'"), 0);
    }
    leave(w);
}

void TstItemWindows::batalChangesNoStoredItem_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // "j1" is refused as an existing code; "j9" is new and gets a line before Batal.
    QTest::newRow("an existing code refused") << "j1" << "Kode Barang Jadi sudah ada !";
    QTest::newRow("a new code with a line added") << "j9" << "";
}

// "&Batal" after "sudah ada" once overwrote the existing item and dropped its unsaved lines; after
// a new code it created an empty item.
void TstItemWindows::batalChangesNoStoredItem()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    // An unsaved line on J1 so the test can check that Batal leaves J1's lines as they were.
    exec("INSERT INTO dbBarangJadidet (KodeBrgJadi,KodeBrg,TipeKodeBrg,Qnt,HRGBELI_1,HRGJUAL_1,isSave,IDUser) "
         "VALUES ('J1','B2','Barang Dasar',1,10,20,'N','SA')");
    const ListWindow w = openList(ItemKind::Jadi);
    DialogScript script([&](QDialog &d) {
        auto &sub = static_cast<TfrSubMadeItem &>(d);
        QTest::keyClicks(sub.KodeBrg, typed);
        key(sub.KodeBrg, Qt::Key_Return);
        // Only the existing code gives a message; a new code gives none.
        QCOMPARE(recorder().texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (message.isEmpty()) {
            QTest::keyClicks(sub.NamaBrg, "Baru");
            addCandidate(sub, 1, "b1");
            QCOMPARE(storedLines("J9"), QStringList{"B1 Barang Dasar 1 N"});
        } else {
            QTRY_COMPARE(d.focusWidget(), sub.KodeBrg);
        }
        // Alt+B is "&Batal".
        alt(d.focusWidget(), 'B');
    });
    key(w->Cari, Qt::Key_Insert);
    QCOMPARE(script.shown(), 1);
    // Still only J1 and J3: Batal after a new code created no item.
    QCOMPARE(count("SELECT * FROM dbBarangJadi"), 2);
    QCOMPARE(count("SELECT * FROM dbBarangJadidet WHERE KodeBrgJadi='J9'"), 0);
    QCOMPARE(itemValue("J1", "NamaBrgJadi"), QStringLiteral("Barang J1"));
    QCOMPARE(itemValue("J1", "Sat1"), QStringLiteral("SET"));
    // J1 keeps its name, its unit "SET", its saved line and its unsaved 'N' line.
    QCOMPARE(storedLines("J1"), (QStringList{"B1 Barang Dasar 2 Y", "B2 Barang Dasar 1 N"}));
    leave(w);
}

void TstItemWindows::copiedBillLeftUnsaved_data()
{
    QTest::addColumn<bool>("batal");
    QTest::newRow("then Batal") << true;
    QTest::newRow("then Escape") << false;
}

// "&Ambil Data" in an edit once deleted the item's saved lines before the copy was saved.
void TstItemWindows::copiedBillLeftUnsaved()
{
    QFETCH(bool, batal);
    const ListWindow w = openList(ItemKind::Jadi);
    DialogScript script([&](QDialog &d) {
        // The lookup opened by "&Ambil Data" in the made dialog runs with BrowsMode 706 and takes
        // J3.
        if (auto *lookup = qobject_cast<TFrBrows *>(&d)) {
            QCOMPARE(BrowsMode, 706);
            pickInLookup(*lookup, "j3");
            return;
        }
        auto &sub = static_cast<TfrSubMadeItem &>(d);
        // Koreksi opens with the code fixed, so focus starts on the name.
        QCOMPARE(d.focusWidget(), sub.NamaBrg);
        alt(sub.NamaBrg, 'A');
        QCOMPARE(sub.NamaBrg->text(), QStringLiteral("Barang J3"));
        QCOMPARE(rowsOf(sub.wwDBGrid2, 3), (QStringList{"Barang Dasar B2 Barang B2", "Barang Rakit R1 Barang R1"}));
        // The copy fills the grid with J3's lines but leaves J1's stored lines alone until a save.
        QCOMPARE(storedLines("J1"), QStringList{"B1 Barang Dasar 2 Y"});
        if (batal) {
            alt(d.focusWidget(), 'B');
        } else {
            key(d.focusWidget(), Qt::Key_Escape);
        }
    });
    // Enter on the list is Koreksi of the current row, J1.
    key(w->Cari, Qt::Key_Return);   // Koreksi of J1
    // Two showings: the made dialog and the lookup it opened.
    QCOMPARE(script.shown(), 2);
    QCOMPARE(storedLines("J1"), QStringList{"B1 Barang Dasar 2 Y"});
    QCOMPARE(storedLines("J3"), (QStringList{"B2 Barang Dasar 4 Y", "R1 Barang Rakit 1 Y"}));
    QCOMPARE(itemValue("J1", "NamaBrgJadi"), QStringLiteral("Barang J1"));
    // J1's buying price is still the 60 set up in init.
    QCOMPARE(open("SELECT HrgBeli_1 FROM dbBarangJadi WHERE KodeBrgJadi='J1'").field(0).asDecimal(), Decimal(60));
    leave(w);
}

void TstItemWindows::copiedBillSavedReplacesAllLines()
{
    const ListWindow w = openList(ItemKind::Jadi);
    DialogScript script([&](QDialog &d) {
        if (auto *lookup = qobject_cast<TFrBrows *>(&d)) {
            pickInLookup(*lookup, "j3");
            return;
        }
        alt(d.focusWidget(), 'A');
        // Alt+A copies J3's bill and Alt+S saves it over J1.
        alt(d.focusWidget(), 'S');
    });
    key(w->Cari, Qt::Key_Return);   // Koreksi of J1
    QCOMPARE(script.shown(), 2);
    // The list keeps J1 as the saved code and stays on its row.
    QCOMPARE(w->SavedCode, QStringLiteral("J1"));
    QCOMPARE(w->QuList.fieldByName("KodeBrgJadi").asString(), QStringLiteral("J1"));
    // Every line replaced; the copied lines keep their own type labels.
    QCOMPARE(storedLines("J1"), (QStringList{"B2 Barang Dasar 4 Y", "R1 Barang Rakit 1 Y"}));
    // The saved J1 now carries 150 as its buying price.
    QCOMPARE(open("SELECT HrgBeli_1 FROM dbBarangJadi WHERE KodeBrgJadi='J1'").field(0).asDecimal(), Decimal(150));
    leave(w);
}

// ---- the basic item's dialog -----------------------------------------------------------------

void TstItemWindows::basicAmbilDataKeepsItsCode()
{
    // Gives B2 a unit and a content that the copy must bring over.
    exec("UPDATE dbBarang SET Sat_1='DUS', Isi1=12 WHERE KodeBrg='B2'");
    const ListWindow w = openList(ItemKind::Basic);
    DialogScript script([&](QDialog &d) {
        if (auto *lookup = qobject_cast<TFrBrows *>(&d)) {
            // The lookup from the basic dialog runs with BrowsMode 701 and is searched by B2's
            // name.
            QCOMPARE(BrowsMode, 701);
            pickInLookup(*lookup, "barang b2");
            return;
        }
        auto &sub = static_cast<TfrSubBarang &>(d);
        QTest::keyClicks(sub.KodeBrg, "b9");
        key(sub.KodeBrg, Qt::Key_Return);
        // "&Ambil Data" is pressed after the new code has been accepted.
        alt(d.focusWidget(), 'A');
        // The code stays B9 while name, group, subgroup, unit, content and the prices 10/20 all
        // come from B2.
        QCOMPARE(sub.KodeBrg->text(), QStringLiteral("B9"));
        QCOMPARE(sub.NamaBrg->text(), QStringLiteral("Barang B2"));
        QCOMPARE(sub.Kodegrp->text(), QStringLiteral("G1"));
        QCOMPARE(sub.KodeSubGrp->text(), QStringLiteral("S1"));
        QCOMPARE(sub.ssat1->text(), QStringLiteral("DUS"));
        QCOMPARE(sub.iisi1->value(), Decimal(12));
        QCOMPARE(sub.hrgbeli1->value(), Decimal(10));
        QCOMPARE(sub.hrg1->value(), Decimal(20));
        key(d.focusWidget(), Qt::Key_Escape);
    });
    key(w->Cari, Qt::Key_Insert);
    QCOMPARE(script.shown(), 2);
    leave(w);
}

void TstItemWindows::unknownGroupOpensItsLookup()
{
    const ListWindow w = openList(ItemKind::Basic);
    QString searched;
    DialogScript script([&](QDialog &d) {
        if (auto *lookup = qobject_cast<TFrBrows *>(&d)) {
            // The group field's lookup runs with BrowsMode 2 and is cancelled by Escape.
            QCOMPARE(BrowsMode, 2);
            // CariText holds the search the lookup was opened with: the typed "zz" upper-cased.
            searched = lookup->CariText;
            key(lookup->EditBrows, Qt::Key_Escape);
            return;
        }
        auto &sub = static_cast<TfrSubBarang &>(d);
        // Code and name are each typed into the focused field and accepted with Enter.
        for (const char *text : {"b9", "Mur"}) {
            QTest::keyClicks(d.focusWidget(), QLatin1String(text));
            key(d.focusWidget(), Qt::Key_Return);
        }
        QTest::keyClicks(sub.Kodegrp, "zz");
        key(sub.Kodegrp, Qt::Key_Return);
        QCOMPARE(searched, QStringLiteral("ZZ"));
        QTRY_COMPARE(d.focusWidget(), sub.Kodegrp);   // cancelled: back to the group
        showActive(d);   // as a window manager gives the dialog back its activation
        typeOver(sub.Kodegrp, "g1");
        key(sub.Kodegrp, Qt::Key_Return);
        // A known group shows its name, here "[ Logam ]", and moves focus on to the subgroup.
        QCOMPARE(sub.Label25->text(), QStringLiteral("[ Logam ]"));
        QTRY_COMPARE(d.focusWidget(), sub.KodeSubGrp);
        key(d.focusWidget(), Qt::Key_Escape);
    });
    key(w->Cari, Qt::Key_Insert);
    QCOMPARE(script.shown(), 2);
    leave(w);
}

void TstItemWindows::basicSimpanChecksAgain_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("lookup");
    QTest::newRow("an empty code") << "" << "G1" << "Kode Barang Harus di Isi dulu !" << false;
    QTest::newRow("a code that exists") << "B1" << "G1" << "Kode Barang sudah ada !" << false;
    QTest::newRow("no group: its lookup, cancelled") << "B9" << "" << "" << true;
    QTest::newRow("all there: saved, the dialog cleared") << "B9" << "G1" << "" << false;
}

// A click on "&Simpan" skips the fields' exit checks; the save runs them again and clears the
// dialog only after a save that the server took.
void TstItemWindows::basicSimpanChecksAgain()
{
    QFETCH(QString, code);
    QFETCH(QString, group);
    QFETCH(QString, message);
    QFETCH(bool, lookup);
    // Only the last row, a new code with a group, is expected to store the item.
    const bool saves = message.isEmpty() && !lookup;
    const ListWindow w = openList(ItemKind::Basic);
    int lookups = 0;
    DialogScript script([&](QDialog &d) {
        if (auto *brows = qobject_cast<TFrBrows *>(&d)) {
            ++lookups;
            key(brows->EditBrows, Qt::Key_Escape);
            return;
        }
        auto &sub = static_cast<TfrSubBarang &>(d);
        // The fields as a mouse fills them: no field is left through its exit check.
        sub.KodeBrg->setText(code);
        sub.NamaBrg->setText("Mur");
        sub.Kodegrp->setText(group);
        sub.KodeSubGrp->setText("S1");
        QTest::mouseClick(sub.BitBtn1, Qt::LeftButton);
        // Each refusal shows its one message; the missing group opens its lookup with no message.
        QCOMPARE(recorder().texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(lookups, lookup ? 1 : 0);
        QVERIFY(d.isVisible());
        // The name is cleared only by a save the server took; every refusal keeps "Mur".
        QCOMPARE(sub.NamaBrg->text(), saves ? QString() : QStringLiteral("Mur"));
        if (saves) {
            QCOMPARE(w->QuList.fieldByName("KodeBrg").asString(), QStringLiteral("B9"));
            QTRY_COMPARE(d.focusWidget(), sub.KodeBrg);
            // After the save the dialog is reset: unit "Pcs" and an empty group label "[]".
            QCOMPARE(sub.ssat1->text(), QStringLiteral("Pcs"));
            QCOMPARE(sub.Label25->text(), QStringLiteral("[]"));
        }
        // reject() closes the dialog in every row.
        d.reject();
    });
    key(w->Cari, Qt::Key_Insert);
    // A save adds B9 to B1 and B2, making three rows.
    QCOMPARE(count("SELECT * FROM dbBarang"), saves ? 3 : 2);
    QCOMPARE(count("SELECT * FROM dbBarang WHERE NamaBrg='Mur'"), saves ? 1 : 0);
    leave(w);
}

// ---- opening stock ---------------------------------------------------------------------------

void TstItemWindows::openingStockOfTheRowTaken_data()
{
    QTest::addColumn<QString>("oldQnt");
    QTest::addColumn<QString>("oldValue");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("newQnt");
    QTest::addColumn<QString>("newValue");
    // The rows expect the value to follow the quantity at the old unit price: 50000/10=5000 per
    // unit times 12 gives 60000.
    QTest::newRow("10 worth 50,000 set to 12") << "10" << "50000" << "12" << "12" << "60000";
    // 100/2.5=40 per unit times 3 gives 120.
    QTest::newRow("2.5 worth 100 set to 3") << "2.5" << "100" << "3" << "3" << "120";
    // The quantity is typed with a comma, "1,5", and stored as 1.5; 40/0.5=80 per unit times 1.5
    // gives 120.
    QTest::newRow("0.5 worth 40 set to 1,5") << "0.5" << "40" << "1,5" << "1.5" << "120";
    // An old quantity of 0 gives no unit price, and the stored value stays 0.
    QTest::newRow("nothing held stores no value") << "0" << "0" << "5" << "5" << "0";
}

// "&Ubah Stock " takes warehouse A's row; the grid then moves to B; "&Simpan" stores A.
void TstItemWindows::openingStockOfTheRowTaken()
{
    QFETCH(QString, oldQnt);
    QFETCH(QString, oldValue);
    QFETCH(QString, typed);
    QFETCH(QString, newQnt);
    QFETCH(QString, newValue);
    // A second warehouse, B, so the grid holds two rows for B1.
    exec("INSERT INTO dbGudang (KodeGdg) VALUES ('B')");
    // The byte arrays outlive setOpening's calls, so the constData pointers stay valid.
    const QByteArray q = oldQnt.toLatin1(), v = oldValue.toLatin1();
    setOpening("Sp_SetQnt", "B1", 1, 2024, q.constData(), v.constData(), "A");
    // Warehouse B gets a fixed 4 worth 400 that must not change.
    setOpening("Sp_SetQnt", "B1", 1, 2024, "4", "400", "B");
    const ListWindow w = openList(ItemKind::Basic);
    QVERIFY(w->QuList.locate("KodeBrg", "B1"));
    DialogScript script([&](QDialog &dialog) {
        auto &stock = static_cast<TFrOpeningStock &>(dialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Stock Barang"));
        // Four columns per row: year, month, code and warehouse.
        QCOMPARE(rowsOf(stock.wwDBGrid1, 4), (QStringList{"2024 1 B1 A", "2024 1 B1 B"}));
        // Quantity and Simpan stay disabled until "&Ubah Stock " takes a row.
        QVERIFY(!stock.QntAwl->isEnabled() && !stock.Button1->isEnabled());
        QCOMPARE(dialog.focusWidget(), stock.wwDBGrid1->table());
        key(stock.wwDBGrid1->table(), Qt::Key_Return);   // "&Ubah Stock " on A
        QCOMPARE(dialog.focusWidget(), stock.QntAwl);
        // The quantity field shows A's opening quantity.
        QCOMPARE(stock.QntAwl->value(), d(q.constData()));
        stock.wwDBGrid1->table()->setFocus();
        // The grid moves to B while A's quantity is being edited.
        key(stock.wwDBGrid1->table(), Qt::Key_Down);
        QCOMPARE(stock.Entry.Rows.fieldByName("KodeGdg").asString(), QStringLiteral("B"));
        stock.QntAwl->setFocus();
        typeOver(stock.QntAwl, typed);
        // Alt+S stores the taken row A even though the grid stands on B.
        alt(stock.QntAwl, 'S');
        QVERIFY(!stock.Button1->isEnabled());
        QCOMPARE(dialog.focusWidget(), stock.wwDBGrid1->table());
        // Saving neither adds nor removes a grid row.
        QCOMPARE(stock.Entry.Rows.recordCount(), 2);
        key(stock.wwDBGrid1->table(), Qt::Key_Escape);
    });
    // Alt+S on the list is Set Qnt, allowed because init works in January.
    alt(w->Cari, 'S');
    QCOMPARE(script.shown(), 1);
    QCOMPARE(recorder().texts(), QStringList{});
    const QByteArray nq = newQnt.toLatin1(), nv = newValue.toLatin1();
    QCOMPARE(basicFigure("B1", "QntAwl", 1, 2024, "A"), d(nq.constData()));
    QCOMPARE(basicFigure("B1", "HrgAwl", 1, 2024, "A"), d(nv.constData()));
    // Warehouse B keeps its 4 and 400.
    QCOMPARE(basicFigure("B1", "QntAwl", 1, 2024, "B"), Decimal(4));
    QCOMPARE(basicFigure("B1", "HrgAwl", 1, 2024, "B"), Decimal(400));
    leave(w);
}

QTEST_MAIN(TstItemWindows)
#include "tst_itemwindows.moc"

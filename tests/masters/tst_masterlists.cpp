// The master list windows and their input dialogs, driven as a user drives them: search, sort,
// keys from the search box, Tambah/Koreksi/Hapus with their messages, leaving, and the list report.
#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/procedures/MasterProcedures.h"
#include "lookup/FrmBrows.h"
#include "masters/FrmMasterList.h"
#include "masters/FrmSubGroup.h"
#include "masters/FrmSubMaster.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumEdit.h"
#include "shell/frmPreview.h"
#include "support/DialogScript.h"
#include "support/MessageRecorder.h"
#include "support/ProgramWindow.h"
#include "support/TestDb.h"
#include "support/TestSql.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QtTest>


// Registers MasterId with Qt's meta-type system so QTest::addColumn<MasterId> and QFETCH can carry
// it in data-driven rows.
Q_DECLARE_METATYPE(MasterId)

namespace {

using TestSql::exec;
using TestSql::open;

// Seeds four customers C01 to C04 with the same phone, fax, NPWP, credit term 30 and credit limit
// 5,000,000, so later tests can check those fixed values. Names and cities differ to give distinct
// sort and search results. For example, Solo appears twice, so a city search for "sol" returns C01
// and C03.
void addCustomers()
{
    // Each row is code, name, address and city in that order, matching placeholders :0 to :3.
    const QList<QStringList> rows{{"C01", "Abadi Jaya", "Jl. Mawar 1", "Solo"},
                                  {"C02", "Toko Sentosa", "Jl. Melati 2", "Semarang"},
                                  {"C03", "CV Kabar", "Jl. Kenanga 3", "Solo"},
                                  {"C04", "Maju Terus", "Jl. Anggrek 4", "Klaten"}};
    // The values are bound in order to :0 through :4. The credit limit goes in as a Decimal rather
    // than as one of the row's strings.
    for (const QStringList &r : rows) {
        exec("INSERT INTO dbCustomer (KodeCust,NamaCust,Alamat,Kota,Telpon,Fax,NPWP,JatuhTempo,Plafond) "
             "VALUES (:0,:1,:2,:3,'0271-1','0271-2','01.2',30,:4)",
             {r[0], r[1], r[2], r[3], QVariant::fromValue(Decimal(5000000))});
    }
}

// Reads column 0 of every row the grid's model shows. The result follows the grid's current filter
// and sort order, not everything in the table.
QStringList codes(const TFrMasterList &w)
{
    // Collects the codes in display order.
    QStringList out;
    // The grid's table model is what the user sees, so checks here match the screen.
    const QAbstractItemModel *m = w.wwDBGrid1->table()->model();
    for (int r = 0; r < m->rowCount(); ++r) { out << m->index(r, 0).data().toString(); }
    return out;
}

// Reads the code field named by the window's kind from QuList's current record. This is the
// dataset cursor, which tests check alongside the grid's current row.
QString currentCode(const TFrMasterList &w)
{
    return w.QuList.fieldByName(w.kind().list.codeField).asString();
}

// One key press and release on the widget, the way a user types a single key.
void press(QWidget *w, Qt::Key key) { QTest::keyClick(w, key); }

using ListWindow = ProgramChild<TFrMasterList>;

// The list window of `id` as its menu command opens it.
ListWindow openList(MasterId id) { return openInProgram<TFrMasterList>(masterKind(id).menuNumber); }

// Closes a list window, answering its leave question with Yes.
void leave(const ListWindow &w)
{
    // The Yes answer is queued before close() so the leave question asked while closing takes it.
    recorder().answer(Messages::Yes);
    w->close();
}

} // namespace

// Data-driven Qt Test suite. Because initTestCase_data supplies global data, Qt runs every test
// once for each global row added there.
class TstMasterLists : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    // Gives each test a fresh database holding the firm name and the four seeded customers.
    void init()
    {
        // When the fresh database cannot be had, seeding is skipped.
        if (!TestDb::fresh()) { return; }
        // MyKoneksi[0] is the firm name that the report tests look for in the printed text.
        MyKoneksi[0] = QStringLiteral("PT Maju Jaya");
        addCustomers();
    }
    // Fails a test that leaves any window open. This is why most tests end with leave(w).
    void cleanup() { QVERIFY(noWindowLeft()); }
    // Releases the test database once, after every test has run.
    void cleanupTestCase() { TestDb::release(); }

    // Each _data function fills the rows that the test of the same name reads with QFETCH.
    void opensWithItsColumnsAndSearchLabel_data();
    void opensWithItsColumnsAndSearchLabel();
    void searchAndClear_data();
    void searchAndClear();
    void titleClickThenSearchOnThatColumn();
    void sortDirectionAlternatesPerKind();
    void keysFromTheSearchBox();
    void deleteAsksAndKeepsOnNo();
    void deleteRefusedForCustomerWithSale();
    void deleteRereadsInCodeOrder();
    void emptyListMessages_data();
    void emptyListMessages();
    void leavingAsks_data();
    void leavingAsks();

    void koreksiStandsOnTheEditedRow();
    void codeFieldChecks_data();
    void codeFieldChecks();
    void addModeStaysOpenAndClears();
    void ambilDataCopiesAllButTheCode();
    void groupAmbilDataAndCancel();
    void controllerKeepsItsHiddenFields();

    void printsOnlyTheFilteredRows();
    void reportLayouts_data();
    void reportLayouts();
};

// ---- list ------------------------------------------------------------------------------------

void TstMasterLists::opensWithItsColumnsAndSearchLabel_data()
{
    // One row per master kind. The caption is the window title and the label is the search prompt.
    QTest::addColumn<MasterId>("id");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("label");
    // The label names the search column in the spelling each kind uses, such as NAMACUST,
    // NAMAController or Kode. Because of this, the comparisons are exact.
    QTest::newRow("customers") << MasterId::Customer << "Customer" << "Cari Data Berdasarkan [ NAMACUST ]";
    QTest::newRow("suppliers") << MasterId::Supplier << "Supplier" << "Cari Data Berdasarkan [ NAMASUPP ]";
    QTest::newRow("controllers") << MasterId::Controller << "Controller" << "Cari Data Berdasarkan [ NAMAController ]";
    QTest::newRow("groups") << MasterId::Group << "Group" << "Cari Data Berdasarkan [ Kode ]";
    QTest::newRow("sub-groups") << MasterId::SubGroup << "Sub Group" << "Cari Data Berdasarkan [ KODE ]";
}

// A freshly opened list puts focus in the search box Cari and sets EntryMode to 1. It also writes
// "Record " under the code column and the record count under the name column of the grid footer.
void TstMasterLists::opensWithItsColumnsAndSearchLabel()
{
    QFETCH(MasterId, id);
    QFETCH(QString, caption);
    QFETCH(QString, label);
    const ListWindow w = openList(id);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->Label3->text(), label);
    QCOMPARE(w->focusWidget(), w->Cari);
    QCOMPARE(w->EntryMode, 1);
    QCOMPARE(w->wwDBGrid1->footerText(w->kind().list.codeField), QStringLiteral("Record "));
    // The footer count must equal QuList's record count.
    QCOMPARE(w->wwDBGrid1->footerText(w->kind().list.nameField), QString::number(w->QuList.recordCount()));
    leave(w);
}

void TstMasterLists::searchAndClear_data()
{
    // typed is what goes into the search box; rows are the codes the grid must then show, in
    // order.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("rows");
    // "ab" is found in Abadi Jaya and CV Kabar, regardless of case.
    QTest::newRow("ab finds names that contain it, any case") << "ab" << QStringList{"C01", "C03"};
    // A single quote must be searched literally. No name contains one, so the grid is empty.
    QTest::newRow("a quote is searched as a quote") << "'" << QStringList{};
    QTest::newRow("nothing matches") << "zz" << QStringList{};
}

void TstMasterLists::searchAndClear()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, rows);
    const ListWindow w = openList(MasterId::Customer);
    // Down first moves the cursor off row 0. The later check that clearing lands on C01 at row 0
    // then proves the clear resets the position.
    press(w->Cari, Qt::Key_Down);
    QTest::keyClicks(w->Cari, typed);
    QCOMPARE(codes(*w), rows);
    // The footer count is compared against the number of expected rows: 2, 0 and 0 for the three
    // cases.
    QCOMPARE(w->wwDBGrid1->footerText("NamaCust"), QString::number(rows.size()));   // the count follows the filter
    // Clearing the box brings back all four rows in code order.
    w->Cari->clear();
    QCOMPARE(codes(*w), (QStringList{"C01", "C02", "C03", "C04"}));
    QCOMPARE(currentCode(*w), QStringLiteral("C01"));
    QCOMPARE(w->wwDBGrid1->currentRow(), 0);
    QCOMPARE(w->wwDBGrid1->footerText("NamaCust"), QStringLiteral("4"));
    leave(w);
}

// Clicking a column title makes that column the search column. Here the label switches to KOTA and
// focus returns to Cari, so typing "sol" filters by city.
void TstMasterLists::titleClickThenSearchOnThatColumn()
{
    const ListWindow w = openList(MasterId::Customer);
    // The window must be exposed so the header's section positions are real when the mouse clicks.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QHeaderView *header = w->wwDBGrid1->table()->horizontalHeader();
    // The click lands at x = the left edge of section 3 (the city column) + 4 and y = 5, which is
    // inside that header cell.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(3) + 4, 5));
    QCOMPARE(w->Label3->text(), QStringLiteral("Cari Data Berdasarkan [ KOTA ]"));
    QCOMPARE(w->focusWidget(), w->Cari);
    QTest::keyClicks(w->Cari, "sol");
    // Only the two Solo customers, C01 and C03, match "sol".
    QCOMPARE(codes(*w), (QStringList{"C01", "C03"}));
    leave(w);
}

// Each title click flips the sort direction. The direction is kept per master kind, not per
// window.
void TstMasterLists::sortDirectionAlternatesPerKind()
{
    const ListWindow w = openList(MasterId::Customer);
    // The titleClicked signal is emitted directly, with the column index and field name, instead
    // of clicking the header.
    emit w->wwDBGrid1->titleClicked(1, "NAMACUST");   // first click: ascending
    // Ascending by name gives Abadi Jaya (C01), CV Kabar (C03), Maju Terus (C04) and Toko Sentosa
    // (C02).
    QCOMPARE(codes(*w), (QStringList{"C01", "C03", "C04", "C02"}));
    emit w->wwDBGrid1->titleClicked(3, "KOTA");       // the next click sorts the other way
    // Descending by city gives Solo, Solo, Semarang, Klaten, so C04 in Klaten comes last.
    QCOMPARE(codes(*w).last(), QStringLiteral("C04"));
    // The sort string is the field name plus ASC or DESC.
    QCOMPARE(w->QuList.sort(), QStringLiteral("KOTA DESC"));
    QCOMPARE(w->Label3->text(), QStringLiteral("Cari Data Berdasarkan [ KOTA ]"));

    // Each kind has its own direction; the windows of one kind take turns with it, and opening one
    // starts it again from ascending.
    auto *other = w.program->open<TFrMasterList>(masterKind(MasterId::Supplier).menuNumber);
    // The supplier list's first click is ascending even though the customer kind's last click was
    // DESC.
    emit other->wwDBGrid1->titleClicked(1, "NAMASUPP");
    QCOMPARE(other->QuList.sort(), QStringLiteral("NAMASUPP ASC"));
    // After KOTA DESC, the customer kind's next click gives ASC.
    emit w->wwDBGrid1->titleClicked(1, "NAMACUST");
    QCOMPARE(w->QuList.sort(), QStringLiteral("NAMACUST ASC"));
    // A second customer window is a separate instance, not the first one brought forward.
    auto *second = w.program->open<TFrMasterList>(masterKind(MasterId::Customer).menuNumber);
    QVERIFY(second && second != w.get());
    // After the second window opened, w's click starts again from ascending.
    emit w->wwDBGrid1->titleClicked(1, "NAMACUST");
    QCOMPARE(w->QuList.sort(), QStringLiteral("NAMACUST ASC"));
    emit second->wwDBGrid1->titleClicked(1, "NAMACUST");
    QCOMPARE(second->QuList.sort(), QStringLiteral("NAMACUST DESC"));   // w's click made the next DESC
}

// Down twice from C01 lands on C03, and PageUp returns to C01 with focus still in Cari. Insert
// then opens the add dialog, leaving EntryMode at 1. Return opens the edit dialog, which sets
// EntryMode to 0.
void TstMasterLists::keysFromTheSearchBox()
{
    const ListWindow w = openList(MasterId::Customer);
    press(w->Cari, Qt::Key_Down);
    press(w->Cari, Qt::Key_Down);
    QCOMPARE(currentCode(*w), QStringLiteral("C03"));
    press(w->Cari, Qt::Key_PageUp);
    QCOMPARE(currentCode(*w), QStringLiteral("C01"));
    QCOMPARE(w->focusWidget(), w->Cari);

    int shown = 0;
    // The script handles each dialog shown by pressing Escape on its focused widget, so both
    // dialogs close without saving. script.shown() counts them.
    DialogScript script([&](QDialog &d) { ++shown; QTest::keyClick(d.focusWidget(), Qt::Key_Escape); });
    press(w->Cari, Qt::Key_Insert);
    QCOMPARE(script.shown(), 1);
    QCOMPARE(w->EntryMode, 1);
    press(w->Cari, Qt::Key_Return);
    QCOMPARE(script.shown(), 2);
    QCOMPARE(w->EntryMode, 0);
    QCOMPARE(w->focusWidget(), w->Cari);
    leave(w);
}

// Delete asks a Warning question with No as the default, naming the code and name of the current
// row. Answering No keeps all four rows and leaves focus in Cari.
void TstMasterLists::deleteAsksAndKeepsOnNo()
{
    const ListWindow w = openList(MasterId::Customer);
    // Down moves to C02, so the question names Toko Sentosa.
    press(w->Cari, Qt::Key_Down);
    // The No answer is queued before the Delete key so the confirmation takes it.
    recorder().answer(Messages::No);
    press(w->Cari, Qt::Key_Delete);
    QCOMPARE(recorder().messages().size(), 1);
    const Messages::Message m = recorder().messages().first();
    QCOMPARE(m.text, QStringLiteral("Anda yakin NO C02 dan Nama Toko Sentosa dihapus ?"));
    QCOMPARE(m.title, QStringLiteral("Peringatan"));
    QCOMPARE(m.icon, Messages::Icon::Warning);
    QCOMPARE(m.defaultButton, Messages::No);
    QCOMPARE(w->QuList.recordCount(), 4);
    QCOMPARE(w->focusWidget(), w->Cari);
    leave(w);
}

// A sale referencing the customer makes its deletion fail. The list then shows its own message
// followed by the procedure's reason, and both the grid and the table keep C02.
void TstMasterLists::deleteRefusedForCustomerWithSale()
{
    // The sale points at C02 through KodeCust, which is what blocks the delete.
    exec("INSERT INTO dbJual (NoBukti,Tanggal,KodeCust) VALUES ('PNJ-1',:0,'C02')", {QDateTime(QDate(2024, 3, 1), QTime())});
    const ListWindow w = openList(MasterId::Customer);
    // locate moves QuList's cursor to C02, and showCurrent brings the grid to that record before
    // the delete button acts.
    QVERIFY(w->QuList.locate("KodeCust", "C02"));
    w->wwDBGrid1->showCurrent();
    recorder().answer(Messages::Yes);
    // SpeedButton3 is the delete command. Yes is answered so the delete is actually attempted.
    w->SpeedButton3->click();
    // The list's own message, then the procedure's reason.
    QCOMPARE(recorder().last(), QStringLiteral("Proses Gagal !, Customer Berkaitan dengan transaksi\nKode C02 masih dipakai di dbJual"));
    QCOMPARE(codes(*w), (QStringList{"C01", "C02", "C03", "C04"}));
    // The row is still in the table, not only in the grid.
    QCOMPARE(open("SELECT * FROM dbCustomer WHERE KodeCust='C02'").recordCount(), 1);
    leave(w);
}

// After a name sort, a delete rereads the list in code order. The result is C01, C02, C04, not the
// name order C01, C04, C02.
void TstMasterLists::deleteRereadsInCodeOrder()
{
    const ListWindow w = openList(MasterId::Customer);
    emit w->wwDBGrid1->titleClicked(1, "NAMACUST");
    // Only the dataset cursor is moved here, and the delete acts on that record.
    QVERIFY(w->QuList.locate("KodeCust", "C03"));
    recorder().answer(Messages::Yes);
    press(w->Cari, Qt::Key_Delete);
    QCOMPARE(codes(*w), (QStringList{"C01", "C02", "C04"}));
    QCOMPARE(w->wwDBGrid1->footerText("NamaCust"), QStringLiteral("3"));
    // The deleted row is gone from the table as well as from the grid.
    QVERIFY(open("SELECT * FROM dbCustomer WHERE KodeCust='C03'").isEmpty());
    leave(w);
}

void TstMasterLists::emptyListMessages_data()
{
    // Customers are left out because init seeds them. Every other kind starts empty.
    QTest::addColumn<MasterId>("id");
    QTest::addColumn<QString>("message");
    QTest::newRow("suppliers") << MasterId::Supplier << "Data Supplier Kosong !";
    QTest::newRow("controllers") << MasterId::Controller << "Data Controller Kosong !";
    QTest::newRow("groups") << MasterId::Group << "Data Group Kosong !";
    QTest::newRow("sub-groups") << MasterId::SubGroup << "Data Sub Group Kosong !";
}

// With no rows, the edit button shows the kind's empty-data message and opens no dialog. The
// delete button shows "Tabel Kosong" under the title "Informasi".
void TstMasterLists::emptyListMessages()
{
    QFETCH(MasterId, id);
    QFETCH(QString, message);
    const ListWindow w = openList(id);
    // A script that does nothing but count dialogs, to prove none is opened.
    DialogScript script([](QDialog &) {});
    w->SpeedButton2->click();
    // The empty-data message must be the only message recorded so far.
    QCOMPARE(recorder().texts(), QStringList{message});
    QCOMPARE(script.shown(), 0);
    w->SpeedButton3->click();
    QCOMPARE(recorder().messages().last().text, QStringLiteral("Tabel Kosong"));
    QCOMPARE(recorder().messages().last().title, QStringLiteral("Informasi"));
    leave(w);
}

void TstMasterLists::leavingAsks_data()
{
    QTest::addColumn<QString>("how");
    // Each row names one way of leaving, which leaveBy below turns into a key press, button click
    // or frame close.
    for (const char *how : {"Escape", "Keluar", "the close box", "Ctrl+F4"}) { QTest::newRow(how) << QString(how); }
}

// However the user leaves, the list asks first: No keeps it in its frame, Yes closes both.
void TstMasterLists::leavingAsks()
{
    QFETCH(QString, how);
    // The group list is used and holds no rows.
    const ListWindow list = openList(MasterId::Group);
    // QPointer turns null once the object is deleted, which the Yes part waits for.
    QPointer<TFrMasterList> w = list.get();
    // The MDI frame around the list window, closed directly in the close-box case.
    QPointer<QMdiSubWindow> frame = list.program->frameOf(w);
    const auto leaveBy = [&] {
        if (how == u"Escape") {
            press(w->Cari, Qt::Key_Escape);
        } else if (how == u"Keluar") {
            w->SpeedButton5->click();
        } else if (how == u"the close box") {
            frame->close();
        } else {
            // Ctrl+F4 goes to whichever widget has focus, as a real key press would.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        }
    };
    recorder().answer(Messages::No);
    leaveBy();
    // The short wait gives any queued close a chance to run before checking that the window
    // survived the No.
    QTest::qWait(50);
    QVERIFY(w && w->isVisible() && frame && frame->isVisible());
    QCOMPARE(recorder().messages().size(), 1);
    const Messages::Message m = recorder().messages().first();
    QCOMPARE(m.text, QStringLiteral("Anda yakin keluar Modul ?"));
    QCOMPARE(m.title, QStringLiteral("Keluar Modul"));
    QCOMPARE(m.icon, Messages::Icon::Stop);
    QCOMPARE(m.defaultButton, Messages::No);
    // After a No, focus goes back to the search box.
    QCOMPARE(w->focusWidget(), w->Cari);

    recorder().answer(Messages::Yes);
    leaveBy();
    // QTRY_VERIFY polls until the window and its frame are deleted.
    QTRY_VERIFY(!w);
    QTRY_VERIFY(!frame);
    // One question per attempt, so two in all.
    QCOMPARE(recorder().messages().size(), 2);
    QCOMPARE(list.program->openWindows(), 0);
}

// ---- input dialogs ---------------------------------------------------------------------------

void TstMasterLists::koreksiStandsOnTheEditedRow()
{
    // The row is picked the same way as in the refused-delete test before the edit button is
    // pressed.
    const ListWindow w = openList(MasterId::Customer);
    QVERIFY(w->QuList.locate("KodeCust", "C03"));
    w->wwDBGrid1->showCurrent();
    // In edit mode, the dialog is titled Koreksi Data and the code field is disabled and filled.
    // The other fields are loaded from the row, and focus starts on the name.
    DialogScript script([&](QDialog &d) {
        auto &sub = static_cast<TFrSubMaster &>(d);
        QCOMPARE(d.windowTitle(), QStringLiteral("Koreksi Data"));
        QVERIFY(!sub.KodeSupp->isEnabled());
        QCOMPARE(sub.KodeSupp->text(), QStringLiteral("C03"));
        QCOMPARE(sub.kota->text(), QStringLiteral("Solo"));
        // The credit term and credit limit come back as the seeded 30 and 5,000,000.
        QCOMPARE(sub.JatuhTempo->value(), Decimal(30));
        QCOMPARE(sub.Plafond->value(), Decimal(5000000));
        QCOMPARE(d.focusWidget(), sub.NamaSupp);
        // If the list were ordered by name, the new name would move this row to the top. Row 2
        // afterwards shows the list stays in code order on C03.
        sub.NamaSupp->setText("AAA Kabar Baru");
        sub.BitBtn1->click();
    });
    w->SpeedButton2->click();
    // SavedCode holds the edited code after the dialog closes.
    QCOMPARE(w->SavedCode, QStringLiteral("C03"));
    QCOMPARE(currentCode(*w), QStringLiteral("C03"));
    QCOMPARE(w->wwDBGrid1->currentRow(), 2);
    QCOMPARE(w->SpList.param(PartnerParam::Toleransi).value<Decimal>(), Decimal(0));   // the hidden tolerance
    const Query row = open("SELECT * FROM dbCustomer WHERE KodeCust='C03'");
    QCOMPARE(row.fieldByName("NamaCust").asString(), QStringLiteral("AAA Kabar Baru"));
    // Fields the dialog did not touch keep their stored values.
    QCOMPARE(row.fieldByName("NPWP").asString(), QStringLiteral("01.2"));
    QCOMPARE(row.fieldByName("Plafond").asDecimal(), Decimal(5000000));
    leave(w);
}

void TstMasterLists::codeFieldChecks_data()
{
    // typed goes into the code field, shown is what the field must display, and message is the one
    // expected message, or empty for none.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    QTest::newRow("abc shows ABC and is free") << "abc" << "ABC" << "";
    QTest::newRow("empty code") << "" << "" << "Data Tidak Boleh Kosong !";
    // An existing code is found even when typed in lower case, because it is upper-cased first.
    QTest::newRow("existing code typed in lower case") << "c02" << "C02" << "Data Sudah Ada !";
}

// In add mode, focus starts on the code field, and Tab triggers the check. With no message, focus
// moves to the name. Otherwise it stays on the code. Escape then cancels, so there are still four
// records.
void TstMasterLists::codeFieldChecks()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    const ListWindow w = openList(MasterId::Customer);
    DialogScript script([&](QDialog &d) {
        auto &sub = static_cast<TFrSubMaster &>(d);
        QCOMPARE(d.focusWidget(), sub.KodeSupp);
        QTest::keyClicks(sub.KodeSupp, typed);
        QCOMPARE(sub.KodeSupp->text(), shown);
        QTest::keyClick(sub.KodeSupp, Qt::Key_Tab);
        // QTRY_COMPARE polls, so the check may complete after the Tab is processed.
        QTRY_COMPARE(recorder().texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QTRY_COMPARE(d.focusWidget(), message.isEmpty() ? sub.NamaSupp : sub.KodeSupp);
        QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
    });
    w->SpeedButton1->click();
    QCOMPARE(script.shown(), 1);
    QCOMPARE(w->QuList.recordCount(), 4);
    leave(w);
}

// In add mode, Simpan saves and the dialog stays open with every field cleared and focus back on
// the code. Meanwhile, the list behind moves to the new row.
void TstMasterLists::addModeStaysOpenAndClears()
{
    const ListWindow w = openList(MasterId::Customer);
    DialogScript script([&](QDialog &d) {
        auto &sub = static_cast<TFrSubMaster &>(d);
        QCOMPARE(d.windowTitle(), QStringLiteral("Tambah Data"));
        // Each Return moves focus on, through code, name, address, city, phone and fax.
        for (const char *text : {"b05", "Bintang", "Jl. Baru", "Kudus", "0291", "0292"}) {
            QTest::keyClicks(d.focusWidget(), QLatin1String(text));
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        }
        QTest::keyClicks(d.focusWidget(), "45");           // credit term
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        // The comma is the decimal separator here, so 1500000,5 is stored as 1500000.5.
        QTest::keyClicks(d.focusWidget(), "1500000,5");    // credit limit
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        QTest::keyClicks(d.focusWidget(), "09.876");       // tax number
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        // Six Returns pass the empty tax identity fields and reach Simpan (BitBtn1).
        for (int taxField = 0; taxField < 6; ++taxField) { // the tax identity as it starts: none yet
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        }
        QCOMPARE(d.focusWidget(), sub.BitBtn1);
        QTest::keyClick(d.focusWidget(), Qt::Key_Return); // Simpan
        // After Simpan the add dialog is still shown, ready for the next record.
        QVERIFY(d.isVisible());
        QCOMPARE(currentCode(*w), QStringLiteral("B05"));   // the list behind stands on the new row
        // B05 sorts before C01 in code order, so the new row is row 0.
        QCOMPARE(w->wwDBGrid1->currentRow(), 0);
        for (QLineEdit *e : {sub.KodeSupp, sub.NamaSupp, sub.Alamat, sub.kota, sub.telpon, sub.Fax, sub.npwp}) {
            QVERIFY(e->text().isEmpty());
        }
        QCOMPARE(sub.Plafond->value(), Decimal(0));
        QCOMPARE(sub.JatuhTempo->value(), Decimal(0));
        QTRY_COMPARE(d.focusWidget(), sub.KodeSupp);
        QTest::keyClick(sub.KodeSupp, Qt::Key_Escape);
    });
    w->SpeedButton1->click();
    // A valid add produces no message at all.
    QCOMPARE(recorder().texts(), QStringList{});
    const Query row = open("SELECT * FROM dbCustomer WHERE KodeCust='B05'");
    QCOMPARE(row.fieldByName("KodeCust").asString(), QStringLiteral("B05"));
    QCOMPARE(row.fieldByName("Kota").asString(), QStringLiteral("Kudus"));
    QCOMPARE(row.fieldByName("Fax").asString(), QStringLiteral("0292"));
    QCOMPARE(row.fieldByName("JatuhTempo").asInteger(), 45);
    // Decimal::fromString takes a dot, unlike the comma typed in the dialog.
    QCOMPARE(row.fieldByName("Plafond").asDecimal(), Decimal::fromString("1500000.5"));
    QCOMPARE(row.fieldByName("NPWP").asString(), QStringLiteral("09.876"));
    // The footer count now includes the new customer.
    QCOMPARE(w->wwDBGrid1->footerText("NamaCust"), QStringLiteral("5"));
    leave(w);
}

// In the add dialog, SpeedButton1 opens a lookup. The picked customer's data is copied into every
// field except the code, which keeps the typed N01. Two dialogs are shown: the add dialog and the
// lookup.
void TstMasterLists::ambilDataCopiesAllButTheCode()
{
    const ListWindow w = openList(MasterId::Customer);
    DialogScript script([&](QDialog &d) {
        if (auto *lookup = qobject_cast<TFrBrows *>(&d)) {   // the lookup: pick the second customer
            // The dialog sets the global BrowsMode before opening the lookup, and the test pins
            // its value.
            QCOMPARE(BrowsMode, 704);
            // Down then Return picks the row after the first one, which is C02 (Toko Sentosa).
            QTest::keyClick(lookup->EditBrows, Qt::Key_Down);
            QTest::keyClick(lookup->EditBrows, Qt::Key_Return);
            return;
        }
        auto &sub = static_cast<TFrSubMaster &>(d);
        QTest::keyClicks(sub.KodeSupp, "N01");
        sub.SpeedButton1->click();
        QCOMPARE(sub.KodeSupp->text(), QStringLiteral("N01"));
        QCOMPARE(sub.NamaSupp->text(), QStringLiteral("Toko Sentosa"));
        QCOMPARE(sub.Alamat->text(), QStringLiteral("Jl. Melati 2"));
        QCOMPARE(sub.kota->text(), QStringLiteral("Semarang"));
        QCOMPARE(sub.telpon->text(), QStringLiteral("0271-1"));
        QCOMPARE(sub.Fax->text(), QStringLiteral("0271-2"));
        QCOMPARE(sub.JatuhTempo->value(), Decimal(30));
        QCOMPARE(sub.Plafond->value(), Decimal(5000000));
        QCOMPARE(sub.npwp->text(), QStringLiteral("01.2"));
        QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
    });
    w->SpeedButton1->click();
    QCOMPARE(script.shown(), 2);
    leave(w);
}

// The group lookup is opened twice from the group dialog. Escape first leaves the name as typed,
// then Return copies the picked group's name. This makes three dialogs in all.
void TstMasterLists::groupAmbilDataAndCancel()
{
    exec("INSERT INTO dbGroup (KodeGrp,NamaGrp) VALUES ('G1','Logam'),('G2','Kayu')");
    const ListWindow w = openList(MasterId::Group);
    bool cancel = true;
    DialogScript script([&](QDialog &d) {
        if (auto *lookup = qobject_cast<TFrBrows *>(&d)) {
            // The group lookup runs with its own BrowsMode, different from the customer lookup's.
            QCOMPARE(BrowsMode, 702);
            QTest::keyClick(lookup->EditBrows, Qt::Key_Down);
            QTest::keyClick(lookup->EditBrows, cancel ? Qt::Key_Escape : Qt::Key_Return);
            return;
        }
        auto *sub = qobject_cast<TFrSubGroup *>(&d);
        QVERIFY(sub);
        // KodeGrp and KodeSupp point to the same widget in the group dialog.
        QCOMPARE(sub->KodeGrp, sub->KodeSupp);
        sub->NamaGrp->setText("lama");
        sub->SpeedButton1->click();
        QCOMPARE(sub->NamaGrp->text(), QStringLiteral("lama"));   // cancelled: nothing changes
        // Flipping cancel before the second click makes the lookup take the row.
        cancel = false;
        sub->SpeedButton1->click();
        QCOMPARE(sub->NamaGrp->text(), QStringLiteral("Kayu"));
        // The code field stays empty, because the pick fills only the name.
        QVERIFY(sub->KodeGrp->text().isEmpty());
        QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
    });
    w->SpeedButton1->click();
    QCOMPARE(script.shown(), 3);
    leave(w);
}

// The controller dialog hides the address and the lookup button. An edit of the name must keep the
// address and fax already stored.
void TstMasterLists::controllerKeepsItsHiddenFields()
{
    exec("INSERT INTO dbController (KodeController,NamaController,Alamat,Kota,Telpon,Fax) "
         "VALUES ('K1','Budi','Jl. Lama','Solo','1','2')");
    const ListWindow w = openList(MasterId::Controller);
    DialogScript script([&](QDialog &d) {
        auto &sub = static_cast<TFrSubMaster &>(d);
        // Hidden fields are still loaded and saved back, which the row checks below prove.
        QVERIFY(!sub.Alamat->isVisible());
        QVERIFY(!sub.SpeedButton1->isVisible());
        sub.NamaSupp->setText("Budi Santoso");
        sub.BitBtn1->click();
    });
    w->SpeedButton2->click();
    const Query row = open("SELECT * FROM dbController WHERE KodeController='K1'");
    QCOMPARE(row.fieldByName("NamaController").asString(), QStringLiteral("Budi Santoso"));
    QCOMPARE(row.fieldByName("Alamat").asString(), QStringLiteral("Jl. Lama"));
    QCOMPARE(row.fieldByName("Fax").asString(), QStringLiteral("2"));
    leave(w);
}

// ---- report ----------------------------------------------------------------------------------

namespace {
// Collects the text items of every page in page order, skipping other item kinds, so tests can
// look for strings printed anywhere.
QStringList pageTexts(const QList<report::ReportPage> &pages)
{
    QStringList texts;
    for (const report::ReportPage &p : pages) {
        for (const report::PageItem &item : p.items) {
            if (item.kind == report::PageItem::Kind::Text) { texts << item.text; }
        }
    }
    return texts;
}
} // namespace

// The report prints only the rows the search left in the grid: C01 and C03 for "ab", with neither
// C02 nor C04.
void TstMasterLists::printsOnlyTheFilteredRows()
{
    const ListWindow w = openList(MasterId::Customer);
    QTest::keyClicks(w->Cari, "ab");
    QList<report::ReportPage> pages;
    DialogScript script([&](QDialog &d) {
        auto *preview = qobject_cast<TfmPreview *>(&d);
        QVERIFY(preview);
        // QTRY_VERIFY polls until the preview has at least one page and has finished generating,
        // before its pages are copied.
        QTRY_VERIFY(preview->pageCount() > 0 && !preview->isGenerating());
        pages = preview->pages();
        // Rejecting closes the preview so the click on SpeedButton4 returns.
        d.reject();
    });
    w->SpeedButton4->click();
    QCOMPARE(pages.size(), 1);
    const QStringList texts = pageTexts(pages);
    // The firm name comes from init's MyKoneksi[0].
    QVERIFY(texts.contains("PT Maju Jaya"));
    QVERIFY(texts.contains("LAPORAN MASTER CUSTOMER"));
    QVERIFY(texts.contains("C01"));
    QVERIFY(texts.contains("CV Kabar"));
    QVERIFY(!texts.contains("C02"));
    QVERIFY(!texts.contains("C04"));
    QVERIFY(!texts.contains("01.2"));   // the tax number is not printed
    leave(w);
}

void TstMasterLists::reportLayouts_data()
{
    QTest::addColumn<MasterId>("id");
    // Paper sizes are in millimetres: A4 landscape, A4 portrait, and 215.9 by 279.4, which is US
    // Letter.
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("headings");
    QTest::newRow("customers") << MasterId::Customer << QSizeF(297, 210) << "LAPORAN MASTER CUSTOMER"
                               << QStringList{"KODE", "NAMA CUSTOMER", "ALAMAT", "KOTA", "TELPON", "FAX", "Tanggal Cetak", "Halaman"};
    QTest::newRow("suppliers") << MasterId::Supplier << QSizeF(297, 210) << "LAPORAN MASTER SUPPLIER"
                               << QStringList{"KODE", "NAMA SUPPLIER", "FAX", "Halaman"};
    QTest::newRow("controllers") << MasterId::Controller << QSizeF(210, 297) << "LAPORAN MASTER CONTROLLER"
                                 << QStringList{"KODE", "NAMA CONTROLLER", "Tanggal Cetak"};
    QTest::newRow("groups") << MasterId::Group << QSizeF(215.9, 279.4) << "LAPORAN MASTER GROUP"
                            << QStringList{"KODE", "NAMA GROUP", "Tanggal Cetak :"};
    QTest::newRow("sub-groups") << MasterId::SubGroup << QSizeF(215.9, 279.4) << "LAPORAN MASTER SUB GROUP"
                                << QStringList{"KODE", "NAMA SUB GROUP", "Tanggal Cetak :"};
}

// One row is seeded in each of the other tables so every kind has a record to print. Customers
// come from init.
void TstMasterLists::reportLayouts()
{
    QFETCH(MasterId, id);
    QFETCH(QSizeF, paper);
    QFETCH(QString, title);
    QFETCH(QStringList, headings);
    exec("INSERT INTO dbSupplier (KodeSupp,NamaSupp) VALUES ('S1','PT Besi')");
    exec("INSERT INTO dbController (KodeController,NamaController) VALUES ('K1','Budi')");
    exec("INSERT INTO dbGroup (KodeGrp,NamaGrp) VALUES ('G1','Logam')");
    exec("INSERT INTO dbSubGroup (KodeSubGrp,NamaSubGrp) VALUES ('S1','Baut')");
    const ListWindow w = openList(id);
    // Only groups and sub-groups are laid out without printing first.
    const bool firmAtShow = id == MasterId::Group || id == MasterId::SubGroup;
    if (!firmAtShow) {   // the partner lists take the firm name when printing
        // The preview Print() opens is rejected at once.
        DialogScript closePreview([](QDialog &d) { d.reject(); });
        w->Print();
    }
    // listReport().layout() builds the pages directly, without a preview.
    const QList<report::ReportPage> pages = w->listReport().layout();
    QCOMPARE(pages.size(), 1);
    // Width and height are compared separately against the expected paper in millimetres.
    QCOMPARE(pages.first().sizeMm.width(), paper.width());
    QCOMPARE(pages.first().sizeMm.height(), paper.height());
    const QStringList texts = pageTexts(pages);
    QVERIFY(texts.contains(title));
    QVERIFY(texts.contains("PT Maju Jaya"));
    for (const QString &h : headings) { QVERIFY2(texts.contains(h), qPrintable(h)); }
    // The value of QuList's second field on its current record must appear in the printed text.
    QVERIFY(texts.contains(w->QuList.field(1).asString()));
    leave(w);
}

// QTEST_MAIN supplies main() and runs the suite. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TstMasterLists)
#include "tst_masterlists.moc"

// The print windows driven as a user would: the packing list (add stays in the panel, edit goes
// back to its line, the sale quantity shown, no closing while the panel is open, "Proses Gagal !"),
// the tax-invoice list (working month only, search, sort with its caption) and its settings
// (digits only, Escape keeps what was stored).
#include "SalesFixture.h"
#include "data/prints/TaxInvoicePrint.h"
#include "lookup/FrmBrows.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumEdit.h"
#include "prints/FrmCetakPPN.h"
#include "prints/FrmPackingListJual.h"
#include "prints/FrmSubCetakPPN.h"
#include "trading/FrmDocument.h"
#include "support/DialogScript.h"
#include "support/MenuDialog.h"
#include "support/MessageRecorder.h"
#include "support/ProgramWindow.h"
#include "support/TestDb.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace SalesFixture;

namespace {

const QString Sale = QStringLiteral("0000001/03/QZ/2024");
constexpr int SalesCommand = 22;
constexpr int TaxInvoiceListCommand = 391;

void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The lookup answers OK on the first row of its list.
int acceptFirstRow(QDialog &d)
{
    if (!static_cast<TFrBrows &>(d).LoadMode()) { return int(QDialog::Rejected); }
    d.accept();
    return int(QDialog::Accepted);
}

// The packing list of `Sale` reached as a clerk reaches it: the sales window from the menu, the
// sale's running number typed over the proposed one and Enter, then "&Packing List".
int playPackingList(const std::function<void(TFrPackingListJual &)> &play)
{
    auto sales = openInProgram<TFrDocument>(SalesCommand);
    QTest::keyClick(sales->NOBUKTI, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(sales->NOBUKTI, Sale.left(7));
    QTest::keyClick(sales->NOBUKTI, Qt::Key_Return);
    return playDialog<TFrPackingListJual>([&] { sales->SpeedButton4->click(); }, play);
}

} // namespace

class TstPrintWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init()
    {
        if (!TestDb::fresh()) { return; }
        addPartiesAndItems();
    }
    void cleanup() { QVERIFY(noWindowLeft()); }
    void cleanupTestCase() { TestDb::release(); }

    void packingAddStaysEditReturnsToItsLine();
    void packingRefusalsAndFailures();
    void packingDeleteAsksFirst();
    void taxInvoiceListSearchAndSort();
    void taxSettingsDigitsOnlyAndEscapeKeeps();
};

void TstPrintWindows::packingAddStaysEditReturnsToItsLine()
{
    storeSale(Sale, "", "0", mixedLines());
    QCOMPARE(playPackingList([&](TFrPackingListJual &w) {
        QVERIFY(w.wwDBGrid1->table()->hasFocus());
        QTest::keyClick(w.wwDBGrid1->table(), Qt::Key_Insert);
        QVERIFY(w.panelShown());
        QVERIFY(!w.wwDBGrid1->isEnabled());
        {
            DialogScript lookup(DialogScript::Unshown, acceptFirstRow);
            w.BtBrowseNota->click();   // the sale's first line: J1, 3 sold
        }
        QCOMPARE(w.Kodebrgjadi->text(), QString("J1"));
        QCOMPARE(w.NamaBrg->text(), QString("[ Barang J1 ]\n[Maksimum Quantity = 3 ]"));
        typeInto(w.pack, "Karton");
        typeInto(w.qnt, "5");   // more than sold: the maximum is only shown
        typeInto(w.isi, "12");
        QCOMPARE(w.total->value(), Decimal(60));
        w.BtSimpan->click();
        QVERIFY(w.panelShown());   // ready for the next item
        QCOMPARE(w.NamaBrg->text(), QString("[...]"));
        QCOMPARE(w.qnt->value(), Decimal());
        w.JenisBrg->setCurrentText("Barang Dasar");
        {
            DialogScript lookup(DialogScript::Unshown, acceptFirstRow);
            w.BtBrowse->click();
        }
        QCOMPARE(w.Kodebrgjadi->text(), QString("B1"));
        typeInto(w.pack, "Plastik");
        typeInto(w.qnt, "1");
        typeInto(w.isi, "10");
        w.BtSimpan->click();
        QCOMPARE(packingLines(Sale), QStringList({"1 J1 Karton 5.00 12.00 60.00", "2 B1 Plastik 1.00 10.00 10.00"}));
        // The window does not close while the panel is open; Escape closes the panel.
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        QTest::keyClick(w.pack, Qt::Key_Escape);
        QVERIFY(!w.panelShown());
        QVERIFY(w.wwDBGrid1->table()->hasFocus());

        // Enter on the second line edits it; Simpan goes back to the grid on that line.
        QTest::keyClick(w.wwDBGrid1->table(), Qt::Key_Down);
        QCOMPARE(w.wwDBGrid1->currentRow(), 1);
        QTest::keyClick(w.wwDBGrid1->table(), Qt::Key_Return);
        QVERIFY(w.panelShown());
        QVERIFY(w.pack->hasFocus());
        QVERIFY(!w.BtBrowse->isEnabled());
        QCOMPARE(w.NamaBrg->text(), QString("[ Barang B1 ]\n[Maksimum Quantity = 10 ]"));
        typeInto(w.qnt, "4");
        w.BtSimpan->click();
        QVERIFY(!w.panelShown());
        QCOMPARE(w.wwDBGrid1->currentRow(), 1);
        QCOMPARE(packingLines(Sale), QStringList({"1 J1 Karton 5.00 12.00 60.00", "2 B1 Plastik 4.00 10.00 40.00"}));
        QVERIFY(recorder().texts().isEmpty());
        QTest::keyClick(w.wwDBGrid1->table(), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }), 1);
}

void TstPrintWindows::packingRefusalsAndFailures()
{
    // A sale not stored yet: the window opens, but no line can be added to it.
    QCOMPARE(playPackingList([&](TFrPackingListJual &w) {
        w.BtKoreksi->click();
        w.BtHapus->click();
        w.BtTambah->click();
        w.BtSimpan->click();   // no item chosen
        QVERIFY(w.panelShown());
        w.JenisBrg->setCurrentText("Barang Jadi");
        {
            DialogScript lookup(DialogScript::Unshown, acceptFirstRow);
            w.BtBrowse->click();
        }
        typeInto(w.qnt, "1");
        w.BtSimpan->click();
        QCOMPARE(recorder().texts(), QStringList({"Tidak Ada Data yang Dikoreksi...", "Data Kosong...",
                                                  "Kode barang tidak boleh kosong/Pastikan pilihan Jenis Barang Tepat !", "Proses Gagal !\nPenjualan " + Sale + " belum tersimpan"}));
        QCOMPARE(count("select * from dbjualpackinglist"), 0);
        w.BtTutup->click();
        QVERIFY(w.close());
    }), 1);
}

void TstPrintWindows::packingDeleteAsksFirst()
{
    storeSale(Sale, "", "0", mixedLines());
    sendPacking("I", Sale, 0, "J1", "2", "12");
    QCOMPARE(playPackingList([&](TFrPackingListJual &w) {
        recorder().answer(Messages::No);
        QTest::keyClick(w.wwDBGrid1->table(), Qt::Key_Delete);
        QCOMPARE(count("select * from dbjualpackinglist"), 1);
        recorder().answer(Messages::Yes);
        QTest::keyClick(w.wwDBGrid1->table(), Qt::Key_Delete);
        QCOMPARE(count("select * from dbjualpackinglist"), 0);
        const Messages::Message asked = recorder().messages().first();
        QCOMPARE(asked.text, QString("Anda yakin NO J1 dan Barang Barang J1 dihapus ?"));
        QCOMPARE(asked.title, QString("Hapus Data"));
        QCOMPARE(asked.defaultButton, Messages::No);
        QVERIFY(w.close());
    }), 1);
}

void TstPrintWindows::taxInvoiceListSearchAndSort()
{
    exec("insert into dbCustomer (KodeCust, NamaCust) values ('A9', 'Zaitun'), ('C2', 'Abadi')");
    storeSale("0000001/03/QZ/2024", "+", "0", mixedLines());
    storeSale("0000002/03/QZ/2024", "+", "0", mixedLines());
    storeSale("0000003/03/QZ/2024", "", "0", mixedLines());
    storeSale("0000004/03/QZ/2024", "+", "0", mixedLines(), "", QDateTime(QDate(2024, 4, 1), QTime(8, 0)));
    exec("update dbJual set KodeCust='C2' where NoBukti='0000002/03/QZ/2024'");
    exec("update dbJual set KodeCust='A9' where NoBukti='0000004/03/QZ/2024'");
    exec("update dbparameterPPN set nourutpajakdepan='010.000-24', nourutpajakbelakang='00000100'");
    for (const char *noBukti : {"0000001/03/QZ/2024", "0000002/03/QZ/2024", "0000004/03/QZ/2024"}) { giveSerial(noBukti); }
    const auto w = openInProgram<TFrCetakPPN>(TaxInvoiceListCommand);
    QCOMPARE(w->QuList.recordCount(), 2);   // March, with a serial
    QCOMPARE(w->wwDBGrid1->footerText("nobukti"), QString("03-2024"));
    QVERIFY(w->Cari->hasFocus());
    QTest::keyClicks(w->Cari, "c2");
    QCOMPARE(w->QuList.fieldByName("nobukti").asString(), QString("0000002/03/QZ/2024"));
    QTest::keyClick(w->Cari, Qt::Key_Up);   // the grid moves while typing stays in the box
    QCOMPARE(w->wwDBGrid1->currentRow(), 0);
    QVERIFY(w->Cari->hasFocus());
    emit w->wwDBGrid1->titleClicked(4, "namacust");
    QCOMPARE(w->LabelCari->text(), QString("Cari Data Berdasarkan [ Nama Cust. ]"));
    QCOMPARE(w->searchField(), QString("namacust"));
    QVERIFY(w->Cari->hasFocus());
    w->QuList.first();
    QCOMPARE(w->QuList.fieldByName("namacust").asString(), QString("Abadi"));
    QTest::keyClick(w->Cari, Qt::Key_Escape);
    QTRY_COMPARE(w.program->openWindows(), 0);
}

// Reached from the tax-invoice list by "&Setting Faktur Pajak".
void TstPrintWindows::taxSettingsDigitsOnlyAndEscapeKeeps()
{
    const auto list = openInProgram<TFrCetakPPN>(TaxInvoiceListCommand);
    const auto settings = [&](const std::function<void(TFrSubCetakPPN &)> &play) {
        return playDialog<TFrSubCetakPPN>([&] { list->BtSetting->click(); }, play);
    };
    QCOMPARE(settings([](TFrSubCetakPPN &d) {
                 QCOMPARE(d.nourutpajakbelakang->text(), QString());   // a new firm starts without a series
                 typeInto(d.nourutpajakbelakang, "12a3b");
                 QCOMPARE(d.nourutpajakbelakang->text(), QString("123"));
                 QGuiApplication::clipboard()->setText("45x");
                 d.nourutpajakbelakang->paste();
                 QCOMPARE(d.nourutpajakbelakang->text(), QString("123"));
                 typeInto(d.namaprsh, "PT Baru");
                 QTest::keyClick(d.namaprsh, Qt::Key_Escape);
                 QCOMPARE(d.result(), int(QDialog::Rejected));
             }),
             1);
    QCOMPARE(readTaxSettings(db()).nourutpajakbelakang, QString());

    QCOMPARE(settings([](TFrSubCetakPPN &d) {
                 typeInto(d.nourutpajakdepan, "010.000-24");
                 typeInto(d.nourutpajakbelakang, "00000100");
                 d.BtSimpan->click();
                 QCOMPARE(d.result(), int(QDialog::Accepted));
             }),
             1);
    QCOMPARE(readTaxSettings(db()).nourutpajakbelakang, QString("00000100"));
    QCOMPARE(readTaxSettings(db()).nourutpajakdepan, QString("010.000-24"));
}

QTEST_MAIN(TstPrintWindows)
#include "tst_printwindows.moc"

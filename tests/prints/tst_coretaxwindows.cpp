// The tax identity and the tax office's file as a clerk reaches them: the export from the
// tax-invoice list through its check list, the tax office's number typed per sale, the settings
// with the firm's NPWP and the units' codes, and a customer's identity checked in its dialog.
#include "CoretaxFixture.h"
#include "masters/FrmMasterList.h"
#include "masters/FrmSubCustomer.h"
#include "masters/MasterKinds.h"
#include "prints/FrmCekCoretax.h"
#include "prints/FrmCetakPPN.h"
#include "prints/FrmSubCetakPPN.h"
#include "support/DialogScript.h"
#include "support/MenuDialog.h"
#include "support/MessageRecorder.h"
#include "support/ProgramWindow.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace CoretaxFixture;

namespace {

// The command number openInProgram receives to bring up the tax-invoice list window, TFrCetakPPN,
// as the menu would.
constexpr int TaxInvoiceListCommand = 391;

// Focus first and select all, so the keys replace what the field held instead of being added to
// it; keyClicks sends real key events, so the edit handles them as a user's typing.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// What the clerk saw in the check list: the sales and their problems, and whether it could write.
struct CheckListSeen {
    QStringList rows;
    bool writable = false;
};

} // namespace

class TstCoretaxWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init()
    {
        if (!TestDb::fresh()) { return; }
        storeMonth();
    }
    // Every test must end with its windows closed; a window left open fails the test here.
    void cleanup() { QVERIFY(noWindowLeft()); }
    void cleanupTestCase() { TestDb::release(); }

    void exportLeavesTheSaleWithAProblemOut();
    void taxOfficeNumberTypedIntoTheList();
    void settingsKeepTheFirmAndTheUnits();
    void customerIdentityCheckedBeforeSaving();
};

// The buyer of one sale has no identity: the check list names it and cannot write until the clerk
// leaves it out; the file then holds the others.
void TstCoretaxWindows::exportLeavesTheSaleWithAProblemOut()
{
    // Moves the second sale to customer C3, whose missing tax identity gives the one problem row
    // expected below.
    exec("update dbJual set KodeCust='C3' where NoBukti='0000002/01/QZ/2025'");
    const auto w = openInProgram<TFrCetakPPN>(TaxInvoiceListCommand);
    // The directory and the written file go away when it leaves scope, so the file is read before
    // the test returns.
    QTemporaryDir dir;
    const QString path = dir.filePath("januari.xml");
    CheckListSeen before, after;
    {
        DialogScript script(DialogScript::Unshown, [&](QDialog &d) {
            if (auto *check = qobject_cast<TFrCekCoretax *>(&d)) {
                // Column 0 holds the sale's number and column 6 its problem, joined as in the
                // expected list.
                for (int row = 0; row < check->Daftar->rowCount(); ++row)
                    before.rows << check->Daftar->item(row, 0)->text() + u' ' + check->Daftar->item(row, 6)->text();
                before.writable = check->BtTulis->isEnabled();
                // Leaving out is tried while the dialog is still open, so the row count and the
                // write button are read after it on the same dialog.
                check->BtKeluarkan->click();
                after.rows << QString::number(check->Daftar->rowCount());
                after.writable = check->BtTulis->isEnabled();
                return int(QDialog::Accepted);
            }
            // Any dialog that is neither the check list nor a file dialog is refused; the file
            // dialog is pointed at the temporary path so the export lands where the test reads it.
            auto *files = qobject_cast<QFileDialog *>(&d);
            if (!files) { return int(QDialog::Rejected); }
            files->selectFile(path);
            return int(QDialog::Accepted);
        });
        w->BtCoretax->click();
    }
    QCOMPARE(before.rows, (QStringList{"0000001/01/QZ/2025 OK",
                                       "0000002/01/QZ/2025 Identitas pajak pembeli (NPWP/NIK/Paspor) belum diisi.",
                                       "0000003/01/QZ/2025 OK"}));
    // One sale with a problem is enough to keep the write button off.
    QVERIFY(!before.writable);
    QCOMPARE(after.rows, QStringList{"2"});
    QVERIFY(after.writable);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    // Three sales less the one left out: two invoices, and nothing of the second sale.
    QCOMPARE(xml.count("<TaxInvoice>"), 2);
    QVERIFY(!xml.contains("0000002/01/QZ/2025"));
    QVERIFY(recorder().last().startsWith("2 faktur pajak ditulis ke:"));
}

void TstCoretaxWindows::taxOfficeNumberTypedIntoTheList()
{
    // Gives the first sale a serial; the list then holds one record, the row BtNoFaktur acts on.
    exec("update dbparameterPPN set nourutpajakdepan='010.000-25', nourutpajakbelakang='00000100'");
    exec("update dbJual set noppn=1, nourutpajakdepan='010.000-25', nourutpajakbelakang='00000100' where NoBukti='0000001/01/QZ/2025'");
    const auto w = openInProgram<TFrCetakPPN>(TaxInvoiceListCommand);
    QCOMPARE(w->QuList.recordCount(), 1);
    // The first text has a letter and is refused with a message; the second, 17 digits, is taken.
    // Each pass gets its own script, so each click's input dialog answers with its own text.
    for (const char *typed : {"04A0", "04002500000000001"}) {
        DialogScript script(DialogScript::Unshown, [&](QDialog &d) {
            auto *ask = qobject_cast<QInputDialog *>(&d);
            if (!ask) { return int(QDialog::Rejected); }
            ask->setTextValue(QLatin1String(typed));
            return int(QDialog::Accepted);
        });
        w->BtNoFaktur->click();
    }
    // value(0) gives an empty string when nothing was recorded, so a missing refusal fails the
    // comparison instead of the test crashing.
    QCOMPARE(recorder().texts().value(0), QStringLiteral("Nomor faktur pajak hanya angka, titik dan tanda minus (paling banyak 30)."));
    // The accepted number is stored as typed, on the record the list shows.
    QCOMPARE(w->QuList.fieldByName("NoFakturPajak").asString(), QStringLiteral("04002500000000001"));
}

void TstCoretaxWindows::settingsKeepTheFirmAndTheUnits()
{
    const auto list = openInProgram<TFrCetakPPN>(TaxInvoiceListCommand);
    const auto settings = [&](const std::function<void(TFrSubCetakPPN &)> &play) {
        return playDialog<TFrSubCetakPPN>([&] { list->BtSetting->click(); }, play);
    };
    QCOMPARE(settings([](TFrSubCetakPPN &d) {
                 // The dialog opens on the firm's stored NPWP and four unit rows.
                 QCOMPARE(d.npwp16->text(), QString("0012345678901000"));
                 QCOMPARE(d.SatuanPajak->rowCount(), 4);
                 // Five digits are refused with the message below, and the dialog stays open.
                 typeInto(d.npwp16, "12.345");
                 d.BtSimpan->click();
                 QCOMPARE(recorder().last(), QString("NPWP perusahaan harus 16 angka (NPWP lama 15 angka diberi 0 di depan)."));
                 QVERIFY(d.isVisible());
                 // 15 digits with dots and a dash: stored as the digits with a 0 in front,
                 // 0023456789012000 as read back below.
                 typeInto(d.npwp16, "02.345.678.9-012.000");
                 d.BtTambahSatuan->click();
                 // The added row is index 4, after the four stored; the unit typed in small
                 // letters is kept in capitals as JAM.
                 d.SatuanPajak->item(4, 0)->setText("jam");
                 d.SatuanPajak->item(4, 1)->setText("UM.0040");
                 d.BtSimpan->click();
                 // UM.0040 is refused for this unit, naming it JAM; the small-letter um.0030 then
                 // passes and is stored as UM.0030.
                 QVERIFY(recorder().last().startsWith("JAM: Kode satuan pajak harus"));
                 d.SatuanPajak->item(4, 1)->setText("um.0030");
                 d.SatuanPajak->setCurrentCell(0, 0);   // BOX goes
                 // Deleting row 0 leaves four units once JAM is added, as the sorted list below
                 // shows.
                 d.BtHapusSatuan->click();
                 d.BtSimpan->click();
                 // Accepted only on the save that passed every check.
                 QCOMPARE(d.result(), int(QDialog::Accepted));
             }),
             1);
    QCOMPARE(open("select NPWP16 from dbparameterPPN").field(0).asString(), QString("0023456789012000"));
    QStringList units;
    for (Query q = open("select Satuan, KodeSatuan from dbSatuanPajak order by Satuan"); !q.eof(); q.next())
        units << q.field(0).asString() + u' ' + q.field(1).asString();
    QCOMPARE(units, (QStringList{"JAM UM.0030", "KG UM.0003", "PCS UM.0021", "UNIT UM.0018"}));
}

void TstCoretaxWindows::customerIdentityCheckedBeforeSaving()
{
    // The customer master list is opened through the menu number its master kind gives.
    const auto list = openInProgram<TFrMasterList>(masterKind(MasterId::Customer).menuNumber);
    QCOMPARE(playDialog<TFrSubMaster>([&] { list->SpeedButton1->click(); },
                                      [](TFrSubMaster &dialog) {
                                          // A reference dynamic_cast throws std::bad_cast if the
                                          // dialog is not a customer one, so the test stops there.
                                          auto &d = dynamic_cast<TFrSubCustomer &>(dialog);
                                          // A new customer starts with these defaults before
                                          // anything is typed.
                                          QCOMPARE(d.TKU->text(), QString("000000"));
                                          QCOMPARE(d.KodeNegara->text(), QString("IDN"));
                                          QCOMPARE(d.KodeTransaksi->currentData().toString(), QString("04"));
                                          typeInto(d.KodeSupp, "C7");
                                          typeInto(d.NamaSupp, "Toko Tujuh");
                                          d.JenisID->setCurrentIndex(d.JenisID->findData("NPWP"));
                                          // Ten digits are refused with the message below.
                                          typeInto(d.NoID, "12.345.678.9");
                                          d.BitBtn1->click();
                                          QCOMPARE(recorder().last(), QString("NPWP pembeli harus 16 angka."));
                                          // 15 digits are taken and stored with a 0 in front:
                                          // 012345678901000 becomes 0012345678901000, as read back
                                          // below.
                                          typeInto(d.NoID, "01.234.567.8-901.000");
                                          d.BitBtn1->click();
                                      }),
             1);
    const Query q = open("select JenisID, NoID from dbCustomer where KodeCust='C7'");
    QCOMPARE(q.field(0).asString() + u' ' + q.field(1).asString(), QString("NPWP 0012345678901000"));
}

QTEST_MAIN(TstCoretaxWindows)
#include "tst_coretaxwindows.moc"

// The company setup dialog: the one dbkoneksi row shown, typed over and stored; the running
// program keeps the identity it read at start-up, the printed papers read the stored row.
#include "data/MyGlobal.h"
#include "data/MyModul.h"
#include "data/prints/SalesPrints.h"
#include "shell/FrmUtama.h"
#include "shell/frmSetupperusahaan.h"
#include "support/DialogScript.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"
#include "support/TestSql.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The eight values init writes into the one dbkoneksi row, in koneksi1 to koneksi8 order; rows,
// dialog fields and printed texts are all compared with this list by position.
const QStringList Stored{"PT Maju Jaya", "Jl. Merdeka 1", "Bandung", "022-123456", "Budi Santoso",
                         "Bank BCA Bandung", "123-456-7890", "Budi Santoso"};
// Used by the select in koneksiRows, so the columns come back in the same order as Stored.
const QString Columns = QStringLiteral("koneksi1, koneksi2, koneksi3, koneksi4, koneksi5, koneksi6, koneksi7, koneksi8");

using TestSql::exec;

// Returns every dbkoneksi row as eight strings, so a comparison checks the values and also that
// there is exactly one row, or none.
QList<QStringList> koneksiRows()
{
    Query q = TestSql::open(QStringLiteral("select %1 from dbkoneksi").arg(Columns));
    QList<QStringList> rows;
    for (q.first(); !q.eof(); q.next()) {
        QStringList row;
        // Fields are read by position up to Stored.size(), so Columns must name as many columns as
        // Stored has entries.
        for (int f = 0; f < Stored.size(); ++f) { row << q.field(f).asString(); }
        rows << row;
    }
    return rows;
}

// Gives the dialog's eight edit texts in Stored's order, so they compare with it directly.
QStringList shown(const TfrSetUpPerusahaan &d)
{
    return {d.koneksi1->text(), d.koneksi2->text(), d.koneksi3->text(), d.koneksi4->text(),
            d.koneksi5->text(), d.koneksi6->text(), d.koneksi7->text(), d.koneksi8->text()};
}

} // namespace

class TstCompany : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init()
    {
        // When fresh() returns false, the row is neither written nor reloaded.
        if (!TestDb::fresh()) { return; }
        // Stored is bound to :0 through :7 by position; an update rather than an insert keeps the
        // table at its one row.
        exec(QStringLiteral("update dbkoneksi set koneksi1=:0, koneksi2=:1, koneksi3=:2, koneksi4=:3, koneksi5=:4,"
                            " koneksi6=:5, koneksi7=:6, koneksi8=:7"),
             QVariantList(Stored.begin(), Stored.end()));
        // Reloads MyKoneksi from the row just written, so the running program's identity starts as
        // Stored.
        DM->LoadKoneksi();
    }
    // Every test must close each window it opens.
    void cleanup() { QVERIFY(noWindowLeft()); }
    void cleanupTestCase() { TestDb::release(); }

    void okStoresTheFieldsForTheNextStartAndThePapers();
    void escapeStoresNothing();
    void anEmptyTableStaysEmpty();
};

void TstCompany::okStoresTheFieldsForTheNextStartAndThePapers()
{
    MyUser = QStringLiteral("SA");   // as the login leaves it: the command is among SA's rights
    TFrUtama main;
    QStringList before;
    DialogScript script([&](QDialog &dialog) {
        // The script is handed the dialog the main window opens; the cast throws std::bad_cast if
        // it is any other dialog.
        auto &d = dynamic_cast<TfrSetUpPerusahaan &>(dialog);
        // Taken before any key, so it shows what the dialog opened with.
        before = shown(d);
        // Name, city and bank typed over; Enter walks through the fields to "Ok".
        const auto typeOver = [&](const QString &text) {
            // Ctrl+A selects the focused field's text, so the typed text replaces it instead of
            // adding to it.
            QTest::keyClick(d.focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d.focusWidget(), text);
        };
        const auto enter = [&](int times) {
            for (int i = 0; i < times; ++i) { QTest::keyClick(d.focusWidget(), Qt::Key_Return); }
        };
        typeOver(QStringLiteral("CV Sinar Terang & Co"));
        // Trace of the focus: name in koneksi1, two Enters to koneksi3 (city), three to koneksi6
        // (bank), three more through koneksi7 and koneksi8 to OkBtn.
        enter(2);
        typeOver(QStringLiteral("Surabaya"));
        enter(3);
        // The check runs in its own lambda, so a failure's early return leaves only that lambda
        // and the remaining keys still close the dialog.
        [&] { QCOMPARE(d.focusWidget(), d.koneksi6); }();
        typeOver(QStringLiteral("Bank Mandiri"));
        enter(3);
        [&] { QCOMPARE(d.focusWidget(), d.OkBtn); }();
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    });
    // Runs the command the script above expects to open TfrSetUpPerusahaan; the call returns after
    // the script has closed it.
    main.MyAppHandler(6);

    QCOMPARE(before, Stored);
    // Stored with indexes 0, 2 and 5 replaced, the three fields typed over.
    QStringList saved = Stored;
    saved[0] = "CV Sinar Terang & Co";
    saved[2] = "Surabaya";
    saved[5] = "Bank Mandiri";
    // Exactly one row: the dialog rewrites the row, it adds none.
    QCOMPARE(koneksiRows(), QList<QStringList>{saved});
    const FirmPrintTexts printed = readFirmPrintTexts(DM->MyStock);   // the papers see it at once
    QCOMPARE(QStringList({printed.name, printed.address, printed.city, printed.phone, printed.signatory, printed.bankName,
                          printed.accountNumber, printed.accountHolder}),
             saved);
    QCOMPARE(MyKoneksi.value(1), Stored[0]);   // the running program keeps its identity
    QCOMPARE(MyKoneksi.value(3), Stored[2]);
    DM->LoadKoneksi();                          // as the next start does
    // After the reload MyKoneksi index 1 holds column one and index 3 column three, so MyKoneksi
    // counts from 1.
    QCOMPARE(MyKoneksi.value(1), saved[0]);
    QCOMPARE(MyKoneksi.value(3), saved[2]);
}

void TstCompany::escapeStoresNothing()
{
    // Opened directly, with no menu command and no login.
    TfrSetUpPerusahaan d;
    showActive(d);
    QCOMPARE(d.windowTitle(), QStringLiteral("Setup Perusahaan"));
    // Text typed into the focused field, which Escape must discard.
    QTest::keyClicks(d.focusWidget(), QStringLiteral("xyz"));
    QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    // The row is unchanged: Escape closes without storing.
    QCOMPARE(koneksiRows(), QList<QStringList>{Stored});
}

void TstCompany::anEmptyTableStaysEmpty()
{
    // No row at all, so the dialog has nothing to show or update.
    exec(QStringLiteral("delete from dbkoneksi"));
    TfrSetUpPerusahaan d;
    showActive(d);
    // With no row all eight fields open empty.
    QCOMPARE(shown(d), QStringList(Stored.size(), QString()));
    QTest::keyClicks(d.koneksi1, QStringLiteral("PT Baru"));
    // Ok with a typed name still writes nothing: the dialog updates an existing row and never
    // inserts one.
    QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    QVERIFY(!d.isVisible());
    QVERIFY(koneksiRows().isEmpty());
    // No message either: an empty table is not reported as an error.
    QVERIFY(recorder().texts().isEmpty());
}

QTEST_MAIN(TstCompany)
#include "tst_company.moc"

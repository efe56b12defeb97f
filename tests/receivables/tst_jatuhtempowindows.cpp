// The receivables windows driven with keys as a user drives them: the due-date window's lists and
// date, the payment dialog and its ways of paying, the undo with its question and refusal, the
// printed due-date list; the receivables report window's fields, lookup and preview.
#include "data/MyGlobal.h"
#include "lookup/FrmBrows.h"
#include "platform/report/ReportPage.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NumEdit.h"
#include "receivables/FrmJatuhTempoCust.h"
#include "receivables/FrmReportJatuhTempoCust.h"
#include "receivables/FrmSubJatuhTempoCust.h"
#include "receivables/PrintedPages.h"
#include "receivables/ReceivablesFixture.h"
#include "shell/frmPreview.h"
#include "support/DialogScript.h"
#include "support/MenuDialog.h"
#include "support/MessageRecorder.h"
#include "support/ProgramWindow.h"
#include "support/TestDb.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace ReceivablesFixture;

namespace {

const QDate January31(2024, 1, 31);
constexpr int DueDatesCommand = 29;
constexpr int ReceivablesReportCommand = 39;

// An Alt letter belongs to the whole window: it goes to whatever has the window's cursor then (a button
// reached by its letter keeps the cursor afterwards, as after a click).
void press(QWidget *w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *cursor = w->window()->focusWidget();
    QWidget *target = modifiers & Qt::AltModifier && cursor ? cursor : w;
    QTest::keyClick(target, key, modifiers);
}

using DueDates = ProgramChild<TFrJatuhTempoCust>;

// The window as the menu opens it, put on January 31st and refreshed from the keyboard (Enter to
// "&Refresh", Enter on it).
DueDates openDueDates(QDate tanggal = January31)
{
    DueDates w = openInProgram<TFrJatuhTempoCust>(DueDatesCommand);
    w->Tanggal->setDate(tanggal);
    press(w->Tanggal, Qt::Key_Return);
    press(w->focusWidget(), Qt::Key_Return);
    return w;
}

// "column|column" of every row a grid shows.
QStringList gridRows(const DataGrid *grid, const QList<int> &columns)
{
    QStringList out;
    const QAbstractItemModel *m = grid->table()->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (const int c : columns) { cells << m->index(r, c).data().toString(); }
        out << cells.join(u'|');
    }
    return out;
}

// Customer grid: name and Sisa.
QStringList customers(const DueDates &w) { return gridRows(w->wwDBGrid2, {1, 6}); }
// Sale grid: number and Sisa.
QStringList sales(const DueDates &w) { return gridRows(w->wwDBGrid1, {0, 7}); }

// Puts the customer grid on row `row` with the arrow keys.
void goToCustomer(const DueDates &w, int row)
{
    QTableView *table = w->wwDBGrid2->table();
    table->setFocus();
    press(table, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < row; ++i) { press(table, Qt::Key_Down); }
}

// Plays the customer lookup of "B&atal Bayar": notes the customer the list started on, types
// `search` when given, and takes the row with Enter, or cancels with Escape.
struct UndoLookup {
    QString startedOn;
    DialogScript script;
    explicit UndoLookup(const QString &search = {}, bool take = true)
        : script([this, search, take](QDialog &d) {
              auto *lookup = qobject_cast<TFrBrows *>(&d);
              QVERIFY(lookup);
              QCOMPARE(BrowsMode, 4);
              startedOn = lookup->QuBrows.isEmpty() ? QString() : lookup->QuBrows.fieldByName("KodeCust").asString();
              QTest::keyClicks(lookup->EditBrows, search);
              press(lookup->EditBrows, take ? Qt::Key_Return : Qt::Key_Escape);
          })
    {
    }
};

// Each credit sale's paid amount, "number paid", by number.
QStringList paidPerSale()
{
    QStringList out;
    Query q = open("SELECT NoBukti, pembayarank FROM dbJual ORDER BY NoBukti");
    for (q.first(); !q.eof(); q.next()) {
        out << q.field(0).asString() + u' ' + q.field(1).asDecimal().toString();
    }
    return out;
}

int payments() { return count("SELECT id FROM dbjatuhtempodet"); }

// The texts of laid-out pages that a preview shown through execModal got; the preview closes.
struct PreviewCatcher {
    QList<report::ReportPage> pages;
    DialogScript script{[this](QDialog &d) {
        auto *preview = qobject_cast<TfmPreview *>(&d);
        QVERIFY(preview);
        QTRY_VERIFY(preview->pageCount() > 0 && !preview->isGenerating());
        pages = preview->pages();
        d.reject();
    }};
    QStringList texts() const { return Golden::texts(pages); }
};

} // namespace

class TstJatuhTempoWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addEngines(); }
    void init()
    {
        if (!TestDb::fresh()) { return; }
        MyKoneksi[0] = QStringLiteral("PT Maju Jaya");
        workInPeriod(1, 2024);   // payments are dated in the working month: January 31st is proposed
        addCustomers();
        addJanuary();
    }
    void cleanup() { QVERIFY(noWindowLeft()); }
    void cleanupTestCase() { TestDb::release(); }

    void menuCommandsOpenTheWindows();
    void customersAndTheExpandedSales();
    void payment_data();
    void payment();
    void paymentRefusedOrNotConfirmed_data();
    void paymentRefusedOrNotConfirmed();
    void amountAboveZero_data();
    void amountAboveZero();
    void noDialogWithoutOpenSales();
    void undoAsksThenUndoesTheLatestPayment();
    void undoStartsOnTheListsCustomer();
    void undoOfAFullyPaidCustomer_data();
    void undoOfAFullyPaidCustomer();
    void undoRefusedWhenAnotherPaymentCameFirst();
    void printsTheDueDateList();
    void escapeCloses();

    void reportCustomerFields();
    void reportPreviewRunsTheBalance();
};

// The due-date window lives in the window area, maximised, the date with the cursor; the report
// is a dialog of its own.
void TstJatuhTempoWindows::menuCommandsOpenTheWindows()
{
    ProgramWindow program;
    auto *dueDates = program.open<TFrJatuhTempoCust>(DueDatesCommand);
    QVERIFY(dueDates);
    QVERIFY(program.frameOf(dueDates)->isMaximized());
    QCOMPARE(dueDates->windowTitle(), QString("Jatuh Tempo Pembayaran / Saldo Piutang Customer"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dueDates->Tanggal));
    QCOMPARE(dueDates->Tanggal->date(), QDate::currentDate());

    QString title;
    QCOMPARE(playMenuDialog<TFrReportJatuhTempoCust>(program, ReceivablesReportCommand,
                                                     [&](TFrReportJatuhTempoCust &w) { title = w.windowTitle(); }),
             1);
    QCOMPARE(title, QString("Laporan Saldo Piutang Customer"));
    QCOMPARE(program.openWindows(), 1);
    QCOMPARE(recorder().texts(), QStringList());
}

// Customers by name, the two "Toko Satu" apart; the expanded grid follows the current customer.
// A sale of the afternoon of the list's day is in; a later one comes in with a later date.
void TstJatuhTempoWindows::customersAndTheExpandedSales()
{
    const DueDates w = openDueDates();
    QCOMPARE(customers(w), QStringList({"Toko Dua|70,00", "Toko Empat|1.234.567,89", "Toko Satu|230,00", "Toko Satu|200,00"}));
    QCOMPARE(w->wwDBGrid2->footerText("sisajmltagihan"), QString("1.235.067,89"));   // the grand total
    QCOMPARE(w->wwDBGrid2->footerText("alamat"), QString("4"));
    QVERIFY(!w->wwDBGrid1->isVisible());

    w->BtExpand->click();
    QVERIFY(w->wwDBGrid1->isVisible());
    QCOMPARE(sales(w), QStringList{"S4|70,00"});
    goToCustomer(w, 2);
    QCOMPARE(sales(w), QStringList({"S1|30,00", "S2|150,00", "S3|50,00"}));
    QCOMPARE(w->wwDBGrid1->footerText("noso"), QString("3"));
    goToCustomer(w, 3);
    QCOMPARE(sales(w), QStringList{"S5|200,00"});

    w->Tanggal->setDate(QDate(2024, 2, 1));
    w->Tanggal->setFocus();
    press(w->Tanggal, Qt::Key_R, Qt::AltModifier);
    QCOMPARE(customers(w).first(), QString("Toko Dua|570,00"));
    QCOMPARE(sales(w), QStringList({"S4|70,00", "S7|500,00"}));
}

void TstJatuhTempoWindows::payment_data()
{
    QTest::addColumn<int>("downs");        // arrow presses from "Tunai"
    QTest::addColumn<QString>("other");    // typed into Pembayaranlain when it is enabled
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("wayText");
    QTest::newRow("cash") << 0 << "" << "Tunai" << "";
    QTest::newRow("bank transfer") << 1 << "" << "Transfer Bank" << "";
    QTest::newRow("another way, with what it is") << 2 << "Giro BCA 123" << "Lainnya" << "Giro BCA 123";
}

// C3, the second "Toko Satu", pays 150 of its 200: recorded on the window's date with the way,
// and the list comes back on C3, not on the other customer of that name.
void TstJatuhTempoWindows::payment()
{
    QFETCH(int, downs);
    QFETCH(QString, other);
    QFETCH(QString, way);
    QFETCH(QString, wayText);
    const DueDates w = openDueDates();
    goToCustomer(w, 3);
    DialogScript script([&](QDialog &d) {
        auto &p = static_cast<TFrSubJatuhTempoCust &>(d);
        QCOMPARE(p.Customer->text(), QString("Toko Satu"));
        QCOMPARE(p.Alamat->toPlainText(), QString("Jl. Tiga 3, Kudus"));
        QCOMPARE(p.Tagihan->value(), Decimal(200));
        QVERIFY(!p.Customer->isEnabled() && !p.Pembayaranlain->isEnabled());
        QCOMPARE(d.focusWidget(), p.pembayaran);
        QTest::keyClicks(p.pembayaran, "150");
        press(p.pembayaran, Qt::Key_Return);
        QCOMPARE(d.focusWidget(), p.RadioButton3);
        for (int i = 0; i < downs; ++i) { press(d.focusWidget(), Qt::Key_Down); }
        QCOMPARE(p.Pembayaranlain->isEnabled(), !other.isEmpty());
        if (!other.isEmpty()) {
            QTRY_COMPARE(d.focusWidget(), p.Pembayaranlain);
            QTest::keyClicks(p.Pembayaranlain, other);
        }
        press(d.focusWidget(), Qt::Key_Return);
        QCOMPARE(d.focusWidget(), p.Keterangan);
        QTest::keyClicks(p.Keterangan, "titipan sopir");
        press(p.Keterangan, Qt::Key_S, Qt::AltModifier);
    });
    press(w->wwDBGrid2->table(), Qt::Key_B, Qt::AltModifier);
    QCOMPARE(script.shown(), 1);
    QCOMPARE(recorder().texts(), QStringList());
    const Query row = open("SELECT kodecust, tanggal, pembayaranK, carabayar, ketcarabayar, keterangan FROM dbjatuhtempodet "
                           "ORDER BY id DESC LIMIT 1");
    QCOMPARE(row.fieldByName("kodecust").asString(), QString("C3"));
    QCOMPARE(row.fieldByName("tanggal").asDate(), January31);
    QCOMPARE(row.fieldByName("pembayaranK").asDecimal(), Decimal(150));
    QCOMPARE(row.fieldByName("carabayar").asString(), way);
    QCOMPARE(row.fieldByName("ketcarabayar").asString(), wayText);
    QCOMPARE(row.fieldByName("keterangan").asString(), QString("titipan sopir"));
    QCOMPARE(w->currentCustomer(), QString("C3"));
    QCOMPARE(customers(w).last(), QString("Toko Satu|50,00"));
}

void TstJatuhTempoWindows::paymentRefusedOrNotConfirmed_data()
{
    QTest::addColumn<QDate>("tanggal");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::newRow("a day outside the working month") << QDate(2024, 2, 1) << "150" << "Periode Tidak Sesuai !";
    QTest::newRow("more than C3 owes, not confirmed") << QDate(2024, 1, 31) << "250"
                                                        << "Pembayaran melebihi sisa tagihan Rp 200,00.\n"
                                                           "Kelebihan Rp 50,00 tidak dibagikan ke nota mana pun.\nTetap simpan ?";
}

// The payment is dated on January 31st, the working month's last day; outside the month it is
// refused, and beyond the balance it is recorded only when confirmed (No keeps the dialog).
void TstJatuhTempoWindows::paymentRefusedOrNotConfirmed()
{
    QFETCH(QDate, tanggal);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    const DueDates w = openDueDates();
    goToCustomer(w, 3);
    bool stayed = false;
    DialogScript script([&](QDialog &d) {
        auto &p = static_cast<TFrSubJatuhTempoCust &>(d);
        QCOMPARE(p.TanggalBayar->date(), January31);
        p.TanggalBayar->setDate(tanggal);
        QTest::keyClicks(p.pembayaran, amount);
        press(p.pembayaran, Qt::Key_S, Qt::AltModifier);
        stayed = d.isVisible();
        press(d.focusWidget(), Qt::Key_Escape);
    });
    press(w->wwDBGrid2->table(), Qt::Key_B, Qt::AltModifier);
    QVERIFY(stayed);
    QCOMPARE(recorder().texts(), QStringList{message});
    QCOMPARE(payments(), 2);
}

void TstJatuhTempoWindows::amountAboveZero_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("nothing typed") << "";
    QTest::newRow("zero") << "0";
    QTest::newRow("below zero: the minus is not taken, -0 is 0") << "-0";
}

// Refused in the dialog before any call; the dialog stays for a correction, Escape leaves it.
void TstJatuhTempoWindows::amountAboveZero()
{
    QFETCH(QString, typed);
    const DueDates w = openDueDates();
    bool stayed = false;
    DialogScript script([&](QDialog &d) {
        auto &p = static_cast<TFrSubJatuhTempoCust &>(d);
        QTest::keyClicks(p.pembayaran, typed);
        press(p.pembayaran, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(recorder().texts(), QStringList{"Jumlah yang dibayar harus lebih dari 0 !"});
        stayed = d.isVisible() && d.focusWidget() == p.pembayaran;
        press(d.focusWidget(), Qt::Key_Escape);
    });
    w->Tanggal->setFocus();   // Alt with a letter reaches the window from the field that has the cursor
    press(w->Tanggal, Qt::Key_B, Qt::AltModifier);
    QCOMPARE(script.shown(), 1);
    QVERIFY(stayed);
    QCOMPARE(payments(), 2);
}

// Nobody owes anything up to the list's day: no payment dialog; the undo's lookup starts on no
// customer, and a customer who never paid has nothing to undo.
void TstJatuhTempoWindows::noDialogWithoutOpenSales()
{
    const DueDates w = openDueDates(QDate(2023, 12, 1));
    QCOMPARE(customers(w), QStringList());
    {
        DialogScript script([](QDialog &d) { d.reject(); });
        w->Tanggal->setFocus();   // Alt with a letter reaches the window from the field that has the cursor
        press(w->Tanggal, Qt::Key_B, Qt::AltModifier);
        w->Bayar();
        QCOMPARE(script.shown(), 0);
    }
    UndoLookup lookup("toko dua");
    press(w->Tanggal, Qt::Key_A, Qt::AltModifier);
    QCOMPARE(lookup.script.shown(), 1);
    QCOMPARE(lookup.startedOn, QString("C1"));   // the first of the lookup's list
    QCOMPARE(recorder().texts(), QStringList{"Tidak ada transaksi untuk dibatalkan !"});
}

// C1 paid 40 in December and 30 on January 15th: the question names the later one; No keeps it,
// Yes takes it back from the sale it paid, and the list stays on C1. A cancelled lookup asks nothing.
void TstJatuhTempoWindows::undoAsksThenUndoesTheLatestPayment()
{
    const DueDates w = openDueDates();
    goToCustomer(w, 0);
    {
        UndoLookup lookup;
        press(w->wwDBGrid2->table(), Qt::Key_A, Qt::AltModifier);
        QCOMPARE(recorder().texts(), QStringList{"Tidak ada transaksi untuk dibatalkan !"});   // C2 never paid
    }
    recorder().clear();
    goToCustomer(w, 2);
    {
        UndoLookup cancelled({}, false);
        press(w->wwDBGrid2->table(), Qt::Key_A, Qt::AltModifier);
        QCOMPARE(cancelled.script.shown(), 1);
        QCOMPARE(recorder().texts(), QStringList());
    }
    UndoLookup lookup;
    press(w->wwDBGrid2->table(), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(recorder().messages().size(), 1);
    const Messages::Message question = recorder().messages().first();
    QCOMPARE(question.text, QString("Anda yakin pembayaran Rp. 30 \nPada tanggal 15/01/2024 \nAtas nama Toko Satu\ndibatalkan ?"));
    QCOMPARE(question.title, QString("Peringatan"));
    QCOMPARE(question.icon, Messages::Icon::Warning);
    QCOMPARE(question.buttons, Messages::Yes | Messages::No);
    QCOMPARE(question.defaultButton, Messages::No);
    QCOMPARE(payments(), 2);

    recorder().answer(Messages::Yes);
    press(w->wwDBGrid2->table(), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(payments(), 1);
    QCOMPARE(open("SELECT pembayarank FROM dbJual WHERE NoBukti='S1'").fieldByName("pembayarank").asDecimal(), Decimal(40));
    QCOMPARE(w->currentCustomer(), QString("C1"));
    QCOMPARE(customers(w)[2], QString("Toko Satu|260,00"));
}

// The lookup starts on the list's customer, also the second of two customers of one name: Enter
// undoes that customer's payment, not the other's.
void TstJatuhTempoWindows::undoStartsOnTheListsCustomer()
{
    pay("C3", January31, "20");
    const DueDates w = openDueDates();
    goToCustomer(w, 3);
    QCOMPARE(w->currentCustomer(), QString("C3"));
    UndoLookup lookup;
    recorder().answer(Messages::Yes);
    press(w->wwDBGrid2->table(), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(lookup.startedOn, QString("C3"));
    QCOMPARE(recorder().texts(),
             QStringList{"Anda yakin pembayaran Rp. 20 \nPada tanggal 31/01/2024 \nAtas nama Toko Satu\ndibatalkan ?"});
    QCOMPARE(count("SELECT id FROM dbjatuhtempodet WHERE kodecust='C3'"), 0);
    QCOMPARE(count("SELECT id FROM dbjatuhtempodet WHERE kodecust='C1'"), 2);
    QCOMPARE(w->currentCustomer(), QString("C3"));
}

void TstJatuhTempoWindows::undoOfAFullyPaidCustomer_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("asked");
    QTest::newRow("an exact payment") << "230" << "230";
    QTest::newRow("an over-payment") << "300" << "300";
    QTest::newRow("an over-payment with cents") << "230,05" << "230";
}

// C1 pays everything it owes, or more, through the window and leaves the list; the undo reaches it
// through the lookup, names the payment, and gives every sale back exactly its open amount.
void TstJatuhTempoWindows::undoOfAFullyPaidCustomer()
{
    QFETCH(QString, amount);
    QFETCH(QString, asked);
    const QStringList before = paidPerSale();
    const DueDates w = openDueDates();
    goToCustomer(w, 2);
    const bool beyond = amount != u"230";
    {
        // A payment beyond what C1 owes is passed on only when the clerk confirms it.
        if (beyond) { recorder().answer(Messages::Yes); }
        DialogScript payAll([&](QDialog &d) {
            auto &p = static_cast<TFrSubJatuhTempoCust &>(d);
            QTest::keyClicks(p.pembayaran, amount);
            press(p.pembayaran, Qt::Key_S, Qt::AltModifier);
        });
        press(w->wwDBGrid2->table(), Qt::Key_B, Qt::AltModifier);
        QCOMPARE(payAll.shown(), 1);
    }
    QCOMPARE(recorder().texts().size(), beyond ? 1 : 0);
    if (beyond) { QVERIFY(recorder().last().startsWith("Pembayaran melebihi sisa tagihan Rp 230,00.")); }
    recorder().clear();
    QCOMPARE(customers(w), QStringList({"Toko Dua|70,00", "Toko Empat|1.234.567,89", "Toko Satu|200,00"}));
    QVERIFY(paidPerSale() != before);

    UndoLookup lookup("toko satu");   // C1 comes before C3 of the same name
    recorder().answer(Messages::Yes);
    press(w->wwDBGrid2->table(), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(lookup.script.shown(), 1);
    QCOMPARE(recorder().texts(), QStringList{QString("Anda yakin pembayaran Rp. %1 \nPada tanggal 31/01/2024 \n"
                                                     "Atas nama Toko Satu\ndibatalkan ?")
                                                 .arg(asked)});
    QCOMPARE(paidPerSale(), before);
    QCOMPARE(payments(), 2);
    QCOMPARE(w->currentCustomer(), QString("C1"));
    QCOMPARE(customers(w)[2], QString("Toko Satu|230,00"));
}

// Another workstation pays for C1 while the user reads the question: the undo is refused with the
// procedure's reason, and neither payment goes.
void TstJatuhTempoWindows::undoRefusedWhenAnotherPaymentCameFirst()
{
    const DueDates w = openDueDates();
    goToCustomer(w, 2);
    Connection other;
    other.open(TestDb::currentUrl());
    Messages::Handler recording = Messages::setHandler({});
    Messages::setHandler([&](const Messages::Message &m) {
        if (m.title == u"Peringatan") {
            pay("C1", January31, "5", other);
            recorder().answer(Messages::Yes);
        }
        return recording(m);
    });
    UndoLookup lookup;
    press(w->wwDBGrid2->table(), Qt::Key_A, Qt::AltModifier);
    Messages::setHandler(recording);
    QCOMPARE(recorder().messages().size(), 2);
    const Messages::Message refusal = recorder().messages().last();
    QVERIFY2(refusal.text.contains("bukan lagi pembayaran terakhir"), qPrintable(refusal.text));
    QCOMPARE(refusal.icon, Messages::Icon::Error);
    QCOMPARE(payments(), 3);
}

// The list prints every customer's open sales, whatever the expanded grid shows, per customer code.
void TstJatuhTempoWindows::printsTheDueDateList()
{
    const DueDates w = openDueDates();
    w->BtExpand->click();
    goToCustomer(w, 2);
    PreviewCatcher preview;
    press(w->wwDBGrid2->table(), Qt::Key_C, Qt::AltModifier);
    QCOMPARE(preview.pages.size(), 1);
    const QStringList texts = preview.texts();
    QVERIFY(texts.contains("PT Maju Jaya"));
    QVERIFY(texts.contains("s/d tanggal : 31/01/2024"));
    QCOMPARE(texts.count("CUSTOMER :"), 4);
    for (const char *sale : {"S1", "S2", "S3", "S4", "S5", "S6"}) { QVERIFY2(texts.contains(sale), sale); }
    QCOMPARE(sales(w), QStringList({"S1|30,00", "S2|150,00", "S3|50,00"}));
}

void TstJatuhTempoWindows::escapeCloses()
{
    const DueDates w = openDueDates();
    QPointer<TFrJatuhTempoCust> window = w.get();
    QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
    w->Tanggal->setFocus();
    press(w->Tanggal, Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());
    QTRY_COMPARE(w.program->openWindows(), 0);
}

// ---- the receivables report window -------------------------------------------------------------

// Enter walks the dates into the customers; a stored code is taken as stored, anything else opens
// the customer lookup with the typed text: cancelled, the cursor stays; chosen, it moves on.
void TstJatuhTempoWindows::reportCustomerFields()
{
    ProgramWindow program;
    const int played = playMenuDialog<TFrReportJatuhTempoCust>(program, ReceivablesReportCommand, [&](TFrReportJatuhTempoCust &w) {
        QCOMPARE(w.focusWidget(), w.Awal);
        QCOMPARE(w.PageControl1->count(), 1);
        QCOMPARE(w.PageControl1->tabText(0), QString("Customer"));
        press(w.Awal, Qt::Key_Return);
        QCOMPARE(w.focusWidget(), w.Akhir);
        press(w.Akhir, Qt::Key_Return);
        QCOMPARE(w.focusWidget(), w.KodeSuppAwal);
        QTest::keyClicks(w.KodeSuppAwal, "c1");
        press(w.KodeSuppAwal, Qt::Key_Return);
        QCOMPARE(w.KodeSuppAwal->text(), QString("C1"));
        QCOMPARE(w.focusWidget(), w.KodeSuppAkhir);

        QString searched;
        {
            DialogScript cancel([&](QDialog &d) {
                searched = static_cast<TFrBrows &>(d).EditBrows->text();
                press(d.focusWidget(), Qt::Key_Escape);
            });
            QTest::keyClicks(w.KodeSuppAkhir, "toko");
            press(w.KodeSuppAkhir, Qt::Key_Return);
            QCOMPARE(cancel.shown(), 1);
        }
        QCOMPARE(searched, QString("TOKO"));
        QCOMPARE(w.focusWidget(), w.KodeSuppAkhir);
        QCOMPARE(w.KodeSuppAkhir->text(), QString("TOKO"));

        DialogScript choose([&](QDialog &d) {
            auto &lookup = static_cast<TFrBrows &>(d);
            lookup.EditBrows->clear();
            QTest::keyClicks(lookup.EditBrows, "Dua");
            press(lookup.EditBrows, Qt::Key_Return);
        });
        press(w.KodeSuppAkhir, Qt::Key_Return);
        QCOMPARE(choose.shown(), 1);
        QCOMPARE(w.KodeSuppAkhir->text(), QString("C2"));
        QCOMPARE(w.focusWidget(), w.BtPreview);
    });
    QCOMPARE(played, 1);
}

// C1 from January 10th: the opening balance, two sales and a payment run 60, 210, 260, 230, and
// 230 closes it; C2 starts again from its own opening; Preview again prints the same balances.
void TstJatuhTempoWindows::reportPreviewRunsTheBalance()
{
    ProgramWindow program;
    const int played = playMenuDialog<TFrReportJatuhTempoCust>(program, ReceivablesReportCommand, [&](TFrReportJatuhTempoCust &w) {
        w.Awal->setDate(QDate(2024, 1, 10));
        w.Akhir->setDate(January31);
        QTest::keyClicks(w.KodeSuppAwal, "c1");
        QTest::keyClicks(w.KodeSuppAkhir, "c2");
        w.KodeSuppAkhir->setFocus();   // Alt with a letter reaches the window from the field that has the cursor
        for (int run = 0; run < 2; ++run) {
            PreviewCatcher preview;
            press(w.KodeSuppAkhir, Qt::Key_P, Qt::AltModifier);
            QCOMPARE(preview.pages.size(), 1);
            const QStringList texts = preview.texts();
            QVERIFY(texts.contains("PT Maju Jaya"));
            QVERIFY(texts.contains("Periode = 10/01/2024 - 31/01/2024"));
            QCOMPARE(texts.count("Saldo Piutang Hingga Tanggal 31/01/2024"), 2);
            QCOMPARE(texts.count("Saldo Awal"), 2);
            QCOMPARE(PrintedPages::column(preview.pages, PrintedPages::BalanceX),
                     QStringList({"Sisa", "60,00", "210,00", "260,00", "230,00", "230,00", "Sisa", "70,00", "70,00", "300,00"}));
        }
        QCOMPARE(w.Movements.recordCount(), 5);
    });
    QCOMPARE(played, 1);
}

QTEST_MAIN(TstJatuhTempoWindows)
#include "tst_jatuhtempowindows.moc"

// The preview window driven by keys, its zoom edge cases, generation with Cancel, "Simpan PDF";
// the print dialog's sort choices; the firm line of reports.
#include "data/MyGlobal.h"
#include "platform/report/Report.h"
#include "platform/report/RowSet.h"
#include "platform/ui/Dialogs.h"
#include "shell/FrmPrintDialog.h"
#include "shell/ReportFirm.h"
#include "shell/frmPreview.h"
#include "support/DialogScript.h"
#include "support/MessageRecorder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace report;

namespace {

RowSet numberedRows(int count)
{
    std::vector<QVariantList> rows;
    for (int i = 1; i <= count; ++i) { rows.push_back({QStringLiteral("Baris %1").arg(i)}); }
    return RowSet({QStringLiteral("teks")}, std::move(rows));
}

// 50 lines of 5 mm on the first page, under the title, and 52 on the others.
Report listReport(const DataSet &data)
{
    Report r;
    r.page.margins = {10, 10, 10, 10};
    r.data = &data;
    r.title.height = 10;
    r.title.add(Element::label(QStringLiteral("firma"), {0, 0, 190, 8}).named(FirmLineName).size(14).bold().center());
    r.pageHeader.height = 7;
    r.pageHeader.add(Element::label(QStringLiteral("DAFTAR"), {0, 0, 190, 6}).bold());
    r.detail.height = 5;
    r.detail.add(Element::field(QStringLiteral("teks"), {0, 0, 100, 5}));
    r.pageFooter.height = 8;
    r.pageFooter.add(Element::pageNumber({170, 2, 20, 5}).right());
    return r;
}

struct ShownPreview {
    RowSet data;
    Report report;
    TfmPreview window;
    explicit ShownPreview(int rows = 250) : data(numberedRows(rows)), report(listReport(data))
    {
        window.resize(1000, 700);
        window.show();
        window.generate(report);
    }
};

bool zoomButtonsAllUp(const TfmPreview &w)
{
    return !w.WholePageButton->isChecked() && !w.PageWidthButton->isChecked() && !w.Zoom100Button->isChecked();
}

void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class TstPreview : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        TfmPreview::setSaveFileHook({});
        QVERIFY(noWindowLeft());
    }

    void opensOnTheFirstPageAtHundredPercent();
    void pageKeys_data();
    void pageKeys();
    void pageEditGoesToTheTypedPage_data();
    void pageEditGoesToTheTypedPage();
    void zoom_data();
    void zoom();
    void fittingZoomsShowTheirPercentage();
    void arrowsAndPageKeysScrollByAVisibleHeightOrWidth();
    void generationCanBeCancelledWithoutClosing_data();
    void generationCanBeCancelledWithoutClosing();
    void previewRunsModallyMaximisedAtHundredPercent();
    void printGoesToThePrinterChosenInThePrintDialog();
    void savePdfWritesTheChosenFile();
    void savePdfReportsAFileThatCannotBeWritten();
    void printDialogReturnsTheFieldOfTheChosenOrder_data();
    void printDialogReturnsTheFieldOfTheChosenOrder();
    void printDialogEscClosesWithoutAChoice();
    void firmLineCarriesTheFirmName();
};

void TstPreview::opensOnTheFirstPageAtHundredPercent()
{
    ShownPreview p;
    QCOMPARE(p.window.pageCount(), 5);
    QCOMPARE(p.window.pageNo(), 1);
    QCOMPARE(p.window.PageEdit->text(), QStringLiteral("1"));
    QCOMPARE(p.window.ZoomEdit->text(), QStringLiteral("100 %"));
    QVERIFY(p.window.Zoom100Button->isChecked());
    QVERIFY(!p.window.WholePageButton->isChecked() && !p.window.PageWidthButton->isChecked());
    QCOMPARE(p.window.StatusBar->currentMessage(), QStringLiteral("Halaman 1 dari 5"));
    QCOMPARE(p.window.CloseButton->text(), QStringLiteral("Close"));
    QVERIFY(!p.window.AutoSearchButton->isVisible());
    QCOMPARE(p.window.windowTitle(), QStringLiteral("Print Preview"));
}

void TstPreview::pageKeys_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("inPageEdit");
    QTest::addColumn<int>("to");
    QTest::newRow("Ctrl+PgDn: next page") << 1 << int(Qt::Key_PageDown) << false << 2;
    QTest::newRow("Ctrl+PgDn on the last page stays") << 5 << int(Qt::Key_PageDown) << false << 5;
    QTest::newRow("Ctrl+PgUp: prior page") << 3 << int(Qt::Key_PageUp) << false << 2;
    QTest::newRow("Ctrl+PgUp on the first page stays") << 1 << int(Qt::Key_PageUp) << false << 1;
    QTest::newRow("Ctrl+End: last page") << 2 << int(Qt::Key_End) << false << 5;
    QTest::newRow("Ctrl+Home: first page") << 4 << int(Qt::Key_Home) << false << 1;
    QTest::newRow("Ctrl+End typed in the page edit") << 1 << int(Qt::Key_End) << true << 5;
    QTest::newRow("Ctrl+PgDn typed in the page edit") << 1 << int(Qt::Key_PageDown) << true << 2;
}

void TstPreview::pageKeys()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(bool, inPageEdit);
    QFETCH(int, to);
    ShownPreview p;
    p.window.goToPage(from);
    QWidget *target = inPageEdit ? static_cast<QWidget *>(p.window.PageEdit) : p.window.Viewer;
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(p.window.pageNo(), to);
    QCOMPARE(p.window.PageEdit->text(), QString::number(to));
}

void TstPreview::pageEditGoesToTheTypedPage_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("page");
    QTest::newRow("a page of the report") << "3" << 3;
    QTest::newRow("beyond the last page: the last") << "99" << 5;
    QTest::newRow("zero: the first") << "0" << 1;
    QTest::newRow("not a number: stays") << "x" << 2;
}

void TstPreview::pageEditGoesToTheTypedPage()
{
    QFETCH(QString, typed);
    QFETCH(int, page);
    ShownPreview p;
    p.window.goToPage(2);
    typeInto(p.window.PageEdit, typed);
    QCOMPARE(p.window.pageNo(), page);
    QCOMPARE(p.window.PageEdit->text(), QString::number(page));
    QVERIFY(p.window.isVisible());   // Enter did not close the window
}

void TstPreview::zoom_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("action");   // "+", "-" on the numeric pad, or text typed in the zoom edit
    QTest::addColumn<int>("zoom");
    QTest::newRow("keypad + from 100 %") << 100 << "+" << 105;
    QTest::newRow("keypad - from 100 %") << 100 << "-" << 95;
    QTest::newRow("keypad + stops at the largest zoom") << 400 << "+" << 400;
    QTest::newRow("keypad - stops at the smallest zoom") << 10 << "-" << 10;
    QTest::newRow("typed percentage") << 100 << "150" << 150;
    QTest::newRow("typed with the percent sign") << 100 << "75 %" << 75;
    QTest::newRow("abc gives 100 %") << 60 << "abc" << 100;
    QTest::newRow("empty gives 100 %") << 60 << "" << 100;
    QTest::newRow("too small a zoom is raised") << 100 << "3" << 10;
    QTest::newRow("too large a zoom is lowered") << 100 << "999" << 400;
}

void TstPreview::zoom()
{
    QFETCH(int, from);
    QFETCH(QString, action);
    QFETCH(int, zoom);
    ShownPreview p;
    if (from != 100) { p.window.setZoom(from); }
    if (action == u"+" || action == u"-") {
        p.window.ZoomEdit->setFocus();   // the window sees the keys typed in the edits first
        QTest::keyClick(p.window.ZoomEdit, action == u"+" ? Qt::Key_Plus : Qt::Key_Minus, Qt::KeypadModifier);
    } else {
        typeInto(p.window.ZoomEdit, action);
    }
    QCOMPARE(p.window.zoom(), zoom);
    QCOMPARE(p.window.ZoomEdit->text(), QStringLiteral("%1 %").arg(zoom));
    QVERIFY(zoomButtonsAllUp(p.window));
    QVERIFY(p.window.isVisible());
}

void TstPreview::fittingZoomsShowTheirPercentage()
{
    ShownPreview p;
    p.window.WholePageButton->click();
    const int whole = p.window.zoom();
    QVERIFY(p.window.WholePageButton->isChecked() && !p.window.Zoom100Button->isChecked());
    QCOMPARE(p.window.ZoomEdit->text(), QStringLiteral("%1 %").arg(whole));
    QVERIFY2(whole < 100, qPrintable(QString::number(whole)));   // a whole A4 page in 700 pixels
    QCOMPARE(p.window.Viewer->verticalScrollBar()->maximum(), 0);

    p.window.PageWidthButton->click();
    const int width = p.window.zoom();
    QVERIFY(width > whole);
    QVERIFY(p.window.PageWidthButton->isChecked() && !p.window.WholePageButton->isChecked());
    QCOMPARE(p.window.Viewer->horizontalScrollBar()->maximum(), 0);

    p.window.Viewer->setFocus();
    QTest::keyClick(p.window.Viewer, Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(p.window.zoom(), width + 5);
    QVERIFY(zoomButtonsAllUp(p.window));

    p.window.Zoom100Button->click();
    QCOMPARE(p.window.zoom(), 100);
    QVERIFY(p.window.Zoom100Button->isChecked());
}

void TstPreview::arrowsAndPageKeysScrollByAVisibleHeightOrWidth()
{
    ShownPreview p;
    p.window.setZoom(250);
    QScrollBar *v = p.window.Viewer->verticalScrollBar();
    QScrollBar *h = p.window.Viewer->horizontalScrollBar();
    const int height = p.window.Viewer->viewport()->height();
    const int width = p.window.Viewer->viewport()->width();
    QVERIFY(v->maximum() > 2 * height && h->maximum() > width);
    p.window.Viewer->setFocus();
    const struct { Qt::Key key; int vertical; int horizontal; } steps[] = {
        {Qt::Key_PageDown, height, 0}, {Qt::Key_Down, 2 * height, 0}, {Qt::Key_PageUp, height, 0},
        {Qt::Key_Up, 0, 0}, {Qt::Key_Right, 0, width}, {Qt::Key_Left, 0, 0}};
    for (const auto &step : steps) {
        QTest::keyClick(p.window.Viewer, step.key);
        QCOMPARE(v->value(), step.vertical);
        QCOMPARE(h->value(), step.horizontal);
    }
    QCOMPARE(p.window.pageNo(), 1);   // scrolling never turns the page
}

void TstPreview::generationCanBeCancelledWithoutClosing_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Esc") << false;
    QTest::newRow("the Cancel button") << true;
}

void TstPreview::generationCanBeCancelledWithoutClosing()
{
    QFETCH(bool, byButton);
    const RowSet data = numberedRows(2000);
    Report r = listReport(data);
    TfmPreview window;
    bool busyLooked = false;
    r.detail.beforePrint = [&](BandPrint &band) {
        if (band.row() != 120) { return; }
        busyLooked = window.isGenerating() && window.CloseButton->text() == u"Cancel"
                     && !window.PrintButton->isEnabled() && !window.PdfButton->isEnabled()
                     && QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        if (byButton) {
            window.CloseButton->click();
        } else {
            QTest::keyClick(&window, Qt::Key_Escape);
        }
    };
    window.show();
    window.generate(r);
    QVERIFY(busyLooked);
    QVERIFY(window.isVisible());
    QVERIFY(!window.isGenerating());
    QCOMPARE(window.pageCount(), 3);                    // rows 1..121 only
    QCOMPARE(window.CloseButton->text(), QStringLiteral("Close"));
    QVERIFY(window.PrintButton->isEnabled());
    QVERIFY(!QGuiApplication::overrideCursor());
    QTest::keyClick(&window, Qt::Key_Escape);           // now Esc closes
    QVERIFY(!window.isVisible());
}

void TstPreview::previewRunsModallyMaximisedAtHundredPercent()
{
    const RowSet data = numberedRows(120);
    const Report r = listReport(data);
    int pages = 0;
    bool maximised = false;
    int zoom = 0;
    DialogScript script(DialogScript::Unshown, [&](QDialog &dialog) {
        auto &preview = static_cast<TfmPreview &>(dialog);
        preview.show();
        [&] { QTRY_VERIFY(preview.pageCount() > 0 && !preview.isGenerating()); }();
        pages = preview.pageCount();
        maximised = preview.windowState() & Qt::WindowMaximized;
        zoom = preview.zoom();
        preview.CloseButton->click();
        return preview.result();
    });
    TfmPreview::preview(r);
    QCOMPARE(pages, 3);
    QVERIFY(maximised);
    QCOMPARE(zoom, 100);
}

void TstPreview::printGoesToThePrinterChosenInThePrintDialog()
{
    ShownPreview p(120);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("printer.pdf"));
    bool accept = false;
    int asked = 0;
    DialogScript script(DialogScript::Unshown, [&](QDialog &d) {
        auto *dialog = qobject_cast<QPrintDialog *>(&d);
        if (!dialog) { return int(QDialog::Rejected); }
        ++asked;
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(file);
        return int(accept ? QDialog::Accepted : QDialog::Rejected);
    });
    p.window.PrintButton->click();                 // cancelled in the print dialog
    QCOMPARE(asked, 1);
    QVERIFY(!QFile::exists(file));
    accept = true;
    p.window.PrintButton->click();
    QCOMPARE(asked, 2);
    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), qsizetype(p.window.pageCount()));
}

void TstPreview::savePdfWritesTheChosenFile()
{
    ShownPreview p(60);
    QTemporaryDir dir;
    MessageRecorder messages;
    TfmPreview::setSaveFileHook([&](QWidget *) { return dir.filePath(QStringLiteral("laporan")); });
    p.window.PdfButton->click();
    QFile pdf(dir.filePath(QStringLiteral("laporan.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(4) == "%PDF");
    QVERIFY(messages.messages().isEmpty());

    TfmPreview::setSaveFileHook([](QWidget *) { return QString(); });   // the user cancels
    p.window.PdfButton->click();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    QVERIFY(messages.messages().isEmpty());
}

void TstPreview::savePdfReportsAFileThatCannotBeWritten()
{
    ShownPreview p(10);
    MessageRecorder messages;
    QTemporaryDir dir;
    TfmPreview::setSaveFileHook([&](QWidget *) { return dir.filePath(QStringLiteral("tidak/ada/laporan.pdf")); });
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    p.window.PdfButton->click();
    QCOMPARE(messages.messages().size(), 1);
    QVERIFY(messages.last().contains(QStringLiteral("laporan.pdf")));
    QCOMPARE(messages.messages().first().icon, Messages::Icon::Error);
}

void TstPreview::printDialogReturnsTheFieldOfTheChosenOrder_data()
{
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("field");
    QTest::newRow("Kode Barang, the first item, chosen at opening") << 0 << "KodeBrg";
    QTest::newRow("Nama Barang") << 1 << "namaBrg";
    QTest::newRow("Group") << 2 << "namagrp";
    QTest::newRow("Sub Group") << 3 << "namasubgrp";
    QTest::newRow("Harga Beli") << 4 << "hrgbeli_1";
    QTest::newRow("Harga Jual") << 5 << "hrgjual_1";
}

void TstPreview::printDialogReturnsTheFieldOfTheChosenOrder()
{
    QFETCH(int, downs);
    QFETCH(QString, field);
    TFrPrintDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Print"));
    QCOMPARE(dialog.size(), QSize(327, 119));
    DialogScript script(DialogScript::Unshown, [&](QDialog &d) {
        d.show();
        [&] { QTRY_VERIFY(QApplication::focusWidget() == dialog.ComboBox1); }();
        for (int i = 0; i < downs; ++i) { QTest::keyClick(dialog.ComboBox1, Qt::Key_Down); }
        QTest::keyClick(dialog.ComboBox1, Qt::Key_Return);   // Enter moves on to "&Preview"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return d.result();
    });
    QCOMPARE(execModal(dialog), int(QDialog::Accepted));
    QCOMPARE(dialog.UrutField, field);
}

void TstPreview::printDialogEscClosesWithoutAChoice()
{
    TFrPrintDialog dialog;
    DialogScript script(DialogScript::Unshown, [&](QDialog &d) {
        d.show();
        QTest::keyClick(dialog.ComboBox1, Qt::Key_Down);
        QTest::keyClick(dialog.ComboBox1, Qt::Key_Escape);
        return d.result();
    });
    QCOMPARE(execModal(dialog), int(QDialog::Rejected));
    QVERIFY(dialog.UrutField.isEmpty());
}

void TstPreview::firmLineCarriesTheFirmName()
{
    ResetGlobals();
    MyKoneksi[0] = QStringLiteral("PT Sumber Makmur");
    const RowSet data = numberedRows(3);
    Report r = listReport(data);
    QCOMPARE(fillFirmLine(r), 1);
    QCOMPARE(r.text(FirmLineName), QStringLiteral("PT Sumber Makmur"));
    const QList<ReportPage> pages = r.layout();
    QCOMPARE(pages.first().items.first().text, QStringLiteral("PT Sumber Makmur"));
    ResetGlobals();
}

QTEST_MAIN(TstPreview)
#include "tst_preview.moc"

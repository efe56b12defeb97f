// The grid on a data set: its model under QAbstractItemModelTester, the search filter of the
// lists, what the cells show, the current row in both directions, keys handed over from a search
// box, title clicks, the footer, and "Ekspor CSV…" of what the grid shows.
#include "CsvRead.h"
#include "support/DialogScript.h"
#include "support/MessageRecorder.h"

#include "platform/db/DbError.h"
#include "platform/report/RowSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QFileDialog>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

namespace {

std::vector<QVariantList> customerRows(int count)
{
    std::vector<QVariantList> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back({QStringLiteral("C%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("Toko %1").arg(i),
                        QVariant::fromValue(Decimal(i * 1000)), QStringLiteral("2024-03-%1 00:00:00").arg(1 + i % 28, 2, 10, QChar(u'0'))});
    }
    return rows;
}

const QList<GridColumn> Columns{{"KodeCust", 10, "Kode", {}}, {"NamaCust", 30, "Nama", {}},
                                {"Plafond", 15, "Plafond", ",0.00"}, {"Tanggal", 10, "Tanggal", "dd/mm/yyyy"}};

// A window with a search box above a grid, as the lists and the lookup have.
struct SearchWindow {
    QWidget window;
    QLineEdit *box = new QLineEdit(&window);
    DataGrid *grid = new DataGrid(&window);
    report::RowSet rows{{"KodeCust", "NamaCust", "Plafond", "Tanggal"}, customerRows(100)};

    SearchWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(grid);
        grid->setColumns(Columns);
        grid->setDataSet(&rows);
        window.resize(600, 300);
        window.show();
        box->setFocus();
    }
};

// Answers the export's file dialog with `path` and the decimal choice at `filterIndex`
// (0 comma, 1 point) until the guard it returns goes.
auto answerExportDialog(const QString &path, int filterIndex, QStringList *offeredFilters = nullptr)
{
    setModalHook([=](QDialog &dialog) {
        auto *files = qobject_cast<QFileDialog *>(&dialog);
        if (!files) { return int(QDialog::Rejected); }
        if (offeredFilters) { *offeredFilters = files->nameFilters(); }
        files->selectNameFilter(files->nameFilters().value(filterIndex));
        files->selectFile(path);
        return int(QDialog::Accepted);
    });
    return qScopeGuard([] { setModalHook({}); });
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TstDataGrid : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(noWindowLeft()); }

    void modelPassesTheTesterThroughFilterAndSort();
    void searchFilter_data();
    void searchFilter();
    void searchFilterOnAnUnknownColumnIsAnError();
    void cellTexts_data();
    void cellTexts();
    void currentRowFollowsBothWays();
    void navigationKeysFromTheSearchBox_data();
    void navigationKeysFromTheSearchBox();
    void titleClickIsReported();
    void footerCellsByField();
    void widthsInCharacters();
    void exportWritesWhatTheGridShows_data();
    void exportWritesWhatTheGridShows();
    void exportThatCannotWriteSaysSo();
};

void TstDataGrid::modelPassesTheTesterThroughFilterAndSort()
{
    report::RowSet rows({"KodeCust", "NamaCust", "Plafond", "Tanggal"}, customerRows(30));
    DataSetModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setColumns(Columns);
    model.setDataSet(&rows);
    QCOMPARE(model.rowCount(), 30);
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nama"));

    rows.filterBy(QStringLiteral("NamaCust"), QStringLiteral("Toko 1"));
    model.reload();
    QCOMPARE(model.rowCount(), 11);   // 1 and 10..19
    rows.setSort(QStringLiteral("KodeCust DESC"));
    model.reload();
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("C019"));
    model.setColumns({Columns[1]});
    QCOMPARE(model.columnCount(), 1);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Toko 19"));
    model.setDataSet(nullptr);
    QCOMPARE(model.rowCount(), 0);
}

void TstDataGrid::searchFilter_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("startsWith");
    QTest::addColumn<QStringList>("codes");

    QTest::newRow("a name containing the text, in any case") << "Nama" << "aBa" << false << QStringList{"C1", "C3"};
    QTest::newRow("a quote is a quote") << "Nama" << "d'j" << false << QStringList{"C4"};
    QTest::newRow("wildcards of LIKE are plain characters") << "Nama" << "%" << false << QStringList{"C5"};
    QTest::newRow("the beginning only") << "Nama" << "toko" << true << QStringList{"C3", "C4"};
    QTest::newRow("a number column by its text") << "Plafond" << "25" << false << QStringList{"C2"};
    QTest::newRow("nothing matches") << "Nama" << "zz" << false << QStringList{};
    QTest::newRow("an empty text shows every row") << "Nama" << "" << true << QStringList{"C1", "C2", "C3", "C4", "C5"};
}

void TstDataGrid::searchFilter()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(bool, startsWith);
    QFETCH(QStringList, codes);
    const auto money = [](int v) { return QVariant::fromValue(Decimal(v)); };
    report::RowSet rows({"Kode", "Nama", "Plafond"}, {{"C1", "CV Abadi", money(100)}, {"C2", "Sentosa", money(2500)},
                                                      {"C3", "Toko Abadi", money(0)}, {"C4", "TOKO D'JAYA", QVariant()},
                                                      {"C5", "Diskon 10%", money(7)}});
    rows.filterBy(QStringLiteral("Kode"), QStringLiteral("C2"));   // the next filter replaces it
    rows.filterBy(column, value, startsWith ? DataSet::Match::StartsWith : DataSet::Match::Contains);
    QStringList seen;
    for (rows.first(); !rows.eof(); rows.next()) { seen << rows.fieldByName("Kode").asString(); }
    QCOMPARE(seen, codes);
    QCOMPARE(rows.isFiltered(), !value.isEmpty());
    rows.clearFilter();
    QCOMPARE(rows.recordCount(), 5);
}

void TstDataGrid::searchFilterOnAnUnknownColumnIsAnError()
{
    report::RowSet rows({"Kode"}, {{"C1"}, {"C2"}});
    QVERIFY_THROWS_EXCEPTION(DbError, rows.filterBy(QStringLiteral("Tidak"), QStringLiteral("C")));
    QCOMPARE(rows.recordCount(), 2);
}

void TstDataGrid::cellTexts_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");

    const QVariant money = QVariant::fromValue(Decimal::fromString("1234567.891"));
    QTest::newRow("money with two places") << money << ",0.00" << "1.234.567,89";
    QTest::newRow("money without places") << money << ",0." << "1.234.568";
    QTest::newRow("PostgreSQL's exact text of a number") << QVariant("1500.00") << ",0.00" << "1.500,00";
    QTest::newRow("a timestamp as a date") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 30))) << "dd/mm/yyyy"
                                           << "05/03/2024";
    QTest::newRow("SQLite's date text under a date format") << QVariant("2024-03-05 00:00:00") << "dd/mm/yyyy"
                                                            << "05/03/2024";
    QTest::newRow("SQLite's date text without a format") << QVariant("2024-03-05 00:00:00") << "" << "05/03/2024";
    QTest::newRow("text stays as it is") << QVariant("Jl. Mawar 1") << "" << "Jl. Mawar 1";
    QTest::newRow("null shows nothing") << QVariant() << ",0.00" << "";
}

void TstDataGrid::cellTexts()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QCOMPARE(DataSetModel::displayText(value, format), shown);
}

void TstDataGrid::currentRowFollowsBothWays()
{
    SearchWindow w;
    QCOMPARE(w.grid->currentRow(), 0);
    w.grid->table()->setCurrentIndex(w.grid->dataModel()->index(7, 1));
    QCOMPARE(w.rows.recNo(), 7);
    QCOMPARE(w.rows.fieldByName("KodeCust").asString(), QStringLiteral("C007"));

    QVERIFY(w.rows.locate("KodeCust", "C04"));
    w.grid->showCurrent();
    QCOMPARE(w.grid->currentRow(), 40);

    w.rows.filterBy(QStringLiteral("NamaCust"), QStringLiteral("Toko 9"));
    w.rows.first();
    w.grid->refresh();
    QCOMPARE(w.grid->dataModel()->rowCount(), 11);
    QCOMPARE(w.grid->currentRow(), 0);
    QCOMPARE(w.grid->dataModel()->index(0, 0).data().toString(), QStringLiteral("C009"));
}

void TstDataGrid::navigationKeysFromTheSearchBox_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("row");

    QTest::newRow("Down twice") << QList<int>{Qt::Key_Down, Qt::Key_Down} << 2;
    QTest::newRow("Down, Down, Up") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 1;
    QTest::newRow("End goes to the last row") << QList<int>{Qt::Key_End} << 99;
    QTest::newRow("End, then Home") << QList<int>{Qt::Key_End, Qt::Key_Home} << 0;
    QTest::newRow("Page Down moves by a page") << QList<int>{Qt::Key_PageDown} << -1;
}

void TstDataGrid::navigationKeysFromTheSearchBox()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, row);
    SearchWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    for (int key : keys) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QVERIFY(w.grid->forwardNavigationKey(&press));
    }
    if (row < 0) {
        QVERIFY(w.grid->currentRow() > 1);
    } else {
        QCOMPARE(w.grid->currentRow(), row);
    }
    QCOMPARE(w.rows.recNo(), w.grid->currentRow());
    QCOMPARE(w.window.focusWidget(), w.box);

    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QVERIFY(!w.grid->forwardNavigationKey(&left, false));
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QVERIFY(!w.grid->forwardNavigationKey(&letter));
}

void TstDataGrid::titleClickIsReported()
{
    SearchWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QSignalSpy clicked(w.grid, &DataGrid::titleClicked);
    QHeaderView *header = w.grid->table()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().at(0).toInt(), 2);
    QCOMPARE(clicked.first().at(1).toString(), QStringLiteral("Plafond"));
}

void TstDataGrid::footerCellsByField()
{
    SearchWindow w;
    QVERIFY(!w.grid->footerVisible());
    w.grid->setFooterText(QStringLiteral("KODECUST"), QStringLiteral("Record "));
    w.grid->setFooterText(QStringLiteral("namacust"), QStringLiteral("100"));
    w.grid->setFooterText(QStringLiteral("NoSuchField"), QStringLiteral("x"));
    QVERIFY(w.grid->footerVisible());
    QCOMPARE(w.grid->footerText(QStringLiteral("KodeCust")), QStringLiteral("Record "));
    QCOMPARE(w.grid->footerText(QStringLiteral("NamaCust")), QStringLiteral("100"));
    QCOMPARE(w.grid->footerText(QStringLiteral("NoSuchField")), QString());
}

void TstDataGrid::widthsInCharacters()
{
    SearchWindow w;
    QTableView *table = w.grid->table();
    QCOMPARE(table->columnWidth(1), w.grid->charsToPixels(30));
    QVERIFY(table->columnWidth(1) > table->columnWidth(0));
    QVERIFY(w.grid->charsToPixels(20) > w.grid->charsToPixels(10));
    int sum = 0;
    for (int i = 0; i < Columns.size(); ++i) { sum += table->columnWidth(i); }
    QVERIFY(w.grid->columnsWidth() >= sum);
}

void TstDataGrid::exportWritesWhatTheGridShows_data()
{
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("amounts");
    QTest::newRow("decimal comma, fields by semicolon") << 0 << ";" << QStringList{"250000,00", "1500,50", "10,00"};
    QTest::newRow("decimal point, fields by comma") << 1 << "," << QStringList{"250000.00", "1500.50", "10.00"};
}

// A filtered, sorted list with a column hidden and one moved: the file holds the shown rows in the
// shown order, the shown columns in their on-screen order with their titles, numbers without
// grouping under the chosen mark, and texts with a comma or a quote intact.
void TstDataGrid::exportWritesWhatTheGridShows()
{
    QFETCH(int, filterIndex);
    QFETCH(QString, separator);
    QFETCH(QStringList, amounts);
    const auto money = [](const char *v) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(v))); };
    report::RowSet rows({"KodeCust", "NamaCust", "Plafond", "Tanggal"},
                        {{"C001", "Toko Sinar, Jaya", money("1500.5"), "2024-03-01 00:00:00"},
                         {"C002", "UD \"Maju\" Makmur", money("250000"), "2024-03-02 00:00:00"},
                         {"C003", "CV Budi", money("99.99"), "2024-03-03 00:00:00"},
                         {"C004", "Toko Lama", money("10"), QVariant()}});
    QWidget window;
    window.setWindowTitle(QStringLiteral("Daftar Customer"));
    auto *grid = new DataGrid(&window);
    (new QVBoxLayout(&window))->addWidget(grid);
    grid->setColumns(Columns);
    grid->setDataSet(&rows);
    rows.setFilter(QStringLiteral("NamaCust LIKE '%a%'"));
    rows.setSort(QStringLiteral("Plafond DESC"));
    grid->refresh();
    grid->table()->setColumnHidden(3, true);
    grid->table()->horizontalHeader()->moveSection(2, 1);
    window.show();
    window.activateWindow();
    grid->table()->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const QList<QAction *> actions = grid->table()->actions();
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions[0]->text(), QStringLiteral("Ekspor CSV…"));
    QCOMPARE(grid->table()->contextMenuPolicy(), Qt::ActionsContextMenu);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("customer.csv"));
    QStringList offered;
    const auto hook = answerExportDialog(path, filterIndex, &offered);
    QTest::keyClick(grid->table(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(offered.size(), 2);

    bool bom = false;
    const QList<QStringList> lines = CsvRead::parse(readAll(path), separator.at(0), &bom);
    QVERIFY(bom);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringList({"Kode", "Plafond", "Nama"}));
    QCOMPARE(lines[1], QStringList({"C002", amounts[0], "UD \"Maju\" Makmur"}));
    QCOMPARE(lines[2], QStringList({"C001", amounts[1], "Toko Sinar, Jaya"}));
    QCOMPARE(lines[3], QStringList({"C004", amounts[2], "Toko Lama"}));
}

void TstDataGrid::exportThatCannotWriteSaysSo()
{
    MessageRecorder messages;
    SearchWindow w;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tidak-ada/daftar.csv"));
    const auto hook = answerExportDialog(path, 0);
    w.grid->exportCsv();
    QCOMPARE(messages.messages().size(), 1);
    QVERIFY2(messages.last().startsWith(QStringLiteral("File tidak dapat ditulis")), qPrintable(messages.last()));
    QVERIFY(!QFile::exists(path));

    // Nothing shown, nothing else asked: cancelling writes no file.
    setModalHook([](QDialog &) { return int(QDialog::Rejected); });
    w.grid->exportCsv();
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(TstDataGrid)
#include "tst_datagrid.moc"

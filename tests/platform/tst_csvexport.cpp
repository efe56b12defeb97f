// CSV for spreadsheets: numbers under both decimal marks, quoting of texts that hold a separator,
// a quote or a line break, the byte-order mark, and a file written whole or not at all.
#include "CsvRead.h"
#include "platform/core/CsvExport.h"

#include <QTemporaryDir>
#include <QtTest>

using Csv::DecimalMark;

// Registers DecimalMark with the meta-type system for use as a data column.
Q_DECLARE_METATYPE(Csv::DecimalMark)

class TstCsvExport : public QObject {
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
    void textsAreQuotedOnlyWhenNeeded_data();
    void textsAreQuotedOnlyWhenNeeded();
    void tableReadsBackUnderBothMarks_data();
    void tableReadsBackUnderBothMarks();
    void unwritableFileIsAnErrorAndLeavesNothing();
};

void TstCsvExport::numbers_data()
{
    // Numbers are Number cells: a negative one keeps its sign and stays a number (no apostrophe).
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<DecimalMark>("mark");
    QTest::addColumn<QString>("expected");
    // No grouping of thousands, and the value is padded to the two places asked for.
    QTest::newRow("two places with a comma, no grouping") << "1234567.5" << 2 << DecimalMark::Comma << "1234567,50";
    QTest::newRow("two places with a point") << "1234567.5" << 2 << DecimalMark::Point << "1234567.50";
    // -12.345 at two places becomes -12,35, rounding the half away from zero.
    QTest::newRow("a negative amount keeps its sign, rounded as shown") << "-12.345" << 2 << DecimalMark::Comma << "-12,35";
    QTest::newRow("no places rounds half away from zero, as shown") << "2.5" << 0 << DecimalMark::Point << "3";
    // -1 asks for natural places, so 7.2500 loses its trailing zeros and 40 gets no mark.
    QTest::newRow("natural places drop trailing zeros") << "7.2500" << -1 << DecimalMark::Comma << "7,25";
    QTest::newRow("a whole number has no mark") << "40" << -1 << DecimalMark::Point << "40";
}

void TstCsvExport::numbers()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(DecimalMark, mark);
    QFETCH(QString, expected);
    QCOMPARE(Csv::numberText({Decimal::fromString(value), decimals}, mark), expected);
}

void TstCsvExport::textsAreQuotedOnlyWhenNeeded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain text as it is") << "Toko Maju Jaya" << "Toko Maju Jaya";
    // Under the point mark, a comma and a semicolon are both quoted, so quoting does not depend on
    // the mark in use.
    QTest::newRow("a comma is quoted") << "Jl. Merdeka 5, Bandung" << "\"Jl. Merdeka 5, Bandung\"";
    QTest::newRow("a semicolon is quoted") << "A;B" << "\"A;B\"";
    QTest::newRow("a quote is doubled inside quotes") << "Pipa 3/4\" PVC" << "\"Pipa 3/4\"\" PVC\"";
    QTest::newRow("a line break is quoted") << "baris 1\nbaris 2" << "\"baris 1\nbaris 2\"";
    QTest::newRow("non-Latin letters stay as they are") << "Kopi Gayo — ½ kg" << "Kopi Gayo — ½ kg";
    // The apostrophe goes in front first. The inner quotes then force quoting, and each one is
    // doubled.
    QTest::newRow("a formula is written as text") << "=HYPERLINK(\"http://x\")" << "\"'=HYPERLINK(\"\"http://x\"\")\"";
    // A leading +, -, @ or tab gets an apostrophe but no quotes, since none of these needs
    // quoting.
    QTest::newRow("a plus in front is text") << "+62 812 555" << "'+62 812 555";
    QTest::newRow("a minus in front is text") << "-2+3" << "'-2+3";
    QTest::newRow("an at sign in front is text") << "@SUM(A1)" << "'@SUM(A1)";
    QTest::newRow("a tab in front is text") << "\t=1" << "'\t=1";
    // A leading carriage return gets the apostrophe and is also quoted, being a line break.
    QTest::newRow("a carriage return in front is text, quoted") << "\r=1" << "\"'\r=1\"";
    QTest::newRow("a sign inside the text stays") << "A-1 = B" << "A-1 = B";
}

void TstCsvExport::textsAreQuotedOnlyWhenNeeded()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    // mid(3) skips the three-byte BOM, and every line, the last one included, ends in CR LF.
    const QByteArray bytes = Csv::write({.titles = {"T"}, .rows = {{text}}}, DecimalMark::Point);
    QCOMPARE(QString::fromUtf8(bytes.mid(3)), QStringLiteral("T\r\n") + written + QStringLiteral("\r\n"));
}

void TstCsvExport::tableReadsBackUnderBothMarks_data()
{
    QTest::addColumn<DecimalMark>("mark");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("amount");
    // The comma mark pairs with the semicolon separator, and the point mark with the comma.
    QTest::newRow("decimal comma, fields by semicolon") << DecimalMark::Comma << ";" << "1500,25";
    QTest::newRow("decimal point, fields by comma") << DecimalMark::Point << "," << "1500.25";
}

void TstCsvExport::tableReadsBackUnderBothMarks()
{
    QFETCH(DecimalMark, mark);
    QFETCH(QString, separator);
    QFETCH(QString, amount);
    // The comma in a title and the quote and comma in a name exercise the quoting. The second row
    // has an empty text and a zero kept at two places.
    const Csv::Table table{.titles = {"Kode", "Nama, lengkap", "Harga"},
                           .rows = {{QStringLiteral("B1"), QStringLiteral("Baut \"M8\", baja"), Csv::Number{Decimal::fromString("1500.25"), 2}},
                                    {QStringLiteral("B2"), QString(), Csv::Number{Decimal(0), 2}}}};
    QCOMPARE(Csv::separator(mark), separator.at(0));
    bool bom = false;
    const QList<QStringList> lines = CsvRead::parse(Csv::write(table, mark), separator.at(0), &bom);
    QVERIFY(bom);
    // A title line plus two rows; the last CR LF closes the final row, so no empty line follows.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringList({"Kode", "Nama, lengkap", "Harga"}));
    QCOMPARE(lines[1], QStringList({"B1", "Baut \"M8\", baja", amount}));
    QCOMPARE(lines[2], QStringList({"B2", "", mark == DecimalMark::Comma ? "0,00" : "0.00"}));
}

void TstCsvExport::unwritableFileIsAnErrorAndLeavesNothing()
{
    QTemporaryDir dir;
    // The directory tidak-ada does not exist, so the write must fail.
    const QString path = dir.filePath(QStringLiteral("tidak-ada/daftar.csv"));
    QString error;
    QVERIFY(!Csv::writeFile(path, {.titles = {"A"}, .rows = {}}, DecimalMark::Comma, &error));
    QVERIFY(!error.isEmpty());
    // A failed write leaves no partial file behind.
    QVERIFY(!QFile::exists(path));
    const QString good = dir.filePath(QStringLiteral("daftar.csv"));
    QVERIFY2(Csv::writeFile(good, {.titles = {"A"}, .rows = {{QStringLiteral("x")}}}, DecimalMark::Comma, &error), qPrintable(error));
    QFile file(good);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The exact bytes: the BOM, the title, CR LF, the row and CR LF.
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF" "A\r\nx\r\n"));
}

QTEST_GUILESS_MAIN(TstCsvExport)
#include "tst_csvexport.moc"

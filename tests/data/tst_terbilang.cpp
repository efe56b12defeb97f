// Amounts in words as printed documents show them.
#include "data/MyProcedure.h"
#include "platform/db/Decimal.h"

#include <QtTest>

namespace {
// The reading of 999 as one group: each word is followed by a space, and there are two spaces
// before Puluh. The rows for the largest amounts join it with the group words, so every full group
// must read exactly alike.
const QString NinesOfThousand = QStringLiteral("Sembilan Ratus Sembilan  Puluh Sembilan ");
}

// A data-driven test: each row of terbilang_data gives an amount as text and the exact words
// expected, and terbilang runs once per row.
class TestTerbilang : public QObject {
    Q_OBJECT

private slots:
    void terbilang_data();
    void terbilang();
};

void TestTerbilang::terbilang_data()
{
    // jumlah is the text handed to Decimal::parse; kata is compared character for character, so
    // every space counts.
    QTest::addColumn<QString>("jumlah");
    QTest::addColumn<QString>("kata");

    // The readings printed documents have always shown.
    QTest::newRow("zero is just the currency") << "0" << "Rupiah";
    QTest::newRow("teens read as one word") << "15" << "Lima Belas Rupiah";
    QTest::newRow("one hundred is Seratus") << "100" << "Seratus Rupiah";
    QTest::newRow("tens carry two spaces before Puluh") << "250" << "Dua Ratus Lima  Puluh Rupiah";
    QTest::newRow("one thousand is Seribu") << "1000" << "Seribu Rupiah";
    // The thousands group 101 is read in full as Seratus Satu Ribu; only a group of exactly one
    // becomes Seribu.
    QTest::newRow("hundred and one thousand") << "101000" << "Seratus Satu Ribu Rupiah";
    QTest::newRow("millions with a hundreds group") << "2500000" << "Dua Juta Lima Ratus Ribu Rupiah";
    QTest::newRow("one milliard") << "1000000000" << "Satu Milyard Rupiah";

    QTest::newRow("one") << "1" << "Satu Rupiah";
    QTest::newRow("ten") << "10" << "Sepuluh Rupiah";
    QTest::newRow("eleven") << "11" << "Sebelas Rupiah";
    QTest::newRow("nineteen") << "19" << "Sembilan Belas Rupiah";
    QTest::newRow("twenty has no units word") << "20" << "Dua  Puluh Rupiah";
    QTest::newRow("twenty-one") << "21" << "Dua  Puluh Satu Rupiah";
    QTest::newRow("hundred and five skips the tens") << "105" << "Seratus Lima Rupiah";
    QTest::newRow("hundred and ten") << "110" << "Seratus Sepuluh Rupiah";
    QTest::newRow("nine hundred ninety-nine") << "999" << NinesOfThousand + "Rupiah";
    QTest::newRow("thousand and one") << "1001" << "Seribu Satu Rupiah";
    QTest::newRow("thousand and ten") << "1010" << "Seribu Sepuluh Rupiah";
    QTest::newRow("two thousand and one has Ribu") << "2001" << "Dua Ribu Satu Rupiah";
    QTest::newRow("eleven thousand") << "11000" << "Sebelas Ribu Rupiah";
    QTest::newRow("hundred thousand") << "100000" << "Seratus Ribu Rupiah";
    QTest::newRow("one million") << "1000000" << "Satu Juta Rupiah";
    QTest::newRow("million and one skips the zero thousands")
        << "1000001" << "Satu Juta Satu Rupiah";
    // This row and the next expect different readings of the same thousands group of one,
    // depending on whether the highest group is Juta or Milyard.
    QTest::newRow("in millions a thousands group of one reads Satu Ribu")
        << "1001000" << "Satu Juta Satu Ribu Rupiah";
    QTest::newRow("in milliards a thousands group of one reads Seribu")
        << "1000001000" << "Satu Milyard Seribu Rupiah";
    QTest::newRow("milliard and one million") << "1001000000" << "Satu Milyard Satu Juta Rupiah";
    QTest::newRow("the largest amount of four groups")
        << "999999999999"
        << NinesOfThousand + "Milyard " + NinesOfThousand + "Juta " + NinesOfThousand + "Ribu "
               + NinesOfThousand + "Rupiah";

    // A fifth group is read with "Trilyun ".
    QTest::newRow("one trilyun") << "1000000000000" << "Satu Trilyun Rupiah";
    QTest::newRow("trilyun and one milliard")
        << "1001000000000" << "Satu Trilyun Satu Milyard Rupiah";
    QTest::newRow("in trilyun a thousands group of one reads Seribu")
        << "1000000001000" << "Satu Trilyun Seribu Rupiah";
    QTest::newRow("the largest amount of five groups")
        << "999999999999999"
        << NinesOfThousand + "Trilyun " + NinesOfThousand + "Milyard " + NinesOfThousand + "Juta "
               + NinesOfThousand + "Ribu " + NinesOfThousand + "Rupiah";
    // Beyond that the trilyun part is a number of its own.
    QTest::newRow("a thousand trilyun") << "1000000000000000" << "Seribu Trilyun Rupiah";
    // 2500000001001000 splits into 2500 trilyun and 1001000; in this lower part the thousands
    // group of one reads Seribu, unlike the row for 1001000 alone.
    QTest::newRow("thousands of trilyun and a lower part")
        << "2500000001001000" << "Dua Ribu Lima Ratus Trilyun Satu Juta Seribu Rupiah";
    QTest::newRow("a million trilyun")
        << "1000000000000000000" << "Satu Juta Trilyun Rupiah";

    // Negative amounts read "Minus" before the words of their size.
    QTest::newRow("negative amount") << "-1500" << "Minus Seribu Lima Ratus Rupiah";
    QTest::newRow("negative tens keep their spaces") << "-250" << "Minus Dua Ratus Lima  Puluh Rupiah";

    // A fraction names its sen after the rupiah, taken to the nearest sen, ties to even.
    QTest::newRow("rupiah and sen") << "1500.89" << "Seribu Lima Ratus Rupiah Delapan  Puluh Sembilan Sen";
    QTest::newRow("a whole tens of sen") << "2.5" << "Dua Rupiah Lima  Puluh Sen";
    QTest::newRow("one sen") << "7.01" << "Tujuh Rupiah Satu Sen";
    QTest::newRow("below a sen rounds down") << "1500.004" << "Seribu Lima Ratus Rupiah";
    // 0.015 is 1.5 sen, and the tie goes to the even 2.
    QTest::newRow("a half sen rounds to the even sen") << "1500.015" << "Seribu Lima Ratus Rupiah Dua Sen";
    // 0.995 is 99.5 sen, which goes to the even 100, so the sen become one more rupiah and no sen
    // words remain.
    QTest::newRow("rounding up carries into the rupiah") << "999.995" << "Seribu Rupiah";
    QTest::newRow("sen alone below one rupiah") << "0.4" << "Empat  Puluh Sen";
    QTest::newRow("a negative amount with sen") << "-12.05" << "Minus Dua Belas Rupiah Lima Sen";
    // -0.004 becomes zero after rounding, and zero reads just Rupiah, without Minus.
    QTest::newRow("below half a sen is zero, not minus") << "-0.004" << "Rupiah";
    QTest::newRow("a large amount with sen")
        << "1000000000000.10" << "Satu Trilyun Rupiah Sepuluh Sen";
}

void TestTerbilang::terbilang()
{
    QFETCH(QString, jumlah);
    QFETCH(QString, kata);
    const std::optional<Decimal> amount = Decimal::parse(jumlah);
    // A row whose amount does not parse fails here rather than reaching Terbilang.
    QVERIFY(amount.has_value());
    // The result starts out holding text, so a Terbilang that added to its argument instead of
    // replacing it would fail the comparison.
    QString hasil = QStringLiteral("left over from before");
    Terbilang(hasil, *amount);
    QCOMPARE(hasil, kata);
}

// Runs the rows without a GUI application.
QTEST_GUILESS_MAIN(TestTerbilang)
#include "tst_terbilang.moc"

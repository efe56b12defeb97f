// An amount in Indonesian words for printed documents: "Dua Ratus Lima  Puluh Rupiah".
#include "data/MyProcedure.h"
#include "platform/db/Decimal.h"

#include <QList>

namespace {

using Whole = unsigned __int128;

// Every word carries its own trailing space; 0 is empty.
const char *const Kata[20] = {
    "",         "Satu ",         "Dua ",         "Tiga ",         "Empat ",
    "Lima ",    "Enam ",         "Tujuh ",       "Delapan ",      "Sembilan ",
    "Sepuluh ", "Sebelas ",      "Dua Belas ",   "Tiga Belas ",   "Empat Belas ",
    "Lima Belas ", "Enam Belas ", "Tujuh Belas ", "Delapan Belas ", "Sembilan Belas "};

// Name of a group by its place counted from the right (0 = units).
const char *const NamaKelompok[5] = {"", "Ribu ", "Juta ", "Milyard ", "Trilyun "};

const Whole Seribu = 1000;
const Whole SatuTrilyun = 1000000000000ULL;
const Whole SeribuTrilyun = SatuTrilyun * Seribu;

QString kata(int n)
{
    return QString::fromLatin1(Kata[n]);
}

// Groups of three digits, most significant first, at least `minimum` of them.
QList<int> kelompokTigaAngka(Whole n, int minimum)
{
    QList<int> groups;
    while (n > 0 || groups.size() < minimum) {
        groups.prepend(int(n % Seribu));
        n /= Seribu;
    }
    return groups;
}

QString ratusan(int group)
{
    const int a = group / 100;
    const int b = group / 10 % 10;
    const int c = group % 10;
    QString words;
    if (a == 1) {
        words += QStringLiteral("Seratus ");
    } else if (a >= 2) {
        words += kata(a) + QStringLiteral("Ratus ");
    }
    if (b == 1) {
        words += kata(10 + c);
    } else if (b >= 2) {
        words += kata(b) + QStringLiteral(" Puluh ") + kata(c);
    } else {
        words += kata(c);
    }
    return words;
}

// The groups read one after another with their names; a zero group says nothing. A thousands
// group of exactly one reads "Seribu ", except in amounts of three groups (millions), where the
// program has always printed "Satu Ribu " and printed documents keep that reading.
QString bacaKelompok(const QList<int> &groups)
{
    const bool satuRibu = groups.size() == 3;
    QString words;
    for (int i = 0; i < groups.size(); ++i) {
        const int place = int(groups.size()) - 1 - i;
        const int group = groups.at(i);
        if (place == 1 && group == 1 && !satuRibu) {
            words += QStringLiteral("Seribu ");
            continue;
        }
        words += ratusan(group);
        if (group != 0) {
            words += QString::fromLatin1(NamaKelompok[place]);
        }
    }
    return words;
}

// Amounts of a thousand trilyun or more read their trilyun part as a number of its own followed
// by "Trilyun " ("Seribu Trilyun "), then the lower twelve digits as four groups.
QString bacaAngka(Whole n)
{
    if (n >= SeribuTrilyun) {
        return bacaAngka(n / SatuTrilyun) + QStringLiteral("Trilyun ")
               + bacaKelompok(kelompokTigaAngka(n % SatuTrilyun, 4));
    }
    return bacaKelompok(kelompokTigaAngka(n, 0));
}

} // namespace

// Up to 999 trilyun the amount is read group by group (Milyard, then Trilyun for a fifth group).
// The amount is taken to the nearest sen, ties to even as every amount of the program; the sen of
// an amount with a fraction follow the rupiah ("... Rupiah Delapan  Puluh Sembilan Sen"), and an
// amount below one rupiah reads its sen alone. A negative amount reads "Minus " before the words of
// its size; one that rounds to zero reads as zero.
void Terbilang(QString &hasil, const Decimal &jumlah)
{
    const __int128 sen = roundedDivide(jumlah.raw(), Decimal::Unit / 100);
    const Whole size = sen < 0 ? Whole(-sen) : Whole(sen);
    const Whole rupiah = size / 100;
    const int fraction = int(size % 100);
    QString words = sen < 0 ? QStringLiteral("Minus ") : QString();
    if (rupiah > 0 || fraction == 0) { words += bacaAngka(rupiah) + QStringLiteral("Rupiah"); }
    if (fraction > 0) {
        if (rupiah > 0) { words += u' '; }
        words += ratusan(fraction) + QStringLiteral("Sen");
    }
    hasil = words;
}

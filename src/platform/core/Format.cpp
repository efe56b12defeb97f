/*
 * Formats fixed-point Decimal values with Indonesian marks and reads them back. format works on
 * the raw scaled integer in __int128: it rounds the magnitude to the places asked for, splits it
 * into whole and fraction digits, then adds the sign and the grouping. formatWith finds the
 * pattern inside a format string to choose places and grouping, and parseNumber undoes the marks
 * before Decimal::parse.
 */
#include "platform/core/Format.h"

namespace {

__int128 powerOfTen(int n)
{
    __int128 p = 1;
    while (n-- > 0) { p *= 10; }
    return p;
}

QString digitsOf(__int128 v)
{
    QString out;
    do { out.prepend(QChar(u'0' + int(v % 10))); v /= 10; } while (v != 0);
    return out;
}

QString grouped(const QString &digits)
{
    QString out = digits;
    // Dots go in from the right every three digits, and i > 0 keeps one off the front, so
    // "1234567" becomes "1.234.567" and "123" stays as it is.
    for (qsizetype i = out.size() - 3; i > 0; i -= 3) { out.insert(i, u'.'); }
    return out;
}

QString format(const Decimal &value, int decimals, bool grouping)
{
    decimals = qBound(0, decimals, Decimal::Scale);
    const __int128 unit = powerOfTen(Decimal::Scale - decimals);
    const __int128 magnitude = value.isNegative() ? -value.raw() : value.raw();
    // The sign is taken off before half a unit is added, so rounding goes away from zero both
    // ways: with unit 100, a raw 12350 gives (12350 + 50) / 100 = 124.
    const __int128 rounded = (magnitude + unit / 2) / unit;
    const __int128 fractionUnit = powerOfTen(decimals);

    const QString whole = digitsOf(rounded / fractionUnit);
    // The minus is written only when something nonzero is left after rounding, so a tiny negative
    // value prints as "0,00" and not as "-0,00".
    QString out = rounded != 0 && value.isNegative() ? QStringLiteral("-") : QString();
    out += grouping ? grouped(whole) : whole;
    if (decimals > 0) {
        // The fraction is padded on the left to its width: rounded 105 with fractionUnit 100 gives
        // "1" and "05".
        out += u',' + digitsOf(rounded % fractionUnit).rightJustified(decimals, u'0');
    }
    return out;
}

bool isPatternChar(QChar c)
{
    return c == u'0' || c == u'#' || c == u',' || c == u'.';
}

} // namespace

QString formatNumber(const Decimal &value, int decimals)
{
    return format(value, decimals, true);
}

QString formatWith(const QString &fmt, const Decimal &value)
{
    qsizetype begin = 0;
    // The pattern is the first run of '0', '#', ',' and '.', and the text on either side is kept:
    // in "Rp ,0.00" begin is 3.
    while (begin < fmt.size() && !isPatternChar(fmt[begin])) { ++begin; }
    qsizetype end = begin;
    while (end < fmt.size() && isPatternChar(fmt[end])) { ++end; }
    const QString pattern = fmt.mid(begin, end - begin);
    if (pattern.isEmpty()) { return fmt + value.toString(); }

    const qsizetype point = pattern.indexOf(u'.');
    const QString fraction = point < 0 ? QString() : pattern.mid(point + 1);
    // Places are the '0' and '#' after the point, so ",0." gives none; grouping needs a ',' before
    // the point.
    const int decimals = int(fraction.count(u'0') + fraction.count(u'#'));
    const bool grouping = pattern.left(point < 0 ? pattern.size() : point).contains(u',');
    return fmt.left(begin) + format(value, decimals, grouping) + fmt.mid(end);
}

std::optional<Decimal> parseNumber(const QString &text)
{
    QString plain = text.trimmed();
    // "1.234,5" becomes "1234.5": '.' is dropped as grouping and ',' becomes the point.
    plain.remove(u'.');
    plain.replace(u',', u'.');
    if (plain.isEmpty() || plain == QStringLiteral("-")) { return Decimal(); }
    return Decimal::parse(plain);
}

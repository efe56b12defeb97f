/*
 * Fixed-point decimal arithmetic on a 128-bit raw count of Decimal::Unit steps. Text and doubles
 * become that count through parseUnits and fromDouble, every division and rescaling goes through
 * roundedDivide, which rounds half to even, and toString formats the raw count back with a chosen
 * number of places.
 */
#include "platform/db/Decimal.h"

#include <cmath>
#include <cstring>
#include <type_traits>

__int128 roundedDivide(__int128 a, __int128 b)
{
    // A negative divisor is moved onto the dividend, so the remainder test below compares against
    // a positive b.
    if (b < 0) { a = -a; b = -b; }
    __int128 q = a / b;
    __int128 r = a % b;
    if (r < 0) { r = -r; }
    const __int128 twice = 2 * r;
    // Ties go to the even quotient: 5/2 gives 2, 7/2 gives 4, and -7/2 gives -4 because a negative
    // dividend steps toward minus.
    const bool away = twice > b || (twice == b && (q % 2 != 0));
    if (away) { q += (a < 0) ? -1 : 1; }
    return q;
}

namespace {

bool isBlank(char16_t c) { return QChar::isSpace(char32_t(c)); }

int digitOf(char16_t c)
{
    if (c >= u'0' && c <= u'9') { return c - u'0'; }
    return QChar::isDigit(char32_t(c)) ? QChar::digitValue(char32_t(c)) : -1;
}

template <typename Char>
char16_t unit(Char c) { return char16_t(static_cast<std::make_unsigned_t<Char>>(c)); }

template <typename Char>
QString textOf(const Char *text, qsizetype size)
{
    if constexpr (sizeof(Char) == 1) {
        return QString::fromLatin1(text, size);
    } else {
        return QString(reinterpret_cast<const QChar *>(text), size);
    }
}

// The digits of `text` (UTF-16 or Latin-1 code units) as a Decimal.
template <typename Char>
std::optional<Decimal> parseUnits(const Char *text, qsizetype size)
{
    qsizetype i = 0;
    // Blanks at both ends are trimmed; empty or all-blank text gives nullopt.
    while (size > 0 && isBlank(unit(text[size - 1]))) { --size; }
    while (i < size && isBlank(unit(text[i]))) { ++i; }
    if (i == size) { return std::nullopt; }
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') { negative = text[i++] == '-'; }
    __int128 whole = 0;
    __int128 fraction = 0;  // digits beyond the scale are kept for rounding
    __int128 fractionScale = 1;
    bool anyDigit = false;
    bool inFraction = false;
    for (; i < size; ++i) {
        const char16_t c = unit(text[i]);
        // A second "." falls through to digitOf and fails the parse.
        if (c == u'.' && !inFraction) { inFraction = true; continue; }
        if (c == u'e' || c == u'E') {  // exponent form: let the double path handle it
            bool ok = false;
            const double v = textOf(text, size).toDouble(&ok);
            if (!ok || !std::isfinite(v)) { return std::nullopt; }
            return Decimal::fromDouble(v);
        }
        // digitOf also accepts non-ASCII decimal digits through QChar::digitValue.
        const int digit = digitOf(c);
        if (digit < 0) { return std::nullopt; }
        anyDigit = true;
        if (!inFraction) {
            whole = whole * 10 + digit;
            // Whole parts above 2^100 are refused, bounding the later multiplication by Unit.
            if (whole > (static_cast<__int128>(1) << 100)) { return std::nullopt; }
        } else if (fractionScale < static_cast<__int128>(1000000000000LL)) {
            fraction = fraction * 10 + digit;
            fractionScale *= 10;
        }
    }
    if (!anyDigit) { return std::nullopt; }
    // For "1.25" whole is 1, fraction 25 and fractionScale 100, so raw is Unit plus 25 * Unit /
    // 100 rounded half to even.
    __int128 raw = whole * Decimal::Unit + roundedDivide(fraction * Decimal::Unit, fractionScale);
    return Decimal::fromRaw(negative ? -raw : raw);
}

} // namespace

std::optional<Decimal> Decimal::parse(const QString &text)
{
    return parseUnits(text.utf16(), text.size());
}

std::optional<Decimal> Decimal::parse(QLatin1StringView text)
{
    return parseUnits(text.data(), text.size());
}

Decimal Decimal::fromString(const QString &text)
{
    return parse(text).value_or(Decimal());
}

Decimal Decimal::fromDouble(double v)
{
    if (!std::isfinite(v)) { return Decimal(); }
    // Rounded first to 6 places, so that 0.1 + 0.2 stored by SQLite reads back as 0.3. Below a
    // milliard v * 10^6 stays far inside a double's exact integers and is rounded directly
    // (amounts are read by the thousand); larger values go through text.
    if (std::fabs(v) < 1e9) {
        // For 0.1 + 0.2 the product is slightly above 300000, nearbyint gives 300000, and dividing
        // by 100 gives a raw count of 3000.
        const auto micro = static_cast<__int128>(static_cast<long long>(std::nearbyint(v * 1e6)));
        return fromRaw(roundedDivide(micro, 100));
    }
    // Larger values are printed with six decimals and parsed back; a failed parse gives zero.
    return parse(QString::number(v, 'f', 6)).value_or(Decimal());
}

Decimal Decimal::fromVariant(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) { return Decimal(); }
    if (v.metaType() == QMetaType::fromType<Decimal>()) { return v.value<Decimal>(); }
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::UChar:
    case QMetaType::SChar: case QMetaType::Bool:
        // Integer kinds and bool convert exactly, bool as 0 or 1; doubles take fromDouble's
        // rounding, and anything else is read as text, unreadable text giving zero.
        return Decimal(v.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
        return fromDouble(v.toDouble());
    default:
        return fromString(v.toString());
    }
}

QString Decimal::toString(int decimals) const
{
    __int128 value = raw();
    int places = Scale;
    // Only a request below Scale rounds; negative decimals keep every place, and a request above
    // Scale pads zeros further down.
    if (decimals >= 0 && decimals < Scale) {
        __int128 div = 1;
        for (int k = decimals; k < Scale; ++k) { div *= 10; }
        value = roundedDivide(value, div);
        places = decimals;
    }
    const bool negative = value < 0;
    if (negative) { value = -value; }
    // Digits from the right into a buffer: [-]whole[.fraction], fraction cut or padded below.
    char digits[64];
    int n = 0;
    do { digits[n++] = char('0' + int(value % 10)); value /= 10; } while (value != 0);
    // Zeros are added until one digit stands before the fraction, so a value of 5 in two places
    // prints as "0.05".
    while (n <= places) { digits[n++] = '0'; }
    int fraction = places;
    int skipped = 0;   // trailing zeros of the fraction left out
    if (decimals < 0) {
        // With negative decimals trailing fraction zeros are dropped; when all are zero no point
        // is printed, so a whole amount prints as "12".
        while (skipped < fraction && digits[skipped] == '0') { ++skipped; }
    }
    char out[96];
    int len = 0;
    if (negative) { out[len++] = '-'; }
    for (int k = n - 1; k >= places; --k) { out[len++] = digits[k]; }
    if (fraction > skipped || decimals > Scale) {
        out[len++] = '.';
        for (int k = places - 1; k >= skipped; --k) { out[len++] = digits[k]; }
        // Zeros beyond Scale are padded up to decimals, stopping at the end of the buffer.
        for (int k = Scale; k < decimals && len < int(sizeof out); ++k) { out[len++] = '0'; }
    }
    return QString::fromLatin1(out, len);
}

double Decimal::toDouble() const
{
    return static_cast<double>(raw()) / static_cast<double>(Unit);
}

long long Decimal::toLongLong() const
{
    // Rounds half to even to a whole number: 2.5 gives 2, 3.5 gives 4.
    return static_cast<long long>(roundedDivide(raw(), Unit));
}

Decimal Decimal::round(int places) const
{
    if (places >= Scale) { return *this; }
    __int128 div = 1;
    for (int k = places; k < Scale; ++k) { div *= 10; }
    // The rounded value is multiplied back, so the result keeps the full scale with zeros in the
    // dropped places.
    return fromRaw(roundedDivide(raw(), div) * div);
}

Decimal operator*(Decimal a, Decimal b)
{
    // The product of two raw counts carries Unit twice, so one Unit is divided out.
    return Decimal::fromRaw(roundedDivide(a.raw() * b.raw(), Decimal::Unit));
}

Decimal operator/(Decimal a, Decimal b)
{
    // A zero divisor gives zero rather than failing.
    if (b.raw() == 0) { return Decimal(); }
    return Decimal::fromRaw(roundedDivide(a.raw() * Decimal::Unit, b.raw()));
}

Decimal Decimal::quotient(Decimal a, Decimal b, int places)
{
    if (b.raw() == 0) { return Decimal(); }
    __int128 scale = 1;
    // places above Scale is capped at Scale.
    for (int k = 0; k < places && k < Scale; ++k) { scale *= 10; }
    const __int128 step = Unit / scale;
    // With two places the quotient is rounded in hundredths, then step scales it back to the full
    // raw count.
    return fromRaw(roundedDivide(a.raw() * scale, b.raw()) * step);
}

char *toString(const Decimal &d)
{
    const QByteArray text = d.toString().toLatin1();
    // The caller owns the new[] buffer and must free it with delete[].
    char *out = new char[text.size() + 1];
    std::memcpy(out, text.constData(), text.size() + 1);
    return out;
}

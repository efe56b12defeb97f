#pragma once
// Exact fixed-point amount with four fractional digits. Every money and quantity value of the
// program is a Decimal; intermediate products use 128 bits and results round to nearest, ties to even.
#include <QString>
#include <QVariant>
#include <compare>
#include <optional>

class Decimal {
public:
    static constexpr int Scale = 4;
    static constexpr long long Unit = 10000;

    constexpr Decimal() = default;
    constexpr Decimal(int v) { setRaw(static_cast<__int128>(v) * Unit); }
    constexpr Decimal(long long v) { setRaw(static_cast<__int128>(v) * Unit); }

    // Parses "1234.5", "-0.0001", "12" (a '.' as decimal point; no grouping). Extra digits round.
    static std::optional<Decimal> parse(const QString &text);
    static std::optional<Decimal> parse(QLatin1StringView text);   // the same, without a QString
    // Parses or returns zero for text that is not a number.
    static Decimal fromString(const QString &text);
    // Binary floating point (SQLite's numbers) rounded at four places.
    static Decimal fromDouble(double v);
    // A database value: numeric text (PostgreSQL high precision), double, integer or null (zero).
    static Decimal fromVariant(const QVariant &v);
    static constexpr Decimal fromRaw(__int128 raw) { Decimal d; d.setRaw(raw); return d; }

    constexpr __int128 raw() const { return (static_cast<__int128>(m_hi) << 64) | m_lo; }
    // Plain text with `decimals` places (default: as many as needed, at least none), '.' as point.
    QString toString(int decimals = -1) const;
    double toDouble() const;
    // Whole part after rounding to nearest, ties to even.
    long long toLongLong() const;
    Decimal round(int places) const;
    constexpr bool isZero() const { return m_lo == 0 && m_hi == 0; }
    constexpr bool isNegative() const { return m_hi < 0; }
    bool hasFraction() const { return raw() % Unit != 0; }
    Decimal abs() const { return isNegative() ? -*this : *this; }

    friend constexpr Decimal operator+(Decimal a, Decimal b) { return fromRaw(a.raw() + b.raw()); }
    friend constexpr Decimal operator-(Decimal a, Decimal b) { return fromRaw(a.raw() - b.raw()); }
    friend constexpr Decimal operator-(Decimal a) { return fromRaw(-a.raw()); }
    friend Decimal operator*(Decimal a, Decimal b);
    // Division by zero yields zero, as the document totals expect of an empty quantity.
    friend Decimal operator/(Decimal a, Decimal b);
    // a / b rounded once to `places` decimals (0..4); zero when b is zero.
    static Decimal quotient(Decimal a, Decimal b, int places);
    Decimal &operator+=(Decimal b) { return *this = *this + b; }
    Decimal &operator-=(Decimal b) { return *this = *this - b; }
    Decimal &operator*=(Decimal b) { return *this = *this * b; }
    Decimal &operator/=(Decimal b) { return *this = *this / b; }
    friend constexpr std::strong_ordering operator<=>(Decimal a, Decimal b)
    {
        return a.raw() < b.raw() ? std::strong_ordering::less : a.raw() > b.raw() ? std::strong_ordering::greater : std::strong_ordering::equal;
    }
    friend constexpr bool operator==(Decimal a, Decimal b) = default;

private:
    // Two halves rather than one __int128: 8-byte alignment lets a Decimal live inside a QVariant
    // without a heap allocation of its own (rows of amounts are read by the thousand).
    constexpr void setRaw(__int128 raw)
    {
        m_lo = static_cast<unsigned long long>(raw);
        m_hi = static_cast<long long>(raw >> 64);
    }
    unsigned long long m_lo = 0;
    long long m_hi = 0;
};

static_assert(alignof(Decimal) <= alignof(double) && sizeof(Decimal) == 16, "a Decimal fits inside a QVariant");

Q_DECLARE_METATYPE(Decimal)

// Rounds a / b (b > 0 or < 0) to nearest, ties to even.
__int128 roundedDivide(__int128 a, __int128 b);

char *toString(const Decimal &d); // QTest prints Decimal values in failures

#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <optional>

namespace platform {

// How a value is brought to fewer decimals.
enum class Rounding {
    HalfEven,       // banker's rounding: a half goes to the even neighbour
    HalfAwayFromZero,
    TowardZero,     // truncation
    AwayFromZero,   // any remainder rounds up in size
};

// An exact decimal with four decimals, as the money columns hold them (numeric(19,4)).
// Amounts, quantities, percentages and rates are all Decimals, so a line total is computed
// the same on both engines and never drifts through binary fractions. Arithmetic that makes
// more decimals (a product, a quotient, a percentage) rounds back to four decimals half to
// even unless the caller names another rounding; `rounded` brings a value to cents.
//
// Values go into the database as text ("12.3400"), which PostgreSQL stores exactly and
// SQLite's numeric column converts to its number; read values are taken from text exactly,
// and from a floating number (SQLite, sums) by rounding to the nearest four decimals, which
// gives back the stored decimal for every amount below a hundred billion.
class Decimal {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Decimal() = default;

    // From whole units, from cents, and from the raw count of ten-thousandths.
    static constexpr Decimal fromInt(std::int64_t whole) { return Decimal(whole * kScale); }
    static constexpr Decimal fromCents(std::int64_t cents) { return Decimal(cents * 100); }
    static constexpr Decimal fromUnits(std::int64_t tenThousandths) { return Decimal(tenThousandths); }
    // A floating number rounded to the nearest four decimals (for values read from SQLite).
    static Decimal fromDouble(double value);
    // Typed or stored text: digits with an optional sign and one decimal separator ("." or
    // ","); with both present, the last one is the separator and the other groups thousands
    // ("1.234,56", "1,234.56"). More than four decimals round half to even. Nothing when the
    // text is not a number, or too large.
    static std::optional<Decimal> parse(QStringView text);
    // A database value: null and empty text are 0, text is read exactly, numbers are rounded.
    static Decimal fromVariant(const QVariant &value);

    constexpr std::int64_t units() const { return m_units; }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    // Cents, rounded as asked.
    std::int64_t cents(Rounding rounding = Rounding::HalfEven) const;
    // The value at `decimals` places (0-4), as a Decimal.
    Decimal rounded(int decimals = 2, Rounding rounding = Rounding::HalfEven) const;

    // Text with `decimals` places (0-4, rounded half to even when fewer than four) and the given
    // separator, no thousands groups: "-12.50".
    QString toString(int decimals = 2, QChar separator = QLatin1Char('.')) const;
    // The database form: four decimals, a point.
    QString toDbText() const { return toString(4); }
    QVariant toVariant() const { return toDbText(); }
    // For charts and display widgets only; never compute with it.
    double toDouble() const { return double(m_units) / kScale; }

    Decimal operator-() const { return Decimal(-m_units); }
    Decimal &operator+=(Decimal other) { m_units += other.m_units; return *this; }
    Decimal &operator-=(Decimal other) { m_units -= other.m_units; return *this; }
    friend Decimal operator+(Decimal a, Decimal b) { return Decimal(a.m_units + b.m_units); }
    friend Decimal operator-(Decimal a, Decimal b) { return Decimal(a.m_units - b.m_units); }
    // The product at four decimals.
    friend Decimal operator*(Decimal a, Decimal b) { return a.multiplied(b); }
    friend Decimal operator*(Decimal a, std::int64_t n) { return Decimal(a.m_units * n); }
    friend Decimal operator*(std::int64_t n, Decimal a) { return Decimal(a.m_units * n); }
    friend constexpr auto operator<=>(Decimal a, Decimal b) = default;
    friend constexpr bool operator==(Decimal a, Decimal b) = default;

    Decimal multiplied(Decimal factor, Rounding rounding = Rounding::HalfEven) const;
    // The quotient at four decimals; nothing when dividing by zero.
    std::optional<Decimal> divided(Decimal divisor, Rounding rounding = Rounding::HalfEven) const;
    // this * numerator / denominator in one step (one rounding); nothing for a zero denominator.
    std::optional<Decimal> mulDiv(std::int64_t numerator, std::int64_t denominator,
                                  Rounding rounding = Rounding::HalfEven) const;
    // `percent` percent of this value (21 for 21 %).
    Decimal percentOf(Decimal percent, Rounding rounding = Rounding::HalfEven) const;

private:
    constexpr explicit Decimal(std::int64_t units) : m_units(units) {}
    std::int64_t m_units = 0;
};

using Money = Decimal;

// An amount as the lists and documents show it ("###,##0.00", Dutch): "1.234,50".
QString shownAmount(Decimal amount);

// The quotient of two integers rounded as asked (the rounding every Decimal operation uses).
std::int64_t roundedQuotient(__int128 numerator, __int128 denominator, Rounding rounding);

} // namespace platform

Q_DECLARE_METATYPE(platform::Decimal)

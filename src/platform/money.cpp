#include "money.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace platform {

namespace {

constexpr std::int64_t kPow10[] = {1, 10, 100, 1000, 10000};

} // namespace

std::int64_t roundedQuotient(__int128 numerator, __int128 denominator, Rounding rounding)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    __int128 q = numerator / denominator;   // truncated toward zero
    __int128 r = numerator % denominator;   // same sign as the numerator
    if (r != 0) {
        const int sign = numerator < 0 ? -1 : 1;
        const __int128 twice = (r < 0 ? -r : r) * 2;
        bool away = false;
        switch (rounding) {
        case Rounding::TowardZero: away = false; break;
        case Rounding::AwayFromZero: away = true; break;
        case Rounding::HalfAwayFromZero: away = twice >= denominator; break;
        case Rounding::HalfEven:
            away = twice > denominator || (twice == denominator && (q % 2 != 0));
            break;
        }
        if (away)
            q += sign;
    }
    return static_cast<std::int64_t>(q);
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        return {};
    return Decimal(static_cast<std::int64_t>(std::llround(value * double(kScale))));
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (text.front() == QLatin1Char('-') || text.front() == QLatin1Char('+')) {
        negative = text.front() == QLatin1Char('-');
        text = text.mid(1).trimmed();
    }
    const qsizetype lastPoint = text.lastIndexOf(QLatin1Char('.'));
    const qsizetype lastComma = text.lastIndexOf(QLatin1Char(','));
    const qsizetype separator = std::max(lastPoint, lastComma);
    const QChar groupChar = separator == lastPoint ? QLatin1Char(',') : QLatin1Char('.');
    // With both characters present the last one separates; with one of them only, it does.
    __int128 whole = 0;
    int digits = 0;
    for (qsizetype i = 0; i < (separator < 0 ? text.size() : separator); ++i) {
        const QChar c = text[i];
        if (c == groupChar && lastPoint >= 0 && lastComma >= 0)
            continue;
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
        whole = whole * 10 + (c.unicode() - '0');
        if (++digits > 15)
            return std::nullopt;
    }
    __int128 fraction = 0;
    int fractionDigits = 0;
    bool beyond = false;   // a digit past the fifth decimal that is not zero
    int fifth = -1;
    if (separator >= 0) {
        for (qsizetype i = separator + 1; i < text.size(); ++i) {
            const QChar c = text[i];
            if (!c.isDigit() || c.unicode() > '9')
                return std::nullopt;
            const int d = c.unicode() - '0';
            if (fractionDigits < 4) {
                fraction = fraction * 10 + d;
                ++fractionDigits;
            } else if (fifth < 0) {
                fifth = d;
            } else if (d != 0) {
                beyond = true;
            }
        }
        if (digits == 0 && fractionDigits == 0)
            return std::nullopt;
    } else if (digits == 0) {
        return std::nullopt;
    }
    fraction *= kPow10[4 - fractionDigits];
    __int128 units = whole * kScale + fraction;
    if (fifth >= 0) {
        // Half to even on the digits beyond four decimals.
        const bool up = fifth > 5 || (fifth == 5 && (beyond || units % 2 != 0));
        if (up)
            ++units;
    }
    if (negative)
        units = -units;
    return Decimal(static_cast<std::int64_t>(units));
}

Decimal Decimal::fromVariant(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>();
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString();
        if (text.trimmed().isEmpty())
            return {};
        if (const std::optional<Decimal> d = parse(text))
            return *d;
        return fromDouble(value.toDouble());
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return fromInt(value.toLongLong());
    default:
        return fromDouble(value.toDouble());
    }
}

std::int64_t Decimal::cents(Rounding rounding) const
{
    return roundedQuotient(m_units, 100, rounding);
}

Decimal Decimal::rounded(int decimals, Rounding rounding) const
{
    decimals = std::clamp(decimals, 0, 4);
    const std::int64_t step = kPow10[4 - decimals];
    return Decimal(roundedQuotient(m_units, step, rounding) * step);
}

QString Decimal::toString(int decimals, QChar separator) const
{
    decimals = std::clamp(decimals, 0, 4);
    const std::int64_t step = kPow10[4 - decimals];
    const std::int64_t scaled = roundedQuotient(m_units, step, Rounding::HalfEven);
    const std::int64_t divisor = kPow10[decimals];
    const std::uint64_t magnitude = scaled < 0 ? 0 - std::uint64_t(scaled) : std::uint64_t(scaled);
    // Written from the last digit back into one buffer: every amount a write stores passes here.
    char16_t digits[32];
    char16_t *const end = digits + std::size(digits);
    char16_t *at = end;
    std::uint64_t whole = magnitude / std::uint64_t(divisor), fraction = magnitude % std::uint64_t(divisor);
    if (decimals > 0) {
        for (int i = 0; i < decimals; ++i, fraction /= 10)
            *--at = char16_t(u'0' + fraction % 10);
        *--at = separator.unicode();
    }
    do {
        *--at = char16_t(u'0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    if (scaled < 0)
        *--at = u'-';
    return QString(reinterpret_cast<const QChar *>(at), end - at);
}

Decimal Decimal::multiplied(Decimal factor, Rounding rounding) const
{
    return Decimal(roundedQuotient(__int128(m_units) * factor.m_units, kScale, rounding));
}

std::optional<Decimal> Decimal::divided(Decimal divisor, Rounding rounding) const
{
    if (divisor.m_units == 0)
        return std::nullopt;
    return Decimal(roundedQuotient(__int128(m_units) * kScale, divisor.m_units, rounding));
}

std::optional<Decimal> Decimal::mulDiv(std::int64_t numerator, std::int64_t denominator, Rounding rounding) const
{
    if (denominator == 0)
        return std::nullopt;
    return Decimal(roundedQuotient(__int128(m_units) * numerator, denominator, rounding));
}

Decimal Decimal::percentOf(Decimal percent, Rounding rounding) const
{
    return Decimal(roundedQuotient(__int128(m_units) * percent.m_units, __int128(kScale) * 100, rounding));
}

QString shownAmount(Decimal amount)
{
    QString text = amount.toString(2, QLatin1Char(','));
    const int start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (int at = int(text.indexOf(QLatin1Char(','))) - 3; at > start; at -= 3)
        text.insert(at, QLatin1Char('.'));
    return text;
}

} // namespace platform

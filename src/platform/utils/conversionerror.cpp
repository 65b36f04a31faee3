#include "conversionerror.h"

#include <charconv>

namespace platform {

ConversionError::ConversionError(const QString &text)
    : std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString()),
      text(text)
{
}

int decimalToInt(QStringView text)
{
    if (text.isEmpty() || text.size() > 9)
        throw ConversionError(text.toString());
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            throw ConversionError(text.toString());
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

int hexToInt(QStringView text)
{
    if (text.isEmpty() || text.size() > 7)
        throw ConversionError(text.toString());
    int value = 0;
    for (const QChar c : text) {
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c.unicode() - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c.unicode() - u'A' + 10;
        else
            throw ConversionError(text.toString());
        value = value * 16 + digit;
    }
    return value;
}

double textToDouble(QStringView text, bool *ok)
{
    // An optional minus, digits, and a point with digits: both readings round such a text to the
    // nearest double, so they agree. Anything else goes to Qt's own reading.
    constexpr qsizetype kLongest = 40;
    char plain[kLongest];
    qsizetype i = 0, digits = 0;
    bool point = false, plainForm = text.size() <= kLongest;
    for (; plainForm && i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == u'-' && i == 0)
            ;
        else if (c == u'.' && !point && digits > 0)
            point = true, digits = 0;
        else
            plainForm = false;
        plain[i] = char(c);
    }
    if (plainForm && digits > 0) {
        double value = 0;
        const auto [end, error] = std::from_chars(plain, plain + text.size(), value);
        if (error == std::errc() && end == plain + text.size()) {
            if (ok)
                *ok = true;
            return value;
        }
    }
    return text.toDouble(ok);
}

} // namespace platform

#include "conversionerror.h"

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

} // namespace platform

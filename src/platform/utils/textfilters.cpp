#include "textfilters.h"

namespace platform {

QString ZorvanNummer_Check(const QString &str)
{
    QString out;
    out.reserve(str.size());
    for (const QChar c : str) {
        const char16_t u = c.unicode();
        if ((u >= 32 && u <= 47) || (u >= 58 && u <= 126))
            continue;
        out.append(c);
    }
    return out;
}

QString ZorvanFilter_string(const QString &str)
{
    QString out = str;
    out.remove(u'"').remove(u'\'').remove(u',').remove(u'`');
    return out;
}

QString ZorvanTelefoonNummercheck(const QString &nummer, const QString &land)
{
    if (nummer.isEmpty())
        return nummer;
    QString number;
    number.reserve(nummer.size());
    for (const QChar c : nummer) {
        if (c == u' ' || c == u'-' || c == u'/' || c == u'_' || c == u'(' || c == u')')
            continue;
        number.append(c);
    }
    // Nothing but separators is no number; a bare country code would be dialled as one.
    if (number.isEmpty())
        return number;
    if (number.startsWith(u'+'))
        return number;
    const QString country = land == QLatin1String("NL") ? QStringLiteral("+31") : QStringLiteral("+32");
    if (number.startsWith(u'0'))
        return country + number.mid(1);
    return country + number;
}

} // namespace platform

#include "georules.h"

#include <platform/http.h>

#include <QLocale>

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace intake {

long double correctionFactor(long double percentage)
{
    if (!(percentage > 0))
        return 1.0L;
    const long double ratio = percentage / 100.0L;
    return 1.0L + (ratio - std::trunc(ratio));
}

double correctDistance(double km, long double cor_afstand)
{
    if (!(cor_afstand > 0))
        return km;
    return double(km * correctionFactor(cor_afstand));
}

int correctMinutes(int minutes, long double cor_tijd)
{
    if (!(cor_tijd > 0))
        return minutes;
    return int(std::trunc(correctionFactor(cor_tijd) * minutes));
}

double cacheKilometers(double km)
{
    return double(std::round(static_cast<long double>(km) * 100.0L) / 100.0L);
}

double roundKilometers(double km)
{
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    double r = std::nearbyint(km);
    std::fesetround(previous);
    return r < 1 ? 1.0 : r;
}

long double gpsdistance(int Units, long double lat1, long double lon1, long double lat2, long double lon2,
                        long double Correctie)
{
    constexpr long double pi = 3.141592653589793238462643383279502884L;
    const auto rad = [](long double deg) { return deg * pi / 180.0L; };
    const long double theta = lon1 - lon2;
    long double cosine = std::sin(rad(lat1)) * std::sin(rad(lat2)) +
                         std::cos(rad(lat1)) * std::cos(rad(lat2)) * std::cos(rad(theta));
    // Rounding can push the cosine of two equal points just past 1.
    cosine = std::clamp(cosine, -1.0L, 1.0L);
    const long double miles = std::acos(cosine) * 180.0L / pi * 60.0L * 1.1515L * Correctie;
    switch (Units) {
    case 1: return miles * 1.609344L * Correctie;
    case 2: return miles * 0.8684L * Correctie;
    default: return miles;
    }
}

QString coordinateText(long double value)
{
    return QString::number(double(value), 'g', 15).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString positionText(long double latitude, long double longitude)
{
    return coordinateText(latitude) + QLatin1Char(',') + coordinateText(longitude);
}

QString distanceCacheKey(const QString &postcodeVan, const QString &postcodeNaar)
{
    return QString(postcodeVan).remove(QLatin1Char(' ')) + QString(postcodeNaar).remove(QLatin1Char(' '));
}

QString readXmlTag(const QString &text, const QString &tag)
{
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString close = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype start = text.indexOf(open);
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf(close, start + open.size());
    if (end < 0)
        return {};
    return text.mid(start + open.size(), end - start - open.size());
}

QList<QString> xmlBlocks(const QString &text, const QString &tag)
{
    QList<QString> out;
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString close = QStringLiteral("</") + tag + QLatin1Char('>');
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = text.indexOf(open, from);
        if (start < 0)
            break;
        const qsizetype end = text.indexOf(close, start + open.size());
        if (end < 0)
            break;
        out.append(text.mid(start + open.size(), end - start - open.size()));
        from = end + close.size();
    }
    return out;
}

double serviceNumber(const QString &text, bool *ok)
{
    const double v = QLocale::c().toDouble(text.trimmed(), ok);
    if (*ok && !std::isfinite(v))
        *ok = false;
    return v;
}

QString encodePosition(const QString &position)
{
    QStringList parts = position.split(QLatin1Char(','));
    for (QString &p : parts)
        p = platform::urlEncode(p);
    return parts.join(QLatin1Char(','));
}

} // namespace intake

#include "timeutils.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

QDateTime orZeroDate(const QDateTime &moment)
{
    return moment.isValid() ? moment : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

} // namespace

double Quantize(int Quanta, double DateIn)
{
    if (Quanta == 0)
        throw std::invalid_argument("Quantize: Quanta must not be 0");
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(double(Quanta) * DateIn) / Quanta;
}

qint64 MyMinutesBetween(const QDateTime &AThen, const QDateTime &ANow)
{
    const QDateTime from = orZeroDate(AThen);
    const QDateTime to = orZeroDate(ANow);
    qint64 msecs;
    if (from.timeSpec() == Qt::LocalTime && to.timeSpec() == Qt::LocalTime)
        msecs = from.date().daysTo(to.date()) * 86'400'000 + from.time().msecsTo(to.time());
    else
        msecs = from.msecsTo(to);
    const double minutes = std::abs(double(msecs)) / 60'000;
    return qint64(std::trunc(Quantize(86'400'000, minutes)));
}

void pinSystemTimeZone()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    const QString zoneinfo = QStringLiteral("/usr/share/zoneinfo/");
    QString zone;
    const QString target = QFileInfo(QStringLiteral("/etc/localtime")).canonicalFilePath();
    if (target.startsWith(zoneinfo))
        zone = target.mid(zoneinfo.size());
    if (zone.startsWith(QLatin1String("posix/")))
        zone = zone.mid(6);
    if (zone.isEmpty()) {
        QFile named(QStringLiteral("/etc/timezone"));
        if (named.open(QIODevice::ReadOnly))
            zone = QString::fromLatin1(named.readLine()).trimmed();
    }
    // Only a zone the system holds, by a plain name: anything else stays with the C library's
    // own choice.
    if (zone.isEmpty() || zone.contains(QLatin1String("..")) || zone.startsWith(QLatin1Char('/'))
        || !QFileInfo(zoneinfo + zone).isFile())
        return;
    qputenv("TZ", zone.toLatin1());
}

} // namespace platform

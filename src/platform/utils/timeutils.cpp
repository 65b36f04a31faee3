#include "timeutils.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

const QDate kZeroDate(1899, 12, 30);

QDateTime orZeroDate(const QDateTime &moment)
{
    return moment.isValid() ? moment : QDateTime(kZeroDate, QTime(0, 0));
}

qint64 wholeMinutes(qint64 msecs)
{
    const double minutes = std::abs(double(msecs)) / 60'000;
    return qint64(std::trunc(Quantize(86'400'000, minutes)));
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
    return wholeMinutes(msecs);
}

qint64 elapsedMinutes(const QDateTime &from, const QDateTime &to)
{
    return wholeMinutes(orZeroDate(validMoment(from)).msecsTo(orZeroDate(validMoment(to))));
}

QDateTime localMoment(const QDate &date, const QTime &time)
{
    QDateTime moment(date, time);
    if (moment.isValid() || !date.isValid() || !time.isValid())
        return moment;
    // Minute by minute to the end of the skipped span: an hour here, half an hour or two in
    // some zones, and at midnight in a few.
    const int start = time.hour() * 60 + time.minute();
    for (int m = start + 1; m <= start + 3 * 60; ++m) {
        moment = QDateTime(date.addDays(m / (24 * 60)), QTime(m % (24 * 60) / 60, m % 60));
        if (moment.isValid())
            break;
    }
    return moment;
}

QDateTime validMoment(const QDateTime &moment)
{
    if (moment.isValid() || moment.timeSpec() != Qt::LocalTime)
        return moment;
    const QDateTime valid = localMoment(moment.date(), moment.time());
    return valid.isValid() ? valid : moment;
}

QDateTime storedTimeOfDay(const QTime &time) { return QDateTime(kZeroDate, time); }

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

QString clockStamp(const QDate &date, const QTime &time, QChar between, StampPrecision precision)
{
    if (!date.isValid() || !time.isValid() || date.year() < 1000 || date.year() > 9999)
        return {};
    char16_t out[23];
    const auto put = [&out](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            out[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, date.year(), 4);
    out[4] = out[7] = u'-';
    put(5, date.month(), 2);
    put(8, date.day(), 2);
    out[10] = between.unicode();
    put(11, time.hour(), 2);
    out[13] = u':';
    put(14, time.minute(), 2);
    out[16] = u':';
    put(17, time.second(), 2);
    out[19] = u'.';
    put(20, time.msec(), 3);
    const int length = precision == StampPrecision::Minutes ? 16 : precision == StampPrecision::Seconds ? 19 : 23;
    return QString(reinterpret_cast<const QChar *>(out), length);
}

} // namespace platform

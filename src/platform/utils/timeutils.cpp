#include "timeutils.h"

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

} // namespace platform

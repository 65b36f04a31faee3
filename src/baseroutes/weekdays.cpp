#include "weekdays.h"

#include <QtGlobal>

namespace baseroutes {

namespace {
const char *const kCodes[kWeekdays] = {"ma", "di", "wo", "do", "vr", "za", "zo"};
const char *const kNames[kWeekdays] = {"Maandag", "Dinsdag", "Woensdag", "Donderdag", "Vrijdag", "Zaterdag", "Zondag"};

int bounded(int day)
{
    Q_ASSERT(day >= 0 && day < kWeekdays);
    return qBound(0, day, kWeekdays - 1);
}
} // namespace

QString dayCode(int day) { return QLatin1String(kCodes[bounded(day)]); }
QString dayName(int day) { return QLatin1String(kNames[bounded(day)]); }
int weekdayOf(const QDate &date) { return date.isValid() ? date.dayOfWeek() - 1 : 0; }

QString routeFlag(int day) { return QStringLiteral("roo_") + dayCode(day); }

QString routeTime(int day)
{
    return bounded(day) == 4 ? QStringLiteral("roo_vrij_tijd") : QStringLiteral("roo_%1_tijd").arg(dayCode(day));
}

QString routeApproach(int day) { return QStringLiteral("roo_%1_aanrijden").arg(dayCode(day)); }
QString routeVehicle(int day) { return QStringLiteral("roo_%1_wagen").arg(dayCode(day)); }
QString routeDriver(int day) { return QStringLiteral("roo_%1_chauffeur").arg(dayCode(day)); }
QString routeEscort(int day) { return QStringLiteral("roo_%1_begeleiding").arg(dayCode(day)); }
QString routeColumn(const char *prefix, int day) { return QLatin1String(prefix) + dayCode(day); }

QString travellerColumn(int day, const char *suffix)
{
    return QStringLiteral("ver_") + dayCode(day) + QLatin1String(suffix);
}

} // namespace baseroutes

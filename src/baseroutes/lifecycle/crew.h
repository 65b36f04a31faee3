#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

namespace platform { class Db; }

namespace baseroutes {

// Who drives a route on a weekday and how the automatic dispatcher treats its rides: the
// day's deviation row when there is one, else the route's vehicle, driver and escort of that
// weekday when set, else its preferred ones.
struct DayCrew {
    int wagId = 0, wagKavri = 0;
    int chfId = 0, chfKavri = 0;
    QString driverName;   // chf_zoeknaam
    int escortId = 0;
    int alarmSoort = 0, alarmMinuten = 0, alarmTrigger = 0;
};
DayCrew dayCrew(platform::Db &db, int company, const QVariantMap &route, int day);
// The crews of the seven weekdays, Monday first, read at once.
QList<DayCrew> weekCrews(platform::Db &db, int company, const QVariantMap &route);

} // namespace baseroutes

#pragma once

#include <QDate>
#include <QString>

namespace baseroutes {

// Weekdays of a base route: index 0 is Monday, 6 Sunday. Per-weekday columns carry the day
// code ("roo_ma", "ver_di_tijd"); the route's Friday time alone is roo_vrij_tijd. Column
// names built here come from these fixed tables, never from input.
inline constexpr int kWeekdays = 7;

// "ma", "di", ... "zo".
QString dayCode(int day);
// "Maandag", ... "Zondag".
QString dayName(int day);
// The weekday index of a date.
int weekdayOf(const QDate &date);

// The route's columns of a weekday.
QString routeFlag(int day);          // roo_ma
QString routeTime(int day);          // roo_ma_tijd, roo_vrij_tijd on Friday
QString routeApproach(int day);      // roo_ma_aanrijden
QString routeVehicle(int day);       // roo_ma_wagen
QString routeDriver(int day);        // roo_ma_chauffeur
QString routeEscort(int day);        // roo_ma_begeleiding
// A column with the day code at its end: routeColumn("roo_norm_km_", 0) is roo_norm_km_ma.
QString routeColumn(const char *prefix, int day);

// The traveller row's columns of a weekday: travellerColumn(0, "") is ver_ma,
// travellerColumn(2, "_pos_uit") is ver_wo_pos_uit.
QString travellerColumn(int day, const char *suffix = "");

} // namespace baseroutes

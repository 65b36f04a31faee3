#pragma once

#include <QDate>
#include <QString>

namespace baseroutes {

// The statement of the company's base routes whose period holds a day and that run on its
// weekday, by direction and vehicle number, as the vehicle occupation report reads them:
// wag_zoeker, roo_omschrijving, chf_zoeknaam (empty without driver), sch_naam, roo_richting,
// LocatieTijd and MateriaalTijd (the weekday's time at the location and approach time), and
// the vehicle's occupation: towards the location (direction 0) from the approach time
// (FakeAanvang) to the time at the location (FakeEinde) with "Naar " + location as Richting,
// from it the other way round with "Vanuit ". Parameters :c (company), :day (the day's
// midnight) and :dayEnd (its last second).
QString routesOfDayStatement(const QDate &day);

} // namespace baseroutes

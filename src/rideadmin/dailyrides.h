#pragma once

// The daily rides made from the standing rides: which days a schedule runs on, and the
// producer that writes the rides of the coming days into the planning.
#include "standingrides.h"

#include <platform/jobreport.h>

#include <QDate>
#include <QDateTime>
#include <QList>

namespace platform { class Db; }

namespace rideadmin {

// The days a schedule is looked at by a run on `today` with a horizon of `horizonDays` days:
// from the first day after its last processing (never before today, never before its start)
// to the last day of the horizon (never after its end). Empty (first after last) when there
// is nothing left to look at.
struct DayWindow {
    QDate first, last;
    bool isEmpty() const { return !first.isValid() || !last.isValid() || first > last; }
};
DayWindow scheduleWindow(const Schedule &s, const QDate &today, int horizonDays);

// The days of the window on which the schedule runs: its weekdays, in the weeks of its method
// ("Even weken" and "Oneven weken" by the ISO week number), or every other day counted from
// its start date ("Om de dag", whatever the weekday flags say).
QList<QDate> scheduleDays(const Schedule &s, const DayWindow &window);

// The moment of the ride on a day: the day at the schedule's time for that weekday; a time that
// the clocks skip that day becomes the first minute after the change (02:30 becomes 03:00).
QDateTime rideMoment(const Schedule &s, const QDate &day);

// Writes the company's daily rides from its active standing rides for the days of the horizon
// (today and the `horizonDays` - 1 days after it), several standing rides (each with the parts
// of its route) to a transaction:
//  - a waiting ride (kind "S") per day the schedule runs, a copy of the template's columns at
//    the day and the time of that weekday, carrying the schedule in pla_ntr, priced as a new
//    ride by its tariff; a moment already passed gets no ride;
//  - the head of a noted route (kinds 1 and 3) and the parts that run with it on that day
//    (kind 2, each on its own weekdays and times) become one planning route of the day;
//  - no ride on a day the traveller has an interruption of the company;
//  - each schedule and day is made at most once (a unique key), also by runs side by side;
//  - ntr_laatste of the schedule (and of its parts) moves to the last day looked at.
// `made` counts the rides written, `skipped` the days another run made already; a standing
// ride that could not be made gives one Dutch line and the others, of its transaction too, are
// made (a failed transaction is written again one standing ride at a time).
platform::JobReport makeDailyRides(platform::Db &db, int company, const QDateTime &now, int horizonDays,
                                   const platform::JobProgress &progress = {});

} // namespace rideadmin

#include "timewindows.h"

#include <cstdlib>

namespace intake {

int waitingMinutes(const QDateTime &start, const QDateTime &end)
{
    if (!start.isValid() || !end.isValid())
        return 0;
    return int(std::llabs(start.secsTo(end)) / 60);
}

bool deliveryInWeekend(const RideValues &ride)
{
    const QDate day = momentOf(ride, "pla_datumtijd_best_vanaf").date();
    return day.isValid() && day.dayOfWeek() >= 6;
}

void moveDeliveryToMonday(RideValues &ride)
{
    const QDateTime from = momentOf(ride, "pla_datumtijd_best_vanaf");
    const QDate monday = from.date().addDays(8 - from.date().dayOfWeek());
    put(ride, "pla_datumtijd_best_vanaf", QDateTime(monday, from.time()));
    const QDateTime to = momentOf(ride, "pla_datumtijd_best_tot");
    put(ride, "pla_datumtijd_best_tot", QDateTime(monday, to.isValid() ? to.time() : QTime(0, 0)));
}

} // namespace intake

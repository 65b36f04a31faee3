#pragma once

// The refused ride requests of a year, counted per month from the transaction log.
#include <QList>

namespace platform { class Db; }

namespace rideadmin {

// The log code of a refused ride request.
constexpr int kRefusalLogCode = 99;

struct MonthCount {
    int maand = 0;
    int aantal = 0;
};
// The months of `year` with refusals, ascending; a month without refusals is left out.
QList<MonthCount> refusalsPerMonth(platform::Db &db, int year);

} // namespace rideadmin

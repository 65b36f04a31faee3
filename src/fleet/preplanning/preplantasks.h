#pragma once

// What the pre-planning of a period turns into: the staff's working times, their hour-roster
// entries and the trip sheets, each written by its owner's services. Only blocks with a driver
// take part, of the company's active vehicles that meet the board's filters (the sick-driver
// filter does not apply). Each action is one transaction.
#include "preplanning.h"

namespace fleet::preplan {

// The blocks with a driver of the period; with `activeDriversOnly` only those of active drivers.
QList<Block> periodBlocks(platform::Db &db, int company, const BoardFilter &filter, const Period &period,
                          bool activeDriversOnly);

// "Werktijden dagplanning aanvullen": with `replace` the working times of the period of the
// company's staff go first. How many were made.
int makeWorkingTimes(platform::Db &db, int company, const BoardFilter &filter, const Period &period, bool replace);
// "Synchroniseer uurroosters": the linked entry takes the block's times, else a new entry is
// made. How many entries were written.
int syncHourRosters(platform::Db &db, int company, const BoardFilter &filter, const Period &period);
// "Aanmaken tijdsverantwoordingen": the block's sheet follows it, or a new sheet is made and
// linked. How many sheets were written.
int makeTripSheets(platform::Db &db, int company, const BoardFilter &filter, const Period &period);

} // namespace fleet::preplan

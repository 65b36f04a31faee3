#pragma once

#include <QDate>
#include <QList>

namespace platform { class Db; }

namespace shell {

// One month of a company's booking year: 0 open, 1 closed; the export flag likewise.
struct Period {
    int jaar = 0, maand = 0, status = 0, exportStatus = 0;
};

// The company's months of one year, in order.
QList<Period> periodsOf(platform::Db &db, int company, int year);

// Adds the twelve months of the year, all open or all closed, not yet exported.
void createYear(platform::Db &db, int company, int year, bool closed);

// Adds the current and the next year of the company, all open, where that year has no month
// yet: a new office can book its first rides, and a new year finds its months ready.
void ensureOpenYears(platform::Db &db, int company, const QDate &today);

// Closes the month and every earlier month of the company, earlier years included.
void closePeriodsUpTo(platform::Db &db, int company, int year, int month);

// Reopens the month and every later month of the company, later years included.
void reopenPeriodsFrom(platform::Db &db, int company, int year, int month);

} // namespace shell

#pragma once

#include <QDateTime>

namespace platform {

// Round(Quanta * DateIn) / Quanta, halves to the even neighbour. Quanta must not be 0.
double Quantize(int Quanta, double DateIn);

// The whole minutes between two moments, whatever their order. The span is first rounded to
// 1/86,400,000 of a minute and then cut to whole minutes. Local moments count by the clock on
// the wall, as the stored date-times are read; a moment without a value counts as the zero
// date 1899-12-30 00:00.
qint64 MyMinutesBetween(const QDateTime &AThen, const QDateTime &ANow);

// Names the system's time zone in TZ when TZ is not set, before the first local time. Without
// TZ the C library looks at /etc/localtime again for every local time it converts (a file
// status each time), and Qt converts local date-times through it: a job of tens of thousands
// of rows spent a fifth of its time there. The zone is the one /etc/localtime names, so local
// times stay as they were; a change of the system's zone is seen at the next start.
void pinSystemTimeZone();

// How far clockStamp writes the time.
enum class StampPrecision { Minutes, Seconds, Milliseconds };

// "yyyy-MM-dd", `between`, then "hh:mm", "hh:mm:ss" or "hh:mm:ss.zzz", as QDateTime::toString
// writes that pattern, for a valid date and time in the years 1000 to 9999; otherwise an empty
// string. Digit by digit: a format pattern costs more than the row it goes into in bulk work.
QString clockStamp(const QDate &date, const QTime &time, QChar between, StampPrecision precision);

} // namespace platform

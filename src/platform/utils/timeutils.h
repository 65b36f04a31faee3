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

// The whole minutes that passed from one moment to the other, whatever their order, rounded as
// MyMinutesBetween rounds. A span over the night the clocks change counts the hour more or less
// that really passed: 22:00 to 06:00 is 7 hours on the night they go forward and 9 on the night
// they go back. Worked time counts so; an empty moment counts as the zero date.
qint64 elapsedMinutes(const QDateTime &from, const QDateTime &to);

// The moment of a day at a time of the local clock. A time the clocks skip that day (the hour
// they go forward: 02:00-02:59 on the last Sunday of March in Amsterdam) is no moment at all;
// it becomes the first minute after the change, 03:00. Every place that joins a date and a
// time goes by this rule, and so does the binding of a moment to a statement, so a moment in
// that hour is never stored empty or as text that reads back as no moment.
QDateTime localMoment(const QDate &date, const QTime &time);
// A local moment in the skipped hour (Qt holds it as invalid, with its date and time) as
// localMoment makes it; any other moment, empty ones too, as it is.
QDateTime validMoment(const QDateTime &moment);
// A time of day alone as the program stores it: on the client's zero date 1899-12-30.
QDateTime storedTimeOfDay(const QTime &time);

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

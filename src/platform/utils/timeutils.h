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

} // namespace platform

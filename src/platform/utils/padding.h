#pragma once

#include <QString>

namespace platform {

// Fixed-width fields of export files. A count of 0 or less gives an empty text.

// Right-aligned, filled with zeros on the left, cut on the left: ("123", 5) -> "00123",
// ("1234567", 5) -> "34567".
QString ZorvanFillZero(const QString &waarde, int aantal);
QString ZorvanFillZeroFromInteger(int waarde, int aantal);

// Left-aligned, filled with zeros on the right, cut on the right.
QString ZorvanFillZeroString(const QString &waarde, int aantal);

// Left-aligned, filled with spaces on the right, cut on the right: ("AB", 4) -> "AB  ".
QString ZorvanFillSpaceRight(const QString &waarde, int aantal);
QString ZorvanFillSpaceRightFromInteger(int waarde, int aantal);

} // namespace platform

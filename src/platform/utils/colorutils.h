#pragma once

#include <QColor>
#include <QString>

namespace platform {

// Colours are stored as six lower-case hexadecimal digits RRGGBB. A colour of another spec
// (a palette role, HSV) is taken by its RGB value.
QString ZorvanTColorToHex(const QColor &DColor);

// Characters 1-2, 3-4 and 5-6 read as hexadecimal red, green and blue; anything after them is
// ignored. A text that is no hexadecimal there (an empty text too) throws ConversionError.
QColor ZorvanHexToTColor(const QString &sColor);

// Colours kept as a number, as the planner items and roster settings keep them: the Windows
// colour value, red in the lowest byte, then green and blue.
QColor colourFromWindowsValue(int value);
int windowsColourValue(const QColor &colour);

} // namespace platform

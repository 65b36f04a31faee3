#include "colorutils.h"

#include "conversionerror.h"

namespace platform {

QString ZorvanTColorToHex(const QColor &DColor)
{
    const QColor rgb = DColor.toRgb();
    return QString::asprintf("%.2x%.2x%.2x", rgb.red(), rgb.green(), rgb.blue());
}

QColor ZorvanHexToTColor(const QString &sColor)
{
    const QStringView text(sColor);
    const int red = hexToInt(text.mid(0, 2));
    const int green = hexToInt(text.mid(qMin<qsizetype>(2, text.size()), 2));
    const int blue = hexToInt(text.mid(qMin<qsizetype>(4, text.size()), 2));
    return QColor(red, green, blue);
}

QColor colourFromWindowsValue(int value)
{
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

int windowsColourValue(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

} // namespace platform

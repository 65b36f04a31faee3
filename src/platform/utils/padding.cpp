#include "padding.h"

namespace platform {

QString ZorvanFillZero(const QString &waarde, int aantal)
{
    if (aantal <= 0)
        return {};
    const QString filled = QString(aantal, u'0') + waarde;
    return filled.right(aantal);
}

QString ZorvanFillZeroFromInteger(int waarde, int aantal)
{
    return ZorvanFillZero(QString::number(waarde), aantal);
}

QString ZorvanFillZeroString(const QString &waarde, int aantal)
{
    if (aantal <= 0)
        return {};
    return (waarde + QString(aantal, u'0')).left(aantal);
}

QString ZorvanFillSpaceRight(const QString &waarde, int aantal)
{
    if (aantal <= 0)
        return {};
    return (waarde + QString(aantal + 1, u' ')).left(aantal);
}

QString ZorvanFillSpaceRightFromInteger(int waarde, int aantal)
{
    return ZorvanFillSpaceRight(QString::number(waarde), aantal);
}

} // namespace platform

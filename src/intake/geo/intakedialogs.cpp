#include "intakedialogs.h"

#include <platform/prompts.h>

namespace intake {

std::optional<StreetChoice> showStreetSearch(QWidget *parent, platform::Db &, const QString &,
                                             const QString &)
{
    platform::serviceNotAvailable(parent, QStringLiteral("Zoeken straat"));
    return std::nullopt;
}

void showLocationMap(QWidget *parent, const QString &, const QString &, const QString &)
{
    platform::serviceNotAvailable(parent, QStringLiteral("Locatie van een adres"));
}

std::optional<int> showFixedAddressSearch(QWidget *parent, platform::Db &, const QString &, int)
{
    platform::serviceNotAvailable(parent, QStringLiteral("Opzoeken vast adres"));
    return std::nullopt;
}

} // namespace intake

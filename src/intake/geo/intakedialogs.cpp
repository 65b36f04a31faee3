#include "intakedialogs.h"

#include "../address/frmAddressDialogs.h"
#include "../address/frmMapWindows.h"

namespace intake {

std::optional<StreetChoice> showStreetSearch(QWidget *parent, platform::Db &db, const QString &straat,
                                             const QString &stad)
{
    const std::optional<StreetHit> s = runStreetSearch(parent, db, straat, stad);
    if (!s)
        return std::nullopt;
    return StreetChoice{s->str_straatnaam, s->str_plaatsnaam, s->str_wijkcode, s->str_lettercombinatie,
                        s->str_taxizone};
}

void showLocationMap(QWidget *parent, const QString &caption, const QString &centerPoint,
                     const QString &calculationPoint)
{
    // Callers hand the address over between single quotes, as the map page once took it.
    QString address = calculationPoint.trimmed();
    if (address.size() >= 2 && address.startsWith(QLatin1Char('\'')) && address.endsWith(QLatin1Char('\'')))
        address = address.mid(1, address.size() - 2);
    openLocationWindow(parent, caption, centerPoint, address);
}

std::optional<int> showFixedAddressSearch(QWidget *parent, platform::Db &db, const QString &, int company)
{
    const std::optional<FixedAddress> a = runFixedAddressSearch(parent, db, company);
    if (!a)
        return std::nullopt;
    return a->vas_id;
}

} // namespace intake

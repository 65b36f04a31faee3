#include "ride.h"

namespace intake {

QDateTime RideRow::pickupMoment() const
{
    if (!pla_datum.isValid())
        return {};
    return QDateTime(pla_datum.date(), pla_tijdstip.isValid() ? pla_tijdstip.time() : QTime(0, 0));
}

TariffValues TariffValues::fromTariff(const TariffRow &t)
{
    return {t.bta_bedrag, t.bta_extra, t.bta_km_grens, t.bta_wachttarief,
            t.bta_bedrag_opdracht, t.bta_extra_opdracht, t.bta_km_grens_opdracht,
            t.bta_bedrag_onder, t.bta_extra_onder};
}

TariffValues TariffValues::fromPeriod(const TariffPeriod &p)
{
    return {p.btp_bedrag, p.btp_extra, p.btp_km_grens, p.btp_wachttarief,
            p.btp_bedrag_opdracht, p.btp_extra_opdracht, p.btp_km_grens_opdracht,
            p.btp_bedrag_onder, p.btp_extra_onder};
}

} // namespace intake

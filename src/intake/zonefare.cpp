#include "zonefare.h"

#include "pricing.h"

#include <platform/db.h>

namespace intake {

ZoneFare ZoneFare::refusal(const QString &text, bool toCollectivePage)
{
    ZoneFare f;
    f.refused = text;
    f.toCollectivePage = toCollectivePage;
    return f;
}

ZoneFare BerekenCollectief(const RideRow &ride, ZoneLookups &lookups, const CollectiveSettings &settings)
{
    if (ride.pla_zone_naar == 0 || ride.pla_zone_van == 0)
        return ZoneFare::refusal(kZonesMissingText, true);

    const CollectiveTraveller traveller = lookups.traveller(ride.pla_reiziger).value_or(CollectiveTraveller{});
    if (traveller.rei_col_tariefletter.isEmpty())
        return ZoneFare::refusal(kTariffLetterText);
    if (traveller.rei_col_rekenregel == 0)
        return ZoneFare::refusal(kRuleText);

    const bool ownerPath = ride.pla_eigenaar == kCollectiveOwner;
    QString letter = traveller.rei_col_tariefletter;
    if (!ownerPath && settings.pointDestinations) {
        if (const auto replaced = lookups.pointDestination(settings.companyId, letter, traveller.rei_col_vervoersoort,
                                                           traveller.rei_col_hoofd, ride.pla_ophstad, ride.pla_beststad))
            letter = *replaced;
    }

    const std::optional<ZoneMatrixFare> fare =
        lookups.matrixFare(settings.companyId, ride.pla_zone_van, ride.pla_zone_naar, traveller.rei_col_vervoersoort, letter);
    if (!fare)
        return ZoneFare::refusal(kInvalidTripText);

    ZoneFare f;
    f.ownerPath = ownerPath;
    const int rule = traveller.rei_col_rekenregel;
    if (rule != 1 && rule != 2)
        return f;                                   // passes every check, writes nothing

    f.written = true;
    f.pla_col_tariefletter = letter;
    f.pla_zone_vervoersoort = traveller.rei_col_vervoersoort;
    f.pla_zone_aantal = fare->mat_aantal_zones;
    f.pla_zone_gemeente = platform::roundMoney(fare->tar_gemeente_1 + fare->tar_gemeente_2);
    if (ownerPath) {
        f.pla_bedrag = f.pla_zone_gemeente;
        return f;
    }

    const int n = ride.pla_zone_begeleiding_aantal;
    if (n > 0) {
        // With a required escort the first companion travels free.
        const bool escort = ride.pla_begeleiding == 1;
        const int firstPaying = escort ? (n > 1 ? 1 : 0) : 1;
        const int further = escort ? (n > 2 ? n - 2 : 0) : (n > 1 ? n - 1 : 0);
        f.pla_zone_begeleiding = platform::roundMoney(firstPaying * fare->tar_begeleiding_2 + further * fare->tar_begeleiding_1);
    }
    const int m = ride.pla_zone_familie_aantal;
    if (m > 0) {
        if (traveller.rei_col_gezinspas == 0)
            f.pla_zone_familie = platform::roundMoney(m * fare->tar_gezinspas);
        else if (traveller.rei_col_gezinspas == 1)
            f.pla_zone_familie = platform::roundMoney(m * fare->tar_familie);
    }
    f.pla_zone_passagier = platform::roundMoney(fare->tar_basistarief_1 + fare->tar_basistarief_2);
    f.pla_bedrag = platform::roundMoney(f.pla_zone_passagier + f.pla_zone_begeleiding + f.pla_zone_familie);
    f.pla_lopers = m + n + 1;
    if (rule == 2 && f.pla_bedrag != 0)
        f.pla_bedrag = platform::roundMoney(round5(f.pla_bedrag, 2));
    return f;
}

} // namespace intake

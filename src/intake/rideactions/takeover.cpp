#include "takeover.h"

#include <QStringList>

#include <cmath>

namespace intake {

namespace {

const char *const kAddressAndPassengers[] = {
    "pla_ophstraat", "pla_oph_taxizone", "pla_bes_taxizone", "pla_ophnummer", "pla_ophstad", "pla_ophpostcode",
    "pla_ophnummertoe", "pla_oph_land", "pla_besstraat", "pla_bestnummer", "pla_beststad", "pla_bestpostcode",
    "pla_bestnummertoe", "pla_best_land", "pla_naam_reiziger", "pla_email", "pla_opmerking", "pla_bedrag",
    "pla_bedrag_1", "pla_bedrag_2", "pla_bedrag_3", "pla_bedrag_4", "pla_bedrag_5", "pla_rolstoel",
    "pla_combineren", "pla_lopers", "pla_rollers", "pla_lageinstap", "pla_km_sqr", "pla_zone_van", "pla_zone_naar",
    "pla_zone_familie_aantal", "pla_zone_vervoersoort", "pla_subcentrale", "pla_col_tariefletter", "pla_zone_aantal"};

const char *const kKinds[] = {"pla_km_map",    "pla_minuten",   "pla_soortvervoer", "pla_soortwagen",
                              "pla_filter",    "pla_machtiging", "pla_reden",       "pla_verwijzer",
                              "pla_rc",        "pla_begeleiding", "pla_uzovi"};

} // namespace

QStringList takeOverColumns()
{
    QStringList columns;
    for (const char *c : kAddressAndPassengers)
        columns << QLatin1String(c);
    for (const char *c : kKinds)
        columns << QLatin1String(c);
    return columns;
}

void takeOverBooking(RideValues &ride, const RideValues &booking)
{
    if (textOf(ride, "pla_status") != QLatin1String("V"))
        put(ride, "pla_status", QStringLiteral("W"));
    put(ride, "pla_soortrit", QStringLiteral("S"));
    put(ride, "pla_mut", 1);
    put(ride, "pla_cloud", 1);
    const bool care = textOf(ride, "pla_soortvervoer") == QLatin1String("Z");
    for (const char *c : kAddressAndPassengers)
        put(ride, c, booking.value(QLatin1String(c)));
    if (care) {
        // Whole kilometres, halves to the even neighbour.
        const double km = std::nearbyint(numberOf(booking, "pla_km_sqr"));
        put(ride, "pla_km_sqr", std::max(1.0, km));
    }
    for (const char *c : kKinds)
        put(ride, c, booking.value(QLatin1String(c)));
}

} // namespace intake

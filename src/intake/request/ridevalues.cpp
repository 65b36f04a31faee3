#include "ridevalues.h"

#include <platform/db.h>

namespace intake {

QDateTime pickupMoment(const RideValues &ride)
{
    const QDateTime day = momentOf(ride, "pla_datum");
    if (!day.isValid())
        return {};
    const QDateTime time = momentOf(ride, "pla_tijdstip");
    return QDateTime(day.date(), time.isValid() ? time.time() : QTime(0, 0));
}

RideRow rideRowOf(const RideValues &r, bool isNew)
{
    RideRow row;
    row.pla_id = intOf(r, "pla_id");
    row.pla_bdr_id = intOf(r, "pla_bdr_id");
    row.pla_tarief_bedrijf = intOf(r, "pla_tarief_bedrijf");
    row.isNewRow = isNew;
    row.pla_datum = momentOf(r, "pla_datum");
    row.pla_tijdstip = momentOf(r, "pla_tijdstip");
    row.pla_km_sqr = numberOf(r, "pla_km_sqr");
    row.pla_minuten = intOf(r, "pla_minuten");
    row.pla_lopers = intOf(r, "pla_lopers");
    row.pla_rollers = intOf(r, "pla_rollers");
    row.pla_beladen_minuten = intOf(r, "pla_beladen_minuten");
    row.pla_beladen_km = numberOf(r, "pla_beladen_km");
    row.pla_onbeladen_minuten = intOf(r, "pla_onbeladen_minuten");
    row.pla_onbeladen_km = numberOf(r, "pla_onbeladen_km");
    row.pla_basepoint_minuten = intOf(r, "pla_basepoint_minuten");
    row.pla_norm_aanrijtijd = intOf(r, "pla_norm_aanrijtijd");
    row.pla_norm_aanrijkm = numberOf(r, "pla_norm_aanrijkm");
    row.pla_tussenstops = intOf(r, "pla_tussenstops");
    row.pla_wachttijd_minuten = intOf(r, "pla_wachttijd_minuten");
    row.pla_soortvervoer = textOf(r, "pla_soortvervoer");
    row.pla_planning_kavri = intOf(r, "pla_planning_kavri");
    row.pla_belbus = intOf(r, "pla_belbus");
    row.pla_ophstraat = textOf(r, "pla_ophstraat");
    row.pla_ophnummer = textOf(r, "pla_ophnummer");
    row.pla_ophpostcode = textOf(r, "pla_ophpostcode");
    row.pla_ophstad = textOf(r, "pla_ophstad");
    row.pla_besstraat = textOf(r, "pla_besstraat");
    row.pla_bestnummer = textOf(r, "pla_bestnummer");
    row.pla_bestpostcode = textOf(r, "pla_bestpostcode");
    row.pla_beststad = textOf(r, "pla_beststad");
    row.pla_bedrag = numberOf(r, "pla_bedrag");
    row.pla_bedrag_opd = numberOf(r, "pla_bedrag_opd");
    row.pla_bedrag_onder = numberOf(r, "pla_bedrag_onder");
    row.pla_wachttijd_bedrag = numberOf(r, "pla_wachttijd_bedrag");
    row.pla_eigenaar = textOf(r, "pla_eigenaar");
    row.pla_reiziger = intOf(r, "pla_reiziger");
    row.pla_zone_van = intOf(r, "pla_zone_van");
    row.pla_zone_naar = intOf(r, "pla_zone_naar");
    row.pla_begeleiding = intOf(r, "pla_begeleiding");
    row.pla_zone_begeleiding_aantal = intOf(r, "pla_zone_begeleiding_aantal");
    row.pla_zone_familie_aantal = intOf(r, "pla_zone_familie_aantal");
    return row;
}

void putPrice(RideValues &r, const PriceResult &p)
{
    if (!p.priced)
        return;
    put(r, "pla_bedrag", platform::roundMoney(p.pla_bedrag));
    put(r, "pla_bedrag_opd", platform::roundMoney(p.pla_bedrag_opd));
    put(r, "pla_bedrag_onder", platform::roundMoney(p.pla_bedrag_onder));
    put(r, "pla_bedrag_4", platform::roundMoney(p.pla_bedrag_4));
    put(r, "pla_marge", platform::roundMoney(p.pla_marge));
    put(r, "pla_btw_perc", platform::roundMoney(p.pla_btw_perc));
    put(r, "pla_wachttijd_bedrag", platform::roundMoney(p.pla_wachttijd_bedrag));
    put(r, "pla_belbus", p.pla_belbus);
    put(r, "pla_km_sqr", platform::roundMoney(p.pla_km_sqr));
    put(r, "pla_onbeladen_minuten", p.pla_onbeladen_minuten);
    put(r, "pla_onbeladen_km", platform::roundMoney(p.pla_onbeladen_km));
}

} // namespace intake

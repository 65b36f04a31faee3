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
    // Every ride a job makes is priced: the names are literals, not made anew for each look-up.
    const auto i = [&r](const QString &c) { return r.value(c).toInt(); };
    const auto n = [&r](const QString &c) { return r.value(c).toDouble(); };
    const auto t = [&r](const QString &c) { return r.value(c).toString(); };
    const auto m = [&r](const QString &c) { return r.value(c).toDateTime(); };
    RideRow row;
    row.pla_id = i(QStringLiteral("pla_id"));
    row.pla_bdr_id = i(QStringLiteral("pla_bdr_id"));
    row.pla_tarief_bedrijf = i(QStringLiteral("pla_tarief_bedrijf"));
    row.isNewRow = isNew;
    row.pla_datum = m(QStringLiteral("pla_datum"));
    row.pla_tijdstip = m(QStringLiteral("pla_tijdstip"));
    row.pla_km_sqr = n(QStringLiteral("pla_km_sqr"));
    row.pla_minuten = i(QStringLiteral("pla_minuten"));
    row.pla_lopers = i(QStringLiteral("pla_lopers"));
    row.pla_rollers = i(QStringLiteral("pla_rollers"));
    row.pla_beladen_minuten = i(QStringLiteral("pla_beladen_minuten"));
    row.pla_beladen_km = n(QStringLiteral("pla_beladen_km"));
    row.pla_onbeladen_minuten = i(QStringLiteral("pla_onbeladen_minuten"));
    row.pla_onbeladen_km = n(QStringLiteral("pla_onbeladen_km"));
    row.pla_basepoint_minuten = i(QStringLiteral("pla_basepoint_minuten"));
    row.pla_norm_aanrijtijd = i(QStringLiteral("pla_norm_aanrijtijd"));
    row.pla_norm_aanrijkm = n(QStringLiteral("pla_norm_aanrijkm"));
    row.pla_tussenstops = i(QStringLiteral("pla_tussenstops"));
    row.pla_wachttijd_minuten = i(QStringLiteral("pla_wachttijd_minuten"));
    row.pla_soortvervoer = t(QStringLiteral("pla_soortvervoer"));
    row.pla_planning_kavri = i(QStringLiteral("pla_planning_kavri"));
    row.pla_belbus = i(QStringLiteral("pla_belbus"));
    row.pla_ophstraat = t(QStringLiteral("pla_ophstraat"));
    row.pla_ophnummer = t(QStringLiteral("pla_ophnummer"));
    row.pla_ophpostcode = t(QStringLiteral("pla_ophpostcode"));
    row.pla_ophstad = t(QStringLiteral("pla_ophstad"));
    row.pla_besstraat = t(QStringLiteral("pla_besstraat"));
    row.pla_bestnummer = t(QStringLiteral("pla_bestnummer"));
    row.pla_bestpostcode = t(QStringLiteral("pla_bestpostcode"));
    row.pla_beststad = t(QStringLiteral("pla_beststad"));
    row.pla_bedrag = n(QStringLiteral("pla_bedrag"));
    row.pla_bedrag_opd = n(QStringLiteral("pla_bedrag_opd"));
    row.pla_bedrag_onder = n(QStringLiteral("pla_bedrag_onder"));
    row.pla_wachttijd_bedrag = n(QStringLiteral("pla_wachttijd_bedrag"));
    row.pla_eigenaar = t(QStringLiteral("pla_eigenaar"));
    row.pla_reiziger = i(QStringLiteral("pla_reiziger"));
    row.pla_zone_van = i(QStringLiteral("pla_zone_van"));
    row.pla_zone_naar = i(QStringLiteral("pla_zone_naar"));
    row.pla_begeleiding = i(QStringLiteral("pla_begeleiding"));
    row.pla_zone_begeleiding_aantal = i(QStringLiteral("pla_zone_begeleiding_aantal"));
    row.pla_zone_familie_aantal = i(QStringLiteral("pla_zone_familie_aantal"));
    return row;
}

const QStringList &pricedColumns()
{
    static const QStringList columns{
        QStringLiteral("pla_bedrag"),       QStringLiteral("pla_bedrag_opd"),        QStringLiteral("pla_bedrag_onder"),
        QStringLiteral("pla_bedrag_4"),     QStringLiteral("pla_marge"),             QStringLiteral("pla_btw_perc"),
        QStringLiteral("pla_wachttijd_bedrag"), QStringLiteral("pla_belbus"),        QStringLiteral("pla_km_sqr"),
        QStringLiteral("pla_onbeladen_minuten"), QStringLiteral("pla_onbeladen_km")};
    return columns;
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

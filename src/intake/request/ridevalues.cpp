#include "ridevalues.h"

#include <platform/db.h>
#include <platform/utils/timeutils.h>

#include <QHash>

namespace intake {

QDateTime pickupMoment(const RideValues &ride)
{
    const QDateTime day = momentOf(ride, "pla_datum");
    if (!day.date().isValid())
        return {};
    const QDateTime time = momentOf(ride, "pla_tijdstip");
    return platform::localMoment(day.date(), time.time().isValid() ? time.time() : QTime(0, 0));
}

void keepTimesOnTheirDays(RideValues &ride)
{
    const auto onDay = [&ride](const char *dayColumn, const char *timeColumn) {
        const QDateTime day = momentOf(ride, dayColumn);
        const QDateTime time = momentOf(ride, timeColumn);
        if (day.date().isValid() && time.time().isValid() && (time.date() != day.date() || !time.isValid()))
            put(ride, timeColumn, platform::localMoment(day.date(), time.time()));
    };
    onDay("pla_datum", "pla_tijdstip");
    onDay("pla_isretour_datum", "pla_isretour_tijdstip");
}

void followPickup(RideValues &ride)
{
    const QDateTime pickup = pickupMoment(ride);
    if (intOf(ride, "pla_bloktijd") == 0 && pickup.isValid())
        put(ride, "pla_tijdstip_locatie", pickup.addSecs(qint64(intOf(ride, "pla_minuten")) * 60));
}

namespace {

// The columns pricing reads, each with where it goes in the pricing's row.
using PricingField = std::pair<QString, void (*)(RideRow &, const QVariant &)>;

const QList<PricingField> &pricingFields()
{
    static const QList<PricingField> fields{
        {QStringLiteral("pla_id"), [](RideRow &r, const QVariant &v) { r.pla_id = v.toInt(); }},
        {QStringLiteral("pla_bdr_id"), [](RideRow &r, const QVariant &v) { r.pla_bdr_id = v.toInt(); }},
        {QStringLiteral("pla_tarief_bedrijf"), [](RideRow &r, const QVariant &v) { r.pla_tarief_bedrijf = v.toInt(); }},
        {QStringLiteral("pla_datum"), [](RideRow &r, const QVariant &v) { r.pla_datum = v.toDateTime(); }},
        {QStringLiteral("pla_tijdstip"), [](RideRow &r, const QVariant &v) { r.pla_tijdstip = v.toDateTime(); }},
        {QStringLiteral("pla_km_sqr"), [](RideRow &r, const QVariant &v) { r.pla_km_sqr = v.toDouble(); }},
        {QStringLiteral("pla_minuten"), [](RideRow &r, const QVariant &v) { r.pla_minuten = v.toInt(); }},
        {QStringLiteral("pla_lopers"), [](RideRow &r, const QVariant &v) { r.pla_lopers = v.toInt(); }},
        {QStringLiteral("pla_rollers"), [](RideRow &r, const QVariant &v) { r.pla_rollers = v.toInt(); }},
        {QStringLiteral("pla_beladen_minuten"), [](RideRow &r, const QVariant &v) { r.pla_beladen_minuten = v.toInt(); }},
        {QStringLiteral("pla_beladen_km"), [](RideRow &r, const QVariant &v) { r.pla_beladen_km = v.toDouble(); }},
        {QStringLiteral("pla_onbeladen_minuten"), [](RideRow &r, const QVariant &v) { r.pla_onbeladen_minuten = v.toInt(); }},
        {QStringLiteral("pla_onbeladen_km"), [](RideRow &r, const QVariant &v) { r.pla_onbeladen_km = v.toDouble(); }},
        {QStringLiteral("pla_basepoint_minuten"), [](RideRow &r, const QVariant &v) { r.pla_basepoint_minuten = v.toInt(); }},
        {QStringLiteral("pla_norm_aanrijtijd"), [](RideRow &r, const QVariant &v) { r.pla_norm_aanrijtijd = v.toInt(); }},
        {QStringLiteral("pla_norm_aanrijkm"), [](RideRow &r, const QVariant &v) { r.pla_norm_aanrijkm = v.toDouble(); }},
        {QStringLiteral("pla_tussenstops"), [](RideRow &r, const QVariant &v) { r.pla_tussenstops = v.toInt(); }},
        {QStringLiteral("pla_wachttijd_minuten"), [](RideRow &r, const QVariant &v) { r.pla_wachttijd_minuten = v.toInt(); }},
        {QStringLiteral("pla_soortvervoer"), [](RideRow &r, const QVariant &v) { r.pla_soortvervoer = v.toString(); }},
        {QStringLiteral("pla_planning_kavri"), [](RideRow &r, const QVariant &v) { r.pla_planning_kavri = v.toInt(); }},
        {QStringLiteral("pla_belbus"), [](RideRow &r, const QVariant &v) { r.pla_belbus = v.toInt(); }},
        {QStringLiteral("pla_ophstraat"), [](RideRow &r, const QVariant &v) { r.pla_ophstraat = v.toString(); }},
        {QStringLiteral("pla_ophnummer"), [](RideRow &r, const QVariant &v) { r.pla_ophnummer = v.toString(); }},
        {QStringLiteral("pla_ophpostcode"), [](RideRow &r, const QVariant &v) { r.pla_ophpostcode = v.toString(); }},
        {QStringLiteral("pla_ophstad"), [](RideRow &r, const QVariant &v) { r.pla_ophstad = v.toString(); }},
        {QStringLiteral("pla_besstraat"), [](RideRow &r, const QVariant &v) { r.pla_besstraat = v.toString(); }},
        {QStringLiteral("pla_bestnummer"), [](RideRow &r, const QVariant &v) { r.pla_bestnummer = v.toString(); }},
        {QStringLiteral("pla_bestpostcode"), [](RideRow &r, const QVariant &v) { r.pla_bestpostcode = v.toString(); }},
        {QStringLiteral("pla_beststad"), [](RideRow &r, const QVariant &v) { r.pla_beststad = v.toString(); }},
        {QStringLiteral("pla_bedrag"), [](RideRow &r, const QVariant &v) { r.pla_bedrag = v.toDouble(); }},
        {QStringLiteral("pla_bedrag_opd"), [](RideRow &r, const QVariant &v) { r.pla_bedrag_opd = v.toDouble(); }},
        {QStringLiteral("pla_bedrag_onder"), [](RideRow &r, const QVariant &v) { r.pla_bedrag_onder = v.toDouble(); }},
        {QStringLiteral("pla_wachttijd_bedrag"), [](RideRow &r, const QVariant &v) { r.pla_wachttijd_bedrag = v.toDouble(); }},
        {QStringLiteral("pla_eigenaar"), [](RideRow &r, const QVariant &v) { r.pla_eigenaar = v.toString(); }},
        {QStringLiteral("pla_reiziger"), [](RideRow &r, const QVariant &v) { r.pla_reiziger = v.toInt(); }},
        {QStringLiteral("pla_zone_van"), [](RideRow &r, const QVariant &v) { r.pla_zone_van = v.toInt(); }},
        {QStringLiteral("pla_zone_naar"), [](RideRow &r, const QVariant &v) { r.pla_zone_naar = v.toInt(); }},
        {QStringLiteral("pla_begeleiding"), [](RideRow &r, const QVariant &v) { r.pla_begeleiding = v.toInt(); }},
        {QStringLiteral("pla_zone_begeleiding_aantal"), [](RideRow &r, const QVariant &v) { r.pla_zone_begeleiding_aantal = v.toInt(); }},
        {QStringLiteral("pla_zone_familie_aantal"), [](RideRow &r, const QVariant &v) { r.pla_zone_familie_aantal = v.toInt(); }},
    };
    return fields;
}

// The same by name, for values laid over a row read already.
const QHash<QString, void (*)(RideRow &, const QVariant &)> &pricingFieldsByName()
{
    static const QHash<QString, void (*)(RideRow &, const QVariant &)> byName = [] {
        QHash<QString, void (*)(RideRow &, const QVariant &)> h;
        for (const auto &[name, set] : pricingFields())
            h.insert(name, set);
        return h;
    }();
    return byName;
}

} // namespace

const QStringList &priceInputColumns()
{
    static const QStringList columns = [] {
        QStringList c;
        for (const auto &[name, set] : pricingFields())
            c << name;
        return c;
    }();
    return columns;
}

RideRow rideRowOf(const RideValues &r, bool isNew)
{
    // A column the values do not hold reads as an empty value: the row's own default.
    RideRow row;
    row.isNewRow = isNew;
    return rideRowOver(row, r);
}

RideRow rideRowOver(const RideRow &base, const RideValues &own)
{
    RideRow row = base;
    const auto &byName = pricingFieldsByName();
    for (auto it = own.cbegin(); it != own.cend(); ++it)
        if (const auto set = byName.constFind(it.key()); set != byName.cend())
            (*set)(row, it.value());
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

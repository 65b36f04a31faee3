#include "economics.h"

#include "../weekdays.h"

#include <platform/db.h>

#include <QSqlQuery>

#include <cstdlib>

namespace baseroutes {

using platform::Decimal;

namespace {

// Whole minutes between two moments, the fraction of a minute dropped.
qint64 wholeMinutes(const QDateTime &a, const QDateTime &b)
{
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    const QDateTime from = a.isValid() ? a : zero, to = b.isValid() ? b : zero;
    return std::llabs(from.secsTo(to)) / 60;
}

// An hourly rate for a number of minutes, in one rounding.
Decimal perMinutes(Decimal hourly, qint64 minutes) { return hourly.mulDiv(minutes, 60).value_or(Decimal()); }

Decimal dec(const QVariant &v) { return Decimal::fromVariant(v); }

} // namespace

Decimal dayRevenue(const DayEconomicsInput &in)
{
    const qint64 mn = wholeMinutes(in.start, in.end);
    const Decimal kl = in.kmApproach + in.kmReturn;
    const qint64 ml = in.minApproach + in.minReturn;
    const Decimal loadedKm = in.kmNormed - kl;
    const qint64 loadedMin = mn - ml;
    const QDateTime baseFrom = in.start.addSecs(qint64(in.minApproach - in.basepointStart) * 60);
    const QDateTime baseTo = in.end.addSecs(qint64(in.basepointEnd - in.minReturn) * 60);
    const Decimal u = in.unit, x = in.extra, w = in.waitRate;
    switch (in.tariffKind) {
    case 0: return u * (in.kmNormed - Decimal::fromInt(2)) + x;
    case 1:
    case 5: return u * in.travellers;
    case 2: return x;
    case 3: return perMinutes(u, mn) + x;
    case 4: return u + x;
    case 13: return x * loadedKm + perMinutes(u, loadedMin);
    case 19: return perMinutes(w, mn) + u * in.travellers;
    case 23: return perMinutes(u, wholeMinutes(baseFrom, baseTo)) + x;
    case 24: return perMinutes(u, loadedMin) + x;
    case 25: return u * loadedKm + x;
    case 26: return u * in.kmDirect + x;
    case 27: return perMinutes(u, in.minDirect) + x;
    case 28: return perMinutes(u, loadedMin) + w * loadedKm + x;
    default: return {};
    }
}

Decimal coveragePercentage(Decimal revenue, Decimal coverage)
{
    if (revenue <= Decimal())
        return {};
    return (coverage * 100).divided(revenue).value_or(Decimal());
}

DayEconomics dayEconomics(const DayEconomicsInput &in)
{
    DayEconomics e;
    const qint64 mn = wholeMinutes(in.start, in.end);
    e.driverCost = perMinutes(in.driverHour, mn);
    e.vehicleCost = perMinutes(in.vehicleHour, mn) + in.vehicleKm * in.kmNormed;
    // The revenue excludes the VAT of the tariff's own code.
    e.revenue = (dayRevenue(in) * 100).divided(Decimal::fromInt(100) + in.vatPercent).value_or(Decimal());
    e.coverage = e.revenue - (e.driverCost + e.vehicleCost);
    e.percentage = coveragePercentage(e.revenue, e.coverage);
    return e;
}

QString figureText(Decimal value) { return value.toString(2, QLatin1Char('.')); }

RouteRates routeRates(platform::Db &db, int company, const QVariantMap &route)
{
    RouteRates rates;
    QSqlQuery t = db.exec(QStringLiteral("select bta_soort, bta_bedrag, bta_extra, bta_wachttarief, btw_perc"
                                         " from bedrijfstarieven left join btw on btw_id = bta_btw_id"
                                         " where bta_id = :t and bta_bdr_id = :c"),
                          {{QStringLiteral(":t"), route.value(QStringLiteral("roo_tarief")).toInt()},
                           {QStringLiteral(":c"), company}});
    if (t.next()) {
        rates.tariffKind = t.value(0).toInt();
        rates.unit = dec(t.value(1));
        rates.extra = dec(t.value(2));
        rates.waitRate = dec(t.value(3));
        if (!t.value(4).isNull())
            rates.vatPercent = dec(t.value(4));
    }
    QSqlQuery w = db.exec(QStringLiteral("select wag_uurkosten, wag_kost_per_km from wagens where wag_id = :w and wag_bdr_id = :c"),
                          {{QStringLiteral(":w"), route.value(QStringLiteral("roo_wagen")).toInt()},
                           {QStringLiteral(":c"), company}});
    if (w.next()) {
        rates.vehicleHour = dec(w.value(0));
        rates.vehicleKm = dec(w.value(1));
    }
    const QVariant hc = db.scalar(QStringLiteral("select chf_loonkost from chauffeurs where chf_id = :d and chf_bdr_id = :c"),
                                  {{QStringLiteral(":d"), route.value(QStringLiteral("roo_chauffeur")).toInt()},
                                   {QStringLiteral(":c"), company}});
    rates.driverHour = dec(hc);
    return rates;
}

DayEconomicsInput economicsInput(platform::Db &db, int company, const QVariantMap &route, int day, int travellers)
{
    return economicsInput(routeRates(db, company, route), route, day, travellers);
}

DayEconomicsInput economicsInput(const RouteRates &rates, const QVariantMap &route, int day, int travellers,
                                 const QVariantMap &changed)
{
    const auto v = [&](const char *prefix) {
        const QString column = routeColumn(prefix, day);
        const auto it = changed.constFind(column);
        return it != changed.cend() ? *it : route.value(column);
    };
    DayEconomicsInput in;
    in.start = v("roo_start_chauffeur_").toDateTime();
    in.end = v("roo_einde_chauffeur_").toDateTime();
    in.kmNormed = dec(v("roo_norm_km_"));
    in.kmApproach = dec(v("roo_norm_aanaf_km_"));
    in.kmReturn = dec(v("roo_norm_afrij_km_"));
    in.minApproach = v("roo_norm_aanaf_minuten_").toInt();
    in.minReturn = v("roo_norm_afrij_minuten_").toInt();
    in.kmDirect = dec(v("roo_norm_direct_km_"));
    in.minDirect = v("roo_norm_direct_min_").toInt();
    in.basepointStart = v("roo_basepoint_start_").toInt();
    in.basepointEnd = v("roo_basepoint_einde_").toInt();
    in.travellers = travellers;
    in.tariffKind = rates.tariffKind;
    in.unit = rates.unit;
    in.extra = rates.extra;
    in.waitRate = rates.waitRate;
    in.vatPercent = rates.vatPercent;
    in.vehicleHour = rates.vehicleHour;
    in.vehicleKm = rates.vehicleKm;
    in.driverHour = rates.driverHour;
    return in;
}

DayEconomics storedEconomics(const QVariantMap &route, int day)
{
    DayEconomics e;
    e.revenue = dec(route.value(routeColumn("roo_norm_omzet_", day)));
    e.driverCost = dec(route.value(routeColumn("roo_norm_kost_chf_", day)));
    e.vehicleCost = dec(route.value(routeColumn("roo_norm_kost_wgn_", day)));
    e.coverage = dec(route.value(routeColumn("roo_norm_dekking_", day)));
    e.percentage = coveragePercentage(e.revenue, e.coverage);
    return e;
}

} // namespace baseroutes

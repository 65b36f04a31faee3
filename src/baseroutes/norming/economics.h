#pragma once

#include <platform/money.h>

#include <QDateTime>
#include <QString>
#include <QVariantMap>

namespace platform { class Db; }

namespace baseroutes {

// What the revenue, cost and coverage of a route day are computed from: the route's figures of
// the weekday, its tariff, its preferred vehicle and driver and the day's number of travellers.
// A missing tariff, vehicle or driver counts as zero revenue or zero cost.
struct DayEconomicsInput {
    QDateTime start, end;              // S, E: the driver's working time
    platform::Decimal kmNormed;        // Kn, legs included
    platform::Decimal kmApproach, kmReturn;   // Ka, Kr
    int minApproach = 0, minReturn = 0;       // Ma, Mr
    platform::Decimal kmDirect;        // Kd
    int minDirect = 0;                 // Md
    int basepointStart = 0, basepointEnd = 0; // Bs, Be
    int travellers = 0;                // N
    int tariffKind = -1;               // T; -1 without a tariff
    platform::Decimal unit, extra, waitRate;  // U, X, W
    platform::Decimal vatPercent = platform::Decimal::fromInt(6);
    platform::Decimal vehicleHour, vehicleKm; // Hw, Pk
    platform::Decimal driverHour;             // Hc
};

// The revenue of the route day including VAT by the tariff's kind (the kinds usable in group
// transport; any other kind gives 0).
platform::Decimal dayRevenue(const DayEconomicsInput &in);

struct DayEconomics {
    platform::Decimal revenue;    // excluding VAT
    platform::Decimal driverCost;
    platform::Decimal vehicleCost;
    platform::Decimal coverage;   // revenue minus both costs
    platform::Decimal percentage; // of the revenue; 0 without revenue
};
DayEconomics dayEconomics(const DayEconomicsInput &in);
// The percentage of stored figures: 100 / revenue x coverage, 0 without revenue.
platform::Decimal coveragePercentage(platform::Decimal revenue, platform::Decimal coverage);

// A figure as the labels show it: two decimals and a point.
QString figureText(platform::Decimal value);

// What a route's days share in their economics: its tariff, preferred vehicle and driver, read
// from the company's tables (the defaults where one is missing).
struct RouteRates {
    int tariffKind = -1;
    platform::Decimal unit, extra, waitRate;
    platform::Decimal vatPercent = platform::Decimal::fromInt(6);
    platform::Decimal vehicleHour, vehicleKm;
    platform::Decimal driverHour;
};
RouteRates routeRates(platform::Db &db, int company, const QVariantMap &route);

// The inputs of a route day from the route row (the weekday's columns, its tariff, vehicle and
// driver read from the company's tables) and the day's number of travellers.
DayEconomicsInput economicsInput(platform::Db &db, int company, const QVariantMap &route, int day, int travellers);
// The same from rates already read, for a run over several days of one route; a column in
// `changed` counts instead of the route's own (the figures of a norming not yet stored).
DayEconomicsInput economicsInput(const RouteRates &rates, const QVariantMap &route, int day, int travellers,
                                 const QVariantMap &changed = {});

// The figures the last norming stored on the route for the weekday.
DayEconomics storedEconomics(const QVariantMap &route, int day);

} // namespace baseroutes

#pragma once

// Planning travellers into base routes: the company's group-transport travellers, the route rows
// of one traveller, a new row for a further route, the weekday addresses and locations of a row,
// its fellow travellers and its waiting rides.

#include <platform/tablestore.h>

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace baseroutes {

// The filters of the traveller list: travellers riding in one route (0: all), of one
// sub-central (0: all).
struct PlanningFilter {
    int route = 0;
    int subcentral = 0;
};
// The company's active travellers with an active, combinable transport form of the kind the
// company names as group transport, by name (rei_id, rei_zoeknaam, rei_extern, rei_primair,
// rei_opteltijd); a traveller with several such forms, or several rows on the filtered route,
// is listed once per row.
platform::RecordSet plannedTravellers(platform::Db &db, int company, const PlanningFilter &filter = {});
// The traveller's route rows of the company's routes, by route name: every column of the row
// with roo_omschrijving and roo_sch_id.
platform::RecordSet travellerRoutes(platform::Db &db, int company, int reiId);
// One of the company's route rows, every column; nothing when it is not there.
std::optional<QVariantMap> readTravellerRow(platform::Db &db, int company, int verId);
// The row of the traveller on the route (the first when there are several).
int travellerRowOf(platform::Db &db, int company, int rooId, int reiId);

// The row a traveller starts with on a further route: the route's weekdays, times, location and
// tariff, the traveller's primary address on every day, today for a year, inactive, his boarding
// time and indications text. Nothing when the route or the traveller is not the company's.
std::optional<QVariantMap> newPlannedRow(platform::Db &db, int company, int rooId, int reiId);

// Adding a traveller to group transport: the traveller gets the group-transport form "S".
enum class GroupTransportAdd { Added, AlreadyListed, NoPrimaryAddress };
GroupTransportAdd addToGroupTransport(platform::Db &db, int company, int reiId);
inline const QString kAlreadyListed = QStringLiteral("Deze reiziger is reeds beschikbaar in de lijst voor groepsvervoer");
// "Wenst u het rooster ROUTE te verwijderen?"
QString removeRouteRowQuestion(const QString &rooOmschrijving);

// The other active travellers of the route who ride on the weekday, in their boarding order,
// with the day's time as faketijd and their primary address.
platform::RecordSet fellowTravellers(platform::Db &db, int company, int rooId, int reiId, int day);

// The traveller's active addresses, and the route's listed locations, as choices.
QList<QPair<QString, int>> addressChoices(platform::Db &db, int company, int reiId);
QList<QPair<QString, int>> routeLocationChoices(platform::Db &db, int company, int rooId);
// Whether a weekday's address or location deviates from the primary one: set and different.
inline bool dayDeviates(const QVariant &value, int primary) { return value.toInt() != 0 && value.toInt() != primary; }
// The map request of an address or a location: its caption (with the house number) and the
// searched text (an address without, a location with the house number). Nothing when unknown.
struct MapAddress {
    QString caption, searched;
};
std::optional<MapAddress> addressOnMap(platform::Db &db, int company, int adrId);
std::optional<MapAddress> locationOnMap(platform::Db &db, int company, int schId);


} // namespace baseroutes

namespace baseroutes {
// Saves a route row of the planning screen: a new row (no ver_id) is added to its route, an
// existing one changed, moving to another of the company's routes when its route was changed;
// every route touched is marked changed. Gives the row's ver_id, 0 when its route is gone.
int savePlannedRow(platform::Db &db, int company, const QVariantMap &row);
} // namespace baseroutes

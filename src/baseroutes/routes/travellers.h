#pragma once

#include <platform/tablestore.h>

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace baseroutes {

// ---- the travellers of a route day --------------------------------------------------------------

// The active travellers of the route who travel on the weekday, at that weekday's address, with
// that weekday's norm times; ordered by the day's alighting position when `byAlighting`, else by
// its boarding position. Besides the columns read, each row carries the weekday's FakeTijd,
// FakeIn, FakeUit, FakeVoorin, FakeTijdVertrek, FakeMemo and FakeRolstoel.
platform::RecordSet travellersOfDay(platform::Db &db, int company, int rooId, int day, bool byAlighting);
// The same rows with only what norming the day reads: the traveller, the day's address (with
// its country, adr_land), location, positions and time, and the Fake columns.
platform::RecordSet travellersToNorm(platform::Db &db, int company, int rooId, int day, bool byAlighting);

// ---- writing traveller rows ----------------------------------------------------------------------

// The writers of a new traveller row; each gives the row the common defaults and its own.
enum class TravellerWriter {
    RoutesScreen,     // the routes screen: the route's period, boarding time 1
    Planning,         // planning travellers: today for a year, inactive, primary addresses
    PlacingSearched,  // placing searched travellers: today for a year, inactive, primary addresses
};
// The values a new traveller row of the route starts with. `route` is the route row (its
// period), `traveller` the traveller's rei_id, primary address and boarding minutes.
struct TravellerStart {
    int rei_id = 0;
    int rei_primair = 0;
    int rei_opteltijd = 0;
};
QVariantMap newTravellerValues(TravellerWriter writer, int company, const QVariantMap &route,
                               const TravellerStart &traveller, const QDate &today);

// Appends a traveller row for the route and marks the route changed (log code 601); one
// transaction. Gives the new ver_id, 0 when the route is not the company's.
int insertTravellerRow(platform::Db &db, int company, QVariantMap values);
// Appends a norm row (`normering`) of one of the company's routes; gives its nor_id, 0 when the
// route is not the company's.
int insertNormRow(platform::Db &db, int company, QVariantMap values);
// Changes columns of one of the company's traveller rows and marks its route changed.
bool updateTravellerRow(platform::Db &db, int company, int verId, const QVariantMap &values);

inline const QString kNoValidTransportForm = QStringLiteral("Deze reiziger heeft geen geldige vervoersvorm actief");

// Adds a traveller to the route: for the route's weekdays, or for `onlyDay` alone; with the
// route's weekday times, its location, the traveller tariff of the route, the traveller's
// primary address on every day and his indications text. Refused for a traveller without a
// primary address or without an active transport form "S". Gives the new ver_id.
struct AddTraveller {
    int verId = 0;
    std::optional<QString> refusal;
};
AddTraveller addTraveller(platform::Db &db, int company, int rooId, int reiId, std::optional<int> onlyDay);

// The question before a traveller is removed: his search name in capitals.
QString removeTravellerQuestion(const QString &reiZoeknaam);
inline const QString kNormNowQuestion = QStringLiteral("Wenst u de route nu te normeren?");
inline const QString kEmptyRouteQuestion = QStringLiteral("Alle reizigers verwijderen uit de route?");

// Removes the traveller row from the route, or only clears its flag of `onlyDay` (the row
// stays even without any weekday); marks the route changed. One transaction.
void removeTraveller(platform::Db &db, int company, int rooId, int verId, std::optional<int> onlyDay);

// Deletes every traveller row of the route, active or not, while the route is inactive; false
// (nothing deleted) for an active route.
bool emptyRoute(platform::Db &db, int company, int rooId);

} // namespace baseroutes

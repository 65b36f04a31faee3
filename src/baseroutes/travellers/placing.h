#pragma once

// Placing many searched travellers in one base route at once.

#include <platform/tablestore.h>

#include <QList>
#include <QSet>
#include <QString>

namespace platform { class Db; }

namespace baseroutes {

// The filters of the list: a sub-central, a debtor letter (rei_filter), a paying agency; 0 or
// empty for none.
struct PlacingFilter {
    int subcentral = 0;
    QString letter;
    int payingAgency = 0;
};
// The company's active travellers with a primary address and an active, combinable transport
// form of the company's group-transport kind, by name (one row per such form).
platform::RecordSet placeableTravellers(platform::Db &db, int company, const PlacingFilter &filter = {});
// The paying agencies and transport contracts of the company's active travellers.
QList<QPair<QString, int>> payingAgencies(platform::Db &db, int company);

// The searches of the list: the searched column and its prompt.
struct TravellerSearch {
    const char *caption, *column, *prompt;
};
extern const TravellerSearch kTravellerSearches[10];
// The rows a search offers: the searched column's text and the traveller.
QList<QPair<QString, int>> searchTravellers(platform::Db &db, int company, const TravellerSearch &search);

inline const QString kChooseValidRoute = QStringLiteral("Selecteer een geldige route bovenaan in het scherm");
inline const QString kPlacingDone = QStringLiteral("Verwerken van de routes en reizigers afgewerkt");
QString placeQuestion(const QString &rooOmschrijving);

// Gives each traveller who has no row on the route yet a new, inactive row from the route's
// weekdays, times, location and tariff (roo_tarief), his primary address, today for a year, his
// boarding plus alighting time and his indications. Each row is written in one statement that
// finds the route of the company and no existing row of the traveller, so two workstations never
// place a traveller twice. The route is marked changed when a row was made. One transaction;
// gives the number of rows made.
int placeTravellers(platform::Db &db, int company, int rooId, const QList<int> &travellers);

} // namespace baseroutes

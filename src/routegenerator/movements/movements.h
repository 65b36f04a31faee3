#pragma once

// Transport movements: a working list of passenger trips (pick-up, destination, road distance,
// travel time, seats) per user of a company, collected from the rides of one paying agency or
// from a workbook, priced per kilometre and handed to the route generator as route elements.

#include "../elements.h"

#include <routeengine/services.h>

#include <platform/db.h>
#include <platform/money.h>
#include <platform/schema.h>
#include <platform/workbook.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace routegenerator {

platform::SchemaComponent movementsSchema();

// Whose list: every read and write is limited to one user's list of one company.
struct ListOwner {
    int company = 0;
    int user = 0;
};

// The pick-up and destination of a movement.
struct MovementEnds {
    QString veb_ophaaladres, veb_oph_nummer, veb_oph_toevoeging, veb_oph_postcode, veb_oph_stad, veb_oph_land;
    QString veb_bes_straat, veb_bes_nummer, veb_bes_toevoeging, veb_bes_postcode, veb_bes_stad, veb_bes_land;
};

struct TransportMovement : MovementEnds {
    int veb_id = 0;
    int veb_rei_id = 0;
    platform::Decimal veb_afstand;
    int veb_minuten = 0;
    QString veb_naam;
    int veb_pla_id = 0;
    int veb_lsn_id = 0;
    QDateTime veb_datum = QDateTime::currentDateTime();
    int veb_loper = 1;
    int veb_roller = 0;
    int veb_begeleider = 0;
    int veb_type = 0;
};

// ---- the list --------------------------------------------------------------------------------

QList<TransportMovement> movementList(platform::Db &db, const ListOwner &owner); // by veb_naam
std::optional<TransportMovement> movementById(platform::Db &db, const ListOwner &owner, int id);
int insertMovement(platform::Db &db, const ListOwner &owner, const TransportMovement &m); // the new veb_id
// Stores the edited fields of a movement of the list (addresses, name, keys, date).
bool updateMovement(platform::Db &db, const ListOwner &owner, const TransportMovement &m);
bool deleteMovement(platform::Db &db, const ListOwner &owner, int id);
int clearMovements(platform::Db &db, const ListOwner &owner); // rows deleted
bool storeDistance(platform::Db &db, const ListOwner &owner, int id, platform::Decimal km, int minutes);

// ---- distances and revenue -------------------------------------------------------------------

inline const QString kNoPickup = QStringLiteral("Voer minimaal een ophaaladres in voor deze aanvraag");
inline const QString kNoDestination = QStringLiteral("Voer minimaal een viapunt in voor deze ritaanvraag");

// The messages to show before a distance is asked (the question is asked anyway).
QList<QPair<QString, QString>> addressWarnings(const TransportMovement &m); // (text, caption)

// The road distance of a movement: both ends geocoded, then the route engine's provider.
// Nothing when an end has no position or the provider had no positive answer.
std::optional<routeengine::DrivingLeg> movementDistance(const TransportMovement &m, const Geocoder &geocode,
                                                        routeengine::DistanceProvider &distances);

// Revenue of a movement: the standard revenue per kilometre times its distance.
platform::Decimal revenueOf(const TransportMovement &m, platform::Decimal perKm);

struct Totals {
    platform::Decimal km;
    int minutes = 0;
    platform::Decimal revenue;
    void add(const TransportMovement &m, platform::Decimal perKm);
    // "Kilometers", "Beladen tijd" (hours as a decimal number) and "Omzet", with thousands
    // separators and two decimals.
    QString kmText() const;
    QString hoursText() const;
    QString revenueText() const;
};

// Writes each movement's revenue onto its source ride of the company, where the ride's amount
// may be changed (pla_mut 1). Movements without revenue or ride change nothing. One transaction;
// the rides changed.
int revenueToRides(platform::Db &db, const ListOwner &owner, platform::Decimal perKm);

// Replaces the route elements of the user's batch in the company by the movements whose both
// ends can be geocoded with a positive position. Every position is asked before anything is
// written; one transaction. The elements written.
int exportToRouteGenerator(platform::Db &db, const ListOwner &owner, const Geocoder &geocode,
                           const std::function<void(int done, int total)> &progress = {});

// ---- the selection of rides ------------------------------------------------------------------

enum class DataKind {
    ClosedSheets = 0,   // "Ritstaatgegevens (afgewerkte ritstaten)"
    EndedServices = 1,  // "Ritstaatgegevens (afgesloten diensten)"
    PlannedRides = 2,   // "Planningsgegevens (uit te voeren ritten)"
    DrivenRides = 3,    // "Planningsgegevens (uitgevoerde ritten)"
};

struct RideSelection {
    DataKind kind = DataKind::ClosedSheets;
    QStringList transportKinds;  // vor_id of the checked kinds
    QDateTime from, to;          // minute precision, both included
    QString debtorNumber;        // the paying agency's debtor number as typed
    int payingAgency = 0;        // its rei_id when chosen from the list, else 0
    bool excludeAgency = true;   // "Ritten van betalende instantie zelf uitsluiten"
};

inline const QString kNoKind = QStringLiteral("Selecteer minimaal een vervoersvorm");
inline const QString kEndBeforeStart = QStringLiteral("Einddatum is kleiner dan startdatum");
inline const QString kNoAgency = QStringLiteral("Selecteer een betalende instantie");

// The refusal of a selection from the program's own rides, checked in this order (the dates
// compare whole days); nothing when it may be processed.
std::optional<QString> checkSelection(const RideSelection &s);
// The debtor number as the selection reads it: the leading digits; 0 when there are none.
int debtorNumberOf(const QString &text);

// Appends a movement per ride of the selection to the user's list: the paying agency is the
// debtor of the company with that number, its travellers' rides of the company in the period.
// One statement; the movements added.
int collectMovements(platform::Db &db, const ListOwner &owner, const RideSelection &s);

// Appends a movement per row of a sheet laid out as the route-element template, dated now.
// A sheet that lacks one of the nine columns read is refused whole with kBadSheet.
struct SheetCollect {
    int added = 0;
    std::optional<QString> refusal;
};
SheetCollect collectFromSheet(platform::Db &db, const ListOwner &owner, const platform::Worksheet &sheet);

} // namespace routegenerator

namespace routegenerator {

// The company's debtors to choose a paying agency from: "search name company name city" of
// their secondary address, by search name.
struct AgencyRow {
    QString locatie;
    int rei_id = 0;
    int rei_kavri = 0;
};
QList<AgencyRow> payingAgencies(platform::Db &db, int company);

// The transport kinds (vor_id) by description.
QStringList transportKinds(platform::Db &db);

} // namespace routegenerator

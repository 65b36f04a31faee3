#pragma once

#include "plannerrides.h"    // the rides of the graphical planners
#include "rideactions/planningroute.h" // the rules of planning routes and their writers
#include "referencerows.h"   // new rows and store checks of the tariff and reference tables
#include "ride.h"
#include "ridestore.h"   // the ride table: temporary keys, writes and derived columns
#include "tariffstore.h"
#include "zonefare.h"

#include <platform/lookup.h>
#include <platform/schema.h>

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <utility>

class QWidget;
namespace platform { class Db; }
namespace shell {
class CommandRegistry;
struct OwnerServices;
}

namespace intake {

// The tables of ride intake and pricing.
platform::SchemaComponent schema();

// The traveller's indications and then his aids, alphabetically, one per line, headed by
// "Indicaties / kenmerken reiziger:"; empty when he has neither.
QString CheckKenmerkenPerReiziger(platform::Db &db, int reiziger);

// Look-ups of the intake's tables: the company's tariffs, the active cities (the name as key),
// the countries, the transport forms and the company's active railway stations, each by its
// description.
QList<platform::LookupItem> companyTariffs(platform::Db &db, int company);
QList<platform::LookupItem> activeCities(platform::Db &db);
// The active city of a postcode (postcode, city and country as the register holds them).
struct ActiveCity {
    QString ste_postcode, ste_stad, ste_land;
};
std::optional<ActiveCity> activeCityByPostcode(platform::Db &db, const QString &postcode);
QList<platform::LookupItem> countries(platform::Db &db);
QList<platform::LookupItem> transportForms(platform::Db &db);
QList<platform::LookupItem> activeStations(platform::Db &db, int company);

// The street register's segments of a city (compared without regard to case), by street.
struct StreetSegment {
    QString str_straatnaam, str_wijkcode, str_lettercombinatie, str_plaatsnaam;
    int str_huisnr_van = 0, str_huisnr_tm = 0;
};
QList<StreetSegment> streetsInCity(platform::Db &db, const QString &city);

// The intake's commands of the main window, and what it offers the shell's forms.
void registerCommands(shell::CommandRegistry &registry);
void registerServices(shell::OwnerServices &owners);

// Registers PROC_KOPIE, PROC_KOPIE_RETOUR and proc_ritopmerking with the db layer.
void registerProcedures();

// Road distance and travel time between two address texts; a zero leg when there is no answer.
using RoadDistance = std::function<RoadLeg(const QString &from, const QString &to)>;

// What pricing needs beyond the tables, filled by the caller: the depot addresses of
// kind 21 (the active company's address text, and the departure address of a preferred
// vehicle by its fleet number) and the road distance service.
struct PricingContext {
    QString companyAddress;
    std::function<QString(int fleetNumber)> vehicleAddress;
    RoadDistance roadDistance;
};

// The context of the running program: the active company's address (street, number, the
// postcode's first four characters and city), a preferred vehicle's departure address, and
// the road distance of the geo services.
PricingContext programPricingContext();

// The price of a ride by its tariff, with the tariff, period, band, position and road
// look-ups it needs. Every place that prices a ride from its tariff calls this.
PriceResult priceRideWithLookups(platform::Db &db, const RideRow &ride, const PricingContext &context = {});
// The same with the statements of a store kept by the caller, for runs that price many rides.
PriceResult priceRideWithLookups(TariffStore &store, const RideRow &ride, const PricingContext &context = {});

// Prices the company's stored rides again by their tariffs and writes each price (rides of
// another company, unknown rides and refused prices are left as they are). One transaction,
// every statement prepared once for the whole run. Gives the number of rides priced.
int repriceRides(platform::Db &db, int companyId, const QList<int> &rideIds, const PricingContext &context = {});

// Prices rides not written yet, held as column values, by their tariffs with the statements of
// one store: each priced ride gets its price columns, a ride that cannot be priced stays as it is.
void priceNewRides(platform::Db &db, QList<QVariantMap> &rides, const PricingContext &context = {});
// The same with a store kept by the caller, for runs that price rides in many steps: each tariff
// is read once per day for the whole run.
void priceNewRides(TariffStore &store, QList<QVariantMap> &rides, const PricingContext &context = {});
// The same for rides that share most of their values: each ride is `base` with its own values
// (`rides`) over it, a value of its own counting where both name a column. Each priced ride gets
// its price columns in its own values; the prices are those the whole rides would be given.
void priceNewRides(TariffStore &store, const QVariantMap &base, QList<QVariantMap> &rides,
                   const PricingContext &context = {});
// The columns that pricing writes into a ride's values: priceNewRides changes no others.
const QStringList &pricedColumns();
// The columns of a ride's values that pricing reads: priceNewRides reads no others.
const QStringList &priceInputColumns();

// The collective (zone) fare of a ride, with its look-ups in the zone tables.
ZoneFare collectiveFareWithLookups(platform::Db &db, const RideRow &ride, const CollectiveSettings &settings);

// PROC_KOPIE: a copy of every column of the company's ride, with a new key; returns it
// (0 when the ride is not the company's).
int copyRide(platform::Db &db, int rideId, int companyId);
// PROC_KOPIE_RETOUR: the return ride (pickup and destination swapped), waiting.
int copyReturnRide(platform::Db &db, int rideId, int companyId);

// The route-number counter: the next number for a new route of rides (`pla_route` and the
// membership rows of `planningroutes`), taken in one atomic statement on the counter row of
// `planningroutenummers`, so two workstations never get the same number, and always above
// every route number in use (also one written without the counter). Every writer of a new
// route number takes it here, inside the transaction that writes the route: a rolled-back
// route gives its number back. Numbers are shared by all companies.
int takeRouteNumber(platform::Db &db);
// The same for `count` new routes at once: a block of consecutive numbers taken in the one
// statement; gives the first of them.
int takeRouteNumbers(platform::Db &db, int count);
// The membership rows (route number, pla_id) of rides just written into new routes, many at once.
void addRouteMembers(platform::Db &db, const QList<std::pair<int, int>> &members);
// The company's rides of the outside sources "002", "003" and "013" whose hand-back mark
// (pla_retour_rbs) is `mark` are offered to the coupling service again (mark 1); the number
// of rides.
int reofferHandBacks(platform::Db &db, int company, int mark);
// proc_ritopmerking: completes the ride's remarks after it is written.
void completeRideRemarks(platform::Db &db, int rideId);

// The ride request form (in the intake's forms library), by its opener protocol: a new ride
// (with the debtor of a telephone call when one is handed over in SipDebiteur) or an existing
// ride of the active company, shown modally over `parent`; afterwards the dispatch screen is
// refreshed when the form saved.
void openNewRide(QWidget *parent);
void openRide(QWidget *parent, int rideId);
// A new ride whose defaults the given column values replace, under its own caption (the
// dispatch screen's street pickup and relocation ride); the caller sets the hand-over flags.
void openNewRideWith(QWidget *parent, const QString &caption, const QVariantMap &values);
// The courier order: pick a courier customer, write its ride and open the form on it.
void openCourierOrder(QWidget *parent);

// A new ride the request form completed (checked and priced) without storing it: the form
// hands it back to a caller that stores it together with rows of its own (NieuweRitaanvraag
// with its third value true). Empty when the user closed the form without saving.
QVariantMap completeNewRide(QWidget *parent, const QString &caption, const QVariantMap &values);
// Stores such a ride as the form stores a new ride (seats, remarks, log, internal action,
// copies, return ride), inside the caller's transaction, so that the ride and the caller's rows
// are written together or not at all. Gives the ride's key.
int storeCompletedRide(platform::Db &db, int company, const QVariantMap &ride);

// The ride deletion dialog for a ride of the active company (reason, return ride, log), and
// a customer's bookings: the chosen ride (also in OvergenomenRit), 0 for none; in change
// mode only a waiting ordinary ride can be chosen.
void openRideDeletion(QWidget *parent, int rideId);
int openCustomerArchive(QWidget *parent, int debtor, bool changeMode);

} // namespace intake

namespace intake::tariffs {
// The dialogs of the tariff windows that the debtor form and the trip sheets open (in the
// intake's forms library): a ride's extra costs, a traveller's travel passes, a debtor's
// distribution settings and aids or indications, a distribution ride's invoice lines.
void showExtraKosten(QWidget *parent, platform::Db &db, int company, int rideId);
void showVPNPasInfo(QWidget *parent, platform::Db &db, int company, int debiteur, const QString &naamklant);
void showDistributieInstellingen(QWidget *parent, platform::Db &db, int company, int debiteur);
bool addAidToDebtor(QWidget *parent, platform::Db &db, int reiId);
bool addIndicationToDebtor(QWidget *parent, platform::Db &db, int reiId);
} // namespace intake::tariffs

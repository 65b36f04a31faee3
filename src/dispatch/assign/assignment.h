#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace dispatch {

// A ride as the assignment reads it.
struct AssignRide {
    int pla_id = 0, pla_bdr_id = 0, pla_route = 0, pla_van = 0, pla_wagen = 0, pla_reiziger = 0;
    QString pla_status, pla_eigenaar, pla_extern, pla_telefoon;
    int pla_planning_kavri = 0, pla_minuten = 0, pla_bellen = 0, pla_combineren = 0, pla_rc = 0;
    int pla_lopers = 0, pla_rollers = 0;
    double pla_km_sqr = 0, pla_bedrag = 0, pla_oph_latitude = 0, pla_oph_longitude = 0;
    QDateTime pla_datumtijd, pla_datum, pla_tijdstip, pla_vluchttijd;
    QString pla_ophstraat, pla_ophnummer, pla_ophnummertoe, pla_ophpostcode, pla_ophstad;
    QString pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode, pla_beststad;
    QString pla_naam_reiziger, pla_oph_syn, pla_bes_syn, pla_opmerking, pla_tekst, pla_soortvervoer;
    QString pla_soortwagen, pla_iata, pla_vlucht, rei_zorvanlink;
};

// A vehicle in service as the assign and resend dialogs list it: one row per open trip sheet.
struct AssignVehicle {
    int wag_id = 0, wag_kavri = 0, wag_dat_id = 1, wag_subcentrale = 0;
    QString xWagen, wag_imei, wag_zoeker, wag_kenteken, wag_sms;
    int lsn_id = 0, lsn_chf_id = 0;
    QString lsn_actie;
    QDateTime lsn_einde;
    int ter_id = 0, ter_soort = 0;
    QString ter_token, ter_android_token;
};

// The company's waiting normal ride; nothing when it is no longer waiting.
std::optional<AssignRide> waitingRide(platform::Db &db, int company, int ride);
// The company's ride in whatever state (a task about it, an order text); nothing when the
// company has no such ride.
std::optional<AssignRide> companyRide(platform::Db &db, int company, int ride);
// The waiting normal rides of a route in boarding order, and every ride of the route.
QList<AssignRide> waitingRouteRides(platform::Db &db, int company, int route);
QList<AssignRide> allRouteRides(platform::Db &db, int company, int route);

// Vehicles that may take a ride: active vehicles of the company with an open trip sheet in
// state B, L, M or p (not P). A sub-central's workstation sees only its own vehicles.
QList<AssignVehicle> assignableVehicles(platform::Db &db, int company, int subcentral = 0);
// Vehicles that may get a ride again: open trip sheet in state T, R or K.
QList<AssignVehicle> busyVehicles(platform::Db &db, int company, int subcentral = 0);

// The lead-time question before an assignment: the text when the pickup (the date of
// pla_datum with the time of pla_tijdstip) lies more than 30 whole minutes ahead.
std::optional<QString> leadTimeWarning(const QDateTime &pla_datum, const QDateTime &pla_tijdstip,
                                       const QDateTime &now);
inline constexpr const char *kLeadTimeCaption = "Waarschuwing toewijzingstijdstip";

// The driver's service ends before the ride does (pickup plus the ride's minutes).
bool dutyExceeded(const QDateTime &lsn_einde, const QDateTime &pla_datumtijd, int pla_minuten);
// The driver's points of a ride: each product truncated toward zero before the sum.
int ridePoints(double km, double amount, int perKm, int perAmount);
// The notice to the traveller's link app that the ride went to a vehicle: the value the link
// message window takes (recipient, subject, text, pickup position, kind 3), sent at once unless
// `show` asks to see it first.
QVariantMap linkNotice(const AssignRide &ride, bool show);

// What the dispatcher chose for one assignment.
struct AssignRequest {
    int company = 0;
    int user = 0;                // for the transaction log
    int ride = 0;                // single ride; for a route its first waiting ride
    int route = 0;               // 0 for a single ride
    int vehicle = 0;             // wag_id
    int wagDatId = 1;            // the vehicle's terminal kind
    bool sendAllowed = true;     // the data-communication question was not asked or answered Yes
    bool completeAtOnce = false; // "Wagen meteen vrijmelden na het toewijzen"
    bool keepInZone = false;     // "Wagen niet uit de zone verwijderen"
};

enum class AssignStatus {
    Assigned,
    RideTaken,      // the ride is no longer waiting (another workstation took it): nothing written
    VehicleNotFree, // the vehicle's sheet is no longer free: nothing written
    NoSheet,        // the vehicle has no open sheet: only the chosen vehicle was stored
};
struct AssignResult {
    AssignStatus status = AssignStatus::RideTaken;
    int lsn_id = 0, lsn_chf_id = 0;
    QList<int> rides;            // the rides that became assigned
    QString message;             // what the dispatcher is told when not assigned
};
inline constexpr const char *kRideTaken =
    "Deze rit werd intussen gewijzigd of op een andere werkplek toegewezen en wordt niet toegewezen.";
inline constexpr const char *kVehicleNotFree = "Huidige status van de wagen niet geschikt";
inline constexpr const char *kNoOpenSheet =
    "Geen openstaande ritstaat gevonden voor deze wagen, de rit werd niet toegewezen.";

// Makes the ride (or the route's waiting rides) assigned to the vehicle and its open sheet
// busy, in one transaction. The ride update only acts on a ride that is still waiting and the
// sheet update only on a sheet that is still free, so two workstations never assign one ride
// twice: the one that comes second gets RideTaken (or VehicleNotFree) and nothing is written.
// Writes the status events for outside owners and transactions 4 (and 7, 8 when completed at
// once). Sends nothing: the delivery to the vehicle follows the commit.
AssignResult assignRide(platform::Db &db, const AssignRequest &request);

// A status event for an outside owner of a ride (koppelingen, type 99).
void appendOwnerEvent(platform::Db &db, int ride, const QString &owner);

} // namespace dispatch

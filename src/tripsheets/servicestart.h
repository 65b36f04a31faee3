#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace platform { class Db; }

namespace tripsheets {

// A vehicle or driver the service-start and office-sheet dialogs offer.
struct VehicleChoice {
    int wag_id = 0;
    int wag_kavri = 0;
    QString xWagen;                 // "12 - MERCEDES E - AB-123-C"
    double wag_kmstand = 0;
    int wag_subcentrale = 0;
};
struct DriverChoice {
    int chf_id = 0;
    int chf_kavri = 0;
    QString zoeknaam;               // the search name in capitals
    QString chf_werktelefoon;
    double chf_aantal_uren = 0;     // contract hours per month
    int chf_subcentrale = 0;
};

// Only one sub-central's vehicles and drivers, for a sub-central's workstation.
using SubcentralFilter = std::optional<int>;

// The length of a service when no roster says otherwise: the company's standard working
// hours, or a usual working day of eight hours while those are not set.
int usualServiceHours(int con_standaard_uren);

// The company's vehicles and drivers that can be taken into service now: active, inspection
// (vehicles) or licence (drivers) not expired, drivers not sick, and without a running
// service. Vehicles by number, drivers by name.
QList<VehicleChoice> eligibleVehicles(platform::Db &db, int company, SubcentralFilter subcentral = {});
QList<DriverChoice> eligibleDrivers(platform::Db &db, int company, SubcentralFilter subcentral = {});
// Every active vehicle and driver of the company (office sheets may be made for all of them).
QList<VehicleChoice> activeVehicleChoices(platform::Db &db, int company);
QList<DriverChoice> activeDriverChoices(platform::Db &db, int company);

// An hour-roster entry of a driver for today, with its preferred vehicle.
struct RosterEntry {
    int uur_id = 0;
    QDateTime uur_aanvang, uur_einde;
    QString uur_onderwerp;
    int uur_wagen = 0;
    int wag_kavri = 0;
    QString wag_zoeker;
};
QList<RosterEntry> rosterOfToday(platform::Db &db, int company, int chfId);

// The end of the driver's latest earlier service that leaves him less than the legal rest
// before `start` (or that ends after it); nothing when he rested long enough.
std::optional<QDateTime> restViolationOf(platform::Db &db, int company, int chfId, const QDateTime &start);
// The text of the red warning panel for such an end.
QString restWarning(const QDateTime &end);

// The hours the driver worked on his ended sheets that started in the month of `day`.
double monthHoursOf(platform::Db &db, int company, int chfId, const QDate &day);

// The start of a service as the dialog gathered it.
struct ServiceStart {
    int company = 0;
    int wag_id = 0;
    int chf_id = 0;
    QDateTime aanvang, einde;
    QVariant kilometerstandAanvang;   // empty: none entered
};

// The first reason the service cannot start as given (the dialog's exact texts), empty when
// it can: a vehicle, a driver, both moments, and an end not before the start.
QString startRefusal(const ServiceStart &s);

// What starting a service does beside the sheet, by the company's and workstation's settings.
struct StartOptions {
    bool smsToWorkPhone = false;      // the vehicle's messages go to the driver's work phone
    int couplingMode = 0;             // con_planning_koppelen: 1 driver's rides to the vehicle,
                                      // 2 vehicle's rides to the driver, else none
};

struct StartResult {
    int lsnId = 0;
    QString refused;                  // set when nothing was written
};

// Inserts the running sheet (reference "yymmdd" of the start), points the vehicle's messages
// at the driver's work phone when asked, and couples the waiting rides planned for the
// driver or the vehicle up to the end of the service. All or nothing. Refused when the
// vehicle or the driver already has a running service of the company, also when another
// workstation started it a moment ago.
StartResult startService(platform::Db &db, const ServiceStart &s, const StartOptions &options);

// The coupling of planned rides on its own: waiting normal rides of the company from the
// start of the day on which the service starts up to its end. Returns the rides changed.
int couplePlannedRides(platform::Db &db, int company, int mode, int wagId, int chfId, const QDateTime &start,
                       const QDateTime &end);

} // namespace tripsheets

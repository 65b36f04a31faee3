#pragma once

#include "plannervehicles.h"   // the vehicles the graphical planners show

#include <platform/lookup.h>
#include <platform/schema.h>

#include <QDateTime>
#include <QString>

#include <optional>

namespace platform { class Db; }
namespace shell {
class CommandRegistry;
struct OwnerServices;
}

namespace fleet {

// What the fleet offers the shell's forms: the look-up below.
void registerServices(shell::OwnerServices &owners);
// The vehicle form, the terminal kinds and the other fleet commands of the main window.
void registerCommands(shell::CommandRegistry &registry);

// The company's active vehicles by their search text.
QList<platform::LookupItem> activeVehicles(platform::Db &db, int company);

// The tables of the vehicles and their upkeep.
platform::SchemaComponent schema();
// The vehicles' fill-ups (brandstof).
platform::SchemaComponent fuelSchema();
// The workshop's maintenance kinds, tasks, parts and workshops, and the damage and fault
// reports.
platform::SchemaComponent workshopSchema();
// The rental contracts (reserveringen) and the online rental requests.
platform::SchemaComponent rentalSchema();
// What the board computers report (rud, bctmeldingen, rudstatusomschrijvingen).
platform::SchemaComponent boardComputerSchema();
// The vehicles' pre-planning (`voorplanningwagens`).
platform::SchemaComponent preplanningSchema();

// Messages for the company's vehicle go to this number from now on (wag_sms), so a driver
// taken into service with a work phone receives them there.
void setVehicleSmsNumber(platform::Db &db, int company, int wagId, const QString &number);

// The fleet number of the company's vehicle, or "Onbekende wagen".
QString ZoekWagen(platform::Db &db, int company, const QString &y);

// One vehicle as other parts of the program use it.
struct Vehicle {
    int wag_id = 0;
    int wag_kavri = 0;
    QString wag_omschrijving, wag_kenteken, wag_zoeker, wag_imei, wag_sms;
    bool wag_actief = false;
    int wag_kmstand = 0;
    int wag_dat_id = 1;   // the terminal kind (a datacom dat_type)
    int wag_subcentrale = 0;
};
// A vehicle of the company by key or by fleet number; nothing when the company has none.
std::optional<Vehicle> vehicle(platform::Db &db, int company, int wagId);
std::optional<Vehicle> vehicleByNumber(platform::Db &db, int company, int kavri);
// The departure address of the company's vehicle with this fleet number: street, number,
// postcode and city joined with single spaces; empty when there is no such vehicle.
QString vehicleDepartureAddress(platform::Db &db, int company, int fleetNumber);

// One day's run of a group-transport route, as the vehicle pre-planning takes it over.
struct GroupTransportRun {
    int wagId = 0, driverId = 0;
    QDateTime start, end;
    int tariff = 0;
    int routeId = 0;
    QString driverName;    // the driver's search name
    QString route;         // the route's description
};
// Puts the run into the pre-planning of the company's vehicle, in one transaction: the earliest
// block of the same vehicle and driver that holds the run's start grows to span the run and
// lists the route on a new line; without such a block the run gets a purple block of its own.
// The block's key; 0 when the vehicle is not an active vehicle of the company.
int mergeGroupTransportRun(platform::Db &db, int company, const GroupTransportRun &run);

} // namespace fleet

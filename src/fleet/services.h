#pragma once

#include <platform/lookup.h>
#include <platform/schema.h>

#include <QString>

namespace platform { class Db; }
namespace shell { struct OwnerServices; }

namespace fleet {

// What the fleet offers the shell's forms: the look-up below.
void registerServices(shell::OwnerServices &owners);

// The company's active vehicles by their search text.
QList<platform::LookupItem> activeVehicles(platform::Db &db, int company);

// The tables of the vehicles and their upkeep.
platform::SchemaComponent schema();

// The vehicle's fleet number, or "Onbekende wagen".
QString ZoekWagen(platform::Db &db, const QString &y);

// The departure address of the company's vehicle with this fleet number: street, number,
// postcode and city joined with single spaces; empty when there is no such vehicle.
QString vehicleDepartureAddress(platform::Db &db, int company, int fleetNumber);

} // namespace fleet

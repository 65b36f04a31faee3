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

// Messages for the company's vehicle go to this number from now on (wag_sms), so a driver
// taken into service with a work phone receives them there.
void setVehicleSmsNumber(platform::Db &db, int company, int wagId, const QString &number);

// The vehicle's fleet number, or "Onbekende wagen".
QString ZoekWagen(platform::Db &db, const QString &y);

} // namespace fleet

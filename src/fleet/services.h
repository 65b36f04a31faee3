#pragma once

#include <platform/schema.h>

#include <QString>

namespace platform { class Db; }

namespace fleet {

// The tables of the vehicles and their upkeep.
platform::SchemaComponent schema();

// The vehicle's fleet number, or "Onbekende wagen".
QString ZoekWagen(platform::Db &db, const QString &y);

} // namespace fleet

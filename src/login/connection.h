#pragma once

#include "services.h"

#include <platform/db.h>

#include <optional>

namespace login {

// The connection the record describes, or nothing when its connection data is incomplete
// (the dialog then does not try to connect at all).
std::optional<platform::DbSettings> connectionSettings(const ZorvanUser &user);

// Opens the connection the settings describe. An SQLite file that does not exist is refused
// like an unreachable server: a log-in must never leave an empty database file behind.
platform::Db openConnection(const platform::DbSettings &settings);

} // namespace login

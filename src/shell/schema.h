#pragma once

#include <platform/schema.h>

#include <QString>

#include <optional>

namespace shell {

// The database version this program expects; every installation and upgrade records it.
inline const QString ZorvanDatabaseVersie = QStringLiteral("9.0.3.484");

// Compares two dotted version numbers part by part as numbers ("10.0.0.1" is newer than
// "9.0.3.484"); a missing part counts as 0. Negative, zero or positive as a is older, equal, newer.
int compareVersions(const QString &a, const QString &b);

// The newest recorded database version, nothing when none was recorded.
std::optional<QString> recordedDatabaseVersion(platform::Db &db);
// Records the expected version when the newest recorded one is older or missing.
void recordDatabaseVersion(platform::Db &db);

// The tables of the application shell.
platform::SchemaComponent schema();

// Registers the shell's database procedures (PortaalInloggenComputer) by name; schema() does it too.
void registerProcedures();

} // namespace shell

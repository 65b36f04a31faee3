#pragma once

#include <platform/lookup.h>
#include <platform/schema.h>

#include <QString>

#include <functional>

namespace platform { class Db; }
namespace shell { struct OwnerServices; }

namespace personnel {

// What personnel offers the shell's forms: the look-ups below.
void registerServices(shell::OwnerServices &owners);

// Look-ups: the activities, the company's base rosters and the company's active drivers,
// each by its text.
QList<platform::LookupItem> activities(platform::Db &db);
QList<platform::LookupItem> baseRosters(platform::Db &db, int company);
QList<platform::LookupItem> activeDrivers(platform::Db &db, int company);

// The tables of staff, their points and rosters.
platform::SchemaComponent schema();

// Books driver points for a ride (`ChauffeursPunten`). False when the row could not be
// written; the error has then gone to the application's exception handler.
bool PuntenSaldo(platform::Db &db, int rit, int punten, int chauffeur, const QString &omschrijving);

// True when the driver exists and has contract type 2.
bool MupperControle(platform::Db &db, int Nummer);

// Recomputes the staff signals (PROC_SIGNALEN) between two pop-ups; the second one shows
// also when the procedure failed, whose error is then passed on.
void SignalenPersoneel(platform::Db &db, const std::function<void(const QString &kop, const QString &bericht)> &popup);

} // namespace personnel

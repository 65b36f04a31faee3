#pragma once

#include <platform/schema.h>

#include <QString>

#include <functional>

namespace platform { class Db; }

namespace personnel {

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

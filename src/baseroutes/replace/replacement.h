#pragma once

#include <QString>

namespace platform { class Db; }

namespace baseroutes {

// What is replaced on routes: a vehicle, a driver or an escort.
enum class ReplaceKind { Vehicle = 1, Driver = 2, Escort = 3 };

struct Replacement {
    ReplaceKind kind = ReplaceKind::Vehicle;
    int oldId = 0;        // wag_id or chf_id replaced
    int oldNumber = 0;    // its wag_kavri or chf_kavri
    int newId = 0;        // the replacement's wag_id or chf_id
    int newNumber = 0;    // its wag_kavri or chf_kavri
    bool waitingRides = false;   // "eveneens aanpassen in groene planning"
};

// "Selecteer eerst een wagen", "... een chauffeur", "... een begeleider".
QString chooseReplacementFirst(ReplaceKind kind);
// The caption "Vervangen <name in lower case> op routes".
QString replaceCaption(const QString &name);

// Replaces on one route of the company: its preferred vehicle, driver or escort becomes the
// replacement and the route is marked changed; for a vehicle every "-old-" in its description
// and synonym becomes "-new-". Its day deviations that named the one replaced name the
// replacement; with `waitingRides` its waiting rides get the replacement as planned vehicle
// (with "-new-" in their remark), planned driver or escort. One transaction.
void replaceOnRoute(platform::Db &db, int company, int rooId, const Replacement &r);

} // namespace baseroutes

#pragma once

#include <QDate>

namespace platform { class Db; }

namespace baseroutes {

// What is done with the base routes when a traveller leaves all transport.
struct TravellerRemoval {
    bool remove = false;      // the traveller's rows leave every route
    bool renorm = false;      // the routes that held him are marked changed, to be normed again
    bool switchOff = false;   // the active routes that hold him are switched off today
};

// PROC_OVERLEDEN_BASISROUTES {reiziger, verwijderen, hernormeren, uitschakelen, bedrijf}: takes a
// traveller of the company out of its base routes as `how` says, in one transaction. The active
// routes are switched off first (their waiting rides removed, their planners' changes kept), so
// no ride of a switched-off route stays for him. Gives the number of routes that held him.
int removeTravellerFromRoutes(platform::Db &db, int company, int reiId, const TravellerRemoval &how,
                              const QDate &today = QDate::currentDate());

void registerTravellerProcedures();

} // namespace baseroutes

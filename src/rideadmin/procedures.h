#pragma once

namespace rideadmin {

// Registers the ride administration's database procedures with the db layer, once:
// PROC_KOPIE_NoteerRoutesPerDebiteur, ROUTEAANVULLEN, PROC_OVERLEDEN, PROC_ROUTEVERWIJDEREN and
// PROC_VERZAMELEN.
void registerProcedures();

} // namespace rideadmin

#pragma once

namespace orders {

// PROC_KOPIE_ORDER and PROC_KOPIE_OFFERTE (arguments "id" and "bedrijf"): a copy of an order or
// quote with its lines, under the company's next number, open; the copy's key.
// InvoegenWeekStaatOrder (arguments "wks_id" and "bedrijf"): the internal invoice of an open
// week statement, which closes it (processing/driverinvoices.h); a map with the invoice's
// "opd_id" and, when nothing was made, the "refusal" to show.
void registerProcedures();

} // namespace orders

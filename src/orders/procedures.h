#pragma once

namespace orders {

// PROC_KOPIE_ORDER and PROC_KOPIE_OFFERTE (arguments "id" and "bedrijf"): a copy of an order or
// quote with its lines, under the company's next number, open; the copy's key.
void registerProcedures();

} // namespace orders

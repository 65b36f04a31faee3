#pragma once

// The price of a ride that the trip-sheet screen makes or edits itself, from one row of the
// company's tariffs: the customer's amount, the ordering party's share and amount, the
// sub-contractor's amount, the VAT rate and the waiting money.
#include <QString>

#include <optional>

namespace platform { class Db; }

namespace tripsheets {

struct SheetTariff {
    int bta_soort = 0;
    QString bta_omschrijving;
    double bta_extra = 0, bta_bedrag = 0, bta_km_grens = 0, bta_wachttarief = 0;
    double bta_bedrag_opdracht = 0, bta_extra_opdracht = 0, bta_km_grens_opdracht = 0;
    double bta_bedrag_onder = 0, bta_extra_onder = 0;
    double btw_perc = 0;
};

// The ride's columns the price reads and writes.
struct TariffRide {
    bool inserting = false;     // a new ride row
    double pla_km_sqr = 0;
    int pla_lopers = 0, pla_rollers = 0;
    double pla_minuten = 0;
    double pla_beladen_minuten = 0, pla_beladen_km = 0, pla_onbeladen_minuten = 0, pla_onbeladen_km = 0;
    double pla_wachttijd_minuten = 0;
    double pla_bedrag = 0, pla_bedrag_4 = 0, pla_bedrag_opd = 0, pla_bedrag_onder = 0;
    int pla_belbus = 0;
    double pla_btw_perc = 0, pla_wachttijd_bedrag = 0;
};

// Prices the ride by the tariff. The ride-times editor has kind 19 and no kinds 17 and 18.
// Every amount is rounded to four decimals, halves to even. The waiting money of an earlier
// run is taken out first where a kind keeps the amount, so pricing a ride again never adds
// it twice.
void updateTariff(TariffRide &ride, const SheetTariff &tariff, bool timesEditor = false);

// The company's tariff with its VAT rate; nothing when the company has no such tariff.
std::optional<SheetTariff> readSheetTariff(platform::Db &db, int company, int btaId);

} // namespace tripsheets

#pragma once

// The price of a ride that the trip-sheet screen makes or edits itself, from one row of the
// company's tariffs: the customer's amount, the ordering party's share and amount, the
// sub-contractor's amount, the VAT rate and the waiting money. The ride-times editor prices
// with the same rule.
#include <QString>

#include <platform/money.h>

#include <optional>

namespace platform { class Db; }

namespace tripsheets {

struct SheetTariff {
    int bta_soort = 0;
    QString bta_omschrijving;
    platform::Decimal bta_extra, bta_bedrag, bta_km_grens, bta_wachttarief;
    platform::Decimal bta_bedrag_opdracht, bta_extra_opdracht, bta_km_grens_opdracht;
    platform::Decimal bta_bedrag_onder, bta_extra_onder;
    platform::Decimal btw_perc;
};

// The ride's columns the price reads and writes.
struct TariffRide {
    bool inserting = false;     // a new ride row
    platform::Decimal pla_km_sqr;
    int pla_lopers = 0, pla_rollers = 0;
    int pla_minuten = 0;
    int pla_beladen_minuten = 0, pla_onbeladen_minuten = 0;
    platform::Decimal pla_beladen_km, pla_onbeladen_km;
    int pla_wachttijd_minuten = 0;
    platform::Decimal pla_bedrag, pla_bedrag_4, pla_bedrag_opd, pla_bedrag_onder;
    int pla_belbus = 0;
    platform::Decimal pla_btw_perc, pla_wachttijd_bedrag;
};

// Prices the ride by the tariff. The ride-times editor (`timesEditor`) has kind 19 and no
// kinds 17 and 18. Every amount has four decimals, halves to even. The amount a ride holds
// already carries the waiting money of its last pricing (`pla_wachttijd_bedrag`); that is
// taken out before the waiting money is added again, so a ride priced twice, or saved twice,
// keeps its amount.
void updateTariff(TariffRide &ride, const SheetTariff &tariff, bool timesEditor = false);

// The company's tariff with its VAT rate; nothing when the company has no such tariff.
std::optional<SheetTariff> readSheetTariff(platform::Db &db, int company, int btaId);

} // namespace tripsheets

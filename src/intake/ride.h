#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace intake {

// Ride status codes of `pla_status`. A ride is born waiting and moves only through the
// dispatcher's actions and the vehicle communication: to assigned, customer on board,
// completed or no-show, back to waiting when undone, or to deleted (also when it expired).
// The intake writes only "W": on a new ride, on a return ride or copy made waiting, and
// when a past booking is taken over. "B" and "M" are read by some lists but never written.
inline constexpr char kStatusWaiting = 'W';
inline constexpr char kStatusAssigned = 'T';
inline constexpr char kStatusOnBoard = 'K';
inline constexpr char kStatusCompleted = 'V';
inline constexpr char kStatusNoShow = 'L';
inline constexpr char kStatusDeleted = 'D';

// The ride columns that pricing reads and writes. Field names are the column names.
struct RideRow {
    int pla_id = 0;
    int pla_bdr_id = 0;
    int pla_tarief_bedrijf = 0;
    bool isNewRow = false;                 // the row is being inserted, not yet stored

    QDateTime pla_datum;
    QDateTime pla_tijdstip;

    double pla_km_sqr = 0;
    int pla_minuten = 0;
    int pla_lopers = 0;
    int pla_rollers = 0;
    int pla_beladen_minuten = 0;
    double pla_beladen_km = 0;
    int pla_onbeladen_minuten = 0;
    double pla_onbeladen_km = 0;
    int pla_basepoint_minuten = 0;
    int pla_norm_aanrijtijd = 0;
    double pla_norm_aanrijkm = 0;
    int pla_tussenstops = 0;
    int pla_wachttijd_minuten = 0;
    QString pla_soortvervoer;
    int pla_planning_kavri = 0;
    int pla_belbus = 0;

    QString pla_ophstraat, pla_ophnummer, pla_ophpostcode, pla_ophstad;
    QString pla_besstraat, pla_bestnummer, pla_bestpostcode, pla_beststad;

    // Amounts as they stand before pricing (kinds that keep the price read them).
    double pla_bedrag = 0;
    double pla_bedrag_opd = 0;
    double pla_bedrag_onder = 0;
    double pla_wachttijd_bedrag = 0;

    // Collective transport.
    QString pla_eigenaar;
    int pla_reiziger = 0;
    int pla_zone_van = 0;
    int pla_zone_naar = 0;
    int pla_begeleiding = 0;
    int pla_zone_begeleiding_aantal = 0;
    int pla_zone_familie_aantal = 0;

    // The pickup moment: the day of pla_datum with the time of day of pla_tijdstip.
    QDateTime pickupMoment() const;
};

// One row of the company tariffs joined with its VAT code.
struct TariffRow {
    int bta_id = 0;
    int bta_bdr_id = 0;
    int bta_soort = 0;
    double bta_bedrag = 0, bta_extra = 0, bta_km_grens = 0, bta_wachttarief = 0;
    double bta_bedrag_opdracht = 0, bta_extra_opdracht = 0, bta_km_grens_opdracht = 0;
    double bta_bedrag_onder = 0, bta_extra_onder = 0;
    double bta_marge = 0;
    double btw_perc = 0;
};

// A period deviation of a tariff (only the amounts the price reads).
struct TariffPeriod {
    double btp_bedrag = 0, btp_extra = 0, btp_km_grens = 0, btp_wachttarief = 0;
    double btp_bedrag_opdracht = 0, btp_extra_opdracht = 0, btp_km_grens_opdracht = 0;
    double btp_bedrag_onder = 0, btp_extra_onder = 0;
};

// The nine amounts a kind computes with: the period's when one applies, else the tariff's.
struct TariffValues {
    double bedrag = 0, extra = 0, km_grens = 0, wachttarief = 0;
    double bedrag_opdracht = 0, extra_opdracht = 0, km_grens_opdracht = 0;
    double bedrag_onder = 0, extra_onder = 0;

    static TariffValues fromTariff(const TariffRow &t);
    static TariffValues fromPeriod(const TariffPeriod &p);
};

// One road leg as the distance service answers it; zero when there was no answer.
struct RoadLeg {
    double km = 0;
    int minutes = 0;
};

// An address as the distance service takes it, without a position.
struct AddressParts {
    QString straat, nummer, toevoeging, postcode, stad, land;
};

// What the price of one ride needs beside the ride: the tariff, the period that applies,
// and the look-up answers of the kinds that need one (only the kind's own is read).
struct PricingInputs {
    std::optional<TariffRow> tariff;       // empty: the tariff code does not exist
    std::optional<TariffPeriod> period;
    std::optional<double> bandAmount;      // kind 22: sta_bedrag of the band holding the km
    std::optional<double> positionAmount;  // kind 20: ttp_bedrag of the address pair
    RoadLeg approach;                      // kind 21: depot to pickup
    RoadLeg returnLeg;                     // kind 21: destination to depot
};

// The ride columns the price writes, plus the two buttons of the ride request form.
struct PriceResult {
    bool priced = false;        // false: nothing is written, `message` says why
    QString message;

    double pla_bedrag = 0;
    double pla_bedrag_opd = 0;
    double pla_bedrag_onder = 0;
    double pla_bedrag_4 = 0;
    double pla_marge = 0;
    double pla_btw_perc = 0;
    double pla_wachttijd_bedrag = 0;
    int pla_belbus = 0;
    double pla_km_sqr = 0;
    int pla_onbeladen_minuten = 0;
    double pla_onbeladen_km = 0;

    bool showBelbusButton = false;       // "BELBUS ROUTE"
    bool showTimeWindowButton = false;   // "TIJDSVENSTERS": made visible, never hidden here
};

} // namespace intake

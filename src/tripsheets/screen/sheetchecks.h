#pragma once

// What the trip-sheet screen tells the office about a sheet and its rides before the sheet
// is closed: the warnings, the cost and coverage figures, the margin mark and the colours of
// the state, stamp and punctuality cells. Computed when a row is shown; nothing is written.
#include <QDateTime>
#include <QString>

#include <platform/money.h>

#include <optional>

namespace tripsheets {

// Whole minutes between two moments, the remainder dropped (negative when `to` lies before).
qint64 wholeMinutes(const QDateTime &from, const QDateTime &to);

// A sheet as the checks read it, with its driver's and vehicle's costs.
struct SheetCheck {
    QDateTime lsn_aanvang, lsn_einde;
    QDateTime lsn_aanvang_norm, lsn_einde_norm;   // first and last ride's times
    QDateTime lsn_aanvang_rud, lsn_einde_rud;     // board computer's times
    int lsn_pauze = 0;
    platform::Decimal lsn_bedrag_totaal;
    platform::Decimal calcKilometers;
    platform::Decimal chf_loonkost;                   // hourly wage cost
    platform::Decimal wag_kost_per_km, wag_uurkosten;
    platform::Decimal btw_perc = platform::Decimal::fromInt(6);   // VAT rate of the sheet's rides
};

// Kilometres by odometer, cut to whole kilometres.
platform::Decimal odometerKilometers(platform::Decimal start, platform::Decimal end);

// "Meldingen": the last rule that holds of the sheet's rules; empty when none does.
QString sheetWarning(const SheetCheck &s);

// Revenue, driver cost, vehicle cost, coverage and coverage percentage, over the board
// computer's times and (the ...T fields) over the sheet's or ride's own times.
struct Coverage {
    platform::Decimal omzet, chf, wgn, dekking, dekkingPerc;
    platform::Decimal chfT, wgnT, dekkingT, dekkingPercT;
};
Coverage sheetCoverage(const SheetCheck &s);

// The margin mark: "-€" below 20.00 revenue per worked hour, "+€" above 50.00, else empty.
QString marginMark(const SheetCheck &s);

// "Geen analyse" ... "Onbekende analyse" by lsn_ana.
QString analysisText(int lsn_ana);

// The picture at the left of column "A": the analysed one for a sheet analysed without
// findings, the warning one for a sheet the analysis marked ("!"), none before an analysis.
enum class AnalysisPicture { None, Analysed, Warning };
AnalysisPicture analysisPicture(int lsn_ana);

// A ride as the checks read it.
struct RideCheck {
    QString pla_status;
    QString pla_soortvervoer;     // compared case-sensitively
    QString pla_eigenaar;
    int pla_rc = 0;
    platform::Decimal pla_bedrag;
    platform::Decimal pla_zone_aantal;
    int pla_zone_van = 0, pla_zone_naar = 0;
    QString pla_machtiging;
    int pla_verwijzer = 0, pla_reden = 0;
    platform::Decimal pla_km_sqr;
    int pla_mut = 0, pla_vektis = 0, pla_extern = 0;
    bool insideBreak = false;     // the ride's time lies strictly inside one of the sheet's breaks
    int pla_tarief_bedrijf = 0;
    platform::Decimal pla_netto;
    int pla_minuten = 0;
    QDateTime pla_datumtijd, pla_tijdstip_locatie, pla_tijdstip_bestemmen, pla_tijdstip_vrijmelden,
        pla_tijdstip_toewijzen;
};

// "Melding" of a ride: the last of its rules that holds; empty for a deleted ride.
QString rideWarning(const RideCheck &r);
// The ride's figures, with the driver's and vehicle's costs of its sheet; all zero for a ride
// that is deleted, not completed, or of the kind without figures ("s").
Coverage rideCoverage(const RideCheck &r, const SheetCheck &costs);

// The colours the grids use. The forms turn them into colours of their palette.
enum class Tint { None, White, Cream, Yellow, Red, Lime, MoneyGreen, SkyBlue, Purple, Olive, Blue, Green, Black,
                  Aqua, Maroon, Silver };
struct CellTint {
    Tint fill = Tint::None;
    Tint text = Tint::None;
    bool showText = true;
};

// Sheet grid.
CellTint sheetStatusTint(int lsn_status);
CellTint stampTint(int flag);                        // lsn_zorg, lsn_kosten_stempel, lsn_valys
CellTint actionTint(const QString &lsn_actie);       // "p" and "P" differ
CellTint onlineTint(int lsn_online, bool driverExplained, int lsn_tijd_stempel);

// Ride grid.
CellTint rideStatusTint(const QString &pla_status);
CellTint mutationTint(const QString &pla_status, int pla_mut);
// The ordering party's allowed minutes before and after the ordered time, and of extra travel
// (in minutes, and as a fraction of the planned travel minutes). A ride without a norm has none.
struct QualityNorm {
    std::optional<int> tbMin, tbPlus, tvExtra;
    std::optional<platform::Decimal> tvExtraDuur;
};
CellTint boardingTint(const RideCheck &r, const QualityNorm &n);
CellTint completionTint(const RideCheck &r, const QualityNorm &n);
CellTint assignedTint(const RideCheck &r);
CellTint feedbackTint(const RideCheck &r, const QualityNorm &n, int pla_retour_rbs);

} // namespace tripsheets

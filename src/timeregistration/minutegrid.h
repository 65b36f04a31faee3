#pragma once

#include <platform/money.h>

#include <QDateTime>
#include <QList>

#include <array>

namespace timeregistration {

// One ride of a sheet as the minute analysis reads it.
struct GridRide {
    QString pla_status;
    QDateTime planned;         // pla_datumtijd
    QDateTime arrival;         // pla_tijdstip_locatie
    QDateTime boarded;         // pla_tijdstip_bestemmen
    QDateTime released;        // pla_tijdstip_vrijmelden
    int pla_van = 0;           // 1: the head ride of a route
    int pla_is_materiaal = 0;
    int pla_lopers = 0;
    int pla_rollers = 0;
    platform::Decimal pla_bedrag;
};

struct GridBreak {
    QDateTime pau_start;
    QDateTime pau_einde;
};

struct GridInput {
    QDateTime lsn_aanvang;
    QDateTime lsn_einde;
    QList<GridBreak> breaks;
    QList<GridRide> rides;
};

enum class AnalysisKind { Theoretical = 0, Reality = 1 };

// lsn_ana: what the screen shows as the sheet's analysis state.
enum AnalysisCode { NoAnalysis = 0, AnalysedOk = 1, RidesOutsideWork = 2, RidesWithinBreak = 3, WrongRideTimes = 4 };

// One day's 24 x 60 minutes, each classified by one letter:
//   W idle service, P break, B loaded ride, R unloaded (route head), M material or empty ride,
//   X ride outside the service, Y ride within a break; a blank is no service at all.
// Minutes of a service past midnight fall on the same cells of their hour and minute, so each
// cell counts once whatever the day.
struct MinuteAnalysis {
    std::array<std::array<char, 60>, 24> cells{};
    int serviceMinutes = 0;
    int W = 0, P = 0, B = 0, R = 0, X = 0, Y = 0, M = 0;
    platform::Decimal revenue;
    platform::Decimal revenuePerHour;
    platform::Decimal revenuePerLoadedHour;
    bool wrongTimes = false;
    int code = AnalysedOk;

    int performance() const { return serviceMinutes - P; }
    char cell(int hour, int minute) const { return cells[hour][minute]; }
};

MinuteAnalysis analyseMinutes(const GridInput &input, AnalysisKind kind);

// "Geen analyse", "Analyse uitgevoerd", ... for lsn_ana.
QString analysisText(int code);
// Minutes counted from midnight as hh:nn, wrapping at 24 hours as a time of day does.
QString clockText(int minutes);

} // namespace timeregistration

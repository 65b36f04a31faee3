#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <platform/money.h>

#include <optional>

namespace tripsheets {

// `lsn_status`: a sheet is born as a running service (0) or after the fact as an ended one
// (1); only AFSLUITEN closes it (2).
inline constexpr int kServiceRunning = 0;
inline constexpr int kServiceEnded = 1;
inline constexpr int kSheetClosed = 2;

// `lsn_actie`, the vehicle's state while the service runs; compared case-sensitively
// ("P" on break, "p" on break but available). An empty letter reads as free.
inline constexpr char kActionFree = 'B';
inline constexpr char kActionEnded = 'E';
inline constexpr char kActionBreak = 'P';
inline constexpr char kActionBreakAvailable = 'p';

// The legal rest between two services of a driver.
inline constexpr int kRestMinutes = 11 * 60;

// A ride booked on a sheet, as the totals read it.
struct RideOnSheet {
    QString pla_status;
    int pla_rc = 0;                 // 1 on account, 0 cash
    double pla_km_sqr = 0;          // -1: no distance was found
    double pla_onbeladen_km = 0;
    double pla_bedrag = 0;
    double pla_bedrag_1 = 0, pla_bedrag_2 = 0, pla_bedrag_3 = 0, pla_bedrag_4 = 0, pla_bedrag_5 = 0;
    double pla_bedrag_opd = 0, pla_bedrag_onder = 0;
};

// A break of a sheet; no end while it runs.
struct BreakSpan {
    QDateTime pau_start;
    QDateTime pau_einde;
};

// What BIJWERKENLSN writes on a sheet.
struct SheetTotals {
    int lsn_ritten = 0;             // completed rides
    int lsn_loos = 0;               // no-shows
    double lsn_kilometers = 0;      // loaded and unloaded kilometres of the finished rides
    double lsn_km_loos = 0;         // kilometres without a passenger
    double lsn_bedrag_contant = 0, lsn_bedrag_rc = 0;
    double lsn_bedrag_1 = 0, lsn_bedrag_2 = 0, lsn_bedrag_3 = 0, lsn_bedrag_4 = 0, lsn_bedrag_5 = 0;
    double lsn_bedrag_opd = 0, lsn_bedrag_onder = 0;
    int lsn_pauze = 0;              // minutes of the ended breaks
    int lsn_ok = 0;                 // finished rides (completed or no-show)
    int lsn_nok = 0;                // rides on the sheet that are still under way
};

// The totals of a sheet from its rides and breaks. A ride counts once it is finished:
// completed ("V") or a no-show ("L"); its amounts count either way, since a no-show may be
// charged. Deleted rides count nowhere; waiting, assigned and on-board rides count only as
// not yet finished. Amounts are rounded once, as stored.
SheetTotals sheetTotals(const QList<RideOnSheet> &rides, const QList<BreakSpan> &breaks);

// Whole minutes from one moment to another as the database counts them: the minute
// boundaries passed, so 08:59:59 to 09:00:00 is one minute. Negative when `to` lies before.
qint64 minutesPassed(const QDateTime &from, const QDateTime &to);

// The legal rest check of a new service: among the ends of the driver's earlier (ended or
// closed) services, the latest one that lies less than eleven hours before the new start, or
// after it. Nothing when the driver rested long enough.
std::optional<QDateTime> restViolation(const QList<QDateTime> &previousEnds, const QDateTime &start);

// The hours a driver worked in a month, from his ended sheets: each sheet's span less its
// break minutes.
struct WorkedSheet {
    QDateTime lsn_aanvang, lsn_einde;
    int lsn_pauze = 0;
};
double workedHours(const QList<WorkedSheet> &sheets);

// True when a new service would take the driver past his monthly contract hours: the new
// service's whole hours (cut, not rounded) plus the hours of the month exceed the contract.
// A driver without contract hours (0) is never warned.
bool exceedsContractHours(double contractHours, const QDateTime &start, const QDateTime &end, double monthHours);

// The minutes the open-services list shows beside a service ("Statustijd"), by its state and
// the stamps of its current ride; 0 where the state names no moment.
struct ServiceMoments {
    QString lsn_actie;
    QDateTime lsn_aanvang;
    QDateTime pla_tijdstip_toewijzen, pla_tijdstip_bestemmen, pla_tijdstip_vrijmelden;
};
qint64 statusMinutes(const ServiceMoments &m, const QDateTime &now);

// Which actions the open-services list offers for a state: ending and starting a break only
// for a free vehicle (also after a no-show or a relocation), stopping a break only on break.
bool canEndOrPause(const QString &lsn_actie);
bool canStopBreak(const QString &lsn_actie);

// A decimal as the office reads and types it: a comma, and every decimal it holds beyond
// `minDecimals` (456789,5; 1234567; 12,50 with two), so text shown and stored again is the
// same value.
QString decimalText(platform::Decimal value, int minDecimals = 0);
// An amount as the lists show it: two decimals and a comma.
inline QString moneyText(platform::Decimal value) { return value.toString(2, QLatin1Char(',')); }

// The reference of a sheet made in the office or started as a service: the start as
// "yymmdd", for Vektis crediting sheets prefixed "Vektis CR ".
QString sheetDescription(const QDateTime &start, bool vektis = false);

} // namespace tripsheets

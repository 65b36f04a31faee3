#pragma once

#include "sheetlist.h"

#include <QDate>

namespace platform { class Dialect; }

namespace timeregistration {

// What the selection dialog of the analysis reports asks.
struct DayReportSelection {
    int chfFrom = 1, chfTo = 9999999;        // driver numbers
    QDate from, to;                           // the last day whole
    int travellerFrom = 0, travellerTo = 9999999;   // traveller ids (rei_id or the paying debtor)
    int wagFrom = 1, wagTo = 9999999;         // vehicle numbers
    bool openSheets = false;                  // analyse ended services (1) instead of closed sheets (2)
    bool details = true;                      // the rides under each sheet
    bool travellers = false;                  // the travellers under each sheet
    bool amounts = true;                      // amount columns printed
};

// The sheets of report 2 (parameters :Bedrijf, :CHF1, :CHF2, :WAG1, :WAG2, :LS, :Start,
// :Einde, :BET1..:BET4): sheets with worked time after breaks, one of whose rides belongs to
// the traveller range.
ListQuery dayReportSheetsQuery(const platform::Dialect &dialect);
// The finished rides of a sheet (:Ritstaat) of the traveller range, transport form "s" aside.
ListQuery dayReportRidesQuery(const platform::Dialect &dialect);
// The totals of those rides per sheet: passengers, kilometres, the deviation from the norm and
// the minutes of parts, distribution, unloaded driving and waiting, in hours.
ListQuery dayReportRideTotalsQuery(const platform::Dialect &dialect);
// The rides of the transport per day (report 3): finished, not distribution, planned in the period.
ListQuery transportPerDayQuery(const platform::Dialect &dialect);
// Every parameter of those statements by name.
QVariantMap dayReportParameters(const DayReportSelection &s, int company);

} // namespace timeregistration

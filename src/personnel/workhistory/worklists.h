#pragma once

// What the staff screen shows of a staff member's work as the trip sheets and the time
// registration recorded it: his trip sheets and his wage basis (`loonbasis`), per month and year.
#include <platform/tablestore.h>

#include <QColor>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform {
class Db;
}

namespace personnel {

// A year or month of 0 ("Alles") puts no condition on that part.
struct WorkPeriod {
    int year = 0, month = 0;
};

// The staff member's trip sheets of the company in the period with their vehicle, newest first.
platform::RecordSet staffTripSheets(platform::Db &db, int company, int chfId, const WorkPeriod &period);
// "Open dienst", "Afgesloten dienst", "Afgesloten ritstaat".
QString tripSheetStatus(const QVariant &lsn_status);

// The staff member's wage lines in the period by start, with the activity and its norm time,
// who made the line ("Systeemscript" when nobody did) and its value (negative for a line of
// another kind than 0).
platform::RecordSet staffWageLines(platform::Db &db, int company, int chfId, const WorkPeriod &period);
// "+" for kind 0, "-" for the others.
QString wageKind(const QVariant &lba_soort);
// "Tijdsverantwoording", "Pauze", "Rooster onderbreking", "Onbekend".
QString wageSource(const QVariant &lba_bron);

// The colours of a cell of the wage list beside the rows' own, when its rule says so: the norm
// time red when a line runs longer than its norm (a pause: shorter), the minutes olive above 540
// and red above 720, the export mark lime once the line went to payroll.
struct CellColours {
    QColor background, text;
};
std::optional<CellColours> wageCellColours(const QString &field, const QVariantMap &line);

// The first day of the month from which the wage basis is recomputed: the year, or 1999 for
// "Alles"; the month, or January for "Alles" ("2014-03-01", "1999-01-01").
QString wageRecalcDate(const WorkPeriod &period);

} // namespace personnel

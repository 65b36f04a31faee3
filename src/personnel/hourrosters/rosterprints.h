#pragma once

// The roster prints: the roster of each employee ("PERSONEELSROOSTER", a page per employee) and
// the overview per staff group ("ROOSTEROVERZICHT", a page per group), over the entries of the
// company's active staff in a range of staff numbers that start in a period of whole days.
#include <platform/report/layout.h>

#include <QDate>

#include <optional>

class QWidget;

namespace platform {
class Db;
}

namespace personnel {

// The layouts; their queries take :Startpersoneel, :Eindpersoneel, :Aanvang (the first day's
// midnight), :Einde (the midnight after the last day, itself included) and :Bedrijf.
platform::report::Layout staffRosterLayout(const platform::Db &db);
platform::report::Layout rosterOverviewLayout(const platform::Db &db);

// The print selection's request.
struct RosterPrintRequest {
    int fromNumber = 0, toNumber = 0;
    QDate Startdatum, Einddatum;
    bool Globaal = false;   // the overview per group instead of the rosters per employee
};
// Why the selection cannot print; nothing when it can.
std::optional<QString> rosterPrintRefusal(const RosterPrintRequest &request);
// Shows the chosen print in the preview; false when it could not be made (the fault was told).
bool previewRosterPrint(QWidget *parent, platform::Db &db, int company, const RosterPrintRequest &request);

} // namespace personnel

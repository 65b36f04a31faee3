#pragma once

// The rules of the roster forms without database or widgets: the company's roster settings, the
// rows a new entry, base roster, activity or holiday starts with, the checks before they are
// written, and copies of entries and base rosters.
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace personnel {

// The company's roster settings of `constanten`.
struct RosterDefaults {
    int con_rooster_vakantie = 0;      // activity of entries on a holiday
    int con_standaard_activiteit = 0;  // activity of new entries and base rosters
    int con_standaard_uren = 0;        // their length in hours
    int con_standaard_icoon = 0;       // their picture
    int con_standaard_kleur = 0;       // their colour
    int con_standaard_kleurziek = 0;   // the planner colour of entries marked sick
};

// A moment as the roster editors show it: to the minute.
QDateTime toWholeMinute(const QDateTime &moment);

// ---- hour-roster entries ---------------------------------------------------------------------

// A new entry made by hand: from now for the standard hours, shown with its time as caption.
QVariantMap newEntryRow(const RosterDefaults &defaults, int company, const QDateTime &now);
// Why an entry may not be written: an end before its start, no activity, no staff member.
std::optional<QString> entryRefusal(const QVariantMap &entry);
// A copy of an entry `days` later, of the same staff member, group and making method; the base
// roster it came from is not copied.
QVariantMap copiedEntry(const QVariantMap &source, int days);
// The warning before an automatic entry is changed or deleted by hand.
QString automaticEntryWarning();
// The refusal when an entry changed or went on another workstation since the planner read it.
QString entryChangedMeanwhile();
// The planner's balloon of an entry: its times as "hh:nn - hh:nn".
QString entryBalloonTitle(const QDateTime &start, const QDateTime &end);
// The planner colour of an entry: the company's sick colour for an entry marked sick.
int entryColour(int uur_kleur, int uur_isziek, int sickColour);

// ---- base rosters ----------------------------------------------------------------------------

// A new base roster: Monday to Friday, from now for the standard hours.
QVariantMap newBaseRosterRow(const RosterDefaults &defaults, int company, const QDateTime &now);
struct BaseRosterCheck {
    bool nightShift = false;           // an end before the start: warned, written all the same
    std::optional<QString> refusal;
};
BaseRosterCheck checkBaseRoster(const QVariantMap &roster);
QString nightShiftWarning();
// The subject of a copy: " (kopie)" added, cut to the column's 40 characters.
QString copiedSubject(const QString &subject);

// ---- staff groups, activities and holidays --------------------------------------------------

std::optional<QString> groupRefusal(const QVariantMap &group);
QVariantMap newActivityRow();
std::optional<QString> activityRefusal(const QVariantMap &activity);
// A new holiday of the staff member: today up to tomorrow, both at midnight.
QVariantMap newHolidayRow(int chfId, const QDate &today);

} // namespace personnel

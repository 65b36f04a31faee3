#pragma once

// The roster tables as the roster forms read and write them: the rostering run's inputs and its
// writes, the hour-roster entries of the planner and the entry dialog (with the vehicle
// pre-planning a new entry makes), the base-roster copy and the look-ups of the forms. Every
// read and write keeps to the active company where the table has a company column.
#include "rostering.h"
#include "rosterrules.h"

#include <platform/lookup.h>
#include <platform/tablestore.h>

#include <QDate>
#include <QDateTime>
#include <QVariantMap>

#include <functional>

namespace platform {
class Db;
}

namespace personnel {

RosterDefaults rosterDefaults(platform::Db &db, int company);

// ---- the rostering run -----------------------------------------------------------------------

// What the run tells while it works: the number of staff members once they are read, each status
// line, and each member done.
struct RunProgress {
    std::function<void(int staff)> started;
    std::function<void(const QString &status)> status;
    std::function<void(int done)> advanced;
};

// The inputs of a run for the company (the holiday activity included).
rostering::Input readRunInput(platform::Db &db, int company, const rostering::Request &request);
// Writes a plan: each member's working times deleted and added, his entries inserted and the
// pre-planning rows changed or made, each tied to the entry that last touched it (vpw_rooster).
void writePlan(platform::Db &db, const rostering::Plan &plan, const RunProgress &progress = {});
// The whole run in one transaction: with AllesVerwijderen the group's automatic entries of the
// company from the first day on are deleted first (later ones too, staff outside the range too),
// then the inputs are read, planned and written. Nothing is written when it fails.
rostering::Plan runRostering(platform::Db &db, int company, const rostering::Request &request,
                             const RunProgress &progress = {});

// The lowest and highest staff number of the company's active staff; zeros when there are none.
std::pair<int, int> activeStaffNumbers(platform::Db &db, int company);
// The company's active staff by name: chf_id, chf_naam, chf_zoeknaam, chf_kavri.
platform::RecordSet activeStaff(platform::Db &db, int company);
// Every staff group by description.
QList<platform::LookupItem> staffGroups(platform::Db &db);

// ---- hour-roster entries ---------------------------------------------------------------------

// The planner's filters: a staff member, a staff group, a sub-central (each 0 for none), only
// staff reported sick, and the first day listed.
struct PlannerFilter {
    int myChauffeur = 0, myGroep = 0, mySubcentrale = 0;
    bool Zieken = false;
    QDate from;
};
// The company's entries of active staff from the first day on (no last day), by start, with the
// staff member's name and phones and the vehicle's name and registration.
platform::RecordSet plannerEntries(platform::Db &db, int company, const PlannerFilter &filter);

// One entry of the company; empty when it is not there.
QVariantMap entryRow(platform::Db &db, int company, int uurId);
// Writes a new entry (no uur_id) or a changed one, in one transaction, and gives its key (0 when
// the entry to change is gone). A new entry with a staff member and a vehicle, when `preplanning`
// is asked, stretches the matching pre-planning row of that vehicle, driver and activity or
// makes one, and ties it to the entry; a failing pre-planning step is logged and left out, the
// entry is written all the same. A changed entry leaves the pre-planning alone.
int storeEntry(platform::Db &db, int company, const QVariantMap &entry, bool preplanning);
// Deletes an entry; the pre-planning rows tied to it lose their driver and stay.
void deleteEntry(platform::Db &db, int company, int uurId);
// A copy of the entry `days` later; its key, 0 when the entry is gone.
int copyEntry(platform::Db &db, int company, int uurId, int days);
// Moves or resizes an entry in the planner: written only when the entry still has the staff
// member and times the planner read; false (nothing written) when it changed or went meanwhile.
bool moveEntry(platform::Db &db, int company, int uurId, int chfId, const QDateTime &wasStart,
               const QDateTime &wasEnd, const QDateTime &start, const QDateTime &end);
// Writes the planner item's colour, caption kind (1 the time, 0 none) and picture; false when the
// entry is gone.
bool storeEntryLook(platform::Db &db, int company, int uurId, int kleur, int actief, int afbeelding);

// The company's active staff by name, with the search name as text, as the entry dialog offers
// them.
QList<platform::LookupItem> entryStaff(platform::Db &db, int company);
// The search name of a staff member of the company; empty when there is none.
QString staffSearchName(platform::Db &db, int company, int chfId);

// ---- base rosters ----------------------------------------------------------------------------

// Copies a base roster of the company as a new one whose subject ends in " (kopie)"; the new key,
// 0 when the source is gone.
int copyBaseRoster(platform::Db &db, int company, int basId);

} // namespace personnel

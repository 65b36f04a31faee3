#pragma once

// The rostering run: the active base-roster links of the members of one staff group turned into
// dated hour-roster entries over a period, with each member's working times and the preferred
// vehicles' pre-planning kept in step. Records in, records out: no database and no widgets here;
// the roster store reads the inputs and writes the plan in one transaction.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <optional>
#include <set>
#include <tuple>

namespace personnel::rostering {

// What the user asked for on the run's form.
struct Request {
    QDate Startdatum, Einddatum;      // the period, both days included
    QString Vanaf, tm;                // the range of staff numbers as typed
    int bug_id = 0;                   // the staff group
    QString bug_omschrijving;
    bool Zieken = false;              // also roster staff reported sick
    bool AllesVerwijderen = true;     // delete the group's automatic entries from the start on
    bool wt = true;                   // keep the working times in step
    bool dp = true;                   // keep the vehicles' pre-planning in step
};

// A typed staff number; text that is no number counts as 0.
int staffNumber(const QString &text);

// The checks before a run. A refusal stops it; the warnings are shown first and let it go on.
struct RequestCheck {
    QStringList warnings;
    std::optional<QString> refusal;
};
RequestCheck checkRequest(const Request &request, const QDate &today);

// The question before a run and the closing message, with the group's name in lower case.
QString runQuestion(const QString &group);
QString runDoneMessage(const QString &group);

struct Staff {
    int chf_id = 0, chf_bdr_id = 0, chf_kavri = 0;
    QString chf_zoeknaam;
    int chf_isziek = 0;
};

struct BaseRoster {
    int bas_id = 0, bas_bug_id = 0, bas_act_id = 0, bas_actief = 0, bas_kleur = 0, bas_afbeelding = 0;
    QTime bas_aanvang, bas_einde;     // only the time of day counts
    QString bas_onderwerp;
    std::array<int, 7> days{};        // bas_1 (Monday) .. bas_7 (Sunday)
};

struct Link {
    int bup_id = 0, bup_chf_id = 0, bup_bas_id = 0, bup_methode = 0, bup_wagen = 0;
    QString bup_omschrijving;
};

struct Holiday {
    int vak_chf_id = 0;
    QDateTime vak_start, vak_einde;
};

// A working-time row (`dienstoverzicht`); die_id 0 for a row the run adds.
struct Duty {
    int die_id = 0, die_chf_id = 0;
    QDateTime die_aanvang, die_einde;
    QString die_opmerking;
    int die_wagen = 0, die_activiteit = 0, die_rooster = 0;
};

// A vehicle pre-planning row (`voorplanningwagens`) as the run reads and writes it; vpw_id 0
// for a row the run adds. `entry` is the index (in its member's plan) of the entry that last
// made or stretched it: that entry's key becomes the row's vpw_rooster.
struct Preplanning {
    int vpw_id = 0, vpw_wag_id = 0, vpw_chauffeur = 0, vpw_dienstsoort = 0;
    QDateTime vpw_aanvang, vpw_einde;
    QString vpw_omschrijving, vpw_toelichting;
    int vpw_kleur = 0, vpw_afbeelding = 0, vpw_rooster = 0;
    int entry = -1;
};

// An hour-roster entry (`uurroosters`) the run writes.
struct Entry {
    int uur_chf_id = 0, uur_bdr_id = 0;
    QDateTime uur_aanvang, uur_einde;
    int uur_actief = 0, uur_act_id = 0;
    QString uur_informatie, uur_onderwerp;
    int uur_kleur = 0, uur_afbeelding = 0, uur_isziek = 0, uur_methode = 1, uur_wagen = 0;
    int uur_basisrooster = 0, uur_basisgroep = 0;
};

// What the run reads: the staff in the range by name, their active links, the base rosters,
// the week numbers as (chf_id, bas_id, week), their holidays, the working times and pre-planning
// rows that an entry of the period may meet, the company's active vehicles and its holiday
// activity (con_rooster_vakantie).
struct Input {
    QList<Staff> staff;
    QList<Link> links;
    QHash<int, BaseRoster> baseRosters;
    std::set<std::tuple<int, int, int>> weeks;
    QList<Holiday> holidays;
    QList<Duty> duties;
    QList<Preplanning> preplannings;
    QSet<int> activeVehicles;
    int vakantie = 0;
};

// The run's work for one staff member: the status lines it shows, the entries to write, the
// stored working times it removes, the working times it adds and the pre-planning rows it
// changed (vpw_id above 0) or made.
struct MemberPlan {
    int chf_id = 0;
    QStringList statuses;
    QList<Entry> entries;
    QList<int> deletedDuties;
    QList<Duty> newDuties;
    QList<Preplanning> preplannings;
};

struct Plan {
    QList<MemberPlan> members;
    int entryCount() const;
};

// The first and last moment an entry of the period can touch: the first day's midnight and the
// midnight two days after the last day (a night shift of the last day ends on the day after).
QDateTime periodFrom(const Request &request);
QDateTime periodTo(const Request &request);

// Whether a link applies in ISO week `week`: always, in even or odd weeks, or in the listed
// weeks of the member and base roster.
bool linkApplies(const Link &link, int week, const std::set<std::tuple<int, int, int>> &weeks);

// The entry's start and end on day `day`: the base roster's times of day; an end earlier than the
// start lies on the next day.
std::pair<QDateTime, QDateTime> shiftTimes(const BaseRoster &roster, const QDate &day);

// Whether a pre-planning row belongs to an entry: the same driver, vehicle and activity, and its
// start or its end lies within the entry's time (to the minute, bounds included). A row that
// begins before the entry and ends after it does not.
bool preplanningMatches(const Preplanning &row, int chfId, int wagId, int activity, const QDateTime &start,
                        const QDateTime &end);
// Stretches a matched row to an entry: it keeps the later of the two starts and the later of the
// two ends.
void stretchPreplanning(Preplanning &row, const QDateTime &start, const QDateTime &end);

Plan plan(const Request &request, const Input &input);

} // namespace personnel::rostering

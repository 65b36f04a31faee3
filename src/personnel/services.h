#pragma once

#include "documents.h"      // the shared document list of every kind of record
#include "plannerstaff.h"   // the drivers, departments and absences the planners show

#include <platform/jobreport.h>
#include <platform/lookup.h>
#include <platform/money.h>
#include <platform/schema.h>

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QImage;
class QWidget;
namespace platform { class Db; }
namespace shell {
class CommandRegistry;
struct OwnerServices;
}

namespace personnel {

// What personnel offers the shell's forms: the look-ups below.
void registerServices(shell::OwnerServices &owners);
// The staff screen and the other commands of the main window.
void registerCommands(shell::CommandRegistry &registry);

// Look-ups: the activities, the company's base rosters and the company's active drivers,
// each by its text.
QList<platform::LookupItem> activities(platform::Db &db);
QList<platform::LookupItem> baseRosters(platform::Db &db, int company);
QList<platform::LookupItem> activeDrivers(platform::Db &db, int company);

// The picture `name` at the company's thumbnail base, under the name "th_" + name. The base
// is a web address (http or https) or a folder. A null image when the name or the base is
// empty, the name is not a plain file name, or nothing readable is found.
QImage thumbnailPicture(const QString &base, const QString &name);

// The tables of staff, their points and rosters.
platform::SchemaComponent schema();
// What is kept per staff member beside the master file: planned duties, the cash book,
// base-roster links with their week numbers and the performance report's work table.
platform::SchemaComponent recordsSchema();

// Books driver points for a ride (`ChauffeursPunten`). False when the row could not be
// written; the error has then gone to the application's exception handler.
bool PuntenSaldo(platform::Db &db, int rit, int punten, int chauffeur, const QString &omschrijving);

// True when the driver exists and has contract type 2.
bool MupperControle(platform::Db &db, int Nummer);

// Recomputes the staff signals (PROC_SIGNALEN) between two pop-ups; the second one shows
// also when the procedure failed, whose error is then passed on.
void SignalenPersoneel(platform::Db &db, const std::function<void(const QString &kop, const QString &bericht)> &popup);

// One staff member as other parts of the program use him: number, names, contact, the
// settlement settings of his trip sheets and the marks planners show.
struct StaffMember {
    int chf_id = 0;
    int chf_kavri = 0;
    QString chf_naam, chf_zoeknaam, chf_email, chf_mobiel, chf_werktelefoon;
    bool chf_actief = false;
    bool chf_isziek = false;
    int chf_functie = 0;
    int chf_subcentrale = 0;
    int chf_crediteur = 0;
    double chf_percentage = 0;
    int chf_ritstaat_perc = 0;
    double chf_loonkost = 0;
};
// A staff member of the company by key or by staff number; nothing when the company has none.
std::optional<StaffMember> staffMember(platform::Db &db, int company, int chfId);
std::optional<StaffMember> staffMemberByNumber(platform::Db &db, int company, int kavri);

// The company's reasons of vehicle interruptions (kind 0, "Wagenpark"), by description.
QList<platform::LookupItem> vehicleInterruptionReasons(platform::Db &db, int company);

// ---- for the wage basis of the trip sheets --------------------------------------------------
// Holds the staff member's row for the caller's transaction, so that work per staff member on
// two workstations runs one after the other. False when he is not the company's.
bool lockStaffMember(platform::Db &db, int company, int chfId);
// The keys of the company's staff members, active or not.
QList<int> staffMemberIds(platform::Db &db, int company);
// The staff member's contract hours of each weekday (`chf_aantal_uren_ma` .. `_zo`), Monday
// first; nothing when he is not the company's.
std::optional<std::array<platform::Decimal, 7>> weekdayContractHours(platform::Db &db, int company, int chfId);
// An interruption of a staff member that counts in his wage basis: its reason is one of the
// company's with "Exporteren naar loonbasis gegevens" on and a wage activity (`reo_act_id`),
// whose kind of hours (`act_telling`) it takes. Its description is its remark, else the
// activity's.
struct WageInterruption {
    int obc = 0;
    QDateTime aanvang, einde;
    int act_id = 0;
    int act_telling = 0;
    QString omschrijving;
};
// The staff member's interruptions in force that count in the wage basis and end after
// `from`, by start.
QList<WageInterruption> wageInterruptions(platform::Db &db, int company, int chfId, const QDateTime &from);

// ---- the database side ----------------------------------------------------------------------
// The staff job: every staff member of the company whose search name (`chf_zoeknaam`) or week's
// contract hours (`chf_aantal_uren_week`) differ from what his names and weekday hours give is
// brought in line, one staff member per transaction (refreshStaffValues). Rows written outside
// the program get their values here; a second run finds nothing to do.
platform::JobReport staffValuesJob(platform::Db &db, int company, const QDateTime &now,
                                   const platform::JobProgress &progress);

// Rebuilds the signal list of staff (PROC_SIGNALEN) from holidays, interruptions and sick
// periods.
void rebuildStaffSignals(platform::Db &db);

// The free fields (`vrijevelden`) of a debtor (1), vehicle (2) or staff member (3): a list
// with its own navigator for the record a form shows. `show` gives the record's key;
// `ownerInserting` tells whether the form's record is itself still new (it then takes no
// free fields yet).
inline constexpr int kFreeFieldsDebtor = 1, kFreeFieldsVehicle = 2, kFreeFieldsStaff = 3;
struct FreeFieldsPanel {
    QWidget *widget = nullptr;
    std::function<void(int key)> show;
};
// The panel of the free fields of one record; no widget when the staff forms are not there.
FreeFieldsPanel createFreeFields(platform::Db &db, int bron, std::function<bool()> ownerInserting, QWidget *parent);

// ---- from the vehicles' pre-planning --------------------------------------------------------
// The working times of the company's staff that start on or after `from` and end on or before
// `until` go; how many.
int deleteDutiesInPeriod(platform::Db &db, int company, const QDateTime &from, const QDateTime &until);
struct PreplannedDuty {
    int chf_id = 0, wag_id = 0, activiteit = 0;
    QDateTime aanvang, einde;
    QString opmerking;
};
// A working time of the company's staff member; its key, 0 when he is not the company's.
int addPreplannedDuty(platform::Db &db, int company, const PreplannedDuty &duty);
// The hour-roster entry of a block: the linked entry (uur_id) of the company takes the block's
// times; without one a new entry of the pre-planning's base roster is made, after the driver's
// link to that base roster (made when he has none). Its key; 0 when the driver is not the
// company's.
struct PreplannedRoster {
    int uur_id = 0, chf_id = 0, wag_id = 0, kleur = 0, afbeelding = 0;
    QDateTime aanvang, einde;
    QString informatie, onderwerp;
};
int syncPreplannedRoster(platform::Db &db, int company, const PreplannedRoster &roster);

} // namespace personnel

#pragma once

// The working-time day planning: the duties planned per staff member (`dienstoverzicht`), the
// lists the screen shows of them and the messages that tell a driver when his duty starts.
#include <platform/lookup.h>
#include <platform/tablestore.h>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace platform {
class Db;
}

namespace personnel {

// Which duties the list holds: those starting on a day (of one staff member, or of all), in a
// month, in a year, or all of them.
struct DutyPeriod {
    enum Kind { Day, Month, Year, All };
    Kind kind = Day;
    QDate day; // Day
    int year = 0, month = 0;
    int chfId = 0; // Day: one staff member; 0 all
    static DutyPeriod ofDay(const QDate &day, int chfId = 0) { return {Day, day, 0, 0, chfId}; }
    static DutyPeriod ofMonth(int year, int month) { return {Month, {}, year, month, 0}; }
    static DutyPeriod ofYear(int year) { return {Year, {}, year, 0, 0}; }
    static DutyPeriod all() { return {All, {}, 0, 0, 0}; }
};

// How the list narrows the period further: nothing (the plain list), a department (staff
// group, `bug_id`) or a sub-central (`sub_id`).
struct DutyFilter {
    enum Kind { None, Department, Subcentral };
    Kind kind = None;
    int key = 0;
};

// The duties of the company's active staff in the period, by start and name. Duties whose start
// lies in a holiday, interruption or sick report of their staff member (the signal list) are
// never listed. The plain list leaves out duties of the holiday activity (when the company set
// one); a department or sub-central list keeps them. Each duty is listed once.
platform::RecordSet dutyList(platform::Db &db, int company, const DutyPeriod &period,
                             const DutyFilter &filter, int holidayActivity);

// The vehicle number of a listed duty as text, empty without a vehicle.
QString dutyVehicle(const QVariantMap &duty);

// A new duty: from now for nine hours, no remark, no vehicle.
QVariantMap newDutyRow(const QDateTime &now);
// "Kopieer": a new duty with the start, end, remark, vehicle and staff member of another; its
// activity and roster link are not copied.
QVariantMap copiedDutyRow(const QVariantMap &duty, const QDateTime &now);

// One duty of the company's staff; empty when it is not there.
QVariantMap dutyRow(platform::Db &db, int company, int dieId);
// Stores a new (no die_id) or changed duty; its key. A duty of a staff member of another
// company, or one that is no longer there, is not written (0). A duty without staff member
// is stored as typed.
int storeDuty(platform::Db &db, int company, const QVariantMap &row);
void deleteDuty(platform::Db &db, int company, int dieId);

// The company's active staff as the duty dialog offers them, by name.
QList<platform::LookupItem> dutyStaff(platform::Db &db, int company);

// ---- messages to the drivers --------------------------------------------------------------------

struct DutyMessageSettings {
    bool withVehicle = true; // chkDienstWagen
    bool withRemark = false; // chkDienstOpmerking
};

// The SMS of a duty: one line, in lower case (letters A to Z only).
QString dutySms(const QString &vehicle, const QDateTime &start, const QString &remark,
                const DutyMessageSettings &s);
// The number the SMS goes to: the work phone, else the mobile number; empty when neither.
QString dutySmsNumber(const QVariantMap &duty);
// The e-mail of a duty: subject and HTML body, signed by the user.
QString dutyMailSubject(const QString &vehicle);
QString dutyMailBody(const QString &vehicle, const QDateTime &start, const QString &remark,
                     const QString &userName, const DutyMessageSettings &s);

} // namespace personnel

#pragma once

#include <platform/money.h>

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform {
class Db;
class Dialect;
}

namespace personnel {

// The list filters of the staff screen, as its bottom tool bar offers them.
enum class StaffFilter { Actief, NietActief, Iedereen, VervallenContracten, VervallenPassen, Zieken };

// The condition a filter adds to the company's staff list; empty for everybody. Expiries
// compare with the database's clock, so every workstation lists the same people.
QString staffFilterCondition(StaffFilter filter, const platform::Dialect &dialect);

// The values a new staff member starts with. The staff number stays 0: the user types it.
QVariantMap newStaffRow(const QDateTime &now);

// The store check of a staff record: the refusal text, or nothing when it may be stored.
std::optional<QString> staffRefusal(const QVariantMap &row);

// The search and display name (`chf_zoeknaam`) every list of staff shows and sorts on:
// "surname, first name prefix".
QString staffSearchName(const QVariantMap &row);

// The contract hours of a week (`chf_aantal_uren_week`): the hours of the seven weekdays
// (`chf_aantal_uren_ma` .. `chf_aantal_uren_zo`); an empty day counts 0.
platform::Decimal contractHoursPerWeek(const QVariantMap &row);

// The columns of a staff row that follow from its other columns, the search name and the
// week's contract hours, as computed from the row's names and weekday hours. The program never
// types them: every writer of a staff member ends with refreshStaffValues, and the staff job
// mends rows written outside the program.
QVariantMap derivedStaffValues(const QVariantMap &row);

// Makes the stored search name and week hours of a staff member of the company follow his
// stored names and weekday hours, in one transaction (the caller's, when it has one). True
// when they changed; false when they were right or he is not the company's.
bool refreshStaffValues(platform::Db &db, int company, int chfId);

// The surname a copy gets: " (kopie)" added, cut to the column's 40 characters.
QString copyName(const QString &naam);

// Copies a staff record of the company ("Kopieer"). The copy takes the next staff number over
// all companies inside its own insert, so two workstations copying at once never share a
// number. Returns the copy's key; 0 when the record is not the company's.
int copyStaff(platform::Db &db, int company, int chfId);

// Writes the listed columns of a row of a table kept per staff member: inserts it when it has no
// key yet, else updates it; the row's key, 0 when the row to update is gone. The caller has
// checked that the row and its staff member are the company's.
int storeStaffRow(platform::Db &db, const QString &table, const QString &key, const QStringList &columns,
                  const QVariantMap &row);

// Whether the staff member is one of the company's.
bool staffOfCompany(platform::Db &db, int company, int chfId);

// The workbook check's expiry follows its start date by a year.
inline QDateTime workbookExpiry(const QDateTime &start) { return start.addDays(365); }

} // namespace personnel

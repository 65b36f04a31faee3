#pragma once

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
// "surname, first name prefix". Written with every write of the row, so it never goes stale.
QString staffSearchName(const QVariantMap &row);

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

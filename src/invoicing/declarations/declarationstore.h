#pragma once

#include "declarationfile.h"
#include "returnfile.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <QString>

#include <optional>

namespace platform { class Db; }

namespace invoicing::declarations {

// The company's declarations of a month and a year (0: every month, every year), trial
// declarations first, the newest first within each.
QList<Declaration> declarations(platform::Db &db, int company, int month, int year);
std::optional<Declaration> declaration(platform::Db &db, int company, int id);
// The years in which the company's declarations begin, and the current year.
QList<int> declarationYears(platform::Db &db, int company, int currentYear);

std::optional<ParameterSet> parameterSet(platform::Db &db, int company, int vekId);
QList<ParameterSet> parameterSets(platform::Db &db, int company);

// The rides of a declaration with a care amount, by debtor and then date and time, with what
// the files read of their debtor, vehicle and referrer.
QList<DeclaredRide> declaredRides(platform::Db &db, int company, int declarationId);

// The columns of one ride of the company that the declarations screen shows beside its list,
// by column name; empty when the ride is not the company's.
QVariantMap rideDetails(platform::Db &db, int company, int rideId);
// The columns rideDetails gives.
const QStringList &rideDetailColumns();

// The refusal of a declaration's post, empty when it may be stored: a final declaration needs a
// reference number of at least three characters, and once written as final it stays final.
QString checkDeclaration(const Declaration &edited, const Declaration &stored);
inline constexpr const char *kNoReference = "Definitief maken afgekeurd, geen geldig referentienummer ingevoerd!";
inline constexpr const char *kExportedStaysFinal =
    "Deze declaratie werd definitief geëxporteerd en kan niet meer als proefbestand worden gezet";
// Stores the fields the screen edits (description, invoice date, reference, kind of file)
// after the check; the refusal, or empty.
QString storeDeclaration(platform::Db &db, int company, const Declaration &edited);
// Deletes a trial declaration; false when it is gone or no longer a trial (another workstation
// made it final meanwhile), and then nothing is deleted.
bool deleteDeclaration(platform::Db &db, int company, int id);
inline constexpr const char *kNotDeletedFinal =
    "De declaratie werd intussen definitief gemaakt en wordt niet verwijderd";

// Stores what a written file holds on its declaration; a final declaration is marked exported
// today.
void storeWrittenFile(platform::Db &db, int company, int id, const QString &path, const BuiltFile &file,
                      const QDate &today);

// A new trial declaration from a parameter set (or from none); its key.
int createDeclaration(platform::Db &db, int company, const std::optional<ParameterSet> &set, const QDateTime &now);

// Replaces the company's return information by the rows of a return file, in one transaction:
// a failure leaves the previous rows.
void replaceReturnInfo(platform::Db &db, int company, const QList<ReturnRow> &rows);

// A row of the return information screen with its code explanations and its ride's sheet.
struct ReturnInfoRow {
    int rin_id = 0;
    ReturnRow row;
    QString explanation1, explanation2, explanation3;
    int lsn_id = 0;   // 0 when the ride or its trip sheet is gone
    // The search name of the line's debtor, or of its ride's where the line carries none (a
    // service line); empty when neither names one of the company's debtors.
    QString rei_zoeknaam;
};
QList<ReturnInfoRow> returnInfo(platform::Db &db, int company, qint64 bsnFilter, int codeFilter);
// "VERWERKT": turns the handled mark of a row over.
void toggleHandled(platform::Db &db, int company, int rinId);
void deleteReturnRow(platform::Db &db, int company, int rinId);

// Copies a ride of the company onto a trip sheet: with `credit` its amounts negated. The copy
// belongs to no declaration. Gives the copy's key, 0 when the ride or the sheet is not the
// company's.
int copyRideOntoSheet(platform::Db &db, int company, int rideId, int sheetId, bool credit);

} // namespace invoicing::declarations

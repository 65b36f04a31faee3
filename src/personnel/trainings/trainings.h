#pragma once

// The training and certificate types of a company (`opleidingen`) and the trainings of its
// staff (`opleidingenperchauffeur`) with their expiry dates.
#include <platform/lookup.h>
#include <platform/tablestore.h>

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform {
class Db;
}

namespace personnel {

// A new training type of the company: available and compulsory.
QVariantMap newTrainingTypeRow();
// The store check of a type.
std::optional<QString> trainingTypeRefusal(const QVariantMap &row);

// A new training of a staff member: obtained today, expiring 365 days later, watched.
QVariantMap newTrainingRow(int chfId, const QDate &today);

// The company's available types, by description: the only ones a new training may take.
QList<platform::LookupItem> availableTrainingTypes(platform::Db &db, int company);

// The trainings of a staff member of the company by expiry date, with their type's
// description and whether it is compulsory.
platform::RecordSet trainingsOf(platform::Db &db, int company, int chfId);

// One training of the company's staff as the dialog edits it; empty when it is not there.
QVariantMap trainingRow(platform::Db &db, int company, int opcId);
// Stores a new (no opc_id) or changed training of a staff member of the company; its key, 0
// when the staff member or the training is not the company's.
int storeTraining(platform::Db &db, int company, const QVariantMap &row);
void deleteTraining(platform::Db &db, int company, int opcId);

} // namespace personnel

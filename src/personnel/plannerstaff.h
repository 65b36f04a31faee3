#pragma once

#include <platform/lookup.h>

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace platform { class Db; }

namespace personnel {

// A driver as the graphical planners show him.
struct PlannerDriver {
    int chf_id = 0, chf_kavri = 0;
    QString chf_naam, chf_zoeknaam, chf_werktelefoon, chf_mobiel;
    int chf_afdeling = 0, chf_subcentrale = 0;
};
// The company's active drivers by number; of one department (chf_afdeling) when given.
QList<PlannerDriver> plannerDrivers(platform::Db &db, int company, std::optional<int> department = std::nullopt);
// The departments (base hour roster groups) by description.
QList<platform::LookupItem> staffDepartments(platform::Db &db);

// A driver's absence from the signal list: 1 holiday, 2 interruption, 3 sick.
struct StaffAbsence {
    int sig_id = 0, sig_sleutel = 0, sig_code = 0;
    QDateTime sig_aanvang, sig_einde;
    QString sig_opmerking;
};
// The absences of the company's drivers that overlap the period (both ends included).
QList<StaffAbsence> staffAbsences(platform::Db &db, int company, const QDateTime &from, const QDateTime &to);

} // namespace personnel

#pragma once

// A driver's own account of a week: kilometres, rides, turnover, fuel and car wash per
// weekday, with the odometer at the start and end of the week.
#include "sheetactions.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace platform { class Db; }

namespace tripsheets {

// The weekday families, in the dialog's order, and the weekday suffixes Monday to Sunday.
inline constexpr const char *kWeekFamilies[10] = {"km_bez", "km_onb", "ritten", "omz", "rek_1",
                                                  "rek_2",  "rek_3",  "bra_rek", "bra_kas", "was"};
inline constexpr const char *kWeekDays[7] = {"ma", "di", "wo", "do", "vr", "za", "zo"};

struct WeekStatement {
    int wks_id = 0;
    int wks_wag_id = 0, wks_chf_id = 0, wks_sub_id = 0;
    QDateTime wks_datum;
    double wks_km_start = 0, wks_km_einde = 0;
    int wks_mut_online = 1;
    int wks_factuurnummer = 0;
    std::array<std::array<double, 7>, 10> days{};   // [family][weekday]

    double total(int family) const;
    double kmTotal(int day) const { return days[0][day] + days[1][day]; }
    int week() const;   // the week number of wks_datum
};

// A statement of the list, with its vehicle.
struct WeekStatementRow {
    int wks_id = 0, wks_week = 0, wks_mut_online = 0;
    QString wag_kenteken;
    int wag_kavri = 0;
    double wks_km_start = 0, wks_km_einde = 0, wks_km_tot_onb = 0, wks_km_tot_bez = 0;
    int wks_ritten_tot = 0;
    double wks_was_tot = 0, wks_bra_tot = 0, wks_rek_tot = 0, wks_omz_tot = 0;
    QString status() const { return wks_mut_online == 1 ? QStringLiteral("Open") : QStringLiteral("Gesloten"); }
};

// The driver's statements of the company with a vehicle, by week.
QList<WeekStatementRow> weekStatements(platform::Db &db, int company, int chfId);
std::optional<WeekStatement> readWeekStatement(platform::Db &db, int company, int wksId);
// Stores a new (wks_id 0) or changed statement with its totals and week number; refused
// (SheetRefused) without a vehicle or a driver of the company. Gives its wks_id.
int saveWeekStatement(platform::Db &db, int company, WeekStatement statement);
// Deletes an open statement of the company's driver; a closed one stays (false).
bool deleteWeekStatement(platform::Db &db, int company, int wksId);

} // namespace tripsheets

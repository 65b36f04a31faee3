#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace platform { class Db; }

namespace timeregistration {

// One wage-basis row of a driver: an activity outside the trip sheets that counts towards or
// is deducted from the paid time.
struct WageActivity {
    int lba_id = 0;
    int lba_act_id = 0;
    QDateTime lba_aanvang, lba_einde;
    QString lba_omschrijving;
    int lba_chf_id = 0;
    int lba_soort = 0;    // 0 part of the time registration, 1 deducted
    int lba_export = 0;   // 0 standard, 1 correction
    int lba_gebruiker = 0;
};

struct ActivityChoice {
    int act_id = 0;
    QString act_omschrijving;
    int act_normtijd = 0;
    int act_telling = 0;
};

// The active activities; a new row is offered only those of type 0.
QList<ActivityChoice> activityChoices(platform::Db &db, bool newRow);
// A new row starts today at midnight, as part of the time registration, standard data.
WageActivity newWageActivity(int chfId, const QDate &today);
// The row of a driver of the company; nothing when there is none.
std::optional<WageActivity> readWageActivity(platform::Db &db, int company, int lbaId);
// Choosing an activity takes its description, its norm time as the end and its kind of hours.
void chooseActivity(WageActivity &row, const ActivityChoice &activity);
// Inserts or updates the row with its minutes and hours; its lba_id.
int saveWageActivity(platform::Db &db, int company, const WageActivity &row);
// Deletes the row of a driver of the company (0: nothing).
bool deleteWageActivity(platform::Db &db, int company, int lbaId);

} // namespace timeregistration

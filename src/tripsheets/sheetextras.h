#pragma once

// A sheet's breaks made from a ride, its extra activities, its two remarks and its audit
// trail, as the trip-sheet screen and its small forms read and change them.
#include "sheetactions.h"

#include <shell/services.h>

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace platform { class Db; }

namespace tripsheets {

// A break over a ride of an open sheet, from its ordered time to its arrival (codes 45 and
// 42); the sheet is recomputed. Refused for a ride closed for changes or a closed sheet.
void makeRideBreak(SheetActor a, int lsnId, int plaId);

// ---- extra activities ---------------------------------------------------------------------------
struct ActivityChoice {
    int act_id = 0;
    QString act_omschrijving;
    int act_normtijd = 0;
};
// The activities that can be booked on a sheet, by description.
QList<ActivityChoice> bookableActivities(platform::Db &db);

struct SheetActivity {
    int lea_id = 0, lea_act_id = 0;
    QDateTime lea_aanvang, lea_einde;
    int lea_minuten = 0;
    QString lea_omschrijving;
    bool counted = false;     // "Ja" when the activity's act_telling is 0
};
QList<SheetActivity> sheetActivities(platform::Db &db, int company, int lsnId);
// The end always follows the start and the minutes.
QDateTime activityEnd(const QDateTime &start, int minutes);
// Stores a new (lea_id 0) or changed activity; refused when the sheet's time registration is
// closed (lsn_tijd_stempel 0). Gives its lea_id.
int saveActivity(SheetActor a, int lsnId, SheetActivity activity);
void deleteActivity(SheetActor a, int lsnId, int leaId);

// ---- remarks ------------------------------------------------------------------------------------
struct SheetRemarks {
    QString lsn_toelichting, lsn_toelichting_online;
};
std::optional<SheetRemarks> readRemarks(platform::Db &db, int company, int lsnId);
// Stores the remarks that differ from what was read (`read`); a remark left as read is not
// written. Changed, and nothing stored, when another workstation changed a remark typed over
// since it was read; refused when the sheet is gone.
platform::RowCheck saveRemarks(SheetActor a, int lsnId, const SheetRemarks &read, const SheetRemarks &remarks);

// ---- audit trail --------------------------------------------------------------------------------
struct SheetTransaction {
    QDateTime tra_datum;
    int tra_code = 0, tra_rit = 0, wag_kavri = 0;
    QString tro_omschrijving, tra_opmerking, who;
};
// Who did it: the system itself for user 0 or 999, the outside portal user when linked, else
// the office user.
using shell::transactionUser;
// The sheet's log rows, newest first.
QList<SheetTransaction> sheetTransactions(platform::Db &db, int company, int lsnId);

} // namespace tripsheets

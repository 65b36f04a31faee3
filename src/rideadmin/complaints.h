#pragma once

// The complaint register's rules and table access: who sees which complaints, the defaults
// of a new complaint, the texts of the handling status and the eight objection groups.
#include <platform/lookup.h>
#include <platform/tablestore.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace rideadmin {

// Administration with full rights: sees every handler's complaints and may choose the handler.
constexpr int kAdministrationGroup = 501;
// Office users from this kind up can handle complaints.
constexpr int kHandlerGroupAbove = 99;

struct ComplaintGroup {
    int kls_klg_id;
    const char *caption;
    const char *column;
};
// The eight fixed objection groups, in the order of the tab "Klager bezwaren".
const QList<ComplaintGroup> &complaintGroups();

// "Openstaand (geregistreerd)" .. "Afgewerkt"; empty for an unknown status.
QString complaintStatusText(int kla_status);
QList<QPair<QVariant, QString>> complaintStatusChoices();

// The complaint table as the register keeps it: the company's rows, newest first.
platform::TableSpec complaintTable();

// The condition that limits the complaint list to what a user may see: a user of the
// administration kind sees all of the company's complaints, any other user only those he
// handles. Empty for the administration.
struct ListCondition {
    QString condition;
    QVariantMap binds;
};
ListCondition complaintVisibility(int userGroup, int userId);

// The values a complaint starts with: registered by `handler` on `moment` (the register passes
// the date alone, the registration on a ride the date and time).
// The portal's columns (kla_web_) are left out: a complaint registered on a ride keeps them empty.
QVariantMap newComplaint(int company, int handler, const QDateTime &moment);
// A complaint made in the register: dated today without a time of day, its portal numbers 0
// and the incident dated today.
QVariantMap newRegisterComplaint(int company, int handler, const QDate &today);

// The refusal of a complaint without a description; nothing when it may be stored.
std::optional<platform::StoreRefusal> checkComplaint(const QVariantMap &row);

// Writes a new complaint (the company's) and gives its key.
int insertComplaint(platform::Db &db, int company, const QVariantMap &values);

// The handlers to choose from: the company's users of an office kind, by name.
QList<platform::LookupItem> complaintHandlers(platform::Db &db, int company);
// The categories of one objection group, by description (shared by the companies).
QList<platform::LookupItem> complaintCategories(platform::Db &db, int group);
// The kinds of complainant of the company's complaint portal.
QList<platform::LookupItem> complainantKinds(platform::Db &db, int company);

} // namespace rideadmin

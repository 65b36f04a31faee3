#pragma once

// What the rest of the program may use of the dispatch screen's periphery: the confirmations
// to customers and drivers, the sick and better reports, the vehicle command queue rows, the
// sub-contractor planning, the calendar item of a ride, the quality figures and norms, and the
// ride-requests overview.
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }
namespace shell { class CommandRegistry; }

namespace dispatch {

// A ride of the active company as stored (column names in lower case); empty when the ride is
// not there or belongs to another company.
QVariantMap readRide(platform::Db &db, int company, int ride);

// ---- confirmations by SMS and e-mail ---------------------------------------------------------------
// The last three characters of the ride number ("[PIN]", "[C]"); all of it when shorter.
QString pinOf(int ride);
// An amount in general number format: no fixed decimals, no thousands separator.
QString generalAmount(double amount, const QLocale &locale);
// The named placeholders of the SMS templates ("[OPHSTRAAT]" ... "[PIN]"); "[NAAMKLANT]" only
// in a text for the driver.
QString fillNamedPlaceholders(QString text, const QVariantMap &ride, bool forDriver, const QLocale &locale);
// The numbered placeholders ("[0]" ... "[C]") of a text that came back from the preview.
QString fillNumberedPlaceholders(QString text, const QVariantMap &ride, const QLocale &locale);
// The built-in texts when the folder holds no template file, one fragment per line.
QStringList customerSmsLines(const QVariantMap &ride, const QLocale &locale);
QStringList driverSmsLines(const QVariantMap &ride, const QLocale &locale);
// What the gateway gets: the lines joined without separator, letters A to Z in lower case.
QString smsForGateway(const QString &text);
// The template folder "Standaard" of the program folder, and a template file in it.
QString templateFolder(const QString &programFolder);

// A driver of the active company as the confirmations use him.
struct DriverContact {
    int chf_id = 0, chf_kavri = 0;
    QString name, email, phone;   // phone: the work phone, else the mobile
};
std::optional<DriverContact> driverContact(platform::Db &db, int company, int chfId);

// The mark of a mailed ride (pla_klant_email, or pla_chauffeur_email for a driver mail) with
// its transaction (110 or 111, the address as remark), in one transaction. False when the ride
// is no longer there.
bool markRideMailed(platform::Db &db, int company, int user, int ride, bool toDriver, const QString &address);

// ---- sick and better reports -------------------------------------------------------------------------
// "dd-mm-yyyy hh:nn - melding " + the user's name.
QString sickStamp(const QDateTime &now, const QString &userName);
struct SickReport {
    bool found = false;          // the staff member is an active one of the company
    bool hadOpenReport = false;  // an open report existed before
    QString name, phone, stamp;
};
// Registers a sick (sick = true) or better report of a staff member of the company in one
// transaction: the sick report opened (unless one is open) or the first open one ended, the
// staff member's mark and the marks of his hour rosters from now on.
SickReport registerSickness(platform::Db &db, int company, int user, const QString &userName, int chfId, bool sick,
                            const QDateTime &now);
// The mail of a report: the body as the company's notification mail takes it.
QString sicknessMailBody(const SickReport &report);

// ---- the vehicle command queue ---------------------------------------------------------------------
// A chat line (action 99) for a vehicle of the company, with the vehicle's terminal kind (0
// when it has none). The row's key; 0 when the vehicle is not one of the company.
qint64 queueChatLine(platform::Db &db, int company, int wagId, const QString &text);

// ---- planned vehicles and sub-contractors -------------------------------------------------------------
enum class PlanResult { Planned, Removed, UnknownVehicle, NotWaiting };
// Plans the ride (or every ride of its route) onto the company's vehicle with this fleet number
// and its sub-central, or removes the planning (number 0). Only waiting rides change; a single
// ride gets transaction 201.
PlanResult planOnSubcontractor(platform::Db &db, int company, int user, int ride, int fleetNumber);
// Copies the planning of the outbound ride ("H" + the external number in the remark) onto the
// ride or its route. False when no outbound ride was found or nothing waiting changed.
bool planByOutboundRide(platform::Db &db, int company, int ride);
// The change (withdraw = false) or withdrawal at the RBS sub-contractor: one queue row per ride
// of the route (or the ride alone) and the ride's sub-central, in one transaction. The number of
// rows queued; 0 when the planned vehicle is not one of kind 22.
int notifySubcontractor(platform::Db &db, int company, int ride, bool withdraw);
// The vehicle assistant's choice: the company's vehicle with a current inspection as planned
// vehicle of the ride or its route (waiting rides only). Nothing when the vehicle's inspection
// passed; UnknownVehicle when no such vehicle of the company.
std::optional<PlanResult> planFromAssistant(platform::Db &db, int company, int user, int ride, int fleetNumber,
                                            const QDate &today);
// The passengers and wheelchair flag the assistant starts from.
struct AssistantNeed {
    int lopers = 0;
    bool rolstoel = false;
};
AssistantNeed assistantNeed(platform::Db &db, int company, int ride);
// The waypoints of a route image ("wp.0=...&wp.1=..."): per ride its pickup and destination stop.
QString waypointText(const QList<QVariantMap> &rides);
// A stored coordinate as a number, also when it was written with a decimal comma.
double mapCoordinate(const QString &text);

// ---- calendar item -------------------------------------------------------------------------------------
struct CalendarItem {
    QString subject, location, body, recipient;
    QDateTime start, end;
    int importance = 1;   // 2 high
    int reminderMinutes = 10;
};
CalendarItem calendarItemOf(const QVariantMap &ride, const QLocale &locale);
// The item as an iCalendar file (one VEVENT with its alarm).
QByteArray toICalendar(const CalendarItem &item, const QDateTime &stamp);

// ---- quality -------------------------------------------------------------------------------------------------
struct QualityFigures {
    int rides = 0, lateAssigned = 0, earlyArrived = 0, lateArrived = 0;
};
// Today's completed rides of the company with a norm of their ordering party and transport form.
QualityFigures qualityFigures(platform::Db &db, int company, const QDate &today);

// ---- ride-requests overview ------------------------------------------------------------------------------
struct OverviewItem {
    int pla_id = 0;
    QString text, soortwagen;
    QDateTime start, stop;
};
// A ride's block: from its date and time to the time at the location, the next day when that
// time of day is earlier.
OverviewItem overviewItem(int id, const QString &text, const QString &soortwagen, const QDateTime &datum,
                          const QDateTime &tijdstip, const QDateTime &locatie);
// The waiting rides of the company up to the end of tomorrow, by date and time.
QList<OverviewItem> overviewItems(platform::Db &db, int company, const QDate &today);

// ---- registration ---------------------------------------------------------------------------------------
// The main window's commands of the periphery and its commands on every dispatch screen.
void registerPeripheryCommands(shell::CommandRegistry &registry);

} // namespace dispatch

#pragma once

// The rules of the graphical planners: the marked days, the position filter, the bars'
// colours, icons, completion and flashing, and the SMS to a planned driver. No widgets,
// no database.
#include <intake/services.h>

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace planningviews {

inline const QColor kLime{0x00, 0xff, 0x00};
inline const QColor kYellow{0xff, 0xff, 0x00};
inline const QColor kRed{0xff, 0x00, 0x00};
inline const QColor kPurple{0x80, 0x00, 0x80};
inline const QColor kGreen{0x00, 0x80, 0x00};
inline const QColor kMoneyGreen{0xc0, 0xdc, 0xc0};

// The position filter as typed: leading spaces skipped, the leading digits read as a whole
// number (0 without any); an empty text is no filter (nothing).
std::optional<int> positionFilter(const QString &typed);

// The bar's start and end: the pick-up moment, and the ride's day with the time of its
// arrival. A ride that arrives after midnight thus ends before it starts.
QDateTime barStart(const intake::PlannerRide &ride);
QDateTime barEnd(const intake::PlannerRide &ride);
// The bar's text: the remark, a line feed and the traveller's name.
QString notesText(const intake::PlannerRide &ride);

// The icon of a ride's alarm kind (0 to 7); -1 for other kinds.
int alarmIcon(int alarmKind);
// The colour of a ride on a vehicle: red when the vehicle has fewer wheelchair places than
// the ride needs, yellow for a ride of a route, lime green otherwise.
QColor vehicleBarColor(int wagRollers, const intake::PlannerRide &ride);
// The share of the vehicle's places (wheelchair places plus seats) the ride takes, as a whole
// percentage 0..100; 0 for a vehicle without places.
int seatCompletion(const intake::PlannerRide &ride, int wagRollers, int wagLopers);
// The ride's passengers as a completion (wheelchairs plus walkers, clamped to 0..100).
int passengerCompletion(const intake::PlannerRide &ride);

// The colour of a ride of an urgent-rides planner: yellow when the orderer removed it,
// money green when it was uncoupled from its route, red for every other signal; it flashes
// only when removed.
QColor urgentBarColor(const intake::PlannerRide &ride);
bool removedByOrderer(const intake::PlannerRide &ride);

// The colour of a ride on a trip sheet's planner by its place in a route.
QColor sheetRideColor(int van);

// ---- SMS to the planned driver ---------------------------------------------------------------
// The proposed text: "Rit:<id>-", the pick-up street, number and addition, then postcode,
// city, "- EUR: " amount, " NM:" traveller, lines separated by CR LF.
QString smsProposal(const intake::PlannerRide &ride);
// The placeholders [0]..[9], [A], [B] (and [C], the last three digits of the ride number,
// when `withLastDigits`) replaced by the ride's values.
QString fillSmsPlaceholders(QString text, const intake::PlannerRide &ride, bool withLastDigits);
// The text as sent: without line breaks, letters A-Z in lower case.
QString smsAsSent(const QString &text);
// An amount as a plain decimal number in its shortest form.
QString plainNumber(double value);

} // namespace planningviews

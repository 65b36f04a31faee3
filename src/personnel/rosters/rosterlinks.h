#pragma once

// The staff member's side of the rosters: his hour-roster entries as the roster page's planner
// shows them, his links to base rosters (`basisuurroostersperpersoon`) and the week numbers of
// the links that apply in listed weeks (`weeknummersperrooster`).
#include <platform/tablestore.h>

#include <QColor>
#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace platform {
class Db;
}

namespace personnel {

// The methods of a link: in which weeks it applies.
enum RosterMethod { MethodAltijd = 0, MethodEvenWeken = 1, MethodOnevenWeken = 2, MethodWeeknummers = 3 };

// A new link of a staff member: active, always, without a preferred vehicle.
QVariantMap newRosterLink(int chfId);

// Whether another staff member's active link with the same base roster and method has the
// vehicle (only asked for a vehicle, wag_id above 0).
bool vehicleLinkedToOther(platform::Db &db, int chfId, int wagId, int method, int basId);

// The week numbers of the pair staff member and base roster, in order.
QList<int> rosterWeeks(platform::Db &db, int chfId, int basId);
// Replaces the pair's week numbers, in one transaction.
void storeRosterWeeks(platform::Db &db, int chfId, int basId, const QList<int> &weeks);

// The planner's headings: an empty one, then the date of each column as dd/mm/yyyy.
QStringList rosterHeaders(const QDate &firstDay, int columns);

// A colour value as the roster tables keep it (red in the lowest byte, then green and blue).
QColor rosterColour(int value);

// The staff member's entries that overlap the days, by start.
platform::RecordSet rosterEntries(platform::Db &db, int company, int chfId, const QDate &from,
                                  const QDate &to);

} // namespace personnel

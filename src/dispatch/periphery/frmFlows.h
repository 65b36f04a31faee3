#pragma once

// The dispatch screen's periphery commands as the screen (and the tests) run them: each asks
// what it needs, does its work and tells the user; failures go to the exception handler.
#include <QString>

class QWidget;

namespace dispatch {

// ---- confirmations ---------------------------------------------------------------------------------------
// SMS to the customer of the ride: the customer template (named placeholders) or the built-in
// text, the preview, the gateway, transaction 81. True when the gateway took it.
bool smsToCustomer(QWidget *parent, int ride);
// SMS about the ride to a driver chosen in the driver list (the planned driver first).
bool smsToDriver(QWidget *parent, int ride);
// The confirmation mail to the customer, and the ride by mail to a chosen driver: sent, then
// logged (110, 111) and the ride marked. True when the mail left.
bool emailToCustomer(QWidget *parent, int ride);
bool emailToDriver(QWidget *parent, int ride);

// ---- staff -------------------------------------------------------------------------------------------------
// "Ziek melden van een personeelslid" (sick) and "Beter melden van een personeelslid".
void reportSickness(QWidget *parent, bool sick);

// ---- vehicles ------------------------------------------------------------------------------------------------
// The chat line of the strip under the ride list for the selected vehicle (0: none). True when
// queued; the caller empties the line then.
bool sendChatLine(QWidget *parent, int wagId, const QString &text);
// "Toekennen wagen en subcentrale (Mirelta)": asks the fleet number (0 removes the planning).
bool planOnSubcontractorAsked(QWidget *parent, int ride);
// "Wijzigen bij onderaannemer (RBS)" / "Verwijderen bij onderaannemer (RBS)".
void notifySubcontractorAsked(QWidget *parent, int ride, bool withdraw);
// "Wagen assistent": the proposal, then the chosen vehicle as planned vehicle. True when planned.
bool vehicleAssistant(QWidget *parent, int ride);
// The map views of a ride; all but the GPS position do nothing while the workstation is offline.
enum class RideMap { Pickup, Destination, RouteDescription, Route, Traffic };
void showRideMap(QWidget *parent, int ride, RideMap view);
// "Actuele GPS locatie" of the vehicle with this fleet number.
void showVehiclePosition(QWidget *parent, int wagKavri);

// ---- calendar ----------------------------------------------------------------------------------------------------
// "Maak Outlook agenda item aan": the ride's calendar file, sent to the customer and shown as the
// workstation's settings say. The file's path; empty when nothing was made.
QString createCalendarItem(QWidget *parent, int ride);

// ---- main window windows ---------------------------------------------------------------------------------------
void openQualityMonitor(QWidget *parent);

} // namespace dispatch

#pragma once

#include "assignment.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
namespace platform { class Db; }

namespace dispatch {

// The new-order texts of the driver's phone app.
inline constexpr const char *kPushNewRide = "Er werd een nieuwe ritopdracht ontvangen";
inline constexpr const char *kPushNewRoute = "Er werden meerdere nieuwe ritopdrachten ontvangen";

// The e-mail body of one ride for a vehicle of terminal kind 9, as lines of HTML.
QStringList rideEmailBody(const AssignRide &ride, bool partOfRoute, const QString &travellerCharacteristics);
// The template text filled for one mail, with the disclaimer lines appended.
QString fillRideEmailTemplate(QString text, const QString &body, int ride, const QDateTime &now, const QString &user);
// The subject: every "[RITNUMMER]" and then every "[1]" becomes the ride number.
QString rideEmailSubject(QString subject, int ride);

// The SMS text of a ride to a vehicle: from the standard file's text when there is one, else
// the built-in text. The Skype variant joins the house number and addition and fills [PIN].
QString rideSmsText(const AssignRide &ride, const QString &standardText, bool skype);
// The customer's notice that the vehicle is on its way.
QString customerNoticeText(const AssignRide &ride);

// How the delivery talks to the dispatcher and the SMS preview; the defaults send without a
// preview and answer every question with Yes (the dialog gives its own).
struct DeliveryUi {
    QWidget *parent = nullptr;
    // Shows the SMS text and number for a last change and sends it; true when it was sent.
    std::function<bool(const QString &text, const QString &number)> sendSms;
};

// What a delivery did, for the dispatcher.
struct DeliveryResult {
    int queueRows = 0;
    bool pushSent = false;
    int mailsSent = 0;
    QStringList failures;   // what could not be sent (also written to the on-screen log)
};

// Delivers an assignment that was committed: the owner notice for owner "004", then the
// channel of the vehicle's terminal kind (queue rows, push, e-mail, SMS, sub-central). Only
// what really left is booked (81 for an SMS, 112 for a mail); a failure is reported and
// logged as failed. `rides` are the rides delivered: the single ride, or every ride of the
// route whatever its state.
DeliveryResult deliverAssignment(platform::Db &db, const AssignVehicle &vehicle, const QList<AssignRide> &rides,
                                 bool route, bool sendAllowed, const DeliveryUi &ui);

// The customer's notice by SMS (transaction 80 only when it was sent); the information
// message when the ride has no telephone number.
bool informCustomer(platform::Db &db, const AssignRide &ride, const AssignResult &assigned, int vehicle,
                    const DeliveryUi &ui);

} // namespace dispatch

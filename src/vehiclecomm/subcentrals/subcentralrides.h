#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace vehiclecomm {

// The condition of the sub-central rides list: the period last taken, a search, or one ride
// or vehicle. Every value is bound, so a quote in the search text is only text.
struct RidesFilter {
    enum class Kind { Period, Search, InternalRide, ExternalRide, Vehicle };
    Kind kind = Kind::Period;
    QDate minDatum, maxDatum;     // the period last taken ("VERNIEUWEN")
    int zoekactie = 0;            // "Zoekactie": 0 "Straatnaam ophaaladres" ... 9 "> 8 personen"
    QString text;                 // `Zoeksleutel` as typed
    int number = 0;               // the ride, external ride or vehicle (wag_id)
    int statusIndex = 0;          // "Status onderaannemer": 0 all, k = status k - 1
    bool unconfirmedByCustomers = false;
};

struct Statement {
    QString sql;
    QVariantMap binds;
};
// The list of the company's rides placed with a sub-central, in the list's order.
Statement subcentralRidesStatement(const RidesFilter &filter, int company);

// The sub-contractor app status as the list shows it.
QString mireltaStatusText(int status);

// The ride (or, with a route number above 0, every ride of its route) as the actions see it.
struct RideScope {
    int rideId = 0;
    int route = 0;
};

// A refusal of an action, in the box the form shows; nothing when it was done.
using Refusal = std::optional<QString>;

// "Omzetten naar" a sub-central: its first terminal account's vehicle becomes the planned one.
// Refused when the sub-central has no account or the ride left the sub-centrals meanwhile.
Refusal moveToSubcentral(platform::Db &db, int company, const RideScope &ride, int subId);
// "Omzetten naar status wachtend".
Refusal setWaiting(platform::Db &db, int company, const RideScope &ride);
// "Rit weghalen bij onderaannemer": a delete command for each ride with an active
// sub-contractor-app vehicle, then the rides back to waiting without a sub-central.
Refusal takeBack(platform::Db &db, int company, const RideScope &ride);
// "Weghalen bij onderaannemer en route opheffen": as above without the command, and the
// rides leave their route.
Refusal takeBackAndDissolve(platform::Db &db, int company, const RideScope &ride);
// "Naar zelfde onderaannemer": a copy of the ride outside any route; the split ride's own
// membership of its route goes. Gives the copy's key.
std::optional<int> splitRide(platform::Db &db, int company, int rideId, QString *refusal = nullptr);
// "Herzenden van de emailbevestiging aan de klant".
void resendCustomerConfirmation(platform::Db &db, int company, int rideId);

} // namespace vehiclecomm

#pragma once

#include <QString>

namespace platform { class Db; }

namespace baseroutes {

inline const QString kCopyRouteQuestion = QStringLiteral("Wenst u een kopie te maken van de route?");
inline const QString kRememberNorming = QStringLiteral("Vergeet niet de route te normeren");
inline const QString kTariffToTravellersQuestion = QStringLiteral("Tarief aanpassen bij alle reizigers in route?");
inline const QString kTimesToTravellersQuestion = QStringLiteral("Tijden aanpassen bij alle reizigers in route?");

// The name a copy of the route is offered under.
QString copyName(const QString &rooOmschrijving);

// Copies the company's route as a new, inactive and unblocked route that runs every week in
// the opposite direction, named `name`, with the route's active travellers (without their
// alighting positions) and its locations. The new key comes back from the insert, so the
// travellers never land in a route another workstation added meanwhile. One transaction;
// 0 when the route is not the company's.
int copyRoute(platform::Db &db, int company, int rooId, const QString &name);

// Gives every traveller row of the route, active or not, the route's traveller tariff.
// Gives the number of rows changed.
int pushTariffToTravellers(platform::Db &db, int company, int rooId);

// Gives every active traveller row of the route the route's weekdays and weekday times.
// Gives the number of rows changed.
int pushTimesToTravellers(platform::Db &db, int company, int rooId);

// The telephone number and e-mail address of the route's driver.
struct DriverContact {
    QString number;   // the work phone when there is one, else the mobile
    QString email;
    QString zoeknaam;
};
DriverContact driverContact(platform::Db &db, int company, int chfId);

} // namespace baseroutes

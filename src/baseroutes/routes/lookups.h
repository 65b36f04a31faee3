#pragma once

#include <platform/lookup.h>

#include <QList>
#include <QString>

namespace platform { class Db; }

namespace baseroutes {

// The look-up lists of the routes screen and its dialogs, for the active company; key and text.
QList<platform::LookupItem> vehicleChoices(platform::Db &db, int company);     // "12 - BUS - AB-12-CD", by number
QList<platform::LookupItem> driverChoices(platform::Db &db, int company);      // search names in capitals
QList<platform::LookupItem> escortChoices(platform::Db &db, int company);      // staff who can escort
QList<platform::LookupItem> locationChoices(platform::Db &db, int company);    // locations of the company's clients
QList<platform::LookupItem> headTariffChoices(platform::Db &db, int company);  // active tariffs
QList<platform::LookupItem> tariffChoices(platform::Db &db, int company);      // every tariff of the company
QList<platform::LookupItem> residenceChoices(platform::Db &db, int company);   // active residences and day-care places
QList<platform::LookupItem> otherRouteChoices(platform::Db &db, int company);  // routes with their location's address
QList<platform::LookupItem> subcentralChoices(platform::Db &db, int company);  // active sub-centrals

// A vehicle or staff member as the searches list it: the search text, the number and the key.
struct Candidate {
    QString zoeknaam;
    int nummer = 0;
    int sleutel = 0;
};
QList<Candidate> vehicleCandidates(platform::Db &db, int company);                  // by wag_kavri
// Active staff by name, searched by name, or by search name when `bySearchName`.
QList<Candidate> staffCandidates(platform::Db &db, int company, bool bySearchName);

// Addresses as the nearest-driver search takes them: street, house number and city.
QString locationAddress(platform::Db &db, int company, int schId);
QString vehicleDepot(platform::Db &db, int company, int wagId);

} // namespace baseroutes

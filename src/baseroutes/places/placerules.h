#pragma once

// The locations, clients, holidays, residences and day-care places of group transport: their
// new rows, store checks, lists and the postcode look-up their screens share.

#include <platform/prompts.h>
#include <platform/tablestore.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

class QWidget;
namespace platform { class Db; }

namespace baseroutes {

namespace placetext {
// The texts of these files are UTF-8 literals.
inline QString s(const char *text) { return QString::fromUtf8(text); }
} // namespace placetext

// ---- the postcode and house-number look-up ------------------------------------------------------

// A typed postcode and house number as the look-up takes them: the postcode in capitals without
// blanks splits into four digits and two letters; the house number is the whole number at the
// start of its text ("12a" is 12), 0 when it starts otherwise.
struct PlacePostcode {
    QString digits;
    QString letters;
    int number = 0;
    bool valid() const { return number != 0 && !digits.isEmpty() && !letters.isEmpty(); }
    bool odd() const { return number % 2 == 1; }
    QString postcode() const { return digits + QLatin1Char(' ') + letters; }
};
PlacePostcode parsePlacePostcode(const QString &postcode, const QString &houseNumber);
inline const QString kInvalidPostcode = QStringLiteral("Ongeldige combinatie postcode / huisnummer");

// What the look-up found: the postcode written as "1234 AB", the city and the street.
struct FoundAddress {
    QString postcode, city, street;
};
// The street register first; when it has no segment and the program is online, the postcode
// register service. Nothing when neither found the address (nothing is told then).
std::optional<FoundAddress> lookupPlaceAddress(QWidget *parent, platform::Db &db, const PlacePostcode &key);

// ---- locations and clients -----------------------------------------------------------------------

QVariantMap newLocationRow(int company);
std::optional<platform::StoreRefusal> locationRefusal(const QVariantMap &row);
std::optional<platform::StoreRefusal> clientRefusal(const QVariantMap &row);

// The travellers of the company who travel to the location on the weekday (0 Monday): active
// traveller rows of the company's routes whose flag of that day is set and whose location of
// that day (or, when it is empty, the route's) is the location; with their primary address.
platform::RecordSet travellersOfLocation(platform::Db &db, int company, int schId, int day);

// ---- holidays --------------------------------------------------------------------------------------

QVariantMap newHolidayRow(int company, int schId, const QDate &today);
// The refusal of adding a period to many locations at once; nothing when it may go on.
std::optional<platform::StoreRefusal> bulkHolidayRefusal(const QString &description, const QDate &start,
                                                         const QDate &end);
inline const QString kAddHolidayQuestion = QStringLiteral("Bent u zeker dat u de vakantie wenst toe te voegen?");

// The lists of the holiday page: the company's active clients and a client's active locations,
// each narrowed by a filter text on name or city when it is given.
platform::RecordSet holidayClients(platform::Db &db, int company, const QString &filter);
platform::RecordSet holidayLocations(platform::Db &db, int company, int opdId, const QString &filter);
// Appends the holiday to one location (active, of the company); gives its key.
int addHoliday(platform::Db &db, int company, int schId, const QString &description, const QDate &start,
               const QDate &end);

// ---- residences and day-care places ----------------------------------------------------------------

QVariantMap newPlaceRow(int company);
std::optional<platform::StoreRefusal> placeRefusal(const QVariantMap &row);
QVariantMap newPlaceTimeRow(int locId);
QVariantMap newPlaceLinkRow(int reiId, const QDate &today);
std::optional<platform::StoreRefusal> placeLinkRefusal(const QVariantMap &row);
inline const QString kDeletePlaceQuestion = QStringLiteral("Wenst u deze locatie te verwijderen?");

// The places of one traveller of the company, with the place's description and address.
platform::RecordSet placesOfTraveller(platform::Db &db, int company, int reiId);
// The company's places whose kind is known, as "description - kind".
QList<QPair<QVariant, QString>> placeChoices(platform::Db &db, int company);

} // namespace baseroutes

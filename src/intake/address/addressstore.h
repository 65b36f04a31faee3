#pragma once

#include "addressrules.h"

#include <platform/schema.h>

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class Db;
}

namespace intake {

// The tables of the address searches and the call bus, and the indexes of the street
// searches on the street register.
platform::SchemaComponent addressSchema();

// The street searches of the prefix codes; each lists by street name.
QList<StreetHit> streetsForPrefix(platform::Db &db, const PrefixCode &code);

// The street search dialog's methods: 0 street name, 1 place name, 2 postcode, 3
// municipality. Every value is a substring match, without regard to case; an empty value
// matches every row. The rows come in one order on both engines, so a list read in parts
// (`maxRows` from `offset` on) is the list read whole.
struct StreetSearch {
    int method = 0;
    QString straat, stad, cijfers, letters, gemeente;
};
QList<StreetHit> searchStreets(platform::Db &db, const StreetSearch &search, int maxRows = 5000, int offset = 0);
// The rows the street search dialog reads at a time: a screenful and more; the rest as the
// list is scrolled, up to the dialog's 5000.
inline constexpr int kStreetSearchPage = 100;

// Streets whose name begins with the text (any city), by name; and the segment of a postcode
// and house number on its series side. For the benchmarks and the look-ups.
QList<StreetHit> streetsStartingWith(platform::Db &db, const QString &prefix, int maxRows = 200);
std::optional<StreetHit> streetByPostcode(platform::Db &db, const QString &digits, const QString &letters, int number);

// The company's active fixed address with this code.
std::optional<FixedAddress> fixedAddressByCode(platform::Db &db, int company, int code);
// The company's active fixed addresses whose description holds the text, by description.
QList<FixedAddress> fixedAddressesDescribed(platform::Db &db, int company, const QString &text);
// All active fixed addresses of the company, by description.
QList<FixedAddress> activeFixedAddresses(platform::Db &db, int company);
// The fixed-address search: description, search code or street holding the key.
QList<FixedAddress> searchFixedAddresses(platform::Db &db, int company, const QString &key);
std::optional<FixedAddress> fixedAddressById(platform::Db &db, int company, int id);

// A place found on the web made a fixed address of the company, unless an active one with
// exactly that description exists; the key of the found or new address.
struct WebPlace {
    QString naam, straat, huisnummer, postcode, stad, land;
};
int addWebPlace(platform::Db &db, int company, const WebPlace &place);

// An active place of the cities register by its postcode (compared in capitals).
struct CityRow {
    QString ste_postcode, ste_stad, ste_land;
};
std::optional<CityRow> cityByPostcode(platform::Db &db, const QString &postcode);

// Postcode to street: the street register first, then the postcode register service when
// the program is online. `found` false leaves the address as it was.
struct PostcodeStreet {
    bool found = false;
    QString postcode, straatnaam, plaatsnaam;
    int str_taxizone = 0;
    bool fromRegister = false;   // found in the street register (taxi zone valid)
};
// The register service: the postcode with the number run together and whether it is odd;
// nothing when it found none.
using PostcodeService = std::function<std::optional<std::pair<QString, QString>>(const QString &postcode, bool odd)>;
PostcodeStreet lookUpPostcode(platform::Db &db, const DutchPostcode &postcode, int number, bool online,
                              const PostcodeService &service);

// The addresses allowed under an authorisation.
struct AuthorisationAddress {
    int apm_id = 0, apm_mac_id = 0, apm_type = 0;
    QString apm_straat, apm_huisnummer, apm_huisnummerextra, apm_postcode, apm_stad, apm_land, apm_omschrijving,
        apm_poi, apm_municipality, apm_region, apm_country;
};
QList<AuthorisationAddress> authorisationAddresses(platform::Db &db, int machtiging);
std::optional<AuthorisationAddress> authorisationAddress(platform::Db &db, int apm_id);
// Stores a new (apm_id 0) or changed address; the key.
int saveAuthorisationAddress(platform::Db &db, const AuthorisationAddress &a);
void deleteAuthorisationAddress(platform::Db &db, int apm_id);

} // namespace intake

#pragma once

#include "services.h"

#include <QString>

namespace platform {
class Db;
}

namespace webservices {

// What one request to the postcode data service gave: the status text ("ok" when found;
// "..." when no answer came) and the answer's items, as the look-up's dialog shows them.
struct PostcodeRequest {
    QString postcode; // as sent: the typed text without blanks
    QString status = QStringLiteral("...");
    QString provincienaam, plaatsnaam, gemeentenaam, straatnaam;
    QString wijkcode, letters;
    int huisnr = 0; // both "van" and "t/m"
    QString latitude, longitude, x, y;
};

// One request: the first six characters are the postcode, the rest the house number. An
// HTTP error of the service gives the status httpErrorStatus(), never "ok".
PostcodeRequest requestPostcode(const QString &typed);
QString httpErrorStatus(int status);

// The service's address ("http://host"); the installation's own, or for a test a stub.
QString postcodeServiceAddress();
void setPostcodeServiceAddress(const QString &address);

// The service routine: looks the postcode (digits, letters, house number) up and, as the
// company's "P" account allows, adds or updates the street register row of that number.
// `evenodd` is true for an odd house number. The result starts as `base`; comstatus "OK"
// tells success, and then the street and city names are never empty. The dialog's working
// storage is handed back in `shown` when given.
ZorvanWebservicesPostcode ZoekWebservicesPostcode(platform::Db &db, int company, const QString &postcode,
                                                  const ZorvanWebservicesPostcode &base, bool evenodd,
                                                  PostcodeRequest *shown = nullptr);

} // namespace webservices

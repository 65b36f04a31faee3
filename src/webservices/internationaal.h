#pragma once

#include <QString>

namespace webservices {

// The address fields of the international look-up, as the dialog holds them.
struct InternationalAddress {
    QString organisatie, gebouw, straatnaam, huisnummer, postbus, stad, postcode, provincie;
};

// One search of the data service (rpc/encoded) for an address in `country` (two letters):
// "OK" with the first candidate in `address` and its match status in `status`; "NOK" when the
// search gave no candidate; the fault's text when the log-in or log-out failed. A failure that
// is no SOAP fault (no connection, an HTTP error) throws.
QString ZoekWebservicesInternationaal(const QString &login, const QString &password, const QString &country,
                                      InternationalAddress &address, QString &status);

} // namespace webservices

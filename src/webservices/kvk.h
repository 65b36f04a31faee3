#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace platform {
class Db;
}

namespace webservices {

// One company found by postcode and house number.
struct KvkReference {
    QString DossierNo, SubDossierNo, Tradename, Streetname, City;
};

struct KvkPostcodeSearch {
    QString numresults;
    QList<KvkReference> results;
};

// The register data of one dossier, as the dialog shows it.
struct KvkDetails {
    QString Handelsbenaming, Straat, Stad, Subdossiernummer, Dossiernummer, Telefoon, Postcode, Huisnummer,
        HuisnummerToevoeging, Domeinnaam, Personeelsleden, Registratiecode, Maatschap;
};

// The service's address for the plain XML interface ("https://host"); a test points it at a stub.
QString kvkServiceAddress();
void setKvkServiceAddress(const QString &address);

// The postcode search; nothing when no answer came (the reason in `error`).
std::optional<KvkPostcodeSearch> KVKToXML(const QString &digits, const QString &letters, const QString &password,
                                          const QString &login, const QString &number, QString *error = nullptr);

// The SOAP look-up of one dossier number into `details`: log in, search the number, ask the
// dossier of the first hit, log out. False when the log-in or the log-out was refused with a SOAP
// fault; a failure that is no fault (no connection, an HTTP error) throws.
bool ZoekWebservicesKVK(const QString &login, const QString &password, const QString &dossierno, int page,
                        KvkDetails &details);

// Makes or updates the active company's debtor of the register letter and dossier number,
// with its primary address; one transaction. Gives the debtor's key.
int storeDebtorFromRegister(platform::Db &db, int company, const KvkDetails &details);

} // namespace webservices

#pragma once

#include "planner.h"

#include <platform/lookup.h>
#include <platform/schema.h>

#include <QString>
#include <QVariantMap>

#include <optional>

class QWidget;
namespace platform {
class Db;
}

namespace shell { struct OwnerServices; class CommandRegistry; }

namespace webservices {

// The commands of the external data services in the main window.
void registerCommands(shell::CommandRegistry &registry);


// What the external data services offer the shell's forms.
void registerServices(shell::OwnerServices &owners);

// The company's active accounts of one service code ("S" the SOAP transfer), by description.
QList<platform::LookupItem> activeAccounts(platform::Db &db, int company, const QString &code);

// The tables of the external data services.
platform::SchemaComponent schema();

// One service account of a company (table webservices).
struct WebserviceAccount {
    int web_id = 0;
    int web_bdr_id = 0;
    QString web_code;
    QString web_omschrijving;
    QString web_inlognaam;
    QString web_paswoord;
    QString web_terminalcode;
    int web_actief = 0;
    int web_insert_data = 0;
    int web_update_data = 0;
    QString web_soapadres;
    int web_soap_bedrijf = 0;
    int web_soap_debiteur = 0;
};

// The store check of an account row: the refusal's text, or nothing when it may be stored.
std::optional<QString> checkAccountRow(const QVariantMap &row);
// The address of the central SOAP server a new account starts with.
QString centralServerAddress();

// The first account of the company with this service code ("E" the route planner, ...).
std::optional<WebserviceAccount> webserviceAccount(platform::Db &db, int company, const QString &code);
// The company's account by its key, when it is active.
std::optional<WebserviceAccount> activeWebserviceAccount(platform::Db &db, int company, int webId);

// The answer of the postcode register look-up.
struct ZorvanWebservicesPostcode {
    QString provincienaam;
    QString plaatsnaam;
    QString gemeentenaam;
    QString straatnaam;
    int huisnr_van = 0;
    int huisnr_tm = 0;
    double latitude = 0;
    double longitude = 0;
    int x = 0;
    int y = 0;
    QString comstatus; // "OK" when found
};

// Looks a postcode (digits, letters and house number run together) up in the postcode
// register for the session's company; comstatus is "OK" on success.
ZorvanWebservicesPostcode ZoekWebservicesPostcode(QWidget *parent, const QString &postcode, bool odd);

} // namespace webservices

namespace webservices {

// The request of a ride-search account for a company at the central server.
struct SubcentralAccountRequest {
    QString Creator;   // the installation code
    QString Company;
    QString Email;
    QString Phone;
    QString YOSID;
};

struct SubcentralAccountAnswer {
    int ResultCode = 0;   // 1 when the account was issued
    QString Login;
    QString Password;
};

// RequestZorvanSubcentralAccount of the central server's SOAP contract. A failed call (no
// connection, an HTTP error, a SOAP fault) throws, with the reason in Dutch.
SubcentralAccountAnswer RequestZorvanSubcentralAccount(QWidget *parent, const SubcentralAccountRequest &request);

} // namespace webservices

namespace webservices {

// The health insurer's link dialog for one ride: task 2 offers a new ride, task 3 changes a
// ride the insurer already holds, task 4 cancels it (with `reason` sent along). Shown modally over
// `parent`; true when the user carried the task out and the insurer raised no error.
bool offerRideToInsurer(QWidget *parent, int task, int ride, const QString &reason = {});

} // namespace webservices

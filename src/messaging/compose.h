#pragma once

#include "placeholders.h"

#include <QList>
#include <QString>

#include <optional>

namespace platform {
class Db;
}

namespace messaging {

// What a mail made from a template is about: the opener's source fields.
struct ComposeRequest {
    int Ritnummer = 0;          // a ride confirmation to the customer
    int RitnummerChauffeur = 0; // a ride sent to the driver
    QString Taxibon;            // a voucher reference
    int Debiteur = 0;           // the voucher's debtor
    int Betaling = 0;           // an invoice number whose payment is confirmed
    int Account = 0;            // a portal user
    QString AccountWachtwoord;  // the portal or external user's password, only when it was just made
    int Extern = 0;             // an external user
    int Subcentrale = 0;        // a sub-central
    bool Roosters = false;
    bool Werktijden = false;
};

// The template kinds a request offers (the last condition that holds decides); empty: all
// of the company's templates.
QList<int> offeredKinds(const ComposeRequest &request);

// A template offered in the compose dialog.
struct EmailTemplate {
    int ema_id = 0;
    QString ema_omschrijving;
    QString ema_tekst;
    int ema_soort = 0;
};
QList<EmailTemplate> templatesFor(platform::Db &db, int company, const ComposeRequest &request);
std::optional<EmailTemplate> templateById(platform::Db &db, int company, int id);

// The rows the placeholders are filled from; a source that was not found stays empty.
struct ComposeSources {
    bool Roosters = false, Werktijden = false;
    SourceRow subcentral, portalUser, externalUser, voucher, invoice, ride;
    QString portalPassword;
    QList<SourceRow> routeRides, viaPoints;
};
// Reads the company's sources of a request; tables that are not installed, and rows of
// another company, give no source.
ComposeSources loadSources(platform::Db &db, int company, const ComposeRequest &request);

struct Composed {
    QString body; // with line breaks
    QString subject;
};

// The row a document mail is about, by its source kind (1 debtor, 2 driver, 3 vehicle,
// 4 funeral order, 5 order or invoice, 6 quote, 7 supplier); empty when not found.
SourceRow documentSource(platform::Db &db, int docbron, int docsleutel);

// A new call request (result 0) for the outside calling process.
void addCallRequest(platform::Db &db, const QString &number, int ride);

// Fills a template (its stored body and its description) in the dialog's order of steps.
Composed fillTemplate(const EmailTemplate &tmpl, const ComposeSources &sources, const FillContext &context);

} // namespace messaging

#pragma once

#include <QString>

#include "referencerows.h"   // new rows and store checks of the ledgers and declaration parameters
#include "subcentraldebtors.h"  // the debtors of a sub-central
#include "orderheaders.h"   // the order and invoice headers and the debtors of an order
#include "debtors/debtorstore.h"  // debtor numbers and new debtors, home addresses, link codes
#include "invoices/journal.h"   // the journal rows the accounting exports read and make final
#include "invoices/finalise.h"  // the booked extra costs of an invoice's rides, as making final adds them
#include "invoices/invoicerules.h"  // the line texts made from a ride

#include <platform/jobreport.h>
#include <platform/lookup.h>
#include <platform/schema.h>

#include <QDateTime>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }
namespace shell { struct OwnerServices; }

namespace shell { class CommandRegistry; }

namespace invoicing {

// The commands of invoicing in the main window.
void registerCommands(shell::CommandRegistry &registry);


// What invoicing offers the shell's forms: the look-ups below.
void registerServices(shell::OwnerServices &owners);

// Look-ups: the company's debtors by search name (its text) or by name, the company's ledger
// accounts and the active VAT codes, each ordered by its text.
QList<platform::LookupItem> debtorsBySearchName(platform::Db &db, int company);
QList<platform::LookupItem> debtorsByName(platform::Db &db, int company);
// The remarks of a debtor of the company; empty when there is none.
QString debtorRemarks(platform::Db &db, int company, int debtor);
// The company's first traveller whose main address has `number` as its phone or mobile
// number: its rei_id and salutation name. Nothing when no traveller has that number.
struct CallerMatch {
    int rei_id = 0;
    QString rei_aanhefnaam;
};
std::optional<CallerMatch> debtorByPhone(platform::Db &db, int company, const QString &number);
QList<platform::LookupItem> ledgers(platform::Db &db, int company);
QList<platform::LookupItem> activeVatCodes(platform::Db &db);
// The active VAT code of a rate in percent (the first by code when several have it); empty
// when there is none.
QString activeVatCodeOfRate(platform::Db &db, int percentage);

// The tables of debtors, invoicing and declarations.
platform::SchemaComponent schema();
// The debtor numbers, dossiers and link codes of the debtor master file.
platform::SchemaComponent debtorsSchema();
// The debtors' contact persons (contactenperreiziger).
platform::SchemaComponent contactsSchema();
// The cost centres (`kostenplaatsen`), shared by all companies.
platform::SchemaComponent costCentreSchema();
// The card printer's list of savings cards (zebra).
platform::SchemaComponent cardPrintSchema();
// The journal of the final invoices (`journaalposten`); the invoice procedures by name.
platform::SchemaComponent journalSchema();
// The healthcare declarations, their parameter sets, return information, return codes and
// health insurers.
platform::SchemaComponent declarationsSchema();
// Look-up: the active cost centres, by description.
QList<platform::LookupItem> activeCostCentres(platform::Db &db);

// The job "declaration links" of the database side: every insured ride of the company (completed,
// closed for changes or on a closed trip sheet, with a care amount, in no declaration) goes into
// the open declaration
// of its insurer (the ride's UZOVI number, else its debtor's) that ends first on or after the
// ride's day; open are the trial declarations never written as final. One declaration per
// transaction; a ride is linked once. The rides left waiting are told per insurer.
platform::JobReport linkDeclarationRides(platform::Db &db, int company, const QDateTime &now,
                                         const platform::JobProgress &progress);
inline const QString kRidesWithoutDeclaration =
    QStringLiteral("%1 ritten met een zorgbedrag wachten op een open declaratie van zorgverzekeraar %2");
inline const QString kRidesWithoutInsurer =
    QStringLiteral("%1 ritten met een zorgbedrag hebben geen zorgverzekeraar (Uzovi nummer) en werden niet gedeclareerd");
// A care ride (transport form "Z") without a care amount is neither billed nor declared.
inline const QString kCareRidesWithoutAmount =
    QStringLiteral("Zorgritten zonder zorgbedrag werden niet gedeclareerd, vul het Zorgbedrag van de rit in: rit %1");

// The collective-transport settings of a traveller (debtor).
struct TravellerCollective {
    QString rei_col_tariefletter;
    int rei_col_rekenregel = 0;
    int rei_col_gezinspas = 0;
    QString rei_col_vervoersoort;
    int rei_col_hoofd = 0;
};

// The traveller with its primary address; empty when the traveller is not found.
std::optional<TravellerCollective> collectiveTraveller(platform::Db &db, int reiId);

} // namespace invoicing

class QWidget;

namespace invoicing {

// The debtor chosen in the debtor search: its `rei_id` (0 when the chosen row has none or the
// search was broken off with "Afbreken"), and what the way of choosing hands back with it:
// "Selecteren" its home address `rei_primair`, Enter or a double click its search name.
struct DebtorChoice {
    int rei_id = 0;
    std::optional<int> rei_primair;
    std::optional<QString> rei_zoeknaam;
};

// The debtor search ("Zoeken naar debiteur") over the active company's debtors, shown
// modally (the window "ZoekenDebiteur"); nothing when it was closed without a choice.
std::optional<DebtorChoice> ZoekenDebiteur(QWidget *parent, platform::Db &db, int company);

// The main window's debtor search: the chosen `rei_id` (also in the hand-over field
// ZoekDebiteurResultaat, with its address and search name), or `waarde` when the search was
// closed without a choice.
int Zoeknaardebiteur(int waarde);

} // namespace invoicing

namespace invoicing {

// ---- what the ride request reads of a debtor ------------------------------------------------
// A debtor as a ride takes it over: the `rei_` columns, its primary address (`adr_`) and its
// unblocked travel pass (`vpn_pasnummer`, `vpn_saldo`), plus `naam` (the name cut to 40) and
// `adresregel` (the address search text cut to 50). Column names as in the tables.
using DebtorValues = QVariantMap;

// The fields a ride's debtor search looks in.
enum class DebtorSearch { Name, Number, CompanyName, Bsn, External, BirthDate, Postcode, Reference, CareNumber };
// The company's debtors with their primary address (its columns empty when they have none),
// by name (active ones only when asked).
QList<DebtorValues> debtorsForRide(platform::Db &db, int company, bool activeOnly);
// The company's debtors whose name holds the text anywhere (compared without regard to case;
// the text is a value, its % and _ match themselves), by search name.
QList<DebtorValues> debtorsWithNameLike(platform::Db &db, int company, const QString &text);
// One debtor of the company with its address and pass; empty when there is none.
std::optional<DebtorValues> debtorForRide(platform::Db &db, int company, int reiId);
// The debtors of the company with their pass number of one transport form (`vpd_pasnummer`).
QList<DebtorValues> debtorsByTransportPass(platform::Db &db, int company, const QString &transportForm);

// The company's active debtors that travel with the courier form "K", with their primary
// address and that form's settings (`vpd_` columns), by name.
QList<DebtorValues> courierCustomers(platform::Db &db, int company);

// One transport form a debtor may travel with, joined with its description.
struct DebtorTransportForm {
    QString vpd_vor_id, vor_omschrijving, vpd_wso_id, vpd_pasnummer;
    int vpd_combineren = 0, vpd_begeleiding = 0, vpd_oprekening = 0, vpd_tarief = 0;
};
// The debtor's active transport forms, by description.
QList<DebtorTransportForm> activeTransportForms(platform::Db &db, int reiId);

// The debtor's active departments (cost centres): code and description, by description.
QList<platform::LookupItem> activeDepartments(platform::Db &db, int reiId);

// An authorisation of the health insurer with its service and destination codes.
struct Authorisation {
    int mac_id = 0, mac_soort = 0, mac_resterend = 0, red_code = 0, ver_code = 0;
    QString mac_nummer, mac_omschrijving;
    QDateTime mac_start, mac_einde;
};
// The debtor's authorisations valid on the day: by count while rides remain, by period from
// its start up to and including the day after its end.
QList<Authorisation> validAuthorisations(platform::Db &db, int reiId, const QDate &day);

} // namespace invoicing

#pragma once

#include <QString>

#include "referencerows.h"   // new rows and store checks of the ledgers and declaration parameters

#include <platform/lookup.h>
#include <platform/schema.h>

#include <optional>

namespace platform { class Db; }
namespace shell { struct OwnerServices; }

namespace invoicing {

// What invoicing offers the shell's forms: the look-ups below.
void registerServices(shell::OwnerServices &owners);

// Look-ups: the company's debtors by search name (its text) or by name, the company's ledger
// accounts and the active VAT codes, each ordered by its text.
QList<platform::LookupItem> debtorsBySearchName(platform::Db &db, int company);
QList<platform::LookupItem> debtorsByName(platform::Db &db, int company);
// The remarks of a debtor of the company; empty when there is none.
QString debtorRemarks(platform::Db &db, int company, int debtor);
QList<platform::LookupItem> ledgers(platform::Db &db, int company);
QList<platform::LookupItem> activeVatCodes(platform::Db &db);

// The tables of debtors, invoicing and declarations.
platform::SchemaComponent schema();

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

// The debtor chosen in the debtor search: its `rei_id` (0 when the chosen row has none),
// its primary address `rei_primair` and its search name.
struct DebtorChoice {
    int rei_id = 0;
    int rei_primair = 0;
    QString rei_zoeknaam;
};

// The debtor search ("Zoeken naar debiteur") over the active company's debtors, shown
// modally; nothing when it was closed without a choice.
std::optional<DebtorChoice> ZoekenDebiteur(QWidget *parent, platform::Db &db, int company);

// The main window's debtor search: the chosen `rei_id` (also in the hand-over field
// ZoekDebiteurResultaat, with its address and search name), or `waarde` when the search was
// closed without a choice.
int Zoeknaardebiteur(int waarde);

} // namespace invoicing

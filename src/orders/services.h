#pragma once

// What other parts of the program may use of orders, quotes and articles:
// - the article pricing rule and the amounts of a line (pricing/pricing.h), the rule with its
//   look-ups (pricing/pricelookup.h);
// - the lines of orders and invoices (lines/linestore.h) and the collecting of a debtor's final
//   orders into one;
// - the database side's job that makes orders of the rides the office bills;
// - the tables, the commands and the windows other parts open by id (below).
#include "pricing/pricelookup.h"
#include "pricing/pricing.h"
#include "referencerows.h"   // new rows of the articles
#include "processing/rideorders.h"   // the job that bills rides: ordersFromRides

#include <platform/lookup.h>
#include <platform/schema.h>

namespace platform { class Db; }
namespace shell {
class CommandRegistry;
struct OwnerServices;
} // namespace shell

namespace orders {

// The commands of orders, articles and funeral transport in the main window, and the windows
// other parts open by id:
// - "OnderhoudOrderRegels", the order-line editor ("Onderhoud orderregels") for one line of an
//   order or invoice. Value: a QVariantMap with "opd_id" (the order or invoice, required),
//   "reg_id" (the line to change; 0 or absent for a new line), and optionally "Debiteurnummer"
//   (default the header's opd_reiziger), "Wijzigen" (bool, default true), "rouworder" (bool,
//   default false), "alleBtw" (bool: all VAT codes offered, not only the active ones), and
//   "reg_ref_klant", "reg_tekst", "reg_rit" preset on a new line. Answer: the stored reg_id as
//   an int, 0 when nothing was stored.
// - "CreditnotaRitstaat", the credit note of a trip sheet just closed for a driver paid a
//   percentage of it. Value: a QVariantList {lsn_id, chf_crediteur, lsn_omschrijving, the line's
//   price, opd_naam, chf_straat, chf_huisnummer, chf_postcode, chf_stad}. Writes the order with
//   its line and opens the line in the order-line editor. Answer: the order's opd_id, 0 when
//   nothing was written.
// - "SelectieScherm", the print range dialog ("Selecteer de afdrukreeks"). Value: a
//   QVariantList {start, end}. Answer: a QVariantMap with "ReeksStart", "ReeksEinde" (both 0
//   when stopped) and "ReeksStandaard" (bool: "Gebruik de standaard layout").
void registerCommands(shell::CommandRegistry &registry);

// The articles and funeral actions (component "orders"); the order lines, quotes, tariff
// lists, article groups and lists, suppliers and warehouses ("ordersales"); the funeral orders
// and their tasks ("funeral").
platform::SchemaComponent schema();
platform::SchemaComponent salesSchema();
platform::SchemaComponent funeralSchema();

// What orders offers the shell's forms and the parts that may not link it: the look-ups
// below, the pricing rule and the writers of order and invoice lines (OwnerServices), and the
// procedures PROC_KOPIE_ORDER and PROC_KOPIE_OFFERTE.
void registerServices(shell::OwnerServices &owners);

// Look-ups: the company's articles of kind 0 and the funeral actions, each by description.
QList<platform::LookupItem> articles(platform::Db &db, int company);
QList<platform::LookupItem> funeralActions(platform::Db &db);

// The final orders of the company's debtor that are still to be invoiced, collected into the
// first of them (its lines moved there, the emptied orders deleted, the totals following);
// one transaction. The number of orders emptied; 0 when there was at most one.
int collectFinalOrders(platform::Db &db, int company, int debtor);

} // namespace orders

#pragma once

// What the orders and quotes read of invoicing: the table of order and invoice headers
// (opdrachten) and the debtors an order is made for.
#include <platform/lookup.h>
#include <platform/schema.h>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace platform { class Db; }

namespace invoicing {

// The order and invoice headers (`opdrachten`), a component of their own. An older database
// that held only the columns the collecting of orders per debtor used keeps its rows and gets
// the other columns.
platform::SchemaComponent orderHeadersSchema();

// A debtor of the company as an order header takes it over: its names and the invoice
// address (the secondary address `rei_secundair`).
struct OrderDebtor {
    int rei_id = 0, rei_kavri = 0, rei_incasso = 0, rei_vrijstelling_btw = 0, rei_vervaldagen = 0;
    QString rei_naam, rei_zoeknaam, rei_bedrijfsnaam, rei_aanhefnaam, rei_voorletters, rei_tussenvoegsel;
    QString rei_btwnummer, rei_email, rei_financieel;
    QString adr_straat, adr_huisnummer, adr_toevoeging, adr_postcode, adr_stad, adr_land;
};

// The company's debtors that have an invoice address, by name; with a sub-central, only the
// debtors of that sub-central.
QList<OrderDebtor> debtorsWithInvoiceAddress(platform::Db &db, int company, std::optional<int> subcentral = {});
// One debtor of the company with its invoice address (empty address fields when it has none);
// nothing when the company has no such debtor.
std::optional<OrderDebtor> orderDebtor(platform::Db &db, int company, int debtor);
// The debtors of the company among `debtors`, each with its invoice address as orderDebtor gives
// it, by rei_id; a key that is no debtor of the company is left out.
QHash<int, OrderDebtor> orderDebtors(platform::Db &db, int company, const QList<int> &debtors);
// The debtor numbers (`rei_kavri`) of the company's debtors, by `rei_id`.
QHash<int, int> debtorNumbers(platform::Db &db, int company);

// The tariff lists of an active debtor: the current list, the next one and the day from which
// the next one applies (null: from always). Nothing for an unknown or inactive debtor.
struct DebtorTariffLists {
    int rei_tal_id = 0, rei_tal_id_volgend = 0;
    QDateTime rei_tal_datum;
};
std::optional<DebtorTariffLists> activeDebtorTariffLists(platform::Db &db, int debtor);

// The company's ledger accounts keyed by their account number (gro_grootboek), shown by their
// display text, by description: the purchase and stock accounts of the articles.
QList<platform::LookupItem> ledgerAccountsByNumber(platform::Db &db, int company);

} // namespace invoicing

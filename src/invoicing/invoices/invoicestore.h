#pragma once

// The invoice headers of the invoice screen (opdrachten): the list, one header, a new one, its
// changes and its delete, the debtor and company values an invoice reads, the lines it holds and
// the printed, digital and sent marks. Each change is one transaction. The lines themselves are
// written through the order lines' owner (the shell's owner services).
#include "invoicerules.h"

#include <shell/host/ownerservices.h>

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace invoicing {

// The rows of the list (every column, lower-case names).
QList<QVariantMap> readInvoices(platform::Db &db, const InvoiceListState &state);
// One header of the company; empty when there is none.
QVariantMap readInvoice(platform::Db &db, int company, int id);

// A debtor of the company with its invoice address (empty address when it has none).
std::optional<InvoiceDebtor> invoiceDebtor(platform::Db &db, int company, int debtor);

// Stores a new invoice of the company; gives its key.
int insertInvoice(platform::Db &db, int company, QVariantMap values);
// Changes an open invoice of the company (its number, states and totals stay); false when it
// is gone or final meanwhile.
bool updateInvoice(platform::Db &db, int company, int id, const QVariantMap &values);
// "Verwijder factuur": the lines, then the header, of an open invoice; false (and nothing
// deleted) when it is final or gone.
bool deleteInvoice(platform::Db &db, int company, int id);
// Why an invoice cannot be deleted.
inline const QString kInvoiceFinal = QStringLiteral("Verwijderen mislukt, factuur werd reeds aangemaakt");

// What the invoice actions read of the company: its invoice layout, numbering, terms, the
// texts the letters sign with, and the VAT exemption of its constants.
struct InvoiceCompany {
    bool exists = false;
    QString bdr_factuur_layout, bdr_voorwaarden, bdr_bedrijfsnaam, bdr_stad, bdr_telefoon;
    bool bdr_multi_factuur = false, bdr_voorwaarden_sturen = false;
    bool con_btw_vrijstelling = false;
    QString con_btw_vrijstelling_code;
};
InvoiceCompany invoiceCompany(platform::Db &db, int company);
// The invoice layout of the debtor's sub-central (sub_faktuur_layout); nothing when the
// debtor has no sub-central row.
std::optional<QString> subcentralLayout(platform::Db &db, int company, int debtor);

// How many lines the invoice holds in the table, listed or not.
int storedLineCount(platform::Db &db, int opd_id);
// The lines of an invoice, every reg_ column by name, in key order.
QList<QVariantMap> invoiceLineRows(platform::Db &db, int opd_id);

// The marks set after printing and sending, on the company's final invoices with a number in
// the range; the number of invoices marked.
int markPrinted(platform::Db &db, int company, int from, int to);
int markDigital(platform::Db &db, int company, int from, int to);
int markSent(platform::Db &db, int company, int from, int to);   // digital, printed and mailed

// The owner services of the order lines: throws when orders is not there, with the plain
// text that it is not available.
const shell::OwnerServices &lineServices();

} // namespace invoicing

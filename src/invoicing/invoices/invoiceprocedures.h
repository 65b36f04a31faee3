#pragma once

// The database procedures of the invoices, written once here and registered by name, so they
// run the same on every engine; each is one transaction. Their arguments: "id" (the invoice's
// opd_id) and "bedrijf" (the company).
// - PROC_JOURNAAL: the journal rows of a final invoice (journal.h).
// - PROC_CREDIT: a credit invoice of a final invoice, a new open invoice dated today whose lines
//   take back every line (the quantities negated), naming the invoice's number
//   (opd_credit_factuur); its key, 0 when the invoice is not final.
// - PROC_KOPIE_FACTUUR: a new open copy of an invoice with its lines; its key.
// - FactuurSplitsen: an open invoice split into one invoice per traveller of its lines (the
//   first traveller's lines stay); the number of invoices made.
// - PROC_VERZAMEL_GROOTBOEKEN: an invoice's journal bookings combined per ledger account.
#include <QDate>

namespace platform { class Db; }

namespace invoicing {

void registerInvoiceProcedures();

int creditInvoice(platform::Db &db, int company, int opd_id, const QDate &today);
int copyInvoice(platform::Db &db, int company, int opd_id);
int splitInvoice(platform::Db &db, int company, int opd_id);

} // namespace invoicing

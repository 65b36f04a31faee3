#pragma once

// The journal (journaalposten): the rows an invoice leaves when it is made final, the single
// source every accounting export reads.
//
// Per final invoice: first one row of kind "K" for the debtor's side (the invoice total, on
// the debtor's ledger account), then its bookings: per line the net amount on the article's
// revenue account (kind "O") and, when the line has VAT, the VAT on the account of its VAT
// code (kind "B"). On the "K" row a positive amount is a debit, on a booking row a credit, so
// the bookings of an invoice add up to its "K" row.
//
// Rows move one way: written not final (jou_definitief 0) with the invoice, made final once
// by an export (package and moment set with it), deleted only while none of the invoice's
// rows is final, when the invoice is reopened.
#include <platform/money.h>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace platform { class Db; }

namespace invoicing {

struct JournalRow {
    int jou_id = 0, jou_bdr_id = 0, jou_opd_id = 0, jou_opd_reg_id = 0, jou_factuur = 0;
    QDateTime jou_datum_factuur, jou_datum_verval;
    platform::Decimal jou_bedrag;
    QString jou_grootboek, jou_btw_code;
    int jou_debiteur = 0, jou_debiteur_kavri = 0;
    QString jou_soort;
    int jou_definitief = 0;
    QString jou_pakket;
    QDateTime jou_export_datum;
};

// ---- what the exports use -------------------------------------------------------------------------

// The order the exports read the rows in; each keeps an invoice's "K" row before its bookings.
enum class JournalOrder {
    InvoiceThenId,        // jou_factuur, jou_id
    InvoiceThenKind,      // jou_factuur, jou_soort, jou_id
    InvoiceThenCompany,   // jou_factuur, jou_bdr_id, jou_id
};
// The company's rows not yet final whose invoice date lies in the period, both days whole.
QList<JournalRow> journalRowsToExport(platform::Db &db, int company, const QDate &from, const QDate &to,
                                      JournalOrder order = JournalOrder::InvoiceThenId);

// Makes the company's rows final for a package ("Exact Win", "--CSV--", ...) at the moment of
// the export, in one transaction: all of them or, when one of them is final or gone meanwhile
// (another workstation exported or reopened it), none.
struct JournalFinal {
    bool done = false;
    int marked = 0;
    QString refusal;
};
JournalFinal markJournalRowsFinal(platform::Db &db, int company, const QList<int> &jouIds, const QString &pakket,
                                  const QDateTime &moment);
inline const QString kJournalNotFinal = QStringLiteral("Kan de journaalposten niet definitief maken");

// ---- the invoice's rows -----------------------------------------------------------------------------

// PROC_JOURNAAL: writes the rows of a final invoice of the company, replacing rows of it not
// yet final; one transaction (a savepoint of the caller's).
void writeJournal(platform::Db &db, int company, int opd_id);
// The rows of an invoice just made final, which has none yet, inside the caller's transaction.
void writeJournalRows(platform::Db &db, int company, int opd_id);
// Why the rows just written for an invoice may not stand: a row on no ledger account leaves
// books that do not balance. The refusal names, per cause, what to couple and where; empty
// when every row has its account.
QString journalWithoutLedger(platform::Db &db, int opd_id);
inline const QString kJournalWithoutLedger =
    QStringLiteral("De factuur werd niet definitief gemaakt: niet elke journaalpost heeft een grootboek.");
inline const QString kDebtorWithoutLedger =
    QStringLiteral("De debiteur heeft geen grootboek: kies het Grootboek debiteuren in Bestand > Systeemtaken >"
                   " Constanten, tabblad Administratie (of een grootboek bij de klant in Stamgegevens > Klanten).");
inline const QString kArticleWithoutLedger =
    QStringLiteral("Artikel %1 heeft geen grootboek: kies het Grootboek omzet in Tabellen > Administratie orders /"
                   " facturen > Artikelen.");
inline const QString kLineWithoutArticle =
    QStringLiteral("Een regel heeft geen artikel met een grootboek: kies voor de regel een artikel met een Grootboek omzet.");
inline const QString kVatWithoutLedger =
    QStringLiteral("BTW code %1 heeft geen grootboek voor dit bedrijf: koppel een grootboek op het tabblad Grootboek"
                   " koppeling in Tabellen > Administratie orders / facturen > BTW.");
// PROC_VERZAMEL_GROOTBOEKEN: the invoice's bookings not yet final combined per ledger account
// (and VAT code and kind, which the exports need apart); running it again changes nothing.
// The number of rows combined away.
int collectJournal(platform::Db &db, int company, int opd_id);
// How many of the invoice's rows are final.
int finalJournalRows(platform::Db &db, int opd_id);

// ---- the journal browser ----------------------------------------------------------------------------

// The company's rows of a month and year (0: all) of the invoice date, highest invoice first,
// with the ledger account's display text (gro_zoeker), the debtor's search name (rei_zoeknaam)
// and the line's ride (reg_rit). A row whose account or debtor is not the company's is left
// out, as the browser's joins do.
QList<QVariantMap> journalBrowserRows(platform::Db &db, int company, int month, int year);

} // namespace invoicing

// Every member moves as its bytes: a month's list of journal rows grows by reallocating its
// buffer instead of moving each row.
Q_DECLARE_TYPEINFO(invoicing::JournalRow, Q_RELOCATABLE_TYPE);

#pragma once

// What the accounting exports share: the journal rows of a period with their debtors, the
// debtor's number in the accounting package, writing the files and making the written rows
// final.
//
// An export builds its files whole in memory, writes them (each atomically), and only then
// makes final, in one transaction, exactly the rows it wrote. A failed write marks nothing, so
// running the export again after a failure exports the same rows once.
#include "../invoices/journal.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform { class Db; }

namespace invoicing::exports {

// A debtor as the exports write it: its numbers and names, its invoice address (rei_secundair)
// and its home address (rei_primair).
struct ExportAddress {
    QString adr_straat, adr_huisnummer, adr_toevoeging, adr_postcode, adr_stad, adr_land, adr_telefoon, adr_fax;
};
struct ExportDebtor {
    int rei_id = 0;
    QString rei_boekhouding, rei_bedrijfsnaam, rei_voornaam, rei_tussenvoegsel, rei_naam, rei_aanhefnaam;
    QString rei_kavri;                    // empty when the debtor has no number
    int re_geslacht = -1;                 // -1: no value
    QDateTime birthDate;                  // rei_gebdatum
    QString rei_btwnummer, rei_bank;
    ExportAddress invoice, home;
};

// The debtor's number in the accounting package: its accounting number, or its debtor number
// when that is empty.
QString accountingNumber(const ExportDebtor &d);

// The period's journal rows not yet final of the company, with the debtors they name (by
// jou_debiteur; a debtor of another company is not read).
struct Selection {
    QList<JournalRow> rows;
    QHash<int, ExportDebtor> debtors;
    const ExportDebtor *debtorOf(const JournalRow &row) const;
};
Selection selectJournal(platform::Db &db, int company, const QDate &from, const QDate &to, JournalOrder order);

// What an export does with a file that exists already.
enum class ExistingFile { Append, Overwrite, Abort };

// One file of an export: its path and lines, in the export files' code page and line ends.
struct ExportFileSpec {
    QString path;
    QStringList lines;
};
// The message of the first of the paths that exists (messages by position), else empty.
QString existingFileRefusal(const QStringList &paths, const QStringList &messages);
// Writes the files together: all are written and checked before any takes its place, and
// when one fails none is changed (platform::commitTogether). An empty text on success, else
// why not as a Dutch sentence; a path that is not a regular file is refused first, and
// `existing` Abort fails before anything is written when one of them exists, with
// `abortMessages` (one per file).
QString writeExportFiles(const QList<ExportFileSpec> &files, ExistingFile existing,
                         const QStringList &abortMessages = {});

// Makes the written rows final for the package at the moment, in one transaction; an empty
// text on success, else the refusal.
QString finaliseExported(platform::Db &db, int company, const QList<int> &jouIds, const QString &pakket,
                         const QDateTime &moment);

// Text of a date in a Delphi-style format ("dd-mm-yyyy", "yyyy-mm-dd hh:nn"); "m" after an
// hour is minutes, "n" always minutes.
QString formatDelphiDate(const QDateTime &value, const QString &format);

} // namespace invoicing::exports

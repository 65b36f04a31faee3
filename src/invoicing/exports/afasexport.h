#pragma once

// The AFAS export: a journal file of quoted fields separated by ";" and a fixed-width debtor
// file of the debtors of the exported invoices.
#include "exportrules.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace invoicing::exports {

struct AfasFiles {
    QStringList journalLines, debtorLines;
    QList<int> written;
};
// `decimalSeparator`: the workstation's, used for the journal's amounts; the debtor records
// always use a point.
AfasFiles buildAfas(platform::Db &db, int company, const Selection &selection, QChar decimalSeparator);

// One debtor record of 543 characters.
QString afasDebtorRecord(const ExportDebtor &d);

inline const QString kAfasPackage = QStringLiteral("--Afas--");
inline const QString kNoRowsFound = QStringLiteral("Er zijn geen gegevens gevonden op de gekozen selectie");
inline const QString kAfasNoDebtors = QStringLiteral("Geen gegevens aanwezig voor aanmaak debiteuren bestand");

struct AfasRun {
    AfasFiles files;
    QString error;   // the export ended without writing or marking anything
    bool finalised = false;
};
// Both files written (the debtor file only when there are debtors), then with `definitive`
// the rows made final.
AfasRun runAfas(platform::Db &db, int company, const QDate &from, const QDate &to, const QString &journalFile,
                const QString &debtorFile, bool definitive, const QDateTime &moment, QChar decimalSeparator);

} // namespace invoicing::exports

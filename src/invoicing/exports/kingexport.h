#pragma once

// The King export: a journal file of fixed-width quoted fields and a file of fixed-width
// debtor records, one per exported invoice.
#include "exportrules.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace invoicing::exports {

struct KingOptions {
    QString dagboekCode = QStringLiteral("VER");
    QString btwRekening;
    QDate boekDatum;
    // "BTW wordt uitgesplitst op sub- regels". The invoice's VAT is not taken off the lines:
    // the files carry each row's own amount and a VAT amount of 0.00 on the invoice line, with
    // the option on or off, as the package has always received them.
    bool btwSplitsen = false;
};

struct KingFiles {
    QStringList journalLines, masterLines;
    QList<int> written;
};
KingFiles buildKing(const Selection &selection, const KingOptions &options);

inline const QString kKingPackage = QStringLiteral("--King--");

struct KingRun {
    KingFiles files;
    QString error;
    bool finalised = false;
};
KingRun runKing(platform::Db &db, int company, const QDate &from, const QDate &to, const KingOptions &options,
                const QString &journalFile, const QString &masterFile, bool definitive, const QDateTime &moment);

} // namespace invoicing::exports

#pragma once

// The journal as one delimited text file in one of three standard models, for accounting
// packages without an export of their own.
#include "exportrules.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace invoicing::exports {

struct CsvOptions {
    int model = 1;                      // 1 invoices, 2 with the invoice lines, 3 with ride and vehicle
    QString separator = QStringLiteral(",");
    QString dateFormat = QStringLiteral("dd-mm-yyyy");
    bool columnNames = true;            // "Veldnamen exporteren"
    QStringList exclusions;             // ledger numbers whose rows are left out of the file
};

// The file's lines; the rows written and the rows left out by an exclusion (a definitive
// export makes both final).
struct CsvFile {
    QStringList lines;
    QList<int> written, excluded;
};
CsvFile buildCsv(platform::Db &db, int company, const QDate &from, const QDate &to, const CsvOptions &options);

struct CsvRun {
    CsvFile file;
    QString error;
    bool finalised = false;
};
// Writes the file (replacing one of the same name) and, with `definitive`, makes the written
// and left-out rows final as "--CSV--".
CsvRun runCsv(platform::Db &db, int company, const QDate &from, const QDate &to, const CsvOptions &options,
              const QString &path, bool definitive, const QDateTime &moment);

inline const QString kCsvPackage = QStringLiteral("--CSV--");

} // namespace invoicing::exports

#pragma once

// The Trip export: three fixed-width files, the journal rows, their debtors and their invoices.
#include "exportrules.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace invoicing::exports {

struct TripFiles {
    QStringList journalLines, debtorLines, invoiceLines;
    QList<int> written;
};
// `vervaldagen`: the company's payment term in days.
TripFiles buildTrip(platform::Db &db, int company, const Selection &selection, int vervaldagen);

// An amount as Trip reads it: eight digits of the whole part, ",", two of the cents.
QString tripMoney(platform::Decimal amount);

inline const QString kTripPackage = QStringLiteral("Trip");
inline const QString kTripNoRows = QStringLiteral("Er zij geen gegevens gevonden op de gekozen selectie");

struct TripRun {
    TripFiles files;
    QString error;
    bool finalised = false;
};
TripRun runTrip(platform::Db &db, int company, const QDate &from, const QDate &to, const QString &journalFile,
                const QString &debtorFile, const QString &invoiceFile, bool definitive, const QDateTime &moment);

} // namespace invoicing::exports

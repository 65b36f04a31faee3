#pragma once

// The Exact export and its fixed BDO variant: a debtor file (one record per exported invoice)
// and a file of headers and booking lines, comma separated.
#include "exportrules.h"

#include <QDate>
#include <QStringList>

namespace invoicing::exports {

enum class ExactVariant { Exact, Globe, Bdo };

struct ExactOptions {
    ExactVariant variant = ExactVariant::Exact;
    QString periode, dagboek;           // period and journal number as typed
    bool noLengthCheck = false;         // "Geen veldlengte controleren" (never for BDO)
    bool longDates = false;             // "Datum formaat als ddmmyyyy" (never for BDO)
};

// The files' lines, the rows written (the ones a definitive export makes final), the rows
// passed over with their reasons, and the report list: per written line of the headers file
// "F;grootboek;A" for a header, "-1;grootboek;A" for a booking.
struct ExactFiles {
    QStringList debtorLines, bookingLines;
    QList<int> written;
    QStringList skipped;
    QStringList report;
};
ExactFiles buildExact(const Selection &selection, const ExactOptions &options);

// The package label a row made final gets.
QString exactPackage(ExactVariant variant);

// The amount as the files write it: two decimals with a point, right-aligned to 8 characters.
QString exactAmount(platform::Decimal amount);

inline const QString kExactDebtorFileExists =
    QStringLiteral("Debiteuren bestand bestaat reeds. Proces wordt afgebroken.");
inline const QString kExactBookingFileExists =
    QStringLiteral("Kop/Boekingsregels bestand bestaat reeds. Proces wordt afgebroken.");

// A whole export: the company's rows of the period, both files written (debtor file first),
// and with `definitive` the written rows made final. `error` holds a file failure (nothing is
// marked then) or the refusal to make final.
struct ExactRun {
    ExactFiles files;
    int selected = 0;
    QString error;
    bool written = false;     // both files written; an error then is the refusal to make final
    bool finalised = false;
};
ExactRun runExact(platform::Db &db, int company, const QDate &from, const QDate &to, const ExactOptions &options,
                  const QString &debtorFile, const QString &bookingFile, ExistingFile existing, bool definitive,
                  const QDateTime &moment);

} // namespace invoicing::exports

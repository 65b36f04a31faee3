#pragma once

#include <platform/money.h>

#include <QList>
#include <QString>
#include <QStringList>

namespace invoicing::declarations {

// One kept line of an insurer's return file, as it goes into `retourinfo`.
struct ReturnRow {
    int rin_kenmerk = 0;
    int rin_code1 = 0, rin_code2 = 0, rin_code3 = 0;
    QString rin_opmerking;
    int rin_debiteur = 0;
    int rin_rit = 0;
    qint64 rin_bsn = 0;
    QString rin_verzekerde;
    QString rin_refzorg;
    platform::Decimal rin_bedrag;
    int rin_vlag = 0;
};

// What a return file gives: the lines of a known record type with at least one return code,
// and every closing line; other lines add nothing. A line whose ride or debtor number is
// larger than a key can hold refuses the whole file (nothing is stored then).
struct ReturnRead {
    QList<ReturnRow> rows;
    QString refusal;
    bool ok() const { return refusal.isEmpty(); }
};
ReturnRead readReturnLines(const QStringList &lines);

// The explanation the return information shows for a code: its text in the list of return
// codes, or where that list is kept when the code is not in it; empty for no code (0).
QString returnCodeExplanation(int code, const QString &vre_toelichting);
inline const QString kUnknownReturnCode =
    QStringLiteral("Retourcode %1 staat niet in de lijst met retourcodes: voer de code en haar toelichting in bij"
                   " Tabellen > Declaraties zorgverzekeringen > Retourcodes.");

} // namespace invoicing::declarations

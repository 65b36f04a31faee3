#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace platform { class Db; }

namespace timeregistration {

// One line of the payroll file: a trip sheet of the month with its driver's wage figures.
struct PayrollRow {
    QVariant Status, Chauffeur;                   // integers
    QVariant Salarisnummer, Naam;                 // texts
    QVariant Aanvang, Einde;                      // date-times
    QVariant Jaar, Maand, Dag, DagenGewerkt;      // integers
    QVariant Prestatie;                           // date-time
    QVariant SubPersoneel, SubWagen;              // texts
    QVariant ContractUren, WerkUren, Pauze, LoonUren, Uurloon, LoonKost, Afdrachtverschil, Kosten,
        VerschilKosten;                           // decimals
};

// The company's sheets that start in the month, ordered by start, with the figures computed as
// the payroll reads them: whole minutes from start to end, less the break minutes, in hours.
QList<PayrollRow> payrollRows(platform::Db &db, int company, int year, int month);

// The file's lines without their line ends: the header, then one line per row. Texts are
// quoted (a quote inside doubled), decimals carry two decimals and a decimal comma, moments
// read "yyyy-mm-dd hh:nn".
QStringList payrollLines(const QList<PayrollRow> &rows, const std::function<bool(int, int)> &progress = {});

// The lines in the Windows code page 1252 that payroll programs read, each ended by CR LF.
QByteArray payrollFileBytes(const QStringList &lines);

} // namespace timeregistration

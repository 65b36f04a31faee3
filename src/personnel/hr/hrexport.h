#pragma once

// The staff file for the HR system Humannet: one XML file per run with a block per staff member
// that has a citizen service number, in the order of the staff list.
#include <personnel/staff.h>

#include <platform/money.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace platform {
class Db;
}

namespace personnel {

// A staff member as the file carries him. Codes keep the stored value (null when empty).
struct HrStaffRow {
    QString chf_bsn, chf_voorletters, chf_naam, chf_straat, chf_huisnummer, chf_postcode, chf_stad;
    int chf_kavri = 0;
    QString werkgever; // the employer's name (werkgevers.wer_omschrijving)
    QString afdeling;  // the staff group's name (basisuurroostergroepen.bug_omschrijving)
    QVariant chf_geslacht, chf_burg_staat, chf_type_contract;
    QDateTime chf_gebdat, chf_indienst;
    QString chf_telefoon, chf_werktelefoon, chf_email, chf_bankrekening;
    platform::Decimal uren[7]; // chf_aantal_uren_ma .. chf_aantal_uren_zo
    platform::Decimal chf_aantal_uren_week;
};

// The file's text: UTF-8, lines ended by CR LF, no indentation. Staff without a citizen
// service number are left out.
QByteArray humannetXml(const QList<HrStaffRow> &rows);

// "HUZORVAN_" + the day as yyyy-MM-dd + ".xml".
QString humannetFileName(const QDate &day);

// The week's contract hours as the file writes them: three significant digits, two decimals,
// a point ("40.00", "38.80").
QString normHours(platform::Decimal hours);

// The staff of the company that the staff list shows with the filter, in its order (surname).
QList<HrStaffRow> hrStaffRows(platform::Db &db, int company, StaffFilter filter);

// Writes the file of the day into the folder (which must exist; an existing file of the day is
// replaced) and gives its full name. Nothing is left behind when writing fails, which throws.
QString exportHumannet(platform::Db &db, int company, StaffFilter filter, const QString &folder,
                       const QDate &day);

} // namespace personnel

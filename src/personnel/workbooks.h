#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <platform/lookup.h>

namespace personnel {

// One work booklet of a staff member, as the staff screen lists it (read only: the booklets
// are kept in the shell's work-booklet window).
struct WorkbookRow {
    QString wer_mapnummer, wer_mapnummer_vorig, wer_map_omschrijving, wer_toelichting;
    QDateTime wer_registratie, wer_uitgiftedatum, wer_innamedatum;
    QString calcInnameDatum;
};

// The return date as the list shows it: "dd-mm-yyyy" when it is set and later than ten years
// (3650 days) before `today`; empty otherwise, so the database's zero date and other old
// markers show as no return.
QString innameText(const QDateTime &innamedatum, const QDate &today);

// The company's work booklets of a staff member, by booklet number.
QList<WorkbookRow> workbooksOf(platform::Db &db, int company, int chfId, const QDate &today);

// The company's employers (`werkgevers`), by description.
QList<platform::LookupItem> employers(platform::Db &db, int company);

} // namespace personnel

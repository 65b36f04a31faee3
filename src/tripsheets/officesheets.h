#pragma once

#include "sheetstore.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace platform { class Db; }

namespace tripsheets {

// A sheet made after the fact in the office: already ended, for any active vehicle and
// driver (also one in service elsewhere). In Vektis mode it is a crediting sheet for an
// insurer's declaration.
struct OfficeSheet {
    int company = 0;
    int wag_id = 0;
    int chf_id = 0;
    QDateTime aanvang, einde;
    bool vektis = false;
    int uzovi = 0;                       // lsn_vektisstaat_uzovi in Vektis mode
    QVariant kilometerstandAanvang;      // empty: none taken over
};

// The proposal of a new office sheet: from now for the company's standard hours.
OfficeSheet proposedOfficeSheet(int company, const QDateTime &now, int standaardUren, bool vektis = false, int uzovi = 0);

// The first reason the sheet cannot be made as given (the dialog's exact texts), empty when
// it can.
QString officeSheetRefusal(const OfficeSheet &s);

// Inserts the sheet (ended, state "E", payroll start and end at its making, reference
// "yymmdd" of the start or "Vektis CR yymmdd") and gives its key.
int insertOfficeSheet(platform::Db &db, const OfficeSheet &s, const QDateTime &now);

// The company's ended, not closed crediting sheets of an insurer's number.
QList<SheetListRow> vektisSheets(platform::Db &db, int company, int uzovi);
// The company's running and ended sheets, newest first.
QList<SheetListRow> openSheets(platform::Db &db, int company);

} // namespace tripsheets

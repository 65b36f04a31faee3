#pragma once

// The cash book of a staff member (`kasboek`): dated lines of money received ("Bij") and paid
// out ("Af") on numbered sheets. A stored line carries its amount in one of its two columns.
#include <platform/lookup.h>
#include <platform/money.h>
#include <platform/tablestore.h>

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace platform {
class Db;
}

namespace personnel {

enum class CashKind { Bij = 0, Af = 1 };

// A line as the line dialog edits it: one amount and its kind.
struct CashLine {
    int kas_id = 0; // 0: a new line
    int kas_chf_id = 0;
    QDate kas_datum;
    int kas_blad = 0;
    bool newSheet = false; // "+": the next sheet number is taken when the line is stored
    QString kas_omschrijving;
    platform::Decimal bedrag; // shown in "Bedrag"
    CashKind soort = CashKind::Bij;
    int kas_gebruiker = 0;
    QDate kas_aangemaakt;
    int kas_bron = 0;
};

// A new line of a staff member: today, no sheet, made by hand by the user.
CashLine newCashLine(int chfId, int user, const QDate &today);

// The store check of a line: a description, and an amount other than 0.
std::optional<QString> cashLineRefusal(const CashLine &line);

// "3/2015": the sheet number, a slash and the year of the line.
QString cashPeriod(const QVariant &blad, const QDate &datum);
// "Handmatig" (0), "Automatisch" (1), empty otherwise.
QString cashSource(const QVariant &bron);

// The staff member's sheets as "sheet/year", by sheet.
QList<platform::LookupItem> cashSheets(platform::Db &db, int chfId);
// The number "+" proposes: the staff member's highest sheet plus one (1 for the first).
int nextCashSheet(platform::Db &db, int chfId);

// The line of a staff member of the company; nothing when it is not there.
std::optional<CashLine> cashLine(platform::Db &db, int company, int kasId);
// Stores the line (the amount into the column of its kind, 0 in the other); a line on a new
// sheet takes the next number in the same transaction, so two users never share one. Gives
// the line's key, 0 when the staff member or the line is not the company's.
int storeCashLine(platform::Db &db, int company, const CashLine &line);
void deleteCashLine(platform::Db &db, int company, int kasId);

// The lines of a staff member of the company by sheet and date, with who made them.
platform::RecordSet cashLinesOf(platform::Db &db, int company, int chfId);

// The cash-book articles of the company offered as standard texts ("description (number)").
struct CashText {
    int art_id = 0;
    QString artikel, art_tekst;
    platform::Decimal art_prijs;
};
QList<CashText> cashTexts(platform::Db &db, int company);

} // namespace personnel

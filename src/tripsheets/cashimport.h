#pragma once

// The cash deposits of the drivers' terminal column: its files are read, each deposit is
// coupled to an ended sheet of the driver whose card made it and added to the sheet's
// deposited amount; what was not booked goes into a leftovers file that the next import
// reads again. A read file is removed only after its deposits were booked or kept, and every
// booking is recorded with it, so a file read again after an interruption books nothing twice.
#include "sheetactions.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform { class Db; }

namespace tripsheets {

// Files larger than this are not the terminal's and are refused.
inline constexpr qint64 kMaxTerminalFile = 4 * 1024 * 1024;

struct Deposit {
    QDateTime moment;
    QString card;
    platform::Decimal amount;
    // "dd-mm-yyyy hh:nn:ss;card;amount" with a decimal comma, as the files hold it.
    QString line() const;
    QString text() const;      // "Pas: " + card + " €: " + amount
};

// A terminal file read: its deposits, or the first line that could not be read (1-based)
// with the reason; a file with a bad line gives no deposits at all.
struct TerminalFile {
    QString path;
    QList<Deposit> deposits;
    int badLine = 0;
    QString error;
};
TerminalFile parseTerminalFile(const QByteArray &data, const QString &path = {});
// Reads every "*.CSV" of the folder (a backup copy first when asked); files are left in place.
QList<TerminalFile> readTerminalFolder(const QString &folder, bool backup, const QString &backupFolder,
                                       const QDateTime &now = QDateTime::currentDateTime());

// "p_cs80_" + ddMMyyyyhhmmsszzz + ".CSV".
QString leftoversFileName(const QDateTime &now);
// Writes the leftovers into the folder; false (nothing written) when it cannot.
bool writeLeftovers(const QString &folder, const QList<Deposit> &deposits, const QDateTime &now = QDateTime::currentDateTime());

// An ended sheet of the company's driver holding the card.
struct DepositSheet {
    int lsn_id = 0;
    QDateTime lsn_aanvang;
    QString lsn_omschrijving;
    int chf_kavri = 0;
    platform::Decimal lsn_bedrag_verschil;
    QString text() const;      // "Ritstaat: " + id + " Verschil: " + difference
};
QList<DepositSheet> depositSheets(platform::Db &db, int company, const QString &card);

// Adds the deposit to an ended sheet of the company (code 502) and records the booking, in
// one transaction. Refused when the sheet is not ended any more, or when the deposit was
// booked already.
void bookDeposit(SheetActor a, int lsnId, const Deposit &deposit);
// The sheet a deposit was booked onto; 0 when it was not booked.
int bookedOnSheet(platform::Db &db, const Deposit &deposit);
// Takes out of the list the deposits that were booked already (a file read again after an
// interruption) and gives them, each with the sheet it went to.
QList<QPair<Deposit, int>> takeBooked(platform::Db &db, QList<Deposit> &deposits);

} // namespace tripsheets

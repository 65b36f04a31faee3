#pragma once

#include <platform/rowchange.h>

#include <QString>
#include <QVariant>

class QObject;

namespace platform { class Db; }

namespace shell {

// The audit trail of user actions on rides, trip sheets and vehicles (`transacties`),
// the status messages the messenger service relays to the other workstations
// (`statusmeldingen`) and the company's system log (`berichten`). None of them raises
// to its caller: a database failure goes to the application's exception handling and
// the caller's own work goes on.

// The remark of a transaction row keeps at most this many characters.
inline constexpr int kRemarkLength = 50;

// One `transacties` row for the logged-in user `tra_gebruiker`; the remark is stored
// as typed (quotes included), cut to its first 50 characters. False when it failed.
bool LogTransactie(platform::Db &db, int tra_gebruiker, int tra_ritstaat, int tra_rit, int tra_wagen,
                   int tra_chauffeur, int tra_code, const QString &tra_opmerking, const QObject *sender = nullptr);

// The name a transaction row shows for its user: the program's own rows (user 0 or 999) are the
// system's, a portal user's (`tra_link` not 0) are named by the portal account.
QString transactionUser(int tra_gebruiker, int tra_link, const QString &por_naam, const QString &poe_naam);

// Who last changed a trip sheet (`tra_ritstaat`) or a ride (`tra_rit`, when the sheet is 0)
// and when, as the transaction log holds it: its newest row since `since` (a moment of the
// database's clock) of another user than `self`. Empty when none was logged since.
platform::RowChange lastLoggedChange(platform::Db &db, int tra_ritstaat, int tra_rit, const QVariant &since,
                                     int self);

// The status codes of `statusmeldingen` and their texts.
namespace status {
inline constexpr int LoggedIn = 4000;
inline constexpr int LoggedOut = 4001;
inline constexpr int LiveUpdateStarted = 4002;
inline constexpr int MessengerFailed = 4003;
inline constexpr int NetworkMessage = 4004;
QString loggedIn(const QString &userName);                 // 4000
QString loggedOut(const QString &userName);                // 4001
QString liveUpdateStarted(const QString &computerName);    // 4002
QString messengerFailed(const QString &userName);          // 4003
QString networkMessage(const QString &userName, const QString &text);   // 4004
} // namespace status

// One status message row (`mel_actief` 1), unless no company was chosen when the
// connection was made (`bedrijf` 0): then nothing is written. True when a row was written.
bool Berichtmaken(platform::Db &db, int bedrijf, int Status, int BerichtType, const QString &Tekst,
                  const QObject *sender = nullptr);

// The `ber_type` of a row about an order or invoice made final.
inline constexpr int kBerichtDefinitief = 7;

// One system log row of the company; `ber_type` only when given (0 keeps the default).
// Returns the new key, or 0 when it failed.
qint64 InvoegenBericht(platform::Db &db, int ber_bedrijf, const QString &ber_omschrijving, const QString &ber_tekst,
                       int ber_type = 0, const QObject *sender = nullptr);

// Clears the company's system log and records the clearing in it, as one change.
// True when done.
bool VerwijderenBerichten(platform::Db &db, int ber_bedrijf, const QObject *sender = nullptr);

} // namespace shell

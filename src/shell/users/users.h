#pragma once

#include <platform/lookup.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace shell {

// The users of the program and of the web portal (`portaal`). A row travels as a map of
// column name to value; the password never does: a new password goes in beside the row
// and only its salted hash is stored.

inline const QString kNoLoginCode = QStringLiteral("Voer een geldige inlogcode in voor deze gebruiker");
inline const QString kNoPassword = QStringLiteral("Voer een geldig wachtwoord in voor deze gebruiker");
inline const QString kLoginCodeTaken =
    QStringLiteral("Deze inlogcode is al in gebruik bij een andere gebruiker, kies een andere inlogcode");
inline const QString kDeleteUserQuestion = QStringLiteral("Wenst u deze gebruiker te verwijderen in de database?");

// The values of a new user of a company: every section right and log-in check on,
// the links and the extra rights off, active.
QVariantMap newUserDefaults(int bdr_id);

// The values of a new web-portal account of a company (a driver's or a customer's): active, with
// every section right of the program and every log-in check off, so the account opens the
// portal and nothing of the office program.
QVariantMap portalAccountDefaults(int bdr_id);

// A new web-portal account of one driver or customer (`holder`: the portal columns that say whose it
// is, such as por_groep, por_naam, por_email, por_chauffeur or por_leerling), for the company. Its
// login code is "Zv", the holder's key and four random digits (other digits when those are taken);
// its password is random and only its hash is stored. Runs in the caller's transaction; the login
// and password are shown once, by the caller.
struct NewPortalAccount {
    QString login, password;
};
NewPortalAccount createPortalAccount(platform::Db &db, int bdr_id, int holderKey, const QVariantMap &holder);

// The link codes of the app (`zorvanlink`), by kind: 1 staff, 2 debtor, 3 vehicle. The holder's
// own field holds the code as typed, so every write of a code row goes through these: a row is
// written only while its code is free or already the holder's, never a code that another holder
// (of any company) has. `names` (zrv_naam, zrv_voornaam, zrv_email) are written beside the key
// when given. True when the row was written.
struct LinkCodeNames {
    QString naam, voornaam, email;
};
bool claimLinkCode(platform::Db &db, int kind, int code, int holder, const std::optional<LinkCodeNames> &names = {});
// Frees the row of the code when it is the holder's (or free); another holder's row stays his.
bool releaseLinkCode(platform::Db &db, int kind, int code, int holder);

// The refusal of a save, empty when the user may be stored. `newPassword` is what was typed
// as the password (empty: keep the stored one). The login name must be unique,
// compared without regard to case.
QString checkUserBeforeSave(platform::Db &db, const QVariantMap &row, const QString &newPassword);

// Stores the user (inserting when the row has no por_id) after the check; returns the key, or
// 0 when the user to update is no longer there. Keys of the row that are no column of the
// table are left out. Throws std::invalid_argument with the check's text when refused.
qint64 saveUser(platform::Db &db, QVariantMap row, const QString &newPassword);

// Deletes the user and his rights rows.
void deleteUser(platform::Db &db, qint64 por_id);

// The users of the company who may be responsible for a complaint category (groups 500 and
// 501), by name.
QList<platform::LookupItem> complaintReceivers(platform::Db &db, int bdr_id);

// A line of the users' status: who is or was logged in where, active users only, by name.
struct SessionRow {
    QString status;   // "Ingelogd" or "Uitgelogd"
    QString naam;
    QString computer;
    QString sinds;    // the log-in time when logged in, else the log-out time, "dd-MM-yyyy hh:mm"
};
// The users of the company, every workstation they work at.
QList<SessionRow> sessionRows(platform::Db &db, int company);

} // namespace shell

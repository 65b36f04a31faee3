#pragma once

// A staff member's identities outside the desktop program: his account of the web portal
// (`portaal`, group 600) and the link code that binds him to a user of the app
// "Kavri Zorvan Link" (`zorvanlink`, kind 1).
#include <platform/lookup.h>

#include <QList>
#include <QString>

#include <optional>

namespace platform {
class Db;
}

namespace personnel {

inline constexpr int kStaffAccountGroup = 600;
inline constexpr int kStaffLinkKind = 1;

// The account made: its log-in code and password, shown once and kept nowhere in the clear;
// or why none was made.
struct StaffAccount {
    QString refusal;
    QString login, password;
};

// Makes the portal account of a staff member of the company. The log-in code is "Zv", the
// staff member's key and four random digits; the password is random and only its hash is
// stored. Refused without an e-mail address and when the staff member has an account.
StaffAccount createStaffAccount(platform::Db &db, int company, int chfId);

// The free link codes of staff ("code - name"), by code.
QList<platform::LookupItem> freeLinkCodes(platform::Db &db);

// A link code as typed or stored: a whole number, nothing otherwise.
std::optional<int> linkCodeOf(const QString &text);

// Binds a free code (or the one already his) to the staff member of the company and stores
// it in his row, in one transaction. False, with nothing changed, when the code is no longer
// free. A code bound to him before stays bound.
bool bindLinkCode(platform::Db &db, int company, int chfId, int code);

// Writes the staff member's key, names and address into the row of his code. False, with
// nothing written, when he has no code or a code that another holder has.
bool updateLinkRow(platform::Db &db, int company, int chfId);

// Frees the staff member's code and clears it in his row, in one transaction: a failing write
// leaves both as they were; a code without a row of its own is cleared all the same, and a code
// that another holder has stays his.
void releaseLinkCode(platform::Db &db, int company, int chfId);

// The last position his app reported, "latitude,longitude" with points, for the map service.
QString positionText(const QVariant &latitude, const QVariant &longitude);

} // namespace personnel

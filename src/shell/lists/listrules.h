#pragma once

#include <platform/schema.h>

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace shell {

// The tables of the shell's small maintenance windows that came after the shell's own
// version 4: standard HTML texts, the mobile app settings and the external portal users.
platform::SchemaComponent listsSchema();

// Whether a stored condition on rides (a ride filter's `rfi_tekst`) can be used by the
// dispatch screen: it is prepared, not run, inside "select count(*) from planning where (...)".
// Gives the reason it cannot, nothing when it can.
std::optional<QString> checkRideCondition(platform::Db &db, const QString &condition);

// True when the user may edit SQL kept in the database: an administrator, one whose account
// carries the right "Beheer software" and is not a restricted account.
bool mayEditStoredSql(platform::Db &db, int userId);

// The company's row of the mobile app settings; a company without one gets one with the
// defaults first (exactly one, also when asked twice).
QVariantMap anywhereRow(platform::Db &db, int company);

// ---- external portal users ---------------------------------------------------------------------
// A new external user's login name: a fixed prefix, a random number from 0 to 599 and the day
// of the month as two digits.
QString newExternalLogin(const QDate &today);
// A new external user's password, from the system's cryptographic random source.
QString newExternalPassword();
// The save checks of an external user, in their order; `password` is what was typed or
// generated, empty when the stored one stays (not allowed for a new user).
std::optional<QString> checkExternalUser(const QString &login, const QString &password, bool newUser,
                                         const QString &email, const QString &name);
// The SMS with an external user's account data.
QString externalAccountSms(const QString &login, const QString &password);

} // namespace shell

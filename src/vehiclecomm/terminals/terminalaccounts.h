#pragma once

// The terminal accounts: what a stored account must hold, its installation PIN and access
// key, and the mails with its data.
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace vehiclecomm {

// Account kinds (ter_soort).
namespace terminalkind {
inline constexpr int Standard = 0, Soap = 1, Iphone = 2, Android = 3, WindowsPhone = 4, Mirelta = 5;
}

// The values of a new account.
QVariantMap newTerminalAccount(int company, const QString &soapHost);
// The store check: code, description, log-in name and password are required, in that order;
// a Mirelta account's SOAP address loses "http://" and every slash.
std::optional<QString> checkTerminalAccount(QVariantMap &row);
// A vehicle, driver or debtor that is not active may not be linked to a new account: the
// refusal, or nothing.
std::optional<QString> blockedForNewAccount(platform::Db &db, int company, const QVariantMap &row);

// The installation PIN from the central server: on "SUCCES" the account becomes a phone
// account with that PIN. The server's answer.
QString generateInstallationPin(platform::Db &db, int company, int terId);
// A new access key (a fresh GUID); false when the account is gone.
bool renewAccessKey(platform::Db &db, int company, int terId);

// The body of the account mail to a driver.
struct TerminalMailData {
    QString sender, ter_code, wag_zoeker, ter_inlognaam, ter_paswoord, wag_imei;
};
QString terminalAccountMail(const TerminalMailData &data);

// A Mirelta template filled for one account: every "[column]" of the account, then the date,
// time and sender placeholders.
QString fillMireltaTemplate(QString text, const QVariantMap &account, const QString &sender, const QDateTime &now);

} // namespace vehiclecomm

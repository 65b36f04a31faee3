#pragma once

#include <QString>

#include <optional>

namespace platform { class Db; }

namespace vehiclecomm {

// The push service that tells the driver's phone app of new orders, withdrawn orders and chat
// messages. One HTTP POST per message; the service answers "OK" somewhere in its reply when it
// took the message.
inline constexpr const char *kPushTitle = "Kavri Zorvan Push diensten";
inline constexpr const char *kPushSent = "Bericht met succes verzonden";
inline constexpr const char *kPushFailed = "Fout waargenomen tijdens verzenden bericht";

// The address of the service's script and the system's sender number there. The address is
// the workstation's to configure (tests point it at a loopback stub).
QString pushServiceAddress();
void setPushServiceAddress(const QString &address);
QString pushActor();

// The vehicle's app account: the active terminals row of kind 2 for the vehicle.
struct AppAccount {
    int ter_id = 0;
    int ter_soort = 0;
    QString ter_token, ter_android_token;
};
std::optional<AppAccount> appAccount(platform::Db &db, int wagId);

// Where one push goes: a device token and the device suffix ("", "android", "windows").
struct PushTarget {
    QString token;
    QString device;
    bool isEmpty() const { return token.isEmpty(); }
};
// The token for a new order to a vehicle of terminal kind 3 (Android token) or 4 (Apple token).
PushTarget assignmentTarget(int wagDatId, const AppAccount &account);
// The token by the account's kind: 2 the Apple token, 3 the Android token, 4 a Windows phone.
PushTarget accountTarget(const AppAccount &account);

// The request's address: blanks of the message become "%20"; the message and token are
// sent percent-encoded, so no text of theirs can add parameters to the request.
QString pushUrl(const QString &address, const QString &message, const PushTarget &target);

struct PushResult {
    bool delivered = false;
    QString error;   // why not: the transport's error, or the service's reply
};
// Whether the service's answer accepts the push: it begins with "OK" as a word.
bool pushAccepted(const QByteArray &body);
// Sends one push (no setting is consulted here).
PushResult sendPush(const QString &message, const PushTarget &target);

// Sends one push when the workstation's setting "psh" is on and the target has a token, and
// tells the dispatcher in the pop-up. A failure is written to the on-screen log as failed.
// Nothing when the setting is off or there is no token (false then).
bool pushAndReport(const QString &message, const PushTarget &target,
                   const QString &title = QString::fromLatin1(kPushTitle));

} // namespace vehiclecomm

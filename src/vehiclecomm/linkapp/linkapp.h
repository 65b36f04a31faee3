#pragma once

// The customers' link app: its accounts, the messages queued for them, and one message sent at
// once through the central server's plug-in.
#include "../pluginrecords.h"

#include <QString>

#include <optional>

namespace platform { class Db; }

namespace vehiclecomm {

// The central SOAP server (the workstation's setting "SoapAdres"): as an address ending in a
// slash, and as a bare host for the accounts that store one.
QString centralSoapServer();
QString centralSoapHost();

// A new account's log-in name: the highest account number so far, "zL" and six random digits.
// Two workstations can draw the same; the unique index tells, and the caller draws again.
QString newLinkLogin(platform::Db &db);
// An initial password from the system's cryptographic random source.
QString newLinkPassword();
// Inserts an account with a fresh log-in name, drawing again while the name is taken; the
// new key. The row's own ege_inlognaam is replaced by the name actually stored.
qint64 insertLinkAccount(platform::Db &db, QVariantMap &row);

// A queued message turns into a location message when both coordinates are above 0; it is
// never marked pushed by the program.
void completeLinkMessage(QVariantMap &row);

// Queues the message for every active account; the number of accounts reached. An empty
// title is refused with the text given back.
struct GroupMessageResult {
    std::optional<QString> refusal;
    int queued = 0;
};
GroupMessageResult queueGroupMessage(platform::Db &db, const QString &title, const QString &text);

// A cleared link record for the central server: its address, the installation id and the
// loopback PIN service the plug-in expects.
ZorvanSoapExtensionLink centralLinkRecord(const QString &server);

// One message to one link account.
struct LinkMessage {
    QString Ontvanger, Subject, Body;
    double Latitude = 0, Longitude = 0;
    int Actie = 0, MessageKind = 0;
    bool Silent = true;
};
// The refusal of a message that cannot go (no title, no recipient), or nothing.
std::optional<QString> checkLinkMessage(const LinkMessage &message);
// Sends it through the plug-in; the plug-in's answer (or why it could not be called).
QString sendLinkMessage(const LinkMessage &message);
bool linkMessageSent(const QString &answer);

} // namespace vehiclecomm

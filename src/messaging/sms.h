#pragma once

#include <QByteArray>
#include <QString>

namespace shell {
class ConstantsRow;
class Host;
} // namespace shell

namespace messaging {

// The company's SMS gateway (constanten.con_sms_*).
struct SmsSettings {
    int kind = 0;   // con_sms_gateway: 0 form post, 1 query
    QString server; // host; "http://" before it allows a gateway without TLS
    QString action; // start of the request target
    QString user, password;
    bool cut160 = false;
    QString sender;

    static SmsSettings fromConstants(const shell::ConstantsRow &constants);
};

struct SmsRequest {
    QByteArray method;
    QString url;
};

// The request of one SMS: the target is the action directly followed by the parameters in
// their fixed order. A character the request target cannot carry travels percent-encoded
// (in kind 1 a blank always as "%20"); the gateway reads the same text back.
SmsRequest buildSmsRequest(const SmsSettings &settings, const QString &Bericht, const QString &Nummer,
                           int reference);

// The status text of a gateway reply; the whole reply when no code is found.
QString smsStatus(int kind, const QString &reply);

// True only for the reply the gateway gives a message it took: "ID:" in kind 0, code "01"
// (and no later error code) in kind 1.
bool smsAccepted(int kind, const QString &reply);

// Sends one SMS through the company's gateway and reports the status as a pop-up and in
// the on-screen log; a request that fails is reported and logged as not sent. False when
// nothing was sent or the gateway refused the message.
bool VerzendenSMSViaGateway(shell::Host &host, const SmsSettings &settings, const QString &Bericht,
                            const QString &Nummer);

} // namespace messaging

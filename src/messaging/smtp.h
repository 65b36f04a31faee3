#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace messaging {

// How a session to the mail server is protected.
enum class SmtpSecurity {
    None,     // plain session; the account's credentials are never sent
    StartTls, // STARTTLS after the greeting; the send fails when the server does not offer it
    Smtps,    // TLS from the first byte (port 465)
};

// One SMTP account: a company's sender profile or the helpdesk account.
struct SmtpAccount {
    QString host;
    int port = 25;
    SmtpSecurity security = SmtpSecurity::None;
    // Given to the server only over an encrypted session.
    bool login = false;
    QString user, password;
    // A certificate bundle to trust instead of the system's (a private mail server).
    QString caFile;
    int timeoutSeconds = 120;
};

struct MailAddress {
    QString address;
    QString name;
};

// One message as the sending operations put it together. The body is HTML.
struct MailMessage {
    MailAddress from;
    QList<MailAddress> to;
    QList<MailAddress> bcc; // envelope recipients only; never in a header
    QString subject;
    QString htmlBody;
    // Files attached in this order; with none the message is a single text/html part.
    QStringList attachments;
    QDateTime date; // invalid: now
};

struct SendResult {
    bool sent = false;
    QString error;  // why not, for the user; never holds the account's password
    QString detail; // curl's error number for support ("curl 67"), for the log
    // The server refused for good (a 5xx reply, a refused log-in) or the message cannot be
    // sent at all: trying again changes nothing. Otherwise a failure may pass.
    bool permanent = false;
};

// Sends the message over one SMTP session (libcurl) as an outside call (platform/outside.h):
// from the user-interface thread the windows stay responsive and the user may cancel
// ("Verzenden afgebroken"). The certificate of an encrypted session is always checked.
SendResult sendMail(const SmtpAccount &account, const MailMessage &message);

// A header value as RFC 2047 encoded words when it is not plain ASCII.
QByteArray encodeHeaderWord(const QString &text);
// "Name <address>" with the name encoded as needed; the address alone without a name.
QByteArray formatAddress(const MailAddress &address);

} // namespace messaging

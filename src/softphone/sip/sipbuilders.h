#pragma once

#include "sipaccount.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace softphone {

class TSipMessage;

// What the request and answer builders read of a call. The call object keeps these
// values; the builders that carry credentials write the credentials line (and a client
// nonce they make) back into it.
struct SipCallValues {
    SipAccountPtr Account;
    QString RemoteURI;      // always begins with "sip:"
    QString RemoteTarget;   // the peer's Contact
    QString LocalURI;       // the call's own URI
    QString LocalTag;
    QString RemoteTag;
    QString Branch;
    QString CallID;
    int LocalSeqNum = 0;
    int RemoteSeqNum = 0;
    QString RemoteUser;
    QString Via;            // Via lines stored from the peer, each ending in CR LF
    QString FromLine;       // From and To lines of an incoming call, as received
    QString ToLine;
    qint64 SessionID = 0;
    qint64 SessionNo = 0;
    QString Direction = QStringLiteral("sendrecv");
    int LocalRtpPort = 0;
    int Codec = 0;
    QStringList RouteSet;   // in the order of the Record-Route entries
    // The last challenge of the call.
    QString Res, Realm, Nonce, Opaque, Qop;
    QString Credentials;    // the credentials line of the last INVITE with credentials
};

constexpr auto kAllowLine = "Allow: INVITE, ACK, CANCEL, OPTIONS, BYE, REFER, NOTIFY, INFO, MESSAGE";
constexpr auto kSessionName = "Kavri Zorvan";

QString NewStrGuid();
QString GenerateBranch();
QString GenerateTag();
// MD5 of the text in the single-byte code page, 32 lower-case hexadecimal digits.
QString md(const QString &text);

QString AutResponse(const QString &method, const QString &number, const QString &server, const QString &user,
                    const QString &realm, const QString &password, const QString &qop, const QString &nonce,
                    const QString &opaque, const QString &body);

QString GetRegisterRequest(ISipAccount &account);
QString GetUnRegisterRequest(ISipAccount &account);
QString GetAutRegisterRequest(ISipAccount &account);
QString GetAutUnRegisterRequest(ISipAccount &account);

QString GetInviteRequest(const SipCallValues &call, const QList<int> &codecs);
QString GetAutInviteRequest(SipCallValues &call, const QList<int> &codecs);
QString GetAckResponse(const TSipMessage &message);
QString GetInviteOkAckResponse(SipCallValues &call, const TSipMessage &message);
QString GetByeRequest(const SipCallValues &call);
QString GetCancelRequest(const SipCallValues &call);
QString GetTransferRequest(const SipCallValues &call, const QString &number);
QString GetAutTransferRequest(const SipCallValues &call, const QString &number);
QString GetDtmfInfo(const SipCallValues &call, const QString &key);
QString GetTextMessageRequest(ISipAccount &account, const QString &number, const QString &text,
                              const QString &callId = NewStrGuid());
QString GetAutTextMessageRequest(const TSipMessage &challenge, ISipAccount &account, const QString &number);

QString GetStatusResponse(const TSipMessage &request, const QString &status);
QString GetOkResponse(const TSipMessage &request);
QString GetOptionsOkResponse(const TSipMessage &request);
QString GetNotAcceptableResponse(const TSipMessage &request);
QString GetInviteErrorResponse(const SipCallValues &call, const QString &status);
QString GetRedirectResponse(const SipCallValues &call, const QString &number);
QString GetInviteOkResponse(const SipCallValues &call);

// The SDP offer of both INVITEs.
QString GetSdpOffer(const SipCallValues &call, const QList<int> &codecs);

// A number as it may go into a request. A telephone number loses its blanks and the usual
// separators ("-", ".", "/", brackets) and must then be digits, "*" and "#", with at most one
// "+" in front. A name or an address (a text with a letter or an "@": "receptie",
// "2001@pbx.example.nl:5070") is kept as typed and may hold only letters, digits, "+*#._~-",
// one "@" before a host and a port after it. Nothing for anything else: a blank, a line break
// or a SIP character would change the request.
std::optional<QString> NormaliseDialString(const QString &number);

// The URI of a dialled number: an address ("2001@pbx") after "sip:" as it stands, a number
// or name on the account's server.
QString SipUriOf(const QString &number, const QString &server);

// A datagram text fit for the softphone log: digest response values are blanked.
QString maskCredentials(const QString &text);

} // namespace softphone

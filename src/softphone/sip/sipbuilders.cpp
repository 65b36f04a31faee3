#include "sipbuilders.h"

#include "../media/codecs.h"
#include "sipmessage.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>

namespace softphone {

namespace {

constexpr auto kMaxForwards = "Max-Forwards: 70";
constexpr auto kUserAgent = "User-Agent: SipClient 2.99";
constexpr auto kNonceCount = "00000001";

// Collects the lines of one datagram; every line ends in CR LF. `paste` adds text that
// already holds whole lines (received Via lines, route lines) unchanged.
class Datagram {
public:
    Datagram &operator<<(const QString &line)
    {
        m_text += line;
        m_text += QLatin1StringView("\r\n");
        return *this;
    }
    Datagram &operator<<(const char *line) { return *this << QString::fromLatin1(line); }
    Datagram &paste(const QString &lines)
    {
        m_text += lines;
        return *this;
    }
    QString finish(const QString &body = QString())
    {
        m_text += QLatin1StringView("\r\n");
        m_text += body;
        return m_text;
    }

private:
    QString m_text;
};

QString quoted(const QString &value)
{
    return QLatin1Char('"') + value + QLatin1Char('"');
}

QString routeLines(const QStringList &routeSet, const char *header)
{
    QString lines;
    for (const QString &entry : routeSet)
        lines += QLatin1StringView(header) + entry + QLatin1StringView("\r\n");
    return lines;
}

QString localVia(ISipAccount &account)
{
    return QStringLiteral("Via: SIP/2.0/UDP %1:%2").arg(account.GetLocalIP()).arg(account.GetLocalPort());
}

QString callContact(ISipAccount &account)
{
    return QStringLiteral("Contact: <sip:%1@%2:%3>")
        .arg(account.GetUser(), account.GetMappedLocalIP())
        .arg(account.GetLocalPort());
}

// Without qop the server's opaque goes back unchanged, as digest authentication asks;
// a challenge without opaque gives the empty value (registration) or nothing (calls).
QString opaqueOnly(const QString &opaque, bool alwaysWrite)
{
    return opaque.isEmpty() && !alwaysWrite ? QString() : QStringLiteral(",opaque=") + quoted(opaque);
}

// The qop part shared by CANCEL, REFER, MESSAGE and the un-REGISTER: the opaque value
// stands in the client-nonce position.
QString plainQopPart(const QString &qop, const QString &opaque, bool alwaysWriteOpaque)
{
    if (qop.isEmpty())
        return opaqueOnly(opaque, alwaysWriteOpaque);
    return QStringLiteral(",qop=") + quoted(qop) + QStringLiteral(",cnonce=") + quoted(opaque)
           + QStringLiteral(",nc=") + QLatin1StringView(kNonceCount) + QStringLiteral(",opaque=") + quoted(opaque);
}

QString credentialsLine(const QString &header, const QString &user, const QString &realm, const QString &nonce,
                        const QString &uri, const QString &response, const QString &qopPart)
{
    return header + QStringLiteral(": Digest username=") + quoted(user) + QStringLiteral(",realm=") + quoted(realm)
           + QStringLiteral(",nonce=") + quoted(nonce) + QStringLiteral(",uri=") + quoted(uri)
           + QStringLiteral(",response=") + quoted(response) + qopPart + QStringLiteral(",algorithm=MD5");
}

QString callAuthHeader(const QString &res)
{
    return res == QLatin1StringView("401") || res == QLatin1StringView("403") ? QStringLiteral("Authorization")
                                                                              : QStringLiteral("Proxy-Authorization");
}

// The credentials of a call request (INVITE, ACK): a challenge with qop but without
// opaque gets a client nonce of ours, kept in the call's opaque.
QString callCredentials(SipCallValues &call, const QString &method, const QString &body)
{
    ISipAccount &account = *call.Account;
    QString qopPart;
    if (call.Qop.isEmpty()) {
        qopPart = opaqueOnly(call.Opaque, false);
    } else if (!call.Opaque.isEmpty()) {
        qopPart = plainQopPart(call.Qop, call.Opaque, false);
    } else {
        call.Opaque = md(NewStrGuid());
        qopPart = QStringLiteral(",cnonce=") + quoted(call.Opaque) + QStringLiteral(",nc=")
                  + QLatin1StringView(kNonceCount) + QStringLiteral(",qop=") + quoted(call.Qop);
    }
    const QString response = AutResponse(method, call.RemoteUser, account.GetServer(), account.GetUser(), call.Realm,
                                         account.GetPassword(), call.Qop, call.Nonce, call.Opaque, body);
    return credentialsLine(callAuthHeader(call.Res), account.GetUser(), call.Realm, call.Nonce, call.RemoteURI,
                           response, qopPart);
}

QString plainCallCredentials(const SipCallValues &call, const QString &method)
{
    ISipAccount &account = *call.Account;
    const QString response = AutResponse(method, call.RemoteUser, account.GetServer(), account.GetUser(), call.Realm,
                                         account.GetPassword(), call.Qop, call.Nonce, call.Opaque, QString());
    return credentialsLine(callAuthHeader(call.Res), account.GetUser(), call.Realm, call.Nonce, call.RemoteURI,
                           response, plainQopPart(call.Qop, call.Opaque, false));
}

QString registrationAuthHeader(ISipAccount &account)
{
    return account.GetRes() == QLatin1StringView("401") ? QStringLiteral("Authorization")
                                                        : QStringLiteral("Proxy-Authorization");
}

QString registrationCredentials(ISipAccount &account, const QString &qopPart)
{
    const QString server = account.GetServer();
    const QString response = AutResponse(QStringLiteral("REGISTER"), QString(), server, account.GetUser(),
                                         account.GetRealm(), account.GetPassword(), account.GetQop(),
                                         account.GetNonce(), account.GetOpaque(), QString());
    return credentialsLine(registrationAuthHeader(account), account.GetUser(), account.GetRealm(), account.GetNonce(),
                           QStringLiteral("sip:") + server, response, qopPart);
}

void registrationHead(Datagram &d, ISipAccount &account)
{
    const QString server = account.GetServer();
    const QString display = account.GetFormattedName();
    d << QStringLiteral("REGISTER sip:%1 SIP/2.0").arg(server)
      << localVia(account) + QStringLiteral(";rport;branch=") + account.GetBranch()
      << QStringLiteral("From: %1<sip:%2@%3>;tag=%4").arg(display, account.GetUser(), server, account.GetTag())
      << QStringLiteral("To: %1<sip:%2@%3>").arg(display, account.GetUser(), server)
      << QStringLiteral("Call-ID: ") + account.GetCallID();
}

QString registerCSeq(ISipAccount &account)
{
    return QStringLiteral("CSeq: %1 REGISTER").arg(account.GetLocalSeqNum());
}

QString registerContact(ISipAccount &account)
{
    return QStringLiteral("Contact: <%1>;expires=%2;q=0.90").arg(account.GetLocalURI()).arg(account.GetExpires());
}

QString stripOneCrLf(const QString &text)
{
    return text.endsWith(QLatin1StringView("\r\n")) ? text.left(text.size() - 2) : text;
}

QString ackTarget(const TSipMessage &m)
{
    return m.Contact.isEmpty() ? QStringLiteral("sip:") + m.ToUser + QLatin1Char('@') + m.ToServer : m.Contact;
}

QString inviteRequest(const SipCallValues &call, const QList<int> &codecs, const QString &credentials)
{
    ISipAccount &account = *call.Account;
    const QString sdp = GetSdpOffer(call, codecs);
    Datagram d;
    d << QStringLiteral("INVITE %1 SIP/2.0").arg(call.RemoteURI)
      << QStringLiteral("From: %1<sip:%2@%3>;tag=%4")
             .arg(account.GetFormattedName(), account.GetUser(), account.GetServer(), call.LocalTag)
      << (call.RemoteTag.isEmpty() ? QStringLiteral("To: <%1>").arg(call.RemoteURI)
                                   : QStringLiteral("To: <%1>;tag=%2").arg(call.RemoteURI, call.RemoteTag))
      << localVia(account) + QStringLiteral(";rport;branch=") + call.Branch
      << QStringLiteral("CSeq: %1 INVITE").arg(call.LocalSeqNum) << QStringLiteral("Call-ID: ") + call.CallID
      << kAllowLine << callContact(account) << kMaxForwards;
    if (!credentials.isEmpty())
        d << credentials;
    d << "Content-Type: application/sdp" << QStringLiteral("Content-Length: %1").arg(sdp.size());
    return d.finish(sdp);
}

void callErrorHead(Datagram &d, const SipCallValues &call, const QString &status)
{
    d << QStringLiteral("SIP/2.0 ") + status;
    d.paste(call.Via);
    d << QStringLiteral("To: <%1>;tag=%2").arg(call.LocalURI, call.LocalTag)
      << QStringLiteral("From: <%1>;tag=%2").arg(call.RemoteURI, call.RemoteTag);
    d.paste(routeLines(call.RouteSet, "Record-Route: "));
    d << QStringLiteral("Call-ID: ") + call.CallID << QStringLiteral("CSeq: %1 INVITE").arg(call.RemoteSeqNum);

}

QString transferRequest(const SipCallValues &call, const QString &number, bool withCredentials)
{
    ISipAccount &account = *call.Account;
    Datagram d;
    d << QStringLiteral("REFER %1 SIP/2.0").arg(call.RemoteURI)
      << localVia(account) + QStringLiteral(";branch=") + call.Branch + QStringLiteral(";rport")
      << QStringLiteral("From: <%1>;tag=%2").arg(call.LocalURI, call.LocalTag)
      << QStringLiteral("To: <%1>;tag=%2").arg(call.RemoteURI, call.RemoteTag)
      << QStringLiteral("Call-ID: ") + call.CallID;
    if (withCredentials)
        d << plainCallCredentials(call, QStringLiteral("REFER"));
    d << QStringLiteral("Refer-To: <%1>").arg(SipUriOf(number, account.GetServer()))
      << QStringLiteral("Referred-By: <%1>").arg(call.LocalURI) << callContact(account)
      << QStringLiteral("CSeq: %1 REFER").arg(call.LocalSeqNum) << "Content-Length: 0";
    return d.finish();
}

} // namespace

QString NewStrGuid()
{
    return QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

QString GenerateBranch()
{
    return QStringLiteral("z9hG4bK") + NewStrGuid().left(10);
}

QString GenerateTag()
{
    return NewStrGuid().left(9);
}

QString md(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Md5).toHex());
}

QString AutResponse(const QString &method, const QString &number, const QString &server, const QString &user,
                    const QString &realm, const QString &password, const QString &qop, const QString &nonce,
                    const QString &opaque, const QString &body)
{
    const QString uri = number.isEmpty() ? QStringLiteral("sip:") + server : SipUriOf(number, server);
    const QString ha1 = md(user + QLatin1Char(':') + realm + QLatin1Char(':') + password);
    const QString ha2 = qop == QLatin1StringView("auth-int")
                            ? md(method + QLatin1Char(':') + uri + QLatin1Char(':') + md(body))
                            : md(method + QLatin1Char(':') + uri);
    if (qop.isEmpty())
        return md(ha1 + QLatin1Char(':') + nonce + QLatin1Char(':') + ha2);
    return md(ha1 + QLatin1Char(':') + nonce + QLatin1Char(':') + QLatin1StringView(kNonceCount) + QLatin1Char(':')
              + opaque + QLatin1Char(':') + qop + QLatin1Char(':') + ha2);
}

QString GetRegisterRequest(ISipAccount &account)
{
    AccountLock lock(account);
    Datagram d;
    registrationHead(d, account);
    d << registerCSeq(account) << registerContact(account) << kUserAgent << kAllowLine << kMaxForwards
      << QStringLiteral("Expires: %1").arg(account.GetExpires()) << "Content-Length: 0";
    return d.finish();
}

QString GetUnRegisterRequest(ISipAccount &account)
{
    AccountLock lock(account);
    Datagram d;
    registrationHead(d, account);
    d << registerCSeq(account) << "Contact: *" << kAllowLine << kMaxForwards << "Expires: 0" << "Content-Length: 0";
    return d.finish();
}

QString GetAutRegisterRequest(ISipAccount &account)
{
    AccountLock lock(account);
    const QString qop = account.GetQop();
    QString qopPart;
    if (qop.isEmpty()) {
        qopPart = opaqueOnly(account.GetOpaque(), true);
    } else if (!account.GetOpaque().isEmpty()) {
        const QString opaque = account.GetOpaque();
        qopPart = QStringLiteral(",qop=") + qop + QStringLiteral(",cnonce=") + quoted(opaque) + QStringLiteral(",nc=")
                  + QLatin1StringView(kNonceCount) + QStringLiteral(",opaque=") + quoted(opaque);
    } else {
        const QString clientNonce = md(NewStrGuid());
        account.SetOpaque(clientNonce);
        qopPart = QStringLiteral(",cnonce=") + quoted(clientNonce) + QStringLiteral(",nc=")
                  + QLatin1StringView(kNonceCount) + QStringLiteral(",qop=") + qop;
    }
    Datagram d;
    registrationHead(d, account);
    d << kUserAgent << registerCSeq(account) << registerContact(account)
      << registrationCredentials(account, qopPart) << kAllowLine << kMaxForwards
      << QStringLiteral("Expires: %1").arg(account.GetExpires()) << "Content-Length: 0";
    return d.finish();
}

QString GetAutUnRegisterRequest(ISipAccount &account)
{
    AccountLock lock(account);
    Datagram d;
    registrationHead(d, account);
    d << registerCSeq(account) << "Contact: *"
      << registrationCredentials(account, plainQopPart(account.GetQop(), account.GetOpaque(), true))
      << kMaxForwards << "Expires: 0" << "Content-Length: 0";
    return d.finish();
}

QString GetSdpOffer(const SipCallValues &call, const QList<int> &codecs)
{
    ISipAccount &account = *call.Account;
    const QString mapped = account.GetMappedLocalIP();
    QStringList numbers;
    for (int codec : codecs)
        numbers.append(QString::number(codec));
    Datagram d;
    d << "v=0" << QStringLiteral("o=- %1 %2 IN IP4 %3").arg(call.SessionID).arg(call.SessionNo).arg(mapped)
      << QStringLiteral("s=") + QLatin1StringView(kSessionName)
      << QStringLiteral("c=IN IP4 ")
             + (call.Direction == QLatin1StringView("sendonly") ? QStringLiteral("0.0.0.0") : mapped)
      << "t=0 0" << QStringLiteral("m=audio %1 RTP/AVP %2 101").arg(call.LocalRtpPort).arg(numbers.join(u' '));
    // A dynamic payload number means nothing to the peer without its rtpmap line.
    for (int codec : codecs)
        if (const QString map = RtpMapOf(codec); !map.isEmpty())
            d << QStringLiteral("a=rtpmap:%1 ").arg(codec) + map;
    d << "a=rtpmap:101 telephone-event/8000" << "a=fmtp:101 0-15" << "a=ptime:20"
      << QStringLiteral("a=") + call.Direction;
    QString text = d.finish();
    text.chop(2);   // the offer is lines only, without the blank line of a datagram
    return text;
}

QString GetInviteRequest(const SipCallValues &call, const QList<int> &codecs)
{
    return inviteRequest(call, codecs, QString());
}

QString GetAutInviteRequest(SipCallValues &call, const QList<int> &codecs)
{
    call.Credentials = callCredentials(call, QStringLiteral("INVITE"), GetSdpOffer(call, codecs));
    return inviteRequest(call, codecs, call.Credentials);
}

QString GetAckResponse(const TSipMessage &m)
{
    Datagram d;
    d << QStringLiteral("ACK %1 SIP/2.0").arg(ackTarget(m));
    d.paste(m.Via);
    d << kMaxForwards << m.FromAddr << m.ToAddr << QStringLiteral("Call-ID: ") + m.CallID
      << QStringLiteral("CSeq: %1 ACK").arg(m.CSeq) << "Content-Length: 0";
    return d.finish();
}

QString GetInviteOkAckResponse(SipCallValues &call, const TSipMessage &m)
{
    Datagram d;
    d << QStringLiteral("ACK %1 SIP/2.0").arg(ackTarget(m));
    d.paste(m.Via);
    d << kMaxForwards << m.FromAddr << m.ToAddr;
    d.paste(routeLines(call.RouteSet, "Route: "));
    d << QStringLiteral("Call-ID: ") + m.CallID << QStringLiteral("Contact: <%1>").arg(call.Account->GetLocalURI())
      << QStringLiteral("CSeq: %1 ACK").arg(m.CSeq) << callCredentials(call, QStringLiteral("ACK"), QString())
      << "Content-Length: 0";
    return d.finish();
}

QString GetByeRequest(const SipCallValues &call)
{
    Datagram d;
    d << QStringLiteral("BYE %1 SIP/2.0").arg(call.RemoteTarget)
      << localVia(*call.Account) + QStringLiteral(";rport;branch=") + call.Branch;
    d.paste(routeLines(call.RouteSet, "Route: "));
    d << QStringLiteral("To: <%1>;tag=%2").arg(call.RemoteURI, call.RemoteTag)
      << QStringLiteral("From: <%1>;tag=%2").arg(call.LocalURI, call.LocalTag)
      << QStringLiteral("Call-ID: ") + call.CallID << kMaxForwards
      << QStringLiteral("CSeq: %1 BYE").arg(call.LocalSeqNum) << "Content-Length: 0";
    return d.finish();
}

QString GetCancelRequest(const SipCallValues &call)
{
    ISipAccount &account = *call.Account;
    Datagram d;
    d << QStringLiteral("CANCEL %1 SIP/2.0").arg(call.RemoteURI);
    if (!call.Via.isEmpty())
        d.paste(call.Via);
    else
        d << localVia(account) + QStringLiteral(";branch=") + call.Branch + QStringLiteral(";rport");
    d << QStringLiteral("From: %1<%2>;tag=%3").arg(account.GetFormattedName(), call.LocalURI, call.LocalTag)
      << QStringLiteral("To: <%1>").arg(call.RemoteURI) << QStringLiteral("Call-ID: ") + call.CallID
      << QStringLiteral("CSeq: %1 CANCEL").arg(call.LocalSeqNum)
      << plainCallCredentials(call, QStringLiteral("CANCEL")) << kMaxForwards << "Content-Length: 0";
    return d.finish();
}

QString GetTransferRequest(const SipCallValues &call, const QString &number)
{
    return transferRequest(call, number, false);
}

QString GetAutTransferRequest(const SipCallValues &call, const QString &number)
{
    return transferRequest(call, number, true);
}

QString GetDtmfInfo(const SipCallValues &call, const QString &key)
{
    ISipAccount &account = *call.Account;
    const QString body = QStringLiteral("Signal= %1\r\nDuration= 160\r\n").arg(key);
    Datagram d;
    d << QStringLiteral("INFO %1 SIP/2.0").arg(call.RemoteTarget)
      << localVia(account) + QStringLiteral(";branch=") + GenerateBranch();
    d.paste(routeLines(call.RouteSet, "Record-Route: "));
    d << QStringLiteral("From: %1<%2>;tag=%3").arg(account.GetFormattedName(), call.LocalURI, call.LocalTag)
      << QStringLiteral("To: <%1>;tag=%2").arg(call.RemoteURI, call.RemoteTag)
      << QStringLiteral("Call-ID: ") + call.CallID << QStringLiteral("CSeq: %1 INFO").arg(call.LocalSeqNum)
      << kMaxForwards << callContact(account) << "Content-Type: application/dtmf-relay"
      << QStringLiteral("Content-Length: %1").arg(body.size());
    return d.finish(body);
}

QString GetTextMessageRequest(ISipAccount &account, const QString &number, const QString &text, const QString &callId)
{
    AccountLock lock(account);
    const QString body = stripOneCrLf(text);
    const QString server = account.GetServer();
    Datagram d;
    const QString target = SipUriOf(number, server);
    d << QStringLiteral("MESSAGE %1 SIP/2.0").arg(target)
      << localVia(account) + QStringLiteral(";rport;branch=") + GenerateBranch()
      << QStringLiteral("From: %1<sip:%2@%3>;tag=%4")
             .arg(account.GetFormattedName(), account.GetUser(), server, account.GetTag())
      << QStringLiteral("To: <%1>").arg(target) << QStringLiteral("Call-ID: ") + callId
      << QStringLiteral("CSeq: %1 MESSAGE").arg(account.GetLocalSeqNum())
      << QStringLiteral("Contact: <%1>").arg(account.GetLocalURI()) << kAllowLine << kMaxForwards
      << "Content-Type: text/plain" << QStringLiteral("Content-Length: %1").arg(body.size());
    return d.finish(body);
}

QString GetAutTextMessageRequest(const TSipMessage &challenge, ISipAccount &account, const QString &number)
{
    AccountLock lock(account);
    const QString body = stripOneCrLf(account.GetIMText());
    const QString server = account.GetServer();
    const QString response = AutResponse(QStringLiteral("MESSAGE"), number, server, account.GetUser(), challenge.Realm,
                                         account.GetPassword(), challenge.Qop, challenge.Nonce, challenge.Opaque,
                                         QString());
    const QString target = SipUriOf(number, server);
    Datagram d;
    d << QStringLiteral("MESSAGE %1 SIP/2.0").arg(target);
    d.paste(challenge.Via);
    d << QStringLiteral("From: %1<sip:%2@%3>;tag=%4")
             .arg(account.GetFormattedName(), account.GetUser(), server, account.GetTag())
      << QStringLiteral("To: <%1>").arg(target)
      // The challenged MESSAGE's own Call-ID, so the server sees the same transaction family.
      << QStringLiteral("Call-ID: ") + challenge.CallID;
    d.paste(challenge.RecordRoute);
    d << QStringLiteral("CSeq: %1 MESSAGE").arg(account.GetLocalSeqNum()) << kAllowLine
      << QStringLiteral("Contact: <%1>").arg(account.GetLocalURI()) << kMaxForwards
      << credentialsLine(callAuthHeader(challenge.Res), account.GetUser(), challenge.Realm, challenge.Nonce,
                         target, response,
                         plainQopPart(challenge.Qop, challenge.Opaque, false))
      << "Content-Type: text/plain" << QStringLiteral("Content-Length: %1").arg(body.size());
    return d.finish(body);
}

QString GetStatusResponse(const TSipMessage &m, const QString &status)
{
    Datagram d;
    d << QStringLiteral("SIP/2.0 ") + status;
    d.paste(m.Via);
    d << m.ToAddr << m.FromAddr;
    d.paste(m.RecordRoute);
    d << QStringLiteral("Call-ID: ") + m.CallID << QStringLiteral("CSeq: %1 %2").arg(m.CSeq, m.Method)
      << "Content-Length: 0";
    return d.finish();
}

QString GetOkResponse(const TSipMessage &m)
{
    Datagram d;
    d << "SIP/2.0 200 OK";
    d.paste(m.Via);
    d << m.FromAddr << m.ToAddr;
    d.paste(m.RecordRoute);
    d << QStringLiteral("Call-ID: ") + m.CallID << QStringLiteral("CSeq: %1 %2").arg(m.CSeq, m.Method)
      << "Content-Length: 0";
    return d.finish();
}

QString GetOptionsOkResponse(const TSipMessage &m)
{
    Datagram d;
    d << "SIP/2.0 200 OK";
    d.paste(m.Via);
    d << m.ToAddr << m.FromAddr;
    d.paste(m.RecordRoute);
    d << QStringLiteral("CSeq: %1 %2").arg(m.CSeq, m.Method) << "Accept: application/sdp" << kAllowLine
      << QStringLiteral("Call-ID: ") + m.CallID << "Content-Length: 0";
    return d.finish();
}

QString GetNotAcceptableResponse(const TSipMessage &m)
{
    Datagram d;
    d << "SIP/2.0 488 Not Acceptable Here";
    d.paste(m.Via);
    d << m.FromAddr << m.ToAddr << QStringLiteral("Call-ID: ") + m.CallID
      << QStringLiteral("CSeq: %1 %2").arg(m.CSeq, m.Method) << "Content-Length: 0";
    return d.finish();
}

QString GetInviteErrorResponse(const SipCallValues &call, const QString &status)
{
    Datagram d;
    callErrorHead(d, call, status);
    d << "Content-Length: 0";
    return d.finish();
}

QString GetRedirectResponse(const SipCallValues &call, const QString &number)
{
    Datagram d;
    callErrorHead(d, call, QStringLiteral("302 Moved Temporarily"));
    d << QStringLiteral("Contact: <%1>").arg(SipUriOf(number, call.Account->GetServer())) << kAllowLine
      << "Content-Length: 0";
    return d.finish();
}

QString GetInviteOkResponse(const SipCallValues &call)
{
    ISipAccount &account = *call.Account;
    const QString mapped = account.GetMappedLocalIP();
    Datagram sdp;
    sdp << "v=0" << QStringLiteral("o=- %1 %2 IN IP4 %3").arg(call.SessionID).arg(call.SessionNo).arg(mapped)
        << QStringLiteral("s=") + QLatin1StringView(kSessionName) << QStringLiteral("c=IN IP4 ") + mapped << "t=0 0"
        << QStringLiteral("m=audio %1 RTP/AVP %2 101").arg(call.LocalRtpPort).arg(call.Codec);
    if (const QString map = RtpMapOf(call.Codec); !map.isEmpty())
        sdp << QStringLiteral("a=rtpmap:%1 ").arg(call.Codec) + map;
    sdp << "a=rtpmap:101 telephone-event/8000" << "a=fmtp:101 0-16" << "a=sendrecv";
    QString answer = sdp.finish();
    answer.chop(2);
    Datagram d;
    d << "SIP/2.0 200 OK";
    d.paste(call.Via);
    d << call.ToLine + QStringLiteral(";tag=") + call.LocalTag << call.FromLine;
    d.paste(routeLines(call.RouteSet, "Record-Route: "));
    d << QStringLiteral("Call-ID: ") + call.CallID << QStringLiteral("CSeq: %1 INVITE").arg(call.RemoteSeqNum)
      << callContact(account) << kAllowLine << "Content-Type: application/sdp"
      << QStringLiteral("Content-Length: %1").arg(answer.size());
    return d.finish(answer);
}

std::optional<QString> NormaliseDialString(const QString &number)
{
    const QString typed = number.trimmed();
    // A name or an address ("2001@pbx.example.nl", "receptie") goes into the request as
    // typed, so it may hold only characters that cannot end or add a header or a URI part.
    static const QRegularExpression address(
        QStringLiteral("^[A-Za-z0-9+*#._~-]+(@[A-Za-z0-9.-]+(:[0-9]{1,5})?)?$"));
    if (typed.contains(u'@') || std::any_of(typed.cbegin(), typed.cend(), [](QChar c) {
            return c.unicode() < 128 && c.isLetter();
        }))
        return address.match(typed).hasMatch() ? std::optional(typed) : std::nullopt;
    static const QString separators = QStringLiteral(" -./()");
    QString out;
    for (const QChar c : typed) {
        if (separators.contains(c))
            continue;
        if (c.isDigit() && c.unicode() < 128)
            out += c;
        else if (c == u'*' || c == u'#' || (c == u'+' && out.isEmpty()))
            out += c;
        else
            return std::nullopt;
    }
    if (out.isEmpty() || out == QLatin1StringView("+"))
        return std::nullopt;
    return out;
}

QString SipUriOf(const QString &number, const QString &server)
{
    return number.contains(u'@') ? QStringLiteral("sip:") + number
                                 : QStringLiteral("sip:") + number + QLatin1Char('@') + server;
}

QString maskCredentials(const QString &text)
{
    static const QRegularExpression response(QStringLiteral("(response=\")[^\"\\r\\n]*"));
    QString masked = text;
    masked.replace(response, QStringLiteral("\\1*****"));
    return masked;
}

} // namespace softphone

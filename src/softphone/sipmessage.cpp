#include "sipmessage.h"

namespace softphone {

namespace {

using L1 = QLatin1StringView;

bool startsCI(QStringView line, L1 name)
{
    return line.startsWith(name, Qt::CaseInsensitive);
}

// The text before the first `stop` character of `set` (the whole text when none occurs).
QStringView cutAtAny(QStringView s, QStringView stops)
{
    for (qsizetype i = 0; i < s.size(); ++i)
        if (stops.contains(s[i]))
            return s.first(i);
    return s;
}

QStringView cutAt(QStringView s, QChar stop)
{
    const qsizetype i = s.indexOf(stop);
    return i < 0 ? s : s.first(i);
}

// The value of a quoted challenge parameter: the characters after `name=` and its
// opening double quote, up to the next double quote. A server that leaves the quotes
// off gets its token up to the next comma.
QStringView challengeParam(QStringView line, L1 name)
{
    const qsizetype at = line.indexOf(name);
    if (at < 0)
        return {};
    QStringView rest = line.sliced(at + name.size());
    if (rest.startsWith(u'"')) {
        rest = rest.sliced(1);
        return cutAt(rest, u'"');
    }
    return cutAt(rest, u',').trimmed();
}

struct PartyFields {
    QString &addr, &tag, &uri, &user, &server, &serverName;
};

// The From and To rules: the whole line, the tag, the URI, and user and host of the
// "sip:" URI.
void parseParty(QStringView line, const PartyFields &f)
{
    f.addr = line.toString();
    const qsizetype tagAt = line.indexOf(L1("tag="));
    if (tagAt >= 0)
        f.tag = line.sliced(tagAt + 4).left(100).toString();
    const qsizetype sipAt = line.indexOf(L1("sip:"));
    const qsizetype lt = line.indexOf(u'<');
    if (lt >= 0) {
        f.uri = cutAt(line.sliced(lt + 1), u'>').toString();
    } else if (sipAt >= 0) {
        f.uri = QStringLiteral("sip:") + cutAtAny(line.sliced(sipAt + 4), u" ;>").toString();
    }
    if (sipAt < 0)
        return;
    const QStringView afterSip = line.sliced(sipAt + 4);
    const qsizetype atSign = afterSip.indexOf(u'@');
    if (atSign < 0)
        return;
    f.user = afterSip.first(atSign).toString();
    const QStringView server = cutAtAny(afterSip.sliced(atSign + 1), u" >");
    f.server = server.toString();
    f.serverName = cutAtAny(server, u":;").toString();
}

QStringView leadingDigits(QStringView s, qsizetype max)
{
    qsizetype n = 0;
    while (n < s.size() && n < max && s[n].isDigit() && s[n].unicode() < 128)
        ++n;
    return s.first(n);
}

} // namespace

TSipMessage::TSipMessage(const QByteArray &datagram)
    : Text(QString::fromLatin1(datagram))
{
    const QStringView text(Text);
    QStringList offered;
    qsizetype lineCount = 0;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        parseLine(text.sliced(pos, end - pos), lineCount == 0, offered);
        ++lineCount;
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
            ++end;
        pos = end + 1;
    }
    if (lineCount >= 2) {
        const qsizetype blank = text.indexOf(L1("\r\n\r\n"));
        if (blank >= 0)
            Sdp = text.sliced(blank + 4).toString();
    }
    for (const QString &word : offered) {
        if (word == L1("101"))
            continue;
        bool ok = false;
        const int value = word.toInt(&ok);
        if (ok)
            FRtpMaps.append(value);
    }
    if (FRouteSet) {
        for (const QString &entry : *FRouteSet)
            RecordRoute += QStringLiteral("Record-Route: ") + entry + QStringLiteral("\r\n");
    }
}

QString TSipMessage::GetRouteSet(int index) const
{
    if (!FRouteSet || index < 0 || index >= FRouteSet->size())
        return {};
    return FRouteSet->at(index);
}

void TSipMessage::parseStartLine(QStringView line)
{
    const qsizetype blank = line.indexOf(u' ');
    const qsizetype version = line.indexOf(L1("SIP/2.0"));
    if (blank >= 0 && version > blank)
        RequestURI = line.sliced(blank, version - blank).trimmed().toString();
    if (line.startsWith(L1("INVITE ")) || line.startsWith(L1("MESSAGE "))) {
        QStringView uri(RequestURI);
        const qsizetype scheme = uri.indexOf(L1("sip:"));
        if (scheme >= 0)
            uri = uri.sliced(scheme + 4);
        const qsizetype at = uri.indexOf(u'@');
        if (at >= 0)
            InviteUser = uri.first(at).trimmed().toString();
    }
}

void TSipMessage::parseLine(QStringView line, bool firstLine, QStringList &offered)
{
    if (firstLine)
        parseStartLine(line);
    if (line.isEmpty())
        return;

    if (startsCI(line, L1("SIP/2.0"))) {
        Res += line.mid(8, 3).toString();
    } else if (startsCI(line, L1("Call-ID:")) || startsCI(line, L1("i:"))) {
        const qsizetype colon = line.indexOf(u':');
        CallID = line.sliced(colon + 1).trimmed().left(100).toString();
    } else if (startsCI(line, L1("CSeq:"))) {
        const qsizetype lastBlank = line.lastIndexOf(u' ');
        Method = lastBlank >= 0 ? line.sliced(lastBlank + 1).toString() : QString();
        QStringView rest = line.sliced(5);
        while (!rest.isEmpty() && rest.front() == u' ')
            rest = rest.sliced(1);
        CSeq = cutAt(rest, u' ').trimmed().toString();
    } else if (startsCI(line, L1("From:")) || startsCI(line, L1("f:"))) {
        parseParty(line, {FromAddr, FromTag, FromURI, FromUser, FromServer, FromServerName});
    } else if (startsCI(line, L1("To:")) || startsCI(line, L1("t:"))) {
        parseParty(line, {ToAddr, ToTag, ToURI, ToUser, ToServer, ToServerName});
    } else if (startsCI(line, L1("Via:")) || startsCI(line, L1("v:"))) {
        Via.append(line);
        Via.append(QLatin1StringView("\r\n"));
        const qsizetype rport = Via.indexOf(L1("rport="));
        if (rport >= 0)
            RPort = leadingDigits(QStringView(Via).sliced(rport + 6), Via.size()).toString();
        if (ViaAddress.isEmpty()) {
            const qsizetype udp = line.indexOf(L1("/UDP"));
            if (udp < 0) {
                ViaAddress = line.toString();
            } else {
                QStringView address = cutAt(line.sliced(udp + 4).trimmed(), u';').trimmed();
                ViaPort = QStringLiteral("5060");
                const qsizetype colon = address.indexOf(u':');
                if (colon >= 0) {
                    ViaPort = address.sliced(colon + 1).toString();
                    address = address.first(colon);
                }
                ViaAddress = address.toString();
            }
        }
    } else if (startsCI(line, L1("m:")) || startsCI(line, L1("Contact:"))) {
        QStringView value = line.sliced(line.indexOf(u':') + 1).trimmed();
        const qsizetype lt = value.indexOf(u'<');
        if (lt >= 0)
            value = value.sliced(lt + 1);
        value = cutAt(cutAt(value, u'>'), u';');
        Contact = value.toString();
        const qsizetype at = value.indexOf(u'@');
        if (at >= 0) {
            QStringView server = value.sliced(at + 1);
            const qsizetype colon = server.indexOf(u':');
            if (colon >= 0) {
                ContactPort = server.sliced(colon + 1).left(15).toString();
                server = server.first(colon);
            }
            ContactServer = server.toString();
        }
    } else if (startsCI(line, L1("Record-Route:"))) {
        if (!FRouteSet)
            FRouteSet.emplace();
        for (QStringView part : line.sliced(13).split(u','))
            FRouteSet->append(part.trimmed().toString());
    } else if (line.startsWith(L1("c="))) {
        const qsizetype ip4 = line.indexOf(L1("IP4"));
        if (ip4 >= 0)
            RtpAddress = line.mid(ip4 + 4, 20).trimmed().toString();
    } else if (startsCI(line, L1("Signal="))) {
        Signal = line.sliced(7).trimmed().toString();
    } else if (line.startsWith(L1("m=audio"))) {
        RtpPort += leadingDigits(line.sliced(7).trimmed(), 10).toString();
        const qsizetype avp = line.indexOf(L1("RTP/AVP"));
        if (avp >= 0) {
            for (QStringView word : line.sliced(avp + 7).trimmed().split(u' ', Qt::SkipEmptyParts))
                offered.append(word.toString());
        }
    } else if (startsCI(line, L1("WWW-Authenticate:")) || startsCI(line, L1("Proxy-Authenticate:"))) {
        Nonce += challengeParam(line, L1("nonce="));
        Realm += challengeParam(line, L1("realm="));
        Opaque += challengeParam(line, L1("opaque="));
        Qop += challengeParam(line, L1("qop="));
        if (Qop == L1("auth,auth-int"))
            Qop = QStringLiteral("auth-int");
    }
}

} // namespace softphone

#include "sipmessage.h"

#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace softphone {

namespace {

// Header names are ASCII and written here in lower case; a Latin-1 character outside
// ASCII never folds onto one of their letters, so an ASCII fold gives the same answer as
// a full case-insensitive comparison.
template <std::size_t N> bool startsCI(QStringView line, const char (&lowerName)[N])
{
    constexpr qsizetype n = qsizetype(N) - 1;
    if (line.size() < n)
        return false;
    const char16_t *d = line.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = d[i];
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        if (c != char16_t(lowerName[i]))
            return false;
    }
    return true;
}

template <std::size_t N> bool equalsCI(QStringView word, const char (&lowerName)[N])
{
    return word.size() == qsizetype(N) - 1 && startsCI(word, lowerName);
}

template <std::size_t N> bool startsCS(QStringView line, const char (&name)[N])
{
    constexpr qsizetype n = qsizetype(N) - 1;
    if (line.size() < n)
        return false;
    for (qsizetype i = 0; i < n; ++i)
        if (line.utf16()[i] != char16_t(name[i]))
            return false;
    return true;
}

// Lines are short: a plain loop beats the library's vectorised search, whose set-up
// costs more than the scan itself.
qsizetype indexOfChar(QStringView s, char16_t c, qsizetype from = 0)
{
    const char16_t *d = s.utf16();
    for (qsizetype i = from; i < s.size(); ++i)
        if (d[i] == c)
            return i;
    return -1;
}

// The first occurrence of a short needle: a scan for its first character, then a
// compare. Cheaper on these short lines than the general search, which prepares tables.
qsizetype find(QStringView hay, QStringView needle)
{
    const char16_t *h = hay.utf16();
    const char16_t *n = needle.utf16();
    const qsizetype last = hay.size() - needle.size();
    for (qsizetype at = 0; at <= last; ++at) {
        if (h[at] != n[0])
            continue;
        qsizetype i = 1;
        while (i < needle.size() && h[at + i] == n[i])
            ++i;
        if (i == needle.size())
            return at;
    }
    return -1;
}

// The text before the first `stop` character of `set` (the whole text when none occurs).
QStringView cutAtAny(QStringView s, QStringView stops)
{
    const char16_t *d = s.utf16();
    const char16_t *stop = stops.utf16();
    for (qsizetype i = 0; i < s.size(); ++i)
        for (qsizetype k = 0; k < stops.size(); ++k)
            if (d[i] == stop[k])
                return s.first(i);
    return s;
}

QStringView cutAt(QStringView s, char16_t stop)
{
    const qsizetype i = indexOfChar(s, stop);
    return i < 0 ? s : s.first(i);
}

} // namespace

struct TSipMessage::PartyFields {
    SipText &addr, &tag, &uri, &user, &server, &serverName;
};

// The From and To rules: the whole line, the tag, the URI, and user and host of the
// "sip:" URI.
void TSipMessage::parseParty(QStringView line, const PartyFields &f)
{
    f.addr.set(line);
    // One pass finds the first "tag=", "sip:" and "<" of the line.
    qsizetype tagAt = -1, sipAt = -1, lt = -1;
    const char16_t *d = line.utf16();
    const qsizetype n = line.size();
    const auto look = [&](qsizetype i) {
        const char16_t c = d[i];
        if (c == u'<') {
            if (lt < 0)
                lt = i;
        } else if (c == u't') {
            if (tagAt < 0 && i + 4 <= n && d[i + 1] == u'a' && d[i + 2] == u'g' && d[i + 3] == u'=')
                tagAt = i;
        } else if (c == u's') {
            if (sipAt < 0 && i + 4 <= n && d[i + 1] == u'i' && d[i + 2] == u'p' && d[i + 3] == u':')
                sipAt = i;
        }
    };
    const auto done = [&] { return tagAt >= 0 && sipAt >= 0 && lt >= 0; };
    qsizetype i = 0;
#ifdef __SSE2__
    // Eight characters at a time, looking closer only at a '<', 't' or 's'.
    const __m128i less = _mm_set1_epi16(short(u'<'));
    const __m128i tee = _mm_set1_epi16(short(u't'));
    const __m128i ess = _mm_set1_epi16(short(u's'));
    for (; i + 8 <= n && !done(); i += 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i));
        const __m128i hit = _mm_or_si128(_mm_cmpeq_epi16(x, less),
                                         _mm_or_si128(_mm_cmpeq_epi16(x, tee), _mm_cmpeq_epi16(x, ess)));
        // Two mask bits a character; keep the lower one.
        for (unsigned mask = unsigned(_mm_movemask_epi8(hit)) & 0x5555u; mask != 0 && !done(); mask &= mask - 1)
            look(i + (std::countr_zero(mask) >> 1));
    }
#endif
    for (; i < n && !done(); ++i)
        look(i);
    if (tagAt >= 0)
        f.tag.set(line.sliced(tagAt + 4).left(100));
    if (lt >= 0) {
        f.uri.set(cutAt(line.sliced(lt + 1), u'>'));
    } else if (sipAt >= 0) {
        // "sip:" and the host after it, which the line holds in one piece.
        f.uri.set(line.sliced(sipAt, 4 + cutAtAny(line.sliced(sipAt + 4), u" ;>").size()));
    }
    if (sipAt < 0)
        return;
    const QStringView afterSip = line.sliced(sipAt + 4);
    const qsizetype atSign = indexOfChar(afterSip, u'@');
    if (atSign < 0)
        return;
    f.user.set(afterSip.first(atSign));
    const QStringView server = cutAtAny(afterSip.sliced(atSign + 1), u" >");
    f.server.set(server);
    f.serverName.set(cutAtAny(server, u":;"));
}

namespace {

QStringView leadingDigits(QStringView s, qsizetype max)
{
    qsizetype n = 0;
    while (n < s.size() && n < max && s[n].isDigit() && s[n].unicode() < 128)
        ++n;
    return s.first(n);
}

// The next CR or LF at or after `pos` in the datagram's bytes (`size` when none): sixteen
// bytes at a time where the processor compares that many at once, then eight at a time,
// where a byte equal to CR or LF shows as a zero byte after the exclusive or, and the
// lowest flagged byte is always a true one.
qsizetype nextLineBreak(const char *d, qsizetype pos, qsizetype size)
{
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; pos + 16 <= size; pos += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + pos));
        const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, cr), _mm_cmpeq_epi8(x, lf)));
        if (found)
            return pos + std::countr_zero(unsigned(found));
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        constexpr quint64 ones = 0x0101010101010101ULL;
        constexpr quint64 highs = 0x8080808080808080ULL;
        for (; pos + 8 <= size; pos += 8) {
            quint64 x;
            std::memcpy(&x, d + pos, 8);
            const quint64 cr = x ^ (ones * '\r');
            const quint64 lf = x ^ (ones * '\n');
            const quint64 found = ((cr - ones) & ~cr & highs) | ((lf - ones) & ~lf & highs);
            if (found)
                return pos + (std::countr_zero(found) >> 3);
        }
    }
    while (pos < size && d[pos] != '\r' && d[pos] != '\n')
        ++pos;
    return pos;
}

} // namespace

TSipMessage::TSipMessage(const QByteArray &datagram)
{
    Text.set(QString::fromLatin1(datagram));
    const QStringView text = Text.view();
    qsizetype lineCount = 0;
    const qsizetype size = text.size();
    const char16_t *data = text.utf16();
    const char *bytes = datagram.constData();
    qsizetype pos = 0;
    // Every CR LF pair of the text ends a line, so the first CR LF CR LF is a line ended
    // by CR LF followed by an empty line ended by CR LF.
    qsizetype bodyStart = -1;
    bool previousEndedByCrLf = false;
    while (pos < size) {
        const qsizetype end = nextLineBreak(bytes, pos, size);
        parseLine(text.sliced(pos, end - pos), lineCount == 0);
        ++lineCount;
        const bool crLf = end + 1 < size && data[end] == u'\r' && data[end + 1] == u'\n';
        if (bodyStart < 0 && crLf && previousEndedByCrLf && end == pos)
            bodyStart = end + 2;
        previousEndedByCrLf = crLf;
        pos = end + (crLf ? 2 : 1);
    }
    if (lineCount >= 2 && bodyStart >= 0)
        Sdp.set(text.sliced(bodyStart));
    if (!m_routeSet.isEmpty()) {
        qsizetype length = 0;
        for (const QStringView entry : m_routeSet)
            length += entry.size() + 16;
        QString lines;
        lines.reserve(length);
        for (const QStringView entry : m_routeSet) {
            lines += QLatin1StringView("Record-Route: ");
            lines += entry;
            lines += QLatin1StringView("\r\n");
        }
        RecordRoute.set(lines);
    }
}

bool TSipMessage::followedByCrLf(QStringView line) const
{
    const QStringView text = Text.view();
    const qsizetype end = line.data() - text.data() + line.size();
    return end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n';
}

QString TSipMessage::GetRouteSet(int index) const
{
    if (index < 0 || index >= m_routeSet.size())
        return {};
    return m_routeSet.at(index).toString();
}

void TSipMessage::parseStartLine(QStringView line)
{
    const qsizetype blank = indexOfChar(line, u' ');
    const qsizetype version = find(line, QStringView(u"SIP/2.0"));
    if (blank >= 0 && version > blank)
        RequestURI.set(line.sliced(blank, version - blank).trimmed());
    if (startsCS(line, "INVITE ") || startsCS(line, "MESSAGE ")) {
        QStringView uri = RequestURI.view();
        const qsizetype scheme = find(uri, QStringView(u"sip:"));
        if (scheme >= 0)
            uri = uri.sliced(scheme + 4);
        const qsizetype at = indexOfChar(uri, u'@');
        if (at >= 0)
            InviteUser.set(uri.first(at).trimmed());
    }
}

void TSipMessage::parseLine(QStringView line, bool firstLine)
{
    if (firstLine)
        parseStartLine(line);
    if (line.isEmpty())
        return;
    // The names are tested in a fixed order and the first match decides; names with
    // different first letters never compete, so the letter picks the group to test.
    char16_t first = line.front().unicode();
    if (first >= u'A' && first <= u'Z')
        first = char16_t(first + 32);
    switch (first) {
    case u's':
        if (startsCI(line, "sip/2.0"))
            Res.append(line.mid(8, 3));
        else if (startsCI(line, "signal="))
            Signal.set(line.sliced(7).trimmed());
        break;
    case u'c':
        if (startsCI(line, "call-id:"))
            parseCallId(line);
        else if (startsCI(line, "cseq:"))
            parseCSeq(line);
        else if (startsCI(line, "contact:"))
            parseContact(line);
        else if (startsCS(line, "c="))
            parseConnection(line);
        break;
    case u'i':
        if (startsCI(line, "i:"))
            parseCallId(line);
        break;
    case u'f':
        if (startsCI(line, "from:") || startsCI(line, "f:"))
            parseParty(line, {FromAddr, FromTag, FromURI, FromUser, FromServer, FromServerName});
        break;
    case u't':
        if (startsCI(line, "to:") || startsCI(line, "t:"))
            parseParty(line, {ToAddr, ToTag, ToURI, ToUser, ToServer, ToServerName});
        break;
    case u'v':
        if (startsCI(line, "via:") || startsCI(line, "v:"))
            parseVia(line);
        break;
    case u'm':
        if (startsCI(line, "m:"))
            parseContact(line);
        else if (startsCS(line, "m=audio"))
            parseMedia(line);
        break;
    case u'r':
        if (startsCI(line, "record-route:"))
            parseRecordRoute(line);
        break;
    case u'w':
        if (startsCI(line, "www-authenticate:"))
            parseChallenge(line);
        break;
    case u'p':
        if (startsCI(line, "proxy-authenticate:"))
            parseChallenge(line);
        break;
    default:
        break;
    }
}

void TSipMessage::parseCallId(QStringView line)
{
    CallID.set(line.sliced(indexOfChar(line, u':') + 1).trimmed().left(100));
}

void TSipMessage::parseCSeq(QStringView line)
{
    const qsizetype lastBlank = line.lastIndexOf(u' ');
    Method.set(lastBlank >= 0 ? line.sliced(lastBlank + 1) : QStringView());
    QStringView rest = line.sliced(5);
    while (!rest.isEmpty() && rest.front() == u' ')
        rest = rest.sliced(1);
    CSeq.set(cutAt(rest, u' ').trimmed());
}

void TSipMessage::parseVia(QStringView line)
{
    // Each line with its CR LF: taken from the text when the line ends so, which keeps
    // Via lines that follow each other one view.
    if (followedByCrLf(line)) {
        Via.append(QStringView(line.data(), line.size() + 2));
    } else {
        Via.append(line);
        Via.append(u"\r\n");
    }
    // The first "rport=" of all the Via lines counts: each line is searched once.
    if (!m_rportFound) {
        const qsizetype rport = find(line, QStringView(u"rport="));
        if (rport >= 0) {
            m_rportFound = true;
            RPort.set(leadingDigits(line.sliced(rport + 6), line.size()));
        }
    }
    if (!ViaAddress.isEmpty())
        return;
    const qsizetype udp = find(line, QStringView(u"/UDP"));
    if (udp < 0) {
        ViaAddress.set(line);
        return;
    }
    QStringView address = cutAt(line.sliced(udp + 4).trimmed(), u';').trimmed();
    const qsizetype colon = indexOfChar(address, u':');
    if (colon >= 0) {
        ViaPort.set(address.sliced(colon + 1));
        address = address.first(colon);
    } else {
        ViaPort.set(QStringLiteral("5060"));
    }
    ViaAddress.set(address);
}

void TSipMessage::parseContact(QStringView line)
{
    QStringView value = line.sliced(indexOfChar(line, u':') + 1).trimmed();
    const qsizetype lt = indexOfChar(value, u'<');
    if (lt >= 0)
        value = value.sliced(lt + 1);
    value = cutAt(cutAt(value, u'>'), u';');
    Contact.set(value);
    const qsizetype at = indexOfChar(value, u'@');
    if (at < 0)
        return;
    QStringView server = value.sliced(at + 1);
    const qsizetype colon = indexOfChar(server, u':');
    if (colon >= 0) {
        ContactPort.set(server.sliced(colon + 1).left(15));
        server = server.first(colon);
    }
    ContactServer.set(server);
}

void TSipMessage::parseRecordRoute(QStringView line)
{
    QStringView rest = line.sliced(13);
    for (;;) {
        const qsizetype comma = indexOfChar(rest, u',');
        m_routeSet.append((comma < 0 ? rest : rest.first(comma)).trimmed());
        if (comma < 0)
            break;
        rest = rest.sliced(comma + 1);
    }
}

void TSipMessage::parseConnection(QStringView line)
{
    const qsizetype ip4 = find(line, QStringView(u"IP4"));
    if (ip4 >= 0)
        RtpAddress.set(line.mid(ip4 + 4, 20).trimmed());
}

void TSipMessage::parseMedia(QStringView line)
{
    RtpPort.append(leadingDigits(line.sliced(7).trimmed(), 10));
    const qsizetype avp = find(line, QStringView(u"RTP/AVP"));
    if (avp < 0)
        return;
    // The offered payloads, in order, without telephone events and words that are no
    // number.
    QStringView rest = line.sliced(avp + 7);
    while (!rest.isEmpty()) {
        qsizetype blank = indexOfChar(rest, u' ');
        if (blank < 0)
            blank = rest.size();
        const QStringView word = rest.first(blank).trimmed();
        rest = rest.sliced(qMin(blank + 1, rest.size()));
        if (word.isEmpty() || word == QStringView(u"101"))
            continue;
        bool ok = false;
        const int value = word.toInt(&ok);
        if (ok)
            FRtpMaps.append(value);
    }
}

void TSipMessage::parseChallenge(QStringView line)
{
    // One pass over the parameters after the scheme: a name, "=", and a value in double
    // quotes (up to the next double quote) or a token (up to the next comma). A value cut
    // off by the end of the line ends there.
    QStringView rest = line.sliced(indexOfChar(line, u':') + 1).trimmed();
    const qsizetype blank = indexOfChar(rest, u' ');
    const qsizetype equals = indexOfChar(rest, u'=');
    if (blank >= 0 && (equals < 0 || blank < equals))
        rest = rest.sliced(blank + 1);
    while (!rest.isEmpty()) {
        while (!rest.isEmpty() && (rest.front() == u' ' || rest.front() == u',' || rest.front() == u'\t'))
            rest = rest.sliced(1);
        const qsizetype eq = indexOfChar(rest, u'=');
        if (eq < 0)
            break;
        const QStringView name = rest.first(eq).trimmed();
        rest = rest.sliced(eq + 1);
        QStringView value;
        if (rest.startsWith(u'"')) {
            value = cutAt(rest.sliced(1), u'"');
            rest = rest.sliced(qMin(rest.size(), value.size() + 2));
        } else {
            value = cutAt(rest, u',');
            rest = rest.sliced(value.size());
            value = value.trimmed();
        }
        if (equalsCI(name, "nonce"))
            Nonce.append(value);
        else if (equalsCI(name, "realm"))
            Realm.append(value);
        else if (equalsCI(name, "opaque"))
            Opaque.append(value);
        else if (equalsCI(name, "qop"))
            Qop.append(value);
    }
    if (Qop == QLatin1StringView("auth,auth-int"))
        Qop.set(QStringLiteral("auth-int"));
}

void SipText::append(QStringView piece)
{
    if (piece.isEmpty())
        return;
    if (m_view.isEmpty()) {
        set(piece);
    } else if (!m_own && m_view.data() + m_view.size() == piece.data()) {
        m_view = QStringView(m_view.data(), m_view.size() + piece.size());
    } else {
        if (!m_own)
            m_own = m_view.toString();
        m_own->append(piece);
        m_view = *m_own;
    }
}

} // namespace softphone

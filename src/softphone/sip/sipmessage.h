#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <optional>
#include <utility>

namespace softphone {

class TSipMessage;

// One parsed value of a received message. Most values are a stretch of the message's own
// text and stay a view into it, so parsing allocates nothing for them; a value put
// together from several pieces (two Via lines apart, a repeated parameter, the route
// lines) holds its own string. Reading costs nothing until a QString is asked for.
//
// A view is valid only while its message lives. So that no view outlives it unseen, a
// value can be neither copied nor moved out of its message (`auto v = m.CallID;` does not
// compile), and the message itself can be neither copied nor moved. Whoever keeps a value
// converts it to QString: `QString id = m.CallID;`.
class SipText final {
public:
    SipText() = default;
    SipText(const SipText &) = delete;
    SipText &operator=(const SipText &) = delete;

    QString toString() const { return m_own ? *m_own : m_view.toString(); }
    operator QString() const { return toString(); }
    QStringView view() const noexcept { return m_view; }

    bool isEmpty() const noexcept { return m_view.isEmpty(); }
    qsizetype size() const noexcept { return m_view.size(); }
    int toInt(bool *ok = nullptr, int base = 10) const { return m_view.toInt(ok, base); }

    bool startsWith(QStringView s, Qt::CaseSensitivity cs = Qt::CaseSensitive) const noexcept
    {
        return m_view.startsWith(s, cs);
    }
    bool startsWith(QLatin1StringView s, Qt::CaseSensitivity cs = Qt::CaseSensitive) const noexcept
    {
        return m_view.startsWith(s, cs);
    }
    bool startsWith(QChar c, Qt::CaseSensitivity cs = Qt::CaseSensitive) const noexcept
    {
        return m_view.startsWith(c, cs);
    }

    // The reversed forms (QString == SipText) and != follow from these.
    friend bool operator==(const SipText &a, QStringView b) noexcept { return a.m_view == b; }
    friend bool operator==(const SipText &a, const QString &b) noexcept { return a.m_view == QStringView(b); }
    friend bool operator==(const SipText &a, QLatin1StringView b) noexcept { return a.m_view == b; }
    // A narrow literal reads as UTF-8, as QString compares it.
    friend bool operator==(const SipText &a, const char *b) noexcept
    {
        return QAnyStringView::equal(a.m_view, QUtf8StringView(b));
    }

    friend QString operator+(const QString &a, const SipText &b)
    {
        QString s;
        s.reserve(a.size() + b.size());
        s.append(a);
        s.append(b.m_view);
        return s;
    }
    friend QString operator+(QString &&a, const SipText &b) { return std::move(a.append(b.m_view)); }
    friend QString operator+(const SipText &a, const QString &b)
    {
        QString s;
        s.reserve(a.size() + b.size());
        s.append(a.m_view);
        s.append(b);
        return s;
    }

private:
    friend class TSipMessage;

    // A value seen again replaces the earlier one.
    void set(QStringView v)
    {
        m_own.reset();
        m_view = v;
    }
    // A string of its own, such as the default port (a literal, so no allocation).
    void set(QString own)
    {
        m_own = std::move(own);
        m_view = *m_own;
    }
    // A value seen again is added to the earlier one. A piece that follows the current
    // view in the text only widens the view; anything else makes the value own its string.
    void append(QStringView piece);

    QStringView m_view;
    std::optional<QString> m_own; // empty while the value is a view into the message's text
};

// One received datagram, parsed in a single pass over its lines into flat text fields.
// The parser never rejects input: whatever it does not recognise stays empty, so a
// STUN answer or a keep-alive comes out with an empty Method and Res.
// The header lines FromAddr, ToAddr and Via are kept whole because the answer builders
// paste them back unchanged.
// The other fields are views into Text (see SipText), which never changes after parsing;
// that is why a message is neither copied nor moved.
class TSipMessage final {
public:
    // `datagram` holds one character per byte (the single-byte code page, Latin-1).
    explicit TSipMessage(const QByteArray &datagram);
    TSipMessage(const TSipMessage &) = delete;
    TSipMessage &operator=(const TSipMessage &) = delete;

    int GetRtpMapCount() const { return int(FRtpMaps.size()); }
    int GetRtpMap(int index) const { return index >= 0 && index < FRtpMaps.size() ? FRtpMaps[index] : 0; }
    int RouteSetCount() const { return int(m_routeSet.size()); }
    QString GetRouteSet(int index) const;
    bool HasRouteSet() const { return !m_routeSet.isEmpty(); }

    // The whole datagram; no one changes it after parsing, as SipText has no public setter.
    SipText Text;
    // The offered payload numbers, in order; a few, so kept inside the message.
    QVarLengthArray<int, 8> FRtpMaps;
    SipText Signal;
    SipText Sdp;
    SipText CallID;
    SipText ViaAddress;
    SipText RequestURI;
    SipText InviteUser;
    SipText ToURI;
    SipText FromURI;
    SipText ViaPort;
    SipText RPort;
    SipText Nonce;
    SipText Res;
    SipText Realm;
    SipText Opaque;
    SipText Qop;
    SipText Method;
    SipText FromAddr;
    SipText ToAddr;
    SipText Via;
    SipText Contact;
    SipText CSeq;
    SipText FromTag;
    SipText ToTag;
    SipText RtpAddress;
    SipText RtpPort;
    SipText ContactServer;
    SipText ContactPort;
    SipText ToUser;
    SipText ToServer;
    SipText ToServerName;
    SipText FromServerName;
    SipText FromUser;
    SipText FromServer;
    SipText RecordRoute;

private:
    // Each Record-Route entry, trimmed, in the order received; a route set is present
    // when at least one Record-Route line came (every such line gives an entry).
    QVarLengthArray<QStringView, 4> m_routeSet;
    bool m_rportFound = false;

    struct PartyFields;

    bool followedByCrLf(QStringView line) const;
    static void parseParty(QStringView line, const PartyFields &f);
    void parseLine(QStringView line, bool firstLine);
    void parseStartLine(QStringView line);
    void parseCallId(QStringView line);
    void parseCSeq(QStringView line);
    void parseVia(QStringView line);
    void parseContact(QStringView line);
    void parseRecordRoute(QStringView line);
    void parseConnection(QStringView line);
    void parseMedia(QStringView line);
    void parseChallenge(QStringView line);
};

} // namespace softphone

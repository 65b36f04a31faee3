#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace softphone {

// One received datagram, parsed in a single pass over its lines into flat text fields.
// The parser never rejects input: whatever it does not recognise stays empty, so a
// STUN answer or a keep-alive comes out with an empty Method and Res.
// The header lines FromAddr, ToAddr and Via are kept whole because the answer builders
// paste them back unchanged.
class TSipMessage final {
public:
    // `datagram` holds one character per byte (the single-byte code page, Latin-1).
    explicit TSipMessage(const QByteArray &datagram);

    int GetRtpMapCount() const { return int(FRtpMaps.size()); }
    int GetRtpMap(int index) const { return index >= 0 && index < FRtpMaps.size() ? FRtpMaps[index] : 0; }
    int RouteSetCount() const { return FRouteSet ? int(FRouteSet->size()) : 0; }
    QString GetRouteSet(int index) const;
    bool HasRouteSet() const { return FRouteSet.has_value(); }

    QList<int> FRtpMaps;
    std::optional<QStringList> FRouteSet;
    QString Signal;
    QString Sdp;
    QString CallID;
    QString Text;
    QString ViaAddress;
    QString RequestURI;
    QString InviteUser;
    QString ToURI;
    QString FromURI;
    QString ViaPort;
    QString RPort;
    QString Nonce;
    QString Res;
    QString Realm;
    QString Opaque;
    QString Qop;
    QString Method;
    QString FromAddr;
    QString ToAddr;
    QString Via;
    QString Contact;
    QString CSeq;
    QString FromTag;
    QString ToTag;
    QString RtpAddress;
    QString RtpPort;
    QString ContactServer;
    QString ContactPort;
    QString ToUser;
    QString ToServer;
    QString ToServerName;
    QString FromServerName;
    QString FromUser;
    QString FromServer;
    QString RecordRoute;

private:
    bool m_rportFound = false;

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

#pragma once

// The messenger service's packets: STX, a text envelope with the tags V2 and GRP (the payload,
// hex encoded), ETX and one trailer character. Only QtCore, so the fuzzer builds it alone.
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace vehiclecomm {

// The text between the first "<tag>" and the first "</tag>"; empty when either is missing.
QString ReadXMLTag(const QString &text, const QString &tag);

// Two hexadecimal digits per character; a final single digit gives that digit's value.
// Nothing when a pair is not hexadecimal: the caller skips that one packet.
std::optional<QString> HexToAsc(const QString &hex);

// A packet whose envelope held V2 and a valid GRP: the decoded payload and its status.
struct MessengerPacket {
    int status = 0;
    QString payload;
};

// The packet text (STX and ETX already removed) decoded; nothing for a packet to ignore.
std::optional<MessengerPacket> decodeMessengerPacket(const QString &packet);

// The reception buffer. Complete packets are cut from its front in arrival order; a partial
// packet waits for the next read. The buffer is capped: a service that never sends an ETX
// cannot make it grow without bound.
class MessengerFraming {
public:
    static constexpr qsizetype kMaxBuffer = 256 * 1024;

    // Appends received bytes (one character per byte) and returns the complete packets,
    // STX and ETX removed, in order.
    QList<QString> feed(const QByteArray &data);
    const QString &buffer() const { return m_buffer; }

private:
    QString m_buffer;
};

} // namespace vehiclecomm

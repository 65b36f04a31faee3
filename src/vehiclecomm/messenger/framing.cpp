#include "framing.h"

namespace vehiclecomm {

namespace {
constexpr QChar kStx(2);
constexpr QChar kEtx(3);

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}
} // namespace

QString ReadXMLTag(const QString &text, const QString &tag)
{
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString close = QLatin1String("</") + tag + QLatin1Char('>');
    const qsizetype start = text.indexOf(open);
    const qsizetype end = text.indexOf(close);
    if (start < 0 || end < 0)
        return {};
    const qsizetype from = start + open.size();
    return end > from ? text.mid(from, end - from) : QString();
}

std::optional<QString> HexToAsc(const QString &hex)
{
    QString out;
    out.reserve(hex.size() / 2 + 1);
    qsizetype i = 0;
    for (; i + 1 < hex.size(); i += 2) {
        const int hi = hexDigit(hex.at(i));
        const int lo = hexDigit(hex.at(i + 1));
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out.append(QChar(hi * 16 + lo));
    }
    if (i < hex.size()) {
        const int last = hexDigit(hex.at(i));
        if (last < 0)
            return std::nullopt;
        out.append(QChar(last));
    }
    return out;
}

std::optional<MessengerPacket> decodeMessengerPacket(const QString &packet)
{
    if (packet.isEmpty() || ReadXMLTag(packet, QStringLiteral("V2")).isEmpty())
        return std::nullopt;
    const QString grp = ReadXMLTag(packet, QStringLiteral("GRP"));
    if (grp.isEmpty())
        return std::nullopt;
    const std::optional<QString> payload = HexToAsc(grp);
    if (!payload)
        return std::nullopt;
    bool ok = false;
    const int status = ReadXMLTag(*payload, QStringLiteral("Status")).trimmed().toInt(&ok);
    return MessengerPacket{ok ? status : 0, *payload};
}

QList<QString> MessengerFraming::feed(const QByteArray &data)
{
    m_buffer += QString::fromLatin1(data);
    QList<QString> packets;
    qsizetype consumed = 0;
    while (true) {
        const qsizetype etx = m_buffer.indexOf(kEtx, consumed);
        if (etx < 0 || m_buffer.indexOf(kStx, consumed) < 0)
            break;
        // The packet takes the one trailer character after its ETX with it.
        const qsizetype end = qMin(etx + 2, m_buffer.size());
        QString packet = m_buffer.mid(consumed, end - consumed);
        packet.remove(kStx);
        packet.remove(kEtx);
        packets.append(packet);
        consumed = end;
    }
    m_buffer.remove(0, consumed);
    if (m_buffer.size() > kMaxBuffer) {
        // No ETX in sight: keep only the last packet begun, when it still fits.
        const qsizetype stx = m_buffer.lastIndexOf(kStx);
        if (stx >= 0 && m_buffer.size() - stx <= kMaxBuffer)
            m_buffer.remove(0, stx);
        else
            m_buffer.clear();
    }
    return packets;
}

} // namespace vehiclecomm

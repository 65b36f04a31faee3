#include "rtppacket.h"

#include "codecs.h"

#include <algorithm>

namespace softphone {

bool ParseRtpPacket(const uint8_t *bytes, int size, RtpPacketInfo &info)
{
    info = {};
    if (size <= 0)
        return false;
    size = std::min(size, kRtpPacketBytes);
    info.payloadType = size > 1 ? bytes[1] & 0x7F : 0;
    info.seqNo = size > 3 ? (bytes[2] << 8) | bytes[3] : 0;
    int length = size - kRtpHeaderBytes;
    if ((bytes[0] & 0x20) && size > kRtpHeaderBytes)
        length -= bytes[size - 1];
    info.payloadLength = std::max(length, 0);
    info.payload = info.payloadLength > 0 ? bytes + kRtpHeaderBytes : nullptr;
    if (info.payloadType == kPayloadTelephoneEvent && size >= kRtpHeaderBytes + 2) {
        info.event = bytes[kRtpHeaderBytes];
        info.eventEnd = (bytes[kRtpHeaderBytes + 1] & 0x80) != 0;
    }
    return true;
}

} // namespace softphone

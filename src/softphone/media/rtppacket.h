#pragma once

#include <cstdint>

namespace softphone {

// One received RTP datagram as the call reads it. Sender, version, CSRC count, extension,
// marker and SSRC are not checked: every datagram on a call's port counts as the peer's
// media, and one that is no RTP (an RTCP report) carries a payload type nobody decodes.
struct RtpPacketInfo {
    int payloadType = 0;       // without the marker bit
    int seqNo = 0;
    const uint8_t *payload = nullptr;
    int payloadLength = 0;     // after the padding the last byte announces
    // Telephone events (payload type 101).
    int event = -1;
    bool eventEnd = false;
};

constexpr int kRtpHeaderBytes = 12;
constexpr int kRtpPacketBytes = 1036;

// False for an empty datagram; `size` is taken up to 1036 bytes.
bool ParseRtpPacket(const uint8_t *bytes, int size, RtpPacketInfo &info);

} // namespace softphone

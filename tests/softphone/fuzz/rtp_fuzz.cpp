// Feeds arbitrary datagrams to a call's receive path: the RTP reading, the decoders of the
// payload types a call switches to by itself, the jitter buffer and the key and silence
// detectors. RTCP reports and other noise arrive on the same port and take the same road.
#include <softphone/media/codecs.h>
#include <softphone/media/dtmf.h>
#include <softphone/media/jitterbuffer.h>
#include <softphone/media/rtppacket.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace softphone;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static TJitterBuffer jitter;
    static const AudioCodecPtr codecs[] = {CreateCodecPCMU(), CreateCodecPCMA(), CreateCodecGSM()};
    RtpPacketInfo packet;
    if (!ParseRtpPacket(data, int(std::min<size_t>(size, 1 << 20)), packet))
        return 0;
    int sum = packet.event + packet.eventEnd;
    for (const AudioCodecPtr &codec : codecs) {
        if (codec->GetId() != packet.payloadType || packet.payloadLength <= 0)
            continue;
        alignas(int16_t) uint8_t decoded[TJitterBuffer::kSlotBytes] = {};
        const int n = codec->Decode(packet.payload, decoded, std::min(packet.payloadLength, 512));
        jitter.PutBuffer(decoded, n, packet.seqNo);
        if (n >= kFrameBytes) {
            const auto *samples = reinterpret_cast<const int16_t *>(decoded);
            sum += int(DetectDtmf(samples).size());
            uint8_t bytes[kFrameSamples];
            for (int i = 0; i < kFrameSamples; ++i)
                bytes[i] = uint8_t(128 + (samples[i] >> 9));
            sum += decode_silence(bytes, 500);
        }
        uint8_t frame[TJitterBuffer::kSlotBytes];
        while (jitter.GetBuffer(frame) > 0)
            ++sum;
    }
    return sum < -1 ? 1 : 0;
}

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace softphone {

constexpr int kFrameSamples = 160;             // 20 ms at 8 kHz
constexpr int kFrameBytes = kFrameSamples * 2; // 16-bit linear

constexpr int kPayloadPCMU = 0;
constexpr int kPayloadGSM = 3;
constexpr int kPayloadPCMA = 8;
constexpr int kPayloadSpeex = 110;
constexpr int kPayloadTelephoneEvent = 101;

// One RTP audio payload type. A codec object belongs to one call: Encode runs on the
// capture thread and Decode on the receive thread, and the two directions share no state.
class IAudioCodec {
public:
    virtual ~IAudioCodec() = default;
    virtual int GetSampleCount() const { return kFrameSamples; }
    virtual int GetId() const = 0;
    // Decodes `size` payload bytes into 16-bit samples; returns the bytes of audio written.
    // `output` holds at least 1024 bytes.
    virtual int Decode(const uint8_t *input, uint8_t *output, int size) = 0;
    // Encodes 160 samples; returns the payload bytes written (at most 1024).
    virtual int Encode(const int16_t *frame, uint8_t *output) = 0;
};

using AudioCodecPtr = std::shared_ptr<IAudioCodec>;
using CodecFactory = std::function<AudioCodecPtr()>;

// The "a=rtpmap" value of a payload type whose number a peer cannot know by itself (the
// dynamic ones, 96 and up): "speex/8000"; empty for the static types.
QString RtpMapOf(int payloadType);

// The process-wide codec registry, filled once at start (Speex only when its library loads).
void RegisterCodec(CodecFactory factory, int payloadType);
bool CodecRegistered(int payloadType);
AudioCodecPtr CreateAudioCodec(int payloadType);
// Registers the codecs of this system; later calls change nothing.
void RegisterStandardCodecs();

AudioCodecPtr CreateCodecPCMU();
AudioCodecPtr CreateCodecPCMA();
AudioCodecPtr CreateCodecGSM();
AudioCodecPtr CreateCodecSpeex();   // none when the Speex library cannot be loaded
bool SpeexAvailable();

// G.711 for one sample, as the codecs use them.
uint8_t linearToUlaw(int16_t sample);        // 14-bit form; 0x00 is sent as 0x02
int16_t ulawToLinear(uint8_t code);
uint8_t linearToAlaw(int16_t sample);        // through mu-law and the G.711 conversion table
int16_t alawToLinear(uint8_t code);

// GSM 06.10 blocks of sound files (65 bytes for 320 samples).
QByteArray PcmToGsm(const QByteArray &pcm);  // a last partial block of 640 bytes is dropped
QByteArray GsmToPcm(const QByteArray &gsm);  // stops when fewer than 65 bytes remain

} // namespace softphone

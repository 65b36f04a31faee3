#include "codecs.h"

#include <QLibrary>

#include <gsm.h>
#include <speex/speex.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <utility>

namespace softphone {

namespace {

struct Registry {
    std::mutex lock;
    QList<std::pair<int, CodecFactory>> pairs;
};

Registry &registry()
{
    static Registry r;
    return r;
}

// ---- G.711 -----------------------------------------------------------------------------

constexpr int kSegmentLimits[8] = {0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF, 0x1FFF};

// The exponent of a biased magnitude's top byte: the position of its highest set bit.
constexpr std::array<uint8_t, 256> makeExpLut()
{
    std::array<uint8_t, 256> t{};
    for (int i = 2; i < 256; ++i) {
        int e = 0;
        while ((i >> (e + 1)) != 0)
            ++e;
        t[size_t(i)] = uint8_t(e);
    }
    return t;
}
constexpr std::array<uint8_t, 256> kExpLut = makeExpLut();

// G.711 conversion between the two laws (magnitudes; the sign bit is handled apart).
constexpr uint8_t kU2A[128] = {
    1,   1,   2,   2,   3,   3,   4,   4,   5,   5,   6,   6,   7,   7,   8,   8,   9,   10,  11,  12,  13,  14,
    15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  27,  29,  31,  33,  34,  35,  36,  37,  38,  39,  40,
    41,  42,  43,  44,  46,  48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  59,  60,  61,  62,  64,  65,
    66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,  78,  79,  80,  82,  83,  84,  85,  86,  87,  88,
    89,  90,  91,  92,  93,  94,  95,  96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
    111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128};
constexpr uint8_t kA2U[128] = {
    1,   3,   5,   7,   9,   11,  13,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  29,
    30,  31,  32,  32,  33,  33,  34,  34,  35,  35,  36,  37,  38,  39,  40,  41,  42,  43,  44,  45,  46,  47,
    48,  48,  49,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  59,  60,  61,  62,  63,  64,  64,  65,  66,
    67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,  78,  79,  80,  80,  81,  82,  83,  84,  85,  86,  87,
    88,  89,  90,  91,  92,  93,  94,  95,  96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109,
    110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127};

// The second mu-law form (16-bit input, bias 132, no zero-code replacement) that feeds the
// A-law conversion.
uint8_t linearToUlawBiased(int16_t sample)
{
    int s = sample;
    const int sign = (s >> 8) & 0x80;
    if (sign)
        s = -s;
    s = std::min(s, 32635) + 132;
    const int exponent = kExpLut[size_t((s >> 7) & 0xFF)];
    const int mantissa = (s >> (exponent + 3)) & 0x0F;
    return uint8_t(~(sign | (exponent << 4) | mantissa));
}

class CodecPCMU final : public IAudioCodec {
public:
    int GetId() const override { return kPayloadPCMU; }
    int Encode(const int16_t *frame, uint8_t *output) override
    {
        for (int i = 0; i < kFrameSamples; ++i)
            output[i] = linearToUlaw(frame[i]);
        return kFrameSamples;
    }
    int Decode(const uint8_t *input, uint8_t *output, int size) override
    {
        auto *out = reinterpret_cast<int16_t *>(output);
        for (int i = 0; i < size; ++i)
            out[i] = ulawToLinear(input[i]);
        return size * 2;
    }
};

class CodecPCMA final : public IAudioCodec {
public:
    int GetId() const override { return kPayloadPCMA; }
    int Encode(const int16_t *frame, uint8_t *output) override
    {
        for (int i = 0; i < kFrameSamples; ++i)
            output[i] = linearToAlaw(frame[i]);
        return kFrameSamples;
    }
    int Decode(const uint8_t *input, uint8_t *output, int size) override
    {
        auto *out = reinterpret_cast<int16_t *>(output);
        for (int i = 0; i < size; ++i)
            out[i] = alawToLinear(input[i]);
        return size * 2;
    }
};

// ---- GSM 06.10 ---------------------------------------------------------------------------

constexpr int kGsmFrame = 33;
constexpr int kGsmBlock = 65;

// RTP carries one 33-byte frame per packet, but the codec works in pairs of frames as the
// sound-file coding does: sending and receiving each run one frame late, and the very
// first packet of a call carries 33 zero bytes.
class CodecGSM final : public IAudioCodec {
public:
    CodecGSM() : m_encoder(gsm_create()), m_decoder(gsm_create()) {}
    ~CodecGSM() override
    {
        gsm_destroy(m_encoder);
        gsm_destroy(m_decoder);
    }
    CodecGSM(const CodecGSM &) = delete;
    CodecGSM &operator=(const CodecGSM &) = delete;

    int GetId() const override { return kPayloadGSM; }

    int Encode(const int16_t *frame, uint8_t *output) override
    {
        if (!m_encodeHalf) {
            std::memcpy(m_encodePcm, frame, kFrameBytes);
            std::memcpy(output, m_encodeFrames + kGsmFrame, kGsmFrame);
        } else {
            std::memcpy(m_encodePcm + kFrameSamples, frame, kFrameBytes);
            gsm_encode(m_encoder, m_encodePcm, m_encodeFrames);
            gsm_encode(m_encoder, m_encodePcm + kFrameSamples, m_encodeFrames + kGsmFrame);
            std::memcpy(output, m_encodeFrames, kGsmFrame);
        }
        m_encodeHalf = !m_encodeHalf;
        return kGsmFrame;
    }

    int Decode(const uint8_t *input, uint8_t *output, int size) override
    {
        uint8_t frame[kGsmFrame] = {};
        std::memcpy(frame, input, size_t(std::clamp(size, 0, kGsmFrame)));
        if (!m_decodeHalf) {
            std::memcpy(m_decodeFrames, frame, kGsmFrame);
            std::memcpy(output, m_decodePcm + kFrameSamples, kFrameBytes);
        } else {
            std::memcpy(m_decodeFrames + kGsmFrame, frame, kGsmFrame);
            if (gsm_decode(m_decoder, m_decodeFrames, m_decodePcm) == 0)
                gsm_decode(m_decoder, m_decodeFrames + kGsmFrame, m_decodePcm + kFrameSamples);
            std::memcpy(output, m_decodePcm, kFrameBytes);
        }
        m_decodeHalf = !m_decodeHalf;
        return kFrameBytes;
    }

private:
    gsm m_encoder;
    gsm m_decoder;
    int16_t m_encodePcm[2 * kFrameSamples] = {};
    uint8_t m_encodeFrames[2 * kGsmFrame] = {};
    bool m_encodeHalf = false;
    int16_t m_decodePcm[2 * kFrameSamples] = {};
    uint8_t m_decodeFrames[2 * kGsmFrame] = {};
    bool m_decodeHalf = false;
};

// ---- Speex -----------------------------------------------------------------------------

// The Speex library is loaded by name at start; without it (or without one of its entries)
// payload type 110 is neither offered nor accepted.
struct SpeexLibrary {
    decltype(&speex_bits_read_from) bits_read_from = nullptr;
    decltype(&speex_decoder_init) decoder_init = nullptr;
    decltype(&speex_decode) decode = nullptr;
    decltype(&speex_bits_reset) bits_reset = nullptr;
    decltype(&speex_encode) encode = nullptr;
    decltype(&speex_bits_nbytes) bits_nbytes = nullptr;
    decltype(&speex_bits_write) bits_write = nullptr;
    decltype(&speex_bits_init) bits_init = nullptr;
    decltype(&speex_encoder_init) encoder_init = nullptr;
    decltype(&speex_lib_get_mode) lib_get_mode = nullptr;
    decltype(&speex_encoder_ctl) encoder_ctl = nullptr;
    decltype(&speex_decoder_ctl) decoder_ctl = nullptr;
    decltype(&speex_bits_destroy) bits_destroy = nullptr;
    decltype(&speex_encoder_destroy) encoder_destroy = nullptr;
    decltype(&speex_decoder_destroy) decoder_destroy = nullptr;
    bool loaded = false;

    SpeexLibrary()
    {
        QLibrary lib(QStringLiteral("speex"), 1);
        if (!lib.load())
            return;
        bool all = true;
        const auto take = [&](auto &fn, const char *name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(lib.resolve(name));
            all = all && fn;
        };
        take(bits_read_from, "speex_bits_read_from");
        take(decoder_init, "speex_decoder_init");
        take(decode, "speex_decode");
        take(bits_reset, "speex_bits_reset");
        take(encode, "speex_encode");
        take(bits_nbytes, "speex_bits_nbytes");
        take(bits_write, "speex_bits_write");
        take(bits_init, "speex_bits_init");
        take(encoder_init, "speex_encoder_init");
        take(lib_get_mode, "speex_lib_get_mode");
        take(encoder_ctl, "speex_encoder_ctl");
        take(decoder_ctl, "speex_decoder_ctl");
        take(bits_destroy, "speex_bits_destroy");
        take(encoder_destroy, "speex_encoder_destroy");
        take(decoder_destroy, "speex_decoder_destroy");
        loaded = all;
    }
};

const SpeexLibrary &speexLibrary()
{
    static const SpeexLibrary lib;
    return lib;
}

class CodecSpeex final : public IAudioCodec {
public:
    explicit CodecSpeex(const SpeexLibrary &lib) : m_lib(lib)
    {
        const SpeexMode *mode = m_lib.lib_get_mode(SPEEX_MODEID_NB);
        m_encoder = m_lib.encoder_init(mode);
        m_decoder = m_lib.decoder_init(mode);
        m_lib.bits_init(&m_encodeBits);
        m_lib.bits_init(&m_decodeBits);
        int rate = 8000, quality = 10, off = 0;
        float vbrQuality = 10;
        m_lib.encoder_ctl(m_encoder, SPEEX_SET_SAMPLING_RATE, &rate);
        m_lib.encoder_ctl(m_encoder, SPEEX_SET_QUALITY, &quality);
        m_lib.encoder_ctl(m_encoder, SPEEX_SET_VBR_QUALITY, &vbrQuality);
        m_lib.encoder_ctl(m_encoder, SPEEX_GET_FRAME_SIZE, &m_encoderFrameSize);
        m_lib.decoder_ctl(m_decoder, SPEEX_GET_FRAME_SIZE, &m_decoderFrameSize);
        m_lib.decoder_ctl(m_decoder, SPEEX_SET_ENH, &off);
    }
    ~CodecSpeex() override
    {
        m_lib.bits_destroy(&m_encodeBits);
        m_lib.bits_destroy(&m_decodeBits);
        m_lib.encoder_destroy(m_encoder);
        m_lib.decoder_destroy(m_decoder);
    }
    CodecSpeex(const CodecSpeex &) = delete;
    CodecSpeex &operator=(const CodecSpeex &) = delete;

    int GetId() const override { return kPayloadSpeex; }

    int Encode(const int16_t *frame, uint8_t *output) override
    {
        float in[kFrameSamples];
        for (int i = 0; i < kFrameSamples; ++i)
            in[i] = frame[i];
        m_lib.bits_reset(&m_encodeBits);
        m_lib.encode(m_encoder, in, &m_encodeBits);
        return m_lib.bits_write(&m_encodeBits, reinterpret_cast<char *>(output), 1024);
    }

    int Decode(const uint8_t *input, uint8_t *output, int size) override
    {
        float out[kFrameSamples] = {};
        m_lib.bits_read_from(&m_decodeBits, reinterpret_cast<const char *>(input), size);
        m_lib.decode(m_decoder, &m_decodeBits, out);
        auto *samples = reinterpret_cast<int16_t *>(output);
        for (int i = 0; i < kFrameSamples; ++i)
            samples[i] = int16_t(std::clamp(std::lround(out[i]), -32768L, 32767L));
        return kFrameBytes;
    }

private:
    const SpeexLibrary &m_lib;
    void *m_encoder = nullptr;
    void *m_decoder = nullptr;
    SpeexBits m_encodeBits{};
    SpeexBits m_decodeBits{};
    int m_encoderFrameSize = 0;
    int m_decoderFrameSize = 0;
};

} // namespace

uint8_t linearToUlaw(int16_t sample)
{
    int pcm = sample >> 2;
    int mask = 0xFF;
    if (pcm < 0) {
        pcm = -pcm;
        mask = 0x7F;
    }
    pcm = std::min(pcm, 8159) + 33;
    int segment = 0;
    while (segment < 8 && pcm > kSegmentLimits[segment])
        ++segment;
    const int code = segment >= 8 ? (0x7F ^ mask) : (((segment << 4) | ((pcm >> (segment + 1)) & 0x0F)) ^ mask);
    return code == 0 ? 0x02 : uint8_t(code);
}

int16_t ulawToLinear(uint8_t code)
{
    static constexpr int kBias[8] = {0, 132, 396, 924, 1980, 4092, 8316, 16764};
    const int u = uint8_t(~code);
    const int exponent = (u >> 4) & 0x07;
    const int magnitude = kBias[exponent] + ((u & 0x0F) << (exponent + 3));
    return int16_t((u & 0x80) ? -magnitude : magnitude);
}

uint8_t linearToAlaw(int16_t sample)
{
    const uint8_t u = linearToUlawBiased(sample);
    return (u & 0x80) ? uint8_t(0xD5 ^ (kU2A[0xFF ^ u] - 1)) : uint8_t(0x55 ^ (kU2A[0x7F ^ u] - 1));
}

int16_t alawToLinear(uint8_t code)
{
    const uint8_t u = (code & 0x80) ? uint8_t(0xFF ^ kA2U[code ^ 0xD5]) : uint8_t(0x7F ^ kA2U[code ^ 0x55]);
    return ulawToLinear(u);
}

void RegisterCodec(CodecFactory factory, int payloadType)
{
    Registry &r = registry();
    std::lock_guard g(r.lock);
    for (auto &pair : r.pairs) {
        if (pair.first == payloadType) {
            pair.second = std::move(factory);
            return;
        }
    }
    r.pairs.append({payloadType, std::move(factory)});
}

bool CodecRegistered(int payloadType)
{
    Registry &r = registry();
    std::lock_guard g(r.lock);
    return std::any_of(r.pairs.cbegin(), r.pairs.cend(), [&](const auto &p) { return p.first == payloadType; });
}

AudioCodecPtr CreateAudioCodec(int payloadType)
{
    CodecFactory factory;
    {
        Registry &r = registry();
        std::lock_guard g(r.lock);
        for (const auto &pair : r.pairs)
            if (pair.first == payloadType)
                factory = pair.second;
    }
    return factory ? factory() : nullptr;
}

void RegisterStandardCodecs()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (SpeexAvailable())
            RegisterCodec(CreateCodecSpeex, kPayloadSpeex);
        RegisterCodec(CreateCodecGSM, kPayloadGSM);
        RegisterCodec(CreateCodecPCMA, kPayloadPCMA);
        RegisterCodec(CreateCodecPCMU, kPayloadPCMU);
    });
}

AudioCodecPtr CreateCodecPCMU() { return std::make_shared<CodecPCMU>(); }
AudioCodecPtr CreateCodecPCMA() { return std::make_shared<CodecPCMA>(); }
AudioCodecPtr CreateCodecGSM() { return std::make_shared<CodecGSM>(); }

AudioCodecPtr CreateCodecSpeex()
{
    const SpeexLibrary &lib = speexLibrary();
    return lib.loaded ? std::make_shared<CodecSpeex>(lib) : nullptr;
}

bool SpeexAvailable() { return speexLibrary().loaded; }

QString RtpMapOf(int payloadType)
{
    if (payloadType == kPayloadSpeex)
        return QStringLiteral("speex/8000");
    return {};
}

QByteArray PcmToGsm(const QByteArray &pcm)
{
    QByteArray out;
    gsm g = gsm_create();
    int one = 1;
    gsm_option(g, GSM_OPT_WAV49, &one);
    const qsizetype blocks = pcm.size() / (2 * kFrameBytes);
    out.resize(blocks * kGsmBlock);
    for (qsizetype b = 0; b < blocks; ++b) {
        int16_t samples[2 * kFrameSamples];
        std::memcpy(samples, pcm.constData() + b * 2 * kFrameBytes, sizeof samples);
        auto *dst = reinterpret_cast<gsm_byte *>(out.data() + b * kGsmBlock);
        // In the sound-file packing the first frame of a block takes 32 bytes and a half,
        // the second the rest.
        gsm_encode(g, samples, dst);
        gsm_encode(g, samples + kFrameSamples, dst + 32);
    }
    gsm_destroy(g);
    return out;
}

QByteArray GsmToPcm(const QByteArray &gsmData)
{
    QByteArray out;
    gsm g = gsm_create();
    int one = 1;
    gsm_option(g, GSM_OPT_WAV49, &one);
    const qsizetype blocks = gsmData.size() / kGsmBlock;
    out.reserve(blocks * 2 * kFrameBytes);
    for (qsizetype b = 0; b < blocks; ++b) {
        auto *src = reinterpret_cast<gsm_byte *>(const_cast<char *>(gsmData.constData() + b * kGsmBlock));
        int16_t samples[2 * kFrameSamples];
        if (gsm_decode(g, src, samples) != 0 || gsm_decode(g, src + 33, samples + kFrameSamples) != 0)
            break;
        out.append(reinterpret_cast<const char *>(samples), sizeof samples);
    }
    gsm_destroy(g);
    return out;
}

} // namespace softphone

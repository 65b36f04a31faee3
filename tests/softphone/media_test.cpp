// Codecs, key detection, the jitter buffer, recording and conference mixing, and a call's
// RTP send path, checked against known values and generated tones.
#include <softphone/media/codecs.h>
#include <softphone/media/dtmf.h>
#include <softphone/media/jitterbuffer.h>
#include <softphone/media/recording.h>
#include <softphone/sip/sipcall.h>
#include <softphone/media/wavfile.h>

#include <QRandomGenerator>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace softphone;

namespace {

std::vector<int16_t> tone(std::initializer_list<double> frequencies, double amplitude, int samples = kFrameSamples,
                          double noise = 0, int offset = 0)
{
    std::vector<int16_t> out(static_cast<size_t>(samples));
    QRandomGenerator random(7);
    for (int i = 0; i < samples; ++i) {
        double v = 0;
        for (const double f : frequencies)
            v += amplitude * std::sin(2 * M_PI * f * (i + offset) / 8000.0);
        v += noise * (random.generateDouble() * 2 - 1);
        out[size_t(i)] = int16_t(std::clamp(v, -32768.0, 32767.0));
    }
    return out;
}

double snr(const int16_t *reference, const int16_t *decoded, int samples)
{
    double signal = 0, error = 0;
    for (int i = 0; i < samples; ++i) {
        signal += double(reference[i]) * reference[i];
        error += double(reference[i] - decoded[i]) * (reference[i] - decoded[i]);
    }
    return 10 * std::log10(signal / std::max(error, 1.0));
}

// ---- G.711 ---------------------------------------------------------------------------------

struct G711Case {
    const char *name;
    int16_t sample;
    uint8_t ulaw;
    uint8_t alaw;
};
const G711Case kG711Cases[] = {
    {"silence", 0, 0xFF, 0xD5},
    {"full_scale_negative_is_never_code_zero", -32768, 0x02, 0x2A},
    {"full_scale_positive", 32767, 0x80, 0xAA},
    {"small_positive", 100, 0xF2, 0xD3},
    {"small_negative", -100, 0x72, 0x53},
};

class G711 : public testing::TestWithParam<G711Case> {};

TEST_P(G711, EncodesToTheKnownCodes)
{
    const G711Case &c = GetParam();
    EXPECT_EQ(linearToUlaw(c.sample), c.ulaw);
    EXPECT_EQ(linearToAlaw(c.sample), c.alaw);
}

INSTANTIATE_TEST_SUITE_P(Codes, G711, testing::ValuesIn(kG711Cases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Codecs, G711RoundTripsKeepTheSignal)
{
    RegisterStandardCodecs();
    const std::vector<int16_t> speech = tone({440, 1250}, 6000);
    for (const int id : {kPayloadPCMU, kPayloadPCMA}) {
        const AudioCodecPtr codec = CreateAudioCodec(id);
        ASSERT_TRUE(codec);
        uint8_t payload[1024];
        ASSERT_EQ(codec->Encode(speech.data(), payload), 160);
        alignas(int16_t) uint8_t decoded[1024];
        ASSERT_EQ(codec->Decode(payload, decoded, 160), 320);
        EXPECT_GT(snr(speech.data(), reinterpret_cast<int16_t *>(decoded), 160), 30) << id;
    }
    // Known expansions: the mu-law code 0x80 is the largest positive step, A-law 0xD5 is 8.
    EXPECT_EQ(ulawToLinear(0x80), 32124);
    EXPECT_EQ(ulawToLinear(0xFF), 0);
    EXPECT_EQ(alawToLinear(0xD5), 8);
    // A long payload decodes whole: 240 bytes give 480 bytes of audio.
    uint8_t payload[240];
    std::fill(std::begin(payload), std::end(payload), 0xFF);
    alignas(int16_t) uint8_t decoded[1024];
    EXPECT_EQ(CreateCodecPCMU()->Decode(payload, decoded, 240), 480);
}

TEST(Codecs, GsmRunsOneFrameLateInPairs)
{
    const AudioCodecPtr codec = CreateCodecGSM();
    std::vector<std::vector<int16_t>> frames;
    for (int f = 0; f < 8; ++f)
        frames.push_back(tone({500}, 8000, kFrameSamples, 0, f * kFrameSamples));
    std::vector<std::vector<uint8_t>> packets;
    for (const auto &frame : frames) {
        std::vector<uint8_t> payload(1024);
        ASSERT_EQ(codec->Encode(frame.data(), payload.data()), 33);
        payload.resize(33);
        packets.push_back(payload);
    }
    EXPECT_EQ(packets[0], std::vector<uint8_t>(33, 0)) << "the first packet of a call is empty";
    EXPECT_EQ(packets[1][0] >> 4, 0xD) << "an RTP GSM frame starts with its signature";
    // Decoding is one frame late as well: packet n+1 carries frame n, whose sound comes out
    // one decode later again.
    const AudioCodecPtr decoder = CreateCodecGSM();
    std::vector<int16_t> out;
    for (size_t p = 1; p < packets.size(); ++p) {
        alignas(int16_t) uint8_t decoded[1024];
        ASSERT_EQ(decoder->Decode(packets[p].data(), decoded, 33), 320);
        out.insert(out.end(), reinterpret_cast<int16_t *>(decoded), reinterpret_cast<int16_t *>(decoded) + 160);
    }
    // out[k] holds frame k-1 from the second pair on; GSM keeps a pure tone recognisable.
    EXPECT_GT(snr(frames[4].data(), out.data() + 5 * kFrameSamples, kFrameSamples), 5);
}

TEST(Codecs, SpeexRoundTripWhenItsLibraryLoads)
{
    RegisterStandardCodecs();
    ASSERT_TRUE(SpeexAvailable()) << "libspeex1 is installed with the program";
    EXPECT_TRUE(CodecRegistered(kPayloadSpeex));
    const AudioCodecPtr codec = CreateAudioCodec(kPayloadSpeex);
    uint8_t payload[1024];
    alignas(int16_t) uint8_t decoded[1024];
    double best = -100;
    for (int f = 0; f < 10; ++f) {
        const std::vector<int16_t> frame = tone({400}, 8000, kFrameSamples, 0, f * kFrameSamples);
        const int size = codec->Encode(frame.data(), payload);
        ASSERT_GT(size, 0);
        ASSERT_EQ(codec->Decode(payload, decoded, size), 320);
        double energy = 0;
        for (int i = 0; i < 160; ++i)
            energy += std::abs(reinterpret_cast<int16_t *>(decoded)[i]);
        best = std::max(best, energy / 160);
    }
    EXPECT_GT(best, 1000) << "the decoder gives the tone back";
}

TEST(Codecs, RegistryKeepsOneEntryPerType)
{
    RegisterStandardCodecs();
    RegisterCodec([] { return CreateCodecPCMA(); }, 77);
    RegisterCodec([] { return CreateCodecPCMU(); }, 77);
    ASSERT_TRUE(CreateAudioCodec(77));
    EXPECT_EQ(CreateAudioCodec(77)->GetId(), kPayloadPCMU);
    EXPECT_FALSE(CreateAudioCodec(96));
}

TEST(Codecs, GsmWavBlocksRoundTrip)
{
    const std::vector<int16_t> sound = tone({600}, 8000, 3 * 320);
    const QByteArray pcm(reinterpret_cast<const char *>(sound.data()), qsizetype(sound.size() * 2));
    const QByteArray gsm = PcmToGsm(pcm);
    EXPECT_EQ(gsm.size(), 3 * 65);
    const QByteArray back = GsmToPcm(gsm);
    ASSERT_EQ(back.size(), pcm.size());
    EXPECT_GT(snr(sound.data() + 640, reinterpret_cast<const int16_t *>(back.constData()) + 640, 320), 5);
    // A sound of 1000 bytes keeps one block; the WAV header counts it.
    TWavStream stream(pcm.left(1000));
    QTemporaryDir dir;
    ASSERT_TRUE(stream.SaveToFile(dir.filePath("x.wav")));
    QFile file(dir.filePath("x.wav"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    ASSERT_EQ(wav.size(), 48 + 65);
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(quint8(wav[4]), 105);
    EXPECT_EQ(quint8(wav[20]), 49);
    EXPECT_EQ(quint8(wav[44]), 65);
    EXPECT_EQ(stream.GetSize(), 0);
    EXPECT_EQ(GetPcmFromWavFile(wav).size(), 640);
}

// ---- key detection ------------------------------------------------------------------------

struct KeyCase {
    const char *name;
    double low;
    double high;
    const char *key;
};
const KeyCase kKeyCases[] = {
    {"five", 770, 1336, "5"},   {"hash", 941, 1477, "#"},  {"star", 941, 1209, "*"},
    {"one", 697, 1209, "1"},    {"nine", 852, 1477, "9"},  {"zero", 941, 1336, "0"},
    {"row_alone", 697, 0, ""},  {"two_rows", 697, 770, ""},
};

class KeyDetection : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyDetection, FindsTheKeyInNoise)
{
    const KeyCase &c = GetParam();
    std::initializer_list<double> both = {c.low, c.high};
    std::initializer_list<double> one = {c.low};
    const std::vector<int16_t> frame = tone(c.high > 0 ? both : one, 6000, kFrameSamples, 800);
    EXPECT_EQ(DetectDtmf(frame.data()), QString::fromLatin1(c.key));
}

INSTANTIATE_TEST_SUITE_P(Tones, KeyDetection, testing::ValuesIn(kKeyCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(KeyDetection, SilenceAndEventNumbers)
{
    const int16_t silent[kFrameSamples] = {};
    EXPECT_EQ(DetectDtmf(silent), QString());
    uint8_t midpoint[kFrameSamples];
    std::fill(std::begin(midpoint), std::end(midpoint), 128);
    EXPECT_TRUE(decode_silence(midpoint, 1));
    uint8_t loud[kFrameSamples];
    for (int i = 0; i < kFrameSamples; ++i)
        loud[i] = uint8_t(128 + 100 * std::sin(2 * M_PI * 700 * i / 8000.0));
    EXPECT_FALSE(decode_silence(loud, 800));
    EXPECT_EQ(DtmfIndex(u'7'), 7);
    EXPECT_EQ(DtmfIndex(u'*'), 10);
    EXPECT_EQ(DtmfIndex(u'#'), 11);
    EXPECT_EQ(DtmfIndex(u'D'), 15);
    EXPECT_EQ(DtmfIndex(u'x'), 100);
}

// ---- jitter buffer ---------------------------------------------------------------------------

class Jitter : public testing::Test {
protected:
    void put(int seqNo)
    {
        uint8_t frame[320];
        std::fill(std::begin(frame), std::end(frame), uint8_t(seqNo));
        buffer.PutBuffer(frame, 320, seqNo);
    }
    // Takes out all that is due, as the receive path does after every packet.
    QList<int> drain()
    {
        QList<int> out;
        uint8_t frame[1024];
        while (buffer.GetBuffer(frame) > 0)
            out.append(frame[0]);
        return out;
    }
    TJitterBuffer buffer;
};

TEST_F(Jitter, ReordersAndWaitsForALostPacket)
{
    put(1);
    EXPECT_EQ(drain(), QList<int>{1});
    put(3);
    EXPECT_EQ(drain(), QList<int>{});
    put(2);
    EXPECT_EQ(drain(), (QList<int>{2, 3}));
    // 5 is lost: 6 waits until four frames are held.
    put(4);
    EXPECT_EQ(drain(), QList<int>{4});
    for (const int n : {6, 7, 8})
        put(n);
    EXPECT_EQ(drain(), QList<int>{});
    put(9);
    EXPECT_EQ(drain(), (QList<int>{6, 7, 8, 9}));
    // A late or repeated packet is dropped.
    put(7);
    EXPECT_EQ(drain(), QList<int>{});
}

TEST_F(Jitter, PacketsAfterTheCounterWrapsPlayInOrder)
{
    put(65534);
    put(65535);
    EXPECT_EQ(drain(), (QList<int>{0xFE, 0xFF}));
    // The 16-bit counter wraps; 0 and 1 both arrive before the speaker has room.
    put(0);
    put(1);
    EXPECT_EQ(drain(), (QList<int>{0, 1}));
}

TEST_F(Jitter, ARestartedSenderStartsOver)
{
    for (const int n : {40, 41, 42})
        put(n);
    EXPECT_EQ(drain(), (QList<int>{40, 41, 42}));
    // 27 is far behind: the buffer empties and fills anew, and plays once four wait.
    for (const int n : {27, 28, 29})
        put(n);
    EXPECT_EQ(drain(), QList<int>{});
    put(30);
    EXPECT_EQ(drain(), (QList<int>{27, 28, 29, 30}));
    put(31);
    EXPECT_EQ(drain(), QList<int>{31});
}

// ---- recorder and conference ------------------------------------------------------------------

std::vector<int16_t> level(int16_t value) { return std::vector<int16_t>(kFrameSamples, value); }

TEST(Recorder, MixesBothSidesThreeFramesBehind)
{
    TSipRecorder recorder;
    // Local voice alone is kept at full level.
    for (int i = 0; i < 5; ++i)
        recorder.OnSend(level(1000).data());
    ASSERT_EQ(recorder.RecordedBytes(), 2 * kFrameBytes);
    // With the peer speaking too, both come in at half level.
    TSipRecorder both;
    for (int i = 0; i < 6; ++i) {
        both.OnRecv(level(400).data());
        both.OnSend(level(1000).data());
    }
    const QByteArray stream = both.SaveToStream();
    EXPECT_EQ(stream.left(4), "RIFF");
    EXPECT_EQ(stream.size(), 48 + 65) << "three mixed frames: one GSM block";
    EXPECT_EQ(both.RecordedBytes(), 0) << "saving starts a new recording";
    // Less than 640 bytes saves a WAV without blocks.
    TSipRecorder check;
    for (int i = 0; i < 4; ++i) {
        check.OnRecv(level(400).data());
        check.OnSend(level(1000).data());
    }
    EXPECT_EQ(check.RecordedBytes(), kFrameBytes);
    QTemporaryDir dir;
    ASSERT_TRUE(check.SaveToFile(dir.filePath("short.wav")));
    QFile file(dir.filePath("short.wav"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), 48);
}

TEST(Conference, EachPartyHearsTheOthers)
{
    const SipAccountPtr account = std::make_shared<TAccount>(QString(), QStringLiteral("127.0.0.1"),
                                                             QStringLiteral("1001"), QString(), QString());
    const SipCallPtr a = CreateCall(account, 0, 0, nullptr);
    const SipCallPtr b = CreateCall(account, 0, 0, nullptr);
    TSipConference conference;

    // Alone in a conference a call's frames stay as they are.
    std::vector<int16_t> frame = level(300);
    conference.OnSend(*a, frame.data());
    EXPECT_EQ(frame[0], 300);
    conference.OnRecv(*a, frame.data());
    EXPECT_EQ(frame[0], 300);

    // B joins: B's peer says 900, the microphone for B captures 600.
    std::vector<int16_t> bIn = level(900), bOut = level(600);
    conference.OnRecv(*b, bIn.data());
    conference.OnSend(*b, bOut.data());
    // A sends its peer the average of B's incoming side, the microphone frame for B and
    // its own microphone frame.
    std::vector<int16_t> aOut = level(300);
    conference.OnSend(*a, aOut.data());
    EXPECT_EQ(aOut[0], (900 + 600 + 300) / 3);
    // A's speaker plays its own incoming side with B's both sides.
    conference.OnRecv(*b, bIn.data());
    conference.OnSend(*b, bOut.data());
    std::vector<int16_t> aIn = level(30);
    conference.OnRecv(*a, aIn.data());
    EXPECT_EQ(aIn[0], (30 + 900 + 600) / 3);
}

} // namespace

TEST(Speech, TextIsSpokenAsEightKilohertzSamples)
{
    const QByteArray pcm = softphone::Text2Wav(QStringLiteral("Goedemiddag, u spreekt met de centrale."), 0);
    ASSERT_FALSE(pcm.isEmpty());
    EXPECT_EQ(pcm.size() % 2, 0);
    // A short sentence takes between one and ten seconds at 8000 samples of two bytes.
    EXPECT_GT(pcm.size(), 16000);
    EXPECT_LT(pcm.size(), 160000);
    const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
    int loudest = 0;
    for (qsizetype i = 0; i < pcm.size() / 2; ++i)
        loudest = std::max(loudest, std::abs(int(samples[i])));
    EXPECT_GT(loudest, 1000);   // speech, not silence
    EXPECT_FALSE(softphone::Text2Wav(QStringLiteral("Hallo"), 100000).isEmpty());   // an unknown voice: the default one
    EXPECT_EQ(softphone::TWavStreamFromText(QString(), 0)->GetSize(), 0);
}

// The media work of calls on one core: encoding and decoding a 20 ms frame per codec, the
// jitter buffer, the key and silence detectors, and one G.711 call's whole receive and send
// work per frame. Goal: one core carries 200 simultaneous G.711 calls, that is 10,000
// frames a second each way, so the per-call frame must stay well below 100 microseconds.
#include <softphone/media/codecs.h>
#include <softphone/media/dtmf.h>
#include <softphone/media/jitterbuffer.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace softphone;

std::vector<int16_t> speechFrame()
{
    std::vector<int16_t> frame(kFrameSamples);
    for (int i = 0; i < kFrameSamples; ++i)
        frame[size_t(i)] = int16_t(5000 * std::sin(i * 0.31) + 2000 * std::sin(i * 1.7));
    return frame;
}

void BM_Encode(benchmark::State &state)
{
    RegisterStandardCodecs();
    const AudioCodecPtr codec = CreateAudioCodec(int(state.range(0)));
    if (!codec) {
        state.SkipWithError("codec not available");
        return;
    }
    const std::vector<int16_t> frame = speechFrame();
    uint8_t payload[1024];
    for (auto _ : state)
        benchmark::DoNotOptimize(codec->Encode(frame.data(), payload));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Encode)->Arg(kPayloadPCMU)->Arg(kPayloadPCMA)->Arg(kPayloadGSM)->Arg(kPayloadSpeex);

void BM_Decode(benchmark::State &state)
{
    RegisterStandardCodecs();
    const AudioCodecPtr codec = CreateAudioCodec(int(state.range(0)));
    if (!codec) {
        state.SkipWithError("codec not available");
        return;
    }
    const std::vector<int16_t> frame = speechFrame();
    uint8_t payload[1024];
    const AudioCodecPtr encoder = CreateAudioCodec(int(state.range(0)));
    encoder->Encode(frame.data(), payload);
    const int size = encoder->Encode(frame.data(), payload);
    alignas(int16_t) uint8_t out[1024];
    for (auto _ : state)
        benchmark::DoNotOptimize(codec->Decode(payload, out, size));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Decode)->Arg(kPayloadPCMU)->Arg(kPayloadPCMA)->Arg(kPayloadGSM)->Arg(kPayloadSpeex);

void BM_JitterBuffer(benchmark::State &state)
{
    TJitterBuffer buffer;
    uint8_t frame[kFrameBytes] = {};
    uint8_t out[1024];
    int seq = 1;
    for (auto _ : state) {
        // Every fourth pair arrives swapped.
        const int n = (seq % 8 == 1) ? seq + 1 : (seq % 8 == 2) ? seq - 1 : seq;
        buffer.PutBuffer(frame, kFrameBytes, n);
        while (buffer.GetBuffer(out) > 0) {
        }
        ++seq;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JitterBuffer);

// One G.711 call's work for one 20 ms frame: encode the microphone frame, decode the
// received one, pass it through the jitter buffer and look for keys and silence.
void BM_G711CallFrame(benchmark::State &state)
{
    RegisterStandardCodecs();
    const AudioCodecPtr codec = CreateCodecPCMU();
    const std::vector<int16_t> frame = speechFrame();
    TJitterBuffer buffer;
    uint8_t payload[1024];
    alignas(int16_t) uint8_t decoded[1024];
    uint8_t out[1024];
    uint8_t bytes[kFrameSamples];
    int seq = 1;
    for (auto _ : state) {
        const int size = codec->Encode(frame.data(), payload);
        const int n = codec->Decode(payload, decoded, size);
        buffer.PutBuffer(decoded, n, seq++);
        const auto *samples = reinterpret_cast<const int16_t *>(decoded);
        if (DetectDtmf(samples).isEmpty()) {
            for (int i = 0; i < kFrameSamples; ++i)
                bytes[i] = uint8_t(128 + (samples[i] >> 9));
            benchmark::DoNotOptimize(decode_silence(bytes, 500));
        }
        while (buffer.GetBuffer(out) > 0) {
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["calls_per_core"] =
        benchmark::Counter(double(state.iterations()) / 50, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_G711CallFrame);

} // namespace

#include "recording.h"

#include "../sip/sipcall.h"

#include <platform/atomicfile.h>

#include <cstring>

namespace softphone {

void TAudioBuffer::PutBuffer(const int16_t *frame)
{
    FCount = std::min(FCount + 1, 4);
    std::memcpy(m_frames[FFreeIndex], frame, kFrameBytes);
    FFreeIndex = (FFreeIndex + 1) % 4;
    if (FFreeIndex == FIndex)
        FIndex = (FIndex + 1) % 4;
}

bool TAudioBuffer::GetBuffer(int16_t *frame)
{
    FCount = std::max(FCount - 1, 0);
    if (FIndex == FFreeIndex)
        return false;
    std::memcpy(frame, m_frames[FIndex], kFrameBytes);
    FIndex = (FIndex + 1) % 4;
    return true;
}

void TSipRecorder::OnRecv(const int16_t *frame)
{
    std::lock_guard g(m_lock);
    FInBuffer.PutBuffer(frame);
}

void TSipRecorder::OnSend(const int16_t *frame)
{
    std::lock_guard g(m_lock);
    FOutBuffer.PutBuffer(frame);
    // Both directions are mixed into one track, three frames behind: a sent frame alone at
    // its level, a received frame alone at half, both together as their average.
    while (FOutBuffer.Count() > 3 || FInBuffer.Count() > 3) {
        int32_t sum[kFrameSamples] = {};
        int16_t buffer[kFrameSamples];
        if (FOutBuffer.GetBuffer(buffer))
            for (int i = 0; i < kFrameSamples; ++i)
                sum[i] = buffer[i];
        if (FInBuffer.GetBuffer(buffer))
            for (int i = 0; i < kFrameSamples; ++i)
                sum[i] = (sum[i] + buffer[i]) / 2;
        int16_t mixed[kFrameSamples];
        for (int i = 0; i < kFrameSamples; ++i)
            mixed[i] = int16_t(sum[i]);
        FAudioStream.append(reinterpret_cast<const char *>(mixed), kFrameBytes);
    }
}

void TSipRecorder::Clear()
{
    std::lock_guard g(m_lock);
    FAudioStream.clear();
}

qsizetype TSipRecorder::RecordedBytes() const
{
    std::lock_guard g(m_lock);
    return FAudioStream.size();
}

QByteArray TSipRecorder::SaveToStream()
{
    std::lock_guard g(m_lock);
    const QByteArray wav = GsmToWav(PcmToGsm(FAudioStream));
    FAudioStream.clear();
    return wav;
}

bool TSipRecorder::SaveToFile(const QString &fileName)
{
    std::lock_guard g(m_lock);
    const QByteArray wav = SaveToStream();
    return platform::writeFileAtomically(fileName, wav).isEmpty();
}

void TSipConference::registerCall(const QString &in, const QString &out)
{
    if (!FCallList.contains(in))
        FCallList.append(in);
    if (!FCallList.contains(out))
        FCallList.append(out);
}

TAudioBuffer *TSipConference::existing(const QString &name)
{
    for (auto &pair : FBuffList)
        if (pair.first == name)
            return pair.second.get();
    return nullptr;
}

TAudioBuffer &TSipConference::buffer(const QString &name)
{
    if (TAudioBuffer *b = existing(name))
        return *b;
    FBuffList.append({name, std::make_shared<TAudioBuffer>()});
    return *FBuffList.last().second;
}

namespace {

void averageInto(int16_t *frame, const int32_t *sum, int count)
{
    if (count == 0)
        return;
    for (int i = 0; i < kFrameSamples; ++i)
        frame[i] = int16_t(count == 1 ? sum[i] : sum[i] / count);
}

} // namespace

void TSipConference::OnSend(ISipCall &call, int16_t *frame)
{
    std::lock_guard g(m_lock);
    const QString in = QStringLiteral("<<") + call.GetCallID();
    const QString out = QStringLiteral(">>") + call.GetCallID();
    registerCall(in, out);
    const bool audioIn = call.GetEnableAudioIn();
    if (audioIn)
        for (const QString &c : std::as_const(FCallList))
            if (c != in && c != out)
                buffer(out + QStringLiteral("->") + c).PutBuffer(frame);
    int32_t sum[kFrameSamples] = {};
    int count = 0;
    int16_t other[kFrameSamples];
    for (const QString &c : std::as_const(FCallList)) {
        if (c == in || c == out)
            continue;
        TAudioBuffer *b = existing(c + QStringLiteral("->") + out);
        if (b && b->GetBuffer(other)) {
            for (int i = 0; i < kFrameSamples; ++i)
                sum[i] += other[i];
            ++count;
        }
    }
    if (audioIn) {
        for (int i = 0; i < kFrameSamples; ++i)
            sum[i] += frame[i];
        ++count;
    }
    averageInto(frame, sum, count);
}

void TSipConference::OnRecv(ISipCall &call, int16_t *frame)
{
    std::lock_guard g(m_lock);
    const QString in = QStringLiteral("<<") + call.GetCallID();
    const QString out = QStringLiteral(">>") + call.GetCallID();
    registerCall(in, out);
    for (const QString &c : std::as_const(FCallList))
        if (c != in && c != out)
            buffer(in + QStringLiteral("->") + c).PutBuffer(frame);
    if (!call.GetEnableAudioOut())
        return;
    int32_t sum[kFrameSamples] = {};
    int count = 0;
    int16_t other[kFrameSamples];
    for (const QString &c : std::as_const(FCallList)) {
        if (c == in || c == out)
            continue;
        TAudioBuffer *b = existing(c + QStringLiteral("->") + in);
        if (b && b->GetBuffer(other)) {
            for (int i = 0; i < kFrameSamples; ++i)
                sum[i] += other[i];
            ++count;
        }
    }
    if (count == 0)
        return;
    for (int i = 0; i < kFrameSamples; ++i)
        sum[i] += frame[i];
    averageInto(frame, sum, count + 1);
}

QByteArray GsmToWav(const QByteArray &gsmBlocks)
{
    QByteArray wav;
    const auto u32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            wav.append(char(v >> (8 * i)));
    };
    const auto u16 = [&](quint16 v) {
        wav.append(char(v));
        wav.append(char(v >> 8));
    };
    const quint32 size = quint32(gsmBlocks.size());
    wav.append("RIFF");
    u32(size + 40);
    wav.append("WAVEfmt ");
    u32(20);
    u16(49);
    u16(1);
    u32(8000);
    u32(1625);
    u16(65);
    u16(0);
    u16(2);
    u16(320);
    wav.append("data");
    u32(size);
    wav.append(gsmBlocks);
    return wav;
}

} // namespace softphone

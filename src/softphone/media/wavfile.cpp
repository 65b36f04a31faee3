#include "wavfile.h"

#include "codecs.h"
#include "recording.h"

#include <platform/atomicfile.h>

#include <QFile>
#include <QtEndian>
#include <QStringList>

#include <cstring>

#include <espeak-ng/speak_lib.h>

namespace softphone {

qint64 TWavStream::GetPosition() const
{
    std::lock_guard g(m_lock);
    return m_position;
}

void TWavStream::SetPosition(qint64 position)
{
    std::lock_guard g(m_lock);
    m_position = std::clamp<qint64>(position, 0, FPcmStream.size());
}

qint64 TWavStream::GetSize() const
{
    std::lock_guard g(m_lock);
    return FPcmStream.size();
}

int TWavStream::GetBuffer(char *buffer, int length)
{
    std::lock_guard g(m_lock);
    const int n = int(std::min<qint64>(length, FPcmStream.size() - m_position));
    if (n <= 0)
        return 0;
    std::memcpy(buffer, FPcmStream.constData() + m_position, size_t(n));
    m_position += n;
    return n;
}

bool TWavStream::SaveToFile(const QString &fileName)
{
    std::lock_guard g(m_lock);
    const QByteArray wav = GsmToWav(PcmToGsm(FPcmStream));
    FPcmStream.clear();
    m_position = 0;
    return platform::writeFileAtomically(fileName, wav).isEmpty();
}

TWavFile::TWavFile(const QString &fileNames)
{
    const QStringList names = QString(fileNames).replace(u';', u',').split(u',', Qt::SkipEmptyParts);
    for (const QString &name : names) {
        QFile file(name.trimmed());
        if (file.open(QIODevice::ReadOnly))
            FPcmStream.append(GetPcmFromWavFile(file.readAll()));
    }
}

namespace {

quint32 le32(const QByteArray &b, qsizetype at)
{
    return quint8(b[at]) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
           | quint32(quint8(b[at + 3])) << 24;
}

quint16 le16(const QByteArray &b, qsizetype at) { return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8); }

} // namespace

WavInfo ReadFileType(const QByteArray &stream)
{
    WavInfo info;
    if (!stream.startsWith("RIFF")) {
        info.format = 100000;
        info.dataSize = stream.size();
        return info;
    }
    qsizetype at = 12;
    while (at + 8 <= stream.size()) {
        const QByteArray id = stream.mid(at, 4);
        const quint32 size = le32(stream, at + 4);
        if (id == "fmt " && at + 24 <= stream.size()) {
            info.format = le16(stream, at + 8);
            info.channels = le16(stream, at + 10);
            info.sampleRate = int(le32(stream, at + 12));
            info.bitsPerSample = le16(stream, at + 22);
        } else if (id == "data") {
            info.dataPosition = at + 8;
            info.dataSize = std::min<qsizetype>(size, stream.size() - info.dataPosition);
            return info;
        }
        at += 8 + qsizetype(size) + (size & 1);
    }
    info.dataPosition = stream.size();
    return info;
}

QByteArray GetPcmFromWavFile(const QByteArray &source, int rate)
{
    const WavInfo info = ReadFileType(source);
    const QByteArray data = source.mid(info.dataPosition, info.dataSize);
    if (info.format == 49)
        return GsmToPcm(data);
    if (info.format == 100000 || (info.format == 1 && info.bitsPerSample == 16 && info.sampleRate == rate
                                  && info.channels == 1))
        return data;
    if (info.format != 1 || (info.bitsPerSample != 8 && info.bitsPerSample != 16) || info.sampleRate <= 0)
        return {};
    // Linear audio of another rate, width or channel count: mixed to mono and resampled
    // linearly to 16 bits at `rate`.
    const int bytes = info.bitsPerSample / 8;
    const int channels = std::max(info.channels, 1);
    const qsizetype frames = data.size() / (bytes * channels);
    QList<double> mono(frames);
    for (qsizetype f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < channels; ++c) {
            const qsizetype at = (f * channels + c) * bytes;
            sum += bytes == 2 ? double(int16_t(le16(data, at))) : (double(quint8(data[at])) - 128) * 256;
        }
        mono[f] = sum / channels;
    }
    const qsizetype outFrames = frames * rate / info.sampleRate;
    QByteArray out(outFrames * 2, '\0');
    auto *samples = reinterpret_cast<int16_t *>(out.data());
    for (qsizetype i = 0; i < outFrames; ++i) {
        const double pos = double(i) * info.sampleRate / rate;
        const qsizetype a = qsizetype(pos);
        const qsizetype b = std::min(a + 1, frames - 1);
        const double t = pos - double(a);
        samples[i] = int16_t(std::clamp(mono[a] * (1 - t) + mono[b] * t, -32768.0, 32767.0));
    }
    return out;
}

namespace {

// The speech engine keeps one state for the process: one text at a time, started once.
std::mutex &speechLock()
{
    static std::mutex lock;
    return lock;
}

QByteArray *speechBuffer = nullptr;

int collectSpeech(short *samples, int count, espeak_EVENT *)
{
    if (samples && count > 0 && speechBuffer)
        speechBuffer->append(reinterpret_cast<const char *>(samples), qsizetype(count) * 2);
    return 0;
}

QByteArray wavOfSamples(const QByteArray &pcm, int rate)
{
    QByteArray wav(44, '\0');
    const auto put32 = [&wav](int at, quint32 v) { qToLittleEndian(v, wav.data() + at); };
    const auto put16 = [&wav](int at, quint16 v) { qToLittleEndian(v, wav.data() + at); };
    std::memcpy(wav.data(), "RIFF", 4);
    put32(4, quint32(36 + pcm.size()));
    std::memcpy(wav.data() + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, quint32(rate));
    put32(28, quint32(rate * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(wav.data() + 36, "data", 4);
    put32(40, quint32(pcm.size()));
    return wav + pcm;
}

} // namespace

QByteArray Text2Wav(const QString &text, int voice, int rate)
{
    if (text.trimmed().isEmpty())
        return {};
    std::lock_guard guard(speechLock());
    static const int engineRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (engineRate <= 0)
        return {};
    espeak_SetSynthCallback(collectSpeech);
    if (const espeak_VOICE **voices = espeak_ListVoices(nullptr)) {
        int count = 0;
        while (voices[count])
            ++count;
        if (voice >= 0 && voice < count)
            espeak_SetVoiceByName(voices[voice]->name);
    }
    espeak_SetParameter(espeakRATE, rate > 0 ? rate : 175, 0);
    QByteArray samples;
    speechBuffer = &samples;
    const QByteArray utf8 = text.toUtf8();
    const espeak_ERROR result = espeak_Synth(utf8.constData(), size_t(utf8.size() + 1), 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, nullptr);
    speechBuffer = nullptr;
    if (result != EE_OK || samples.isEmpty())
        return {};
    return GetPcmFromWavFile(wavOfSamples(samples, engineRate), 8000);
}

std::shared_ptr<TWavStream> TWavStreamFromText(const QString &text, int voice)
{
    return std::make_shared<TWavStream>(Text2Wav(text, voice));
}

} // namespace softphone

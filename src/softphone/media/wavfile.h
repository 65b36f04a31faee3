#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <mutex>

namespace softphone {

// A sound played into a call instead of the microphone: 8 kHz 16-bit mono samples
// without header, read from its current position.
class IWavFile {
public:
    virtual ~IWavFile() = default;
    virtual qint64 GetPosition() const = 0;
    virtual void SetPosition(qint64 position) = 0;
    virtual qint64 GetSize() const = 0;
    // Reads up to `length` bytes from the position and advances it; the bytes read.
    virtual int GetBuffer(char *buffer, int length) = 0;
    // Writes the sound as a GSM 6.10 WAV file; afterwards the sound is empty.
    virtual bool SaveToFile(const QString &fileName) = 0;
};

using WavFilePtr = std::shared_ptr<IWavFile>;

// A sound held in memory: made from sound files (TWavFile), from a stream taken as it
// is, or from text spoken by the speech engine (TWavStream).
class TWavStream : public IWavFile {
public:
    explicit TWavStream(QByteArray pcm = {}) : FPcmStream(std::move(pcm)) {}
    qint64 GetPosition() const override;
    void SetPosition(qint64 position) override;
    qint64 GetSize() const override;
    int GetBuffer(char *buffer, int length) override;
    bool SaveToFile(const QString &fileName) override;

protected:
    mutable std::mutex m_lock;
    QByteArray FPcmStream;
    qint64 m_position = 0;
};

// One or more WAV files (names separated by "," or ";"), each converted to 8 kHz 16-bit
// mono and appended.
class TWavFile final : public TWavStream {
public:
    explicit TWavFile(const QString &fileNames);
};

struct WavInfo {
    int format = 0;        // 1 linear, 49 GSM 6.10; 100000 for a stream that is not RIFF
    int channels = 1;
    int bitsPerSample = 16;
    int sampleRate = 8000;
    qsizetype dataPosition = 0;
    qsizetype dataSize = 0;
};
WavInfo ReadFileType(const QByteArray &stream);

// The text spoken by the system's speech engine (eSpeak NG) with the voice of that number in
// its list of voices (the engine's default voice for a number it does not have), as 8 kHz
// 16-bit mono samples; `rate` in words per minute, 0 for the engine's default. Empty when the
// engine cannot speak.
QByteArray Text2Wav(const QString &text, int voice, int rate = 0);
// A sound spoken from text.
std::shared_ptr<TWavStream> TWavStreamFromText(const QString &text, int voice);
// The sound of a WAV file as 16-bit mono samples at `rate`.
QByteArray GetPcmFromWavFile(const QByteArray &source, int rate = 8000);

} // namespace softphone

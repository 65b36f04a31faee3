#pragma once

#include "codecs.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <mutex>

namespace softphone {

class ISipCall;

// A ring of four frames: at most three can be read; a write that catches up with the
// reader drops the oldest frame. The recorder's variant also counts (0 to 4).
class TAudioBuffer final {
public:
    void PutBuffer(const int16_t *frame);
    bool GetBuffer(int16_t *frame);
    int Count() const { return FCount; }

private:
    int16_t m_frames[4][kFrameSamples] = {};
    int FFreeIndex = 0;
    int FIndex = 0;
    int FCount = 0;
};

// Keeps a call's conversation as one mixed track and writes it as a GSM 6.10 WAV file.
class ISipRecorder {
public:
    virtual ~ISipRecorder() = default;
    virtual void OnSend(const int16_t *frame) = 0;
    virtual void OnRecv(const int16_t *frame) = 0;
    virtual void Clear() = 0;
    virtual QByteArray SaveToStream() = 0;
    virtual bool SaveToFile(const QString &fileName) = 0;
};

// Joins calls: each call's frames are rewritten so that every party hears the others.
class ISipConference {
public:
    virtual ~ISipConference() = default;
    virtual void OnSend(ISipCall &call, int16_t *frame) = 0;
    virtual void OnRecv(ISipCall &call, int16_t *frame) = 0;
};

class TSipRecorder final : public ISipRecorder {
public:
    void OnSend(const int16_t *frame) override;
    void OnRecv(const int16_t *frame) override;
    void Clear() override;
    // The recording as a GSM WAV file; the recording starts anew.
    QByteArray SaveToStream() override;
    bool SaveToFile(const QString &fileName) override;
    qsizetype RecordedBytes() const;

private:
    mutable std::recursive_mutex m_lock;
    TAudioBuffer FInBuffer;
    TAudioBuffer FOutBuffer;
    QByteArray FAudioStream;
};

class TSipConference final : public ISipConference {
public:
    void OnSend(ISipCall &call, int16_t *frame) override;
    void OnRecv(ISipCall &call, int16_t *frame) override;

private:
    void registerCall(const QString &in, const QString &out);
    TAudioBuffer &buffer(const QString &name);
    TAudioBuffer *existing(const QString &name);

    std::mutex m_lock;
    QStringList FCallList;
    QList<std::pair<QString, std::shared_ptr<TAudioBuffer>>> FBuffList;
};

// The 48-byte header of a GSM 6.10 WAV file followed by the blocks.
QByteArray GsmToWav(const QByteArray &gsmBlocks);

} // namespace softphone

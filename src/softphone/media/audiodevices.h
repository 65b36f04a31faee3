#pragma once

#include "../sip/sipevents.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

class QAudioSink;
class QIODevice;

namespace softphone {

// The microphone of a call: its capture thread hands every 20 ms frame to the call.
class ISipMicrophone {
public:
    virtual ~ISipMicrophone() = default;
    virtual SipCallPtr GetCall() const = 0;
    virtual void SetCall(const SipCallPtr &call) = 0;
};

// The speaker of a call: frames are queued as they arrive; a frame given while every
// buffer is in use is dropped.
class ISipSpeaker {
public:
    virtual ~ISipSpeaker() = default;
    virtual void Play(const uint8_t *frame, int size) = 0;
    virtual bool BuffersAvailable() const = 0;
};

using SipMicrophonePtr = std::shared_ptr<ISipMicrophone>;
using SipSpeakerPtr = std::shared_ptr<ISipSpeaker>;

// A capture thread without a sound card: it delivers a frame every 20 ms from a sound of
// 8 kHz 16-bit mono samples, repeated, or silence when the sound is empty. Tests and
// machines without an audio device use it.
class TFileMicrophone final : public ISipMicrophone {
public:
    explicit TFileMicrophone(QByteArray pcm = {});
    ~TFileMicrophone() override;
    TFileMicrophone(const TFileMicrophone &) = delete;
    TFileMicrophone &operator=(const TFileMicrophone &) = delete;

    SipCallPtr GetCall() const override;
    void SetCall(const SipCallPtr &call) override;
    // Replaces the sound from the next frame on.
    void SetSound(const QByteArray &pcm);

private:
    void run();
    mutable std::mutex m_lock;
    std::weak_ptr<ISipCall> m_call;
    QByteArray m_pcm;
    qsizetype m_position = 0;
    std::atomic_bool m_stop{false};
    std::thread m_thread;
};

// A speaker without a sound card: it keeps what it is given (tests read it) up to a limit.
class TMemorySpeaker final : public ISipSpeaker {
public:
    explicit TMemorySpeaker(qsizetype limitBytes = 16000 * 120) : m_limit(limitBytes) {}
    void Play(const uint8_t *frame, int size) override;
    bool BuffersAvailable() const override { return true; }
    QByteArray Played() const;
    int Frames() const;

private:
    mutable std::mutex m_lock;
    QByteArray m_played;
    int m_frames = 0;
    qsizetype m_limit;
};

// The names of the system's audio devices, as the settings' device lists show them.
QStringList AudioInDeviceNames();
QStringList AudioOutDeviceNames();
// The number of the first device whose name equals `name` exactly; -1 (the default
// device) when none does, "Default" included, and at once on a system without devices.
int AudioInDeviceNameToDeviceID(const QString &name);
int AudioOutDeviceNameToDeviceID(const QString &name);

// The call's devices on the system's audio devices (Qt Multimedia, 8 kHz 16-bit mono),
// each on a thread of its own; -1 is the default device. On a system without a device that
// takes that format: a microphone that sends silence and a speaker that keeps nothing, so
// calls still work.
SipMicrophonePtr CreateMicrophone(int deviceId);
SipSpeakerPtr CreateSpeaker(int deviceId);

class DeviceThread;

// The ring tone on a wave-out device while an offered call rings: it starts at once and
// repeats until destroyed. Silent on a system without a device.
class TRingThread final {
public:
    explicit TRingThread(int deviceId);
    ~TRingThread();
    TRingThread(const TRingThread &) = delete;
    TRingThread &operator=(const TRingThread &) = delete;
    bool Sounding() const { return m_sink != nullptr; }
    int DeviceID() const { return m_deviceId; }

private:
    std::unique_ptr<DeviceThread> m_device;
    QAudioSink *m_sink = nullptr;
    QIODevice *m_loop = nullptr;
    int m_deviceId = -1;
};

// The ring tone's 8 kHz 16-bit samples.
QByteArray RingToneSound();

} // namespace softphone

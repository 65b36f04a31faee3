#include "audiodevices.h"

#include "codecs.h"
#include "../sip/sipcall.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QAudioSource>
#include <QMediaDevices>
#include <QThread>

#include <chrono>
#include <cmath>
#include <cstring>

namespace softphone {

TFileMicrophone::TFileMicrophone(QByteArray pcm) : m_pcm(std::move(pcm))
{
    m_thread = std::thread([this] { run(); });
}

TFileMicrophone::~TFileMicrophone()
{
    m_stop = true;
    m_thread.join();
}

SipCallPtr TFileMicrophone::GetCall() const
{
    std::lock_guard g(m_lock);
    return m_call.lock();
}

void TFileMicrophone::SetCall(const SipCallPtr &call)
{
    std::lock_guard g(m_lock);
    m_call = call;
}

void TFileMicrophone::SetSound(const QByteArray &pcm)
{
    std::lock_guard g(m_lock);
    m_pcm = pcm;
    m_position = 0;
}

void TFileMicrophone::run()
{
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    int16_t frame[kFrameSamples];
    while (!m_stop) {
        next += std::chrono::milliseconds(20);
        std::this_thread::sleep_until(next);
        SipCallPtr call;
        {
            std::lock_guard g(m_lock);
            call = m_call.lock();
            if (m_pcm.size() >= kFrameBytes) {
                if (m_position + kFrameBytes > m_pcm.size())
                    m_position = 0;
                std::memcpy(frame, m_pcm.constData() + m_position, kFrameBytes);
                m_position += kFrameBytes;
            } else {
                std::memset(frame, 0, sizeof frame);
            }
        }
        if (!call)
            continue;
        try {
            call->OnMicrophone(frame);
        } catch (const std::exception &) {
            // A frame that cannot be sent (no socket, a bad address) is lost; capture goes on.
        }
    }
}

void TMemorySpeaker::Play(const uint8_t *frame, int size)
{
    std::lock_guard g(m_lock);
    ++m_frames;
    if (m_played.size() + size <= m_limit)
        m_played.append(reinterpret_cast<const char *>(frame), size);
}

QByteArray TMemorySpeaker::Played() const
{
    std::lock_guard g(m_lock);
    return m_played;
}

int TMemorySpeaker::Frames() const
{
    std::lock_guard g(m_lock);
    return m_frames;
}

namespace {

QStringList namesOf(const QList<QAudioDevice> &devices)
{
    QStringList names;
    for (const QAudioDevice &d : devices)
        names.append(d.description());
    return names;
}

} // namespace

QStringList AudioInDeviceNames() { return namesOf(QMediaDevices::audioInputs()); }
QStringList AudioOutDeviceNames() { return namesOf(QMediaDevices::audioOutputs()); }

int AudioInDeviceNameToDeviceID(const QString &name)
{
    return int(AudioInDeviceNames().indexOf(name));
}

int AudioOutDeviceNameToDeviceID(const QString &name)
{
    return int(AudioOutDeviceNames().indexOf(name));
}

namespace {

QAudioFormat callFormat()
{
    QAudioFormat format;
    format.setSampleRate(8000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

// The device of a number: -1 (and any number out of range) is the system's default.
QAudioDevice deviceOf(const QList<QAudioDevice> &devices, const QAudioDevice &fallback, int id)
{
    return id >= 0 && id < devices.size() ? devices[id] : fallback;
}

} // namespace

// A sound card device lives on a thread of its own with an event loop, where Qt
// Multimedia delivers its notifications; the call's threads never wait for it.
class DeviceThread {
public:
    DeviceThread() : m_context(new QObject)
    {
        m_thread.start(QThread::TimeCriticalPriority);
        m_context->moveToThread(&m_thread);
    }
    ~DeviceThread()
    {
        QMetaObject::invokeMethod(m_context, [c = m_context] { delete c; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    template <typename F>
    void runBlocking(F f)
    {
        QMetaObject::invokeMethod(m_context, std::move(f), Qt::BlockingQueuedConnection);
    }
    template <typename F>
    void post(F f)
    {
        QMetaObject::invokeMethod(m_context, std::move(f), Qt::QueuedConnection);
    }
    QObject *context() const { return m_context; }

private:
    QThread m_thread;
    QObject *m_context;
};

namespace {

class TMicrophone final : public ISipMicrophone {
public:
    explicit TMicrophone(const QAudioDevice &device)
    {
        m_device.runBlocking([this, device] {
            m_source = new QAudioSource(device, callFormat(), m_device.context());
            m_source->setBufferSize(4 * kFrameBytes);
            m_io = m_source->start();
            if (m_io)
                QObject::connect(m_io, &QIODevice::readyRead, m_device.context(), [this] { capture(); });
        });
    }
    ~TMicrophone() override
    {
        m_device.runBlocking([this] {
            m_source->stop();
            delete m_source;
        });
    }
    TMicrophone(const TMicrophone &) = delete;
    TMicrophone &operator=(const TMicrophone &) = delete;

    SipCallPtr GetCall() const override
    {
        std::lock_guard g(m_lock);
        return m_call.lock();
    }
    void SetCall(const SipCallPtr &call) override
    {
        std::lock_guard g(m_lock);
        m_call = call;
    }

private:
    void capture()
    {
        m_pending.append(m_io->readAll());
        while (m_pending.size() >= kFrameBytes) {
            int16_t frame[kFrameSamples];
            std::memcpy(frame, m_pending.constData(), kFrameBytes);
            m_pending.remove(0, kFrameBytes);
            if (const SipCallPtr call = GetCall()) {
                try {
                    call->OnMicrophone(frame);
                } catch (const std::exception &) {
                    // A frame that cannot be sent is lost; capture goes on.
                }
            }
        }
    }

    DeviceThread m_device;
    QAudioSource *m_source = nullptr;
    QIODevice *m_io = nullptr;
    QByteArray m_pending;
    mutable std::mutex m_lock;
    std::weak_ptr<ISipCall> m_call;
};

class TSpeaker final : public ISipSpeaker {
public:
    static constexpr int kBuffers = 16;

    explicit TSpeaker(const QAudioDevice &device)
    {
        m_device.runBlocking([this, device] {
            m_sink = new QAudioSink(device, callFormat(), m_device.context());
            m_sink->setBufferSize(kBuffers * kFrameBytes);
            m_io = m_sink->start();
        });
    }
    ~TSpeaker() override
    {
        m_device.runBlocking([this] {
            m_sink->stop();
            delete m_sink;
        });
    }
    TSpeaker(const TSpeaker &) = delete;
    TSpeaker &operator=(const TSpeaker &) = delete;

    // Called on the call's receive thread: the frame is handed to the device's thread.
    void Play(const uint8_t *frame, int size) override
    {
        if (!BuffersAvailable())
            return;   // every buffer is in use: the frame is dropped
        ++m_queued;
        QByteArray bytes(reinterpret_cast<const char *>(frame), std::min(size, 2560));
        m_device.post([this, bytes] {
            if (m_io)
                m_io->write(bytes);
            --m_queued;
        });
    }
    bool BuffersAvailable() const override { return m_queued < kBuffers; }

private:
    DeviceThread m_device;
    QAudioSink *m_sink = nullptr;
    QIODevice *m_io = nullptr;
    std::atomic_int m_queued{0};
};

// The ring tone read round and round, so that the device's buffer-done notifications keep
// it sounding without a timer of its own.
class LoopDevice final : public QIODevice {
public:
    explicit LoopDevice(QByteArray sound) : m_sound(std::move(sound)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_sound.size() + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 max) override
    {
        qint64 done = 0;
        while (done < max && !m_sound.isEmpty()) {
            const qint64 n = std::min<qint64>(max - done, m_sound.size() - m_position);
            std::memcpy(data + done, m_sound.constData() + m_position, size_t(n));
            done += n;
            m_position = (m_position + n) % m_sound.size();
        }
        return done;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_sound;
    qint64 m_position = 0;
};

} // namespace

QByteArray RingToneSound()
{
    // Two bursts of 425 and 450 Hz, 400 ms each with 200 ms between, then two seconds of
    // silence: 3.2 s that repeat.
    QByteArray pcm(3200 * 16, '\0');
    auto *samples = reinterpret_cast<int16_t *>(pcm.data());
    for (int i = 0; i < 3200 * 8; ++i) {
        const int ms = i / 8;
        if (ms < 400 || (ms >= 600 && ms < 1000))
            samples[i] = int16_t(5000 * (std::sin(2 * M_PI * 425 * i / 8000.0) + std::sin(2 * M_PI * 450 * i / 8000.0)));
    }
    return pcm;
}

TRingThread::TRingThread(int deviceId) : m_deviceId(deviceId)
{
    const QAudioDevice device =
        deviceOf(QMediaDevices::audioOutputs(), QMediaDevices::defaultAudioOutput(), deviceId);
    // Without a device that plays the call format the tone stays silent.
    if (device.isNull() || !device.isFormatSupported(callFormat()))
        return;
    m_device = std::make_unique<DeviceThread>();
    m_device->runBlocking([this, device] {
        m_loop = new LoopDevice(RingToneSound());
        m_loop->setParent(m_device->context());
        m_sink = new QAudioSink(device, callFormat(), m_device->context());
        m_sink->start(m_loop);
    });
}

TRingThread::~TRingThread()
{
    if (!m_device)
        return;
    m_device->runBlocking([this] {
        m_sink->stop();
        delete m_sink;
        delete m_loop;
    });
}

SipMicrophonePtr CreateMicrophone(int deviceId)
{
    const QAudioDevice device = deviceOf(QMediaDevices::audioInputs(), QMediaDevices::defaultAudioInput(), deviceId);
    if (device.isNull() || !device.isFormatSupported(callFormat()))
        return std::make_shared<TFileMicrophone>();
    return std::make_shared<TMicrophone>(device);
}

SipSpeakerPtr CreateSpeaker(int deviceId)
{
    const QAudioDevice device =
        deviceOf(QMediaDevices::audioOutputs(), QMediaDevices::defaultAudioOutput(), deviceId);
    if (device.isNull() || !device.isFormatSupported(callFormat()))
        return std::make_shared<TMemorySpeaker>(0);
    return std::make_shared<TSpeaker>(device);
}

} // namespace softphone

#include "audiodevices.h"

#include "codecs.h"
#include "sipcall.h"

#include <QAudioDevice>
#include <QMediaDevices>

#include <chrono>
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

SipMicrophonePtr CreateMicrophone(int)
{
    return std::make_shared<TFileMicrophone>();
}

SipSpeakerPtr CreateSpeaker(int)
{
    return std::make_shared<TMemorySpeaker>(0);
}

} // namespace softphone

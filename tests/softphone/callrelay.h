#pragma once

#include <softphone/media/audiodevices.h>
#include <softphone/sip/sipcall.h>
#include <softphone/sip/sipengine.h>

#include <QObject>

#include <mutex>

namespace softphone::test {

// The tests' event handler: calls get a microphone that plays a tone from memory and a
// speaker that keeps what it plays (no sound card), and every report reaches the test's
// thread as a queued signal, as the client component does it.
class CallRelay final : public QObject, public ISipEventHandler {
    Q_OBJECT
public:
    explicit CallRelay(QByteArray microphoneSound = {}) : m_sound(std::move(microphoneSound)) {}

    void OnInvite(const SipCallPtr &call) override { post([this, call] { emit invited(call); }); }
    void OnRingBack(const SipCallPtr &call) override { post([this, call] { emit ringing(call); }); }
    void OnConnect(const SipCallPtr &call) override { post([this, call] { emit connected(call); }); }
    void OnDisconnect(const SipCallPtr &call) override { post([this, call] { emit disconnected(call); }); }
    void OnDtmf(const SipCallPtr &call, QChar key) override { post([this, call, key] { emit dtmf(call, key); }); }
    void OnAccountRegistered(const SipAccountPtr &) override { post([this] { emit registered(); }); }
    void OnAudioOpen(const SipCallPtr &call) override
    {
        auto microphone = std::make_shared<TFileMicrophone>(m_sound);
        auto speaker = std::make_shared<TMemorySpeaker>();
        {
            std::lock_guard g(m_lock);
            lastSpeaker = speaker;
        }
        call->SetSpeaker(speaker);
        call->SetMicrophone(microphone);
        microphone->SetCall(call);
    }
    void OnAudioClose(const SipCallPtr &call) override
    {
        if (const SipMicrophonePtr microphone = call->GetMicrophone())
            microphone->SetCall(nullptr);
        call->SetMicrophone(nullptr);
        call->SetSpeaker(nullptr);
    }

    std::shared_ptr<TMemorySpeaker> speaker() const
    {
        std::lock_guard g(m_lock);
        return lastSpeaker;
    }

signals:
    void invited(softphone::SipCallPtr call);
    void ringing(softphone::SipCallPtr call);
    void connected(softphone::SipCallPtr call);
    void disconnected(softphone::SipCallPtr call);
    void dtmf(softphone::SipCallPtr call, QChar key);
    void registered();

private:
    template <typename F>
    void post(F f)
    {
        QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
    }
    QByteArray m_sound;
    mutable std::mutex m_lock;
    std::shared_ptr<TMemorySpeaker> lastSpeaker;
};

} // namespace softphone::test

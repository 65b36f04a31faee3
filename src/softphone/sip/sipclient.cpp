#include "sipclient.h"

#include "../media/dtmf.h"
#include "../media/wavfile.h"

#include <QPointer>

namespace softphone {

// The engine's event sink: every report but audio open and close is posted to the
// client's thread, holding a reference to its call or account until it is handled.
class TSipClient::EventHandler final : public ISipEventHandler {
public:
    explicit EventHandler(TSipClient *client) : m_client(client) {}

    void detach() { m_client = nullptr; }

    void OnInvite(const SipCallPtr &call) override { post([call](TSipClient &c) { c.handleInvite(call); }); }
    void OnRingBack(const SipCallPtr &call) override
    {
        post([call](TSipClient &c) {
            CallLock lock(*call);
            emit c.OnRingback(call);
        });
    }
    void OnSilence(const SipCallPtr &call) override { post([call](TSipClient &c) { emit c.OnSilence(call); }); }
    void OnDtmf(const SipCallPtr &call, QChar key) override
    {
        post([call, key](TSipClient &c) { emit c.OnDtmf(call, QString(key)); });
    }
    void OnConnect(const SipCallPtr &call) override { post([call](TSipClient &c) { emit c.OnInviteOk(call); }); }
    void OnDisconnect(const SipCallPtr &call) override { post([call](TSipClient &c) { c.handleBye(call); }); }
    void OnStopPlaying(const SipCallPtr &call) override
    {
        post([call](TSipClient &c) { emit c.OnWavStopped(call); });
    }
    void OnAccountRegistered(const SipAccountPtr &account) override
    {
        post([account](TSipClient &c) { emit c.OnRegistrationOk(account); });
    }
    void OnAccountUnregistered(const SipAccountPtr &account) override
    {
        post([account](TSipClient &c) { emit c.OnRegistrationBye(account); });
    }
    void OnLog(const QString &text) override { post([text](TSipClient &c) { emit c.OnLog(text); }); }

    // The devices must exist before the media starts: these run at once, on the
    // reporting thread.
    void OnAudioOpen(const SipCallPtr &call) override
    {
        std::function<SipMicrophonePtr(int)> makeMicrophone;
        std::function<SipSpeakerPtr(int)> makeSpeaker;
        {
            std::lock_guard g(m_lock);
            if (!m_client)
                return;
            makeMicrophone = m_client->microphoneFactory;
            makeSpeaker = m_client->speakerFactory;
        }
        call->SetSpeaker(makeSpeaker(call->GetAudioOutDeviceID()));
        const SipMicrophonePtr microphone = makeMicrophone(call->GetAudioInDeviceID());
        call->SetMicrophone(microphone);
        if (microphone)
            microphone->SetCall(call);
    }
    void OnAudioClose(const SipCallPtr &call) override
    {
        if (const SipMicrophonePtr microphone = call->GetMicrophone()) {
            microphone->SetCall(nullptr);
            call->SetMicrophone(nullptr);
        }
        call->SetSpeaker(nullptr);
    }

private:
    template <typename F>
    void post(F f)
    {
        std::lock_guard g(m_lock);
        if (!m_client)
            return;
        QPointer<TSipClient> client(m_client);
        QMetaObject::invokeMethod(
            m_client, [client, f = std::move(f)] {
                if (client)
                    f(*client);
            },
            Qt::QueuedConnection);
    }

    std::mutex m_lock;
    TSipClient *m_client;
};

TSipClient::TSipClient(QObject *parent) : QObject(parent)
{
    RegisterStandardCodecs();
}

TSipClient::~TSipClient()
{
    try {
        SetActive(false);
    } catch (const std::exception &) {
        // A failed un-REGISTER while the program closes changes nothing of the closing.
    }
}

void TSipClient::SetActive(bool active)
{
    if (m_engine) {
        std::unique_ptr<TSipEngine> engine = std::move(m_engine);
        try {
            engine->SetActive(false);
        } catch (...) {
            m_handler->detach();
            m_handler.reset();
            throw;
        }
        m_handler->detach();
        m_handler.reset();
    }
    if (!active)
        return;
    auto engine = std::make_unique<TSipEngine>(LocalPort, RtpPortMin, RtpPortMax);
    m_handler = std::make_shared<EventHandler>(this);
    engine->SetEventHandler(m_handler);
    engine->SetSilenceThreshold(m_silenceThreshold);
    engine->SetSilenceTimeout(m_silenceTimeout);
    engine->SetActive(true);
    m_engine = std::move(engine);
}

void TSipClient::SetSilenceThreshold(int value)
{
    m_silenceThreshold = value;
    if (m_engine)
        m_engine->SetSilenceThreshold(value);
}

void TSipClient::SetSilenceTimeout(int value)
{
    m_silenceTimeout = value;
    if (m_engine)
        m_engine->SetSilenceTimeout(value);
}

SipAccountPtr TSipClient::AddAccount(const QString &server, const QString &user, const QString &stun,
                                     const QString &proxy, const QString &password)
{
    return m_engine ? m_engine->AddAccount(stun, server, user, password, proxy) : nullptr;
}

void TSipClient::RegisterAccount(const SipAccountPtr &account)
{
    if (!m_engine || !account)
        return;
    account->SetRegistrationTime(QDateTime::currentDateTimeUtc());
    m_engine->RegisterAccount(account);
}

void TSipClient::UnRegisterAccount(const SipAccountPtr &account)
{
    if (m_engine && account)
        m_engine->Disconnect(account);
}

SipCallPtr TSipClient::AddCall(const SipAccountPtr &account, const QString &number, int waveOutDevice,
                               int waveInDevice)
{
    return m_engine && account ? m_engine->MakeCall(account, number, waveInDevice, waveOutDevice) : nullptr;
}

void TSipClient::AnswerCall(const SipCallPtr &call)
{
    if (!m_engine || !call)
        return;
    m_engine->Answer(call);
    emit OnInviteOk(call);
}

void TSipClient::EndCall(const SipCallPtr &call)
{
    if (m_engine && call)
        m_engine->HangUp(call);
}

void TSipClient::HoldCall(const SipCallPtr &call)
{
    if (m_engine && call)
        m_engine->Hold(call);
}

void TSipClient::UnHoldCall(const SipCallPtr &call)
{
    if (m_engine && call)
        m_engine->UnHold(call);
}

void TSipClient::SendBusy(const SipCallPtr &call)
{
    if (!m_engine || !call)
        return;
    m_engine->SendBusy(call);
    m_engine->RemoveCall(call);
    emit OnBye(call);
}

void TSipClient::TransferCall(const SipCallPtr &call, const QString &number)
{
    if (!m_engine || !call)
        return;
    const bool ringingIncoming = call->GetCallType() == ctIncoming && call->GetState() == csRinging;
    m_engine->TransferCall(call, number);
    // A ringing incoming call is redirected, not transferred: it ends here at once.
    if (ringingIncoming)
        emit OnBye(call);
}

void TSipClient::SendDtmf(const SipCallPtr &call, const QString &key)
{
    if (!m_engine || !call)
        return;
    switch (DtmfMethod) {
    case dtmfInBand:
        // The key tones of the program are generated, 350 ms of each: the sum of the key's
        // row and column frequencies.
        if (key.size() == 1 && QStringLiteral("0123456789*#").contains(key.front()))
            PlayWavFile(call, std::make_shared<TWavStream>(DtmfTone(key.front())));
        break;
    case dtmfRFC2833:
        m_engine->SetDtmfCode(call, key);
        break;
    case dtmfSipInfo:
        m_engine->SendDtmfInfo(call, key);
        break;
    }
}

void TSipClient::PlayText(const SipCallPtr &call, const QString &text, int voice)
{
    if (m_engine && call)
        m_engine->PlayText(call, text, voice);
}

void TSipClient::PlayWavFile(const SipCallPtr &call, const WavFilePtr &sound)
{
    if (!m_engine || !call || !sound)
        return;
    sound->SetPosition(0);
    call->PlayWavFile(sound);
}

void TSipClient::handleInvite(const SipCallPtr &call)
{
    bool offered = false;
    {
        CallLock lock(*call);
        if (call->GetState() == csInactive) {
            call->SetState(csRinging);
            offered = true;
        }
    }
    if (offered)
        emit OnInvite(call);
}

void TSipClient::handleBye(const SipCallPtr &call)
{
    call->SetSpeaker(nullptr);
    CallLock lock(*call);
    emit OnBye(call);
}

} // namespace softphone

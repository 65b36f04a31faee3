#pragma once

#include "../media/audiodevices.h"
#include "../media/recording.h"
#include "sipcall.h"
#include "sipengine.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace softphone {

enum TDtmfMethod { dtmfInBand = 0, dtmfRFC2833 = 1, dtmfSipInfo = 2 };

constexpr int BASE_RTP_PORT = 22000;

// The component through which the program uses the softphone. It owns the engine while
// active and turns the engine's reports, which arrive on the engine's and the calls'
// threads, into signals on the thread that owns the client (the user-interface thread),
// in the order they were reported. Commands given while inactive do nothing.
class TSipClient final : public QObject {
    Q_OBJECT
public:
    explicit TSipClient(QObject *parent = nullptr);
    ~TSipClient() override;

    bool Active() const { return bool(m_engine); }
    // True starts a new engine (replacing a running one); false ends calls and
    // registrations and drops the engine. Socket errors come out as SipError.
    void SetActive(bool active);

    int LocalPort = 5075;
    TDtmfMethod DtmfMethod = dtmfInBand;
    int RtpPortMin = BASE_RTP_PORT;
    int RtpPortMax = BASE_RTP_PORT + 2000;
    int SilenceThreshold() const { return m_silenceThreshold; }
    void SetSilenceThreshold(int value);
    int SilenceTimeout() const { return m_silenceTimeout; }
    void SetSilenceTimeout(int value);

    // The devices a call gets when its media opens; tests and machines without a sound
    // card give file and memory devices.
    std::function<SipMicrophonePtr(int deviceId)> microphoneFactory = CreateMicrophone;
    std::function<SipSpeakerPtr(int deviceId)> speakerFactory = CreateSpeaker;

    SipAccountPtr AddAccount(const QString &server, const QString &user, const QString &stun, const QString &proxy,
                             const QString &password);
    void RegisterAccount(const SipAccountPtr &account);
    void UnRegisterAccount(const SipAccountPtr &account);
    SipCallPtr AddCall(const SipAccountPtr &account, const QString &number, int waveOutDevice, int waveInDevice);
    void AnswerCall(const SipCallPtr &call);
    void EndCall(const SipCallPtr &call);
    void HoldCall(const SipCallPtr &call);
    void UnHoldCall(const SipCallPtr &call);
    void SendBusy(const SipCallPtr &call);
    void TransferCall(const SipCallPtr &call, const QString &number);
    void SendDtmf(const SipCallPtr &call, const QString &key);
    void PlayWavFile(const SipCallPtr &call, const WavFilePtr &sound);
    void PlayText(const SipCallPtr &call, const QString &text, int voice);
    SipRecorderPtr CreateRecorder() const { return std::make_shared<TSipRecorder>(); }
    SipConferencePtr CreateConference() const { return std::make_shared<TSipConference>(); }

    TSipEngine *engine() const { return m_engine.get(); }

signals:
    void OnLog(const QString &text);
    void OnInvite(softphone::SipCallPtr call);
    void OnInviteOk(softphone::SipCallPtr call);
    void OnDtmf(softphone::SipCallPtr call, const QString &key);
    void OnWavStopped(softphone::SipCallPtr call);
    void OnBye(softphone::SipCallPtr call);
    void OnRingback(softphone::SipCallPtr call);
    void OnSilence(softphone::SipCallPtr call);
    void OnRegistrationOk(softphone::SipAccountPtr account);
    void OnRegistrationBye(softphone::SipAccountPtr account);

private:
    class EventHandler;
    friend class EventHandler;
    void handleInvite(const SipCallPtr &call);
    void handleBye(const SipCallPtr &call);

    std::unique_ptr<TSipEngine> m_engine;
    std::shared_ptr<EventHandler> m_handler;
    int m_silenceThreshold = 500;
    int m_silenceTimeout = 5000;
};

} // namespace softphone

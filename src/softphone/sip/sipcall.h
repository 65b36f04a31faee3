#pragma once

#include "../media/audiodevices.h"
#include "../media/codecs.h"
#include "../media/jitterbuffer.h"
#include "sipbuilders.h"
#include "sipevents.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace softphone {

class TSipMessage;
class TUdpSocket;
class ISipRecorder;
class ISipConference;
class IWavFile;
using SipRecorderPtr = std::shared_ptr<ISipRecorder>;
using SipConferencePtr = std::shared_ptr<ISipConference>;
using WavFilePtr = std::shared_ptr<IWavFile>;

enum TCallState {
    csInactive = 0,
    csConnecting = 1,
    csAutConnecting = 2,
    csRinging = 3,
    csActive = 4,
    csDisconnecting = 5,
    csAutDisconnecting = 6,
    csHold = 7,
    csTransferring = 8,
    csAutTransferring = 9,
};

enum TCallType { ctOutgoing = 0, ctIncoming = 1 };

// The dialog values of a call that are plain reads and writes (under the call lock).
#define SOFTPHONE_CALL_TEXTS(X) \
    X(RemoteURI) X(RemoteTarget) X(LocalURI) X(LocalTag) X(RemoteTag) X(Branch) X(RemoteUser) \
    X(Via) X(Realm) X(Nonce) X(Opaque) X(Qop)
#define SOFTPHONE_CALL_EXTRA_TEXTS(X) \
    X(Server) X(ViaAddress) X(ViaPort) X(FromAddr) X(ToAddr) X(ContactServerIP) X(ContactPort) \
    X(AutResult) X(AutLine) X(CNonce) X(NumberToTransfer) X(Reason) X(SendRecv)
#define SOFTPHONE_CALL_INTS(X) \
    X(LocalSeqNum) X(RemoteSeqNum) X(LastStatus) X(Tag) X(Line_Ref) X(AudioInDeviceID) X(AudioOutDeviceID)

// One telephone call: its SIP dialog values, its RTP media session (own UDP socket, codec,
// send path on the microphone's thread, receive path on the socket's thread, jitter
// buffer) and the hooks through which devices, recorder, conference and the user
// interface take part. Shared by the engine's list, the main window's lines and the
// devices; freed with its last reference.
class ISipCall {
public:
    virtual ~ISipCall() = default;

#define SOFTPHONE_DECLARE_TEXT(P) \
    virtual QString Get##P() const = 0; \
    virtual void Set##P(const QString &value) = 0;
#define SOFTPHONE_DECLARE_INT(P) \
    virtual int Get##P() const = 0; \
    virtual void Set##P(int value) = 0;
    SOFTPHONE_CALL_TEXTS(SOFTPHONE_DECLARE_TEXT)
    SOFTPHONE_CALL_EXTRA_TEXTS(SOFTPHONE_DECLARE_TEXT)
    SOFTPHONE_CALL_INTS(SOFTPHONE_DECLARE_INT)
#undef SOFTPHONE_DECLARE_TEXT
#undef SOFTPHONE_DECLARE_INT

    virtual QString GetCallID() const = 0;
    virtual void SetCallID(const QString &value) = 0;
    virtual QString GetRemoteRtpAddress() const = 0;
    virtual void SetRemoteRtpAddress(const QString &value) = 0;
    virtual int GetRemoteRtpPort() const = 0;
    virtual void SetRemoteRtpPort(int value) = 0;
    virtual int GetSilenceTimeout() const = 0;
    virtual void SetSilenceTimeout(int value) = 0;
    virtual int GetSilenceThreshold() const = 0;
    virtual void SetSilenceThreshold(int value) = 0;
    virtual SipAccountPtr GetAccount() const = 0;
    virtual TCallState GetState() const = 0;
    virtual void SetState(TCallState state) = 0;
    virtual TCallType GetCallType() const = 0;
    virtual void SetCallType(TCallType type) = 0;
    virtual bool GetActive() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual bool GetOnHold() const = 0;
    virtual void SetOnHold(bool onHold) = 0;
    virtual bool GetEnableAudioIn() const = 0;
    virtual void SetEnableAudioIn(bool on) = 0;
    virtual bool GetEnableAudioOut() const = 0;
    virtual void SetEnableAudioOut(bool on) = 0;
    virtual qint64 GetSessionNo() const = 0;
    virtual void SetSessionNo(qint64 value) = 0;
    virtual qint64 GetSessionID() const = 0;
    virtual int GetLocalRtpPort() const = 0;
    virtual AudioCodecPtr GetAudioCodec() const = 0;
    virtual void SetAudioCodec(const AudioCodecPtr &codec) = 0;
    virtual QDateTime GetCallTime() const = 0;
    virtual int GetDuration() const = 0;
    virtual QString GetUserInput() const = 0;
    virtual void SetUserInput(const QString &text) = 0;

    virtual SipSpeakerPtr GetSpeaker() const = 0;
    virtual void SetSpeaker(const SipSpeakerPtr &speaker) = 0;
    virtual SipMicrophonePtr GetMicrophone() const = 0;
    virtual void SetMicrophone(const SipMicrophonePtr &microphone) = 0;
    virtual SipRecorderPtr GetRecorder() const = 0;
    virtual void SetRecorder(const SipRecorderPtr &recorder) = 0;
    virtual void SetConference(const SipConferencePtr &conference) = 0;
    virtual WavFilePtr GetWavFile() const = 0;
    virtual void PlayWavFile(const WavFilePtr &sound) = 0;

    // The route set, in the order of the Record-Route entries it was taken from.
    virtual void AssignRouteSet(const TSipMessage &message) = 0;
    virtual int GetRouteSetCount() const = 0;
    virtual QString GetRoute() const = 0;
    virtual QString GetRecordRoute() const = 0;
    virtual QString GetRouteRecord() const = 0;

    // The values the request and answer builders read; after a builder that writes
    // credentials back, PutValues keeps them.
    virtual SipCallValues Values() const = 0;
    virtual void PutValues(const SipCallValues &values) = 0;

    virtual void OnMicrophone(const int16_t *frame) = 0;
    virtual void SetDtmfCode(const QString &keys) = 0;
    virtual void HandleDTMF(const QString &key) = 0;
    virtual void HandleSilence() = 0;
    // A key that arrived in a SIP INFO: appended to the input, the DTMF event pulsed.
    virtual void AppendUserInput(QChar key) = 0;

    virtual CallEvent &GetRingBackEvent() = 0;
    virtual CallEvent &GetSilenceEvent() = 0;
    virtual CallEvent &GetDtmfEvent() = 0;
    virtual CallEvent &GetConnectEvent() = 0;
    virtual CallEvent &GetDisconnectEvent() = 0;
    virtual CallEvent &GetStopPlayingEvent() = 0;

    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

class CallLock {
public:
    explicit CallLock(ISipCall &call) : m_call(call) { m_call.Lock(); }
    ~CallLock() { m_call.Unlock(); }
    CallLock(const CallLock &) = delete;
    CallLock &operator=(const CallLock &) = delete;

private:
    ISipCall &m_call;
};

// Makes a call for an account and opens its RTP socket at once, so that its port is known
// before the first SDP is written. An empty Call-ID gives a new one.
SipCallPtr CreateCall(const SipAccountPtr &account, int rtpPortMax, int rtpPortMin,
                      std::shared_ptr<ISipEventHandler> handler, const QString &callId = {});

// The comfort-noise frame sent while the microphone is switched off.
const int16_t *ComfortNoiseFrame();

} // namespace softphone

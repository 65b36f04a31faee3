#include "sipcall.h"

#include "../media/dtmf.h"
#include "../media/recording.h"
#include "../media/rtppacket.h"
#include "sipmessage.h"
#include "udpsocket.h"
#include "../media/wavfile.h"

#include <QRandomGenerator>

#include <chrono>
#include <cstring>

namespace softphone {

namespace {

constexpr int kDtmfPackets = 9;

// Low-level noise between -16 and +8, sent instead of the microphone while it is off.
constexpr int16_t kComfortNoise[kFrameSamples] = {
    -3, 2,  -8, 5,  -1, -12, 4,   0,  -6, 7,  -2, -15, 3,  -9, 6,  1,  -4, 8,  -11, 2,  -7, 0,  5,  -13, 1,  -5, 7,
    -1, -9, 4,  -3, -16, 6,  -2,  3,  -8, 0,  -6, 8,   -4, 2,  -10, 5, -1, -7, 3,  -14, 0, 6,  -3, -5,  4,  -9, 1,
    7,  -12, -2, 3, -6, 8,   -1, -8, 2,  -4, 5,  -11, 0,  6,  -7, 1,  -15, 4, -3, 7,  -5, -2,  3,  -10, 8, -1, -6,
    2,  -13, 5, -4, 0,  7,   -8,  1,  -3, 6,  -9, -1,  4,  -16, 3, -5, 8,  -2, -7,  0,  5,  -11, 2, -4, 7,  -6,
    1,  -12, 3, -1, 6,  -9,  -3,  8,  -5, 0,  -14, 4,  -2, 7,   -8, 2,  -6, 5,  -1,  -10, 3, -4,  8, -7, 0,  6,
    -13, 1,  -3, 4, -5, 7,   -11, 2,  -2, 5,  -8, 0,   3,  -6, 8,  -15, 1, -4, 6,   -1, -9, 2,  7,  -5};

qint64 tickMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void writeBE16(uint8_t *p, int v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}

void writeBE32(uint8_t *p, quint32 v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

QChar dtmfKeyOfEvent(int code)
{
    static constexpr char kKeys[] = "0123456789*#ABCD";
    return code >= 0 && code <= 15 ? QChar::fromLatin1(kKeys[code]) : QChar();
}

class TCall final : public ISipCall, public std::enable_shared_from_this<TCall> {
public:
    TCall(const SipAccountPtr &account, int rtpPortMax, int rtpPortMin, std::shared_ptr<ISipEventHandler> handler,
          const QString &callId)
        : m_handler(std::move(handler)), FRtpPortMin(rtpPortMin), FRtpPortMax(rtpPortMax)
    {
        m_v.Account = account;
        m_v.CallID = callId.isEmpty() ? NewStrGuid() : callId;
        m_callId = m_v.CallID;
        m_v.Branch = GenerateBranch();
        m_v.LocalTag = GenerateTag();
        m_v.SessionID = 1234 + QRandomGenerator::global()->bounded(55000);
        m_v.SessionNo = 0;
        m_v.Direction = QStringLiteral("sendrecv");
        FSSRC = quint32(QRandomGenerator::global()->bounded(5000)) + quint32(tickMs());
        FCallTime = QDateTime::currentDateTime();
    }

    ~TCall() override
    {
        // A call that still has media closes its socket; its devices went with the handler.
        std::lock_guard g(m_socketLock);
        m_socket.reset();
    }

    void init() { CreateSocket(); }

#define SOFTPHONE_IMPLEMENT_TEXT(P) \
    QString Get##P() const override { std::lock_guard g(m_lock); return m_v.P; } \
    void Set##P(const QString &value) override { std::lock_guard g(m_lock); m_v.P = value; }
#define SOFTPHONE_IMPLEMENT_FIELD_TEXT(P) \
    QString Get##P() const override { std::lock_guard g(m_lock); return F##P; } \
    void Set##P(const QString &value) override { std::lock_guard g(m_lock); F##P = value; }
#define SOFTPHONE_IMPLEMENT_FIELD_INT(P) \
    int Get##P() const override { std::lock_guard g(m_lock); return F##P; } \
    void Set##P(int value) override { std::lock_guard g(m_lock); F##P = value; }
    SOFTPHONE_CALL_TEXTS(SOFTPHONE_IMPLEMENT_TEXT)
    SOFTPHONE_CALL_EXTRA_TEXTS(SOFTPHONE_IMPLEMENT_FIELD_TEXT)

    // What the media threads read has locks of its own: the engine holds the call lock while
    // it stops the media, and waits there for those threads to end.
    QString GetCallID() const override { std::lock_guard g(m_idLock); return m_callId; }
    void SetCallID(const QString &value) override
    {
        std::lock_guard g(m_lock);
        std::lock_guard i(m_idLock);
        m_v.CallID = m_callId = value;
    }
    QString GetRemoteRtpAddress() const override { std::lock_guard g(m_addressLock); return FRemoteRtpAddress; }
    void SetRemoteRtpAddress(const QString &value) override
    {
        std::lock_guard g(m_addressLock);
        if (value != FRemoteRtpAddress)
            m_mediaSource.clear();
        FRemoteRtpAddress = value;
    }
    int GetRemoteRtpPort() const override { std::lock_guard g(m_addressLock); return FRemoteRtpPort; }
    void SetRemoteRtpPort(int value) override
    {
        std::lock_guard g(m_addressLock);
        if (value != FRemoteRtpPort)
            m_mediaSource.clear();
        FRemoteRtpPort = value;
    }
    int GetSilenceTimeout() const override { return FSilenceTimeout; }
    void SetSilenceTimeout(int value) override { FSilenceTimeout.exchange(value); }
    int GetSilenceThreshold() const override { return FSilenceThreshold; }
    void SetSilenceThreshold(int value) override { FSilenceThreshold.exchange(value); }
#undef SOFTPHONE_IMPLEMENT_TEXT
#undef SOFTPHONE_IMPLEMENT_FIELD_TEXT

    int GetLocalSeqNum() const override { std::lock_guard g(m_lock); return m_v.LocalSeqNum; }
    void SetLocalSeqNum(int v) override { std::lock_guard g(m_lock); m_v.LocalSeqNum = v; }
    int GetRemoteSeqNum() const override { std::lock_guard g(m_lock); return m_v.RemoteSeqNum; }
    void SetRemoteSeqNum(int v) override { std::lock_guard g(m_lock); m_v.RemoteSeqNum = v; }
    SOFTPHONE_IMPLEMENT_FIELD_INT(LastStatus)
    SOFTPHONE_IMPLEMENT_FIELD_INT(Tag)
    SOFTPHONE_IMPLEMENT_FIELD_INT(Line_Ref)
    SOFTPHONE_IMPLEMENT_FIELD_INT(AudioInDeviceID)
    SOFTPHONE_IMPLEMENT_FIELD_INT(AudioOutDeviceID)
#undef SOFTPHONE_IMPLEMENT_FIELD_INT

    SipAccountPtr GetAccount() const override { return m_v.Account; }
    TCallState GetState() const override { return FState.load(); }
    TCallType GetCallType() const override { return FCallType.load(); }
    void SetCallType(TCallType type) override { FCallType = type; }
    bool GetActive() const override { return FActive.load(); }
    bool GetOnHold() const override { return FOnHold.load(); }
    void SetOnHold(bool onHold) override { FOnHold = onHold; }
    bool GetEnableAudioIn() const override { return FEnableAudioIn.load(); }
    void SetEnableAudioIn(bool on) override { FEnableAudioIn.exchange(on); }
    bool GetEnableAudioOut() const override { return FEnableAudioOut.load(); }
    void SetEnableAudioOut(bool on) override { FEnableAudioOut.exchange(on); }
    qint64 GetSessionNo() const override { std::lock_guard g(m_lock); return m_v.SessionNo; }
    void SetSessionNo(qint64 value) override { std::lock_guard g(m_lock); m_v.SessionNo = value; }
    qint64 GetSessionID() const override { std::lock_guard g(m_lock); return m_v.SessionID; }
    int GetLocalRtpPort() const override { return FLocalRtpPort.load(); }
    AudioCodecPtr GetAudioCodec() const override { std::lock_guard g(m_codecLock); return m_codec; }
    void SetAudioCodec(const AudioCodecPtr &codec) override { std::lock_guard g(m_codecLock); m_codec = codec; }
    QDateTime GetCallTime() const override { return FCallTime; }

    int GetDuration() const override
    {
        std::lock_guard g(m_lock);
        if (FState == csInactive && m_ended)
            return m_duration;
        return m_startStamp.isValid() ? int(m_startStamp.secsTo(QDateTime::currentDateTime())) : 0;
    }

    QString GetUserInput() const override { std::lock_guard g(m_inputLock); return FUserInput; }
    void SetUserInput(const QString &text) override { std::lock_guard g(m_inputLock); FUserInput = text; }

    SipSpeakerPtr GetSpeaker() const override { std::lock_guard g(m_speakerLock); return m_speaker; }
    void SetSpeaker(const SipSpeakerPtr &s) override { std::lock_guard g(m_speakerLock); m_speaker = s; }
    SipMicrophonePtr GetMicrophone() const override { std::lock_guard g(m_microphoneLock); return m_microphone; }
    void SetMicrophone(const SipMicrophonePtr &m) override { std::lock_guard g(m_microphoneLock); m_microphone = m; }
    SipRecorderPtr GetRecorder() const override { std::lock_guard g(m_recorderLock); return m_recorder; }
    void SetRecorder(const SipRecorderPtr &r) override { std::lock_guard g(m_recorderLock); m_recorder = r; }
    void SetConference(const SipConferencePtr &c) override { std::lock_guard g(m_conferenceLock); m_conference = c; }
    WavFilePtr GetWavFile() const override { std::lock_guard g(m_wavLock); return m_wav; }

    void PlayWavFile(const WavFilePtr &sound) override
    {
        FStopPlayingEvent.Reset();
        std::lock_guard g(m_wavLock);
        m_wav = sound;
    }

    void AssignRouteSet(const TSipMessage &message) override
    {
        std::lock_guard g(m_lock);
        m_v.RouteSet.clear();
        for (int i = 0; i < message.RouteSetCount(); ++i)
            m_v.RouteSet.append(message.GetRouteSet(i));
    }
    int GetRouteSetCount() const override { std::lock_guard g(m_lock); return int(m_v.RouteSet.size()); }
    QString GetRoute() const override
    {
        std::lock_guard g(m_lock);
        return m_v.RouteSet.isEmpty() ? QString()
                                      : QStringLiteral("Route: ") + m_v.RouteSet.join(u',') + QStringLiteral("\r\n");
    }
    QString GetRecordRoute() const override { return routeLines(QStringLiteral("Record-Route: ")); }
    QString GetRouteRecord() const override { return routeLines(QStringLiteral("Route: ")); }

    SipCallValues Values() const override
    {
        std::lock_guard g(m_lock);
        SipCallValues v = m_v;
        v.Via = m_v.Via;
        v.FromLine = FFromAddr;
        v.ToLine = FToAddr;
        v.LocalRtpPort = FLocalRtpPort;
        v.Direction = FSendRecv.isEmpty() ? QStringLiteral("sendrecv") : FSendRecv;
        if (const AudioCodecPtr c = GetAudioCodec())
            v.Codec = c->GetId();
        v.Res = FAutResult;
        return v;
    }

    void PutValues(const SipCallValues &v) override
    {
        std::lock_guard g(m_lock);
        m_v.Credentials = v.Credentials;
        m_v.Opaque = v.Opaque;
        FAutLine = v.Credentials;
    }

    void SetState(TCallState state) override
    {
        if (state != FState) {
            const TCallState previous = FState.exchange(state);
            {
                std::lock_guard g(m_lock);
                if (state == csActive && !m_startStamp.isValid())
                    m_startStamp = QDateTime::currentDateTime();
                if (previous == csActive && state != csActive && !m_startStamp.isValid())
                    m_startStamp = QDateTime::currentDateTime();
                if (state == csInactive) {
                    m_duration = m_startStamp.isValid() ? int(m_startStamp.secsTo(QDateTime::currentDateTime())) : 0;
                    m_ended = true;
                }
            }
            if (state == csInactive && m_handler)
                m_handler->OnDisconnect(shared_from_this());
        }
        if (FState == csInactive)
            FDisconnectEvent.Set();
    }

    void SetActive(bool active) override
    {
        if (active) {
            if (m_handler)
                m_handler->OnAudioOpen(shared_from_this());
            CreateSocket();
            FActive = true;
        } else {
            FActive = false;
            DestroySocket();
            if (m_handler)
                m_handler->OnAudioClose(shared_from_this());
            FLocalRtpPort = 0;
        }
    }

    // ---- send path: the microphone's thread ------------------------------------------
    void OnMicrophone(const int16_t *captured) override
    {
        if (m_packet[0] == 0x80) {
            QChar key;
            {
                std::lock_guard g(m_dtmfLock);
                if (!FDtmfCode.isEmpty()) {
                    if (DtmfIndex(FDtmfCode.front()) == 100)
                        FDtmfCode.remove(0, 1);   // no key: dropped, and this frame goes out as audio
                    else
                        key = FDtmfCode.front();
                }
            }
            if (key.isNull()) {
                SendUdp(m_packet, kRtpHeaderBytes + m_payloadSize);
            } else {
                sendTelephoneEvent(DtmfIndex(key));
            }
        }
        PrepareRTP();

        int16_t frame[kFrameSamples];
        std::memcpy(frame, captured, kFrameBytes);
        bool playing = false;
        {
            std::lock_guard g(m_wavLock);
            if (m_wav) {
                if (m_wav->GetSize() - m_wav->GetPosition() < kFrameBytes) {
                    m_wav.reset();
                    if (m_handler)
                        m_handler->OnStopPlaying(shared_from_this());
                    FStopPlayingEvent.Set();
                } else {
                    m_wav->GetBuffer(reinterpret_cast<char *>(frame), kFrameBytes);
                    playing = true;
                }
            }
        }
        std::memset(m_packet + kRtpHeaderBytes, 0, kRtpPacketBytes - kRtpHeaderBytes);
        if (!FEnableAudioIn && !playing)
            std::memcpy(frame, kComfortNoise, kFrameBytes);
        BeforeEncode(frame);
        const AudioCodecPtr codec = GetAudioCodec();
        m_payloadSize = codec ? codec->Encode(frame, m_packet + kRtpHeaderBytes) : 0;
        FSeqNo = (FSeqNo + 1) & 0xFFFF;
        FTimeStamp += codec ? quint32(codec->GetSampleCount()) : quint32(kFrameSamples);
        if (FOnHold || !codec)
            m_packet[0] = 0;
    }

    void SetDtmfCode(const QString &keys) override
    {
        std::lock_guard g(m_dtmfLock);
        FDtmfCode += keys;
    }

    void HandleDTMF(const QString &key) override
    {
        const qint64 now = tickMs();
        if (now - FDTMFMSec >= 120 && !key.isEmpty())
            raiseDtmf(key.front());
        FDTMFMSec = now;
    }

    void HandleSilence() override
    {
        if (m_handler)
            m_handler->OnSilence(shared_from_this());
        FSilenceEvent.Pulse();
    }

    void AppendUserInput(QChar key) override
    {
        if (key.isDigit() || key == u'*' || key == u'#') {
            {
                std::lock_guard g(m_inputLock);
                FUserInput += key;
            }
            FDtmfEvent.Pulse();
        }
    }

    CallEvent &GetRingBackEvent() override { return FRingBackEvent; }
    CallEvent &GetSilenceEvent() override { return FSilenceEvent; }
    CallEvent &GetDtmfEvent() override { return FDtmfEvent; }
    CallEvent &GetConnectEvent() override { return FConnectEvent; }
    CallEvent &GetDisconnectEvent() override { return FDisconnectEvent; }
    CallEvent &GetStopPlayingEvent() override { return FStopPlayingEvent; }

    void Lock() override { m_lock.lock(); }
    void Unlock() override { m_lock.unlock(); }

private:
    QString routeLines(const QString &header) const
    {
        std::lock_guard g(m_lock);
        QString text;
        for (qsizetype i = m_v.RouteSet.size() - 1; i >= 0; --i)
            text += header + m_v.RouteSet[i] + QStringLiteral("\r\n");
        return text;
    }

    void CreateSocket()
    {
        std::lock_guard g(m_socketLock);
        if (m_socket)
            return;
        const auto receive = [this](const QString &address, int port, const char *buffer, int size) {
            if (fromMediaPeer(address, port))
                OnReceiveAudio(reinterpret_cast<const uint8_t *>(buffer), size);
        };
        if (FRtpPortMax < FRtpPortMin || FRtpPortMin == 0) {
            m_socket = std::make_unique<TUdpSocket>(0, receive);
        } else {
            for (int port = FRtpPortMin; port <= FRtpPortMax && !m_socket; ++port) {
                try {
                    m_socket = std::make_unique<TUdpSocket>(port, receive);
                } catch (const SipError &) {
                    if (port == FRtpPortMax)
                        throw;
                }
            }
        }
        FLocalRtpPort = m_socket->LocalPort();
    }

    void DestroySocket()
    {
        std::unique_ptr<TUdpSocket> socket;
        {
            std::lock_guard g(m_socketLock);
            socket = std::move(m_socket);
        }
        // The socket's thread may be inside this call's receive path: it ends outside the lock.
        socket.reset();
    }

    void SendUdp(const uint8_t *bytes, int size)
    {
        QString address;
        int port = 0;
        {
            std::lock_guard g(m_addressLock);
            address = FRemoteRtpAddress;
            port = FRemoteRtpPort;
        }
        std::lock_guard g(m_socketLock);
        if (m_socket)
            m_socket->Send(address, port, reinterpret_cast<const char *>(bytes), size);
    }

    void PrepareRTP()
    {
        m_packet[0] = 0x80;
        const AudioCodecPtr codec = GetAudioCodec();
        m_packet[1] = uint8_t(codec ? codec->GetId() : 0);
        writeBE16(m_packet + 2, FSeqNo);
        writeBE32(m_packet + 4, FTimeStamp);
        for (int i = 0; i < 4; ++i)   // least significant byte first
            m_packet[8 + i] = uint8_t(FSSRC >> (8 * i));
    }

    // One packet of a telephone event instead of the audio; the ninth ends the key and goes
    // out twice more with the next sequence numbers.
    void sendTelephoneEvent(int event)
    {
        uint8_t packet[kRtpHeaderBytes + 4];
        std::memcpy(packet, m_packet, kRtpHeaderBytes);
        packet[1] = kPayloadTelephoneEvent;
        packet[kRtpHeaderBytes] = uint8_t(event);
        const bool last = FDtmfCounter == kDtmfPackets - 1;
        packet[kRtpHeaderBytes + 1] = last ? 0x8A : 0x0A;
        writeBE16(packet + kRtpHeaderBytes + 2, (FDtmfCounter + 1) * 160);
        ++FDtmfCounter;
        SendUdp(packet, sizeof packet);
        if (!last)
            return;
        for (int repeat = 0; repeat < 2; ++repeat) {
            writeBE16(packet + 2, FSeqNo);
            FSeqNo = (FSeqNo + 1) & 0xFFFF;
            SendUdp(packet, sizeof packet);
        }
        FDtmfCounter = 0;
        std::lock_guard g(m_dtmfLock);
        if (!FDtmfCode.isEmpty())
            FDtmfCode.remove(0, 1);
    }

    void BeforeEncode(int16_t *frame)
    {
        {
            std::lock_guard g(m_conferenceLock);
            if (m_conference)
                m_conference->OnSend(*this, frame);
        }
        std::lock_guard g(m_recorderLock);
        if (m_recorder)
            m_recorder->OnSend(frame);
    }

    void BeforePlay(int16_t *frame)
    {
        {
            std::lock_guard g(m_conferenceLock);
            if (m_conference)
                m_conference->OnRecv(*this, frame);
        }
        std::lock_guard g(m_recorderLock);
        if (m_recorder)
            m_recorder->OnRecv(frame);
    }

    // ---- receive path: the RTP socket's thread -----------------------------------------
    // Media counts only from the address and port the peer's SDP named: a packet from any
    // other host would put its sound or its keys into the call. A peer behind NAT names its
    // private address while its packets come from the NAT's; there the first packet fixes
    // the source for the rest of the session.
    bool fromMediaPeer(const QString &address, int port)
    {
        std::lock_guard g(m_addressLock);
        const QString source = address + u':' + QString::number(port);
        if (!m_mediaSource.isEmpty())
            return source == m_mediaSource;
        if (FRemoteRtpPort == 0 || FRemoteRtpAddress.isEmpty())
            return false;
        if ((address == FRemoteRtpAddress && port == FRemoteRtpPort) || IsPrivateIPv4(FRemoteRtpAddress)) {
            m_mediaSource = source;
            return true;
        }
        return false;
    }

    void OnReceiveAudio(const uint8_t *bytes, int size)
    {
        RtpPacketInfo packet;
        if (!ParseRtpPacket(bytes, size, packet))
            return;
        if (packet.payloadType == kPayloadTelephoneEvent) {
            // The first non-final packet of an event gives the key; its repeats give nothing.
            if (!FPrev101 && !packet.eventEnd) {
                const QChar key = dtmfKeyOfEvent(packet.event);
                if (!key.isNull())
                    HandleDTMF(QString(key));
            }
            FPrev101 = !packet.eventEnd;
            return;
        }
        ProcessAudioRtpPacket(packet);
    }

    void ProcessAudioRtpPacket(const RtpPacketInfo &packet)
    {
        const int payloadType = packet.payloadType;
        AudioCodecPtr codec = GetAudioCodec();
        if ((payloadType == kPayloadPCMU || payloadType == kPayloadGSM || payloadType == kPayloadPCMA)
            && (!codec || codec->GetId() != payloadType)) {
            if (AudioCodecPtr other = CreateAudioCodec(payloadType)) {
                SetAudioCodec(other);
                codec = other;
            }
        }
        if (!codec || codec->GetId() != payloadType || packet.payloadLength <= 0)
            return;
        // A G.711 payload longer than one slot of the jitter buffer is decoded only so far.
        const int length = std::min(packet.payloadLength, TJitterBuffer::kSlotBytes / 2);
        alignas(int16_t) uint8_t decoded[TJitterBuffer::kSlotBytes] = {};
        const int decodedSize = codec->Decode(packet.payload, decoded, length);
        m_jitter.PutBuffer(decoded, decodedSize, packet.seqNo);
        if (decodedSize >= kFrameBytes)
            checkDtmfAndSilence(reinterpret_cast<const int16_t *>(decoded));
        const SipSpeakerPtr speaker = GetSpeaker();
        if (!speaker)
            return;
        alignas(int16_t) uint8_t frame[TJitterBuffer::kSlotBytes];
        while (speaker->BuffersAvailable()) {
            const int n = m_jitter.GetBuffer(frame);
            if (n == 0)
                break;
            if (!FEnableAudioOut)
                std::memset(frame, 0, size_t(n));
            if (n >= kFrameBytes)
                BeforePlay(reinterpret_cast<int16_t *>(frame));
            speaker->Play(frame, n);
        }
    }

    void checkDtmfAndSilence(const int16_t *samples)
    {
        const QString key = DetectDtmf(samples);
        const qint64 now = tickMs();
        if (!key.isEmpty()) {
            if (!FDtmf.isEmpty() && FDtmf.back() != key.front())
                FDtmf.clear();
            FDtmf += key;
            if (FDtmf.size() > 4) {
                if (std::abs(now - FDTMFMSec) >= 250)
                    HandleDTMF(key);
                FDtmf.clear();
                FDTMFMSec = now;
            }
            return;
        }
        FDtmf.clear();
        // The 16-bit sample shifted right by 9 (-64 to 63) around the detector's midpoint.
        uint8_t bytes[kFrameSamples];
        for (int i = 0; i < kFrameSamples; ++i)
            bytes[i] = uint8_t(128 + (samples[i] >> 9));
        if (decode_silence(bytes, GetSilenceThreshold())) {
            if (now - FSilenceSec >= GetSilenceTimeout()) {
                if (FState == csActive)
                    HandleSilence();
                FSilenceSec = now;
            }
        } else {
            FSilenceSec = now;
        }
    }

    void raiseDtmf(QChar key)
    {
        AppendUserInput(key);
        if (m_handler)
            m_handler->OnDtmf(shared_from_this(), key);
    }

    mutable std::recursive_mutex m_lock;
    mutable std::mutex m_codecLock, m_socketLock, m_wavLock, m_speakerLock, m_microphoneLock, m_inputLock;
    mutable std::mutex m_recorderLock, m_conferenceLock, m_idLock, m_addressLock, m_dtmfLock;
    std::shared_ptr<ISipEventHandler> m_handler;
    SipCallValues m_v;
    QString FServer, FViaAddress, FViaPort, FFromAddr, FToAddr, FContactServerIP, FContactPort, FRemoteRtpAddress;
    QString FAutResult, FAutLine, FCNonce, FNumberToTransfer, FReason, FSendRecv = QStringLiteral("sendrecv");
    QString m_callId;
    QString m_mediaSource; // "address:port" the media comes from once the first packet came
    int FRemoteRtpPort = 0, FLastStatus = 0, FTag = 0, FLine_Ref = 0;
    int FAudioInDeviceID = -1, FAudioOutDeviceID = -1;
    std::atomic_int FSilenceTimeout{5000}, FSilenceThreshold{800};
    std::atomic<TCallState> FState{csInactive};
    std::atomic<TCallType> FCallType{ctOutgoing};
    std::atomic_bool FActive{false}, FOnHold{false}, FEnableAudioIn{true}, FEnableAudioOut{true};
    std::atomic_int FLocalRtpPort{0};
    int FRtpPortMin, FRtpPortMax;
    QDateTime FCallTime, m_startStamp;
    int m_duration = 0;
    bool m_ended = false;
    QString FUserInput;
    AudioCodecPtr m_codec;
    SipSpeakerPtr m_speaker;
    SipMicrophonePtr m_microphone;
    SipRecorderPtr m_recorder;
    SipConferencePtr m_conference;
    WavFilePtr m_wav;
    std::unique_ptr<TUdpSocket> m_socket;
    // Capture thread only.
    uint8_t m_packet[kRtpPacketBytes] = {};
    int m_payloadSize = 0;
    int FSeqNo = 0;
    quint32 FTimeStamp = 0;
    quint32 FSSRC = 0;
    QString FDtmfCode;
    int FDtmfCounter = 0;
    // Receive thread only.
    TJitterBuffer m_jitter;
    QString FDtmf;
    std::atomic<qint64> FDTMFMSec{0};
    qint64 FSilenceSec = 0;
    bool FPrev101 = false;
    CallEvent FRingBackEvent, FSilenceEvent, FDtmfEvent, FConnectEvent, FDisconnectEvent, FStopPlayingEvent;
};

} // namespace

SipCallPtr CreateCall(const SipAccountPtr &account, int rtpPortMax, int rtpPortMin,
                      std::shared_ptr<ISipEventHandler> handler, const QString &callId)
{
    auto call = std::make_shared<TCall>(account, rtpPortMax, rtpPortMin, std::move(handler), callId);
    call->init();
    return call;
}

const int16_t *ComfortNoiseFrame() { return kComfortNoise; }

} // namespace softphone

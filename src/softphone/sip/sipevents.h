#pragma once

#include "sipaccount.h"

#include <QString>

#include <condition_variable>
#include <chrono>
#include <memory>
#include <mutex>

namespace softphone {

class ISipCall;
using SipCallPtr = std::shared_ptr<ISipCall>;

// Receives the engine's and the calls' reports on the thread that detected them (the SIP
// receive thread, a call's capture or receive thread). A handler must not block and must
// not touch widgets: the client component passes each report on to the user-interface
// thread. OnAudioOpen and OnAudioClose are the exception: they run at once, because a
// call's devices must exist before its media starts.
class ISipEventHandler {
public:
    virtual ~ISipEventHandler() = default;
    virtual void OnInvite(const SipCallPtr &) {}
    virtual void OnRingBack(const SipCallPtr &) {}
    virtual void OnSilence(const SipCallPtr &) {}
    virtual void OnDtmf(const SipCallPtr &, QChar) {}
    virtual void OnConnect(const SipCallPtr &) {}
    virtual void OnDisconnect(const SipCallPtr &) {}
    virtual void OnStopPlaying(const SipCallPtr &) {}
    virtual void OnAccountRegistered(const SipAccountPtr &) {}
    virtual void OnAccountUnregistered(const SipAccountPtr &) {}
    virtual void OnLog(const QString &) {}
    virtual void OnAudioOpen(const SipCallPtr &) {}
    virtual void OnAudioClose(const SipCallPtr &) {}
};

// An auto-reset event for threads that wait on a call: Set keeps it signalled until one
// waiter takes it, Pulse releases only threads already waiting.
class CallEvent final {
public:
    void Set()
    {
        std::lock_guard g(m_lock);
        m_signalled = true;
        m_cond.notify_one();
    }
    void Pulse()
    {
        std::lock_guard g(m_lock);
        if (m_waiters > 0) {
            m_pulses += m_waiters;
            m_cond.notify_all();
        }
    }
    void Reset()
    {
        std::lock_guard g(m_lock);
        m_signalled = false;
    }
    // True when the event was signalled within the time.
    bool Wait(int ms)
    {
        std::unique_lock g(m_lock);
        ++m_waiters;
        const bool ok = m_cond.wait_for(g, std::chrono::milliseconds(ms), [&] { return m_signalled || m_pulses > 0; });
        --m_waiters;
        if (ok) {
            if (m_pulses > 0)
                --m_pulses;
            else
                m_signalled = false;
        }
        return ok;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_cond;
    bool m_signalled = false;
    int m_waiters = 0;
    int m_pulses = 0;
};

} // namespace softphone

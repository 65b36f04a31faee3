#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace platform {

// Every call to an outside service (HTTP, SOAP, SMTP, FTP) can hang as long as the service
// pleases. Made from the user-interface thread, it runs on a worker thread while the event
// loop goes on: the windows keep painting, timers keep firing, and after a moment a modal
// wait window tells what is awaited and offers "Annuleren". Elsewhere it runs on the calling
// thread. A transfer asks its call whether it was cancelled and reports its progress.

// One outside call while it runs, shared by the worker and the waiting side.
class OutsideCall {
public:
    bool cancelled() const { return m_cancelled.load(); }
    // From any thread: the transfer stops as soon as it can (at once when it set a wake).
    void cancel();
    void setProgress(qint64 done, qint64 total)
    {
        m_done = done;
        m_total = total;
    }
    qint64 done() const { return m_done.load(); }
    qint64 total() const { return m_total.load(); }
    // How a waiting transfer is woken when the call is cancelled; empty when there is none.
    void setWake(std::function<void()> wake);

private:
    std::atomic<bool> m_cancelled{false};
    std::atomic<qint64> m_done{0}, m_total{0};
    std::mutex m_mutex;
    std::function<void()> m_wake;
};

// The wait window of one call, shown until it is destroyed.
class OutsideWaitWindow {
public:
    virtual ~OutsideWaitWindow() = default;
    // Bytes done and expected (0: not known), on the user-interface thread while the call runs.
    virtual void progress(qint64 done, qint64 total) = 0;
};
// Makes the wait window for a call: the text says what is awaited; "Annuleren" cancels `call`.
using OutsideWaitFactory = std::function<std::unique_ptr<OutsideWaitWindow>(const QString &what, OutsideCall &call)>;
// Installs the wait window (the dialog layer does); returns the previous one. Without one a
// call of the user-interface thread still keeps the event loop running, and cannot be cancelled.
OutsideWaitFactory setOutsideWait(OutsideWaitFactory factory);

// How long a call runs before its wait window shows. Until then user input waits in the queue,
// so a quick answer shows no window and no click lands in the middle of the call.
inline constexpr int kOutsideWaitDelayMs = 400;

// Runs `work` as an outside call (see above). `tick`, when given, runs on the calling thread
// every 50 ms while the call waits (progress of a download, a cancel of the caller's own).
// False when a call of the user-interface thread is already running: `work` did not run, so a
// timer firing during one call cannot start a second call inside it. An exception of `work`
// is passed on to the caller.
bool runOutside(const QString &what, const std::function<void(OutsideCall &)> &work,
                const std::function<void(OutsideCall &)> &tick = {});

// True while an outside call of the user-interface thread is running.
bool outsideBusy();
// True on the thread of the application's event loop.
bool onUserInterfaceThread();

// "Wachten op antwoord van <host>": the wait window's text for an address; only its host, so
// an account in the address is never shown.
QString waitingFor(const QString &url);

} // namespace platform

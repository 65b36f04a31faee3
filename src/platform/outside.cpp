#include "outside.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <exception>
#include <thread>

namespace platform {

namespace {

bool g_busy = false;       // touched on the user-interface thread only
OutsideWaitFactory g_wait; // idem

} // namespace

bool onUserInterfaceThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void OutsideCall::cancel()
{
    std::lock_guard lock(m_mutex);
    m_cancelled = true;
    if (m_wake)
        m_wake();
}

void OutsideCall::setWake(std::function<void()> wake)
{
    std::lock_guard lock(m_mutex);
    m_wake = std::move(wake);
}

OutsideWaitFactory setOutsideWait(OutsideWaitFactory factory)
{
    OutsideWaitFactory previous = std::move(g_wait);
    g_wait = std::move(factory);
    return previous;
}

bool outsideBusy()
{
    return g_busy;
}

QString waitingFor(const QString &url)
{
    const QString host = QUrl(url.trimmed()).host();
    return QStringLiteral("Wachten op antwoord van %1").arg(host.isEmpty() ? QStringLiteral("de dienst") : host);
}

bool runOutside(const QString &what, const std::function<void(OutsideCall &)> &work,
                const std::function<void(OutsideCall &)> &tick)
{
    OutsideCall call;
    if (!onUserInterfaceThread()) {
        work(call);
        return true;
    }
    if (g_busy)
        return false;
    g_busy = true;

    QEventLoop loop;
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    std::unique_ptr<OutsideWaitWindow> window;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, &loop, [&] {
        if (tick)
            tick(call);
        if (window)
            window->progress(call.done(), call.total());
    });
    ticks.start(50);
    QTimer showWait;
    showWait.setSingleShot(true);
    QObject::connect(&showWait, &QTimer::timeout, &loop, [&] {
        if (done || !g_wait)
            return;
        window = g_wait(what, call);
        // From now on user input is handled: the modal wait window takes it, the rest is blocked.
        loop.quit();
    });
    showWait.start(kOutsideWaitDelayMs);

    std::thread worker([&] {
        try {
            work(call);
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    while (!done)
        loop.exec(window ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    worker.join();
    ticks.stop();
    showWait.stop();
    window.reset();
    // The quit posted by the worker may still be queued; it must not reach a dead loop.
    QCoreApplication::removePostedEvents(&loop);
    g_busy = false;
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

} // namespace platform

#include "log.h"

#include <QDebug>
#include <QMutex>

namespace platform {

namespace {
QMutex g_mutex;
LogSink &sinkSlot()
{
    static LogSink sink;
    return sink;
}
} // namespace

void logLine(const QString &line)
{
    LogSink sink;
    {
        QMutexLocker lock(&g_mutex);
        sink = sinkSlot();
    }
    if (sink)
        sink(line);
    else
        qInfo().noquote() << line;
}

LogSink setLogSink(LogSink sink)
{
    QMutexLocker lock(&g_mutex);
    LogSink previous = std::move(sinkSlot());
    sinkSlot() = std::move(sink);
    return previous;
}

} // namespace platform

#include "housekeeping.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

namespace shell {

IdleWatcher::IdleWatcher(QObject *parent) : QObject(parent)
{
    m_clock.start();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

IdleWatcher::~IdleWatcher()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

qint64 IdleWatcher::secondsIdle() const { return (m_clock.elapsed() - m_lastInput) / 1000; }

void IdleWatcher::setLastInputAgo(qint64 milliseconds) { m_lastInput = m_clock.elapsed() - milliseconds; }

bool IdleWatcher::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        m_lastInput = m_clock.elapsed();
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

MemoryFigures parseMemInfo(const QByteArray &text)
{
    MemoryFigures m;
    qint64 memFree = -1, available = -1;
    bool total = false, swapTotal = false, swapFree = false;
    for (const QByteArray &line : text.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray key = line.left(colon).trimmed();
        const QByteArray rest = line.mid(colon + 1).trimmed();
        const qint64 kb = rest.split(' ').value(0).toLongLong();
        if (key == "MemTotal") { m.physicalTotal = kb; total = true; }
        else if (key == "MemFree") memFree = kb;
        else if (key == "MemAvailable") available = kb;
        else if (key == "SwapTotal") { m.swapTotal = kb; swapTotal = true; }
        else if (key == "SwapFree") { m.swapFree = kb; swapFree = true; }
    }
    // What the system can still hand out counts as free, as the original figure did.
    m.physicalFree = available >= 0 ? available : memFree;
    m.valid = total && m.physicalFree >= 0 && swapTotal && swapFree;
    return m;
}

MemoryFigures readMemInfo()
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return parseMemInfo(f.readAll());   // /proc files report size 0; readAll reads to the end
}

} // namespace shell

#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <functional>

namespace shell {

// Watches the keyboard and mouse input of the whole application, so the main window
// knows how long the user has been idle (SecondsIdle).
class IdleWatcher final : public QObject {
    Q_OBJECT
public:
    explicit IdleWatcher(QObject *parent = nullptr);
    ~IdleWatcher() override;

    // Whole seconds since the last keyboard or mouse input.
    qint64 secondsIdle() const;
    // Tests move the clock: the last input happened this many milliseconds ago.
    void setLastInputAgo(qint64 milliseconds);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QElapsedTimer m_clock;
    qint64 m_lastInput = 0;
};

// Memory figures in kilobytes from /proc/meminfo: physical memory and the swap space
// (the page file of the status bar).
struct MemoryFigures {
    qint64 physicalTotal = 0;
    qint64 physicalFree = 0;
    qint64 swapTotal = 0;
    qint64 swapFree = 0;
    bool valid = false;
};
MemoryFigures parseMemInfo(const QByteArray &text);
MemoryFigures readMemInfo();

} // namespace shell

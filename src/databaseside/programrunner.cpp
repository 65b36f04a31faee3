// The program's own runner: on a workstation whose companies leave their jobs to the program, the
// due jobs run at the connect and then every minute the program is idle, on a thread with a
// connection of its own, never in the way of the interface.
#include "services.h"

#include "jobthread.h"

#include <shell/host/session.h>

#include <QCoreApplication>
#include <QTimer>

#include <memory>

namespace databaseside {

namespace {

constexpr int kProgramTickSeconds = 60;

class ProgramRunner final : public QObject {
public:
    explicit ProgramRunner(QObject *parent) : QObject(parent)
    {
        m_tick.setInterval(kProgramTickSeconds * 1000);
        connect(&m_tick, &QTimer::timeout, this, [this] {
            if (m_thread && !m_thread->busy())
                m_thread->runDue();
        });
        connect(&shell::session(), &shell::Session::connectionChanged, this, [this](bool connected) {
            connected ? start() : stop();
        });
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { stop(); });
        if (shell::session().connected())
            start();
    }

private:
    void start()
    {
        stop();
        m_thread = std::make_unique<JobThread>(shell::session().db().settings(), jobs(), RunnerKind::Program);
        m_thread->runDue();
        m_tick.start();
    }

    void stop()
    {
        m_tick.stop();
        m_thread.reset();   // the run in progress ends after its unit of work
    }

    QTimer m_tick;
    std::unique_ptr<JobThread> m_thread;
};

} // namespace

void startProgramRunner()
{
    static ProgramRunner *runner = nullptr;
    if (!runner)
        runner = new ProgramRunner(qApp);
}

} // namespace databaseside

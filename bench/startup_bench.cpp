// Start to the first idle event loop: the program on a prepared embedded database (one company,
// the workstation's settings at their defaults), against a bare Qt main window started the same
// way. Both run as their own processes, so the dynamic loading before main is measured too.
#include "benchsize.h"
#include "programdatabase.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct Office {
    QTemporaryDir dir;

    Office()
    {
        platform::DbSettings s;
        s.file = dir.filePath(QStringLiteral("zorvan.sqlite"));
        platform::Db db = platform::Db::open(s);
        bench::installProgram(db);
    }
};

Office &office()
{
    static Office o;
    return o;
}

void runToIdle(benchmark::State &state, const QString &program)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZORVAN_HOME"), office().dir.path());
    env.insert(QStringLiteral("ZORVAN_EXIT_WHEN_IDLE"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        p.start(program, {});
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 did not end cleanly").arg(program)));
            p.kill();
            p.waitForFinished();
            break;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

void BM_BareQtWindowToIdle(benchmark::State &state) { runToIdle(state, QStringLiteral(ZORVAN_STARTUP_FLOOR)); }
void BM_ProgramToIdle(benchmark::State &state) { runToIdle(state, QStringLiteral(ZORVAN_PROGRAM)); }

BENCHMARK(BM_BareQtWindowToIdle)->UseManualTime()->Iterations(bench::iterations(10))->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramToIdle)->UseManualTime()->Iterations(bench::iterations(10))->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace

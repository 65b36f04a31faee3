// The entry of every benchmark: Qt running (offscreen), and a failed check in any run makes the
// exit status 1, so the test build's run of the benchmarks fails on it.
#include <benchmark/benchmark.h>

#include <leakcheck.h>
#include <platform/utils/allocator.h>
#include <platform/utils/timeutils.h>

#include <QApplication>

#include <cstdio>

namespace {

class ErrorCountingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            failed = failed || run.error_occurred;
        ConsoleReporter::ReportRuns(runs);
    }
    bool failed = false;
};

} // namespace

int main(int argc, char **argv)
{
    platform::rememberStart(argc, argv);
    // Among the tests (ctest sets ZORVAN_TEST_COMPLETE) the benchmarks on a database measure both
    // engines, so that run needs PostgreSQL as the tests do.
    if (qEnvironmentVariable("ZORVAN_TEST_COMPLETE") == QLatin1String("1") && qEnvironmentVariableIsEmpty("ZORVAN_TEST_PG")) {
        std::fprintf(stderr, "ZORVAN_TEST_PG names no PostgreSQL server, and a run through ctest measures both engines\n");
        return 1;
    }
    platform::pinSystemTimeZone();
    platform::keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ErrorCountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bool lost = platform::memoryLost(!reporter.failed);
    return reporter.failed || lost ? 1 : 0;
}

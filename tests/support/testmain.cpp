// Entry of every test executable: a QApplication (offscreen platform) so widgets,
// timers and queued calls work, then GoogleTest.
#include <platform/ui/datetimetyping.h>
#include <platform/ui/dialogs.h>
#include <platform/utils/allocator.h>
#include <platform/utils/timeutils.h>

#include <leakcheck.h>
#include <testsupport.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

namespace platform { void dropTestSchemas(); }

int main(int argc, char **argv)
{
    platform::rememberStart(argc, argv);
    if (const QString missing = platform::incompleteTestRun(); !missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(missing));
        return 1;
    }
    platform::pinSystemTimeZone();
    platform::keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program does: the web engine, loaded with the first web view, shares the widgets'
    // graphics context, which is set before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // As in the program; a test that expects a prompt installs a recorder over them.
    platform::installDialogPrompts();
    platform::installDateTimeTyping();
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    platform::dropTestSchemas();
    const bool lost = platform::memoryLost(result == 0);
    if (lost && result == 0) {
        std::fprintf(stderr, "The tests passed, but memory was lost: see LeakSanitizer's report above\n");
        return 1;
    }
    return result;
}

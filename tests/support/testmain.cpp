// Entry of every test executable: a QApplication (offscreen platform) so widgets,
// timers and queued calls work, then GoogleTest.
#include <QApplication>

#include <gtest/gtest.h>

namespace platform { void dropTestSchemas(); }

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    platform::dropTestSchemas();
    return result;
}

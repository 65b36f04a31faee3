#include "application.h"

#include <shell/diagnostics/errorhandler.h>

#include <unistd.h>

namespace shell {

void prepareWebEngine()
{
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The graphics context the browser engine shares with the widgets is made by the engine
    // itself when its module is loaded with the first web view: asked for here, every start
    // would set up OpenGL on the display first, which took longer than the rest of the start.
}

ZorvanApplication::ZorvanApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool ZorvanApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(receiver);
        return false;
    }
}

} // namespace shell

#include <databaseside/services.h>

#include <shell/diagnostics/application.h>
#include <shell/start/frmSplash.h>
#include <shell/start/programfolder.h>
#include <shell/start/programupdate.h>
#include <shell/start/startup.h>

#include <platform/ui/datetimetyping.h>
#include <platform/ui/dialogs.h>
#include <platform/utils/allocator.h>
#include <platform/utils/timeutils.h>

#include "programschema.h"
#include "registration.h"

#include <QAbstractEventDispatcher>

#include <cstdlib>
#include <string_view>

namespace {

// The build's version, kept as text in the program's data: an update check reads it from an
// offered program file without running that file.
[[gnu::used]] constexpr char kVersionMark[] = "KavriZorvanVersie=" ZORVAN_VERSION;
static_assert(std::string_view(kVersionMark).starts_with(shell::kProgramVersionMark));

} // namespace

int main(int argc, char **argv)
{
    platform::pinSystemTimeZone();
    platform::keepFreedMemory();
    // "--service": the database side's jobs without a window (see the README).
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--service") == 0) {
            databaseside::quietQtMessages();
            app::registerProgram();
            return databaseside::serviceMain(argc, argv, app::programSchema());
        }
    }
    shell::prepareWebEngine();
    // Exceptions escaping an event handler reach the main window's exception handler.
    shell::ZorvanApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KavriZorvan"));
    QApplication::setOrganizationName(QStringLiteral("Kavri Zorvan"));
    QApplication::setApplicationVersion(
        QString::fromLatin1(kVersionMark + std::string_view(shell::kProgramVersionMark).size()));
    platform::installDialogPrompts();
    platform::installDateTimeTyping();

    FSplash = new shell::TFSplash;
    FSplash->show();
    FSplash->repaint();
    QApplication::processEvents();

    app::registerProgram();
    shell::StartOptions options;
    options.programFolder = shell::programFolder();
    options.arguments = QApplication::arguments().mid(1);
    shell::startProgram(options, app::programSchema());
    databaseside::startProgramRunner();
    // The start-time benchmark measures up to the moment the program first waits for input.
    if (qEnvironmentVariableIsSet("ZORVAN_EXIT_WHEN_IDLE"))
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &app,
                         [] { std::_Exit(0); });
    const int result = app.exec();
    shell::endProgram();
    return result;
}

#include "startup.h"

#include <shell/host/session.h>

#include <shell/settings/datamodule.h>
#include "frmDatabaseVersie.h"
#include <shell/settings/frmInstellingen.h>
#include "frmNoodstop.h"
#include "frmSplash.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#include <platform/log.h>
#include <platform/ui/formkit.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace shell {

namespace {
// SIGTERM (a shutdown of the machine, a kill by the administrator) ends the program as the
// close button does, without the question: the session and status rows record the log-out.
// The handler only writes a byte; the main loop reads it and closes.
int g_termination[2] = {-1, -1};
QSocketNotifier *g_terminationNotifier = nullptr;

void onTermination(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_termination[0], &byte, 1);
}

void endOnTermination()
{
    char byte;
    [[maybe_unused]] const ssize_t n = ::read(g_termination[1], &byte, 1);
    if (Hoofdscherm) {
        Hoofdscherm->shutdownQuestion = [] { return true; };
        Hoofdscherm->close();
    }
    QCoreApplication::quit();
}

void installTerminationHandler()
{
    if (g_termination[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_termination) != 0)
        return;
    delete g_terminationNotifier;
    g_terminationNotifier = new QSocketNotifier(g_termination[1], QSocketNotifier::Read);
    QObject::connect(g_terminationNotifier, &QSocketNotifier::activated, g_terminationNotifier, endOnTermination);
    struct sigaction action {};
    action.sa_handler = onTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

void removeTerminationHandler()
{
    std::signal(SIGTERM, SIG_DFL);
    delete g_terminationNotifier;
    g_terminationNotifier = nullptr;
}

// Qt's own texts (standard buttons, file dialogs) in Dutch, and numbers and dates shown the
// Dutch way, whatever language the workstation runs in. Once per run.
void useDutch()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QLocale::setDefault(platform::dutchLocale());
    auto *qt = new QTranslator(qApp);
    if (qt->load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    } else {
        platform::logLine(QStringLiteral("De Nederlandse vertaling van Qt ontbreekt (pakket qt6-translations-l10n)"));
        delete qt;
    }
}

} // namespace

void startProgram(const StartOptions &options, const QList<platform::SchemaComponent> &components,
                  const StartHooks &hooks)
{
    useDutch();
    // Every start begins from an empty session; the main window makes itself the host.
    session().reset();
    new THoofdscherm(options);
    if (hooks.prepareMainWindow)
        hooks.prepareMainWindow(*Hoofdscherm);
    auto *dm = new TDM;
    dm->setSchemaComponents(components);
    new TFInstellingen(hooks.chooseAdministration);
    new TFDatabaseVersie;
    new TFNoodstop;
    installTerminationHandler();
    Hoofdscherm->show();
}

void endProgram()
{
    removeTerminationHandler();
    delete FNoodstop;
    delete FDatabaseVersie;
    delete FInstellingen;
    delete DM;
    delete Hoofdscherm;
    delete FSplash;
}

} // namespace shell

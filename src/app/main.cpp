#include <shell/errorhandler.h>
#include <shell/frmSplash.h>
#include <shell/programfolder.h>
#include <shell/services.h>
#include <shell/startup.h>

#include "programschema.h"

int main(int argc, char **argv)
{
    // Exceptions escaping an event handler reach the main window's exception handler.
    shell::ZorvanApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KavriZorvan"));
    QApplication::setOrganizationName(QStringLiteral("Kavri Zorvan"));
    QApplication::setApplicationVersion(QStringLiteral(ZORVAN_VERSION));

    FSplash = new shell::TFSplash;
    FSplash->show();
    FSplash->repaint();
    QApplication::processEvents();

    shell::StartOptions options;
    options.programFolder = shell::programFolder();
    options.arguments = QApplication::arguments().mid(1);
    shell::startProgram(options, app::programSchema());
    const int result = app.exec();
    shell::endProgram();
    return result;
}

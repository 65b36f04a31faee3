#include "startup.h"

#include <shell/host/session.h>

#include <shell/settings/datamodule.h>
#include "frmDatabaseVersie.h"
#include <shell/settings/frmInstellingen.h>
#include "frmNoodstop.h"
#include "frmSplash.h"

#include <platform/log.h>
#include <platform/ui/formkit.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace shell {

namespace {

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
    Hoofdscherm->show();
}

void endProgram()
{
    delete FNoodstop;
    delete FDatabaseVersie;
    delete FInstellingen;
    delete DM;
    delete Hoofdscherm;
    delete FSplash;
}

} // namespace shell

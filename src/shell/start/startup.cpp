#include "startup.h"

#include <shell/host/session.h>

#include <shell/settings/datamodule.h>
#include "frmDatabaseVersie.h"
#include <shell/settings/frmInstellingen.h>
#include "frmNoodstop.h"
#include "frmSplash.h"

namespace shell {

void startProgram(const StartOptions &options, const QList<platform::SchemaComponent> &components,
                  const StartHooks &hooks)
{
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

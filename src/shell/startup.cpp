#include "startup.h"

#include "datamodule.h"
#include "frmDatabaseVersie.h"
#include "frmInstellingen.h"
#include "frmNoodstop.h"
#include "frmSplash.h"

namespace shell {

void startProgram(const StartOptions &options, const QList<platform::SchemaComponent> &components,
                  const StartHooks &hooks)
{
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

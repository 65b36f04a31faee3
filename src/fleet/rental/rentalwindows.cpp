#include "rentalwindows.h"

#include "frmOnlineverhuuropdrachten.h"
#include "frmPlanbord.h"
#include "frmVerhuurbonnen.h"
#include "rentalstore.h"

#include <shell/services.h>

#include <QDir>

namespace fleet {

RentalFormContext rentalContext()
{
    shell::Session &s = shell::session();
    return {s.company(), s.userId(), s.facVervaldagen, s.handOver.isRouwRit, s.programFolder()};
}

bool openNewRentalContract(QWidget *parent)
{
    if (FReserverenWagen)
        FReserverenWagen->close();
    TFReserverenWagen form(shell::session().db(), rentalContext(), parent);
    FReserverenWagen = &form;
    if (!form.Openen())
        return false;
    form.exec();
    return true;
}

bool openRentalContract(QWidget *parent, int resId)
{
    if (FReserverenWagen)
        FReserverenWagen->close();
    TFReserverenWagen form(shell::session().db(), rentalContext(), parent);
    FReserverenWagen = &form;
    if (!form.HerOpenen(resId))
        return false;
    form.exec();
    return true;
}

void registerRentalCommands(shell::CommandRegistry &r)
{
    const QString owner = QStringLiteral("fleet");
    const QString menu = QStringLiteral("&Verhuur");
    r.add({.objectName = QStringLiteral("actBoekingen"), .menu = menu, .caption = QStringLiteral("Boekingen"),
           .category = QStringLiteral("Verhuur"), .show = shell::Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FVerhuurbonnen = new TFVerhuurbonnen(c.db(), c.company(), c.parent);
               return FVerhuurbonnen;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actPlanbord"), .menu = menu, .caption = QStringLiteral("Planbord"),
           .category = QStringLiteral("Verhuur"), .show = shell::Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FPlanbord = new TFPlanbord(c.db(), c.company(),
                                          QDir(c.session.programFolder()).filePath(QStringLiteral("Export")), c.parent);
               return FPlanbord;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actReserveringWagen"), .menu = menu, .caption = QStringLiteral("Verhuurbon"),
           .category = QStringLiteral("Verhuur"), .show = shell::Show::ModalCloseFirst,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FReserverenWagen = new TFReserverenWagen(c.db(), rentalContext(), c.parent);
               FReserverenWagen->Openen();
               return FReserverenWagen;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Onlineboekingen1"), .menu = menu, .caption = QStringLiteral("Online boekingen"),
           .category = QStringLiteral("Verhuur"), .show = shell::Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FOnlineverhuuropdrachten = new TFOnlineverhuuropdrachten(c.db(), c.company(), c.parent);
               return FOnlineverhuuropdrachten;
           },
           .owner = owner});
}

} // namespace fleet

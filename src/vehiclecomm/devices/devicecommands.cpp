// The commands and windows of the device couplings and the workstation activity.
#include "devicecommands.h"

#include "frmDeviceSettings.h"
#include "frmKoppelingen.h"
#include "frmSoapStatus.h"

#include "../messenger/networkmessage.h"
#include "../terminals/frmDataterminal.h"
#include "../terminals/frmTerminalLocaties.h"

#include <shell/services.h>

namespace vehiclecomm {

namespace {

const QString kOwner = QStringLiteral("vehiclecomm");

template <typename Dialog>
QVariant runModal(QPointer<Dialog> &global, QWidget *parent)
{
    shell::Session &s = shell::session();
    if (!s.loggedIn() || !s.connected())
        return false;
    global = new Dialog(s.db(), s.company(), parent);
    global->setAttribute(Qt::WA_DeleteOnClose);
    global->exec();
    return true;
}

} // namespace

void registerDeviceCommands(shell::CommandRegistry &r)
{
    using shell::Show;
    r.add({.objectName = QStringLiteral("actNetwerk"),
           .menu = QStringLiteral("Bestand > Systeemtaken"),
           .caption = QStringLiteral("Soap"),
           .category = QStringLiteral("Instellingen"),
           .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FSoapStatus = new TFSoapStatus(c.db(), c.company(), c.parent);
               FSoapStatus->setDocking([&host = c.host](QWidget *f) { host.dockForm(f); });
               return FSoapStatus;
           },
           .owner = kOwner});
    r.add({.objectName = QStringLiteral("ActNetwerkbericht"),
           .menu = QStringLiteral("&Communicatie"),
           .caption = QStringLiteral("Netwerkbericht"),
           .category = QStringLiteral("Communicatie"),
           .shortcut = QStringLiteral("Ctrl+G"),
           .hint = QStringLiteral("Verzenden van een netwerkbericht aan alle gebruikers"),
           .show = Show::Run,
           .open = [](shell::ModuleContext &c) { ActNetwerkbericht(c.parent); },
           .owner = kOwner});
    r.add({.objectName = QStringLiteral("Terminals1"),
           .menu = QStringLiteral("&Tabellen > Communicatie instellingen"),
           .caption = QStringLiteral("Terminals / iPhone / iPad / Android"),
           .category = QStringLiteral("Communicatie"),
           .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FTerminalLocaties = new TFTerminalLocaties(c.db(), c.company(), c.parent);
               FTerminalLocaties->setDocking([&host = c.host](QWidget *f) { host.dockForm(f); });
               return FTerminalLocaties;
           },
           .owner = kOwner});
    const auto settingsCommand = [&r](const char *name, const char *caption, const char *hint,
                                      QPointer<TFDeviceSettings> &global, const DeviceSettingsKind &kind) {
        r.add({.objectName = QString::fromLatin1(name),
               .menu = QStringLiteral("&Koppelingen > Datacommunicatie"),
               .caption = QString::fromLatin1(caption),
               .category = QStringLiteral("Datacom"),
               .hint = QString::fromLatin1(hint),
               .show = Show::Docked,
               .open = [&global, &kind](shell::ModuleContext &c) -> QWidget * {
                   global = new TFDeviceSettings(c.db(), c.company(), kind, c.parent);
                   global->setDocking([&host = c.host](QWidget *f) { host.dockForm(f); });
                   return global;
               },
               .owner = kOwner});
    };
    settingsCommand("actGOBOX", "GoBOX", "Datacommunicatie koppeling met goBOX", FGobox, goboxSettings());
    settingsCommand("actQIM", "QIM", "QIM datacommunicatie koppeling met xGATE", FQIM, qimSettings());
    // The GPS screen's "IMEI koppelingen" and the dispatch screen's vehicle menu open these.
    r.addWindow({.id = shell::WindowIds::IMEIKoppelingen,
                 .open = [](QWidget *parent, const QVariant &) { return runModal(FImeiKoppelingen, parent); },
                 .owner = kOwner, .noRight = shell::NoRight::Detail});
    r.addWindow({.id = shell::WindowIds::KoppelTelefoonAanWagen,
                 .open = [](QWidget *parent, const QVariant &) { return runModal(FiPhoneKoppelingIMEI, parent); },
                 .owner = kOwner, .noRight = shell::NoRight::Detail});
    // The dispatch screen's "Status data terminal" for a vehicle (its wag_id); true when a ride
    // was taken out, so the screen refreshes.
    r.addWindow({.id = shell::WindowIds::Statusdataterminal,
                 .open = [](QWidget *parent, const QVariant &value) -> QVariant {
                     shell::Session &s = shell::session();
                     if (!s.loggedIn() || !s.connected())
                         return false;
                     FDataterminal = new TFDataterminal(s.db(), s.company(), value.toInt(), parent);
                     const bool removed = FDataterminal->exec() == QDialog::Accepted;
                     delete FDataterminal;
                     return removed;
                 },
                 .owner = kOwner, .noRight = shell::NoRight::Detail});
    r.addWindow({.id = shell::WindowIds::KoppelChauffeurAanTelefoon,
                 .open = [](QWidget *parent, const QVariant &) { return runModal(FiPhoneKoppeling, parent); },
                 .owner = kOwner, .noRight = shell::NoRight::Detail});
}

} // namespace vehiclecomm

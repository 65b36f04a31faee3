// The periphery's commands of the main window, and its commands on every dispatch screen.
#include "frmFlows.h"
#include "frmKwaliteit.h"
#include "frmOverzichten.h"
#include "frmScreenWiring.h"
#include "prints.h"
#include "services.h"

#include <dispatch/frmRittenscherm.h>
#include <shell/host/docking.h>
#include <shell/services.h>

namespace dispatch {

namespace {

// The extension of the dispatch screen that was there before the periphery's own.
std::function<void(TFRittenscherm &)> &earlierExtension()
{
    static std::function<void(TFRittenscherm &)> earlier;
    return earlier;
}

void extendScreen(TFRittenscherm &screen)
{
    if (earlierExtension())
        earlierExtension()(screen);
    wirePeriphery(screen);
    wireMessenger(screen);
}

} // namespace

void openQualityMonitor(QWidget *parent)
{
    if (!FKwaliteitsmonitor)
        FKwaliteitsmonitor = new TFKwaliteitsmonitor(shell::session().db(), shell::session().company(), parent);
    FKwaliteitsmonitor->exec();
    delete FKwaliteitsmonitor.data();
}

void registerPeripheryCommands(shell::CommandRegistry &r)
{
    // Every dispatch screen gets the periphery's commands after those of the parts registered
    // before; registering again keeps one link in the chain.
    using Extension = void (*)(TFRittenscherm &);
    const Extension *current = screenExtension().target<Extension>();
    if (!current || *current != &extendScreen)
        earlierExtension() = screenExtension();
    screenExtension() = &extendScreen;

    using shell::Show;
    const QString owner = QStringLiteral("dispatch");
    r.add({.objectName = QStringLiteral("actKwaliteitsnormen"), .menu = QStringLiteral("Bestand > Systeemtaken"),
           .caption = QStringLiteral("Kwaliteitsnorm"), .category = QStringLiteral("Administratie"), .show = Show::Run,
           .open = [](shell::ModuleContext &c) {
               shell::openDockedForm(FKwaliteitsnormen, [&c] { return new TFKwaliteitsnormen(c.db(), c.parent); });
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actOverzichtPerUur"), .caption = QStringLiteral("Ritten per uur"),
           .category = QStringLiteral("Agenda"), .shortcut = QStringLiteral("F9"), .right = QStringLiteral("actRitaanvraag"),
           .show = Show::Run,
           .open = [](shell::ModuleContext &c) {
               shell::openDockedForm(FRittenRooster, [&c] { return new TFRittenRooster(c.db(), c.company(), c.parent); });
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Vrachtsoortenkoerierdienst1"), .menu = QStringLiteral("&Tabellen > Vervoersinstellingen"),
           .caption = QStringLiteral("Vrachtsoorten koerierdienst"), .category = QStringLiteral("Basisbestanden"), .show = Show::Run,
           .open = [](shell::ModuleContext &c) {
               shell::openDockedForm(FVrachtsoorten, [&c] { return new TFVrachtsoorten(c.db(), c.parent); });
           },
           .owner = owner});
    // "Afdrukken koerierdienst" for the ride request's courier tab: the value is
    // {"Rit": the saved ride, "document": "bon" (the order form) or "cmr" (the consignment note)};
    // it shows the preview and answers true. The prints are part of the ride request, so they
    // ask what its menu command asks.
    r.addWindow({.id = shell::WindowIds::AfdrukkenKoeriers,
                 .open = [](QWidget *parent, const QVariant &value) {
                     const QVariantMap v = value.toMap();
                     previewCourierDocument(parent, v.value(QStringLiteral("Rit")).toInt(),
                                            v.value(QStringLiteral("document")).toString() == QLatin1String("cmr")
                                                ? CourierDocument::ConsignmentNote
                                                : CourierDocument::OrderForm);
                     return QVariant(true);
                 },
                 .owner = owner,
                 .command = QStringLiteral("actRitaanvraag")});
    r.add({.objectName = QStringLiteral("actKlantenRittenscherm"), .menu = QStringLiteral("&Planning"),
           .caption = QStringLiteral("Rittenscherm"), .category = QStringLiteral("Agenda"),
           .hint = QStringLiteral("Ritten van de gekoppelde reiziger"), .show = Show::Run,
           .open = [](shell::ModuleContext &c) {
               shell::openDockedForm(FKlantenRittenscherm,
                                     [&c] { return new TFKlantenRittenscherm(c.db(), c.session.userId(), c.parent); });
           },
           .owner = owner, .menuCaption = QStringLiteral("Rittenscherm klant")});
}

} // namespace dispatch

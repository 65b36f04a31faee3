// The dispatch commands of the main window and the windows the dispatch services open.
#include "frmFOverzichtritopdracht.h"
#include "frmRittenscherm.h"
#include "frmStatusRit.h"
#include "frmWagengroepen.h"
#include "services.h"

#include <shell/host/docking.h>
#include <shell/services.h>

#include <platform/exceptions.h>
#include <platform/lookup.h>
#include <platform/prompts.h>

#include <QCoreApplication>

namespace dispatch {

std::function<void(TFRittenscherm &)> &screenExtension()
{
    static std::function<void(TFRittenscherm &)> extension;
    return extension;
}

// "Planbord": a fresh dispatch screen each time, docked.
void openDispatchScreen(shell::ModuleContext &c)
{
    if (FRittenscherm) {
        FRittenscherm->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    auto *screen = new TFRittenscherm(c.session, c.parent);
    if (!screen->started())
        return void(delete screen);
    FRittenscherm = screen;
    wireRouteCommands(*screen);
    if (screenExtension())
        screenExtension()(*screen);
    screen->setWindowFlag(Qt::Window);
    screen->show();
    screen->Dock();
}

void registerServices(shell::OwnerServices &o)
{
    o.vehicleGroups = [](platform::Db &db, int) {
        return platform::readLookup(db, QStringLiteral("select wgr_id, wgr_omschrijving from wagengroepen"
                                                       " where wgr_actief = 1 order by wgr_omschrijving"));
    };
    o.checkRideCondition = checkRideCondition;
    o.dispatchRides = []() -> std::optional<QList<int>> {
        if (!FRittenscherm)
            return std::nullopt;
        QList<int> ids;
        for (int row = 0; row < FRittenscherm->rides->rowCount(); ++row)
            ids.append(FRittenscherm->rides->row(row).integer(QStringLiteral("pla_id")));
        return ids;
    };
}

void registerCommands(shell::CommandRegistry &r)
{
    const QString owner = QStringLiteral("dispatch");
    r.add({.objectName = QStringLiteral("actRittenscherm"), .menu = QStringLiteral("&Planning"),
           .caption = QStringLiteral("Planbord"), .category = QStringLiteral("Agenda"), .shortcut = QStringLiteral("F3"),
           .hint = QStringLiteral("Overzicht centrale agenda"), .right = QStringLiteral("actRittenscherm"),
           .show = shell::Show::Run, .open = [](shell::ModuleContext &c) { openDispatchScreen(c); }, .toolbar = true,
           .owner = owner});
    const QString tables = QStringLiteral("&Tabellen > Vervoersinstellingen");
    r.add({.objectName = QStringLiteral("Statusritcoderingen1"), .menu = tables,
           .caption = QStringLiteral("Status rit / coderingen"), .category = QStringLiteral("Basisbestanden"),
           .hint = QStringLiteral("Overzicht coderingen status rit"), .show = shell::Show::Run,
           .open = [](shell::ModuleContext &c) { shell::openDockedForm(FStatusRit, [&c] { return new TFStatusRit(c.db(), c.parent); }); },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Wagengroepeninstellen1"), .menu = tables,
           .caption = QStringLiteral("Wagengroepen instellen"), .category = QStringLiteral("Basisbestanden"),
           .show = shell::Show::Run,
           .open = [](shell::ModuleContext &c) {
               shell::openDockedForm(FWagengroepen, [&c] { return new TFWagengroepen(c.db(), c.parent); });
           },
           .owner = owner});

    registerRouteWindows(r);
    // The windows other parts open by their id, with the ride as the value.
    r.addWindow({.id = shell::WindowIds::ToonRitopdracht, .open = [](QWidget *owner, const QVariant &value) {
        const int rit = value.toInt();
        shell::Session &s = shell::session();
        TFOverzichtritopdracht window(s.db(), s.company(), owner);
        FOverzichtritopdracht = &window;
        const bool found = window.Openen(rit);
        if (found)
            window.exec();
        else
            platform::showMessage(owner, {.kind = platform::MessageKind::Information,
                                          .caption = QStringLiteral("Controle ritnummer"),
                                          .text = QStringLiteral("Ritnummer werd niet gevonden in de administratie")});
        FOverzichtritopdracht = nullptr;
        return QVariant(found);
    }, .owner = owner, .noRight = shell::NoRight::Detail});
    r.addWindow({.id = shell::WindowIds::TransactiesPerRit, .open = [](QWidget *parent, const QVariant &value) {
        TFTransactiesPerRit window(shell::session().db(), value.toInt(), parent);
        FTransactiesPerRit = &window;
        window.exec();
        FTransactiesPerRit = nullptr;
        return QVariant(true);
    }, .owner = owner, .noRight = shell::NoRight::Detail});
}

} // namespace dispatch

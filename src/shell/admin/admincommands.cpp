#include "admincommands.h"

#include "frmLiveUpdate.h"
#include "frmSQL.h"
#include "frmStartpagina.h"
#include "frmSysteemScripts.h"
#include "helpdesk.h"
#include "systemtasks.h"

#include <shell/host/commands.h>
#include <shell/host/docking.h>
#include <shell/host/host.h>
#include <shell/host/session.h>

#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace shell::admin {

namespace {

void runCleanUpCommand(ModuleContext &c, const CleanUpTask &task)
{
    if (const std::optional<QString> missing = missingService(task.kind))
        return void(platform::serviceNotAvailable(c.parent, *missing));
    if (!platform::askYesNo(c.parent, task.question, task.questionCaption))
        return;
    try {
        runCleanUp(c.db(), c.company(), task.kind);
    } catch (...) {
        platform::handleException(c.parent);
        return;
    }
    c.host.ZorvanPOPUP(QStringLiteral("Verwijderen gegevens"), task.popup);
}

void runReofferCommand(ModuleContext &c, int mark, const QString &popup)
{
    try {
        reofferHandBacks(c.db(), c.company(), mark);
    } catch (...) {
        platform::handleException(c.parent);
        return;
    }
    c.host.ZorvanPOPUP(QStringLiteral("Externe koppeling"), popup);
}

void actSupportExecute(ModuleContext &c)
{
    const std::optional<QString> typed =
        platform::askText(c.parent, QStringLiteral("Helpdesk sleutel"), QStringLiteral("Sleutelnummer:"));
    if (!typed)
        return;
    try {
        switch (helpdeskKeyNumber(*typed)) {
        case kKeyHelpdeskProgram:
        case kKeySoapServer:
        case kKeyVehicleOccupancy:
        case kKeyLinkServer:
            // Programs and libraries are installed with the system's package manager, never
            // downloaded and started by the program itself.
            platform::information(
                c.parent,
                QStringLiteral("Deze uitbreiding wordt op Linux niet via de helpdesk sleutel "
                               "gedownload; installeer haar via het pakketbeheer van uw "
                               "systeem."),
                QStringLiteral("Helpdesk sleutel"));
            break;
        case kKeySettings:
            if (c.session.Gebruiker.Groep == 100)
                break;
            if (const Command *settings = commandRegistry().find(QStringLiteral("actInstellingen"));
                settings && settings->open)
                settings->open(c);
            break;
        default:
            platform::showMessage(c.parent,
                                  {platform::MessageKind::Warning, QStringLiteral("Controle hepldesk"),
                                   QStringLiteral("Sorry verkeerde sleutel ingevoerd probeer opnieuw")});
        }
    } catch (...) {
        platform::handleException(c.parent);
    }
}

void actRemoteExecute(ModuleContext &c)
{
    const QString program = remoteAssistanceProgram(
        c.session.settings().text(QStringLiteral("HelpdeskProgramma")), c.session.programFolder());
    if (program.isEmpty())
        return void(platform::information(c.parent,
                                          QStringLiteral("Installeer eerst de Kavri Zorvan Helpdesk software "
                                                         "via de instellingen optie, tabblad HELPDESK")));
    if (platform::askYesNo(c.parent, QStringLiteral("Wenst u Kavri Zorvan assistentie te starten?")))
        QProcess::startDetached(program, {});
}

} // namespace

void registerCommands(CommandRegistry &r)
{
    const QString owner = QStringLiteral("shell");
    const QString cleanUps = QStringLiteral("Bestand > Systeemtaken > Beheer > Opschonen");
    const QString couplings = QStringLiteral("Bestand > Systeemtaken > Beheer > Koppelingen");
    r.add({.objectName = QStringLiteral("actLiveUpdate"),
           .menu = QStringLiteral("&Help"),
           .caption = QStringLiteral("Live Update"),
           .category = QStringLiteral("Beheer"),
           .guards = Guard::None,
           .show = Show::Run,
           .open = actLiveUpdateExecute,
           .owner = owner});
    // A plain menu item that shows the update server's list of changes: no right names it.
    r.add({.objectName = QStringLiteral("Laatsteupdates2"),
           .menu = QStringLiteral("&Help"),
           .caption = QStringLiteral("Laatste updates"),
           .guards = Guard::None,
           .show = Show::Run,
           .open = Laatsteupdates2Click,
           .owner = owner});
    r.add({.objectName = QStringLiteral("actSupport"),
           .menu = QStringLiteral("&Help"),
           .caption = QStringLiteral("Sleutel"),
           .category = QStringLiteral("Help"),
           .hint = QStringLiteral("Invoeren van een helpdesk sleutel"),
           .guards = Guard::None,
           .show = Show::Run,
           .open = actSupportExecute,
           .owner = owner});
    r.add({.objectName = QStringLiteral("actRemote"),
           .menu = QStringLiteral("&Help"),
           .caption = QStringLiteral("Helpdesk assistentie"),
           .category = QStringLiteral("Help"),
           .shortcut = QStringLiteral("Ctrl+Alt+Q"),
           .hint = QStringLiteral("Kavri Zorvan Remote Control"),
           .guards = Guard::None,
           .show = Show::Run,
           .open = actRemoteExecute,
           .owner = owner});
    r.add({.objectName = QStringLiteral("actSQL"),
           .menu = QStringLiteral("&Koppelingen > Exporteren"),
           .caption = QStringLiteral("SQL Data Wizard"),
           .category = QStringLiteral("SQL"),
           .shortcut = QStringLiteral("Ctrl+Y"),
           .show = Show::DockedReuse,
           .open = [](ModuleContext &c) -> QWidget * {
               const QDir folder(c.session.programFolder());
               auto *form = new TFSQL(c.db(), folder.filePath(QStringLiteral("QDF")),
                                      folder.filePath(QStringLiteral("Export")), c.parent);
               dockedForm(FSQL, c, form);
               // A query file named on the command line opens with the window.
               QString &file = c.session.startQueryFile;
               if (!file.isEmpty()) {
                   form->OpenenQuery(file);
                   file.clear();
               }
               return form;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actStartpagina"),
           .menu = QStringLiteral("Bestand"),
           .caption = QStringLiteral("Startpagina"),
           .category = QStringLiteral("Instellingen"),
           .show = Show::Docked,
           .open = [](ModuleContext &c) -> QWidget * {
               return dockedForm(FStartpagina, c,
                                 new TFStartpagina(c.session.settings().text(QStringLiteral("UpdateServer")),
                                                   c.session.Zorvan.YOSID, QCoreApplication::applicationVersion(),
                                                   c.parent));
           },
           .owner = owner});
    // The calendar window of the hint panel's double click: no action, so no right names it.
    r.add({.objectName = QStringLiteral("actKavriPlugin"),
           .menu = QStringLiteral("&Help"),
           .caption = QStringLiteral("Plugin"),
           .guards = Guard::None,
           .show = Show::Floating,
           .open = [](ModuleContext &c) -> QWidget * {
               auto *plugin = new TFKavriPlugin(c.parent);
               plugin->setWindowFlag(Qt::Window);   // a window of its own beside the main window
               return plugin;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actSysteemscripts"),
           .menu = QStringLiteral("Bestand > Systeemtaken > Beheer"),
           .caption = QStringLiteral("Systeemscripts"),
           .category = QStringLiteral("Instellingen"),
           .hint = QStringLiteral("Onderhoud systeemscripts"),
           .show = Show::Run,
           .open = [](ModuleContext &c) { showSystemScripts(c.db(), c.parent); },
           .owner = owner});
    for (const CleanUpTask &task : cleanUpTasks())
        r.add({.objectName = task.objectName,
               .menu = cleanUps,
               .caption = task.entry,
               .category = QStringLiteral("Beheer"),
               .show = Show::Run,
               .open = [task](ModuleContext &c) { runCleanUpCommand(c, task); },
               .owner = owner});
    r.add({.objectName = QStringLiteral("NACKberichtenheraanbieden1"),
           .menu = couplings,
           .caption = QStringLiteral("NACK berichten heraanbieden"),
           .category = QStringLiteral("Beheer"),
           .show = Show::Run,
           .open =
               [](ModuleContext &c) {
                   runReofferCommand(c, kHandBackNack,
                                     QStringLiteral("NACK berichten worden opnieuw aangeboden"));
               },
           .owner = owner});
    r.add({.objectName = QStringLiteral("NOREPLYberichtenheraanbieden1"),
           .menu = couplings,
           .caption = QStringLiteral("NO REPLY berichten heraanbieden"),
           .category = QStringLiteral("Beheer"),
           .show = Show::Run,
           .open =
               [](ModuleContext &c) {
                   runReofferCommand(c, kHandBackNoReply,
                                     QStringLiteral("NO REPLY berichten worden opnieuw aangeboden"));
               },
           .owner = owner});
}

} // namespace shell::admin

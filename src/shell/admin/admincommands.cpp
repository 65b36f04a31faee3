#include "admincommands.h"

#include "frmLiveUpdate.h"
#include "frmSysteemScripts.h"
#include "systemtasks.h"

#include <shell/host/commands.h>
#include <shell/host/host.h>
#include <shell/host/session.h>

#include <platform/exceptions.h>
#include <platform/prompts.h>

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

} // namespace

void registerCommands(CommandRegistry &r)
{
    const QString owner = QStringLiteral("shell");
    const QString cleanUps = QStringLiteral("&Systeem > Systeemtaken > Beheer > Opschonen");
    const QString couplings = QStringLiteral("&Systeem > Systeemtaken > Beheer > Koppelingen");
    r.add({.objectName = QStringLiteral("actLiveUpdate"), .menu = QStringLiteral("&Help"),
           .caption = QStringLiteral("Live Update"), .category = QStringLiteral("Beheer"), .guards = Guard::None,
           .show = Show::Run, .open = actLiveUpdateExecute, .owner = owner});
    r.add({.objectName = QStringLiteral("Laatsteupdates2"), .menu = QStringLiteral("&Help"),
           .caption = QStringLiteral("Laatste updates"), .guards = Guard::None, .show = Show::Run,
           .open = Laatsteupdates2Click, .owner = owner});
    r.add({.objectName = QStringLiteral("Systeemscripts1"), .menu = QStringLiteral("&Systeem > Systeemtaken > Beheer"),
           .caption = QStringLiteral("Systeemscripts"), .category = QStringLiteral("Beheer"), .show = Show::Run,
           .open = [](ModuleContext &c) { showSystemScripts(c.db(), c.parent); }, .owner = owner});
    for (const CleanUpTask &task : cleanUpTasks())
        r.add({.objectName = task.objectName, .menu = cleanUps, .caption = task.entry,
               .category = QStringLiteral("Beheer"), .show = Show::Run,
               .open = [task](ModuleContext &c) { runCleanUpCommand(c, task); }, .owner = owner});
    r.add({.objectName = QStringLiteral("NACKberichtenheraanbieden1"), .menu = couplings,
           .caption = QStringLiteral("NACK berichten heraanbieden"), .category = QStringLiteral("Beheer"),
           .show = Show::Run,
           .open = [](ModuleContext &c) {
               runReofferCommand(c, kHandBackNack, QStringLiteral("NACK berichten worden opnieuw aangeboden"));
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("NOREPLYberichtenheraanbieden1"), .menu = couplings,
           .caption = QStringLiteral("NO REPLY berichten heraanbieden"), .category = QStringLiteral("Beheer"),
           .show = Show::Run,
           .open = [](ModuleContext &c) {
               runReofferCommand(c, kHandBackNoReply, QStringLiteral("NO REPLY berichten worden opnieuw aangeboden"));
           },
           .owner = owner});
}

} // namespace shell::admin

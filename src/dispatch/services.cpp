#include "services.h"

#include "screenhooks.h"

#include <shell/services.h>

#include <platform/log.h>
#include <platform/prompts.h>

QList<platform::SchemaFile> dispatchSchemaFiles();

namespace dispatch {

namespace {
ScreenHooks &hooks()
{
    static ScreenHooks h;
    return h;
}
} // namespace

void setScreenHooks(ScreenHooks h) { hooks() = std::move(h); }

platform::SchemaComponent schema()
{
    const QList<platform::SchemaFile> files = dispatchSchemaFiles();
    // Version 2: the change stamps of the rides and trip sheets and the change counters.
    platform::Migration v2;
    v2.version = 2;
    for (const platform::SchemaFile &f : files)
        if (f.name.contains(QLatin1String("changestamps")))
            v2.sql = f.sql;
    return {QStringLiteral("dispatch"), files, {v2}};
}

bool showRideDetails(QWidget *owner, int rit)
{
    if (!hooks().showRideDetails)
        return platform::serviceNotAvailable(owner, QStringLiteral("details van de ritopdracht"));
    return hooks().showRideDetails(owner, rit);
}

bool ToonRitopdracht(int rit)
{
    try {
        showRideDetails(shell::host().mainWidget(), rit);
    } catch (...) {
        shell::handleException();
    }
    return false;
}

void showRideTransactions(QWidget *owner, int rit)
{
    if (!hooks().showRideTransactions)
        return void(platform::serviceNotAvailable(owner, QStringLiteral("transacties per rit")));
    hooks().showRideTransactions(owner, rit);
}

void UpdateAgenda()
{
    if (hooks().updateAgenda)
        hooks().updateAgenda();
}

void UpdaterTimer()
{
    if (hooks().updaterTimer)
        hooks().updaterTimer();
}

} // namespace dispatch

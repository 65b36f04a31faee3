#include "services.h"

#include <shell/services.h>

#include <platform/log.h>
#include <platform/prompts.h>

QList<platform::SchemaFile> dispatchSchemaFiles();

namespace dispatch {

platform::SchemaComponent schema() { return {QStringLiteral("dispatch"), dispatchSchemaFiles(), {}}; }

bool showRideDetails(QWidget *owner, int rit)
{
    return shell::openWindow(QStringLiteral("ToonRitopdracht"), QStringLiteral("details van de ritopdracht"), owner, rit)
        .toBool();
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
    shell::openWindow(QStringLiteral("TransactiesPerRit"), QStringLiteral("transacties per rit"), owner, rit);
}

void UpdateAgenda() { emit shell::session().ridesChanged(0); }

} // namespace dispatch

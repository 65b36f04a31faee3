#include "services.h"

#include <shell/services.h>

#include <platform/log.h>
#include <platform/prompts.h>

QList<platform::SchemaFile> dispatchSchemaFiles();
QList<platform::SchemaFile> dispatchChangeRowsFiles();
QList<platform::SchemaFile> dispatchChangeInsertFiles();
QList<platform::SchemaFile> dispatchEveryCompanyFiles();

namespace dispatch {

platform::SchemaComponent schema()
{
    const QList<platform::SchemaFile> files = dispatchSchemaFiles();
    // Version 2: the change stamps of the rides and trip sheets and the change counters.
    platform::Migration v2;
    v2.version = 2;
    for (const platform::SchemaFile &f : files)
        if (f.name.contains(QLatin1String("changestamps")))
            v2.sql = f.sql;
    // Version 3: the quality norms and the freight kinds.
    platform::Migration v3;
    v3.version = 3;
    for (const platform::SchemaFile &f : files)
        if (f.name.contains(QLatin1String("kwaliteit")) || f.name.contains(QLatin1String("palletsoorten")))
            v3.sql += f.sql + QLatin1Char('\n');
    // Version 4: the change counters count changed rows on PostgreSQL, and a planned driver is
    // found by his number.
    platform::Migration v4;
    v4.version = 4;
    for (const platform::SchemaFile &f : dispatchChangeRowsFiles())
        v4.sql += f.sql;
    // Version 5: a new ride inserted with its stamp already right is not rewritten (SQLite).
    platform::Migration v5;
    v5.version = 5;
    for (const platform::SchemaFile &f : dispatchChangeInsertFiles())
        v5.sql += f.sql;
    // Version 6: the lists of every company's rides read a view in its order from an index.
    platform::Migration v6;
    v6.version = 6;
    for (const platform::SchemaFile &f : dispatchEveryCompanyFiles())
        v6.sql += f.sql;
    return {QStringLiteral("dispatch"), files + dispatchEveryCompanyFiles(), {v2, v3, v4, v5, v6}};
}

bool showRideDetails(QWidget *owner, int rit)
{
    return shell::openWindow(shell::WindowIds::ToonRitopdracht, QStringLiteral("details van de ritopdracht"), owner, rit)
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
    shell::openWindow(shell::WindowIds::TransactiesPerRit, QStringLiteral("transacties per rit"), owner, rit);
}

void UpdateAgenda() { emit shell::session().ridesChanged(0); }

} // namespace dispatch

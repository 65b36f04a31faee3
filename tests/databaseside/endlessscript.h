#pragma once
// A system script that would run for minutes, and whether it is at work, for the tests that
// stop a run half-way.
#include <platform/db.h>

#include <QString>

namespace testsupport {

// One statement that runs for minutes on the engine: a sleep on the server's clock (with the
// marker as a value, so the server's list of statements at work shows it), or a count SQLite
// takes minutes over.
inline QString endlessStatement(platform::Engine engine, const QString &marker)
{
    return engine == platform::Engine::PostgreSQL
               ? QStringLiteral("select pg_sleep(300), '%1';").arg(marker)
               : QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000000000)"
                                " select count(*) from n;");
}

// Whether a run of the system scripts has that statement at work: on a server another session
// runs it; on SQLite the run is logged as at work and its transaction holds the one write lock.
inline bool endlessScriptAtWork(platform::Db &db, const QString &marker)
{
    if (db.engine() == platform::Engine::PostgreSQL)
        return db.scalar(QStringLiteral("select count(*) from pg_stat_activity where state = 'active' and query like :q"
                                        " and pid <> pg_backend_pid()"),
                         {{QStringLiteral(":q"), QStringLiteral("%") + marker + QStringLiteral("%")}})
                   .toInt()
            > 0;
    if (db.scalar(QStringLiteral("select count(*) from databasetaakruns where dtr_taak = 'systeemscripts'"
                                 " and dtr_status = 0"))
            .toInt()
        == 0)
        return false;
    platform::Db probe = db.clone();
    probe.execScript(QStringLiteral("pragma busy_timeout = 0;"));
    try {
        platform::Transaction tx(probe);
    } catch (const platform::DbError &) {
        return true;
    }
    return false;
}

} // namespace testsupport

// The database procedures of the shell, registered by name.
#include <shell/schema.h>

#include <platform/db.h>
#include <platform/procedures.h>

#include <mutex>

namespace shell {

namespace {

// Registers a log-in (status 1) or log-out (status 0) of a user at a workstation: one row of
// `ingelogd` per user and workstation. The minute's heartbeat of a logged-in workstation
// comes in as a log-in too; it keeps the time the user logged in, so the users' status
// shows since when somebody works, not when the workstation last answered.
QVariant portaalInloggenComputer(platform::Db &db, const QVariantMap &args)
{
    const int user = args.value(QStringLiteral("gebruiker")).toInt();
    const int status = args.value(QStringLiteral("status")).toInt() == 1 ? 1 : 0;
    const QString computer = args.value(QStringLiteral("computer")).toString().remove(QLatin1Char('-'));
    const QString now = db.dialect().now();
    const QString change = status == 1
        ? QStringLiteral("ing_start = case when ingelogd.ing_status = 1 and ingelogd.ing_start is not null"
                         " then ingelogd.ing_start else %1 end").arg(now)
        : QStringLiteral("ing_einde = %1").arg(now);
    db.exec(QStringLiteral("insert into ingelogd (ing_por_id, ing_status, ing_start, ing_einde, ing_computer)"
                           " values (:user, :status, %1, %2, :computer)"
                           " on conflict (ing_por_id, ing_computer) do update set ing_status = excluded.ing_status, %3")
                .arg(status == 1 ? now : QStringLiteral("null"), status == 1 ? QStringLiteral("null") : now, change),
            {{QStringLiteral(":user"), user}, {QStringLiteral(":status"), status}, {QStringLiteral(":computer"), computer}});
    return {};
}

} // namespace

void registerProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // A stand-in registered before (by a test) stays.
        if (!platform::hasProcedure(QStringLiteral("PortaalInloggenComputer")))
            platform::registerProcedure(QStringLiteral("PortaalInloggenComputer"), portaalInloggenComputer);
    });
}

} // namespace shell

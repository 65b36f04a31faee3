#include "connection.h"

#include <platform/serveraddress.h>

#include <QFileInfo>

namespace login {

std::optional<platform::DbSettings> connectionSettings(const ZorvanUser &user)
{
    platform::DbSettings s;
    switch (user.DatabaseEngine) {
    case ZorvanUser::kEngineSQLite:
        if (user.DatabaseVerbinding.isEmpty())
            return std::nullopt;
        s.engine = platform::Engine::SQLite;
        s.file = user.DatabaseVerbinding;
        return s;
    case ZorvanUser::kEnginePostgreSQL:
        return platform::postgresSettings(user.DatabaseVerbinding, user.Database, user.DatabaseInlognaam,
                                          user.DatabaseWachtwoord);
    default: return std::nullopt;
    }
}

platform::Db openConnection(const platform::DbSettings &settings)
{
    if (settings.engine == platform::Engine::SQLite && !QFileInfo(settings.file).isFile())
        throw platform::DbError(platform::DbFailure::ConnectionBroken,
                                QStringLiteral("Databasebestand niet gevonden: %1").arg(settings.file));
    return platform::Db::open(settings);
}

} // namespace login

#include "connection.h"

#include <QFileInfo>

namespace login {

namespace {
// "host", "host:port" or "[v6-address]:port"; false when the port is not a number.
bool splitServer(const QString &server, QString &host, int &port)
{
    port = 5432;
    QString portText;
    if (server.startsWith(QLatin1Char('['))) {
        const qsizetype close = server.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        host = server.mid(1, close - 1);
        const QString rest = server.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return false;
            portText = rest.mid(1);
        }
    } else if (server.count(QLatin1Char(':')) == 1) {
        host = server.section(QLatin1Char(':'), 0, 0);
        portText = server.section(QLatin1Char(':'), 1);
    } else {
        host = server;
    }
    if (!portText.isNull()) {
        bool ok = false;
        port = portText.toInt(&ok);
        if (!ok || port <= 0 || port > 65535)
            return false;
    }
    return !host.isEmpty();
}
} // namespace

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
        if (user.DatabaseVerbinding.isEmpty() || user.Database.isEmpty() ||
            user.DatabaseInlognaam.isEmpty() || user.DatabaseWachtwoord.isEmpty())
            return std::nullopt;
        s.engine = platform::Engine::PostgreSQL;
        if (!splitServer(user.DatabaseVerbinding, s.host, s.port))
            return std::nullopt;
        s.database = user.Database;
        s.user = user.DatabaseInlognaam;
        s.password = user.DatabaseWachtwoord;
        return s;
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

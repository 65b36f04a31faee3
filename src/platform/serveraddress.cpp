#include "serveraddress.h"

namespace platform {

std::optional<ServerAddress> parseServerAddress(const QString &text)
{
    const QString server = text.trimmed();
    ServerAddress a;
    QString portText;
    if (server.startsWith(QLatin1Char('['))) {
        const qsizetype close = server.indexOf(QLatin1Char(']'));
        if (close < 0)
            return std::nullopt;
        a.host = server.mid(1, close - 1);
        const QString rest = server.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return std::nullopt;
            portText = rest.mid(1);
            if (portText.isEmpty())
                return std::nullopt;
        }
    } else if (server.count(QLatin1Char(':')) == 1) {
        a.host = server.section(QLatin1Char(':'), 0, 0);
        portText = server.section(QLatin1Char(':'), 1);
        if (portText.isEmpty())
            return std::nullopt;
    } else {
        a.host = server;
    }
    if (a.host.isEmpty() || a.host.contains(QLatin1Char(' ')) || a.host.contains(QLatin1Char('[')))
        return std::nullopt;
    if (!portText.isEmpty()) {
        bool ok = false;
        a.port = portText.toInt(&ok);
        if (!ok || !portText.at(0).isDigit() || a.port < 1 || a.port > 65535)
            return std::nullopt;
    }
    return a;
}

QString serverAddressText(const ServerAddress &address)
{
    return address.host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]:%2").arg(address.host).arg(address.port)
                                                   : QStringLiteral("%1:%2").arg(address.host).arg(address.port);
}

std::optional<DbSettings> postgresSettings(const QString &server, const QString &database, const QString &user,
                                           const QString &password)
{
    const std::optional<ServerAddress> address = parseServerAddress(server);
    if (!address || database.trimmed().isEmpty())
        return std::nullopt;
    DbSettings s;
    s.engine = Engine::PostgreSQL;
    s.host = address->host;
    s.port = address->port;
    s.database = database;
    s.user = user;
    s.password = password;
    return s;
}

} // namespace platform

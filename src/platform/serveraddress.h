#pragma once

#include "db.h"

#include <QString>

#include <optional>

namespace platform {

// The server field of the settings, as the program and the log-in library both read it:
// "host", "host:port", "[v6-address]", "[v6-address]:port" or a bare IPv6 address (which
// has no port: its colons are the address's own). The port lies in 1..65535.
struct ServerAddress {
    QString host;
    int port = 5432;
};
std::optional<ServerAddress> parseServerAddress(const QString &server);
// The field again, bracketed where the host is an IPv6 address.
QString serverAddressText(const ServerAddress &address);

// The PostgreSQL connection of the settings' fields, or nothing when they do not describe
// one. User and password may be empty: the server may know the user without a password
// (peer or trust authentication, a .pgpass file), and the program and the log-in library
// accept the same connections.
std::optional<DbSettings> postgresSettings(const QString &server, const QString &database, const QString &user,
                                           const QString &password);

} // namespace platform

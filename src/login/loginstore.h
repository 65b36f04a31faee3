#pragma once

#include <QString>

#include <optional>

namespace platform {
class Db;
}

namespace login {

// The columns of a user's row in `portaal` that a log-in hands back.
struct PortaalUser {
    int por_id = 0;
    QString por_naam;
    int por_groep = 0;
    int por_actief = 0;
};

// The user whose login name is `inlognaam` (compared case-insensitively) and whose stored
// password hash `wachtwoord` verifies; of several rows with that name the first (lowest key)
// that verifies. Both texts are bound as typed: no trimming, no change of case.
std::optional<PortaalUser> findUser(platform::Db &db, const QString &inlognaam, const QString &wachtwoord);

} // namespace login

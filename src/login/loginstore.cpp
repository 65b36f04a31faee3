#include "loginstore.h"

#include <platform/db.h>
#include <platform/passwords.h>

namespace login {

std::optional<PortaalUser> findUser(platform::Db &db, const QString &inlognaam, const QString &wachtwoord)
{
    // The password is never part of the statement: the row is found by its login name and the
    // typed password is checked against the row's salted hash here.
    // A read: after a server restart the db layer opens the connection again and asks once more.
    QSqlQuery q = db.exec(
        QStringLiteral("select por_id, por_paswoord, por_naam, por_groep, por_actief from portaal"
                       " where %1 order by por_id")
            .arg(db.dialect().ciEquals(QStringLiteral("por_inlogcode"), QStringLiteral(":inlogcode"))),
        {{QStringLiteral(":inlogcode"), inlognaam}});
    while (q.next()) {
        if (!platform::verifyPassword(q.value(1).toString(), wachtwoord))
            continue;
        PortaalUser user;
        user.por_id = q.value(0).toInt();
        user.por_naam = q.value(2).toString();
        user.por_groep = q.value(3).toInt();
        user.por_actief = q.value(4).toInt();
        return user;
    }
    return std::nullopt;
}

} // namespace login

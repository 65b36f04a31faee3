#include "listrules.h"

#include <shell/host/ownerservices.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

QList<platform::SchemaFile> shellListsSchemaFiles();

namespace shell {

platform::SchemaComponent listsSchema() { return {QStringLiteral("shell_lists"), shellListsSchemaFiles(), {}, {}}; }

std::optional<QString> checkRideCondition(platform::Db &db, const QString &condition)
{
    // The dispatch screen puts the condition into its ride list, and checks it against that list.
    if (!owners().checkRideCondition)
        return platform::serviceNotAvailableText(QStringLiteral("controle van filters van het rittenscherm"));
    return owners().checkRideCondition(db, condition);
}

bool mayEditStoredSql(platform::Db &db, int userId)
{
    QSqlQuery q = db.exec(QStringLiteral("select por_beheersoftware, por_groep from portaal where por_id = :id"),
                          {{QStringLiteral(":id"), userId}});
    return q.next() && q.value(0).toInt() == 1 && q.value(1).toInt() != 100;
}

QVariantMap anywhereRow(platform::Db &db, int company)
{
    const QString select = QStringLiteral("select any_id, any_bdr_id, any_geo_timer_lokaal, any_geo_timer_netwerk,"
                                          " any_ritaanvraag, any_inplannen, any_luchthavens from anywhere"
                                          " where any_bdr_id = :bedrijf order by any_id");
    const QVariantMap binds{{QStringLiteral(":bedrijf"), company}};
    const auto read = [&]() -> QVariantMap {
        QSqlQuery q = db.exec(select, binds);
        if (!q.next())
            return {};
        QVariantMap row;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i).toLower(), q.value(i));
        return row;
    };
    QVariantMap row = read();
    if (!row.isEmpty())
        return row;
    db.exec(QStringLiteral("insert into anywhere (any_bdr_id, any_geo_timer_lokaal, any_geo_timer_netwerk,"
                           " any_ritaanvraag, any_inplannen, any_luchthavens) values (:bedrijf, 15, 60, 1, 1, 0)"),
            binds);
    return read();
}

QString newExternalLogin(const QDate &today)
{
    return QStringLiteral("EXTG") + QString::number(QRandomGenerator::system()->bounded(600))
        + QStringLiteral("%1").arg(today.day(), 2, 10, QLatin1Char('0'));
}

QString newExternalPassword()
{
    // No characters that read alike (0/O, 1/l/I): the password is read from an SMS.
    static const QString alphabet = QStringLiteral("abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString password;
    for (int i = 0; i < 12; ++i)
        password += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    return password;
}

std::optional<QString> checkExternalUser(const QString &login, const QString &password, bool newUser,
                                         const QString &email, const QString &name)
{
    if (login.trimmed().size() < 5)
        return QStringLiteral("Voer een geldige inlognaam in en probeer opnieuw");
    if ((newUser || !password.isEmpty()) && password.trimmed().size() < 5)
        return QStringLiteral("Voer een geldig wachtwoord in en probeer opnieuw");
    if (email.trimmed().isEmpty())
        return QStringLiteral("Voer een geldig email adres in en probeer opnieuw");
    if (name.trimmed().isEmpty())
        return QStringLiteral("Voer een geldige naam in en probeer opnieuw");
    return std::nullopt;
}

QString externalAccountSms(const QString &login, const QString &password)
{
    return QStringLiteral("Uw account gegevens - inlognaam: ") + login.trimmed() + QStringLiteral(" - wachtwoord: ")
        + password.trimmed();
}

} // namespace shell

#include "contracts.h"
#include "services.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <QSqlRecord>

QList<platform::SchemaFile> webservicesSchemaFiles();

namespace webservices {

platform::SchemaComponent schema()
{
    return {QStringLiteral("services"), webservicesSchemaFiles(), {}};
}

QList<platform::LookupItem> activeAccounts(platform::Db &db, int company, const QString &code)
{
    return platform::readLookup(db,
                                QStringLiteral("select web_id, web_omschrijving from webservices where web_bdr_id = :company"
                                               " and web_actief = 1 and web_code = :code order by web_omschrijving"),
                                {{QStringLiteral(":company"), company}, {QStringLiteral(":code"), code}});
}

namespace {

std::optional<WebserviceAccount> readAccount(QSqlQuery &q)
{
    if (!q.next())
        return std::nullopt;
    WebserviceAccount a;
    a.web_id = q.value(QStringLiteral("web_id")).toInt();
    a.web_bdr_id = q.value(QStringLiteral("web_bdr_id")).toInt();
    a.web_code = q.value(QStringLiteral("web_code")).toString();
    a.web_omschrijving = q.value(QStringLiteral("web_omschrijving")).toString();
    a.web_inlognaam = q.value(QStringLiteral("web_inlognaam")).toString();
    a.web_paswoord = q.value(QStringLiteral("web_paswoord")).toString();
    a.web_terminalcode = q.value(QStringLiteral("web_terminalcode")).toString();
    a.web_actief = q.value(QStringLiteral("web_actief")).toInt();
    a.web_insert_data = q.value(QStringLiteral("web_insert_data")).toInt();
    a.web_update_data = q.value(QStringLiteral("web_update_data")).toInt();
    a.web_soapadres = q.value(QStringLiteral("web_soapadres")).toString();
    a.web_soap_bedrijf = q.value(QStringLiteral("web_soap_bedrijf")).toInt();
    a.web_soap_debiteur = q.value(QStringLiteral("web_soap_debiteur")).toInt();
    return a;
}

} // namespace

std::optional<WebserviceAccount> webserviceAccount(platform::Db &db, int company, const QString &code)
{
    QSqlQuery q = db.exec(QStringLiteral("select * from webservices where web_bdr_id = :b and web_code = :c"
                                         " order by web_id"),
                          {{QStringLiteral(":b"), company}, {QStringLiteral(":c"), code}});
    return readAccount(q);
}

std::optional<WebserviceAccount> activeWebserviceAccount(platform::Db &db, int company, int webId)
{
    QSqlQuery q = db.exec(QStringLiteral("select * from webservices where web_bdr_id = :b and web_id = :id"
                                         " and web_actief = 1"),
                          {{QStringLiteral(":b"), company}, {QStringLiteral(":id"), webId}});
    return readAccount(q);
}

std::optional<QString> checkAccountRow(const QVariantMap &row)
{
    if (row.value(QStringLiteral("web_omschrijving")).toString().isEmpty())
        return QStringLiteral("Voer een geldige omschrijving in voor de dienst");
    const QString code = row.value(QStringLiteral("web_code")).toString();
    if (code == QLatin1String("S") && row.value(QStringLiteral("web_soapadres")).toString().isEmpty())
        return QStringLiteral("Voer een geldige soap adres in voor de dienst");
    if (code.isEmpty())
        return QStringLiteral("Voer een geldige code in voor soort dienst");
    return std::nullopt;
}

QString centralServerAddress()
{
    return QString::fromUtf8(contracts::contract(QStringLiteral("central"))->endpoint);
}

} // namespace webservices

namespace webservices {

bool offerRideToInsurer(QWidget *parent, int task, int ride, const QString &reason)
{
    return shell::openWindow(shell::WindowIds::AchmeaKoppeling, QStringLiteral("koppeling Achmea"), parent,
                             QVariantMap{{QStringLiteral("taak"), task}, {QStringLiteral("ritnummer"), ride},
                                         {QStringLiteral("dereden"), reason}})
        .toMap()
        .value(QStringLiteral("gelukt"))
        .toBool();
}

} // namespace webservices

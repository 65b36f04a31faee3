#include "terminalaccounts.h"

#include "../linkapp/linkapp.h"
#include "../pluginbridge.h"

#include <platform/db.h>

#include <QSqlQuery>
#include <QUuid>

namespace vehiclecomm {

QVariantMap newTerminalAccount(int company, const QString &soapHost)
{
    return {{QStringLiteral("ter_bdr_id"), company}, {QStringLiteral("ter_wagen"), 0},
            {QStringLiteral("ter_debiteur"), 0},     {QStringLiteral("ter_actief"), 1},
            {QStringLiteral("ter_soort"), 0},        {QStringLiteral("ter_soapserver"), soapHost}};
}

std::optional<QString> checkTerminalAccount(QVariantMap &row)
{
    const struct {
        const char *column, *refusal;
    } required[] = {{"ter_code", "Voer een geldige code in voor deze terminal"},
                    {"ter_omschrijving", "Voer een geldige omschrijving in voor deze terminal"},
                    {"ter_inlognaam", "Voer een geldige inlognaam in voor deze terminal"},
                    {"ter_paswoord", "Voer een geldig wachtwoord in voor deze terminal"}};
    for (const auto &r : required)
        if (row.value(QString::fromLatin1(r.column)).toString().isEmpty())
            return QString::fromUtf8(r.refusal);
    if (row.value(QStringLiteral("ter_soort")).toInt() == terminalkind::Mirelta) {
        QString server = row.value(QStringLiteral("ter_soapserver")).toString();
        server.remove(QStringLiteral("http://"));
        server.remove(QLatin1Char('/'));
        row.insert(QStringLiteral("ter_soapserver"), server);
    }
    return std::nullopt;
}

std::optional<QString> blockedForNewAccount(platform::Db &db, int company, const QVariantMap &row)
{
    const struct {
        const char *column, *sql;
    } links[] = {
        {"ter_wagen", "select wag_actief from wagens where wag_id = :id and wag_bdr_id = :c"},
        {"ter_chauffeur", "select chf_actief from chauffeurs where chf_id = :id and chf_bdr_id = :c"},
        {"ter_debiteur", "select rei_actief from reizigers where rei_id = :id and rei_bdr_id = :c"},
    };
    for (const auto &l : links) {
        const int id = row.value(QString::fromLatin1(l.column)).toInt();
        if (id <= 0)
            continue;
        const QVariant active = db.scalar(QString::fromLatin1(l.sql), {{QStringLiteral(":id"), id}, {QStringLiteral(":c"), company}});
        if (active.isValid() && active.toInt() != 1)
            return QStringLiteral("Dit nummer staat geblokkeerd en kan niet gebruikt worden");
    }
    return std::nullopt;
}

QString generateInstallationPin(platform::Db &db, int company, int terId)
{
    QSqlQuery q = db.exec(QStringLiteral("select ter_code, ter_soapserver from terminals where ter_id = :t and ter_bdr_id = :c"),
                          {{QStringLiteral(":t"), terId}, {QStringLiteral(":c"), company}});
    if (!q.next())
        return QStringLiteral("Deze terminal bestaat niet (meer) in deze administratie");
    const QString code = q.value(0).toString(), pinServer = q.value(1).toString();
    const QString server = centralSoapServer();
    ZorvanSoapExtensionLink r = centralLinkRecord(server);
    r.SoapAction = 2;
    r.Silent = 1;
    setCounted(r.Pinserver, pinServer);
    setCounted(r.PinTerminal, code);
    writeSoapServerFile(server);
    const ZorvanSoapExtensionLink answer = dll_CheckZorvanSoapLinkMessage(r);
    const QString text = counted(answer.ResultaatBericht);
    if (text == QStringLiteral("SUCCES"))
        db.exec(QStringLiteral("update terminals set ter_pincode = :pin, ter_soort = 2 where ter_id = :t and ter_bdr_id = :c"),
                {{QStringLiteral(":pin"), answer.ResultaatCode}, {QStringLiteral(":t"), terId}, {QStringLiteral(":c"), company}});
    return text;
}

bool renewAccessKey(platform::Db &db, int company, int terId)
{
    return db.exec(QStringLiteral("update terminals set ter_account_token = :key where ter_id = :t and ter_bdr_id = :c"),
                   {{QStringLiteral(":key"), QUuid::createUuid().toString(QUuid::WithBraces).toUpper()},
                    {QStringLiteral(":t"), terId},
                    {QStringLiteral(":c"), company}})
               .numRowsAffected()
           == 1;
}

QString terminalAccountMail(const TerminalMailData &d)
{
    const QString stars(76, QLatin1Char('*'));
    return QStringLiteral("Geachte heer / mevrouw,<BR><BR>")
           + QStringLiteral("Wij hebben voor u een account aangemaakt voor het gebruik van een data terminal of boordcomputer.<BR><BR>")
           + QStringLiteral("Met de onderstaande gegevens is het mogelijk gebruik te maken van dit apparaat wat aangesloten is op ons netwerk.<BR><BR>")
           + QStringLiteral("Bewaar deze informatie op een veilige plaats, de gegevens zijn persoonlijk en worden gebruikt voor de registratie van uw diensten.<BR><BR>")
           + QStringLiteral("Met vriendelijke groet,<BR><BR>") + d.sender + QStringLiteral("<BR><BR><BR>")
           + QStringLiteral("-- Boordcomputer / Terminal gegevens ---<BR><BR>") + QStringLiteral("Terminal: ") + d.ter_code
           + QStringLiteral("<BR>") + QStringLiteral("Wagen: ") + d.wag_zoeker + QStringLiteral("<BR>")
           + QStringLiteral("Inlognaam: ") + d.ter_inlognaam + QStringLiteral("<BR>") + QStringLiteral("Wachtwoord: ")
           + d.ter_paswoord + QStringLiteral("<BR><BR><BR>") + QStringLiteral("IMEI: ") + d.wag_imei + QStringLiteral("<BR><BR>")
           + QStringLiteral("<BR><SMALL>") + stars + QStringLiteral("<BR>")
           + QStringLiteral("Deze e-mail is elektronisch verzonden. Gelieve dit bericht niet te beantwoorden. ")
           + QStringLiteral("De inhoud van dit bericht en de eventueel daarbij behorende bijlagen zijn persoonlijk gericht aan en derhalve uitsluitend bestemd voor de geadresseerde. Zij kunnen gegevens met betrekking tot een derde bevatten. ")
           + QStringLiteral("De ontvanger die niet de geadresseerde is, noch bevoegd is dit bericht namens geadresseerde te ontvangen, wordt verzocht de afzender onmiddellijk op de hoogte te stellen van de ontvangst. ")
           + QStringLiteral("Elk gebruik van de inhoud van dit bericht en/of van de daarbij behorende bijlagen door een ander dan de geadresseerde is onrechtmatig jegens afzender respectievelijk de hiervoor bedoelde derde.<BR>")
           + stars + QStringLiteral("</SMALL><BR><BR>");
}

QString fillMireltaTemplate(QString text, const QVariantMap &account, const QString &sender, const QDateTime &now)
{
    for (auto it = account.constBegin(); it != account.constEnd(); ++it)
        text.replace(QLatin1Char('[') + it.key() + QLatin1Char(']'), it.value().toString(), Qt::CaseInsensitive);
    text.replace(QStringLiteral("[ZORVANDATUM]"), now.toString(QStringLiteral("dd-MM-yyyy")));
    text.replace(QStringLiteral("[ZORVANDATUMTIJD]"), now.toString(QStringLiteral("dd-MM-yyyy HH:mm")));
    text.replace(QStringLiteral("[ZORVANTIJD]"), now.toString(QStringLiteral("HH:mm")));
    text.replace(QStringLiteral("[ZORVANVERZENDER]"), sender);
    return text;
}

} // namespace vehiclecomm

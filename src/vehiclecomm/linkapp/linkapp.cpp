#include "linkapp.h"

#include "../pluginbridge.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/dberror.h>

#include <QRandomGenerator>
#include <QUrl>

namespace vehiclecomm {

QString centralSoapServer()
{
    QString address = shell::session().settings().text(QStringLiteral("SoapAdres")).trimmed();
    if (address.isEmpty())
        return {};
    if (!address.contains(QStringLiteral("://")))
        address.prepend(QStringLiteral("http://"));
    if (!address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    return address;
}

QString centralSoapHost()
{
    QString host = centralSoapServer();
    host.remove(QStringLiteral("http://"));
    host.remove(QStringLiteral("https://"));
    host.remove(QLatin1Char('/'));
    return host;
}

QString newLinkLogin(platform::Db &db)
{
    const int highest = db.scalar(QStringLiteral("select coalesce(max(ege_id), 0) from esvgebruikers")).toInt();
    const quint32 digits = QRandomGenerator::system()->bounded(1000000u);
    return QStringLiteral("%1zL%2").arg(highest).arg(digits, 6, 10, QLatin1Char('0'));
}

QString newLinkPassword()
{
    // No look-alike characters: the password is read from a screen and typed on a phone.
    static const QString alphabet = QStringLiteral("abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString out;
    for (int i = 0; i < 10; ++i)
        out += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    return out;
}

qint64 insertLinkAccount(platform::Db &db, QVariantMap &row)
{
    for (int attempt = 0;; ++attempt) {
        row.insert(QStringLiteral("ege_inlognaam"), newLinkLogin(db));
        try {
            platform::Transaction tx(db);
            const qint64 id = db.insert(
                QStringLiteral("insert into esvgebruikers (ege_inlognaam, ege_wachtwoord, ege_actief, ege_type,"
                               " ege_pushcode, ege_deb_id) values (:login, :password, :active, :type, :push, :debtor)"
                               " returning ege_id"),
                {{QStringLiteral(":login"), row.value(QStringLiteral("ege_inlognaam"))},
                 {QStringLiteral(":password"), row.value(QStringLiteral("ege_wachtwoord")).toString()},
                 {QStringLiteral(":active"), row.value(QStringLiteral("ege_actief"), 1).toInt()},
                 {QStringLiteral(":type"), row.value(QStringLiteral("ege_type"), 1).toInt()},
                 {QStringLiteral(":push"), row.value(QStringLiteral("ege_pushcode")).toString()},
                 {QStringLiteral(":debtor"), row.value(QStringLiteral("ege_deb_id"), 0).toInt()}});
            tx.commit();
            return id;
        } catch (const platform::DbError &e) {
            if (e.kind() != platform::DbFailure::DuplicateKey || attempt >= 20)
                throw;
        }
    }
}

void completeLinkMessage(QVariantMap &row)
{
    row.insert(QStringLiteral("zuz_push"), 0);
    if (row.value(QStringLiteral("zuz_latitude")).toDouble() > 0 && row.value(QStringLiteral("zuz_longitude")).toDouble() > 0)
        row.insert(QStringLiteral("zuz_type"), 1);
}

GroupMessageResult queueGroupMessage(platform::Db &db, const QString &title, const QString &text)
{
    if (title.isEmpty())
        return {QStringLiteral("Voer een tekst in voor dit bericht"), 0};
    platform::Transaction tx(db);
    const int queued = db.exec(QStringLiteral("insert into esvberichten (zuz_opmerking, zuz_inhoud, zuz_type, zuz_ege_id, zuz_datum)"
                                              " select :title, :text, 0, ege_id, :now from esvgebruikers where ege_actief = 1"),
                               {{QStringLiteral(":title"), title.left(50)},
                                {QStringLiteral(":text"), text.left(254)},
                                {QStringLiteral(":now"), QDateTime::currentDateTime()}})
                           .numRowsAffected();
    tx.commit();
    return {std::nullopt, queued};
}

std::optional<QString> checkLinkMessage(const LinkMessage &m)
{
    if (m.Subject.isEmpty())
        return QStringLiteral("Voer een onderwerp in en probeer opnieuw");
    if (m.Ontvanger.isEmpty())
        return QStringLiteral("Voer een ontvanger in en probeer opnieuw");
    return std::nullopt;
}

ZorvanSoapExtensionLink centralLinkRecord(const QString &server)
{
    ZorvanSoapExtensionLink r = InitZorvanSoapExtensionLink();
    setCounted(r.Server, server);
    setCounted(r.YOS, shell::session().settings().text(QStringLiteral("P_YOSID")));
    setCounted(r.PinTCPIP, QStringLiteral("127.0.0.1"));
    r.PinTCPPoort = 2000;
    return r;
}

QString sendLinkMessage(const LinkMessage &m)
{
    const QString server = centralSoapServer();
    ZorvanSoapExtensionLink r = centralLinkRecord(server);
    setCounted(r.Ontvanger, m.Ontvanger);
    setCounted(r.Subject, m.Subject);
    setCounted(r.Body, m.Body);
    r.Latitude = m.Latitude;
    r.Longitude = m.Longitude;
    r.SoapAction = m.Actie;
    r.MessageKind = m.MessageKind;
    r.Silent = m.Silent ? 1 : 0;
    setCounted(r.Pinserver, server.endsWith(QLatin1Char('/')) ? server.chopped(1) : server);
    setCounted(r.PinTerminal, QStringLiteral("don"));
    writeSoapServerFile(server);
    return counted(dll_CheckZorvanSoapLinkMessage(r).ResultaatBericht);
}

bool linkMessageSent(const QString &answer)
{
    return answer == QStringLiteral("SUCCES") || answer == QStringLiteral("SUCCESS");
}

} // namespace vehiclecomm

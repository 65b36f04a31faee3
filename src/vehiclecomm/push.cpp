#include "push.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/http.h>

#include <QDateTime>

#include <cctype>

namespace vehiclecomm {

namespace {

QString &addressStore()
{
    // The maker's push script; a workstation may point it elsewhere.
    static QString address = QStringLiteral("https://push.kavrizorvan.nl/pushZorvan.php");
    return address;
}

} // namespace

QString pushServiceAddress() { return addressStore(); }

bool pushAccepted(const QByteArray &body)
{
    // The service answers "OK", possibly with more after it; "NOT OK" or an error page that
    // merely holds the letters is no delivery.
    const QByteArray answer = body.trimmed();
    return answer.startsWith("OK") && (answer.size() == 2 || !std::isalnum(static_cast<unsigned char>(answer.at(2))));
}
void setPushServiceAddress(const QString &address) { addressStore() = address; }
QString pushActor() { return QStringLiteral("2009"); }

std::optional<AppAccount> appAccount(platform::Db &db, int wagId)
{
    QSqlQuery q = db.exec(QStringLiteral("select ter_id, ter_soort, ter_token, ter_android_token from terminals"
                                         " where ter_wagen = :w and ter_soort = 2 and ter_actief = 1 order by ter_id"),
                          {{QStringLiteral(":w"), wagId}});
    if (!q.next())
        return std::nullopt;
    return AppAccount{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed(),
                      q.value(3).toString().trimmed()};
}

PushTarget assignmentTarget(int wagDatId, const AppAccount &a)
{
    if (wagDatId == 3)
        return {a.ter_android_token, QStringLiteral("android")};
    if (wagDatId == 4)
        return {a.ter_token, {}};
    return {};
}

PushTarget accountTarget(const AppAccount &a)
{
    switch (a.ter_soort) {
    case 2: return {a.ter_token, {}};
    case 3: return {a.ter_android_token, QStringLiteral("android")};
    case 4: return {a.ter_token, QStringLiteral("windows")};
    default: return {};
    }
}

QString pushUrl(const QString &address, const QString &message, const PushTarget &target)
{
    QString url = address + QStringLiteral("?message=") + platform::urlEncode(message)
                  + QStringLiteral("&badge=1&actor=") + pushActor() + QStringLiteral("&sound=1&token=")
                  + platform::urlEncode(target.token);
    if (!target.device.isEmpty())
        url += QStringLiteral("&device=") + target.device;
    return url;
}

PushResult sendPush(const QString &message, const PushTarget &target)
{
    platform::HttpRequest request;
    request.method = "POST";
    request.url = pushUrl(pushServiceAddress(), message, target);
    request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
    request.body = "\r\n";
    const platform::HttpResponse response = platform::httpRequest(request);
    if (!response.ok)
        return {false, response.describe()};
    if (pushAccepted(response.body))
        return {true, {}};
    return {false, response.describe() + QStringLiteral(" ") + QString::fromUtf8(response.body.left(200))};
}

bool pushAndReport(const QString &message, const PushTarget &target, const QString &title)
{
    if (target.isEmpty() || !shell::session().settings().isOn(QStringLiteral("psh")))
        return false;
    const PushResult r = sendPush(message, target);
    if (r.delivered) {
        shell::host().ZorvanPOPUP(title, QString::fromLatin1(kPushSent));
        return true;
    }
    shell::host().ZorvanPOPUP(title, QString::fromLatin1(kPushFailed));
    shell::host().InvoegenLogboek(QDateTime::currentDateTime().toString(QStringLiteral("dd-MM hh:mm"))
                                  + QStringLiteral(" - Push bericht niet verzonden: ") + r.error);
    return false;
}

} // namespace vehiclecomm

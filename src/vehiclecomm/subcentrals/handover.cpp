#include "handover.h"

#include "../services.h"

#include <shell/host/host.h>

#include <platform/db.h>
#include <platform/prompts.h>


namespace vehiclecomm {

bool queueHandOver(platform::Db &db, int rideId, int subId, int action)
{
    if (subId <= 0)
        return false;
    db.exec(QStringLiteral("insert into subcentralestatus (sus_pla_id, sus_sub_id, sus_status, sus_type, sus_datum_invoer)"
                           " values (:ride, :sub, 0, :type, ") +
                db.dialect().now() + QStringLiteral(")"),
            {{QStringLiteral(":ride"), rideId}, {QStringLiteral(":sub"), subId}, {QStringLiteral(":type"), action}});
    return true;
}

std::optional<QString> soapHandOver(platform::Db &db, int company, int rideId, const QString &terminalCode,
                                    const QString &programFolder, QString *refusal)
{
    QSqlQuery q = db.read(QStringLiteral("select web_soapadres, web_terminalcode, web_inlognaam, web_paswoord,"
                                         " web_soap_bedrijf, web_soap_debiteur from webservices where web_bdr_id = :c"
                                         " and web_code = 'S' and web_terminalcode = :t order by web_id"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":t"), terminalCode}});
    if (!q.next()) {
        if (refusal)
            *refusal = QStringLiteral("Geen informatie gevonden voor de soap dienst of niet actief");
        return std::nullopt;
    }
    const QString server = q.value(0).toString();
    // The plug-in library reads its server from this file beside the program.
    if (const QString failure = writeSoapServerFile(server, programFolder); !failure.isEmpty()) {
        if (refusal)
            *refusal = failure;
        return std::nullopt;
    }
    SoapBridgeCall call;
    call.server = server;
    call.terminal = q.value(1).toString();
    call.login = q.value(2).toString();
    call.password = q.value(3).toString();
    call.action = 100;
    call.ride = rideId;
    call.silent = true;
    call.company = q.value(4).toInt();
    call.debtor = q.value(5).toInt();
    const QString answer = dll_CheckZorvanSoap(call);
    shell::Host &host = shell::host();
    if (answer == QLatin1String("INSERTED") || answer == QLatin1String("UPDATED")) {
        const bool inserted = answer == QLatin1String("INSERTED");
        host.LogTransactie(0, rideId, 0, 0, 86, QString());
        host.ZorvanPOPUP(QStringLiteral("SOAP bericht:"), inserted ? QStringLiteral("Ritopdracht met succes verzonden aan subcentrale")
                                                                   : QStringLiteral("Ritopdracht met succes aangepast"));
        host.showLastMessage(QStringLiteral("Ritopdracht %1 werd %2").arg(rideId).arg(inserted ? QStringLiteral("verstuurd naar onderaannemer")
                                                                                                : QStringLiteral("aangepast bij onderaannemer")));
    } else {
        host.ZorvanPOPUP(QStringLiteral("SOAP bericht:"), answer);
    }
    return answer;
}

int handOverRides(QWidget *parent, platform::Db &db, int company, const QList<int> &rides, int wag_dat_id,
                  const QString &wag_imei, int wag_subcentrale, const QString &programFolder)
{
    int done = 0;
    if (wag_dat_id == 18) {
        if (wag_subcentrale <= 0) {
            platform::warning(parent, QStringLiteral("Wagen is niet gekoppeld aan een subcentrale"), QStringLiteral("Controle gegevens"));
            return 0;
        }
        for (int ride : rides)
            done += queueHandOver(db, ride, wag_subcentrale, 1) ? 1 : 0;
    } else if (wag_dat_id == 11) {
        for (int ride : rides) {
            QString refusal;
            const std::optional<QString> answer = soapHandOver(db, company, ride, wag_imei, programFolder, &refusal);
            if (!answer) {
                platform::warning(parent, refusal, QStringLiteral("Controle soap diensten"));
                continue;
            }
            done += *answer == QLatin1String("INSERTED") || *answer == QLatin1String("UPDATED") ? 1 : 0;
        }
    }
    return done;
}

QList<SubcentralStatusRow> subcentralStatusRows(platform::Db &db, int company, int rideId)
{
    QList<SubcentralStatusRow> rows;
    QSqlQuery q = db.read(QStringLiteral("select sus_id, sus_status, sus_type, sus_datum_invoer, sus_datum_bevestigd,"
                                         " sys_opmerking, sub_omschrijving from subcentralestatus"
                                         " inner join subcentrales on sub_id = sus_sub_id and sub_bdr_id = :c"
                                         " where sus_pla_id = :ride order by sus_datum_invoer desc, sus_id desc"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":ride"), rideId}});
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDateTime(),
                     q.value(4).toDateTime(), q.value(5).toString(), q.value(6).toString()});
    return rows;
}

QString subcentralStatusTypeText(int type)
{
    static const char *const texts[] = {"Nieuwe ritopdracht",   "Wijzigen ritopdracht", "Verwijderen ritopdracht",
                                        "Toewijzen ritopdracht", "Klant ingestapt",      "Klant uitgestapt",
                                        "Loosmelding",          "Afgehandeld",          "Bellen naar klant"};
    return type >= 1 && type <= 9 ? QString::fromLatin1(texts[type - 1]) : QStringLiteral("Onbekend");
}

QString subcentralStatusText(int status)
{
    switch (status) {
    case 0: return QStringLiteral("Aangeboden");
    case 1: return QStringLiteral("Ontvangen");
    case -1: return QStringLiteral("Geweigerd");
    default: return QStringLiteral("Niet opgehhaald");
    }
}

bool resetSubcentralStatus(platform::Db &db, int company, int susId)
{
    return db.exec(QStringLiteral("update subcentralestatus set sus_status = 0 where sus_id = :id and sus_sub_id in"
                                  " (select sub_id from subcentrales where sub_bdr_id = :c)"),
                   {{QStringLiteral(":id"), susId}, {QStringLiteral(":c"), company}})
               .numRowsAffected() > 0;
}

} // namespace vehiclecomm

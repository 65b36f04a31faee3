#include "terminalview.h"

#include "../commandqueue.h"
#include "../push.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/procedures.h>
#include <platform/prompts.h>

#include <QSqlQuery>
#include <QStringList>

namespace vehiclecomm {

namespace {

QString address(const QSqlQuery &q, int from)
{
    QStringList parts;
    for (int i = from; i < from + 6; ++i)
        if (const QString p = q.value(i).toString().trimmed(); !p.isEmpty())
            parts << p;
    return parts.join(QLatin1Char(' '));
}

// The kinds of terminal whose removal goes through the queue as a remove command.
bool removesByQueue(int wagDatId)
{
    static const QList<int> kinds{5, 6, 15, 7, 12, 13, 2, 19, 20};
    return kinds.contains(wagDatId);
}

const QString kRemoved = QStringLiteral("Er werd een eerder ontvangen ritopdracht verwijderd");

} // namespace

QList<TerminalRide> terminalRides(platform::Db &db, int company, int wagId)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select pla_id, pla_lsn, pla_bdr_id, pla_route, pla_van, pla_com_status, pla_status, pla_telefoon, pla_tekst,"
        " pla_datum, pla_tijdstip,"
        " pla_ophstraat, pla_ophnummer, pla_ophnummertoe, pla_ophpostcode, pla_ophstad, pla_oph_land,"
        " pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode, pla_beststad, pla_best_land"
        " from planning inner join ritstaten on lsn_id = pla_lsn"
        " where lsn_status = 0 and pla_bdr_id = :c and pla_wagen = :w and pla_lsn <> 0"
        " and pla_status not in ('V', 'L', 'W')"
        " order by pla_tijdstip_toewijzen desc"),
        {{QStringLiteral(":c"), company}, {QStringLiteral(":w"), wagId}});
    QList<TerminalRide> out;
    while (q.next()) {
        TerminalRide r;
        r.pla_id = q.value(0).toInt();
        r.pla_lsn = q.value(1).toInt();
        r.pla_bdr_id = q.value(2).toInt();
        r.pla_route = q.value(3).toInt();
        r.pla_van = q.value(4).toInt();
        r.pla_com_status = q.value(5).toInt();
        r.pla_status = q.value(6).toString();
        r.pla_telefoon = q.value(7).toString();
        r.pla_tekst = q.value(8).toString();
        r.pla_datum = q.value(9).toDateTime();
        r.pla_tijdstip = q.value(10).toDateTime();
        r.pickup = address(q, 11);
        r.destination = address(q, 17);
        out.append(r);
    }
    return out;
}

bool mayTakeOut(const TerminalRide &ride) { return ride.pla_van != 1 && ride.pla_status == QStringLiteral("T"); }

TakeOutResult OngedaanMaken(platform::Db &db, int rit, int lsn, int bedrijf, int route, int wagen)
{
    Q_UNUSED(route);
    TakeOutResult result;
    QSqlQuery v = db.exec(QStringLiteral("select wag_dat_id from wagens where wag_id = :w and wag_bdr_id = :c"),
                          {{QStringLiteral(":w"), wagen}, {QStringLiteral(":c"), bedrijf}});
    const int datId = v.next() ? v.value(0).toInt() : 0;
    {
        platform::Transaction tx(db);
        // Only from the state the view offered: on its way with this vehicle.
        const int changed =
            db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_planning = 0, pla_soap_status = 0, pla_status = 'W',"
                                   " pla_planning_kavri = 0, pla_planning_chauffeur = 0, pla_van = 0, pla_naar = 0,"
                                   " pla_route = 0 where pla_id = :rit and pla_bdr_id = :c and pla_wagen = :w"
                                   " and pla_status = 'T' and pla_van <> 1"),
                    {{QStringLiteral(":rit"), rit}, {QStringLiteral(":c"), bedrijf}, {QStringLiteral(":w"), wagen}})
                .numRowsAffected();
        if (changed != 1) {
            result.refusal = QStringLiteral("Deze rit is intussen gewijzigd en kan niet meer uit de terminal verwijderd worden");
            return result;
        }
        db.exec(QStringLiteral("delete from planningroutes where pro_pla_id = :rit"), {{QStringLiteral(":rit"), rit}});
        // The vehicle no longer drives the ride: its service goes on with the next one.
        if (platform::hasProcedure(QStringLiteral("dienst_rit_vrijgeven")))
            platform::callProcedure(db, QStringLiteral("dienst_rit_vrijgeven"),
                                    {{QStringLiteral("lsn_id"), lsn}, {QStringLiteral("pla_id"), rit}});
        else
            platform::noteServiceNotAvailable(QStringLiteral("wagen vrijgeven van de rit"));
        if (datId == kind::AppleApp)
            queueCommand(db, textCommand(bedrijf, kind::AppleApp, wagen, kRemoved + QLatin1Char('.')));
        else if (removesByQueue(datId))
            queueCommand(db, CommandRow{.bbo_bdr_id = bedrijf, .bbo_soort = datId, .bbo_wag_id = wagen, .bbo_pla_id = rit,
                                        .bbo_actie = action::RemoveRide});
        shell::host().LogTransactie(lsn, rit, wagen, 0, 5, QString());
        if (platform::hasProcedure(QStringLiteral("BIJWERKENLSN")))
            platform::callProcedure(db, QStringLiteral("BIJWERKENLSN"),
                                    {{QStringLiteral("lsn_id"), lsn}, {QStringLiteral("lsn_bdr_id"), bedrijf}});
        else
            platform::noteServiceNotAvailable(QStringLiteral("ritstaten bijwerken"));
        tx.commit();
    }
    // The app hears of it once the ride is back: a push cannot be taken back.
    if (const std::optional<AppAccount> account = appAccount(db, wagen))
        result.pushed = pushAndReport(kRemoved, accountTarget(*account));
    emit shell::session().ridesChanged(rit);
    return result;
}

} // namespace vehiclecomm

#include "copyset.h"

#include <intake/services.h>

#include <platform/db.h>
#include <platform/utils/timeutils.h>

#include <QSqlQuery>

namespace intake {

namespace {

const QString kCompany = QStringLiteral(":company");


} // namespace

QList<CopyRide> copySet(platform::Db &db, int company, int firstRide)
{
    QList<CopyRide> rides;
    QSqlQuery q = db.exec(QStringLiteral(
        "select pla_id, pla_datum, pla_tijdstip, pla_tijdstip_locatie, pla_datumtijd, pla_minuten, pla_opmerking,"
        " pla_naam_reiziger, pla_soortwagen, pla_route, pla_van, pla_naar, pla_ophstraat, pla_ophnummer,"
        " pla_ophnummertoe, pla_ophpostcode, pla_ophstad, pla_besstraat, pla_bestnummer, pla_bestnummertoe,"
        " pla_bestpostcode, pla_beststad from planning where pla_vervoer = :first and pla_bdr_id = :company"
        " order by pla_id"),
        {{QStringLiteral(":first"), firstRide}, {kCompany, company}});
    while (q.next()) {
        CopyRide r;
        int i = 0;
        r.pla_id = q.value(i++).toInt();
        r.pla_datum = q.value(i++).toDateTime();
        r.pla_tijdstip = q.value(i++).toDateTime();
        r.pla_tijdstip_locatie = q.value(i++).toDateTime();
        r.pla_datumtijd = q.value(i++).toDateTime();
        r.pla_minuten = q.value(i++).toInt();
        r.pla_opmerking = q.value(i++).toString();
        r.pla_naam_reiziger = q.value(i++).toString();
        r.pla_soortwagen = q.value(i++).toString();
        r.pla_route = q.value(i++).toInt();
        r.pla_van = q.value(i++).toInt();
        r.pla_naar = q.value(i++).toInt();
        for (QString *s : {&r.pla_ophstraat, &r.pla_ophnummer, &r.pla_ophnummertoe, &r.pla_ophpostcode, &r.pla_ophstad,
                           &r.pla_besstraat, &r.pla_bestnummer, &r.pla_bestnummertoe, &r.pla_bestpostcode,
                           &r.pla_beststad})
            *s = q.value(i++).toString();
        rides << r;
    }
    return rides;
}

void recomputeArrival(CopyRide &ride)
{
    ride.pla_tijdstip_locatie =
        platform::localMoment(ride.pla_datum.date(), ride.pla_tijdstip.time()).addSecs(qint64(ride.pla_minuten) * 60);
}

std::optional<QString> storeCopyRide(platform::Db &db, int company, const CopyRide &ride)
{
    // The pick-up moment as edited: the list's derived column is read only until stored.
    const QDateTime pickup = platform::localMoment(ride.pla_datum.date(), ride.pla_tijdstip.time());
    if (pickup >= ride.pla_tijdstip_locatie)
        return kArrivalBeforePickupText;
    db.exec(QStringLiteral("update planning set pla_datum = :datum, pla_tijdstip = :tijd, pla_tijdstip_locatie = :locatie,"
                           " pla_opmerking = :opmerking, pla_naam_reiziger = :naam, pla_soortwagen = :wagen,"
                           " pla_cloud = 2 where pla_id = :id and pla_bdr_id = :company"),
            {{QStringLiteral(":datum"), ride.pla_datum},
             {QStringLiteral(":tijd"), ride.pla_tijdstip},
             {QStringLiteral(":locatie"), ride.pla_tijdstip_locatie},
             {QStringLiteral(":opmerking"), ride.pla_opmerking.left(50)},
             {QStringLiteral(":naam"), ride.pla_naam_reiziger},
             {QStringLiteral(":wagen"), ride.pla_soortwagen.left(1)},
             {QStringLiteral(":id"), ride.pla_id},
             {kCompany, company}});
    return std::nullopt;
}

int takeRouteNumber(platform::Db &db) { return takeRouteNumbers(db, 1); }

int takeRouteNumbers(platform::Db &db, int count)
{
    // One statement takes the numbers, so two workstations never get the same ones. A route
    // number written without the counter (by an older program, or by hand) counts too, in
    // the membership rows and on the rides, so a new route never joins an existing one.
    return db.updateReturning(QStringLiteral(
                                  "update planningroutenummers set prn_laatste = (select coalesce(max(m), 0) from"
                                  " (select prn_laatste as m union all select max(pro_id) from planningroutes"
                                  " union all select max(pla_route) from planning) t) + :n"
                                  " where prn_id = 1 returning prn_laatste"),
                              {{QStringLiteral(":n"), count}})
               .toInt()
        - count + 1;
}

void addRouteMembers(platform::Db &db, const QList<std::pair<int, int>> &members)
{
    // A few hundred rows a statement keeps within both engines' number of bound values.
    for (qsizetype from = 0; from < members.size(); from += 400) {
        QStringList rows;
        QVariantMap binds;
        for (qsizetype i = from; i < qMin(members.size(), from + 400); ++i) {
            const QString n = QString::number(i - from);
            rows << QStringLiteral("(:route%1, :ride%1)").arg(n);
            binds.insert(QStringLiteral(":route") + n, members.at(i).first);
            binds.insert(QStringLiteral(":ride") + n, members.at(i).second);
        }
        db.exec(QStringLiteral("insert into planningroutes (pro_id, pro_pla_id) values ") + rows.join(QLatin1String(", ")),
                binds);
    }
}

int combineIntoRoute(platform::Db &db, int company, int firstRide, int current)
{
    platform::Transaction tx(db);
    const QList<CopyRide> set = copySet(db, company, firstRide);
    bool found = false;
    for (const CopyRide &r : set)
        found = found || (r.pla_id == current && r.pla_route == 0);
    if (!found)
        return 0;
    const int route = takeRouteNumber(db);
    if (!joinRoute(db, company, route, current, 1, 1))
        return 0;
    int position = 1;
    for (const CopyRide &r : set) {
        if (r.pla_id == current || r.pla_van != 0)
            continue;
        // A copy that no longer waits stays out of the route.
        if (joinRoute(db, company, route, r.pla_id, position + 1, position + 1))
            ++position;
    }
    tx.commit();
    return route;
}

} // namespace intake

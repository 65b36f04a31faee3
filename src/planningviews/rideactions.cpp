#include "rideactions.h"

#include <shell/services.h>

#include <platform/db.h>

#include <QSqlQuery>

namespace planningviews {

std::optional<QString> moveToDriver(platform::Db &db, int company, int rideId, int driverNumber,
                                    const QString &driverName)
{
    const QVariantMap key{{":id", rideId}, {":c", company}};
    QSqlQuery ride = db.exec(QStringLiteral("select pla_route from planning where pla_id = :id and pla_bdr_id = :c"), key);
    if (!ride.next())
        return kRideChanged;
    const int route = ride.value(0).toInt();
    ride.finish();

    platform::Transaction tx(db);
    if (route > 0) {
        const QVariantMap binds{{":r", route}, {":c", company}, {":nr", driverNumber}};
        // The whole route or nothing: a ride of it that left the waiting state keeps it where it is.
        const auto ridesGoneOn = [&] {
            return db.scalar(QStringLiteral("select count(*) from planning where pla_route = :r and pla_bdr_id = :c"
                                            " and pla_status <> 'W' and pla_status <> 'D'"),
                             {{":r", route}, {":c", company}})
                       .toInt();
        };
        if (ridesGoneOn() > 0)
            return kRouteChanged;
        QSqlQuery q = db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_nooitplannen = 1,"
                                             " pla_planning_chauffeur = :nr where pla_route = :r and pla_bdr_id = :c"
                                             " and pla_status = 'W'"),
                              binds);
        if (q.numRowsAffected() < 1)
            return kRouteChanged;
        // A ride that left the waiting state between the count and the update is caught here.
        if (ridesGoneOn() > 0)
            return kRouteChanged;
        db.exec(QStringLiteral("update planning set pla_naam_reiziger = :name where pla_route = :r and pla_bdr_id = :c"
                               " and pla_van = 1 and pla_vervoer > 0 and pla_status = 'W'"),
                {{":name", driverName.left(50)}, {":r", route}, {":c", company}});
    } else {
        QSqlQuery q = db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_nooitplannen = 1,"
                                             " pla_planning_chauffeur = :nr where pla_id = :id and pla_bdr_id = :c"
                                             " and pla_status = 'W'"),
                              {{":nr", driverNumber}, {":id", rideId}, {":c", company}});
        if (q.numRowsAffected() != 1)
            return kRideChanged;
    }
    tx.commit();
    shell::host().LogTransactie(0, rideId, 0, 0, 201, QStringLiteral("C: ") + QString::number(driverNumber));
    return std::nullopt;
}

std::optional<QString> planOnVehicle(platform::Db &db, int company, int rideId, int wagId, int wagKavri)
{
    QSqlQuery q = db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_planning = :w, pla_planning_kavri = :k"
                                         " where pla_id = :id and pla_bdr_id = :c and pla_status = 'W'"
                                         " and coalesce(pla_planning, 0) = 0"),
                          {{":w", wagId}, {":k", wagKavri}, {":id", rideId}, {":c", company}});
    if (q.numRowsAffected() != 1)
        return kRidePlannedMeanwhile;
    return std::nullopt;
}

bool makeStandingRide(platform::Db &db, int company, int rideId)
{
    platform::Transaction tx(db);
    QSqlQuery q = db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_soortrit = '#' where pla_id = :id"
                                         " and pla_bdr_id = :c and pla_status = 'W' and pla_soortrit = 'S'"
                                         " and pla_van = 0 and coalesce(pla_ntr, 0) = 0"),
                          {{":id", rideId}, {":c", company}});
    if (q.numRowsAffected() != 1)
        return false;
    tx.commit();
    shell::host().LogTransactie(0, rideId, 0, 0, 85, QString());
    return true;
}

} // namespace planningviews

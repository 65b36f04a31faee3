#include "ridechanges.h"

#include "sqlbinds.h"

#include <intake/services.h>
#include <shell/diagnostics/activitylog.h>
#include <tripsheets/services.h>

#include <platform/db.h>

#include <QSqlQuery>

#include <cmath>

namespace dispatch {

namespace {

bool changedOne(QSqlQuery q) { return q.numRowsAffected() == 1; }

// The via points of one ride after another's, in their order.
void copyViaPoints(platform::Db &db, int from, int to)
{
    db.exec(QStringLiteral("insert into planningviapunten (plv_pla_id, plv_volgorde, plv_straat, plv_huisnummer,"
                           " plv_toevoeging, plv_postcode, plv_stad, plv_land, plv_opmerking, plv_naam_reiziger,"
                           " plv_toeslag, plv_km, plv_minuten, plv_lopers, plv_rollers, plv_type, plv_status,"
                           " plv_telefoon, plv_wachtminuten)"
                           " select :to, plv_volgorde, plv_straat, plv_huisnummer, plv_toevoeging, plv_postcode,"
                           " plv_stad, plv_land, plv_opmerking, plv_naam_reiziger, plv_toeslag, plv_km, plv_minuten,"
                           " plv_lopers, plv_rollers, plv_type, plv_status, plv_telefoon, plv_wachtminuten"
                           " from planningviapunten where plv_pla_id = :from order by plv_volgorde, plv_id"),
            binds({{":to", to}, {":from", from}}));
}

double roundCents(double amount) { return std::round(amount * 100.0) / 100.0; }

} // namespace

int copyRideWithViaPoints(platform::Db &db, int company, int user, int ride)
{
    platform::Transaction tx(db);
    const int copy = intake::copyRide(db, ride, company);
    if (copy <= 0)
        return 0;
    copyViaPoints(db, ride, copy);
    shell::LogTransactie(db, user, 0, copy, 0, 0, 28, QString::number(ride));
    tx.commit();
    return copy;
}

int makeReturnRide(platform::Db &db, int company, int user, int ride)
{
    platform::Transaction tx(db);
    const QVariant via = db.scalar(QStringLiteral("select pla_via from planning where pla_id = :r and pla_bdr_id = :c"),
                                   binds({{":r", ride}, {":c", company}}));
    if (!via.isValid() || via.toInt() == 1)
        return 0;
    const int back = intake::copyReturnRide(db, ride, company);
    if (back <= 0)
        return 0;
    // Both codes name the ride this command made, not the newest waiting ride of the company.
    shell::LogTransactie(db, user, 0, back, 0, 0, 29, QString::number(ride));
    shell::LogTransactie(db, user, 0, back, 0, 0, 28, QString::number(ride));
    tx.commit();
    return back;
}

bool cancelCopy(platform::Db &db, int company, int user, int copy)
{
    platform::Transaction tx(db);
    QSqlQuery q = db.exec(QStringLiteral("select pla_lsn, pla_chauffeur, pla_wagen from planning where pla_id = :r"
                                         " and pla_bdr_id = :c"),
                          binds({{":r", copy}, {":c", company}}));
    if (!q.next())
        return false;
    const int lsn = q.value(0).toInt(), driver = q.value(1).toInt(), vehicle = q.value(2).toInt();
    q.finish();
    if (!changedOne(db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_status = 'D', pla_mut = 0"
                                           " where pla_id = :r and pla_bdr_id = :c and pla_status = 'W'"),
                            binds({{":r", copy}, {":c", company}}))))
        return false;
    shell::LogTransactie(db, user, lsn, copy, vehicle, driver, 3, QStringLiteral("Annuleren aanmaken kopie rit"));
    tx.commit();
    return true;
}

int splitRide(platform::Db &db, int company, int ride, const QString &vehicleKind)
{
    platform::Transaction tx(db);
    const QVariant amount = db.scalar(QStringLiteral("select pla_bedrag from planning where pla_id = :r and pla_bdr_id = :c"
                                                     " and pla_status = 'W' and coalesce(pla_route, 0) = 0"),
                                      binds({{":r", ride}, {":c", company}}));
    if (!amount.isValid())
        return 0;
    const double whole = amount.toDouble();
    const double first = roundCents(whole / 2.0);
    if (!changedOne(db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_soortwagen = :k, pla_bedrag = :half"
                                           " where pla_id = :r and pla_bdr_id = :c and pla_status = 'W'"
                                           " and coalesce(pla_route, 0) = 0"),
                            binds({{":k", vehicleKind}, {":half", first}, {":r", ride}, {":c", company}}))))
        return 0;
    const int copy = intake::copyRide(db, ride, company);
    if (copy <= 0)
        return 0;
    // An odd cent goes to the second order: the two orders add up to the original.
    db.exec(QStringLiteral("update planning set pla_bedrag = :rest where pla_id = :r"),
            binds({{":rest", roundCents(whole - first)}, {":r", copy}}));
    tx.commit();
    return copy;
}

QString warehouseMarker(const QDateTime &now, int ride)
{
    return now.toString(QStringLiteral("ddMMyyyyhhmm")) + QString::number(now.date().month())
           + QString::number(now.time().second()) + QString::number(ride);
}

int splitViaWarehouse(platform::Db &db, int company, int ride, const QDateTime &now, const LegDistance &distance)
{
    platform::Transaction tx(db);
    QSqlQuery r = db.exec(QStringLiteral("select pla_ophstraat, pla_ophnummer, pla_ophpostcode, pla_ophstad,"
                                         " pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode,"
                                         " pla_beststad, pla_best_land, pla_tijdstip, pla_datum from planning"
                                         " where pla_id = :r and pla_bdr_id = :c and pla_status = 'W'"
                                         " and coalesce(pla_route, 0) = 0"),
                          binds({{":r", ride}, {":c", company}}));
    if (!r.next())
        return 0;
    const WarehouseAddress pickup{r.value(0).toString(), r.value(1).toString(), {}, r.value(2).toString(),
                                  r.value(3).toString(), {}};
    const WarehouseAddress destination{r.value(4).toString(), r.value(5).toString(), r.value(6).toString(),
                                       r.value(7).toString(), r.value(8).toString(), r.value(9).toString()};
    const QDateTime time = r.value(10).toDateTime();
    const QDate date = r.value(11).toDate();
    r.finish();
    QSqlQuery c = db.exec(QStringLiteral("select bdr_straat, bdr_huisnummer, bdr_postcode, bdr_stad from bedrijven"
                                         " where bdr_id = :c"),
                          binds({{":c", company}}));
    if (!c.next())
        return 0;
    const WarehouseAddress warehouse{c.value(0).toString(), c.value(1).toString(), {}, c.value(2).toString(),
                                     c.value(3).toString(), destination.land};
    c.finish();
    const auto leg = [&](const WarehouseAddress &from, const WarehouseAddress &to) {
        return distance ? distance(from, to) : intake::RoadLeg{};
    };
    const QString marker = warehouseMarker(now, ride);

    const intake::RoadLeg first = leg(pickup, warehouse);
    const QDateTime start(date.isValid() ? date : time.date(), time.time());
    const QDateTime arrival = start.addSecs(qint64(first.minutes) * 60);
    if (!changedOne(db.exec(
            QStringLiteral("update planning set pla_cloud = 2, pla_besstraat = :s, pla_bestnummer = :n,"
                           " pla_bestnummertoe = '', pla_bestpostcode = :p, pla_beststad = :st, pla_filter = '+',"
                           " pla_km_map = :km, pla_km_sqr = :km, pla_minuten = :min, pla_temp = :m,"
                           " pla_tijdstip_locatie = :a, pla_aankomst = :a"
                           " where pla_id = :r and pla_bdr_id = :c and pla_status = 'W'"),
            binds({{":s", warehouse.straat}, {":n", warehouse.nummer}, {":p", warehouse.postcode},
                   {":st", warehouse.stad}, {":km", std::round(first.km * 10000.0) / 10000.0},
                   {":min", first.minutes}, {":m", marker}, {":a", arrival}, {":r", ride}, {":c", company}}))))
        return 0;
    const int second = intake::copyRide(db, ride, company);
    if (second <= 0)
        return 0;
    const intake::RoadLeg last = leg(warehouse, destination);
    const QDateTime secondArrival = arrival.addSecs(qint64(last.minutes) * 60);
    db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_origin = :o, pla_ophstraat = :s, pla_ophnummer = :n,"
                           " pla_ophnummertoe = '', pla_ophpostcode = :p, pla_ophstad = :st, pla_besstraat = :ds,"
                           " pla_bestnummer = :dn, pla_bestnummertoe = :dt, pla_bestpostcode = :dp, pla_beststad = :dst,"
                           " pla_datum = :d, pla_tijdstip = :d, pla_filter = '-', pla_km_map = :km, pla_km_sqr = :km,"
                           " pla_minuten = :min, pla_tijdstip_locatie = :a, pla_aankomst = :a where pla_id = :r"),
            binds({{":o", ride}, {":s", warehouse.straat}, {":n", warehouse.nummer}, {":p", warehouse.postcode},
                   {":st", warehouse.stad}, {":ds", destination.straat}, {":dn", destination.nummer},
                   {":dt", destination.toevoeging}, {":dp", destination.postcode}, {":dst", destination.stad},
                   {":d", arrival}, {":km", std::round(last.km * 10000.0) / 10000.0}, {":min", last.minutes},
                   {":a", secondArrival}, {":r", second}}));
    db.exec(QStringLiteral("insert into planningkoerier (plk_pla_id, plk_pal_id, plk_lengte, plk_breedte, plk_hoogte,"
                           " plk_aantal, plk_laadklep, plk_tarief, plk_opmerking, plk_gewicht)"
                           " select :to, plk_pal_id, plk_lengte, plk_breedte, plk_hoogte, plk_aantal, plk_laadklep,"
                           " plk_tarief, plk_opmerking, plk_gewicht from planningkoerier where plk_pla_id = :from"
                           " order by plk_id"),
            binds({{":to", second}, {":from", ride}}));
    tx.commit();
    return second;
}

bool moveToNow(platform::Db &db, int company, int user, int ride)
{
    platform::Transaction tx(db);
    const QString now = db.dialect().now();
    if (!changedOne(db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_datum = %1, pla_tijdstip = %1"
                                           " where pla_id = :r and pla_bdr_id = :c and pla_status = 'W'"
                                           " and coalesce(pla_route, 0) = 0")
                                .arg(now),
                            binds({{":r", ride}, {":c", company}}))))
        return false;
    shell::LogTransactie(db, user, 0, ride, 0, 0, 2, QString());
    tx.commit();
    return true;
}

bool planAgain(platform::Db &db, int company, int ride)
{
    return changedOne(db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_nooitplannen = 0"
                                             " where pla_id = :r and pla_bdr_id = :c and pla_status = 'W'"),
                              binds({{":r", ride}, {":c", company}})));
}

bool toNotedRide(platform::Db &db, int company, int user, int ride)
{
    platform::Transaction tx(db);
    if (!changedOne(db.exec(QStringLiteral("update planning set pla_extern_ritnummer = 0, pla_extern = 0, pla_cloud = 2,"
                                           " pla_soortrit = '#' where pla_id = :r and pla_bdr_id = :c"
                                           " and pla_status = 'W' and coalesce(pla_route, 0) = 0"),
                            binds({{":r", ride}, {":c", company}}))))
        return false;
    shell::LogTransactie(db, user, 0, ride, 0, 0, 85, QString());
    tx.commit();
    return true;
}

bool backToAgenda(platform::Db &db, int company, int user, int ride, const QString &listedStatus)
{
    if (listedStatus == QLatin1String("W"))
        return false;
    platform::Transaction tx(db);
    // The ride is locked first, so the sheet it leaves is the one it is on now.
    QSqlQuery on = db.exec(QStringLiteral("update planning set pla_cloud = 2 where pla_id = :r and pla_bdr_id = :c"
                                          " and pla_status = :s returning pla_lsn, coalesce(pla_route, 0)"),
                           binds({{":r", ride}, {":c", company}, {":s", listedStatus}}));
    if (!on.next())
        return false;
    const int sheet = on.value(0).toInt(), route = on.value(1).toInt();
    on.finish();
    if (!changedOne(db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_mut = 1, pla_status = 'W',"
                                           " pla_wagen = 0, pla_lsn = 0, pla_chauffeur = 0, pla_planning_kavri = 0,"
                                           " pla_planning_chauffeur = 0, pla_route = 0, pla_van = 0, pla_naar = 0,"
                                           " pla_vervoer = 0 where pla_id = :r and pla_bdr_id = :c and pla_status = :s"),
                            binds({{":r", ride}, {":c", company}, {":s", listedStatus}}))))
        return false;
    db.exec(QStringLiteral("delete from planningroutes where pro_pla_id = :r"), binds({{":r", ride}}));
    // The vehicle that had the ride is no longer busy with it.
    tripsheets::releaseRideFromService(db, sheet, ride, route);
    shell::LogTransactie(db, user, 0, ride, 0, 0, 2, QStringLiteral("HISTORIE NAAR AGENDA"));
    tx.commit();
    return true;
}

bool removeFromRoute(platform::Db &db, int company, int ride, int route)
{
    return intake::removeRideFromRoute(db, company, route, ride).ok;
}

bool moveToRoute(platform::Db &db, int company, int ride, int fromRoute, int toRoute)
{
    return intake::moveRideToRoute(db, company, ride, fromRoute, toRoute).ok;
}

} // namespace dispatch

// The database procedures of the ride administration, written once here so that they run the
// same on every engine. The db layer runs each inside a transaction.
#include "procedures.h"

#include <intake/services.h>
#include <orders/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/procedures.h>

#include <QSqlQuery>

#include <mutex>

namespace rideadmin {

namespace {

int arg(const QVariantMap &args, const char *name) { return args.value(QLatin1String(name)).toInt(); }

QVariant copyBaseTravellersProc(platform::Db &db, const QVariantMap &a)
{
    // Only templates of the company take part; a traveller already on the target stays once.
    QSqlQuery q = db.exec(QStringLiteral(
        "insert into noteerroutesperdebiteur (npd_pla_id, npd_rei_id)"
        " select distinct cast(:doel as integer), s.npd_rei_id from noteerroutesperdebiteur s"
        " where s.npd_pla_id = :bron"
        " and exists (select 1 from planning where pla_id = :bron and pla_bdr_id = :bedrijf)"
        " and exists (select 1 from planning where pla_id = :doel and pla_bdr_id = :bedrijf)"
        " and not exists (select 1 from noteerroutesperdebiteur t where t.npd_pla_id = :doel"
        " and t.npd_rei_id = s.npd_rei_id)"),
        {{QStringLiteral(":bron"), arg(a, "bron")}, {QStringLiteral(":doel"), arg(a, "doel")},
         {QStringLiteral(":bedrijf"), arg(a, "bedrijf")}});
    return q.numRowsAffected();
}

QVariant routeAanvullen(platform::Db &db, const QVariantMap &a)
{
    const int ride = arg(a, "rit"), company = arg(a, "bedrijf"), traveller = arg(a, "reiziger");
    // The ride must still wait; it is locked by the same statement, so a ride that another
    // workstation planned meanwhile gets no member.
    QSqlQuery head = db.exec(QStringLiteral(
        "update planning set pla_cloud = 2 where pla_id = :rit and pla_bdr_id = :bedrijf and pla_status = 'W'"
        " and pla_mut = 1 returning coalesce(pla_route, 0)"),
        {{QStringLiteral(":rit"), ride}, {QStringLiteral(":bedrijf"), company}});
    if (!head.next())
        return 0;
    int route = head.value(0).toInt();
    head.finish();
    if (route == 0) {
        // A single ride heads a new route, numbered by the one route-number counter.
        route = intake::takeRouteNumber(db);
        db.exec(QStringLiteral("update planning set pla_route = :route, pla_van = 1 where pla_id = :rit"),
                {{QStringLiteral(":route"), route}, {QStringLiteral(":rit"), ride}});
        db.exec(QStringLiteral("delete from planningroutes where pro_pla_id = :rit"), {{QStringLiteral(":rit"), ride}});
        db.exec(QStringLiteral("insert into planningroutes (pro_id, pro_pla_id) values (:route, :rit)"),
                {{QStringLiteral(":route"), route}, {QStringLiteral(":rit"), ride}});
    }
    QSqlQuery who = db.exec(QStringLiteral(
        "select rei_naam, adr_straat, adr_huisnummer, adr_postcode, adr_stad from reizigers"
        " left join adressen on adr_id = rei_primair where rei_id = :rei and rei_bdr_id = :bedrijf"),
        {{QStringLiteral(":rei"), traveller}, {QStringLiteral(":bedrijf"), company}});
    if (!who.next())
        throw platform::DbError(platform::DbFailure::Other, QStringLiteral("Reiziger %1 werd niet gevonden").arg(traveller));
    const QVariantMap values{{QStringLiteral("rei_naam"), who.value(0)}, {QStringLiteral("straat"), who.value(1)},
                             {QStringLiteral("nummer"), who.value(2)}, {QStringLiteral("postcode"), who.value(3)},
                             {QStringLiteral("stad"), who.value(4)}};
    const int member = intake::copyRide(db, ride, company);
    if (member == 0)
        return 0;
    db.exec(QStringLiteral(
        "update planning set pla_reiziger = :rei, pla_naam_reiziger = :naam, pla_ophstraat = :straat,"
        " pla_ophnummer = :nummer, pla_ophpostcode = :postcode, pla_ophstad = :stad, pla_oph_latitude = 0,"
        " pla_oph_longitude = 0, pla_cloud = 2, pla_ntr = 0,"
        " pla_van = (select coalesce(max(r.pla_van), 1) + 1 from planning r where r.pla_route ="
        " (select h.pla_route from planning h where h.pla_id = :rit) and r.pla_bdr_id = :bedrijf)"
        " where pla_id = :nieuw"),
        {{QStringLiteral(":rei"), traveller}, {QStringLiteral(":naam"), values.value("rei_naam")},
         {QStringLiteral(":straat"), values.value("straat")}, {QStringLiteral(":nummer"), values.value("nummer")},
         {QStringLiteral(":postcode"), values.value("postcode")}, {QStringLiteral(":stad"), values.value("stad")},
         {QStringLiteral(":rit"), ride}, {QStringLiteral(":bedrijf"), company}, {QStringLiteral(":nieuw"), member}});
    db.exec(QStringLiteral("insert into planningroutes (pro_id, pro_pla_id) values (:route, :nieuw)"),
            {{QStringLiteral(":route"), route}, {QStringLiteral(":nieuw"), member}});
    shell::LogTransactie(db, arg(a, "gebruiker"), 0, member, 0, 0, 1, QStringLiteral("Standaard reiziger"));
    return member;
}

// Marks the company's waiting rides deleted, each with its scheduled tasks gone and a
// transaction of code 3; `condition` selects them (bound through `binds`). Gives the number.
int deleteWaitingRides(platform::Db &db, int company, int user, const QString &condition, QVariantMap binds,
                       const QString &reason)
{
    binds.insert(QStringLiteral(":bedrijf"), company);
    const QString where = QStringLiteral(" where pla_bdr_id = :bedrijf and pla_status = 'W' and pla_mut = 1 and ") +
                          condition;
    QList<int> ids;
    QSqlQuery q = db.exec(QStringLiteral("select pla_id from planning") + where, binds);
    while (q.next())
        ids << q.value(0).toInt();
    int done = 0;
    for (int id : ids) {
        QSqlQuery u = db.exec(QStringLiteral("update planning set pla_cloud = 3, pla_status = 'D', pla_mut = 0"
                                             " where pla_id = :id and pla_status = 'W' and pla_mut = 1"),
                              {{QStringLiteral(":id"), id}});
        if (u.numRowsAffected() != 1)
            continue;
        db.exec(QStringLiteral("delete from taakplanner where taa_rit = :id"), {{QStringLiteral(":id"), id}});
        shell::LogTransactie(db, user, 0, id, 0, 0, 3, reason);
        ++done;
    }
    return done;
}

QVariant routeVerwijderen(platform::Db &db, const QVariantMap &a)
{
    const int route = arg(a, "route");
    if (route == 0)
        return 0;
    // A route of which a ride is under way or done is not deleted in part.
    const int busy = db.scalar(QStringLiteral("select count(*) from planning where pla_route = :route"
                                              " and pla_bdr_id = :bedrijf and pla_mut = 1 and pla_status <> 'W'"),
                               {{QStringLiteral(":route"), route}, {QStringLiteral(":bedrijf"), arg(a, "bedrijf")}})
                         .toInt();
    if (busy > 0)
        return 0;
    return deleteWaitingRides(db, arg(a, "bedrijf"), arg(a, "gebruiker"), QStringLiteral("pla_route = :route"),
                              {{QStringLiteral(":route"), route}}, a.value(QStringLiteral("reden")).toString());
}

QVariant overleden(platform::Db &db, const QVariantMap &a)
{
    const int company = arg(a, "bedrijf"), user = arg(a, "gebruiker"), traveller = arg(a, "reiziger");
    const QString reason = QStringLiteral("Reiziger uit alle vervoer");
    const QVariantMap who{{QStringLiteral(":rei"), traveller}, {QStringLiteral(":bedrijf"), company}};
    if (arg(a, "routes") == 1) {
        // The waiting routes that hold the traveller fall apart into single rides; their heads go.
        QList<int> routes;
        QSqlQuery q = db.exec(QStringLiteral("select distinct pla_route from planning where pla_reiziger = :rei"
                                             " and pla_bdr_id = :bedrijf and pla_status = 'W' and pla_mut = 1"
                                             " and pla_route > 0"),
                              who);
        while (q.next())
            routes << q.value(0).toInt();
        for (int route : routes) {
            deleteWaitingRides(db, company, user, QStringLiteral("pla_route = :route and pla_van = 1"),
                               {{QStringLiteral(":route"), route}}, reason);
            db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_route = 0, pla_van = 0, pla_naar = 0"
                                   " where pla_route = :route and pla_bdr_id = :bedrijf and pla_status = 'W'"
                                   " and pla_mut = 1"),
                    {{QStringLiteral(":route"), route}, {QStringLiteral(":bedrijf"), company}});
        }
    }
    if (arg(a, "ritten") == 1)
        deleteWaitingRides(db, company, user, QStringLiteral("pla_reiziger = :rei and pla_soortrit = 'S'"),
                           {{QStringLiteral(":rei"), traveller}}, reason);
    if (arg(a, "noteerritten") == 1)
        db.exec(QStringLiteral("update noteerritten set ntr_actief = 0 where ntr_pla_id in (select pla_id from planning"
                               " where pla_soortrit = '#' and pla_reiziger = :rei and pla_bdr_id = :bedrijf)"),
                who);
    // The base routes of group transport are their own part's: its procedure takes the traveller
    // out of them, marks them for re-norming or switches them off, in the same transaction.
    if (arg(a, "groepsvervoer") == 1 || arg(a, "hernormeren") == 1 || arg(a, "uitschakelen") == 1)
        platform::callProcedure(db, QStringLiteral("PROC_OVERLEDEN_BASISROUTES"),
                                {{QStringLiteral("reiziger"), traveller}, {QStringLiteral("verwijderen"), arg(a, "groepsvervoer")},
                                 {QStringLiteral("hernormeren"), arg(a, "hernormeren")},
                                 {QStringLiteral("uitschakelen"), arg(a, "uitschakelen")},
                                 {QStringLiteral("bedrijf"), company}, {QStringLiteral("gebruiker"), user}});
    return true;
}

QVariant verzamelen(platform::Db &db, const QVariantMap &a)
{
    // The orders and their lines belong to orders and invoicing, which keep the totals right.
    return orders::collectFinalOrders(db, arg(a, "bedrijf"), arg(a, "reiziger"));
}

} // namespace

void registerProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        platform::registerProcedure(QStringLiteral("PROC_KOPIE_NoteerRoutesPerDebiteur"), copyBaseTravellersProc);
        platform::registerProcedure(QStringLiteral("ROUTEAANVULLEN"), routeAanvullen);
        platform::registerProcedure(QStringLiteral("PROC_ROUTEVERWIJDEREN"), routeVerwijderen);
        platform::registerProcedure(QStringLiteral("PROC_OVERLEDEN"), overleden);
        platform::registerProcedure(QStringLiteral("PROC_VERZAMELEN"), verzamelen);
    });
}

} // namespace rideadmin

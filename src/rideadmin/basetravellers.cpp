#include "basetravellers.h"

#include "procedures.h"

#include <intake/services.h>

#include <platform/db.h>
#include <platform/procedures.h>

#include <QSqlQuery>

namespace rideadmin {

QList<BaseTraveller> baseTravellers(platform::Db &db, int templateId)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select npd_id, npd_pla_id, npd_rei_id, rei_zoeknaam, adr_straat, adr_huisnummer, adr_postcode, adr_stad,"
        " rei_kavri from noteerroutesperdebiteur inner join reizigers on rei_id = npd_rei_id"
        " inner join adressen on adr_id = rei_primair where npd_pla_id = :rit order by rei_naam, npd_id"),
        {{QStringLiteral(":rit"), templateId}});
    QList<BaseTraveller> rows;
    while (q.next())
        rows << BaseTraveller{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(),
                              q.value(4).toString(), q.value(5).toString(), q.value(6).toString(),
                              q.value(7).toString(), q.value(8).toInt()};
    return rows;
}

namespace {

QList<TravellerChoice> choices(QSqlQuery &q)
{
    QList<TravellerChoice> rows;
    while (q.next())
        rows << TravellerChoice{q.value(0).toInt(), q.value(1).toString().left(40), q.value(2).toString().left(15),
                                q.value(3).toString().left(50), q.value(4).toString(), q.value(5).toInt()};
    return rows;
}

} // namespace

QList<TravellerChoice> baseTravellerCandidates(platform::Db &db, int company, int payer, const QString &kind)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select rei_id, rei_naam, rei_voornaam, adr_zoeker, rei_zoeknaam, rei_kavri from reizigers"
        " inner join adressen on adr_id = rei_primair"
        " inner join vervoersvormenperdebiteur on vpd_rei_id = rei_id and vpd_vor_id = :kind"
        " where rei_bdr_id = :company and rei_actief = 1 and rei_betalende = :payer order by rei_zoeknaam"),
        {{QStringLiteral(":kind"), kind}, {QStringLiteral(":company"), company}, {QStringLiteral(":payer"), payer}});
    return choices(q);
}

QList<TravellerChoice> routeCandidates(platform::Db &db, int ntr, const QString &kind)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select rei_id, rei_naam, rei_voornaam, adr_zoeker, rei_zoeknaam, rei_kavri from noteerroutesperdebiteur"
        " inner join reizigers on rei_id = npd_rei_id inner join adressen on adr_id = rei_primair"
        " inner join vervoersvormenperdebiteur on vpd_rei_id = rei_id and vpd_vor_id = :kind"
        " inner join noteerritten on ntr_id = :ntr and npd_pla_id = ntr_pla_id order by rei_naam, npd_id"),
        {{QStringLiteral(":kind"), kind}, {QStringLiteral(":ntr"), ntr}});
    return choices(q);
}

void addBaseTraveller(platform::Db &db, int templateId, int travellerId)
{
    db.insert(QStringLiteral("insert into noteerroutesperdebiteur (npd_pla_id, npd_rei_id) values (:rit, :rei)"
                             " returning npd_id"),
              {{QStringLiteral(":rit"), templateId}, {QStringLiteral(":rei"), travellerId}});
}

void removeBaseTraveller(platform::Db &db, int templateId, int travellerId)
{
    db.exec(QStringLiteral("delete from noteerroutesperdebiteur where npd_rei_id = :rei and npd_pla_id = :rit"),
            {{QStringLiteral(":rit"), templateId}, {QStringLiteral(":rei"), travellerId}});
}

QList<TemplateChoice> copySources(platform::Db &db, int company, int payer, const QString &kind)
{
    QSqlQuery q = db.exec(QStringLiteral("select pla_id, pla_opmerking from planning where pla_soortrit = '#'"
                                         " and pla_reiziger = :payer and pla_soortvervoer = :kind"
                                         " and pla_bdr_id = :company order by pla_opmerking, pla_id"),
                          {{QStringLiteral(":payer"), payer}, {QStringLiteral(":kind"), kind},
                           {QStringLiteral(":company"), company}});
    QList<TemplateChoice> rows;
    while (q.next())
        rows << TemplateChoice{q.value(0).toInt(), q.value(1).toString()};
    return rows;
}

int copyBaseTravellers(platform::Db &db, int company, int source, int target)
{
    registerProcedures();
    return platform::callProcedure(db, QStringLiteral("PROC_KOPIE_NoteerRoutesPerDebiteur"),
                                   {{QStringLiteral("bron"), source}, {QStringLiteral("doel"), target},
                                    {QStringLiteral("bedrijf"), company}})
        .toInt();
}

int addTravellerToRoute(platform::Db &db, int company, int rideId, int travellerId, int user)
{
    registerProcedures();
    return platform::callProcedure(db, QStringLiteral("ROUTEAANVULLEN"),
                                   {{QStringLiteral("rit"), rideId}, {QStringLiteral("reiziger"), travellerId},
                                    {QStringLiteral("gebruiker"), user}, {QStringLiteral("bedrijf"), company}})
        .toInt();
}

} // namespace rideadmin

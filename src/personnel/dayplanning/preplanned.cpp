// Working times and hour-roster entries made from the vehicles' pre-planning.
#include "../services.h"

#include "duties.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace personnel {

int deleteDutiesInPeriod(platform::Db &db, int company, const QDateTime &from, const QDateTime &until)
{
    QSqlQuery q = db.exec(QStringLiteral("delete from dienstoverzicht where die_aanvang >= :van and die_einde <= :tot"
                                         " and die_chf_id in (select chf_id from chauffeurs where chf_bdr_id = :c)"),
                          {{QStringLiteral(":van"), from}, {QStringLiteral(":tot"), until}, {QStringLiteral(":c"), company}});
    return q.numRowsAffected();
}

int addPreplannedDuty(platform::Db &db, int company, const PreplannedDuty &d)
{
    if (d.chf_id <= 0)
        return 0;
    return storeDuty(db, company,
                     {{QStringLiteral("die_chf_id"), d.chf_id},
                      {QStringLiteral("die_aanvang"), d.aanvang},
                      {QStringLiteral("die_einde"), d.einde},
                      {QStringLiteral("die_wagen"), d.wag_id},
                      {QStringLiteral("die_opmerking"), d.opmerking.left(50)},
                      {QStringLiteral("die_activiteit"), d.activiteit},
                      {QStringLiteral("die_rooster"), 0}});
}

int syncPreplannedRoster(platform::Db &db, int company, const PreplannedRoster &r)
{
    platform::Transaction tx(db);
    if (!db.scalar(QStringLiteral("select chf_id from chauffeurs where chf_id = :id and chf_bdr_id = :c"),
                   {{QStringLiteral(":id"), r.chf_id}, {QStringLiteral(":c"), company}})
             .isValid())
        return 0;
    if (r.uur_id > 0) {
        QSqlQuery q = db.exec(QStringLiteral("update uurroosters set uur_aanvang = :a, uur_einde = :e"
                                             " where uur_id = :id and uur_bdr_id = :c"),
                              {{QStringLiteral(":a"), r.aanvang}, {QStringLiteral(":e"), r.einde},
                               {QStringLiteral(":id"), r.uur_id}, {QStringLiteral(":c"), company}});
        if (q.numRowsAffected() == 1) {
            tx.commit();
            return r.uur_id;
        }
    }
    // The base roster that stands for the pre-planning; without one the entry gets no activity,
    // base roster or group.
    int basId = 0, actId = 0, groupId = 0;
    QSqlQuery base = db.exec(QStringLiteral("select bas_id, bas_act_id, bas_bug_id from constanten inner join basisuurroosters"
                                            " on bas_id = con_basisrooster_voorplanning where con_bdr_id = :c"),
                             {{QStringLiteral(":c"), company}});
    if (base.next()) {
        basId = base.value(0).toInt();
        actId = base.value(1).toInt();
        groupId = base.value(2).toInt();
    }
    int methode = 0, wagen = r.wag_id;
    QSqlQuery link = db.exec(QStringLiteral("select bup_methode, bup_wagen from basisuurroostersperpersoon"
                                            " where bup_chf_id = :chf and bup_bas_id = :bas order by bup_id"),
                             {{QStringLiteral(":chf"), r.chf_id}, {QStringLiteral(":bas"), basId}});
    if (link.next()) {
        methode = link.value(0).toInt();
        wagen = link.value(1).toInt();
    } else {
        db.insert(QStringLiteral("insert into basisuurroostersperpersoon (bup_chf_id, bup_actief, bup_bas_id, bup_methode,"
                                 " bup_omschrijving, bup_wagen) values (:chf, 1, :bas, 0, 'Voorplanning wagens', :w)"
                                 " returning bup_id"),
                  {{QStringLiteral(":chf"), r.chf_id}, {QStringLiteral(":bas"), basId}, {QStringLiteral(":w"), r.wag_id}});
    }
    const int id = int(db.insert(
        QStringLiteral("insert into uurroosters (uur_aanvang, uur_einde, uur_chf_id, uur_bdr_id, uur_actief, uur_act_id,"
                       " uur_basisrooster, uur_informatie, uur_onderwerp, uur_kleur, uur_afbeelding, uur_isziek, uur_methode,"
                       " uur_wagen, uur_basisgroep) values (:a, :e, :chf, :c, 1, :act, :bas, :info, :onderwerp, :kleur,"
                       " :afbeelding, 0, :methode, :wagen, :groep) returning uur_id"),
        {{QStringLiteral(":a"), r.aanvang}, {QStringLiteral(":e"), r.einde}, {QStringLiteral(":chf"), r.chf_id},
         {QStringLiteral(":c"), company}, {QStringLiteral(":act"), actId}, {QStringLiteral(":bas"), basId},
         {QStringLiteral(":info"), r.informatie}, {QStringLiteral(":onderwerp"), r.onderwerp.left(40)},
         {QStringLiteral(":kleur"), r.kleur}, {QStringLiteral(":afbeelding"), r.afbeelding},
         {QStringLiteral(":methode"), methode}, {QStringLiteral(":wagen"), wagen}, {QStringLiteral(":groep"), groupId}}));
    tx.commit();
    return id;
}

} // namespace personnel

#include "preplantasks.h"

#include <personnel/services.h>

#include <platform/db.h>
#include <platform/procedures.h>

#include <QSqlQuery>

namespace fleet::preplan {

QList<Block> periodBlocks(platform::Db &db, int company, const BoardFilter &f, const Period &period, bool activeDriversOnly)
{
    QString sql = QStringLiteral("select vpw_id from voorplanningwagens");
    if (activeDriversOnly)
        sql += QStringLiteral(" inner join chauffeurs on chf_id = vpw_chauffeur and chf_actief = 1");
    sql += QStringLiteral(" inner join wagens on wag_id = vpw_wag_id and wag_actief = 1 and wag_bdr_id = :c");
    QVariantMap binds{{QStringLiteral(":c"), company},
                      {QStringLiteral(":van"), period.from()},
                      {QStringLiteral(":tot"), period.until()}};
    if (!f.wagensoort.isEmpty()) {
        sql += QStringLiteral(" and wag_type = :soort");
        binds.insert(QStringLiteral(":soort"), f.wagensoort);
    }
    if (f.wagen > 0) {
        sql += QStringLiteral(" and vpw_wag_id = :wagen");
        binds.insert(QStringLiteral(":wagen"), f.wagen);
    }
    if (f.sub > 0) {
        sql += QStringLiteral(" and wag_subcentrale = :sub");
        binds.insert(QStringLiteral(":sub"), f.sub);
    }
    sql += QStringLiteral(" where vpw_aanvang >= :van and vpw_einde <= :tot and vpw_chauffeur > 0");
    if (f.chauffeur > 0) {
        sql += QStringLiteral(" and vpw_chauffeur = :chf");
        binds.insert(QStringLiteral(":chf"), f.chauffeur);
    }
    sql += QStringLiteral(" order by wag_kavri, vpw_aanvang, vpw_id");
    QList<int> ids;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next())
        ids << q.value(0).toInt();
    QList<Block> blocks;
    for (int id : ids)
        if (const std::optional<Block> b = readBlock(db, company, id))
            blocks << *b;
    return blocks;
}

int makeWorkingTimes(platform::Db &db, int company, const BoardFilter &filter, const Period &period, bool replace)
{
    platform::Transaction tx(db);
    if (replace)
        personnel::deleteDutiesInPeriod(db, company, period.from(), period.until());
    int made = 0;
    for (const Block &b : periodBlocks(db, company, filter, period, false)) {
        personnel::PreplannedDuty d;
        d.chf_id = b.vpw_chauffeur;
        d.wag_id = b.vpw_wag_id;
        d.activiteit = b.vpw_dienstsoort;
        d.aanvang = b.vpw_aanvang;
        d.einde = b.vpw_einde;
        d.opmerking = b.vpw_omschrijving;
        if (personnel::addPreplannedDuty(db, company, d) > 0)
            ++made;
    }
    tx.commit();
    return made;
}

int syncHourRosters(platform::Db &db, int company, const BoardFilter &filter, const Period &period)
{
    platform::Transaction tx(db);
    int written = 0;
    for (const Block &b : periodBlocks(db, company, filter, period, false)) {
        personnel::PreplannedRoster r;
        r.uur_id = b.vpw_rooster;
        r.chf_id = b.vpw_chauffeur;
        r.wag_id = b.vpw_wag_id;
        r.kleur = b.vpw_kleur;
        r.afbeelding = b.vpw_afbeelding;
        r.aanvang = b.vpw_aanvang;
        r.einde = b.vpw_einde;
        r.informatie = b.vpw_toelichting;
        r.onderwerp = b.vpw_omschrijving;
        if (personnel::syncPreplannedRoster(db, company, r) > 0)
            ++written;
    }
    tx.commit();
    return written;
}

int makeTripSheets(platform::Db &db, int company, const BoardFilter &filter, const Period &period)
{
    platform::Transaction tx(db);
    int written = 0;
    for (const Block &b : periodBlocks(db, company, filter, period, true)) {
        QVariantList pauses;
        if (b.vpw_pauze == 1)
            pauses << QVariant(QVariantList{b.vpw_aanvang_pauze, b.vpw_einde_pauze});
        if (b.vpw_pauze_2 == 1)
            pauses << QVariant(QVariantList{b.vpw_aanvang_pauze_2, b.vpw_einde_pauze_2});
        // The trip sheets lie above the vehicles: their procedure makes or updates the sheet
        // and gives its key back.
        const int lsn = platform::callProcedure(db, QStringLiteral("ritstaat_voorplanning"),
                                                {{QStringLiteral("lsn_bdr_id"), company},
                                                 {QStringLiteral("lsn_id"), b.vpw_ritstaat},
                                                 {QStringLiteral("lsn_wag_id"), b.vpw_wag_id},
                                                 {QStringLiteral("lsn_chf_id"), b.vpw_chauffeur},
                                                 {QStringLiteral("lsn_activiteit"), b.vpw_dienstsoort},
                                                 {QStringLiteral("lsn_aanvang"), b.vpw_aanvang},
                                                 {QStringLiteral("lsn_einde"), b.vpw_einde},
                                                 {QStringLiteral("pauzes"), pauses}})
                            .toInt();
        if (lsn <= 0)
            continue;
        ++written;
        if (b.vpw_ritstaat == 0)
            db.exec(QStringLiteral("update voorplanningwagens set vpw_ritstaat = :lsn where vpw_id = :id and vpw_ritstaat = 0"),
                    {{QStringLiteral(":lsn"), lsn}, {QStringLiteral(":id"), b.vpw_id}});
    }
    tx.commit();
    return written;
}

} // namespace fleet::preplan

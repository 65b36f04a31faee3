#include "wageactivities.h"

#include <tripsheets/services.h>

#include <platform/db.h>

namespace timeregistration {

namespace {

// The driver must be the company's: a wage row of another company is never read or changed.
const QString kOwnDriver = QStringLiteral(" and exists (select 1 from chauffeurs where chf_id = lba_chf_id and chf_bdr_id = :c)");

} // namespace

QList<ActivityChoice> activityChoices(platform::Db &db, bool newRow)
{
    QSqlQuery q = db.exec(QStringLiteral("select act_id, act_omschrijving, coalesce(act_normtijd, 0), coalesce(act_telling, 0)"
                                         " from activiteiten where act_actief = 1%1 order by act_omschrijving")
                              .arg(newRow ? QStringLiteral(" and act_type = 0") : QString()));
    QList<ActivityChoice> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()});
    return out;
}

WageActivity newWageActivity(int chfId, const QDate &today)
{
    WageActivity w;
    w.lba_chf_id = chfId;
    w.lba_aanvang = w.lba_einde = QDateTime(today, QTime(0, 0));
    return w;
}

std::optional<WageActivity> readWageActivity(platform::Db &db, int company, int lbaId)
{
    QSqlQuery q = db.exec(QStringLiteral("select lba_id, lba_act_id, lba_aanvang, lba_einde, lba_omschrijving, lba_chf_id, lba_soort,"
                                         " lba_export, lba_gebruiker from loonbasis where lba_id = :id") + kOwnDriver,
                          {{":id", lbaId}, {":c", company}});
    if (!q.next())
        return std::nullopt;
    return WageActivity{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDateTime(), q.value(3).toDateTime(),
                        q.value(4).toString(), q.value(5).toInt(), q.value(6).toInt(), q.value(7).toInt(), q.value(8).toInt()};
}

void chooseActivity(WageActivity &row, const ActivityChoice &a)
{
    row.lba_act_id = a.act_id;
    row.lba_omschrijving = a.act_omschrijving;
    row.lba_einde = row.lba_aanvang.addSecs(qint64(a.act_normtijd) * 60);
    row.lba_soort = a.act_telling;
}

int saveWageActivity(platform::Db &db, int company, const WageActivity &w)
{
    const tripsheets::WageLength length = tripsheets::wageLength(w.lba_aanvang, w.lba_einde);
    QVariantMap binds{{":act", w.lba_act_id}, {":a", w.lba_aanvang}, {":e", w.lba_einde}, {":min", length.minutes},
                      {":uren", length.hours}, {":oms", w.lba_omschrijving.left(50)}, {":gebr", w.lba_gebruiker},
                      {":chf", w.lba_chf_id}, {":soort", w.lba_soort}, {":exp", w.lba_export}, {":c", company}};
    platform::Transaction tx(db);
    const QVariant own = db.scalar(QStringLiteral("select chf_id from chauffeurs where chf_id = :chf and chf_bdr_id = :c"),
                                   {{":chf", w.lba_chf_id}, {":c", company}});
    if (!own.isValid())
        return 0;
    int id = w.lba_id;
    if (id == 0) {
        binds.remove(QStringLiteral(":c"));
        id = int(db.insert(QStringLiteral("insert into loonbasis (lba_act_id, lba_aanvang, lba_einde, lba_minuten, lba_uren,"
                                          " lba_omschrijving, lba_gebruiker, lba_lsn_id, lba_chf_id, lba_soort, lba_export)"
                                          " values (:act, :a, :e, :min, :uren, :oms, :gebr, 0, :chf, :soort, :exp) returning lba_id"),
                           binds));
    } else {
        binds.insert(QStringLiteral(":id"), id);
        if (db.exec(QStringLiteral("update loonbasis set lba_act_id = :act, lba_aanvang = :a, lba_einde = :e, lba_minuten = :min,"
                                   " lba_uren = :uren, lba_omschrijving = :oms, lba_gebruiker = :gebr, lba_chf_id = :chf,"
                                   " lba_soort = :soort, lba_export = :exp where lba_id = :id") + kOwnDriver,
                    binds)
                .numRowsAffected()
            != 1)
            return 0;
    }
    tx.commit();
    return id;
}

bool deleteWageActivity(platform::Db &db, int company, int lbaId)
{
    return db.exec(QStringLiteral("delete from loonbasis where lba_id = :id") + kOwnDriver, {{":id", lbaId}, {":c", company}})
               .numRowsAffected()
           == 1;
}

} // namespace timeregistration

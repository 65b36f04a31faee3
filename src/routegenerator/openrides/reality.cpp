#include "reality.h"

#include "routelists.h"

#include <platform/db.h>
#include <platform/utils/timeutils.h>

#include <QSqlQuery>

namespace routegenerator {

QString feedbackStatusText(int retourRbs, const QDate &rideDate, int maxKoppelen, int externRitnummer, const QDate &today)
{
    QString text;
    for (const FeedbackState &s : kFeedbackStates)
        if (s.value == retourRbs)
            text = QString::fromUtf8(s.status);
    if (rideDate.isValid() && rideDate < today.addDays(-maxKoppelen) && retourRbs == 0)
        text = QStringLiteral("Geblokkeerd");
    if (externRitnummer == 0)
        text = QStringLiteral("Interne rit");
    return text;
}

bool feedbackAllowed(const QDate &rideDate, int maxKoppelen, int externRitnummer, const QDate &today)
{
    return rideDate.isValid() && rideDate >= today.addDays(-maxKoppelen) && externRitnummer > 0;
}

namespace {

const QString kRideSelect = QStringLiteral(
    "select pla_id, pla_extern_ritnummer, pla_status, pla_naam_reiziger, pla_datum, pla_tijdstip, pla_tijdstip_locatie,"
    " pla_tijdstip_toewijzen, pla_tijdstip_bestemmen, pla_tijdstip_vrijmelden, pla_bedrag, pla_odo_start, pla_odo_stop,"
    " pla_pasnummer, pla_zone_aantal, pla_retour_rbs, pla_eigenaar, pla_lsn,"
    " (select max(coalesce(k.ebk_max_koppelen, 0)) from externebronnenkwaliteit k where k.ebk_eigenaar = pla_eigenaar"
    "   and k.ebk_vor_id = pla_soortvervoer) as ebk_max_koppelen"
    " from planning where pla_bdr_id = :c and pla_lsn = :lsn and (pla_status = 'V' or pla_status = 'L')"
    " and exists (select 1 from externebronnenkwaliteit k where k.ebk_eigenaar = pla_eigenaar"
    "   and k.ebk_vor_id = pla_soortvervoer)");

} // namespace

QList<QVariantMap> realityRides(platform::Db &db, int company, int sheet)
{
    return rowMaps(db.exec(kRideSelect + QStringLiteral(" order by pla_datumtijd, pla_id"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":lsn"), sheet}}));
}

std::optional<QString> saveReality(platform::Db &db, int company, int sheet, const RealityEdit &e)
{
    const QDateTime requested = platform::localMoment(e.pla_datum, e.pla_tijdstip);
    QSqlQuery q = db.exec(
        QStringLiteral("update planning set pla_cloud = 2, pla_datum = :d, pla_tijdstip = :d, pla_tijdstip_toewijzen = :tt,"
                       " pla_tijdstip_bestemmen = :tb, pla_tijdstip_vrijmelden = :tv, pla_pasnummer = :pas,"
                       " pla_odo_start = :os, pla_odo_stop = :oe, pla_zone_aantal = :z, pla_retour_rbs = :rbs"
                       " where pla_id = :r and pla_bdr_id = :c and pla_lsn = :lsn and (pla_status = 'V' or pla_status = 'L')"),
        {{QStringLiteral(":d"), requested}, {QStringLiteral(":tt"), e.pla_tijdstip_toewijzen},
         {QStringLiteral(":tb"), e.pla_tijdstip_bestemmen}, {QStringLiteral(":tv"), e.pla_tijdstip_vrijmelden},
         {QStringLiteral(":pas"), e.pla_pasnummer}, {QStringLiteral(":os"), e.pla_odo_start.toVariant()},
         {QStringLiteral(":oe"), e.pla_odo_stop.toVariant()}, {QStringLiteral(":z"), e.pla_zone_aantal},
         {QStringLiteral(":rbs"), e.pla_retour_rbs}, {QStringLiteral(":r"), e.pla_id}, {QStringLiteral(":c"), company},
         {QStringLiteral(":lsn"), sheet}});
    if (q.numRowsAffected() != 1)
        return kRealityRideChanged;
    return std::nullopt;
}

std::optional<QString> queueFeedback(platform::Db &db, int company, int sheet, RealityEdit edit)
{
    platform::Transaction tx(db);
    QSqlQuery q = db.exec(kRideSelect + QStringLiteral(" and pla_id = :r"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":lsn"), sheet}, {QStringLiteral(":r"), edit.pla_id}});
    if (!q.next())
        return kRealityRideChanged;
    const QString owner = q.value(QStringLiteral("pla_eigenaar")).toString();
    // The term counts from the ride's stored date, not from a date typed but not saved.
    if (!feedbackAllowed(q.value(QStringLiteral("pla_datum")).toDate(), q.value(QStringLiteral("ebk_max_koppelen")).toInt(),
                         q.value(QStringLiteral("pla_extern_ritnummer")).toInt(), QDate::currentDate()))
        return kFeedbackNotAllowed;
    q.finish();
    db.exec(QStringLiteral("insert into koppelingen (kop_pla_id, kop_status, kop_type, kop_datumtijd, kop_eigenaar,"
                           " kop_latitude, kop_longitude) values (:r, 0, 0, ${NOW}, :e, 0, 0)"),
            {{QStringLiteral(":r"), edit.pla_id}, {QStringLiteral(":e"), owner}});
    edit.pla_retour_rbs = 1;
    if (const auto refusal = saveReality(db, company, sheet, edit))
        return refusal;
    tx.commit();
    return std::nullopt;
}

} // namespace routegenerator

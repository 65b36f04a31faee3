#include "problemplanning.h"

#include <platform/db.h>

#include <QSqlQuery>
#include <QVariant>

namespace messaging {

QList<ProblemRide> problemPlanning(platform::Db &db, int company, const QDateTime &now)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select chf_zoeknaam, pla_planning_kavri, pla_id, sig_opmerking, pla_datumtijd, pla_opmerking"
        " from planning"
        " inner join chauffeurs on chf_kavri = pla_planning_chauffeur and chf_bdr_id = pla_bdr_id"
        " inner join signaalonderbrekingen on sig_sleutel = chf_id and sig_type = 0"
        " and pla_datumtijd between sig_aanvang and sig_einde"
        " where pla_bdr_id = :company and pla_status = 'W' and pla_soortrit = 'S' and pla_van <= 1"
        " and pla_datumtijd < :until"
        " order by pla_datumtijd"),
        {{QStringLiteral(":company"), company}, {QStringLiteral(":until"), now.addDays(7)}});
    QList<ProblemRide> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(),
                    q.value(4).toDateTime(), q.value(5).toString()});
    return out;
}

} // namespace messaging

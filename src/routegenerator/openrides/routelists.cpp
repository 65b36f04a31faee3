#include "routelists.h"

#include <platform/db.h>

#include <QSqlQuery>
#include <QSqlRecord>

namespace routegenerator {

namespace {

const QString kRideColumns = QStringLiteral(
    "p.pla_id, p.pla_opmerking, p.pla_naam_reiziger, p.pla_datumtijd,"
    " coalesce(p.pla_ophstraat, '') || ' ' || coalesce(p.pla_ophnummer, '') || ' ' || coalesce(p.pla_ophnummertoe, '') as ophaalstraat,"
    " coalesce(p.pla_ophpostcode, '') || ' ' || coalesce(p.pla_ophstad, '') as ophaalstad,"
    " coalesce(p.pla_besstraat, '') || ' ' || coalesce(p.pla_bestnummer, '') || ' ' || coalesce(p.pla_bestnummertoe, '') as bestemmingsstraat,"
    " coalesce(p.pla_bestpostcode, '') || ' ' || coalesce(p.pla_beststad, '') as bestemstad,"
    " p.pla_lopers, p.pla_rollers, p.pla_soortvervoer, p.pla_rolstoel, p.pla_route, p.pla_van, p.pla_naar");

} // namespace

QList<QVariantMap> rowMaps(QSqlQuery q)
{
    QList<QVariantMap> out;
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i).toLower(), q.value(i));
        out << row;
    }
    return out;
}

QList<QVariantMap> openRouteHeads(platform::Db &db, int company, const QDate &start, const QDate &end)
{
    return rowMaps(db.exec(
        QStringLiteral("select ") + kRideColumns +
            QStringLiteral(", p.pla_planning_kavri as wagen, p.pla_planning as wagenid, p.pla_planning_chauffeur as chauffeur,"
                           " coalesce(w.wag_kenteken, '') as kenteken, coalesce(substr(c.chf_naam, 1, 5), '') as chauffeursnaam,"
                           " coalesce(w.wag_lopers, 0) as lopers, coalesce(w.wag_rollers, 0) as rollers"
                           " from planning p"
                           " left join chauffeurs c on c.chf_kavri = p.pla_planning_chauffeur and c.chf_actief = 1"
                           "   and c.chf_bdr_id = p.pla_bdr_id"
                           " left join wagens w on w.wag_kavri = p.pla_planning_kavri and w.wag_actief = 1"
                           "   and w.wag_bdr_id = p.pla_bdr_id"
                           " where p.pla_bdr_id = :c and p.pla_route > 0 and p.pla_van = 1 and p.pla_status = 'W'"
                           " and p.pla_soortrit = 'S' and p.pla_datumtijd >= :start and p.pla_datumtijd <= :einde"
                           " order by p.pla_datumtijd, p.pla_id"),
        {{QStringLiteral(":c"), company}, {QStringLiteral(":start"), QDateTime(start, QTime(0, 0))},
         {QStringLiteral(":einde"), QDateTime(end.addDays(1), QTime(0, 0))}}));
}

QList<QVariantMap> routeTravellers(platform::Db &db, int company, int route)
{
    if (route <= 0)
        return {};
    return rowMaps(db.exec(QStringLiteral("select ") + kRideColumns +
                              QStringLiteral(" from planning p where p.pla_bdr_id = :c and p.pla_route = :r and p.pla_van > 1"
                                             " order by p.pla_datumtijd, p.pla_id"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":r"), route}}));
}

int findRowStartingWith(const QList<QVariantMap> &rows, const QString &column, const QString &text, int from)
{
    if (text.isEmpty())
        return -1;
    for (int i = qMax(0, from); i < rows.size(); ++i)
        if (rows.at(i).value(column).toString().startsWith(text, Qt::CaseSensitive))
            return i;
    return -1;
}

QString moveQuestion(const QString &traveller, const QString &routeDescription)
{
    return traveller.toLower() + QStringLiteral(" over verplaatsen naar route ") + routeDescription.toLower() + u'?';
}

} // namespace routegenerator

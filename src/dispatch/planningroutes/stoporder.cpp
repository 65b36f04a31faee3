#include "stoporder.h"

#include <platform/db.h>

#include <QHash>
#include <QSqlQuery>

namespace dispatch::planningroutes {

QList<RouteStopRide> routeStopRides(platform::Db &db, int company, int route)
{
    QList<RouteStopRide> rides;
    QSqlQuery q = db.exec(QStringLiteral("select pla_id, pla_van, pla_naar, pla_is_koprit, pla_ophstraat, pla_ophnummer,"
                                         " pla_ophpostcode, pla_ophstad, pla_besstraat, pla_bestnummer, pla_bestpostcode,"
                                         " pla_beststad, pla_naam_reiziger, pla_datumtijd, pla_tijdstip_locatie from planning"
                                         " where pla_route = :n and pla_bdr_id = :c order by pla_van, pla_naar, pla_id"),
                          {{QStringLiteral(":n"), route}, {QStringLiteral(":c"), company}});
    while (q.next()) {
        RouteStopRide r;
        r.pla_id = q.value(0).toInt();
        r.pla_van = q.value(1).toInt();
        r.pla_naar = q.value(2).toInt();
        r.header = q.value(3).toInt() == 1;
        int i = 4;
        for (QString *s : {&r.ophstraat, &r.ophnummer, &r.ophpostcode, &r.ophstad, &r.besstraat, &r.bestnummer,
                           &r.bestpostcode, &r.beststad, &r.naam})
            *s = q.value(i++).toString();
        r.datumtijd = q.value(i++).toDateTime();
        r.tijdstipLocatie = q.value(i++).toDateTime();
        rides << r;
    }
    return rides;
}

QList<StopRow> stopRows(const QList<RouteStopRide> &rides)
{
    QList<StopRow> rows;
    const int last = 2 * int(rides.size());
    for (int i = 1; i <= last; ++i) {
        for (const RouteStopRide &r : rides) {
            const bool boarding = r.pla_van == i;
            if (!boarding && r.pla_naar != i)
                continue;
            StopRow row;
            row.pla_volgorde = i;
            row.pla_id = r.pla_id;
            row.pla_van = r.pla_van;
            row.pla_naar = r.pla_naar;
            row.pla_actie = boarding ? (r.header && r.pla_van == 1 ? QStringLiteral("START") : QStringLiteral("INSTAP"))
                                     : (r.header ? QStringLiteral("STOP") : QStringLiteral("UITSTAP"));
            row.pla_locatie = boarding ? r.ophstraat + u' ' + r.ophnummer + u'\n' + r.ophpostcode + u' ' + r.ophstad
                                       : r.besstraat + u' ' + r.bestnummer + u'\n' + r.bestpostcode + u' ' + r.beststad;
            row.pla_naam_reiziger = r.naam;
            row.pla_tijdstip = r.datumtijd;
            row.pla_tijdstiplocatie = r.tijdstipLocatie;
            rows << row;
            break;
        }
    }
    return rows;
}

QString swapStops(QList<StopRow> &rows, int from, int to)
{
    if (from < 0 || to < 0 || from >= rows.size() || to >= rows.size() || from == to)
        return {};
    StopRow &a = rows[from];
    StopRow &b = rows[to];
    if (a.pla_actie != b.pla_actie)
        return kSameKindOnlyText;
    // Each ride takes the other's position of this kind; both must still board before they alight.
    if (a.boarding()) {
        if (a.pla_volgorde >= b.pla_naar || b.pla_volgorde >= a.pla_naar)
            return kNotBoardedYetText;
    } else if (b.pla_volgorde <= a.pla_van || a.pla_volgorde <= b.pla_van) {
        return kNotBoardedYetText;
    }
    std::swap(a.pla_id, b.pla_id);
    std::swap(a.pla_locatie, b.pla_locatie);
    std::swap(a.pla_naam_reiziger, b.pla_naam_reiziger);
    std::swap(a.pla_tijdstip, b.pla_tijdstip);
    std::swap(a.pla_tijdstiplocatie, b.pla_tijdstiplocatie);
    // The other stop of each ride stays where it was.
    std::swap(a.pla_van, b.pla_van);
    std::swap(a.pla_naar, b.pla_naar);
    if (a.boarding()) {
        a.pla_van = a.pla_volgorde;
        b.pla_van = b.pla_volgorde;
    } else {
        a.pla_naar = a.pla_volgorde;
        b.pla_naar = b.pla_volgorde;
    }
    // The rows of the same rides elsewhere in the list carry their new positions too.
    for (StopRow &r : rows)
        for (const StopRow *moved : {&a, &b})
            if (&r != moved && r.pla_id == moved->pla_id) {
                r.pla_van = moved->pla_van;
                r.pla_naar = moved->pla_naar;
            }
    return {};
}

QList<intake::StopPositions> positionsOf(const QList<StopRow> &rows)
{
    QHash<int, intake::StopPositions> byRide;
    QList<int> order;
    for (const StopRow &r : rows) {
        if (!byRide.contains(r.pla_id))
            order << r.pla_id;
        intake::StopPositions &p = byRide[r.pla_id];
        p.pla_id = r.pla_id;
        (r.boarding() ? p.pla_van : p.pla_naar) = r.pla_volgorde;
    }
    QList<intake::StopPositions> result;
    for (const int id : order)
        result << byRide.value(id);
    return result;
}

} // namespace dispatch::planningroutes

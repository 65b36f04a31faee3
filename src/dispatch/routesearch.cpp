#include "routesearch.h"

#include <platform/db.h>

#include <QDateTime>

namespace dispatch::routes {

BuiltQuery routeSearch(SearchKind kind, const QString &text, bool anyStatus, const QDate &day, int company)
{
    BuiltQuery q;
    q.sql = QStringLiteral(
        "select pla_route, pla_status, pla_id, chf_naam, chf_id, pla_planning_chauffeur, pla_ophstraat, pla_ophnummer,"
        " pla_ophnummertoe, pla_planning, pla_ophpostcode, pla_ophstad, pla_besstraat, pla_bestnummer, pla_bestnummertoe,"
        " pla_bestpostcode, pla_beststad, pla_bedrag, pla_naam_reiziger, pla_oph_syn, pla_bes_syn, pla_planning_kavri,"
        " pla_minuten, pla_datumtijd, pla_bellen, pla_extern_ritnummer, pla_tijdstip, pla_datum, pla_opmerking, pla_wagen,"
        " pla_eigenaar, pla_telefoon, pla_rc, pla_rollers, pla_lopers, pla_vlucht, pla_tijdstip_locatie, pla_soortvervoer,"
        " pla_soortwagen from planning left join chauffeurs on chf_kavri = pla_planning_chauffeur and chf_actief = 1"
        " and chf_bdr_id = pla_bdr_id where pla_soortrit = 'S' and pla_bdr_id = :c");
    q.binds = {{":c", company}, {":d1", QDateTime(day, QTime(0, 0))}, {":d2", QDateTime(day.addDays(1), QTime(0, 0))}};
    static const char *const columns[] = {"pla_ophstraat", "pla_ophstad", "pla_besstraat", "pla_beststad",
                                          "pla_naam_reiziger", "pla_opmerking", "chf_naam", nullptr,
                                          "pla_referentie", "pla_telefoon"};
    if (kind == SearchKind::Wagen) {
        q.binds.insert(QStringLiteral(":n"), text.trimmed().toInt());
        // Fleet numbers are per company, and an old inactive vehicle may share one.
        q.sql += anyStatus ? QStringLiteral(" and pla_wagen in (select wag_id from wagens where wag_kavri = :n"
                                            " and wag_actief = 1 and wag_bdr_id = :c)")
                           : QStringLiteral(" and pla_planning_kavri = :n");
    } else {
        // Compared as the other searches are: without regard to case, the typed text as it is.
        q.sql += QStringLiteral(" and lower(%1) like lower(:tekst)%2")
                     .arg(QLatin1String(columns[int(kind)]), platform::Dialect::likeEscape());
        q.binds.insert(QStringLiteral(":tekst"), platform::likeContains(text));
    }
    q.sql += QStringLiteral(" and pla_datumtijd between :d1 and :d2");
    if (!anyStatus)
        q.sql += QStringLiteral(" and pla_status = 'W'");
    q.sql += QStringLiteral(" order by pla_datumtijd");
    return q;
}

} // namespace dispatch::routes

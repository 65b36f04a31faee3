#pragma once
// Standing rides as the office keeps them: a template ride of kind "#" and its schedule.
#include <intake/services.h>
#include <rideadmin/services.h>
#include <rideadmin/standingrides.h>

#include <platform/db.h>

#include <QDate>
#include <QTime>

namespace testsupport {

struct StandingRide {
    int templateId = 0;
    int ntrId = 0;
};

struct StandingRideSpec {
    QString weekdays = QStringLiteral("1010100");   // Monday .. Sunday
    QTime time{8, 30};
    QDate from, to;
    QDate last;                                       // invalid: the day before `from`
    int method = 0;
    int kind = 0;
    int head = 0;                                     // kind 2: the head's ntr_id
    int active = 1;
    int traveller = 0;
    QString name = QStringLiteral("Jansen");
};

inline StandingRide addStandingRide(platform::Db &db, int company, const StandingRideSpec &spec)
{
    StandingRide r;
    r.templateId = intake::insertRide(db, {{QStringLiteral("pla_bdr_id"), company},
                                           {QStringLiteral("pla_soortrit"), QStringLiteral("#")},
                                           {QStringLiteral("pla_status"), QStringLiteral("W")},
                                           {QStringLiteral("pla_reiziger"), spec.traveller},
                                           {QStringLiteral("pla_naam_reiziger"), spec.name},
                                           {QStringLiteral("pla_ophstraat"), QStringLiteral("Dorpsstraat")},
                                           {QStringLiteral("pla_ophstad"), QStringLiteral("Zwolle")},
                                           {QStringLiteral("pla_besstraat"), QStringLiteral("Ziekenhuislaan")},
                                           {QStringLiteral("pla_beststad"), QStringLiteral("Zwolle")},
                                           {QStringLiteral("pla_soortvervoer"), QStringLiteral("Z")},
                                           {QStringLiteral("pla_datum"), QDateTime(spec.from, QTime(0, 0))},
                                           {QStringLiteral("pla_tijdstip"), QDateTime(spec.from, spec.time)},
                                           {QStringLiteral("pla_bedrag"), 12.5}});
    rideadmin::Schedule s;
    s.ntr_pla_id = r.templateId;
    for (int d = 0; d < 7; ++d) {
        s.dagen[d] = spec.weekdays.at(d) == QLatin1Char('1') ? 1 : 0;
        s.tijden[d] = spec.time;
    }
    s.ntr_vanaf = spec.from;
    s.ntr_tot = spec.to;
    s.ntr_laatste = spec.last.isValid() ? spec.last : spec.from.addDays(-1);
    s.ntr_actief = spec.active;
    s.ntr_soort = spec.method;
    s.ntr_type = spec.kind;
    s.ntr_route = spec.head;
    s.ntr_omschrijving = spec.kind == 1 || spec.kind == 3 ? QStringLiteral("Route ") + spec.name : QString();
    s.ntr_xmltag = company;
    rideadmin::saveSchedule(db, s);
    r.ntrId = s.ntr_id;
    return r;
}

// The pickup moments of the rides made from a schedule, in order.
inline QList<QDateTime> ridesOf(platform::Db &db, int ntrId)
{
    QList<QDateTime> out;
    QSqlQuery q = db.exec(QStringLiteral("select pla_datumtijd from planning where pla_ntr = :n and pla_soortrit = 'S'"
                                         " order by pla_datumtijd"),
                          {{QStringLiteral(":n"), ntrId}});
    while (q.next())
        out << q.value(0).toDateTime();
    return out;
}

} // namespace testsupport

#include "dailyrides.h"

#include <intake/services.h>

#include <platform/db.h>
#include <platform/rowwriter.h>

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace rideadmin {

namespace {

QDateTime dayMidnight(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

// A traveller's periods without rides.
struct Interruption {
    QDate from, to;
};
using Interruptions = QHash<int, QList<Interruption>>;

Interruptions interruptionsOf(platform::Db &db, int company, const QDate &today)
{
    Interruptions out;
    QSqlQuery q = db.exec(QStringLiteral("select ond_rei_id, ond_start, ond_einde from onderbrekingen"
                                         " where ond_bdr_id = :c and ond_einde >= :today"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":today"), dayMidnight(today)}});
    while (q.next())
        out[q.value(0).toInt()].append({q.value(1).toDateTime().date(), q.value(2).toDateTime().date()});
    return out;
}

bool interrupted(const Interruptions &all, int traveller, const QDate &day)
{
    for (const Interruption &i : all.value(traveller))
        if (i.from.isValid() && i.to.isValid() && day >= i.from && day <= i.to)
            return true;
    return false;
}

bool runsOnWeekday(const Schedule &s, const QDate &day)
{
    return s.ntr_soort == 3 || s.dagen[day.dayOfWeek() - 1] == 1;
}

// What one run reads once: the company's live templates by key, with the columns a new ride
// may be given.
struct Templates {
    QHash<int, QVariantMap> rows;
};

Templates liveTemplates(platform::Db &db, int company)
{
    const platform::RowWriter writer(db, QStringLiteral("planning"), QStringLiteral("pla_id"));
    Templates t;
    QSqlQuery q = db.read(QStringLiteral("select * from planning where pla_bdr_id = :c and pla_soortrit = '#'"
                                         " and pla_status = 'W'"),
                          {{QStringLiteral(":c"), company}});
    const QSqlRecord record = q.record();
    QList<std::pair<int, QString>> columns;
    int key = -1;
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i).toLower();
        if (name == QLatin1String("pla_id"))
            key = i;
        else if (writer.isWritable(name))
            columns.append({i, name});
    }
    while (q.next()) {
        QVariantMap row;
        for (const auto &[i, name] : columns)
            row.insert(name, q.value(i));
        t.rows.insert(q.value(key).toInt(), row);
    }
    return t;
}

// The ride of a template on a day: the template's columns, a waiting single ride of that
// moment, made from the schedule, not assigned to anything yet.
QVariantMap dailyRide(const QVariantMap &templ, const Schedule &s, const QDate &day, int routeHead)
{
    QVariantMap ride = templ;
    const QDateTime moment = rideMoment(s, day);
    ride.insert(QStringLiteral("pla_datum"), dayMidnight(day));
    ride.insert(QStringLiteral("pla_tijdstip"), moment);
    // The moments that go with the pickup (arrival, alarm, time windows) keep their distance to it,
    // as the template has them; one that lies a day or more away means nothing for another day.
    const QDateTime templMoment(templ.value(QStringLiteral("pla_datum")).toDateTime().date(),
                                templ.value(QStringLiteral("pla_tijdstip")).toDateTime().time());
    for (const char *c : {"pla_tijdstip_locatie", "pla_tijdstip_toewijzer", "pla_datumtijd_oph_vanaf",
                          "pla_datumtijd_oph_tot", "pla_datumtijd_best_vanaf", "pla_datumtijd_best_tot"}) {
        const QDateTime at = templ.value(QLatin1String(c)).toDateTime();
        const qint64 offset = at.isValid() && templMoment.isValid() ? templMoment.secsTo(at) : 24 * 3600;
        ride.insert(QLatin1String(c), qAbs(offset) < 24 * 3600 ? QVariant(moment.addSecs(offset)) : QVariant());
    }
    ride.insert(QStringLiteral("pla_soortrit"), QStringLiteral("S"));
    ride.insert(QStringLiteral("pla_status"), QStringLiteral("W"));
    ride.insert(QStringLiteral("pla_mut"), 1);
    ride.insert(QStringLiteral("pla_cloud"), 1);
    ride.insert(QStringLiteral("pla_temp"), intake::newTempKey(QStringLiteral("N")));
    ride.insert(QStringLiteral("pla_ntr"), s.ntr_id);
    ride.insert(QStringLiteral("pla_ntr_route"), routeHead);
    const QVariant zero(0);
    for (const char *c : {"pla_origin", "pla_isretour", "pla_com_status", "pla_wagen", "pla_chauffeur", "pla_lsn",
                          "pla_route", "pla_van", "pla_naar", "pla_is_koprit", "pla_vervoer"})
        ride.insert(QLatin1String(c), zero);
    ride.insert(QStringLiteral("pla_kopie_ritten"), 1);
    for (const char *c : {"pla_tijdstip_toewijzen", "pla_tijdstip_bestemmen", "pla_tijdstip_vrijmelden",
                          "pla_isretour_datum", "pla_isretour_tijdstip"})
        ride.insert(QLatin1String(c), QVariant());
    // Only the columns this database has: a template is read with its own.
    for (auto it = ride.begin(); it != ride.end();)
        it = templ.contains(it.key()) ? std::next(it) : ride.erase(it);
    return ride;
}

// Claims the days of a schedule: a day another run made already stays out. Gives the days
// claimed; the claim is part of the caller's transaction.
QList<QDate> claimDays(platform::Db &db, int ntrId, const QList<QDate> &days)
{
    if (days.isEmpty())
        return {};
    QStringList rows;
    QVariantMap binds{{QStringLiteral(":ntr"), ntrId}};
    for (int i = 0; i < days.size(); ++i) {
        rows << QStringLiteral("(:ntr, :d%1)").arg(i);
        binds.insert(QStringLiteral(":d%1").arg(i), dayMidnight(days.at(i)));
    }
    QSqlQuery q = db.exec(QStringLiteral("insert into noteerritdagen (ntd_ntr_id, ntd_datum) values %1"
                                         " on conflict (ntd_ntr_id, ntd_datum) do nothing returning ntd_datum")
                              .arg(rows.join(QLatin1Char(','))),
                          binds);
    QList<QDate> claimed;
    while (q.next())
        claimed << q.value(0).toDateTime().date();
    std::sort(claimed.begin(), claimed.end());
    return claimed;
}

void moveLastProcessed(platform::Db &db, const QList<int> &ntrIds, const QDate &last)
{
    for (const int id : ntrIds)
        db.exec(QStringLiteral("update noteerritten set ntr_laatste = :last where ntr_id = :id"
                               " and (ntr_laatste is null or ntr_laatste < :last2)"),
                {{QStringLiteral(":last"), dayMidnight(last)}, {QStringLiteral(":id"), id},
                 {QStringLiteral(":last2"), dayMidnight(last)}});
}

QString describe(const Schedule &s, const QVariantMap &templ)
{
    const QString name = templ.value(QStringLiteral("pla_naam_reiziger")).toString().trimmed();
    return name.isEmpty() ? QStringLiteral("Noteerrit %1").arg(s.ntr_pla_id)
                          : QStringLiteral("Noteerrit %1 (%2)").arg(s.ntr_pla_id).arg(name);
}

} // namespace

DayWindow scheduleWindow(const Schedule &s, const QDate &today, int horizonDays)
{
    DayWindow w;
    w.first = today;
    if (s.ntr_laatste.isValid() && s.ntr_laatste.addDays(1) > w.first)
        w.first = s.ntr_laatste.addDays(1);
    if (s.ntr_vanaf.isValid() && s.ntr_vanaf > w.first)
        w.first = s.ntr_vanaf;
    w.last = today.addDays(std::max(horizonDays, 1) - 1);
    if (s.ntr_tot.isValid() && s.ntr_tot < w.last)
        w.last = s.ntr_tot;
    return w;
}

QList<QDate> scheduleDays(const Schedule &s, const DayWindow &window)
{
    QList<QDate> days;
    if (window.isEmpty())
        return days;
    const QDate start = s.ntr_vanaf.isValid() ? s.ntr_vanaf : window.first;
    for (QDate d = window.first; d <= window.last; d = d.addDays(1)) {
        switch (s.ntr_soort) {
        case 1:
            if (d.weekNumber() % 2 != 0)
                continue;
            break;
        case 2:
            if (d.weekNumber() % 2 != 1)
                continue;
            break;
        case 3:
            if (start.daysTo(d) % 2 != 0)
                continue;
            break;
        default:
            break;
        }
        if (runsOnWeekday(s, d))
            days << d;
    }
    return days;
}

QDateTime rideMoment(const Schedule &s, const QDate &day)
{
    const QTime t = s.tijden[day.dayOfWeek() - 1];
    return QDateTime(day, t.isValid() ? QTime(t.hour(), t.minute()) : QTime(0, 0));
}

platform::JobReport makeDailyRides(platform::Db &db, int company, const QDateTime &now, int horizonDays,
                                   const platform::JobProgress &progress)
{
    platform::JobReport report;
    const QDate today = now.date();
    QList<Schedule> heads;
    QHash<int, QList<Schedule>> parts;
    {
        QSqlQuery q = db.read(QStringLiteral("select ") + scheduleFields().join(QStringLiteral(", "))
                                  + QStringLiteral(" from noteerritten inner join planning on pla_id = ntr_pla_id"
                                                   " where pla_bdr_id = :c and pla_soortrit = '#' and pla_status = 'W'"
                                                   " and (ntr_actief = 1 or ntr_type = 2) order by ntr_id"),
                              {{QStringLiteral(":c"), company}});
        while (q.next()) {
            const Schedule s = scheduleFrom(q, 0);
            if (s.ntr_type == 2)
                parts[s.ntr_route].append(s);
            else
                heads.append(s);
        }
    }
    if (heads.isEmpty())
        return report;
    // Days before today are never made again (the window starts today): their marks may go.
    db.exec(QStringLiteral("delete from noteerritdagen where ntd_datum < :today"), {{QStringLiteral(":today"), dayMidnight(today)}});
    const Templates templates = liveTemplates(db, company);
    const Interruptions interruptions = interruptionsOf(db, company, today);
    const QString traveller = QStringLiteral("pla_reiziger");

    for (int unit = 0; unit < heads.size(); ++unit) {
        if (progress && !progress(unit, int(heads.size())))
            break;
        const Schedule &head = heads.at(unit);
        const DayWindow window = scheduleWindow(head, today, horizonDays);
        if (window.isEmpty())
            continue;
        const QVariantMap templ = templates.rows.value(head.ntr_pla_id);
        const bool isRoute = head.ntr_type == 1 || head.ntr_type == 3;
        const QList<Schedule> routeParts = isRoute ? parts.value(head.ntr_id) : QList<Schedule>();
        QList<int> processed{head.ntr_id};
        for (const Schedule &p : routeParts)
            processed << p.ntr_id;
        QList<QDate> due;
        for (const QDate &d : scheduleDays(head, window))
            if (rideMoment(head, d) >= now && !interrupted(interruptions, templ.value(traveller).toInt(), d))
                due << d;
        try {
            platform::Transaction tx(db);
            const QList<QDate> claimed = claimDays(db, head.ntr_id, due);
            report.skipped += int(due.size() - claimed.size());
            QList<QVariantMap> rides;
            QList<int> membersPerDay;   // for a route: the parts that ride with the head that day
            for (const QDate &d : claimed) {
                rides << dailyRide(templ, head, d, isRoute ? head.ntr_id : 0);
                if (!isRoute)
                    continue;
                QList<const Schedule *> riding;
                for (const Schedule &p : routeParts) {
                    const auto partTemplate = templates.rows.constFind(p.ntr_pla_id);
                    if (partTemplate != templates.rows.constEnd() && runsOnWeekday(p, d)
                        && !interrupted(interruptions, partTemplate->value(traveller).toInt(), d))
                        riding << &p;
                }
                std::stable_sort(riding.begin(), riding.end(), [&d](const Schedule *a, const Schedule *b) {
                    return rideMoment(*a, d) < rideMoment(*b, d);
                });
                for (const Schedule *p : riding)
                    rides << dailyRide(templates.rows.value(p->ntr_pla_id), *p, d, head.ntr_id);
                membersPerDay << int(riding.size());
            }
            intake::priceNewRides(db, rides);
            const QList<int> keys = intake::insertRides(db, rides);
            if (isRoute) {
                int at = 0;
                for (const int members : std::as_const(membersPerDay)) {
                    const intake::RouteWrite route = intake::composeRoute(db, company, keys.at(at), keys.mid(at + 1, members));
                    if (!route.ok)
                        throw platform::DbError(platform::DbFailure::Other, route.refusal);
                    at += 1 + members;
                }
            }
            moveLastProcessed(db, processed, window.last);
            tx.commit();
            report.made += int(rides.size());
        } catch (const platform::DbError &e) {
            // A lost connection fails every standing ride after it: the run stops there.
            if (e.kind() == platform::DbFailure::ConnectionBroken)
                throw;
            report.refused << QStringLiteral("%1: ritten niet aangemaakt, %2").arg(describe(head, templ), e.message());
        }
    }
    if (progress)
        progress(int(heads.size()), int(heads.size()));
    return report;
}

} // namespace rideadmin

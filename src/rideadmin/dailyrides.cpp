#include "dailyrides.h"

#include <intake/services.h>

#include <platform/db.h>
#include <platform/failuretext.h>
#include <platform/rowwriter.h>
#include <platform/utils/timeutils.h>

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <optional>

namespace rideadmin {

namespace {

QDateTime dayMidnight(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

// Standing rides per transaction: a chunk ends at this many days to make or standing rides,
// few enough that it stays short for the other workstations, many enough that its statements
// carry hundreds of rides each.
constexpr qsizetype kChunkDays = 500;
constexpr qsizetype kChunkUnits = 100;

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

const char *const kMomentColumns[] = {"pla_tijdstip_locatie", "pla_tijdstip_toewijzer", "pla_datumtijd_oph_vanaf",
                                      "pla_datumtijd_oph_tot", "pla_datumtijd_best_vanaf", "pla_datumtijd_best_tot"};
// What a daily ride is given in place of its template's values (besides its day and moments).
const char *const kZeroColumns[] = {"pla_origin", "pla_isretour", "pla_com_status", "pla_wagen", "pla_chauffeur", "pla_lsn",
                                    "pla_route", "pla_van", "pla_naar", "pla_is_koprit", "pla_vervoer"};
const char *const kEmptyColumns[] = {"pla_tijdstip_toewijzen", "pla_tijdstip_bestemmen", "pla_tijdstip_vrijmelden",
                                     "pla_isretour_datum", "pla_isretour_tijdstip"};

// The columns of a template the run reads: those its rides may be given other values in (their
// base's, their day's and their price's), those pricing reads, and the traveller. The database
// copies every other column from the template as stored, so the rest need not be read.
const QStringList &templateColumns()
{
    static const QStringList columns = [] {
        QSet<QString> c{QStringLiteral("pla_datum"),     QStringLiteral("pla_tijdstip"),    QStringLiteral("pla_temp"),
                        QStringLiteral("pla_soortrit"),  QStringLiteral("pla_status"),      QStringLiteral("pla_mut"),
                        QStringLiteral("pla_cloud"),     QStringLiteral("pla_ntr"),         QStringLiteral("pla_ntr_route"),
                        QStringLiteral("pla_kopie_ritten"), QStringLiteral("pla_reiziger"), QStringLiteral("pla_naam_reiziger")};
        for (const char *m : kMomentColumns)
            c.insert(QLatin1String(m));
        for (const char *m : kZeroColumns)
            c.insert(QLatin1String(m));
        for (const char *m : kEmptyColumns)
            c.insert(QLatin1String(m));
        for (const QString &m : intake::pricedColumns())
            c.insert(m);
        for (const QString &m : intake::priceInputColumns())
            c.insert(m);
        QStringList sorted(c.cbegin(), c.cend());
        sorted.sort();
        return sorted;
    }();
    return columns;
}

// What one run reads once: the company's live templates by key, with those of their columns
// (see templateColumns) that a new ride may be given.
struct Templates {
    QHash<int, QVariantMap> rows;
};

Templates liveTemplates(platform::Db &db, int company)
{
    const platform::RowWriter writer(db, QStringLiteral("planning"), QStringLiteral("pla_id"));
    QStringList columns;   // in the order of their names, as a row holds them
    for (const QString &c : templateColumns())
        if (writer.hasColumn(c) && writer.isWritable(c))
            columns << c;
    Templates t;
    QSqlQuery q = db.read(QStringLiteral("select pla_id, %1 from planning where pla_bdr_id = :c and pla_soortrit = '#'"
                                         " and pla_status = 'W'")
                              .arg(columns.join(QLatin1String(", "))),
                          {{QStringLiteral(":c"), company}});
    while (q.next()) {
        QVariantMap row;
        for (qsizetype i = 0; i < columns.size(); ++i)
            row.insert(row.cend(), columns.at(i), q.value(int(i) + 1));
        t.rows.insert(q.value(0).toInt(), row);
    }
    return t;
}

// What the rides of a schedule share: the template's columns, a waiting single ride made from
// the schedule, not assigned to anything yet; and how far each moment that goes with the pickup
// lies from it. Made once per schedule and run, the rides of its days only add their moments.
struct RideBase {
    QVariantMap ride;
    QList<std::pair<QString, std::optional<qint64>>> offsets;
    QList<qsizetype> rides;   // the rides of a transaction made from it, by their place
};

RideBase rideBase(const QVariantMap &templ, const Schedule &s, int routeHead)
{
    RideBase base;
    QVariantMap &ride = base.ride;
    ride = templ;
    // The moments that go with the pickup (arrival, alarm, time windows) keep their distance to it,
    // as the template has them; one that lies a day or more away means nothing for another day.
    const QDateTime templMoment(templ.value(QStringLiteral("pla_datum")).toDateTime().date(),
                                templ.value(QStringLiteral("pla_tijdstip")).toDateTime().time());
    for (const char *c : kMomentColumns) {
        const QDateTime at = templ.value(QLatin1String(c)).toDateTime();
        const qint64 offset = at.isValid() && templMoment.isValid() ? templMoment.secsTo(at) : 24 * 3600;
        base.offsets.append({QLatin1String(c), qAbs(offset) < 24 * 3600 ? std::optional(offset) : std::nullopt});
    }
    ride.insert(QStringLiteral("pla_soortrit"), QStringLiteral("S"));
    ride.insert(QStringLiteral("pla_status"), QStringLiteral("W"));
    ride.insert(QStringLiteral("pla_mut"), 1);
    ride.insert(QStringLiteral("pla_cloud"), 1);
    ride.insert(QStringLiteral("pla_ntr"), s.ntr_id);
    ride.insert(QStringLiteral("pla_ntr_route"), routeHead);
    const QVariant zero(0);
    for (const char *c : kZeroColumns)
        ride.insert(QLatin1String(c), zero);
    ride.insert(QStringLiteral("pla_kopie_ritten"), 1);
    for (const char *c : kEmptyColumns)
        ride.insert(QLatin1String(c), QVariant());
    // Only the columns this database has: a template is read with its own.
    for (auto it = ride.begin(); it != ride.end();)
        it = templ.contains(it.key()) ? std::next(it) : ride.erase(it);
    return base;
}

// The columns in which the ride of a day differs from its schedule's base (dailyRide sets no
// others); pricing then sets its own.
const QStringList &dayColumns()
{
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("pla_datum"), QStringLiteral("pla_tijdstip"), QStringLiteral("pla_temp")};
        for (const char *m : kMomentColumns)
            c << QLatin1String(m);
        return c;
    }();
    return columns;
}

// The ride of a schedule on a day, with a temporary key of its own: the values in which it
// differs from its base (the base's other values are the ride's).
QVariantMap dailyRide(const RideBase &base, const Schedule &s, const QDate &day)
{
    QVariantMap ride;
    const auto set = [&ride, &base](const QString &column, const QVariant &value) {
        if (base.ride.contains(column))
            ride.insert(column, value);
    };
    const QDateTime moment = rideMoment(s, day);
    set(QStringLiteral("pla_datum"), dayMidnight(day));
    set(QStringLiteral("pla_tijdstip"), moment);
    for (const auto &[column, offset] : base.offsets)
        set(column, offset ? QVariant(moment.addSecs(*offset)) : QVariant());
    set(QStringLiteral("pla_temp"), intake::newTempKey(QStringLiteral("N")));
    return ride;
}

// A standing ride (with the parts of its route) as one run looks at it: the days it is due.
struct Unit {
    const Schedule *head = nullptr;
    QVariantMap templ;
    bool isRoute = false;
    QList<const Schedule *> parts;
    QList<int> processed;   // the schedules whose last processing moves to `last`
    QDate last;
    QList<QDate> due;
};

// Claims the due days of the units: a day another run made already stays out. Gives the days
// claimed by schedule, in date order; the claim is part of the caller's transaction. The rows go
// in the units' order, so two runs side by side wait on each other rather than cross.
QHash<int, QList<QDate>> claimDays(platform::Db &db, const QList<Unit> &units)
{
    QHash<int, QList<QDate>> claimed;
    const auto take = [&claimed](QSqlQuery &q) {
        while (q.next())
            claimed[q.value(0).toInt()] << q.value(1).toDateTime().date();
    };
    if (db.engine() == platform::Engine::PostgreSQL) {
        // One statement for the chunk: the days go as one document.
        qsizetype days = 0;
        for (const Unit &u : units)
            days += u.due.size();
        QString document = QStringLiteral("[");
        document.reserve(days * 48 + 2);
        for (const Unit &u : units)
            for (const QDate &d : u.due) {
                if (document.size() > 1)
                    document += QLatin1Char(',');
                // Written digit by digit: a format pattern a day costs more than the statement.
                char text[64];
                const int n = std::snprintf(text, sizeof text, "{\"ntr\":%d,\"dag\":\"%04d-%02d-%02dT00:00:00.000\"}",
                                            u.head->ntr_id, d.year(), d.month(), d.day());
                document += QLatin1String(text, n);
            }
        document += QLatin1Char(']');
        if (document.size() > 2) {
            QSqlQuery q = db.exec(QStringLiteral("insert into noteerritdagen (ntd_ntr_id, ntd_datum)"
                                                 " select ntr, dag from rows from (json_to_recordset(cast(:rows as json))"
                                                 " as (ntr integer, dag timestamp)) with ordinality as r(ntr, dag, n) order by n"
                                                 " on conflict (ntd_ntr_id, ntd_datum) do nothing returning ntd_ntr_id, ntd_datum"),
                                  {{QStringLiteral(":rows"), document}});
            take(q);
        }
    } else {
        // In process a kept statement a day costs no more than a set.
        for (const Unit &u : units)
            for (const QDate &d : u.due) {
                QSqlQuery q = db.exec(QStringLiteral("insert into noteerritdagen (ntd_ntr_id, ntd_datum) values (:ntr, :d)"
                                                     " on conflict (ntd_ntr_id, ntd_datum) do nothing"
                                                     " returning ntd_ntr_id, ntd_datum"),
                                      {{QStringLiteral(":ntr"), u.head->ntr_id}, {QStringLiteral(":d"), dayMidnight(d)}});
                take(q);
            }
    }
    for (QList<QDate> &days : claimed)
        std::sort(days.begin(), days.end());
    return claimed;
}

// Moves the last processing of the units' schedules, one statement per last day (most share
// the horizon's) and up to some hundreds of schedules.
void moveLastProcessed(platform::Db &db, const QList<Unit> &units)
{
    constexpr qsizetype kIdsPerStatement = 400;
    QMap<QDate, QList<int>> byLast;
    for (const Unit &u : units)
        byLast[u.last] += u.processed;
    for (auto it = byLast.cbegin(); it != byLast.cend(); ++it) {
        for (qsizetype from = 0; from < it->size(); from += kIdsPerStatement) {
            const QList<int> ids = it->mid(from, kIdsPerStatement);
            QStringList marks;
            QVariantMap binds{{QStringLiteral(":last"), dayMidnight(it.key())}, {QStringLiteral(":last2"), dayMidnight(it.key())}};
            for (qsizetype i = 0; i < ids.size(); ++i) {
                marks << QStringLiteral(":n%1").arg(i);
                binds.insert(marks.last(), ids.at(i));
            }
            db.exec(QStringLiteral("update noteerritten set ntr_laatste = :last where ntr_id in (%1)"
                                   " and (ntr_laatste is null or ntr_laatste < :last2)")
                        .arg(marks.join(QLatin1String(", "))),
                    binds);
        }
    }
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
    const QTime time = t.isValid() ? QTime(t.hour(), t.minute()) : QTime(0, 0);
    // A time in the hour the clocks go forward does not exist that day (the moment would be
    // invalid and count as passed): the ride goes at the first minute after the change. On the
    // night the clocks go back the time exists twice and gives one ride.
    return platform::localMoment(day, time);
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
    // Tariffs are read once per day for the whole run.
    intake::TariffStore tariffs(db);

    // The rides of the units in one transaction: the days claimed, the rides written (and the
    // routes of a noted route composed) and the last processing moved.
    const auto write = [&](const QList<Unit> &units) {
        platform::JobReport done;
        platform::Transaction tx(db);
        const QHash<int, QList<QDate>> claimed = claimDays(db, units);
        // Each ride is its base with its own values over it (its day's and, once priced, its
        // price's): the base's some 250 values are not copied a ride.
        std::deque<RideBase> bases;
        QList<QVariantMap> rides;
        QList<const RideBase *> rideBases;
        QList<std::pair<int, const QVariantMap *>> sources;   // each ride's template
        QList<QList<int>> membersPerDay;   // per unit, for a route: the parts that ride with the head each day
        // The database copies what the rides have of their templates; they carry the rest. A ride
        // differs from its base only in its day's and its price's columns: each base is compared
        // with its template once, each ride in those columns only.
        QSet<QString> own;
        const auto add = [&](RideBase &base, const Schedule &s, const QDate &d, int source, const QVariantMap &templ) {
            base.rides << rides.size();
            rides << dailyRide(base, s, d);
            rideBases << &base;
            sources.append({source, &templ});
        };
        for (const Unit &u : units) {
            const QList<QDate> days = claimed.value(u.head->ntr_id);
            done.skipped += int(u.due.size() - days.size());
            membersPerDay.append(QList<int>());
            if (days.isEmpty())
                continue;
            RideBase &headBase = bases.emplace_back(rideBase(u.templ, *u.head, u.isRoute ? u.head->ntr_id : 0));
            intake::addOwnColumns(headBase.ride, u.templ, own);
            QHash<int, RideBase *> partBases;
            for (const QDate &d : days) {
                add(headBase, *u.head, d, u.head->ntr_pla_id, u.templ);
                if (!u.isRoute)
                    continue;
                QList<const Schedule *> riding;
                for (const Schedule *p : u.parts) {
                    const auto partTemplate = templates.rows.constFind(p->ntr_pla_id);
                    if (partTemplate != templates.rows.constEnd() && runsOnWeekday(*p, d)
                        && !interrupted(interruptions, partTemplate->value(traveller).toInt(), d))
                        riding << p;
                }
                std::stable_sort(riding.begin(), riding.end(), [&d](const Schedule *a, const Schedule *b) {
                    return rideMoment(*a, d) < rideMoment(*b, d);
                });
                for (const Schedule *p : riding) {
                    const QVariantMap &partTemplate = *templates.rows.constFind(p->ntr_pla_id);
                    auto base = partBases.find(p->ntr_id);
                    if (base == partBases.end()) {
                        base = partBases.insert(p->ntr_id, &bases.emplace_back(rideBase(partTemplate, *p, u.head->ntr_id)));
                        intake::addOwnColumns((*base)->ride, partTemplate, own);
                    }
                    add(**base, *p, d, p->ntr_pla_id, partTemplate);
                }
                membersPerDay.last() << int(riding.size());
            }
        }
        // Priced base by base: what pricing reads of a base is read once.
        for (const RideBase &base : bases) {
            QList<QVariantMap> ofBase;
            ofBase.reserve(base.rides.size());
            for (const qsizetype i : base.rides)
                ofBase << std::move(rides[i]);
            intake::priceNewRides(tariffs, base.ride, ofBase);
            for (qsizetype k = 0; k < base.rides.size(); ++k)
                rides[base.rides.at(k)] = std::move(ofBase[k]);
        }
        // A ride's value of a column: its own, else its base's; null when it has none.
        const auto valueOf = [&rides, &rideBases](qsizetype i, const QString &c) -> const QVariant * {
            const QVariantMap &ride = rides.at(i);
            if (const auto v = ride.constFind(c); v != ride.cend())
                return &*v;
            const QVariantMap &base = rideBases.at(i)->ride;
            const auto v = base.constFind(c);
            return v != base.cend() ? &*v : nullptr;
        };
        static const QStringList varying = dayColumns() + intake::pricedColumns();
        for (qsizetype i = 0; i < rides.size(); ++i) {
            const QVariantMap &templ = *sources.at(i).second;
            for (const QString &c : varying) {
                if (own.contains(c))
                    continue;
                const QVariant *value = valueOf(i, c);
                if (!value)
                    continue;
                const auto stored = templ.constFind(c);
                if (stored == templ.cend() || *stored != *value)
                    own.insert(c);
            }
        }
        QList<intake::RideCopy> copies;
        copies.reserve(rides.size());
        for (qsizetype i = 0; i < rides.size(); ++i) {
            QVariantMap values;
            for (const QString &c : std::as_const(own))
                if (const QVariant *v = valueOf(i, c))
                    values.insert(c, *v);
            copies.append({sources.at(i).first, values});
        }
        const QList<int> keys = intake::insertRideCopies(db, copies);
        int at = 0;
        for (qsizetype i = 0; i < units.size(); ++i) {
            if (!units.at(i).isRoute) {
                at += int(claimed.value(units.at(i).head->ntr_id).size());
                continue;
            }
            for (const int members : std::as_const(membersPerDay.at(i))) {
                const intake::RouteWrite route = intake::composeRoute(db, company, keys.at(at), keys.mid(at + 1, members));
                if (!route.ok)
                    throw platform::DbError(platform::DbFailure::Other, route.refusal);
                at += 1 + members;
            }
        }
        moveLastProcessed(db, units);
        tx.commit();
        done.made = int(rides.size());
        return done;
    };
    // Standing rides go in chunks, one transaction each. When a chunk fails, its standing rides
    // are written again one by one, so one that cannot be made is refused alone and the others
    // are made.
    const auto writeChunk = [&](const QList<Unit> &chunk) {
        if (chunk.isEmpty())
            return;
        if (chunk.size() > 1) {
            try {
                report += write(chunk);
                return;
            } catch (const platform::DbError &e) {
                if (e.kind() == platform::DbFailure::ConnectionBroken)
                    throw;
            }
        }
        for (const Unit &u : chunk) {
            try {
                report += write({u});
            } catch (const platform::DbError &e) {
                // A lost connection fails every standing ride after it: the run stops there.
                if (e.kind() == platform::DbFailure::ConnectionBroken)
                    throw;
                report.refused << QStringLiteral("%1: ritten niet aangemaakt, %2")
                                      .arg(describe(*u.head, u.templ), platform::failureText(e));
            }
        }
    };

    QList<Unit> chunk;
    qsizetype chunkDays = 0;
    for (int unit = 0; unit < heads.size(); ++unit) {
        if (progress && !progress(unit, int(heads.size())))
            break;
        const Schedule &head = heads.at(unit);
        const DayWindow window = scheduleWindow(head, today, horizonDays);
        if (window.isEmpty())
            continue;
        Unit u;
        u.head = &head;
        u.templ = templates.rows.value(head.ntr_pla_id);
        u.isRoute = head.ntr_type == 1 || head.ntr_type == 3;
        u.processed << head.ntr_id;
        if (u.isRoute) {
            const auto routeParts = parts.constFind(head.ntr_id);
            if (routeParts != parts.cend())
                for (const Schedule &p : *routeParts) {
                    u.parts << &p;
                    u.processed << p.ntr_id;
                }
        }
        u.last = window.last;
        for (const QDate &d : scheduleDays(head, window))
            if (rideMoment(head, d) >= now && !interrupted(interruptions, u.templ.value(traveller).toInt(), d))
                u.due << d;
        chunkDays += u.due.size();
        chunk << std::move(u);
        if (chunkDays >= kChunkDays || chunk.size() >= kChunkUnits) {
            writeChunk(chunk);
            chunk.clear();
            chunkDays = 0;
        }
    }
    writeChunk(chunk);
    if (progress)
        progress(int(heads.size()), int(heads.size()));
    return report;
}

} // namespace rideadmin

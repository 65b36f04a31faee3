// The base routes' database procedures, written once here so they run the same on both engines.
#include "procedures.h"

#include "crew.h"

#include "../events.h"
#include "../sqlrows.h"
#include "../travellers/removal.h"
#include "../weekdays.h"

#include <intake/services.h>

#include <platform/db.h>
#include <platform/procedures.h>

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlQuery>

namespace baseroutes {

namespace {

const QString kRouteArg = QStringLiteral("roo_id");

QDateTime midnight(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

// A moment of the day `d` at the time of day of `t`.
QDateTime onDay(const QDate &d, const QVariant &t)
{
    const QTime time = t.toDateTime().time();
    return QDateTime(d, QTime(time.hour(), time.minute()));
}

// The periods in which a location is closed.
struct Closed {
    QDate from, to;
};

QHash<int, QList<Closed>> holidaysOf(platform::Db &db, int company)
{
    QHash<int, QList<Closed>> out;
    QSqlQuery q = db.exec(QStringLiteral("select vak_sch_id, vak_start, vak_einde from vakanties"
                                         " where vak_actief = 1 and vak_xmltag = :c"),
                          {{QStringLiteral(":c"), company}});
    while (q.next())
        out[q.value(0).toInt()].append({q.value(1).toDateTime().date(), q.value(2).toDateTime().date()});
    return out;
}

bool closedOn(const QHash<int, QList<Closed>> &holidays, int location, const QDate &day)
{
    for (const Closed &c : holidays.value(location))
        if (c.from.isValid() && c.to.isValid() && day >= c.from && day <= c.to)
            return true;
    return false;
}

// The week rule of the route: 0 even weeks, 1 odd weeks, 2 every week.
bool inRouteWeek(int rule, const QDate &day)
{
    if (rule != 0 && rule != 1)
        return true;
    return day.weekNumber() % 2 == (rule == 0 ? 0 : 1);
}

// One traveller of a weekday as his rides are written: his row, his norm of that weekday (when
// the day was normed) and his address and location for the rides of a day not normed yet.
struct DayTraveller {
    QVariantMap row;
    bool normed = false;
};

// The travellers of the route's weekdays `days`, per weekday, in one statement.
QList<QList<DayTraveller>> travellersOn(platform::Db &db, int rooId, const QList<int> &days)
{
    QList<QList<DayTraveller>> out(kWeekdays);
    if (days.isEmpty())
        return out;
    // The weekday's columns come from the fixed tables of weekdays.h.
    QStringList parts;
    QVariantMap binds{{QStringLiteral(":r"), rooId}};
    for (const int day : days) {
        parts << QStringLiteral(
                     "select %7 as dag_nr, ver_id, ver_rei_id, ver_start, ver_einde, ver_afwijking, ver_tar_id, ver_tekst,"
                     " %1 as dag_tijd, %2 as dag_locatie, %3 as dag_pos, %4 as dag_pos_uit,"
                     " rei_naam, rei_rolstoel, adr_straat, adr_huisnummer, adr_toevoeging, adr_postcode, adr_stad, adr_land,"
                     " adr_telefoon, nor_id, nor_rei_instap, nor_rei_uitstap, nor_rei_aankomsttijd_oph,"
                     " nor_rei_aankomsttijd_best, nor_rei_ophstraat, nor_rei_ophnummer, nor_rei_oph_toe,"
                     " nor_rei_ophpostcode, nor_rei_ophstad, nor_rei_ophland, nor_oph_latitude, nor_oph_longitude,"
                     " nor_rei_beststraat, nor_rei_bestnummer, nor_rei_best_toe, nor_rei_bestpostcode, nor_rei_beststad,"
                     " nor_rei_bestland, nor_best_latitude, nor_best_longitude, nor_calc_afstand_oph, nor_calc_minuten_oph,"
                     " nor_calc_afstand_best, nor_calc_minuten_best,"
                     " sch_adres, sch_huisnummer, sch_huisnummer_toe, sch_postcode, sch_stad"
                     " from vervoer inner join reizigers on rei_id = ver_rei_id"
                     " left join adressen on adr_id = %5"
                     " left join normering on nor_ver_id = ver_id and nor_dag = :d%7"
                     " left join locaties on sch_id = %2"
                     " where ver_roo_id = :r and ver_actief = 1 and %6 = 1")
                     .arg(travellerColumn(day, "_tijd"), travellerColumn(day, "_locatie"), travellerColumn(day, "_pos"),
                          travellerColumn(day, "_pos_uit"), travellerColumn(day, "_adres"), travellerColumn(day))
                     .arg(day);
        binds.insert(QStringLiteral(":d%1").arg(day), day);
    }
    QSqlQuery q = db.exec(parts.join(QLatin1String(" union all ")) + QStringLiteral(" order by dag_nr, dag_pos, ver_id"), binds);
    while (q.next()) {
        DayTraveller t{rowMap(q)};
        t.normed = !t.row.value(QStringLiteral("nor_id")).isNull();
        out[t.row.value(QStringLiteral("dag_nr")).toInt()] << t;
    }
    return out;
}

QString field(const QVariantMap &row, const char *column) { return row.value(QLatin1String(column)).toString(); }

// The ride of one traveller on one day.
QVariantMap memberRide(const QVariantMap &route, const QVariantMap &location, const DayTraveller &t, const QDate &day)
{
    const QVariantMap &r = t.row;
    QVariantMap ride;
    const int wheelchair = r.value(QStringLiteral("rei_rolstoel")).toInt() != 0 ? 1 : 0;
    ride.insert(QStringLiteral("pla_vervoer"), r.value(QStringLiteral("ver_id")));
    ride.insert(QStringLiteral("pla_reiziger"), r.value(QStringLiteral("ver_rei_id")));
    ride.insert(QStringLiteral("pla_naam_reiziger"), field(r, "rei_naam").left(50));
    ride.insert(QStringLiteral("pla_telefoon"), field(r, "adr_telefoon"));
    ride.insert(QStringLiteral("pla_rolstoel"), wheelchair);
    ride.insert(QStringLiteral("pla_lopers"), 1 - wheelchair);
    ride.insert(QStringLiteral("pla_rollers"), wheelchair);
    ride.insert(QStringLiteral("pla_tekst"), field(r, "ver_tekst"));
    const int tariff = r.value(QStringLiteral("ver_tar_id")).toInt();
    ride.insert(QStringLiteral("pla_tarief_bedrijf"),
                tariff > 0 ? tariff : route.value(QStringLiteral("roo_tarief_bedrijf")).toInt());
    ride.insert(QStringLiteral("pla_rc"), route.value(QStringLiteral("roo_rc_subrit")).toInt());
    if (t.normed) {
        ride.insert(QStringLiteral("pla_van"), r.value(QStringLiteral("nor_rei_instap")).toInt() + 1);
        ride.insert(QStringLiteral("pla_naar"), r.value(QStringLiteral("nor_rei_uitstap")).toInt() + 1);
        ride.insert(QStringLiteral("pla_tijdstip"), onDay(day, r.value(QStringLiteral("nor_rei_aankomsttijd_oph"))));
        ride.insert(QStringLiteral("pla_tijdstip_locatie"), onDay(day, r.value(QStringLiteral("nor_rei_aankomsttijd_best"))));
        const QList<std::pair<const char *, const char *>> copies = {
            {"pla_ophstraat", "nor_rei_ophstraat"},    {"pla_ophnummer", "nor_rei_ophnummer"},
            {"pla_ophnummertoe", "nor_rei_oph_toe"},   {"pla_ophpostcode", "nor_rei_ophpostcode"},
            {"pla_ophstad", "nor_rei_ophstad"},        {"pla_oph_land", "nor_rei_ophland"},
            {"pla_oph_latitude", "nor_oph_latitude"},  {"pla_oph_longitude", "nor_oph_longitude"},
            {"pla_besstraat", "nor_rei_beststraat"},   {"pla_bestnummer", "nor_rei_bestnummer"},
            {"pla_bestnummertoe", "nor_rei_best_toe"}, {"pla_bestpostcode", "nor_rei_bestpostcode"},
            {"pla_beststad", "nor_rei_beststad"},      {"pla_best_land", "nor_rei_bestland"},
            {"pla_best_latitude", "nor_best_latitude"}, {"pla_best_longitude", "nor_best_longitude"},
            {"pla_km_sqr", "nor_calc_afstand_best"},   {"pla_minuten", "nor_calc_minuten_best"},
            {"pla_norm_segmentkm", "nor_calc_afstand_oph"}, {"pla_norm_segmenttijd", "nor_calc_minuten_oph"}};
        for (const auto &[to, from] : copies)
            ride.insert(QLatin1String(to), r.value(QLatin1String(from)));
        return ride;
    }
    // A day not normed yet: the traveller's address and location of the weekday, at his own time.
    const bool fromLocation = route.value(QStringLiteral("roo_richting")).toInt() == 1;
    const bool ownLocation = !r.value(QStringLiteral("sch_adres")).isNull();
    const QVariantMap &place = ownLocation ? r : location;
    const QStringList home{field(r, "adr_straat"), field(r, "adr_huisnummer"), field(r, "adr_toevoeging"),
                           field(r, "adr_postcode"), field(r, "adr_stad"), field(r, "adr_land")};
    const QStringList school{field(place, "sch_adres"), field(place, "sch_huisnummer"), field(place, "sch_huisnummer_toe"),
                             field(place, "sch_postcode"), field(place, "sch_stad"), QStringLiteral("NL")};
    const QStringList &pickup = fromLocation ? school : home;
    const QStringList &destination = fromLocation ? home : school;
    const char *const pickupColumns[] = {"pla_ophstraat", "pla_ophnummer", "pla_ophnummertoe", "pla_ophpostcode",
                                         "pla_ophstad", "pla_oph_land"};
    const char *const destinationColumns[] = {"pla_besstraat", "pla_bestnummer", "pla_bestnummertoe",
                                              "pla_bestpostcode", "pla_beststad", "pla_best_land"};
    for (int i = 0; i < 6; ++i) {
        ride.insert(QLatin1String(pickupColumns[i]), pickup[i]);
        ride.insert(QLatin1String(destinationColumns[i]), destination[i]);
    }
    ride.insert(QStringLiteral("pla_van"), r.value(QStringLiteral("dag_pos")).toInt() + 1);
    ride.insert(QStringLiteral("pla_naar"), r.value(QStringLiteral("dag_pos_uit")).toInt() + 1);
    const QVariant time = r.value(QStringLiteral("dag_tijd")).isNull() ? route.value(routeTime(weekdayOf(day)))
                                                                        : r.value(QStringLiteral("dag_tijd"));
    ride.insert(QStringLiteral("pla_tijdstip"), onDay(day, time));
    ride.insert(QStringLiteral("pla_tijdstip_locatie"), onDay(day, time));
    return ride;
}

// The rides of one day of the route under its route number: the head ride, then the rides of
// its travellers.
QList<QVariantMap> dayRides(int company, const QVariantMap &route, QList<QVariantMap> members, const DayCrew &crew,
                            const QString &transportForm, const QDate &day, int number)
{
    const int d = weekdayOf(day);
    const int rooId = route.value(QStringLiteral("roo_id")).toInt();
    const QVariantMap common{
        {QStringLiteral("pla_bdr_id"), company},
        {QStringLiteral("pla_status"), QStringLiteral("W")},
        {QStringLiteral("pla_soortrit"), QStringLiteral("S")},
        {QStringLiteral("pla_soortvervoer"), transportForm},
        {QStringLiteral("pla_mut"), 1},
        {QStringLiteral("pla_eigenaar"), QStringLiteral("000")},
        {QStringLiteral("pla_rooster"), rooId},
        {QStringLiteral("pla_route"), number},
        {QStringLiteral("pla_datum"), midnight(day)},
        {QStringLiteral("pla_opmerking"), route.value(QStringLiteral("roo_omschrijving")).toString().left(50)},
        {QStringLiteral("pla_planning"), crew.wagId},
        {QStringLiteral("pla_planning_kavri"), crew.wagKavri},
        {QStringLiteral("pla_planning_chauffeur"), crew.chfKavri},
        {QStringLiteral("pla_begeleiding"), crew.escortId},
        {QStringLiteral("pla_alarm_soort"), crew.alarmSoort},
        {QStringLiteral("pla_alarm_minuten"), crew.alarmMinuten},
        {QStringLiteral("pla_alarm_trigger"), crew.alarmTrigger},
    };
    // A day whose order was never decided (normed offline) keeps its stops after the head ride:
    // the k-th traveller boards and alights at k + 1, as a route composed without positions.
    for (int k = 0; k < members.size(); ++k) {
        QVariantMap &m = members[k];
        if (m.value(QStringLiteral("pla_van")).toInt() < 2 || m.value(QStringLiteral("pla_naar")).toInt() <= m.value(QStringLiteral("pla_van")).toInt()) {
            m.insert(QStringLiteral("pla_van"), k + 2);
            m.insert(QStringLiteral("pla_naar"), k + 2);
        }
    }
    // The head ride spans the vehicle's trip, from its first pickup to its last drop-off.
    const QVariantMap *first = &members.first(), *last = &members.first();
    int walkers = 0, wheelchairs = 0, end = 0;
    for (const QVariantMap &m : members) {
        if (m.value(QStringLiteral("pla_van")).toInt() < first->value(QStringLiteral("pla_van")).toInt())
            first = &m;
        if (m.value(QStringLiteral("pla_naar")).toInt() > last->value(QStringLiteral("pla_naar")).toInt())
            last = &m;
        walkers += m.value(QStringLiteral("pla_lopers")).toInt();
        wheelchairs += m.value(QStringLiteral("pla_rollers")).toInt();
        end = qMax(end, m.value(QStringLiteral("pla_naar")).toInt());
    }
    QVariantMap head = common;
    for (const char *c : {"pla_ophstraat", "pla_ophnummer", "pla_ophnummertoe", "pla_ophpostcode", "pla_ophstad",
                          "pla_oph_land", "pla_oph_latitude", "pla_oph_longitude"})
        head.insert(QLatin1String(c), first->value(QLatin1String(c)));
    for (const char *c : {"pla_besstraat", "pla_bestnummer", "pla_bestnummertoe", "pla_bestpostcode", "pla_beststad",
                          "pla_best_land", "pla_best_latitude", "pla_best_longitude"})
        head.insert(QLatin1String(c), last->value(QLatin1String(c)));
    const auto routeValue = [&](const char *prefix) { return route.value(routeColumn(prefix, d)); };
    head.insert(QStringLiteral("pla_van"), 1);
    head.insert(QStringLiteral("pla_naar"), end + 1);
    head.insert(QStringLiteral("pla_is_koprit"), 1);
    head.insert(QStringLiteral("pla_is_materiaal"), 1);
    head.insert(QStringLiteral("pla_naam_reiziger"),
                (crew.driverName.isEmpty() ? route.value(QStringLiteral("roo_synoniem")).toString() : crew.driverName).left(50));
    head.insert(QStringLiteral("pla_lopers"), walkers);
    head.insert(QStringLiteral("pla_rollers"), wheelchairs);
    head.insert(QStringLiteral("pla_tijdstip"), onDay(day, routeValue("roo_start_chauffeur_")));
    head.insert(QStringLiteral("pla_tijdstip_locatie"), onDay(day, routeValue("roo_einde_chauffeur_")));
    head.insert(QStringLiteral("pla_km_sqr"), routeValue("roo_norm_km_"));
    head.insert(QStringLiteral("pla_minuten"), routeValue("roo_norm_minuten_"));
    head.insert(QStringLiteral("pla_norm_aanrijkm"),
                (platform::Decimal::fromVariant(routeValue("roo_norm_aanaf_km_"))
                 + platform::Decimal::fromVariant(routeValue("roo_norm_afrij_km_")))
                    .toVariant());
    head.insert(QStringLiteral("pla_norm_aanrijtijd"),
                routeValue("roo_norm_aanaf_minuten_").toInt() + routeValue("roo_norm_afrij_minuten_").toInt());
    head.insert(QStringLiteral("pla_tarief_bedrijf"), route.value(QStringLiteral("roo_tarief")).toInt());
    head.insert(QStringLiteral("pla_rc"), route.value(QStringLiteral("roo_rc_koprit")).toInt());
    // Head and travellers name the same columns, so a day's rides go in together.
    for (const char *c : {"pla_vervoer", "pla_reiziger", "pla_rolstoel", "pla_norm_segmentkm", "pla_norm_segmenttijd"})
        head.insert(QLatin1String(c), 0);
    head.insert(QStringLiteral("pla_telefoon"), QString());
    head.insert(QStringLiteral("pla_tekst"), QString());
    QList<QVariantMap> rides{head};
    for (const QVariantMap &m : members) {
        QVariantMap ride = common;
        for (const char *c : {"pla_is_koprit", "pla_is_materiaal", "pla_norm_aanrijkm", "pla_norm_aanrijtijd"})
            ride.insert(QLatin1String(c), 0);
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            ride.insert(it.key(), it.value());
        rides << ride;
    }
    return rides;
}

// Writes a route's rides and gives their keys in the rides' order. Its rides repeat week after
// week: a traveller's ride of a weekday differs from his ride of the same weekday a week earlier
// in little more than its day, times and route number. The first ride of a weekday and traveller
// row (0 for the head ride) is written whole, the later ones as copies of it that carry only the
// columns in which they differ, so the server reads a fraction of the text. The rides are written
// in the order insertRides writes them (those naming the same columns together, then as given),
// so they get the same keys.
QList<int> writeDayRides(platform::Db &db, const QList<QVariantMap> &rides)
{
    QMap<QStringList, QList<qsizetype>> groups;
    for (qsizetype i = 0; i < rides.size(); ++i)
        groups[rides.at(i).keys()].append(i);
    QList<int> keys(rides.size());
    for (const QList<qsizetype> &group : std::as_const(groups)) {
        QHash<std::pair<int, int>, qsizetype> firsts;   // weekday and traveller row: the ride written whole
        const auto slot = [&rides](qsizetype i) {
            const QVariantMap &r = rides.at(i);
            return std::pair(r.value(QStringLiteral("pla_datum")).toDate().dayOfWeek(),
                             r.value(QStringLiteral("pla_vervoer")).toInt());
        };
        qsizetype at = 0;
        while (at < group.size()) {
            // A run of rides of slots not written yet, or of copies of written ones.
            const bool whole = !firsts.contains(slot(group.at(at)));
            qsizetype end = at;
            for (; end < group.size() && firsts.contains(slot(group.at(end))) != whole; ++end)
                if (whole)
                    firsts.insert(slot(group.at(end)), group.at(end));
            const QList<qsizetype> run = group.mid(at, end - at);
            QList<int> written;
            if (whole) {
                QList<QVariantMap> values;
                for (const qsizetype i : run)
                    values << rides.at(i);
                written = intake::insertRides(db, values);
            } else {
                QSet<QString> own;
                for (const qsizetype i : run)
                    intake::addOwnColumns(rides.at(i), rides.at(firsts.value(slot(i))), own);
                QList<intake::RideCopy> copies;
                for (const qsizetype i : run) {
                    QVariantMap values;
                    for (const QString &c : std::as_const(own))
                        values.insert(c, rides.at(i).value(c));
                    copies.append({keys.at(firsts.value(slot(i))), values});
                }
                written = intake::insertRideCopies(db, copies);
            }
            for (qsizetype k = 0; k < run.size(); ++k)
                keys[run.at(k)] = written.at(k);
            at = end;
        }
    }
    return keys;
}

QVariant routeArg(const QVariantMap &args) { return args.value(kRouteArg); }

} // namespace

namespace {

// The route's rides of the days from `from` to `to`, or of its own period (its start date up to
// its processing date) when `ownPeriod` is set.
int writeRidesOfPeriod(platform::Db &db, int rooId, const QDate &from, const QDate &to, bool ownPeriod)
{
    platform::Transaction tx(db);
    QSqlQuery q = db.exec(QStringLiteral("select * from roosters where roo_id = :r"), {{QStringLiteral(":r"), rooId}});
    if (!q.next())
        return 0;
    const QVariantMap route = rowMap(q);
    const int company = route.value(QStringLiteral("roo_xmltag")).toInt();
    const QDate start = ownPeriod ? route.value(QStringLiteral("roo_start")).toDateTime().date() : from;
    QDate until = ownPeriod ? route.value(QStringLiteral("roo_verwerkingsdatum")).toDateTime().date() : to;
    const QDate end = route.value(QStringLiteral("roo_einde")).toDateTime().date();
    if (end.isValid() && (!until.isValid() || end < until))
        until = end;
    if (!start.isValid() || !until.isValid() || until < start)
        return 0;
    QString transportForm = db.scalar(QStringLiteral("select con_groepsvervoer from constanten where con_bdr_id = :c"),
                                      {{QStringLiteral(":c"), company}})
                                .toString()
                                .trimmed();
    if (transportForm.isEmpty())
        transportForm = QStringLiteral("S");
    QVariantMap location;
    QSqlQuery l = db.exec(QStringLiteral("select sch_adres, sch_huisnummer, sch_huisnummer_toe, sch_postcode, sch_stad"
                                         " from locaties where sch_id = :s"),
                          {{QStringLiteral(":s"), route.value(QStringLiteral("roo_sch_id")).toInt()}});
    if (l.next())
        location = rowMap(l);
    const int standardLocation = route.value(QStringLiteral("roo_sch_id")).toInt();
    const QHash<int, QList<Closed>> holidays = holidaysOf(db, company);
    // The days that already hold rides of the route are left as they are (the route's rides are
    // its company's, so its key alone finds them).
    QSet<QDate> written;
    QSqlQuery w = db.exec(QStringLiteral("select distinct pla_datum from planning where pla_rooster = :r"
                                         " and pla_status <> 'D' and pla_datum >= :from and pla_datum < :to"),
                          {{QStringLiteral(":r"), rooId},
                           {QStringLiteral(":from"), midnight(start)}, {QStringLiteral(":to"), midnight(until.addDays(1))}});
    while (w.next())
        written.insert(w.value(0).toDateTime().date());

    const QList<DayCrew> crews = weekCrews(db, company, route);
    QList<int> weekdays;
    for (int d = 0; d < kWeekdays; ++d)
        if (route.value(routeFlag(d)).toInt() == 1)
            weekdays << d;
    const QList<QList<DayTraveller>> travellers = travellersOn(db, rooId, weekdays);
    const int rule = route.value(QStringLiteral("roo_taakplanner")).toInt();
    struct Day {
        QDate day;
        QList<QVariantMap> members;
    };
    QList<Day> days;
    for (QDate day = start; day <= until; day = day.addDays(1)) {
        const int d = weekdayOf(day);
        if (route.value(routeFlag(d)).toInt() != 1 || !inRouteWeek(rule, day) || written.contains(day)
            || closedOn(holidays, standardLocation, day))
            continue;
        QList<QVariantMap> members;
        for (const DayTraveller &t : travellers.at(d)) {
            const QDate from = t.row.value(QStringLiteral("ver_start")).toDateTime().date();
            const QDate to = t.row.value(QStringLiteral("ver_einde")).toDateTime().date();
            const int ownLocation = t.row.value(QStringLiteral("dag_locatie")).toInt();
            if ((from.isValid() && day < from) || (to.isValid() && day > to)
                || t.row.value(QStringLiteral("ver_afwijking")).toInt() == 2
                || (ownLocation > 0 && ownLocation != standardLocation && closedOn(holidays, ownLocation, day)))
                continue;
            members << memberRide(route, location, t, day);
        }
        if (!members.isEmpty())
            days.append({day, members});
    }
    // Each day is a planning route of its own; the numbers are taken in one step.
    QList<QVariantMap> rides;
    const int first = days.isEmpty() ? 0 : intake::takeRouteNumbers(db, int(days.size()));
    for (int i = 0; i < days.size(); ++i) {
        rides << dayRides(company, route, days.at(i).members, crews.at(weekdayOf(days.at(i).day)), transportForm,
                          days.at(i).day, first + i);
    }
    intake::priceNewRides(db, rides);
    const QList<int> keys = writeDayRides(db, rides);
    QList<std::pair<int, int>> members;
    for (qsizetype i = 0; i < rides.size(); ++i)
        members.append({rides.at(i).value(QStringLiteral("pla_route")).toInt(), keys.at(i)});
    intake::addRouteMembers(db, members);
    db.exec(QStringLiteral("update vervoer set ver_verwerkt = :v where ver_roo_id = :r and ver_actief = 1"),
            {{QStringLiteral(":v"), midnight(until)}, {QStringLiteral(":r"), rooId}});
    tx.commit();
    if (!rides.isEmpty())
        announceRides(rooId);
    return int(rides.size());
}

} // namespace

int writeRouteRides(platform::Db &db, int rooId) { return writeRidesOfPeriod(db, rooId, {}, {}, true); }

int writeRouteRidesBetween(platform::Db &db, int rooId, const QDate &from, const QDate &to)
{
    return writeRidesOfPeriod(db, rooId, from, to, false);
}

int removeRouteRides(platform::Db &db, int rooId, const QDate &from)
{
    platform::Transaction tx(db);
    const QVariant company = db.scalar(QStringLiteral("select roo_xmltag from roosters where roo_id = :r"),
                                       {{QStringLiteral(":r"), rooId}});
    if (!company.isValid())
        return 0;
    QString sql = QStringLiteral("select pla_id from planning where pla_rooster = :r and pla_bdr_id = :c"
                                 " and pla_status = 'W' and pla_mut = 1");
    QVariantMap binds{{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}};
    if (from.isValid()) {
        sql += QStringLiteral(" and pla_datum >= :from");
        binds.insert(QStringLiteral(":from"), midnight(from));
    }
    QList<int> ids;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next())
        ids << q.value(0).toInt();
    int removed = 0;
    for (const int id : ids)
        if (intake::deleteWaitingRide(db, id, company.toInt()))
            ++removed;
    tx.commit();
    if (removed > 0)
        announceRides(rooId);
    return removed;
}

int saveRouteDeviations(platform::Db &db, int rooId)
{
    platform::Transaction tx(db);
    QSqlQuery rq = db.exec(QStringLiteral("select * from roosters where roo_id = :r"), {{QStringLiteral(":r"), rooId}});
    if (!rq.next())
        return 0;
    const QVariantMap route = rowMap(rq);
    const int company = route.value(QStringLiteral("roo_xmltag")).toInt();
    const QList<DayCrew> crews = weekCrews(db, company, route);
    const QString key = QString::number(rooId);
    QSqlQuery q = db.exec(QStringLiteral("select pla_datum, pla_vervoer, pla_is_koprit, pla_planning, pla_planning_kavri,"
                                         " pla_planning_chauffeur, pla_begeleiding from planning"
                                         " where pla_rooster = :r and pla_bdr_id = :c and pla_status = 'W'"),
                          {{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}});
    struct Deviation {
        QDateTime day;
        int vervoer = 0, planning = 0, kavri = 0, chauffeur = 0, escort = 0;
        bool differs = false;
    };
    QList<Deviation> found;
    while (q.next()) {
        const QDate day = q.value(0).toDateTime().date();
        const DayCrew &c = crews.at(weekdayOf(day));
        Deviation v{midnight(day), q.value(2).toInt() == 1 ? 0 : q.value(1).toInt(), q.value(3).toInt(), q.value(4).toInt(),
                    q.value(5).toInt(), q.value(6).toInt()};
        v.differs = v.planning != c.wagId || v.kavri != c.wagKavri || v.chauffeur != c.chfKavri || v.escort != c.escortId;
        found << v;
    }
    int saved = 0;
    for (const Deviation &v : found) {
        const QVariantMap id{{QStringLiteral(":tmp_rooster"), key}, {QStringLiteral(":tmp_datum"), v.day},
                             {QStringLiteral(":tmp_vervoer"), v.vervoer}};
        if (!v.differs) {
            db.exec(QStringLiteral("delete from routeafwijkingen where tmp_rooster = :tmp_rooster and tmp_datum = :tmp_datum"
                                   " and tmp_vervoer = :tmp_vervoer"),
                    id);
            continue;
        }
        QVariantMap values = id;
        values.insert(QStringLiteral(":tmp_planning"), v.planning);
        values.insert(QStringLiteral(":tmp_planning_kavri"), v.kavri);
        values.insert(QStringLiteral(":tmp_planning_chauffeur"), v.chauffeur);
        values.insert(QStringLiteral(":tmp_begeleiding"), v.escort);
        db.exec(db.dialect().upsert(QStringLiteral("routeafwijkingen"),
                                    {QStringLiteral("tmp_rooster"), QStringLiteral("tmp_datum"), QStringLiteral("tmp_vervoer")},
                                    {QStringLiteral("tmp_planning"), QStringLiteral("tmp_planning_kavri"),
                                     QStringLiteral("tmp_planning_chauffeur"), QStringLiteral("tmp_begeleiding")}),
                values);
        ++saved;
    }
    tx.commit();
    return saved;
}

int restoreRouteDeviations(platform::Db &db, int rooId)
{
    platform::Transaction tx(db);
    const QVariant company = db.scalar(QStringLiteral("select roo_xmltag from roosters where roo_id = :r"),
                                       {{QStringLiteral(":r"), rooId}});
    if (!company.isValid())
        return 0;
    struct Saved {
        QDateTime day;
        int vervoer, planning, kavri, chauffeur, escort;
    };
    QList<Saved> saved;
    QSqlQuery q = db.exec(QStringLiteral("select tmp_datum, tmp_vervoer, tmp_planning, tmp_planning_kavri,"
                                         " tmp_planning_chauffeur, tmp_begeleiding from routeafwijkingen where tmp_rooster = :t"),
                          {{QStringLiteral(":t"), QString::number(rooId)}});
    while (q.next())
        saved.append({q.value(0).toDateTime(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                      q.value(4).toInt(), q.value(5).toInt()});
    int changed = 0;
    for (const Saved &s : saved) {
        // The head ride carries no traveller row: it is found by its head mark.
        QSqlQuery rides = db.exec(QStringLiteral("select pla_id from planning where pla_rooster = :r and pla_bdr_id = :c"
                                                 " and pla_status = 'W' and pla_datum >= :day and pla_datum < :next and %1")
                                      .arg(s.vervoer == 0 ? QStringLiteral("pla_is_koprit = 1")
                                                          : QStringLiteral("pla_vervoer = :v and pla_is_koprit = 0")),
                                  {{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company},
                                   {QStringLiteral(":day"), s.day}, {QStringLiteral(":next"), s.day.addDays(1)},
                                   {QStringLiteral(":v"), s.vervoer}});
        QList<int> ids;
        while (rides.next())
            ids << rides.value(0).toInt();
        for (const int id : ids)
            if (intake::updateWaitingRide(db, id, company.toInt(),
                                          {{QStringLiteral("pla_planning"), s.planning},
                                           {QStringLiteral("pla_planning_kavri"), s.kavri},
                                           {QStringLiteral("pla_planning_chauffeur"), s.chauffeur},
                                           {QStringLiteral("pla_begeleiding"), s.escort}}))
                ++changed;
    }
    tx.commit();
    if (changed > 0)
        announceRides(rooId);
    return changed;
}

void dropRouteDeviations(platform::Db &db, int rooId)
{
    db.exec(QStringLiteral("delete from routeafwijkingen where tmp_rooster = :t"), {{QStringLiteral(":t"), QString::number(rooId)}});
}

void registerProcedures()
{
    registerTravellerProcedures();
    platform::registerProcedure(QStringLiteral("PROC_ROUTENORMERING"), [](platform::Db &db, const QVariantMap &args) {
        return QVariant(writeRouteRides(db, routeArg(args).toInt()));
    });
    platform::registerProcedure(QStringLiteral("Route_uitschakelen"), [](platform::Db &db, const QVariantMap &args) {
        return QVariant(removeRouteRides(db, routeArg(args).toInt()));
    });
    platform::registerProcedure(QStringLiteral("Route_uitschakelen_datum"), [](platform::Db &db, const QVariantMap &args) {
        return QVariant(removeRouteRides(db, routeArg(args).toInt(), args.value(QStringLiteral("datum")).toDate()));
    });
    platform::registerProcedure(QStringLiteral("PROC_ROUTE_AFWIJKINGENV2"), [](platform::Db &db, const QVariantMap &args) {
        return QVariant(saveRouteDeviations(db, routeArg(args).toInt()));
    });
    platform::registerProcedure(QStringLiteral("PROC_ROUTE_AFWIJKINGEN_TERUGZETTENV2"),
                                [](platform::Db &db, const QVariantMap &args) {
                                    return QVariant(restoreRouteDeviations(db, routeArg(args).toInt()));
                                });
}

} // namespace baseroutes

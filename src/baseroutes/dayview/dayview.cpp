#include "dayview.h"

#include "../weekdays.h"

#include <platform/db.h>

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace baseroutes {

namespace {

QDateTime onDay(const QDate &day, const QVariant &moment)
{
    const QDateTime t = moment.toDateTime();
    return QDateTime(day, t.isValid() ? QTime(t.time().hour(), t.time().minute()) : QTime(0, 0));
}

// The route conditions both queries share: the company, not ended before the day, the week rule.
QString weekCondition(const QDate &day)
{
    const int parity = day.weekNumber() % 2 == 1 ? 1 : 0;
    return QStringLiteral(" and roo_xmltag = :c and roo_einde >= :dag and roo_taakplanner in (2, %1)").arg(parity);
}

} // namespace

bool runsInWeek(int rooTaakplanner, const QDate &day)
{
    return rooTaakplanner == 2 || rooTaakplanner == day.weekNumber() % 2;
}

QList<DayRoute> dayRoutes(platform::Db &db, int company, const QDate &day, const DayViewFilter &filter)
{
    const int d = weekdayOf(day);
    const QString vehicle = filter.simulation ? QStringLiteral("roo_wagen") : QStringLiteral("coalesce(rop_roo_wagen, roo_wagen)");
    const QString alarm = filter.simulation ? QStringLiteral("roo_pla_alarm_soort")
                                            : QStringLiteral("coalesce(rop_roo_pla_alarm_soort, roo_pla_alarm_soort)");
    QString sql = QStringLiteral("select roo_id, roo_omschrijving, roo_actief, roo_einde, wag_id, wag_kavri, %1 as alarm, %2, %3,"
                                 " sch_naam, chf_zoeknaam, roo_wagen, roo_chauffeur, roo_tarief_bedrijf from roosters")
                      .arg(alarm, routeColumn("roo_start_chauffeur_", d), routeColumn("roo_einde_chauffeur_", d));
    if (!filter.simulation)
        sql += QStringLiteral(" left join roosterparameters on rop_dag = :d and rop_roo_id = roo_id");
    sql += QStringLiteral(" inner join wagens on wag_id = %1 and wag_bdr_id = :c").arg(vehicle);
    QVariantMap binds{{QStringLiteral(":c"), company}, {QStringLiteral(":dag"), QDateTime(day, QTime(0, 0))},
                      {QStringLiteral(":d"), d}, {QStringLiteral(":runs"), filter.notRunning ? 0 : 1}};
    if (filter.subcentral) {
        sql += QStringLiteral(" and wag_subcentrale = :s");
        binds.insert(QStringLiteral(":s"), *filter.subcentral);
    }
    sql += QStringLiteral(" inner join locaties on sch_id = roo_sch_id left join chauffeurs on chf_id = roo_chauffeur where 1 = 1")
        + weekCondition(day) + QStringLiteral(" and %1 = :runs").arg(routeFlag(d));
    if (filter.onlyActive && !filter.simulation)
        sql += QStringLiteral(" and roo_actief = 1");
    if (!filter.vehicles.isEmpty() && !filter.simulation) {
        QStringList numbers;
        for (int i = 0; i < filter.vehicles.size(); ++i) {
            numbers << QStringLiteral(":w%1").arg(i);
            binds.insert(numbers.last(), filter.vehicles.at(i));
        }
        sql += QStringLiteral(" and wag_kavri in (%1)").arg(numbers.join(QStringLiteral(", ")));
    }
    sql += filter.simulation ? QStringLiteral(" order by wag_kavri, roo_id")
                             : QStringLiteral(" order by roo_richting, wag_kavri, %1, roo_id").arg(routeApproach(d));
    if (filter.simulation)
        binds.remove(QStringLiteral(":d"));
    QList<DayRoute> routes;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        DayRoute r;
        r.roo_id = q.value(0).toInt();
        r.roo_omschrijving = q.value(1).toString();
        r.roo_actief = q.value(2).toInt();
        r.roo_einde = q.value(3).toDateTime();
        r.wag_id = q.value(4).toInt();
        r.wag_kavri = q.value(5).toInt();
        r.alarm = q.value(6).toInt();
        r.FakeAanvang = onDay(day, q.value(7));
        r.FakeEinde = onDay(day, q.value(8));
        r.sch_naam = q.value(9).toString();
        r.chf_zoeknaam = q.value(10).toString();
        r.roo_wagen = q.value(11).toInt();
        r.roo_chauffeur = q.value(12).toInt();
        r.roo_tarief_bedrijf = q.value(13).toInt();
        routes.append(r);
    }
    if (filter.simulation)
        std::stable_sort(routes.begin(), routes.end(), [](const DayRoute &a, const DayRoute &b) {
            return a.wag_kavri != b.wag_kavri ? a.wag_kavri < b.wag_kavri : a.FakeAanvang.time() < b.FakeAanvang.time();
        });
    return routes;
}

QList<platform::planner::Resource> dayVehicles(platform::Db &db, int company, const QDate &day, const DayViewFilter &filter)
{
    QString routes = QStringLiteral("select roo_wagen from roosters where 1 = 1") + weekCondition(day);
    if (filter.onlyActive && !filter.simulation)
        routes += QStringLiteral(" and roo_actief = 1");
    QString sql = QStringLiteral("select distinct wag_kavri, wag_id from wagens where wag_bdr_id = :c and wag_actief = 1 and (wag_id in (%1)")
                      .arg(routes);
    QVariantMap binds{{QStringLiteral(":c"), company}, {QStringLiteral(":dag"), QDateTime(day, QTime(0, 0))}};
    if (!filter.simulation) {
        sql += QStringLiteral(" or wag_id in (select rop_roo_wagen from roosterparameters inner join roosters on roo_id = rop_roo_id"
                              " and roo_xmltag = :c where rop_dag = :d)");
        binds.insert(QStringLiteral(":d"), weekdayOf(day));
    }
    sql += QLatin1Char(')');
    if (filter.subcentral) {
        sql += QStringLiteral(" and wag_subcentrale = :s");
        binds.insert(QStringLiteral(":s"), *filter.subcentral);
    }
    if (!filter.vehicles.isEmpty() && !filter.simulation) {
        QStringList numbers;
        for (int i = 0; i < filter.vehicles.size(); ++i) {
            numbers << QStringLiteral(":w%1").arg(i);
            binds.insert(numbers.last(), filter.vehicles.at(i));
        }
        sql += QStringLiteral(" and wag_kavri in (%1)").arg(numbers.join(QStringLiteral(", ")));
    }
    sql += QStringLiteral(" order by wag_kavri, wag_id");
    QList<platform::planner::Resource> lanes;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next())
        lanes.append({q.value(1), q.value(0).toString()});
    return lanes;
}

QString dayCaption(const QDate &day)
{
    static const char *const months[] = {"jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec"};
    return QStringLiteral("%1 %2 %3 / %4")
        .arg(dayCode(weekdayOf(day)))
        .arg(day.day())
        .arg(QLatin1String(months[day.month() - 1]))
        .arg(day.year());
}

int actionPicture(int alarm)
{
    static const int pictures[] = {21, 17, 19, 20, 15, 16, 18, 22};
    return alarm >= 0 && alarm < 8 ? pictures[alarm] : pictures[0];
}

platform::planner::Bar routeBar(const DayRoute &route, int resource, const QDate &day)
{
    platform::planner::Bar b;
    b.id = route.roo_id;
    b.resource = resource;
    b.start = route.FakeAanvang;
    b.end = route.FakeEinde;
    b.caption = route.roo_omschrijving;
    b.text = route.notes();
    b.flashing = route.FakeEinde <= route.FakeAanvang;
    b.completion = platform::planner::clampCompletion(int(route.FakeAanvang.secsTo(route.FakeEinde) / 60));
    if (route.roo_actief == 0)
        b.color = Qt::red, b.fontColor = Qt::yellow;
    else
        b.color = route.roo_einde.date() > day ? QColor(0x00, 0xff, 0x00) : QColor(Qt::yellow);
    b.icons = {actionPicture(route.alarm)};
    return b;
}

QList<FreeTime> freeTimes(const QList<DayRoute> &routes)
{
    QList<FreeTime> free;
    for (int i = 1; i < routes.size(); ++i) {
        const DayRoute &before = routes.at(i - 1), &next = routes.at(i);
        if (before.wag_id != next.wag_id)
            continue;
        const QDateTime endMark = before.FakeEinde.addSecs(120), startMark = next.FakeAanvang.addSecs(-120);
        if (endMark.secsTo(startMark) / 60 > 5)
            free.append({next.wag_id, endMark, startMark, before});
    }
    return free;
}

platform::planner::Bar freeTimeBar(const FreeTime &free, int resource, qint64 id)
{
    static const QColor colours[] = {Qt::yellow, Qt::yellow, Qt::yellow, Qt::blue, QColor(0xc0, 0xc0, 0xc0), QColor(0xa6, 0xca, 0xf0),
                                     QColor(0x80, 0x80, 0x00), Qt::white};
    static const int pictures[] = {21, 17, 19, 20, 19, 22, 18, 22};
    const int kind = free.before.alarm >= 0 && free.before.alarm < 8 ? free.before.alarm : 0;
    platform::planner::Bar b;
    b.id = id;
    b.resource = resource;
    b.start = free.start;
    b.end = free.end;
    b.caption = free.before.roo_omschrijving;
    b.text = free.before.notes();
    b.layer = 10;
    b.shape = platform::planner::BarShape::Rounded;
    b.color = colours[kind];
    b.icons = {pictures[kind]};
    return b;
}

QList<FoundRoute> searchDayRoutes(platform::Db &db, int company, int kind, const QString &key, int day)
{
    static const char *const conditions[] = {
        "where nor_rei_ophstraat", "where nor_rei_ophstad", "where nor_rei_beststraat", "where nor_rei_beststad",
        "inner join reizigers on rei_id = nor_rei_id where rei_naam",
        "inner join chauffeurs on chf_id = roo_chauffeur where chf_naam",
        "inner join locaties on sch_id = roo_sch_id where sch_naam"};
    const QString condition = QLatin1String(conditions[qBound(0, kind, 6)]);
    const int split = int(condition.lastIndexOf(QLatin1Char(' ')));
    const QString sql = QStringLiteral("select distinct roo_omschrijving, wag_kavri, roo_id from normering"
                                       " inner join roosters on roo_id = nor_roo_id and roo_xmltag = :c"
                                       " inner join wagens on wag_id = roo_wagen %1 and nor_dag = :d order by roo_omschrijving")
                            .arg(condition.left(split) + QLatin1Char(' ') + db.dialect().ciLike(condition.mid(split + 1), QStringLiteral(":k")));
    QList<FoundRoute> found;
    QSqlQuery q = db.exec(sql, {{QStringLiteral(":c"), company}, {QStringLiteral(":d"), day},
                                {QStringLiteral(":k"), platform::likeContains(key)}});
    while (q.next())
        found.append({q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt()});
    return found;
}

RouteContent routeContent(platform::Db &db, int company, int rooId, int day)
{
    RouteContent c;
    QSqlQuery q = db.exec(QStringLiteral("select roo_omschrijving, roo_id, roo_verwerkingsdatum, rei_rolstoel, rei_voorin, rei_zoeknaam,"
                                         " adr_telefoon, nor_rei_instap, nor_rei_ophstraat, nor_rei_aankomsttijd_oph, nor_rei_ophnummer,"
                                         " nor_rei_ophpostcode, nor_rei_ophstad, nor_rei_uitstap, nor_rei_aankomsttijd_best,"
                                         " nor_rei_beststraat, nor_rei_bestnummer, nor_rei_bestpostcode, nor_rei_beststad"
                                         " from normering inner join reizigers on rei_id = nor_rei_id"
                                         " inner join adressen on adr_id = rei_primair"
                                         " inner join roosters on roo_id = nor_roo_id and roo_xmltag = :c"
                                         " where nor_roo_id = :r and nor_dag = :d order by nor_rei_instap, nor_rei_uitstap"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":r"), rooId}, {QStringLiteral(":d"), day}});
    const auto yes = [](const QVariant &v) { return v.toInt() == 1 ? QStringLiteral("Ja") : QStringLiteral("Nee"); };
    const auto hhmm = [](const QVariant &v) { return v.toDateTime().toString(QStringLiteral("HH:mm")); };
    while (q.next()) {
        c.roo_omschrijving = q.value(0).toString();
        c.roo_id = q.value(1).toInt();
        c.roo_verwerkingsdatum = q.value(2).toDateTime();
        c.rows.append({yes(q.value(3)), yes(q.value(4)), q.value(5), q.value(6), q.value(7), q.value(8), hhmm(q.value(9)), q.value(10),
                       q.value(11), q.value(12), q.value(13), hhmm(q.value(14)), q.value(15), q.value(16), q.value(17), q.value(18)});
    }
    if (c.roo_id == 0) {
        QSqlQuery head = db.exec(QStringLiteral("select roo_omschrijving, roo_verwerkingsdatum from roosters where roo_id = :r and roo_xmltag = :c"),
                                 {{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}});
        if (head.next()) {
            c.roo_omschrijving = head.value(0).toString();
            c.roo_id = rooId;
            c.roo_verwerkingsdatum = head.value(1).toDateTime();
        }
    }
    return c;
}

} // namespace baseroutes

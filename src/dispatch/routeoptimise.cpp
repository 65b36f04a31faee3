#include "routeoptimise.h"
#include "routenorm.h"

#include <platform/db.h>

#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace dispatch::routes {

std::optional<OptimisedRoute> bestOrder(int n, const std::function<std::optional<Leg>(int from, int to)> &leg)
{
    // Every leg once, then every order of at most eight waypoints (8! = 40320) against the table.
    const int points = n + 2;
    std::vector<Leg> table(size_t(points * points));
    for (int from = 0; from < points; ++from)
        for (int to = 1; to < points; ++to) {
            if (from == to || from == points - 1)
                continue;
            const std::optional<Leg> l = leg(from, to);
            if (!l)
                return std::nullopt;
            table[size_t(from * points + to)] = *l;
        }
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    std::vector<int> best = order;
    double bestKm = -1;
    do {
        double km = 0;
        int at = 0;
        for (const int stop : order) {
            km += table[size_t(at * points + stop)].km;
            at = stop;
        }
        km += table[size_t(at * points + points - 1)].km;
        if (bestKm < 0 || km < bestKm - 1e-9) {
            bestKm = km;
            best = order;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    OptimisedRoute r;
    int at = 0;
    for (const int stop : best) {
        r.order << stop;
        r.legs << table[size_t(at * points + stop)];
        at = stop;
    }
    r.legs << table[size_t(at * points + points - 1)];
    return r;
}

QString resultBlock(const OptimisedRoute &route, const QStringList &places)
{
    auto item = [](const QString &name, const QString &value) {
        return u'[' + name + u']' + value + QStringLiteral("[/") + name + u']';
    };
    double metres = 0;
    int seconds = 0;
    QString legs;
    QList<int> visit{0};
    visit << route.order << int(places.size() - 1);
    for (int i = 0; i < route.legs.size(); ++i) {
        const QString k = QString::number(i + 1);
        const Leg &l = route.legs[i];
        metres += std::round(l.km * 1000);
        seconds += l.minutes * 60;
        legs += item(QStringLiteral("START_") + k, places.value(visit.value(i)))
                + item(QStringLiteral("EINDE_") + k, places.value(visit.value(i + 1)))
                + item(QStringLiteral("METERS_") + k, QString::number(qint64(std::round(l.km * 1000))))
                + item(QStringLiteral("SECONDEN_") + k, QString::number(l.minutes * 60));
    }
    QString order;
    for (const int w : route.order)
        order += QString::number(w) + u',';
    return item(QStringLiteral("STATUS"), QStringLiteral("OK")) + item(QStringLiteral("TOTAAL_METERS"), QString::number(qint64(metres)))
           + item(QStringLiteral("TOTAAL_MINUTEN"), QString::number(seconds)) + item(QStringLiteral("WAYPOINTORDER"), order)
           + legs;
}

QString ReadBracketTag(const QString &text, const QString &name)
{
    const QString open = u'[' + name + u']', close = QStringLiteral("[/") + name + u']';
    const qsizetype from = text.indexOf(open), to = text.indexOf(close);
    if (from < 0 || to < 0 || to < from + open.size())
        return {};
    return text.mid(from + open.size(), to - from - open.size());
}

RouteChange applyOptimisation(platform::Db &db, int company, int route, int richting, const QStringList &order,
                              const QList<Leg> &rows)
{
    const QList<RouteRide> rides = routeRides(db, company, route);
    const int C = int(rides.size());
    // Rides past the eighth were never sent to the map service; positions 0 for them would break the route.
    if (C == 0 || C > kMaxWaypoints)
        return {.refusal = QStringLiteral("Optimaliseren route niet mogelijk, de route heeft meer dan %1 ritten").arg(kMaxWaypoints)};
    auto row = [&](int k) { return k >= 1 && k <= rows.size() ? rows[k - 1] : Leg{}; };
    platform::Transaction tx(db);
    // A ride given to a vehicle (or on board, or done) keeps the order its vehicle was sent:
    // the route is not reordered under it, and the dispatcher is told which ride holds it.
    QSqlQuery started = db.exec(QStringLiteral("select pla_id, pla_status from planning where pla_route = :n"
                                               " and pla_bdr_id = :c and pla_status <> 'W' order by pla_van, pla_id"),
                                {{":n", route}, {":c", company}});
    if (started.next())
        return {.refusal = QStringLiteral("Rit %1 van de route is niet meer wachtend (status %2); de route kan niet meer"
                                          " geoptimaliseerd worden en de optimalisatie is niet opgeslagen.")
                               .arg(started.value(0).toString(), started.value(1).toString())};
    started.finish();
    for (int t = 1; t <= C; ++t) {
        const RouteRide &r = rides[t - 1];
        Leg approach, segment;
        int van = r.pla_van, naar = r.pla_naar;
        const int p = int(order.indexOf(QString::number(t)));
        if (richting == 1) {
            if (p == 0) {
                approach = row(1);
                segment = row(2);
            } else if (p >= 1 && p <= 15) {
                segment = row(p + 2);
            }
            van = p + 1;
            naar = C;
        } else {
            if (p >= 0 && p <= 15) {
                segment = row(p + 1);
                naar = p + 1;
            }
            if (r.pla_van < 2) {
                if (C >= 1 && C <= 13)
                    approach = row(C + 1);
            } else {
                van = C;
            }
        }
        QSqlQuery q = db.exec(QStringLiteral("update planning set pla_van = :van, pla_naar = :naar, pla_norm_aanrijkm = :akm,"
                                             " pla_norm_aanrijtijd = :amin, pla_norm_segmentkm = :skm, pla_norm_segmenttijd = :smin"
                                             " where pla_id = :id and pla_route = :n and pla_bdr_id = :c and pla_status = 'W'"),
                              {{":van", van}, {":naar", naar}, {":akm", platform::roundMoney(approach.km)},
                               {":amin", approach.minutes}, {":skm", platform::roundMoney(segment.km)},
                               {":smin", segment.minutes}, {":id", r.pla_id}, {":n", route}, {":c", company}});
        if (q.numRowsAffected() != 1)
            return {.refusal = QStringLiteral("De route is intussen door een andere werkplek gewijzigd; de optimalisatie is niet opgeslagen.")};
    }
    tx.commit();
    return {.ok = true, .route = route, .changed = C};
}

} // namespace dispatch::routes

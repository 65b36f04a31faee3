// Distributing transport movements over vehicles.
#include "distribution.h"

#include <QHash>
#include <QTime>

#include <algorithm>

namespace routeengine {

namespace {

QString km(double value)
{
    return QString::number(value, 'f', 1);
}

QString stopText(const QString &adres, double lat, double lon, bool check, const QString &time)
{
    return QStringList{adres, coordinateText(lat), coordinateText(lon), check ? QStringLiteral("1") : QStringLiteral("0"),
                       check ? time : QStringLiteral("0")}
        .join(u';');
}

QDateTime normTime(const QString &text)
{
    QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid())
        throw RouteError(QStringLiteral("'%1' is geen geldige tijd").arg(text));
    t.setTimeSpec(Qt::UTC);
    return t;
}

double straight(double lat1, double lon1, double lat2, double lon2)
{
    return double(distance(lat1, lon1, lat2, lon2, 1));
}

QString who(const Movement &m)
{
    return m.naam_reiziger.isEmpty() ? QStringLiteral("rit %1").arg(m.ID)
                                     : QStringLiteral("rit %1 (%2)").arg(m.ID, m.naam_reiziger);
}

template<typename Stop>
std::vector<RouteWagen::Stop> stopsOf(const std::vector<std::unique_ptr<Stop>> &chain)
{
    std::vector<RouteWagen::Stop> out;
    for (const auto &s : chain) {
        RouteWagen::Stop r{s->adres, double(s->afstand_naar_volgend), s->norm_afstand_naar_volgend,
                           s->norm_reistijd_naar_volgend, {}};
        for (const TReiziger &e : s->reizigers)
            r.events << e.ID + (e.inuit ? QStringLiteral(" in") : QStringLiteral(" uit"));
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace

void Movement::measure(DistanceProvider &distances)
{
    const DrivingLeg leg = roadLeg(distances, van_adres, van_lat, van_long, naar_adress, naar_lat, naar_long);
    afstand = leg.km;
    reistijd = leg.minutes;
}

Load loadOf(const Movement &m, const Vehicle &v)
{
    Load l;
    l.lopers = m.lopers + (m.begeleiding == QLatin1String("1") ? 1 : 0) + (m.rollers > 0 ? m.rollers * v.lopervsroller : 0);
    l.rollers = m.rollers;
    return l;
}

QStringList RouteWagen::stopLines() const
{
    QStringList lines;
    for (const Movement &m : vervoersbewegingen) {
        const bool wheelchair = m.rolstoel == QLatin1String("1");
        const int walkers = (wheelchair ? 0 : 1) + (m.begeleiding == QLatin1String("1") ? 1 : 0);
        lines << QStringList{m.ID,
                             stopText(m.van_adres, m.van_lat, m.van_long, m.time_type == 1, m.time.toString(QStringLiteral("HH:mm"))),
                             stopText(m.naar_adress, m.naar_lat, m.naar_long, false, {}),
                             QString::number(m.instap_minuten), QString::number(walkers),
                             QString::number(wheelchair ? 1 : 0)}
                     .join(u';');
    }
    return lines;
}

void RouteWagen::SetRoute(int maxinuit, DistanceProvider &distances)
{
    ordered = false;
    NormeringString.clear();
    TRoute route(stopLines(), Rules::Generator);
    route.OptimaliseerRoute();
    stops = stopsOf(route.chain());
    TNormering norm(route.GenerateVanNaar().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
                    {.rules = Rules::Generator, .distances = &distances});
    const Movement &first = vervoersbewegingen.front();
    NormeringString = norm.GenerateNormering(first.time_type == 0 ? 2 : first.time_type, first.time, maxinuit);
    normedStops = stopsOf(norm.chain());
    route_km = norm.totaal_norm_afstand;
    route_minuten = norm.totaal_norm_reistijd;
    // The vehicle drives from its position to the first stop and back from the last.
    const TLocatie &begin = *norm.chain().front(), &end = *norm.chain().back();
    const DrivingLeg in = roadLeg(distances, wagen.adres, wagen.lat, wagen.lon, begin.adres, double(begin.lat), double(begin.lon));
    const DrivingLeg out = roadLeg(distances, end.adres, double(end.lat), double(end.lon), wagen.adres, wagen.lat, wagen.lon);
    aanrij_km = in.km;
    aanrij_minuten = in.minutes;
    afrij_km = out.km;
    afrij_minuten = out.minutes;
    ordered = true;
}

QStringList RouteWagen::normFields(const QString &id) const
{
    for (const ResultLine &l : readResultLines(NormeringString))
        if (l.name == id)
            return l.fields;
    return {};
}

std::optional<QString> RouteWagen::CheckRoute(const DistributionSettings &s, DistanceProvider &distances)
{
    try {
        SetRoute(s.maxinuit, distances);
        std::optional<QTime> span;
        if (s.maxvertrek != QLatin1String("00:00")) {
            span = QTime::fromString(s.maxvertrek.trimmed(), QStringLiteral("H:mm"));
            if (!span->isValid())
                return QStringLiteral("'%1' is geen geldige maximale ophaaltijd").arg(s.maxvertrek);
        }
        QHash<QString, QStringList> lines;
        for (const ResultLine &l : readResultLines(NormeringString))
            lines.insert(l.name, l.fields);
        QDateTime start;
        for (const Movement &m : vervoersbewegingen) {
            const QStringList f = lines.value(m.ID);
            if (f.size() < 18)
                return QStringLiteral("%1 ontbreekt in de normering").arg(who(m));
            const QDateTime departure = normTime(f.at(7)), arrival = normTime(f.at(17));
            if (!start.isValid())
                start = departure;
            bool ok = false;
            const int ride = f.at(15).toInt(&ok);
            if (!ok)
                return QStringLiteral("%1: reistijd '%2' is geen getal").arg(who(m), f.at(15));
            if (s.maxreistijd > 0 && ride > m.reistijd * s.maxreistijd)
                return QStringLiteral("%1 zou %2 minuten onderweg zijn, meer dan %3 maal de directe %4 minuten")
                    .arg(who(m))
                    .arg(ride)
                    .arg(s.maxreistijd)
                    .arg(m.reistijd);
            if (s.maxreistijdminuten > 0 && ride > s.maxreistijdminuten)
                return QStringLiteral("%1 zou %2 minuten onderweg zijn, meer dan %3").arg(who(m)).arg(ride).arg(s.maxreistijdminuten);
            if (span && departure > start.addSecs(span->msecsSinceStartOfDay() / 1000))
                return QStringLiteral("%1 wordt om %2 opgehaald, later dan %3 na de eerste ophaling")
                    .arg(who(m), departure.toString(QStringLiteral("HH:mm")), s.maxvertrek);
            const qint64 marge = 60LL * s.tijdsmarge;
            if (m.time_type == 1 && s.tijdsmarge != 0 && (arrival < m.time.addSecs(-marge) || arrival > m.time))
                return QStringLiteral("%1 komt om %2 aan, buiten de tijd %3 met marge").arg(who(m), arrival.toString(QStringLiteral("HH:mm")),
                                                                                       m.time.toString(QStringLiteral("HH:mm")));
            if (m.time_type == 2 && s.tijdsmarge != 0 && (departure > m.time.addSecs(marge) || departure < m.time))
                return QStringLiteral("%1 wordt om %2 opgehaald, buiten de tijd %3 met marge")
                    .arg(who(m), departure.toString(QStringLiteral("HH:mm")), m.time.toString(QStringLiteral("HH:mm")));
        }
        return std::nullopt;
    } catch (const DistanceError &) {
        throw;
    } catch (const RouteError &e) {
        return e.text();
    }
}

DistributionResult distribute(std::vector<Movement> movements, std::vector<Vehicle> vehicles,
                              const DistributionSettings &s, DistanceProvider &distances, const DistributionTick &tick)
{
    DistributionResult r;
    const auto goOn = [&] { return !tick || tick(); };
    bool doorgaan = true;
    while (!vehicles.empty() && !movements.empty() && doorgaan) {
        if (!goOn())
            break;
        // Every free vehicle with its nearest movement it can carry.
        struct Pair {
            size_t wagen, beweging;
            double afstand;
        };
        std::vector<Pair> pairs;
        for (size_t v = 0; v < vehicles.size(); ++v) {
            std::optional<Pair> choice;
            for (size_t m = 0; m < movements.size(); ++m) {
                const double d = straight(vehicles[v].lat, vehicles[v].lon, movements[m].van_lat, movements[m].van_long);
                if ((!choice || d < choice->afstand)
                    && (movements[m].rolstoel != QLatin1String("1") || vehicles[v].rollers > 0))
                    choice = Pair{v, m, d};
            }
            if (choice)
                pairs.push_back(*choice);
        }
        if (pairs.empty()) {
            doorgaan = false;
            break;
        }
        std::stable_sort(pairs.begin(), pairs.end(), [](const Pair &a, const Pair &b) { return a.afstand < b.afstand; });
        const Pair seed = pairs.front();
        RouteWagen route{.wagen = vehicles[seed.wagen], .vervoersbewegingen = {movements[seed.beweging]}};
        vehicles.erase(vehicles.begin() + qsizetype(seed.wagen));
        movements.erase(movements.begin() + qsizetype(seed.beweging));
        const Movement &first = route.vervoersbewegingen.front();
        const int number = int(r.routes.size()) + 1;
        r.log << QStringLiteral("Route %1: wagen %2 begint met %3, %4 km van de wagen (de dichtstbijzijnde combinatie van wagen en rit)")
                     .arg(number)
                     .arg(route.wagen.wagen_id, who(first), km(seed.afstand));

        // Candidates that resemble the seed, nearest first.
        struct Candidate {
            size_t index;
            double afstand;
        };
        std::vector<Candidate> candidates;
        for (size_t m = 0; m < movements.size(); ++m) {
            const Movement &c = movements[m];
            const double d = straight(first.van_lat, first.van_long, c.van_lat, c.van_long)
                + straight(first.naar_lat, first.naar_long, c.naar_lat, c.naar_long);
            if (d >= s.maximumafstand)
                continue;
            if (!s.kinderenbijvolwassenen && c.volwassenen != first.volwassenen)
                continue;
            if (s.controleertijd && first.time_type == 1
                && !(c.time == first.time && c.naar_long == first.naar_long && c.naar_lat == first.naar_lat && c.time_type == 1))
                continue;
            if (s.controleertijd && first.time_type == 2
                && !(c.time == first.time && c.van_long == first.van_long && c.van_lat == first.van_lat && c.time_type == 2))
                continue;
            candidates.push_back({m, d});
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate &a, const Candidate &b) { return a.afstand < b.afstand; });

        Load load = loadOf(first, route.wagen);
        std::vector<size_t> taken;
        for (const Candidate &c : candidates) {
            if (load.lopers >= route.wagen.lopers && load.rollers >= route.wagen.rollers)
                break;
            if (!goOn())
                break;
            const Movement &m = movements[c.index];
            const Load extra = loadOf(m, route.wagen);
            if (load.rollers + extra.rollers > route.wagen.rollers || load.lopers + extra.lopers > route.wagen.lopers) {
                r.log << QStringLiteral("  %1 (%2 km van de startrit) past niet meer in wagen %3")
                             .arg(who(m), km(c.afstand), route.wagen.wagen_id);
                continue;
            }
            route.vervoersbewegingen.push_back(m);
            if (const std::optional<QString> why = route.CheckRoute(s, distances)) {
                route.vervoersbewegingen.pop_back();
                r.log << QStringLiteral("  %1 (%2 km van de startrit) niet toegevoegd: %3").arg(who(m), km(c.afstand), *why);
                continue;
            }
            load.lopers += extra.lopers;
            load.rollers += extra.rollers;
            taken.push_back(c.index);
            r.log << QStringLiteral("  %1 (%2 km van de startrit) toegevoegd aan route %3").arg(who(m), km(c.afstand)).arg(number);
        }
        std::sort(taken.begin(), taken.end(), std::greater<>());
        for (const size_t i : taken)
            movements.erase(movements.begin() + qsizetype(i));
        r.routes.push_back(std::move(route));
    }
    for (const Movement &m : movements)
        r.log << QStringLiteral("%1 is niet vervoerd: %2")
                     .arg(who(m), m.rolstoel == QLatin1String("1") && !vehicles.empty()
                                      ? QStringLiteral("geen vrije wagen met een rolstoelplaats")
                                      : QStringLiteral("geen vrije wagen meer"));
    r.freeVehicles = std::move(vehicles);
    r.unplaced = std::move(movements);

    // The route list, then every route ordered and timed once more on its final movements.
    r.log << QString();
    for (const RouteWagen &route : r.routes) {
        r.log << route.wagen.wagen_id + QStringLiteral("  ") + route.wagen.adres;
        for (const Movement &m : route.vervoersbewegingen)
            r.log << QStringLiteral("  ") + m.van_adres + QString(15, u' ') + m.naar_adress + u' ' + m.rolstoel;
        r.log << QString();
    }
    for (RouteWagen &route : r.routes) {
        r.log << QString();
        try {
            route.SetRoute(s.maxinuit, distances);
        } catch (const DistanceError &) {
            throw;
        } catch (const RouteError &e) {
            route.ordered = false;
            r.log << route.wagen.wagen_id << QStringLiteral("  kan niet worden geordend: ") + e.text();
            continue;
        }
        r.log << route.wagen.wagen_id;
        for (const RouteWagen::Stop &stop : route.stops) {
            r.log << stop.adres + u' ' + numberText(stop.km);
            r.log += stop.events;
        }
    }
    return r;
}

} // namespace routeengine

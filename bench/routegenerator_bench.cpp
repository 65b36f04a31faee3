// The route generator's engine: distributing 500 movements over 40 vehicles with a stub distance
// provider (goal: under 10 s on one core), and the quality of the stop order. For a route of
// travellers to one school the counters give the straight-line km of the engine's order beside
// a reference: the optimum by brute force up to 9 stops, and a 2-opt improvement of the
// engine's own tour for 50 to 300 stops (ratio = engine / reference, 1 is best).
#include <routeengine/services.h>

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>

namespace {

using namespace routeengine;

std::vector<Movement> movements(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    std::vector<Movement> out;
    for (int i = 0; i < count; ++i) {
        Movement m;
        m.ID = QString::number(i + 1);
        m.naam_reiziger = QStringLiteral("Reiziger %1").arg(i + 1);
        m.van_adres = QStringLiteral("Van %1").arg(i + 1);
        m.van_lat = 52 + random.bounded(0.3);
        m.van_long = 5 + random.bounded(0.4);
        const int school = int(random.bounded(20));
        m.naar_adress = QStringLiteral("School %1").arg(school);
        m.naar_lat = 52.05 + school * 0.01;
        m.naar_long = 5.1 + school * 0.01;
        m.instap_minuten = 1;
        m.lopers = 1;
        m.volwassenen = QStringLiteral("0");
        m.time_type = 1;
        m.time = QDateTime(QDate(2026, 3, 2), QTime(8, 30), Qt::UTC);
        out.push_back(std::move(m));
    }
    return out;
}

std::vector<Vehicle> vehicles(int count)
{
    std::vector<Vehicle> out;
    for (int i = 0; i < count; ++i)
        out.push_back({.wagen_id = QString::number(10000 + i), .adres = QStringLiteral("Garage"), .lat = 52 + (i % 8) * 0.04,
                       .lon = 5 + (i / 8) * 0.08, .lopers = 8, .rollers = 0});
    return out;
}

void BM_Distribute500Over40(benchmark::State &state)
{
    const std::vector<Movement> input = movements(500, 7);
    DistributionResult last;
    for (auto _ : state) {
        EstimatedDistances stub;
        CachedDistances road(stub);
        std::vector<Movement> ms = input;
        for (Movement &m : ms)
            m.measure(road);
        last = distribute(std::move(ms), vehicles(40), {.maximumafstand = 15, .tijdsmarge = 30, .maxreistijdminuten = 60}, road);
    }
    double km = 0;
    size_t placed = 0;
    for (const RouteWagen &r : last.routes) {
        km += r.aanrij_km + r.route_km + r.afrij_km;
        placed += r.vervoersbewegingen.size();
    }
    state.counters["routes"] = double(last.routes.size());
    state.counters["placed"] = double(placed);
    state.counters["route_km"] = km;
}
BENCHMARK(BM_Distribute500Over40)->Unit(benchmark::kMillisecond)->Iterations(1);

// A route of `n` travellers from random homes to one school: n + 1 stops.
QStringList schoolRoute(int n, quint32 seed)
{
    QRandomGenerator random(seed);
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << QStringLiteral("%1;Thuis;%2;%3;0;;School;52.1;5.15;0;;1;1;0")
                     .arg(i + 1)
                     .arg(coordinateText(52 + random.bounded(0.2)), coordinateText(5 + random.bounded(0.3)));
    return lines;
}

struct Point {
    double lat, lon;
};

double tourKm(const std::vector<Point> &p, const std::vector<int> &order)
{
    double km = 0;
    for (size_t i = 0; i + 1 < order.size(); ++i)
        km += double(distance(p[size_t(order[i])].lat, p[size_t(order[i])].lon, p[size_t(order[i + 1])].lat,
                              p[size_t(order[i + 1])].lon, 1));
    return km;
}

// The engine's chain as points; the first stop is the begin, the last the school.
std::vector<Point> chainPoints(const TRoute &r)
{
    std::vector<Point> out;
    for (const auto &s : r.chain())
        out.push_back({double(s->lat), double(s->lon)});
    return out;
}

// Every order of the stops between the fixed begin and the school.
double bruteForce(const std::vector<Point> &p)
{
    std::vector<int> order(p.size());
    std::iota(order.begin(), order.end(), 0);
    double best = tourKm(p, order);
    while (std::next_permutation(order.begin() + 1, order.end() - 1))
        best = std::min(best, tourKm(p, order));
    return best;
}

// 2-opt on the engine's tour, ends fixed, until no reversal shortens it.
double twoOpt(const std::vector<Point> &p)
{
    std::vector<int> order(p.size());
    std::iota(order.begin(), order.end(), 0);
    const auto d = [&](int a, int b) {
        return double(distance(p[size_t(a)].lat, p[size_t(a)].lon, p[size_t(b)].lat, p[size_t(b)].lon, 1));
    };
    for (bool better = true; better;) {
        better = false;
        for (size_t i = 1; i + 2 < order.size(); ++i)
            for (size_t j = i + 1; j + 1 < order.size(); ++j)
                if (d(order[i - 1], order[j]) + d(order[i], order[j + 1]) + 1e-12
                    < d(order[i - 1], order[i]) + d(order[j], order[j + 1])) {
                    std::reverse(order.begin() + qsizetype(i), order.begin() + qsizetype(j) + 1);
                    better = true;
                }
    }
    return tourKm(p, order);
}

void BM_OrderQuality(benchmark::State &state)
{
    const int travellers = int(state.range(0));
    double engine = 0, reference = 0;
    const QStringList lines = schoolRoute(travellers, quint32(travellers));
    for (auto _ : state) {
        TRoute route(lines, Rules::Generator);
        route.OptimaliseerRoute();
        benchmark::DoNotOptimize(route.chain().size());
        const std::vector<Point> p = chainPoints(route);
        std::vector<int> order(p.size());
        std::iota(order.begin(), order.end(), 0);
        engine = tourKm(p, order);
        state.PauseTiming();
        reference = p.size() <= 9 ? bruteForce(p) : twoOpt(p);
        state.ResumeTiming();
    }
    state.counters["stops"] = travellers + 1;
    state.counters["engine_km"] = engine;
    state.counters["reference_km"] = reference;
    state.counters["ratio"] = reference > 0 ? engine / reference : 1;
}
BENCHMARK(BM_OrderQuality)->Arg(4)->Arg(8)->Arg(49)->Arg(99)->Arg(299)->Unit(benchmark::kMillisecond);

} // namespace

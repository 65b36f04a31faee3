// The route engine: order and norm a route of 8, 20 and 60 stops (half pickups, half drop-offs)
// with a cached table of road legs, per route; and the order alone. Beside the 8-stop route the program prints the
// total norm minutes of the engine's order and of the best order a brute force finds.
#include <routeengine/services.h>

#include <QHash>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <utility>

namespace {

using namespace routeengine;

struct Traveller {
    double fromLat, fromLon, toLat, toLon;
};

QList<Traveller> travellers(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    QList<Traveller> out;
    for (int i = 0; i < count; ++i)
        out.append({52 + random.bounded(0.2), 5 + random.bounded(0.3), 52 + random.bounded(0.2), 5 + random.bounded(0.3)});
    return out;
}

QString stop(double lat, double lon)
{
    return QStringLiteral("adres;%1;%2;0;").arg(numberText(lat), numberText(lon));
}

// Road legs from a cache filled before the run: 1.3 times the straight line at 40 km/h.
class LegCache {
public:
    std::optional<DrivingLeg> operator()(double a, double b, double c, double d)
    {
        const QString key = numberText(a) + u';' + numberText(b) + u';' + numberText(c) + u';' + numberText(d);
        auto it = m_legs.constFind(key);
        if (it == m_legs.cend()) {
            const double km = double(distance(a, b, c, d, 1)) * 1.3;
            it = m_legs.insert(key, DrivingLeg{km, int(km * 1.5)});
        }
        return *it;
    }

private:
    QHash<QString, DrivingLeg> m_legs;
};

// Orders and norms the route; the total driving minutes.
int orderAndNorm(const QList<Traveller> &ts, LegCache &cache)
{
    QStringList lines;
    for (int i = 0; i < ts.size(); ++i)
        lines << QString::number(i + 1) + u';' + stop(ts[i].fromLat, ts[i].fromLon) + u';' + stop(ts[i].toLat, ts[i].toLon)
                     + QStringLiteral(";1;1;0");
    TRoute route(lines);
    route.OptimaliseerRoute();
    const QStringList ordered = route.GenerateVanNaar().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    TNormering norm(ordered, {.lookup = std::ref(cache)});
    norm.GenerateNormering(3, QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC), 0);
    return norm.totaal_norm_reistijd;
}

// The fewest driving minutes of any order that boards each traveller before dropping him off.
int bruteForce(const QList<Traveller> &ts, LegCache &cache)
{
    const int n = int(ts.size());
    std::vector<int> order(static_cast<size_t>(2 * n)); // k < n: pickup of k; k >= n: drop-off of k - n
    std::iota(order.begin(), order.end(), 0);
    auto at = [&](int k) { return k < n ? std::pair{ts[k].fromLat, ts[k].fromLon} : std::pair{ts[k - n].toLat, ts[k - n].toLon}; };
    int best = -1;
    do {
        std::vector<bool> boarded(static_cast<size_t>(n));
        bool valid = true;
        for (const int k : order) {
            if (k < n)
                boarded[size_t(k)] = true;
            else if (!boarded[size_t(k - n)]) {
                valid = false;
                break;
            }
        }
        if (!valid)
            continue;
        int minutes = 0;
        for (size_t i = 0; i + 1 < order.size(); ++i) {
            const auto [la, lo] = at(order[i]);
            const auto [lb, lob] = at(order[i + 1]);
            if (la != lb || lo != lob)
                minutes += cache(la, lo, lb, lob)->minutes;
        }
        if (best < 0 || minutes < best)
            best = minutes;
    } while (std::next_permutation(order.begin(), order.end()));
    return best;
}

void BM_OrderAndNorm(benchmark::State &state)
{
    const QList<Traveller> ts = travellers(int(state.range(0)) / 2, 7);
    LegCache cache;
    int minutes = orderAndNorm(ts, cache); // fills the cache
    for (auto _ : state)
        benchmark::DoNotOptimize(minutes = orderAndNorm(ts, cache));
    state.counters["norm_min"] = minutes;
    if (state.range(0) == 8) {
        const int optimum = bruteForce(ts, cache);
        state.counters["optimum_min"] = optimum;
        static bool printed = false;
        if (!std::exchange(printed, true))
            std::printf("8 stops: engine order %d norm minutes, best possible order %d\n", minutes, optimum);
    }
}
BENCHMARK(BM_OrderAndNorm)->Arg(8)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

// The stop order alone: the greedy chain and the neighbour swaps, without the road legs.
void BM_Order(benchmark::State &state)
{
    const QList<Traveller> ts = travellers(int(state.range(0)) / 2, 7);
    QStringList lines;
    for (int i = 0; i < ts.size(); ++i)
        lines << QString::number(i + 1) + u';' + stop(ts[i].fromLat, ts[i].fromLon) + u';' + stop(ts[i].toLat, ts[i].toLon)
                     + QStringLiteral(";1;1;0");
    for (auto _ : state) {
        TRoute route(lines);
        route.OptimaliseerRoute();
        benchmark::DoNotOptimize(route.chain().size());
    }
}
BENCHMARK(BM_Order)->Arg(8)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

} // namespace

// The stop order of a route: merge stops, chain them greedily, improve by swapping neighbours.
#include "services.h"
#include "stopbuilder.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <limits>

namespace routeengine {

using detail::Fields;

namespace detail {

// The straight-line legs between a route's stops. Ordering a route weighs every remaining
// stop from every stop it reaches and the swaps weigh the same legs again: each stop's
// latitude is turned into its sine and cosine once, and each leg is worked out once, by the
// same formula as distance(), so every comparison sees the very same numbers.
class Legs {
public:
    explicit Legs(const std::vector<const TLocatie *> &stops)
    {
        m_positions.reserve(stops.size());
        for (const TLocatie *s : stops) {
            m_index.insert(s, int(m_positions.size()));
            m_positions.emplace_back(s->lat, s->lon);
        }
        m_km.assign(stops.size() * stops.size(), std::numeric_limits<long double>::quiet_NaN());
    }

    long double km(const TLocatie &from, const TLocatie &to)
    {
        const qsizetype a = m_index.value(&from, -1), b = m_index.value(&to, -1);
        Q_ASSERT(a >= 0 && b >= 0);
        if (a < 0 || b < 0)
            return routeengine::distance(from.lat, from.lon, to.lat, to.lon, 1);
        long double &known = m_km[size_t(a) * m_positions.size() + size_t(b)];
        if (std::isnan(known))
            known = distance(m_positions[size_t(a)], m_positions[size_t(b)], 1);
        return known;
    }

private:
    QHash<const TLocatie *, qsizetype> m_index;
    std::vector<Position> m_positions;
    std::vector<long double> m_km;   // from x to: [from * count + to]
};

} // namespace detail

namespace {

// The travellers of a stop who alight there, by name.
QStringList alightingIds(const TLocatie &stop)
{
    QStringList out;
    for (const TReiziger &r : stop.reizigers)
        if (!r.inuit)
            out << r.ID;
    return out;
}

bool allOnBoard(const QSet<QString> &onBoard, const QStringList &alighting)
{
    for (const QString &id : alighting)
        if (!onBoard.contains(id))
            return false;
    return true;
}

QString stopFields(const TLocatie &s)
{
    return QStringList{s.adres, coordinateText(double(s.lat)), coordinateText(double(s.lon)),
                       s.tijd_vanaf_controleren ? QStringLiteral("1") : QStringLiteral("0"),
                       detail::stampText(s.tijd_vanaf, false)}
        .join(u';');
}

} // namespace

TRoute::TRoute(const QStringList &lines, Rules rules)
{
    detail::StopBuilder b;
    bool first = true;
    for (const QString &line : lines) {
        const Fields f(line, line.split(u';'));
        const QString id = f.at(0);
        if (id == QLatin1String("0") && first) {
            b.begin = f.stop(1);
            b.end = f.stop(6);
        } else if (id == QLatin1String("-1")) {
            m_aanrijVan = f.stop(1);
            m_aanrijNaar = f.stop(6);
        } else if (id == QLatin1String("-2")) {
            m_afrijVan = f.stop(1);
            m_afrijNaar = f.stop(6);
        } else {
            TReiziger in{.ID = id, .inuit = true, .instap_minuten = f.integer(11), .aantal_lopers = f.integer(12),
                         .aantal_rollers = f.integer(13)};
            b.placeBoarding(f.stop(1), in);
            TReiziger out = in;
            out.inuit = false;
            b.placeAlighting(f.stop(6), out);
        }
        first = false;
    }
    met_kop = b.met_kop;
    locaties = int(b.list.size());
    if (!b.begin)
        return;

    std::vector<const TLocatie *> stops{b.begin.get()};
    for (const auto &s : b.list)
        stops.push_back(s.get());
    if (b.end)
        stops.push_back(b.end.get());
    m_legs = std::make_unique<detail::Legs>(stops);

    // Greedy: the nearest stop where nobody alights who has not boarded yet. Who is on board
    // grows with each stop taken; who alights at a stop is read once.
    QSet<QString> onBoard;
    std::vector<QStringList> alighting;
    alighting.reserve(b.list.size());
    for (const auto &s : b.list)
        alighting.push_back(alightingIds(*s));
    m_chain.push_back(std::move(b.begin));
    while (!b.list.empty()) {
        const TLocatie &current = *m_chain.back();
        for (const TReiziger &r : current.reizigers)
            if (r.inuit)
                onBoard.insert(r.ID);
        std::optional<size_t> best;
        long double bestKm = 0;
        for (size_t i = 0; i < b.list.size(); ++i) {
            if (!allOnBoard(onBoard, alighting[i]))
                continue;
            const long double km = m_legs->km(current, *b.list[i]);
            if (!best || km < bestKm) {
                best = i;
                bestKm = km;
            }
        }
        // Stops that wait for each other's travellers have no admissible successor. The generator
        // refuses the route; the planning takes the nearest, so no stop is lost, and norming such
        // an order reports the wrong positions.
        if (!best && rules == Rules::Generator)
            throw RouteError(QStringLiteral("De route kan niet worden gevormd: er is geen volgende stop waar niemand "
                                            "uitstapt die nog niet is ingestapt"));
        if (!best)
            for (size_t i = 0; i < b.list.size(); ++i) {
                const long double km = m_legs->km(current, *b.list[i]);
                if (!best || km < bestKm) {
                    best = i;
                    bestKm = km;
                }
            }
        m_chain.push_back(std::move(b.list[*best]));
        b.list.erase(b.list.begin() + qsizetype(*best));
        alighting.erase(alighting.begin() + qsizetype(*best));
    }
    if (b.end) {
        m_chain.push_back(std::move(b.end));
        m_einde = true;
    }
    for (size_t i = 0; i + 1 < m_chain.size(); ++i)
        m_chain[i]->afstand_naar_volgend = m_legs->km(*m_chain[i], *m_chain[i + 1]);
}

TRoute::~TRoute() = default;
TRoute::TRoute(TRoute &&) noexcept = default;
TRoute &TRoute::operator=(TRoute &&) noexcept = default;

void TRoute::OptimaliseerRoute()
{
    if (locaties <= 3)
        return;
    // Who boarded at the stops passed since the last swap, and who alights at the stops
    // weighed as the third of four (never forgotten).
    QSet<QString> B;
    QStringList U;
    size_t a = 0;
    while (a + 3 < m_chain.size()) {
        TLocatie &A = *m_chain[a], &Bs = *m_chain[a + 1], &C = *m_chain[a + 2], &D = *m_chain[a + 3];
        for (const TReiziger &r : A.reizigers)
            if (r.inuit)
                B.insert(r.ID);
        U += alightingIds(C);
        const long double bd = m_legs->km(Bs, D), ac = m_legs->km(A, C);
        if (A.afstand_naar_volgend + Bs.afstand_naar_volgend + C.afstand_naar_volgend
                > ac + Bs.afstand_naar_volgend + bd
            && allOnBoard(B, U)) {
            std::swap(m_chain[a + 1], m_chain[a + 2]);
            for (size_t i = a; i < a + 3; ++i)
                m_chain[i]->afstand_naar_volgend = m_legs->km(*m_chain[i], *m_chain[i + 1]);
            B.clear();
            a = 0;
        }
        ++a;
    }
}

QString TRoute::GenerateVanNaar() const
{
    detail::Lines out;
    if (m_chain.empty())
        return {};
    const bool legs = m_aanrijVan || m_afrijVan;
    const bool head = m_einde && !legs;
    int c = 0;
    if (head) {
        c = 1;
        out.add(QStringLiteral("0"), QStringLiteral("1;") + stopFields(*m_chain.front()));
    }
    const TLocatie *firstStop = m_chain.front().get();
    if (m_aanrijVan) {
        out.add(QStringLiteral("-1"), QStringLiteral("2;") + stopFields(*m_aanrijVan));
        out.extend(QStringLiteral("-1"), QStringLiteral("3;") + stopFields(*m_aanrijNaar) + QStringLiteral(";0;0;0"));
        c = 3;
        firstStop = m_aanrijVan.get();
    } else if (m_einde) {
        c = 1;
    }
    for (const auto &stop : m_chain)
        for (const TReiziger &r : stop->reizigers) {
            ++c;
            if (r.inuit)
                out.add(r.ID, QString::number(c) + u';' + stopFields(*stop));
            else
                out.extend(r.ID, QStringList{QString::number(c), stopFields(*stop), QString::number(r.instap_minuten),
                                             QString::number(r.aantal_lopers), QString::number(r.aantal_rollers)}
                                     .join(u';'));
        }
    ++c;
    const TLocatie &last = *m_chain.back();
    if (head) {
        const TReiziger *e = last.reizigers.empty() ? nullptr : &last.reizigers.front();
        out.extend(QStringLiteral("0"), QStringList{QString::number(c), stopFields(last),
                                                    QString::number(e ? e->instap_minuten : 0),
                                                    QString::number(e ? e->aantal_lopers : 0),
                                                    QString::number(e ? e->aantal_rollers : 0)}
                                            .join(u';'));
    }
    if (m_afrijVan) {
        out.add(QStringLiteral("-2"), QString::number(c) + u';' + stopFields(*m_afrijVan));
        ++c;
        out.extend(QStringLiteral("-2"), QString::number(c) + u';' + stopFields(*m_afrijNaar) + QStringLiteral(";0;0;0"));
        ++c;
    }
    if (legs) {
        out.lines.insert(out.lines.begin(), {QStringLiteral("0"), QStringLiteral("1;") + stopFields(*firstStop)});
        out.extend(QStringLiteral("0"), QString::number(c) + u';' + stopFields(m_afrijVan ? *m_afrijNaar : last)
                                            + QStringLiteral(";0;0;0"));
    }
    return out.text();
}

} // namespace routeengine

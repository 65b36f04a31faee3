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

namespace {

enum class LineKind { Head, Approach, Return, Traveller };

// A first line "0" is the head; "-1" and "-2" are the approach and the return wherever they stand.
LineKind lineKind(const QString &id, bool first)
{
    if (id == QLatin1String("0") && first)
        return LineKind::Head;
    if (id == QLatin1String("-1"))
        return LineKind::Approach;
    if (id == QLatin1String("-2"))
        return LineKind::Return;
    return LineKind::Traveller;
}

void placeTraveller(detail::StopBuilder &b, const TReiziger &in, std::unique_ptr<TLocatie> van, std::unique_ptr<TLocatie> naar)
{
    b.placeBoarding(std::move(van), in);
    TReiziger out = in;
    out.inuit = false;
    b.placeAlighting(std::move(naar), out);
}

} // namespace

TRoute::TRoute(const QStringList &lines, Rules rules)
{
    detail::StopBuilder b;
    bool first = true;
    for (const QString &line : lines) {
        const Fields f(line, line.split(u';'));
        const QString id = f.at(0);
        switch (lineKind(id, first)) {
        case LineKind::Head:
            b.begin = f.stop(1);
            b.end = f.stop(6);
            break;
        case LineKind::Approach:
            m_aanrijVan = f.stop(1);
            m_aanrijNaar = f.stop(6);
            break;
        case LineKind::Return:
            m_afrijVan = f.stop(1);
            m_afrijNaar = f.stop(6);
            break;
        case LineKind::Traveller: {
            const TReiziger in{.ID = id, .inuit = true, .instap_minuten = f.integer(11), .aantal_lopers = f.integer(12),
                               .aantal_rollers = f.integer(13)};
            std::unique_ptr<TLocatie> van = f.stop(1);
            placeTraveller(b, in, std::move(van), f.stop(6));
            break;
        }
        }
        first = false;
    }
    order(b, rules);
}

TRoute::TRoute(const std::vector<RouteLine> &lines, Rules rules)
{
    detail::StopBuilder b;
    for (size_t i = 0; i < lines.size(); ++i) {
        const RouteLine &l = lines[i];
        const auto stop = [](const StopEntry &e) { return std::make_unique<TLocatie>(e); };
        switch (lineKind(l.id, i == 0)) {
        case LineKind::Head:
            b.begin = stop(l.van);
            b.end = stop(l.naar);
            break;
        case LineKind::Approach:
            m_aanrijVan = stop(l.van);
            m_aanrijNaar = stop(l.naar);
            break;
        case LineKind::Return:
            m_afrijVan = stop(l.van);
            m_afrijNaar = stop(l.naar);
            break;
        case LineKind::Traveller: {
            std::unique_ptr<TLocatie> van = stop(l.van);
            placeTraveller(b,
                           {.ID = l.id, .inuit = true, .instap_minuten = l.instap_minuten, .aantal_lopers = l.aantal_lopers,
                            .aantal_rollers = l.aantal_rollers},
                           std::move(van), stop(l.naar));
            break;
        }
        }
    }
    order(b, rules);
}

void TRoute::order(detail::StopBuilder &b, Rules rules)
{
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

std::vector<OrderLine> TRoute::orderLines() const
{
    detail::Lines<OrderPart> out;
    if (m_chain.empty())
        return {};
    const bool legs = m_aanrijVan || m_afrijVan;
    const bool head = m_einde && !legs;
    int c = 0;
    if (head) {
        c = 1;
        out.add(QStringLiteral("0"), {.number = 1, .stop = m_chain.front().get()});
    }
    const TLocatie *firstStop = m_chain.front().get();
    if (m_aanrijVan) {
        out.add(QStringLiteral("-1"), {.number = 2, .stop = m_aanrijVan.get()});
        out.extend(QStringLiteral("-1"), {.number = 3, .stop = m_aanrijNaar.get(), .figures = true});
        c = 3;
        firstStop = m_aanrijVan.get();
    } else if (m_einde) {
        c = 1;
    }
    for (const auto &stop : m_chain)
        for (const TReiziger &r : stop->reizigers) {
            ++c;
            if (r.inuit)
                out.add(r.ID, {.number = c, .stop = stop.get()});
            else
                out.extend(r.ID, {.number = c, .stop = stop.get(), .figures = true, .instap_minuten = r.instap_minuten,
                                  .aantal_lopers = r.aantal_lopers, .aantal_rollers = r.aantal_rollers});
        }
    ++c;
    const TLocatie &last = *m_chain.back();
    if (head) {
        const TReiziger *e = last.reizigers.empty() ? nullptr : &last.reizigers.front();
        out.extend(QStringLiteral("0"), {.number = c, .stop = &last, .figures = true,
                                         .instap_minuten = e ? e->instap_minuten : 0,
                                         .aantal_lopers = e ? e->aantal_lopers : 0,
                                         .aantal_rollers = e ? e->aantal_rollers : 0});
    }
    if (m_afrijVan) {
        out.add(QStringLiteral("-2"), {.number = c, .stop = m_afrijVan.get()});
        ++c;
        out.extend(QStringLiteral("-2"), {.number = c, .stop = m_afrijNaar.get(), .figures = true});
        ++c;
    }
    if (legs) {
        out.lines.insert(out.lines.begin(), OrderLine{QStringLiteral("0"), {OrderPart{.number = 1, .stop = firstStop}}});
        out.extend(QStringLiteral("0"), {.number = c, .stop = m_afrijVan ? m_afrijNaar.get() : &last, .figures = true});
    }
    return std::move(out.lines);
}

QString TRoute::GenerateVanNaar() const
{
    return answerText(orderLines());
}

QString answerText(const std::vector<OrderLine> &lines)
{
    QString out;
    for (const OrderLine &l : lines) {
        out += l.name + u'=';
        for (qsizetype i = 0; i < l.parts.size(); ++i) {
            const OrderPart &p = l.parts[i];
            if (i > 0)
                out += u';';
            out += QString::number(p.number) + u';' + stopFields(*p.stop);
            if (p.figures)
                out += u';' + QString::number(p.instap_minuten) + u';' + QString::number(p.aantal_lopers) + u';'
                       + QString::number(p.aantal_rollers);
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

} // namespace routeengine

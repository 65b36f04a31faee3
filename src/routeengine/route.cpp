// The stop order of a route: merge stops, chain them greedily, improve by swapping neighbours.
#include "services.h"
#include "stopbuilder.h"

namespace routeengine {

using detail::Fields;

namespace {

std::vector<const TReiziger *> entries(const TLocatie &stop, bool boarding)
{
    std::vector<const TReiziger *> out;
    for (const TReiziger &r : stop.reizigers)
        if (r.inuit == boarding)
            out.push_back(&r);
    return out;
}

long double straight(const TLocatie &a, const TLocatie &b)
{
    return distance(a.lat, a.lon, b.lat, b.lon, 1);
}

QString stopFields(const TLocatie &s)
{
    return QStringList{s.adres, numberText(double(s.lat)), numberText(double(s.lon)),
                       s.tijd_vanaf_controleren ? QStringLiteral("1") : QStringLiteral("0"),
                       s.tijd_vanaf.toString(QStringLiteral("yyyy-MM-dd hh:mm"))}
        .join(u';');
}

} // namespace

TRoute::TRoute(const QStringList &lines)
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

    // Greedy: the nearest stop where nobody alights who has not boarded yet.
    std::vector<const TReiziger *> onBoard;
    m_chain.push_back(std::move(b.begin));
    while (!b.list.empty()) {
        const TLocatie &current = *m_chain.back();
        for (const TReiziger *r : entries(current, true))
            onBoard.push_back(r);
        std::optional<size_t> best;
        long double bestKm = 0;
        for (size_t i = 0; i < b.list.size(); ++i) {
            const long double km = straight(current, *b.list[i]);
            if (CheckReizigers(onBoard, entries(*b.list[i], false)) && (!best || km < bestKm)) {
                best = i;
                bestKm = km;
            }
        }
        // Stops that wait for each other's travellers have no admissible successor: take the
        // nearest, so no stop is lost; norming such an order reports the wrong positions.
        if (!best)
            for (size_t i = 0; i < b.list.size(); ++i) {
                const long double km = straight(current, *b.list[i]);
                if (!best || km < bestKm) {
                    best = i;
                    bestKm = km;
                }
            }
        m_chain.push_back(std::move(b.list[*best]));
        b.list.erase(b.list.begin() + qsizetype(*best));
    }
    if (b.end) {
        m_chain.push_back(std::move(b.end));
        m_einde = true;
    }
    for (size_t i = 0; i + 1 < m_chain.size(); ++i)
        m_chain[i]->afstand_naar_volgend = straight(*m_chain[i], *m_chain[i + 1]);
}

void TRoute::OptimaliseerRoute()
{
    if (locaties <= 3)
        return;
    std::vector<const TReiziger *> B, U;
    size_t a = 0;
    while (a + 3 < m_chain.size()) {
        TLocatie &A = *m_chain[a], &Bs = *m_chain[a + 1], &C = *m_chain[a + 2], &D = *m_chain[a + 3];
        for (const TReiziger *r : entries(A, true))
            B.push_back(r);
        for (const TReiziger *r : entries(C, false))
            U.push_back(r);
        const long double bd = straight(Bs, D), ac = straight(A, C);
        if (A.afstand_naar_volgend + Bs.afstand_naar_volgend + C.afstand_naar_volgend
                > ac + Bs.afstand_naar_volgend + bd
            && CheckReizigers(B, U)) {
            std::swap(m_chain[a + 1], m_chain[a + 2]);
            for (size_t i = a; i < a + 3; ++i)
                m_chain[i]->afstand_naar_volgend = straight(*m_chain[i], *m_chain[i + 1]);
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

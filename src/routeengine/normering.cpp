// Norm times of a route in a decided order: driving legs, stop minutes, times and ridden km.
#include "services.h"
#include "stopbuilder.h"

#include <QHash>

namespace routeengine {

using detail::Fields;

namespace {

// The stop holding the lowest boarding or alighting number; a 0 never stays the best.
size_t GetVolgende(const std::vector<std::unique_ptr<TLocatie>> &list)
{
    size_t best = 0;
    int bestNumber = 0;
    for (size_t i = 0; i < list.size(); ++i)
        for (const TReiziger &r : list[i]->reizigers) {
            const int n = r.inuit ? r.van : r.naar;
            if (n < bestNumber || bestNumber == 0) {
                bestNumber = n;
                best = i;
            }
        }
    return best;
}

QString timeText(const QDateTime &t)
{
    return detail::stampText(t);
}

QString stopPlace(const TLocatie &s)
{
    return s.adres + u';' + coordinateText(double(s.lat)) + u';' + coordinateText(double(s.lon));
}

} // namespace

TNormering::TNormering(const QStringList &lines, const Options &options) : m_rules(options.rules)
{
    detail::StopBuilder b;
    bool first = true;
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        const QString name = eq < 0 ? line : line.left(eq);
        const Fields f(line, line.mid(eq + 1).split(u';'));
        if (name == QLatin1String("0") && first) {
            b.begin = f.stop(1);
            b.end = f.stop(7);
            first = false;
            continue;
        }
        first = false;
        TReiziger in{.ID = name, .van = f.integer(0), .naar = f.integer(6), .inuit = true,
                     .instap_minuten = f.integer(12), .aantal_lopers = f.integer(13), .aantal_rollers = f.integer(14)};
        b.placeBoarding(f.stop(1), in);
        ++aantal_instappen;
        TReiziger out = in;
        out.inuit = false;
        b.placeAlighting(f.stop(7), out);
        ++aantal_uitstappen;
    }
    met_kop = b.met_kop;
    if (!b.begin)
        throw RouteError(QStringLiteral("De route heeft geen in- of uitstappunten"));

    m_chain.push_back(std::move(b.begin));
    while (!b.list.empty()) {
        const size_t next = GetVolgende(b.list);
        m_chain.push_back(std::move(b.list[next]));
        b.list.erase(b.list.begin() + qsizetype(next));
    }
    if (b.end) {
        m_chain.push_back(std::move(b.end));
        m_einde = true;
    }
    for (size_t i = 0; i + 1 < m_chain.size(); ++i) {
        TLocatie &from = *m_chain[i];
        TAfstand leg(&from, m_chain[i + 1].get());
        from.afstand_naar_volgend = leg.afstand;
        if (m_rules == Rules::Generator && options.distances)
            leg.vulEchteAfstand(*options.distances);
        else
            leg.vulEchteAfstand(options.lookup, options.cor_afstand, options.cor_tijd);
        from.norm_afstand_naar_volgend = leg.norm_afstand;
        from.norm_reistijd_naar_volgend = leg.norm_reistijd;
        from.norm_onbekend = !leg.known;
        onbekende_trajecten += leg.known ? 0 : 1;
    }
}

void TNormering::berekenSegmenten(int m)
{
    totaal_norm_afstand = 0;
    totaal_norm_reistijd = 0;
    totaal_inuit_minuten = 0;
    QHash<QString, TReiziger *> onBoard;
    for (const auto &stop : m_chain) {
        stop->inuit_minuten = 0;
        for (TReiziger &r : stop->reizigers) {
            stop->inuit_minuten += (r.aantal_lopers + r.aantal_rollers) * r.instap_minuten;
            if (r.inuit) {
                if (onBoard.contains(r.ID))
                    throw RouteError(QStringLiteral("Rit %1 staat twee keer in de route").arg(r.ID));
                // Computed again on every call, so norming twice never counts a leg twice.
                r.norm_segment_KM = 0;
                r.norm_segment_reistijd = 0;
                onBoard.insert(r.ID, &r);
            } else {
                TReiziger *boarded = onBoard.take(r.ID);
                if (!boarded)
                    throw RouteError(QStringLiteral("Rit %1 stapt uit voordat hij is ingestapt").arg(r.ID));
                r.norm_segment_KM = boarded->norm_segment_KM;
                r.norm_segment_reistijd = boarded->norm_segment_reistijd;
            }
        }
        if (m != 0 && (m_rules == Rules::Generator ? stop->inuit_minuten > m : stop->inuit_minuten < m))
            stop->inuit_minuten = m;
        for (TReiziger *r : std::as_const(onBoard)) {
            r->norm_segment_KM += stop->norm_afstand_naar_volgend;
            r->norm_segment_reistijd += stop->norm_reistijd_naar_volgend;
        }
        totaal_norm_afstand += stop->norm_afstand_naar_volgend;
        totaal_norm_reistijd += stop->norm_reistijd_naar_volgend;
        totaal_inuit_minuten += stop->inuit_minuten;
    }
}

QString TNormering::GenerateNormering(int task, const QDateTime &TA, int m)
{
    berekenSegmenten(m);
    const TLocatie &begin = *m_chain.front();
    QDateTime S;
    switch (task) {
    case 1: S = TA.addSecs(-60LL * (totaal_norm_reistijd + totaal_inuit_minuten)); break;
    case 2: S = TA; break;
    case 3: S = TA.addSecs(-60LL * (begin.norm_reistijd_naar_volgend + begin.inuit_minuten)); break;
    default: S = zeroTime();
    }
    detail::Lines out;
    if (met_kop) {
        const bool single = begin.reizigers.size() == 1;
        out.add(QStringLiteral("0"), QStringList{QStringLiteral("1"), stopPlace(begin),
                                                 numberText(single ? begin.norm_afstand_naar_volgend : 0),
                                                 QString::number(single ? begin.norm_reistijd_naar_volgend : 0), timeText(S),
                                                 timeText(S.addSecs(60LL * begin.inuit_minuten))}
                                         .join(u';'));
    }
    QDateTime t = S;
    int lastNaar = 0;
    for (size_t i = 0; i < m_chain.size(); ++i) {
        const TLocatie &stop = *m_chain[i];
        if (task == 2 && stop.tijd_vanaf_controleren && stop.tijd_vanaf > t)
            t = stop.tijd_vanaf;
        const QString arrival = timeText(t), departure = timeText(t.addSecs(60LL * stop.inuit_minuten));
        for (size_t j = 0; j < stop.reizigers.size(); ++j) {
            const TReiziger &r = stop.reizigers[j];
            const bool lastEntry = j + 1 == stop.reizigers.size();
            const QString km = numberText(lastEntry ? stop.norm_afstand_naar_volgend : 0);
            const int minutes = lastEntry ? stop.norm_reistijd_naar_volgend : 0;
            if (r.inuit)
                out.add(r.ID, QStringList{QString::number(r.van), stopPlace(stop), km, QString::number(minutes),
                                          arrival, departure}
                                  .join(u';'));
            else
                out.extend(r.ID, QStringList{QString::number(r.naar), stopPlace(stop), km, QString::number(minutes),
                                             numberText(r.norm_segment_KM), QString::number(r.norm_segment_reistijd),
                                             arrival, departure}
                                     .join(u';'));
            lastNaar = r.naar;
        }
        if (i + 1 == m_chain.size() && met_kop)
            out.extend(QStringLiteral("0"), QStringList{QString::number(lastNaar + 1), stopPlace(stop),
                                                        QStringLiteral("0"), QStringLiteral("0"),
                                                        numberText(totaal_norm_afstand),
                                                        QString::number(totaal_norm_reistijd), arrival, departure}
                                                .join(u';'));
        if (task >= 1 && task <= 3)
            t = t.addSecs(60LL * (stop.norm_reistijd_naar_volgend + stop.inuit_minuten));
    }
    return out.text();
}

} // namespace routeengine

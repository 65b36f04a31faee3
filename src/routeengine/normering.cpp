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
        const TReiziger in{.ID = name, .van = f.integer(0), .naar = f.integer(6), .inuit = true,
                           .instap_minuten = f.integer(12), .aantal_lopers = f.integer(13), .aantal_rollers = f.integer(14)};
        std::unique_ptr<TLocatie> van = f.stop(1);
        placeTraveller(b, in, std::move(van), f.stop(7));
    }
    chainAndMeasure(b, options);
}

TNormering::TNormering(const std::vector<RouteLine> &lines, const Options &options) : m_rules(options.rules)
{
    detail::StopBuilder b;
    for (size_t i = 0; i < lines.size(); ++i) {
        const RouteLine &l = lines[i];
        if (l.id == QLatin1String("0") && i == 0) {
            b.begin = std::make_unique<TLocatie>(l.van);
            b.end = std::make_unique<TLocatie>(l.naar);
            continue;
        }
        std::unique_ptr<TLocatie> van = std::make_unique<TLocatie>(l.van);
        placeTraveller(b,
                       {.ID = l.id, .van = l.van_nr, .naar = l.naar_nr, .inuit = true, .instap_minuten = l.instap_minuten,
                        .aantal_lopers = l.aantal_lopers, .aantal_rollers = l.aantal_rollers},
                       std::move(van), std::make_unique<TLocatie>(l.naar));
    }
    chainAndMeasure(b, options);
}

void TNormering::placeTraveller(detail::StopBuilder &b, const TReiziger &in, std::unique_ptr<TLocatie> van,
                                std::unique_ptr<TLocatie> naar)
{
    b.placeBoarding(std::move(van), in);
    ++aantal_instappen;
    TReiziger out = in;
    out.inuit = false;
    b.placeAlighting(std::move(naar), out);
    ++aantal_uitstappen;
}

void TNormering::chainAndMeasure(detail::StopBuilder &b, const Options &options)
{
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

std::vector<NormLine> TNormering::normLines(int task, const QDateTime &TA, int m)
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
    detail::Lines<NormPart> out;
    if (met_kop) {
        const bool single = begin.reizigers.size() == 1;
        out.add(QStringLiteral("0"), {.number = 1, .stop = &begin, .km = single ? begin.norm_afstand_naar_volgend : 0,
                                      .minutes = single ? begin.norm_reistijd_naar_volgend : 0, .arrival = S,
                                      .departure = S.addSecs(60LL * begin.inuit_minuten)});
    }
    QDateTime t = S;
    int lastNaar = 0;
    for (size_t i = 0; i < m_chain.size(); ++i) {
        const TLocatie &stop = *m_chain[i];
        if (task == 2 && stop.tijd_vanaf_controleren && stop.tijd_vanaf > t)
            t = stop.tijd_vanaf;
        const QDateTime departure = t.addSecs(60LL * stop.inuit_minuten);
        for (size_t j = 0; j < stop.reizigers.size(); ++j) {
            const TReiziger &r = stop.reizigers[j];
            const bool lastEntry = j + 1 == stop.reizigers.size();
            const double km = lastEntry ? stop.norm_afstand_naar_volgend : 0;
            const int minutes = lastEntry ? stop.norm_reistijd_naar_volgend : 0;
            if (r.inuit)
                out.add(r.ID, {.number = r.van, .stop = &stop, .km = km, .minutes = minutes, .arrival = t,
                               .departure = departure});
            else
                out.extend(r.ID, {.number = r.naar, .stop = &stop, .km = km, .minutes = minutes, .ridden = true,
                                  .ridden_km = r.norm_segment_KM, .ridden_minutes = r.norm_segment_reistijd, .arrival = t,
                                  .departure = departure});
            lastNaar = r.naar;
        }
        if (i + 1 == m_chain.size() && met_kop)
            out.extend(QStringLiteral("0"), {.number = lastNaar + 1, .stop = &stop, .ridden = true,
                                             .ridden_km = totaal_norm_afstand, .ridden_minutes = totaal_norm_reistijd,
                                             .arrival = t, .departure = departure});
        if (task >= 1 && task <= 3)
            t = t.addSecs(60LL * (stop.norm_reistijd_naar_volgend + stop.inuit_minuten));
    }
    return std::move(out.lines);
}

QString TNormering::GenerateNormering(int task, const QDateTime &TA, int m)
{
    return answerText(normLines(task, TA, m));
}

namespace {

// The same instant on the same clock: written alike.
bool sameTime(const QDateTime &a, const QDateTime &b)
{
    return a.timeSpec() == b.timeSpec() && a.offsetFromUtc() == b.offsetFromUtc() && a == b;
}

} // namespace

QString answerText(const std::vector<NormLine> &lines)
{
    // A stop appears in the lines of all who board or alight there, mostly with the stop's own
    // arrival and departure: its place and times are written once.
    struct StopTexts {
        QString place;
        QDateTime arrival, departure;
        QString arrivalText, departureText;
    };
    QHash<const TLocatie *, StopTexts> known;
    QString out;
    for (const NormLine &l : lines) {
        out += l.name;
        out += u'=';
        for (qsizetype i = 0; i < l.parts.size(); ++i) {
            const NormPart &p = l.parts[i];
            auto it = known.find(p.stop);
            if (it == known.end())
                it = known.insert(p.stop, {stopPlace(*p.stop), {}, {}, {}, {}});
            StopTexts &stop = *it;
            if (stop.arrivalText.isNull() || !sameTime(stop.arrival, p.arrival)) {
                stop.arrival = p.arrival;
                stop.arrivalText = timeText(p.arrival);
            }
            if (stop.departureText.isNull() || !sameTime(stop.departure, p.departure)) {
                stop.departure = p.departure;
                stop.departureText = timeText(p.departure);
            }
            if (i > 0)
                out += u';';
            out += QString::number(p.number);
            out += u';';
            out += stop.place;
            out += u';';
            out += numberText(p.km);
            out += u';';
            out += QString::number(p.minutes);
            out += u';';
            if (p.ridden) {
                out += numberText(p.ridden_km);
                out += u';';
                out += QString::number(p.ridden_minutes);
                out += u';';
            }
            out += stop.arrivalText;
            out += u';';
            out += stop.departureText;
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

} // namespace routeengine

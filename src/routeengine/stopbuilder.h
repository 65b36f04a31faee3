#pragma once

#include "services.h"

namespace routeengine::detail {

QDateTime readTime(const QString &text);
// "yyyy-MM-dd hh:mm:ss", or without the seconds, as QDateTime::toString writes it; a route's
// answer holds a few of them per stop, and the format pattern costs more than the route.
QString stampText(const QDateTime &t, bool seconds = true);

// A position with the sine and cosine of its latitude worked out once, for the legs from it.
struct Position {
    Position(long double lat, long double lon);
    long double lat, lon, sinLat, cosLat;
};
long double distance(const Position &from, const Position &to, int unit);

// The fields of one input line, read with the errors the user sees.
class Fields {
public:
    Fields(const QString &line, const QStringList &fields) : m_line(line), m_fields(fields) {}
    QString at(int i) const;
    long double number(int i) const;
    int integer(int i) const;
    // A stop from five fields: address, latitude, longitude, time indicator, time.
    std::unique_ptr<TLocatie> stop(int first) const;

private:
    QString m_line;
    QStringList m_fields;
};

// Places boardings and alightings on stops, merging stops at the same position.
struct StopBuilder {
    std::unique_ptr<TLocatie> begin, end;
    std::vector<std::unique_ptr<TLocatie>> list;
    bool met_kop = true;

    bool contains(TLocatie &stop, const TReiziger &entry);
    void placeBoarding(std::unique_ptr<TLocatie> stop, const TReiziger &entry);
    void placeAlighting(std::unique_ptr<TLocatie> stop, const TReiziger &entry);
};

// Answer lines in order; a line is extended by the last line of its name.
template <typename Part>
struct Lines {
    std::vector<AnswerLine<Part>> lines;
    void add(const QString &name, const Part &part) { lines.push_back({name, {part}}); }
    void extend(const QString &name, const Part &part)
    {
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->name == name) {
                it->parts.append(part);
                return;
            }
        throw RouteError(QStringLiteral("Uitstap van %1 zonder instap").arg(name));
    }
};

} // namespace routeengine::detail

#pragma once

// The route engine: orders the stops of one route and computes its norm times. No widgets,
// no database: callers hand in route lines (as text or as records) and a driving-distance
// look-up, and store the answer (its text or its records).

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace routeengine {

// A route the engine cannot read or order; the text is meant for the user's message.
class RouteError : public std::runtime_error {
public:
    explicit RouteError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// The driving km and minutes of one leg between two positions; nullopt when the distance
// service had no answer.
struct DrivingLeg {
    double km = 0;
    int minutes = 0;
};
using DrivingLookup = std::function<std::optional<DrivingLeg>(double latFrom, double lonFrom, double latTo, double lonTo)>;

// The two rule sets of the engine. Dispatch and the base routes order every route, even one whose
// stops wait for each other, treat the stop minutes as a minimum and count an unmeasured leg as
// 0 km. The route generator refuses such an order, caps the stop minutes, and stops its run on a
// leg it cannot measure.
enum class Rules { Planning, Generator };

// A leg whose road distance nobody could tell; the generator's run stops on it.
class DistanceError : public RouteError {
public:
    using RouteError::RouteError;
};

// Road km and minutes between two positions, for the route generator.
class DistanceProvider {
public:
    virtual ~DistanceProvider() = default;
    // nullopt: no answer (service down, position unknown).
    virtual std::optional<DrivingLeg> leg(double latFrom, double lonFrom, double latTo, double lonTo) = 0;
};

// Remembers every answer of another provider by the exact positions, so a run that weighs the
// same leg again and again asks it once. Failures are not remembered.
class CachedDistances : public DistanceProvider {
public:
    explicit CachedDistances(DistanceProvider &inner) : m_inner(inner) {}
    std::optional<DrivingLeg> leg(double latFrom, double lonFrom, double latTo, double lonTo) override;
    int lookups() const { return m_lookups; } // questions that reached the inner provider

private:
    DistanceProvider &m_inner;
    std::map<std::array<double, 4>, DrivingLeg> m_known;
    int m_lookups = 0;
};

// Asks the providers in order; the first positive distance wins.
class FirstAnswer : public DistanceProvider {
public:
    explicit FirstAnswer(std::vector<DistanceProvider *> providers) : m_providers(std::move(providers)) {}
    std::optional<DrivingLeg> leg(double latFrom, double lonFrom, double latTo, double lonTo) override;

private:
    std::vector<DistanceProvider *> m_providers;
};

// The road distance of a leg under the generator's rules: the provider's answer when positive,
// 0 between equal positions, otherwise DistanceError naming both addresses.
DrivingLeg roadLeg(DistanceProvider &provider, const QString &fromName, double latFrom, double lonFrom,
                   const QString &toName, double latTo, double lonTo);

// The text between the first <tag> and the first </tag> of an XML text; empty when one is missing.
QString ReadXMLTag(const QString &xml, const QString &tag);
// The answer of a distance-matrix service in XML: metres and seconds of the first element, nullopt
// when the status is not OK.
std::optional<DrivingLeg> readDistanceMatrix(const QString &xml);
// Path and query of a distance-matrix request between two positions.
QString distanceMatrixQuery(double latFrom, double lonFrom, double latTo, double lonTo);
// The fast estimate: the straight line times a detour factor, driven at a fixed speed.
class EstimatedDistances : public DistanceProvider {
public:
    explicit EstimatedDistances(double detour = 1.3, double kmPerHour = 45) : m_detour(detour), m_speed(kmPerHour) {}
    std::optional<DrivingLeg> leg(double latFrom, double lonFrom, double latTo, double lonTo) override;

private:
    double m_detour, m_speed;
};

// The web distance-matrix service at a base address (a setting): one GET per leg, each after a
// pause of 200 ms (the first one too), so a long run does not flood the public service. Two
// equal positions are never asked: nothing lies between them, 0 km and 0 minutes.
class DistanceMatrixService : public DistanceProvider {
public:
    // Waits the given milliseconds; the program's own keeps the windows painting meanwhile.
    using Pause = std::function<void(int ms)>;
    explicit DistanceMatrixService(QString baseUrl, Pause pause = {});
    std::optional<DrivingLeg> leg(double latFrom, double lonFrom, double latTo, double lonTo) override;

private:
    QString m_baseUrl;
    Pause m_pause;
};

// Coordinates written so that reading them back gives the very same number.
QString coordinateText(double value);

// Day 0 of stored date-times; a stop without an earliest time carries it.
QDateTime zeroTime();
// Straight-line distance; unit 1 km, 2 nautical miles, otherwise statute miles.
long double distance(long double lat1, long double lon1, long double lat2, long double lon2, int unit);
// Number text as the route lines carry it: general format, 15 significant digits.
QString numberText(double value);
// The value numberText's text reads back as: the number to 15 significant digits. `ok` is false
// (and the value 0) where that text is no number.
double lineNumber(double value, bool *ok = nullptr);
// A time as the answer lines carry it: "yyyy-MM-dd hh:mm:ss".
QString timeText(const QDateTime &t);

// A stop of a route line: address, position and, when `timed`, the earliest time there.
struct StopEntry {
    QString adres;
    double lat = 0;
    double lon = 0;
    bool timed = false;
    QDateTime tijd;
};

// One route line as the engine reads it: the traveller `id` with his boarding and alighting
// stops and figures. A first line "0" is the route's head (its begin and end stop); to the stop
// order, "-1" is the driver's approach and "-2" his return. The numbers `van_nr` and `naar_nr`
// are the norm times' only. Positions count as the line's text carries them (lineNumber).
struct RouteLine {
    QString id;
    StopEntry van, naar;
    int van_nr = 0;
    int naar_nr = 0;
    int instap_minuten = 0;
    int aantal_lopers = 0;
    int aantal_rollers = 0;
};

// One traveller at one stop: his boarding or his alighting.
struct TReiziger {
    QString ID;
    int van = 0;
    int naar = 0;
    bool inuit = true;
    int instap_minuten = 0;
    int aantal_lopers = 0;
    int aantal_rollers = 0;
    double norm_segment_KM = 0;
    int norm_segment_reistijd = 0;
};

// One stop of a route.
struct TLocatie {
    TLocatie(const QString &adres, long double lat, long double lon, const QString &indicatie, const QString &tijd);
    explicit TLocatie(const StopEntry &entry);

    std::vector<TReiziger> reizigers;
    QString adres;
    long double lat = 0;
    long double lon = 0;
    bool tijd_vanaf_controleren = false;
    QDateTime tijd_vanaf;
    long double afstand_naar_volgend = 0;
    double norm_afstand_naar_volgend = 0;
    int norm_reistijd_naar_volgend = 0;
    bool norm_onbekend = false;  // the distance service had no answer for the leg to the next stop
    int aantal_instappen = 0;
    int aantal_uitstappen = 0;
    int inuit_minuten = 0;

    void AddReiziger(const TReiziger &entry);
    QString GetLatLong() const;
    int boardingMinutes() const; // minutes of the first entry, for result lines
};

// A leg between two stops (straight-line km; driving km and minutes when looked up).
struct TAfstand {
    TAfstand(const TLocatie *van, const TLocatie *naar);
    const TLocatie *van = nullptr;
    const TLocatie *naar = nullptr;
    long double afstand = 0;
    double norm_afstand = 0;
    int norm_reistijd = 0;
    bool known = false;
    // Fills the driving values; corrections in percent (10 and 110 both mean +10 %, 0 or less none).
    void vulEchteAfstand(const DrivingLookup &lookup, double cor_afstand = 0, double cor_tijd = 0);
    // The generator's road distance (roadLeg); throws DistanceError.
    void vulEchteAfstand(DistanceProvider &provider);
};

bool CheckReizigers(const std::vector<const TReiziger *> &reizigers, const std::vector<const TReiziger *> &uitstappers);

namespace detail { class Legs; struct StopBuilder; }

// A part of an answer line of the stop order: the stop numbered `number`, and where the
// traveller alights his minutes, walkers and wheelchairs.
struct OrderPart {
    int number = 0;
    const TLocatie *stop = nullptr;
    bool figures = false;
    int instap_minuten = 0;
    int aantal_lopers = 0;
    int aantal_rollers = 0;
};

// A part of an answer line of the norm times: the stop numbered `number`, the driving km and
// minutes from it to the next stop, and where the traveller alights what he rode since boarding.
struct NormPart {
    int number = 0;
    const TLocatie *stop = nullptr;
    double km = 0;
    int minutes = 0;
    bool ridden = false;
    double ridden_km = 0;
    int ridden_minutes = 0;
    QDateTime arrival, departure;
};

// An answer line "name=part;part...": the boarding, then the alighting of the traveller (or of
// "0" the head, "-1" the approach, "-2" the return). Its stops belong to the engine that made it.
template <typename Part>
struct AnswerLine {
    QString name;
    QVarLengthArray<Part, 2> parts;
};
using OrderLine = AnswerLine<OrderPart>;
using NormLine = AnswerLine<NormPart>;
// The answers' text, a line "name=fields" each, ended by "\r\n".
QString answerText(const std::vector<OrderLine> &lines);
QString answerText(const std::vector<NormLine> &lines);

// The stop order of one route, from lines "ID;pickup(5 fields);drop-off(5 fields);minutes;walkers;wheelchairs",
// optionally a first head line "0;...", an approach "-1;..." and a return "-2;..." line.
class TRoute {
public:
    explicit TRoute(const QStringList &lines, Rules rules = Rules::Planning);
    explicit TRoute(const std::vector<RouteLine> &lines, Rules rules = Rules::Planning);
    ~TRoute();
    TRoute(TRoute &&) noexcept;
    TRoute &operator=(TRoute &&) noexcept;
    void OptimaliseerRoute();
    // The answer: per traveller his boarding and alighting number and stop (orderLines), or its text.
    std::vector<OrderLine> orderLines() const;
    QString GenerateVanNaar() const;

    // The chain from the begin to the end stop.
    const std::vector<std::unique_ptr<TLocatie>> &chain() const { return m_chain; }
    bool met_kop = true;
    int locaties = 0;

private:
    void order(detail::StopBuilder &b, Rules rules);

    std::vector<std::unique_ptr<TLocatie>> m_chain;
    std::unique_ptr<TLocatie> m_aanrijVan, m_aanrijNaar, m_afrijVan, m_afrijNaar;
    bool m_einde = false; // the chain's last stop is the head's end stop
    std::unique_ptr<detail::Legs> m_legs;   // the straight-line legs between the chain's stops
};

// The norm times of a route whose order is decided: lines "ID=van;pickup(5);naar;drop-off(5);minutes;walkers;wheelchairs".
class TNormering {
public:
    struct Options {
        DrivingLookup lookup;
        double cor_afstand = 0;
        double cor_tijd = 0;
        Rules rules = Rules::Planning;
        DistanceProvider *distances = nullptr; // the generator's road distances
    };
    TNormering(const QStringList &lines, const Options &options);
    TNormering(const std::vector<RouteLine> &lines, const Options &options);

    // Task 1: TA is the end of the route; 2: TA is the arrival at the begin; 3: TA is the arrival
    // at the stop after the begin. Throws RouteError for a drop-off before its pickup. The stop
    // minutes max_min_inuit are a minimum under the planning rules, a cap under the generator's.
    // The answer per traveller (normLines), or its text.
    std::vector<NormLine> normLines(int task, const QDateTime &TA, int max_min_inuit);
    QString GenerateNormering(int task, const QDateTime &TA, int max_min_inuit);
    void berekenSegmenten(int max_min_inuit);

    const std::vector<std::unique_ptr<TLocatie>> &chain() const { return m_chain; }
    bool met_kop = true;
    double totaal_norm_afstand = 0;
    int totaal_norm_reistijd = 0;
    int totaal_inuit_minuten = 0;
    int aantal_instappen = 0;
    int aantal_uitstappen = 0;
    // Legs the distance service could not measure: counted as 0, never as a negative distance.
    int onbekende_trajecten = 0;

private:
    void placeTraveller(detail::StopBuilder &b, const TReiziger &in, std::unique_ptr<TLocatie> van,
                        std::unique_ptr<TLocatie> naar);
    void chainAndMeasure(detail::StopBuilder &b, const Options &options);

    std::vector<std::unique_ptr<TLocatie>> m_chain;
    bool m_einde = false;
    Rules m_rules = Rules::Planning;
};

// Splits "name=value" result lines into their name and the value's fields.
struct ResultLine {
    QString name;
    QStringList fields; // fields[0] is the number after "="
};
std::vector<ResultLine> readResultLines(const QString &text);

} // namespace routeengine

// Distributing transport movements over vehicles (the route generator).
#include "distribution.h"

#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QDomElement;

namespace webservices {

// Client of the route planner service (port type PlannerRittenSoap, service
// "PlannerRitten", document/literal). Optional members are written only when set, as
// the service expects; numbers and enumerations are always written.

enum class PlanMode { Cheapest, Fastest, Shortest };
enum class RouteDescriptionStyle { None, Brief, Long };
enum class ConstraintType { UseBefore, UseAfter, FixedStart, FixedDest, RoundTrip };
enum class EnumBasicRoadType {
    bs_Autosnelweg,
    bs_Autoweg,
    bs_Hoofdweg,
    bs_Verbindingsweg,
    bs_Doorgaandeweg,
    bs_Localeweg,
    bs_onverhardeweg,
    bs_Woonerf,
    bs_StedelijkgebiedPerc,
    bs_EnkelerijbaanPerc,
    bs_Veerboot,
    bs_30kmzone
};

struct SpeedElement {
    EnumBasicRoadType RoadType = EnumBasicRoadType::bs_Autosnelweg;
    int SpeedOrPerc = 0;
};

struct Coordinate {
    int X = 0;
    int Y = 0;
};

struct Wgs84Coordinate {
    double Longitude = 0;
    double Latitude = 0;
};

struct Location {
    int PostcodeCode = 0;
    int MuniCode = 0;
    int PlaceCode = 0;
    int StreetCode = 0;
    std::optional<QString> Country;
    int CountryCode = 0;
    std::optional<QString> Municipality;
    std::optional<QString> City;
    std::optional<QString> Street;
    std::optional<QString> HouseNumber;
    std::optional<QString> Postcode;
    std::optional<Coordinate> Coord;
    int Score = 0;
};

struct DescriptionElement {
    std::optional<QString> Advice;
    int Distance = 0;
    int Time = 0;
};

struct Route {
    int Distance = 0;
    int Time = 0;
    std::optional<Location> StartLocation;
    std::optional<Location> DestinationLocation;
    std::optional<QList<DescriptionElement>> RouteDescription;
    std::optional<QString> error;

    // Takes over the description elements of another route (a partial of a result).
    void SetRouteDescription(const Route &partial);
};

struct PlanConstraint {
    ConstraintType CType = ConstraintType::UseBefore;
    std::optional<QList<int>> Indexes;
};

struct RitPlannerResult {
    int Distance = 0; // metres
    int Time = 0;     // hundredths of a minute
    std::optional<QList<int>> Order;
    std::optional<QList<Route>> Partials;
    std::optional<QString> error;
};

// What one operation gave: the result, or why there is none (transport error, SOAP
// fault, unreadable answer) in `failure`.
struct PlannerCall {
    bool ok = false;
    QString failure;
    RitPlannerResult result;
};

class PlannerRittenSoap {
public:
    PlannerRittenSoap(QString endpoint, QString ns, int timeoutMs = 30000);

    const QString &endpoint() const { return m_endpoint; }
    const QString &targetNamespace() const { return m_ns; }

    PlannerCall PlanPC(const QList<QString> &vPostalcodes, PlanMode vPlanMode,
                       RouteDescriptionStyle vRouteStyle, bool vOptimise,
                       const QList<SpeedElement> &vSpeeds) const;
    PlannerCall PlanPC1(const QList<QString> &vPostalcodes, PlanMode vPlanMode,
                        RouteDescriptionStyle vRouteStyle, const QList<PlanConstraint> &vConstraints,
                        const QList<SpeedElement> &vSpeeds) const;
    PlannerCall PlanWgs(const QList<Wgs84Coordinate> &vWgsCoords, PlanMode vPlanMode,
                        RouteDescriptionStyle vRouteStyle, bool vOptimise,
                        const QList<SpeedElement> &vSpeeds) const;
    PlannerCall PlanWgs1(const QList<Wgs84Coordinate> &vWgsCoords, PlanMode vPlanMode,
                         RouteDescriptionStyle vRouteStyle, const QList<PlanConstraint> &vConstraints,
                         const QList<SpeedElement> &vSpeeds) const;

private:
    QString m_endpoint;
    QString m_ns;
    int m_timeoutMs;
};

// The namespace of the planner's types when no WSDL tells otherwise.
extern const QString kPlannerNamespace;

// The port for an address. With UseWSDL the address is the WSDL location: the port's
// address and namespace are read from it. An empty address gives no port (the
// demonstration address of the partner is not built in). `failure` says why.
std::unique_ptr<PlannerRittenSoap> GetPlannerRittenSoap(bool UseWSDL, const QString &Addr,
                                                        QString *failure = nullptr, int timeoutMs = 30000);

// Reads a RitPlannerResult element (the PlanXxxResult child of the answer).
RitPlannerResult readRitPlannerResult(const QDomElement &element);

} // namespace webservices

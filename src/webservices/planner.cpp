#include "planner.h"

#include "contracts.h"

#include <platform/soap.h>

#include <QDomElement>

namespace webservices {

namespace soap = platform::soap;

const QString kPlannerNamespace = QString::fromUtf8(contracts::contract(QStringLiteral("planner"))->ns);

namespace {

namespace soap = platform::soap;

const char *const kPlanModes[] = {"Cheapest", "Fastest", "Shortest"};
const char *const kStyles[] = {"None", "Brief", "Long"};
const char *const kConstraints[] = {"UseBefore", "UseAfter", "FixedStart", "FixedDest", "RoundTrip"};
const char *const kRoadTypes[] = {"bs_Autosnelweg",       "bs_Autoweg",       "bs_Hoofdweg",
                                  "bs_Verbindingsweg",    "bs_Doorgaandeweg", "bs_Localeweg",
                                  "bs_onverhardeweg",     "bs_Woonerf",       "bs_StedelijkgebiedPerc",
                                  "bs_EnkelerijbaanPerc", "bs_Veerboot",      "bs_30kmzone"};

const soap::ContractDesc &planner()
{
    const soap::ContractDesc *c = contracts::contract(QStringLiteral("planner"));
    Q_ASSERT(c);
    return *c;
}

soap::ObjectPtr make(const char *type)
{
    return soap::Object::make(*planner().type(QString::fromLatin1(type)));
}

soap::Value strings(const QList<QString> &values)
{
    std::vector<soap::Value> items(values.begin(), values.end());
    return soap::Value::list(std::move(items));
}

soap::Value speeds(const QList<SpeedElement> &values)
{
    std::vector<soap::Value> items;
    for (const SpeedElement &s : values) {
        const soap::ObjectPtr o = make("SpeedElement");
        o->set(QStringLiteral("RoadType"), kRoadTypes[int(s.RoadType)]);
        o->set(QStringLiteral("SpeedOrPerc"), s.SpeedOrPerc);
        items.push_back(o);
    }
    return soap::Value::list(std::move(items));
}

soap::Value constraints(const QList<PlanConstraint> &values)
{
    std::vector<soap::Value> items;
    for (const PlanConstraint &c : values) {
        const soap::ObjectPtr o = make("PlanConstraint");
        o->set(QStringLiteral("CType"), kConstraints[int(c.CType)]);
        if (c.Indexes) {
            std::vector<soap::Value> indexes(c.Indexes->begin(), c.Indexes->end());
            o->set(QStringLiteral("Indexes"), soap::Value::list(std::move(indexes)));
        }
        items.push_back(o);
    }
    return soap::Value::list(std::move(items));
}

soap::Value coords(const QList<Wgs84Coordinate> &values)
{
    std::vector<soap::Value> items;
    for (const Wgs84Coordinate &c : values) {
        const soap::ObjectPtr o = make("Wgs84Coordinate");
        o->set(QStringLiteral("Longitude"), c.Longitude);
        o->set(QStringLiteral("Latitude"), c.Latitude);
        items.push_back(o);
    }
    return soap::Value::list(std::move(items));
}

std::optional<QString> optionalText(const soap::Object &o, const QString &name)
{
    if (!o.isSpecified(name))
        return std::nullopt;
    return o.text(name);
}

int intOf(const soap::Object &o, const QString &name)
{
    return int(o.integer(name));
}

Location readLocation(const soap::Object &e)
{
    Location l;
    l.PostcodeCode = intOf(e, QStringLiteral("PostcodeCode"));
    l.MuniCode = intOf(e, QStringLiteral("MuniCode"));
    l.PlaceCode = intOf(e, QStringLiteral("PlaceCode"));
    l.StreetCode = intOf(e, QStringLiteral("StreetCode"));
    l.Country = optionalText(e, QStringLiteral("Country"));
    l.CountryCode = intOf(e, QStringLiteral("CountryCode"));
    l.Municipality = optionalText(e, QStringLiteral("Municipality"));
    l.City = optionalText(e, QStringLiteral("City"));
    l.Street = optionalText(e, QStringLiteral("Street"));
    l.HouseNumber = optionalText(e, QStringLiteral("HouseNumber"));
    l.Postcode = optionalText(e, QStringLiteral("Postcode"));
    if (const soap::ObjectPtr c = e.object(QStringLiteral("Coord")))
        l.Coord = Coordinate{intOf(*c, QStringLiteral("X")), intOf(*c, QStringLiteral("Y"))};
    l.Score = intOf(e, QStringLiteral("Score"));
    return l;
}

Route readRoute(const soap::Object &e)
{
    Route r;
    r.Distance = intOf(e, QStringLiteral("Distance"));
    r.Time = intOf(e, QStringLiteral("Time"));
    if (const soap::ObjectPtr start = e.object(QStringLiteral("StartLocation")))
        r.StartLocation = readLocation(*start);
    if (const soap::ObjectPtr dest = e.object(QStringLiteral("DestinationLocation")))
        r.DestinationLocation = readLocation(*dest);
    if (e.isSpecified(QStringLiteral("RouteDescription"))) {
        QList<DescriptionElement> lines;
        for (const soap::Value &d : e.items(QStringLiteral("RouteDescription")))
            if (d.object)
                lines.append({optionalText(*d.object, QStringLiteral("Advice")), intOf(*d.object, QStringLiteral("Distance")),
                              intOf(*d.object, QStringLiteral("Time"))});
        r.RouteDescription = lines;
    }
    r.error = optionalText(e, QStringLiteral("error"));
    return r;
}

RitPlannerResult readResult(const soap::Object &e)
{
    RitPlannerResult r;
    r.Distance = intOf(e, QStringLiteral("Distance"));
    r.Time = intOf(e, QStringLiteral("Time"));
    if (e.isSpecified(QStringLiteral("Order"))) {
        QList<int> o;
        for (const soap::Value &i : e.items(QStringLiteral("Order")))
            o.append(int(i.scalar.toLongLong()));
        r.Order = o;
    }
    if (e.isSpecified(QStringLiteral("Partials"))) {
        QList<Route> routes;
        for (const soap::Value &route : e.items(QStringLiteral("Partials")))
            if (route.object)
                routes.append(readRoute(*route.object));
        r.Partials = routes;
    }
    r.error = optionalText(e, QStringLiteral("error"));
    return r;
}

// A port bound through the service description speaks the namespace that description names.
PlannerCall invoke(const QString &endpoint, const QString &ns, int timeoutMs, const QString &operation,
                   const soap::Object &request)
{
    PlannerCall out;
    const soap::CallResult r = soap::invoke(planner(), operation, request, {}, {endpoint, ns, timeoutMs});
    if (!r) {
        out.failure = r.error;
        return out;
    }
    const soap::ObjectPtr result = r.answer->object(operation + QStringLiteral("Result"));
    if (!result) {
        out.failure = QStringLiteral("Onverwacht antwoord van de routeplanner");
        return out;
    }
    out.ok = true;
    out.result = readResult(*result);
    return out;
}

soap::ObjectPtr request(const char *operation, const soap::Value &places, PlanMode mode, RouteDescriptionStyle style,
                        const QList<SpeedElement> &vSpeeds)
{
    const soap::ObjectPtr o = soap::newRequest(planner(), QString::fromLatin1(operation));
    const bool wgs = QByteArray(operation).startsWith("PlanWgs");
    o->set(wgs ? QStringLiteral("vWgsCoords") : QStringLiteral("vPostalcodes"), places);
    o->set(QStringLiteral("vPlanMode"), kPlanModes[int(mode)]);
    o->set(QStringLiteral("vRouteStyle"), kStyles[int(style)]);
    o->set(QStringLiteral("vSpeeds"), speeds(vSpeeds));
    return o;
}

} // namespace

void Route::SetRouteDescription(const Route &partial)
{
    RouteDescription = partial.RouteDescription.value_or(QList<DescriptionElement>());
}

RitPlannerResult readRitPlannerResult(const QDomElement &e)
{
    return readResult(*soap::readObject(planner(), *planner().type(QStringLiteral("RitPlannerResult")), e));
}

PlannerRittenSoap::PlannerRittenSoap(QString endpoint, QString ns, int timeoutMs)
    : m_endpoint(std::move(endpoint)), m_ns(std::move(ns)), m_timeoutMs(timeoutMs)
{
}

PlannerCall PlannerRittenSoap::PlanPC(const QList<QString> &vPostalcodes, PlanMode vPlanMode,
                                      RouteDescriptionStyle vRouteStyle, bool vOptimise,
                                      const QList<SpeedElement> &vSpeeds) const
{
    const soap::ObjectPtr in = request("PlanPC", strings(vPostalcodes), vPlanMode, vRouteStyle, vSpeeds);
    in->set(QStringLiteral("vOptimise"), vOptimise);
    return invoke(m_endpoint, m_ns, m_timeoutMs, QStringLiteral("PlanPC"), *in);
}

PlannerCall PlannerRittenSoap::PlanPC1(const QList<QString> &vPostalcodes, PlanMode vPlanMode,
                                       RouteDescriptionStyle vRouteStyle,
                                       const QList<PlanConstraint> &vConstraints,
                                       const QList<SpeedElement> &vSpeeds) const
{
    const soap::ObjectPtr in = request("PlanPC1", strings(vPostalcodes), vPlanMode, vRouteStyle, vSpeeds);
    in->set(QStringLiteral("vConstraints"), constraints(vConstraints));
    return invoke(m_endpoint, m_ns, m_timeoutMs, QStringLiteral("PlanPC1"), *in);
}

PlannerCall PlannerRittenSoap::PlanWgs(const QList<Wgs84Coordinate> &vWgsCoords, PlanMode vPlanMode,
                                       RouteDescriptionStyle vRouteStyle, bool vOptimise,
                                       const QList<SpeedElement> &vSpeeds) const
{
    const soap::ObjectPtr in = request("PlanWgs", coords(vWgsCoords), vPlanMode, vRouteStyle, vSpeeds);
    in->set(QStringLiteral("vOptimise"), vOptimise);
    return invoke(m_endpoint, m_ns, m_timeoutMs, QStringLiteral("PlanWgs"), *in);
}

PlannerCall PlannerRittenSoap::PlanWgs1(const QList<Wgs84Coordinate> &vWgsCoords, PlanMode vPlanMode,
                                        RouteDescriptionStyle vRouteStyle,
                                        const QList<PlanConstraint> &vConstraints,
                                        const QList<SpeedElement> &vSpeeds) const
{
    const soap::ObjectPtr in = request("PlanWgs1", coords(vWgsCoords), vPlanMode, vRouteStyle, vSpeeds);
    in->set(QStringLiteral("vConstraints"), constraints(vConstraints));
    return invoke(m_endpoint, m_ns, m_timeoutMs, QStringLiteral("PlanWgs1"), *in);
}

std::unique_ptr<PlannerRittenSoap> GetPlannerRittenSoap(bool UseWSDL, const QString &Addr, QString *failure,
                                                        int timeoutMs)
{
    auto fail = [&](const QString &why) {
        if (failure)
            *failure = why;
        return std::unique_ptr<PlannerRittenSoap>();
    };
    if (Addr.trimmed().isEmpty())
        return fail(QStringLiteral("Geen adres van de routeplanner ingesteld"));
    if (!UseWSDL)
        return std::make_unique<PlannerRittenSoap>(Addr.trimmed(), kPlannerNamespace, timeoutMs);
    const soap::WsdlPort port = soap::readWsdlPort(Addr.trimmed(), QStringLiteral("PlannerRitten"),
                                                   QStringLiteral("PlannerRittenSoap"), timeoutMs);
    if (!port.error.isEmpty())
        return fail(QStringLiteral("Routeplanner niet bereikbaar: %1").arg(port.error));
    return std::make_unique<PlannerRittenSoap>(
        port.address, port.targetNamespace.isEmpty() ? kPlannerNamespace : port.targetNamespace, timeoutMs);
}

} // namespace webservices

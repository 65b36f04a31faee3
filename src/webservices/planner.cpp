#include "planner.h"

#include <platform/soap.h>

#include <QDomElement>
#include <QXmlStreamWriter>

namespace webservices {

const QString kPlannerNamespace = QStringLiteral("http://travelplanner.deviz.example/PlannerRitten");

namespace {

namespace soap = platform::soap;

const char *const kPlanModes[] = {"Cheapest", "Fastest", "Shortest"};
const char *const kStyles[] = {"None", "Brief", "Long"};
const char *const kConstraints[] = {"UseBefore", "UseAfter", "FixedStart", "FixedDest", "RoundTrip"};
const char *const kRoadTypes[] = {"bs_Autosnelweg",       "bs_Autoweg",       "bs_Hoofdweg",
                                  "bs_Verbindingsweg",    "bs_Doorgaandeweg", "bs_Localeweg",
                                  "bs_onverhardeweg",     "bs_Woonerf",       "bs_StedelijkgebiedPerc",
                                  "bs_EnkelerijbaanPerc", "bs_Veerboot",      "bs_30kmzone"};

struct Writer {
    QXmlStreamWriter &w;
    const QString &ns;

    void text(const QString &name, const QString &value) { w.writeTextElement(ns, name, value); }
    void number(const QString &name, qint64 value) { text(name, QString::number(value)); }
    void real(const QString &name, double value) { text(name, QString::number(value, 'g', 17)); }
    void boolean(const QString &name, bool value)
    {
        text(name, value ? QStringLiteral("true") : QStringLiteral("false"));
    }

    void strings(const QString &name, const QList<QString> &values)
    {
        w.writeStartElement(ns, name);
        for (const QString &v : values)
            text(QStringLiteral("string"), v);
        w.writeEndElement();
    }
    void speeds(const QList<SpeedElement> &values)
    {
        w.writeStartElement(ns, QStringLiteral("vSpeeds"));
        for (const SpeedElement &s : values) {
            w.writeStartElement(ns, QStringLiteral("SpeedElement"));
            text(QStringLiteral("RoadType"), QLatin1String(kRoadTypes[int(s.RoadType)]));
            number(QStringLiteral("SpeedOrPerc"), s.SpeedOrPerc);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    void constraints(const QList<PlanConstraint> &values)
    {
        w.writeStartElement(ns, QStringLiteral("vConstraints"));
        for (const PlanConstraint &c : values) {
            w.writeStartElement(ns, QStringLiteral("PlanConstraint"));
            text(QStringLiteral("CType"), QLatin1String(kConstraints[int(c.CType)]));
            if (c.Indexes) {
                w.writeStartElement(ns, QStringLiteral("Indexes"));
                for (int i : *c.Indexes)
                    number(QStringLiteral("int"), i);
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    void coords(const QList<Wgs84Coordinate> &values)
    {
        w.writeStartElement(ns, QStringLiteral("vWgsCoords"));
        for (const Wgs84Coordinate &c : values) {
            w.writeStartElement(ns, QStringLiteral("Wgs84Coordinate"));
            real(QStringLiteral("Longitude"), c.Longitude);
            real(QStringLiteral("Latitude"), c.Latitude);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    void modes(PlanMode mode, RouteDescriptionStyle style)
    {
        text(QStringLiteral("vPlanMode"), QLatin1String(kPlanModes[int(mode)]));
        text(QStringLiteral("vRouteStyle"), QLatin1String(kStyles[int(style)]));
    }
};

std::optional<QString> optionalText(const QDomElement &parent, const QString &name)
{
    const QDomElement e = soap::child(parent, name);
    if (e.isNull())
        return std::nullopt;
    return e.text();
}

int intOf(const QDomElement &parent, const QString &name)
{
    return int(soap::childInt(parent, name, 0));
}

Location readLocation(const QDomElement &e)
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
    const QDomElement c = soap::child(e, QStringLiteral("Coord"));
    if (!c.isNull())
        l.Coord = Coordinate{intOf(c, QStringLiteral("X")), intOf(c, QStringLiteral("Y"))};
    l.Score = intOf(e, QStringLiteral("Score"));
    return l;
}

Route readRoute(const QDomElement &e)
{
    Route r;
    r.Distance = intOf(e, QStringLiteral("Distance"));
    r.Time = intOf(e, QStringLiteral("Time"));
    const QDomElement start = soap::child(e, QStringLiteral("StartLocation"));
    if (!start.isNull())
        r.StartLocation = readLocation(start);
    const QDomElement dest = soap::child(e, QStringLiteral("DestinationLocation"));
    if (!dest.isNull())
        r.DestinationLocation = readLocation(dest);
    const QDomElement desc = soap::child(e, QStringLiteral("RouteDescription"));
    if (!desc.isNull()) {
        QList<DescriptionElement> lines;
        for (const QDomElement &d : soap::children(desc, QStringLiteral("DescriptionElement")))
            lines.append({optionalText(d, QStringLiteral("Advice")), intOf(d, QStringLiteral("Distance")),
                          intOf(d, QStringLiteral("Time"))});
        r.RouteDescription = lines;
    }
    r.error = optionalText(e, QStringLiteral("error"));
    return r;
}

PlannerCall invoke(const QString &endpoint, const QString &ns, int timeoutMs, const QString &operation,
                   const std::function<void(Writer &)> &arguments)
{
    PlannerCall out;
    const QByteArray env = soap::envelope(ns, operation, [&](QXmlStreamWriter &w) {
        Writer writer{w, ns};
        arguments(writer);
    });
    const soap::Response r = soap::call(endpoint, ns + QLatin1Char('/') + operation, env, timeoutMs);
    if (!r.ok) {
        out.failure = r.error;
        return out;
    }
    const QDomElement result = soap::child(r.answer, operation + QStringLiteral("Result"));
    if (r.answer.localName() != operation + QStringLiteral("Response") || result.isNull()) {
        out.failure = QStringLiteral("Onverwacht antwoord van de routeplanner");
        return out;
    }
    out.ok = true;
    out.result = readRitPlannerResult(result);
    return out;
}

} // namespace

void Route::SetRouteDescription(const Route &partial)
{
    RouteDescription = partial.RouteDescription.value_or(QList<DescriptionElement>());
}

RitPlannerResult readRitPlannerResult(const QDomElement &e)
{
    RitPlannerResult r;
    r.Distance = intOf(e, QStringLiteral("Distance"));
    r.Time = intOf(e, QStringLiteral("Time"));
    const QDomElement order = soap::child(e, QStringLiteral("Order"));
    if (!order.isNull()) {
        QList<int> o;
        for (const QDomElement &i : soap::children(order, QStringLiteral("int")))
            o.append(i.text().toInt());
        r.Order = o;
    }
    const QDomElement partials = soap::child(e, QStringLiteral("Partials"));
    if (!partials.isNull()) {
        QList<Route> routes;
        for (const QDomElement &route : soap::children(partials, QStringLiteral("Route")))
            routes.append(readRoute(route));
        r.Partials = routes;
    }
    r.error = optionalText(e, QStringLiteral("error"));
    return r;
}

PlannerRittenSoap::PlannerRittenSoap(QString endpoint, QString ns, int timeoutMs)
    : m_endpoint(std::move(endpoint)), m_ns(std::move(ns)), m_timeoutMs(timeoutMs)
{
}

PlannerCall PlannerRittenSoap::PlanPC(const QList<QString> &vPostalcodes, PlanMode vPlanMode,
                                      RouteDescriptionStyle vRouteStyle, bool vOptimise,
                                      const QList<SpeedElement> &vSpeeds) const
{
    return invoke(m_endpoint, m_ns, m_timeoutMs, QStringLiteral("PlanPC"), [&](Writer &w) {
        w.strings(QStringLiteral("vPostalcodes"), vPostalcodes);
        w.modes(vPlanMode, vRouteStyle);
        w.boolean(QStringLiteral("vOptimise"), vOptimise);
        w.speeds(vSpeeds);
    });
}

PlannerCall PlannerRittenSoap::PlanPC1(const QList<QString> &vPostalcodes, PlanMode vPlanMode,
                                       RouteDescriptionStyle vRouteStyle,
                                       const QList<PlanConstraint> &vConstraints,
                                       const QList<SpeedElement> &vSpeeds) const
{
    return invoke(m_endpoint, m_ns, m_timeoutMs, QStringLiteral("PlanPC1"), [&](Writer &w) {
        w.strings(QStringLiteral("vPostalcodes"), vPostalcodes);
        w.modes(vPlanMode, vRouteStyle);
        w.constraints(vConstraints);
        w.speeds(vSpeeds);
    });
}

PlannerCall PlannerRittenSoap::PlanWgs(const QList<Wgs84Coordinate> &vWgsCoords, PlanMode vPlanMode,
                                       RouteDescriptionStyle vRouteStyle, bool vOptimise,
                                       const QList<SpeedElement> &vSpeeds) const
{
    return invoke(m_endpoint, m_ns, m_timeoutMs, QStringLiteral("PlanWgs"), [&](Writer &w) {
        w.coords(vWgsCoords);
        w.modes(vPlanMode, vRouteStyle);
        w.boolean(QStringLiteral("vOptimise"), vOptimise);
        w.speeds(vSpeeds);
    });
}

PlannerCall PlannerRittenSoap::PlanWgs1(const QList<Wgs84Coordinate> &vWgsCoords, PlanMode vPlanMode,
                                        RouteDescriptionStyle vRouteStyle,
                                        const QList<PlanConstraint> &vConstraints,
                                        const QList<SpeedElement> &vSpeeds) const
{
    return invoke(m_endpoint, m_ns, m_timeoutMs, QStringLiteral("PlanWgs1"), [&](Writer &w) {
        w.coords(vWgsCoords);
        w.modes(vPlanMode, vRouteStyle);
        w.constraints(vConstraints);
        w.speeds(vSpeeds);
    });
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

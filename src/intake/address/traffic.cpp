#include "traffic.h"

#include <platform/http.h>
#include <platform/utils/xmltag.h>

#include <QJsonDocument>
#include <QJsonValue>

namespace intake {

QString severityText(int s)
{
    static const char *const t[] = {"Laag", "Gemiddeld", "Verhoogd", "Ernstig"};
    return s >= 1 && s <= 4 ? QLatin1String(t[s - 1]) : QString();
}

QStringList incidentKinds()
{
    return {QStringLiteral("Ongeval"),          QStringLiteral("File"),       QStringLiteral("Stilstaand voertuig"),
            QStringLiteral("Openbaar vervoer"), QStringLiteral("Gemengd"),    QStringLiteral("Overig"),
            QStringLiteral("Ingepland"),        QStringLiteral("Gevaarlijk"), QStringLiteral("Werkzaamheden"),
            QStringLiteral("Alarm"),            QStringLiteral("Weersomstandigheden")};
}

QString incidentText(int type)
{
    const QStringList k = incidentKinds();
    return type >= 1 && type <= k.size() ? k.at(type - 1) : QString();
}

QString closedText(int roadClosed) { return roadClosed == 1 ? QStringLiteral("Ja") : QStringLiteral("Nee"); }

QDateTime isoMoment(const QString &text)
{
    const int t = text.indexOf(QLatin1Char('T'));
    if (t < 0)
        return {};
    const QDate d = QDate::fromString(text.left(t), QStringLiteral("yyyy-MM-dd"));
    const QTime tm = QTime::fromString(text.mid(t + 1, 8), QStringLiteral("hh:mm:ss"));
    if (!d.isValid() || !tm.isValid())
        return {};
    return QDateTime(d, tm, Qt::UTC);
}

QDateTime utcToLocal(const QDateTime &utc, const QTimeZone &zone)
{
    if (!utc.isValid())
        return {};
    QDateTime u = utc;
    u.setTimeZone(QTimeZone::utc());
    const QDateTime local = u.toTimeZone(zone);
    // Shown and stored as a plain local moment.
    return QDateTime(local.date(), local.time());
}

namespace {
QString number(double v) { return QString::number(v, 'f', 6); }
} // namespace

QString incidentArea(double lat1, double lon1, double lat2, double lon2)
{
    if (lat2 < lat1)
        return number(lat2) + QLatin1Char(',') + number(lon2) + QLatin1Char(',') + number(lat1) + QLatin1Char(',') +
               number(lon1);
    return number(lat1) + QLatin1Char(',') + number(lon1) + QLatin1Char(',') + number(lat2) + QLatin1Char(',') +
           number(lon2);
}

QString waypointText(const QStringList &stops)
{
    QStringList parts;
    for (int i = 0; i < stops.size(); ++i)
        parts << QStringLiteral("wp.%1=%2").arg(i).arg(stops.at(i));
    return parts.join(QLatin1Char('&'));
}

QString routeImagePath(const RouteImageRequest &r)
{
    static const char *const kinds[] = {"Aerial", "AerialWithLabels", "Road", "CollinsBart"};
    const int k = r.mapKind >= 0 && r.mapKind < 4 ? r.mapKind : 2;
    // The waypoints are the user's addresses: each value is encoded, the "wp.N=" and "&"
    // that join them stay, so a blank arrives as %20 and no address adds a parameter.
    QStringList wps;
    for (const QString &part : r.bingURL.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        wps << (eq < 0 ? platform::urlEncode(part) : part.left(eq + 1) + platform::urlEncode(part.mid(eq + 1)));
    }
    QString p = QStringLiteral("/REST/v1/Imagery/Map/%1/Routes?").arg(QLatin1String(kinds[k])) + wps.join(QLatin1Char('&'));
    if (r.trafficFlow)
        p += QStringLiteral("&mapLayer=TrafficFlow");
    if (r.noTolls && r.noHighways)
        p += QStringLiteral("&avoid=highways,tolls");
    else if (r.noTolls)
        p += QStringLiteral("&avoid=tolls");
    else if (r.noHighways)
        p += QStringLiteral("&avoid=highways");
    p += QStringLiteral("&centerPoint=") + number(r.centerLatitude) + QLatin1Char(',') + number(r.centerLongitude);
    p += QStringLiteral("&zoomLevel=%1&dcl=0").arg(r.zoomLevel);
    p += QStringLiteral("&mapSize=%1,%2").arg(r.width - 30).arg(r.height - 30);
    p += QStringLiteral("&key=") + platform::urlEncode(r.key);
    return p;
}

QString incidentsPath(const QString &area, int severity, int type, const QString &key)
{
    QString p = QStringLiteral("/REST/v1/Traffic/Incidents/") + area + QLatin1Char('?');
    if (severity > 0)
        p += QStringLiteral("&s=%1").arg(severity);
    if (type > 0)
        p += QStringLiteral("&t=%1").arg(type);
    p += QStringLiteral("&c=nl&o=xml&key=") + platform::urlEncode(key);
    return p;
}

namespace {
int indexOf(const QString &value, const QStringList &names)
{
    const int i = names.indexOf(value);
    return i < 0 ? 0 : i + 1;
}
double coordinate(const QString &block, const QString &tag, const QString &inner)
{
    return platform::ReadXMLTag(platform::ReadXMLTag(block, tag), inner).toDouble();
}
} // namespace

IncidentAnswer parseIncidents(const QString &xml, const QTimeZone &zone)
{
    static const QStringList types = {"Accident",      "Congestion",  "DisabledVehicle", "MassTransit",
                                      "Miscellaneous", "OtherNews",   "PlannedEvent",    "RoadHazard",
                                      "Construction",  "Alert",       "Weather"};
    static const QStringList severities = {"LowImpact", "Minor", "Moderate", "Serious"};
    IncidentAnswer a;
    a.status = platform::ReadXMLTag(xml, QStringLiteral("StatusCode"));
    if (a.status != QLatin1String("200"))
        return a;
    a.estimatedTotal = platform::ReadXMLTag(xml, QStringLiteral("EstimatedTotal")).toInt();
    QString rest = platform::ReadXMLTag(xml, QStringLiteral("Resources"));
    const QString open = QStringLiteral("<TrafficIncident>"), close = QStringLiteral("</TrafficIncident>");
    for (int start = rest.indexOf(open); start >= 0; start = rest.indexOf(open)) {
        const int end = rest.indexOf(close, start);
        if (end < 0)
            break;
        const QString block = rest.mid(start, end + close.size() - start);
        rest = rest.mid(end + close.size());
        TrafficIncident t;
        const auto tag = [&](const char *name) { return platform::ReadXMLTag(block, QLatin1String(name)); };
        t.IncidentId = tag("IncidentId").toInt();
        t.Latitude = coordinate(block, QStringLiteral("Point"), QStringLiteral("Latitude"));
        t.Longitude = coordinate(block, QStringLiteral("Point"), QStringLiteral("Longitude"));
        t.ToLatitude = coordinate(block, QStringLiteral("ToPoint"), QStringLiteral("Latitude"));
        t.ToLongitude = coordinate(block, QStringLiteral("ToPoint"), QStringLiteral("Longitude"));
        t.LastModifiedUTC = utcToLocal(isoMoment(tag("LastModifiedUTC")), zone);
        t.StartTimeUTC = utcToLocal(isoMoment(tag("StartTimeUTC")), zone);
        t.EndTimeUTC = utcToLocal(isoMoment(tag("EndTimeUTC")), zone);
        t.IncidentType = indexOf(tag("Type"), types);
        t.Severity = indexOf(tag("Severity"), severities);
        t.Verified = tag("Verified") == QLatin1String("true") ? 1 : 0;
        t.RoadClosed = tag("RoadClosed") == QLatin1String("true") ? 1 : 0;
        t.Description = tag("Description").left(254);
        a.incidents.append(t);
    }
    return a;
}

IncidentFetch fetchIncidents(const QString &baseUrl, const QString &path, int timeoutMs)
{
    IncidentFetch f;
    platform::HttpRequest request;
    request.url = platform::joinUrl(baseUrl, path);
    request.timeoutMs = timeoutMs;
    const platform::HttpResponse r = platform::httpRequest(request);
    if (!r.ok) {
        f.error = r.error;
        return f;
    }
    f.arrived = true;
    f.answer = parseIncidents(QString::fromUtf8(r.body));
    if (f.answer.status.isEmpty() && r.status != 200)
        f.answer.status = QString::number(r.status);
    return f;
}

QString incidentCountText(int estimatedTotal)
{
    if (estimatedTotal < 1)
        return QStringLiteral("GEEN INCIDENTEN OP DE ROUTE");
    return QStringLiteral("INCIDENTEN LANGS DE ROUTE: %1 - RAADPLEEG DE VERKEERSINFORMATIE").arg(estimatedTotal);
}

QString noMapText()
{
    return QStringLiteral("Geen verbinding met de kaartdienst: de kaart kan nu niet worden getoond.");
}

namespace {
QString html(const QString &text) { return text.toHtmlEscaped(); }
// A JavaScript string literal of the text.
QString js(const QString &text)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1).replace(QLatin1Char('<'), QStringLiteral("\\u003c"));
}

const char *const kLocationTemplate = R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Kavri Zorvan Maps</title>
<style>html,body{height:100%;margin:0;border:0;overflow:hidden;font-family:sans-serif}
#map_canvas{width:100%;height:100%}#geen_kaart{padding:16px}</style>
<script>
var centerPoint = [ZorvanCenterPoint];
var calculationPoint = [ZorvanCalculationPoint];
function initialize() {
  if (typeof google === 'undefined' || !google.maps) return;
  document.getElementById('geen_kaart').style.display = 'none';
  var p = centerPoint.split(',');
  var map = new google.maps.Map(document.getElementById('map_canvas'),
    {zoom: 16, center: new google.maps.LatLng(parseFloat(p[0]), parseFloat(p[1])), mapTypeId: google.maps.MapTypeId.ROADMAP});
  new google.maps.Geocoder().geocode({address: calculationPoint}, function (results, status) {
    if (status == google.maps.GeocoderStatus.OK) {
      map.setCenter(results[0].geometry.location);
      new google.maps.Marker({map: map, position: results[0].geometry.location});
    } else {
      alert('Locatiebepaling is mislukt om volgende reden: ' + status);
    }
  });
}
</script>
<script src="[ZorvanMapScript]" onload="initialize()" async></script>
</head><body>
<div id="geen_kaart"><h3>[ZorvanAddress]</h3><p>[ZorvanNoMap]</p></div>
<div id="map_canvas"></div>
</body></html>)HTML";

const char *const kTrafficTemplate = R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Kavri Zorvan Verkeersinformatie</title>
<style>html,body{margin:0;border:0;overflow:hidden;font-family:sans-serif}#geen_kaart{padding:16px}</style>
<script>
var map = null;
function GetMap() {
  if (typeof Microsoft === 'undefined' || !Microsoft.Maps) return;
  document.getElementById('geen_kaart').style.display = 'none';
  map = new Microsoft.Maps.Map(document.getElementById('mapDiv'), {credentials: [bingKey],
    center: new Microsoft.Maps.Location([latitude], [longitude]), zoom: [zoom], mapTypeId: Microsoft.Maps.MapTypeId.road});
  Microsoft.Maps.loadModule('Microsoft.Maps.Traffic', {callback: function () {
    var trafficManager = new Microsoft.Maps.Traffic.TrafficManager(map);
    trafficManager.show();
  }});
}
</script>
<script src="[mapScript]" onload="GetMap()" async></script>
</head><body>
<div id="geen_kaart"><p>[noMap]</p></div>
<div id="mapDiv" style="position:relative;width:[width]px;height:[height]px;"></div>
</body></html>)HTML";
} // namespace

QString locationPage(const QString &centerPoint, const QString &address, const QString &mapScript)
{
    QString page = QString::fromUtf8(kLocationTemplate);
    page.replace(QStringLiteral("[ZorvanCenterPoint]"), js(centerPoint));
    page.replace(QStringLiteral("[ZorvanCalculationPoint]"), js(address));
    page.replace(QStringLiteral("[ZorvanMapScript]"), html(mapScript));
    page.replace(QStringLiteral("[ZorvanAddress]"), html(address));
    page.replace(QStringLiteral("[ZorvanNoMap]"), html(noMapText()));
    return page;
}

QString trafficPage(const QString &key, double latitude, double longitude, int width, int height, int zoom,
                    const QString &mapScript)
{
    QString page = QString::fromUtf8(kTrafficTemplate);
    page.replace(QStringLiteral("[bingKey]"), js(key));
    page.replace(QStringLiteral("[latitude]"), number(latitude));
    page.replace(QStringLiteral("[longitude]"), number(longitude));
    page.replace(QStringLiteral("[width]"), QString::number(width));
    page.replace(QStringLiteral("[height]"), QString::number(height));
    page.replace(QStringLiteral("[zoom]"), QString::number(zoom));
    page.replace(QStringLiteral("[mapScript]"), html(mapScript));
    page.replace(QStringLiteral("[noMap]"), html(noMapText()));
    return page;
}

} // namespace intake

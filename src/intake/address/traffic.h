#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

namespace intake {

// One traffic incident of the map service's answer, times already in local time.
struct TrafficIncident {
    int IncidentId = 0;
    double Latitude = 0, Longitude = 0, ToLatitude = 0, ToLongitude = 0;
    QDateTime LastModifiedUTC, StartTimeUTC, EndTimeUTC;
    int IncidentType = 0, Severity = 0, Verified = 0, RoadClosed = 0;
    QString Description;
};

// The texts of the incident list: "Laag" .. "Ernstig", "Ongeval" .. "Weersomstandigheden",
// "Ja"/"Nee"; empty for unknown values.
QString severityText(int severity);
QString incidentText(int type);
QString closedText(int roadClosed);
// The choices of "Soort hinder" after "Alles", in the order of incidentText.
QStringList incidentKinds();

// A moment of the service ("2013-07-01T10:00:00"): date before the "T", the 8 characters
// after it as the time; invalid when it does not convert.
QDateTime isoMoment(const QString &text);
// A UTC moment in the given zone's local time (daylight saving included).
QDateTime utcToLocal(const QDateTime &utc, const QTimeZone &zone = QTimeZone::systemTimeZone());

// The incident area: both points, the one with the lower latitude first.
QString incidentArea(double lat1, double lon1, double lat2, double lon2);

// The request of the static route image ("/REST/v1/Imagery/Map/<kind>/Routes?...").
struct RouteImageRequest {
    int mapKind = 2;              // 0 Aerial, 1 AerialWithLabels, 2 Road, 3 CollinsBart
    QString bingURL;              // the waypoints
    bool trafficFlow = false, noHighways = false, noTolls = false;
    double centerLatitude = 0, centerLongitude = 0;
    int zoomLevel = 10, width = 0, height = 0;
    QString key;
};
QString routeImagePath(const RouteImageRequest &r);
// The waypoint part of a route request: "wp.0=street number city&wp.1=...".
QString waypointText(const QStringList &stops);

// The incidents request; `severity` 0 and `type` 0 stand for "Alles".
QString incidentsPath(const QString &area, int severity, int type, const QString &key);

struct IncidentAnswer {
    QString status;     // StatusCode; empty when the answer had none
    int estimatedTotal = 0;
    QList<TrafficIncident> incidents;
};
IncidentAnswer parseIncidents(const QString &xml, const QTimeZone &zone = QTimeZone::systemTimeZone());
// The incidents request sent to the map service at `baseUrl`; `error` says why no answer
// arrived (time-out, refused), the answer's status otherwise.
struct IncidentFetch {
    bool arrived = false;
    QString error;
    IncidentAnswer answer;
};
IncidentFetch fetchIncidents(const QString &baseUrl, const QString &path, int timeoutMs);
// The count label: "GEEN INCIDENTEN OP DE ROUTE" or the number found.
QString incidentCountText(int estimatedTotal);

// The pages of the map windows, local templates with their values filled in (texts made
// safe for HTML and JavaScript). Without a network they show the address and a plain message.
QString locationPage(const QString &centerPoint, const QString &address, const QString &mapScript);
QString trafficPage(const QString &key, double latitude, double longitude, int width, int height, int zoom,
                    const QString &mapScript);
// The message the pages show while the map cannot be loaded.
QString noMapText();

} // namespace intake

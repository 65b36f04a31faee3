#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "webview.h"

#include <functional>

namespace platform::ui {

// Turns a value into a script literal: strings, numbers, booleans, lists and maps become JSON,
// with "</" and the two line separators JavaScript does not allow in a string escaped as well,
// so a quote, a backslash or a closing script tag in an address never breaks the page.
// Every value the map page puts into script passes through here.
QString jsLiteral(const QVariant &value);

// A call `function(arg, arg, ...)` with every argument made a literal by jsLiteral.
QString jsCall(const QString &function, const QVariantList &arguments = {});

struct MapPoint {
    double lat = 0;
    double lon = 0;
};

struct MapMarker {
    int id = 0;           // given back by markerClicked
    double lat = 0;
    double lon = 0;
    QString popup;        // plain text, shown on a click; line breaks kept
    QString tooltip;      // plain text, shown on hover
    QString label;        // short text on the marker itself (a stop number); empty: the default pin
    QString color;        // CSS colour of a labelled marker
};

struct MapLine {
    QList<MapPoint> points;
    QString color = QStringLiteral("#1f5fbf");
    int weight = 4;
    QString tooltip;
};

// A Leaflet map in a web view. The scripts and styles come from the Debian package in
// /usr/share/javascript/leaflet, so the page works without a network; map tiles are only
// shown when a tile address is set. Calls made before the page has loaded are queued and run
// once it has.
class MapPage : public WebView {
    Q_OBJECT
public:
    struct Options {
        bool clustering = false;  // group close markers (leaflet.markercluster)
        QString tileUrl;          // e.g. "https://tile.example/{z}/{x}/{y}.png"; empty: no tiles
        QString attribution;
        MapPoint center{52.1, 5.3};
        int zoom = 8;
    };

    explicit MapPage(QWidget *parent = nullptr);
    MapPage(const Options &options, QWidget *parent = nullptr);

    // Folder of the map scripts; ZORVAN_LEAFLET_DIR overrides it.
    static QString scriptFolder();
    // The page itself, without any marker.
    static QString pageHtml(const Options &options);

    bool isReady() const { return m_ready; }

    void addMarker(const MapMarker &marker);
    void addMarkers(const QList<MapMarker> &markers);
    void addLine(const MapLine &line);
    void setView(const MapPoint &center, int zoom);
    // Fits the view to all markers and lines; nothing when there are none.
    void fitBounds();
    void clear();

    // Runs `script` now or once the page is ready; `done` gets the script's result.
    void evaluate(const QString &script, std::function<void(const QVariant &)> done = {});

signals:
    // The page has loaded (ok false: the scripts could not be read).
    void ready(bool ok);
    void markerClicked(int id);

private:
    void onLoaded(bool ok);

    Options m_options;
    bool m_ready = false;
    QList<std::pair<QString, std::function<void(const QVariant &)>>> m_pending;
};

// A window ("FLocatiebepaling") with one point on the map, centred and close in, shown modally.
void showPointOnMap(QWidget *parent, const QString &title, const MapMarker &marker);

} // namespace platform::ui

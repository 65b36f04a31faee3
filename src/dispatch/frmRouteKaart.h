#pragma once

#include <platform/ui/mappage.h>

#include <QDialog>
#include <QList>

namespace dispatch {

// "In- en uitstap posities route": the boarding and alighting points of a route on the map,
// numbered by their positions, joined in the order the vehicle drives them.
class TFRouteKaart final : public QDialog {
    Q_OBJECT
public:
    struct Point {
        int rit = 0;
        int positie = 0;
        bool instap = true;
        double lat = 0, lon = 0;
        QString naam, adres;
    };
    TFRouteKaart(const QList<Point> &points, QWidget *parent = nullptr);

    // The markers and the line, in the page's calls (tests read them without a page).
    static QList<platform::ui::MapMarker> markers(const QList<Point> &points);
    static platform::ui::MapLine line(const QList<Point> &points);

    platform::ui::MapPage *Kaart = nullptr;
};

} // namespace dispatch

#pragma once

#include "routeplan.h"

#include <QDialog>

class QListWidget;
namespace platform::ui { class MapPage; }

namespace baseroutes {

// The driving route of a route day: its start, stops and end on the map, in their order, and
// listed beside it.
class TFRouteTraject final : public QDialog {
    Q_OBJECT
public:
    explicit TFRouteTraject(const RouteMapPlan &plan, QWidget *parent = nullptr);

    QListWidget *Traject = nullptr;
    platform::ui::MapPage *WebBrowser1 = nullptr;
};

// "Traject tonen" of the routes screen: the route map of the route day, or for more than six
// travellers the positions overview; nothing offline. A start or end that is not filled in is
// told and nothing opens.
void showRouteMap(QWidget *parent, platform::Db &db, int company, int rooId, int day);

} // namespace baseroutes

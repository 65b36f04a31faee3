#pragma once

#include <QObject>

namespace baseroutes {

// What the base routes announce to the rest of the program. A screen that shows routes or
// their rides connects to these; the dispatch screen also hears the session's ridesChanged,
// which every change of generated rides emits as well.
class RouteEvents final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // A route, its travellers, its days or its norms were changed (0: several routes).
    void routesChanged(int routeId);
    // The rides of a route were written, removed or changed (0: several routes).
    void ridesChanged(int routeId);
};

RouteEvents &events();

// Emit the signals above; announceRides also tells the session that rides changed.
void announceRouteChanged(int routeId);
void announceRides(int routeId);

} // namespace baseroutes

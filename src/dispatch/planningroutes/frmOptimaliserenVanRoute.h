#pragma once

#include "../routenorm.h"

#include <QDialog>
#include <QPointer>

class QProgressBar;

namespace dispatch {

// "Optimaliseren van een route": shown while the route engine orders the stops of a planning
// route. The first bar follows the look-up of the rides' addresses, the second the writing of
// the order.
class TFOptimaliserenVanRoute final : public QDialog {
    Q_OBJECT
public:
    explicit TFOptimaliserenVanRoute(QWidget *parent = nullptr);
    ~TFOptimaliserenVanRoute() override;

    // `geocode`, advancing the first bar at each address of the route's `rides` rides.
    routes::Geocoder following(const routes::Geocoder &geocode, int rides);
    // The order is written: the second bar is full.
    void written();

    QProgressBar *ProgressBar1 = nullptr, *ProgressBar2 = nullptr;
};

} // namespace dispatch

extern QPointer<dispatch::TFOptimaliserenVanRoute> FOptimaliserenVanRoute;

#pragma once

#include "../routenorm.h"

#include <QList>
#include <QString>

#include <utility>

class QWidget;

namespace shell {
class CommandRegistry;
}

namespace dispatch {

// Whether the dispatch screen's current ride is in `route`, so its norming norms that route.
bool normsScreenRoute(int route);
// Norms the route's times as the dispatch screen does (progress, messages); false when nothing
// was normed.
bool normRouteOf(QWidget *parent, int route, int ride);

// The route engine's last request and answer (file name, text), only where the workstation asked
// for them, in the logbooks folder and readable by the owner only: they hold the travellers'
// addresses.
void keepEngineTexts(const QList<std::pair<QString, QString>> &files);

// Registers the planning-route dialogs under their window ids; `geocode` finds the positions of the rides' addresses for the optimisation.
void registerPlanningRouteWindows(shell::CommandRegistry &registry, const routes::Geocoder &geocode);

} // namespace dispatch

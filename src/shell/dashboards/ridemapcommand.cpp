#include "ridemapcommand.h"

#include "ridemap.h"

#include <shell/host/commands.h>
#include <shell/host/ownerservices.h>
#include <shell/host/session.h>

#include <platform/prompts.h>

#include <QApplication>
#include <QProgressDialog>

namespace shell {

void openRideMap(ModuleContext &c)
{
    // The dispatch screen's current list when it is open, else the next waiting rides.
    const std::optional<QList<int>> listed =
        owners().dispatchRides ? owners().dispatchRides() : std::optional<QList<int>>();
    QList<MapRide> rides =
        listed ? listedRideRequests(c.db(), c.company(), *listed) : currentRideRequests(c.db(), c.company());

    const Geocoder geocode = owners().geocode;
    if (!geocode)
        platform::noteServiceNotAvailable(QStringLiteral("geocoderen van adressen"));
    {
        QProgressDialog progress(QStringLiteral("Adressen van de ritaanvragen opzoeken..."), QString(), 0,
                                 int(rides.size()), c.parent);
        progress.setWindowTitle(QStringLiteral("Overzicht posities ritaanvragen"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(0);
        progress.setValue(0);
        geocodeRides(rides, geocode, [&](int done) {
            progress.setValue(done);
            QApplication::processEvents();
        });
    }
    openWindow(WindowIds::Mapkaart, QStringLiteral("Overzicht posities"), c.parent, rideMapValue(rides));
}

void registerRideMapCommand(CommandRegistry &r)
{
    r.add({.objectName = QStringLiteral("Overzichtopdrachtenactueelrittenscherm1"),
           .menu = QStringLiteral("Knoppenbalk > Planning"),
           .caption = QStringLiteral("Overzicht opdrachten actueel rittenscherm of komende 24 uur"),
           .category = QStringLiteral("Planning"), .show = Show::Run, .open = openRideMap,
           .owner = QStringLiteral("shell")});
}

} // namespace shell

#pragma once

#include "ridemap.h"

#include <QDialog>

namespace platform::ui { class WebView; }

namespace shell {

class CommandRegistry;
struct ModuleContext;

// "Overzicht posities ritaanvragen": the pick-up and destination addresses of the current
// ride requests as markers on the map service's map.
class TFKaartRitaanvragen final : public QDialog {
    Q_OBJECT
public:
    explicit TFKaartRitaanvragen(QWidget *parent = nullptr);
    ~TFKaartRitaanvragen() override;

    // Loads the page of the rides; the map's scripts come from `mapAddress`.
    void showRides(const QList<MapRide> &rides, const QString &mapAddress, bool online);
    const QList<MapRide> &rides() const { return m_rides; }

    platform::ui::WebView *Kaart = nullptr;

private:
    QList<MapRide> m_rides;
};

// The command: takes the ride set, geocodes both ends of each ride with a progress bar, and
// shows the map modally.
void openRideMap(ModuleContext &context);

void registerRideMapCommand(CommandRegistry &registry);

} // namespace shell

extern shell::TFKaartRitaanvragen *FKaartRitaanvragen;

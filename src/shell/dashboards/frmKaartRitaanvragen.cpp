#include "frmKaartRitaanvragen.h"

#include <shell/host/commands.h>
#include <shell/host/ownerservices.h>
#include <shell/host/session.h>

#include <platform/prompts.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <platform/ui/webview.h>

shell::TFKaartRitaanvragen *FKaartRitaanvragen = nullptr;

namespace shell {

TFKaartRitaanvragen::TFKaartRitaanvragen(QWidget *parent) : QDialog(parent)
{
    FKaartRitaanvragen = this;
    setObjectName(QStringLiteral("FKaartRitaanvragen"));
    setWindowTitle(QStringLiteral("Overzicht posities ritaanvragen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Kaart = new platform::ui::WebView(this);
    Kaart->setObjectName(QStringLiteral("Kaart"));
    Kaart->setMinimumSize(800, 550);
    layout->addWidget(Kaart, 1);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    close->setObjectName(QStringLiteral("BtnSluiten"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 0, 6, 6);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

TFKaartRitaanvragen::~TFKaartRitaanvragen()
{
    if (FKaartRitaanvragen == this)
        FKaartRitaanvragen = nullptr;
}

void TFKaartRitaanvragen::showRides(const QList<MapRide> &rides, const QString &mapAddress, bool online)
{
    m_rides = rides;
    Kaart->setHtml(rideMapPage(rides, mapAddress, online), QUrl(QStringLiteral("https://localhost/")));
}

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
    progress.reset();

    TFKaartRitaanvragen form(c.parent);
    form.showRides(rides, c.session.settings().text(QStringLiteral("googleMapsAdres")), c.session.Zorvan.Online);
    form.exec();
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

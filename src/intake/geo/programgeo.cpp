#include "services.h"

#include <shell/services.h>

#include <platform/db.h>

namespace intake {

GeoSettings geoSettings()
{
    shell::Session &s = shell::session();
    GeoSettings g;
    g.StandaardBedrijf = s.company();
    g.Online = s.Zorvan.Online;
    if (s.connected()) {
        const shell::ConstantsRow &c = s.constants();
        g.cor_afstand = c.number(QStringLiteral("con_cor_perc_km"));
        g.cor_tijd = c.number(QStringLiteral("con_cor_perc_minuten"));
        g.isBing = c.integer(QStringLiteral("con_google_bing")) == 1;
        g.isZeruRurere = c.integer(QStringLiteral("con_google_bing")) == 2;
        g.bingmapsKey = c.text(QStringLiteral("con_bing_key"));
    }
    g.ShortGPS = s.handOver.ShortGPS;
    const shell::WorkstationSettings &w = s.settings();
    if (!w.definitions().isEmpty()) {
        g.P_POPUP = w.isOn(QStringLiteral("P_POPUP"));
        g.googleMapsAdres = w.text(QStringLiteral("googleMapsAdres"));
        g.bingMapsAdres = w.text(QStringLiteral("bingMapsAdres"));
        g.oudeGeocoderSleutel = w.text(QStringLiteral("oudeGeocoderSleutel"));
    }
    return g;
}

GeoServices &geo()
{
    static std::unique_ptr<GeoServices> services;
    static quint64 servicesConnection = 0;
    shell::Session &s = shell::session();
    platform::Db &db = s.db();
    // A reconnect makes a new connection object: the services follow it.
    if (!services || servicesConnection != s.connectionNumber()) {
        GeoHooks hooks;
        hooks.parent = shell::host().mainWidget();
        hooks.popup = [](const QString &kop, const QString &bericht) { shell::host().ZorvanPOPUP(kop, bericht); };
        hooks.logboek = [](const QString &regel) { shell::host().InvoegenLogboek(regel); };
        hooks.activity = [](bool animated, int imageIndex) { shell::host().showDistanceActivity(animated, imageIndex); };
        services = std::make_unique<GeoServices>(db, geoSettings(), std::move(hooks));
        servicesConnection = s.connectionNumber();
    } else {
        services->settings() = geoSettings();
    }
    return *services;
}

} // namespace intake

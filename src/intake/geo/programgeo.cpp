#include "services.h"

#include <intake/pricing.h>
#include <intake/services.h>
#include <fleet/services.h>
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

PricingContext programPricingContext()
{
    shell::Session &s = shell::session();
    const int company = s.company();
    PricingContext context;
    QSqlQuery q = s.db().exec(QStringLiteral("select bdr_straat, bdr_huisnummer, bdr_postcode, bdr_stad from bedrijven"
                                             " where bdr_id = :company"),
                              {{QStringLiteral(":company"), company}});
    if (q.next())
        context.companyAddress = addressText(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                             q.value(3).toString());
    context.vehicleAddress = [company](int fleetNumber) {
        return fleet::vehicleDepartureAddress(shell::session().db(), company, fleetNumber);
    };
    context.roadDistance = [](const QString &from, const QString &to) {
        const myKilometers k = geo().OpvragenAfstand(from, to);
        return RoadLeg{k.Afstand, k.Reistijd};
    };
    return context;
}

} // namespace intake

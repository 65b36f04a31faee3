// The ride intake's commands of the main window and what it offers the shell's forms.
#include "services.h"

#include "address/addresswindows.h"
#include "geo/frmZoekenNaarBedrijf.h"
#include "geo/intakedialogs.h"
#include "geo/services.h"
#include "geo/zerururepanel.h"
#include "request/frmRitaanvraagVerkort.h"
#include "tariffs/commands.h"
#include "tariffs/frmTariffDialogs.h"
#include "tariffs/tariffrules.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/lookup.h>

namespace intake {

namespace {

QString companyCity(shell::Session &s) { return s.constants().text(QStringLiteral("con_stad")); }

QWidget *openVasteAdressen(shell::ModuleContext &c)
{
    const shell::ConstantsRow &k = c.session.constants();
    showVasteAdressen(c.db(), geo(), c.company(), k.text(QStringLiteral("con_stad")), k.text(QStringLiteral("con_land")),
                      k.text(QStringLiteral("con_map_center")), c.parent);
    return nullptr;
}

} // namespace

void registerCommands(shell::CommandRegistry &r)
{
    using shell::Show;
    const QString locaties = QStringLiteral("&Tabellen > Locaties / Straten / Adressen");
    const QString owner = QStringLiteral("intake");
    r.add({.objectName = QStringLiteral("Landen1"), .menu = locaties, .caption = QStringLiteral("Landen"),
           .category = QStringLiteral("Basisbestanden"), .show = Show::Run,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               showLanden(c.db(), c.parent);
               return nullptr;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Steden1"), .menu = locaties, .caption = QStringLiteral("Steden"),
           .category = QStringLiteral("Basisbestanden"), .show = Show::Run,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               showSteden(c.db(), c.parent);
               return nullptr;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Straten1"), .menu = locaties, .caption = QStringLiteral("Straten"),
           .category = QStringLiteral("Basisbestanden"), .show = Show::Run,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               showStraten(c.db(), companyCity(c.session), c.parent);
               return nullptr;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Vasteadressen1"), .menu = locaties,
           .caption = QStringLiteral("Vaste adressen"), .category = QStringLiteral("Basisbestanden"),
           .show = Show::Run, .open = openVasteAdressen, .owner = owner});
    r.add({.objectName = QStringLiteral("Kilometers1"), .menu = locaties, .caption = QStringLiteral("Kilometers"),
           .category = QStringLiteral("Basisbestanden"), .show = Show::Run,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               showKilometers(c.db(), c.company(), c.parent);
               return nullptr;
           },
           .owner = owner});
    // "Vaste adressen" by its shortcut alone.
    r.add({.objectName = QStringLiteral("actVasteAdressen"), .caption = QStringLiteral("Vaste adressen"),
           .category = QStringLiteral("Basisbestanden"), .shortcut = QStringLiteral("Ctrl+Alt+K"),
           .show = Show::Run, .open = openVasteAdressen, .owner = owner});

    // The ride request: a new ride, and a courier order for a courier customer.
    const QString planning = QStringLiteral("&Planning");
    r.addMenu({.path = planning, .order = 3});
    r.add({.objectName = QStringLiteral("actRitaanvraag"), .menu = planning, .caption = QStringLiteral("Ritaanvraag"),
           .category = QStringLiteral("Agenda"), .shortcut = QStringLiteral("F2"),
           .hint = QStringLiteral("Onderhoud ritaanvraag"), .right = QStringLiteral("actRitaanvraag"),
           .show = Show::Run, .open = [](shell::ModuleContext &c) { openNewRide(c.parent); }, .toolbar = true,
           .toolbarCaption = QStringLiteral("Reservering"), .owner = owner});
    // The courier order writes a ride for the active company, so it needs one like every
    // other command.
    r.add({.objectName = QStringLiteral("actKoerierdienst"), .menu = planning,
           .caption = QStringLiteral("Koerierdienst"), .category = QStringLiteral("Agenda"),
           .hint = QStringLiteral("Invoeren aanvraag koerierdienst"), .show = Show::Run,
           .open = [](shell::ModuleContext &c) { openCourierOrder(c.parent); }, .owner = owner});
    r.add({.objectName = QStringLiteral("actNSReisinfo"), .menu = planning, .caption = QStringLiteral("NS reisinfo"),
           .category = QStringLiteral("Agenda"), .hint = QStringLiteral("Actuele vertrektijden van de treinen"),
           .show = Show::Run,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               openRailwayTimetable(c.parent);
               return nullptr;
           },
           .owner = owner});

    r.addPanel({.objectName = QStringLiteral("ZeruRurere"), .title = QStringLiteral("ZeruRurere"),
                .create = [](shell::ModuleContext &c) -> QWidget * {
                    return new ZeruRurerePanel([]() -> GeoServices & { return geo(); }, c.parent);
                },
                .owner = owner,
                // Only where the company plans its routes with the route planner service.
                .shown = [](shell::Session &s) {
                    return s.connected() && s.constants().integer(QStringLiteral("con_google_bing")) == 2;
                }});

    tariffs::registerCommands(r);
    // The windows other parts open by their id.
    const auto window = [&r](shell::WindowId id, shell::NoRight noRight,
                             std::function<QVariant(QWidget *, const QVariant &)> open) {
        r.addWindow({.id = id, .open = std::move(open), .owner = QStringLiteral("intake"), .noRight = noRight});
    };
    // The location map of an address: the value holds the caption, the map's centre and the address.
    window(shell::WindowIds::LocatieKaart, shell::NoRight::Help, [](QWidget *parent, const QVariant &value) {
        const QStringList v = value.toStringList();
        if (v.size() != 3)
            return QVariant(false);
        showLocationMap(parent, v.at(0), v.at(1), v.at(2));
        return QVariant(true);
    });
    // "Opzoeken vast adres" over the company's active fixed addresses; the answer is the vas_id
    // chosen, 0 for none.
    window(shell::WindowIds::ZoekVastAdres, shell::NoRight::Lookup, [](QWidget *parent, const QVariant &) {
        shell::Session &s = shell::session();
        return QVariant(showFixedAddressSearch(parent, s.db(), QString(), s.company()).value_or(0));
    });
    // The route description between two addresses: the caption, the map's centre, from and to.
    window(shell::WindowIds::Routebeschrijving, shell::NoRight::Help, [](QWidget *parent, const QVariant &value) {
        const QStringList v = value.toStringList();
        if (v.size() != 4)
            return QVariant(false);
        showRouteDescription(parent, v.at(0), v.at(1), v.at(2), v.at(3), geoSettings().googleMapsAdres);
        return QVariant(true);
    });
    // The route overview: pickup and destination (street, postcode, city, country each), the
    // traffic switch and the waypoints of the route image.
    window(shell::WindowIds::RouteOverzicht, shell::NoRight::Help, [](QWidget *parent, const QVariant &value) {
        const QVariantList v = value.toList();
        if (v.size() != 10)
            return QVariant(false);
        const RouteAddress from{v.at(0).toString(), v.at(1).toString(), v.at(2).toString(), v.at(3).toString()};
        const RouteAddress to{v.at(4).toString(), v.at(5).toString(), v.at(6).toString(), v.at(7).toString()};
        openRouteOverview(parent, from, to, v.at(8).toBool(), v.at(9).toString());
        return QVariant(true);
    });
    // The terms of use of the map service.
    window(shell::WindowIds::Licentievoorwaarden, shell::NoRight::Help, [](QWidget *parent, const QVariant &) {
        showMapTerms(parent);
        return QVariant(true);
    });
    // The ride request form, for a ride and for a new one, asks what its menu command asks.
    r.addWindow({.id = shell::WindowIds::Ritaanvraag,
                 .open = [](QWidget *parent, const QVariant &ride) {
                     openRide(parent, ride.toInt());
                     return QVariant(true);
                 },
                 .owner = owner, .command = QStringLiteral("actRitaanvraag")});
    // The value: nothing for an empty ride, or the caption and the ride's first values, and
    // true third when the caller stores the ride itself. The answer is then the completed ride
    // (empty when it was not saved), else true.
    r.addWindow({.id = shell::WindowIds::NieuweRitaanvraag,
                 .open = [](QWidget *parent, const QVariant &value) {
                     const QVariantList v = value.toList();
                     if (v.isEmpty())
                         openNewRide(parent);
                     else if (v.value(2).toBool())
                         return QVariant(completeNewRide(parent, v.value(0).toString(), v.value(1).toMap()));
                     else
                         openNewRideWith(parent, v.value(0).toString(), v.value(1).toMap());
                     return QVariant(true);
                 },
                 .owner = owner, .command = QStringLiteral("actRitaanvraag")});
    window(shell::WindowIds::VerwijderenRitopdracht, shell::NoRight::Detail, [](QWidget *parent, const QVariant &ride) {
        openRideDeletion(parent, ride.toInt());
        return QVariant(true);
    });
    // The value: the debtor and the change mode; the answer: the ride chosen.
    window(shell::WindowIds::ArchiefPerKlant, shell::NoRight::Lookup, [](QWidget *parent, const QVariant &value) {
        const QVariantList v = value.toList();
        return QVariant(openCustomerArchive(parent, v.value(0).toInt(), v.value(1).toBool()));
    });
    // The tariff windows of a ride the trip sheets open: the value is the ride, the debtor, or
    // the distribution ride's ride, route, debtor, minutes, tariff, km and amount.
    window(shell::WindowIds::ExtraKosten, shell::NoRight::Detail, [](QWidget *parent, const QVariant &ride) {
        shell::Session &s = shell::session();
        tariffs::showExtraKosten(parent, s.db(), s.company(), ride.toInt());
        return QVariant(true);
    });
    window(shell::WindowIds::DistributieInstellingen, shell::NoRight::Detail, [](QWidget *parent, const QVariant &debtor) {
        shell::Session &s = shell::session();
        tariffs::showDistributieInstellingen(parent, s.db(), s.company(), debtor.toInt());
        return QVariant(true);
    });
    // A traveller's travel passes: the value holds the debtor and his name.
    window(shell::WindowIds::VPNPasInfo, shell::NoRight::Detail, [](QWidget *parent, const QVariant &value) {
        const QVariantList v = value.toList();
        shell::Session &s = shell::session();
        tariffs::showVPNPasInfo(parent, s.db(), s.company(), v.value(0).toInt(), v.value(1).toString());
        return QVariant(true);
    });
    // The debtor screen's "Nieuwe indicatie" and "Nieuw hulpstuk": the value is the debtor; the
    // answer whether a link was stored.
    window(shell::WindowIds::IndicatieDebiteur, shell::NoRight::Detail, [](QWidget *parent, const QVariant &debtor) {
        return QVariant(tariffs::addIndicationToDebtor(parent, shell::session().db(), debtor.toInt()));
    });
    window(shell::WindowIds::HulpstukDebiteur, shell::NoRight::Detail, [](QWidget *parent, const QVariant &debtor) {
        return QVariant(tariffs::addAidToDebtor(parent, shell::session().db(), debtor.toInt()));
    });
    // The addresses of an authorisation, to maintain them: the value is the authorisation (mac_id).
    window(shell::WindowIds::AdressenPerMachtiging, shell::NoRight::Detail, [](QWidget *parent, const QVariant &authorisation) {
        maintainAuthorisationAddresses(parent, authorisation.toInt());
        return QVariant(true);
    });
    window(shell::WindowIds::DistributieRitten, shell::NoRight::Detail, [](QWidget *parent, const QVariant &value) {
        const QVariantList v = value.toList();
        if (v.size() != 7)
            return QVariant(false);
        shell::Session &s = shell::session();
        tariffs::showDistributieRitten(parent, s.db(), s.company(),
                              {v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt(), v[4].toInt(), v[5].toDouble(),
                               v[6].toDouble()});
        return QVariant(true);
    });
}

void registerServices(shell::OwnerServices &o)
{
    o.companyTariffs = companyTariffs;
    o.newCompanyTariff = [](platform::Db &db, int company) {
        return tariffs::makeFirstTariff(db, company, QDate::currentDate());
    };
    o.invoiceRide = invoiceRide;
    o.rideExtraCosts = rideExtraCosts;
    o.cities = [](platform::Db &db, int) { return activeCities(db); };
    o.vehicleKinds = [](platform::Db &db, int) {
        return platform::readLookup(db, QStringLiteral("select wso_id, wso_omschrijving from wagensoorten"
                                                       " order by wso_omschrijving"));
    };
    o.reofferHandBacks = reofferHandBacks;
    o.cityByPostcode = [](platform::Db &db, const QString &postcode) -> std::optional<shell::CityFound> {
        const auto found = activeCityByPostcode(db, postcode);
        return found ? std::optional(shell::CityFound{found->ste_postcode, found->ste_stad, found->ste_land}) : std::nullopt;
    };
    o.countries = [](platform::Db &db, int) { return countries(db); };
    o.transportForms = [](platform::Db &db, int) { return transportForms(db); };
    o.stations = activeStations;
    o.streetsInCity = [](platform::Db &db, const QString &city) {
        QList<shell::StreetSegment> out;
        for (const StreetSegment &s : streetsInCity(db, city))
            out.append({s.str_straatnaam, s.str_wijkcode, s.str_lettercombinatie, s.str_plaatsnaam, s.str_huisnr_van,
                        s.str_huisnr_tm});
        return out;
    };
    o.reverseGeocode = [](const QString &position, bool older) -> std::optional<shell::PositionAddress> {
        GeoServices &g = geo();
        shell::PositionAddress a;
        if (older) {
            const TmyGoogleAddressRecord r = g.GoogleLatLongToORAddressXML(position, {});
            a = {r.ThoroughfareName, {}, r.PostalCodeNumber, r.DependentLocalityName, r.AdministrativeAreaName};
        } else {
            const TmyGoogleAddressRecordV3 r = g.GoogleLatLongToORAddressXMLV3(position, {});
            a = {r.ThoroughfareName, r.StreetNumber, r.PostalCodeNumber, r.LocalityName, r.AdministrativeAreaName};
        }
        if (g.aborted() || (a.street.isEmpty() && a.place.isEmpty() && a.province.isEmpty()))
            return std::nullopt;
        return a;
    };
    o.geocode = [](const QString &address) -> std::optional<std::pair<double, double>> {
        const myLatLong pos = geo().OpvragenLatLong(address);
        if (pos.Latitude == 0 && pos.Longitude == 0)
            return std::nullopt;
        return std::pair<double, double>(double(pos.Latitude), double(pos.Longitude));
    };
    o.streetByPostcode = [](platform::Db &db, const QString &digits, const QString &letters,
                            int number) -> std::optional<shell::StreetFound> {
        StreetRow row;
        if (!findStreetByPostcode(db, digits, letters, number, row))
            return std::nullopt;
        return shell::StreetFound{row.str_straatnaam, row.str_plaatsnaam};
    };
    o.searchCompanyAddress = [](QWidget *parent, bool online,
                                const QString &mapAddress) -> std::optional<shell::CompanyAddress> {
        const std::optional<CompanySearchResult> found = showCompanySearch(parent, online, mapAddress);
        if (!found)
            return std::nullopt;
        return shell::CompanyAddress{found->googleSynoniem, found->googleStraat, found->googleHuisnummer,
                                     found->googlePostcode, found->googleStad, found->googleLand};
    };
}

} // namespace intake

#include "commands.h"

#include "frmCodeTables.h"
#include "frmAfstanden.h"
#include "frmBedrijfsTarieven.h"
#include "frmCoupons.h"

#include <intake/geo/services.h>

#include <shell/host/docking.h>
#include <shell/services.h>

#include <QCoreApplication>

namespace intake::tariffs {

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// A docked window frees itself on close and reads its rows before it shows.
template <typename Form, typename Make>
void openDocked(QPointer<Form> &instance, Make make)
{
    shell::openDockedForm(instance, std::move(make), [](Form &form) {
        form.setAttribute(Qt::WA_DeleteOnClose);
        form.Openen();
    });
}

template <typename Form>
shell::Opener codeTable(QPointer<Form> &instance)
{
    return [&instance](shell::ModuleContext &c) {
        openDocked(instance, [&c] { return new Form(c.db(), c.company(), c.parent); });
    };
}

} // namespace

void registerCommands(shell::CommandRegistry &r)
{
    using shell::Show;
    const QString owner = s("intake");
    const QString basis = s("Basisbestanden");
    const QString beheer = s("AdvBeheerSoftware1");

    const auto table = [&](const char *objectName, const char *menu, const char *caption, shell::Opener open,
                           const char *shortcut = "", const QString &right = {}) {
        r.add({.objectName = s(objectName), .menu = s(menu), .caption = s(caption), .category = basis,
               .shortcut = s(shortcut), .right = right, .show = Show::Run, .open = std::move(open), .owner = owner});
    };

    table("ActWagensoorten", "&Tabellen", "Wagensoorten", codeTable(FWagensoorten), "Ctrl+Alt+U", beheer);
    table("ActVervoerSoorten", "&Tabellen > Vervoersinstellingen", "Vervoerssoorten", codeTable(FVervoerSoorten),
          "Ctrl+Alt+Y", beheer);
    table("ActHulpstukken", "&Tabellen > Onderhoud debiteuren", "Hulpstukken", codeTable(FHulpstukken), "Ctrl+Alt+H",
          beheer);
    table("ActIndicaties", "&Tabellen > Onderhoud debiteuren", "Indicaties debiteur", codeTable(FIndicaties),
          "Ctrl+Alt+I", beheer);
    table("ActPrestaties", "&Tabellen > Declaraties zorgverzekeringen", "Prestatiecodes", codeTable(FPrestatiecodes),
          "Ctrl+Alt+X", beheer);
    table("ActVerwijzers", "&Tabellen > Declaraties zorgverzekeringen", "Bestemmingscodes", codeTable(FVerwijzers),
          "Ctrl+Alt+V", beheer);

    const char *zones = "&Tabellen > Zones / OV9292 / WMO";
    table("Zones1", zones, "Zones", codeTable(FZones));
    table("Zonematrix1", zones, "Zone matrix", codeTable(FZoneMatrix));
    table("Zonetarieven1", zones, "Zone tarieven", codeTable(FZonetarieven));
    table("Puntbestemmingen1", zones, "Puntbestemmingen", codeTable(FPuntbestemmingen));
    table("Rekenregels1", zones, "Rekenregels", codeTable(FRekenregels));

    const char *locaties = "&Tabellen > Locaties / Straten / Adressen";
    table("Stations1", locaties, "Stations", codeTable(FStations));
    table("Belbus1", locaties, "Belbus", codeTable(FBelbus));

    const char *passen = "&Tabellen > VPN passen / Taxibon";
    table("Blokkeringscodes1", passen, "Blokkeringscodes", codeTable(FVPNBlokkeringen));
    table("Transactiecodes1", passen, "Transactiecodes", codeTable(FVPNTranscodes));
    table("OnderhoudTaxibonnen1", "&Tabellen > Overige tabellen", "Onderhoud Taxibonnen", codeTable(FCoupons));

    table("actLuchthavens", "&Stamgegevens", "Luchthavens", codeTable(FLuchthavens));
    // The right on the tariffs is the state of the action itself (the rights' "tabellen"
    // section); the button bar's own Tarieven button is not part of this window.
    table("actTarieven", "&Stamgegevens", "Tarieven", codeTable(FBedrijfsTarieven), "Ctrl+Alt+T");

    r.add({.objectName = s("actAfstanden"), .menu = s("&Planning"), .caption = s("Afstanden"), .category = s("Agenda"),
           .shortcut = s("Ctrl+A"), .right = s("actRitaanvraag"), .show = Show::Run,
           .open =
               [](shell::ModuleContext &c) {
                   const shell::ConstantsRow &k = c.session.constants();
                   TFAfstanden::Company company{c.company(), k.integer(s("con_tarief")), k.text(s("con_map_center")),
                                                c.session.Zorvan.Online};
                   openDocked(FAfstanden, [&] { return new TFAfstanden(c.db(), geo(), company, c.parent); });
               },
           .owner = owner});
}

} // namespace intake::tariffs

// The main window's commands of the positions, zone queues, sub-centrals and shift import,
// and the windows other parts open.
#include "services.h"
#include "positions/frmGPSLocaties.h"
#include "positions/frmMaps.h"
#include "positions/gpsreport.h"
#include "positions/frmZonescherm.h"
#include "shiftimport/frmhttpauthen.h"
#include "subcentrals/frmPartners.h"
#include "subcentrals/frmSubcentraleRitten.h"
#include "subcentrals/frmSubcentraleTransacties.h"

#include <shell/host/docking.h>
#include <QDir>
#include <shell/services.h>

namespace vehiclecomm {

void registerPositionCommands(shell::CommandRegistry &r)
{
    const QString owner = QStringLiteral("vehiclecomm");
    r.add({.objectName = QStringLiteral("actImportXMLRistaten"), .menu = QStringLiteral("&Koppelingen > Importeren"),
           .caption = QStringLiteral("XML ritstaten"), .category = QStringLiteral("SQL"),
           .hint = QStringLiteral("Importeren van XML ritstaten"), .show = shell::Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * { return makeShiftImportDialog(c.db(), c.company(), c.parent); },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Overzichtstatusonderaannemers1"), .menu = QStringLiteral("Knoppenbalk > Planning"),
           .caption = QStringLiteral("Overzicht status onderaannemers / subcentrales"), .category = QStringLiteral("Agenda"),
           .right = QStringLiteral("actRittenscherm"), .show = shell::Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FSubcentraleRitten = new TFSubcentraleRitten(c.db(), c.company(),
                                                            [&host = c.host](QWidget *f) { host.dockForm(f); }, c.parent);
               return FSubcentraleRitten;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Onderhoudsubcentrales1"), .menu = QStringLiteral("&Tabellen > Vervoersinstellingen"),
           .caption = QStringLiteral("Onderhoud subcentrales"), .category = QStringLiteral("Basisbestanden"),
           .show = shell::Show::Run,
           .open = [](shell::ModuleContext &c) {
               shell::openDockedForm(FSubcentrales, [&c] { return new TFSubcentrales(c.db(), c.company(), c.parent); });
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("KavrinetOnline1"), .menu = QStringLiteral("&Tabellen > Communicatie instellingen"),
           .caption = QStringLiteral("Kavrinet Online (landelijk portaal)"), .category = QStringLiteral("Communicatie"),
           .hint = QStringLiteral("Instellingen landelijk boekingsportaal"), .show = shell::Show::Run,
           .open = [](shell::ModuleContext &c) { shell::openDockedForm(FKavrinet, [&c] { return new TFKavrinet(c.db(), c.parent); }); },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Taxibedrijvenonderaannemers1"), .menu = QStringLiteral("&Tabellen > Vervoersinstellingen"),
           .caption = QStringLiteral("Taxibedrijven / onderaannemers"), .category = QStringLiteral("Basisbestanden"),
           .hint = QStringLiteral("Onderhoud taxibedrijven en onderaannemers"), .show = shell::Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FTaxibedrijven = new TFTaxibedrijven(c.db(), c.parent);
               FTaxibedrijven->setAttribute(Qt::WA_DeleteOnClose);
               return FTaxibedrijven;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actGPSLocaties"), .menu = QStringLiteral("&Planning"),
           .caption = QStringLiteral("GPS Locaties"), .category = QStringLiteral("Basisbestanden"),
           .shortcut = QStringLiteral("F7"), .hint = QStringLiteral("Overzicht GPS locaties per wagen"),
           .show = shell::Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FGPS = new TFGPS(c.db(), c.company(), [&host = c.host](QWidget *f) { host.dockForm(f); }, c.parent);
               return FGPS;
           },
           .toolbar = true, .toolbarCaption = QStringLiteral("GPS"), .owner = owner});
    r.add({.objectName = QStringLiteral("actZonescherm"), .menu = QStringLiteral("&Planning"),
           .caption = QStringLiteral("Zonescherm"), .category = QStringLiteral("Agenda"),
           .hint = QStringLiteral("Overzicht wagens per sector"), .show = shell::Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               const QString names = QDir(c.session.programFolder()).filePath(QStringLiteral("Standaard/zone_namen.txt"));
               FZonescherm = new TFZonescherm(c.db(), c.company(), names, [&host = c.host](QWidget *f) { host.dockForm(f); },
                                              c.parent);
               return FZonescherm;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actVerkeersinfo"), .menu = QStringLiteral("&Planning"),
           .caption = QStringLiteral("Verkeersinfo"), .category = QStringLiteral("Agenda"), .shortcut = QStringLiteral("F8"),
           .hint = QStringLiteral("Overzicht actuele verkeersinformatie"), .show = shell::Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FVerkeersinfo = new TFVerkeersinfo(c.db(), c.company(), [&host = c.host](QWidget *f) { host.dockForm(f); }, c.parent);
               return FVerkeersinfo;
           },
           .owner = owner});
    // The stops map (the value: caption, richting, geen50 and the stops, each a map of the
    // rei_ order numbers and coordinates).
    r.addWindow({.id = shell::WindowIds::Mapkaart, .open = [](QWidget *parent, const QVariant &value) {
        const QVariantMap v = value.toMap();
        QList<MapStop> stops;
        for (const QVariant &s : v.value(QStringLiteral("stops")).toList()) {
            const QVariantMap m = s.toMap();
            stops.append({m.value(QStringLiteral("rei_instap")).toInt(), m.value(QStringLiteral("rei_uitstap")).toInt(),
                          m.value(QStringLiteral("rei_oph_latitude")).toDouble(), m.value(QStringLiteral("rei_oph_longitude")).toDouble(),
                          m.value(QStringLiteral("rei_best_latitude")).toDouble(), m.value(QStringLiteral("rei_best_longitude")).toDouble()});
        }
        TFMapkaart dialog(stops, v.value(QStringLiteral("richting")).toInt(), v.value(QStringLiteral("geen50")).toBool(),
                          v.value(QStringLiteral("caption")).toString(), parent);
        FMapkaart = &dialog;
        // Maximised as exec shows it: a dialog already shown would stay modeless in its loop.
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
        dialog.exec();
        return QVariant(true);
    }, .owner = owner, .noRight = shell::NoRight::Detail});
    // The position picker: the clicked latitude and longitude, or nothing.
    r.addWindow({.id = shell::WindowIds::MapGegevens, .open = [](QWidget *parent, const QVariant &) {
        shell::Session &s = shell::session();
        const QString center = s.db().scalar(QStringLiteral("select con_map_center from constanten where con_bdr_id = :c"),
                                             {{QStringLiteral(":c"), s.company()}}).toString();
        TFMapGegevens dialog(center, parent);
        FMapGegevens = &dialog;
        if (dialog.exec() != QDialog::Accepted)
            return QVariant();
        return QVariant(QVariantList{dialog.GoogleLatTo, dialog.GoogleLongTo});
    }, .owner = owner, .noRight = shell::NoRight::Lookup});
    // "Overzicht GPS per wagen" (the value: older reports, start, end, first and last vehicle number).
    r.addWindow({.id = shell::WindowIds::RapportGPS, .open = [](QWidget *parent, const QVariant &value) {
        const QVariantList v = value.toList();
        shell::Session &s = shell::session();
        return QVariant(showPositionReport(parent, s.db(), s.company(), s.programFolder(), v.value(0).toBool(),
                                           v.value(1).toDateTime(), v.value(2).toDateTime(), v.value(3).toInt(),
                                           v.value(4).toInt()));
    }, .owner = owner, .noRight = shell::NoRight::Print});
    // The dispatch screen's "Status transacties subcentrale" (the value: the ride).
    r.addWindow({.id = shell::WindowIds::SubcentraleTransacties, .open = [](QWidget *parent, const QVariant &value) {
        shell::Session &s = shell::session();
        TFSubcentraleTransacties dialog(s.db(), s.company(), value.toInt(), parent);
        FSubcentraleTransacties = &dialog;
        dialog.exec();
        return QVariant(true);
    }, .owner = owner, .noRight = shell::NoRight::Detail});
}

} // namespace vehiclecomm

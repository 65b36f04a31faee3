// The route generator's commands of the main window.
#include "services.h"

#include "frmImportRouteElementen.h"
#include "openrides/windows.h"
#include "movements/frmExportGroepsAnalyse.h"
#include "movements/frmRouteAnalyser.h"
#include "movements/frmVervoersanalyse.h"
#include "movements/frmVervoersbewegingen.h"

#include <shell/services.h>

namespace routegenerator {

void registerCommands(shell::CommandRegistry &r)
{
    r.add({.objectName = QStringLiteral("actSamenstellen"), .menu = QStringLiteral("&Groepsvervoer > Route generator"),
           .caption = QStringLiteral("Samenstellen"), .category = QStringLiteral("Groepsvervoer"),
           .hint = QStringLiteral("Samenstellen van routes"), .show = shell::Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FImportRouteElementen = new TFImportRouteElementen(c.db(), c.company(), c.session.userId(), c.parent);
               return FImportRouteElementen;
           },
           .owner = QStringLiteral("routegenerator")});
    registerOpenRideWindows(r);

    // Transport movements and the analyses of transport.
    r.add({.objectName = QStringLiteral("Analyseafstandsberekening1"), .menu = QStringLiteral("&Diensten > Analyses"),
           .caption = QStringLiteral("Analyse en afstandsberekening vervoersbewegingen (van A naar B)"),
           .category = QStringLiteral("Diensten"), .show = shell::Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FVervoersbewegingen = new TFVervoersbewegingen(c.db(), {c.company(), c.session.userId()}, c.parent);
               return FVervoersbewegingen;
           },
           .owner = QStringLiteral("routegenerator")});
    r.add({.objectName = QStringLiteral("Exportvervoersbewegingen1"), .menu = QStringLiteral("&Diensten > Analyses"),
           .caption = QStringLiteral("Export van vervoersbewegingen per route / per betalende instantie"),
           .category = QStringLiteral("Diensten"), .show = shell::Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FRouteAnalyser = new TFRouteAnalyser(c.db(), c.company(), c.parent);
               return FRouteAnalyser;
           },
           .owner = QStringLiteral("routegenerator")});
    r.add({.objectName = QStringLiteral("Exportvervoersanalysegroepsvervoer1"), .menu = QStringLiteral("&Diensten > Analyses"),
           .caption = QStringLiteral("Export vervoersanalyse groepsvervoer per betalende instantie"),
           .category = QStringLiteral("Diensten"), .show = shell::Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FExportGroepsAnalyse = new TFExportGroepsAnalyse(c.db(), c.company(), c.parent);
               return FExportGroepsAnalyse;
           },
           .owner = QStringLiteral("routegenerator")});
    r.add({.objectName = QStringLiteral("Vervoersanalyse1"), .menu = QStringLiteral("&Koppelingen > Exporteren"),
           .caption = QStringLiteral("Vervoersanalyse"), .category = QStringLiteral("SQL"), .show = shell::Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FRapPerWoning = new TFRapPerWoning(c.db(), c.company(), c.parent);
               return FRapPerWoning;
           },
           .owner = QStringLiteral("routegenerator")});
}

} // namespace routegenerator

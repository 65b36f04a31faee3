// The time registration's commands of the main window.
#include "services.h"

#include "frmAnaChauffeurs.h"
#include "frmAnalyseRitstaatRUD.h"
#include "frmAnalyseTijden.h"
#include "frmILTRapport.h"
#include "frmLoonActiviteiten.h"
#include "frmRitstatenSheet.h"
#include "frmTijdsverantwoording.h"
#include "guarded.h"
#include "reports.h"

#include <shell/services.h>

namespace timeregistration {

void registerCommands(shell::CommandRegistry &r)
{
    const QString owner = QStringLiteral("timeregistration");
    r.add({.objectName = QStringLiteral("actTijdsverantwoording"), .menu = QStringLiteral("&Diensten"),
           .caption = QStringLiteral("Verloning"), .category = QStringLiteral("Diensten"),
           .shortcut = QStringLiteral("Ctrl+T"), .right = QStringLiteral("actTijdsverantwoording"), .show = shell::Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FTijdsverantwoording = new TFTijdsverantwoording(c.db(), c.company(), c.parent);
               return FTijdsverantwoording;
           },
           .toolbar = true, .owner = owner, .order = 15});
    r.add({.objectName = QStringLiteral("RUDRitstaatanalyses1"), .menu = QStringLiteral("&Diensten > Analyses"),
           .caption = QStringLiteral("RUD / RITSTAAT analyses"), .category = QStringLiteral("Diensten"),
           .show = shell::Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FAnalyseRitstaatRUD = new TFAnalyseRitstaatRUD(c.db(), c.company(), c.parent);
               return FAnalyseRitstaatRUD;
           },
           .owner = owner, .order = 1});
    for (auto [name, caption, kind, order] :
         {std::tuple{"Overzichttijdsverantwoording1", "Overzicht tijdsverantwoording / norm analyse per ritstaat", 0, 2},
          std::tuple{"Overzichtvervoersbewegingen1", "Overzicht vervoersbewegingen reizigers per dag", 1, 3}})
        r.add({.objectName = QLatin1String(name), .menu = QStringLiteral("&Diensten > Analyses"), .caption = QLatin1String(caption),
               .category = QStringLiteral("Diensten"), .show = shell::Show::Modal,
               .open = [kind](shell::ModuleContext &c) -> QWidget * {
                   FAnaChauffeurs = new TFAnaChauffeurs(c.db(), c.company(), kind, c.parent);
                   return FAnaChauffeurs;
               },
               .owner = owner, .order = order});
    // The labour-inspection reports: one dialog, its report kind set by the entry.
    struct Ilt {
        const char *objectName, *caption;
        int rapport, ritstaten, uren, order;
    };
    const Ilt ilt[] = {
        {"ILTPauzesAfgewerkt1", "Controle pauzes per dienst (afgewerkte ritstaten)", 1, 2, 0, 1},
        {"ILTPauzesNietAfgewerkt1", "Controle pauzes per dienst (niet afgewerkte ritstaten)", 1, 1, 0, 2},
        {"ILTPauzesDetailsAfgewerkt1", "Controle pauzes per dienst met details (afgewerkte ritstaten)", 3, 2, 0, 3},
        {"ILTPauzesDetailsNietAfgewerkt1", "Controle pauzes per dienst met details (niet afgewerkte ritstaten)", 3, 1, 0, 4},
        {"ILTRijRust9", "Controle rij- en rusttijden per periode (9 uur)", 2, 1, 9, 5},
        {"ILTRijRust11", "Controle rij- en rusttijden per periode (11 uur)", 2, 1, 11, 6},
        {"ILTRoosterplanning1", "Controle roosterplanning", 3, 0, 0, 7},
    };
    for (const Ilt &i : ilt)
        r.add({.objectName = QLatin1String(i.objectName), .menu = QStringLiteral("Rapporte&n > ILT"),
               .caption = QLatin1String(i.caption), .category = QStringLiteral("Rapporten"), .show = shell::Show::Modal,
               .open = [i](shell::ModuleContext &c) -> QWidget * {
                   FILTRapport = new TFILTRapport(c.db(), c.company(), c.parent);
                   FILTRapport->rapport = i.rapport;
                   FILTRapport->ritstaten = i.ritstaten;
                   FILTRapport->uren = i.uren;
                   return FILTRapport;
               },
               .owner = owner, .order = i.order});
    // The ride-times editor; the value: the sheet and the ride statuses listed ("VL" or "VLM");
    // the answer: 1 when something was saved, so the opener recomputes the sheet.
    r.addWindow({.id = shell::WindowIds::RitstatenSheet, .open = [](QWidget *parent, const QVariant &value) {
        const QVariantList v = value.toList();
        QStringList statuses;
        for (const QChar c : v.value(1).toString())
            statuses << QString(c);
        shell::Session &s = shell::session();
        FRitstatenSheet = new TFRitstatenSheet(s.db(), s.company(), v.value(0).toInt(), statuses, parent);
        FRitstatenSheet->exec();
        const int changed = FRitstatenSheet->bijgewerkt;
        delete FRitstatenSheet;
        return QVariant(changed);
    }, .owner = owner, .noRight = shell::NoRight::Detail});
    // A driver's wage activity, for the personnel screen; the value: the row (0 for a new one)
    // and the driver; the answer: the row's lba_id once saved, 0 otherwise.
    r.addWindow({.id = shell::WindowIds::LoonActiviteiten, .open = [](QWidget *parent, const QVariant &value) {
        const QVariantList v = value.toList();
        shell::Session &s = shell::session();
        FLoonActiviteiten = new TFLoonActiviteiten(s.db(), s.company(), v.value(0).toInt(), v.value(1).toInt(), parent);
        const bool saved = FLoonActiviteiten->exec() == QDialog::Accepted;
        const int id = saved ? FLoonActiviteiten->Waar : 0;
        delete FLoonActiviteiten;
        return QVariant(id);
    }, .owner = owner, .noRight = shell::NoRight::Detail});
    // The stored analysis of a list of sheets, for the trip-sheet and personnel screens; the
    // value: the sheets (lsn_id) of the active company to print.
    r.addWindow({.id = shell::WindowIds::RapportAnalyse, .open = [](QWidget *parent, const QVariant &value) {
        shell::Session &s = shell::session();
        QList<int> ids;
        for (const QVariant &v : value.toList())
            ids << v.toInt();
        return QVariant(showAnalysisOverview(parent, s.db(), analysisReportQueryOf(s.company(), ids, s.db().dialect())));
    }, .owner = owner, .noRight = shell::NoRight::Print});
    // The minute analysis of one sheet, for the trip-sheet screen; the value is the sheet.
    r.addWindow({.id = shell::WindowIds::AnalyseTijden, .open = [](QWidget *parent, const QVariant &value) {
        shell::Session &s = shell::session();
        openAnalysis(parent, s.db(), s.company(), value.toInt());
        return QVariant(true);
    }, .owner = owner, .noRight = shell::NoRight::Print});
    // The same analysis in the trip-sheet screen's period walk: no window, the result is stored on
    // the sheet. The value: the sheet, the period flag and whether reality is analysed; the answer:
    // whether the sheet was analysed.
    r.addWindow({.id = shell::WindowIds::AnalyseTijdenPeriode, .open = [](QWidget *parent, const QVariant &value) {
        const QVariantList v = value.toList();
        shell::Session &s = shell::session();
        bool done = false;
        guarded(parent, [&] {
            done = analyseSheet(s.db(), s.company(), v.value(0).toInt(),
                                v.value(2).toBool() ? AnalysisKind::Reality : AnalysisKind::Theoretical)
                       .has_value();
        });
        return QVariant(done);
    }, .owner = owner, .noRight = shell::NoRight::Print});
}

} // namespace timeregistration

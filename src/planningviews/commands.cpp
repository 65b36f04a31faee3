// The planners' commands of the main window and their openers.
#include "services.h"

#include "frmGRPBezettingWagens.h"
#include "frmSuperPlanning.h"
#include "frmvisplanning.h"
#include "frmvisplanningchauffeurs.h"
#include "frmvisviews.h"
#include "planneractions.h"

#include <tripsheets/services.h>
#include <shell/services.h>

#include <platform/exceptions.h>

namespace planningviews {

namespace {

template <typename Form>
void openForToday(QPointer<Form> &global, shell::ModuleContext &c)
{
    platform::Db &db = c.db();
    const int company = c.company();
    QWidget *parent = c.parent;
    showPlanner(global, [&] { return new Form(db, company, parent); }, [](Form &f) {
        f.MinDatum = f.MaxDatum = QDateTime(QDate::currentDate(), QTime(0, 0));
    });
}

shell::Command planner(const char *objectName, const char *menu, const char *caption,
                       std::function<void(shell::ModuleContext &)> open)
{
    shell::Command c;
    c.objectName = QString::fromLatin1(objectName);
    c.menu = QString::fromUtf8(menu);
    c.caption = QString::fromUtf8(caption);
    c.category = QStringLiteral("Agenda");
    c.show = shell::Show::Run;
    c.open = std::move(open);
    c.owner = QStringLiteral("planningviews");
    return c;
}

} // namespace

void registerCommands(shell::CommandRegistry &r)
{
    shell::Command visual = planner("actVisueel", "&Planning", "Visuele planning",
                                    [](shell::ModuleContext &c) { openForToday(Fvisplanning, c); });
    visual.hint = QStringLiteral("Visuele planning van ritopdrachten");
    r.add(visual);
    r.add(planner("Grafischeplanningwagens1", "Knoppenbalk > Planning", "Grafische planning wagens per dag",
                  [](shell::ModuleContext &c) { openForToday(Fvisplanning, c); }));
    r.add(planner("Grafischeplanningchauffeurs1", "Knoppenbalk > Planning", "Grafische planning chauffeurs per dag",
                  [](shell::ModuleContext &c) { openForToday(Fvisplanningchauffeurs, c); }));
    r.add(planner("Grafischesignaalplanningchauffeurs1", "Knoppenbalk > Planning",
                  "Grafische signaalplanning chauffeurs (zieken / vakanties)",
                  [](shell::ModuleContext &c) { openForToday(FvisSignaal, c); }));
    r.add(planner("Grafischesignaalplanningrittenscherm1", "Knoppenbalk > Planning",
                  "Grafische signaalplanning rittenscherm (spoed / verwijderd / losgekoppeld)",
                  [](shell::ModuleContext &c) { openForToday(FvisSpoed, c); }));
    r.add(planner("Visueleplanningactueleritten1", "Knoppenbalk > Planning", "Visuele planning actuele ritten per dag",
                  [](shell::ModuleContext &c) { openForToday(FvisAlgemeen, c); }));
    r.add(planner("Visualisatiebezettingpersoneel1", "Knoppenbalk > Planning", "Visualisatie bezetting personeel",
                  [](shell::ModuleContext &c) {
                      try {
                          askSignalRefresh(c.parent, c.db());
                      } catch (...) {
                          platform::handleException();
                      }
                      openForToday(FvisBezetting, c);
                  }));
    r.add(planner("Ongeplanderitten1", "Knoppenbalk > Planning", "Ongeplande ritten (bak)", [](shell::ModuleContext &c) {
        platform::Db &db = c.db();
        const int company = c.company();
        QWidget *parent = c.parent;
        showPlanner(FSuperPlanning, [&] { return new TFSuperPlanning(db, company, parent); }, [](TFSuperPlanning &f) {
            f.MinDatum = f.MaxDatum = QDateTime(QDate::currentDate(), QTime(0, 0));
        });
    }));
    r.add(planner("Bezettingsrapportwagens1", "Knoppenbalk > Planning", "Overzicht bezetting wagens per dag",
                  [](shell::ModuleContext &c) { askOccupationReport(c.parent, c.db(), c.company()); }));
    // The day planning of one trip sheet, for the trip-sheet screen: the value starts with the sheet.
    r.addWindow({.id = shell::WindowIds::VisualisatiePlanningRitstaat,
                 .open = [](QWidget *parent, const QVariant &value) {
                     openTripSheetPlanner(parent, value.toList().value(0).toInt());
                     return QVariant(true);
                 },
                 .owner = QStringLiteral("planningviews"), .noRight = shell::NoRight::Detail});
    // The vehicle occupation of group transport on a day, printed; the value: the day (QDate).
    r.addWindow({.id = shell::WindowIds::BezettingWagensRapport,
                 .open = [](QWidget *parent, const QVariant &day) {
                     openOccupationReport(parent, day.toDate());
                     return QVariant(true);
                 },
                 .owner = QStringLiteral("planningviews"), .command = QStringLiteral("Bezettingsrapportwagens1")});
}

void openTripSheetPlanner(QWidget *parent, int lsnId)
{
    platform::Db &db = shell::session().db();
    const int company = shell::session().company();
    const auto sheet = tripsheets::readSheet(db, company, lsnId);
    if (!sheet)
        return;
    showPlanner(Fvisplanninglsn, [&] { return new TFvisplanninglsn(db, company, parent); }, [&](TFvisplanninglsn &f) {
        f.MinDatum = f.MaxDatum = QDateTime(sheet->lsn_aanvang.date(), QTime(0, 0));
        f.ritstaat = sheet->lsn_id;
        f.chf = sheet->lsn_chf_id;
    });
}

void openOccupationReport(QWidget *parent, const QDate &day)
{
    showOccupationReport(parent, shell::session().db(), shell::session().company(), day);
}

} // namespace planningviews

#include "periodreports.h"

#include <shell/host/commands.h>
#include <shell/host/host.h>
#include <shell/host/ownerservices.h>
#include <shell/host/session.h>

#include <platform/failuretext.h>
#include <platform/db.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/report/layout.h>
#include <platform/ui/frmDatumSelectie.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>

#include <QCalendarWidget>
#include <QDir>
#include <QFileInfo>

namespace shell {

namespace {

using platform::report::DatasetParameters;

bool preview(const ReportContext &context, const QString &file, const QString &title,
             std::function<void(DatasetParameters &)> fill)
{
    return previewReportLayout(context, file, title, std::move(fill));
}

QDateTime midnight(const QDate &day) { return QDateTime(day, QTime(0, 0)); }

// The day that the date dialogs chose last since the program started.
QDate chosenDay()
{
    const HandOver &h = session().handOver;
    return QDate(h.SpecifiekedatumJaar, h.SpecifiekedatumMaand, h.SpecifiekedatumDag);
}

const QString kNoDay = QStringLiteral("Er is geen geldige datum gekozen");

void askPeriodAndShow(ModuleContext &c, RidePeriodReport which)
{
    platform::TFDatumSelectieDubbel dialog(c.parent);
    dialog.setWindowTitle(QStringLiteral("Datum vanaf / tot"));
    dialog.DatumVanaf->setSelectedDate(QDate::currentDate());
    dialog.DatumTot->setSelectedDate(QDate::currentDate().addDays(1));
    // The dialog has no cancel: closed in any way, it runs with the dates it shows.
    dialog.exec();
    showRidePeriodReport(c.host.reportContext(), which, dialog.DatumVanaf->selectedDate(),
                         dialog.DatumTot->selectedDate());
}

void askDay(QWidget *parent)
{
    platform::TFDatumSelectie dialog(parent);
    if (dialog.exec() == QDialog::Accepted) {
        const QDate d = dialog.Kalender->selectedDate();
        HandOver &h = session().handOver;
        h.SpecifiekedatumJaar = d.year();
        h.SpecifiekedatumMaand = d.month();
        h.SpecifiekedatumDag = d.day();
    }
}

} // namespace

bool previewReportLayout(const ReportContext &context, const QString &file, const QString &title,
                         std::function<void(DatasetParameters &)> fill)
{
    try {
        if (!context.db || !context.db->isOpen())
            throw platform::report::ReportError(QStringLiteral("Geen databaseverbinding"));
        platform::report::Layout layout = platform::report::loadLayout(periodReportLayout(context, file));
        if (!title.isEmpty())
            layout.title = title;
        platform::report::ReportRun run(std::move(layout), *context.db, std::move(fill));
        platform::report::showPreview(run, context.parent);
        return true;
    } catch (const platform::report::ReportError &e) {
        platform::logLine(e.message());
        platform::information(context.parent, e.message());
    } catch (const platform::DbError &e) {
        platform::logLine(platform::failureText(e));
        platform::information(context.parent, e.message());
    }
    return false;
}

QString periodReportLayout(const ReportContext &context, const QString &file)
{
    const QString own = QDir(context.programFolder).filePath(QStringLiteral("Rapporten/") + file);
    return QFileInfo::exists(own) ? own : QStringLiteral(":/rapporten/") + file;
}

bool showRidePeriodReport(const ReportContext &context, RidePeriodReport which, const QDate &from, const QDate &to)
{
    const bool noShows = which == RidePeriodReport::NoShows;
    const QString title = noShows ? QStringLiteral("Overzicht loosmeldingen per periode")
                                  : QStringLiteral("Overzicht verwijderde ritten per periode");
    return preview(context, QStringLiteral("zrv_grp_loosmeldingen.qr3"), title, [&](DatasetParameters &d) {
        d.setParameter(QStringLiteral("Startdatum"), midnight(from));
        d.setParameter(QStringLiteral("Einddatum"), midnight(to));
        d.setParameter(QStringLiteral("Bedrijf"), context.StandaardBedrijf);
        d.setParameter(QStringLiteral("Status"), noShows ? QStringLiteral("L") : QStringLiteral("D"));
        d.setParameter(QStringLiteral("Code"), noShows ? 6 : 3);
    });
}

bool showStaffSignalsReport(const ReportContext &context, const QDate &day)
{
    if (!day.isValid()) {
        platform::information(context.parent, kNoDay);
        return false;
    }
    return preview(context, QStringLiteral("zrv_grp_signalen.qr3"), {}, [&](DatasetParameters &d) {
        d.setParameter(QStringLiteral("Bedrijf"), context.StandaardBedrijf);
        d.setParameter(QStringLiteral("Datum"), midnight(day));
        d.setParameter(QStringLiteral("DagNa"), midnight(day.addDays(1)));
    });
}

bool showRefusalsReport(const ReportContext &context, const QDate &day)
{
    if (!day.isValid()) {
        platform::information(context.parent, kNoDay);
        return false;
    }
    return preview(context, QStringLiteral("zrv_grp_weigeringen.qr3"), {}, [&](DatasetParameters &d) {
        d.setParameter(QStringLiteral("Startdatum"), midnight(day));
        d.setParameter(QStringLiteral("Einddatum"), midnight(day.addDays(1)));
        d.setParameter(QStringLiteral("Bedrijf"), context.StandaardBedrijf);
    });
}

void registerPeriodReportCommands(CommandRegistry &r)
{
    const QString owner = QStringLiteral("shell");
    const QString planningReports = QStringLiteral("Knoppenbalk > Rapporten > Planning");
    r.add({.objectName = QStringLiteral("Overzichtloosmeldingenperperiode1"), .menu = planningReports,
           .caption = QStringLiteral("Overzicht loosmeldingen per periode"), .category = QStringLiteral("Rapporten"),
           .show = Show::Run,
           .open = [](ModuleContext &c) { askPeriodAndShow(c, RidePeriodReport::NoShows); }, .owner = owner});
    r.add({.objectName = QStringLiteral("Overzichtverwijderderittenperperiode1"), .menu = planningReports,
           .caption = QStringLiteral("Overzicht verwijderde ritten per periode"), .category = QStringLiteral("Rapporten"),
           .show = Show::Run,
           .open = [](ModuleContext &c) { askPeriodAndShow(c, RidePeriodReport::DeletedRides); }, .owner = owner});
    r.add({.objectName = QStringLiteral("Rapportvakantieonderbrekingensignalenperdag1"), .menu = QStringLiteral("Knoppenbalk > Planning"),
           .caption = QStringLiteral("Rapport vakantie / onderbreking en signalen per dag"),
           .category = QStringLiteral("Rapporten"), .show = Show::Run,
           .open =
               [](ModuleContext &c) {
                   if (platform::askYesNo(c.parent, QStringLiteral("Wenst u vooraf de signaallijsten bij te werken?"),
                                          QStringLiteral("Controle signalen"))) {
                       if (owners().staffSignals)
                           owners().staffSignals(c.db(), [&c](const QString &kop, const QString &bericht) {
                               c.host.ZorvanPOPUP(kop, bericht);
                           });
                       else
                           platform::serviceNotAvailable(c.parent, QStringLiteral("signalen personeel"));
                   }
                   askDay(c.parent);
                   showStaffSignalsReport(c.host.reportContext(), chosenDay());
               },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Rapportoverzichtgeweigerderittenpertijdsblok1"),
           .menu = QStringLiteral("Gra&fieken"),
           .caption = QStringLiteral("Rapport overzicht geweigerde ritten per tijdsblok"),
           .category = QStringLiteral("Rapporten"), .show = Show::Run,
           .open =
               [](ModuleContext &c) {
                   askDay(c.parent);
                   showRefusalsReport(c.host.reportContext(), chosenDay());
               },
           .owner = owner});
}

} // namespace shell

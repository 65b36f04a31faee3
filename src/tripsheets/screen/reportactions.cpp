#include "reportactions.h"

#include "sheetdetail.h"

#include <tripsheets/frmKasafdracht.h>
#include <tripsheets/frmRitstaatRapporten.h>

#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <QAction>

namespace tripsheets {

ReportActions::ReportActions(ScreenContext &screen, QObject *parent) : ActionGroup(screen, parent)
{
    actAfdrukken = action(QStringLiteral("Afdrukken van de ritstaat"), [this] { AfdrukkenRitstaat(); },
                          QStringLiteral("Afdrukken van de betreffende ritstaat"));
    actVerkenner = action(QStringLiteral("Verkenner"), [this] {
        AnalyseWindow(shell::WindowIds::OnderhoudRitopdrachten, QStringLiteral("Onderhoud ritopdrachten"));
    }, QStringLiteral("Onderhoud ritopdrachten"));
    actKasafdrachten = action(QStringLiteral("Kasafdrachten"), [this] { Kasafdrachten(); },
                              QStringLiteral("Overzicht openstaande kasafdrachten"));
    actRouteInfo = action(QStringLiteral("TOON VROEGSTE ROUTE INFORMATIE"), [this] { RouteInformatie(); },
                          QStringLiteral("Overzicht route"));
    actRouteInfo->setEnabled(false);
    actGpsRecent = action(QStringLiteral("Afgelopen 3 dagen"), [this] {
        AnalyseWindow(shell::WindowIds::RapportGPS, QStringLiteral("Overzicht GPS per wagen"));
    }, QStringLiteral("Rapport GPS informatie ritstaat opvragen"));
    actGpsHistorie = action(QStringLiteral("Historie ouder dan 3 dagen"), [this] {
        AnalyseWindow(shell::WindowIds::RapportGPS, QStringLiteral("Overzicht GPS per wagen"), true);
    }, QStringLiteral("Rapport GPS informatie ritstaat opvragen vanuit de historie"));

    const struct { const char *caption; const char *title; int column; bool vehicle; } chartItems[] = {
        {"Totaal omzet per chauffeur per maand", "Totaal omzet per chauffeur per maand", 0, false},
        {"Totaal contactwerk per chauffeur per maand", "Totaal contantwerk per chauffeur per maand", 1, false},
        {"Totaal rekeningwerk per chauffeur per maand", "Totaal rekeningwerk per chauffeur per maand", 2, false},
        {"Totaal kosten per chauffeur per maand", "Totaal kosten per chauffeur per maand", 3, false},
        {"Totaal kilometers per chauffeur per maand", "Totaal kilometers per chauffeur per maand", 4, false},
        {"Totaal ritten per chauffeur per maand", "Totaal ritten per chauffeur per maand", 5, false},
        {"Totaal omzet per wagen per maand", "Totaal omzet per wagen per maand", 0, true},
        {"Totaal contactwerk per wagen per maand", "Totaal contactwerk per wagen per maand", 1, true},
        {"Totaal rekeningwerk per wagen per maand", "Totaal rekeningwerk per wagen per maand", 2, true},
        {"Totaal kosten per kosten per maand", "Totaal kosten per kosten per maand", 3, true},
        {"Totaal kilometers per wagen per maand", "Totaal kilometers per wagen per maand", 4, true},
        {"Totaal ritten per wagen per maand", "Totaal ritten per wagen per maand", 5, true}};
    for (const auto &c : chartItems) {
        const QString title = QString::fromUtf8(c.title), column = QLatin1String(kChartColumns[c.column]);
        const bool vehicle = c.vehicle;
        charts << action(QString::fromUtf8(c.caption), [this, title, column, vehicle] { Grafiek(title, column, vehicle); });
    }

    overviews << action(QStringLiteral("Overzicht ritstaten huidige chauffeur op alle wagens per maand "),
                        [this] { OverzichtPerMaand(true, false); })
              << action(QStringLiteral("Overzicht ritstaten alle chauffeurs op huidige wagen per maand"),
                        [this] { OverzichtPerMaand(false, true); })
              << action(QStringLiteral("Overzicht ritstaten alle chauffeurs op deze wagen per maand"),
                        [this] { OverzichtPerMaand(false, true); })
              << action(QStringLiteral("Overzicht ritstaten alle chauffeurs op alle wagens per maand"),
                        [this] { OverzichtPerMaand(false, false); })
              << action(QStringLiteral("Overzicht ritstaten huidige chauffeur op huidige wagen per maand"),
                        [this] { OverzichtPerMaand(true, true); })
              << action(QStringLiteral("Overzicht huidige ritstaat"), [this] { AfdrukkenRitstaat(); })
              << action(QStringLiteral("Overzicht ritten per debiteur per periode"), [this] {
                     AnalyseWindow(shell::WindowIds::RittenPerDebiteur, QStringLiteral("Afdrukken ritten per debiteur"));
                 })
              << action(QStringLiteral("Ritstaat analyse / bezettingsrapport"), [this] {
                     AnalyseWindow(shell::WindowIds::RouteTijden, QStringLiteral("Analyse ritopdrachten"));
                 }, QStringLiteral("Produceren ritstaat analyse"));

    analyses << action(QStringLiteral("Dag analyse huidige ritstaat"), [this] {
                    AnalyseWindow(shell::WindowIds::AnalyseTijden, QStringLiteral("Analyse tijdsverantwoording"));
                })
             << action(QStringLiteral("Visualisatie planning ritstaat"), [this] {
                    AnalyseWindow(shell::WindowIds::VisualisatiePlanningRitstaat, QStringLiteral("Visualisatie planning per dag"));
                })
             << action(QStringLiteral("Afdrukken analyse rapport"), [this] {
                    AnalyseWindow(shell::WindowIds::RapportAnalyse, QStringLiteral("Overzicht analyse"));
                }, QStringLiteral("Afdrukken analyse voor huidige selectie"))
             << action(QStringLiteral("Periode analyse huidige selectie (theoretisch)"), [this] { PeriodeAnalyse(false); })
             << action(QStringLiteral("Periode analyse huidige selectie (realiteit)"), [this] { PeriodeAnalyse(true); });
}

void ReportActions::enableForSheet(const SheetEnabling &e)
{
    actVerkenner->setEnabled(e.closeSheet);
    for (QAction *a : {actAfdrukken, actGpsRecent, actGpsHistorie})
        a->setEnabled(e.sheetChosen);
}

void ReportActions::AfdrukkenRitstaat()
{
    if (const ScreenSheet *s = m_screen.currentSheet())
        previewPrintedSheet(widget(), m_screen.db(), m_screen.company(), s->lsn_id);
}

void ReportActions::Grafiek(const QString &caption, const QString &column, bool byVehicle)
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s)
        return;
    platform::Db &db = m_screen.db();
    const QDate month = s->check.lsn_aanvang.date();
    const QString name = byVehicle
        ? db.scalar(QStringLiteral("select wag_zoeker from wagens where wag_id = :w"), {{QStringLiteral(":w"), s->lsn_wag_id}}).toString()
        : s->chf_zoeknaam;
    FGrafiefPerMaand = new TFGrafiefPerMaand(
        {caption, name, QStringLiteral("Periode %1/%2").arg(month.month()).arg(month.year())},
        monthChart(db, m_screen.company(), column, byVehicle, byVehicle ? s->lsn_wag_id : s->lsn_chf_id, month.month(),
                   month.year()),
        widget());
    FGrafiefPerMaand->exec();
    delete FGrafiefPerMaand.data();
}

void ReportActions::OverzichtPerMaand(bool currentDriver, bool currentVehicle)
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s)
        return;
    OverviewRange r;
    if (currentDriver)
        r.chauffeurVan = r.chauffeurTot = s->lsn_chf_id;
    if (currentVehicle)
        r.wagenVan = r.wagenTot = s->lsn_wag_id;
    const QDate month = s->check.lsn_aanvang.date();
    previewMonthOverview(widget(), m_screen.db(), m_screen.company(), month.month(), month.year(), r);
}

void ReportActions::AnalyseWindow(shell::WindowId window, const QString &service, bool olderPositions)
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s)
        return;
    const int lsnId = s->lsn_id, plaId = m_screen.currentRide() ? m_screen.currentRide()->pla_id : 0;
    const QDateTime day(s->check.lsn_aanvang.date(), QTime(0, 0));
    const ScreenSelection &selection = m_screen.selection();
    QVariant value;
    if (window == shell::WindowIds::AnalyseTijden) {
        value = lsnId;
    } else if (window == shell::WindowIds::RapportAnalyse) {
        // The period, the filter and the sub-central of the list, but not its searches.
        ScreenSelection period = selection;
        period.vehicle = period.driver = period.debtor = 0;
        QVariantList ids;
        for (const ScreenSheet &sheet : loadScreenSheets(m_screen.db(), m_screen.company(), period))
            ids.append(sheet.lsn_id);
        value = ids;
    } else if (window == shell::WindowIds::RapportGPS) {
        // The sheet's vehicle over the whole days of its service; the history is the same report
        // read from the older positions.
        value = QVariantList{olderPositions, day, QDateTime(s->check.lsn_einde.date(), QTime(0, 0)), s->wag_kavri,
                             s->wag_kavri};
    } else if (window == shell::WindowIds::OnderhoudRitopdrachten) {
        // The ride explorer of the sheet's day, for a current ride only.
        if (plaId == 0)
            return;
        value = QVariantMap{{QStringLiteral("ritstaat"), lsnId}, {QStringLiteral("datum"), day.date()}};
    } else {
        // The sheet, its ride, the period (0: one sheet), the selection's month and year, driver and vehicle.
        value = QVariantList{lsnId, plaId, 0, selection.month, selection.year, s->lsn_chf_id, s->lsn_wag_id};
    }
    shell::openWindow(window, service, widget(), value);
    if (window == shell::WindowIds::OnderhoudRitopdrachten) {
        recomputeSheet(m_screen.db(), lsnId, m_screen.company());
        m_screen.refresh(lsnId, plaId);
    }
}

void ReportActions::PeriodeAnalyse(bool reality)
{
    if (!platform::askYesNo(widget(),
                            reality ? QStringLiteral("Wenst u de realiteit periode analyse uit te voeren?")
                                    : QStringLiteral("Wenst u de theoretische periode analyse uit te voeren?"),
                            QStringLiteral("Analyseren ritstaten")))
        return;
    const QList<int> ids = m_screen.listedSheets();
    m_screen.withProgress(ids, true, [&](int id) {
        // The working-time analysis writes its result to the sheet; a missing part says so once.
        return shell::openWindow(shell::WindowIds::AnalyseTijdenPeriode, QStringLiteral("Analyse tijdsverantwoording"), widget(),
                                 QVariantList{id, 1, reality})
            .toBool();
    });
    m_screen.Sluiten();
    m_screen.Openen();
}

void ReportActions::Kasafdrachten()
{
    const int keep = m_screen.currentSheet() ? m_screen.currentSheet()->lsn_id : 0;
    {
        TFKasafdracht form(m_screen.db(), m_screen.company(), m_screen.selection(), widget());
        form.exec();
    }
    m_screen.refresh(keep);
}

void ReportActions::RouteInformatie()
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s)
        return;
    if (const std::optional<NormRow> n = normRow(m_screen.db(), m_screen.company(), s->lsn_id))
        shell::openWindow(shell::WindowIds::PaarsInfo, QStringLiteral("het basisrooster overzicht"), widget(), n->routeId);
}

} // namespace tripsheets

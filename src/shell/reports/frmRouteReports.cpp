#include "frmRouteReports.h"

#include "periodreports.h"

#include "../dialogs/frmDebiteurMemo.h"

#include <shell/host/commands.h>
#include <shell/host/host.h>
#include <shell/host/session.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/report/run.h>
#include <platform/ui/formkit.h>

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>

namespace shell {

namespace {

void askPeriodAndPrint(ModuleContext &c, RoutePrint which)
{
    TFSelectieChauffeursLeeg dialog(c.parent);
    // Closed in any way, the dialog runs the print with what it shows.
    dialog.exec();
    const bool escort = which == RoutePrint::EscortPlanning;
    showRoutePrint(c.parent, which, dialog.DatumVanaf->date(), dialog.DatumTot->date(),
                   escort ? dialog.rk1 : dialog.ReeksStart->value(), escort ? dialog.rk2 : dialog.ReeksEinde->value());
}

} // namespace

bool showRoutePrint(QWidget *parent, RoutePrint which, const QDate &from, const QDate &to, int rangeFrom, int rangeTo)
{
    const QString status = which == RoutePrint::DriverHistory ? QStringLiteral("V")
                           : which == RoutePrint::DriverNoShows ? QStringLiteral("L")
                                                                : QStringLiteral("W");
    return openWindow(WindowIds::PlanningRoutesPerChauffeur, QStringLiteral("overzicht planning routes"), parent,
                      QVariantMap{{QStringLiteral("escort"), which == RoutePrint::EscortPlanning},
                                  {QStringLiteral("status"), status},
                                  {QStringLiteral("from"), from},
                                  {QStringLiteral("to"), to},
                                  {QStringLiteral("rangeFrom"), rangeFrom},
                                  {QStringLiteral("rangeTo"), rangeTo}})
        .toBool();
}

bool showNormReport(const ReportContext &context, NormReport which, const QString &routeFilter)
{
    return previewReportLayout(context,
                               which == NormReport::PerDriver ? QStringLiteral("zrv_grp_Normtijden_per_chauffeur.qr3")
                                                              : QStringLiteral("zrv_grp_Normtijden_per_wagen.qr3"),
                               {}, [&](platform::report::DatasetParameters &d) {
                                   d.setParameter(QStringLiteral("Bedrijf"), context.StandaardBedrijf);
                                   d.setParameter(QStringLiteral("Startwaarde"), 1);
                                   d.setParameter(QStringLiteral("Eindwaarde"), 9999999);
                                   d.setParameter(QStringLiteral("Routefilter"), platform::likeEscaped(routeFilter));
                               });
}

bool showDriverNormReport(const ReportContext &context, const DriverNormRequest &request)
{
    return previewReportLayout(context, QStringLiteral("zrv_grp_Normtijden_per_chauffeur.qr3"), request.title,
                               [&](platform::report::DatasetParameters &d) {
                                   d.setParameter(QStringLiteral("Bedrijf"), context.StandaardBedrijf);
                                   d.setParameter(QStringLiteral("Startwaarde"), request.startwaarde);
                                   d.setParameter(QStringLiteral("Eindwaarde"), request.eindwaarde);
                                   d.setParameter(QStringLiteral("Routefilter"), platform::likeEscaped(request.routeFilter));
                                   // A layout of the office's own without the sub-central would list
                                   // every driver under the sub-central's title.
                                   if (!d.setParameter(QStringLiteral("Subcentrale"), request.subcentrale)
                                       && request.subcentrale != 0 && d.hasParameter(QStringLiteral("Startwaarde")))
                                       throw platform::report::ReportError(
                                           QStringLiteral("Het rapport zrv_grp_Normtijden_per_chauffeur.qr3 kent geen"
                                                          " selectie op subcentrale"));
                               });
}

TFSelectieChauffeursLeeg::TFSelectieChauffeursLeeg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FSelectieChauffeursLeeg"));
    setWindowTitle(QStringLiteral("Selectie gegevens"));
    auto *grid = new QGridLayout(this);
    const auto date = [this](const char *name, const QDate &day) {
        auto *edit = new QDateEdit(day, this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        return edit;
    };
    const auto number = [this](const char *name) {
        auto *box = new QSpinBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(0, 9999999);
        return box;
    };
    DatumVanaf = date("DatumVanaf", QDate::currentDate());
    DatumTot = date("DatumTot", QDate::currentDate().addDays(1));
    ReeksStart = number("ReeksStart");
    ReeksEinde = number("ReeksEinde");
    grid->addWidget(new QLabel(QStringLiteral("Datum vanaf"), this), 0, 0);
    grid->addWidget(DatumVanaf, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Datum tot en met"), this), 1, 0);
    grid->addWidget(DatumTot, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Chauffeur vanaf"), this), 2, 0);
    grid->addWidget(ReeksStart, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Chauffeur tot en met"), this), 3, 0);
    grid->addWidget(ReeksEinde, 3, 1);
    auto *search = new QPushButton(QStringLiteral("Zoeken"), this);
    search->setObjectName(QStringLiteral("BtnZoeken"));
    connect(search, &QPushButton::clicked, this, &TFSelectieChauffeursLeeg::ZoekenClick);
    grid->addWidget(search, 2, 2);
    auto *go = new QPushButton(QStringLiteral("DOORGAAN"), this);
    go->setObjectName(QStringLiteral("BtnDoorgaan"));
    go->setDefault(true);
    connect(go, &QPushButton::clicked, this, &TFSelectieChauffeursLeeg::DoorgaanClick);
    grid->addWidget(go, 4, 0, 1, 3);
}

TFSelectieChauffeursLeeg::~TFSelectieChauffeursLeeg() = default;

void TFSelectieChauffeursLeeg::DoorgaanClick()
{
    if (ReeksEinde->value() < ReeksStart->value()) {
        platform::warning(this, QStringLiteral("Fout: eindwaarde is lager dan de startwaarde"));
        return;
    }
    accept();
}

void TFSelectieChauffeursLeeg::ZoekenClick()
{
    Session &s = session();
    if (!s.db().isOpen())
        return;
    QList<QPair<QString, QVariantMap>> rows;
    QSqlQuery q = s.db().exec(QStringLiteral("select chf_id, chf_kavri, chf_zoeknaam from chauffeurs"
                                             " where chf_bdr_id = :bedrijf and chf_actief = 1 order by chf_zoeknaam"),
                              {{":bedrijf", s.company()}});
    while (q.next())
        rows.append({QStringLiteral("%1 - %2").arg(q.value(1).toInt()).arg(q.value(2).toString()),
                     {{QStringLiteral("chf_id"), q.value(0)}, {QStringLiteral("chf_kavri"), q.value(1)}}});
    const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Zoeken chauffeur"), rows);
    if (chosen.isEmpty())
        return;
    ReeksStart->setValue(chosen.value(QStringLiteral("chf_kavri")).toInt());
    ReeksEinde->setValue(chosen.value(QStringLiteral("chf_kavri")).toInt());
    rk1 = rk2 = chosen.value(QStringLiteral("chf_id")).toInt();
}

void registerRouteReportCommands(CommandRegistry &r)
{
    const QString owner = QStringLiteral("shell");
    const QString staff = QStringLiteral("Knoppenbalk > Rapporten > Personeel");
    const struct {
        const char *name, *caption;
        RoutePrint which;
    } prints[] = {
        {"Planningchauffeuropenstaanderoutesritten1", "Planning chauffeur openstaande routes / ritten",
         RoutePrint::DriverPlanning},
        {"Historiechauffeurafgewerkteroutesritten1", "Historie chauffeur afgewerkte routes / ritten",
         RoutePrint::DriverHistory},
        {"Historiechauffeurlozeroutesritten1", "Historie chauffeur loze routes / ritten", RoutePrint::DriverNoShows},
        {"Planningbegeleideropenstaanderoutesritten1", "Planning begeleider openstaande routes / ritten",
         RoutePrint::EscortPlanning},
    };
    for (const auto &p : prints) {
        const RoutePrint which = p.which;
        r.add({.objectName = QString::fromLatin1(p.name), .menu = staff, .caption = QString::fromUtf8(p.caption),
               .category = QStringLiteral("Rapporten"), .show = Show::Run,
               .open = [which](ModuleContext &c) { askPeriodAndPrint(c, which); }, .owner = owner});
    }

    const QString group = QStringLiteral("&Groepsvervoer > Rapporten");
    const auto norm = [&](const char *name, const char *caption, NormReport which, bool askFilter) {
        r.add({.objectName = QString::fromLatin1(name), .menu = group, .caption = QString::fromUtf8(caption),
               .category = QStringLiteral("Groepsvervoer"), .show = Show::Run,
               .open =
                   [which, askFilter](ModuleContext &c) {
                       QString filter;
                       if (askFilter)
                           filter = platform::askText(c.parent, QStringLiteral("Wenst u routes te filteren?"),
                                                      QStringLiteral("Naam routes:"))
                                        .value_or(QString());
                       showNormReport(c.host.reportContext(), which, filter.trimmed());
                   },
               .owner = owner});
    };
    // The remarks of a traveller, for the travellers of a base route; the value: rei_id.
    r.addWindow({.id = shell::WindowIds::DebiteurMemo,
                 .open = [](QWidget *parent, const QVariant &traveller) {
                     TFDebiteurMemo dialog(parent);
                     dialog.Openen(session().db(), traveller.toInt());
                     dialog.exec();
                     return QVariant(true);
                 },
                 .owner = owner, .noRight = shell::NoRight::Detail});
    // The guide times of a range of drivers, for the staff screen; the value: Startwaarde,
    // Eindwaarde, Subcentrale (0: all), Titel and Routefilter.
    r.addWindow({.id = shell::WindowIds::GroepsvervoerNormeringRapport,
                 .open = [](QWidget *parent, const QVariant &value) {
                     const QVariantMap v = value.toMap();
                     ReportContext context = host().reportContext();
                     context.parent = parent;
                     return QVariant(showDriverNormReport(
                         context, {v.value(QStringLiteral("Startwaarde"), 1).toInt(),
                                   v.value(QStringLiteral("Eindwaarde"), 99999999).toInt(),
                                   v.value(QStringLiteral("Subcentrale")).toInt(), v.value(QStringLiteral("Titel")).toString(),
                                   v.value(QStringLiteral("Routefilter")).toString()}));
                 },
                 .owner = owner, .command = QStringLiteral("Normtijdenplanningroutesperchauffeur1")});
    // The "active" reports list the same routes: the reports hold active routes only.
    norm("Normtijdenplanningroutesperchauffeur1", "Normtijden planning routes per chauffeur", NormReport::PerDriver, true);
    norm("Normtijdenactieveplanningroutesperchauffeur1", "Normtijden actieve planning routes per chauffeur",
         NormReport::PerDriver, false);
    norm("Normtijdenplanningroutesperwagen1", "Normtijden planning routes per wagen", NormReport::PerVehicle, false);
    norm("Normtijdenactieveplanningroutesperwagen1", "Normtijden actieve planning routes per wagen",
         NormReport::PerVehicle, false);
}

} // namespace shell

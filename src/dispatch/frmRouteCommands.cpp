// The route ("combinatie") commands of the dispatch screen: building and dissolving routes,
// norm times, the positions map and the route search.
#include "frmRittenscherm.h"
#include "frmRouteKaart.h"
#include "frmRouteOptimalisering.h"
#include "planningroutes/windows.h"
#include "routenorm.h"
#include "routeops.h"
#include "routereport.h"
#include "routesearch.h"

#include <intake/geo/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/procedures.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>
#include <platform/prompts.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCalendarWidget>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace dispatch {

namespace {

void showTab(QTabWidget *tabs, const QString &caption)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption)
            tabs->setCurrentIndex(i);
}

// Positions from the geocoder of the geo services; a look-up the user must mend first stops.
routes::Geocoder geoCoder()
{
    return [](const routes::RouteRide &r, bool pickup) -> std::optional<std::pair<double, double>> {
        intake::GeoServices &g = intake::geo();
        QString straat = pickup ? r.ophstraat : r.besstraat, stad = pickup ? r.ophstad : r.beststad;
        const QString nummer = pickup ? r.ophnummer : r.bestnummer;
        const intake::myLatLong p =
            g.settings().isBing
                ? g.OpvragenLatLongBing(straat + u' ' + nummer, pickup ? r.ophpostcode : r.bestpostcode, stad,
                                        pickup ? r.ophland : r.bestland)
                : g.OpvragenLatLong(QStringList{straat.remove(u'\''), nummer, stad.remove(u'\'')}.join(u' '));
        if (g.aborted())
            return std::nullopt;
        return std::pair{double(p.Latitude), double(p.Longitude)};
    };
}

// Road legs between positions from the distance service and its cache. The service applies the
// company's corrections itself, so the engine is given none.
std::optional<routeengine::DrivingLeg> roadLeg(double latFrom, double lonFrom, double latTo, double lonTo)
{
    intake::ZorvanAfstandVia r;
    r.oph_latitude = latFrom;
    r.oph_longitude = lonFrom;
    r.best_latitude = latTo;
    r.best_longitude = lonTo;
    const intake::ZorvanAfstandVia answer = intake::geo().AfstandsberekeningVia(r, true);
    if (answer.Afstand > 0)
        return routeengine::DrivingLeg{answer.Afstand, answer.Minuten};
    return std::nullopt;
}

QList<int> selectedRides(TFRittenscherm &s)
{
    QList<int> rows;
    for (const QModelIndex &i : s.dbAgenda->selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    QList<int> ids;
    for (const int row : rows)
        if (row < s.rides->rowCount())
            ids << s.rides->row(row).integer(QStringLiteral("pla_id"));
    if (ids.isEmpty())
        if (const std::optional<RowData> r = s.currentRide())
            ids << r->integer(QStringLiteral("pla_id"));
    return ids;
}

} // namespace

bool normRouteOf(QWidget *parent, int route, int ride)
{
    shell::Session &session = shell::session();
    platform::Db &db = session.db();
    const int company = session.company();
    const QString problem = QStringLiteral("Probleem opgetreden");
    shell::host().showLastMessage(QStringLiteral("In- en uitstap tijden aan bepalen..."));
    // However the run ends, the last-message bar says so.
    struct Finished {
        ~Finished() { shell::host().showLastMessage(QStringLiteral("Normering werd afgewerkt")); }
    } finished;
    if (route <= 0 || !session.Zorvan.Online) {
        shell::host().ZorvanPOPUP(problem, QStringLiteral("In- en uitstap posities route zijn foutief"));
        return false;
    }
    // Each address and each leg may ask the web services: the dispatcher sees the work go on.
    QProgressDialog progress(QStringLiteral("In- en uitstap tijden aan bepalen..."), QString(), 0, 100, parent);
    progress.setWindowTitle(QStringLiteral("Normeren route"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    int steps = 0;
    // Two addresses a ride and about as many legs: the bar fills as the work goes on.
    const int rideCount = db.scalar(QStringLiteral("select count(*) from planning where pla_route = :n and pla_bdr_id = :c"),
                                    {{":n", route}, {":c", company}})
                              .toInt();
    progress.setMaximum(4 * rideCount + 2);
    const routes::Geocoder geocode = [&, inner = geoCoder()](const routes::RouteRide &r, bool pickup) {
        progress.setValue(qMin(++steps, progress.maximum() - 1));
        return inner(r, pickup);
    };
    const routeengine::DrivingLookup lookup = [&](double a, double b, double c, double d) {
        progress.setValue(qMin(++steps, progress.maximum() - 1));
        return roadLeg(a, b, c, d);
    };
    routes::NormOutcome outcome;
    try {
        outcome = routes::normRoute(db, company, route, ride, geocode, lookup);
    } catch (...) {
        progress.reset();
        platform::handleException(parent);
        return false;
    }
    progress.reset();
    if (!outcome.request.isEmpty())
        keepEngineTexts({{QStringLiteral("route_request_fase_2.txt"), outcome.request},
                         {QStringLiteral("route_time_result.txt"), outcome.result}});
    if (!outcome.ok) {
        shell::host().ZorvanPOPUP(problem, outcome.problem);
        return false;
    }
    if (outcome.unknownLegs > 0)
        platform::warning(parent, QStringLiteral("Van %1 traject(en) van de route gaf de afstandsdienst geen afstand; die tellen"
                                                 " als 0 km en 0 minuten in de normering.")
                                      .arg(outcome.unknownLegs));
    emit session.ridesChanged(ride);
    return true;
}

bool normsScreenRoute(int route)
{
    if (!FRittenscherm)
        return false;
    const std::optional<RowData> ride = FRittenscherm->currentRide();
    return ride && ride->integer(QStringLiteral("pla_route")) == route;
}

// Norms the route of the screen's current ride; false when nothing was normed.
bool NormeerDeTijden(TFRittenscherm &s, int /*normtype: both values norm from the first leg*/)
{
    const std::optional<RowData> ride = s.currentRide();
    return normRouteOf(&s, ride ? ride->integer(QStringLiteral("pla_route")) : 0, ride ? ride->integer(QStringLiteral("pla_id")) : 0);
}

namespace {

struct OptimisationAnswer {
    QStringList order;
    QList<routes::Leg> rows;
};

// Geocodes the places (start, waypoints, end), finds the best order over the road legs and
// shows it in the optimisation dialog; the order and leg rows when the user saved them. A map
// that is only shown offers nothing to save.
std::optional<OptimisationAnswer> runOptimisation(QWidget *parent, int richting, const QString &caption, const QStringList &places,
                                                  bool viewOnly = false)
{
    const int n = int(places.size()) - 2;
    if (n < 0 || n > routes::kMaxWaypoints)
        return std::nullopt;
    // Positions and road legs, with a progress bar: each may ask the web services.
    QProgressDialog progress(QStringLiteral("Route berekenen..."), QStringLiteral("Annuleren"), 0,
                             int(places.size() + (n + 2) * (n + 1)), parent);
    progress.setWindowTitle(QStringLiteral("Optimaliseren route"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    int step = 0;
    QList<std::pair<double, double>> at;
    try {
        intake::GeoServices &g = intake::geo();
        for (const QString &text : places) {
            const intake::myLatLong p = g.OpvragenLatLong(QString(text).remove(u'\''));
            if (g.aborted() || progress.wasCanceled())
                return std::nullopt;
            at.append({double(p.Latitude), double(p.Longitude)});
            progress.setValue(++step);
        }
    } catch (...) {
        platform::handleException(parent);
        return std::nullopt;
    }
    const std::optional<routes::OptimisedRoute> best = routes::bestOrder(n, [&](int from, int to) -> std::optional<routes::Leg> {
        progress.setValue(++step);
        if (progress.wasCanceled())
            return std::nullopt;
        const auto leg = roadLeg(at[from].first, at[from].second, at[to].first, at[to].second);
        return leg ? std::optional(routes::Leg{leg->km, leg->minutes}) : std::nullopt;
    });
    progress.reset();

    TFRouteOptimalisering dialog(parent);
    dialog.Richting = richting;
    dialog.setWindowTitle(caption);
    if (viewOnly)
        dialog.viewOnly();
    QList<platform::ui::MapMarker> markers;
    for (int i = 0; i < places.size(); ++i)
        markers.append({.id = i, .lat = at[i].first, .lon = at[i].second, .popup = places[i],
                        .label = i == 0 ? QStringLiteral("S") : i == places.size() - 1 ? QStringLiteral("E") : QString::number(i),
                        .color = i == 0 || i == places.size() - 1 ? QStringLiteral("#9fc5f8") : QString()});
    platform::ui::MapLine line;
    if (best) {
        QList<int> visit{0};
        visit << best->order << int(places.size() - 1);
        for (const int i : visit)
            line.points.append({at[i].first, at[i].second});
    } else {
        dialog.Statuslabel->setText(QStringLiteral("Geen berekening mogelijk voor deze route"));
    }
    dialog.showRoute(markers, line, best ? routes::resultBlock(*best, places) : QString());
    dialog.exec();
    if (!dialog.Verwerken)
        return std::nullopt;
    return OptimisationAnswer{dialog.order(), dialog.rows()};
}

enum class Endpoint { Garage, VehicleBase, VehicleLocation };

QString joined(const QStringList &parts)
{
    return parts.join(u' ');
}

// The five optimisations: a common destination ("to", Richting 1) reached from the garage, the
// vehicle's base or its current location, or a common pickup ("from", Richting 0) left for the
// garage or the vehicle's base.
void optimiseRoute(TFRittenscherm &s, shell::Session &session, platform::Db &db, int company, int richting, Endpoint other)
{
    const std::optional<RowData> cur = s.currentRide();
    if (!cur || !session.Zorvan.Online || cur->integer(QStringLiteral("pla_route")) <= 0)
        return;
    const int route = cur->integer(QStringLiteral("pla_route"));
    s.Updater->stop();
    struct Restart {
        TFRittenscherm &s;
        ~Restart() { s.UpdaterTimer(); }
    } restart{s};

    QSqlQuery c = db.exec(QStringLiteral("select con_vertrekstraat, con_vertreknummer, con_vertrekpostcode, con_vertrekstad"
                                         " from constanten where con_bdr_id = :c"),
                          {{":c", company}});
    QString place = c.next() ? joined({c.value(0).toString(), c.value(1).toString(), c.value(2).toString(), c.value(3).toString()})
                             : QString();
    c.finish();
    const int kavri = cur->integer(QStringLiteral("pla_planning_kavri"));
    if (kavri > 0 && other == Endpoint::VehicleBase) {
        QSqlQuery w = db.exec(QStringLiteral("select wag_vertrekstraat, wag_vertrekhuisnummer, wag_vertrekpostcode, wag_vertrekstad"
                                             " from wagens where wag_kavri = :k and wag_bdr_id = :c order by wag_actief desc"),
                              {{":k", kavri}, {":c", company}});
        if (w.next())
            place = joined({w.value(0).toString(), w.value(1).toString(), w.value(2).toString(), w.value(3).toString()});
    } else if (kavri > 0 && other == Endpoint::VehicleLocation) {
        QSqlQuery l = db.exec(QStringLiteral("select pla_besstraat, pla_bestnummer, pla_bestpostcode, pla_beststad from ritstaten"
                                             " inner join wagens on wag_id = lsn_wag_id inner join planning on pla_id = lsn_rit"
                                             " where wag_kavri = :k and lsn_status = 0 and lsn_bdr_id = :c"),
                              {{":k", kavri}, {":c", company}});
        if (l.next())
            place = joined({l.value(0).toString(), l.value(1).toString(), l.value(2).toString(), l.value(3).toString()});
    }

    const QList<routes::RouteRide> rides = routes::routeRides(db, company, route);
    if (rides.isEmpty())
        return;
    if (rides.size() > routes::kMaxWaypoints)
        return platform::warning(&s, QStringLiteral("Optimaliseren route niet mogelijk, de route heeft meer dan %1 ritten")
                                         .arg(routes::kMaxWaypoints));
    auto pickup = [](const routes::RouteRide &r) { return joined({r.ophstraat, r.ophnummer, r.ophpostcode, r.ophstad}); };
    auto destination = [](const routes::RouteRide &r) { return joined({r.besstraat, r.bestnummer, r.bestpostcode, r.beststad}); };
    const bool to = richting == 1;
    const QString common = to ? destination(rides.first()) : pickup(rides.first());
    QStringList places{to ? place : pickup(rides.first())};
    for (const routes::RouteRide &r : rides) {
        if ((to ? destination(r) : pickup(r)) != common) {
            platform::showMessage(&s, {.kind = platform::MessageKind::Warning,
                                       .caption = to ? QStringLiteral("Status Optimaliseren") : QStringLiteral("Status optimaliseren"),
                                       .text = to ? QStringLiteral("Optimaliseren route niet mogelijk, bestemmingen verschillend")
                                                  : QStringLiteral("Optimaliseren route niet mogelijk, ophaaladressen verschillend")});
            return;
        }
        places << (to ? pickup(r) : destination(r));
    }
    places << (to ? destination(rides.first()) : place);

    const std::optional<OptimisationAnswer> answer = runOptimisation(
        &s, richting, (to ? QStringLiteral("Optimaliseren route naar ") : QStringLiteral("Optimaliseren route vanuit ")) + common.toLower(),
        places);
    if (!answer)
        return;
    try {
        const routes::RouteChange c = routes::applyOptimisation(db, company, route, richting, answer->order, answer->rows);
        if (!c.ok)
            platform::warning(&s, c.refusal);
        else
            emit session.ridesChanged(cur->integer(QStringLiteral("pla_id")));
    } catch (...) {
        platform::handleException(&s);
    }
}

} // namespace

void registerRouteWindows(shell::CommandRegistry &r)
{
    routes::registerRouteProcedures();
    registerPlanningRouteWindows(r, geoCoder());
    // The optimisation page for other parts: value {richting, caption, places: start, waypoints,
    // end, alleenTonen: the map only}; answers {verwerken, order, km, minuten} (the leg rows 1..20).
    r.addWindow({.id = shell::WindowIds::RouteOptimalisering,
                 .open = [](QWidget *parent, const QVariant &value) -> QVariant {
                     const QVariantMap v = value.toMap();
                     const std::optional<OptimisationAnswer> a =
                         runOptimisation(parent, v.value(QStringLiteral("richting")).toInt(),
                                         v.value(QStringLiteral("caption"), QStringLiteral("Optimaliseren route")).toString(),
                                         v.value(QStringLiteral("places")).toStringList(),
                                         v.value(QStringLiteral("alleenTonen")).toBool());
                     QVariantList km, minutes;
                     if (a)
                         for (const routes::Leg &l : a->rows) {
                             km << l.km;
                             minutes << l.minutes;
                         }
                     return QVariantMap{{QStringLiteral("verwerken"), bool(a)},
                                        {QStringLiteral("order"), a ? a->order : QStringList()},
                                        {QStringLiteral("km"), km}, {QStringLiteral("minuten"), minutes}};
                 },
                 .owner = QStringLiteral("dispatch"), .noRight = shell::NoRight::Detail});
    // The re-norming dialog norms through the dispatch screen's routine; the value is the normtype.
    r.addWindow({.id = shell::WindowIds::NormeerDeTijden,
                 .open = [](QWidget *, const QVariant &normtype) {
                     return QVariant(FRittenscherm && NormeerDeTijden(*FRittenscherm, normtype.toInt()));
                 },
                 .owner = QStringLiteral("dispatch"), .noRight = shell::NoRight::Detail});
}

void wireRouteCommands(TFRittenscherm &s)
{
    platform::Db &db = s.m_db;
    shell::HandOver &h = s.m_session.handOver;
    auto current = [&s] { return s.currentRide(); };
    auto refresh = [&s](int locate) {
        if (locate > 0)
            s.dbAgendaLocatie = locate;
        s.setView(0);
    };
    auto refused = [&s](const routes::RouteChange &c) {
        if (!c.refusal.isEmpty())
            platform::warning(&s, c.refusal);
        return !c.ok;
    };
    auto guarded = [&s](const std::function<void()> &work) {
        try {
            work();
        } catch (...) {
            platform::handleException(&s);
        }
    };

    s.setHandler(QStringLiteral("Startpuntcombinatie"), [=, &s, &db] {
        const std::optional<RowData> r = current();
        if (!r)
            return;
        s.Updater->start();
        guarded([&] {
            const int id = r->integer(QStringLiteral("pla_id"));
            const routes::RouteChange c = routes::startCombination(db, s.m_company, id);
            if (refused(c))
                return;
            emit s.m_session.ridesChanged(id);
            refresh(id);
            if (s.m_session.settings().isOn(QStringLiteral("AutoRouteActiveren")))
                s.action(QStringLiteral("Combinatieactiveren"))->trigger();
        });
    });

    s.setHandler(QStringLiteral("Combinatieactiveren"), [=, &s, &h, &db] {
        const std::optional<RowData> r = current();
        s.Updater->start();
        if (r)
            s.dbAgendaLocatie = r->integer(QStringLiteral("pla_id"));
        QAction *self = s.action(QStringLiteral("Combinatieactiveren"));
        if (h.RouteActief) {
            s.dbAgenda->setSelectionMode(QAbstractItemView::SingleSelection);
            showTab(s.RzPageRitten, QStringLiteral("Status"));
            h.RouteActief = false;
            h.RoutenummerActief = 0;
            self->setText(QStringLiteral("Route activeren"));
            if (h.RitnummerActief > 0)
                guarded([&] {
                    platform::callProcedure(db, QStringLiteral("route_posities"),
                                            {{QStringLiteral("pla_id"), h.RitnummerActief}});
                });
            h.RitnummerActief = 0;
            refresh(0);
            return;
        }
        if (!r)
            return;
        s.dbAgenda->setSelectionMode(QAbstractItemView::ExtendedSelection);
        showTab(s.RzPageRitten, QStringLiteral("Route informatie"));
        h.RouteActief = true;
        h.RoutenummerActief = r->integer(QStringLiteral("pla_route"));
        h.RitnummerActief = r->integer(QStringLiteral("pla_id"));
        self->setText(QStringLiteral("Route deactiveren"));
        refresh(h.RitnummerActief);
    });

    s.setHandler(QStringLiteral("Opnemenincombinatie"), [=, &s, &h, &db] {
        if (!h.RouteActief)
            return;
        const QList<int> ids = selectedRides(s);
        guarded([&] {
            const routes::RouteChange c = routes::addToCombination(db, s.m_company, h.RoutenummerActief, ids);
            if (!c.refusal.isEmpty())
                platform::warning(&s, c.refusal);
            for (const int id : ids)
                emit s.m_session.ridesChanged(id);
            refresh(h.RitnummerActief);
        });
    });

    s.setHandler(QStringLiteral("Combinatieopheffen"), [=, &s, &h, &db] {
        const std::optional<RowData> r = current();
        if (!r || !platform::askYesNo(&s, QStringLiteral("Wenst u de combinatie op te heffen?")))
            return;
        const int id = r->integer(QStringLiteral("pla_id"));
        guarded([&] {
            if (refused(routes::dissolveCombination(db, s.m_company, r->integer(QStringLiteral("pla_route")), id)))
                return;
            h.RoutenummerActief = 0;
            h.RouteActief = false;
            s.action(QStringLiteral("Combinatieactiveren"))->setText(QStringLiteral("Route activeren"));
            showTab(s.RzPageRitten, QStringLiteral("Info"));
            emit s.m_session.ridesChanged(id);
            refresh(id);
        });
    });

    s.setHandler(QStringLiteral("Ritudecombinatieverwijderen"), [=, &s, &db] {
        const std::optional<RowData> r = current();
        if (!r)
            return;
        const int id = r->integer(QStringLiteral("pla_id"));
        guarded([&] {
            if (refused(routes::takeOutOfCombination(db, s.m_company, s.m_session.userId(), id)))
                return;
            emit s.m_session.ridesChanged(id);
            s.dbAgendaLocatie = id;
            s.UpdateAgenda();
        });
    });

    s.setHandler(QStringLiteral("Loskoppelenritvanuitdenoteerrit"), [=, &s, &db] {
        const std::optional<RowData> r = current();
        if (!r)
            return;
        s.naarNoteerrit = r->integer(QStringLiteral("pla_id"));
        if (!platform::askYesNo(&s, QStringLiteral("Wenst u de rit vanuit de noteerrit los te koppelen?")))
            return;
        guarded([&] {
            if (refused(routes::unlinkRideFromNoted(db, s.m_company, s.m_session.userId(), s.naarNoteerrit)))
                return;
            emit s.m_session.ridesChanged(s.naarNoteerrit);
            s.dbAgendaLocatie = s.naarNoteerrit;
            s.UpdateAgenda();
        });
    });

    s.setHandler(QStringLiteral("Loskoppelenroutevanuitdenoteerrit"), [=, &s, &db] {
        const std::optional<RowData> r = current();
        if (!r)
            return;
        s.naarNoteerrit = r->integer(QStringLiteral("pla_route"));
        if (!platform::askYesNo(&s, QStringLiteral("Wenst u de route vanuit de noteerrit los te koppelen?")))
            return;
        guarded([&] {
            routes::unlinkRouteFromNoted(db, s.m_company, s.naarNoteerrit);
            s.dbAgendaLocatie = r->integer(QStringLiteral("pla_id"));
            s.UpdateAgenda();
        });
    });

    // "Route / combinatie acties" of the menu "Acties".
    QMenu *actions = nullptr;
    if (auto *button = s.findChild<QToolButton *>(QStringLiteral("BtnExecute")))
        actions = button->menu();
    QMenu *routeMenu = actions ? actions->addMenu(QStringLiteral("Route / combinatie acties")) : nullptr;
    auto add = [&](const QString &name, const QString &caption) {
        QAction *a = s.command(name, caption);
        if (routeMenu)
            routeMenu->addAction(a);
        return a;
    };
    add(QStringLiteral("Tijdennormerenvanderoute1"), QStringLiteral("Tijden (her)normeren van de route"));
    s.setHandler(QStringLiteral("Tijdennormerenvanderoute1"), [=, &s] {
        const std::optional<RowData> r = current();
        if (!r || r->integer(QStringLiteral("pla_route")) <= 0)
            return;
        const int id = r->integer(QStringLiteral("pla_id"));
        if (shell::commandRegistry().findWindow(shell::WindowIds::Hernormeren)) {
            shell::openWindow(shell::WindowIds::Hernormeren, QStringLiteral("hernormeren route"), &s,
                              QVariantMap{{QStringLiteral("routenummer"), r->integer(QStringLiteral("pla_route"))},
                                          {QStringLiteral("wagen"), r->integer(QStringLiteral("pla_planning"))},
                                          {QStringLiteral("chauffeur"), r->integer(QStringLiteral("pla_planning_chauffeur"))},
                                          {QStringLiteral("chauffeursnaam"), r->text(QStringLiteral("chf_zoeknaam"))},
                                          {QStringLiteral("xritnummer"), id}});
        } else if (platform::askYesNo(&s, QStringLiteral("Wenst u de tijden van de route te normeren vanaf het eerste"
                                                         " ophaaltijdstip?"))) {
            // Without the re-norming dialog the route is normed as its first button does.
            NormeerDeTijden(s, 0);
        }
        refresh(id);
    });

    add(QStringLiteral("Normaliseringsrapport1"), QStringLiteral("Optimaliseringsrapport route per onderdeel"));
    s.setHandler(QStringLiteral("Normaliseringsrapport1"), [=, &s, &db] {
        const std::optional<RowData> r = current();
        if (!r)
            return;
        guarded([&] {
            const int route = r->integer(QStringLiteral("pla_route")), company = s.m_company;
            platform::report::ReportRun run(routes::normReportLayout(), db, [route, company](platform::report::DatasetParameters &p) {
                p.setParameter(QStringLiteral("Routenummer"), route);
                p.setParameter(QStringLiteral("c"), company);
            });
            platform::report::showPreview(run, &s);
        });
    });

    add(QStringLiteral("Routeelementenexporteren1"), QStringLiteral("In- en uitstap onderdelen optimaliseren "));
    s.setHandler(QStringLiteral("Routeelementenexporteren1"), [=, &s] {
        const std::optional<RowData> r = current();
        if (!r || r->integer(QStringLiteral("pla_route")) <= 0)
            return;
        if (platform::askYesNo(&s, QStringLiteral("Wenst u de instap- en uitstap posities automatisch te bepalen?"),
                               QStringLiteral("Optimaliseren van de route")))
            shell::openWindow(shell::WindowIds::OptimaliserenVanRoute, QStringLiteral("optimaliseren van de route"), &s,
                              r->integer(QStringLiteral("pla_route")));
    });

    for (const auto &[name, caption, richting, other] :
         std::initializer_list<std::tuple<const char *, const char *, int, Endpoint>>{
             {"OptimaliserenGarage", "Optimaliseren vanuit zelfde ophaaladres met garage als eindpunt", 0, Endpoint::Garage},
             {"OptimaliserenWagen", "Optimaliseren vanuit zelfde ophaaladres met wagen standplaats als eindpunt", 0,
              Endpoint::VehicleBase},
             {"Naarbestemming1", "Optimaliseren naar zelfde bestemming met garage startpunt", 1, Endpoint::Garage},
             {"Optimaliserennaarbestemmingwagenlocatiestartpunt1",
              "Optimaliseren naar zelfde bestemming met wagen standplaats als startpunt", 1, Endpoint::VehicleBase},
             {"Optimaliserenvanuitophaaladreswagenlocatiestartpunt2",
              "Optimaliseren naar zelfde bestemming met actuele wagenlocatie startpunt", 1, Endpoint::VehicleLocation}}) {
        add(QString::fromLatin1(name), QString::fromUtf8(caption));
        s.setHandler(QString::fromLatin1(name), [&s, &db, richting = richting, other = other] {
            optimiseRoute(s, s.m_session, db, s.m_company, richting, other);
        });
    }

    // The positions map.
    add(QStringLiteral("ToonInUitstapKaart"), QStringLiteral("Toon in- en uitstap postities route op de kaart "));
    s.setHandler(QStringLiteral("ToonInUitstapKaart"), [=, &s, &db] {
        const std::optional<RowData> r = current();
        if (!r || !s.m_session.Zorvan.Online || r->integer(QStringLiteral("pla_route")) <= 0)
            return;
        QList<TFRouteKaart::Point> points;
        guarded([&] {
            const routes::Geocoder geocode = geoCoder();
            QSqlQuery q = db.exec(QStringLiteral(
                                      "select pla_id, pla_van, pla_naar, pla_naam_reiziger, pla_oph_latitude, pla_oph_longitude,"
                                      " pla_best_latitude, pla_best_longitude, pla_ophstraat, pla_ophnummer, pla_ophstad,"
                                      " pla_besstraat, pla_bestnummer, pla_beststad from planning"
                                      " where pla_route = :n and pla_bdr_id = :c order by pla_van, pla_naar"),
                                  {{":n", r->integer(QStringLiteral("pla_route"))}, {":c", s.m_company}});
            while (q.next()) {
                const int id = q.value(0).toInt();
                const QString naam = q.value(3).toString();
                TFRouteKaart::Point in{id, q.value(1).toInt(), true, q.value(4).toDouble(), q.value(5).toDouble(), naam,
                                       q.value(8).toString() + u' ' + q.value(9).toString() + u' ' + q.value(10).toString()};
                TFRouteKaart::Point out{id, q.value(2).toInt(), false, q.value(6).toDouble(), q.value(7).toDouble(), naam,
                                        q.value(11).toString() + u' ' + q.value(12).toString() + u' ' + q.value(13).toString()};
                points << in << out;
                QApplication::processEvents();
            }
            q.finish();
            // Rides never normed have no stored position yet.
            for (TFRouteKaart::Point &p : points)
                if (p.lat == 0 && p.lon == 0) {
                    routes::RouteRide ride;
                    (p.instap ? ride.ophstraat : ride.besstraat) = p.adres;
                    if (const auto at = geocode(ride, p.instap)) {
                        p.lat = at->first;
                        p.lon = at->second;
                    }
                }
        });
        TFRouteKaart map(points, &s);
        map.exec();
    });

    // The side buttons of the route dialogs, after "Reizigers toevoegen aan bestaande route".
    s.setHandler(QStringLiteral("RouteKnop"), [=, &s] {
        const std::optional<RowData> r = current();
        if (!r)
            return;
        shell::openWindow(shell::WindowIds::RouteInstappers, QStringLiteral("reizigers toevoegen aan bestaande route"), &s,
                          r->integer(QStringLiteral("pla_route")));
        s.UpdaterTimer();
    });
    const QList<std::tuple<QString, QString, std::function<void()>>> sideButtons{
        {QStringLiteral("Combineren"), QStringLiteral("Combineren van ritten"),
         [=, &s] {
             const std::optional<RowData> r = current();
             shell::openWindow(shell::WindowIds::RoutesMaken, QStringLiteral("routes samenstellen vanuit de planning"), &s);
             refresh(r ? r->integer(QStringLiteral("pla_id")) : 0);
         }},
        {QStringLiteral("RitToevoegenRoute"), QStringLiteral("Rit toevoegen aan route"),
         [=, &s] {
             const std::optional<RowData> r = current();
             if (!r || r->integer(QStringLiteral("pla_route")) != 0)
                 return;
             shell::openWindow(shell::WindowIds::RoutesOpzoeken, QStringLiteral("rit toevoegen aan route"), &s,
                               QVariantMap{{QStringLiteral("wagen"), r->integer(QStringLiteral("pla_planning"))},
                                           {QStringLiteral("datum"), r->value(QStringLiteral("pla_datumtijd"))},
                                           {QStringLiteral("ritnummer"), r->integer(QStringLiteral("pla_id"))}});
             s.UpdateAgenda();
         }},
        {QStringLiteral("RouteBewerken"), QStringLiteral("Route in-en uitstap locaties bewerken"),
         [=, &s] {
             const std::optional<RowData> r = current();
             if (!r || r->integer(QStringLiteral("pla_route")) < 1)
                 return;
             shell::openWindow(shell::WindowIds::OnderhoudRoute, QStringLiteral("route in- en uitstap locaties bewerken"), &s,
                               r->integer(QStringLiteral("pla_route")));
             s.action(QStringLiteral("Tijdennormerenvanderoute1"))->trigger();
         }},
        {QStringLiteral("Tijdennormerenvanderoute2"), QStringLiteral("Tijden normeren binnen de route "),
         [=, &s] {
             const std::optional<RowData> r = current();
             if (!r)
                 return;
             const int route = r->integer(QStringLiteral("pla_route")), id = r->integer(QStringLiteral("pla_id"));
             // A single ride is normed by the re-norming dialog only.
             if (route > 0 && !shell::commandRegistry().findWindow(shell::WindowIds::Hernormeren))
                 return s.action(QStringLiteral("Tijdennormerenvanderoute1"))->trigger();
             shell::openWindow(shell::WindowIds::Hernormeren, QStringLiteral("hernormeren route"), &s,
                               QVariantMap{{QStringLiteral("routenummer"), route},
                                           {QStringLiteral("wagen"), r->integer(QStringLiteral("pla_planning"))},
                                           {QStringLiteral("chauffeur"), r->integer(QStringLiteral("pla_planning_chauffeur"))},
                                           {QStringLiteral("chauffeursnaam"), r->text(QStringLiteral("chf_zoeknaam"))},
                                           {QStringLiteral("xritnummer"), id}, {QStringLiteral("ritnummer"), id}});
             refresh(id);
         }},
        {QStringLiteral("Routeelementenexporteren2"), QStringLiteral("In- en uitstap onderdelen optimaliseren "),
         [=, &s] {
             const std::optional<RowData> r = current();
             if (r && r->integer(QStringLiteral("pla_route")) > 0)
                 s.action(QStringLiteral("Routeelementenexporteren1"))->trigger();
         }},
        {QStringLiteral("Toonrouteopdekaart2"), QStringLiteral("Toon in- en uitstap postities route op de kaart "),
         [=, &s] {
             const std::optional<RowData> r = current();
             if (r && r->integer(QStringLiteral("pla_route")) > 0)
                 s.action(QStringLiteral("ToonInUitstapKaart"))->trigger();
         }}};
    QWidget *bar = s.findChild<QWidget *>(QStringLiteral("Taakbalk"));
    auto *row = bar ? qobject_cast<QBoxLayout *>(bar->layout()) : nullptr;
    int at = row ? row->count() : 0;
    for (int i = 0; row && i < row->count(); ++i)
        if (auto *b = qobject_cast<QToolButton *>(row->itemAt(i)->widget()))
            if (b->defaultAction() && b->defaultAction()->objectName() == QLatin1String("RouteKnop"))
                at = i + 1;
    for (const auto &[name, caption, handler] : sideButtons) {
        s.setHandler(name, handler);
        if (!row)
            continue;
        auto *b = new QToolButton(bar);
        b->setDefaultAction(s.command(name, caption));
        row->insertWidget(at++, b);
    }

    // The route search and "Wijzigen van de route".
    s.command(QStringLiteral("SpeedButton13"), QStringLiteral("Zoeken routes en ritten"));
    s.setHandler(QStringLiteral("SpeedButton13"), [&s, &db] {
        s.searchResults->clear();
        try {
            const BuiltQuery q = routes::routeSearch(routes::SearchKind(qBound(0, s.ZoekGroep->currentIndex(), 9)),
                                                     s.Zoeksleutel->text(), s.ElkeStatus->isChecked(),
                                                     s.PlannerCalendar1->selectedDate(), s.m_company);
            s.searchResults->setRows(readRows(db, q));
        } catch (...) {
            platform::handleException(&s);
        }
        if (s.searchResults->rowCount() > 0)
            s.DBGrid1->setCurrentIndex(s.searchResults->index(0, 0));
    });
    s.setHandler(QStringLiteral("Wijzigenvanderoute"), [&s, &db] {
        const int row = s.DBGrid1->currentIndex().row();
        if (row < 0 || row >= s.searchResults->rowCount())
            return;
        const RowData &r = s.searchResults->row(row);
        if (r.text(QStringLiteral("pla_status")) != QLatin1String("W")) {
            platform::showMessage(&s, {.kind = platform::MessageKind::Warning, .caption = QStringLiteral("Controle gegevens"),
                                       .text = QStringLiteral("Status van de route staat wijzigen niet meer toe (reeds in historie)")});
            return;
        }
        const int id = r.integer(QStringLiteral("pla_id"));
        if (id <= 0)
            return;
        try {
            const QVariant route = db.scalar(QStringLiteral("select pla_route from planning where pla_id = :r and pla_bdr_id = :c"),
                                             {{":r", id}, {":c", s.m_company}});
            if (!route.isValid())
                return;
            if (route.toInt() <= 0) {
                s.m_session.handOver.isHistorieRit = false;
                s.m_session.handOver.OvergenomenRit = 0;
                shell::openWindow(shell::WindowIds::Ritaanvraag, QStringLiteral("ritaanvraag"), &s, id);
            } else {
                // The route dialog shows the screen's period.
                shell::openWindow(shell::WindowIds::RouteInformatie, QStringLiteral("route informatie"), &s,
                                  QVariantList{route.toInt(), s.MinDatum, s.MaxDatum});
                if (platform::hasProcedure(QStringLiteral("PROC_ROUTEKOP_UPDATE")))
                    platform::callProcedure(db, QStringLiteral("PROC_ROUTEKOP_UPDATE"), {{QStringLiteral("route"), route}});
                else
                    platform::noteServiceNotAvailable(QStringLiteral("routekop bijwerken"));
            }
            emit s.m_session.ridesChanged(id);
        } catch (...) {
            platform::handleException(&s);
        }
    });
}

} // namespace dispatch

#include "dispatchfixture.h"

#include <dispatch/frmRittenscherm.h>
#include <dispatch/frmRouteKaart.h>
#include <dispatch/frmRouteOptimalisering.h>
#include <dispatch/routeoptimise.h>
#include <dispatch/listmodel.h>
#include <dispatch/routenorm.h>
#include <dispatch/routeops.h>
#include <dispatch/routereport.h>

#include <platform/report/run.h>
#include <dispatch/routesearch.h>
#include <dispatch/planningroutes/frmHernormeren.h>

#include <shell/services.h>

#include <stubhttpserver.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QCalendarWidget>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <cmath>

using namespace dispatch;

// The web engine's library frees some of its own objects with a mismatched size; the
// sanitizer's check of that trips inside the library whenever a page goes away.
extern "C" __attribute__((visibility("default"), used)) const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

namespace {

class RouteTest : public DispatchTest {
protected:
    void TearDown() override
    {
        if (FRittenscherm)
            delete FRittenscherm.data();
    }

    QVariantMap ride(int id)
    {
        QSqlQuery q = db().exec("select pla_route, pla_van, pla_naar, pla_status, pla_wagen, pla_ntr from planning"
                                " where pla_id = :id", {{":id", id}});
        if (!q.next())
            return {};
        return {{"route", q.value(0).toInt()}, {"van", q.value(1).toInt()}, {"naar", q.value(2).toInt()},
                {"status", q.value(3).toString()}, {"wagen", q.value(4).toInt()}, {"ntr", q.value(5).toInt()}};
    }
    QString positions(int id)
    {
        const QVariantMap r = ride(id);
        return QString("%1:%2/%3").arg(r["route"].toInt()).arg(r["van"].toInt()).arg(r["naar"].toInt());
    }
    int memberships(int id)
    {
        return db().scalar("select count(*) from planningroutes where pro_pla_id = :r", {{":r", id}}).toInt();
    }
    int waiting(const QVariantMap &extra = {}) { return addRide(now, extra); }

    TFRittenscherm *openScreen()
    {
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        shell::commandRegistry().find("actRittenscherm")->open(context);
        FRittenscherm->resize(1200, 700);
        return FRittenscherm.data();
    }
    void select(TFRittenscherm *s, const QList<int> &ids)
    {
        s->dbAgenda->clearSelection();
        for (int row = 0; row < s->rides->rowCount(); ++row)
            if (ids.contains(s->rides->row(row).integer("pla_id")))
                s->dbAgenda->selectionModel()->select(s->rides->index(row, 0),
                                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void makeCurrent(TFRittenscherm *s, int id)
    {
        for (int row = 0; row < s->rides->rowCount(); ++row)
            if (s->rides->row(row).integer("pla_id") == id)
                return s->dbAgenda->setCurrentIndex(s->rides->index(row, 0));
        ADD_FAILURE() << "ride " << id << " not listed";
    }

    QDateTime now = QDateTime::currentDateTime();
};

// A route is started, extended in list order and never takes a ride twice or one that another
// workstation changed meanwhile.
TEST_P(RouteTest, CombinationsTakeOnlyWaitingRidesOutsideRoutes)
{
    const int head = waiting(), a = waiting(), b = waiting(), c = waiting(), inOther = waiting(), taken = waiting();
    const routes::RouteChange started = routes::startCombination(db(), company(), head);
    ASSERT_TRUE(started.ok) << qPrintable(started.refusal);
    EXPECT_EQ(started.route, 1);
    EXPECT_EQ(positions(head), "1:1/1");
    EXPECT_FALSE(routes::startCombination(db(), company(), head).ok); // already heads a route

    const int other = routes::startCombination(db(), company(), inOther).route;
    EXPECT_EQ(other, 2);
    db().exec("update planning set pla_status = 'T' where pla_id = :r", {{":r", taken}}); // another workstation
    const routes::RouteChange added = routes::addToCombination(db(), company(), started.route, {a, inOther, taken, b, c});
    EXPECT_TRUE(added.ok);
    EXPECT_EQ(added.changed, 3);
    EXPECT_EQ(added.refusal, QString("Niet opgenomen in de combinatie, want intussen gewijzigd door een andere werkplek: rit %1.")
                                 .arg(taken));
    EXPECT_EQ(positions(a), "1:2/2");
    EXPECT_EQ(positions(b), "1:3/3");
    EXPECT_EQ(positions(c), "1:4/4");
    EXPECT_EQ(positions(inOther), QString("%1:1/1").arg(other));
    EXPECT_EQ(positions(taken), "0:0/0");
    for (int id : {head, a, b, c, inOther})
        EXPECT_EQ(memberships(id), 1) << id;
    EXPECT_EQ(memberships(taken), 0);

    // A route dissolved meanwhile takes nothing in.
    routes::dissolveCombination(db(), company(), other, inOther);
    const routes::RouteChange gone = routes::addToCombination(db(), company(), other, {taken});
    EXPECT_EQ(gone.refusal, "Fout opgetreden tijdens het aanmaken van de route");

    // Another company's ride is never taken in.
    const int foreign = addRide(now, {}, program.addCompany("Ander"));
    EXPECT_EQ(routes::addToCombination(db(), company(), started.route, {foreign}).changed, 0);
    EXPECT_EQ(positions(foreign), "0:0/0");
}

TEST_P(RouteTest, DissolvingAndTakingOutReCheckTheRide)
{
    const int material = waiting({{"pla_is_materiaal", 1}}), a = waiting(), b = waiting();
    const int route = routes::startCombination(db(), company(), material).route;
    routes::addToCombination(db(), company(), route, {a, b});

    // From a plain ride: the material ride stays, outside the route.
    db().exec("update planning set pla_status = 'T' where pla_id = :r", {{":r", a}});
    EXPECT_FALSE(routes::dissolveCombination(db(), company(), route, a).ok); // no longer waiting
    ASSERT_TRUE(routes::dissolveCombination(db(), company(), route, b).ok);
    EXPECT_EQ(positions(material), "0:0/0");
    EXPECT_EQ(db().scalar("select count(*) from planningroutes where pro_id = :n", {{":n", route}}).toInt(), 0);

    // From the material ride: it is deleted.
    const int route2 = routes::startCombination(db(), company(), material).route;
    ASSERT_TRUE(routes::dissolveCombination(db(), company(), route2, material).ok);
    EXPECT_TRUE(ride(material).isEmpty());

    // Taking an assigned ride out: it waits again without vehicle; code 83 names the route.
    const int vehicle = addVehicle(31);
    const int h = waiting(), t = waiting();
    const int route3 = routes::startCombination(db(), company(), h).route;
    routes::addToCombination(db(), company(), route3, {t});
    EXPECT_FALSE(routes::takeOutOfCombination(db(), company(), program.user(), t).ok); // still waiting
    db().exec("update planning set pla_status = 'T', pla_wagen = :w, pla_lsn = 5 where pla_id = :r", {{":w", vehicle}, {":r", t}});
    ASSERT_TRUE(routes::takeOutOfCombination(db(), company(), program.user(), t).ok);
    EXPECT_EQ(ride(t)["status"].toString(), "W");
    EXPECT_EQ(ride(t)["wagen"].toInt(), 0);
    EXPECT_EQ(positions(t), "0:0/0");
    EXPECT_EQ(memberships(t), 0);
    EXPECT_EQ(db().scalar("select tra_opmerking from transacties where tra_rit = :r and tra_code = 83", {{":r", t}}).toString(),
              QString("Route: %1").arg(route3));
    db().exec("update planning set pla_status = 'T' where pla_id = :r", {{":r", h}});
    EXPECT_FALSE(routes::takeOutOfCombination(db(), company(), program.user(), h).ok); // the head stays

    const int noted = waiting({{"pla_ntr", 44}, {"pla_soortrit", "N"}});
    ASSERT_TRUE(routes::unlinkRideFromNoted(db(), company(), program.user(), noted).ok);
    EXPECT_EQ(ride(noted)["ntr"].toInt(), 0);
    EXPECT_EQ(db().scalar("select tra_opmerking from transacties where tra_rit = :r and tra_code = 84", {{":r", noted}}).toString(),
              "Noteerrit:44");
}

// "Loskoppelen route vanuit de noteerrit" of the screen: after the question every ride of the
// current ride's route loses its noted ride; No, or a ride outside a route, changes nothing.
TEST_P(RouteTest, UnlinkingARouteFromItsNotedRide)
{
    const int head = waiting({{"pla_ntr", 7}}), part = waiting({{"pla_ntr", 7}}), alone = waiting({{"pla_ntr", 7}});
    const int route = routes::startCombination(db(), company(), head).route;
    routes::addToCombination(db(), company(), route, {part});
    TFRittenscherm *s = openScreen();
    ASSERT_NE(s, nullptr);
    QAction *unlink = s->action("Loskoppelenroutevanuitdenoteerrit");
    makeCurrent(s, alone);
    QTest::mouseClick(s->dbAgenda->viewport(), Qt::LeftButton, {}, s->dbAgenda->visualRect(s->dbAgenda->currentIndex()).center());
    EXPECT_FALSE(unlink->isEnabled());   // a click on a ride outside a route
    makeCurrent(s, head);
    EXPECT_FALSE(unlink->isEnabled());   // moving by keyboard keeps what the last click said
    QTest::mouseClick(s->dbAgenda->viewport(), Qt::LeftButton, {}, s->dbAgenda->visualRect(s->dbAgenda->currentIndex()).center());
    ASSERT_TRUE(unlink->isEnabled());

    program.prompts.answers = {platform::Button::No};
    unlink->trigger();
    EXPECT_TRUE(program.prompts.contains("Wenst u de route vanuit de noteerrit los te koppelen?"));
    EXPECT_EQ(ride(head)["ntr"].toInt(), 7);
    program.prompts.answers = {platform::Button::Yes};
    unlink->trigger();
    EXPECT_EQ(s->naarNoteerrit, route);
    EXPECT_EQ(ride(head)["ntr"].toInt(), 0);
    EXPECT_EQ(ride(part)["ntr"].toInt(), 0);
    EXPECT_EQ(db().scalar("select pla_soortrit from planning where pla_id = :r", {{":r", part}}).toString(), "S");
    EXPECT_EQ(ride(alone)["ntr"].toInt(), 7);
    EXPECT_EQ(db().scalar("select count(*) from transacties where tra_rit in (:a, :b)", {{":a", head}, {":b", part}}).toInt(), 0);
}

// Positions by street name: every 0.1 degree is 10 km and 10 minutes on the road.
std::optional<std::pair<double, double>> byStreet(const routes::RouteRide &r, bool pickup)
{
    const QString street = pickup ? r.ophstraat : r.besstraat;
    if (street.isEmpty())
        return std::nullopt;
    return std::pair{52.0, street.section(' ', -1).toDouble() / 10};
}

std::optional<routeengine::DrivingLeg> tenPerTenth(double, double lon1, double, double lon2)
{
    const double tenths = std::round(std::abs(lon2 - lon1) * 10);
    return routeengine::DrivingLeg{tenths * 10, int(tenths * 10)};
}

TEST_P(RouteTest, NormingWritesTimesAndLegsOfEveryRide)
{
    const QDateTime eight(now.date(), QTime(8, 0));
    const int material = waiting({{"pla_is_materiaal", 1}, {"pla_ophstraat", "Garage 0"}, {"pla_besstraat", "School 3"},
                                  {"pla_tijdstip", eight.addSecs(-3600)}});
    const int a = waiting({{"pla_ophstraat", "Laan; 1"}, {"pla_besstraat", "School 3"}, {"pla_tijdstip", eight},
                           {"pla_lopers", 1}, {"pla_rolstoel", 1}});
    const int b = waiting({{"pla_ophstraat", "Weg 2"}, {"pla_besstraat", "School 3"}, {"pla_tijdstip", eight}, {"pla_lopers", 2}});
    const int route = routes::startCombination(db(), company(), material).route;
    routes::addToCombination(db(), company(), route, {a, b});
    db().exec("update planning set pla_naar = 9 where pla_id = :r", {{":r", material}});

    int head = 0;
    QDateTime reference;
    bool stopped = false;
    const QStringList lines = routes::stopLines(routes::routeRides(db(), company(), route), byStreet, eight, head, reference, stopped);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("0=1;Garage 0;52;0;0;"));
    EXPECT_TRUE(lines[1].contains(";Laan  1;")) << qPrintable(lines[1]);   // a ";" in a street becomes a space
    EXPECT_TRUE(lines[1].endsWith(";3;1;0")) << qPrintable(lines[1]);     // wheelchair ride: 3 minutes per person
    EXPECT_TRUE(lines[2].endsWith(";1;2;0")) << qPrintable(lines[2]);
    EXPECT_EQ(head, material);
    EXPECT_EQ(reference.time(), QTime(8, 0));

    const routes::NormOutcome outcome = routes::normRoute(db(), company(), route, a, byStreet, tenPerTenth);
    ASSERT_TRUE(outcome.ok) << qPrintable(outcome.problem);
    EXPECT_EQ(outcome.written, 3);
    QSqlQuery q = db().exec("select pla_id, pla_van, pla_naar, pla_tijdstip, pla_km_sqr, pla_minuten, pla_norm_aanrijkm,"
                            " pla_norm_segmentkm, pla_tijdstip_locatie, pla_oph_longitude from planning"
                            " where pla_route = :n order by pla_van", {{":n", route}});
    QStringList rows;
    while (q.next())
        rows << QString("%1 %2/%3 %4 %5km %6min aanrij %7 seg %8 aankomst %9 lon %10")
                    .arg(q.value(0).toInt() == material ? "M" : q.value(0).toInt() == a ? "A" : "B")
                    .arg(q.value(1).toInt()).arg(q.value(2).toInt())
                    .arg(q.value(3).toDateTime().toString("hh:mm")).arg(q.value(4).toDouble()).arg(q.value(5).toInt())
                    .arg(q.value(6).toDouble()).arg(q.value(7).toDouble())
                    .arg(q.value(8).toDateTime().toString("hh:mm")).arg(q.value(9).toDouble());
    // Garage 07:50, Laan reached at 08:00 (3 stop minutes), Weg at 08:13 (2), School at 08:25.
    EXPECT_EQ(rows, (QStringList{"M 1/4 07:50 30km 30min aanrij 0 seg 0 aankomst 08:25 lon 0",
                                 "A 2/2 08:00 20km 20min aanrij 10 seg 0 aankomst 08:25 lon 0.1",
                                 "B 3/3 08:13 10km 10min aanrij 10 seg 0 aankomst 08:25 lon 0.2"}));

    // Positions that drop a traveller before he boards: nothing is written.
    db().exec("update planning set pla_besstraat = 'Plein 1' where pla_id = :r", {{":r", b}});
    const routes::NormOutcome wrong = routes::normRoute(db(), company(), route, a, byStreet, tenPerTenth);
    EXPECT_FALSE(wrong.ok);
    EXPECT_TRUE(wrong.problem.startsWith("In- en uitstap posities route zijn foutief"));
    EXPECT_EQ(ride(b)["naar"].toInt(), 3);
    // An address the geocoder cannot place stops the run.
    db().exec("update planning set pla_ophstraat = '' where pla_id = :r", {{":r", b}});
    EXPECT_FALSE(routes::normRoute(db(), company(), route, a, byStreet, tenPerTenth).ok);
}

TEST_P(RouteTest, SearchFindsTheDaysRidesOfTheCompany)
{
    const QDate day = now.date();
    const int main = addRide(QDateTime(day, QTime(9, 0)), {{"pla_ophstraat", "Kerkstraat"}, {"pla_naam_reiziger", "O'Brien"}});
    const int longer = addRide(QDateTime(day, QTime(10, 0)), {{"pla_ophstraat", "Oude Kerkstraatweg"}, {"pla_status", "T"}});
    const int midnight = addRide(QDateTime(day.addDays(1), QTime(0, 0)), {{"pla_ophstraat", "Kerkstraat"}});
    addRide(QDateTime(day.addDays(1), QTime(0, 1)), {{"pla_ophstraat", "Kerkstraat"}});
    addRide(QDateTime(day, QTime(9, 0)), {{"pla_ophstraat", "Kerkstraat"}}, program.addCompany("Ander"));
    const int vehicle = addVehicle(14);
    const int assigned = addRide(QDateTime(day, QTime(11, 0)), {{"pla_wagen", vehicle}, {"pla_status", "T"}});
    const int planned = addRide(QDateTime(day, QTime(12, 0)), {{"pla_planning_kavri", 14}});
    // Typed "%" and "_" are searched for as they stand, case aside.
    const int percent = addRide(QDateTime(day, QTime(13, 0)), {{"pla_opmerking", "Korting 100% Vast"}});
    addRide(QDateTime(day, QTime(13, 0)), {{"pla_opmerking", "korting 1000 vast"}});
    const int underscore = addRide(QDateTime(day, QTime(13, 0)), {{"pla_opmerking", "code A_1"}});
    addRide(QDateTime(day, QTime(13, 0)), {{"pla_opmerking", "code AB1"}});
    const struct {
        routes::SearchKind kind;
        QString text;
        bool anyStatus;
        QList<int> found;
    } cases[] = {
        {routes::SearchKind::OphaalStraat, "Kerkstraat", false, {main, midnight}},
        {routes::SearchKind::OphaalStraat, "Kerkstraat", true, {main, longer, midnight}},
        {routes::SearchKind::Reiziger, "O'Brien", false, {main}},
        {routes::SearchKind::Wagen, "14", true, {assigned}},
        {routes::SearchKind::Wagen, "14", false, {planned}},
        {routes::SearchKind::Wagen, "veertien", true, {}},
        {routes::SearchKind::Opmerking, "100% vast", false, {percent}},
        {routes::SearchKind::Opmerking, "a_1", false, {underscore}},
        {routes::SearchKind::Opmerking, "%", false, {percent}},
        {routes::SearchKind::Opmerking, "\\", false, {}},
    };
    for (const auto &c : cases) {
        QList<int> found;
        for (const RowData &r : readRows(db(), routes::routeSearch(c.kind, c.text, c.anyStatus, day, company())).rows)
            found << r.integer("pla_id");
        EXPECT_EQ(found, c.found) << qPrintable(c.text) << c.anyStatus;
    }
}

// The dispatcher's way: start, activate, take selected rides in, deactivate (renumbers), find
// the route with the search and see it on the map.
TEST_P(RouteTest, TheDispatchScreenBuildsARoute)
{
    const int head = waiting({{"pla_combineren", 1}, {"pla_naam_reiziger", "Kop"}});
    const int a = addRide(now.addSecs(60), {{"pla_combineren", 1}, {"pla_naam_reiziger", "Een"}});
    const int b = addRide(now.addSecs(120), {{"pla_combineren", 1}, {"pla_naam_reiziger", "Twee"}});
    TFRittenscherm *s = openScreen();
    ASSERT_NE(s, nullptr);
    // With the automatic activation the new route is at once the one being edited.
    shell::session().settings().setValue("AutoRouteActiveren", true);
    makeCurrent(s, head);
    s->action("Startpuntcombinatie")->trigger();
    const int route = ride(head)["route"].toInt();
    ASSERT_GT(route, 0) << qPrintable(program.prompts.lastText());
    EXPECT_TRUE(shell::session().handOver.RouteActief);
    EXPECT_EQ(s->action("Combinatieactiveren")->text(), "Route deactiveren");
    EXPECT_EQ(s->dbAgenda->selectionMode(), QAbstractItemView::ExtendedSelection);
    makeCurrent(s, a);
    select(s, {b, a});
    s->action("Opnemenincombinatie")->trigger();
    EXPECT_EQ(positions(a), QString("%1:2/2").arg(route));
    EXPECT_EQ(positions(b), QString("%1:3/3").arg(route));

    db().exec("update planning set pla_van = 7, pla_naar = 9 where pla_id = :r", {{":r", b}});
    makeCurrent(s, head);
    s->action("Combinatieactiveren")->trigger();
    EXPECT_FALSE(shell::session().handOver.RouteActief);
    // Deactivating numbers the stops 1..6 in their order, each ride boarding before it alights.
    EXPECT_EQ(positions(head), QString("%1:1/2").arg(route));
    EXPECT_EQ(positions(b), QString("%1:5/6").arg(route));

    s->PlannerCalendar1->setSelectedDate(now.date());
    s->ZoekGroep->setCurrentIndex(4);
    s->Zoeksleutel->setText("Twee");
    s->findChild<QPushButton *>("SpeedButton13")->click();
    ASSERT_EQ(s->searchResults->rowCount(), 1);
    EXPECT_EQ(s->searchResults->row(0).integer("pla_route"), route);

    // The map shows both points of every ride, numbered by position.
    db().exec("update planning set pla_oph_latitude = 52, pla_oph_longitude = 5, pla_best_latitude = 52.1,"
              " pla_best_longitude = 5.1 where pla_route = :n", {{":n", route}});
    makeCurrent(s, head); // the list shows a route by its head
    bool shown = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *map = qobject_cast<TFRouteKaart *>(QApplication::activeModalWidget())) {
            shown = true;
            map->accept();
        }
    });
    closer.start(10);
    shell::session().Zorvan.Online = true;
    s->action("ToonInUitstapKaart")->trigger();
    EXPECT_TRUE(shown);

    QList<TFRouteKaart::Point> points{{.rit = a, .positie = 2, .instap = true, .lat = 52, .lon = 5, .naam = "Een"},
                                      {.rit = a, .positie = 3, .instap = false, .lat = 52.1, .lon = 5.1, .naam = "Een"},
                                      {.rit = head, .positie = 1, .instap = true, .lat = 52.2, .lon = 5.2, .naam = "Kop"},
                                      {.rit = head, .positie = 1, .instap = false}};
    const auto markers = TFRouteKaart::markers(points);
    ASSERT_EQ(markers.size(), 3); // a point without a position is left out
    EXPECT_EQ(markers[1].label, "3");
    const platform::ui::MapLine line = TFRouteKaart::line(points);
    ASSERT_EQ(line.points.size(), 3);
    EXPECT_EQ(line.points[0].lat, 52.2); // position 1 first
}

// An accepted optimisation: "to" gives boarding positions by the visiting order, "from" the
// alighting positions; leg rows go to the rides as the dialog numbers them.
TEST_P(RouteTest, AcceptedOptimisationsSetPositionsAndLegs)
{
    QList<routes::Leg> rows;
    for (int k = 1; k <= 20; ++k)
        rows.append({k * 1.5, k * 2});
    auto legs = [&](int id) {
        QSqlQuery q = db().exec("select pla_van, pla_naar, pla_norm_aanrijkm, pla_norm_aanrijtijd, pla_norm_segmentkm,"
                                " pla_norm_segmenttijd from planning where pla_id = :r", {{":r", id}});
        q.next();
        return QString("%1/%2 a%3/%4 s%5/%6").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toDouble())
            .arg(q.value(3).toInt()).arg(q.value(4).toDouble()).arg(q.value(5).toInt());
    };
    const int one = waiting(), two = waiting(), three = waiting();
    const int route = routes::startCombination(db(), company(), one).route;
    routes::addToCombination(db(), company(), route, {two, three});
    ASSERT_TRUE(routes::applyOptimisation(db(), company(), route, 1, {"2", "3", "1"}, rows).ok);
    EXPECT_EQ(legs(two), "1/3 a1.5/2 s3/4");
    EXPECT_EQ(legs(three), "2/3 a0/0 s4.5/6");
    EXPECT_EQ(legs(one), "3/3 a0/0 s6/8");

    const int h = waiting(), x = waiting(), y = waiting();
    const int from = routes::startCombination(db(), company(), h).route;
    routes::addToCombination(db(), company(), from, {x, y});
    ASSERT_TRUE(routes::applyOptimisation(db(), company(), from, 0, {"3", "1", "2"}, rows).ok);
    EXPECT_EQ(legs(h), "1/2 a6/8 s3/4"); // the head keeps boarding first and takes the leg to the end
    EXPECT_EQ(legs(x), "3/3 a0/0 s4.5/6");
    EXPECT_EQ(legs(y), "3/1 a0/0 s1.5/2");

    // More rides than the map service takes: nothing is written.
    QList<int> more;
    for (int i = 0; i < 8; ++i)
        more << waiting();
    routes::addToCombination(db(), company(), from, more);
    EXPECT_FALSE(routes::applyOptimisation(db(), company(), from, 0, {"1"}, rows).ok);
    EXPECT_EQ(legs(h), "1/2 a6/8 s3/4");
    // A ride of the route given to a vehicle: the whole result is refused, and the dispatcher
    // is told which ride holds it, not that another workstation changed the route.
    db().exec("update planning set pla_status = 'T' where pla_id = :r", {{":r", three}});
    const routes::RouteChange refused = routes::applyOptimisation(db(), company(), route, 1, {"1", "2", "3"}, rows);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.refusal, QStringLiteral("Rit %1 van de route is niet meer wachtend (status T); de route kan niet meer"
                                              " geoptimaliseerd worden en de optimalisatie is niet opgeslagen.")
                                   .arg(three));
    EXPECT_EQ(legs(one), "3/3 a0/0 s6/8");
}

TEST(RouteOptimisation, OrderResultBlockAndDialogReading)
{
    // Waypoints at 3, 1, 2 on a line from 0 to 4: visited 2, 3, 1.
    const double at[] = {0, 3, 1, 2, 4};
    const auto best = routes::bestOrder(3, [&](int a, int b) {
        return std::optional(routes::Leg{std::abs(at[b] - at[a]), int(std::abs(at[b] - at[a]) * 2)});
    });
    ASSERT_TRUE(best);
    EXPECT_EQ(best->order, (QList<int>{2, 3, 1}));
    ASSERT_EQ(best->legs.size(), 4);
    EXPECT_FALSE(routes::bestOrder(2, [](int, int b) { return b == 2 ? std::nullopt : std::optional(routes::Leg{1, 1}); }));

    const QString block = routes::resultBlock(*best, {"Garage", "Een", "Twee", "Drie", "School"});
    EXPECT_EQ(routes::ReadBracketTag(block, "WAYPOINTORDER"), "2,3,1,");
    EXPECT_EQ(routes::ReadBracketTag(block, "START_2"), "Twee");
    EXPECT_EQ(routes::ReadBracketTag(block, "TOTAAL_METERS"), "4000");
    EXPECT_EQ(routes::ReadBracketTag("[/X]a[X]b", "X"), "");
    EXPECT_EQ(routes::ReadBracketTag("[X]b", "X"), "");

    TFRouteOptimalisering dialog;
    dialog.Richting = 1;
    dialog.Aanvang->setTime(QTime(8, 30));
    EXPECT_FALSE(dialog.readResult("[STATUS]OK[/STATUS][TOTAAL_METERS]0[/TOTAAL_METERS]"));
    EXPECT_TRUE(dialog.TotaalKM->text().isEmpty());
    QString page = "[STATUS]OK[/STATUS][TOTAAL_METERS]12345[/TOTAAL_METERS][TOTAAL_MINUTEN]2562[/TOTAAL_MINUTEN]"
                   "[WAYPOINTORDER]2,1,3,[/WAYPOINTORDER]";
    for (int k = 1; k <= 4; ++k)
        page += QString("[START_%1]p%1[/START_%1][METERS_%1]%2[/METERS_%1][SECONDEN_%1]%3[/SECONDEN_%1]")
                    .arg(k).arg(k * 1000).arg(k * 600);
    EXPECT_TRUE(dialog.readResult(page));
    EXPECT_TRUE(dialog.BtnPost->isEnabled());
    EXPECT_EQ(dialog.Statuslabel->text(), "Berekening met succes uitgevoerd");
    EXPECT_EQ(dialog.order(), (QStringList{"2", "1", "3"}));
    EXPECT_EQ(dialog.rows()[1].km, 2);  // row k holds leg k, whatever the order
    EXPECT_EQ(dialog.rows()[3].minutes, 40);
    EXPECT_EQ(dialog.tijd[0]->time(), QTime(7, 48)); // 08:30 minus 42.7 minutes, whole minutes
    EXPECT_EQ(dialog.tijd[1]->time(), QTime(7, 58));
    EXPECT_TRUE(dialog.Traject->toPlainText().startsWith("Vertrek vanaf p1\nReis verder naar"));
    EXPECT_TRUE(dialog.Traject->toPlainText().contains("Instapper op p2"));

    // The same block through the page, read back by the dialog's timer.
    TFRouteOptimalisering shown;
    shown.CheckTimer->setInterval(50);
    shown.showRoute({{.id = 1, .lat = 52, .lon = 5, .popup = "Garage"}}, {}, page);
    shown.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.BtnPost->isEnabled(); }, 30000));
    EXPECT_EQ(shown.WayPointOrder->text(), "2,1,3,");
}

// From the screen: the positions come from the geocoding cache and the legs from the (loopback)
// distance service; offline nothing is normed and the dispatcher is told.
TEST_P(RouteTest, TheScreenNormsTheCurrentRoute)
{
    testsupport::StubHttpServer server;
    server.route("/maps/api/distancematrix/xml", testsupport::StubResponse::xml(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DistanceMatrixResponse><status>OK</status><row><element>"
        "<status>OK</status><duration><value>600</value></duration><distance><value>5000</value></distance>"
        "</element></row></DistanceMatrixResponse>\n"));
    shell::Session &session = shell::session();
    session.settings().setValue("googleMapsAdres", server.baseUrl());
    session.settings().setValue("AutoRouteActiveren", false);
    db().exec("update constanten set con_google_bing = 0, con_cor_perc_km = 0, con_cor_perc_minuten = 0 where con_bdr_id = :c",
              {{":c", company()}});
    const QStringList streets{"Laan", "Weg", "School"};
    for (int i = 0; i < streets.size(); ++i)
        db().exec("insert into geocode (geo_zoeksleutel, geo_latitude, geo_longitude) values (:k, 52, :lon)",
                  {{":k", streets[i].toLower() + " 1 utrecht"}, {":lon", 5 + i / 10.0}});
    auto at = [&](const QString &from, int minutes) {
        return addRide(QDateTime(now.date(), QTime(8, 0)).addSecs(60 * minutes),
                       {{"pla_combineren", 1}, {"pla_ophstraat", from}, {"pla_ophnummer", "1"}, {"pla_ophstad", "Utrecht"},
                        {"pla_besstraat", "School"}, {"pla_bestnummer", "1"}, {"pla_beststad", "Utrecht"}, {"pla_lopers", 1}});
    };
    const int a = at("Laan", 0), b = at("Weg", 5);
    const int route = routes::startCombination(db(), company(), a).route;
    routes::addToCombination(db(), company(), route, {b});
    // Both board before either alights.
    db().exec("update planning set pla_naar = pla_van + 2 where pla_route = :n", {{":n", route}});

    TFRittenscherm *s = openScreen();
    makeCurrent(s, a);
    // The re-norming dialog's first button norms through the screen.
    QTimer first;
    QObject::connect(&first, &QTimer::timeout, [] {
        if (auto *d = qobject_cast<TFHernormeren *>(QApplication::activeModalWidget()); d && d->A1->isEnabled())
            d->A1->click();
    });
    first.start(10);
    session.Zorvan.Online = false;
    s->action("Tijdennormerenvanderoute1")->trigger();
    ASSERT_FALSE(program.host.popups.isEmpty());
    EXPECT_EQ(program.host.popups.last().first, "Probleem opgetreden");
    EXPECT_EQ(db().scalar("select pla_km_sqr from planning where pla_id = :r", {{":r", b}}).toDouble(), 0);

    EXPECT_EQ(program.host.lastMessage(), "Normering werd afgewerkt");

    session.Zorvan.Online = true;
    session.settings().setValue("RouteberekeningBewaren", true);
    program.host.showLastMessage(QString());
    makeCurrent(s, a);
    s->action("Tijdennormerenvanderoute1")->trigger();
    EXPECT_EQ(program.host.lastMessage(), "Normering werd afgewerkt");
    // The engine's stop text and answer are kept where the workstation asked for them.
    QFile request(QDir(session.programFolder()).filePath("Logboeken/route_request_fase_2.txt"));
    ASSERT_TRUE(request.open(QIODevice::ReadOnly));
    EXPECT_TRUE(request.readAll().startsWith(QString::number(a).toUtf8() + "=1;Laan;"));
    EXPECT_TRUE(QFile::exists(QDir(session.programFolder()).filePath("Logboeken/route_time_result.txt")));
    QSqlQuery q = db().exec("select pla_id, pla_tijdstip, pla_km_sqr, pla_minuten, pla_norm_aanrijkm, pla_oph_longitude"
                            " from planning where pla_route = :n order by pla_van", {{":n", route}});
    QStringList rows;
    while (q.next())
        rows << QString("%1 %2 %3km %4min aanrij %5 lon %6").arg(q.value(0).toInt() == a ? "A" : "B")
                    .arg(q.value(1).toDateTime().toString("hh:mm")).arg(q.value(2).toDouble()).arg(q.value(3).toInt())
                    .arg(q.value(4).toDouble()).arg(q.value(5).toDouble());
    // Without a head the first pickup starts the route; the stop after it is reached at 08:00.
    EXPECT_EQ(rows, (QStringList{"A 07:49 10km 20min aanrij 5 lon 5", "B 08:00 5km 10min aanrij 5 lon 5.1"}))
        << qPrintable(program.prompts.lastText());
    EXPECT_GE(server.requestCount(), 2);

}

// "Optimaliseren naar zelfde bestemming met garage startpunt" from the screen: positions from the
// geocoding cache, legs from the loopback distance service, the result read back from the page
// and saved.
TEST_P(RouteTest, TheScreenOptimisesARouteToOneDestination)
{
    testsupport::StubHttpServer server;
    server.setHandler([](const testsupport::StubRequest &r) {
        // A leg is 10 km per tenth of a degree of longitude.
        auto lon = [&](const QString &key) { return r.queryValue(key).section(',', 1).toDouble(); };
        const int metres = int(std::round(std::abs(lon("destinations") - lon("origins")) * 100000));
        return testsupport::StubResponse::xml(
            QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DistanceMatrixResponse><status>OK</status><row><element>"
                    "<status>OK</status><duration><value>%1</value></duration><distance><value>%1</value></distance>"
                    "</element></row></DistanceMatrixResponse>\n").arg(metres).toUtf8());
    });
    shell::Session &session = shell::session();
    session.settings().setValue("googleMapsAdres", server.baseUrl());
    session.Zorvan.Online = true;
    db().exec("update constanten set con_google_bing = 0, con_cor_perc_km = 0, con_cor_perc_minuten = 0,"
              " con_vertrekstraat = 'Depot', con_vertreknummer = '1', con_vertrekpostcode = '1234AB',"
              " con_vertrekstad = 'Utrecht' where con_bdr_id = :c", {{":c", company()}});
    const QList<std::pair<QString, double>> places{{"depot", 5.0}, {"ver", 5.3}, {"dichtbij", 5.1}, {"school", 5.4}};
    for (const auto &[street, lon] : places)
        db().exec("insert into geocode (geo_zoeksleutel, geo_latitude, geo_longitude) values (:k, 52, :lon)",
                  {{":k", street + " 1 1234ab utrecht"}, {":lon", lon}});
    auto toSchool = [&](const QString &from) {
        return waiting({{"pla_ophstraat", from}, {"pla_ophnummer", "1"}, {"pla_ophpostcode", "1234AB"}, {"pla_ophstad", "Utrecht"},
                        {"pla_besstraat", "School"}, {"pla_bestnummer", "1"}, {"pla_bestpostcode", "1234AB"},
                        {"pla_beststad", "Utrecht"}});
    };
    const int far = toSchool("Ver"), near = toSchool("Dichtbij");
    const int route = routes::startCombination(db(), company(), far).route;
    routes::addToCombination(db(), company(), route, {near});

    TFRittenscherm *s = openScreen();
    makeCurrent(s, far);
    QString caption;
    QTimer saver;
    QObject::connect(&saver, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<TFRouteOptimalisering *>(QApplication::activeModalWidget())) {
            caption = d->windowTitle();
            if (d->CheckTimer->interval() != 20)
                d->CheckTimer->setInterval(20);
            if (d->BtnPost->isEnabled())
                d->BtnPost->click();
        }
    });
    saver.start(20);
    s->action("Naarbestemming1")->trigger();
    EXPECT_EQ(caption, "Optimaliseren route naar school 1 1234ab utrecht");
    // Depot, the near pickup, the far one, the school: 10, 20 and 10 km.
    QSqlQuery q = db().exec("select pla_id, pla_van, pla_naar, pla_norm_aanrijkm, pla_norm_segmentkm from planning"
                            " where pla_route = :n order by pla_van", {{":n", route}});
    QStringList rows;
    while (q.next())
        rows << QString("%1 %2/%3 a%4 s%5").arg(q.value(0).toInt() == near ? "near" : "far").arg(q.value(1).toInt())
                    .arg(q.value(2).toInt()).arg(q.value(3).toDouble()).arg(q.value(4).toDouble());
    EXPECT_EQ(rows, (QStringList{"near 1/2 a10 s20", "far 2/2 a0 s10"}));
}

// A route map that is only shown (the sub-central list's "Route") offers no totals, legs,
// itinerary or saving: only the map and its print.
TEST_P(RouteTest, TheRouteMapOnlyShowsTheRoute)
{
    testsupport::StubHttpServer server;
    server.setHandler([](const testsupport::StubRequest &) {
        return testsupport::StubResponse::xml(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DistanceMatrixResponse><status>OK</status><row><element>"
            "<status>OK</status><duration><value>600</value></duration><distance><value>5000</value></distance>"
            "</element></row></DistanceMatrixResponse>\n");
    });
    shell::Session &session = shell::session();
    session.settings().setValue("googleMapsAdres", server.baseUrl());
    session.Zorvan.Online = true;
    db().exec("update constanten set con_google_bing = 0 where con_bdr_id = :c", {{":c", company()}});
    const QStringList places{"Markt 1 1234AB Utrecht", "Laan 1 1234AB Utrecht", "Garage 1 1234AB Utrecht"};
    double lon = 5.0;
    for (const QString &place : places)
        db().exec("insert into geocode (geo_zoeksleutel, geo_latitude, geo_longitude) values (:k, 52, :lon)",
                  {{":k", place.toLower()}, {":lon", lon += 0.1}});
    QString caption;
    bool saving = true, details = true, totals = true;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<TFRouteOptimalisering *>(QApplication::activeModalWidget())) {
            caption = d->windowTitle();
            saving = d->BtnPost->isVisibleTo(d);
            details = d->tabs->isTabVisible(1) || d->tabs->isTabVisible(2);
            totals = d->TotaalKM->isVisibleTo(d);
            d->BtnSluit->click();
        }
    });
    closer.start(20);
    const QVariantMap answer = shell::openWindow(shell::WindowIds::RouteOptimalisering, "routekaart", nullptr,
                                                 QVariantMap{{"richting", 0}, {"caption", "Route wagen 14"},
                                                             {"places", places}, {"alleenTonen", true}})
                                   .toMap();
    EXPECT_EQ(caption, "Route wagen 14");
    EXPECT_FALSE(saving);
    EXPECT_FALSE(details);
    EXPECT_FALSE(totals);
    EXPECT_FALSE(answer.value("verwerken").toBool());
    session.Zorvan.Online = false;
}

// The norm report: sums, revenue per km and per hour, and 0 rather than a division by zero for a
// route not normed yet.
TEST_P(RouteTest, NormReportSumsTheLegs)
{
    auto report = [&](int route) {
        platform::report::ReportRun run(routes::normReportLayout(), db(), [&](platform::report::DatasetParameters &p) {
            p.setParameter("Routenummer", route);
            p.setParameter("c", company());
        });
        QStringList texts;
        EXPECT_TRUE(run.ensurePage(0));
        for (const platform::report::PageItem &i : run.page(0).items)
            if (i.kind == platform::report::PageItem::Kind::Text)
                texts << i.text;
        return texts.join('|');
    };
    const int a = waiting({{"pla_bedrag", 30}}), b = waiting({{"pla_bedrag", 20}});
    const int route = routes::startCombination(db(), company(), a).route;
    routes::addToCombination(db(), company(), route, {b});
    const QString empty = report(route);
    EXPECT_TRUE(empty.contains("Opbrengst route per km|0,00")) << qPrintable(empty);
    EXPECT_TRUE(empty.contains("Opbrengst route per uur|0,00")) << qPrintable(empty);

    db().exec("update planning set pla_norm_aanrijkm = 5, pla_norm_segmentkm = 5, pla_norm_aanrijtijd = 10,"
              " pla_norm_segmenttijd = 20 where pla_route = :n", {{":n", route}});
    const QString normed = report(route);
    EXPECT_TRUE(normed.contains("Opbrengst segmenten|50,00")) << qPrintable(normed);
    EXPECT_TRUE(normed.contains("Opbrengst route per km|2,50")) << qPrintable(normed);
    EXPECT_TRUE(normed.contains("Opbrengst route per uur|50,00")) << qPrintable(normed);
    EXPECT_TRUE(normed.contains("Bezetting:|2")) << qPrintable(normed);
}

INSTANTIATE_TEST_SUITE_P(Engines, RouteTest, testsupport::engines(), testsupport::engineName);

} // namespace

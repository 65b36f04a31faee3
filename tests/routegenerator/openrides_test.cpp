// Planning routes from the day's open rides, on the program's own tables: composing them through
// the generator's elements, writing routes back, moving travellers between routes, and the
// reality fields offered to an ordering party.
#include <routegenerator/openrides/frmDragDropRoutes.h>
#include <routegenerator/openrides/frmDynamischeRoute.h>
#include <routegenerator/openrides/frmRealiteit.h>
#include <routegenerator/openrides/frmRouteTijden.h>
#include <routegenerator/openrides/openrides.h>
#include <routegenerator/openrides/reality.h>
#include <routegenerator/openrides/routelists.h>
#include <routegenerator/openrides/routetimes.h>
#include <routegenerator/services.h>

#include <intake/services.h>
#include <shell/services.h>

#include <platform/prompts.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>

#include <programfixture.h>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace routegenerator;
using platform::Button;

namespace openridestest {

const QDate kDay(2026, 3, 2);

class OpenRides : public testsupport::ProgramTest {
protected:
    int company() const { return program.company(); }
    int user() const { return program.user(); }
    int count(const QString &sql, const QVariantMap &binds = {}) { return db().scalar(sql, binds).toInt(); }
    QVariant ride(int id, const char *column)
    {
        return db().scalar(QStringLiteral("select %1 from planning where pla_id = :id").arg(QLatin1String(column)),
                           {{QStringLiteral(":id"), id}});
    }

    int traveller(int forCompany = 0)
    {
        return int(db().insert(QStringLiteral("insert into reizigers (rei_bdr_id, rei_naam, rei_actief, rei_opteltijd,"
                                              " rei_afteltijd) values (:c, 'Jansen', 1, 2, 3) returning rei_id"),
                               {{QStringLiteral(":c"), forCompany ? forCompany : company()}}));
    }

    // A waiting single ride that may be combined, of the traveller, at the hour.
    int openRide(int hour, QVariantMap extra = {})
    {
        QVariantMap v{{QStringLiteral("pla_bdr_id"), company()},
                      {QStringLiteral("pla_status"), QStringLiteral("W")},
                      {QStringLiteral("pla_soortrit"), QStringLiteral("S")},
                      {QStringLiteral("pla_combineren"), 1},
                      {QStringLiteral("pla_route"), 0},
                      {QStringLiteral("pla_datum"), QDateTime(kDay, QTime(0, 0))},
                      {QStringLiteral("pla_tijdstip"), QDateTime(kDay, QTime(hour, 0))},
                      {QStringLiteral("pla_tijdstip_locatie"), QDateTime(kDay, QTime(hour, 40))},
                      {QStringLiteral("pla_naam_reiziger"), QStringLiteral("Jansen")},
                      {QStringLiteral("pla_ophstraat"), QStringLiteral("Dorpsstraat")},
                      {QStringLiteral("pla_ophnummer"), QStringLiteral("1")},
                      {QStringLiteral("pla_ophstad"), QStringLiteral("Zeist")},
                      {QStringLiteral("pla_besstraat"), QStringLiteral("Schoolweg")},
                      {QStringLiteral("pla_bestnummer"), QStringLiteral("2")},
                      {QStringLiteral("pla_beststad"), QStringLiteral("Utrecht")},
                      {QStringLiteral("pla_best_latitude"), 52.1},
                      {QStringLiteral("pla_best_longitude"), 5.2},
                      {QStringLiteral("pla_lopers"), 1},
                      {QStringLiteral("pla_rollers"), 0}};
        if (!extra.contains(QStringLiteral("pla_reiziger")))
            v.insert(QStringLiteral("pla_reiziger"), traveller());
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            v.insert(it.key(), it.value());
        return intake::insertRide(db(), v);
    }

    // What the generator writes back into an element: route, vehicle, positions and times.
    void generated(int ride, int route, int wagen, int instap, int uitstap, QTime in, QTime out, int lopers = 1,
                   int rollers = 0)
    {
        db().exec(QStringLiteral("update routeelementenimport set iel_routenummer = :n, iel_wagen = :w, iel_pla_instap = :i,"
                                 " iel_pla_uitstap = :u, iel_instap_tijdstip = :ti, iel_uitstap_tijdstip = :tu,"
                                 " iel_reistijd_totaal = 25, iel_afstand_totaal = '12.5', iel_aanrij_km = '3', iel_afrij_km = '4',"
                                 " iel_aanrij_minuten = 5, iel_afrij_minuten = 6, iel_route_km = '20.25', iel_route_minuten = 45,"
                                 " iel_loper = :l, iel_roller = :r where iel_pla_id = :p"),
                  {{QStringLiteral(":n"), route}, {QStringLiteral(":w"), wagen}, {QStringLiteral(":i"), instap},
                   {QStringLiteral(":u"), uitstap}, {QStringLiteral(":ti"), QDateTime(kDay, in)},
                   {QStringLiteral(":tu"), QDateTime(kDay, out)}, {QStringLiteral(":l"), lopers},
                   {QStringLiteral(":r"), rollers}, {QStringLiteral(":p"), ride}});
    }

    void elementsFor(const QList<int> &rides)
    {
        const ElementsWritten w = writeOpenRideElements(db(), company(), user(), rides, TypeTijd::Ophalen, Zoekmethode::Geocode,
                                                        [](const Address &) { return LatLong{52.0, 5.0}; });
        ASSERT_EQ(w.written, rides.size());
    }

    int vehicle(int kavri)
    {
        return int(db().insert(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_actief) values (:c, :k, 1)"
                                              " returning wag_id"),
                               {{QStringLiteral(":c"), company()}, {QStringLiteral(":k"), kavri}}));
    }

    int headOf(int route)
    {
        return count(QStringLiteral("select pla_id from planning where pla_route = :n and pla_is_koprit = 1"),
                     {{QStringLiteral(":n"), route}});
    }
};

// ---- candidates and elements -------------------------------------------------------------------

TEST_P(OpenRides, TheCandidatesAreTheCompanysOpenCombinableRidesOfThePeriod)
{
    const int listed = openRide(8, {{QStringLiteral("pla_filter"), QStringLiteral("'")}});
    openRide(9, {{QStringLiteral("pla_combineren"), 0}});
    openRide(10, {{QStringLiteral("pla_status"), QStringLiteral("T")}});
    const int routed = openRide(11);
    db().exec(QStringLiteral("update planning set pla_route = 77 where pla_id = :r"), {{QStringLiteral(":r"), routed}});
    const int other = program.addCompany(QStringLiteral("Ander"));
    openRide(8, {{QStringLiteral("pla_bdr_id"), other}, {QStringLiteral("pla_reiziger"), traveller(other)}});
    openRide(0, {{QStringLiteral("pla_datum"), QDateTime(kDay.addDays(1), QTime(0, 0))}});

    OpenRideFilter f{.from = QDateTime(kDay, QTime(0, 0)), .to = QDateTime(kDay, QTime(23, 59))};
    QList<OpenRide> rows = openRides(db(), company(), f);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].opd_id, listed);
    EXPECT_EQ(rows[0].opd_ophaaladres, QStringLiteral("Dorpsstraat 1 - Zeist"));
    EXPECT_EQ(rows[0].opd_actief, 0);
    // The typed filter text is compared as it stands, quote and all.
    f.filter = QStringLiteral("'");
    EXPECT_EQ(openRides(db(), company(), f).size(), 1);
    f.filter = QStringLiteral("H");
    EXPECT_TRUE(openRides(db(), company(), f).isEmpty());
}

TEST_P(OpenRides, RouteTimeFollowsTheChosenKind)
{
    const QDateTime pickup(kDay, QTime(8, 0)), arrival(kDay, QTime(8, 40)), flight(kDay, QTime(12, 0));
    EXPECT_EQ(routeTime(TypeTijd::Ophalen, pickup, arrival, flight), pickup);
    EXPECT_EQ(routeTime(TypeTijd::Bestemming, pickup, arrival, flight), arrival);
    EXPECT_EQ(routeTime(TypeTijd::VluchtMin2, pickup, arrival, flight), QDateTime(kDay, QTime(10, 0)));
    EXPECT_EQ(routeTime(TypeTijd::VluchtMin3, pickup, arrival, flight), QDateTime(kDay, QTime(9, 0)));
}

TEST_P(OpenRides, ElementsTakeStoredOrLookedUpPositionsAndLeaveUnlocatableRidesOut)
{
    const int stored = openRide(8, {{QStringLiteral("pla_oph_latitude"), 52.3}, {QStringLiteral("pla_oph_longitude"), 5.3}});
    // A latitude of 0 beside a longitude is no position: the address is looked up.
    const int halfStored = openRide(9, {{QStringLiteral("pla_oph_latitude"), 0}, {QStringLiteral("pla_oph_longitude"), 5.3},
                                        {QStringLiteral("pla_ophstad"), QStringLiteral("Bréda")}});
    const int nowhere = openRide(10, {{QStringLiteral("pla_best_latitude"), 0}, {QStringLiteral("pla_best_longitude"), 0},
                                      {QStringLiteral("pla_besstraat"), QStringLiteral("Nergens")}});
    const int noStreet = openRide(11, {{QStringLiteral("pla_ophstraat"), QStringLiteral("  ")}});
    const int noTraveller = openRide(12, {{QStringLiteral("pla_reiziger"), 0}});
    QStringList asked;
    const Geocoder geocode = [&asked](const Address &a) {
        asked << a.stad;
        return a.straat == QStringLiteral("Nergens") ? LatLong{} : LatLong{51.5, 4.5};
    };
    db().exec(QStringLiteral("insert into routeelementenimport (iel_bedrijf, iel_gebruiker, iel_pla_id) values (:c, :u, 999)"),
              {{QStringLiteral(":c"), company()}, {QStringLiteral(":u"), user()}});

    const ElementsWritten w = writeOpenRideElements(db(), company(), user(), {stored, halfStored, nowhere, noStreet, noTraveller},
                                                    TypeTijd::Ophalen, Zoekmethode::Sheet, geocode);
    EXPECT_EQ(w.ticked, 5);
    EXPECT_EQ(w.written, 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from routeelementenimport where iel_gebruiker = :u"), {{":u", user()}}), 2)
        << "the user's earlier elements went first";
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select iel_oph_lat from routeelementenimport where iel_pla_id = :r"),
                                 {{":r", stored}}).toDouble(), 52.3);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select iel_oph_lat from routeelementenimport where iel_pla_id = :r"),
                                 {{":r", halfStored}}).toDouble(), 51.5);
    EXPECT_TRUE(asked.contains(QStringLiteral("Breda"))) << "the address is asked without accents";
    EXPECT_EQ(db().scalar(QStringLiteral("select iel_instap_minuten from routeelementenimport where iel_pla_id = :r"),
                          {{":r", stored}}).toInt(), 2);
    // Not yet timed: the zero date, as every other writer of elements leaves it.
    EXPECT_EQ(db().scalar(QStringLiteral("select iel_uitstap_tijdstip from routeelementenimport where iel_pla_id = :r"),
                          {{":r", stored}}).toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
}

// ---- writing routes back -------------------------------------------------------------------------

TEST_P(OpenRides, GeneratedRoutesBecomePlanningRoutesWithAHeadRide)
{
    const int a = openRide(8), b = openRide(8, {{QStringLiteral("pla_lopers"), 3}}), c = openRide(9);
    elementsFor({a, b, c});
    const int wag = vehicle(21);
    generated(a, 5, wag, 1, 3, QTime(8, 0), QTime(8, 50, 30));
    generated(b, 5, wag, 2, 4, QTime(8, 10), QTime(8, 55), 3);
    generated(c, 5, wag, 5, 6, QTime(8, 20), QTime(8, 55), 0, 1);

    const WriteBackResult r = writeRoutesBack(db(), company(), user(), {.matRitten = true, .voorstel = true, .agendaTijden = true});
    ASSERT_FALSE(r.refusal) << qPrintable(*r.refusal);
    EXPECT_EQ(r.routes, 1);
    EXPECT_EQ(r.heads, 1);
    const int route = ride(a, "pla_route").toInt();
    ASSERT_GT(route, 0);
    // Every ride moves one place up behind the head; each is a member of the route.
    EXPECT_EQ(ride(a, "pla_van").toInt(), 2);
    EXPECT_EQ(ride(a, "pla_naar").toInt(), 4);
    EXPECT_EQ(ride(c, "pla_van").toInt(), 6);
    EXPECT_EQ(count(QStringLiteral("select count(*) from planningroutes where pro_id = :n"), {{":n", route}}), 4);
    EXPECT_EQ(ride(b, "pla_planning").toInt(), wag);
    EXPECT_EQ(ride(b, "pla_planning_kavri").toInt(), 21);
    // The generator's times without their seconds; the first boarder carries the empty legs.
    EXPECT_EQ(ride(a, "pla_tijdstip_locatie").toDateTime(), QDateTime(kDay, QTime(8, 50)));
    EXPECT_EQ(platform::Decimal::fromVariant(ride(a, "pla_onbeladen_km")), platform::Decimal::fromInt(7));
    EXPECT_EQ(platform::Decimal::fromVariant(ride(b, "pla_onbeladen_km")), platform::Decimal());

    const int head = headOf(route);
    ASSERT_GT(head, 0);
    EXPECT_EQ(ride(head, "pla_van").toInt(), 1);
    EXPECT_EQ(ride(head, "pla_naar").toInt(), 9999);
    EXPECT_EQ(ride(head, "pla_status").toString(), "W");
    EXPECT_EQ(ride(head, "pla_is_materiaal").toInt(), 1);
    EXPECT_EQ(ride(head, "pla_lopers").toInt(), 4);
    EXPECT_EQ(ride(head, "pla_rollers").toInt(), 1);
    EXPECT_EQ(ride(head, "pla_soortwagen").toString(), "R") << "any wheelchair asks for a wheelchair vehicle";
    EXPECT_EQ(ride(head, "pla_opmerking").toString(), QStringLiteral("AR-%1").arg(route));
    // The last row with the latest drop-off ends the route: its km, minutes and destination.
    EXPECT_EQ(ride(head, "pla_tijdstip_locatie").toDateTime(), QDateTime(kDay, QTime(8, 55)));
    EXPECT_EQ(platform::Decimal::fromVariant(ride(head, "pla_km_sqr")), *platform::Decimal::parse(u"20.25"));
    EXPECT_EQ(ride(head, "pla_datumtijd").toDateTime(), QDateTime(kDay, QTime(8, 0)));
    EXPECT_EQ(count(QStringLiteral("select count(*) from transacties where tra_code = 201 and tra_rit = :r"), {{":r", a}}), 1);
    EXPECT_TRUE(intake::routeFaults(db(), company(), route).filter(QStringLiteral("koppeling"), Qt::CaseInsensitive).isEmpty());
}

TEST_P(OpenRides, OpenRidesDistributedByTheGeneratorComeBackAsSoundRoutes)
{
    // Two neighbours to one school, and one far away who rides alone.
    const int anna = openRide(8, {{QStringLiteral("pla_oph_latitude"), 52.001}, {QStringLiteral("pla_oph_longitude"), 5.0}});
    const int bert = openRide(8, {{QStringLiteral("pla_oph_latitude"), 52.002}, {QStringLiteral("pla_oph_longitude"), 5.0}});
    const int carla = openRide(8, {{QStringLiteral("pla_oph_latitude"), 52.5}, {QStringLiteral("pla_oph_longitude"), 4.5}});
    const ElementsWritten w = writeOpenRideElements(db(), company(), user(), {anna, bert, carla}, TypeTijd::Ophalen,
                                                    Zoekmethode::Sheet, {});
    ASSERT_EQ(w.written, 3);
    createVirtualVehicles(db(), company(), user(), {.count = 2, .position = {52.0, 5.0}});
    routeengine::EstimatedDistances road;
    runDistribution(db(), company(), user(), {.tijdsmarge = 0, .maxreistijdminuten = 0}, road);

    const WriteBackResult r = writeRoutesBack(db(), company(), user(), {.matRitten = true, .agendaTijden = true});
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.routes, 1);
    const int route = ride(anna, "pla_route").toInt();
    ASSERT_GT(route, 0);
    EXPECT_EQ(ride(bert, "pla_route").toInt(), route);
    EXPECT_EQ(ride(carla, "pla_route").toInt(), 0) << "a route of one ride stays out";
    EXPECT_TRUE(intake::routeFaults(db(), company(), route).filter(QStringLiteral("koppeling"), Qt::CaseInsensitive).isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from planning where pla_route = :n"), {{":n", route}}), 3);
    // Written back, the rides leave the list of open rides.
    const QList<OpenRide> open = openRides(db(), company(), {.from = QDateTime(kDay, QTime(0, 0)), .to = QDateTime(kDay, QTime(23, 59))});
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0].opd_id, carla);
}

struct BackCase {
    const char *name;
    bool losse;
    int wagen;          // of the single-ride route
    bool singleWritten;
    const char *headKind; // of the two-ride route: walkers 4 -> "B", 3 -> "T"
    int walkers;
};
const BackCase kBackCases[] = {
    {"single_ride_routes_stay_out", false, 7, false, "B", 4},
    {"single_ride_on_a_vehicle_comes_back", true, 7, true, "T", 3},
    {"single_ride_without_vehicle_stays_out", true, 0, false, "T", 2},
};

std::vector<std::tuple<platform::Engine, BackCase>> backCases()
{
    std::vector<std::tuple<platform::Engine, BackCase>> out;
    for (const platform::Engine e : platform::testEngines())
        for (const BackCase &c : kBackCases)
            out.emplace_back(e, c);
    return out;
}

class WriteBackCases : public testing::TestWithParam<std::tuple<platform::Engine, BackCase>> {
protected:
    testsupport::ProgramFixture program{std::get<0>(GetParam())};
};

TEST_P(WriteBackCases, RoutesOfOneRideNeedTheOptionAndAVehicle)
{
    const BackCase &c = std::get<1>(GetParam());
    platform::Db &db = program.db();
    auto add = [&](int lopers) {
        return intake::insertRide(db, {{"pla_bdr_id", program.company()}, {"pla_status", "W"}, {"pla_soortrit", "S"},
                                       {"pla_combineren", 1}, {"pla_datum", QDateTime(kDay, QTime(0, 0))},
                                       {"pla_tijdstip", QDateTime(kDay, QTime(8, 0))}, {"pla_lopers", lopers}});
    };
    const int single = add(1), x = add(c.walkers - 1), y = add(1);
    auto element = [&](int ride, int route, int wagen, int in, int out, int lopers) {
        db.exec(QStringLiteral("insert into routeelementenimport (iel_bedrijf, iel_gebruiker, iel_pla_id, iel_routenummer,"
                               " iel_wagen, iel_pla_instap, iel_pla_uitstap, iel_instap_tijdstip, iel_uitstap_tijdstip, iel_loper)"
                               " values (:c, :u, :r, :n, :w, :i, :o, :ti, :to, :l)"),
                {{":c", program.company()}, {":u", program.user()}, {":r", ride}, {":n", route}, {":w", wagen},
                 {":i", in}, {":o", out}, {":ti", QDateTime(kDay, QTime(8, 0))}, {":to", QDateTime(kDay, QTime(9, 0))},
                 {":l", lopers}});
    };
    element(single, 1, c.wagen, 1, 2, 1);
    element(x, 2, 7, 1, 3, c.walkers - 1);
    element(y, 2, 7, 2, 4, 1);

    const WriteBackResult r = writeRoutesBack(db, program.company(), program.user(), {.matRitten = true, .voorstel = true, .losseRitten = c.losse});
    ASSERT_FALSE(r.refusal);
    const int singleRoute = db.scalar(QStringLiteral("select pla_route from planning where pla_id = :r"), {{":r", single}}).toInt();
    EXPECT_EQ(singleRoute > 0, c.singleWritten);
    if (c.singleWritten) {
        // No end ride, so no head ride; the positions still make room for one.
        EXPECT_EQ(db.scalar(QStringLiteral("select pla_van from planning where pla_id = :r"), {{":r", single}}).toInt(), 2);
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from planning where pla_route = :n"), {{":n", singleRoute}}).toInt(), 1);
    }
    const int route = db.scalar(QStringLiteral("select pla_route from planning where pla_id = :r"), {{":r", x}}).toInt();
    EXPECT_EQ(db.scalar(QStringLiteral("select pla_soortwagen from planning where pla_route = :n and pla_is_koprit = 1"),
                        {{":n", route}}).toString(),
              QString::fromLatin1(c.headKind));
    // The vehicle numbers of the generator are no fleet vehicles here: no proposal.
    EXPECT_EQ(db.scalar(QStringLiteral("select pla_planning from planning where pla_id = :r"), {{":r", x}}).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, WriteBackCases, testing::ValuesIn(backCases()), [](const auto &info) {
    return platform::engineTestName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
});

TEST_P(OpenRides, ARidePlannedMeanwhileStopsTheWholeWriteBack)
{
    const int a = openRide(8), b = openRide(9);
    elementsFor({a, b});
    generated(a, 3, 0, 1, 3, QTime(8, 0), QTime(8, 40));
    generated(b, 3, 0, 2, 4, QTime(8, 5), QTime(8, 45));
    // Another workstation assigned the second ride after the generator ran.
    db().exec(QStringLiteral("update planning set pla_status = 'T' where pla_id = :r"), {{":r", b}});

    const WriteBackResult r = writeRoutesBack(db(), company(), user(), {.matRitten = true});
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(*r.refusal, intake::routeRideChangedText(b));
    EXPECT_EQ(ride(a, "pla_route").toInt(), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from planningroutes")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from planning where pla_is_koprit = 1")), 0);
}

// ---- the dialog ------------------------------------------------------------------------------------

TEST_P(OpenRides, TheDialogRunsTheGeneratorAndWritesBackOnlyOnYes)
{
    const int a = openRide(8), b = openRide(9);
    for (const bool yes : {false, true}) {
        TFDynamischeRoute dialog(db(), company(), user());
        dialog.VanafDatum->setDate(kDay);
        dialog.TotDatum->setDate(kDay);
        dialog.geocode = [](const Address &) { return LatLong{52.0, 5.0}; };
        int generatorShown = 0;
        dialog.showGenerator = [&](QWidget *) {
            ++generatorShown;
            generated(a, 1, 0, 1, 3, QTime(8, 0), QTime(8, 40));
            generated(b, 1, 0, 2, 4, QTime(8, 5), QTime(8, 45));
        };
        EXPECT_FALSE(dialog.BtnFinish->isEnabled());
        dialog.BtnZoomInClick();
        ASSERT_EQ(dialog.DBGrid1->rowCount(), 2);
        EXPECT_TRUE(dialog.BtnFinish->isEnabled());
        dialog.selectAll(true);
        EXPECT_EQ(dialog.DBGrid1->item(0, 0)->text(), "Ja");
        program.prompts.answers.push_back(yes ? Button::Yes : Button::No);
        QSignalSpy refreshed(&shell::session(), &shell::Session::ridesChanged);
        dialog.BtnFinishClick();
        EXPECT_EQ(generatorShown, 1);
        EXPECT_EQ(program.prompts.lastText(), kWriteBackQuestion);
        EXPECT_EQ(program.prompts.messages.back().caption, "Controle planning");
        EXPECT_EQ(program.prompts.messages.back().defaultButton, Button::No);
        EXPECT_EQ(refreshed.count(), 1);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(ride(a, "pla_route").toInt() > 0, yes);
    }
}

TEST_P(OpenRides, NothingTickedAsksNothingAndClosesAfterRefreshing)
{
    openRide(8);
    TFDynamischeRoute dialog(db(), company(), user());
    dialog.VanafDatum->setDate(kDay);
    dialog.TotDatum->setDate(kDay);
    bool generator = false;
    dialog.showGenerator = [&](QWidget *) { generator = true; };
    dialog.BtnZoomInClick();
    QSignalSpy refreshed(&shell::session(), &shell::Session::ridesChanged);
    dialog.BtnFinishClick();
    EXPECT_FALSE(generator);
    EXPECT_TRUE(program.prompts.messages.empty());
    EXPECT_EQ(refreshed.count(), 1);

    TFDynamischeRoute empty(db(), company(), user());
    empty.BtnFinishClick();
    EXPECT_EQ(program.prompts.lastText(), kNoRidesToImport);
    EXPECT_EQ(program.prompts.messages.back().caption, "Controle gegevens");
}

// ---- moving travellers between routes ---------------------------------------------------------

TEST_P(OpenRides, ADraggedTravellerTakesTheTargetRoutesVehicleAndBothRoutesStayWhole)
{
    const int wagA = vehicle(11), wagB = vehicle(12);
    auto route = [&](int hour, int wag, int kavri, const QString &name) {
        const int head = openRide(hour, {{QStringLiteral("pla_is_koprit"), 1}, {QStringLiteral("pla_opmerking"), name}});
        const int m1 = openRide(hour, {{QStringLiteral("pla_lopers"), 2}, {QStringLiteral("pla_naam_reiziger"), QStringLiteral("Piet")}});
        const int m2 = openRide(hour, {{QStringLiteral("pla_rollers"), 1}});
        const intake::RouteWrite w = intake::composeRoute(db(), company(), head, {m1, m2});
        EXPECT_TRUE(w.ok);
        db().exec(QStringLiteral("update planning set pla_planning = :w, pla_planning_kavri = :k, pla_planning_chauffeur = 5"
                                 " where pla_id = :h"),
                  {{":w", wag}, {":k", kavri}, {":h", head}});
        return std::tuple{w.route, head, m1, m2};
    };
    const auto [from, fromHead, moved, stays] = route(8, wagA, 11, QStringLiteral("Ochtend"));
    const auto [to, toHead, t1, t2] = route(9, wagB, 12, QStringLiteral("Middag"));

    TFRoutesVerplaatsenDragDrop dialog(db(), company());
    dialog.Start->setDate(kDay);
    dialog.Einde->setDate(kDay);
    dialog.openen();
    ASSERT_EQ(dialog.DBGrid2->rowCount(), 2);
    ASSERT_EQ(dialog.DBGrid3->rowCount(), 2);
    dialog.Edit1->setText(QStringLiteral("Mid"));
    dialog.zoekDoelroute();
    EXPECT_EQ(dialog.doelroute, to);
    dialog.Edit2->setText(QStringLiteral("Piet"));
    dialog.zoekReiziger();
    EXPECT_EQ(dialog.bronrit, moved);

    program.prompts.answers.push_back(Button::Yes);
    dialog.dropOnTarget();
    EXPECT_EQ(program.prompts.messages.back().text, "piet over verplaatsen naar route middag?");
    EXPECT_EQ(program.prompts.messages.back().caption, "Overplaatsen in routes");
    EXPECT_EQ(ride(moved, "pla_route").toInt(), to);
    EXPECT_EQ(ride(moved, "pla_planning").toInt(), wagB) << "the ride goes with the target route's vehicle";
    EXPECT_EQ(ride(moved, "pla_planning_kavri").toInt(), 12);
    EXPECT_TRUE(intake::routeFaults(db(), company(), from).isEmpty()) << qPrintable(intake::routeFaults(db(), company(), from).join(u'\n'));
    EXPECT_TRUE(intake::routeFaults(db(), company(), to).isEmpty()) << qPrintable(intake::routeFaults(db(), company(), to).join(u'\n'));
    EXPECT_EQ(ride(toHead, "pla_lopers").toInt(), 5);
    EXPECT_EQ(ride(fromHead, "pla_lopers").toInt(), 1);
    EXPECT_EQ(dialog.DBGrid3->rowCount(), 1) << "the lists are read again";
    Q_UNUSED(stays);
    Q_UNUSED(t1);
    Q_UNUSED(t2);

    // The last traveller leaves: the head keeps sums of 0, never null.
    program.prompts.answers.push_back(Button::Yes);
    dialog.DBGrid3->setCurrentCell(0, 0);
    dialog.DBGrid1->setCurrentCell(1, 0);
    dialog.dropOnTarget();
    EXPECT_EQ(ride(fromHead, "pla_lopers").toInt(), 0);
    EXPECT_FALSE(ride(fromHead, "pla_rollers").isNull());
    EXPECT_EQ(ride(fromHead, "pla_rollers").toInt(), 0);

    // A target route that was started meanwhile takes nobody.
    db().exec(QStringLiteral("update planning set pla_status = 'T' where pla_id = :h"), {{":h", fromHead}});
    dialog.DBGrid2->setCurrentCell(1, 0);
    dialog.DBGrid3->setCurrentCell(0, 0);
    dialog.DBGrid1->setCurrentCell(0, 0);
    const int before = ride(moved, "pla_route").toInt();
    program.prompts.answers.push_back(Button::Yes);
    dialog.dropOnTarget();
    EXPECT_EQ(program.prompts.messages.back().caption, "Controle gegevens");
    EXPECT_EQ(ride(moved, "pla_route").toInt(), before);
}

TEST_P(OpenRides, ATravellerDroppedOnItsOwnRouteGoesToTheEndOfIt)
{
    const int head = openRide(8, {{QStringLiteral("pla_is_koprit"), 1}, {QStringLiteral("pla_opmerking"), QStringLiteral("Ochtend")}});
    const int first = openRide(8, {{QStringLiteral("pla_lopers"), 2}, {QStringLiteral("pla_naam_reiziger"), QStringLiteral("Piet")}});
    const int second = openRide(8);
    const intake::RouteWrite w = intake::composeRoute(db(), company(), head, {first, second});
    ASSERT_TRUE(w.ok);
    const auto positions = [&](int r) { return std::pair(ride(r, "pla_van").toInt(), ride(r, "pla_naar").toInt()); };
    ASSERT_LT(positions(first).second, positions(second).first);

    TFRoutesVerplaatsenDragDrop dialog(db(), company());
    dialog.Start->setDate(kDay);
    dialog.Einde->setDate(kDay);
    dialog.openen();
    dialog.Edit2->setText(QStringLiteral("Piet"));
    dialog.zoekReiziger();
    ASSERT_EQ(dialog.bronrit, first);
    ASSERT_EQ(dialog.doelroute, w.route);
    program.prompts.answers.push_back(Button::Yes);
    dialog.dropOnTarget();

    EXPECT_EQ(program.prompts.messages.back().caption, "Overplaatsen in routes") << "asked, and no refusal after it";
    EXPECT_EQ(ride(first, "pla_route").toInt(), w.route);
    EXPECT_GT(positions(first).first, positions(second).second) << "after every stop of the route";
    EXPECT_TRUE(intake::routeFaults(db(), company(), w.route).isEmpty())
        << qPrintable(intake::routeFaults(db(), company(), w.route).join(u'\n'));
    EXPECT_EQ(ride(head, "pla_lopers").toInt(), 3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from planningroutes where pro_id = :r"), {{QStringLiteral(":r"), w.route}}), 3);
}

TEST_P(OpenRides, ThePeriodEndsAtTheMidnightAfterItsLastDay)
{
    const int head = openRide(23, {{QStringLiteral("pla_is_koprit"), 1}});
    const int member = openRide(23);
    ASSERT_TRUE(intake::composeRoute(db(), company(), head, {member}).ok);
    EXPECT_EQ(openRouteHeads(db(), company(), kDay, kDay).size(), 1);
    EXPECT_TRUE(openRouteHeads(db(), company(), kDay.addDays(1), kDay.addDays(1)).isEmpty());
    const int other = program.addCompany(QStringLiteral("Ander"));
    EXPECT_TRUE(openRouteHeads(db(), other, kDay, kDay).isEmpty());
    const QList<QVariantMap> rows{{{"pla_opmerking", "Ochtend"}}, {{"pla_opmerking", "Middag"}}};
    EXPECT_EQ(findRowStartingWith(rows, "pla_opmerking", "Mid"), 1);
    EXPECT_EQ(findRowStartingWith(rows, "pla_opmerking", "mid"), -1) << "case-sensitive";
    EXPECT_EQ(findRowStartingWith(rows, "pla_opmerking", ""), -1);
}

// ---- reality fields ----------------------------------------------------------------------------------

struct StatusCase {
    const char *name;
    int rbs;
    int daysOld;
    int extern_;
    const char *text;
    bool allowed;
};
const StatusCase kStatusCases[] = {
    {"offered", 1, 0, 5, "Aanbieden", true},
    {"on_the_last_day", 0, 3, 5, "Niet verwerkt", true},
    {"a_day_late_never_offered", 0, 4, 5, "Geblokkeerd", false},
    {"a_day_late_but_sent", 2, 4, 5, "Verzonden", false},
    {"internal", 999, 0, 0, "Interne rit", false},
    {"refused", 999, 0, 5, "Geweigerd", true},
    {"manual", -1, 0, 5, "Handmatig", true},
    {"unknown_state", 7, 0, 5, "", true},
};
class FeedbackStatus : public testing::TestWithParam<StatusCase> {};
TEST_P(FeedbackStatus, FollowsStateTermAndOutsideNumber)
{
    const StatusCase &c = GetParam();
    const QDate today(2026, 3, 10);
    EXPECT_EQ(feedbackStatusText(c.rbs, today.addDays(-c.daysOld), 3, c.extern_, today), QString::fromUtf8(c.text));
    EXPECT_EQ(feedbackAllowed(today.addDays(-c.daysOld), 3, c.extern_, today), c.allowed);
}
INSTANTIATE_TEST_SUITE_P(Reality, FeedbackStatus, testing::ValuesIn(kStatusCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_P(OpenRides, QueuingFeedbackAppendsAnEventAndSavesTheRide)
{
    db().exec(QStringLiteral("insert into externebronnenkwaliteit (ebk_eigenaar, ebk_vor_id, ebk_max_koppelen)"
                             " values ('002', 'T', 2)"));
    const QDate today = QDate::currentDate();
    auto finished = [&](int extern_, const QString &owner, const QDate &day) {
        return openRide(8, {{QStringLiteral("pla_status"), QStringLiteral("V")}, {QStringLiteral("pla_lsn"), 40},
                            {QStringLiteral("pla_eigenaar"), owner}, {QStringLiteral("pla_soortvervoer"), QStringLiteral("T")},
                            {QStringLiteral("pla_extern_ritnummer"), extern_}, {QStringLiteral("pla_datum"), QDateTime(day, QTime(0, 0))}});
    };
    const int ride1 = finished(123, QStringLiteral("002"), today);
    finished(124, QStringLiteral("005"), today); // no quality norm: not listed
    const int old = finished(125, QStringLiteral("002"), today.addDays(-3));
    const QList<QVariantMap> rows = realityRides(db(), company(), 40);
    ASSERT_EQ(rows.size(), 2);

    RealityEdit e{.pla_id = ride1, .pla_datum = today, .pla_tijdstip = QTime(7, 45)};
    e.pla_tijdstip_bestemmen = QDateTime(today, QTime(7, 50));
    e.pla_odo_start = platform::Decimal::fromInt(1000);
    for (int i = 0; i < 2; ++i)
        ASSERT_FALSE(queueFeedback(db(), company(), 40, e));
    EXPECT_EQ(count(QStringLiteral("select count(*) from koppelingen where kop_pla_id = :r and kop_type = 0 and kop_status = 0"
                                   " and kop_eigenaar = '002'"),
                    {{":r", ride1}}),
              2);
    EXPECT_EQ(ride(ride1, "pla_retour_rbs").toInt(), 1);
    EXPECT_EQ(ride(ride1, "pla_tijdstip").toDateTime(), QDateTime(today, QTime(7, 45)));
    EXPECT_EQ(ride(ride1, "pla_datum").toDateTime(), QDateTime(today, QTime(7, 45)));
    EXPECT_EQ(platform::Decimal::fromVariant(ride(ride1, "pla_odo_start")), platform::Decimal::fromInt(1000));

    e.pla_id = old;
    EXPECT_EQ(queueFeedback(db(), company(), 40, e).value_or(QString()), kFeedbackNotAllowed);
    EXPECT_EQ(count(QStringLiteral("select count(*) from koppelingen where kop_pla_id = :r"), {{":r", old}}), 0);
    // Another sheet's or a reopened ride is not saved from this list.
    EXPECT_EQ(saveReality(db(), company(), 41, e).value_or(QString()), kRealityRideChanged);
}

TEST_P(OpenRides, TheRealityWindowOpensFromTheTripSheetAndRefusesInserts)
{
    db().exec(QStringLiteral("insert into externebronnenkwaliteit (ebk_eigenaar, ebk_vor_id, ebk_max_koppelen)"
                             " values ('002', 'T', 2)"));
    const int r = openRide(8, {{QStringLiteral("pla_status"), QStringLiteral("L")}, {QStringLiteral("pla_lsn"), 40},
                               {QStringLiteral("pla_eigenaar"), QStringLiteral("002")},
                               {QStringLiteral("pla_soortvervoer"), QStringLiteral("T")},
                               {QStringLiteral("pla_datum"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    TFRealiteit w(db(), company(), 40);
    ASSERT_EQ(w.Grid->rowCount(), 1);
    EXPECT_EQ(w.Grid->item(0, 0)->text(), "Interne rit");
    EXPECT_FALSE(w.BtnVerzenden->isEnabled());
    QTest::keyClick(w.Grid, Qt::Key_Insert);
    EXPECT_EQ(program.prompts.lastText(), "Invoeren vanuit dit scherm niet toegestaan");
    EXPECT_EQ(program.prompts.messages.back().caption, "Controle gegevens");

    w.Wijzigen();
    w.Pasnummer->setText(QStringLiteral("P-1"));
    w.Opslaan();
    EXPECT_EQ(ride(r, "pla_pasnummer").toString(), "P-1");
    EXPECT_FALSE(w.editing());
}

// ---- forecast against actual route times ----------------------------------------------------------

TEST(OccupationGrid, MarksWholeMinutesByTimeOfDay)
{
    const QDate day = QDate::currentDate();
    OccupationGrid empty;
    EXPECT_EQ(empty.occupiedMinutes(), 0);
    EXPECT_FALSE(empty.span(day).first.isValid());

    OccupationGrid g;
    g.mark(QDateTime(day, QTime(8, 10)), QDateTime(day, QTime(8, 5)));           // alights before boarding
    g.mark(QDateTime(day.addDays(-400), QTime(8, 0)), QDateTime(day.addDays(-400), QTime(9, 0))); // too old
    EXPECT_EQ(g.occupiedMinutes(), 0);
    g.mark(QDateTime(day, QTime(8, 0)), QDateTime(day, QTime(8, 0, 30)));         // one minute
    EXPECT_EQ(g.occupiedMinutes(), 0);
    g.mark(QDateTime(day, QTime(8, 20)), QDateTime(day, QTime(8, 45)));
    EXPECT_EQ(g.occupiedMinutes(), 45);
    EXPECT_EQ(g.span(day).second, QDateTime(day, QTime(8, 45)));

    OccupationGrid night;
    night.mark(QDateTime(day, QTime(23, 58)), QDateTime(day.addDays(1), QTime(0, 2)));
    EXPECT_EQ(night.at(23, 59), 1);
    EXPECT_EQ(night.at(0, 1), 1);
    EXPECT_EQ(night.at(12, 0), 0);
    EXPECT_EQ(night.occupiedMinutes(), 23 * 60 + 59 - 0) << "both ends on the same day's grid";
}

TEST_P(OpenRides, ASheetsRoutesAndSingleRidesAreAnalysedOnceEach)
{
    const QDate day = QDate::currentDate();
    const int sheet = int(db().insert(QStringLiteral("insert into ritstaten (lsn_bdr_id, lsn_aanvang) values (:c, :a) returning lsn_id"),
                                      {{":c", company()}, {":a", QDateTime(day, QTime(7, 0))}}));
    auto done = [&](int hour, int minute, QVariantMap extra) {
        extra.insert(QStringLiteral("pla_status"), QStringLiteral("V"));
        extra.insert(QStringLiteral("pla_lsn"), sheet);
        extra.insert(QStringLiteral("pla_datum"), QDateTime(day, QTime(0, 0)));
        extra.insert(QStringLiteral("pla_tijdstip"), QDateTime(day, QTime(hour, minute)));
        return openRide(hour, extra);
    };
    const auto at = [&](int h, int m) { return QDateTime(day, QTime(h, m)); };
    // A route: head 8:00-9:30 (driven 7:55-9:40), two travellers 8:10-8:40 and 8:30-9:00.
    const int head = done(8, 0, {{"pla_route", 50}, {"pla_van", 1}, {"pla_naar", 9999}, {"pla_is_koprit", 1},
                                 {"pla_tijdstip_locatie", at(9, 30)}, {"pla_tijdstip_bestemmen", at(7, 55)},
                                 {"pla_tijdstip_vrijmelden", at(9, 40)}});
    const int sub1 = done(8, 10, {{"pla_route", 50}, {"pla_van", 2}, {"pla_naar", 4}, {"pla_tijdstip_bestemmen", at(8, 10)},
                                  {"pla_tijdstip_vrijmelden", at(8, 40)}});
    done(8, 30, {{"pla_route", 50}, {"pla_van", 3}, {"pla_naar", 5}, {"pla_tijdstip_bestemmen", at(8, 30)},
                 {"pla_tijdstip_vrijmelden", at(9, 0)}});
    // A single ride that alighted before it boarded.
    const int single = done(11, 0, {{"pla_tijdstip_locatie", at(11, 30)}, {"pla_tijdstip_bestemmen", at(11, 20)},
                                    {"pla_tijdstip_vrijmelden", at(11, 5)}});
    // A route whose opening ride is not completed stays out, though its other ride is.
    openRide(12, {{"pla_route", 51}, {"pla_van", 1}, {"pla_lsn", sheet}, {"pla_status", "T"}});
    done(12, 10, {{"pla_route", 51}, {"pla_van", 2}});

    for (int run = 0; run < 2; ++run) {
        QStringList log;
        analyseSheet(db(), company(), sheet, log);
        EXPECT_EQ(count(QStringLiteral("select count(*) from planninganalyser where pan_lsn = :s"), {{":s", sheet}}), 4);
    }
    auto pan = [&](int ride, const char *column) {
        return db().scalar(QStringLiteral("select %1 from planninganalyser where pan_pla_id = :r").arg(QLatin1String(column)),
                           {{":r", ride}});
    };
    // Occupied from 8:10 to 9:00; the vehicle drove 105 minutes, so 55 empty.
    EXPECT_EQ(pan(head, "pan_bezetting").toInt(), 50);
    EXPECT_EQ(pan(head, "pan_onbezet").toInt(), 55);
    EXPECT_EQ(pan(head, "pan_p_mat").toInt(), 90);
    EXPECT_EQ(pan(head, "pan_w_mat").toInt(), 0);
    EXPECT_EQ(pan(head, "pan_w_onbezet").toDateTime().time(), QTime(0, 55));
    EXPECT_EQ(pan(sub1, "pan_bezetting").toInt(), 30);
    EXPECT_EQ(pan(sub1, "pan_w_reistijd").toDateTime().time(), QTime(0, 30));
    EXPECT_EQ(pan(single, "pan_bezetting").toInt(), 15) << "whole minutes without sign";
    EXPECT_LT(pan(single, "pan_w_reistijd").toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(count(QStringLiteral("select count(*) from planninganalyser where pan_pla_route = 51")), 0);

    // The report of the sheet: its rows with the route's sums beside them.
    QStringList texts;
    platform::report::setPreviewHandler([&](platform::report::ReportRun &run, QWidget *) {
        for (int p = 0; p < run.pageCount(); ++p)
            for (const platform::report::PageItem &item : run.page(p).items)
                texts << item.text;
    });
    // The trip-sheet screen hands the sheet first in its list of values.
    int asked = 0;
    QTimer::singleShot(0, [&asked] {
        ASSERT_TRUE(FRouteTijden);
        asked = FRouteTijden->myritstaat;
        FRouteTijden->Button4Click();
    });
    EXPECT_TRUE(shell::openWindow(shell::WindowIds::RouteTijden, QStringLiteral("Analyse ritopdrachten"), nullptr,
                                  QVariantList{sheet, head, 0, 3, 2026, 0, 0})
                    .toBool());
    platform::report::setPreviewHandler({});
    EXPECT_EQ(asked, sheet);
    const QString all = texts.join('|');
    EXPECT_TRUE(all.contains("Route: 50")) << all.toStdString();
    EXPECT_TRUE(all.contains("Losse ritten")) << all.toStdString();
    EXPECT_TRUE(all.contains("Koprit|" + QString::number(head))) << all.toStdString();
    EXPECT_TRUE(all.contains("Samenvatting onderdelen|00:55|01:50|00:00")) << all.toStdString();
    EXPECT_TRUE(all.contains("Aantal ritten:|4")) << all.toStdString();
    EXPECT_TRUE(all.contains("Aantal routes:|1")) << all.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, OpenRides, testsupport::engines(), testsupport::engineName);

} // namespace openridestest

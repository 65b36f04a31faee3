// The planning views on the program's own tables: what each planner shows, moving a ride to
// another driver (also against a second workstation), the unplanned rides board, the urgent
// rides' deletion, the SMS to a planned driver and the vehicle occupation report.
#include <planningviews/frmGRPBezettingWagens.h>
#include <planningviews/frmSuperPlanning.h>
#include <planningviews/frmvisplanning.h>
#include <planningviews/frmvisplanningchauffeurs.h>
#include <planningviews/frmvisviews.h>
#include <planningviews/plannerdata.h>
#include <planningviews/rideactions.h>
#include <planningviews/rules.h>

#include <intake/services.h>
#include <tripsheets/services.h>

#include <platform/db.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>

#include <programfixture.h>

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace planningviews;
using platform::planner::PlannerModel;

namespace {

const QDate kPlanDay = QDate::currentDate();

QDateTime at(int h, int m = 0, int days = 0) { return QDateTime(kPlanDay.addDays(days), QTime(h, m)); }

class PlannersTest : public testsupport::ProgramTest {
protected:
    platform::Db &db() { return program.db(); }
    int company() const { return program.company(); }

    int addRide(const QDateTime &moment, const QVariantMap &extra = {}, int companyId = 0)
    {
        QVariantMap values{{"pla_bdr_id", companyId ? companyId : company()}, {"pla_status", "W"}, {"pla_soortrit", "S"},
                           {"pla_datum", QDateTime(moment.date(), QTime(0, 0))}, {"pla_tijdstip", moment},
                           {"pla_tijdstip_locatie", moment.addSecs(1800)}, {"pla_naam_reiziger", "Jansen"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            values.insert(it.key(), it.value());
        return intake::insertRide(db(), values);
    }

    int addVehicle(int number, int rollers = 0, int lopers = 4, int company = 0, int active = 1)
    {
        return int(db().insert("insert into wagens (wag_bdr_id, wag_kavri, wag_rollers, wag_lopers, wag_actief, wag_apk)"
                               " values (:c, :n, :r, :l, :a, :apk) returning wag_id",
                               {{":c", company ? company : this->company()}, {":n", number}, {":r", rollers},
                                {":l", lopers}, {":a", active}, {":apk", QDateTime(kPlanDay.addYears(1), QTime(0, 0))}}));
    }

    int addDriver(int number, const QString &name, int department = 0, const QString &phone = {})
    {
        return int(db().insert("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam, chf_afdeling,"
                               " chf_werktelefoon, chf_actief) values (:c, :n, :naam, :naam, :d, :t, 1) returning chf_id",
                               {{":c", company()}, {":n", number}, {":naam", name}, {":d", department}, {":t", phone}}));
    }

    void addAbsence(int chfId, int code, const QDateTime &from, const QDateTime &to, const QString &text = "Afwezig")
    {
        db().exec("insert into signaalonderbrekingen (sig_type, sig_sleutel, sig_code, sig_aanvang, sig_einde, sig_opmerking)"
                  " values (0, :k, :c, :a, :e, :t)",
                  {{":k", chfId}, {":c", code}, {":a", from}, {":e", to}, {":t", text}});
    }

    QVariant column(int rideId, const QString &name)
    {
        return db().scalar("select " + name + " from planning where pla_id = :id", {{":id", rideId}});
    }

    int transactions(int code, int rideId)
    {
        return db().scalar("select count(*) from transacties where tra_code = :c and tra_rit = :r", {{":c", code}, {":r", rideId}})
            .toInt();
    }

    const platform::planner::Bar &barOf(const PlannerModel &m, qint64 id)
    {
        const platform::planner::Bar *b = m.barById(id);
        EXPECT_NE(b, nullptr) << id;
        static const platform::planner::Bar none;
        return b ? *b : none;
    }

    Period today() const { return {kPlanDay, kPlanDay}; }
};

// ---- what the planners show ------------------------------------------------------------------------

TEST_P(PlannersTest, VehiclePlannerShowsWaitingRidesOnTheirVehiclesInTheirColours)
{
    const int small = addVehicle(12, 2);
    const int other = addVehicle(14);
    const int templateOnly = addVehicle(16);
    addVehicle(18);   // nothing planned: no position
    // Rides a vehicle was planned for and already took are no longer waiting: no bar, no position.
    const int driving = addVehicle(20);
    const int assigned = addRide(at(13), {{"pla_status", "T"}, {"pla_wagen", driving}, {"pla_planning", driving}});
    const int onBoard = addRide(at(15), {{"pla_status", "K"}, {"pla_wagen", driving}, {"pla_planning", driving}});
    addRide(at(7), {{"pla_status", "V"}, {"pla_wagen", driving}, {"pla_planning", driving}});
    const int tooMany = addRide(at(9), {{"pla_planning", small}, {"pla_planning_kavri", 12}, {"pla_rollers", 3}, {"pla_lopers", 1}});
    const int ofRoute = addRide(at(10), {{"pla_planning", small}, {"pla_planning_kavri", 12}, {"pla_route", 12}, {"pla_van", 1},
                                         {"pla_lopers", 3}});
    addRide(at(10, 30), {{"pla_planning", small}, {"pla_planning_kavri", 12}, {"pla_route", 12}, {"pla_van", 2}});   // a route's member
    const int single = addRide(at(11), {{"pla_planning", other}, {"pla_lopers", 2}});
    const int late = addRide(at(23, 30), {{"pla_planning", other}, {"pla_tijdstip_locatie", at(0, 15, 1)}});
    addRide(at(8), {{"pla_planning", templateOnly}, {"pla_soortrit", "#"}});
    const int foreign = program.addCompany("Ander");
    addRide(at(9), {{"pla_planning", small}}, foreign);

    PlannerModel m;
    loadVehiclePlanner(db(), company(), today(), std::nullopt, m);
    ASSERT_EQ(m.resources().size(), 3);
    EXPECT_EQ(m.resources()[0].name, "12");
    EXPECT_EQ(m.resources()[2].name, "16");
    EXPECT_EQ(m.bars().size(), 4u);
    EXPECT_EQ(m.barById(assigned), nullptr);
    EXPECT_EQ(m.barById(onBoard), nullptr);
    EXPECT_EQ(barOf(m, tooMany).color, kRed);
    EXPECT_EQ(barOf(m, tooMany).completion, 66);    // 4 of 6 places
    EXPECT_EQ(barOf(m, ofRoute).color, kYellow);
    EXPECT_EQ(barOf(m, single).color, kLime);
    EXPECT_FALSE(barOf(m, single).flashing);
    EXPECT_TRUE(barOf(m, late).flashing);

    loadVehiclePlanner(db(), company(), today(), positionFilter("12a"), m);
    ASSERT_EQ(m.resources().size(), 1);
    EXPECT_EQ(m.resources()[0].name, "12");
    loadVehiclePlanner(db(), company(), today(), positionFilter("abc"), m);
    EXPECT_TRUE(m.resources().isEmpty());
    EXPECT_EQ(m.positionCount(), 30);   // nothing planned: thirty empty positions

    loadVehiclePlanner(db(), company(), {kPlanDay, kPlanDay.addDays(2)}, std::nullopt, m);
    EXPECT_EQ(m.positionCount(), 9);   // three vehicles, three days
    EXPECT_EQ(m.positionCaption(2), kPlanDay.addDays(2).toString("dd-MM"));
}

// The vehicle planner's search: the day's waiting rides, planned or not.
TEST_P(PlannersTest, VehiclePlannerSearchFindsTheDaysWaitingRides)
{
    const int vehicle = addVehicle(7);
    const int waitingRide = addRide(at(9), {{"pla_naam_reiziger", "Jansen"}});
    const int planned = addRide(at(10), {{"pla_naam_reiziger", "Jansen-de Vries"}, {"pla_planning", vehicle}});
    addRide(at(10), {{"pla_naam_reiziger", "Jansen"}, {"pla_status", "T"}, {"pla_wagen", vehicle}});   // assigned
    addRide(at(8), {{"pla_naam_reiziger", "Jansen"}, {"pla_status", "V"}, {"pla_wagen", vehicle}});
    addRide(at(9, 0, 1), {{"pla_naam_reiziger", "Jansen"}});   // tomorrow
    addRide(at(11), {{"pla_naam_reiziger", "Pietersen"}});
    TFvisplanning form(db(), company());
    form.MinDatum = form.MaxDatum = at(0);
    form.Zoeksleutel->setText("jansen");
    form.ZoekGroep->button(4)->setChecked(true);   // "Zoeken op reiziger"
    form.Zoeken();
    ASSERT_EQ(form.DBGrid1->rowCount(), 2);
    EXPECT_EQ(form.DBGrid1->item(0, 0)->text().toInt(), waitingRide);
    EXPECT_EQ(form.DBGrid1->item(1, 0)->text().toInt(), planned);
}

TEST_P(PlannersTest, DriverPlannerColoursRidesByTheLastDaysAbsencesAndListsUnplannedDrivers)
{
    const int interrupted = addDriver(25, "Jan", 3);
    const int ill = addDriver(26, "Piet", 3);
    const int free = addDriver(27, "Klaas", 3);
    addDriver(28, "Elders", 4);
    addAbsence(interrupted, 2, at(10), at(12));
    addAbsence(ill, 1, at(0), at(23, 59));
    addAbsence(ill, 3, at(0), at(23, 59));
    addAbsence(free, 2, at(14), at(15));
    const int during = addRide(at(11), {{"pla_planning_chauffeur", 25}, {"pla_opmerking", " Let op "}, {"pla_planning_kavri", 7}});
    const int after = addRide(at(13), {{"pla_planning_chauffeur", 25}});
    const int sick = addRide(at(9), {{"pla_planning_chauffeur", 26}});
    addRide(at(9), {{"pla_planning_chauffeur", 28}});   // another department

    PlannerModel m;
    const DriverDay day = loadDriverPlanner(db(), company(), today(), 3, std::nullopt, m);
    EXPECT_EQ(m.resources().size(), 3);
    EXPECT_EQ(m.bars().size(), 3u);
    EXPECT_EQ(barOf(m, during).color, kYellow);
    EXPECT_EQ(barOf(m, during).caption, "Let op/7");
    EXPECT_EQ(barOf(m, after).color, kLime);
    EXPECT_EQ(barOf(m, sick).color, kRed);
    ASSERT_EQ(day.unplanned.size(), 1);
    EXPECT_EQ(day.unplanned[0].chf_id, free);
    EXPECT_EQ(day.absenceKind(free), 2);
    EXPECT_EQ(day.absenceKind(ill), 3);

    // Three days: bars for all three, absences and the unplanned list of the third only.
    addRide(at(9, 0, 1), {{"pla_planning_chauffeur", 27}});
    const DriverDay third = loadDriverPlanner(db(), company(), {kPlanDay.addDays(-1), kPlanDay.addDays(1)}, 3, std::nullopt, m);
    EXPECT_EQ(m.bars().size(), 4u);
    EXPECT_TRUE(third.absences.isEmpty());
    EXPECT_EQ(third.unplanned.size(), 2);
}

TEST_P(PlannersTest, HourPlannerGroupsByPickupHourInTheTransportFormsColours)
{
    db().exec("insert into kleurenpervervoersvorm (kpv_code, kpv_tekst, kpv_vor_id) values ('0000FF', 'FFFFFF', 'P')");
    const int first = addRide(at(7, 10), {{"pla_soortvervoer", "P"}, {"pla_rollers", 3}, {"pla_lopers", 2}});
    const int crowd = addRide(at(7, 50), {{"pla_soortvervoer", "P"}, {"pla_lopers", 120}, {"pla_alarm_soort", 1}});
    addRide(at(9, 5), {{"pla_soortvervoer", "Z"}});   // no colours: no bar, but its hour has a position
    PlannerModel m;
    loadHourPlanner(db(), company(), today(), at(7, 0), m);
    ASSERT_EQ(m.resources().size(), 2);
    EXPECT_EQ(m.resources()[0].name, "7");
    EXPECT_EQ(m.resources()[1].name, "9");
    EXPECT_EQ(m.bars().size(), 2u);
    EXPECT_EQ(m.barsAt(0).size(), 2);
    EXPECT_EQ(barOf(m, first).completion, 5);
    EXPECT_EQ(barOf(m, crowd).completion, 100);
    EXPECT_EQ(barOf(m, crowd).icons, (QList<int>{15, 17}));
    EXPECT_EQ(barOf(m, first).color, kLime);
    EXPECT_EQ(barOf(m, first).gradient, platform::ZorvanHexToTColor("0000FF"));
    EXPECT_FALSE(barOf(m, first).flashing);
    loadHourPlanner(db(), company(), today(), at(23, 0), m);
    EXPECT_TRUE(barOf(m, first).flashing);   // its arrival time has passed

    PlannerModel empty;
    loadHourPlanner(db(), company(), {kPlanDay.addDays(5), kPlanDay.addDays(5)}, at(7), empty);
    EXPECT_EQ(empty.positionCount(), 30);
}

TEST_P(PlannersTest, TripSheetPlannerShowsTheServiceItsBreaksAndItsCarriedOutRides)
{
    const int driver = addDriver(5, "Jan");
    const int vehicle = addVehicle(3);
    const int sheet = tripsheets::insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_wag_id", vehicle}, {"lsn_chf_id", driver},
                                                     {"lsn_aanvang", at(6)}, {"lsn_einde", at(18)}, {"lsn_status", 0},
                                                     {"lsn_omschrijving", "Dagdienst"}});
    for (int h : {10, 14})
        db().exec("insert into pauzes (pau_lsn_id, pau_start, pau_einde) values (:l, :s, :e)",
                  {{":l", sheet}, {":s", at(h)}, {":e", at(h, 30)}});
    const int done = addRide(at(8), {{"pla_status", "V"}, {"pla_lsn", sheet}, {"pla_van", 1},
                                     {"pla_tijdstip_bestemmen", at(8, 5)}, {"pla_tijdstip_vrijmelden", at(8, 40)}});
    const int open = addRide(at(9), {{"pla_status", "L"}, {"pla_lsn", sheet}, {"pla_tijdstip_bestemmen", at(9, 5)}});
    addRide(at(11), {{"pla_status", "T"}, {"pla_lsn", sheet}, {"pla_tijdstip_bestemmen", at(11, 5)}});
    PlannerModel m;
    loadTripSheetPlanner(db(), company(), today(), sheet, driver, m);
    EXPECT_EQ(m.resources().size(), 1);
    int sheets = 0, breaks = 0;
    for (const auto &b : m.bars()) {
        sheets += b.layer == kSheetLayer;
        breaks += b.layer == kBreakLayer && b.text == "PAUZE";
    }
    EXPECT_EQ(sheets, 1);
    EXPECT_EQ(breaks, 2);
    EXPECT_EQ(m.bars().size(), 5u);
    // Bars of rides, services and breaks may share an id: a ride's bar is found on its layer.
    auto rideBar = [&m](int id) {
        for (const auto &b : m.bars())
            if (b.id == id && b.layer == 0)
                return b;
        ADD_FAILURE() << id;
        return platform::planner::Bar{};
    };
    EXPECT_EQ(rideBar(done).color, kPurple);
    EXPECT_FALSE(rideBar(done).flashing);
    EXPECT_TRUE(rideBar(open).flashing);   // never reported free
    // Loading again replaces the service and break bars.
    loadTripSheetPlanner(db(), company(), today(), sheet, driver, m);
    EXPECT_EQ(m.bars().size(), 5u);
}

// The trip-sheet screen's "Visualisatie planning per dag" opens the day of the sheet, its driver's
// position and the sheet's bars, and loads them once, when shown.
TEST_P(PlannersTest, TheTripSheetScreensDayPlanningShowsTheSheetOfItsDriver)
{
    const int driver = addDriver(8, "Piet");
    const int sheet = tripsheets::insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_wag_id", addVehicle(4)},
                                                     {"lsn_chf_id", driver}, {"lsn_aanvang", at(7)}, {"lsn_einde", at(15)},
                                                     {"lsn_status", 0}, {"lsn_omschrijving", "Vroege dienst"}});
    const int ride = addRide(at(9), {{"pla_status", "V"}, {"pla_lsn", sheet}, {"pla_tijdstip_bestemmen", at(9, 10)},
                                     {"pla_tijdstip_vrijmelden", at(9, 40)}});
    QStringList positions;
    QList<platform::planner::Bar> bars;
    QString title;
    QTimer poll;
    int ticks = 0;
    // The window loads its bars after it has been shown; it is read once they are there (or
    // closed empty after half a minute, which fails below).
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!Fvisplanninglsn || (Fvisplanninglsn->planner()->model().bars().empty() && ++ticks < 3000))
            return;
        poll.stop();
        title = Fvisplanninglsn->windowTitle();
        for (const auto &r : Fvisplanninglsn->planner()->model().resources())
            positions << r.name;
        for (const auto &b : Fvisplanninglsn->planner()->model().bars())
            bars << b;
        Fvisplanninglsn->close();
    });
    poll.start(10);
    // Modal, or a window of its own (the workstation setting "Loskoppelen"): read, then closed.
    shell::openWindow(shell::WindowIds::VisualisatiePlanningRitstaat, "visualisatie planning per dag", nullptr,
                      QVariantList{sheet});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !poll.isActive(); }, 60000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Fvisplanninglsn);   // freed when closed
    EXPECT_TRUE(title.startsWith("Visualisatie planning per dag")) << title.toStdString();
    EXPECT_EQ(positions, QStringList{"8"});
    const auto onLayer = [&](int layer, qint64 id) {
        return std::any_of(bars.begin(), bars.end(), [&](const auto &b) { return b.layer == layer && b.id == id; });
    };
    EXPECT_TRUE(onLayer(kSheetLayer, sheet));
    EXPECT_TRUE(onLayer(0, ride));
    EXPECT_EQ(bars.size(), 2);

    // A sheet of another company opens nothing.
    const int other = program.addCompany("Ander");
    const int foreign = tripsheets::insertSheet(db(), {{"lsn_bdr_id", other}, {"lsn_chf_id", driver}, {"lsn_aanvang", at(7)},
                                                       {"lsn_status", 0}});
    title.clear();
    ticks = 0;
    poll.start(10);
    shell::openWindow(shell::WindowIds::VisualisatiePlanningRitstaat, "visualisatie planning per dag", nullptr,
                      QVariantList{foreign});
    poll.stop();
    EXPECT_TRUE(title.isEmpty());
}

TEST_P(PlannersTest, UrgentPlannerMarksRemovedAndUncoupledRidesAndFiltersOnASubcentral)
{
    const int sub = int(db().insert("insert into subcentrales (sub_bdr_id, sub_omschrijving, sub_actief) values (:c, 'Noord', 1)"
                                     " returning sub_id",
                                     {{":c", company()}}));
    const int debtor = int(db().insert("insert into reizigers (rei_bdr_id, rei_naam, rei_subcentrale) values (:c, 'Klant', :s)"
                                       " returning rei_id",
                                       {{":c", company()}, {":s", sub}}));
    const int removed = addRide(at(9), {{"pla_spoed", 1}, {"pla_opmerking", "Rit (VERWIJDERD door opdrachtgever)"},
                                        {"pla_reiziger", debtor}});
    const int uncoupled = addRide(at(10), {{"pla_spoed", 1}, {"pla_filter", "?"}, {"pla_lopers", 2}, {"pla_rollers", 1}});
    const int other = addRide(at(11), {{"pla_spoed", 1}});
    addRide(at(12));   // not urgent
    PlannerModel m;
    loadUrgentPlanner(db(), company(), today(), std::nullopt, m);
    ASSERT_EQ(m.resources().size(), 3);
    EXPECT_EQ(m.resources()[0].name, QString::number(removed));
    EXPECT_EQ(barOf(m, removed).color, kYellow);
    EXPECT_TRUE(barOf(m, removed).flashing);
    EXPECT_EQ(barOf(m, uncoupled).color, kMoneyGreen);
    EXPECT_FALSE(barOf(m, uncoupled).flashing);
    EXPECT_EQ(barOf(m, uncoupled).completion, 3);
    EXPECT_EQ(barOf(m, other).color, kRed);
    loadUrgentPlanner(db(), company(), today(), sub, m);
    ASSERT_EQ(m.resources().size(), 1);
    EXPECT_EQ(m.resources()[0].name, QString::number(removed));
}

TEST_P(PlannersTest, AbsencePlannerShowsRidesWhoseDriverIsAbsentAtPickup)
{
    const int vehicle = addVehicle(12);
    addVehicle(13);
    const int driver = addDriver(40, "Ziek");
    addAbsence(driver, 3, at(8), at(17), "Griep");
    const int during = addRide(at(9, 30), {{"pla_planning", vehicle}, {"pla_planning_kavri", 12}, {"pla_planning_chauffeur", 40}});
    addRide(at(17, 30), {{"pla_planning", vehicle}, {"pla_planning_kavri", 12}, {"pla_planning_chauffeur", 40}});
    PlannerModel m;
    loadAbsencePlanner(db(), company(), today(), std::nullopt, std::nullopt, m);
    ASSERT_EQ(m.resources().size(), 1);
    EXPECT_EQ(m.resources()[0].name, "12");
    ASSERT_EQ(m.bars().size(), 1u);
    EXPECT_EQ(barOf(m, during).caption, "Griep");
    EXPECT_TRUE(barOf(m, during).text.startsWith("Ziek\n"));
    loadAbsencePlanner(db(), company(), today(), std::nullopt, 13, m);
    EXPECT_TRUE(m.bars().empty());
    loadAbsencePlanner(db(), company(), today(), 99, std::nullopt, m);   // drivers of another sub-central
    EXPECT_TRUE(m.bars().empty());
}

TEST_P(PlannersTest, OccupationLayersFillPerDriverAndHolidaysKeepOneDayOfMargin)
{
    const int driver = addDriver(31, "Jan");
    addDriver(0, "Zonder nummer");
    const QDate july1(kPlanDay.year(), 7, 1);
    addAbsence(driver, 1, QDateTime(july1, QTime(0, 0)), QDateTime(july1.addDays(13), QTime(0, 0)), "Vakantie");
    addAbsence(driver, 3, at(8), at(12), "Ziek");
    PlannerModel m;
    const Period july15{july1.addDays(14), july1.addDays(14)};
    loadOccupationDrivers(db(), company(), july15, m);
    EXPECT_EQ(m.resources().size(), 2);
    fillOccupationLayer(db(), company(), july15, OccupationLayer::Holidays, m);
    EXPECT_EQ(m.bars().size(), 0u);   // the holiday ends on the 14th: drawn on its own days only
    fillOccupationLayer(db(), company(), {july1.addDays(13), july1.addDays(14)}, OccupationLayer::Holidays, m);
    m.setDays(2);
    m.setFirstDay(july1.addDays(13));
    fillOccupationLayer(db(), company(), {july1.addDays(13), july1.addDays(14)}, OccupationLayer::Holidays, m);
    EXPECT_EQ(m.bars().size(), 1u);
    const Period july16{july1.addDays(15), july1.addDays(15)};
    loadOccupationDrivers(db(), company(), july16, m);
    m.clearBars();
    fillOccupationLayer(db(), company(), july16, OccupationLayer::Holidays, m);
    EXPECT_EQ(m.bars().size(), 0u);

    PlannerModel t;
    loadOccupationDrivers(db(), company(), today(), t);
    fillOccupationLayer(db(), company(), today(), OccupationLayer::Sickness, t);
    ASSERT_EQ(t.bars().size(), 1u);
    EXPECT_EQ(t.bars()[0].color, kPurple);
    EXPECT_EQ(t.bars()[0].layer, int(OccupationLayer::Sickness));
    t.removeLayer(int(OccupationLayer::Sickness));
    EXPECT_TRUE(t.bars().empty());
}

// ---- moving a ride to another driver ---------------------------------------------------------------

TEST_P(PlannersTest, MovingASingleRideSetsThePlannedDriverOnlyAndLogsIt)
{
    const int vehicle = addVehicle(3);
    const int ride = addRide(at(9), {{"pla_planning", vehicle}, {"pla_planning_kavri", 3}, {"pla_planning_chauffeur", 5}});
    EXPECT_EQ(moveToDriver(db(), company(), ride, 12, "Jan"), std::nullopt);
    EXPECT_EQ(column(ride, "pla_planning_chauffeur").toInt(), 12);
    EXPECT_EQ(column(ride, "pla_nooitplannen").toInt(), 1);
    EXPECT_EQ(column(ride, "pla_cloud").toInt(), 2);
    EXPECT_EQ(column(ride, "pla_planning").toInt(), vehicle);   // the planned vehicle stays
    EXPECT_EQ(column(ride, "pla_naam_reiziger").toString(), "Jansen");
    EXPECT_EQ(transactions(201, ride), 1);
    EXPECT_EQ(db().scalar("select tra_opmerking from transacties where tra_code = 201").toString(), "C: 12");
}

TEST_P(PlannersTest, MovingARouteMovesEveryRideAndNamesAGroupTransportHead)
{
    const int head = addRide(at(9), {{"pla_route", 8}, {"pla_van", 1}, {"pla_vervoer", 4}, {"pla_planning_chauffeur", 5}});
    const int member = addRide(at(9, 20), {{"pla_route", 8}, {"pla_van", 2}, {"pla_planning_chauffeur", 5}});
    const int elsewhere = addRide(at(9, 20), {{"pla_route", 9}, {"pla_van", 1}, {"pla_planning_chauffeur", 5}});
    EXPECT_EQ(moveToDriver(db(), company(), head, 25, "'t Hart"), std::nullopt);
    EXPECT_EQ(column(head, "pla_planning_chauffeur").toInt(), 25);
    EXPECT_EQ(column(member, "pla_planning_chauffeur").toInt(), 25);
    EXPECT_EQ(column(elsewhere, "pla_planning_chauffeur").toInt(), 5);
    EXPECT_EQ(column(head, "pla_naam_reiziger").toString(), "'t Hart");
    EXPECT_EQ(column(member, "pla_naam_reiziger").toString(), "Jansen");
    EXPECT_EQ(transactions(201, head), 1);
}

TEST_P(PlannersTest, AnotherWorkstationsAssignmentMeanwhileRefusesTheMoveAndWritesNothing)
{
    platform::Db other = db().clone();
    const int ride = addRide(at(9), {{"pla_planning_chauffeur", 5}});
    const int head = addRide(at(10), {{"pla_route", 7}, {"pla_van", 1}, {"pla_planning_chauffeur", 5}});
    const int member = addRide(at(10, 20), {{"pla_route", 7}, {"pla_van", 2}, {"pla_planning_chauffeur", 5}});
    // The planner still shows both as waiting; the other workstation assigns them.
    other.exec("update planning set pla_status = 'T', pla_chauffeur = 5 where pla_id = :a or pla_id = :b",
               {{":a", ride}, {":b", member}});

    EXPECT_EQ(moveToDriver(db(), company(), ride, 12, "Jan"), kRideChanged);
    EXPECT_EQ(moveToDriver(db(), company(), head, 12, "Jan"), kRouteChanged);
    for (int id : {ride, head, member}) {
        EXPECT_EQ(column(id, "pla_planning_chauffeur").toInt(), 5);
        EXPECT_EQ(column(id, "pla_nooitplannen").toInt(), 0);
        EXPECT_EQ(transactions(201, id), 0);
    }
    // Two workstations moving one waiting ride: it ends on one driver, the last one's.
    const int contested = addRide(at(11), {{"pla_planning_chauffeur", 5}});
    EXPECT_EQ(moveToDriver(other, company(), contested, 30, "Kees"), std::nullopt);
    EXPECT_EQ(moveToDriver(db(), company(), contested, 31, "Piet"), std::nullopt);
    EXPECT_EQ(column(contested, "pla_planning_chauffeur").toInt(), 31);
    // Another company's ride is not found.
    const int foreign = addRide(at(9), {}, program.addCompany("Ander"));
    EXPECT_EQ(moveToDriver(db(), company(), foreign, 12, "Jan"), kRideChanged);
}

TEST_P(PlannersTest, DriverPlannerDoubleClickAsksChoosesAndMoves)
{
    addDriver(25, "Jan", 0);
    addDriver(26, "Piet", 0);
    const int ride = addRide(at(9), {{"pla_planning_chauffeur", 25}});
    TFvisplanningchauffeurs form(db(), company());
    form.Openen();
    program.prompts.answers = {platform::Button::Yes};
    program.prompts.itemAnswers = {QString("Piet (26)")};
    emit form.planner()->itemDoubleClicked(ride);
    ASSERT_FALSE(program.prompts.messages.empty());
    EXPECT_EQ(program.prompts.messages[0].text, "Wenst u deze route op andere chauffeur te plaatsen?");
    EXPECT_EQ(program.prompts.messages[0].defaultButton, platform::Button::No);
    ASSERT_EQ(program.prompts.items.size(), 1u);
    EXPECT_EQ(program.prompts.items[0].prompt, "Selecteer chauffeur");
    EXPECT_EQ(column(ride, "pla_planning_chauffeur").toInt(), 26);

    // No: nothing is asked further and nothing changes.
    program.prompts.answers = {platform::Button::No};
    emit form.planner()->itemDoubleClicked(ride);
    EXPECT_EQ(program.prompts.items.size(), 1u);
    EXPECT_EQ(column(ride, "pla_planning_chauffeur").toInt(), 26);
}

// ---- the urgent rides' deletion -------------------------------------------------------------------

TEST_P(PlannersTest, UrgentPlannerRefusesToDeleteARideOfARoute)
{
    const int ofRoute = addRide(at(9), {{"pla_spoed", 1}, {"pla_route", 7}, {"pla_van", 2}});
    TFvisSpoed form(db(), company());
    form.Openen();
    program.prompts.answers = {platform::Button::Yes};
    form.deleteRide(ofRoute);
    ASSERT_EQ(program.prompts.messages.size(), 2u);
    EXPECT_EQ(program.prompts.messages[0].text, "Wenst u deze rit te verwijderen?");
    EXPECT_EQ(program.prompts.messages[1].text, "Ritopdracht is de basisrit of start van de route, verwijderen niet mogelijk");
    EXPECT_EQ(program.prompts.messages[1].caption, "Route controle");
    EXPECT_EQ(column(ofRoute, "pla_status").toString(), "W");
}

// ---- the unplanned rides board -------------------------------------------------------------------------

TEST_P(PlannersTest, SignalPlannersMoveTheirCalendarToTheBottomAndBackOnADoubleClick)
{
    TFvisSpoed form(db(), company());
    QWidget *panel = form.calendarPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->toolTip(), "Klik 2 maal om paneel te verplaatsen");
    QTest::mouseDClick(panel, Qt::LeftButton);
    EXPECT_TRUE(form.calendarAtBottom());
    QTest::mouseDClick(panel, Qt::LeftButton);
    EXPECT_FALSE(form.calendarAtBottom());
    // The vehicle planner's calendar stays where it is.
    TFvisplanning vehicles(db(), company());
    QTest::mouseDClick(vehicles.calendarPanel(), Qt::LeftButton);
    EXPECT_FALSE(vehicles.calendarAtBottom());
}

TEST_P(PlannersTest, BoardPlansARideByFleetNumberAndRefusesAnUnknownOrUninspectedVehicle)
{
    const int vehicle = addVehicle(12);
    const int expired = addVehicle(13);
    db().exec("update wagens set wag_apk = :d where wag_id = :id", {{":d", at(0, 0, -1)}, {":id", expired}});
    addVehicle(14, 0, 4, program.addCompany("Ander"));
    const int ride = addRide(at(9));
    const int head = addRide(at(10), {{"pla_route", 3}, {"pla_van", 1}});
    addRide(at(10, 10), {{"pla_route", 3}, {"pla_van", 2}});
    addRide(at(11), {{"pla_planning", vehicle}});   // already planned

    TFSuperPlanning board(db(), company());
    board.Openen();
    ASSERT_EQ(board.rides().size(), 2);
    EXPECT_FALSE(board.Leeg->isVisibleTo(&board));
    board.setCurrent(1);
    EXPECT_EQ(board.rides()[1].pla_id, head);
    EXPECT_FALSE(board.canMakeStandingRide());
    EXPECT_FALSE(board.canInterruptTraveller());

    for (const char *number : {"99", "13", "14"}) {
        SCOPED_TRACE(number);
        program.prompts.messages.clear();
        board.fleetEdit(0)->setText(number);
        board.postFleetNumber(0);
        ASSERT_EQ(program.prompts.messages.size(), 1u);
        EXPECT_EQ(program.prompts.messages[0].text, "Wagennummer niet gevonden of niet beschikbaar");
        EXPECT_EQ(program.prompts.messages[0].caption, "Plannen ritopdracht");
        EXPECT_EQ(board.fleetEdit(0)->text(), "0");
        EXPECT_EQ(column(ride, "pla_planning").toInt(), 0);
    }
    board.fleetEdit(0)->clear();
    QTest::keyClicks(board.fleetEdit(0), "12");
    QTest::keyClick(board.fleetEdit(0), Qt::Key_Return);
    EXPECT_EQ(column(ride, "pla_planning").toInt(), vehicle);
    EXPECT_EQ(column(ride, "pla_planning_kavri").toInt(), 12);
    ASSERT_EQ(board.rides().size(), 1);   // the planned ride left the board
    EXPECT_EQ(board.rides()[0].pla_id, head);
    // A ride another workstation planned meanwhile is not planned again.
    EXPECT_EQ(planOnVehicle(db(), company(), ride, vehicle, 12), kRidePlannedMeanwhile);
}

TEST_P(PlannersTest, BoardTurnsASingleRideIntoAStandingRideAndShowsAnEmptyDay)
{
    const int ride = addRide(at(9));
    const int fromSchedule = addRide(at(10), {{"pla_ntr", 4}});
    TFSuperPlanning board(db(), company());
    board.Openen();
    board.setCurrent(0);
    ASSERT_TRUE(board.canMakeStandingRide());
    program.prompts.answers = {platform::Button::Yes};
    board.Omzettennaarnoteerrit();
    EXPECT_EQ(column(ride, "pla_soortrit").toString(), "#");
    EXPECT_EQ(transactions(85, ride), 1);
    ASSERT_EQ(board.rides().size(), 1);
    board.setCurrent(0);
    EXPECT_FALSE(board.canMakeStandingRide());
    EXPECT_FALSE(makeStandingRide(db(), company(), fromSchedule));

    board.MinDatum = board.MaxDatum = QDateTime(kPlanDay.addDays(3), QTime(0, 0));
    board.refresh();
    EXPECT_TRUE(board.rides().isEmpty());
    EXPECT_TRUE(board.Leeg->isVisibleTo(&board));
    EXPECT_EQ(board.Leeg->text(), "GEEN RITOPDRACHTEN");
    board.setRows(0);
    board.setColumns(0);
    EXPECT_EQ(board.rowsShown(), 1);
    EXPECT_EQ(board.columnsShown(), 1);
}

// ---- the SMS to the planned driver -------------------------------------------------------------------

TEST_P(PlannersTest, SmsIsNotLoggedAsSentWhenTheGatewayDidNotTakeIt)
{
    addDriver(7, "Jan", 0, "0612345678");
    const int ride = addRide(at(14, 5), {{"pla_planning_chauffeur", 7}});
    TFvisplanning form(db(), company());
    form.ritnummer = ride;
    QString proposed, number;
    QTimer::singleShot(0, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            const auto edits = dialog->findChildren<QLineEdit *>();
            for (QLineEdit *e : edits)
                if (e->text() == "0612345678")
                    number = e->text();
            static_cast<QDialog *>(dialog)->accept();
        }
    });
    form.BtnSendEMailClick();
    EXPECT_EQ(number, "0612345678");
    EXPECT_EQ(transactions(81, ride), 0);   // no gateway is set up: nothing went out

    program.prompts.messages.clear();
    form.ritnummer = ride + 1000;
    form.BtnSendEMailClick();
    ASSERT_EQ(program.prompts.messages.size(), 1u);
    EXPECT_EQ(program.prompts.messages[0].text, "Ritnummer niet gevonden in de lijst");
    EXPECT_EQ(program.prompts.messages[0].caption, "Ritcontrole");
}

// ---- the vehicle occupation report -------------------------------------------------------------------

TEST_P(PlannersTest, OccupationReportPrintsEachRouteOfTheWeekdayWithItsTimesAndDirection)
{
    const QDate monday(2014, 3, 3);
    const int vehicle = int(db().insert("insert into wagens (wag_bdr_id, wag_kavri, wag_zoeker) values (:c, 4, 'Bus 4')"
                                        " returning wag_id",
                                        {{":c", company()}}));
    const int school = int(db().insert("insert into locaties (sch_naam, sch_xmltag) values ('De Regenboog', :c) returning sch_id",
                                       {{":c", company()}}));
    auto route = [&](const QString &name, int direction, QTime location, QTime approach) {
        db().exec("insert into roosters (roo_xmltag, roo_omschrijving, roo_richting, roo_wagen, roo_sch_id, roo_start,"
                  " roo_einde, roo_ma, roo_ma_tijd, roo_ma_aanrijden) values (:c, :n, :r, :w, :s, :a, :e, 1, :t, :m)",
                  {{":c", company()}, {":n", name}, {":r", direction}, {":w", vehicle}, {":s", school},
                   {":a", QDateTime(monday.addDays(-30), QTime(0, 0))}, {":e", QDateTime(monday, QTime(0, 0))},
                   {":t", QDateTime(QDate(1899, 12, 30), location)}, {":m", QDateTime(QDate(1899, 12, 30), approach)}});
    };
    route("Heen", 0, QTime(8, 15), QTime(7, 40));
    route("Terug", 1, QTime(15, 30), QTime(16, 10));
    QStringList texts;
    platform::report::setPreviewHandler([&](platform::report::ReportRun &run, QWidget *) {
        for (int p = 0; p < run.pageCount(); ++p)
            for (const platform::report::PageItem &item : run.page(p).items)
                texts << item.text;
    });
    showOccupationReport(nullptr, db(), company(), monday);
    showOccupationReport(nullptr, db(), company(), monday.addDays(1));   // a Tuesday: no route runs
    platform::report::setPreviewHandler({});
    const QString all = texts.join('|');
    EXPECT_TRUE(all.contains("03-03 07:40|03-03 08:15|Heen||Naar De Regenboog")) << all.toStdString();
    EXPECT_TRUE(all.contains("03-03 15:30|03-03 16:10|Terug||Vanuit De Regenboog")) << all.toStdString();
    EXPECT_EQ(texts.count("Bus 4"), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, PlannersTest, testsupport::engines(), testsupport::engineName);

// ---- rules without the database -------------------------------------------------------------------------

intake::PlannerRide smsRide()
{
    intake::PlannerRide r;
    r.pla_id = 4711;
    r.pla_ophstraat = "Kerkstraat";
    r.pla_ophnummer = "12";
    r.pla_ophpostcode = "1234AB";
    r.pla_ophstad = "Amsterdam";
    r.pla_bedrag = 25;
    r.pla_naam_reiziger = "Jansen";
    r.pla_tijdstip = QDateTime(QDate(2014, 5, 3), QTime(14, 5));
    r.pla_datum = QDateTime(QDate(2014, 5, 3), QTime(0, 0));
    return r;
}

TEST(PlannerSms, TheProposalAndThePlaceholdersAsSent)
{
    const intake::PlannerRide r = smsRide();
    EXPECT_EQ(smsAsSent(smsProposal(r)), "rit:4711-kerkstraat 12  1234ab amsterdam- eur: 25 nm:jansen");
    EXPECT_EQ(smsAsSent(fillSmsPlaceholders("Rit [1] om [9] op [B]", r, false)), "rit 4711 om 14:05 op 03-05-2014");
    EXPECT_EQ(fillSmsPlaceholders("[C]", r, false), "[C]");
    intake::PlannerRide big = r;
    big.pla_id = 123456;
    EXPECT_EQ(smsAsSent(fillSmsPlaceholders("Rit [C]", big, true)), "rit 456");
    EXPECT_EQ(plainNumber(12.5), "12.5");
}

TEST(PlannerRules, FilterColoursAndIcons)
{
    EXPECT_EQ(positionFilter(""), std::nullopt);
    EXPECT_EQ(positionFilter("  12a"), 12);
    EXPECT_EQ(positionFilter("abc"), 0);
    EXPECT_EQ(alarmIcon(0), 21);
    EXPECT_EQ(alarmIcon(7), 22);
    EXPECT_EQ(alarmIcon(8), -1);
    EXPECT_EQ(sheetRideColor(1), kPurple);
    EXPECT_EQ(sheetRideColor(2), kYellow);
    EXPECT_EQ(sheetRideColor(0), kLime);
    intake::PlannerRide r;
    r.pla_lopers = 2;
    EXPECT_EQ(seatCompletion(r, 0, 0), 0);
    EXPECT_EQ(seatCompletion(r, 1, 3), 50);
    EXPECT_EQ(platform::notableDays().size(), 22);
}

} // namespace

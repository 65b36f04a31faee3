// The parts of the program hear of each other's changes through the session's signals: a
// ride saved in the ride request shows on an open dispatch screen, with nothing in between.
#include "../intake/request/requestfixture.h"
#include "../baseroutes/normgeostub.h"

#include <dispatch/frmRittenscherm.h>
#include <dispatch/listmodel.h>
#include <intake/request/frmRitaanvraagVerkort.h>
#include <shell/services.h>

#include <stubhttpserver.h>

#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class RideChangesTest : public RequestTest {
protected:
    testsupport::StubHttpServer server;

    void SetUp() override
    {
        RequestTest::SetUp();
        // The distance service the save may ask stays on this machine.
        server.route("/maps/api/distancematrix/xml", testsupport::StubResponse::xml(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DistanceMatrixResponse><status>OK</status><row><element>"
            "<status>OK</status><duration><value>600</value></duration><distance><value>5000</value></distance>"
            "</element></row></DistanceMatrixResponse>\n"));
        shell::Session &s = shell::session();
        s.settings() = shell::WorkstationSettings(program.folder(), QDate::currentDate());
        s.settings().setValue("googleMapsAdres", server.baseUrl());
    }

    void TearDown() override
    {
        if (FRittenscherm)
            delete FRittenscherm.data();
    }

    dispatch::TFRittenscherm *openDispatchScreen()
    {
        const shell::Command *command = shell::commandRegistry().find(QStringLiteral("actRittenscherm"));
        EXPECT_NE(command, nullptr);
        if (!command)
            return nullptr;
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        command->open(context);
        return FRittenscherm.data();
    }

    static QList<int> shownRides(dispatch::TFRittenscherm &screen)
    {
        QList<int> ids;
        for (int i = 0; i < screen.rides->rowCount(); ++i)
            ids << screen.rides->row(i).integer(QStringLiteral("pla_id"));
        return ids;
    }
};

} // namespace

TEST_P(RideChangesTest, ARideSavedInTheRideRequestShowsOnTheOpenDispatchScreen)
{
    intake::RideValues r = newRide(addTariff(8, 2.10, 5.00, 20));
    r.insert("pla_datum", QDateTime(QDate::currentDate(), QTime()));
    r.insert("pla_tijdstip", QDateTime::currentDateTime());
    r.insert("pla_ophstad", QStringLiteral("Utrecht"));
    dispatch::TFRittenscherm *screen = openDispatchScreen();
    ASSERT_NE(screen, nullptr);
    // Written behind the screen's back: it does not show until somebody says so.
    const int ride = intake::saveRide(db(), {r, 0, program.company(), 0}).rideId;
    ASSERT_FALSE(shownRides(*screen).contains(ride));

    QSignalSpy changes(&shell::session(), &shell::Session::ridesChanged);
    bool saved = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(FRitaanvraagVerkort);
        saved = FRitaanvraagVerkort->Opslaan();
        if (FRitaanvraagVerkort && FRitaanvraagVerkort->isVisible())
            FRitaanvraagVerkort->reject();
    });
    intake::openRide(nullptr, ride);
    ASSERT_TRUE(saved) << program.prompts.lastText().toStdString();
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toInt(), ride);
    EXPECT_TRUE(shownRides(*screen).contains(ride));
}

// A base route switched on writes the day's rides: the open dispatch screen hears of them and
// shows the route by its head ride.
TEST_P(RideChangesTest, ABaseRouteSwitchedOnShowsOnTheOpenDispatchScreen)
{
    const int client = int(db().insert("insert into opdrachtgevers (opd_naam, opd_bdr_id) values ('Gemeente', :c) returning opd_id",
                                       {{":c", program.company()}}));
    const int school = int(db().insert("insert into locaties (sch_naam, sch_opd_id, sch_adres, sch_huisnummer, sch_stad)"
                                       " values ('School', :o, 'Schoolweg 9', '1', 'Utrecht') returning sch_id",
                                       {{":o", client}}));
    const int jan = addDebtor(QStringLiteral("Jan"), QStringLiteral("Straat 3"));
    addTransportForm(jan, QStringLiteral("S"), addTariff(1, 10, 0));
    QVariantMap values = baseroutes::newRouteValues(program.company(), QDateTime::currentDateTime());
    values.insert("roo_sch_id", school);
    values.insert("roo_verwerkingsdatum", QDateTime(QDate::currentDate(), QTime(0, 0)));
    for (int d = 0; d < 7; ++d) {
        values.insert(baseroutes::routeFlag(d), 1);
        values.insert(baseroutes::routeTime(d), QDateTime(QDate::currentDate(), QTime(0, 30)));
    }
    const int route = baseroutes::saveRoute(db(), program.company(), values).rooId;
    ASSERT_GT(baseroutes::addTraveller(db(), program.company(), route, jan, std::nullopt).verId, 0);
    const int day = baseroutes::weekdayOf(QDate::currentDate());
    ASSERT_EQ(baseroutes::normRouteDay(db(), program.company(), route, day, stubNormGeo()).kind,
              baseroutes::DayNormOutcome::Normed);
    dispatch::TFRittenscherm *screen = openDispatchScreen();
    ASSERT_NE(screen, nullptr);
    const int before = screen->rides->rowCount();

    ASSERT_FALSE(baseroutes::switchRouteOn(db(), program.company(), route));
    const int head = db().scalar("select pla_id from planning where pla_rooster = :r and pla_van = 1 and pla_datum = :d",
                                 {{":r", route}, {":d", QDateTime(QDate::currentDate(), QTime(0, 0))}})
                         .toInt();
    ASSERT_GT(head, 0);
    EXPECT_TRUE(shownRides(*screen).contains(head));
    EXPECT_EQ(screen->rides->rowCount(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, RideChangesTest, testing::ValuesIn(platform::testEngines()));

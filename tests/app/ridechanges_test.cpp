// The parts of the program hear of each other's changes through the session's signals: a
// ride saved in the ride request shows on an open dispatch screen, with nothing in between.
#include "../intake/request/requestfixture.h"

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

INSTANTIATE_TEST_SUITE_P(Engines, RideChangesTest, testing::ValuesIn(platform::testEngines()));

// The map of the current ride requests: which rides, what the geocoder is asked, and the
// page with its markers, also without a connection to the map service.
#include <shell/dashboards/frmKaartRitaanvragen.h>

#include <platform/ui/webview.h>

#include <programfixture.h>

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// The web engine's library frees some of its own objects with a mismatched size; the
// sanitizer's check of that trips inside the library whenever a page goes away.
extern "C" __attribute__((visibility("default"), used)) const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

namespace {

class RideMapTest : public testsupport::ProgramTest {
protected:
    int ride(int company, const QDateTime &at, const QString &name, const QString &status = QStringLiteral("W"),
             int van = 0, const QString &street = QStringLiteral("Markt"))
    {
        return int(db().insert(
            QStringLiteral("insert into planning (pla_bdr_id, pla_status, pla_soortrit, pla_van, pla_datum, pla_tijdstip,"
                           " pla_naam_reiziger, pla_ophstraat, pla_ophnummer, pla_ophpostcode, pla_ophstad,"
                           " pla_besstraat, pla_bestnummer, pla_bestpostcode, pla_beststad, pla_rolstoel)"
                           " values (:c, :s, 'S', :v, :d, :t, :n, :st, '1', '8011 AB', 'Zwolle', 'Stationsplein',"
                           " '2', '8261 AA', 's Heerenberg', 1) returning pla_id"),
            {{":c", company}, {":s", status}, {":v", van}, {":d", QDateTime(at.date(), QTime(0, 0))},
             {":t", QDateTime(QDate(1899, 12, 30), QTime(at.time().hour(), at.time().minute()))}, {":n", name},
             {":st", street}}));
    }
    QStringList names(const QList<shell::MapRide> &rides)
    {
        QStringList out;
        for (const shell::MapRide &r : rides)
            out << r.rei_naam;
        return out;
    }
};

TEST_P(RideMapTest, DefaultSetHoldsTheCompanysWaitingSingleRidesAroundNow)
{
    const QDateTime now = QDateTime::currentDateTime();
    ride(program.company(), now.addSecs(23 * 3600), "Over 23 uur");
    ride(program.company(), now.addSecs(-3600), "Uur geleden", "W", 1, "Sint 'Jansstraat");
    ride(program.company(), now.addSecs(25 * 3600), "Over 25 uur");
    ride(program.company(), now.addSecs(-25 * 3600), "Gisteren");
    ride(program.company(), now.addSecs(3600), "Vervolgrit", "W", 2);
    ride(program.company(), now.addSecs(3600), "Toegewezen", "T");
    ride(program.addCompany(QStringLiteral("Ander")), now.addSecs(3600), "Ander bedrijf");

    const QList<shell::MapRide> rides = shell::currentRideRequests(db(), program.company());
    EXPECT_EQ(names(rides), (QStringList{"Uur geleden", "Over 23 uur"}));
    ASSERT_EQ(rides.size(), 2);
    EXPECT_EQ(rides[0].rei_ophstraat, QStringLiteral("Sint Jansstraat")) << "without the quote";
    EXPECT_EQ(rides[0].rei_beststad, QStringLiteral("s Heerenberg"));
    EXPECT_EQ(rides[0].volgnummer, 1);
    EXPECT_EQ(rides[1].volgnummer, 2);

    for (int i = 0; i < 20; ++i)
        ride(program.company(), now.addSecs(600 + i * 60), QStringLiteral("Vroeg %1").arg(i));
    const QList<shell::MapRide> capped = shell::currentRideRequests(db(), program.company());
    EXPECT_EQ(capped.size(), 20);
    EXPECT_FALSE(names(capped).contains(QStringLiteral("Over 23 uur"))) << "twenty earlier rides fill the set";
}

// With the dispatch screen open the map shows its list as it is, of the company only, however many.
TEST_P(RideMapTest, TheDispatchScreensListIsShownInItsOrder)
{
    const QDateTime now = QDateTime::currentDateTime();
    const int late = ride(program.company(), now.addDays(5), "Volgende week", "T");
    const int early = ride(program.company(), now.addSecs(3600), "Straks");
    const int other = ride(program.addCompany(QStringLiteral("Ander")), now, "Ander bedrijf");
    QList<int> listed{late, other, early};
    for (int i = 0; i < 30; ++i)
        listed.append(ride(program.company(), now.addSecs(600 + i * 60), QStringLiteral("Rit %1").arg(i)));
    const QList<shell::MapRide> rides = shell::listedRideRequests(db(), program.company(), listed);
    ASSERT_EQ(rides.size(), 32);
    EXPECT_EQ(rides[0].rei_naam, QStringLiteral("Volgende week"));
    EXPECT_EQ(rides[1].rei_naam, QStringLiteral("Straks"));
    EXPECT_EQ(rides[31].volgnummer, 32);
}

TEST(RideMap, BothEndsAreGeocodedAndShownOrListedWhenOffline)
{
    QList<shell::MapRide> rides(2);
    rides[0] = {.pla_id = 11, .volgnummer = 1, .rei_naam = "Jan </script> Smit", .rei_rolstoel = 1,
                .rei_ophstraat = "Markt", .rei_ophhuisnummer = "1", .rei_ophpostcode = "8011 AB", .rei_ophstad = "Zwolle",
                .rei_beststraat = "Onbekend", .rei_besthuisnummer = "", .rei_bestpostcode = "", .rei_beststad = "Nergens"};
    rides[1] = {.pla_id = 12, .volgnummer = 2, .rei_naam = "Piet"};
    QStringList asked;
    int lastProgress = 0;
    shell::geocodeRides(
        rides,
        [&](const QString &address) -> std::optional<std::pair<double, double>> {
            asked << address;
            if (address.startsWith(QLatin1String("Markt")))
                return std::pair(52.5, 6.1);
            return std::nullopt;
        },
        [&](int done) { lastProgress = done; });
    EXPECT_EQ(asked.value(0), QStringLiteral("Markt 1 8011 AB Zwolle"));
    EXPECT_EQ(asked.value(1), QStringLiteral("Onbekend   Nergens"));
    EXPECT_EQ(asked.size(), 4);
    EXPECT_EQ(lastProgress, 2);
    EXPECT_TRUE(rides[0].oph.has_value());
    EXPECT_FALSE(rides[0].best.has_value()) << "an unresolved end is still a ride on the map, without its marker";

    const QString page = shell::rideMapPage(rides, QStringLiteral("http://maps.example.test/"), true);
    EXPECT_TRUE(page.contains(QStringLiteral("https://maps.example.test/maps/api/js")));
    EXPECT_TRUE(page.contains(QStringLiteral("\"lat\":52.5")));
    EXPECT_FALSE(page.contains(QStringLiteral("</script> Smit"))) << "a name cannot end the script";
    EXPECT_TRUE(page.contains(QStringLiteral("Jan &lt;/script&gt; Smit")));
    EXPECT_TRUE(page.contains(QStringLiteral("var online = true;")));
    EXPECT_TRUE(shell::rideMapPage(rides, QStringLiteral("maps.example.test"), false)
                    .contains(QStringLiteral("var online = false;")));
}

TEST(RideMap, PageLoadsOffscreenAndSaysWhenTheMapCannotBeShown)
{
    QList<shell::MapRide> rides(1);
    rides[0] = {.pla_id = 31, .volgnummer = 1, .rei_naam = "Reiziger Kaart", .rei_ophstraat = "Markt"};
    shell::TFKaartRitaanvragen form;
    QSignalSpy loaded(form.Kaart, &platform::ui::WebView::loadFinished);
    // Nothing leaves the machine: offline, the page shows the notice and its list.
    form.showRides(rides, QStringLiteral("127.0.0.1:9"), false);
    ASSERT_TRUE(loaded.wait(30000));
    QString state;
    bool answered = false;
    form.Kaart->runJavaScript(
        QStringLiteral("document.getElementById('melding').style.display + '|' + "
                       "document.getElementById('ritten').innerText"),
        [&](const QVariant &v) {
            state = v.toString();
            answered = true;
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 10000));
    EXPECT_TRUE(state.startsWith(QStringLiteral("block|"))) << qPrintable(state);
    EXPECT_TRUE(state.contains(QStringLiteral("Reiziger Kaart")));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Overzicht posities ritaanvragen"));
}

INSTANTIATE_TEST_SUITE_P(Engines, RideMapTest, testsupport::engines(), testsupport::engineName);

} // namespace

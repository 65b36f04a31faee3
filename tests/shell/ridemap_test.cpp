// The map of the current ride requests: which rides, what the geocoder is asked, and the
// positions map that shows them.
#include <shell/dashboards/ridemap.h>
#include <shell/dashboards/ridemapcommand.h>
#include <shell/host/commands.h>
#include <shell/host/ownerservices.h>
#include <shell/host/session.h>
#include <vehiclecomm/positions/frmMaps.h>


#include <programfixture.h>

#include <QApplication>
#include <QDialog>
#include <QScopeGuard>
#include <QTimer>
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

TEST(RideMap, BothEndsAreGeocodedAndNumberedForThePositionsMap)
{
    QList<shell::MapRide> rides(2);
    rides[0] = {.pla_id = 11, .volgnummer = 1, .rei_naam = "Jan Smit", .rei_rolstoel = 1,
                .rei_ophstraat = "Markt", .rei_ophhuisnummer = "1", .rei_ophpostcode = "8011 AB", .rei_ophstad = "Zwolle",
                .rei_beststraat = "Onbekend", .rei_besthuisnummer = "", .rei_bestpostcode = "", .rei_beststad = "Nergens"};
    rides[1] = {.pla_id = 12, .volgnummer = 2, .rei_naam = "Piet", .rei_ophstraat = "Markt"};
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

    const QVariantMap value = shell::rideMapValue(rides).toMap();
    EXPECT_EQ(value.value("caption").toString(), QStringLiteral("Overzicht posities ritaanvragen"));
    EXPECT_EQ(value.value("richting").toInt(), 0);
    EXPECT_TRUE(value.value("geen50").toBool()) << "the single-ride markers";
    const QVariantList stops = value.value("stops").toList();
    ASSERT_EQ(stops.size(), 2);
    const QVariantMap second = stops[1].toMap();
    EXPECT_EQ(second.value("rei_instap").toInt(), 2);
    EXPECT_EQ(second.value("rei_uitstap").toInt(), 2);
    EXPECT_DOUBLE_EQ(second.value("rei_oph_latitude").toDouble(), 52.5);
    EXPECT_DOUBLE_EQ(second.value("rei_oph_longitude").toDouble(), 6.1);
    // The ride is on the map even where an end could not be placed.
    EXPECT_DOUBLE_EQ(stops[0].toMap().value("rei_best_latitude").toDouble(), 0.0);
}

// The command geocodes the rides and shows them on the positions map of the vehicle positions.
TEST_P(RideMapTest, TheCommandShowsTheRidesOnThePositionsMap)
{
    const QDateTime now = QDateTime::currentDateTime();
    ride(program.company(), now.addSecs(3600), "Straks");
    ride(program.company(), now.addSecs(7200), "Later");
    shell::OwnerServices &owners = shell::owners();
    const auto previousGeocode = owners.geocode;
    const auto previousRides = owners.dispatchRides;
    const auto restore = qScopeGuard([&] {
        owners.geocode = previousGeocode;
        owners.dispatchRides = previousRides;
    });
    owners.dispatchRides = nullptr;   // the dispatch screen is not open
    int geocoded = 0;
    owners.geocode = [&geocoded](const QString &) -> std::optional<std::pair<double, double>> {
        ++geocoded;
        return std::pair(52.5 + geocoded / 100.0, 6.1);
    };

    QString title;
    bool modal = false;
    int markers = -1;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("FMapkaart") && top->isVisible()) {
                title = top->windowTitle();
                modal = QApplication::activeModalWidget() == top;
                markers = int(static_cast<vehiclecomm::TFMapkaart *>(top)->JvBDERitten.size());
                static_cast<QDialog *>(top)->accept();
            }
    });
    closer.start(20);
    shell::ModuleContext context{nullptr, program.host, shell::session()};
    shell::openRideMap(context);
    EXPECT_EQ(geocoded, 4) << "both ends of both rides";
    EXPECT_EQ(title, QStringLiteral("Overzicht posities ritaanvragen"));
    EXPECT_TRUE(modal) << "the main window waits while the map is open";
    EXPECT_EQ(markers, 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, RideMapTest, testsupport::engines(), testsupport::engineName);

} // namespace

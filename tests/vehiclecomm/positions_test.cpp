#include <vehiclecomm/positions/frmGPSLocaties.h>
#include <vehiclecomm/positions/frmMaps.h>
#include <vehiclecomm/positions/frmZonescherm.h>
#include <vehiclecomm/positions/gpsreport.h>
#include <vehiclecomm/positions/history.h>
#include <vehiclecomm/positions/livemap.h>

#include <shell/mainwindow/frmHoofdscherm.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/ui/maintenanceform.h>
#include <platform/ui/mappage.h>
#include <platform/report/layout.h>
#include <platform/report/run.h>

#include <programfixture.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using vehiclecomm::GpsFilter;

class PositionsTest : public testsupport::ProgramTest {
protected:
    // A vehicle at a position; with `actie` it has an open trip sheet in that state.
    int vehicle(int kavri, const QString &actie = {}, const QString &status = QStringLiteral("TT1"), double lat = 51.44,
                int gps = 1, int company = 0, const QString &plate = QStringLiteral("AB-12"))
    {
        const int id = int(db().insert(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_actief, wag_gps, wag_statuscode,"
                                                      " wag_latitude, wag_longitude, wag_kenteken, wag_gps_datum, wag_imei)"
                                                      " values (:c, :k, 1, :g, :s, :lat, 5.49, :p, :d, :imei) returning wag_id"),
                                       {{QStringLiteral(":c"), company ? company : program.company()}, {QStringLiteral(":k"), kavri},
                                        {QStringLiteral(":g"), gps}, {QStringLiteral(":s"), status}, {QStringLiteral(":lat"), lat},
                                        {QStringLiteral(":p"), plate}, {QStringLiteral(":d"), QDateTime::currentDateTime()},
                                        {QStringLiteral(":imei"), QStringLiteral("IMEI%1").arg(kavri)}}));
        if (!actie.isEmpty())
            db().exec(QStringLiteral("insert into ritstaten (lsn_bdr_id, lsn_wag_id, lsn_chf_id, lsn_status, lsn_actie) values (:c, :w, :w, 0, :a)"),
                      {{QStringLiteral(":c"), company ? company : program.company()}, {QStringLiteral(":w"), id}, {QStringLiteral(":a"), actie}});
        return id;
    }
    QList<int> listed(const GpsFilter &f)
    {
        QList<int> numbers;
        for (const auto &v : vehiclecomm::readGpsVehicles(db(), program.company(), f))
            numbers << v.wag_kavri;
        return numbers;
    }
    void inZone(int wagId, int zone, int minute)
    {
        db().exec(QStringLiteral("update ritstaten set lsn_taxizone = :z, lsn_taxizone_tijd = :t where lsn_wag_id = :w"),
                  {{QStringLiteral(":z"), zone}, {QStringLiteral(":t"), QDateTime(QDate(2026, 1, 1), QTime(8, minute))},
                   {QStringLiteral(":w"), wagId}});
    }
};

TEST_P(PositionsTest, GpsListSelectsByServiceStatusAndSwitch)
{
    vehicle(1);                                      // no open trip sheet
    vehicle(2, QStringLiteral("K"));
    vehicle(3, QStringLiteral("B"), QStringLiteral("TT2"));
    vehicle(4, QStringLiteral("B"), QStringLiteral("TT1"), 0);     // no position
    vehicle(5, QStringLiteral("B"), QStringLiteral("TT1"), 51.4, 0);   // map switch off
    vehicle(6, QStringLiteral("B"), QStringLiteral("TT1"), 51.4, 1, program.addCompany(QStringLiteral("Ander")));

    GpsFilter f;
    EXPECT_EQ(listed(f), QList<int>{2});
    f.openServicesOnly = false;
    const auto all = vehiclecomm::readGpsVehicles(db(), program.company(), f);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].lsn_actie, QStringLiteral("B"));
    EXPECT_EQ(all[0].FakeTripMode(), QStringLiteral("Beschikbaar"));
    EXPECT_EQ(all[0].FakeDienst(), QStringLiteral("B - 0"));
    f.status = QStringLiteral("TT2");   // shown although stopped vehicles are hidden
    EXPECT_EQ(listed(f), QList<int>{3});
    f.status = QStringLiteral("x' or '1'='1");
    EXPECT_TRUE(listed(f).isEmpty());

    EXPECT_EQ(vehiclecomm::toggleGpsSwitch(db(), program.company()), 5);
    f.status.clear();
    f.hideStopped = false;
    EXPECT_EQ(listed(f), QList<int>{5});
}

TEST_P(PositionsTest, LiveMapPinsCarryStateColoursAndTheirTextsAsData)
{
    vehiclecomm::GpsVehicle v;
    v.wag_gps = 1;
    v.wag_kavri = 7;
    v.wag_kenteken = QStringLiteral("AB-\"1'");
    struct { const char *actie, *colour; } cases[] = {{"T", "#00FFFF"}, {"B", "#99FF00"}, {"R", "#D80000"}, {"L", "#FFFF00"},
                                                      {"P", "#CC00FF"}, {"E", "#FF9966"}, {"K", "#52B552"}, {"p", "#52B552"}};
    for (const auto &c : cases) {
        v.lsn_actie = QString::fromLatin1(c.actie);
        const auto markers = vehiclecomm::liveMapMarkers({v}, false);
        ASSERT_EQ(markers.size(), 1);
        EXPECT_EQ(markers[0].color, QString::fromLatin1(c.colour)) << c.actie;
        EXPECT_EQ(markers[0].label, QStringLiteral("7"));
        EXPECT_TRUE(markers[0].popup.contains(QStringLiteral("Kenteken: AB-\"1'")));
    }
    v.wag_gps = 0;
    EXPECT_TRUE(vehiclecomm::liveMapMarkers({v}, false).isEmpty());
    // The page gets the plate as a script literal: a quote cannot end the string.
    EXPECT_EQ(platform::ui::jsLiteral(v.wag_kenteken), QStringLiteral("\"AB-\\\"1'\""));
}

TEST_P(PositionsTest, ZoneQueueColumnsFollowArrivalAndOptions)
{
    const int a = vehicle(11, QStringLiteral("B")), b = vehicle(12, QStringLiteral("P")), c = vehicle(13, QStringLiteral("p")),
              d = vehicle(14, QStringLiteral("T"));
    inZone(a, 5, 3);
    inZone(b, 5, 1);
    inZone(c, 5, 2);
    inZone(d, 7, 1);
    const int other = vehicle(15, QStringLiteral("B"), QStringLiteral("TT1"), 51.4, 1, program.addCompany(QStringLiteral("Ander")));
    inZone(other, 5, 0);

    vehiclecomm::ZoneOptions all;
    all.fill(true);
    vehiclecomm::ZoneQueueModel model;
    model.setQueue(vehiclecomm::readZoneQueue(db(), program.company(), all), {{QStringLiteral("7"), QString()}});
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("5"));
    EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), QString());   // named, but empty
    EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toInt(), 12);
    EXPECT_EQ(model.data(model.index(3, 0), Qt::DisplayRole).toInt(), 11);
    EXPECT_FALSE(model.data(model.index(2, 0), Qt::BackgroundRole).isValid());   // "p" stays uncoloured

    all[2] = false;   // "Voertuig in pauze" removes "P" only
    model.setQueue(vehiclecomm::readZoneQueue(db(), program.company(), all), {});
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toInt(), 13);

    db().exec(QStringLiteral("update ritstaten set lsn_taxizone = 0"));
    model.setQueue(vehiclecomm::readZoneQueue(db(), program.company(), all), {});
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.rowCount(), 2);
}

TEST_P(PositionsTest, HistoryFiltersAndGeocodesOnlyEmptyRows)
{
    vehicle(21);
    const int inactive = vehicle(22);
    db().exec(QStringLiteral("update wagens set wag_actief = 0 where wag_id = :w"), {{QStringLiteral(":w"), inactive}});
    const QDateTime t(QDate(2026, 12, 14), QTime(10, 0));
    auto report = [&](const QString &imei, double lat, const QString &street) {
        db().exec(QStringLiteral("insert into gps (gps_datum, gps_imei, gps_latitude, gps_longitude, gps_locatie1) values (:d, :i, :a, 5.49, :s)"),
                  {{QStringLiteral(":d"), t}, {QStringLiteral(":i"), imei}, {QStringLiteral(":a"), lat}, {QStringLiteral(":s"), street}});
    };
    report(QStringLiteral("IMEI21"), 51.44, QStringLiteral("'t Hofje 1"));
    report(QStringLiteral("IMEI21"), 51.4405, QString());
    report(QStringLiteral("IMEI21"), 51.46, QString());
    report(QStringLiteral("IMEI22"), 51.44, QString());   // inactive vehicle
    report(QStringLiteral("LOOSE"), 51.44, QString());    // device of no vehicle

    vehiclecomm::HistoryFilter f;
    f.start = t.addSecs(-60);
    f.end = t.addSecs(60);
    EXPECT_EQ(vehiclecomm::readHistory(db(), program.company(), f).size(), 3);
    f.straat = QStringLiteral("'T HOF");
    EXPECT_EQ(vehiclecomm::readHistory(db(), program.company(), f).size(), 1);
    // "%" and "_" typed into the street are searched for, not wildcards.
    for (const char *typed : {"%", "'t_hof", "\\"}) {
        f.straat = QString::fromLatin1(typed);
        EXPECT_TRUE(vehiclecomm::readHistory(db(), program.company(), f).isEmpty()) << typed;
    }
    f.area = std::pair{51.44, 5.49};   // the street is ignored; 0.001 degree around the point
    const auto area = vehiclecomm::readHistory(db(), program.company(), f);
    EXPECT_EQ(area.size(), 2);

    QStringList asked;
    const int written = vehiclecomm::geocodeHistory(db(), program.company(), area, [&asked](const QString &p) {
        asked << p;
        return std::optional<QStringList>({QStringLiteral("Markt"), QStringLiteral("3"), QStringLiteral("Breda"),
                                           QStringLiteral("4811"), QStringLiteral("Noord-Brabant")});
    });
    EXPECT_EQ(written, 1);
    EXPECT_EQ(asked, QStringList{QStringLiteral("51.4405,5.49")});
    EXPECT_EQ(db().scalar(QStringLiteral("select gps_locatie2 from gps where gps_latitude > 51.4401 and gps_latitude < 51.441")).toString(),
              QStringLiteral("Breda 4811"));
    EXPECT_EQ(vehiclecomm::trimmedNumber(5.0), QStringLiteral("5"));

    // "GPS logboeken": only the company's reports older than seven days go.
    db().exec(QStringLiteral("update gps set gps_datum_utc = :d"), {{QStringLiteral(":d"), QDateTime::currentDateTime().addDays(-8)}});
    db().exec(QStringLiteral("update gps set gps_datum_utc = :d where gps_latitude > 51.45"), {{QStringLiteral(":d"), QDateTime::currentDateTime()}});
    ASSERT_TRUE(shell::owners().purgeOldPositions);
    shell::owners().purgeOldPositions(db());
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from gps")).toInt(), 2);   // the new one and the loose device
}

TEST_P(PositionsTest, PositionReportShowsTheCachedAddressWhereTheReportHasNone)
{
    vehicle(41);
    const QDateTime now = QDateTime::currentDateTime();
    db().exec(QStringLiteral("insert into gps (gps_datum, gps_imei, gps_latitude, gps_longitude, gps_io2) values (:d, 'IMEI41', 51.44, 5.0, '3')"),
              {{QStringLiteral(":d"), now.addSecs(-3600)}});
    db().exec(QStringLiteral("insert into gps (gps_datum, gps_imei, gps_latitude, gps_longitude) values (:d, 'IMEI41', 51.44, 5.0)"),
              {{QStringLiteral(":d"), now.addDays(-3)}});   // outside the 24 hours
    db().exec(QStringLiteral("insert into gpslocaties (glo_addressinput, glo_address) values ('51.44,5', 'Hof &apos;t Zand')"));
    // Whole degrees that end in a zero keep it: 50,10 is not 5,1.
    db().exec(QStringLiteral("insert into gps (gps_datum, gps_imei, gps_latitude, gps_longitude) values (:d, 'IMEI41', 50, 10)"),
              {{QStringLiteral(":d"), now.addSecs(-1800)}});
    db().exec(QStringLiteral("insert into gpslocaties (glo_addressinput, glo_address) values ('50,10', 'Rond getal')"));
    db().exec(QStringLiteral("insert into gpslocaties (glo_addressinput, glo_address) values ('5,1', 'Verkeerd')"));
    platform::report::ReportRun run(platform::report::loadLayout(vehiclecomm::positionReportLayout(program.folder(), false)), db(),
                                    [&](platform::report::DatasetParameters &d) {
                                        vehiclecomm::setPositionReportParameters(d, program.company(), now.addDays(-1), now, 41, 41);
                                    });
    ASSERT_EQ(run.pageCount(), 1);
    QStringList texts;
    for (const auto &item : run.page(0).items)
        texts << item.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("Hof 't Zand")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Rond getal")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Verkeerd")));
    EXPECT_TRUE(texts.contains(QStringLiteral("WOON-WERK")));
    EXPECT_EQ(texts.count(QStringLiteral("41")), 2);   // the two reports of the 24 hours
}

TEST_P(PositionsTest, StopsMapAndTrafficAddress)
{
    const QList<vehiclecomm::MapStop> stops{{1, 1, 51.0, 5.0, 51.5, 5.5}, {2, 2, 51.1, 5.1, 51.6, 5.6}, {3, 0, 51.2, 5.2, 51.7, 5.7}};
    const auto markers = vehiclecomm::stopMarkers(stops, false);
    QStringList labels;
    for (const auto &m : markers)
        labels << m.label;
    EXPECT_EQ(labels, (QStringList{"1", "51", "2", "52", "3", "-3"}));
    EXPECT_EQ(vehiclecomm::stopMarkers(stops, true)[1].label, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(vehiclecomm::stopsCenter(stops, 1)->lat, 51.5);
    EXPECT_FALSE(vehiclecomm::stopsCenter(stops, 2));
    EXPECT_EQ(vehiclecomm::TFVerkeersinfo::address(QStringLiteral("BE"), QStringLiteral("nl"), QStringLiteral("be")), QStringLiteral("be"));
    EXPECT_EQ(vehiclecomm::TFVerkeersinfo::address(QString(), QStringLiteral("nl"), QStringLiteral("be")), QStringLiteral("nl"));
    EXPECT_EQ(vehiclecomm::TFMapGegevens::pickedPosition(QVariantList{QStringLiteral("51.5"), QStringLiteral("5.25")})->second, 5.25);
    EXPECT_FALSE(vehiclecomm::TFMapGegevens::pickedPosition(QVariantList{QString(), QString()}));
}

TEST_P(PositionsTest, ScreensOpenFromTheirCommandsAndRefreshInPlace)
{
    vehicle(31, QStringLiteral("B"));
    vehicle(32, QStringLiteral("T"));
    shell::ModuleContext context{nullptr, program.host, shell::session()};
    auto *gps = qobject_cast<vehiclecomm::TFGPS *>(shell::commandRegistry().find(QStringLiteral("actGPSLocaties"))->open(context));
    ASSERT_NE(gps, nullptr);
    ASSERT_EQ(gps->model()->rowCount(), 2);
    gps->List->setCurrentIndex(gps->model()->index(1, 0));
    gps->BijwerkenClick();
    EXPECT_EQ(gps->currentVehicle(), gps->model()->vehicles()[1].wag_id);   // the same row stays current

    // Clustering is the page's own choice: switching it makes a new page in the same place.
    const platform::ui::MapPage *before = gps->Kaart;
    gps->Clusteren->setChecked(true);
    gps->KaartClick();
    EXPECT_NE(gps->Kaart, before);
    EXPECT_EQ(gps->Pages->currentWidget(), gps->Kaart->parentWidget());

    program.prompts.answers.push_back(platform::Button::Yes);
    gps->Selectie(3);   // every vehicle off: the list empties
    EXPECT_EQ(gps->model()->rowCount(), 0);
    gps->close();
    delete gps;

    QFile names(QDir(program.folder()).filePath(QStringLiteral("Standaard/zone_namen.txt")));
    auto *zones = qobject_cast<vehiclecomm::TFZonescherm *>(shell::commandRegistry().find(QStringLiteral("actZonescherm"))->open(context));
    ASSERT_NE(zones, nullptr);
    zones->ZoneNummer->setText(QStringLiteral("5"));
    zones->ZoneNaam->setText(QStringLiteral("Centrum"));
    zones->ToevoegenClick();
    zones->Opties[0]->setChecked(false);
    zones->activated();
    EXPECT_TRUE(zones->Opties[0]->isChecked());
    zones->close();
    ASSERT_TRUE(names.open(QIODevice::ReadOnly));
    EXPECT_EQ(names.readAll().trimmed(), QByteArray("5=Centrum"));
    delete zones;
}

// "ZOEK IN GEBIED" asks for a point on the map: "Overnemen" refuses before a click, then takes
// the clicked point over, and the history lists the day's reports around it.
TEST_P(PositionsTest, SearchInAreaTakesTheClickedPointFromTheMap)
{
    vehicle(21);
    const QDateTime t(QDate::currentDate(), QTime(10, 0));
    for (const double lat : {51.44, 51.46})
        db().exec(QStringLiteral("insert into gps (gps_datum, gps_imei, gps_latitude, gps_longitude) values (:d, 'IMEI21', :a, 5.49)"),
                  {{QStringLiteral(":d"), t}, {QStringLiteral(":a"), lat}});
    shell::ModuleContext context{nullptr, program.host, shell::session()};
    QPointer<QWidget> window = shell::commandRegistry().find(QStringLiteral("actGPSLocaties"))->open(context);
    auto *gps = qobject_cast<vehiclecomm::TFGPS *>(window.data());
    ASSERT_NE(gps, nullptr);

    QString title;
    bool refused = false;
    platform::WhenModal shown("vehiclecomm::TFMapGegevens", [&](QDialog &dialog) {
        QPointer<vehiclecomm::TFMapGegevens> picker = static_cast<vehiclecomm::TFMapGegevens *>(&dialog);
        EXPECT_EQ(picker.data(), FMapGegevens.data());
        title = picker->windowTitle();
        QSignalSpy ready(picker->Kaart, &platform::ui::MapPage::ready);
        if (!picker->Kaart->isReady()) {
            EXPECT_TRUE(ready.wait(30000));
        }
        QPushButton *take = nullptr;
        for (QPushButton *b : picker->findChildren<QPushButton *>())
            if (b->text() == QLatin1String("Overnemen"))
                take = b;
        ASSERT_NE(take, nullptr);
        program.prompts.messages.clear();
        take->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !program.prompts.messages.empty(); }, 30000));
        refused = program.prompts.lastText() == QLatin1String("Klik eerst een punt op de kaart aan") && picker && picker->isVisible();
        bool clicked = false;
        picker->Kaart->evaluate(QStringLiteral("zv.map.fire('click', {latlng: L.latLng(51.44, 5.49)}); true"),
                                [&clicked](const QVariant &) { clicked = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return clicked; }, 30000));
        take->click();   // closes the picker once the page has answered
        EXPECT_TRUE(QTest::qWaitFor([&] { return !picker || !picker->isVisible(); }, 30000));
    });
    QTest::mouseClick(gps->BtnZoekInGebied, Qt::LeftButton);
    EXPECT_TRUE(shown.ran());
    EXPECT_FALSE(FMapGegevens);
    EXPECT_EQ(title, QStringLiteral("Opzoeken MAP gegevens"));
    EXPECT_TRUE(refused);
    ASSERT_EQ(gps->Tracking->rowCount(), 1);
    EXPECT_EQ(gps->Tracking->item(0, 5)->text(), QStringLiteral("51.440000"));
    gps->close();
    delete window.data();
}

// "Zonescherm" from the main window's menu is docked in the main window, which is the active
// window already: the screen shows every state at once, and again each time it becomes the
// active window, as its tab is chosen anew or as a window of its own.
TEST_P(PositionsTest, TheDockedZoneScreenShowsEveryStateEachTimeItBecomesTheActiveWindow)
{
    const QString states = QStringLiteral("TKPMBLR");
    for (int i = 0; i < states.size(); ++i)
        inZone(vehicle(40 + i, states.mid(i, 1)), 5, i);
    shell::THoofdscherm window(shell::StartOptions{program.folder(), {}});
    program.restoreSession();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto allTicked = [](const vehiclecomm::TFZonescherm &zones) {
        return std::all_of(zones.Opties.begin(), zones.Opties.end(), [](const QCheckBox *c) { return c->isChecked(); });
    };

    window.runCommand(QStringLiteral("actZonescherm"));
    QPointer<vehiclecomm::TFZonescherm> zones = FZonescherm;
    ASSERT_TRUE(zones);
    ASSERT_EQ(window.Docking->currentWidget(), zones.data());
    EXPECT_TRUE(allTicked(*zones));
    ASSERT_EQ(zones->model()->columns().size(), 1);
    EXPECT_EQ(zones->model()->columns()[0].vehicles.size(), states.size()) << "every state in the queue at once";

    // Another docked form in front, then the zone screen's tab chosen again.
    zones->Opties[4]->setChecked(false);
    window.runCommand(QStringLiteral("actGPSLocaties"));
    ASSERT_NE(window.Docking->currentWidget(), zones.data());
    // The form of the command shows a moment as a window of its own before it is docked; the
    // offscreen platform hands that window the activation, which goes back to the main window.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_FALSE(zones->Opties[4]->isChecked());
    window.Docking->setCurrentWidget(zones);
    EXPECT_TRUE(allTicked(*zones));

    // Undocked, it is a window of its own, which the window system activates.
    zones->Opties[4]->setChecked(false);
    zones->docking->BtnUnDock->click();
    ASSERT_TRUE(QTest::qWaitForWindowActive(zones.data()));
    EXPECT_TRUE(allTicked(*zones));
    zones->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

INSTANTIATE_TEST_SUITE_P(Engines, PositionsTest, testsupport::engines(), testsupport::engineName);

} // namespace

#include "routefixture.h"

#include <baseroutes/lifecycle/frmRouteSelection.h>
#include <baseroutes/lifecycle/frmUitschakelenData.h>
#include <baseroutes/replace/frmRouteVervangen.h>
#include <baseroutes/routes/frmBasisRoostersScholen.h>
#include <baseroutes/routes/frmPaarsInfo.h>
#include <baseroutes/routes/travellers.h>
#include <baseroutes/settings/frmDagInstellingen.h>
#include <baseroutes/settings/frmonderhoudRoutes.h>
#include <baseroutes/toolbar/routeactions.h>

#include <shell/services.h>

#include <platform/report/frmPreview.h>
#include <platform/report/run.h>
#include <platform/ui/dbgridobj.h>
#include <platform/ui/formkit.h>
#include <platform/ui/recordmodel.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>

#include <baseroutes/travellers/frminstellingenPerReiziger.h>
#include <gtest/gtest.h>

using namespace baseroutes;
using platform::Button;

namespace {

// Runs `act` on the modal dialog that `open` shows, then closes it if it is still open.
template <typename Dialog>
void onModal(const std::function<void()> &open, const std::function<void(Dialog &)> &act)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<Dialog *>(w); d && d->isVisible()) {
                seen = true;
                act(*d);
                if (d->isVisible())
                    d->reject();
                return;
            }
    });
    open();
    EXPECT_TRUE(seen);
}

} // namespace

class RouteFormsTest : public RouteTest {
protected:
    QPointer<TFBasisRoostersScholen> screen;
    void TearDown() override { delete screen.data(); }

    TFBasisRoostersScholen &openScreen()
    {
        const shell::Command *command = shell::commandRegistry().find(QStringLiteral("actBasisroosters"));
        EXPECT_TRUE(command);
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        screen = qobject_cast<TFBasisRoostersScholen *>(command->open(context));
        EXPECT_TRUE(screen);
        screen->normGeo = [this] { return geo(); };
        return *screen;
    }
    QList<QPair<QString, QString>> popups() const { return program.host.popups; }
    bool popped(const QString &caption, const QString &text) const { return popups().contains({caption, text}); }
};
INSTANTIATE_TEST_SUITE_P(Engines, RouteFormsTest, testsupport::engines(), testsupport::engineName);

TEST_P(RouteFormsTest, TheGroupTransportMenuOpensTheRoutesScreenAndTheRouteSettings)
{
    const shell::Command *routes = shell::commandRegistry().find(QStringLiteral("actBasisroosters"));
    ASSERT_TRUE(routes);
    EXPECT_EQ(routes->menu, QStringLiteral("&Groepsvervoer"));
    TFBasisRoostersScholen &s = openScreen();
    EXPECT_EQ(FBasisRoostersScholen.data(), &s);
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Routes"));

    const shell::Command *settings = shell::commandRegistry().find(QStringLiteral("InstellingenGroepsvervoer1"));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->show, shell::Show::Modal);
    shell::ModuleContext context{nullptr, program.host, shell::session()};
    std::unique_ptr<QWidget> dialog(settings->open(context));
    EXPECT_TRUE(qobject_cast<TFonderhoudRoutes *>(dialog.get()));
}

// A route made on the screen is stored after its location is chosen, gets its travellers, is
// normed and priced, and switched on into the day's rides that the dispatch screen hears of.
TEST_P(RouteFormsTest, ARouteMadeOnScreenIsNormedPricedAndTurnedIntoRides)
{
    const int school = addLocation("School", "Schoolweg 9");
    db().exec("insert into btw (btw_id, btw_perc) values ('L', '6')");
    const int tariff = addTariff(2, "0", "106", "0", "L");
    const int jan = newTraveller("Jan", "Straat 3"), piet = newTraveller("Piet", "Straat 5");
    TFBasisRoostersScholen &s = openScreen();

    ASSERT_TRUE(s.insertRow());
    EXPECT_FALSE(s.post());
    EXPECT_EQ(program.prompts.lastText(), kNoStandardLocation);
    platform::setEditorValue(s.editor("roo_omschrijving"), QStringLiteral("Route Oost"));
    platform::setEditorValue(s.editor("roo_sch_id"), school);
    platform::setEditorValue(s.editor("roo_tarief"), tariff);
    for (int d = 0; d < 7; ++d) {
        platform::setEditorValue(s.editor(routeFlag(d)), 1);
        platform::setEditorValue(s.editor(routeTime(d)), at(today(), 8, 30));
    }
    ASSERT_TRUE(s.post());
    const int route = s.currentRoute();
    ASSERT_GT(route, 0);
    EXPECT_EQ(routeValue(route, "roo_omschrijving").toString(), "Route Oost");
    EXPECT_EQ(count("select count(*) from locatiesperrooster where lpr_roo_id = :r", {{":r", route}}), 1);

    // The travellers: the debtor search gives Jan, then Piet; no norming yet.
    QList<int> found{jan, piet};
    s.chooseTraveller = [&] { return found.takeFirst(); };
    program.prompts.answers = {Button::No, Button::No};
    s.addTravellerClick(false);
    s.addTravellerClick(false);
    EXPECT_EQ(program.prompts.messages.back().text, kNormNowQuestion);
    s.RadioGroup1Click(weekdayOf(today()));
    ASSERT_EQ(s.ADOMede->rowCount(), 2);

    // The traveller's settings: when the dialog closes, the list is read again, the traveller
    // stays current and the route, changed by the additions above, is offered for norming.
    const int pietRow = s.ADOMede->find("ver_rei_id", piet);
    ASSERT_GE(pietRow, 0);
    s.DBGrid3->setCurrentIndex(s.ADOMede->index(pietRow, 0));
    const size_t asked = program.prompts.messages.size();
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TFinstellingenPerReiziger *>(QApplication::activeModalWidget());
        shown = dialog != nullptr;
        if (dialog)
            dialog->reject();
    });
    program.prompts.answers = {Button::No};
    s.BtnWeekView->click();
    EXPECT_TRUE(shown);
    ASSERT_EQ(program.prompts.messages.size(), asked + 1);
    EXPECT_EQ(program.prompts.messages.back().text, kNormNowQuestion);
    EXPECT_EQ(s.ADOMede->record(s.DBGrid3->currentIndex().row()).value("ver_rei_id").toInt(), piet);

    ASSERT_TRUE(s.BtnOptmaliserenClick());
    EXPECT_TRUE(popped("Route normering", normedText(weekdayOf(today()))));
    EXPECT_EQ(s.xfakeOmzet->text(), "100.00");
    EXPECT_EQ(s.xfakeOmzetDB->text(), "100.00");

    QSignalSpy rides(&shell::session(), &shell::Session::ridesChanged);
    program.prompts.answers = {Button::Yes};
    s.InschakelenClick();
    EXPECT_EQ(program.prompts.messages.back().text, kSwitchOnQuestion);
    EXPECT_TRUE(popped(kRouteStatusCaption, "Route Oost werd ingeschakeld"));
    EXPECT_GE(rides.count(), 1);
    EXPECT_EQ(routeValue(route, "roo_actief").toInt(), 1);
    const int today = count("select count(*) from planning where pla_rooster = :r and pla_datum = :d and pla_status = 'W'",
                            {{":r", route}, {":d", at(RouteTest::today(), 0, 0)}});
    EXPECT_EQ(today, 3);
    // The head ride is priced by the route's tariff.
    EXPECT_EQ(platform::Decimal::fromVariant(db().scalar("select pla_bedrag from planning where pla_rooster = :r and pla_van = 1"
                                                         " and pla_datum = :d",
                                                         {{":r", route}, {":d", at(RouteTest::today(), 0, 0)}}))
                  .toString(2),
              "106.00");
    EXPECT_FALSE(s.Inschakelen->isEnabled());
    EXPECT_TRUE(s.Uitschakelen->isEnabled());
}

// A weekday's base points are entered on the tab "Dagen" and priced by tariff kind 23: the time
// from the first pickup less "Basepoint A" to the last drop-off plus "Basepoint E".
TEST_P(RouteFormsTest, TheWeekdayBasePointsAreEnteredAndPricedByKind23)
{
    db().exec("insert into btw (btw_id, btw_perc) values ('N', '0')");
    const int tariff = addTariff(23, "60", "0", "0", "N");
    const int r = addRoute({{"roo_tarief", tariff}, {"roo_ma", 1}, {"roo_start_chauffeur_ma", at(today(), 8, 0)},
                            {"roo_einde_chauffeur_ma", at(today(), 9, 0)}});
    TFBasisRoostersScholen &s = openScreen();
    ASSERT_TRUE(s.locateKey(r));
    s.RadioGroup1Click(0);
    EXPECT_EQ(s.xfakeOmzet->text(), "60.00");
    platform::setEditorValue(s.editor("roo_basepoint_start_ma"), 15);
    platform::setEditorValue(s.editor("roo_basepoint_einde_ma"), 20);
    ASSERT_TRUE(s.post()) << qPrintable(program.prompts.lastText());
    EXPECT_EQ(routeValue(r, "roo_basepoint_start_ma").toInt(), 15);
    EXPECT_EQ(routeValue(r, "roo_basepoint_einde_ma").toInt(), 20);
    EXPECT_EQ(routeValue(r, "roo_basepoint_start_di").toInt(), 0);
    s.RadioGroup1Click(0);
    EXPECT_EQ(s.xfakeOmzet->text(), "95.00");
}

// Docked beside the side panels of a 1366x768 screen, the list shows the status letters and the
// description without scrolling sideways.
TEST_P(RouteFormsTest, TheDockedListShowsTheDescriptionAndTheStatusColumns)
{
    addRoute({{"roo_omschrijving", "Ochtendroute basisschool De Regenboog"}});
    TFBasisRoostersScholen &s = openScreen();
    s.resize(1080, 470);   // the docking station of the main window at 1366x768
    s.show();
    QApplication::processEvents();
    platform::TDBGridObj *list = s.grid();
    ASSERT_EQ(s.rowCount(), 1);
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    const QHeaderView *h = list->horizontalHeader();
    ASSERT_EQ(s.model()->headerData(6, Qt::Horizontal).toString(), "Omschrijving");
    for (int c = 0; c < s.model()->columnCount(); ++c) {
        EXPECT_GE(h->sectionViewportPosition(c), 0) << c;
        EXPECT_LE(h->sectionViewportPosition(c) + h->sectionSize(c), list->viewport()->width()) << c;
    }
    EXPECT_GE(h->sectionSize(6), 100) << "the description has room";
}

TEST_P(RouteFormsTest, FiltersAndTheRouteKinds)
{
    const int bus = addVehicle(12);
    const int a = addRoute({{"roo_omschrijving", "Alfa"}, {"roo_wo_wagen", bus}});
    const int b = addRoute({{"roo_omschrijving", "Beta"}, {"roo_actief", 1}});
    TFBasisRoostersScholen &s = openScreen();
    EXPECT_EQ(s.rowCount(), 2);
    program.prompts.itemAnswers = {QStringLiteral("BUS 12")};
    s.Filterenopwagen1Click();
    EXPECT_EQ(program.prompts.items.back().prompt, "Selecteer wagen");
    ASSERT_EQ(s.rowCount(), 1);
    EXPECT_EQ(s.currentRoute(), a);
    // Choosing a kind of routes drops the filter.
    s.FilterRoutes->button(1)->click();
    ASSERT_EQ(s.rowCount(), 1);
    EXPECT_EQ(s.currentRoute(), b);
    program.prompts.textAnswers = {QStringLiteral("'lf'")};
    s.FilterRoutes->button(0)->click();
    s.Zoekenopwildcard1Click();
    ASSERT_EQ(s.rowCount(), 1);
    EXPECT_EQ(s.currentRoute(), a);
    s.Filtersuitschekelen1Click();
    EXPECT_EQ(s.rowCount(), 2);
}

TEST_P(RouteFormsTest, TheInfoTabFollowsTheCurrentRoute)
{
    const int r = addRoute({{"roo_ma", 1}, {"roo_di", 0}, {"roo_wo", 0}, {"roo_do", 1}, {"roo_vr", 0}, {"roo_stalling", 2},
                            {"roo_richting", 1}});
    TFBasisRoostersScholen &s = openScreen();
    ASSERT_TRUE(s.locateKey(r));
    EXPECT_FALSE(s.dayPanels[0]->isHidden());
    EXPECT_TRUE(s.dayPanels[1]->isHidden());
    EXPECT_FALSE(s.dayPanels[3]->isHidden());
    EXPECT_EQ(s.endLabels[0]->text(), "Einde *");
    EXPECT_EQ(s.startLabels[0]->text(), "Start");
    EXPECT_EQ(s.SpeedRichting->text(), "VANUIT LOCATIE");
    EXPECT_EQ(s.Norm->text(), "NIET GEBLOKKEERD");
    EXPECT_EQ(s.LabVertrek->text(), "Huisadres van de chauffeur");
    EXPECT_TRUE(s.Inschakelen->isEnabled());

    s.setBlocked(true);
    EXPECT_EQ(s.currentRoute(), r);
    EXPECT_EQ(s.Norm->text(), "GEBLOKKEERD");
    EXPECT_FALSE(s.BtnOptmaliserenClick());
    EXPECT_TRUE(popped("Route normering", kBlockedText + routeValue(r, "roo_omschrijving").toString().toLower()));
}

// A route from the location lists its travellers by boarding when it becomes current, and by
// alighting when its weekday is chosen.
TEST_P(RouteFormsTest, TheTravellerListOrdersByBoardingUntilTheWeekdayIsChosen)
{
    const int r = addRoute({{"roo_richting", 1}});
    const int other = addRoute();
    const int a = addTraveller(db(), company(), r, newTraveller("Jan", "Straat 3"), std::nullopt).verId;
    const int b = addTraveller(db(), company(), r, newTraveller("Piet", "Straat 4"), std::nullopt).verId;
    db().exec("update vervoer set ver_ma_pos = 1, ver_ma_pos_uit = 4 where ver_id = :v", {{":v", a}});
    db().exec("update vervoer set ver_ma_pos = 2, ver_ma_pos_uit = 3 where ver_id = :v", {{":v", b}});
    TFBasisRoostersScholen &s = openScreen();
    const auto names = [&] {
        QStringList n;
        for (int i = 0; i < s.ADOMede->rowCount(); ++i)
            n << s.ADOMede->value(i, "rei_naam").toString();
        return n;
    };
    ASSERT_TRUE(s.locateKey(r));
    EXPECT_EQ(names(), QStringList({"Jan", "Piet"}));
    s.RadioGroup1Click(0);
    EXPECT_EQ(names(), QStringList({"Piet", "Jan"}));
    ASSERT_TRUE(s.locateKey(other));
    ASSERT_TRUE(s.locateKey(r));
    EXPECT_EQ(names(), QStringList({"Jan", "Piet"}));
}

TEST_P(RouteFormsTest, DeletingARouteAsksFirst)
{
    const int r = addRoute();
    TFBasisRoostersScholen &s = openScreen();
    program.prompts.answers = {Button::No};
    s.VerwijderenClick();
    EXPECT_EQ(program.prompts.lastText(), "Wenst u de route te verwijderen?");
    EXPECT_EQ(count("select count(*) from roosters"), 1);
    program.prompts.answers = {Button::Yes};
    s.VerwijderenClick();
    EXPECT_EQ(count("select count(*) from roosters where roo_id = :r", {{":r", r}}), 0);
    EXPECT_EQ(s.rowCount(), 0);
}

// Locations are changed only while the route itself is not being edited.
TEST_P(RouteFormsTest, TheLocationsOfARoute)
{
    const int r = addRoute();
    const int other = addLocation("Dagbesteding", "Zorgweg 4");
    TFBasisRoostersScholen &s = openScreen();
    ASSERT_TRUE(s.locateKey(r));
    platform::setEditorValue(s.editor("roo_omschrijving"), QStringLiteral("Gewijzigd"));
    s.locationInsert();
    EXPECT_EQ(program.prompts.lastText(), kSaveRouteFirst);
    s.cancel();
    s.locationInsert();
    s.locationPost();
    EXPECT_EQ(program.prompts.lastText(), kChooseLocation);
    s.LocatieKeuze->setValue(other);
    s.locationPost();
    EXPECT_EQ(s.ADOLPR->rowCount(), 2);
    s.LPRGrid->setCurrentIndex(s.ADOLPR->index(s.ADOLPR->find("lpr_sch_id", other), 0));
    program.prompts.answers = {Button::Yes};
    s.locationDelete();
    EXPECT_EQ(program.prompts.messages.back().caption, "Verwijderen locatie");
    EXPECT_EQ(s.ADOLPR->rowCount(), 1);
}

// Switching off asks how; "Sluiten" does nothing and asks nothing.
TEST_P(RouteFormsTest, SwitchingOffThroughItsDialog)
{
    const int r = addRoute({{"roo_start", at(today(), 0, 0)}});
    addTraveller(db(), company(), r, newTraveller("Jan", "Straat 3"), std::nullopt);
    ASSERT_FALSE(switchRouteOn(db(), company(), r));
    TFBasisRoostersScholen &s = openScreen();
    ASSERT_TRUE(s.locateKey(r));
    const size_t asked = program.prompts.messages.size();
    onModal<TFUitschakelenData>([&] { s.UitschakelenClick(); }, [](TFUitschakelenData &d) { d.BtnSluit->click(); });
    EXPECT_EQ(program.prompts.messages.size(), asked);
    EXPECT_EQ(routeValue(r, "roo_actief").toInt(), 1);

    program.prompts.answers = {Button::Yes};
    onModal<TFUitschakelenData>([&] { s.UitschakelenClick(); }, [](TFUitschakelenData &d) {
        EXPECT_TRUE(d.Bewaren->isChecked());
        d.Bewaren->setChecked(false);
        d.SpeedButton1->click();
    });
    EXPECT_EQ(program.prompts.lastText(), "Wenst u de route uit te schakelen, alle ritten worden verwijderd?");
    EXPECT_EQ(routeValue(r, "roo_actief").toInt(), 0);
    EXPECT_FALSE(s.Bewaren);
    EXPECT_TRUE(popped(kRouteStatusCaption, routeValue(r, "roo_omschrijving").toString() + " werd uitgeschakeld"));
    EXPECT_EQ(count("select count(*) from planning where pla_rooster = :r and pla_datum >= :d",
                    {{":r", r}, {":d", at(today(), 0, 0)}}),
              0);
}

// The selection pattern: marks by double click and all at once, a new search starts afresh, the
// finishing button waits for a list.
TEST_P(RouteFormsTest, TheBatchDialogsSelectAndAct)
{
    const int sub = int(db().insert("insert into subcentrales (sub_omschrijving, sub_bdr_id, sub_actief) values ('Noord', :c, 1)"
                                    " returning sub_id",
                                    {{":c", company()}}));
    const int a = addRoute({{"roo_omschrijving", "Alfa"}, {"roo_wagen", addVehicle(3, 0, 0, sub)}});
    const int b = addRoute({{"roo_omschrijving", "Beta"}});
    db().exec("update roosters set roo_actief = 1");
    TFRoutesDeActiveren off(db(), company());
    EXPECT_FALSE(off.BtnFinish->isEnabled());
    off.BtnZoomInClick();
    EXPECT_EQ(off.markedRoutes(), (QList<int>{a, b}));
    EXPECT_FALSE(off.BtnZoomIn->isEnabled());
    off.BtnCancelClick();
    EXPECT_TRUE(off.markedRoutes().isEmpty());
    off.toggleMark(1);
    EXPECT_EQ(off.markedRoutes(), (QList<int>{b}));
    EXPECT_EQ(off.JvRoutes->index(1, 0).data().toString(), "Ja");
    off.FilterOpSubcentrale->setChecked(true);
    off.SpeedButton1->click();
    EXPECT_EQ(off.listedRoutes(), (QList<int>{a}));
    off.FilterOpSubcentrale->setChecked(false);
    off.Zoeksleutel->setText("et");
    off.BtnZoomInClick();
    EXPECT_EQ(off.listedRoutes(), (QList<int>{b}));
    off.BtnFinishClick();
    EXPECT_EQ(routeValue(b, "roo_actief").toInt(), 0);
    EXPECT_EQ(routeValue(a, "roo_actief").toInt(), 1);
    EXPECT_TRUE(popped("Groepsvervoer", "Route(s) werden uitgeschakeld"));

    TFRoutesDoorzetten continuing(db(), company());
    EXPECT_FALSE(continuing.BtnFinish->isEnabled());
    EXPECT_EQ(continuing.SoortRoutes->checkedId(), 1);
    continuing.BtnZoomInClick();
    EXPECT_TRUE(continuing.BtnZoomIn->isEnabled());
    EXPECT_TRUE(continuing.BtnFinish->isEnabled());
    EXPECT_EQ(continuing.JvRoutes->columnCount(), 5);
}

// The routes screen's "Routes inschakelen" switches the marked switched-off routes on for the
// period chosen; its "Routes normeren" norms the week of the marked routes only, once the user
// agrees.
TEST_P(RouteFormsTest, TheScreensBatchDialogsSwitchOnAndNormTheMarkedRoutes)
{
    const int a = addRoute({{"roo_omschrijving", "Alfa"}});
    const int b = addRoute({{"roo_omschrijving", "Beta"}});
    TFBasisRoostersScholen &s = openScreen();
    onModal<TFRoutesActiveren>([&] { s.Routesinschakelen1Click(); }, [&](TFRoutesActiveren &d) {
        EXPECT_EQ(d.windowTitle(), "Routes activeren");
        d.BtnZoomInClick();
        ASSERT_EQ(d.listedRoutes(), (QList<int>{a, b}));
        d.toggleMark(0);
        d.Einde->setDate(today().addDays(7));
        d.BtnFinishClick();
    });
    EXPECT_EQ(routeValue(a, "roo_actief").toInt(), 1);
    EXPECT_EQ(routeValue(a, "roo_verwerkingsdatum").toDateTime(), at(today().addDays(7), 0, 0));
    EXPECT_EQ(routeValue(b, "roo_actief").toInt(), 0);
    EXPECT_TRUE(popped("Groepsvervoer", "Route(s) werden ingeschakeld"));

    const QString question = "Wenst u alle geselecteerde routes te normeren, uw computer is tijdelijk niet beschikbaar"
                             " tijdens het normeringsproces?";
    const auto markBeta = [&](TFRoutesNormeren &d) {
        EXPECT_EQ(d.windowTitle(), "Routes normeren");
        d.BtnZoomInClick();
        ASSERT_EQ(d.listedRoutes(), (QList<int>{a, b}));
        d.toggleMark(1);
        d.BtnFinishClick();
    };
    program.prompts.answers = {Button::No};
    onModal<TFRoutesNormeren>([&] { s.Routesnormeren1Click(); }, markBeta);
    EXPECT_EQ(program.prompts.lastText(), question);
    EXPECT_FALSE(popped("Groepsvervoer", "Route(s) werden genormeerd"));

    program.prompts.answers = {Button::Yes};
    onModal<TFRoutesNormeren>([&] { s.Routesnormeren1Click(); }, markBeta);
    EXPECT_TRUE(popped("Groepsvervoer", "Week normering afgewerkt voor route Beta"));
    EXPECT_FALSE(popped("Groepsvervoer", "Week normering afgewerkt voor route Alfa"));
    EXPECT_TRUE(popped("Groepsvervoer", "Route(s) werden genormeerd"));
}

TEST_P(RouteFormsTest, ReplacingAsksForTheReplacementFirst)
{
    const int driver = addDriver(5, "Jansen"), other = addDriver(8, "Pietersen");
    const int r = addRoute({{"roo_chauffeur", driver}});
    TFRouteVervangen dialog(db(), company(), 2, driver, 5);
    dialog.BtnZoomInClick();
    ASSERT_EQ(dialog.listedRoutes(), (QList<int>{r}));
    dialog.BtnOKClick();
    dialog.BtnFinishClick();
    EXPECT_EQ(program.prompts.lastText(), "Selecteer eerst een chauffeur");
    EXPECT_EQ(routeValue(r, "roo_chauffeur").toInt(), driver);
    dialog.DBLookupComboBox1Vervangen->setValue(other);
    dialog.BtnFinishClick();
    EXPECT_EQ(routeValue(r, "roo_chauffeur").toInt(), other);
    EXPECT_TRUE(popped("Groepsvervoer", "Route(s) werden vervangen"));
}

TEST_P(RouteFormsTest, DayPreferencesAreStoredOnlyWhenSaved)
{
    const int bus = addVehicle(12), other = addVehicle(14);
    const int r = addRoute({{"roo_wagen", bus}});
    shell::commandRegistry().addWindow({.id = shell::WindowIds::ZoekVastAdres, .open = [this](QWidget *, const QVariant &) {
        return QVariant(int(db().insert("insert into vasteadressen (vas_bdr_id, vas_opmerking, vas_actief) values (:c, 'Depot', 1)"
                                        " returning vas_id",
                                        {{":c", company()}})));
    }});
    {
        TFDagInstellingen d(db(), company());
        d.rooster = r;
        d.geforceerdedag = 2;
        d.open();
        EXPECT_EQ(d.logdag->text(), "Woensdag");
        EXPECT_EQ(d.Wagen->value().toInt(), bus);
        EXPECT_EQ(d.Wagen->currentText(), "BUS 12") << "a vehicle is shown by its search text";
        EXPECT_EQ(d.state(), TFDagInstellingen::State::Insert);
        program.prompts.answers = {Button::No};
        d.close();
        EXPECT_EQ(program.prompts.lastText(), kSaveQuestion);
    }
    EXPECT_FALSE(dayPreferences(db(), company(), r, 2));
    {
        TFDagInstellingen d(db(), company());
        d.rooster = r;
        d.geforceerdedag = 2;
        d.open();
        d.Wagen->setValue(other);
        d.chooseFixedAddress(true);
        EXPECT_EQ(d.VastStart->text(), "Depot");
        EXPECT_EQ(d.Vertrek->checkedId(), 7);
        d.clear("chauffeur");
        d.post();
    }
    const QVariantMap stored = *dayPreferences(db(), company(), r, 2);
    EXPECT_EQ(stored.value("rop_roo_wagen").toInt(), other);
    EXPECT_EQ(stored.value("rop_roo_stalling").toInt(), 7);
    EXPECT_EQ(stored.value("rop_roo_chauffeur").toInt(), 0);
    {
        TFDagInstellingen d(db(), company());
        d.rooster = r;
        d.geforceerdedag = 2;
        d.open();
        EXPECT_EQ(d.state(), TFDagInstellingen::State::Edit);
        d.clear("vaststart");
        EXPECT_EQ(d.VastStart->text(), kChooseFixedAddress);
        EXPECT_EQ(d.Vertrek->checkedId(), 3);
        d.VerwijderDagvoorkeuren();
    }
    EXPECT_FALSE(dayPreferences(db(), company(), r, 2));
}

TEST_P(RouteFormsTest, TheTariffsAndActionsOfTheRoutes)
{
    const int t1 = addTariff(2, "0", "50"), t2 = addTariff(1, "10");
    const int r = addRoute({{"roo_tarief", t1}, {"roo_tarief_bedrijf", t2}});
    addRoute();   // without tariffs: not listed
    TFonderhoudRoutes d(db(), company());
    d.Openen();
    ASSERT_EQ(d.model->rowCount(), 1);
    d.EindeRoute->actions().at(4)->trigger();
    d.PopupAlarm->actions().at(2)->trigger();
    EXPECT_EQ(d.model->index(0, 5).data().toString(), "Automatisch toewijzen");
    EXPECT_EQ(d.model->index(0, 2).data().toString(), "Vast adres");
    program.prompts.itemAnswers = {std::nullopt};
    d.chooseTariff(false);
    EXPECT_EQ(d.model->routes().first().roo_tarief, t1);
    d.post();
    EXPECT_EQ(routeValue(r, "roo_ntr_einde").toInt(), 4);
    EXPECT_EQ(routeValue(r, "roo_pla_alarm_soort").toInt(), 2);
    EXPECT_EQ(d.current(), 0);
}

TEST_P(RouteFormsTest, TheRouteOverviewOpenedFromATripSheet)
{
    const int bus = addVehicle(12);
    const int r = addRoute({{"roo_wagen", bus}, {"roo_di", 0}, {"roo_norm_km_ma", "12.50"}, {"roo_ma_tijd", at(today(), 7, 45)}});
    onModal<TFPaarsInfo>(
        [&] { shell::openWindow(shell::WindowIds::PaarsInfo, "overzicht route", nullptr, r); },
        [&](TFPaarsInfo &info) {
            EXPECT_EQ(info.route, r);
            EXPECT_EQ(info.StandaardWagen->text(), "BUS 12");
            EXPECT_EQ(info.StandaardChauffeur->text(), "");
            EXPECT_FALSE(info.dayRows[0]->isHidden());
            EXPECT_TRUE(info.dayRows[1]->isHidden());
            EXPECT_EQ(info.dayValues[0][0]->text(), "07:45");
            EXPECT_EQ(info.dayValues[0][1]->text(), "12.50");
        });
    TFPaarsInfo none(db(), company());
    none.route = 9999;
    none.FormShow();
    EXPECT_EQ(none.Route->text(), "");
    for (QWidget *row : none.dayRows)
        EXPECT_TRUE(row->isHidden());
}

TEST_P(RouteFormsTest, TheToolbarCopiesARouteAndTheDayButtonsChangeItsDays)
{
    const int driver = addDriver(7, "Kees");
    db().exec("update chauffeurs set chf_mobiel = '0612345678', chf_email = '' where chf_id = :d", {{":d", driver}});
    const int route = addRoute({{"roo_omschrijving", "Middag"}, {"roo_chauffeur", driver}});
    addRoute({{"roo_omschrijving", "Avond"}});
    TFBasisRoostersScholen &s = openScreen();
    ASSERT_TRUE(s.locateKey(route));
    s.DataChange();
    EXPECT_TRUE(s.SMSVerzenden->isEnabled());
    EXPECT_FALSE(s.EmailVerzenden->isEnabled());

    // Copying: the question, the name offered, the reminder; the list stays on the route.
    program.prompts.answers = {Button::Yes, Button::Ok};
    program.prompts.textAnswers = {QStringLiteral("Middag terug")};
    s.RzToolButton1Click();
    EXPECT_EQ(program.prompts.messages.at(program.prompts.messages.size() - 2).text, kCopyRouteQuestion);
    EXPECT_EQ(program.prompts.lastText(), kRememberNorming);
    EXPECT_EQ(s.currentRoute(), route);
    EXPECT_EQ(count("select count(*) from roosters where roo_omschrijving = 'Middag terug' and roo_richting = 1"), 1);

    // "X" on Wednesday is saved at once; ".." copies Monday's time to Tuesday to Friday, unsaved.
    s.dayOffClick(2);
    EXPECT_EQ(routeValue(route, "roo_wo").toInt(), 0);
    platform::setEditorValue(s.editor(routeTime(0)), at(today(), 7, 15));
    s.SpeedButton20Click();
    EXPECT_EQ(platform::editorValue(s.editor(routeTime(4))).toDateTime().time(), QTime(7, 15));
    EXPECT_EQ(platform::editorValue(s.editor(routeTime(5))).toDateTime().time(), QTime(8, 30));
    EXPECT_EQ(routeValue(route, "roo_vrij_tijd").toDateTime().time(), QTime(8, 30));
}

TEST_P(RouteFormsTest, TheWeekRunPrintsTheSheetOfEveryDayTheRouteRunsWithoutPreview)
{
    const int route = addRoute({{"roo_di", 0}, {"roo_do", 0}});
    TFBasisRoostersScholen &s = openScreen();
    ASSERT_TRUE(s.locateKey(route));
    s.DataChange();
    int printed = 0, previewed = 0;
    const auto print = platform::report::setPrintHandler([&](platform::report::ReportRun &run) {
        EXPECT_TRUE(run.ensurePage(0));
        ++printed;
        return true;
    });
    const auto preview = platform::report::setPreviewHandler([&](platform::report::ReportRun &, QWidget *) { ++previewed; });
    s.BtnPrint1Click();
    EXPECT_EQ(printed, 3);
    EXPECT_EQ(previewed, 0);
    EXPECT_EQ(s.RadioGroup1->checkedId(), 4);
    EXPECT_FALSE(s.weekafdruk);
    s.dayOverviewClick(1);
    EXPECT_EQ(previewed, 1);
    EXPECT_EQ(s.geforceerdedag, 1);
    platform::report::setPrintHandler(print);
    platform::report::setPreviewHandler(preview);
}

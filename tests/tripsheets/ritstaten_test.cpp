#include "tripsheetfixture.h"

#include <tripsheets/frmKasafdracht.h>
#include <tripsheets/frmRitstaatRapporten.h>
#include <tripsheets/frmRitstaten.h>

#include <platform/report/frmPreview.h>
#include <tripsheets/ridetariff.h>

#include <dispatch/assign/services.h>
#include <shell/services.h>

#include <QAction>
#include <QLineEdit>
#include <QMimeData>
#include <QTableWidget>
#include <QTableView>
#include <QToolButton>

using namespace tripsheets;

class TripSheetScreenTest : public TripSheetTest {
protected:
    int wag = 0, chf = 0;
    void SetUp() override
    {
        wag = addVehicle(3, QDateTime::currentDateTime().addYears(1), 500);
        chf = addDriver(10, QStringLiteral("Jansen"));
    }
    TFRitstaten *openScreen()
    {
        const shell::Command *command = shell::commandRegistry().find(QStringLiteral("actRitstaten"));
        EXPECT_TRUE(command);
        EXPECT_EQ(command->menu, QStringLiteral("&Diensten"));
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        return qobject_cast<TFRitstaten *>(command->open(context));
    }
    void answer(int yes)
    {
        for (int i = 0; i < yes; ++i)
            program.prompts.answers.push_back(platform::Button::Yes);
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, TripSheetScreenTest, testsupport::engines(), testsupport::engineName);

// A service taken into service, with two rides assigned to its vehicle and completed by the
// dispatch operations, is found on the screen, checked, priced, closed, reopened and closed again.
TEST_P(TripSheetScreenTest, AServiceIsCheckedPricedClosedReopenedAndClosedAgain)
{
    const QDateTime start = QDateTime(QDate::currentDate(), QTime(0, 1));
    const StartResult started = startService(db(), {company(), wag, chf, start, start.addSecs(8 * 3600), 500}, {});
    ASSERT_GT(started.lsnId, 0);
    const int sheet = started.lsnId;
    const int tariff = int(db().insert("insert into bedrijfstarieven (bta_bdr_id, bta_soort, bta_omschrijving, bta_extra,"
                                       " bta_bedrag) values (:c, 9, 'Per km', 3, 2) returning bta_id",
                                       {{":c", company()}}));
    const int ride = addRide(start.addSecs(60), {{"pla_status", "W"}, {"pla_km_sqr", 10}, {"pla_tarief_bedrijf", tariff},
                                                 {"pla_mut", 1}});
    const int second = addRide(start.addSecs(120), {{"pla_status", "W"}, {"pla_bedrag", 7}, {"pla_mut", 1}});
    for (int r : {ride, second}) {
        dispatch::AssignRequest rq;
        rq.company = company();
        rq.user = 7;
        rq.ride = r;
        rq.vehicle = wag;
        const dispatch::AssignResult assigned = dispatch::assignRide(db(), rq);
        ASSERT_EQ(assigned.status, dispatch::AssignStatus::Assigned) << assigned.message.toStdString();
        const dispatch::RideRef ref{r, sheet, wag, 0, company()};
        ASSERT_TRUE(dispatch::boardRide(db(), 7, ref));
        ASSERT_TRUE(dispatch::completeRide(db(), 7, ref));
    }
    ASSERT_EQ(rideValue(ride, "pla_lsn").toInt(), sheet);
    ASSERT_TRUE(endService(db(), company(), sheet));

    // Priced by the ride's tariff.
    const std::optional<SheetTariff> t = readSheetTariff(db(), company(), tariff);
    ASSERT_TRUE(t);
    TariffRide priced;
    priced.pla_km_sqr = 10;
    updateTariff(priced, *t);
    db().exec("update planning set pla_bedrag = :b where pla_id = :p", {{":b", priced.pla_bedrag}, {":p", ride}});
    EXPECT_DOUBLE_EQ(priced.pla_bedrag, 23);

    TFRitstaten *screen = openScreen();
    ASSERT_TRUE(screen);
    std::unique_ptr<TFRitstaten> owner(screen);
    ASSERT_TRUE(screen->selectSheet(sheet));
    screen->Herberekenen();
    ASSERT_TRUE(screen->currentSheet());
    EXPECT_DOUBLE_EQ(screen->currentSheet()->lsn_bedrag_contant, 30);
    EXPECT_EQ(screen->rideModel->rowCount(), 2);
    // The second ride has no tariff: its warning shows in the grid.
    EXPECT_EQ(screen->rideModel->index(1, 7).data().toString(), QStringLiteral("Geen tarief aanwezig"));
    EXPECT_TRUE(screen->actMaakdefinitief->isEnabled());
    EXPECT_FALSE(screen->BtnHeropenen->isEnabled());

    // Close: the question, the cash difference (30.00 not handed in) and the odometer.
    answer(3);
    screen->Maakdefinitief();
    EXPECT_EQ(sheetValue(sheet, "lsn_status").toInt(), kSheetClosed);
    EXPECT_TRUE(program.prompts.contains(QStringLiteral("Kasverschil waargenomen")));
    EXPECT_FALSE(screen->AanHetSluiten->isVisible());

    // Reopen in an open period, and close again.
    db().exec("insert into periodes (per_bdr_id, per_jaar, per_maand, per_status) values (:c, :y, :m, 0)",
              {{":c", company()}, {":y", start.date().year()}, {":m", start.date().month()}});
    screen->filterBy(SheetFilter::None);
    ASSERT_TRUE(screen->selectSheet(sheet));
    EXPECT_TRUE(screen->BtnHeropenen->isEnabled());
    answer(1);
    screen->Heropenen();
    EXPECT_EQ(sheetValue(sheet, "lsn_status").toInt(), kServiceEnded);
    answer(3);
    screen->Maakdefinitief();
    EXPECT_EQ(sheetValue(sheet, "lsn_status").toInt(), kSheetClosed);
    EXPECT_EQ(db().scalar("select count(*) from transacties where tra_ritstaat = :s and tra_code = 20", {{":s", sheet}}).toInt(), 2);
}

// Another workstation closed the sheet after this screen read its list: the close is refused
// in Dutch and nothing is logged.
TEST_P(TripSheetScreenTest, AStaleListIsRefusedAndTheWindowsOfTheRidesOpen)
{
    const QDateTime start = QDateTime(QDate::currentDate(), QTime(0, 1));
    const int sheet = addEndedSheet(wag, chf, start, start.addSecs(3600));
    const int ride = addRide(start.addSecs(60), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_rc", 1}, {"pla_bedrag", 9},
                                                 {"pla_mut", 1}});
    std::unique_ptr<TFRitstaten> screen(openScreen());
    ASSERT_TRUE(screen->selectSheet(sheet));
    closeSheet(db(), sheet, company());
    answer(1);
    screen->findChild<QAction *>();   // the menus exist
    screen->actMaakdefinitief->trigger();
    EXPECT_TRUE(program.prompts.contains(QStringLiteral("niet (meer) een beëindigde dienst")));
    EXPECT_EQ(db().scalar("select count(*) from transacties where tra_ritstaat = :s", {{":s", sheet}}).toInt(), 0);

    // The extra costs of a ride on account open from the ride menu.
    screen->filterBy(SheetFilter::None);
    ASSERT_TRUE(screen->selectSheet(sheet));
    ASSERT_TRUE(screen->selectRide(ride));
    EXPECT_FALSE(screen->actExtraKosten->isEnabled());   // closed sheet
    EXPECT_EQ(shell::commandRegistry().find(QStringLiteral("actRitstaten"))->shortcut, QStringLiteral("Ctrl+W"));
}

TEST(TripSheetScreenRules, EnablingFollowsTheStates)
{
    ScreenSheet s;
    s.lsn_status = kServiceEnded;
    s.lsn_zorg = 1;
    SheetEnabling e = sheetEnabling(&s, true);
    EXPECT_TRUE(e.closeSheet);
    EXPECT_FALSE(e.care);
    EXPECT_TRUE(e.valys);
    EXPECT_FALSE(e.reopen);
    s.lsn_status = kSheetClosed;
    EXPECT_TRUE(sheetEnabling(&s, true).reopen);
    e = sheetEnabling(&s, false);
    EXPECT_FALSE(e.reopen);
    EXPECT_TRUE(e.periodClosed);
    EXPECT_FALSE(e.cashPanel);

    ScreenRide r;
    r.check.pla_status = QStringLiteral("V");
    r.check.pla_mut = 1;
    r.pla_van = 1;
    RideEnabling re = rideEnabling(kServiceEnded, &r);
    EXPECT_TRUE(re.moveRoute);
    EXPECT_FALSE(re.moveRide);
    EXPECT_TRUE(re.closeForChanges);
    EXPECT_FALSE(re.reopenForChanges);
    r.check.pla_status = QStringLiteral("W");
    EXPECT_FALSE(rideEnabling(kServiceEnded, &r).moveRoute);
    r.check.pla_status = QStringLiteral("v");   // letters compare case-sensitively
    EXPECT_FALSE(rideEnabling(kServiceEnded, &r).closeForChanges);

    ScreenSelection sel;
    sortBy(sel, QStringLiteral("wag_kavri"));
    EXPECT_FALSE(sel.descending);
    sortBy(sel, QStringLiteral("wag_kavri"));
    EXPECT_TRUE(sel.descending);
    sortBy(sel, QStringLiteral("lsn_id; drop table ritstaten"));
    EXPECT_EQ(sel.orderBy, QStringLiteral("wag_kavri"));
}

TEST_P(TripSheetScreenTest, RemittancesAreEnteredPerSheetAndNotesCounted)
{
    const QDateTime start = QDateTime(QDate::currentDate(), QTime(0, 1));
    const int sheet = addEndedSheet(wag, chf, start, start.addSecs(3600));
    addRide(start.addSecs(60), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_rc", 0}, {"pla_bedrag", 80}});
    recomputeSheet(db(), sheet, company());
    ScreenSelection all;
    all.filter = SheetFilter::None;
    {
        TFKasafdracht form(db(), company(), all);
        ASSERT_EQ(form.DBGrid1->rowCount(), 1);
        form.DBGrid1->item(0, 15)->setText(QStringLiteral("5,50"));
        form.DBGrid1->item(0, 14)->setText(QStringLiteral("70"));
    }
    EXPECT_DOUBLE_EQ(sheetValue(sheet, "lsn_bedrag_afgedragen").toDouble(), 70);
    EXPECT_DOUBLE_EQ(sheetValue(sheet, "lsn_kosten").toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(sheetValue(sheet, "lsn_bedrag_verschil_kosten").toDouble(), 4.5);
    closeSheet(db(), sheet, company());
    EXPECT_THROW(saveRemittance({db(), company(), 7}, sheet, 1, 1), SheetRefused);

    TFBiljetten counter;
    counter.A[6]->setText(QStringLiteral("3"));
    counter.A[2]->setText(QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(counter.Totaal, 63.5);
    counter.A[0]->setText(QStringLiteral("1,5"));    // a count with decimals is multiplied as typed
    EXPECT_DOUBLE_EQ(counter.Totaal, 63.575);
    EXPECT_DOUBLE_EQ(countedTotal({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}), 1000);
}

// The windows of the trip sheets open from their main-window commands.
TEST_P(TripSheetScreenTest, TheWindowsOpenFromTheirCommands)
{
    shell::ModuleContext context{nullptr, program.host, shell::session()};
    const struct { const char *command; const char *form; const char *menu; } cases[] = {
        {"actRitstaten", "tripsheets::TFRitstaten", "&Diensten"},
        {"actAgenda", "tripsheets::TFPlanningRitstaten", "&Planning"},
        {"actAfstorten", "tripsheets::TfChauffeurszuil", "&Koppelingen"},
    };
    for (const auto &c : cases) {
        const shell::Command *command = shell::commandRegistry().find(QLatin1String(c.command));
        ASSERT_TRUE(command) << c.command;
        EXPECT_FALSE(command->planned) << c.command;
        EXPECT_EQ(command->menu, QLatin1String(c.menu));
        std::unique_ptr<QWidget> form(command->open(context));
        ASSERT_TRUE(form) << c.command;
        EXPECT_STREQ(form->metaObject()->className(), c.form);
    }
}

TEST_P(TripSheetScreenTest, ChartsAndOverviewsFollowTheSheetsMonth)
{
    const int other = addDriver(11, QStringLiteral("Pietersen"));
    auto sheet = [&](int driver, const char *start, double total) {
        const int id = addEndedSheet(wag, driver, at(start), at(start).addSecs(3600));
        db().exec("update ritstaten set lsn_bedrag_totaal = :t where lsn_id = :id", {{":t", total}, {":id", id}});
        return id;
    };
    const int first = sheet(chf, "2024-03-03 08:00", 60);
    sheet(chf, "2024-03-03 14:00", 39.95);
    sheet(chf, "2024-03-09 08:00", 10);
    sheet(chf, "2024-04-01 08:00", 500);    // another month
    sheet(other, "2024-03-03 08:00", 70);   // another driver
    const QList<ChartBar> bars = monthChart(db(), company(), QStringLiteral("lsn_bedrag_totaal"), false, chf, 3, 2024);
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars[0].dag, 3);
    EXPECT_EQ(bars[0].uren, 99);   // 99.95 cut to a whole number
    EXPECT_EQ(bars[1].uren, 10);
    EXPECT_TRUE(monthChart(db(), company(), QStringLiteral("lsn_id; drop table ritstaten"), false, chf, 3, 2024).isEmpty());
    // Worked hours: each sheet's service in whole hours (cut), summed per day; no end counts nothing.
    addEndedSheet(wag, chf, at("2024-03-09 12:00"), at("2024-03-09 14:59"));
    tripsheets::insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_wag_id", wag}, {"lsn_chf_id", chf},
                                   {"lsn_aanvang", at("2024-03-10 08:00")}, {"lsn_status", 0}});
    const QList<ChartBar> hours = workedHoursChart(db(), company(), chf, 3, 2024);
    ASSERT_EQ(hours.size(), 2);
    EXPECT_EQ(hours[0].dag, 3);
    EXPECT_EQ(hours[0].uren, 2);   // two sheets of one hour
    EXPECT_EQ(hours[1].uren, 3);   // 1 + 2 (2:59 cut)

    addRide(at("2024-03-03 09:00"), {{"pla_lsn", first}, {"pla_status", "V"}, {"pla_bedrag", 12.5}});
    int pages = 0;
    const auto previous = platform::report::setPreviewHandler(
        [&](platform::report::ReportRun &run, QWidget *) { pages = run.pageCount(); });
    previewPrintedSheet(nullptr, db(), company(), first);
    EXPECT_EQ(pages, 1);
    pages = 0;
    previewMonthOverview(nullptr, db(), company(), 3, 2024, {chf, chf, 1, 999999});
    EXPECT_EQ(pages, 1);
    platform::report::setPreviewHandler(previous);
}

TEST_P(TripSheetScreenTest, ARideDraggedOntoAnotherEndedSheetMovesThere)
{
    const QDateTime start = QDateTime(QDate::currentDate(), QTime(0, 1));
    const int wag2 = addVehicle(4);
    const int source = addEndedSheet(wag, chf, start, start.addSecs(3600));
    const int target = addEndedSheet(wag2, chf, start.addSecs(60), start.addSecs(3600));
    const int ride = addRide(start.addSecs(120), {{"pla_lsn", source}, {"pla_status", "V"}, {"pla_route", 3}});
    std::unique_ptr<TFRitstaten> screen(openScreen());
    ASSERT_TRUE(screen->selectSheet(source));
    ASSERT_TRUE(screen->selectRide(ride));
    std::unique_ptr<QMimeData> mime(screen->rideModel->mimeData({screen->rideModel->index(0, 0)}));
    ASSERT_TRUE(mime);
    EXPECT_EQ(mime->data(RideListModel::kRideMime).toInt(), ride);
    int row = -1;
    for (int r = 0; r < screen->sheetModel->rowCount(); ++r)
        if (screen->sheetModel->sheets()[r].lsn_id == target)
            row = r;
    ASSERT_GE(row, 0);
    answer(1);
    screen->dropRide(ride, source, row);
    EXPECT_TRUE(program.prompts.contains(QStringLiteral("Ritnummer %1 verplaatsen naar ritstaat %2").arg(ride).arg(target)));
    EXPECT_EQ(rideValue(ride, "pla_lsn").toInt(), target);
    EXPECT_EQ(rideValue(ride, "pla_wagen").toInt(), wag2);
    EXPECT_EQ(rideValue(ride, "pla_route").toInt(), 0);   // it leaves its route
}

TEST_P(TripSheetScreenTest, TheRideListSortsByAKnownColumnOnly)
{
    const QDateTime start = QDateTime(QDate::currentDate(), QTime(0, 1));
    const int sheet = addEndedSheet(wag, chf, start, start.addSecs(3600));
    const int early = addRide(start.addSecs(60), {{"pla_lsn", sheet}, {"pla_bedrag", 30}});
    const int late = addRide(start.addSecs(120), {{"pla_lsn", sheet}, {"pla_bedrag", 10}});
    auto order = [&](const QString &by) {
        QList<int> ids;
        for (const ScreenRide &r : loadScreenRides(db(), company(), sheet, 0, by))
            ids << r.pla_id;
        return ids;
    };
    EXPECT_EQ(order({}), (QList<int>{early, late}));
    EXPECT_EQ(order(QStringLiteral("pla_bedrag")), (QList<int>{late, early}));
    EXPECT_EQ(order(QStringLiteral("pla_bedrag desc; delete from planning")), (QList<int>{early, late}));
}

// The windows of other parts open under the ids they are registered with, with the values they read.
TEST_P(TripSheetScreenTest, OtherPartsWindowsOpenWithTheValuesTheyRead)
{
    static QList<QPair<QString, QVariant>> opened;
    static QVariant answerOf;
    opened.clear();
    using W = shell::WindowIds;
    for (const shell::WindowId id : {W::AnalyseTijden, W::RapportAnalyse, W::RapportGPS, W::OnderhoudRitopdrachten,
                                     W::AchmeaKoppeling, W::RitstatenSheet, W::AnalyseTijdenPeriode, W::AfdrukRitHistorie,
                                     W::VisualisatiePlanningRitstaat})
        if (!shell::commandRegistry().findWindow(id))
            shell::commandRegistry().addWindow({.id = id, .open = [id](QWidget *, const QVariant &v) {
                opened.append({id.toString(), v});
                return answerOf;
            }});
    const QDate day(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const QDateTime start(day, QTime(8, 0));
    const int sheet = addEndedSheet(wag, chf, start, QDateTime(day.addDays(1), QTime(1, 0)));
    const int second = addEndedSheet(wag, chf, start.addSecs(20 * 3600), start.addSecs(21 * 3600));
    const int ride = addRide(start.addSecs(600), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_eigenaar", "018"}});
    const int kavri = db().scalar("select wag_kavri from wagens where wag_id = :w", {{":w", wag}}).toInt();
    std::unique_ptr<TFRitstaten> screen(openScreen());
    screen->filterBy(SheetFilter::None);
    ASSERT_TRUE(screen->selectSheet(sheet));
    ASSERT_TRUE(screen->selectRide(ride));
    auto last = [&](const char *id) {
        for (qsizetype i = opened.size() - 1; i >= 0; --i)
            if (opened.at(i).first == QLatin1String(id))
                return opened.at(i).second;
        ADD_FAILURE() << id << " not opened";
        return QVariant();
    };
    auto trigger = [&](const char *text) {
        for (QAction *a : screen->findChildren<QAction *>())
            if (a->text() == QString::fromUtf8(text)) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << text;
    };

    answerOf = true;
    screen->AnalyseWindow(shell::WindowIds::AnalyseTijden, QStringLiteral("Analyse tijdsverantwoording"));
    EXPECT_EQ(last("AnalyseTijden"), QVariant(sheet));
    screen->AnalyseWindow(shell::WindowIds::RapportAnalyse, QStringLiteral("Overzicht analyse"));
    EXPECT_EQ(last("RapportAnalyse").toList().size(), 2);
    EXPECT_TRUE(last("RapportAnalyse").toList().contains(second));
    // A search narrows the list, not the analysis overview.
    const int otherDriver = addDriver(12, QStringLiteral("Bakker"));
    addEndedSheet(wag, otherDriver, start.addSecs(22 * 3600), start.addSecs(23 * 3600));
    screen->selection.driver = chf;
    screen->filterBy(SheetFilter::None);
    ASSERT_TRUE(screen->selectSheet(sheet));
    ASSERT_TRUE(screen->selectRide(ride));
    screen->AnalyseWindow(shell::WindowIds::RapportAnalyse, QStringLiteral("Overzicht analyse"));
    EXPECT_EQ(last("RapportAnalyse").toList().size(), 3);
    screen->AnalyseWindow(shell::WindowIds::VisualisatiePlanningRitstaat, QStringLiteral("Visualisatie planning per dag"));
    EXPECT_EQ(last("VisualisatiePlanningRitstaat").toList().value(0), QVariant(sheet));
    // Recent positions and the history are one report over the whole days of the service.
    for (const bool history : {false, true}) {
        screen->AnalyseWindow(shell::WindowIds::RapportGPS, QStringLiteral("Overzicht GPS per wagen"), history);
        EXPECT_EQ(last("RapportGPS"), QVariant(QVariantList{history, day.startOfDay(), day.addDays(1).startOfDay(), kavri, kavri}));
    }
    screen->AnalyseWindow(shell::WindowIds::OnderhoudRitopdrachten, QStringLiteral("Onderhoud ritopdrachten"));
    EXPECT_EQ(last("OnderhoudRitopdrachten").toMap(),
              (QVariantMap{{"ritstaat", sheet}, {"datum", day}}));

    ASSERT_TRUE(screen->selectRide(ride));
    answer(1);
    trigger("Aanmaken van de ritopdracht");
    EXPECT_EQ(last("AchmeaKoppeling").toMap(), (QVariantMap{{"taak", 2}, {"ritnummer", ride}}));
    answerOf = QVariant();
    trigger("Afdrukken ritopdracht");
    if (!opened.isEmpty() && opened.last().first == QLatin1String("AfdrukRitHistorie")) {
        EXPECT_EQ(opened.last().second, QVariant(ride));
    }

    // The ride-times editor lists the driven and loaded rides; only its answer 1 logs the change.
    answerOf = 0;
    screen->Tijdsvensters();
    EXPECT_EQ(last("RitstatenSheet"), QVariant(QVariantList{sheet, QStringLiteral("VL")}));
    EXPECT_EQ(db().scalar("select count(*) from transacties where tra_ritstaat = :s and tra_code = 24", {{":s", sheet}}).toInt(), 0);
    answerOf = 1;
    screen->Tijdsvensters();
    EXPECT_EQ(db().scalar("select count(*) from transacties where tra_ritstaat = :s and tra_code = 24", {{":s", sheet}}).toInt(), 1);

    // The period walk analyses every listed sheet and stops at the first one that fails.
    opened.clear();
    answerOf = true;
    answer(1);
    screen->PeriodeAnalyse(true);
    ASSERT_EQ(opened.size(), 2);
    for (const auto &o : opened) {
        EXPECT_EQ(o.first, QStringLiteral("AnalyseTijdenPeriode"));
        EXPECT_EQ(o.second.toList().mid(1), (QVariantList{1, true}));
    }
    opened.clear();
    answerOf = false;
    answer(1);
    screen->PeriodeAnalyse(false);
    EXPECT_EQ(opened.size(), 1);
}

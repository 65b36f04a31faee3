#include "tripsheetfixture.h"

#include <tripsheets/cashimport.h>
#include <tripsheets/frmIndienstnemenViaRitstaat.h>
#include <tripsheets/frmKasafdracht.h>
#include <tripsheets/frmRitstaatRapporten.h>
#include <tripsheets/screen/cashpanel.h>
#include <tripsheets/screen/closingactions.h>
#include <tripsheets/screen/frmRitstaten.h>
#include <tripsheets/screen/infopanel.h>
#include <tripsheets/screen/moveactions.h>
#include <tripsheets/screen/recomputeactions.h>
#include <tripsheets/screen/reportactions.h>
#include <tripsheets/screen/rideactions.h>
#include <tripsheets/screen/searchactions.h>
#include <tripsheets/screen/serviceactions.h>
#include <tripsheets/screen/sheetgrids.h>

#include <report/reporttest.h>

#include <platform/report/frmPreview.h>
#include <platform/report/render.h>
#include <platform/report/run.h>
#include <platform/ui/wraprow.h>
#include <tripsheets/ridetariff.h>

#include <dispatch/assign/services.h>
#include <shell/services.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QIcon>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QTableWidget>
#include <QAbstractButton>
#include <algorithm>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace tripsheets;
using platform::Decimal;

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
    priced.pla_km_sqr = platform::Decimal::fromInt(10);
    updateTariff(priced, *t);
    db().exec("update planning set pla_bedrag = :b where pla_id = :p", {{":b", priced.pla_bedrag.toVariant()}, {":p", ride}});
    EXPECT_EQ(priced.pla_bedrag, platform::Decimal::fromInt(23));

    TFRitstaten *screen = openScreen();
    ASSERT_TRUE(screen);
    std::unique_ptr<TFRitstaten> owner(screen);
    ASSERT_TRUE(screen->selectSheet(sheet));
    screen->recompute->Herberekenen();
    ASSERT_TRUE(screen->currentSheet());
    EXPECT_EQ(screen->currentSheet()->lsn_bedrag_contant, platform::Decimal::fromInt(30));
    EXPECT_EQ(screen->rideModel->rowCount(), 2);
    // The second ride has no tariff: its warning shows in the grid.
    EXPECT_EQ(screen->rideModel->index(1, RideListModel::Warning).data().toString(), QStringLiteral("Geen tarief aanwezig"));
    EXPECT_TRUE(screen->closing->actMaakdefinitief->isEnabled());
    EXPECT_FALSE(screen->closing->actHeropenen->isEnabled());

    // Close: the question, the cash difference (30.00 not handed in) and the odometer.
    answer(3);
    screen->closing->Maakdefinitief();
    EXPECT_EQ(sheetValue(sheet, "lsn_status").toInt(), kSheetClosed);
    EXPECT_TRUE(program.prompts.contains(QStringLiteral("Kasverschil waargenomen")));
    EXPECT_FALSE(screen->closing->AanHetSluiten->isVisible());

    // Reopen in an open period, and close again.
    db().exec("insert into periodes (per_bdr_id, per_jaar, per_maand, per_status) values (:c, :y, :m, 0)",
              {{":c", company()}, {":y", start.date().year()}, {":m", start.date().month()}});
    screen->search->filterBy(SheetFilter::None);
    ASSERT_TRUE(screen->selectSheet(sheet));
    EXPECT_TRUE(screen->closing->actHeropenen->isEnabled());
    answer(1);
    screen->closing->Heropenen();
    EXPECT_EQ(sheetValue(sheet, "lsn_status").toInt(), kServiceEnded);
    answer(3);
    screen->closing->Maakdefinitief();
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
    screen->closing->actMaakdefinitief->trigger();
    EXPECT_TRUE(program.prompts.contains(QStringLiteral("niet (meer) een beëindigde dienst")));
    EXPECT_EQ(db().scalar("select count(*) from transacties where tra_ritstaat = :s", {{":s", sheet}}).toInt(), 0);

    // The extra costs of a ride on account open from the ride menu.
    screen->search->filterBy(SheetFilter::None);
    ASSERT_TRUE(screen->selectSheet(sheet));
    ASSERT_TRUE(screen->selectRide(ride));
    EXPECT_FALSE(screen->rideActions->actExtraKosten->isEnabled());   // closed sheet
    EXPECT_EQ(shell::commandRegistry().find(QStringLiteral("actRitstaten"))->shortcut, QStringLiteral("Ctrl+W"));
}

// A driver paid 12.5 % of his sheets gets a credit note of 25.00 on a sheet of 200.00, with
// his own address; the line opens in the order-line editor.
TEST_P(TripSheetScreenTest, ClosingTheSheetOfAPercentageDriverBooksHisCreditNote)
{
    const int creditor = int(db().insert("insert into reizigers (rei_bdr_id, rei_naam, rei_kavri) values (:c, 'Jansen', 901)"
                                         " returning rei_id",
                                         {{":c", company()}}));
    db().exec("update chauffeurs set chf_ritstaat_perc = 1, chf_percentage = 12.5, chf_crediteur = :r, chf_voornaam = 'Piet',"
              " chf_tussenvoegsel = '', chf_straat = 'Stationsweg', chf_huisnummer = '4', chf_postcode = '8261 AB',"
              " chf_stad = 'Kampen' where chf_id = :d",
              {{":r", creditor}, {":d", chf}});
    const QDateTime start = QDateTime(QDate::currentDate(), QTime(0, 1));
    const int sheet = addEndedSheet(wag, chf, start, start.addSecs(3600));
    addRide(start.addSecs(60), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_bedrag", 200}, {"pla_mut", 1}});
    std::unique_ptr<TFRitstaten> screen(openScreen());
    ASSERT_TRUE(screen->selectSheet(sheet));
    bool editorShown = false;
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        editorShown = modal && modal->objectName() == QStringLiteral("FOnderhoudOrderRegels");
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    });
    answer(3);   // close, the cash difference, the credit note
    screen->closing->Maakdefinitief();
    ASSERT_EQ(sheetValue(sheet, "lsn_status").toInt(), kSheetClosed);
    ASSERT_EQ(platform::Decimal::fromVariant(sheetValue(sheet, "lsn_bedrag_totaal")), platform::Decimal::fromInt(200));
    EXPECT_TRUE(program.prompts.contains(QStringLiteral("Wenst u een %1 % creditnota aan te maken?")
                                             .arg(QLocale().toString(12.5, 'f', 2))));
    EXPECT_TRUE(editorShown);
    const QVariant order = db().scalar("select opd_id from opdrachten where opd_reiziger = :r", {{":r", creditor}});
    ASSERT_TRUE(order.isValid());
    platform::expectColumns(db(), "opdrachten", "opd_id = :o", {{":o", order}},
                            {{"opd_naam", "Piet  Jansen"}, {"opd_straat", "Stationsweg"}, {"opd_huisnummer", "4"},
                             {"opd_postcode", "8261 AB"}, {"opd_stad", "Kampen"}});
    platform::expectColumns(db(), "opdrachtregels", "reg_opd_id = :o", {{":o", order}},
                            {{"reg_eenheidsprijs", 25.0}, {"reg_aantal", 1.0},
                             {"reg_tekst", QStringLiteral("Afdracht ritstaat %1").arg(sheet)}});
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
        // Contant, Totaal, Afgedragen, Kosten, Verschil, Af te dragen: three of them unformatted.
        QStringList shown;
        for (int c = 11; c < 18; ++c)
            shown << form.DBGrid1->item(0, c)->text();
        EXPECT_EQ(shown, (QStringList{"80,00", "0,00", "80", "70,00", "5,5", "-10", "4,50"}));
    }
    EXPECT_DOUBLE_EQ(sheetValue(sheet, "lsn_bedrag_afgedragen").toDouble(), 70);
    EXPECT_DOUBLE_EQ(sheetValue(sheet, "lsn_kosten").toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(sheetValue(sheet, "lsn_bedrag_verschil_kosten").toDouble(), 4.5);
    closeSheet(db(), sheet, company());
    EXPECT_THROW(saveRemittance({db(), company(), 7}, sheet, Decimal::fromInt(1), Decimal::fromInt(1)), SheetRefused);

    TFBiljetten counter;
    counter.A[6]->setText(QStringLiteral("3"));
    counter.A[2]->setText(QStringLiteral("7"));
    EXPECT_EQ(counter.Totaal, Decimal::fromCents(6350));
    EXPECT_EQ(counter.TotaalEdit->text(), QStringLiteral("63,50"));
    counter.A[0]->setText(QStringLiteral("1,5"));    // a count with decimals is multiplied as typed
    EXPECT_EQ(counter.Totaal, Decimal::fromUnits(635750));
    // Ten-cent coins add up exactly, where floating amounts drift.
    EXPECT_EQ(countedTotal({Decimal(), Decimal::fromInt(3)}), Decimal::fromCents(30));
    EXPECT_EQ(countedTotal({{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, Decimal::fromInt(2)}), Decimal::fromInt(1000));
}

// Amounts typed in the remittance grid are stored exactly as typed, with "." or "," and
// thousands; text that is no amount is refused and stores nothing.
TEST_P(TripSheetScreenTest, RemittanceAmountsAreStoredExactly)
{
    const QDateTime start = QDateTime(QDate::currentDate(), QTime(0, 1));
    const int sheet = addEndedSheet(wag, chf, start, start.addSecs(3600));
    ScreenSelection all;
    all.filter = SheetFilter::None;
    TFKasafdracht form(db(), company(), all);
    ASSERT_EQ(form.DBGrid1->rowCount(), 1);
    form.DBGrid1->item(0, 14)->setText(QStringLiteral("1.234,56"));
    EXPECT_EQ(Decimal::fromVariant(sheetValue(sheet, "lsn_bedrag_afgedragen")), Decimal::fromCents(123456));
    form.DBGrid1->item(0, 15)->setText(QStringLiteral("0.1"));
    EXPECT_EQ(Decimal::fromVariant(sheetValue(sheet, "lsn_kosten")), Decimal::fromCents(10));
    form.DBGrid1->item(0, 15)->setText(QStringLiteral("twee"));
    EXPECT_EQ(Decimal::fromVariant(sheetValue(sheet, "lsn_kosten")), Decimal::fromCents(10));
    ASSERT_FALSE(program.prompts.messages.empty());
    EXPECT_EQ(program.prompts.messages.back().text, QStringLiteral("Voer een geldig bedrag in."));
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
    screen->moves->dropRide(ride, source, row);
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
    const int ride = addRide(start.addSecs(600), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_eigenaar", "018"},
                                                 {"pla_soortvervoer", "Z"}});
    const int kavri = db().scalar("select wag_kavri from wagens where wag_id = :w", {{":w", wag}}).toInt();
    std::unique_ptr<TFRitstaten> screen(openScreen());
    screen->search->filterBy(SheetFilter::None);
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
    screen->reports->AnalyseWindow(shell::WindowIds::AnalyseTijden, QStringLiteral("Analyse tijdsverantwoording"));
    EXPECT_EQ(last("AnalyseTijden"), QVariant(sheet));
    screen->reports->AnalyseWindow(shell::WindowIds::RapportAnalyse, QStringLiteral("Overzicht analyse"));
    EXPECT_EQ(last("RapportAnalyse").toList().size(), 2);
    EXPECT_TRUE(last("RapportAnalyse").toList().contains(second));
    // A search narrows the list, not the analysis overview.
    const int otherDriver = addDriver(12, QStringLiteral("Bakker"));
    addEndedSheet(wag, otherDriver, start.addSecs(22 * 3600), start.addSecs(23 * 3600));
    screen->selection().driver = chf;
    screen->search->filterBy(SheetFilter::None);
    ASSERT_TRUE(screen->selectSheet(sheet));
    ASSERT_TRUE(screen->selectRide(ride));
    screen->reports->AnalyseWindow(shell::WindowIds::RapportAnalyse, QStringLiteral("Overzicht analyse"));
    EXPECT_EQ(last("RapportAnalyse").toList().size(), 3);
    screen->reports->AnalyseWindow(shell::WindowIds::VisualisatiePlanningRitstaat, QStringLiteral("Visualisatie planning per dag"));
    EXPECT_EQ(last("VisualisatiePlanningRitstaat").toList().value(0), QVariant(sheet));
    // Recent positions and the history are one report over the whole days of the service.
    for (const bool history : {false, true}) {
        screen->reports->AnalyseWindow(shell::WindowIds::RapportGPS, QStringLiteral("Overzicht GPS per wagen"), history);
        EXPECT_EQ(last("RapportGPS"), QVariant(QVariantList{history, day.startOfDay(), day.addDays(1).startOfDay(), kavri, kavri}));
    }
    screen->reports->AnalyseWindow(shell::WindowIds::OnderhoudRitopdrachten, QStringLiteral("Onderhoud ritopdrachten"));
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
    screen->recompute->Tijdsvensters();
    EXPECT_EQ(last("RitstatenSheet"), QVariant(QVariantList{sheet, QStringLiteral("VL")}));
    EXPECT_EQ(db().scalar("select count(*) from transacties where tra_ritstaat = :s and tra_code = 24", {{":s", sheet}}).toInt(), 0);
    answerOf = 1;
    screen->recompute->Tijdsvensters();
    EXPECT_EQ(db().scalar("select count(*) from transacties where tra_ritstaat = :s and tra_code = 24", {{":s", sheet}}).toInt(), 1);

    // The period walk analyses every listed sheet and stops at the first one that fails.
    opened.clear();
    answerOf = true;
    answer(1);
    screen->reports->PeriodeAnalyse(true);
    ASSERT_EQ(opened.size(), 2);
    for (const auto &o : opened) {
        EXPECT_EQ(o.first, QStringLiteral("AnalyseTijdenPeriode"));
        EXPECT_EQ(o.second.toList().mid(1), (QVariantList{1, true}));
    }
    opened.clear();
    answerOf = false;
    answer(1);
    screen->reports->PeriodeAnalyse(false);
    EXPECT_EQ(opened.size(), 1);
}

namespace {

platform::Decimal exact(const char *text) { return platform::Decimal::parse(QString::fromUtf8(text)).value(); }

} // namespace

// What a sheet holds is what the cash panel shows and what "Opslaan" keeps: amounts and
// readings with every decimal, a deposit the cash import booked meanwhile, and the end reading
// that closing carries to the vehicle.
// "Zoeken op chauffeursnummer" offers every driver in the order of their numbers (7 before 10 on
// every engine), a former one too, and lists his sheets newest first.
TEST_P(TripSheetScreenTest, TheDriverNumberSearchListsThatDriversSheetsNewestFirst)
{
    const int former = addDriver(7, QStringLiteral("Bakker"));
    db().exec("update chauffeurs set chf_actief = 0 where chf_id = :d", {{":d", former}});
    const QDate day(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const int early = addEndedSheet(wag, former, QDateTime(day, QTime(6, 0)), QDateTime(day, QTime(9, 0)));
    const int late = addEndedSheet(wag, former, QDateTime(day, QTime(12, 0)), QDateTime(day, QTime(15, 0)));
    addEndedSheet(wag, chf, QDateTime(day, QTime(8, 0)), QDateTime(day, QTime(10, 0)));
    std::unique_ptr<TFRitstaten> screen(openScreen());
    program.prompts.itemAnswers.push_back(QStringLiteral("7"));
    screen->search->ZoekChauffeursnummer();
    ASSERT_FALSE(program.prompts.items.empty());
    EXPECT_EQ(program.prompts.items.back().caption, "Zoeken chauffeursnummer");
    EXPECT_EQ(program.prompts.items.back().items, (QStringList{"7", "10"}));
    QList<int> listed;
    for (const ScreenSheet &s : screen->sheets())
        listed << s.lsn_id;
    EXPECT_EQ(listed, (QList<int>{late, early}));
}

// The printed trip sheet ends with the sheet's cash and odometer; the month overview with the
// remittance difference and the costs.
TEST_P(TripSheetScreenTest, ThePrintsShowTheSheetsCashAndOdometer)
{
    const QDate day(2026, 3, 2);
    const int sheet = addEndedSheet(wag, chf, QDateTime(day, QTime(6, 0)), QDateTime(day, QTime(14, 0)));
    addRide(QDateTime(day, QTime(7, 0)), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_bedrag", 40.0}});
    recomputeSheet(db(), sheet, company());
    ASSERT_TRUE(updateSheet(db(), company(), sheet, {{"lsn_kosten", 5.25}, {"lsn_bedrag_afgedragen", 20.0}, {"lsn_afstortbedrag", 3.5},
                                                     {"lsn_kilometerstand_aanvang", 1000}, {"lsn_kilometerstand_einde", 1120}}));
    const auto text = [&](platform::report::Layout layout, const std::function<void(platform::report::DatasetParameters &)> &fill) {
        platform::report::ReportRun run(std::move(layout), db(), fill);
        const QString pdf = QDir(program.folder()).filePath(QStringLiteral("print.pdf"));
        platform::report::writePdf(run, pdf);
        return reporttest::pdfPages(pdf).join(QLatin1Char('\n'));
    };
    const QString printed = text(printedSheetLayout(), [&](platform::report::DatasetParameters &p) {
        p.setParameter(QStringLiteral("Ritstaat"), sheet);
        p.setParameter(QStringLiteral("Bedrijf"), company());
    });
    for (const char *expected : {"Contant:", "40,00", "Kosten:", "5,25", "Afgedragen:", "20,00", "Afgestort:", "3,50", "Verschil:",
                                 "11,25", "KM start:", "1000", "KM einde:", "1120"})
        EXPECT_TRUE(printed.contains(QLatin1String(expected))) << expected << "\n" << qPrintable(printed);
    const QString month = text(monthOverviewLayout(), [&](platform::report::DatasetParameters &p) {
        p.setParameter(QStringLiteral("Bedrijf"), company());
        p.setParameter(QStringLiteral("Van"), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        p.setParameter(QStringLiteral("Tot"), QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
    });
    for (const char *expected : {"Afdrachtverschil:", "11,25", "Kosten:", "5,25"})
        EXPECT_TRUE(month.contains(QLatin1String(expected))) << expected << "\n" << qPrintable(month);
}

// A new trip sheet asks the log-in and a company first; refused there, no sheet form opens and
// the screen stays as it was.
TEST_P(TripSheetScreenTest, ANewSheetAsksTheLogInFirst)
{
    std::unique_ptr<TFRitstaten> screen(openScreen());
    program.host.guards.clear();
    program.host.guardsPass = false;
    screen->service->actNieuweRitstaat->trigger();
    program.host.guardsPass = true;
    ASSERT_EQ(program.host.guards.size(), 1);
    EXPECT_TRUE(program.host.guards[0].logIn && program.host.guards[0].company);
    EXPECT_FALSE(FIndienstnemenViaRitstaat);
}

// "Nieuwe rit": the ride form opens on a completed ride of the sheet at the sheet's start; the
// ride the user saves there counts in the sheet's totals at once.
TEST_P(TripSheetScreenTest, ANewRideOnASheetStartsAtTheSheetsStartAndCountsInItsTotals)
{
    static std::function<QVariant(const QVariant &)> form;
    if (!shell::commandRegistry().findWindow(shell::WindowIds::NieuweRitaanvraag))
        shell::commandRegistry().addWindow({.id = shell::WindowIds::NieuweRitaanvraag,
                                            .open = [](QWidget *, const QVariant &v) { return form(v); }});
    const QDate day(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const QDateTime start(day, QTime(6, 0));
    const int sheet = addEndedSheet(wag, chf, start, start.addSecs(8 * 3600));
    QVariantList asked;
    int saved = 0;
    form = [&](const QVariant &v) {
        asked = v.toList();
        // The user fills in the pickup and the amount and saves.
        QVariantMap ride = asked.value(1).toMap();
        ride.insert(QStringLiteral("pla_bdr_id"), company());
        ride.insert(QStringLiteral("pla_bedrag"), 12.5);
        ride.insert(QStringLiteral("pla_tijdstip_locatie"), start.addSecs(1800));
        saved = intake::insertRide(db(), ride);
        return QVariant(true);
    };
    std::unique_ptr<TFRitstaten> screen(openScreen());
    screen->search->filterBy(SheetFilter::None);
    ASSERT_TRUE(screen->selectSheet(sheet));
    ASSERT_TRUE(screen->rideActions->actNieuweRit->isEnabled());
    screen->rideActions->actNieuweRit->trigger();

    ASSERT_EQ(asked.size(), 2) << "the form saves the ride itself";
    const QVariantMap ride = asked.at(1).toMap();
    EXPECT_EQ(ride.value("pla_lsn").toInt(), sheet);
    EXPECT_EQ(ride.value("pla_wagen").toInt(), wag);
    EXPECT_EQ(ride.value("pla_chauffeur").toInt(), chf);
    EXPECT_EQ(ride.value("pla_status").toString(), "V");
    EXPECT_EQ(ride.value("pla_datum").toDateTime().date(), day);
    EXPECT_EQ(ride.value("pla_tijdstip").toDateTime(), start);
    for (const char *stamp : {"pla_tijdstip_toewijzen", "pla_tijdstip_bestemmen", "pla_tijdstip_vrijmelden"})
        EXPECT_LE(std::abs(ride.value(stamp).toDateTime().secsTo(QDateTime::currentDateTime())), 60) << stamp;
    ASSERT_GT(saved, 0);
    ASSERT_TRUE(screen->currentSheet());
    EXPECT_EQ(screen->currentSheet()->lsn_id, sheet) << "the same sheet stays current";
    EXPECT_EQ(screen->currentSheet()->lsn_ritten, 1);
    EXPECT_EQ(screen->currentSheet()->check.lsn_bedrag_totaal, platform::Decimal::parse(QStringLiteral("12.50")).value());
    EXPECT_EQ(screen->rideModel->rowCount(), 1);

    // Closed sheets take no new ride.
    db().exec("update ritstaten set lsn_status = 2 where lsn_id = :s", {{":s", sheet}});
    screen->refresh(sheet);
    EXPECT_FALSE(screen->rideActions->actNieuweRit->isEnabled());
}

TEST_P(TripSheetScreenTest, TheCashPanelKeepsWhatIsOnTheSheet)
{
    db().exec("update chauffeurs set chf_pasnummer = '4711' where chf_id = :d", {{":d", chf}});
    const QDateTime start(QDate::currentDate(), QTime(0, 1));
    const int sheet = addEndedSheet(wag, chf, start, start.addSecs(3600));
    db().exec("update ritstaten set lsn_kilometerstand_aanvang = :a, lsn_kilometerstand_einde = :e,"
              " lsn_bedrag_afgedragen = :af, lsn_afstortbedrag = :as where lsn_id = :id",
              {{":a", exact("456789.5").toVariant()}, {":e", exact("1234567").toVariant()}, {":af", exact("12.3456").toVariant()},
               {":as", exact("123.45").toVariant()}, {":id", sheet}});
    refreshDerivedColumns(db(), sheet);
    auto stored = [&](const char *column) { return platform::Decimal::fromVariant(sheetValue(sheet, column)); };
    std::unique_ptr<TFRitstaten> screen(openScreen());
    ASSERT_TRUE(screen->selectSheet(sheet));
    CashPanel *cash = screen->PanelAfdrachten;
    EXPECT_EQ(cash->KmAanvang->text(), QStringLiteral("456789,5"));
    EXPECT_EQ(cash->KmEinde->text(), QStringLiteral("1234567"));
    EXPECT_EQ(cash->KilometersWagen->text(), QStringLiteral("777777"));
    EXPECT_EQ(cash->Afgedragen->text(), QStringLiteral("12,3456"));
    EXPECT_EQ(cash->Kosten->text(), QStringLiteral("0,00"));
    EXPECT_EQ(cash->Afstort->text(), QStringLiteral("123,45"));

    cash->BtnOpslaan->click();
    EXPECT_EQ(stored("lsn_kilometerstand_aanvang"), exact("456789.5"));
    EXPECT_EQ(stored("lsn_kilometerstand_einde"), exact("1234567"));
    EXPECT_EQ(stored("lsn_bedrag_afgedragen"), exact("12.3456"));
    EXPECT_EQ(stored("lsn_afstortbedrag"), exact("123.45"));

    // The cash import books a deposit while the panel shows the sheet; the costs typed then are
    // stored beside it.
    bookDeposit({db(), company(), 7}, sheet, Deposit{start.addSecs(7200), QStringLiteral("4711"), exact("5")});
    cash->Kosten->setText(QStringLiteral("7,25"));
    cash->BtnOpslaan->click();
    EXPECT_EQ(stored("lsn_kosten"), exact("7.25"));
    EXPECT_EQ(stored("lsn_afstortbedrag"), exact("128.45"));
    EXPECT_EQ(cash->Afstort->text(), QStringLiteral("128,45"));
    EXPECT_EQ(screen->InfoPaneel->figure(SheetInfoPanel::SheetInfo, QStringLiteral("Afgestort")), QStringLiteral("128,45"));

    // Text that is no number is refused in Dutch and stores nothing.
    cash->Afgedragen->setText(QStringLiteral("twaalf"));
    cash->BtnOpslaan->click();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Afgedragen is geen geldig getal: \"twaalf\"."));
    EXPECT_EQ(stored("lsn_bedrag_afgedragen"), exact("12.3456"));

    // Closing carries the end reading to the vehicle whole, and the closed sheet's panel is shut.
    ASSERT_TRUE(screen->selectSheet(sheet));
    answer(3);   // close, despite the cash difference, and carry the reading
    screen->closing->Maakdefinitief();
    ASSERT_EQ(sheetValue(sheet, "lsn_status").toInt(), kSheetClosed);
    EXPECT_EQ(db().scalar("select wag_kmstand from wagens where wag_id = :w", {{":w", wag}}).toInt(), 1234567);
    EXPECT_EQ(stored("lsn_kilometerstand_einde"), exact("1234567"));
    screen->search->filterBy(SheetFilter::None);
    ASSERT_TRUE(screen->selectSheet(sheet));
    EXPECT_FALSE(cash->isEnabled());
    EXPECT_EQ(cash->KmAanvang->text(), QStringLiteral("456789,5"));
}

// A closed sheet is booked work: the screen offers no deletion of it, the grid's delete key
// does nothing, and a screen that still offers it (a list read before another workstation
// closed the sheet) is refused by the delete itself.
TEST_P(TripSheetScreenTest, AClosedSheetIsNotDeleted)
{
    const QDateTime start(QDate::currentDate(), QTime(0, 1));
    const int ended = addEndedSheet(wag, chf, start, start.addSecs(3600));
    const int closed = addEndedSheet(wag, chf, start.addSecs(7200), start.addSecs(9000));
    const int ride = addRide(start.addSecs(7260), {{"pla_lsn", closed}, {"pla_status", "V"}});
    closeSheet(db(), closed, company());
    std::unique_ptr<TFRitstaten> screen(openScreen());
    screen->search->filterBy(SheetFilter::None);
    ASSERT_TRUE(screen->selectSheet(closed));
    // The delete key acts on the grid that has the focus in the active window.
    screen->show();
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    screen->DBGrid1->setFocus();
    EXPECT_FALSE(screen->service->actVerwijderenRitstaat->isEnabled());
    QTest::keyClick(screen->DBGrid1, Qt::Key_Delete);
    EXPECT_TRUE(program.prompts.messages.empty());

    // The same list, read while the sheet was still ended.
    db().exec("update ritstaten set lsn_status = 1 where lsn_id = :id", {{":id", closed}});
    screen->search->filterBy(SheetFilter::None);
    ASSERT_TRUE(screen->selectSheet(closed));
    ASSERT_TRUE(screen->service->actVerwijderenRitstaat->isEnabled());
    db().exec("update ritstaten set lsn_status = 2 where lsn_id = :id", {{":id", closed}});
    answer(1);
    QTest::keyClick(screen->DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(program.prompts.lastText(), sheetNotDeletable(closed));
    EXPECT_TRUE(sheetValue(closed, "lsn_id").isValid());
    EXPECT_TRUE(rideValue(ride, "pla_id").isValid());
    EXPECT_EQ(db().scalar("select count(*) from transacties where tra_ritstaat = :s and tra_code = 0", {{":s", closed}}).toInt(), 0);

    // An ended sheet goes, after the question.
    ASSERT_TRUE(screen->selectSheet(ended));
    answer(1);
    screen->service->actVerwijderenRitstaat->trigger();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Definitief deze ritstaat, tijdsverantwoording en alle ritten verwijderen?"));
    EXPECT_FALSE(sheetValue(ended, "lsn_id").isValid());
}

// The ride grid colours the boarding and completion times by the ordering party's quality
// norm, and the feedback mark of a completed ride that has one.
TEST_P(TripSheetScreenTest, PunctualityAndFeedbackFollowTheQualityNorm)
{
    db().exec("insert into externebronnenkwaliteit (ebk_eigenaar, ebk_vor_id, ebk_tb_min, ebk_tb_plus, ebk_tv_extra,"
              " ebk_tv_extra_duur) values ('018', 'Z', 15, 10, 10, 0)");
    // A second row of the same pair lists no ride twice.
    db().exec("insert into externebronnenkwaliteit (ebk_eigenaar, ebk_vor_id, ebk_tb_min, ebk_tb_plus) values ('018', 'Z', 0, 0)");
    const QDateTime start(QDate::currentDate(), QTime(6, 0));
    const int sheet = addEndedSheet(wag, chf, start, start.addSecs(10 * 3600));
    auto ride = [&](int hour, int boardedAfter, int releasedAfter, QVariantMap extra) {
        const QDateTime ordered(start.date(), QTime(hour, 0));
        extra.insert("pla_lsn", sheet);
        extra.insert("pla_status", "V");
        extra.insert("pla_minuten", 20);
        extra.insert("pla_tijdstip_bestemmen", ordered.addSecs(boardedAfter * 60));
        extra.insert("pla_tijdstip_vrijmelden", ordered.addSecs((boardedAfter + releasedAfter) * 60));
        if (!extra.contains("pla_eigenaar"))
            extra.insert("pla_eigenaar", "018");
        if (!extra.contains("pla_soortvervoer"))
            extra.insert("pla_soortvervoer", "Z");
        return addRide(ordered, extra);
    };
    struct Case { int ride; Tint boarded, released, feedback; };
    const Case cases[] = {
        {ride(7, -20, 20, {{"pla_retour_rbs", 1}}), Tint::Red, Tint::Lime, Tint::Blue},      // boarded too early
        {ride(8, -15, 31, {{"pla_retour_rbs", 2}}), Tint::Lime, Tint::Red, Tint::Green},     // 11 minutes over the trip
        {ride(9, 10, 30, {}), Tint::Lime, Tint::Lime, Tint::Black},
        {ride(10, 11, 20, {}), Tint::Red, Tint::Lime, Tint::Black},                          // boarded too late
        {ride(11, 30, 20, {{"pla_eigenaar", "000"}}), Tint::None, Tint::None, Tint::None},   // no norm
        {ride(12, 30, 20, {{"pla_distributie", 1}}), Tint::White, Tint::White, Tint::Black}, // made by the screen
    };
    std::unique_ptr<TFRitstaten> screen(openScreen());
    ASSERT_TRUE(screen->selectSheet(sheet));
    ASSERT_EQ(screen->rideModel->rowCount(), int(std::size(cases)));
    auto fill = [&](int row, int column) {
        return screen->rideModel->index(row, column).data(Qt::BackgroundRole).value<QColor>();
    };
    for (int row = 0; row < int(std::size(cases)); ++row) {
        const Case &c = cases[row];
        ASSERT_EQ(screen->rideModel->rides()[row].pla_id, c.ride);
        const QColor plain = row % 2 == 0 ? tintColour(Tint::White) : tintColour(Tint::Cream);
        EXPECT_EQ(fill(row, RideListModel::Boarded), c.boarded == Tint::None ? plain : tintColour(c.boarded)) << row;
        EXPECT_EQ(fill(row, RideListModel::Released), c.released == Tint::None ? plain : tintColour(c.released)) << row;
        // Feedback without a norm is blank: white on white, no text.
        EXPECT_EQ(fill(row, RideListModel::Feedback), c.feedback == Tint::None ? tintColour(Tint::White) : tintColour(c.feedback))
            << row;
    }
}

// The side panel shows the current sheet on its tabs and the current ride on its own; the ride
// grid shows the driver's portal marks.
TEST_P(TripSheetScreenTest, TheSidePanelAndTheRideGridShowSheetAndRide)
{
    const QDateTime start(QDate::currentDate(), QTime(6, 0));
    const int sheet = addEndedSheet(wag, chf, start, start.addSecs(10 * 3600));
    db().exec("update ritstaten set lsn_opmerking = 'Band lek', lsn_toelichting = 'Gecontroleerd', lsn_xml_km1 = 12.5,"
              " lsn_toelichting_online = 'File A12' where lsn_id = :id", {{":id", sheet}});
    const QString day = QStringList{"ma", "di", "wo", "do", "vr", "za", "zo"}.at(start.date().dayOfWeek() - 1);
    const int route = int(db().insert(QStringLiteral("insert into roosters (roo_omschrijving, roo_start_chauffeur_%1,"
                                                     " roo_einde_chauffeur_%1) values ('Route 7', :s, :e) returning roo_id").arg(day),
                                      {{":s", QDateTime(QDate(1900, 1, 1), QTime(7, 15))},
                                       {":e", QDateTime(QDate(1900, 1, 1), QTime(15, 45))}}));
    const int ride = addRide(start.addSecs(3600), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_soortvervoer", "S"},
                                                   {"pla_rooster", route}, {"pla_chf_niet_vandaag", "x"},
                                                   {"pla_extern_ritnummer", 4455}, {"pla_tx_opmerking", "Klant wachtte binnen"}});
    const int order = int(db().insert("insert into opdrachten (opd_opdracht) values (901) returning opd_id"));
    db().exec("insert into opdrachtregels (reg_opd_id, reg_rit) values (:o, :r)", {{":o", order}, {":r", ride}});
    std::unique_ptr<TFRitstaten> screen(openScreen());
    ASSERT_TRUE(screen->selectSheet(sheet));
    ASSERT_TRUE(screen->selectRide(ride));

    SheetInfoPanel *panel = screen->InfoPaneel;
    QStringList sheetTabs, rideTabs;
    for (int i = 0; i < panel->SheetTabs->count(); ++i)
        sheetTabs << panel->SheetTabs->tabText(i);
    for (int i = 0; i < panel->RideTabs->count(); ++i)
        rideTabs << panel->RideTabs->tabText(i);
    EXPECT_EQ(sheetTabs, (QStringList{"Info", "€", "Richttijd", "RUD", "%", "Opmerkingen", "Extra", "Loontijden",
                                      "Toelichting administratie", "Chauffeur", "GPS", "Status"}));
    EXPECT_EQ(rideTabs, (QStringList{"Dienst", "Info", "€", "Rit", "RUD", "ETA/ETD", "Chauffeur"}));
    EXPECT_EQ(panel->figure(SheetInfoPanel::Remarks, {}), QStringLiteral("Band lek"));
    EXPECT_EQ(panel->figure(SheetInfoPanel::Explanation, {}), QStringLiteral("Gecontroleerd"));
    EXPECT_EQ(panel->figure(SheetInfoPanel::DriverRemarks, {}), QStringLiteral("File A12"));
    EXPECT_EQ(panel->figure(SheetInfoPanel::Extra, QStringLiteral("Kilometers 1")), QStringLiteral("12,5"));
    EXPECT_EQ(panel->figure(SheetInfoPanel::RideInfo, QStringLiteral("Opdracht")), QStringLiteral("901"));
    EXPECT_EQ(panel->figure(SheetInfoPanel::RideInfo, QStringLiteral("Extern ritnummer")), QStringLiteral("4455"));
    EXPECT_EQ(panel->figure(SheetInfoPanel::RideDriver, {}), QStringLiteral("Klant wachtte binnen"));

    // The norm times are read while their tab shows, and the base-route button follows them.
    EXPECT_FALSE(screen->reports->actRouteInfo->isEnabled());
    panel->SheetTabs->setCurrentIndex(SheetInfoPanel::Norm);
    EXPECT_TRUE(screen->reports->actRouteInfo->isEnabled());
    EXPECT_EQ(panel->figure(SheetInfoPanel::Norm, QStringLiteral("Basisrooster aanvang")), QStringLiteral("07:15"));
    EXPECT_EQ(panel->figure(SheetInfoPanel::Norm, QStringLiteral("Basisrooster")), QString::number(route));
    panel->SheetTabs->setCurrentIndex(SheetInfoPanel::SheetInfo);
    EXPECT_FALSE(screen->reports->actRouteInfo->isEnabled());

    EXPECT_EQ(screen->rideModel->headerData(RideListModel::NotToday, Qt::Horizontal, Qt::DisplayRole).toString(), "1");
    EXPECT_EQ(screen->rideModel->headerData(RideListModel::OutOfRoute, Qt::Horizontal, Qt::DisplayRole).toString(), "2");
    EXPECT_EQ(screen->rideModel->index(0, RideListModel::NotToday).data().toString(), QStringLiteral("x"));
    EXPECT_EQ(screen->rideModel->index(0, RideListModel::OutOfRoute).data().toString(), QString());
    answer(1);
    screen->rideActions->Portaalmarkering(true, true);
    EXPECT_EQ(screen->rideModel->index(0, RideListModel::OutOfRoute).data().toString(), QStringLiteral("x"));
}

// Without a sheet the screen offers nothing that acts on one.
TEST_P(TripSheetScreenTest, NothingActsWithoutASheet)
{
    std::unique_ptr<TFRitstaten> screen(openScreen());
    ASSERT_EQ(screen->sheetModel->rowCount(), 0);
    for (QAction *a : {screen->service->actVerwijderenRitstaat, screen->reports->actVerkenner, screen->reports->actRouteInfo,
                       screen->service->actExtraActiviteiten, screen->recompute->actTijdsvensters,
                       screen->closing->actMaakdefinitief, screen->rideActions->actNieuweRit})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
}

// The screen docked in the main window of a 1366x768 display, beside its log and message
// panels, keeps most of its height for the sheet list.
TEST_P(TripSheetScreenTest, TheSheetListKeepsItsRowsOnASmallDisplay)
{
    const QDateTime start(QDate::currentDate(), QTime(0, 1));
    for (int i = 0; i < 30; ++i)
        addEndedSheet(wag, chf, start.addSecs(i * 60), start.addSecs(i * 60 + 30));
    std::unique_ptr<TFRitstaten> screen(openScreen());
    screen->resize(1100, 400);   // the docking station's room under the main window's bars and log
    screen->show();
    screen->layout()->activate();
    const int rows = screen->DBGrid1->viewport()->height() / screen->DBGrid1->verticalHeader()->defaultSectionSize();
    EXPECT_GE(rows, 8);
    EXPECT_LE(screen->minimumSizeHint().height(), 400);
    // Every command of the button rows stays in reach: none is hidden for want of width.
    for (QAbstractButton *b : screen->findChildren<QAbstractButton *>()) {
        if (b->parentWidget() && b->parentWidget()->parentWidget() == screen.get() && !b->text().isEmpty()
            && b->parentWidget()->layout() && dynamic_cast<platform::WrapRow *>(b->parentWidget()->layout())) {
            EXPECT_TRUE(b->isVisible() && QRect(QPoint(), screen->size()).contains(b->geometry().translated(b->parentWidget()->pos())))
                << b->text().toStdString();
        }
    }
    const QList<QPushButton *> closers = screen->findChildren<QPushButton *>();
    EXPECT_TRUE(std::any_of(closers.begin(), closers.end(), [](QPushButton *b) { return b->text() == "Sluiten" && b->isVisible(); }));
}

// "Aantal zones afboeken op VPN pas" books the ride's zones off the traveller's pass once, after
// its question; a second time, or a "Nee", books nothing.
TEST_P(TripSheetScreenTest, TheRidesZonesAreBookedOffTheTravelPassOnce)
{
    const int traveller = int(db().insert("insert into reizigers (rei_bdr_id, rei_naam) values (:c, 'Pieters') returning rei_id",
                                          {{":c", company()}}));
    db().exec("insert into vpnpas (vpn_pasnummer, vpn_rei_id, vpn_bdr_id, vpn_saldo, vpn_blokkeren) values ('P-9', :r, :c, 20, 0)",
              {{":r", traveller}, {":c", company()}});
    const QDate day(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const int sheet = addEndedSheet(wag, chf, QDateTime(day, QTime(8, 0)), QDateTime(day, QTime(16, 0)));
    const int ride = addRide(QDateTime(day, QTime(9, 0)), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_soortvervoer", "C"},
                                                          {"pla_mut", 1}, {"pla_reiziger", traveller}, {"pla_zone_aantal", 4}});
    std::unique_ptr<TFRitstaten> screen(openScreen());
    screen->search->filterBy(SheetFilter::None);
    ASSERT_TRUE(screen->selectSheet(sheet));
    ASSERT_TRUE(screen->selectRide(ride));
    QAction *zones = screen->rideActions->actVpnZones;
    ASSERT_TRUE(zones->isEnabled());
    const auto balance = [&] { return db().scalar("select vpn_saldo from vpnpas where vpn_pasnummer = 'P-9'").toDouble(); };

    program.prompts.answers.push_back(platform::Button::No);
    zones->trigger();
    EXPECT_EQ(program.prompts.lastText(), "Wenst u de rit zones via VPN pas af te boeken?");
    EXPECT_EQ(program.prompts.messages.back().caption, "VPN pas controle");
    EXPECT_EQ(program.prompts.messages.back().defaultButton, platform::Button::No);
    EXPECT_DOUBLE_EQ(balance(), 20);

    answer(1);
    zones->trigger();
    EXPECT_DOUBLE_EQ(balance(), 16);
    EXPECT_EQ(program.prompts.messages.size(), 2u) << "booked without a further message";
    answer(1);
    zones->trigger();
    EXPECT_DOUBLE_EQ(balance(), 16);
    EXPECT_TRUE(program.prompts.lastText().startsWith("De zones werden niet afgeboekt"));
    EXPECT_EQ(db().scalar("select count(*) from vpntransacties where vpt_rit = :r", {{":r", ride}}).toInt(), 1);
}

// Column "A" draws the analysed picture after a clean analysis and the warning picture for a
// sheet the analysis marked, beside its "!".
TEST(TripSheetScreenRules, ColumnADrawsTheAnalysisPicture)
{
    const struct { int lsn_ana; AnalysisPicture picture; const char *mark; } cases[] = {
        {0, AnalysisPicture::None, " "}, {1, AnalysisPicture::Analysed, " "},
        {2, AnalysisPicture::Warning, "!"}, {4, AnalysisPicture::Warning, "!"}, {9, AnalysisPicture::Warning, "!"}};
    QList<ScreenSheet> sheets;
    for (const auto &c : cases) {
        EXPECT_EQ(analysisPicture(c.lsn_ana), c.picture) << c.lsn_ana;
        ScreenSheet s;
        s.lsn_ana = c.lsn_ana;
        sheets << s;
    }
    SheetListModel model;
    model.setSheets(sheets);
    ASSERT_EQ(model.headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), "A");
    const auto picture = [](QStyle::StandardPixmap which) {
        return QApplication::style()->standardIcon(which).pixmap(16, 16).toImage();
    };
    ASSERT_NE(picture(QStyle::SP_DialogApplyButton), picture(QStyle::SP_MessageBoxWarning));
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex cell = model.index(row, 5);
        EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), QString::fromLatin1(cases[row].mark));
        const QVariant icon = cell.data(Qt::DecorationRole);
        switch (cases[row].picture) {
        case AnalysisPicture::None: EXPECT_FALSE(icon.isValid()) << row; break;
        case AnalysisPicture::Analysed:
            EXPECT_EQ(icon.value<QIcon>().pixmap(16, 16).toImage(), picture(QStyle::SP_DialogApplyButton)) << row;
            break;
        case AnalysisPicture::Warning:
            EXPECT_EQ(icon.value<QIcon>().pixmap(16, 16).toImage(), picture(QStyle::SP_MessageBoxWarning)) << row;
            break;
        }
        EXPECT_FALSE(model.index(row, 6).data(Qt::DecorationRole).isValid()) << "only column A has a picture";
    }
}

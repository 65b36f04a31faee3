// The ride administration's windows as a user meets them: reached by their commands, their
// questions and refusals, and their bulk actions with the progress bar.
#include "rideadmin_support.h"

#include <rideadmin/frmBasisReizigers.h>
#include <rideadmin/frmHistorieritten.h>
#include <rideadmin/frmImporterenLuchthavenritten.h>
#include <rideadmin/frmNoteerritten.h>
#include <rideadmin/frmOnderbrekingen.h>
#include <rideadmin/frmOnderhoudRitten.h>
#include <rideadmin/frmRittenVerwijderen.h>

#include <shell/services.h>

#include <platform/ui/datebox.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QAction>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

using namespace rideadmin;

namespace {

class RideAdminFormsTest : public test::RideAdminTest {};

TEST_P(RideAdminFormsTest, TheMenuCommandsAndWindowsAreRegistered)
{
    const shell::CommandRegistry &r = shell::commandRegistry();
    for (const char *name : {"actNoteerritten", "actHistorie", "actVerzamelen", "actImportLuchthavenRitten"}) {
        const shell::Command *c = r.find(QLatin1String(name));
        ASSERT_TRUE(c) << name;
    }
    for (const shell::WindowId id : {shell::WindowIds::Onderbrekingen, shell::WindowIds::Overleden,
                                     shell::WindowIds::RittenVerwijderen, shell::WindowIds::SelecteerBasisReizigers,
                                     shell::WindowIds::OnderhoudRitopdrachten})
        EXPECT_TRUE(r.findWindow(id)) << id.name();
}

TEST_P(RideAdminFormsTest, BulkDeletionAsksForAReasonAndDeletesTheTickedRides)
{
    const QDate today = QDate::currentDate();
    const int a = ride(QDateTime(today, QTime(7, 0)));
    const int b = ride(QDateTime(today, QTime(8, 0)));
    TFRittenVerwijderen form(db(), company(), program.user());
    EXPECT_FALSE(form.Verwijderen->isEnabled());
    form.ToonClick();
    ASSERT_EQ(form.Lijst->rowCount(), 2);
    form.Lijst->setCurrentCell(1, 1);
    form.SelecteerClick();
    EXPECT_EQ(form.Lijst->item(1, 1)->text(), "Ja");

    program.prompts.answers.push_back(platform::Button::Yes);
    form.VerwijderenClick();
    EXPECT_EQ(program.prompts.lastText(), "Reden waarom u de rit(ten) wil verwijderen");
    EXPECT_EQ(status(b), "W");

    form.Reden->setCurrentText("Verkeerde boeking");
    program.prompts.answers.push_back(platform::Button::Yes);
    form.VerwijderenClick();
    EXPECT_EQ(status(a), "W");
    EXPECT_EQ(status(b), "D");
    ASSERT_FALSE(program.host.popups.isEmpty());
    EXPECT_EQ(program.host.popups.last().second, "Rit(ten) werden verwijderd uit de planning");
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_P(RideAdminFormsTest, InterruptionsDeleteTheRidesOfTheShownPeriod)
{
    const int rei = traveller("Reiziger");
    const int r = ride(QDateTime(QDate::currentDate(), QTime(9, 0)), {{"pla_reiziger", rei}});
    TFOnderbrekingen form(db(), company(), program.user(), rei);
    EXPECT_EQ(form.Reden->text(), "#");
    form.Reden->clear();
    EXPECT_FALSE(form.OpslaanClick());
    EXPECT_EQ(program.prompts.lastText(), "Voer een geldige reden in voor de onderbreking");
    form.Reden->setText("Vakantie");
    ASSERT_TRUE(form.OpslaanClick());
    program.prompts.answers.push_back(platform::Button::No);
    form.VerwijderenClick();
    EXPECT_EQ(status(r), "W");
    TFOnderbrekingen again(db(), company(), program.user(), rei);
    EXPECT_EQ(again.Reden->text(), "Vakantie");
    program.prompts.answers.push_back(platform::Button::Yes);
    again.VerwijderenClick();
    EXPECT_EQ(status(r), "D");

    // A period that ends before it starts is told, and the dialog closes as after every answer.
    const int later = ride(QDateTime(QDate::currentDate().addDays(1), QTime(9, 0)), {{"pla_reiziger", rei}});
    TFOnderbrekingen third(db(), company(), program.user(), rei);
    third.Startdatum->setDate(QDate::currentDate().addDays(2));
    third.Einddatum->setDate(QDate::currentDate());
    program.prompts.answers.push_back(platform::Button::Yes);
    third.VerwijderenClick();
    EXPECT_EQ(program.prompts.lastText(), "Controleer de periode van de onderbreking");
    EXPECT_EQ(third.result(), QDialog::Accepted);
    EXPECT_EQ(status(later), "W");
}

TEST_P(RideAdminFormsTest, StandingRidesListAndRefuseToDeleteAnActiveOne)
{
    const int tpl = ride(QDateTime(QDate::currentDate(), QTime(8, 0)), {{"pla_soortrit", "#"}});
    schedule(tpl, 1, {{"ntr_vanaf", QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0))},
                      {"ntr_tot", QDateTime(QDate::currentDate().addDays(9), QTime(0, 0))}, {"ntr_ma", 1},
                      {"ntr_ma_tijd", QDateTime(QDate(1899, 12, 30), QTime(7, 45))}});
    TFNoteerritten form(db(), company(), program.user(), true, true, {});
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.show();
    ASSERT_EQ(form.dbAgenda->rowCount(), 1);
    EXPECT_EQ(form.currentRide(), tpl);
    const int monday = columnIndex(standingRideColumns(), "ntr_ma");
    EXPECT_EQ(form.dbAgenda->item(0, monday)->background().color(), QColor(0, 255, 0));
    EXPECT_FALSE(form.Verwijdernoteerrit1->isEnabled());
    QStringList menu;
    for (const QAction *a : form.PopupMenu->actions())
        menu << a->text();
    EXPECT_EQ(menu, (QStringList{"Wijzigen huidige noteerrit", "Wijzigen tijdstippen", "Informatie huidige noteerrit",
                                 "Verwijder noteerrit"}));
    EXPECT_EQ(form.InfoPaneel->value(1, "Noteerritnummer"), QString::number(tpl));
    EXPECT_EQ(form.InfoPaneel->value(0, "Maandag"), "Ja  07:45");
    EXPECT_EQ(form.InfoPaneel->value(0, "Dinsdag"), "Nee");
    EXPECT_EQ(form.InfoPaneel->value(0, "Status"), "Actief");
    EXPECT_FALSE(form.dbAgenda->item(0, columnIndex(standingRideColumns(), "ntr_type"))->icon().isNull());

    // "Filter uitschakelen" is a search: every live template that has its schedule.
    ride(QDateTime(QDate::currentDate(), QTime(9, 0)), {{"pla_soortrit", "#"}});
    form.UpdateAgenda();
    EXPECT_EQ(form.dbAgenda->rowCount(), 2);
    form.Zoekactie->setCurrentIndex(int(StandingSearch::NoFilter));
    form.ZoekenClick();
    EXPECT_EQ(form.dbAgenda->rowCount(), 1);
    form.BtnSluitZoeken->click();
    EXPECT_EQ(form.dbAgenda->rowCount(), 2);
    locateRide(form.dbAgenda, standingRideColumns(), form.rows(), tpl);
    form.Verwijdernoteerrit1Click();
    EXPECT_TRUE(program.prompts.lastText().startsWith("Noteerritten kunnen enkel worden verwijderd"));

    // Set to "Niet actief" in its weekday times, the standing ride may be deleted.
    TFNTRTijdstippen times(db(), company(), tpl, false);
    EXPECT_EQ(times.Status->checkedId(), 1);
    times.Status->button(0)->click();
    EXPECT_TRUE(times.SpeedButton1Click());
    form.UpdateAgenda();
    EXPECT_TRUE(form.Verwijdernoteerrit1->isEnabled());
}

// The rules of a schedule, without the dialog.
TEST(StandingRideSchedule, MondaysTimesTheMethodAndTheControlsOfTheKinds)
{
    Schedule s;
    s.dagen[0] = 1;
    s.tijden[0] = QTime(7, 45);
    s.dagen[5] = 1;
    copyMondayTimes(s);
    for (int d = 0; d < 7; ++d) {
        EXPECT_EQ(s.dagen[d], d < 5 ? 1 : 0) << d;
        EXPECT_EQ(s.tijden[d], QTime(7, 45)) << d;
    }
    Schedule every;
    chooseMethod(every, OmDeDag);
    EXPECT_EQ(std::count(std::begin(every.dagen), std::end(every.dagen), 1), 7);
    EXPECT_FALSE(scheduleControls(every).weekdaysEnabled);
    chooseMethod(every, EvenWeken);
    EXPECT_EQ(std::count(std::begin(every.dagen), std::end(every.dagen), 1), 7) << "another method leaves the days";
    EXPECT_TRUE(scheduleControls(every).weekdaysEnabled);

    const struct {
        int kind;
        bool route, description;
        const char *label;
    } kinds[] = {{Standaard, false, false, "Voer de omschrijving van de route in"},
                 {RouteKop, false, true, "Voer de omschrijving van de route in"},
                 {RouteOnderdeel, true, false, "Voer de omschrijving van de route in"},
                 {BasisRoute, false, true, "Voer de omschrijving van de route in"},
                 {Pendeldienst, false, true, "Voer de rooster omschrijving in"}};
    for (const auto &k : kinds) {
        Schedule t;
        t.ntr_type = k.kind;
        const ScheduleControls c = scheduleControls(t);
        EXPECT_EQ(c.routePanelVisible, k.route) << k.kind;
        EXPECT_EQ(c.descriptionVisible, k.description) << k.kind;
        EXPECT_EQ(c.descriptionLabel, QLatin1String(k.label)) << k.kind;
        EXPECT_TRUE(c.kindEditable);
        t.ntr_actief = 1;
        EXPECT_FALSE(scheduleControls(t).kindEditable) << "an active schedule keeps its kind";
    }

    // The questions before an active schedule is stored: a year is 365 days, a start before today.
    const QDate today(2026, 3, 2);
    Schedule p;
    p.ntr_actief = 1;
    p.ntr_vanaf = today;
    p.ntr_tot = today.addDays(365);
    EXPECT_TRUE(scheduleActivationQuestions(p, today).isEmpty());
    p.ntr_tot = today.addDays(366);
    EXPECT_EQ(scheduleActivationQuestions(p, today), QStringList{"De gekozen periode is meer dan 1 jaar, doorgaan?"});
    p.ntr_vanaf = today.addDays(-1);
    EXPECT_EQ(scheduleActivationQuestions(p, today).size(), 2);
    p.ntr_actief = 0;
    EXPECT_TRUE(scheduleActivationQuestions(p, today).isEmpty()) << "an inactive schedule asks nothing";

    Schedule plain;
    plain.ntr_route = 9;
    plain.ntr_omschrijving = "Oud";
    normaliseSchedule(plain);
    EXPECT_EQ(plain.ntr_route, 0);
    EXPECT_EQ(plain.ntr_omschrijving, "");
    Schedule part;
    part.ntr_type = RouteOnderdeel;
    part.ntr_actief = 1;
    normaliseSchedule(part);
    EXPECT_EQ(part.ntr_actief, 0);
    EXPECT_EQ(schedulePeriodRefusal(part), "Vul de startdatum en de einddatum van de noteerrit in");
}

// A template without a schedule gets the defaults; active, except from the list of standing rides.
TEST_P(RideAdminFormsTest, ANewScheduleStartsActiveUnlessTheListOpensIt)
{
    const QDate today = QDate::currentDate();
    const int tpl = ride(QDateTime(today, QTime(8, 0)), {{"pla_soortrit", "#"}});
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<TFNTRTijdstippen *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        checked = true;
        EXPECT_EQ(w->Status->checkedId(), 1);
        EXPECT_EQ(w->Startdatum->date(), today);
        EXPECT_EQ(w->Einddatum->date(), today.addDays(60));
        for (int d = 0; d < 7; ++d) {
            EXPECT_EQ(w->Dag[d]->checkedId(), 0);
            EXPECT_EQ(w->Tijd[d]->time(), QTime(0, 0));
        }
        EXPECT_EQ(w->Methode->checkedId(), 0);
        EXPECT_EQ(w->Soort->checkedId(), 0);
        EXPECT_FALSE(w->SoortPanel->isEnabled()) << "an active noted ride keeps its kind";
        w->BtnSluit->click();
    });
    shell::openWindow(shell::WindowIds::NTRTijdstippen, QStringLiteral("onderhoud tijdstippen"), nullptr, tpl);
    EXPECT_TRUE(checked);
    EXPECT_EQ(db().scalar("select count(*) from noteerritten where ntr_pla_id = :t", {{":t", tpl}}).toInt(), 0)
        << "closed unsaved, nothing is stored";

    TFNTRTijdstippen fromList(db(), company(), tpl, false);
    EXPECT_EQ(fromList.Status->checkedId(), 0);
    EXPECT_TRUE(fromList.SoortPanel->isEnabled());
    EXPECT_TRUE(fromList.SpeedButton1Click());
    EXPECT_EQ(db().scalar("select ntr_actief from noteerritten where ntr_pla_id = :t", {{":t", tpl}}).toInt(), 0);
    EXPECT_EQ(db().scalar("select ntr_xmltag from noteerritten where ntr_pla_id = :t", {{":t", tpl}}).toInt(), company());
    EXPECT_EQ(db().scalar("select ntr_laatste from noteerritten where ntr_pla_id = :t", {{":t", tpl}}).toDate(), today.addDays(-1));
}

// The daily rides move the date of the last run while the dialog is open; saving keeps theirs.
TEST_P(RideAdminFormsTest, SavingAScheduleKeepsTheLastRunOfTheDailyRides)
{
    const QDate today = QDate::currentDate();
    const int tpl = ride(QDateTime(today, QTime(8, 0)), {{"pla_soortrit", "#"}});
    const int ntr = schedule(tpl, 0, {{"ntr_xmltag", company()}, {"ntr_vanaf", QDateTime(today, QTime(0, 0))},
                                      {"ntr_tot", QDateTime(today.addDays(30), QTime(0, 0))},
                                      {"ntr_laatste", QDateTime(today.addDays(-5), QTime(0, 0))}});
    TFNTRTijdstippen w(db(), company(), tpl, false);
    db().exec("update noteerritten set ntr_laatste = :l where ntr_id = :n",
              {{":l", QDateTime(today.addDays(3), QTime(0, 0))}, {":n", ntr}});
    w.Dag[2]->button(1)->click();
    EXPECT_TRUE(w.SpeedButton1Click());
    EXPECT_EQ(db().scalar("select ntr_wo from noteerritten where ntr_id = :n", {{":n", ntr}}).toInt(), 1);
    EXPECT_EQ(db().scalar("select ntr_laatste from noteerritten where ntr_id = :n", {{":n", ntr}}).toDate(), today.addDays(3));
}

TEST_P(RideAdminFormsTest, TheWeekdayTimesFollowTheMethodTheKindAndTheStatus)
{
    const QDate today = QDate::currentDate();
    const int tpl = ride(QDateTime(today, QTime(8, 0)), {{"pla_soortrit", "#"}});
    // A route head of this company and one of another company.
    const int headTpl = ride(QDateTime(today, QTime(7, 0)), {{"pla_soortrit", "#"}});
    const int head = schedule(headTpl, 0, {{"ntr_type", 1}, {"ntr_omschrijving", "Ochtendroute"}, {"ntr_xmltag", company()}});
    const int otherCompany = program.addCompany("Ander");
    const int foreignTpl = ride(QDateTime(today, QTime(7, 0)), {{"pla_soortrit", "#"}, {"pla_bdr_id", otherCompany}});
    schedule(foreignTpl, 0, {{"ntr_type", 1}, {"ntr_omschrijving", "Vreemde route"}, {"ntr_xmltag", otherCompany}});
    schedule(tpl, 0, {{"ntr_type", 0}, {"ntr_route", head}, {"ntr_omschrijving", "Oude omschrijving"}, {"ntr_xmltag", company()},
                      {"ntr_vanaf", QDateTime(today, QTime(0, 0))}, {"ntr_tot", QDateTime(today.addDays(30), QTime(0, 0))}});

    TFNTRTijdstippen w(db(), company(), tpl, false);
    EXPECT_EQ(w.windowTitle(), "Onderhoud tijdstippen");
    EXPECT_EQ(w.Route->count(), 2) << "an empty choice and this company's head";
    EXPECT_EQ(w.Route->itemText(1), "Ochtendroute");
    EXPECT_TRUE(w.RoutePanel->isHidden());
    EXPECT_TRUE(w.RouteOmschrijving->isHidden());

    // "Tijden overnemen van de maandag".
    w.Dag[0]->button(1)->click();
    w.Tijd[0]->setTime(QTime(7, 45));
    w.Dag[6]->button(1)->click();
    w.SpeedButton2->click();
    for (int d = 0; d < 7; ++d) {
        EXPECT_EQ(w.Dag[d]->checkedId(), d < 5 ? 1 : 0) << d;
        EXPECT_EQ(w.Tijd[d]->time(), QTime(7, 45)) << d;
    }
    // "Om de dag" runs every day and locks the days; another method unlocks them.
    w.Methode->button(3)->click();
    for (int d = 0; d < 7; ++d) {
        EXPECT_EQ(w.Dag[d]->checkedId(), 1) << d;
        EXPECT_FALSE(w.Dag[d]->button(0)->isEnabled()) << d;
    }
    w.Methode->button(0)->click();
    EXPECT_TRUE(w.Dag[0]->button(0)->isEnabled());
    EXPECT_EQ(w.Dag[6]->checkedId(), 1);

    // The kind shows the route or the description it needs.
    w.Soort->button(2)->click();
    EXPECT_FALSE(w.RoutePanel->isHidden());
    EXPECT_TRUE(w.RouteOmschrijving->isHidden());
    w.Soort->button(4)->click();
    EXPECT_TRUE(w.RoutePanel->isHidden());
    EXPECT_FALSE(w.RouteOmschrijving->isHidden());
    EXPECT_EQ(w.OmschrijvingLabel->text(), "Voer de rooster omschrijving in");
    w.Soort->button(1)->click();
    EXPECT_EQ(w.OmschrijvingLabel->text(), "Voer de omschrijving van de route in");
    // While the status is "Actief" the kind, route and description are fixed.
    w.Status->button(1)->click();
    EXPECT_FALSE(w.SoortPanel->isEnabled());
    EXPECT_FALSE(w.RouteOmschrijving->isEnabled());
    w.Status->button(0)->click();
    EXPECT_TRUE(w.SoortPanel->isEnabled());

    // A route head needs a description, a part of a route its head.
    w.Omschrijving->clear();
    EXPECT_FALSE(w.SpeedButton1Click());
    EXPECT_EQ(program.prompts.messages.back().caption, "Controle route");
    EXPECT_EQ(program.prompts.lastText(), "Wanneer de rit een kop van een route is verplicht omschrijving geven");
    w.Soort->button(2)->click();
    w.Route->setCurrentIndex(0);
    EXPECT_FALSE(w.SpeedButton1Click());
    EXPECT_EQ(program.prompts.lastText(), "Wanneer de rit een onderdeel route is verplicht route selecteren");
    // A part of a route is stored inactive whatever the status showed, with its head.
    w.Route->setCurrentIndex(1);
    w.Status->button(1)->click();
    program.prompts.answers = {};
    ASSERT_TRUE(w.SpeedButton1Click());
    const auto stored = [&](const char *column) {
        return db().scalar(QStringLiteral("select %1 from noteerritten where ntr_pla_id = :t").arg(QLatin1String(column)),
                           {{":t", tpl}});
    };
    EXPECT_EQ(stored("ntr_type").toInt(), 2);
    EXPECT_EQ(stored("ntr_actief").toInt(), 0);
    EXPECT_EQ(stored("ntr_route").toInt(), head);
    EXPECT_EQ(stored("ntr_soort").toInt(), 0);
    EXPECT_EQ(stored("ntr_zo").toInt(), 1);
    EXPECT_EQ(stored("ntr_zo_tijd").toDateTime().time(), QTime(7, 45));

    // A plain standing ride keeps no route and no description.
    TFNTRTijdstippen plain(db(), company(), tpl, false);
    plain.Soort->button(0)->click();
    ASSERT_TRUE(plain.SpeedButton1Click());
    EXPECT_EQ(stored("ntr_route").toInt(), 0);
    EXPECT_EQ(stored("ntr_omschrijving").toString(), "");
}

// The date boxes: "Vandaag", "Wissen" and "OK"; an empty box is refused, and an active period
// of more than a year or starting in the past is confirmed first.
TEST_P(RideAdminFormsTest, TheDateBoxesAndTheQuestionsBeforeActivating)
{
    const QDate today = QDate::currentDate();
    const int tpl = ride(QDateTime(today, QTime(8, 0)), {{"pla_soortrit", "#"}});
    TFNTRTijdstippen w(db(), company(), tpl, true);
    w.Startdatum->BtnWissen->click();
    EXPECT_FALSE(w.Startdatum->date().isValid());
    EXPECT_FALSE(w.SpeedButton1Click());
    EXPECT_EQ(program.prompts.messages.back().caption, "Controle gegevens");
    EXPECT_EQ(program.prompts.lastText(), "Vul de startdatum en de einddatum van de noteerrit in");
    w.Startdatum->BtnVandaag->click();
    EXPECT_EQ(w.Startdatum->date(), today);
    w.Einddatum->calendar->setSelectedDate(today.addDays(366));
    w.Einddatum->BtnOK->click();
    EXPECT_EQ(w.Einddatum->date(), today.addDays(366));

    program.prompts.answers = {platform::Button::No};
    EXPECT_FALSE(w.SpeedButton1Click());
    EXPECT_EQ(program.prompts.lastText(), "De gekozen periode is meer dan 1 jaar, doorgaan?");
    EXPECT_EQ(db().scalar("select count(*) from noteerritten where ntr_pla_id = :t", {{":t", tpl}}).toInt(), 0);
    w.Startdatum->setDate(today.addDays(-1));
    program.prompts.answers = {platform::Button::Yes, platform::Button::Yes};
    ASSERT_TRUE(w.SpeedButton1Click());
    EXPECT_EQ(program.prompts.lastText(), "De startdatum ligt in het verleden, wenst u door te gaan met activeren?");
    EXPECT_EQ(db().scalar("select ntr_actief from noteerritten where ntr_pla_id = :t", {{":t", tpl}}).toInt(), 1);
    EXPECT_EQ(db().scalar("select ntr_tot from noteerritten where ntr_pla_id = :t", {{":t", tpl}}).toDate(), today.addDays(366));
}

// The weekday times list the open route rides of the noted ride; a member leaves its route
// (waiting, assigned or under way), the head never, and the others keep their positions.
TEST_P(RideAdminFormsTest, StandingRideTimesDetachAMemberButNeverTheHead)
{
    const int tpl = ride(QDateTime(QDate::currentDate(), QTime(8, 0)), {{"pla_soortrit", "#"}});
    const int ntr = schedule(tpl, 1);
    const int head = ride(QDateTime(QDate::currentDate(), QTime(8, 0)), {{"pla_ntr", ntr}});
    const int member = ride(QDateTime(QDate::currentDate(), QTime(8, 5)), {{"pla_ntr", ntr}});
    const int last = ride(QDateTime(QDate::currentDate(), QTime(8, 10)), {{"pla_ntr", ntr}});
    const int route = intake::composeRoute(db(), company(), head, {member, last}).route;
    db().exec("update planning set pla_status = 'K' where pla_id = :r", {{":r", member}});
    const QString lastAt = QString("%1/%2").arg(column(last, "pla_van").toInt()).arg(column(last, "pla_naar").toInt());
    TFNTRTijdstippen times(db(), company(), tpl);
    ASSERT_EQ(times.Routes->rowCount(), 3);
    EXPECT_EQ(times.Routes->item(0, 0)->text(), QString::number(route));
    EXPECT_EQ(times.Routes->item(0, 2)->text(), "1");
    EXPECT_FALSE(times.Loskoppelen->isEnabled());
    times.Routes->setCurrentCell(1, 0);
    ASSERT_TRUE(times.Loskoppelen->isEnabled());
    times.Loskoppelen->trigger();
    EXPECT_EQ(column(member, "pla_route").toInt(), 0);
    EXPECT_EQ(column(member, "pla_van").toInt(), 0);
    EXPECT_EQ(column(member, "pla_cloud").toInt(), 2);
    EXPECT_EQ(column(member, "pla_status").toString(), "K");
    EXPECT_EQ(db().scalar("select count(*) from planningroutes where pro_pla_id = :r", {{":r", member}}).toInt(), 0);
    EXPECT_EQ(QString("%1/%2").arg(column(last, "pla_van").toInt()).arg(column(last, "pla_naar").toInt()), lastAt)
        << "the route is not numbered again until it is normed";
    EXPECT_EQ(times.Routes->rowCount(), 2);
    // The head never leaves, not even when asked directly.
    EXPECT_FALSE(intake::detachRideFromRoute(db(), company(), route, head).ok);
    EXPECT_EQ(column(head, "pla_route").toInt(), route);
}

TEST_P(RideAdminFormsTest, HistoryOpensOnTodayAndPutsARideBack)
{
    const int done = ride(QDateTime(QDate::currentDate(), QTime(6, 0)), {{"pla_status", "V"}});
    ride(QDateTime(QDate::currentDate().addDays(-1), QTime(6, 0)), {{"pla_status", "V"}});
    TFHistorieRitten form(db(), company(), program.user(), 0, {});
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.show();
    ASSERT_EQ(form.dbAgenda->rowCount(), 1);
    // The sign columns show a picture and no text; the information pages show the ride.
    for (const char *sign : {"pla_xmltag", "pla_rc"}) {
        const QTableWidgetItem *cell = form.dbAgenda->item(0, columnIndex(historyColumns(), sign));
        EXPECT_TRUE(cell->text().isEmpty()) << sign;
        EXPECT_FALSE(cell->icon().isNull()) << sign;
    }
    EXPECT_EQ(form.Info->value(0, "Ritnummer"), QString::number(done));
    EXPECT_TRUE(form.TerugPlaatsen->isEnabled());
    form.TerugPlaatsenClick();
    EXPECT_EQ(status(done), "W");
    EXPECT_EQ(form.dbAgenda->rowCount(), 0);
    program.prompts.textAnswers.push_back(QString("abc"));
    form.RzToolButton2Click();
    EXPECT_EQ(form.filter().kind, HistoryFilter::Kind::Period);
}

TEST_P(RideAdminFormsTest, TheImportFormReadsAWorkbookAndImportsItsSheet)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("ritten.xlsx");
    QProcess p;
    p.start("/usr/bin/python3", {"-c",
                                 "import openpyxl, sys\nwb = openpyxl.Workbook()\nws = wb.active\nws.title = 'planning'\n"
                                 "ws.append(['pla_naam_reiziger', 'pla_opmerking'])\nws.append(['Klaas', 'via Excel'])\n"
                                 "wb.save(sys.argv[1])\n",
                                 file});
    p.waitForFinished(30000);
    ASSERT_EQ(p.exitCode(), 0);
    TFImportLuchthavenRitten form(db(), company(), program.user(), program.folder());
    form.SpeedButton2Click();
    EXPECT_EQ(program.prompts.lastText(), "Selecteer eerst een geldig werkblad om te importeren");
    EXPECT_FALSE(form.openWorkbook(dir.filePath("weg.xlsx")));
    EXPECT_TRUE(program.prompts.lastText().startsWith("Niet mogelijk Excel te openen, zorg dat"));
    ASSERT_TRUE(form.openWorkbook(file));
    ASSERT_EQ(form.cb_sheet->count(), 1);
    form.cb_sheet->setCurrentIndex(0);
    form.cb_sheetChange();
    EXPECT_FALSE(form.Voorwaarden->isHidden());
    form.SpeedButton2Click();
    EXPECT_EQ(form.Status->text(), "Importeren afgewerkt");
    EXPECT_TRUE(form.Logboek->toPlainText().contains("Verwerkt: Klaas"));
    EXPECT_EQ(db().scalar("select count(*) from planning where pla_naam_reiziger = 'Klaas' and pla_status = 'W'").toInt(),
              1);
}

// The trip-sheet screen's explorer of a sheet and its rides per debtor, opened by their ids.
TEST_P(RideAdminFormsTest, TheTripSheetScreensWindowsOpenWithItsValues)
{
    db().exec("insert into externebronnen (ebr_id, ebr_code, ebr_omschrijving) values ('a', '000', 'Eigen')");
    ride(QDateTime(QDate(2024, 3, 3), QTime(7, 0)), {{"pla_lsn", 12}, {"pla_reiziger", traveller("Klant")}});
    QStringList shown;
    int rows = -1;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown << QString::fromLatin1(dialog->metaObject()->className());
        if (auto *explorer = qobject_cast<TFOnderhoudRitopdrachten *>(dialog))
            rows = explorer->ButtonDBGrid1->rowCount();
        dialog->reject();
    });
    closer.start(10);
    shell::openWindow(shell::WindowIds::OnderhoudRitopdrachten, {}, nullptr,
                      QVariantMap{{"ritstaat", 12}, {"datum", QDate(2024, 3, 3)}});
    EXPECT_EQ(rows, 1);
    shell::openWindow(shell::WindowIds::RittenPerDebiteur, {}, nullptr, QVariantList{12});
    EXPECT_EQ(shown, QStringList({"rideadmin::TFOnderhoudRitopdrachten", "rideadmin::TFSelectieRittenPerDebiteur"}));
}

TEST_P(RideAdminFormsTest, MaintenanceEditsTheCurrentRide)
{
    db().exec("insert into externebronnen (ebr_id, ebr_code, ebr_omschrijving) values ('a', '000', 'Eigen')");
    const int rei = traveller("Klant");
    const int r = ride(QDateTime(QDate(2024, 3, 3), QTime(7, 0)), {{"pla_lsn", 12}, {"pla_reiziger", rei}});
    TFOnderhoudRitopdrachten form(db(), company());
    form.selection.ritstaat = 12;
    form.show();
    ASSERT_EQ(form.ButtonDBGrid1->rowCount(), 1);
    EXPECT_FALSE(form.BtnExecute->isEnabled());   // an own ride offers no slot times
    // The editors lie over their columns' cells of the current row.
    const auto cell = [&form](const char *field) {
        return form.ButtonDBGrid1->visualRect(
            form.ButtonDBGrid1->model()->index(0, columnIndex(maintenanceColumns(), QString::fromLatin1(field))));
    };
    EXPECT_EQ(form.tb->parentWidget(), form.ButtonDBGrid1->viewport());
    EXPECT_TRUE(form.tb->isVisible());
    EXPECT_EQ(form.tb->geometry(), cell("pla_tijdstip_bestemmen"));
    EXPECT_EQ(form.Eigenaar->geometry(), cell("ebr_omschrijving"));
    EXPECT_EQ(form.RekeningKnop->geometry().right(), cell("pla_rc").right());
    form.tb->setText("07:45");
    form.TimeExit(RideTime::Boarding, form.tb);
    EXPECT_EQ(column(r, "pla_tijdstip_bestemmen").toDateTime(), QDateTime(QDate(2024, 3, 3), QTime(7, 45)));
    form.tb->setText("25:00");
    form.TimeExit(RideTime::Boarding, form.tb);
    EXPECT_TRUE(program.prompts.lastText().contains("geen geldige tijd"));
    form.Rekening(true);
    EXPECT_EQ(form.ButtonDBGrid1->item(0, columnIndex(maintenanceColumns(), "pla_rc"))->text(), "Rekening");
}

TEST_P(RideAdminFormsTest, BaseTravellersAreChosenFromTheDebtorsTravellersAndPickedIntoARoute)
{
    const int payer = traveller("Betaler");
    const int anna = traveller("Anna", {{"rei_betalende", payer}});
    db().exec("insert into vervoersvormenperdebiteur (vpd_rei_id, vpd_vor_id) values (:r, 'P')", {{":r", anna}});
    const int tpl = ride(QDateTime(QDate::currentDate(), QTime(8, 0)), {{"pla_soortrit", "#"}, {"pla_reiziger", payer}});
    const int ntr = schedule(tpl, 1);
    TFBasisReizigers form(db(), company(), tpl, "P", payer);
    EXPECT_FALSE(form.Verwijderen->isEnabled());
    program.prompts.itemAnswers.push_back(QString("Anna  Dorpsstraat 1 Zwolle"));
    form.ToevoegenClick();
    ASSERT_EQ(form.Lijst->rowCount(), 1);
    EXPECT_EQ(form.Lijst->item(0, 0)->text(), "Anna");

    // Nothing chosen: the pop-up, and no traveller joins the route.
    const int daily = ride(QDateTime(QDate::currentDate(), QTime(8, 0)), {{"pla_ntr", ntr}});
    TFSelecteerBasisReizigers pick(db(), company(), program.user(), daily, ntr, "P");
    EXPECT_TRUE(pick.Toon->isEnabled());
    EXPECT_FALSE(pick.Selecteren->isEnabled());
    pick.ToonClick();
    ASSERT_EQ(pick.Lijst->rowCount(), 1);
    EXPECT_EQ(pick.Lijst->item(0, 0)->text(), "Nee");
    pick.SelecterenClick();
    EXPECT_EQ(program.host.popups.last().second, "Reizigers werden opgenomen");
    EXPECT_EQ(column(daily, "pla_route").toInt(), 0);

    TFSelecteerBasisReizigers chosen(db(), company(), program.user(), daily, ntr, "P");
    chosen.ToonClick();
    chosen.Toggle(0);
    chosen.SelecterenClick();
    const int route = column(daily, "pla_route").toInt();
    EXPECT_GT(route, 0);
    EXPECT_EQ(db().scalar("select count(*) from planning where pla_route = :r and pla_reiziger = :a",
                          {{":r", route}, {":a", anna}}).toInt(), 1);
}

TEST_P(RideAdminFormsTest, CollectingEndsWithItsMessage)
{
    TFVerzamelen form(db(), company());
    EXPECT_EQ(form.ReeksEinde->value(), 9999999);
    program.prompts.answers.push_back(platform::Button::Yes);
    form.DoorgaanClick();
    EXPECT_EQ(program.prompts.lastText(), "Het verzamelen werd afgerond voor deze debiteuren");
}

INSTANTIATE_TEST_SUITE_P(Engines, RideAdminFormsTest, testsupport::engines(), testsupport::engineName);

} // namespace

// The roster windows offscreen: the roster menu opens each of them; the rostering run's form asks
// before it writes and tells when it is done; the entry dialog refuses before it writes anything;
// the print selection refuses a wrong range; the hour-roster planner lists, moves and deletes.
#include <personnel/hourrosters/frmInvoerenRooster.h>
#include <personnel/hourrosters/frmSelectieRoostersAfdrukken.h>
#include <personnel/hourrosters/frmUurroosters.h>
#include <personnel/hourrosters/rosterplanner.h>
#include <personnel/rosters/frmInroosteren.h>
#include <personnel/rosters/frmUurroosterGroepen.h>

#include <programfixture.h>
#include <testsupport.h>

#include <platform/db.h>
#include <platform/planner/plannermodel.h>
#include <platform/ui/formkit.h>
#include <platform/ui/plannerview.h>

#include <shell/host/commands.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

using namespace personnel;

QDateTime at(const QDate &day, int hour, int minute = 0) { return QDateTime(day, QTime(hour, minute)); }

class RosterForms : public testsupport::ProgramTest {
protected:
    int insert(const char *sql, const QVariantMap &binds) { return int(db().insert(QString::fromLatin1(sql), binds)); }
    int count(const char *sql, const QVariantMap &binds = {}) { return db().scalar(QString::fromLatin1(sql), binds).toInt(); }
    int staff(const char *name, int number)
    {
        return insert("insert into chauffeurs (chf_bdr_id, chf_naam, chf_zoeknaam, chf_kavri, chf_isziek, chf_actief)"
                      " values (:b, :n, :n, :k, 0, 1) returning chf_id",
                      {{":b", program.company()}, {":n", name}, {":k", number}});
    }
    int activity(const char *name)
    {
        return insert("insert into activiteiten (act_omschrijving, act_actief) values (:n, 1) returning act_id",
                      {{":n", name}});
    }
    int entry(int chf, const QDateTime &from, const QDateTime &to, int method = 0)
    {
        return insert("insert into uurroosters (uur_chf_id, uur_bdr_id, uur_aanvang, uur_einde, uur_methode,"
                      " uur_onderwerp, uur_act_id, uur_isziek, uur_kleur, uur_actief, uur_afbeelding)"
                      " values (:c, :b, :a, :e, :m, 'Hand', 1, 0, 255, 1, 5) returning uur_id",
                      {{":c", chf}, {":b", program.company()}, {":a", from}, {":e", to}, {":m", method}});
    }
};

struct MenuCase {
    const char *command;
    const char *form;
    bool docked;
};
const MenuCase kMenu[] = {
    {"actGroepsroosters", "FInvoerenRoosterPerGroep", true},
    {"actUurroosters", "FUurroosters", true},
    {"actRoostersVerwerken", "FInroosteren", false},
    {"actAfdrukkenRoosters", "FSelectieRoostersAfdrukken", false},
    {"actRoosterActiviteiten", "FRoosterActiviteiten", true},
    {"actUurroostergroepen", "FUurroosterGroepen", true},
};

TEST_P(RosterForms, TheRosterMenuOpensEachWindowAndTheOtherScreensReachTheirs)
{
    for (const MenuCase &c : kMenu) {
        SCOPED_TRACE(c.command);
        const shell::Command *command = shell::commandRegistry().find(c.command);
        ASSERT_NE(command, nullptr);
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        QWidget *form = command->open(context);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->objectName(), c.form);
        EXPECT_EQ(command->show == shell::Show::Docked, c.docked) << "the main window docks what a docked command makes";
        delete form;
    }
    for (shell::WindowId window :
         {shell::WindowIds::Vakanties, shell::WindowIds::SelectieRoostersAfdrukken, shell::WindowIds::InvoerenRooster})
        EXPECT_NE(shell::commandRegistry().findWindow(window), nullptr) << window.name();
    EXPECT_EQ(shell::openWindow(shell::WindowIds::InvoerenRooster, "Uurroosters", nullptr, 987654).toInt(), 0);
    EXPECT_EQ(program.prompts.lastText(), "Dit record bestaat niet meer");
}

TEST_P(RosterForms, TheRunAsksForTheGroupRefusesAWrongRangeAndTellsWhenDone)
{
    const int group = insert("insert into basisuurroostergroepen (bug_omschrijving) values ('Chauffeurs ROUTE') returning bug_id", {});
    const int work = activity("Rijden");
    const int early = insert("insert into basisuurroosters (bas_bdr_id, bas_onderwerp, bas_bug_id, bas_act_id, bas_aanvang,"
                             " bas_einde, bas_actief, bas_kleur, bas_afbeelding, bas_1, bas_2, bas_3, bas_4, bas_5, bas_6, bas_7)"
                             " values (:b, 'Vroeg', :g, :a, :van, :tot, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1) returning bas_id",
                             {{":b", program.company()}, {":g", group}, {":a", work},
                              {":van", at(QDate(2026, 1, 1), 7)}, {":tot", at(QDate(2026, 1, 1), 15)}});
    const int jan = staff("Jansen", 12), piet = staff("Pietersen", 30);
    for (const int chf : {jan, piet})
        insert("insert into basisuurroostersperpersoon (bup_chf_id, bup_bas_id, bup_methode, bup_wagen, bup_actief,"
               " bup_omschrijving) values (:c, :b, 0, 0, 1, 'Vroeg') returning bup_id",
               {{":c", chf}, {":b", early}});

    TFInroosteren form(db(), program.company());
    EXPECT_EQ(form.Vanaf->text(), "12");
    EXPECT_EQ(form.tm->text(), "30");
    EXPECT_EQ(form.Startdatum->date(), QDate::currentDate().addDays(1));
    EXPECT_TRUE(form.AllesVerwijderen->isChecked() && form.wt->isChecked() && form.dp->isChecked());
    EXPECT_FALSE(form.Zieken->isChecked());
    const QString rostered = "select count(*) from uurroosters where uur_methode = 1";

    form.tm->setText("11");
    form.Doorgaan();
    EXPECT_EQ(program.prompts.lastText(), "Hoogste waarde personeelsnummer is kleiner dan de laagste waarde");

    form.tm->setText("30");
    program.prompts.answers = {platform::Button::No};
    form.Doorgaan();
    EXPECT_EQ(program.prompts.lastText(), "Wenst u iedereen voor chauffeurs route in te roosteren?");
    EXPECT_EQ(program.prompts.messages.back().defaultButton, platform::Button::No);
    EXPECT_EQ(db().scalar(rostered).toInt(), 0);

    form.Einddatum->setDate(form.Startdatum->date().addDays(6));
    program.prompts.answers = {platform::Button::Yes};
    form.Doorgaan();
    EXPECT_EQ(program.prompts.lastText(), "De roosters werden aangemaakt voor de groep chauffeurs route");
    EXPECT_EQ(db().scalar(rostered).toInt(), 14) << "seven days for each of the two";
    EXPECT_EQ(count("select count(*) from dienstoverzicht where die_chf_id in (:a, :b)", {{":a", jan}, {":b", piet}}), 14);
}

TEST_P(RosterForms, ANewHolidayRunsFromTodayToTomorrowAndSignalsAtOnce)
{
    const int jan = staff("Jansen", 1);
    TFVakanties window(db(), program.company(), jan);
    ASSERT_TRUE(window.Vakanties->insertRow());
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    EXPECT_EQ(platform::editorValue(window.Vakanties->editor("vak_start")).toDateTime(), today);
    EXPECT_EQ(platform::editorValue(window.Vakanties->editor("vak_einde")).toDateTime(), today.addDays(1));
    ASSERT_TRUE(window.Vakanties->post());
    platform::expectColumns(db(), "roostervakanties", "vak_chf_id = :c", {{":c", jan}},
                            {{"vak_start", today}, {"vak_einde", today.addDays(1)}});
    EXPECT_EQ(count("select count(*) from signaalonderbrekingen where sig_type = 0 and sig_sleutel = :c and sig_code = 1",
                    {{":c", jan}}),
              1);

    // Another company's staff member gets no holidays here.
    const int elders = insert("insert into chauffeurs (chf_bdr_id, chf_naam, chf_kavri, chf_actief) values (:b, 'Elders', 2, 1)"
                              " returning chf_id",
                              {{":b", program.addCompany("Ander")}});
    TFVakanties other(db(), program.company(), elders);
    EXPECT_FALSE(other.Vakanties->isEnabled());
}

TEST_P(RosterForms, TheEntryDialogRefusesBeforeWritingAndMakesThePreplanningOfANewEntry)
{
    const int jan = staff("Jansen", 1), work = activity("Rijden");
    const int car = insert("insert into wagens (wag_bdr_id, wag_kavri, wag_zoeker, wag_actief) values (:b, 7, 'Wagen 7', 1)"
                           " returning wag_id",
                           {{":b", program.company()}});
    TFInvoerenRooster dialog(db(), program.company(), 0);
    ASSERT_TRUE(dialog.found());
    EXPECT_EQ(platform::editorValue(dialog.editor("uur_onderwerp")).toString(), "Uurrooster");
    EXPECT_EQ(platform::editorValue(dialog.editor("uur_methode")).toInt(), 0);
    const QDate day = QDate::currentDate().addDays(3);
    platform::setEditorValue(dialog.editor("uur_aanvang"), at(day, 7));
    platform::setEditorValue(dialog.editor("uur_einde"), at(day, 15));
    platform::setEditorValue(dialog.editor("uur_act_id"), work);
    platform::setEditorValue(dialog.editor("uur_wagen"), car);
    dialog.Opslaan();
    EXPECT_EQ(program.prompts.lastText(), "Selecteer eerst een geldig personeelslid");
    EXPECT_EQ(count("select count(*) from voorplanningwagens"), 0) << "nothing is written before the checks pass";

    // "Zoeken" makes the chosen staff member the entry's, his search name its information.
    const int piet = staff("Pietersen", 2);
    program.prompts.itemAnswers = {QString("Pietersen")};
    dialog.Zoeken();
    ASSERT_FALSE(program.prompts.items.empty());
    EXPECT_EQ(program.prompts.items.back().caption, "Zoeken");
    EXPECT_EQ(program.prompts.items.back().prompt, "Voer de naam in");
    EXPECT_EQ(platform::editorValue(dialog.editor("uur_chf_id")).toInt(), piet);
    EXPECT_EQ(platform::editorValue(dialog.editor("uur_informatie")).toString(), "Pietersen");

    platform::setEditorValue(dialog.editor("uur_chf_id"), jan);
    EXPECT_EQ(platform::editorValue(dialog.editor("uur_informatie")).toString(), "Jansen");
    dialog.Opslaan();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const int stored = dialog.uurId();
    ASSERT_GT(stored, 0);
    platform::expectColumns(db(), "voorplanningwagens", "vpw_rooster = :u", {{":u", stored}},
                            {{"vpw_chauffeur", jan}, {"vpw_wag_id", car}, {"vpw_aanvang", at(day, 7)},
                             {"vpw_einde", at(day, 15)}, {"vpw_omschrijving", "Uurrooster"}});
}

TEST_P(RosterForms, ThePrintSelectionRefusesAWrongRangeOrPeriod)
{
    TFSelectieRoostersAfdrukken form(db(), program.company());
    EXPECT_EQ(form.Startwaarde->text(), "1");
    EXPECT_EQ(form.Eindwaarde->text(), "99999");
    form.Startwaarde->setText("0");
    form.Eindwaarde->setText("5");
    form.Doorgaan();
    EXPECT_EQ(program.prompts.lastText(), "Controleer de ingevoerde waarden werknemers");
    form.Startwaarde->setText("1");
    form.Einddatum->setDate(form.Startdatum->date().addDays(-1));
    form.Doorgaan();
    EXPECT_EQ(program.prompts.lastText(), "Startdatum ligt na einddatum");
    EXPECT_NE(form.result(), QDialog::Accepted);
}

TEST_P(RosterForms, ThePlannerListsFromItsDayMovesWhatItReadAndDeletes)
{
    const QDate today = QDate::currentDate();
    const int jan = staff("Jansen", 1);
    entry(jan, at(today.addDays(-1), 22), at(today, 6));   // starts before the first day: not listed
    const int day = entry(jan, at(today, 8), at(today, 12), 1);
    const int vpw = insert("insert into voorplanningwagens (vpw_chauffeur, vpw_wag_id, vpw_rooster, vpw_aanvang, vpw_einde)"
                           " values (:c, 1, :u, :a, :e) returning vpw_id",
                           {{":c", jan}, {":u", day}, {":a", at(today, 8)}, {":e", at(today, 12)}});
    TFUurroosters form(db(), program.company());
    ASSERT_EQ(form.entries().rows.size(), 1);
    EXPECT_EQ(form.Planner->model().bars().size(), 1u);

    form.editing->moveItem(day, at(today, 9), at(today, 13));
    EXPECT_EQ(count("select count(*) from uurroosters where uur_id = :u and uur_aanvang = :a",
                    {{":u", day}, {":a", at(today, 9)}}),
              1);
    // Another workstation moves it meanwhile: the planner's stale drag is refused.
    db().exec("update uurroosters set uur_aanvang = :a where uur_id = :u", {{":a", at(today, 10)}, {":u", day}});
    form.editing->moveItem(day, at(today, 11), at(today, 14));
    EXPECT_EQ(count("select count(*) from uurroosters where uur_id = :u and uur_aanvang = :a",
                    {{":u", day}, {":a", at(today, 10)}}),
              1);

    form.Openen();
    form.Planner->focusBar(day);
    program.prompts.answers = {platform::Button::Ok, platform::Button::Yes};
    form.Verwijder();
    EXPECT_EQ(program.prompts.messages.at(program.prompts.messages.size() - 2).text,
              "Let op: dit rooster werd automatisch aangemaakt");
    EXPECT_EQ(program.prompts.lastText(), "Roosteronderdeel verwijderen?");
    EXPECT_EQ(count("select count(*) from uurroosters where uur_id = :u", {{":u", day}}), 0);
    platform::expectColumns(db(), "voorplanningwagens", "vpw_id = :id", {{":id", vpw}}, {{"vpw_chauffeur", 0}});
    EXPECT_TRUE(form.entries().rows.isEmpty());
}

TEST_P(RosterForms, ThePlannerHeadsEachDayByItsNameAndFullDate)
{
    TFUurroosters form(db(), program.company());
    form.showFrom(QDate(2026, 3, 5));
    EXPECT_EQ(form.Planner->headingText(0), "Don 05/03/2026");   // also while it shows one day
    form.AantalDagen->setValue(2);
    EXPECT_EQ(form.Planner->headingText(1), "Vrij 06/03/2026");
}

INSTANTIATE_TEST_SUITE_P(Engines, RosterForms, testsupport::engines(), testsupport::engineName);

} // namespace

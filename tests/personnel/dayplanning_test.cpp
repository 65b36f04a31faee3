// The working-time day planning: which duties are listed, the messages that tell the drivers
// when their duty starts (through a loopback gateway and a loopback SMTP server), the driver
// picker of the senders and the performance report's work table.
#include <personnel/dayplanning/duties.h>
#include <personnel/dayplanning/frmDagplanning.h>
#include <personnel/listpage.h>
#include <personnel/performance/production.h>
#include <personnel/sending/driverselection.h>
#include <personnel/sending/frmverzendenPlanningWagens.h>
#include <personnel/services.h>

#include <programfixture.h>
#include <smtpserver.h>
#include <stubhttpserver.h>

#include <platform/db.h>
#include <platform/ui/formkit.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using personnel::DutyFilter;
using personnel::DutyPeriod;

const QDate kDay(2026, 3, 10);
QDateTime at(const QDate &day, int hour, int minute = 0)
{
    return QDateTime(day, QTime(hour, minute));
}

// ---- the messages' texts ---------------------------------------------------------------------------

struct SmsCase {
    const char *name;
    bool vehicle, remark;
    const char *remarkText;
    const char *expected;
};
const SmsCase kSmsCases[] = {
    {"both_settings_on", true, true, "Vroege Dienst",
     "dagplanning  wagen 12 - aanvang: 03-02 07:00 - vroege dienst"},
    {"both_settings_off", false, false, "Vroege Dienst", "dagplanning aanvang: 03-02 07:00"},
    {"remark_on_one_line", false, true, "Eerst\r\nTANKEN", "dagplanning aanvang: 03-02 07:00 - eersttanken"},
    {"only_a_to_z_lowered", false, true, "ÉÉN Rit", "dagplanning aanvang: 03-02 07:00 - ÉÉn rit"},
};
class DutySms : public testing::TestWithParam<SmsCase> {};
TEST_P(DutySms, IsOneLowerCaseLine)
{
    const SmsCase &c = GetParam();
    EXPECT_EQ(personnel::dutySms(QStringLiteral("12"), at(QDate(2026, 2, 3), 7),
                                 QString::fromUtf8(c.remarkText), {c.vehicle, c.remark}),
              QString::fromUtf8(c.expected));
}
INSTANTIATE_TEST_SUITE_P(DayPlanning, DutySms, testing::ValuesIn(kSmsCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DutyMessages, NumberAndMailOfADuty)
{
    EXPECT_EQ(personnel::dutySmsNumber({{"chf_werktelefoon", "0101"}, {"chf_mobiel", "0606"}}), "0101");
    EXPECT_EQ(personnel::dutySmsNumber({{"chf_werktelefoon", ""}, {"chf_mobiel", "0606"}}), "0606");
    EXPECT_EQ(personnel::dutyMailSubject(QString()), "Dagplanning wagen ");
    const QString body = personnel::dutyMailBody(QString(), at(kDay, 6, 30), "<Vroeg>", "Anna", {true, true});
    const QStringList lines = body.split("\r\n");
    ASSERT_GE(lines.size(), 13);
    EXPECT_EQ(lines[0], "Beste collega,<BR><BR>");
    EXPECT_EQ(lines[2], "Aanvang: 10-03-2026 06:30<BR>");
    EXPECT_EQ(lines[3], "Opmerking: &lt;Vroeg&gt;<BR>");
    EXPECT_EQ(lines[4], "Wagen: <BR>");
    EXPECT_EQ(lines[5], "<BR>Met vriendelijke groet,<BR><BR>");
    EXPECT_EQ(lines[6], "Anna");
    EXPECT_EQ(lines[7], "<BR><BR><SMALL>" + QString(76, '*') + "<BR>");
    EXPECT_TRUE(lines[9].endsWith("ontvangst. "));
    EXPECT_EQ(lines[11], QString(76, '*') + "</SMALL><BR><BR>");
    EXPECT_TRUE(body.endsWith("\r\n"));
}

// ---- the table as the screen lists it ----------------------------------------------------------------

class DayPlanningTest : public testsupport::ProgramTest {
protected:
    int addStaff(int company, const char *naam, QVariantMap more = {})
    {
        more.insert("chf_bdr_id", company);
        more.insert("chf_naam", naam);
        more.insert("chf_zoeknaam", naam);
        more.insert("chf_kavri", ++m_number);
        if (!more.contains("chf_actief"))
            more.insert("chf_actief", 1);
        return insert("chauffeurs", "chf_id", more);
    }
    int addVehicle(int kavri)
    {
        return insert("wagens", "wag_id",
                      {{"wag_bdr_id", program.company()},
                       {"wag_kavri", kavri},
                       {"wag_actief", 1},
                       {"wag_zoeker", QString("Wagen %1").arg(kavri)}});
    }
    int addDuty(int chf, const QDateTime &start, int wagen = 0, int activiteit = 0,
                const char *opmerking = "")
    {
        return insert("dienstoverzicht", "die_id",
                      {{"die_chf_id", chf},
                       {"die_aanvang", start},
                       {"die_einde", start.addSecs(8 * 3600)},
                       {"die_wagen", wagen},
                       {"die_activiteit", activiteit},
                       {"die_opmerking", opmerking}});
    }
    int insert(const QString &table, const QString &key, const QVariantMap &values)
    {
        QStringList columns, params;
        QVariantMap binds;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            columns << it.key();
            params << ":" + it.key();
            binds.insert(":" + it.key(), it.value());
        }
        return int(db().insert(QStringLiteral("insert into %1 (%2) values (%3) returning %4")
                                   .arg(table, columns.join(", "), params.join(", "), key),
                               binds));
    }
    QList<int> listed(const DutyPeriod &period, const DutyFilter &filter = {}, int holiday = 0)
    {
        const platform::RecordSet rows =
            personnel::dutyList(db(), program.company(), period, filter, holiday);
        QList<int> ids;
        for (int r = 0; r < rows.rows.size(); ++r)
            ids << rows.value(r, "die_id").toInt();
        return ids;
    }
    int m_number = 0;
};

TEST_P(DayPlanningTest, ThePlainListLeavesOutHolidaysSignalledDutiesAndOtherStaff)
{
    const int holiday = insert("activiteiten", "act_id", {{"act_omschrijving", "Vakantie"}});
    const int jan = addStaff(program.company(), "Jansen"), piet = addStaff(program.company(), "Pieters");
    const int gone = addStaff(program.company(), "Weg", {{"chf_actief", 0}});
    const int elders = addStaff(program.addCompany("Ander"), "Elders");
    const int early = addDuty(jan, at(kDay, 6)), late = addDuty(piet, at(kDay, 14));
    const int onHoliday = addDuty(piet, at(kDay, 7), 0, holiday);
    const int sick = addDuty(jan, at(kDay.addDays(1), 8));
    addDuty(gone, at(kDay, 8));
    addDuty(elders, at(kDay, 8));
    addDuty(0, at(kDay, 9));
    insert("signaalonderbrekingen", "sig_id",
           {{"sig_type", 0},
            {"sig_sleutel", jan},
            {"sig_code", 3},
            {"sig_aanvang", at(kDay.addDays(1), 0)},
            {"sig_einde", at(kDay.addDays(2), 0)}});

    EXPECT_EQ(listed(DutyPeriod::ofDay(kDay), {}, holiday), (QList<int>{early, late}));
    EXPECT_EQ(listed(DutyPeriod::ofDay(kDay)), (QList<int>{early, onHoliday, late}))
        << "no holiday activity set";
    EXPECT_EQ(listed(DutyPeriod::ofDay(kDay, piet), {}, holiday), (QList<int>{late}));
    EXPECT_EQ(listed(DutyPeriod::ofDay(kDay.addDays(1))), QList<int>{}) << "the start lies in a sick report";
    // Without the signal the duty is there again.
    db().exec("delete from signaalonderbrekingen");
    EXPECT_EQ(listed(DutyPeriod::ofMonth(2026, 3), {}, holiday), (QList<int>{early, late, sick}));
    addDuty(jan, at(QDate(2019, 5, 1), 8));
    EXPECT_EQ(listed(DutyPeriod::ofYear(2026), {}, holiday).size(), 3);
    EXPECT_EQ(listed(DutyPeriod::all(), {}, holiday).size(), 4);
}

// The rebuilt signal list keeps the periods that are over: last month's duties inside a holiday,
// an interruption or a closed sick report stay out of the list.
TEST_P(DayPlanningTest, LastMonthsDutiesInsideItsHolidaysAndSicknessStayOut)
{
    const int jan = addStaff(program.company(), "Jansen"), piet = addStaff(program.company(), "Pieters");
    const QDate first = QDate::currentDate().addMonths(-1);
    const QDate lastMonth(first.year(), first.month(), 10);
    insert("roostervakanties", "vak_id",
           {{"vak_chf_id", jan}, {"vak_start", at(lastMonth, 0)}, {"vak_einde", at(lastMonth.addDays(2), 23)}});
    insert("ziekmeldingen", "zie_id",
           {{"zie_chf_id", piet}, {"zie_startdatum", at(lastMonth, 0)}, {"zie_einddatum", at(lastMonth.addDays(4), 0)},
            {"zie_afmelding", program.user()}, {"zie_opmerking", "Griep"}});
    const int onHoliday = addDuty(jan, at(lastMonth.addDays(1), 8));
    const int whileSick = addDuty(piet, at(lastMonth.addDays(3), 8));
    const int afterwards = addDuty(jan, at(lastMonth.addDays(5), 8));
    const int pietBack = addDuty(piet, at(lastMonth.addDays(5), 9));
    personnel::rebuildStaffSignals(db());
    EXPECT_EQ(listed(DutyPeriod::ofMonth(lastMonth.year(), lastMonth.month())), (QList<int>{afterwards, pietBack}));
    db().exec("delete from signaalonderbrekingen");
    EXPECT_EQ(listed(DutyPeriod::ofMonth(lastMonth.year(), lastMonth.month())),
              (QList<int>{onHoliday, whileSick, afterwards, pietBack}));
}

TEST_P(DayPlanningTest, DepartmentAndSubcentralListsShowEachDutyOnce)
{
    const int holiday = insert("activiteiten", "act_id", {{"act_omschrijving", "Vakantie"}});
    const int group = insert("basisuurroostergroepen", "bug_id", {{"bug_omschrijving", "Schoolvervoer"}});
    const int other = insert("basisuurroostergroepen", "bug_id", {{"bug_omschrijving", "Taxi"}});
    const auto roster = [&](int bug) {
        return insert("basisuurroosters", "bas_id",
                      {{"bas_bdr_id", program.company()},
                       {"bas_bug_id", bug},
                       {"bas_act_id", 0},
                       {"bas_onderwerp", "Ochtend"}});
    };
    const int sub =
        insert("subcentrales", "sub_id", {{"sub_bdr_id", program.company()}, {"sub_omschrijving", "Noord"}});
    const int jan = addStaff(program.company(), "Jansen", {{"chf_subcentrale", sub}});
    const int piet = addStaff(program.company(), "Pieters");
    for (const int bas : {roster(group), roster(group)})
        insert("basisuurroostersperpersoon", "bup_id", {{"bup_chf_id", jan}, {"bup_bas_id", bas}});
    insert("basisuurroostersperpersoon", "bup_id", {{"bup_chf_id", piet}, {"bup_bas_id", roster(other)}});
    const int janDuty = addDuty(jan, at(kDay, 6), 0, holiday);
    addDuty(piet, at(kDay, 7));

    EXPECT_EQ(listed(DutyPeriod::ofDay(kDay), {DutyFilter::Department, group}, holiday), QList<int>{janDuty});
    EXPECT_EQ(listed(DutyPeriod::ofDay(kDay), {DutyFilter::Subcentral, sub}, holiday), QList<int>{janDuty});
    db().exec("delete from basisuurroostersperpersoon");
    EXPECT_EQ(listed(DutyPeriod::ofDay(kDay), {DutyFilter::Subcentral, sub}, holiday), QList<int>{janDuty})
        << "staff without base-roster links";
}

TEST_P(DayPlanningTest, TheScreenAddsCopiesAndDeletesDuties)
{
    const int jan = addStaff(program.company(), "Jansen");
    const int elders = addStaff(program.addCompany("Ander"), "Elders");
    personnel::DayPlanningContext context;
    context.company = program.company();
    personnel::TFDagplanning screen(db(), context);
    screen.Kalender->setSelectedDate(kDay);
    screen.Zoeken();
    EXPECT_EQ(screen.list->rowCount(), 0);
    EXPECT_FALSE(screen.BtnVerwijderen->isEnabled());

    QVariantMap row = personnel::newDutyRow(at(kDay, 7));
    EXPECT_EQ(row.value("die_einde").toDateTime(), at(kDay, 16));
    row.insert("die_chf_id", jan);
    row.insert("die_opmerking", "Vroeg");
    const int id = personnel::storeDuty(db(), program.company(), row);
    ASSERT_NE(id, 0);
    row.insert("die_chf_id", elders);
    EXPECT_EQ(personnel::storeDuty(db(), program.company(), row), 0) << "another company's staff member";
    screen.Zoeken();
    ASSERT_EQ(screen.list->rowCount(), 1);

    const QVariantMap copy = personnel::copiedDutyRow(screen.currentDuty(), QDateTime::currentDateTime());
    EXPECT_EQ(copy.value("die_aanvang").toDateTime(), at(kDay, 7));
    EXPECT_EQ(copy.value("die_einde").toDateTime(), at(kDay, 16));
    EXPECT_EQ(copy.value("die_chf_id").toInt(), jan);
    EXPECT_FALSE(copy.contains("die_id"));

    // The filters ask through look-ups of their own caption and prompt.
    program.prompts.itemAnswers = {QString("Jansen")};
    screen.FilterChauffeur();
    ASSERT_FALSE(program.prompts.items.empty());
    EXPECT_EQ(program.prompts.items.back().caption, "Zoeken chauffeur");
    EXPECT_EQ(program.prompts.items.back().prompt, "Voer de naam in");
    EXPECT_EQ(screen.period().chfId, jan);
    EXPECT_EQ(screen.list->rowCount(), 1);
    EXPECT_EQ(screen.FilterNaam->text(), "Jansen");
    screen.FilterSubcentrale();
    EXPECT_EQ(program.prompts.items.back().caption, "Zoeken subcentrale");
    EXPECT_EQ(program.prompts.items.back().prompt, "Selecteer de subcentrale");

    // Deleting needs the hour-roster right.
    screen.Verwijderen();
    EXPECT_EQ(screen.list->rowCount(), 1);
    context.mayDelete = true;
    personnel::TFDagplanning allowed(db(), context);
    allowed.Kalender->setSelectedDate(kDay);
    allowed.Zoeken();
    EXPECT_TRUE(allowed.BtnVerwijderen->isEnabled());
    allowed.Verwijderen();
    EXPECT_EQ(allowed.list->rowCount(), 0);
    EXPECT_EQ(db().scalar("select count(*) from dienstoverzicht").toInt(), 0);
}

// "Kopieer" opens the duty's window on a copy of the chosen duty; what is stored there is a new
// duty beside the first, chosen in the list.
TEST_P(DayPlanningTest, ACopiedDutyIsEditedInItsOwnWindowAndStoredBesideTheFirst)
{
    const int jan = addStaff(program.company(), "Jansen");
    QVariantMap row = personnel::newDutyRow(at(kDay, 7));
    row.insert("die_chf_id", jan);
    row.insert("die_opmerking", "Vroeg");
    const int first = personnel::storeDuty(db(), program.company(), row);
    ASSERT_NE(first, 0);
    personnel::DayPlanningContext context;
    context.company = program.company();
    personnel::TFDagplanning screen(db(), context);
    screen.Kalender->setSelectedDate(kDay);
    screen.Zoeken();
    ASSERT_EQ(screen.list->rowCount(), 1);

    QString caption;
    QTimer::singleShot(0, [&] {
        auto *duty = qobject_cast<personnel::TFOnderhoudDagplanning *>(QApplication::activeModalWidget());
        ASSERT_NE(duty, nullptr);
        caption = duty->windowTitle();
        EXPECT_EQ(platform::editorValue(duty->editor("die_opmerking")).toString(), "Vroeg");
        EXPECT_EQ(platform::editorValue(duty->editor("die_chf_id")).toInt(), jan);
        platform::setEditorValue(duty->editor("die_opmerking"), "Laat");
        platform::setEditorValue(duty->editor("die_aanvang"), at(kDay, 12));
        platform::setEditorValue(duty->editor("die_einde"), at(kDay, 20));
        duty->OpslaanClick();
        EXPECT_FALSE(duty->isVisible());
    });
    screen.Kopieer();
    EXPECT_EQ(caption, "Onderhoud dagplanning chauffeurs");
    ASSERT_EQ(screen.list->rowCount(), 2);
    const int copy = screen.list->value("die_id").toInt();
    EXPECT_NE(copy, first);
    platform::expectColumns(db(), "dienstoverzicht", "die_id = :id", {{":id", copy}},
                            {{"die_opmerking", "Laat"}, {"die_chf_id", jan}});
    EXPECT_EQ(db().scalar("select die_opmerking from dienstoverzicht where die_id = :id", {{":id", first}}).toString(), "Vroeg");
}

TEST_P(DayPlanningTest, BulkSmsGoesToTheWorkPhoneOfDutiesWithAVehicleAndTellsWhatFailed)
{
    testsupport::StubHttpServer gateway;
    gateway.setHandler([](const testsupport::StubRequest &r) {
        testsupport::StubResponse answer;
        answer.contentType = "text/plain";
        answer.body = r.queryValue("destination") == "0699" ? "99" : "01";
        return answer;
    });
    db().exec("update constanten set con_sms_gateway = 1, con_sms_server = :s, con_sms_actie = '/api/send?'"
              " where con_bdr_id = :c",
              {{":s", gateway.baseUrl()}, {":c", program.company()}});
    const int wagen = addVehicle(12);
    const int work =
        addStaff(program.company(), "Aarts", {{"chf_werktelefoon", "0101"}, {"chf_mobiel", "0611"}});
    const int mobile =
        addStaff(program.company(), "Bakker", {{"chf_werktelefoon", ""}, {"chf_mobiel", "0699"}});
    const int noVehicle = addStaff(program.company(), "Claes", {{"chf_werktelefoon", "0303"}});
    addDuty(work, at(kDay, 6), wagen, 0, "Vroege Dienst");
    addDuty(mobile, at(kDay, 7), wagen);
    addDuty(noVehicle, at(kDay, 8));

    personnel::DayPlanningContext context;
    context.company = program.company();
    personnel::TFDagplanning screen(db(), context);
    screen.Kalender->setSelectedDate(kDay);
    screen.Zoeken();
    ASSERT_EQ(screen.list->rowCount(), 3);
    program.prompts.answers.push_back(platform::Button::Yes);
    screen.ZendSmsBulk();
    ASSERT_EQ(gateway.requestCount(), 2);
    EXPECT_EQ(gateway.requests()[0].queryValue("destination"), "0101");
    EXPECT_EQ(gateway.requests()[0].queryValue("body"), "dagplanning  wagen 12 - aanvang: 10-03 06:00");
    EXPECT_EQ(gateway.requests()[1].queryValue("destination"), "0699");
    EXPECT_EQ(program.prompts.messages.front().text,
              "Wenst u de dagplanning chauffers te verzenden per SMS?");
    EXPECT_EQ(program.prompts.lastText(), "SMS verzonden: 1\nNiet verzonden: 1\n\nBakker (0699)");
}

TEST_P(DayPlanningTest, BulkMailGoesToEveryListedDriverWithAnAddressAndTellsWhatFailed)
{
    testsupport::LoopbackSmtpServer server(testsupport::LoopbackSmtpServer::Mode::Plain, {}, {}, {"550"});
    ASSERT_TRUE(server.started());
    shell::CompanyRow company = shell::session().companyRow();
    company.bdr_postmaster = "planning@taxi-test.nl";
    company.bdr_bedrijfsnaam = "Taxi Test";
    company.bdr_smtp_server = "127.0.0.1";
    company.bdr_smtp_web_poort = server.port();
    company.bdr_mailserver = 0;
    shell::session().setCompany(company);
    const int wagen = addVehicle(7);
    const int first = addStaff(program.company(), "Aarts", {{"chf_email", "aarts@taxi-test.nl"}});
    const int second = addStaff(program.company(), "Bakker", {{"chf_email", "bakker@taxi-test.nl"}});
    const int without = addStaff(program.company(), "Claes", {{"chf_email", ""}});
    addDuty(first, at(kDay, 6), wagen);
    addDuty(second, at(kDay, 7));
    addDuty(without, at(kDay, 8), wagen);

    personnel::DayPlanningContext context;
    context.company = program.company();
    context.userName = "Planner";
    personnel::TFDagplanning screen(db(), context);
    screen.Kalender->setSelectedDate(kDay);
    screen.Zoeken();
    program.prompts.answers.push_back(platform::Button::Yes);
    screen.ZendBulkEmail();
    // The server refuses the first mail for good; the second one goes.
    const QList<QJsonObject> mails = server.messages();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0]["subject"].toString(), "Dagplanning wagen ");
    EXPECT_EQ(program.prompts.lastText(),
              "E-mail verzonden: 1\nNiet verzonden: 1\n\nAarts (aarts@taxi-test.nl)");
}

// ---- the driver picker -----------------------------------------------------------------------------

TEST_P(DayPlanningTest, DriversOfferedForPlanningsAndWorkedTimes)
{
    const int wagen = addVehicle(3);
    const int sub =
        insert("subcentrales", "sub_id", {{"sub_bdr_id", program.company()}, {"sub_omschrijving", "Zuid"}});
    const int a = addStaff(program.company(), "Aarts", {{"chf_email", "a@x.nl"}, {"chf_subcentrale", sub}});
    const int b = addStaff(program.company(), "Bakker", {{"chf_email", "b@x.nl"}});
    const int noMail = addStaff(program.company(), "Claes", {{"chf_email", ""}});
    const int blanks = addStaff(program.company(), "Dekker", {{"chf_email", "   "}});   // no address either
    const auto plan = [&](int chf, const QDateTime &from, const QDateTime &to) {
        insert("voorplanningwagens", "vpw_id",
               {{"vpw_wag_id", wagen}, {"vpw_chauffeur", chf}, {"vpw_aanvang", from}, {"vpw_einde", to}});
    };
    plan(a, at(kDay, 8), at(kDay, 16));
    plan(a, at(kDay, 17), at(kDay, 20));
    plan(b, at(kDay, 20), at(kDay.addDays(1), 2)); // ends after midnight
    plan(noMail, at(kDay, 8), at(kDay, 16));
    plan(blanks, at(kDay, 8), at(kDay, 16));
    personnel::DriverSelection today;
    today.start = today.tot = kDay;
    const QList<personnel::DriverCandidate> found =
        personnel::driverCandidates(db(), program.company(), today);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].chd_id, a);
    EXPECT_EQ(found[0].chf_actief, 0);

    insert("ritstaten", "lsn_id",
           {{"lsn_bdr_id", program.company()},
            {"lsn_chf_id", b},
            {"lsn_status", 2},
            {"lsn_aanvang", at(kDay, 8)},
            {"lsn_tijd_stempel", 0}});
    insert("ritstaten", "lsn_id",
           {{"lsn_bdr_id", program.company()},
            {"lsn_chf_id", a},
            {"lsn_status", 2},
            {"lsn_aanvang", at(kDay, 8)},
            {"lsn_tijd_stempel", 1}});
    personnel::DriverSelection month;
    month.soort = 1;
    month.jaar = 2026;
    month.maand = 3;
    EXPECT_EQ(personnel::driverCandidates(db(), program.company(), month).value(0).chd_id, b);
    month.subcentrale = sub;
    EXPECT_TRUE(personnel::driverCandidates(db(), program.company(), month).isEmpty());

    // The finish button waits for the list; "Sluiten" never asks to send.
    personnel::TFverzendenPlanningWagens dialog(db(), program.company(), "ik@x.nl");
    dialog.Start->setDate(kDay);
    dialog.Tot->setDate(kDay);
    EXPECT_EQ(dialog.ExtraBCC->text(), "ik@x.nl");
    EXPECT_FALSE(dialog.BtnFinish->isEnabled());
    dialog.ToonBeschikbareChauffeurs();
    EXPECT_TRUE(dialog.BtnFinish->isEnabled());
    dialog.toggle(0);
    EXPECT_EQ(dialog.JvRoutes[0].chf_actief, 1);
    dialog.Finish();
    EXPECT_TRUE(dialog.verzenden);
}

// ---- the performance report's work table ---------------------------------------------------------------

TEST(Performance, MinutesOfSpansAndRides)
{
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    EXPECT_EQ(personnel::spanMinutes(zero.addSecs(25 * 3600)), 1500);
    EXPECT_EQ(personnel::spanMinutes(zero.addSecs(8 * 3600 + 59)), 480);
    EXPECT_EQ(personnel::spanMinutes(QVariant()), 0);
    EXPECT_EQ(personnel::rideMinutes(at(kDay, 10), at(kDay, 10, 25)), 25);
    EXPECT_EQ(personnel::rideMinutes(at(kDay, 23), at(kDay.addDays(2), 0)), 1500);
    EXPECT_EQ(personnel::rideMinutes(QVariant(), at(kDay, 10)), 0);
    EXPECT_EQ(personnel::rideMinutes(at(kDay, 11), at(kDay, 10)), 0);
    EXPECT_TRUE(personnel::productionRangeRefusal({5, 4, kDay, kDay}));
    EXPECT_FALSE(personnel::productionWanted({0, 0, kDay, kDay}));
}

TEST_P(DayPlanningTest, PerformanceRowsPerClosedSheetOfTheUser)
{
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    const int wagen = addVehicle(40);
    const int jan = addStaff(program.company(), "Jansen");
    const auto sheet = [&](const QDateTime &start, int status, int workedMinutes, int pause) {
        return insert("ritstaten", "lsn_id",
                      {{"lsn_bdr_id", program.company()},
                       {"lsn_chf_id", jan},
                       {"lsn_wag_id", wagen},
                       {"lsn_status", status},
                       {"lsn_aanvang", start},
                       {"lsn_gewerkt", zero.addSecs(workedMinutes * 60)},
                       {"lsn_pauze", pause},
                       {"lsn_bedrag_totaal", "123.45"}});
    };
    const int longDay = sheet(at(kDay, 6), 2, 25 * 60, 30);
    const int midnight = sheet(at(kDay.addDays(1), 0), 2, 60, 90);
    sheet(at(kDay, 9), 1, 60, 0);               // not closed
    sheet(at(kDay.addDays(1), 0, 1), 2, 60, 0); // after the last day
    const auto ride = [&](int lsn, const char *status, const QDateTime &from, const QDateTime &to,
                          int waiting) {
        insert("planning", "pla_id",
               {{"pla_bdr_id", program.company()},
                {"pla_lsn", lsn},
                {"pla_status", status},
                {"pla_tijdstip_bestemmen", from},
                {"pla_tijdstip_vrijmelden", to},
                {"pla_wachttijd_minuten", waiting}});
    };
    ride(longDay, "V", at(kDay, 7), at(kDay, 7, 20), 5);
    ride(longDay, "V", at(kDay, 8), at(kDay, 8, 15), 0);
    ride(longDay, "W", at(kDay, 9), at(kDay, 10), 30);
    const int other = program.user() + 1;
    db().exec(
        "insert into productiechauffeurs (pch_id, pch_gebruiker, pch_ritstaat) values ('{andere}', :u, 1)",
        {{":u", other}});
    db().exec("insert into productiechauffeurs (pch_id, pch_gebruiker, pch_ritstaat) values ('{oud}', :u, 1)",
              {{":u", program.user()}});

    EXPECT_EQ(personnel::buildProduction(db(), program.company(), program.user(), {0, 9999999, kDay, kDay}),
              2);
    QSqlQuery q = db().exec(
        "select pch_ritstaat, pch_werken, pch_pauzetijd, pch_prestatie, pch_reistijd, pch_wachttijd,"
        " pch_soort, pch_eigenaar, pch_opbrengst, pch_jaar, pch_maand, pch_dag from productiechauffeurs"
        " where pch_gebruiker = :u order by pch_ritstaat",
        {{":u", program.user()}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), longDay);
    EXPECT_EQ(q.value(1).toInt(), 1500);
    EXPECT_EQ(q.value(3).toInt(), 1470);
    EXPECT_EQ(q.value(4).toInt(), 35);
    EXPECT_EQ(q.value(5).toInt(), 5);
    EXPECT_EQ(q.value(6).toString(), "#");
    EXPECT_EQ(q.value(7).toString(), "LSN");
    EXPECT_EQ(platform::Decimal::fromVariant(q.value(8)), platform::Decimal::fromCents(12345));
    EXPECT_EQ(q.value(11).toInt(), 10);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), midnight);
    EXPECT_EQ(q.value(3).toInt(), -30);
    EXPECT_EQ(q.value(4).toInt(), 0);
    EXPECT_FALSE(q.next());
    EXPECT_EQ(
        db().scalar("select count(*) from productiechauffeurs where pch_gebruiker = :u", {{":u", other}})
            .toInt(),
        1);
}

INSTANTIATE_TEST_SUITE_P(Engines, DayPlanningTest, testsupport::engines(), testsupport::engineName);

} // namespace

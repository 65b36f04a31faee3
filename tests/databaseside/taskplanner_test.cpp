#include <databaseside/documents.h>
#include <databaseside/services.h>
#include <databaseside/taskplanner.h>

#include <intake/services.h>

#include <programfixture.h>
#include <stubhttpserver.h>

#include <gtest/gtest.h>

using namespace databaseside;

namespace {

const QDateTime kEvening(QDate(2030, 1, 7), QTime(18, 0));

struct RepeatCase {
    const char *name;
    int herhalen, interval;
    QDateTime due;
    QDateTime next;   // invalid: not repeated
};
const RepeatCase kRepeats[] = {
    {"once", 0, 7, kEvening.addSecs(-60), {}},
    {"weekly", 1, 7, kEvening.addSecs(-60), kEvening.addSecs(-60).addDays(7)},
    {"missed_repetitions_are_not_made_up", 1, 2, kEvening.addDays(-9), kEvening.addDays(1)},
    {"an_interval_below_one_day_is_a_day", 1, 0, kEvening.addSecs(-60), kEvening.addSecs(-60).addDays(1)},
};

class Repetition : public testing::TestWithParam<RepeatCase> {};

TEST_P(Repetition, MovesOnByItsInterval)
{
    const RepeatCase &c = GetParam();
    TaskRow t;
    t.taa_herhalen = c.herhalen;
    t.taa_interval = c.interval;
    t.taa_uitvoeren = c.due;
    EXPECT_EQ(nextRepetition(t, kEvening), c.next);
}
INSTANTIATE_TEST_SUITE_P(Tasks, Repetition, testing::ValuesIn(kRepeats),
                         [](const auto &info) { return std::string(info.param.name); });

// A ride of the company and the SMS gateway of the company on loopback.
class TaskPlannerTest : public testsupport::ProgramTest {
protected:
    testsupport::StubHttpServer gateway;
    QByteArray answer = "01";
    int ride = 0;

    void SetUp() override
    {
        gateway.setHandler([this](const testsupport::StubRequest &) {
            testsupport::StubResponse r;
            r.contentType = "text/plain";
            r.body = answer;
            return r;
        });
        db().exec("update constanten set con_sms_gateway = 1, con_sms_server = :s, con_sms_actie = '/api/send?',"
                  " con_sms_inlognaam = 'taxi', con_sms_wachtwoord = 'geheim', con_sms_afzender = 'TAXI' where con_bdr_id = :c",
                  {{":s", gateway.baseUrl()}, {":c", program.company()}});
        ride = addRide(program.company());
    }
    int addRide(int company)
    {
        return intake::insertRide(db(), {{"pla_bdr_id", company}, {"pla_status", "W"}, {"pla_soortrit", "S"},
                                         {"pla_naam_reiziger", "Jansen"}, {"pla_ophstraat", "Dorpsstraat"},
                                         {"pla_ophnummer", "4"}, {"pla_ophstad", "Zwolle"},
                                         {"pla_datum", QDateTime(kEvening.date().addDays(1), QTime(0, 0))},
                                         {"pla_tijdstip", QDateTime(kEvening.date().addDays(1), QTime(8, 30))}});
    }
    int addTask(int kind, int subject, const QDateTime &due, int repeat = 0)
    {
        return int(db().insert("insert into taakplanner (taa_actief, taa_soort, taa_omschrijving, taa_rit, taa_telefoon,"
                               " taa_uitvoeren, taa_aangemaakt, taa_herhalen, taa_interval, taa_chauffeur)"
                               " values (1, :k, 'Rit melden', :r, '0612345678', :u, :u, :h, 7, :r) returning taa_id",
                               {{":k", kind}, {":r", subject}, {":u", due}, {":h", repeat}}));
    }
    QVariant task(int id, const char *column)
    {
        return db().scalar(QStringLiteral("select %1 from taakplanner where taa_id = :id").arg(QLatin1String(column)),
                           {{":id", id}});
    }
    const Job &taskPlannerJob()
    {
        for (const Job &j : jobs())
            if (j.name == QLatin1String("taakplanner"))
                return j;
        throw std::logic_error("no task planner job");
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, TaskPlannerTest, testsupport::engines(), testsupport::engineName);

// A due SMS task sends the ride order through the company's gateway once: the row says so and
// is done; a second run sends nothing.
TEST_P(TaskPlannerTest, ADueSmsIsSentThroughTheGatewayOnce)
{
    const int id = addTask(SmsRideOrder, ride, kEvening.addSecs(-300));
    const int later = addTask(SmsRideOrder, ride, kEvening.addSecs(300));
    const RunOutcome o = runJob(db(), taskPlannerJob(), program.company(), kEvening, QStringLiteral("werkplek 1"));
    ASSERT_TRUE(o.ran);
    EXPECT_EQ(o.run.dtr_gemaakt, 1);
    ASSERT_EQ(gateway.requestCount(), 1);
    const testsupport::StubRequest sms = gateway.lastRequest();
    EXPECT_EQ(sms.queryValue("destination"), "0612345678");
    EXPECT_TRUE(sms.queryValue("body").startsWith(QStringLiteral("rit:%1-").arg(ride))) << sms.queryValue("body").toStdString();
    EXPECT_EQ(task(id, "taa_actief").toInt(), 0);
    EXPECT_EQ(task(id, "taa_resultaat").toString(), "SMS verzonden aan 0612345678");
    EXPECT_EQ(task(id, "taa_verwerkt").toDateTime(), kEvening);
    EXPECT_EQ(task(later, "taa_actief").toInt(), 1);

    runJob(db(), taskPlannerJob(), program.company(), kEvening.addSecs(60), QStringLiteral("werkplek 1"));
    EXPECT_EQ(gateway.requestCount(), 1);
}

// What cannot be carried out is refused in Dutch on the row and in the run's report: the gateway
// refusing the message, printing on the headless service (a repeated task stays waiting for its
// next time), a ride that is gone. Another company's task waits for that company's run.
TEST_P(TaskPlannerTest, RefusalsAreWrittenOnTheRowAndInTheReport)
{
    answer = "97";
    const int refusedSms = addTask(SmsRideOrder, ride, kEvening.addSecs(-300));
    const int print = addTask(PrintRideOrder, ride, kEvening.addDays(-1), 1);
    const int gone = addTask(SmsRideOrder, 999999, kEvening.addSecs(-200));
    const int noRoute = addTask(ActivateGroupTransport, 888888, kEvening.addSecs(-100));
    const int other = program.addCompany(QStringLiteral("Andere Taxi"));
    const int elsewhere = addTask(SmsRideOrder, addRide(other), kEvening.addSecs(-50));

    setHeadless(true);
    const platform::JobReport report = carryOutDueTasks(db(), program.company(), kEvening, {}, reportDocuments());
    setHeadless(false);
    EXPECT_EQ(report.made, 0);
    ASSERT_EQ(report.refused.size(), 4);
    EXPECT_EQ(report.refused.at(0),
              QStringLiteral("Taak %1 (Rit melden): Afdrukken niet mogelijk: de databaseservice heeft geen printer").arg(print));
    EXPECT_EQ(report.refused.at(1),
              QStringLiteral("Taak %1 (Rit melden): SMS niet verzonden aan 0612345678: SMS- ongeldige gebruikersnaam en/of"
                             " wachtwoord").arg(refusedSms));

    // The row holds the first 50 characters of the reason.
    EXPECT_EQ(task(print, "taa_resultaat").toString(), "Afdrukken niet mogelijk: de databaseservice heeft ");
    EXPECT_EQ(task(print, "taa_actief").toInt(), 1);
    EXPECT_EQ(task(print, "taa_uitvoeren").toDateTime(), kEvening.addDays(6));
    EXPECT_EQ(task(refusedSms, "taa_actief").toInt(), 0);
    EXPECT_EQ(task(refusedSms, "taa_resultaat").toString(), "SMS niet verzonden aan 0612345678: SMS- ongeldige ");
    EXPECT_EQ(task(gone, "taa_resultaat").toString(), "Rit 999999 bestaat niet meer");
    EXPECT_EQ(task(noRoute, "taa_resultaat").toString(), "Route 888888 bestaat niet meer");
    EXPECT_EQ(task(elsewhere, "taa_actief").toInt(), 1);

    EXPECT_EQ(carryOutDueTasks(db(), other, kEvening, {}, reportDocuments()).refused.size(), 1);
    EXPECT_EQ(task(elsewhere, "taa_actief").toInt(), 0);
}

} // namespace

namespace {

// A run cut off half-way (here the server is lost while a ride order prints) leaves its row taken
// and marked. The next run of the company finds such rows: a print, mail or SMS, which may have
// gone out, is not done again but marked, and a repeated one keeps its next time; switching a
// route on is done again.
TEST_P(TaskPlannerTest, ATaskCutOffHalfWayIsMarkedOrCarriedOutAgain)
{
    const int print = addTask(PrintRideOrder, ride, kEvening.addSecs(-300), 1);
    TaskDocuments lost;
    lost.printRideOrder = [](platform::Db &, int, const TaskRow &) -> TaskResult {
        throw platform::DbError(platform::DbFailure::ConnectionBroken, QStringLiteral("De verbinding met de databaseserver was verbroken"));
    };
    EXPECT_THROW(carryOutDueTasks(db(), program.company(), kEvening, {}, lost), platform::DbError);
    EXPECT_EQ(task(print, "taa_actief").toInt(), 0);
    EXPECT_EQ(task(print, "taa_resultaat").toString(), "In uitvoering");

    // Rows as a run killed while carrying them out leaves them.
    const int route = int(db().insert("insert into roosters (roo_xmltag, roo_actief) values (:c, 1) returning roo_id",
                                      {{":c", program.company()}}));
    const int sms = addTask(SmsRideOrder, ride, kEvening.addSecs(-200));
    const int switchOn = addTask(ActivateGroupTransport, route, kEvening.addSecs(-100));
    db().exec("update taakplanner set taa_actief = 0, taa_resultaat = 'In uitvoering' where taa_id in (:a, :b)",
              {{":a", sms}, {":b", switchOn}});

    const platform::JobReport next = carryOutDueTasks(db(), program.company(), kEvening.addSecs(60), {}, reportDocuments());
    EXPECT_EQ(gateway.requestCount(), 0);
    EXPECT_EQ(next.made, 1);
    EXPECT_EQ(next.refused, (QStringList{QStringLiteral("Taak %1 (Rit melden): Onderbroken: mogelijk niet uitgevoerd").arg(print),
                                         QStringLiteral("Taak %1 (Rit melden): Onderbroken: mogelijk niet uitgevoerd").arg(sms)}));
    EXPECT_EQ(task(print, "taa_resultaat").toString(), "Onderbroken: mogelijk niet uitgevoerd");
    EXPECT_EQ(task(print, "taa_actief").toInt(), 1);
    EXPECT_EQ(task(print, "taa_uitvoeren").toDateTime(), kEvening.addSecs(-300).addDays(7));
    EXPECT_EQ(task(sms, "taa_actief").toInt(), 0);
    EXPECT_EQ(task(switchOn, "taa_resultaat").toString(), "Route was al ingeschakeld");
    EXPECT_EQ(task(switchOn, "taa_verwerkt").toDateTime(), kEvening.addSecs(60));

    EXPECT_EQ(carryOutDueTasks(db(), program.company(), kEvening.addSecs(120), {}, reportDocuments()).refused.size(), 0);
}

} // namespace

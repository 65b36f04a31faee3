// The system scripts carried out on their schedule: when a script is due again, what a run
// writes on the script, a failing script among others, who may have stored a script that runs,
// and two runners at once.
#include <databaseside/jobthread.h>
#include <databaseside/services.h>
#include <databaseside/systemscripts.h>

#include "endlessscript.h"

#include <shell/admin/systemscripts.h>

#include <programfixture.h>

#include <platform/db.h>

#include <QSignalSpy>
#include <QThread>
#include <QUuid>

#include <atomic>
#include <latch>
#include <thread>

#include <gtest/gtest.h>

using namespace databaseside;

namespace {

const QDateTime kScriptsNow(QDate(2030, 1, 31), QTime(10, 0));

struct NextCase {
    const char *name;
    int soort;
    QDateTime due;
    QDateTime next;   // invalid: none
};
const NextCase kNext[] = {
    {"every_minute", 0, kScriptsNow, kScriptsNow.addSecs(60)},
    {"missed_minutes_are_not_made_up", 0, kScriptsNow.addSecs(-3599), kScriptsNow.addSecs(1)},
    {"every_five_minutes_from_its_own_time", 1, kScriptsNow.addSecs(-12 * 60), kScriptsNow.addSecs(3 * 60)},
    {"every_two_hours", 5, kScriptsNow.addSecs(-60), kScriptsNow.addSecs(119 * 60)},
    {"every_24_hours", 6, kScriptsNow.addDays(-3), kScriptsNow.addDays(1)},
    {"weekly_keeps_its_time_of_day", 7, kScriptsNow.addDays(-8).addSecs(-60), kScriptsNow.addDays(6).addSecs(-60)},
    {"every_two_weeks", 9, kScriptsNow.addDays(-1), kScriptsNow.addDays(13)},
    {"monthly_from_the_31st_keeps_the_month_end", 10, QDateTime(QDate(2029, 12, 31), QTime(10, 0)),
     QDateTime(QDate(2030, 2, 28), QTime(10, 0))},
    {"once", 8, kScriptsNow, {}},
    {"an_interval_not_known", 11, kScriptsNow, {}},
};

class ScriptSchedule : public testing::TestWithParam<NextCase> {};

TEST_P(ScriptSchedule, MovesOnByItsInterval)
{
    const NextCase &c = GetParam();
    EXPECT_EQ(nextScriptRun(c.soort, c.due, kScriptsNow), c.next);
}
INSTANTIATE_TEST_SUITE_P(Scripts, ScriptSchedule, testing::ValuesIn(kNext),
                         [](const auto &info) { return std::string(info.param.name); });

class SystemScriptsJob : public testsupport::ProgramTest {
protected:
    // A script of the company as the scripts window stores it, by the logged-in user.
    int addScript(const QString &description, const QString &script, const QVariantMap &changes = {})
    {
        QVariantMap row{{"sys_omschrijving", description}, {"sys_actief", 1}, {"sys_soort", 4},
                        {"sys_startdatum", kScriptsNow.addDays(-1)}, {"sys_einddatum", kScriptsNow.addDays(7)},
                        {"sys_volgende", kScriptsNow.addSecs(-300)}, {"sys_laatste", kScriptsNow.addDays(-1)},
                        {"sys_logboek", QString()}};
        EXPECT_FALSE(shell::admin::checkScriptRow(row, script, program.user(), program.company(), db().engine()));
        row.insert(changes);
        QStringList columns, values;
        QVariantMap binds;
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            columns << it.key();
            values << ":" + it.key();
            binds.insert(":" + it.key(), it.value());
        }
        return int(db().insert(QStringLiteral("insert into systeemscripts (%1) values (%2) returning sys_id")
                                   .arg(columns.join(", "), values.join(", ")),
                               binds));
    }
    QVariant script(int id, const char *column)
    {
        return db().scalar(QStringLiteral("select %1 from systeemscripts where sys_id = :id").arg(QLatin1String(column)),
                           {{":id", id}});
    }
    QString companyText(const char *column)
    {
        return db().scalar(QStringLiteral("select %1 from bedrijven where bdr_id = :c").arg(QLatin1String(column)),
                           {{":c", program.company()}})
            .toString();
    }
    QString update(const char *column, const QString &value)
    {
        return QStringLiteral("update bedrijven set %1 = '%2' where bdr_id = %3;")
            .arg(QLatin1String(column), value)
            .arg(program.company());
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, SystemScriptsJob, testsupport::engines(), testsupport::engineName);

// A due script runs whole, in a transaction of its own: one that fails half-way leaves nothing
// behind, is logged on its row and named, and the scripts after it still run. Scripts that are
// not due, outside their start and end, inactive or of another company are left alone.
TEST_P(SystemScriptsJob, DueScriptsRunEachWholeOrNotAtAllAndTheirRowsSaySo)
{
    const int first = addScript("Eerste", update("bdr_kvk", "11111111"));
    const int failing = addScript("Fout", update("bdr_email", "halfweg") + "\nupdate bestaatniet set x = 1;",
                                  {{"sys_volgende", kScriptsNow.addSecs(-200)}});
    const int once = addScript("Eenmalig", update("bdr_btwnummer", "NL001") + "\n" + update("bdr_bic", "TWEEDE"),
                               {{"sys_soort", 8}, {"sys_volgende", kScriptsNow.addSecs(-100)}});
    const int later = addScript("Later", update("bdr_telefoon", "later"), {{"sys_volgende", kScriptsNow.addSecs(60)}});
    const int ended = addScript("Voorbij", update("bdr_telefoon", "voorbij"), {{"sys_einddatum", kScriptsNow.addSecs(-1)}});
    const int notStarted = addScript("Nog niet", update("bdr_telefoon", "nog niet"), {{"sys_startdatum", kScriptsNow.addSecs(3600)}});
    const int inactive = addScript("Uit", update("bdr_telefoon", "uit"), {{"sys_actief", 0}});
    const int elsewhere = addScript("Ander bedrijf", update("bdr_telefoon", "elders"),
                                    {{"sys_bdr_id", program.addCompany("Andere Taxi")}});

    const platform::JobReport report = runDueScripts(db(), program.company(), kScriptsNow, {});
    EXPECT_EQ(report.made, 2);
    ASSERT_EQ(report.refused.size(), 1);
    EXPECT_TRUE(report.refused.at(0).startsWith(QStringLiteral("Systeemscript %1 (Fout) mislukt: ").arg(failing)))
        << report.refused.at(0).toStdString();
    EXPECT_EQ(companyText("bdr_kvk"), "11111111");
    EXPECT_EQ(companyText("bdr_btwnummer"), "NL001");
    EXPECT_EQ(companyText("bdr_bic"), "TWEEDE");
    EXPECT_NE(companyText("bdr_email"), "halfweg");
    EXPECT_TRUE(companyText("bdr_telefoon").isEmpty()) << companyText("bdr_telefoon").toStdString();

    EXPECT_EQ(script(first, "sys_laatste").toDateTime(), kScriptsNow);
    EXPECT_EQ(script(first, "sys_volgende").toDateTime(), kScriptsNow.addSecs(3300));
    EXPECT_EQ(script(first, "sys_logboek").toString(), "31-01-2030 10:00 Uitgevoerd");
    // The failure in Dutch with the engine's code, not the engine's English.
    const QString failed = script(failing, "sys_logboek").toString();
    EXPECT_TRUE(failed.startsWith(GetParam() == platform::Engine::PostgreSQL
                                      ? "31-01-2030 10:00 Mislukt: Een tabel ontbreekt in de database (SQLSTATE 42P01)"
                                      : "31-01-2030 10:00 Mislukt: De database kon de opdracht niet uitvoeren (SQLite "))
        << failed.toStdString();
    EXPECT_FALSE(failed.contains("bestaatniet")) << failed.toStdString();
    EXPECT_EQ(script(failing, "sys_volgende").toDateTime(), kScriptsNow.addSecs(3400));
    // Run once: no next run, and no second run.
    EXPECT_TRUE(script(once, "sys_volgende").isNull());
    for (const int id : {later, ended, notStarted, inactive, elsewhere}) {
        EXPECT_TRUE(script(id, "sys_logboek").toString().isEmpty()) << id;
        EXPECT_EQ(script(id, "sys_laatste").toDateTime(), kScriptsNow.addDays(-1)) << id;
    }

    const platform::JobReport again = runDueScripts(db(), program.company(), kScriptsNow.addSecs(30), {});
    EXPECT_EQ(again.made, 0);
    EXPECT_TRUE(again.refused.isEmpty());
}

// Only what a user who may maintain scripts stored is run: not a script stored by a user without
// "Beheer software", by a restricted account, by a user whose own rights switch "Systeemscripts"
// off, by a user no longer active, nor one stored by nobody (as older scripts were). Each is named
// and left as it is; stored again by a user who may, it runs.
TEST_P(SystemScriptsJob, OnlyScriptsStoredByAUserWhoMayMaintainThemRun)
{
    ASSERT_TRUE(shell::admin::mayMaintainScripts(db(), program.user()));
    const auto user = [&](const QString &name, const QVariantMap &rights) {
        const int id = int(db().insert("insert into portaal (por_inlogcode, por_paswoord, por_naam, por_bedrijf)"
                                       " values (:n, 'x', :n, :b) returning por_id",
                                       {{":n", name}, {":b", program.company()}}));
        for (auto it = rights.cbegin(); it != rights.cend(); ++it)
            db().exec(QStringLiteral("update portaal set %1 = :v where por_id = :id").arg(it.key()),
                      {{":v", it.value()}, {":id", id}});
        return id;
    };
    const int noRight = user("zonder", {{"por_beheersoftware", 0}});
    const int restricted = user("beperkt", {{"por_groep", 100}});
    const int switchedOff = user("uitgezet", {});
    db().exec("insert into beveiliging (bev_por_id, bev_naam_component, bev_visible, bev_enabled)"
              " values (:id, 'actSysteemscripts', 1, 0)",
              {{":id", switchedOff}});
    const int gone = user("weg", {{"por_actief", 0}});
    QList<int> scripts;
    for (const int storer : {noRight, restricted, switchedOff, gone, 0})
        scripts << addScript(QStringLiteral("Van %1").arg(storer), update("bdr_kvk", "GESTART"), {{"sys_por_id", storer}});

    const platform::JobReport report = runDueScripts(db(), program.company(), kScriptsNow, {});
    EXPECT_EQ(report.made, 0);
    ASSERT_EQ(report.refused.size(), 5);
    EXPECT_EQ(report.refused.at(0), QStringLiteral("Systeemscript %1 (Van %2) niet uitgevoerd: niet opgeslagen door een"
                                                   " gebruiker met het recht om systeemscripts te beheren")
                                        .arg(scripts.at(0))
                                        .arg(noRight));
    EXPECT_TRUE(companyText("bdr_kvk").isEmpty());
    for (const int id : scripts)
        EXPECT_EQ(script(id, "sys_volgende").toDateTime(), kScriptsNow.addSecs(-300));

    db().exec("update systeemscripts set sys_por_id = :me where sys_id = :id", {{":me", program.user()}, {":id", scripts.at(0)}});
    EXPECT_EQ(runDueScripts(db(), program.company(), kScriptsNow, {}).made, 1);
    EXPECT_EQ(companyText("bdr_kvk"), "GESTART");
}

// A script that runs past its time limit is broken off: what it changed is undone, its run is
// logged as such in Dutch and named, and the scripts after it still run.
TEST_P(SystemScriptsJob, AScriptPastItsTimeLimitIsBrokenOffAndUndone)
{
    const int endless = addScript("Eindeloos", update("bdr_kvk", "HALFWEG") + "\n" + testsupport::endlessStatement(GetParam(), {}),
                                  {{"sys_tijdslimiet", 1}, {"sys_volgende", kScriptsNow.addSecs(-200)}});
    const int after = addScript("Erna", update("bdr_bic", "ERNA"));
    const platform::JobReport report = runDueScripts(db(), program.company(), kScriptsNow, {});
    EXPECT_EQ(report.made, 1);
    ASSERT_EQ(report.refused.size(), 1);
    EXPECT_EQ(report.refused.at(0), QStringLiteral("Systeemscript %1 (Eindeloos) mislukt: afgebroken na de tijdslimiet van"
                                                   " 1 seconde, niets ervan is bewaard")
                                        .arg(endless));
    EXPECT_TRUE(companyText("bdr_kvk").isEmpty());
    EXPECT_EQ(companyText("bdr_bic"), "ERNA");
    EXPECT_EQ(script(endless, "sys_logboek").toString(),
              "31-01-2030 10:00 Mislukt: afgebroken na de tijdslimiet van 1 seconde, niets ervan is bewaard");
    EXPECT_EQ(script(endless, "sys_laatste").toDateTime(), kScriptsNow);
    EXPECT_EQ(script(after, "sys_logboek").toString(), "31-01-2030 10:00 Uitgevoerd");
}

// A script stored with a statement that reaches outside the database (stored before the window
// refused such scripts, or past it) is not run: its run is logged with the refusal, and it is named.
TEST_P(SystemScriptsJob, AStoredScriptThatReachesOutsideTheDatabaseIsNotRun)
{
    const int id = addScript("Goed", update("bdr_kvk", "NIET"));
    const QString outside = GetParam() == platform::Engine::PostgreSQL
                                ? QStringLiteral("copy bedrijven to program 'cat > /dev/null';")
                                : QStringLiteral("attach database ':memory:' as weg;");
    db().exec("update systeemscripts set sys_opdracht = :s where sys_id = :id",
              {{":s", shell::admin::encodeScript(update("bdr_kvk", "NIET") + "\n" + outside)}, {":id", id}});
    const platform::JobReport report = runDueScripts(db(), program.company(), kScriptsNow, {});
    EXPECT_EQ(report.made, 0);
    ASSERT_EQ(report.refused.size(), 1);
    EXPECT_TRUE(report.refused.at(0).startsWith(
        QStringLiteral("Systeemscript %1 (Goed) mislukt: Het script is geweigerd: opdracht 2: ").arg(id)))
        << report.refused.at(0).toStdString();
    EXPECT_TRUE(companyText("bdr_kvk").isEmpty());
    EXPECT_TRUE(script(id, "sys_logboek").toString().startsWith("31-01-2030 10:00 Mislukt: Het script is geweigerd"));
}

// A run cut off half-way through a script leaves no trace: stopped ("Annuleren", the service
// told to stop) with the script's statement at work, or on a server losing its session (the
// server stopped). The script did nothing, its last run is not moved, a script run once is still
// due, and the next run carries it out once.
TEST_P(SystemScriptsJob, AScriptCutOffHalfWayIsDueAgainAndRunsOnce)
{
    const bool server = GetParam() == platform::Engine::PostgreSQL;
    const QDateTime now = QDateTime::currentDateTime();
    const QString marker = QUuid::createUuid().toString(QUuid::Id128);
    const QString endless = testsupport::endlessStatement(GetParam(), marker);
    const int once = addScript("Eenmalig", update("bdr_kvk", "EENMAAL") + "\n" + endless,
                               {{"sys_soort", 8}, {"sys_startdatum", QVariant()}, {"sys_einddatum", QVariant()},
                                {"sys_volgende", now.addSecs(-300)}, {"sys_laatste", now.addDays(-1)},
                                {"sys_tijdslimiet", shell::admin::kMaxScriptSeconds}});
    const Job job{QStringLiteral("systeemscripts"), QStringLiteral("Systeemscripts"), 1, runDueScripts};
    QStringList ways{QStringLiteral("gestopt")};
    if (server)
        ways << QStringLiteral("sessie beëindigd");
    for (const QString &way : ways) {
        JobThread runner(db().settings(), {job}, RunnerKind::Program);
        QSignalSpy started(&runner, &JobThread::progressed);
        QSignalSpy finished(&runner, &JobThread::finished);
        ASSERT_TRUE(runner.runOne(job.name, program.company()));
        ASSERT_TRUE(started.wait(30000)) << way.toStdString();
        while (!testsupport::endlessScriptAtWork(db(), marker))
            QThread::yieldCurrentThread();
        if (way == QStringLiteral("gestopt"))
            runner.cancel();
        else
            db().scalar("select pg_terminate_backend(pid, 10000) from pg_stat_activity where query like :q"
                        " and pid <> pg_backend_pid()",
                        {{":q", "%" + marker + "%"}});
        ASSERT_TRUE(finished.wait(30000)) << way.toStdString();
        EXPECT_TRUE(companyText("bdr_kvk").isEmpty()) << way.toStdString();
        EXPECT_EQ(script(once, "sys_laatste").toDateTime(), now.addDays(-1)) << way.toStdString();
        EXPECT_EQ(script(once, "sys_volgende").toDateTime(), now.addSecs(-300)) << way.toStdString();
        EXPECT_EQ(script(once, "sys_actief").toInt(), 1) << way.toStdString();
        if (way == QStringLiteral("gestopt")) {
            EXPECT_EQ(recentRuns(db(), job.name, program.company(), 1).value(0).dtr_status, RunStatus::Cancelled);
        }
    }

    db().exec("update systeemscripts set sys_opdracht = :s where sys_id = :id",
              {{":s", shell::admin::encodeScript(update("bdr_kvk", "EENMAAL"))}, {":id", once}});
    EXPECT_EQ(runDueScripts(db(), program.company(), now, {}).made, 1);
    EXPECT_EQ(companyText("bdr_kvk"), "EENMAAL");
    EXPECT_TRUE(script(once, "sys_volgende").isNull());
    EXPECT_EQ(runDueScripts(db(), program.company(), now.addSecs(60), {}).made, 0);
}

// Two runners at once, each on a connection of its own and without the runner's lock: every due
// script runs once.
TEST_P(SystemScriptsJob, TwoRunnersAtOnceRunEachDueScriptOnce)
{
    db().exec("update bedrijven set bdr_vervaldagen = 0 where bdr_id = :c", {{":c", program.company()}});
    constexpr int kScripts = 12;
    for (int i = 0; i < kScripts; ++i)
        addScript(QStringLiteral("Teller %1").arg(i),
                  QStringLiteral("update bedrijven set bdr_vervaldagen = bdr_vervaldagen + 1 where bdr_id = %1;")
                      .arg(program.company()));
    std::atomic<int> made{0};
    testsupport::onThreadsAtOnce(2, [&](int) {
        platform::Db own = db().clone();
        made += runDueScripts(own, program.company(), kScriptsNow, {}).made;
    });
    EXPECT_EQ(made.load(), kScripts);
    EXPECT_EQ(db().scalar("select bdr_vervaldagen from bedrijven where bdr_id = :c", {{":c", program.company()}}).toInt(),
              kScripts);
}

} // namespace

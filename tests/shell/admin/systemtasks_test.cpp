// The clean-up and re-offer system tasks of the menu Systeemtaken > Beheer, run as the
// administrator runs them: through their commands, on the program's own tables.
#include <shell/admin/systemtasks.h>

#include <programfixture.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <shell/host/commands.h>
#include <shell/host/session.h>

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using platform::Button;

class SystemTasks : public testsupport::ProgramTest {
protected:
    void SetUp() override { other = program.addCompany("Ander"); }

    // Runs the command as its menu entry does, answering its question with `answer`.
    void run(const char *objectName, Button answer = Button::Yes)
    {
        const shell::Command *command = shell::commandRegistry().find(QString::fromLatin1(objectName));
        ASSERT_NE(command, nullptr) << objectName;
        EXPECT_TRUE(command->menu.startsWith("Bestand > Systeemtaken > Beheer > ")) << objectName;
        program.prompts.answers.push_back(answer);
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        command->open(context);
    }
    int count(const QString &sql, const QVariantMap &binds = {}) { return db().scalar(sql, binds).toInt(); }
    void log(int company, const QString &text)
    {
        db().exec("insert into berichten (ber_bedrijf, ber_omschrijving, ber_tekst) values (:b, 'Test', :t)",
                  {{":b", company}, {":t", text}});
    }
    QString lastPopup() const
    {
        return program.host.popups.isEmpty() ? QString() : program.host.popups.last().second;
    }

    int other = 0;
};

TEST_P(SystemTasks, NoLeavesEverythingAndShowsNothing)
{
    const int company = program.company();
    log(company, "blijft");
    db().exec("insert into zrxemail (zrx_to) values ('a@b.nl')");
    for (const char *name : {"OpschonenLogboeken1", "Emailberichtenwachtrij1", "OpschonenStatusmeldingen1",
                             "OpschonenBerichten1", "OpschonenGebruikersberichten1"})
        run(name, Button::No);
    EXPECT_EQ(count("select count(*) from berichten where ber_bedrijf = :b", {{":b", company}}), 1);
    EXPECT_EQ(count("select count(*) from zrxemail"), 1);
    EXPECT_TRUE(program.host.popups.isEmpty());
}

TEST_P(SystemTasks, LogbooksLeaveOnlyTheRecordOfTheirClearingAndOtherCompaniesUntouched)
{
    const int company = program.company();
    log(company, "oud 1");
    log(company, "oud 2");
    log(other, "van een ander");
    run("OpschonenLogboeken1");
    QSqlQuery q = db().exec("select ber_omschrijving, ber_tekst from berichten where ber_bedrijf = :b",
                            {{":b", company}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Verwijderen logboekregistraties");
    EXPECT_EQ(q.value(1).toString(),
              QString("Verwijderen logboek registraties voor bedrijf %1").arg(company));
    EXPECT_FALSE(q.next());
    EXPECT_EQ(count("select count(*) from berichten where ber_bedrijf = :b", {{":b", other}}), 1);
    EXPECT_EQ(program.host.popups.last(),
              qMakePair(QString("Verwijderen gegevens"),
                        QString("Alle logboek berichten werden verwijderd voor deze administratie")));
}

TEST_P(SystemTasks, QueuesAndMessagesAreClearedAsFarAsTheyBelongToTheCompany)
{
    const int company = program.company();
    // The queue has no company column: a company's mails are those sent from its own addresses.
    db().exec("update bedrijven set bdr_postmaster = 'post@eigen.nl', bdr_postmaster1 = 'tweede@eigen.nl'"
              " where bdr_id = :b", {{":b", company}});
    db().exec("update bedrijven set bdr_postmaster = 'post@ander.nl' where bdr_id = :o", {{":o", other}});
    db().exec("insert into zrxemail (zrx_from, zrx_to) values ('post@eigen.nl', 'a@b.nl'),"
              " ('Tweede@Eigen.nl', 'c@d.nl'), ('post@ander.nl', 'e@f.nl')");
    run("Emailberichtenwachtrij1");
    EXPECT_EQ(count("select count(*) from zrxemail"), 1);
    EXPECT_EQ(count("select count(*) from zrxemail where zrx_from = 'post@ander.nl'"), 1)
        << "another company's queued mail stays";
    EXPECT_EQ(count("select count(*) from berichten where ber_bedrijf = :b and ber_omschrijving = "
                    "'Verwijderen emailberichten'",
                    {{":b", company}}),
              1);
    EXPECT_EQ(lastPopup(), "Alle wachtende email berichten verwijderd");

    db().exec("insert into berichtenbox (bbo_bdr_id, bbo_code) values (:b, 'X'), (:o, 'Y')",
              {{":b", company}, {":o", other}});
    run("OpschonenBerichten1");
    EXPECT_EQ(count("select count(*) from berichtenbox where bbo_bdr_id = :b", {{":b", company}}), 0);
    EXPECT_EQ(count("select count(*) from berichtenbox where bbo_bdr_id = :o", {{":o", other}}), 1);
    EXPECT_EQ(lastPopup(), "Alle communicatie berichten verwijderd voor deze administratie");

    db().exec("insert into statusmeldingen (mel_id, mel_opmerking) values ('{1}', 'x')");
    run("OpschonenStatusmeldingen1");
    EXPECT_EQ(count("select count(*) from statusmeldingen"), 0);
    EXPECT_EQ(lastPopup(), "Alle status meldingen werden verwijderd");
}

TEST_P(SystemTasks, TasksWhoseOwnerIsNotThereSayItAndAskNothing)
{
    for (const char *name : {"ZebraPassenbestand1"}) {
        const std::size_t asked = program.prompts.messages.size();
        program.prompts.answers.clear();
        const shell::Command *command = shell::commandRegistry().find(QString::fromLatin1(name));
        ASSERT_NE(command, nullptr);
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        command->open(context);
        ASSERT_EQ(program.prompts.messages.size(), asked + 1) << name;
        EXPECT_TRUE(program.prompts.lastText().startsWith("Deze functie is nog niet beschikbaar")) << name;
    }
    EXPECT_TRUE(program.host.popups.isEmpty());
}

TEST_P(SystemTasks, ReofferTakesTheCompanysRidesOfTheOutsideSourcesOnce)
{
    const int company = program.company();
    const auto ride = [&](int bdr, const char *source, int mark) {
        return int(
            db().insert("insert into planning (pla_bdr_id, pla_eigenaar, pla_retour_rbs) values (:b, :e, :m)"
                        " returning pla_id",
                        {{":b", bdr}, {":e", source}, {":m", mark}}));
    };
    const int nack = ride(company, "002", 999);
    const int own = ride(company, "001", 999);
    const int noReply = ride(company, "013", 3);
    const int elsewhere = ride(other, "003", 999);
    const auto mark = [&](int id) {
        return count("select pla_retour_rbs from planning where pla_id = :i", {{":i", id}});
    };

    run("NACKberichtenheraanbieden1");
    EXPECT_EQ(mark(nack), 1);
    EXPECT_EQ(mark(own), 999) << "source 001 is not an outside coupling";
    EXPECT_EQ(mark(noReply), 3);
    EXPECT_EQ(mark(elsewhere), 999) << "another company's ride";
    EXPECT_EQ(program.host.popups.last(),
              qMakePair(QString("Externe koppeling"), QString("NACK berichten worden opnieuw aangeboden")));
    EXPECT_EQ(shell::admin::reofferHandBacks(db(), company, shell::admin::kHandBackNack), 0)
        << "a second run changes nothing";

    run("NOREPLYberichtenheraanbieden1");
    EXPECT_EQ(mark(noReply), 1);
    EXPECT_EQ(lastPopup(), "NO REPLY berichten worden opnieuw aangeboden");
}

INSTANTIATE_TEST_SUITE_P(Engines, SystemTasks, testsupport::engines(), testsupport::engineName);

} // namespace
